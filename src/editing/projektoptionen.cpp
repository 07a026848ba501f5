/*
 * Runs the modal drawing and sheet options dialog. FormShow, called on every show, copies the
 * unit, scale and sheet-size globals into a backup and sets the buttons and fields from them.
 * While the dialog is open, the button and field handlers write those globals directly, and sheet
 * sizes are always kept in millimetres. OK, Cancel or any other close ends in done, which passes
 * to schliessen: a cancel restores the backup, while a confirm centres the sheet in the world and,
 * when the scale changed, rescales tool distances and the drawing. The format and scale tables tie
 * each preset radio button to its value through a member pointer.
 */
#include "editing/projektoptionen.h"

#include "editing/auswahl.h"
#include "editing/massstabsumrechnung.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/werkzeugoptionen.h"
#include "layers/dialoghilfen.h"
#include "layers/einstellungsdatei.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/drucker.h"
#include "platform/druckereinstellung.h"
#include "platform/radiogruppe.h"
#include "platform/rundung.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "view/ansichtsbefehle.h"
#include "view/druckerseite.h"
#include "view/ebenenlisten.h"
#include "platform/fspinedit.h"
#include "view/zahleneingabe.h"
#include "view/zoom.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

// Indexed by the unit radio group's item: name, stored unit code, factor from millimetres to the
// unit, and label text. Codes do not follow the index (Yard has code 7 at index 5, Feet code 6 at
// index 6), so code and item are mapped by search, as FormShow does. Example: 210 mm shows as 210
// × 0.1 = 21 cm.
const TEinheit einheitentabelle[8] = {
    {"mm", 1, 1.0, "mm"},           {"cm", 2, 0.1, "cm"},
    {"m", 3, 0.001, "m"},           {"km", 4, 0.000001, "km"},
    {"Inch", 5, 0.03937, "in"},     {"Yard", 7, 0.001094, "yd"},
    {"Feet", 6, 0.0032786, "ft"},   {"Miles", 8, 0.0000005399568, "mls"},
};

