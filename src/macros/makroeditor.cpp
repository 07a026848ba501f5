#include "macros/makroeditor.h"

#include "layers/ordnereinstellungen.h"
#include "kernel/zeichnungsinfo.h"
#include "macros/makrobefehle.h"
#include "macros/makrocompiler.h"
#include "macros/makrodateien.h"
#include "macros/makrodaten.h"
#include "macros/makrointerpreter.h"
#include "macros/makrosymbole.h"
#include "macros/makrozustand.h"
#include "kernel/fensterdienste.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

TMakroeditor *Makroeditor = nullptr;

namespace {

QToolButton *werkzeugknopf(QWidget *eltern, const char *name, const QString &text, const char *symbol)
{
    auto *b = new QToolButton(eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(text);
    b->setIcon(makrosymbol(QString::fromLatin1(symbol)));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

const QString neuerquelltext = QStringLiteral("Neuer Quelltext");

} // namespace

TMakroeditor::TMakroeditor(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Makroeditor"));
    setWindowTitle(QStringLiteral("Makroeditor"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    resize(1037, 837);
    QPalette hintergrund = palette();
    hintergrund.setColor(QPalette::Window, QColor(0xAB, 0xAB, 0xAB));
    setPalette(hintergrund);

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 0);

    auto *leiste = new QHBoxLayout;
    spalte->addLayout(leiste);
    spbNew = werkzeugknopf(this, "spbNew", QStringLiteral("Neu"), "neu");
    spbOpen = werkzeugknopf(this, "spbOpen", QString::fromUtf8("Öffnen"), "oeffnen");
    spbSave = werkzeugknopf(this, "spbSave", QStringLiteral("Speichern"), "speichern");
    Button1 = werkzeugknopf(this, "Button1", QString::fromUtf8("Makro ausführen"), "makro_ausfuehren");
    Button1->setEnabled(false);
    for (QToolButton *b : {spbNew, spbOpen, spbSave, Button1})
        leiste->addWidget(b);
    Quelltextpruefung = new QCheckBox(QString::fromUtf8("Quelltextprüfung"), this);
    Quelltextpruefung->setObjectName(QStringLiteral("Quelltextpruefung"));
    Quelltextpruefung->setChecked(true);
    Debugmodus = new QCheckBox(QStringLiteral("Debugmodus"), this);
    Debugmodus->setObjectName(QStringLiteral("Debugmodus"));
    leiste->addWidget(Quelltextpruefung);
    leiste->addWidget(Debugmodus);
    leiste->addStretch(1);
    leiste->addWidget(beschriftung(this, "Label5", QStringLiteral("ZQ+Version ")));
    Label6 = beschriftung(this, "Label6", makroversion);
    leiste->addWidget(Label6);

    PageControl1 = new QTabBar(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (int i = 1; i <= 10; ++i) {
        PageControl1->addTab(neuerquelltext);
        PageControl1->setTabVisible(i - 1, false);
    }
    spalte->addWidget(PageControl1);

    auto *mitte = new QHBoxLayout;
    spalte->addLayout(mitte, 1);
    Quelltext = new QPlainTextEdit(this);
    Quelltext->setObjectName(QStringLiteral("Quelltext"));
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setStyleHint(QFont::Monospace);
    schrift.setPixelSize(15);
    Quelltext->setFont(schrift);
    Quelltext->setLineWrapMode(QPlainTextEdit::NoWrap);
    Quelltext->setTabChangesFocus(false);
    Quelltext->hide();
    mitte->addWidget(Quelltext, 1);
    auto *befehle = new QVBoxLayout;
    mitte->addLayout(befehle);
    befehle->addWidget(beschriftung(this, "Label1", QStringLiteral("Befehle")));
    Memo1 = new QListWidget(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->addItems(makrobefehlsliste());
    Memo1->setFixedWidth(160);
    befehle->addWidget(Memo1, 1);

    auto *zeit = new QHBoxLayout;
    spalte->addLayout(zeit);
    zeit->addWidget(beschriftung(this, "Label9", QStringLiteral("Laufzeit: ")));
    Label10 = beschriftung(this, "Label10", QStringLiteral("0.00"));
    zeit->addWidget(Label10);
    zeit->addStretch(1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(beschriftung(StatusBar1, "Statustext", QString()), 1);
    spalte->addWidget(StatusBar1);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(100);

    OpenDialog1 = new TDateidialog(TDateidialogart::oeffnen, this, QStringLiteral("OpenDialog1"));
    OpenDialog1->SetFilter(QStringLiteral("Quelltexte (*.ZQQ)|*.ZQQ|Quelltext-Backups (*.ZQB)|*.ZQB"));
    SaveDialog1 = new TDateidialog(TDateidialogart::speichern, this, QStringLiteral("SaveDialog1"));
    SaveDialog1->SetFilter(QStringLiteral("Quelltext (*.ZQQ)|*.ZQQ|Makro (*.MAK)|*.MAK"));
    SaveDialog1->Options = ofOverwritePrompt;

    connect(Button1, &QToolButton::clicked, this, [this] { Button1Click(Button1); });
    connect(spbNew, &QToolButton::clicked, this, [this] { spbNewClick(); });
    connect(spbOpen, &QToolButton::clicked, this, [this] { spbOpenClick(); });
    connect(spbSave, &QToolButton::clicked, this, [this] { spbSaveClick(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(PageControl1, &QTabBar::currentChanged, this, [this](int i) { PageControl1Change(i); });
}

// ---- Runs.

void TMakroeditor::Button1Click(QObject *Sender) { makro_starten(Sender == Button1); }

void TMakroeditor::fortsetzen()
{
    if (makrowartet == 1)
        Timer2->start();
    Button1->setEnabled(makroquelltextanzahl > 0);
}

void TMakroeditor::Timer2Timer()
{
    Timer2->stop();
    Button1Click(this);
}

void TMakroeditor::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    fortsetzen();
}

QStringList TMakroeditor::quelltextzeilen() const { return Quelltext->toPlainText().split(QLatin1Char('\n')); }

void TMakroeditor::status_setzen(const QString &text)
{
    if (auto *l = StatusBar1->findChild<QLabel *>(QStringLiteral("Statustext")))
        l->setText(text);
}

bool TMakroeditor::checksource(bool alle, bool farbe)
{
    const QStringList zeilen = quelltextzeilen();
    const qsizetype anzahl = zeilen.size();
    int letzterprozent = -1;
    qsizetype letztezeile = 0;
    // Progress in a pass over all lines, at most every 20 lines.
    const auto fortschritt = [&](qsizetype i) {
        if (!alle)
            return;
        const int prozent = anzahl < 2 ? 100 : int(std::lround(double(i) / double(anzahl - 1) * 100.0));
        if (prozent == letzterprozent || i <= letztezeile + 20)
            return;
        status_setzen((farbe ? QString::fromUtf8(" Prüfe Quelltext: ") : QStringLiteral(" Compiliere Quelltext: ")) +
                      QString::number(prozent) + QLatin1Char('%'));
        fensterdienste().pause(1);
        letzterprozent = prozent;
        letztezeile = i;
    };
    if (alle && !farbe) {
        const bool gut = quelltext_compilieren(zeilen, [&](qsizetype i) {
            fortschritt(i);
            if (makrolaeuft == 1)
                makro_bedienen();
            return makroabbruch == 0;
        });
        status_setzen(QString());
        puffer = zeilen;
        return gut;
    }
    if (alle) {
        programm_leeren();
        makroprogrammlaenge = 0;
    }
    faerbtgerade = true;
    for (qsizetype i = 0; i < anzahl; ++i) {
        if (!alle && i < puffer.size() && puffer[i] == zeilen[i])
            continue;
        if (zeilen[i].isEmpty()) {
            puffer = zeilen;
            continue;
        }
        fortschritt(i);
        zeile_faerben(int(i), zeilen[i]);
        if (i < puffer.size())
            puffer[i] = zeilen[i];
    }
    faerbtgerade = false;
    status_setzen(QString());
    if (alle) {
        programm_anhaengen(QStringLiteral("#"));
        programm_anhaengen(QStringLiteral("#"));
        puffer = zeilen;
    }
    return true;
}

void TMakroeditor::zeile_faerben(int zeile, const QString &text)
{
    const QTextBlock block = Quelltext->document()->findBlockByNumber(zeile);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    QTextCharFormat schlicht;
    schlicht.setForeground(Qt::black);
    schlicht.setFontWeight(QFont::Normal);
    cursor.setCharFormat(schlicht);
    for (const TFarbspanne &s : checkzeile(text).spannen) {
        QTextCharFormat format;
        switch (s.farbe) {
        case TMakrofarbe::befehl:
        case TMakrofarbe::klammer:
            format.setFontWeight(QFont::Bold);
            break;
        case TMakrofarbe::kommentar:
            format.setForeground(QColor(192, 192, 192));
            break;
        case TMakrofarbe::literal:
            format.setForeground(QColor(0, 0, 255));
            break;
        }
        cursor.setPosition(block.position() + int(s.anfang));
        cursor.setPosition(block.position() + int(s.anfang + s.laenge), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}

// ---- Sources.

void TMakroeditor::sourcesave()
{
    quelltexte[size_t(makroquelltextnummer)] = Quelltext->toPlainText();
    makroquelltextpfade[size_t(makroquelltextnummer)] = makropfad;
}

void TMakroeditor::sourcerestore()
{
    Quelltext->setPlainText(quelltexte[size_t(makroquelltextnummer)]);
    makropfad = makroquelltextpfade[size_t(makroquelltextnummer)];
}

void TMakroeditor::PageControl1Change(int index)
{
    if (index < 0 || makroquelltextanzahl == 0)
        return;
    sourcesave();
    makroquelltextnummer = index + 1;
    sourcerestore();
    if (Quelltextpruefung->isChecked())
        checksource(true, true);
}

void TMakroeditor::spbNewClick()
{
    if (makroquelltextanzahl >= 10)
        return;
    ++makroquelltextanzahl;
    const int n = makroquelltextanzahl;
    PageControl1->setTabVisible(n - 1, true);
    PageControl1->setTabText(n - 1, neuerquelltext);
    if (n == 1) {
        Quelltext->show();
    } else {
        sourcesave();
    }
    makroquelltextnummer = n;
    if (n == 10) {
        spbNew->setEnabled(false);
        spbOpen->setEnabled(false);
    }
    {
        const QSignalBlocker still(PageControl1);
        PageControl1->setCurrentIndex(n - 1);
    }
    programm_leeren();
    makroprogrammlaenge = 0;
    Quelltext->clear();
    OpenDialog1->SetFileName(QString());
    Button1->setEnabled(makroquelltextanzahl > 0);
}

void TMakroeditor::spbOpenClick()
{
    const bool pruefung = Quelltextpruefung->isChecked();
    Quelltextpruefung->setChecked(false);
    OpenDialog1->SetInitialDir(makropfad.isEmpty() ? programmordner() : makropfad);
    if (OpenDialog1->Execute() && QFileInfo::exists(OpenDialog1->FileName())) {
        const QString datei = OpenDialog1->FileName();
        std::vector<QString> zeilen;
        if (makrodatei_lesen(datei, zeilen) != TMakrodateilesen::gelesen) {
            MessageDlg(QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann nicht gelesen werden."), mtError,
                       mbOK, 0);
        } else if (makroquelltextanzahl < 10) {
            spbNewClick();
            PageControl1->setTabText(makroquelltextnummer - 1, QFileInfo(datei).fileName());
            QStringList text;
            for (const QString &z : zeilen)
                text.append(z);
            Quelltext->setPlainText(text.join(QLatin1Char('\n')));
            Quelltext->moveCursor(QTextCursor::Start);
            makropfad = makroordner_von(datei);
        }
    }
    Button1->setEnabled(makroquelltextanzahl > 0);
    Quelltextpruefung->setChecked(pruefung);
}

void TMakroeditor::spbSaveClick()
{
    if (makroquelltextanzahl == 0)
        return;
    const QString reiter = PageControl1->tabText(makroquelltextnummer - 1);
    SaveDialog1->SetFileName(reiter == neuerquelltext ? QString() : QFileInfo(reiter).completeBaseName());
    SaveDialog1->SetInitialDir(makropfad.isEmpty() ? programmordner() : makropfad);
    SaveDialog1->SetFilterIndex(1);
    if (!SaveDialog1->Execute() || SaveDialog1->FileName().isEmpty())
        return;
    QString datei = SaveDialog1->FileName();
    const bool quelle = SaveDialog1->FilterIndex() != 2;
    if (QFileInfo(datei).suffix().isEmpty())
        datei += quelle ? QStringLiteral(".ZQQ") : QStringLiteral(".MAK");
    if (quelle) {
        std::vector<QString> zeilen;
        for (const QString &z : quelltextzeilen())
            zeilen.push_back(z);
        if (!quelltext_speichern(datei, zeilen))
            return;
        PageControl1->setTabText(makroquelltextnummer - 1, QFileInfo(datei).fileName());
    } else {
        if (!checksource(true, false)) {
            MessageDlg(QStringLiteral("Der Quelltext ist zu lang für ein Makro."), mtError, mbOK, 0);
            return;
        }
        if (!makro_speichern(datei, programm_zeilen()))
            return;
    }
    makropfad = makroordner_von(datei);
}
