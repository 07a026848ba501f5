#include "mainwindow/sysdebugger.h"

#include "editing/auswahl.h"
#include "editing/transformationen.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/ebenenschutz.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/zahlentext.h"
#include "layers/dialoghilfen.h"
#include "platform/dateiinhalt.h"
#include "platform/bedienelemente.h"
#include "mainwindow/fenster.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"
#include "render/objektfang.h"
#include "view/ebenenlisten.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// ---- The element list.

TObjektlistenmodell::TObjektlistenmodell(QObject *eltern) : QAbstractListModel(eltern) {}

void TObjektlistenmodell::aktualisieren(bool nurgruppen)
{
    const int32_t n = std::max(0, std::min(objektanzahl, objektkapazitaet));
    tiefen_.resize(size_t(n) + 1);
    gruppenanfang_.resize(size_t(n) + 1);
    gruppenzeilen_.clear();
    // The depth counts every group begin and end, whatever its undo state.
    int32_t d = 0, anfang = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const TObjektart art = objektarten[size_t(i)];
        if (art == art_gruppenanfang)
            ++d;
        else if (art == art_gruppenende)
            --d;
        if (art == art_gruppenanfang && (d == 0 || d == 1))
            anfang = i;
        tiefen_[size_t(i)] = d;
        gruppenanfang_[size_t(i)] = anfang;
        if (nurgruppen && (art == art_gruppenanfang || art == art_gruppenende))
            gruppenzeilen_.push_back(i);
    }
    endtiefe_ = d;
    nurgruppen_ = nurgruppen;

    // Lines added or removed at the end; the others change in place, so the view keeps its
    // place in the list.
    const int neu = nurgruppen ? int(gruppenzeilen_.size()) : int(n);
    if (neu > zeilen_) {
        beginInsertRows(QModelIndex(), zeilen_, neu - 1);
        zeilen_ = neu;
        endInsertRows();
    } else if (neu < zeilen_) {
        beginRemoveRows(QModelIndex(), neu, zeilen_ - 1);
        zeilen_ = neu;
        endRemoveRows();
    }
    if (zeilen_ > 0)
        emit dataChanged(index(0), index(zeilen_ - 1), {Qt::DisplayRole});
}

int TObjektlistenmodell::rowCount(const QModelIndex &eltern) const
{
    return eltern.isValid() ? 0 : zeilen_;
}

int32_t TObjektlistenmodell::element(int zeile) const
{
    if (zeile < 0 || zeile >= zeilen_)
        return 0;
    return nurgruppen_ ? gruppenzeilen_[size_t(zeile)] : zeile + 1;
}

QVariant TObjektlistenmodell::data(const QModelIndex &index, int rolle) const
{
    if (rolle != Qt::DisplayRole || !index.isValid())
        return QVariant();
    const int32_t n = element(index.row());
    // The store may have shrunk since the last refresh.
    if (n < 1 || n > std::min(objektanzahl, objektkapazitaet) || size_t(n) >= tiefen_.size())
        return QString();
    return zeile(n, tiefen_[size_t(n)], gruppenanfang_[size_t(n)]);
}

QString TObjektlistenmodell::zeile(int32_t n, int32_t d, int32_t gruppenanfang)
{
    const QString vier = QStringLiteral("    ");
    QString z = QString::number(n) + vier + QString::number(objektarten[size_t(n)]) + vier +
                QString::number(undozustaende[size_t(n)]) + vier +
                QString::number(undotauschzustaende[size_t(n)]) + QStringLiteral("     ");
    if (auswahlmarken[size_t(n)] != 0)
        z += QLatin1Char('*');
    if (teilmarken[size_t(n)] != 0)
        z += QLatin1Char('+');
    int32_t farbe = 0, rand = 0;
    objektfarbe(n, farbe);
    fuellfarbe(n, rand);
    z += QLatin1Char(' ') + QString::number(farbe) + QLatin1Char(' ') + QString::number(rand) + QLatin1Char(' ');
    if (objekt_sichtbar(n))
        z += QLatin1Char('B');
    if (objektfangbar(n))
        z += QLatin1Char('F');
    // The pick test remembers the name of the last group begin it saw; a line made out of
    // order sees the group it lies in, and the program's own picking is left as it was.
    const QString gruppenname = letztergruppenname;
    if (d > 0 && gruppenanfang > 0 && gruppenanfang < n)
        objekt_waehlbar(gruppenanfang, 1);
    const bool waehlbar = objekt_waehlbar(n, d) == 1;
    letztergruppenname = gruppenname;
    if (waehlbar)
        z += QLatin1Char('S');
    if (n == gefundenesobjekt)
        z += QStringLiteral(" S1");
    if (n == zweitesobjekt)
        z += QStringLiteral(" S2");
    int16_t stil = 0;
    objektlinienstil(n, stil);
    uint8_t l = 0, u = 0;
    ebene(n, l);
    unterebene(n, u);
    z += QStringLiteral(" ST ") + QString::number(stil) + QStringLiteral(" E: ") + QString::number(l) +
         QStringLiteral(" UE: ") + QString::number(u) + QStringLiteral("   ");
    return z;
}