namespace {

// Ties one sheet-format radio button, as a member pointer, to its object name, label, and width
// and height in millimetres.
struct TFormat {
    QRadioButton *TProjektoptionen::*knopf;
    const char *name;
    const char *text;
    double breite, hoehe;
};

// Listed in portrait/landscape pairs: the constructor's layout puts entries k and k+1 in one row,
// so the count must stay even.
const TFormat formate[] = {
    {&TProjektoptionen::RadioButton19, "RadioButton19", "A5 Hochformat", 148, 210},
    {&TProjektoptionen::RadioButton20, "RadioButton20", "A5 Querformat", 210, 148},
    {&TProjektoptionen::RadioButton5, "RadioButton5", "A4 Hochformat", 210, 297},
    {&TProjektoptionen::RadioButton6, "RadioButton6", "A4 Querformat", 297, 210},
    {&TProjektoptionen::RadioButton7, "RadioButton7", "A3 Hochformat", 297, 420},
    {&TProjektoptionen::RadioButton8, "RadioButton8", "A3 Querformat", 420, 297},
    {&TProjektoptionen::RadioButton9, "RadioButton9", "A2 Hochformat", 420, 594},
    {&TProjektoptionen::RadioButton10, "RadioButton10", "A2 Querformat", 594, 420},
    {&TProjektoptionen::RadioButton11, "RadioButton11", "A1 Hochformat", 594, 841},
    {&TProjektoptionen::RadioButton12, "RadioButton12", "A1 Querformat", 841, 594},
    {&TProjektoptionen::RadioButton16, "RadioButton16", "A0 Hochformat", 841, 1189},
    {&TProjektoptionen::RadioButton15, "RadioButton15", "A0 Querformat", 1189, 841},
};

// Ties one preset-scale radio button to its object name, label and scale denominator (100 means
// 1:100).
struct TMassstab {
    QRadioButton *TProjektoptionen::*knopf;
    const char *name;
    const char *text;
    double wert;
};

const TMassstab massstaebe[] = {
    {&TProjektoptionen::RadioButton17, "RadioButton17", "Maßstab 1:1", 1},
    {&TProjektoptionen::RadioButton18, "RadioButton18", "Maßstab 1:10", 10},
    {&TProjektoptionen::RadioButton1, "RadioButton1", "Maßstab 1:20", 20},
    {&TProjektoptionen::RadioButton25, "RadioButton25", "Maßstab 1:25", 25},
    {&TProjektoptionen::RadioButton2, "RadioButton2", "Maßstab 1:50", 50},
    {&TProjektoptionen::RadioButton26, "RadioButton26", "Maßstab 1:75", 75},
    {&TProjektoptionen::RadioButton3, "RadioButton3", "Maßstab 1:100", 100},
    {&TProjektoptionen::RadioButton22, "RadioButton22", "Maßstab 1:200", 200},
    {&TProjektoptionen::RadioButton23, "RadioButton23", "Maßstab 1:250", 250},
    {&TProjektoptionen::RadioButton24, "RadioButton24", "Maßstab 1:500", 500},
    {&TProjektoptionen::RadioButton21, "RadioButton21", "Maßstab 1:1000", 1000},
};

// The sheet limits in paper millimetres: both on show and after a unit click.
constexpr double blattminimum = 50, blattmaximum = 3000;

// Clamps the item to the table, so an item of −1 gives the mm factor 1.0 and 9 gives the Miles
// factor.
double faktor_der_einheit(int item) { return einheitentabelle[std::clamp(item, 0, 7)].faktor; }

// Rounds, then saturates to the int16 range: 40000.4 becomes 32767, and −3.6 becomes −4.
int16_t als_int16(double v)
{
    return int16_t(std::clamp<int64_t>(Round(v), INT16_MIN, INT16_MAX));
}

// The same for int32; the clamp is done in int64, so values past the int32 range saturate instead
// of wrapping.
int32_t als_int32(double v)
{
    return int32_t(std::clamp<int64_t>(Round(v), INT32_MIN, INT32_MAX));
}

// The option panels of the tools that keep a distance at the layer's scale, each when it is
// shown; with architektur also the architecture panel.
void optionsfelder_initialisieren(bool architektur)
{
    // True only when element_sichtbar returns true and sets wert to true; a name it does not know
    // counts as hidden.
    auto sichtbar = [](const char *name) {
        bool wert = false;
        return element_sichtbar(QString::fromLatin1(name), wert) && wert;
    };
    if (sichtbar("Abstandpanel"))
        fensterdienste().optionspanel_einstellen(TFensterdienste::TOptionspanel::abstand);
    if (sichtbar("Abstandpanel2"))
        fensterdienste().optionspanel_einstellen(TFensterdienste::TOptionspanel::abstand2);
    if (sichtbar("fasenpanel"))
        fensterdienste().optionspanel_einstellen(TFensterdienste::TOptionspanel::fasen);
    if (sichtbar("Abrundenpanel"))
        fensterdienste().optionspanel_einstellen(TFensterdienste::TOptionspanel::abrunden);
    // The architecture panel is refreshed only when the caller asks, which Button1Click does and
    // the rescaling in schliessen does not.
    if (architektur && sichtbar("Architekturpanel"))
        fensterdienste().optionspanel_einstellen(TFensterdienste::TOptionspanel::architektur);
}

} // namespace

