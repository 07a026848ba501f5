/*
 * Builds the macro editor dialog: up to ten source tabs that share one plain-text editor, a
 * toolbar for new, open, save, close, clipboard and run, a command list with help, and a debug
 * panel showing stack, variables and program. Each source's text and macro folder sit in
 * quelltexte and makroquelltextpfade, numbered from 1 by makroquelltextnummer; a tab change stores
 * the shown text with sourcesave and loads the other with sourcerestore. Each edit restarts
 * Timer1, which after half a second of quiet recolours the changed lines through checksource and
 * zeile_faerben. While that colouring runs, faerbtgerade keeps the resulting textChanged signals
 * from restarting the timer. A run goes through Button1Click to makro_starten, and a macro waiting
 * for the editor is resumed by Timer2 each time the editor is shown.
 */
#include "macros/makroeditor.h"

#include "layers/ordnereinstellungen.h"
#include "kernel/zeichnungsinfo.h"
#include "macros/makrobefehle.h"
#include "macros/makrocompiler.h"
#include "macros/makrodateien.h"
#include "macros/makrodaten.h"
#include "macros/makrofehler.h"
#include "macros/makrointerpreter.h"
#include "macros/makrosymbole.h"
#include "macros/makrozustand.h"
#include "kernel/fensterdienste.h"
#include "platform/bildschirmlage.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The editor instance, null until it is set elsewhere.
TMakroeditor *Makroeditor = nullptr;

namespace {

// The caption is also the tooltip, so it stays readable when einpassen reduces the buttons to
// icons only.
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

// Caption of a tab not yet saved; spbSaveClick compares against it so that it suggests no file
// name for such a tab.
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
    spbclose = werkzeugknopf(this, "spbclose", QString::fromUtf8("Schließen"), "quelltext_schliessen");
    // Close, the clipboard buttons and run stay disabled until a source exists or text is
    // selected.
    spbclose->setEnabled(false);
    spbCut = werkzeugknopf(this, "spbCut", QStringLiteral("Ausschneiden"), "ausschneiden");
    spbCopy = werkzeugknopf(this, "spbCopy", QStringLiteral("Kopieren"), "kopieren");
    spbPaste = werkzeugknopf(this, "spbPaste", QString::fromUtf8("Einfügen"), "einfuegen");
    for (QToolButton *b : {spbCut, spbCopy, spbPaste})
        b->setEnabled(false);
    Button1 = werkzeugknopf(this, "Button1", QString::fromUtf8("Makro ausführen"), "makro_ausfuehren");
    Button1->setEnabled(false);
    for (QToolButton *b : {spbNew, spbOpen, spbSave, spbclose, spbCut, spbCopy, spbPaste, Button1})
        leiste->addWidget(b);
    Quelltextpruefung = new QCheckBox(QString::fromUtf8("Quelltextprüfung"), this);
    Quelltextpruefung->setObjectName(QStringLiteral("Quelltextpruefung"));
    Quelltextpruefung->setChecked(true);
    Debugmodus = new QCheckBox(QStringLiteral("Debugmodus"), this);
    Debugmodus->setObjectName(QStringLiteral("Debugmodus"));
    leiste->addStretch(1);
    // The check boxes, the search and the version in a second row: in one row with the
    // buttons they would make the form wider than its 1037 pixels.
    auto *leiste2 = new QHBoxLayout;
    spalte->addLayout(leiste2);
    leiste2->addWidget(Quelltextpruefung);
    leiste2->addWidget(Debugmodus);
    leiste2->addWidget(beschriftung(this, "Label2", QStringLiteral("Nach")));
    Suchtext = new QLineEdit(this);
    Suchtext->setObjectName(QStringLiteral("Suchtext"));
    Suchtext->setFixedWidth(140);
    leiste2->addWidget(Suchtext);
    Suchen = werkzeugknopf(this, "Suchen", QStringLiteral("Suchen"), "suchen");
    leiste2->addWidget(Suchen);
    leiste2->addStretch(1);
    leiste2->addWidget(beschriftung(this, "Label5", QStringLiteral("ZQ+Version ")));
    Label6 = beschriftung(this, "Label6", makroversion);
    leiste2->addWidget(Label6);

