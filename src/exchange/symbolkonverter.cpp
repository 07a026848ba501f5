/*
 * A dialog that converts each listed source file into an own symbol file. The source is read into
 * the drawing in the chosen format, scaled from the active layer's scale to the symbol scale and
 * written to the target folder, and then everything the read added is removed again. The two
 * folders live in globals shared with other code, and symbolkonvertierung is 1 for the whole loop.
 * The list shows the source folder's files that match maske_, which either radio group sets, and
 * Konvertieren is enabled only when both folders are set and the list is not empty. Packing and
 * unpacking work on the source folder through the library functions.
 */
#include "exchange/symbolkonverter.h"

#include "editing/auswahl.h"
#include "editing/transformationen.h"
#include "exchange/altformate.h"
#include "exchange/dwg2007.h"
#include "exchange/symbolbibliothek.h"
#include "files/symboldatei.h"
#include "kernel/ebenenmodell.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/radiogruppe.h"
#include "platform/symbole.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The last chosen folders: the dialog starts from them, and every new choice is written back here.
QString symbolquellverzeichnis, symbolzielverzeichnis;
uint8_t symbolkonvertierung = 0;
TSymbolkonverterdialog *Symbolkonverterdialog = nullptr;

bool dwg2007_importieren(const QString &datei)
{
    // importlaeuft is set back to 0 after every import, whether or not anything was read.
    const bool gelesen = dwg2007dialog().importieren(datei);
    importlaeuft = 0;
    return gelesen;
}

QString konvertierungsziel(const QString &quelle)
{
    // Only the last suffix is replaced; for example "Haus.alt.dxf" becomes "Haus.alt.KDS".
    return QFileInfo(quelle).completeBaseName() + QStringLiteral(".KDS");
}

namespace {

QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, const char *symbol)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(programmsymbol(QString::fromLatin1(symbol)));
    return b;
}

// One source into the drawing behind the vorher first entries, as the selection; false when
// nothing could be read.
bool quelle_lesen(int format, const QString &datei, int32_t dxfmassstab, const TGemerkteAnzahl &vorher)
{
    bool gelesen = false;
    // The format numbers follow the order of RadioGroup1's items: 0 SY2, 1 DET, any other DXF.
    if (format == 0) {
        gelesen = dvgsymboldatei_lesen(datei);
    } else if (format == 1) {
        gelesen = symboldatei_lesen(datei);
    } else {
        // Only the DXF branch takes symbolmassstab from the dialog's scale value.
        symbolmassstab = dxfmassstab;
        gelesen = dwg2007_importieren(datei);
        // Only what the import brought is the symbol; the layer's own elements stay.
        if (gelesen) {
            auswahl_aufheben();
            // Elements numbered above vorher are the import's; elements that no longer live are
            // skipped.
            for (int32_t i = vorher.wert() + 1; i <= objektanzahl; ++i)
                if (objekt_lebt(i))
                    auswahlmarke_setzen(i, 1);
        }
    }
    auswahl_aktualisieren();
    // Success needs a read that reported true, at least one new element and a selection. A reader
    // that returns true but adds nothing still counts as a failure.
    return gelesen && objektanzahl > vorher.wert() && auswahlvorhanden == 1;
}

} // namespace