// Printable page of the current printer in whole millimetres, each side 2 mm smaller than the
// device area. Returns nothing when the device reports no resolution or querying it throws. Both
// sides divide by logpixelsx. Example: horzres 4800 at 600 dpi gives 8 in = 203.2 mm, rounded to
// 203, minus 2 = 201.
std::optional<std::pair<double, double>> druckerseitengroesse()
{
    try {
        const TDruckergeraet g = Printer().Geraet();
        // A resolution of 0 or less would divide by zero or give a negative size.
        if (g.logpixelsx <= 0)
            return std::nullopt;
        return std::make_pair(double(Round(g.horzres / double(g.logpixelsx) * 25.4) - 2),
                              double(Round(g.vertres / double(g.logpixelsx) * 25.4) - 2));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Builds and names all widgets, lays them out and connects the handlers; values are filled in only
// by FormShow when the dialog is shown.
TProjektoptionen::TProjektoptionen(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Projektoptionen"));
    setWindowTitle(QStringLiteral("Zeichnungsoptionen"));
    setModal(true);

    GroupBox1 = benannt(new QGroupBox(QStringLiteral("Blattformat"), this), "GroupBox1");
    Label2 = benannt(new QLabel(QStringLiteral("Breite:"), GroupBox1), "Label2");
    Label3 = benannt(new QLabel(QString::fromUtf8("Höhe:"), GroupBox1), "Label3");
    Label4 = benannt(new QLabel(GroupBox1), "Label4");
    Label5 = benannt(new QLabel(GroupBox1), "Label5");
    edit2 = benannt(new TFSpinEdit(GroupBox1), "edit2");
    edit3 = benannt(new TFSpinEdit(GroupBox1), "edit3");
    for (TFSpinEdit *e : {edit2, edit3})
        e->SetPrecision(4);
    Button5 = dialogknopf(GroupBox1, "Button5", "Drucker einrichten...", "drucker");
    // Each entry creates its button into the member its pointer names, so the table alone decides
    // which member holds which format.
    for (const TFormat &f : formate)
        this->*f.knopf = radioknopf(GroupBox1, f.name, f.text);
    RadioButton13 = radioknopf(GroupBox1, "RadioButton13", "vom Drucker vorgegeben");
    RadioButton14 = radioknopf(GroupBox1, "RadioButton14", "beliebiges Format");

    GroupBox2 = benannt(new QGroupBox(QString::fromUtf8("Maßstab"), this), "GroupBox2");
    Label1 = benannt(new QLabel(QStringLiteral("1:"), GroupBox2), "Label1");
    edit1 = benannt(new TFSpinEdit(GroupBox2), "edit1");
    for (const TMassstab &m : massstaebe)
        this->*m.knopf = radioknopf(GroupBox2, m.name, m.text);
    RadioButton4 = radioknopf(GroupBox2, "RadioButton4", "beliebiger Maßstab");

    RadioGroup1 = benannt(new TRadioGroup(QString::fromUtf8("Maßeinheiten in"), this), "RadioGroup1");
    QStringList einheiten;
    for (const TEinheit &e : einheitentabelle)
        einheiten << QString::fromLatin1(e.text);
    RadioGroup1->SetItems(einheiten);

    GroupBox3 = benannt(new QGroupBox(QStringLiteral("Name"), this), "GroupBox3");
    Edit4 = benannt(new QLineEdit(GroupBox3), "Edit4");

    Button1 = dialogknopf(this, "Button1", "&OK", "ok");
    Button1->setDefault(true);
    Button2 = dialogknopf(this, "Button2", "A&bbrechen", "abbrechen");
    Button2->setProperty("Cancel", true);
    Button3 = dialogknopf(this, "Button3", "als &Standard", "standard");
    Button4 = dialogknopf(this, "Button4", "&Hilfe", "hilfe");

    // Layout.
    auto *blatt = new QGridLayout(GroupBox1);
    int zeile = 0;
    // Two buttons per row, portrait left and landscape right: 12 formats fill rows 0 to 5, leaving
    // zeile at 6 for the printer and free-format buttons.
    for (size_t k = 0; k < std::size(formate); k += 2, ++zeile) {
        blatt->addWidget(this->*formate[k].knopf, zeile, 0);
        blatt->addWidget(this->*formate[k + 1].knopf, zeile, 1);
    }
    blatt->addWidget(RadioButton13, zeile, 0);
    // This zeile++ and the next one put the size grid at row 7 and Button5 at row 8; row 9 takes
    // the stretch.
    blatt->addWidget(RadioButton14, zeile++, 1);
    auto *masse = new QGridLayout;
    masse->addWidget(Label2, 0, 0);
    masse->addWidget(edit2, 0, 1);
    masse->addWidget(Label4, 0, 2);
    masse->addWidget(Label3, 1, 0);
    masse->addWidget(edit3, 1, 1);
    masse->addWidget(Label5, 1, 2);
    blatt->addLayout(masse, zeile++, 0, 1, 2);
    blatt->addWidget(Button5, zeile, 0, 1, 2);
    blatt->setRowStretch(zeile + 1, 1);

    auto *mass = new QGridLayout(GroupBox2);
    // Two per row by index: the 11 presets fill rows 0 to 5, and row 5 holds only 1:1000 at column
    // 0. So RadioButton4 takes the free cell (5, 1), and the typed-scale row goes to row 6.
    for (size_t k = 0; k < std::size(massstaebe); ++k)
        mass->addWidget(this->*massstaebe[k].knopf, int(k / 2), int(k % 2));
    mass->addWidget(RadioButton4, int(std::size(massstaebe) / 2), 1);
    auto *eingabe = new QHBoxLayout;
    eingabe->addWidget(Label1);
    eingabe->addWidget(edit1);
    mass->addLayout(eingabe, int(std::size(massstaebe) / 2) + 1, 0, 1, 2);

    auto *name = new QHBoxLayout(GroupBox3);
    name->addWidget(Edit4);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(GroupBox2);
    rechts->addWidget(RadioGroup1);
    rechts->addWidget(GroupBox3);
    rechts->addStretch();
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (QPushButton *k : {Button1, Button2, Button3, Button4})
        knoepfe->addWidget(k);
    auto *gesamt = new QGridLayout(this);
    gesamt->addWidget(GroupBox1, 0, 0);
    gesamt->addLayout(rechts, 0, 1);
    gesamt->addLayout(knoepfe, 1, 0, 1, 2);

    // Handlers.
    for (QRadioButton *k : GroupBox1->findChildren<QRadioButton *>())
        connect(k, &QRadioButton::clicked, this, [this, k] { knopf_geklickt(k); });
    // Every radio button of both boxes routes to knopf_geklickt. clicked fires only on user
    // clicks, not on setChecked, so code that checks a button must call the handler itself.
    for (QRadioButton *k : GroupBox2->findChildren<QRadioButton *>())
        connect(k, &QRadioButton::clicked, this, [this, k] { knopf_geklickt(k); });
    connect(RadioGroup1, &TRadioGroup::clicked, this, &TProjektoptionen::RadioGroup1Click);
    // textChanged fires on every text change, including setText from code; fuellen_ makes
    // edit1Change ignore the changes made while FormShow fills the dialog.
    connect(edit1, &QLineEdit::textChanged, this, &TProjektoptionen::edit1Change);
    connect(edit1, &TFSpinEdit::exited, this, &TProjektoptionen::edit1Exit);
    connect(edit2, &TFSpinEdit::exited, this, &TProjektoptionen::edit2Exit);
    connect(edit3, &TFSpinEdit::exited, this, &TProjektoptionen::edit3Exit);
    connect(Button5, &QPushButton::clicked, this, &TProjektoptionen::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &TProjektoptionen::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TProjektoptionen::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TProjektoptionen::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TProjektoptionen::Button4Click);
}

// Refills the controls before the base class shows the dialog, so a reopened dialog starts from
// the current globals.
void TProjektoptionen::showEvent(QShowEvent *ereignis)
{
    FormShow();
    QDialog::showEvent(ereignis);
}

void TProjektoptionen::FormShow()
{
    // Held for the whole fill, so edit1Change ignores the text changes made below.
    fuellen_ = true;
    // Sheet mode shows only the sheet format and name; drawing mode shows scale and units, hidden
    // again when modus is 1.
    if (blattdialogmodus == 1) {
        setWindowTitle(QStringLiteral("Blattoptionen"));
        GroupBox2->hide();
        RadioGroup1->hide();
        GroupBox3->show();
    } else {
        setWindowTitle(QStringLiteral("Zeichnungsoptionen"));
        GroupBox2->show();
        RadioGroup1->show();
        GroupBox3->hide();
        const bool mit_massstab = modus != 1;
        GroupBox2->setEnabled(mit_massstab);
        GroupBox2->setVisible(mit_massstab);
        RadioGroup1->setEnabled(mit_massstab);
        RadioGroup1->setVisible(mit_massstab);
    }
    Button1->setFocus();
    // The backup that schliessen restores on cancel, taken before einheit_anwenden and the button
    // selections below overwrite the globals.
    gesichert_.einheit = einheit;
    gesichert_.einheitenfaktor = einheitenfaktor;
    gesichert_.einheitenname = einheitenname;
    gesichert_.zeichnungsmassstab = zeichnungsmassstab;
    gesichert_.blattbreite = blattbreite;
    gesichert_.blatthoehe = blatthoehe;

    // The unit of the code; a code the table does not know counts as metres, as in the
    // settings file. The fields always work with the table's factor: a drawing may bring a
    // factor of 0 or none at all.
    int item = 2;
    // Searches every entry without stopping; einheit 6 gives item 6 (Feet).
    for (int k = 0; k < 8; ++k)
        if (einheitentabelle[k].code == einheit)
            item = k;
    if (RadioGroup1->ItemIndex() != item)
        RadioGroup1->SetItemIndex(item);
    // Writes the item's code, factor and name back to the globals, so a drawing's unknown code
    // becomes metres (code 3) from here on.
    einheit_anwenden(item);
    blattfelder_zeigen();

    // Exact comparison: 1:100 checks RadioButton3, while 1:120 checks RadioButton4 and edit1 shows
    // 120.
    QRadioButton *massknopf = RadioButton4;
    for (const TMassstab &m : massstaebe)
        if (zeichnungsmassstab == m.wert)
            massknopf = this->*m.knopf;
    waehlen(massknopf);
    edit1->SetValue(zeichnungsmassstab);
    // Set explicitly because waehlen does nothing for a button already checked; otherwise edit1's
    // enabled state would depend on the last opening.
    feld_freigeben(edit1, RadioButton4->isChecked());

    // Field limits are the sheet limits in the shown unit, rounded: in cm, 50 × 0.1 = 5 and 3000 ×
    // 0.1 = 300.
    const double f = faktor_der_einheit(item);
    edit2->SetMinValue(float(Round(blattminimum * f)));
    edit2->SetMaxValue(float(Round(blattmaximum * f)));
    edit3->SetMinValue(edit2->MinValue());
    edit3->SetMaxValue(edit2->MaxValue());

    QRadioButton *formatknopf = nullptr;
    const auto seite = druckerseitengroesse();
    // An exact match with the printer page wins over an equal-sized preset.
    if (seite && blattbreite == seite->first && blatthoehe == seite->second) {
        formatknopf = RadioButton13;
    } else {
        for (const TFormat &fm : formate) {
            const bool a5 = fm.knopf == &TProjektoptionen::RadioButton19 ||
                            fm.knopf == &TProjektoptionen::RadioButton20;
            // A5 presets count only while blattrandanzeigen is 1; otherwise an A5-sized sheet
            // falls to the free format.
            if (a5 && blattrandanzeigen != 1)
                continue;
            if (blattbreite == fm.breite && blatthoehe == fm.hoehe) {
                formatknopf = this->*fm.knopf;
                break;
            }
        }
        if (!formatknopf)
            formatknopf = RadioButton14;
    }
    // When the button was not yet checked, a preset writes its size again. The free format instead
    // reads the fields back, rounding the sheet to whole millimetres.
    waehlen(formatknopf);
    // A field the program selects keeps the state its button gives it.
    blattfelder_freigeben(RadioButton14->isChecked());
    fuellen_ = false;
}

// Checks the button and runs its click handler, since setChecked emits no clicked signal; a button
// already checked is left alone and its handler does not run.
void TProjektoptionen::waehlen(QRadioButton *knopf)
{
    if (knopf->isChecked())
        return;
    knopf->setChecked(true);
    knopf_geklickt(knopf);
}

// Sets the unit globals and both unit labels from the table entry; callers then redisplay the
// sheet fields and reset their limits.
void TProjektoptionen::einheit_anwenden(int item)
{
    const TEinheit &e = einheitentabelle[std::clamp(item, 0, 7)];
    einheit = e.code;
    einheitenfaktor = e.faktor;
    einheitenname = QString::fromLatin1(e.name);
    Label4->setText(QString::fromLatin1(e.text));
    Label5->setText(QString::fromLatin1(e.text));
}

void TProjektoptionen::RadioGroup1Click()
{
    const int item = RadioGroup1->ItemIndex();
    // −1 means no item is chosen, and nothing changes.
    if (item < 0)
        return;
    einheit_anwenden(item);
    const double f = einheitenfaktor;
    edit2->SetMinValue(float(Round(blattminimum * f)));
    edit2->SetMaxValue(float(Round(blattmaximum * f)));
    edit3->SetMinValue(edit2->MinValue());
    edit3->SetMaxValue(edit2->MaxValue());
    // Only the display changes: the sheet stays stored in millimetres, so 297 mm shows as 29.7
    // after switching to cm.
    blattfelder_zeigen();
}

void TProjektoptionen::blattfelder_zeigen()
{
    edit2->setText(FloatToStr(blattbreite * einheitenfaktor));
    edit3->setText(FloatToStr(blatthoehe * einheitenfaktor));
}

void TProjektoptionen::blattfelder_freigeben(bool frei)
{
    feld_freigeben(edit2, frei);
    feld_freigeben(edit3, frei);
}

// Locks the size fields and takes the printer page; without a page the previous size stays and is
// shown again.
void TProjektoptionen::druckerseite_uebernehmen()
{
    blattfelder_freigeben(false);
    if (const auto seite = druckerseitengroesse()) {
        blattbreite = seite->first;
        blatthoehe = seite->second;
    }
    blattfelder_zeigen();
}

void TProjektoptionen::knopf_geklickt(QRadioButton *knopf)
{
    // A preset locks the size fields and sets its size in millimetres; A4 landscape gives 297 ×
    // 210.
    for (const TFormat &f : formate)
        if (knopf == this->*f.knopf) {
            blattfelder_freigeben(false);
            blattbreite = f.breite;
            blatthoehe = f.hoehe;
            blattfelder_zeigen();
            return;
        }
    if (knopf == RadioButton13) {
        druckerseite_uebernehmen();
        return;
    }
    if (knopf == RadioButton14) {
        blattfelder_freigeben(true);
        // The free format takes what the fields show, back in whole millimetres: 29.7 cm / 0.1 =
        // 297.
        blattbreite = double(Round(edit2->Value() / einheitenfaktor));
        blatthoehe = double(Round(edit3->Value() / einheitenfaktor));
        return;
    }
    for (const TMassstab &m : massstaebe)
        if (knopf == this->*m.knopf) {
            // A preset scale takes effect at once, and edit1 is locked.
            zeichnungsmassstab = m.wert;
            feld_freigeben(edit1, false);
            return;
        }
    // The free scale keeps the current zeichnungsmassstab until edit1 is typed in or left.
    if (knopf == RadioButton4)
        feld_freigeben(edit1, true);
}

void TProjektoptionen::edit1Change()
{
    // Taken while typing, but not rewritten: the field is checked when it is left.
    if (fuellen_ || edit1->text().isEmpty())
        return;
    QString text = edit1->text();
    dezimaltrenner_angleichen(text);
    double wert = 0;
    // Text that does not parse, or lies outside 0.0001 to 1000000, leaves the previous scale in
    // force.
    if (TryStrToFloat(text, wert) && wert >= 0.0001 && wert <= 1000000)
        zeichnungsmassstab = wert;
}

void TProjektoptionen::edit1Exit()
{
    // Empty text is skipped; felder_auswerten puts in 0 before calling this, so OK still ends with
    // a scale.
    if (edit1->text().isEmpty())
        return;
    spinwert_begrenzen(edit1, 0.0001, 1000000);
    zeichnungsmassstab = edit1->Value();
    // A value of 0 after clamping becomes 1:1 in both the scale and the field.
    if (zeichnungsmassstab == 0) {
        zeichnungsmassstab = 1;
        edit1->setText(QStringLiteral("1"));
    }
}

void TProjektoptionen::edit2Exit()
{
    // Clamps to the sheet limits in the unit, then stores whole millimetres: 8.27 in / 0.03937 ≈
    // 210.06 is stored as 210.
    spinwert_begrenzen(edit2, blattminimum * einheitenfaktor, blattmaximum * einheitenfaktor);
    blattbreite = double(Round(edit2->Value() / einheitenfaktor));
}

void TProjektoptionen::edit3Exit()
{
    // Same as edit2Exit, for the height.
    spinwert_begrenzen(edit3, blattminimum * einheitenfaktor, blattmaximum * einheitenfaktor);
    blatthoehe = double(Round(edit3->Value() / einheitenfaktor));
}

// Commits the fields as though each were left, then repairs values no field could. The size fields
// count only under the free format; the scale field counts only under the free scale while its
// group is enabled.
void TProjektoptionen::felder_auswerten()
{
    if (RadioButton14->isChecked()) {
        edit2Exit();
        edit3Exit();
    }
    if (GroupBox2->isEnabled() && RadioButton4->isChecked()) {
        // An empty field (a scale that could not be shown) counts as 0, which gives 1:1.
        if (edit1->text().isEmpty())
            edit1->setText(QStringLiteral("0"));
        edit1Exit();
    }
    // !(x > 0) also catches NaN, so a scale of 0, a negative one or one that is not finite becomes
    // 1:1.
    if (!(zeichnungsmassstab > 0) || !std::isfinite(zeichnungsmassstab))
        zeichnungsmassstab = 1;
    // A sheet a drawing brought without size (and no printer to take one from) gets the
    // smallest the fields allow.
    for (double *seite : {&blattbreite, &blatthoehe})
        if (!(*seite >= 1) || !std::isfinite(*seite))
            *seite = blattminimum;
}

void TProjektoptionen::Button5Click()
{
    // After the printer setup, the page is read again when the sheet follows the printer, so a
    // changed paper shows at once.
    Druckereinstellung().Execute();
    if (RadioButton13->isChecked())
        druckerseite_uebernehmen();
}

void TProjektoptionen::standard_schreiben()
{
    // Stores the current settings as defaults; sheet sides are rounded and saturated to int16, and
    // the unit code is narrowed to int8.
    TProjektopt o;
    o.blattbreite = als_int16(blattbreite);
    o.blatthoehe = als_int16(blatthoehe);
    o.einheit = int8_t(einheit);
    o.einheitenname = einheitenname;
    o.einheitenfaktor = einheitenfaktor;
    o.massstab = zeichnungsmassstab;
    projektoptionen_schreiben(o);
}

void TProjektoptionen::Button3Click()
{
    // Saves the defaults without closing; the globals stay changed, and a later cancel still
    // restores them, but not the written defaults.
    felder_auswerten();
    standard_schreiben();
}

void TProjektoptionen::Button1Click()
{
    // OK also writes the defaults. bestaetigt_ must be set before accept, because done reads it to
    // choose between applying and restoring.
    felder_auswerten();
    blattvomdrucker = RadioButton13->isChecked() ? 1 : 0;
    standard_schreiben();
    bestaetigt_ = true;
    accept();
    // Runs after done has applied the values, so the option panels, architecture panel included,
    // show the distances at the new scale.
    optionsfelder_initialisieren(true);
}

void TProjektoptionen::Button2Click()
{
    // With bestaetigt_ false, done restores the backup.
    bestaetigt_ = false;
    reject();
}

void TProjektoptionen::Button4Click() { hilfe_zeigen(526); }

// Ignores the result code: only a pending OK from Button1Click counts as accepted, so Escape or
// closing the window restores like Cancel. The flag is cleared first, so the next close starts
// unconfirmed.
void TProjektoptionen::done(int)
{
    const bool bestaetigt = bestaetigt_;
    bestaetigt_ = false;
    schliessen(bestaetigt);
    QDialog::done(bestaetigt ? QDialog::Accepted : QDialog::Rejected);
}

void TProjektoptionen::schliessen(bool bestaetigt)
{
    fadenkreuzverdeckt = 1;
    // The handlers wrote the globals directly, so a cancel puts the FormShow backup back and does
    // nothing else.
    if (!bestaetigt) {
        einheit = gesichert_.einheit;
        einheitenfaktor = gesichert_.einheitenfaktor;
        einheitenname = gesichert_.einheitenname;
        zeichnungsmassstab = gesichert_.zeichnungsmassstab;
        blattbreite = gesichert_.blattbreite;
        blatthoehe = gesichert_.blatthoehe;
        return;
    }
    // Centres the sheet in the world: weltbreite 10000 and blattbreite 210 give blattlinks 5000 −
    // 105 = 4895.
    blattlinks = als_int32(weltbreite / 2.0 - blattbreite / 2.0);
    blattoben = als_int32(welthoehe / 2.0 - blatthoehe / 2.0);
    // Only the drawing dialog (blattdialogmodus 0) calls setblatt.
    if (blattdialogmodus == 0)
        setblatt();
    const double alt = gesichert_.zeichnungsmassstab, neu = zeichnungsmassstab;
    if (neu != alt) {
        // The tools' distances are kept at the active layer's scale.
        if (ebenenmassstaebe[aktiveebene] == 0 && alt > 0 && std::isfinite(alt)) {
            const double f = alt / neu;
            abrundungsradius *= f;
            fasenlaenge *= f;
            parallelabstand *= f;
            referenzabstand *= f;
            optionsfelder_initialisieren(false);
        }
        // Any selection is dropped before the drawing is converted to the new scale.
        alles_abwaehlen();
        // A drawing without a valid scale before has no real sizes to keep.
        if (alt > 0 && std::isfinite(alt))
            zeichnungsmassstab_umrechnen(alt, neu);
    }
    // Every confirmed close reloads the printer page and the layer list and shows the whole sheet.
    druckerseite_lesen();
    ebenenlistefuellen();
    gesamtesblattzeigen();
    fadenkreuzverdeckt = 1;
}