    PageControl1 = new QTabBar(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // All ten tabs are made up front and hidden; tab i-1 belongs to source i, and spbNewClick
    // shows them one by one.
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
    // The editor stays hidden until the first source is made.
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
    Hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    Hilfe->setObjectName(QStringLiteral("Hilfe"));
    Hilfe->setIcon(makrosymbol(QStringLiteral("hilfe")));
    Hilfe->setAutoDefault(false);
    befehle->addWidget(Hilfe);

    Debugpanel = new QWidget(this);
    Debugpanel->setObjectName(QStringLiteral("Debugpanel"));
    auto *debug = new QVBoxLayout(Debugpanel);
    debug->setContentsMargins(0, 0, 0, 0);
    // Each table gets its caption above it, is read-only with no header row, and shares the
    // panel's height with the others.
    const auto tabelle = [this, debug](const char *name, const QString &titel, int spalten) {
        debug->addWidget(beschriftung(Debugpanel, "", titel));
        auto *t = new QTableWidget(0, spalten, Debugpanel);
        t->setObjectName(QString::fromLatin1(name));
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->horizontalHeader()->setStretchLastSection(true);
        t->horizontalHeader()->hide();
        debug->addWidget(t, 1);
        return t;
    };
    Stack = tabelle("Stack", QStringLiteral("Stack"), 1);
    Variablen = tabelle("Variablen", QStringLiteral("Variablen"), 2);
    // Several rows can be selected at once, so the variable search can mark every row with the
    // sought name.
    Variablen->setSelectionMode(QAbstractItemView::MultiSelection);
    Variablen->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *varsuche = new QHBoxLayout;
    Variablensuchtext = new QLineEdit(Debugpanel);
    Variablensuchtext->setObjectName(QStringLiteral("Variablensuchtext"));
    Variablensuchen = new QPushButton(QStringLiteral("Suchen"), Debugpanel);
    Variablensuchen->setObjectName(QStringLiteral("Variablensuchen"));
    Variablensuchen->setIcon(makrosymbol(QStringLiteral("suchen")));
    Variablensuchen->setAutoDefault(false);
    varsuche->addWidget(Variablensuchtext, 1);
    varsuche->addWidget(Variablensuchen);
    debug->addLayout(varsuche);
    debug->addWidget(beschriftung(Debugpanel, "", QStringLiteral("Programm")));
    Programm = new QListWidget(Debugpanel);
    Programm->setObjectName(QStringLiteral("Programm"));
    debug->addWidget(Programm, 1);
    Debugpanel->setFixedWidth(260);
    Debugpanel->hide();
    mitte->addWidget(Debugpanel);

    // The run time belongs to the debug panel: shown only in debug mode.
    auto *zeit = new QHBoxLayout;
    debug->addLayout(zeit);
    Label9 = beschriftung(Debugpanel, "Label9", QStringLiteral("Laufzeit: "));
    zeit->addWidget(Label9);
    Label10 = beschriftung(Debugpanel, "Label10", QStringLiteral("0.00"));
    zeit->addWidget(Label10);
    zeit->addStretch(1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(beschriftung(StatusBar1, "Statustext", QString()), 1);
    spalte->addWidget(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1 ticks every 10 ms; Timer1Timer stops it only once the text has been quiet long
    // enough.
    Timer1->setInterval(10);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    // Timer2 fires once, 100 ms after fortsetzen starts it.
    Timer2->setInterval(100);

    OpenDialog1 = new TDateidialog(TDateidialogart::oeffnen, this, QStringLiteral("OpenDialog1"));
    OpenDialog1->SetFilter(QStringLiteral("Quelltexte (*.ZQQ)|*.ZQQ|Quelltext-Backups (*.ZQB)|*.ZQB"));
    SaveDialog1 = new TDateidialog(TDateidialogart::speichern, this, QStringLiteral("SaveDialog1"));
    SaveDialog1->SetFilter(QStringLiteral("Quelltext (*.ZQQ)|*.ZQQ|Makro (*.MAK)|*.MAK"));
    SaveDialog1->Options = ofOverwritePrompt;
    OpenDialog2 = new TDateidialog(TDateidialogart::oeffnen, this, QStringLiteral("OpenDialog2"));
    SaveDialog2 = new TDateidialog(TDateidialogart::speichern, this, QStringLiteral("SaveDialog2"));

    // Passing Button1 as the sender makes makro_starten get true; Timer2Timer passes the dialog
    // itself and so gets false.
    connect(Button1, &QToolButton::clicked, this, [this] { Button1Click(Button1); });
    connect(spbNew, &QToolButton::clicked, this, [this] { spbNewClick(); });
    connect(spbOpen, &QToolButton::clicked, this, [this] { spbOpenClick(); });
    connect(spbSave, &QToolButton::clicked, this, [this] { spbSaveClick(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(PageControl1, &QTabBar::currentChanged, this, [this](int i) { PageControl1Change(i); });
    connect(spbclose, &QToolButton::clicked, this, [this] { spbcloseClick(); });
    connect(spbCut, &QToolButton::clicked, Quelltext, &QPlainTextEdit::cut);
    connect(spbCopy, &QToolButton::clicked, Quelltext, &QPlainTextEdit::copy);
    connect(spbPaste, &QToolButton::clicked, Quelltext, &QPlainTextEdit::paste);
    connect(Suchen, &QToolButton::clicked, this, [this] { suchen(); });
    connect(Variablensuchen, &QPushButton::clicked, this, [this] { variable_suchen_klick(); });
    connect(Hilfe, &QPushButton::clicked, this, [this] { hilfe_klick(); });
    connect(Memo1, &QListWidget::itemClicked, this,
            [this] { Label9->setText(QString::number(Memo1->currentRow())); });
    connect(Debugmodus, &QCheckBox::toggled, this, [this](bool an) {
        Debugpanel->setVisible(an);
        if (an)
            debuganzeige_aktualisieren();
    });
    // Switching the check on recolours every line and shows the time taken in seconds with a
    // decimal comma, e.g. 1234 ms gives "1,23 s". Switching it off makes the whole text black and
    // of normal weight.
    connect(Quelltextpruefung, &QCheckBox::toggled, this, [this](bool an) {
        const int stelle = Quelltext->textCursor().position();
        if (an) {
            QElapsedTimer dauer;
            dauer.start();
            checksource(true, true);
            Label10->setText(QString::number(double(dauer.elapsed()) / 1000.0, 'f', 2).replace(
                                 QLatin1Char('.'), QLatin1Char(',')) +
                             QStringLiteral(" s"));
        } else {
            QTextCursor alles(Quelltext->document());
            alles.select(QTextCursor::Document);
            QTextCharFormat schlicht;
            schlicht.setForeground(Qt::black);
            schlicht.setFontWeight(QFont::Normal);
            alles.setCharFormat(schlicht);
        }
        QTextCursor c = Quelltext->textCursor();
        // characterCount includes the final paragraph separator, so count-1 is the last valid
        // cursor position; the old position is clamped to it.
        c.setPosition(std::min(stelle, Quelltext->document()->characterCount() - 1));
        Quelltext->setTextCursor(c);
    });
    connect(Quelltext, &QPlainTextEdit::textChanged, this, [this] {
        // Formatting changes also emit textChanged, so the reaction is skipped while lines are
        // being coloured.
        if (faerbtgerade)
            return;
        // The time of the last edit is what Timer1Timer measures its half second from.
        makroaenderungszeit = GetTickCount();
        Timer1->start();
    });
    connect(Quelltext, &QPlainTextEdit::selectionChanged, this, [this] {
        if (!faerbtgerade)
            updatebutton();
    });
    Quelltext->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Quelltext, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu is built anew on each request, so cut and copy follow the current selection and
        // paste follows the clipboard.
        QMenu menue(Quelltext);
        const bool auswahl = Quelltext->textCursor().hasSelection();
        menue.addAction(QStringLiteral("&Ausschneiden"), Quelltext, &QPlainTextEdit::cut)->setEnabled(auswahl);
        menue.addAction(QStringLiteral("&Kopieren"), Quelltext, &QPlainTextEdit::copy)->setEnabled(auswahl);
        const QClipboard *ablage = QApplication::clipboard();
        menue.addAction(QString::fromUtf8("&Einfügen"), Quelltext, &QPlainTextEdit::paste)
            ->setEnabled(ablage && !ablage->text().isEmpty());
        menue.exec(Quelltext->mapToGlobal(p));
    });
    Quelltext->installEventFilter(this);
    Quelltext->viewport()->installEventFilter(this);
}

bool TMakroeditor::eventFilter(QObject *ziel, QEvent *ereignis)
{
    // The filter runs before the editor handles the press, so the line shown is where the cursor
    // was before it.
    if ((ziel == Quelltext || ziel == Quelltext->viewport()) &&
        (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::MouseButtonPress))
        status_setzen(QStringLiteral(" Zeile ") + QString::number(Quelltext->textCursor().blockNumber() + 1));
    return QDialog::eventFilter(ziel, ereignis);
}

void TMakroeditor::hideEvent(QHideEvent *ereignis)
{
    // No checks are attempted while the editor is hidden; showEvent starts the timer again.
    Timer1->stop();
    QDialog::hideEvent(ereignis);
}

void TMakroeditor::Timer1Timer()
{
    // While a macro file is set, the timer keeps ticking but checks nothing.
    if (!makrodatei.isEmpty())
        return;
    // The unsigned difference stays right when the tick count wraps: an edit at 1000 and a tick at
    // 1400 give 400, under 501, so the check waits.
    if (uint32_t(GetTickCount() - makroaenderungszeit) < 501)
        return;
    if (Quelltextpruefung->isChecked()) {
        const QTextCursor cursor = Quelltext->textCursor();
        // Only lines that differ from puffer are recoloured, and the cursor is put back
        // afterwards.
        checksource(false, true);
        Quelltext->setTextCursor(cursor);
    }
    Timer1->stop();
}

void TMakroeditor::updatebutton()
{
    const bool auswahl = Quelltext->textCursor().hasSelection();
    spbCut->setEnabled(auswahl);
    spbCopy->setEnabled(auswahl);
    const QClipboard *ablage = QApplication::clipboard();
    spbPaste->setEnabled(ablage && !ablage->text().isEmpty());
}

void TMakroeditor::suchen()
{
    const QString text = Suchtext->text();
    if (text.isEmpty())
        return;
    const QString quelle = Quelltext->toPlainText();
    const QTextCursor cursor = Quelltext->textCursor();
    // The search starts after the selection, or at the top when nothing is selected. Because a hit
    // is selected, each click moves to the next one: a hit at 10 with length 3 selects 10 to 13,
    // and the next search starts at 13. There is no wrap-around.
    const int ab = cursor.hasSelection() ? cursor.selectionEnd() : 0;
    const qsizetype fund = quelle.indexOf(text, ab, Qt::CaseInsensitive);
    if (fund < 0)
        return;
    QTextCursor neu(Quelltext->document());
    neu.setPosition(int(fund));
    neu.setPosition(int(fund + text.size()), QTextCursor::KeepAnchor);
    Quelltext->setFocus();
    Quelltext->setTextCursor(neu);
}

void TMakroeditor::variable_suchen_klick()
{
    // Matching ignores ASCII case and covers only rows that both the variables and the table have.
    const QString gesucht = ascii_gross(Variablensuchtext->text());
    Variablen->clearSelection();
    for (int32_t z = 0; z < makrovariablenanzahl() && z < Variablen->rowCount(); ++z)
        if (ascii_gross(makrovariablen[size_t(z)].name) == gesucht)
            Variablen->selectRow(z);
}

void TMakroeditor::hilfe_klick()
{
    const int zeile = Memo1->currentRow();
    Label9->setText(QString::number(zeile));
    // The help topic is 20000 plus the command's row, e.g. row 3 opens topic 20003.
    hilfe_zeigen(20000 + zeile);
}

void TMakroeditor::debuganzeige_aktualisieren()
{
    // The tables are filled only while the debug panel is shown.
    if (!Debugmodus->isChecked())
        return;
    // The view shows at most this many rows of a table, so a huge stack cannot stall it.
    constexpr int32_t zeilengrenze = 10000;
    const int32_t hoehe = std::min(makrostapelhoehe(), zeilengrenze);
    Stack->setRowCount(hoehe);
    for (int32_t i = 0; i < hoehe; ++i)
        Stack->setItem(i, 0, new QTableWidgetItem(makroanzeige(makrostapel[size_t(makrostapelhoehe() - 1 - i)])));
    const int32_t anzahl = std::min(makrovariablenanzahl(), zeilengrenze);
    // The table keeps at least makrovariablenzeilen rows, capped like the variables themselves,
    // even when fewer variables exist.
    Variablen->setRowCount(std::max(anzahl, std::min(makrovariablenzeilen, zeilengrenze)));
    for (int32_t i = 0; i < anzahl; ++i) {
        Variablen->setItem(i, 0, new QTableWidgetItem(makrovariablen[size_t(i)].name));
        Variablen->setItem(i, 1, new QTableWidgetItem(makroanzeige(makrovariablen[size_t(i)].wert)));
    }
    Programm->clear();
    const size_t zeilen = std::min(makroprogramm.size(), size_t(zeilengrenze));
    for (size_t i = 0; i < zeilen; ++i)
        Programm->addItem(makroanzeige(makroprogramm[i].text));
    // The current program line is marked only when it lies among the rows shown.
    if (makroprogrammzeiger >= 0 && size_t(makroprogrammzeiger) < zeilen)
        Programm->setCurrentRow(makroprogrammzeiger);
}

// ---- Runs.

void TMakroeditor::Button1Click(QObject *Sender) { makro_starten(Sender == Button1); }

void TMakroeditor::fortsetzen()
{
    // A macro waiting on the editor (makrowartet 1) is resumed through Timer2.
    if (makrowartet == 1)
        Timer2->start();
    Button1->setEnabled(makroquelltextanzahl > 0);
}

void TMakroeditor::Timer2Timer()
{
    Timer2->stop();
    // The dialog is passed as the sender, so makro_starten gets false.
    Button1Click(this);
}

void TMakroeditor::einpassen(const QRect &frei)
{
    const QMargins rahmen = fensterrahmen(this);
    const QSize form(1037, 837);
    // The usable width is the form's 1037 pixels, or less when the free area minus the frame is
    // narrower.
    const int breite = std::min(form.width(), frei.width() - rahmen.left() - rahmen.right());
    // The captions beside the pictures, else under them; where neither fits, the captions stay
    // as the buttons' hints.
    for (Qt::ToolButtonStyle stil : {Qt::ToolButtonTextBesideIcon, Qt::ToolButtonTextUnderIcon, Qt::ToolButtonIconOnly}) {
        for (QToolButton *b : findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            b->setToolButtonStyle(stil);
        layout()->activate();
        // The first style whose minimum layout width fits is kept; when none fits, the buttons
        // stay icon-only after the last pass.
        if (layout()->minimumSize().width() <= breite)
            break;
    }
    setGeometry(fenster_zentrieren(form, rahmen, frei, layout()->minimumSize()));
}

void TMakroeditor::showEvent(QShowEvent *ereignis)
{
    // Fitting happens only on the first show, so later shows keep the place the user gave the
    // window.
    if (!eingepasst) {
        eingepasst = true;
        einpassen(freie_flaeche(this));
        // Placed once more with its own frame when the window manager has framed it.
        nach_dem_rahmen(this, [this] { einpassen(freie_flaeche(this)); });
    }
    QDialog::showEvent(ereignis);
    // While a macro waits, the panel, the timer and the buttons are left alone; fortsetzen then
    // resumes the macro.
    if (makrowartet != 1) {
        Debugpanel->setVisible(Debugmodus->isChecked());
        Timer1->start();
        updatebutton();
    }
    fortsetzen();
}

QStringList TMakroeditor::quelltextzeilen() const { return Quelltext->toPlainText().split(QLatin1Char('\n')); }

void TMakroeditor::status_setzen(const QString &text)
{
    if (auto *l = StatusBar1->findChild<QLabel *>(QStringLiteral("Statustext")))
        l->setText(text);
}

// Three passes: alle without farbe compiles the whole source and returns the compiler's result;
// alle with farbe clears the program and recolours every line; without alle only lines differing
// from puffer are recoloured. The colouring passes always return true.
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
            // A running macro is still served between lines, and a nonzero makroabbruch makes the
            // callback return false to stop the compile.
            if (makrolaeuft == 1)
                makro_bedienen();
            return makroabbruch == 0;
        });
        status_setzen(QString());
        // puffer keeps the lines as last checked, so the next incremental pass can skip unchanged
        // ones.
        puffer = zeilen;
        return gut;
    }
    if (alle) {
        programm_leeren();
        makroprogrammlaenge = 0;
    }
    faerbtgerade = true;
    for (qsizetype i = 0; i < anzahl; ++i) {
        // Incremental pass: a line equal to its copy in puffer is skipped.
        if (!alle && i < puffer.size() && puffer[i] == zeilen[i])
            continue;
        if (zeilen[i].isEmpty()) {
            puffer = zeilen;
            continue;
        }
        fortschritt(i);
        zeile_faerben(int(i), zeilen[i]);
        // Only lines that puffer already covers are updated one by one.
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
    // The whole line goes back to plain black and normal weight before the spans are laid on, so
    // colours of text that was removed do not linger.
    QTextCursor cursor(block);
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.setPosition(block.position());
    // block.length counts the paragraph separator, so minus one ends the selection at the line's
    // last character.
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    QTextCharFormat schlicht;
    schlicht.setForeground(Qt::black);
    schlicht.setFontWeight(QFont::Normal);
    cursor.setCharFormat(schlicht);
    // Span offsets count from the start of the line: commands and brackets become bold, comments
    // grey and literals blue.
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
    // Slots are numbered from 1, like makroquelltextnummer.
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
    // Tab indexes count from 0, source numbers from 1.
    makroquelltextnummer = index + 1;
    sourcerestore();
    if (Quelltextpruefung->isChecked())
        checksource(true, true);
}

void TMakroeditor::spbNewClick()
{
    // At most ten sources; a further click does nothing.
    if (makroquelltextanzahl >= 10)
        return;
    ++makroquelltextanzahl;
    const int n = makroquelltextanzahl;
    PageControl1->setTabVisible(n - 1, true);
    PageControl1->setTabText(n - 1, neuerquelltext);
    if (n == 1) {
        Quelltext->show();
    } else {
        // The current source is stored before the new one takes its place; for the first source
        // there is nothing to store.
        sourcesave();
    }
    makroquelltextnummer = n;
    if (n == 10) {
        spbNew->setEnabled(false);
        spbOpen->setEnabled(false);
    }
    {
        // Signals are blocked so that PageControl1Change does not store the old text into the new
        // slot or reload it.
        const QSignalBlocker still(PageControl1);
        PageControl1->setCurrentIndex(n - 1);
    }
    programm_leeren();
    makroprogrammlaenge = 0;
    Quelltext->clear();
    OpenDialog1->SetFileName(QString());
    spbclose->setEnabled(true);
    Button1->setEnabled(makroquelltextanzahl > 0);
    // Typing goes into the new source: left on the button, a blank would press it again.
    Quelltext->setFocus();
}

void TMakroeditor::spbcloseClick()
{
    if (makroquelltextanzahl == 0)
        return;
    --makroquelltextanzahl;
    // Later sources move down one place: closing number 2 moves slots 3 to 10 into 2 to 9,
    // together with their tab captions, and slot 10 is then emptied.
    for (int k = makroquelltextnummer; k <= 9; ++k) {
        quelltexte[size_t(k)] = quelltexte[size_t(k + 1)];
        makroquelltextpfade[size_t(k)] = makroquelltextpfade[size_t(k + 1)];
        PageControl1->setTabText(k - 1, PageControl1->tabText(k));
    }
    quelltexte[10].clear();
    makroquelltextpfade[10].clear();
    {
        const QSignalBlocker still(PageControl1);
        // The last visible tab, at index makroquelltextanzahl after the count was lowered, is
        // hidden.
        PageControl1->setTabVisible(makroquelltextanzahl, false);
        if (makroquelltextanzahl == 0) {
            PageControl1->setTabVisible(0, false);
            Quelltext->hide();
            spbclose->setEnabled(false);
        } else {
            // The same number stays selected unless the last source was closed, in which case its
            // predecessor is selected.
            PageControl1->setCurrentIndex(std::min(makroquelltextnummer, makroquelltextanzahl) - 1);
        }
    }
    spbNew->setEnabled(true);
    spbOpen->setEnabled(true);
    // The number is taken from the current tab, and is at least 1 when no source is left.
    makroquelltextnummer = std::max(1, PageControl1->currentIndex() + 1);
    if (makroquelltextanzahl > 0) {
        // The closed text is not stored; the source now in its place is loaded.
        sourcerestore();
        if (Quelltextpruefung->isChecked())
            checksource(true, true);
    } else {
        Quelltext->clear();
    }
    Button1->setEnabled(makroquelltextanzahl > 0);
}

void TMakroeditor::spbOpenClick()
{
    const bool pruefung = Quelltextpruefung->isChecked();
    // The check is off while the file is loaded. Setting it back afterwards fires toggled when it
    // was on, which then checks the whole loaded text once.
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
            // The macro folder follows the opened file.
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
    // The suggested name is the tab's file name without its extension; a new source gets none.
    SaveDialog1->SetFileName(reiter == neuerquelltext ? QString() : QFileInfo(reiter).completeBaseName());
    SaveDialog1->SetInitialDir(makropfad.isEmpty() ? programmordner() : makropfad);
    SaveDialog1->SetFilterIndex(1);
    if (!SaveDialog1->Execute() || SaveDialog1->FileName().isEmpty())
        return;
    QString datei = SaveDialog1->FileName();
    // Filter 2 saves a compiled macro (.MAK); any other index saves the source.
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
        // The source is compiled before the macro is written, and a failed compile is reported as
        // a source too long for a macro.
        if (!checksource(true, false)) {
            MessageDlg(QStringLiteral("Der Quelltext ist zu lang für ein Makro."), mtError, mbOK, 0);
            return;
        }
        if (!makro_speichern(datei, programm_zeilen()))
            return;
    }
    // Only a successful save sets the macro folder to the file's folder.
    makropfad = makroordner_von(datei);
}