// ---- The form.

namespace {

QTimer *hauptfenstertimer(const char *name)
{
    return qobject_cast<QTimer *>(bedienelement(QString::fromLatin1(name)));
}

} // namespace

Tsysdebugger::Tsysdebugger(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("sysdebugger"));
    setWindowTitle(QStringLiteral("Systemkern-Debugger"));

    auto *spalte = new QVBoxLayout(this);
    modell = new TObjektlistenmodell(this);
    Objektliste = benannt(new QListView(this), "Objektliste");
    Objektliste->setModel(modell);
    // One height for every line: the view then asks only for the lines it shows.
    Objektliste->setUniformItemSizes(true);
    Objektliste->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    Objektliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    spalte->addWidget(Objektliste, 1);

    auto *zaehler = new QHBoxLayout;
    Label1 = benannt(new QLabel(QStringLiteral("0"), this), "Label1");
    Label2 = benannt(new QLabel(QStringLiteral("0"), this), "Label2");
    Label3 = benannt(new QLabel(QStringLiteral("0"), this), "Label3");
    for (QLabel *l : {Label1, Label2, Label3}) {
        l->setMinimumWidth(60);
        zaehler->addWidget(l);
    }
    zaehler->addStretch(1);
    spalte->addLayout(zaehler);

    auto *massstab = new QHBoxLayout;
    Label4 = benannt(new QLabel(QString::fromUtf8("Maßstab:"), this), "Label4");
    Edit1 = benannt(new QLineEdit(this), "Edit1");
    Button1 = dialogknopf(this, "Button1", "Ändern", "ok");
    massstab->addWidget(Label4);
    massstab->addWidget(Edit1);
    massstab->addWidget(Button1);
    massstab->addStretch(1);
    spalte->addLayout(massstab);

    auto *raster = new QGridLayout;
    CheckBox1 = kasten(this, "CheckBox1", "Automatische Aktualisierung");
    CheckBox11 = kasten(this, "CheckBox11", "Nur Gruppen");
    CheckBox2 = kasten(this, "CheckBox2", "Laden im Fehlerfall abbrechen");
    CheckBox4 = kasten(this, "CheckBox4", "Zeitmessung aktiv");
    CheckBox7 = kasten(this, "CheckBox7", "DXF/DWG-Cliprahmen ignorieren");
    CheckBox8 = kasten(this, "CheckBox8", "Statuskontrolle aktivieren");
    CheckBox9 = kasten(this, "CheckBox9", "Alten Import aktivieren");
    CheckBox10 = kasten(this, "CheckBox10", "Z-Koordinaten in DXF/DWG nicht filtern");
    CheckBox12 = kasten(this, "CheckBox12", "Y- und Z-Achse bei DXF/DWG tauschen");
    CheckBox13 = kasten(this, "CheckBox13", "Zeichnen auf geschützen Ebenen erlaubt");
    Button2 = dialogknopf(this, "Button2", "Alle Ebenen und Unterebenen sichtbar", "ebenen_sichtbar");
    Button3 = dialogknopf(this, "Button3", "Alle Ebenen mit Zeichnungsmasstab", "ebenen_massstab");
    Button4 = dialogknopf(this, "Button4", "Zeichnung aufs Blatt holen", "aufs_blatt");
    Button5 = dialogknopf(this, "Button5", "Patch", "patch");
    int r = 0;
    for (QCheckBox *k : {CheckBox1, CheckBox11, CheckBox2, CheckBox4, CheckBox7, CheckBox8, CheckBox9,
                         CheckBox10, CheckBox12, CheckBox13})
        raster->addWidget(k, r++, 0);
    r = 0;
    for (QPushButton *b : {Button2, Button3, Button4, Button5})
        raster->addWidget(b, r++, 1);
    spalte->addLayout(raster);

    connect(CheckBox1, &QCheckBox::clicked, this, &Tsysdebugger::CheckBox1Click);
    connect(CheckBox11, &QCheckBox::toggled, this, &Tsysdebugger::FormActivate);
    connect(CheckBox10, &QCheckBox::toggled, this, &Tsysdebugger::CheckBox10Click);
    connect(CheckBox12, &QCheckBox::toggled, this, &Tsysdebugger::CheckBox12Click);
    // The reader and the import read these two as they are.
    connect(CheckBox2, &QCheckBox::toggled, this, [](bool an) { ladefehlerabbruch = an ? 1 : 0; });
    connect(CheckBox7, &QCheckBox::toggled, this, [](bool an) { dxfcliprahmenignorieren = an ? 1 : 0; });
    connect(Button1, &QPushButton::clicked, this, &Tsysdebugger::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tsysdebugger::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tsysdebugger::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tsysdebugger::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tsysdebugger::Button5Click);

    resize(760, 720);
}

void Tsysdebugger::FormActivate()
{
    modell->aktualisieren(CheckBox11->isChecked());
    Label1->setText(QString::number(undostufe));
    Label2->setText(QString::number(hoechsteundostufe));
    Label3->setText(QString::number(modell->endtiefe()));
}