TSymbolkonverterdialog::TSymbolkonverterdialog(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Symbolkonverterdialog"));
    setWindowTitle(QStringLiteral("Symbolkonverter"));
    auto *lage = new QGridLayout(this);
    lage->addWidget(new QLabel(QStringLiteral("Quelle:"), this), 0, 0);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    lage->addWidget(Edit1, 0, 1);
    Button2 = knopf(this, "Button2", QStringLiteral("Ändern..."), "oeffnen");
    lage->addWidget(Button2, 0, 2);
    lage->addWidget(new QLabel(QStringLiteral("Ziel:"), this), 1, 0);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    lage->addWidget(Edit2, 1, 1);
    Button3 = knopf(this, "Button3", QStringLiteral("Ändern..."), "oeffnen");
    lage->addWidget(Button3, 1, 2);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    lage->addWidget(FileListBox1, 2, 0, 4, 2);
    RadioGroup1 = new TRadioGroup(QStringLiteral("Quellformat"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItems({QStringLiteral("SY2-Dateien"), QStringLiteral("DET-Dateien"), QStringLiteral("DXF-Dateien")});
    RadioGroup1->SetItemIndex(0);
    lage->addWidget(RadioGroup1, 2, 2);
    auto *massstab = new QHBoxLayout;
    massstab->addWidget(new QLabel(QStringLiteral("DXF-Symbole liegen vor im Maßstab 1:"), this));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 100000000);
    SpinEdit1->setValue(1);
    massstab->addWidget(SpinEdit1);
    lage->addLayout(massstab, 6, 0, 1, 3);
    auto *status = new QGroupBox(QStringLiteral("Status"), this);
    auto *statuslage = new QVBoxLayout(status);
    Label1 = new QLabel(status);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label3 = new QLabel(QStringLiteral("wird konvertiert nach:"), status);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label2 = new QLabel(status);
    Label2->setObjectName(QStringLiteral("Label2"));
    statuslage->addWidget(Label1);
    statuslage->addWidget(Label3);
    statuslage->addWidget(Label2);
    lage->addWidget(status, 7, 0, 1, 3);
    Radiogroup2 = new TRadioGroup(QStringLiteral("Quellformat"), this);
    Radiogroup2->setObjectName(QStringLiteral("Radiogroup2"));
    Radiogroup2->SetItems({QStringLiteral("Symbole"), QStringLiteral("Texturen")});
    lage->addWidget(Radiogroup2, 3, 2);
    Button5 = knopf(this, "Button5", QStringLiteral("Einpacken"), "bibliothek_einpacken");
    Button6 = knopf(this, "Button6", QStringLiteral("Auspacken"), "bibliothek_auspacken");
    Button1 = knopf(this, "Button1", QStringLiteral("Konvertieren"), "symbole_konvertieren");
    Button4 = knopf(this, "Button4", QStringLiteral("Schließen"), "abbrechen");
    // Nothing in the constructor enables it; only konvertercheck does, after a folder or format
    // choice.
    Button1->setEnabled(false);
    lage->addWidget(Button5, 4, 2);
    lage->addWidget(Button6, 5, 2);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(Button1);
    unten->addWidget(Button4);
    lage->addLayout(unten, 8, 0, 1, 3);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Schließen only accepts the dialog; it does not stop a running conversion.
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(RadioGroup1, &TRadioGroup::clicked, this, [this] { RadioGroup1Click(); });
    connect(Radiogroup2, &TRadioGroup::clicked, this, [this] { Radiogroup2Click(); });
    Edit1->setText(symbolquellverzeichnis);
    Edit2->setText(symbolzielverzeichnis);
    liste_fuellen();
}

QStringList TSymbolkonverterdialog::dateien() const
{
    QStringList namen;
    for (int k = 0; k < FileListBox1->count(); ++k)
        namen << FileListBox1->item(k)->text();
    return namen;
}

void TSymbolkonverterdialog::liste_fuellen()
{
    FileListBox1->clear();
    // Without a source folder the list stays empty, and so Konvertieren stays disabled.
    if (symbolquellverzeichnis.isEmpty())
        return;
    QDir d(symbolquellverzeichnis);
    d.setNameFilters({maske_});
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    FileListBox1->addItems(d.entryList());
}

void TSymbolkonverterdialog::konvertercheck()
{
    Button1->setEnabled(!symbolquellverzeichnis.isEmpty() && !symbolzielverzeichnis.isEmpty() &&
                        FileListBox1->count() > 0);
}

void TSymbolkonverterdialog::Button2Click()
{
    TOrdnerwahl wahl;
    wahl.titel = QStringLiteral("Quellverzeichnis für Symbolkonvertierung auswählen");
    wahl.pfad = symbolquellverzeichnis;
    wahl.besitzer = this;
    // A cancelled choice leaves the folder, the field and the list unchanged.
    if (!ordnerwahl_zeigen(wahl))
        return;
    symbolquellverzeichnis = wahl.pfad;
    Edit1->setText(wahl.pfad);
    liste_fuellen();
    konvertercheck();
}

void TSymbolkonverterdialog::Button3Click()
{
    TOrdnerwahl wahl;
    wahl.titel = QStringLiteral("Zielverzeichnis für Symbolkonvertierung auswählen");
    wahl.pfad = symbolzielverzeichnis;
    wahl.besitzer = this;
    if (!ordnerwahl_zeigen(wahl))
        return;
    symbolzielverzeichnis = wahl.pfad;
    Edit2->setText(wahl.pfad);
    konvertercheck();
}

void TSymbolkonverterdialog::RadioGroup1Click()
{
    const char *masken[] = {"*.sy2", "*.det", "*.dxf"};
    const int k = RadioGroup1->ItemIndex();
    // An index outside 0 to 2 keeps the previous mask and only refreshes the list.
    if (k >= 0 && k < 3)
        maske_ = QString::fromLatin1(masken[k]);
    liste_fuellen();
    konvertercheck();
}

void TSymbolkonverterdialog::Radiogroup2Click()
{
    // This replaces the source-format mask, so after a library choice the list shows library files
    // (*.kds or *.jpg).
    maske_ = Radiogroup2->ItemIndex() == 0 ? QStringLiteral("*.kds") : QStringLiteral("*.jpg");
    liste_fuellen();
    konvertercheck();
}

void TSymbolkonverterdialog::Button1Click()
{
    symbolkonvertierung = 1;
    QStringList fehler;
    // The format is read once, so every file of one run is read the same way.
    const int format = RadioGroup1->ItemIndex();
    // Every source is tried; one that fails is named at the end and the others go on.
    for (const QString &name : dateien()) {
        const QString quelle = QDir(symbolquellverzeichnis).filePath(name);
        const QString ziel = QDir(symbolzielverzeichnis).filePath(konvertierungsziel(name));
        Label1->setText(name);
        Label2->setText(konvertierungsziel(name));
        // The readers and the writer begin undo steps, which free dead elements of the drawing.
        const TGemerkteAnzahl vorher(objektanzahl);
        bool gut = quelle_lesen(format, quelle, SpinEdit1->value(), vorher);
        if (gut) {
            const double s = ebenenmassstab(aktiveebene);
            // For example, a layer scale of 50 and a symbol scale of 1 scale by 1/50 = 0.02. Equal
            // scales or a layer scale of 0 or less mean no scaling.
            if (s != symbolmassstab && s > 0) {
                auswahl_skalieren(symbolmassstab / s, symbolmassstab / s);
                auswahl_aktualisieren();
            }
            gut = symboldatei_schreiben(ziel);
        }
        // The converted symbol leaves the drawing for good, whatever happened.
        auswahl_aufheben();
        // Removing the highest number each time stops once the count is back at vorher, also after
        // a failed read.
        while (objektanzahl > vorher.wert())
            objekt_entfernen(objektanzahl);
        auswahl_aktualisieren();
        if (!gut)
            fehler << name;
        fensterdienste().pause(1);
    }
    symbolkonvertierung = 0;
    Label1->clear();
    Label2->clear();
    // The drawing is redrawn once, after all files are done.
    fensterdienste().Figurzeichnen();
    if (!fehler.isEmpty())
        MessageDlg(QStringLiteral("Nicht konvertiert: ") + fehler.join(QStringLiteral(", ")), mtWarning, mbOK, 0);
}

void TSymbolkonverterdialog::Button5Click()
{
    // Any index other than 0, including no choice, means textures.
    const int art = Radiogroup2->ItemIndex() == 0 ? 0 : 1;
    Label2->setText(bibliotheksname(art));
    QStringList fehler;
    const bool gepackt = bibliothek_einpacken(art, symbolquellverzeichnis, dateien(), fehler);
    // The list is refilled because packing deletes the sources it stored.
    liste_fuellen();
    konvertercheck();
    // A failed container takes precedence: fehler is then not shown.
    if (!gepackt)
        MessageDlg(QStringLiteral("Die Bibliothek konnte nicht angelegt werden; die Dateien bleiben, wie sie sind."),
                   mtError, mbOK, 0);
    else if (!fehler.isEmpty())
        MessageDlg(QStringLiteral("Nicht eingepackt: ") + fehler.join(QStringLiteral(", ")), mtWarning, mbOK, 0);
}

void TSymbolkonverterdialog::Button6Click()
{
    // Unpacking always targets the current source folder, whatever the list shows.
    auspacken(Radiogroup2->ItemIndex() == 0 ? 0 : 1, symbolquellverzeichnis);
    liste_fuellen();
    konvertercheck();
}

void TSymbolkonverterdialog::auspacken(int art, const QString &ordner)
{
    // The report is dropped; because melden is left at true, bibliothek_auspacken shows its own
    // message.
    bibliothek_auspacken(art, ordner);
}