void Tsysdebugger::FormShow()
{
    CheckBox1Click();
    Edit1->setText(FloatToStr(zeichnungsmassstab));
    CheckBox13->setChecked(ebenenschutz_aktiv == 0);
}

void Tsysdebugger::FormClose()
{
    if (QTimer *t = hauptfenstertimer("Debugtimer"))
        t->stop();
    zeitmessungaktiv = haken(CheckBox4);
    const bool status = CheckBox8->isChecked();
    if (QTimer *t = hauptfenstertimer("Timer4")) {
        if (status)
            t->start();
        else
            t->stop();
    }
    for (const char *name : {"Shape1", "Shape2", "Shape3"})
        if (auto *w = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(name))))
            w->setVisible(status);
    if (auto *a = qobject_cast<QAction *>(bedienelement(QStringLiteral("Importalt1"))))
        a->setVisible(CheckBox9->isChecked());
    ebenenschutz_aktiv = CheckBox13->isChecked() ? 0 : 1;
}

void Tsysdebugger::CheckBox1Click()
{
    if (QTimer *t = hauptfenstertimer("Debugtimer")) {
        if (CheckBox1->isChecked())
            t->start();
        else
            t->stop();
    }
}

void Tsysdebugger::Button1Click()
{
    double wert = 0;
    try {
        wert = textzuzahl(Edit1->text().trimmed());
    } catch (const EConvertError &) {
        wert = 0;
    }
    // The scale divides every length: only a finite number above 0 is taken.
    if (!std::isfinite(wert) || wert <= 0) {
        ShowMessage(QString::fromUtf8("Bitte geben Sie als Maßstab eine Zahl größer als 0 ein."));
        return;
    }
    zeichnungsmassstab = wert;
}

void Tsysdebugger::Button2Click()
{
    for (size_t l = 0; l <= 64; ++l)
        for (size_t u = 1; u <= 64; ++u)
            ebenensichtbarkeit[l][u] = 1;
}

void Tsysdebugger::Button3Click() { ebenenmassstaebe.fill(0.0); }

void Tsysdebugger::Button4Click()
{
    TFenster::clr();
    alles_auswaehlen();
    auswahl_aktualisieren();
    if (auswahlvorhanden == 1) {
        // The whole store moves, whatever the undo state of an element, so that an undo or
        // redo later brings no element back where the drawing no longer is.
        zeichnung_verschieben(blattlinks - auswahlminx, blattoben + blatthoehe - auswahlmaxy);
        auswahl_aktualisieren();
        zeichnunggeaendert = 1;
    }
    fensterdienste().Figurzeichnen();
}

void Tsysdebugger::CheckBox10Click() { dxfzungefiltert = haken(CheckBox10); }

void Tsysdebugger::CheckBox12Click()
{
    dxfachsentausch = haken(CheckBox12);
    if (CheckBox12->isChecked())
        CheckBox10->setChecked(true);
}

QByteArray ccon_patchen(const QByteArray &quelle)
{
    QByteArray ziel = quelle;
    // Positions 2, 4, 6, ... counted from 1.
    for (qsizetype i = 1; i + 1 < ziel.size(); i += 2)
        if (quelle[i] == '-' && quelle[i + 1] == '7')
            ziel[i] = ' ';
    return ziel;
}

void Tsysdebugger::Button5Click()
{
    constexpr qint64 hoechstgroesse = 16 * 1024 * 1024;
    const QString name = QStringLiteral("ccon.txt");
    QString quelle = benutzerdatenordner() + QLatin1Char('/') + name;
    if (!QFileInfo(quelle).isFile())
        quelle = programmordner() + QLatin1Char('/') + name;
    QFile datei(quelle);
    if (!QFileInfo(quelle).isFile()) {
        ShowMessage(QString::fromUtf8("Die Datei „ccon.txt“ wurde nicht gefunden."));
        return;
    }
    if (datei.size() > hoechstgroesse) {
        ShowMessage(QString::fromUtf8("Die Datei „ccon.txt“ ist größer als 16 MiB und wird nicht bearbeitet."));
        return;
    }
    QByteArray inhalt;
    if (!datei_begrenzt_lesen(quelle, hoechstgroesse, inhalt)) {
        ShowMessage(QString::fromUtf8("Die Datei „ccon.txt“ kann nicht gelesen werden."));
        return;
    }
    if (!datei_sicher_schreiben(benutzerdatenordner() + QStringLiteral("/ccon2.txt"), ccon_patchen(inhalt)))
        ShowMessage(QString::fromUtf8("Die Datei „ccon2.txt“ kann nicht geschrieben werden."));
}

void Tsysdebugger::showEvent(QShowEvent *ereignis)
{
    if (!ereignis->spontaneous())
        FormShow();
    QDialog::showEvent(ereignis);
}

void Tsysdebugger::hideEvent(QHideEvent *ereignis)
{
    if (!ereignis->spontaneous())
        FormClose();
    QDialog::hideEvent(ereignis);
}

bool Tsysdebugger::event(QEvent *ereignis)
{
    if (ereignis->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(ereignis);
}
