/*
 * A modal dialog that edits dimension settings in one of two modes, chosen by stilmodus before it
 * is shown. In mode 1 it edits the style and any selected dimensions; in mode 0 it edits the one
 * element in gefundenesobjekt. On first show, FormShow fills the controls from the global style or
 * element variables and saves a copy of the style in Stil. OK writes the controls back through
 * werteuebernehmen and applies them to the selection or element, and cancel puts the saved style
 * back. Grey check boxes and the "unentschieden" property mark controls the user has not set for a
 * mixed selection, and only set ones are transferred. Profiles map the controls to
 * TBemassungsprofil and to files, and three free functions open or apply the dialog from outside.
 */
#include "dimensions/bemassungsdialog.h"

#include "dimensions/bemassungsprofile.h"
#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungssetzer.h"
#include "kernel/bemassungsstil.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "layers/bemassungseinstellungen.h"
#include "layers/dialoghilfen.h"
#include "platform/dateiinhalt.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/farbauswahl.h"
#include "platform/radiogruppe.h"
#include "platform/rundung.h"
#include "platform/shape.h"
#include "platform/zahlenformat.h"
#include "platform/fspinedit.h"
#include "view/zahleneingabe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

// The style as it was when the dialog showed, put back where the dialog only changed elements
// or was cancelled.
struct TVermassung::Stil {
    // One field for each global style variable of the same name. stil_sichern fills them by
    // position in aggregate initialisation, so a new field must go in at the same place here and
    // in that initialiser, and must also be copied back in stil_zuruecksetzen.
    uint8_t nachkommastellen, massbegrenzungsstift, masslinienstift, masshilfslinienstift,
        masszahlmanuell, texthoehenmassstabsabhaengig, begrenzunggefuellt, radiuszeichen,
        durchmesserzeichend, zeichenm, durchmesserzeichen, masseinheitanzeigen, gradzeichen,
        toleranzplusminus, toleranznichthochgestellt, zeichentilde, englischdezimal,
        keinenullen, kotendarstellung, masstextstil, masstextvoraktiv, masstextnachaktiv,
        masszahlposition, massbegrenzungsart, platzmangelrechts, aktiveunterebene;
    float masslinienueberstand, masshilfslinienlaenge, masshilfslinienueberstand,
        massbegrenzungsgroesse, masstexthoehe, toleranzhoehe;
    double winkelsymbolgroesse, kotenbezugswert, kotensymbolgroesse, mehrfachmassabstand;
    int32_t zeichenfarbe;
    QString bemassungsfont, toleranztextoben, toleranztextunten, masstextvor, masstextnach;
};

namespace {

// Text colour of a field that entscheiden marked as undecided, so a value the user has not
// confirmed for a mixed selection shows greyed.
const QColor silber(0xC0, 0xC0, 0xC0);

TFSpinEdit *spinfeld(QWidget *eltern, const char *name, float min, float max, int stellen)
{
    auto *f = benannt(new TFSpinEdit(eltern), name);
    f->SetMinValue(min);
    f->SetMaxValue(max);
    f->SetPrecision(stellen);
    f->SetIncrement(stellen > 0 ? 0.1f : 1.0f);
    return f;
}

// Builds 25 entries: index 0 is the hairline and index n is pen n with its width stiftbreiten[n] /
// 10000 in mm. The combo index therefore equals the pen number, which stift_von and the stift
// lambdas in FormShow and profil_setzen rely on.
QStringList stifteintraege()
{
    QStringList e{haarlinientext};
    for (size_t n = 1; n <= 24; ++n)
        e << stifttext + QLatin1Char(' ') + QString::number(n) + QStringLiteral("   ") +
                 FloatToStr(stiftbreiten[n] / 10000.0) + QStringLiteral(" mm");
    return e;
}

// A check box shows grey until the user decides it; then it has two states again.
void grau(QCheckBox *k)
{
    // Tristate must be on for PartiallyChecked to show. The clicked handler set up in the
    // constructor turns tristate off again once a click leaves the box checked or unchecked, so
    // the box cannot cycle back to grey.
    k->setTristate(true);
    k->setCheckState(Qt::PartiallyChecked);
}

// True for checked or unchecked. A grey box counts as undecided, so bemassungen_uebertragen leaves
// that attribute of the selected dimensions as it is.
bool entschieden_kasten(const QCheckBox *k) { return k->checkState() != Qt::PartiallyChecked; }

// Turning tristate off first clears any grey state. Any nonzero value checks the box.
void setzen(QCheckBox *k, uint8_t wert)
{
    k->setTristate(false);
    k->setChecked(wert != 0);
}

// Uses click() to check a button so that its clicked and toggled handlers run, for example the one
// that writes massbegrenzungsart or RadioButton8Click. A button that is already checked is not
// clicked again, so its handlers do not fire twice.
void radio_setzen(QRadioButton *r, bool wert)
{
    if (wert && !r->isChecked())
        r->click();
    else if (!wert)
        r->setChecked(false);
}

// None of the group's buttons checked.
void radios_leeren(std::initializer_list<QRadioButton *> knoepfe)
{
    // Qt keeps one button of an auto-exclusive group checked, so exclusivity is turned off while
    // unchecking and turned back on afterwards. This leaves the whole group empty, which gewaehlt
    // reports as -1.
    for (QRadioButton *r : knoepfe) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

// Returns the position of the first checked button in the given order, or -1 if none is checked.
// For example, {5, 6, 7} with button 7 checked gives 2.
int gewaehlt(std::initializer_list<QRadioButton *> knoepfe)
{
    int k = 0;
    for (QRadioButton *r : knoepfe) {
        if (r->isChecked())
            return k;
        ++k;
    }
    return -1;
}

QLabel *etikett(QWidget *eltern, const char *name, const QString &text)
{
    return benannt(new QLabel(text, eltern), name);
}

uint8_t stift_von(const QComboBox *c) { return uint8_t(int8_t(c->currentIndex())); }

} // namespace

// Builds two tab pages, 13 radio buttons and 23 check boxes indexed from 1 (slot 0 is left
// unused), and connects the handlers. Some handlers write straight into the global style variables
// while the dialog is open, which is why stil_zuruecksetzen exists.
TVermassung::TVermassung(QWidget *besitzer) : QDialog(besitzer)
{
    setObjectName(QStringLiteral("Vermassung"));
    setWindowTitle(QStringLiteral("Bemaßung"));
    setModal(true);
    stil_ = new Stil{};

    PageControl1 = benannt(new QTabWidget(this), "PageControl1");
    auto *seite1 = benannt(new QWidget, "TabSheet1");
    auto *seite2 = benannt(new QWidget, "TabSheet2");
    PageControl1->addTab(seite1, QStringLiteral("Grundeinstellungen"));
    PageControl1->addTab(seite2, QStringLiteral("Erweiterte Einstellungen"));

    // Index k is the label of RadioButton[k]: 1–4 set the boundary kind, 5–8 set the number
    // position (8 is manual), and 9–13 set the decimal format. The nullptr slot is never read,
    // because the loop starts at 1.
    static const char *const radiotexte[14] = {
        nullptr, "Pfeil", "Schrägstrich", "Kreis", "ohne", "oberhalb der Maßlinie",
        "auf der Maßlinie", "unterhalb der Maßlinie", "manuell positioniert",
        "ohne Nachkommastellen (1)", "eine Nachkommastelle (1,0)",
        "zwei Nachkommastellen (1,00)", "drei Nachkommastellen (1,000)",
        "architektengerechte Darstellung"};
    // Index k is the label of CheckBox[k]. Boxes 16 and 17 have no text because they sit beside
    // Edit9 and Edit10, which hold the text before and after the number.
    static const char *const kastentexte[24] = {
        nullptr,
        "Zeichen ± vor einzeiligen Toleranzen",
        "einzeilige Toleranzangaben nicht hochstellen",
        "drucken",
        "Texthöhen maßstabsabhängig",
        "gefüllt zeichnen",
        "Zeichen \"R\" bei Radienbemaßung",
        "Zeichen \"D\" bei Durchmesserbemaßung",
        "Zeichen \"Ø\" bei Durchmesserbemaßung",
        "Gradzeichen bei Winkelbemaßung",
        "Maßeinheit anzeigen",
        "Zeichen ~ vor der Maßzahl",
        "Dezimaldarstellung englischer Einheiten",
        "Zeichen \"M\" vor der Maßzahl",
        "bei Platzmangel nach rechts",
        "auch beim Messen verwenden",
        "",
        "",
        "Keine Nullen anhängen",
        "waagerechte Maßzahl wenn möglich",
        "Fett",
        "Kursiv",
        "Unterstrichen",
        "weißer Hintergrund"};

    // Grundeinstellungen.
    auto *format = benannt(new QGroupBox(QStringLiteral("Maßzahl"), seite1), "GroupBox1");
    auto *formatl = new QVBoxLayout(format);
    auto *position = benannt(new QGroupBox(QStringLiteral(" Maßzahlposition "), seite1), "GroupBox2");
    auto *positionl = new QGridLayout(position);
    auto *begrenzung =
        benannt(new QGroupBox(QStringLiteral(" Maßlinienbegrenzungen "), seite2), "GroupBox3");
    auto *begrenzungl = new QGridLayout(begrenzung);
    // The parent follows the index range (1–4 boundary box, 5–8 position box, 9–13 format box),
    // matching the layouts the buttons are added to below.
    for (int k = 1; k <= 13; ++k) {
        QWidget *eltern = k <= 4 ? begrenzung : (k <= 8 ? position : format);
        RadioButton[k] = new QRadioButton(QString::fromUtf8(radiotexte[k]), eltern);
        RadioButton[k]->setObjectName(QStringLiteral("RadioButton") + QString::number(k));
    }
    // Check boxes start with the dialog as parent, and the layouts below reparent them into their
    // group boxes.
    for (int k = 1; k <= 23; ++k) {
        CheckBox[k] = new QCheckBox(QString::fromUtf8(kastentexte[k]), this);
        CheckBox[k]->setObjectName(QStringLiteral("CheckBox") + QString::number(k));
        connect(CheckBox[k], &QCheckBox::clicked, CheckBox[k], [k, this] {
            if (CheckBox[k]->checkState() != Qt::PartiallyChecked)
                CheckBox[k]->setTristate(false);
        });
    }
    for (int k = 9; k <= 13; ++k)
        formatl->addWidget(RadioButton[k]);
    formatl->addWidget(CheckBox[18]);
    // The 0..0 range is a placeholder; FormShow sets the range of FSpinEdit5 and FSpinEdit6 from
    // the world size and drawing scale.
    FSpinEdit5 = spinfeld(position, "FSpinEdit5", 0, 0, 2);
    FSpinEdit6 = spinfeld(position, "FSpinEdit6", 0, 0, 2);
    for (int k = 5; k <= 8; ++k)
        positionl->addWidget(RadioButton[k], k - 5, 0);
    positionl->addWidget(CheckBox[14], 4, 0);
    positionl->addWidget(etikett(position, "Label30", QStringLiteral("X:")), 3, 1);
    positionl->addWidget(FSpinEdit5, 3, 2);
    positionl->addWidget(etikett(position, "Label31", QStringLiteral("Y:")), 4, 1);
    positionl->addWidget(FSpinEdit6, 4, 2);

    Winkelgruppe = benannt(new QGroupBox(QStringLiteral(" Winkelbemaßung "), seite1), "GroupBox9");
    auto *winkell = new QGridLayout(Winkelgruppe);
    edit5 = spinfeld(Winkelgruppe, "edit5", 1, 25, 1);
    winkell->addWidget(CheckBox[19], 0, 0, 1, 2);
    winkell->addWidget(etikett(Winkelgruppe, "Label9", QStringLiteral("Größe des Winkelsymbols:")), 1, 0);
    winkell->addWidget(edit5, 1, 1);

    auto *schrift = benannt(new QGroupBox(QStringLiteral(" Maßtext "), seite1), "GroupBox5");
    auto *schriftl = new QGridLayout(schrift);
    ComboBox3 = benannt(new QComboBox(schrift), "ComboBox3");
    ComboBox3->setEditable(true);
    mastexthoehe = spinfeld(schrift, "mastexthoehe", 1, 25, 1);
    toleranztexthoehe = spinfeld(schrift, "toleranztexthoehe", 1, 25, 1);
    schriftl->addWidget(etikett(schrift, "Label10", QStringLiteral("Font:")), 0, 0);
    schriftl->addWidget(ComboBox3, 0, 1, 1, 3);
    schriftl->addWidget(etikett(schrift, "Label11", QStringLiteral("Maßtexthöhe:")), 1, 0);
    schriftl->addWidget(mastexthoehe, 1, 1);
    schriftl->addWidget(etikett(schrift, "Label12", QStringLiteral("Toleranztexthöhe:")), 1, 2);
    schriftl->addWidget(toleranztexthoehe, 1, 3);
    schriftl->addWidget(CheckBox[4], 2, 0, 1, 2);
    // Lays boxes 20–23 out two by two: 20 goes to row 3, column 0; 21 to row 3, column 2; 22 to
    // row 4, column 0; and 23 to row 4, column 2.
    for (int k = 20; k <= 23; ++k)
        schriftl->addWidget(CheckBox[k], 3 + (k - 20) / 2, (k - 20) % 2 * 2, 1, 2);

    auto *farbe = benannt(new QGroupBox(QStringLiteral(" Editierte Maßzahlen "), seite1), "GroupBox10");
    auto *farbel = new QHBoxLayout(farbe);
    Shape2 = benannt(new TShape(farbe), "Shape2");
    Shape2->setFixedSize(40, 20);
    farbel->addWidget(etikett(farbe, "Label13", QStringLiteral("Farbe für editierte Maßzahlen")));
    farbel->addWidget(Shape2);
    farbel->addWidget(CheckBox[3]);

    Eigenschaften = benannt(new QGroupBox(QStringLiteral(" Eigenschaften "), seite1), "GroupBox11");
    auto *eigenl = new QGridLayout(Eigenschaften);
    EbenenBox = benannt(new QComboBox(Eigenschaften), "EbenenBox");
    Shape1 = benannt(new TShape(Eigenschaften), "Shape1");
    Shape1->setFixedSize(40, 20);
    Edit6 = benannt(new QLineEdit(Eigenschaften), "Edit6");
    Wertlabel = etikett(Eigenschaften, "Label14", QStringLiteral("Wert:"));
    Werteinheit = etikett(Eigenschaften, "Label15", einheitenname);
    eigenl->addWidget(etikett(Eigenschaften, "Label16", QStringLiteral("Unterebene:")), 0, 0);
    eigenl->addWidget(EbenenBox, 0, 1);
    eigenl->addWidget(etikett(Eigenschaften, "Label17", QStringLiteral("Farbe:")), 0, 2);
    eigenl->addWidget(Shape1, 0, 3);
    eigenl->addWidget(Wertlabel, 1, 0);
    eigenl->addWidget(Edit6, 1, 1);
    eigenl->addWidget(Werteinheit, 1, 2);

    auto *l1 = new QGridLayout(seite1);
    l1->addWidget(format, 0, 0);
    l1->addWidget(position, 0, 1);
    l1->addWidget(schrift, 1, 0);
    l1->addWidget(Winkelgruppe, 1, 1);
    l1->addWidget(farbe, 2, 0);
    l1->addWidget(Eigenschaften, 2, 1);

    // Erweiterte Einstellungen.
    edit4 = spinfeld(begrenzung, "edit4", 0, 25, 3);
    for (int k = 1; k <= 4; ++k)
        begrenzungl->addWidget(RadioButton[k], k - 1, 0);
    begrenzungl->addWidget(etikett(begrenzung, "Label4", QStringLiteral("Größe:")), 0, 1);
    begrenzungl->addWidget(edit4, 0, 2);
    begrenzungl->addWidget(CheckBox[5], 1, 1, 1, 2);
    begrenzungl->addWidget(CheckBox[15], 2, 1, 1, 2);

    auto *linien = benannt(new QGroupBox(QStringLiteral(" Maßlinien "), seite2), "GroupBox4");
    auto *linienl = new QGridLayout(linien);
    edit1 = spinfeld(linien, "edit1", 0, 25, 1);
    edit2 = spinfeld(linien, "edit2", 0, 25, 1);
    edit3 = spinfeld(linien, "edit3", 0, 25, 1);
    FSpinEdit2 = spinfeld(linien, "FSpinEdit2", 0, 25, 1);
    // The labels are named Label20..Label23 in this order. Label23, beside FSpinEdit2, is found by
    // that name in FormShow and hidden for a selection.
    const std::pair<const char *, TFSpinEdit *> langen[] = {
        {"Überstand der Maßlinien:", edit1},
        {"Länge der Maßhilfslinien:", edit2},
        {"Überstand der Maßhilfslinien:", edit3},
        {"Abstand der Maßlinien bei Mehrfachbemaßungen:", FSpinEdit2}};
    int z = 0;
    for (const auto &[text, feld] : langen) {
        auto *b = new QLabel(QString::fromUtf8(text), linien);
        b->setObjectName(QStringLiteral("Label") + QString::number(20 + z));
        linienl->addWidget(b, z, 0);
        linienl->addWidget(feld, z, 1);
        ++z;
    }

    auto *zeichen = benannt(new QGroupBox(QStringLiteral(" Maßtext "), seite2), "GroupBox6");
    auto *zeichenl = new QGridLayout(zeichen);
    int zeile = 0;
    // The seven boxes take rows 0..6. Then CheckBox[16] with Edit9 takes row 7, and CheckBox[17]
    // with Edit10 takes row 8.
    for (int k : {6, 7, 8, 9, 10, 12, 13})
        zeichenl->addWidget(CheckBox[k], zeile++, 0, 1, 2);
    Edit9 = benannt(new QLineEdit(zeichen), "Edit9");
    Edit9->setToolTip(QStringLiteral("Text vor der Maßzahl"));
    Edit10 = benannt(new QLineEdit(zeichen), "Edit10");
    Edit10->setToolTip(QStringLiteral("Text hinter der Maßzahl"));
    zeichenl->addWidget(CheckBox[16], zeile, 0);
    zeichenl->addWidget(Edit9, zeile++, 1);
    zeichenl->addWidget(CheckBox[17], zeile, 0);
    zeichenl->addWidget(Edit10, zeile++, 1);

    auto *toleranz = benannt(new QGroupBox(QStringLiteral("Toleranzangaben"), seite2), "GroupBox7");
    auto *toleranzl = new QGridLayout(toleranz);
    Edit7 = benannt(new QLineEdit(toleranz), "Edit7");
    Edit8 = benannt(new QLineEdit(toleranz), "Edit8");
    toleranzl->addWidget(CheckBox[11], 0, 0, 1, 2);
    toleranzl->addWidget(etikett(toleranz, "Label5", QStringLiteral("obere Toleranzangabe:")), 1, 0);
    toleranzl->addWidget(Edit7, 1, 1);
    toleranzl->addWidget(etikett(toleranz, "Label6", QStringLiteral("untere Toleranzangabe:")), 2, 0);
    toleranzl->addWidget(Edit8, 2, 1);
    toleranzl->addWidget(CheckBox[1], 3, 0, 1, 2);
    toleranzl->addWidget(CheckBox[2], 4, 0, 1, 2);

    auto *stifte = benannt(new QGroupBox(QStringLiteral("Stifte"), seite2), "GroupBox8");
    auto *stiftel = new QGridLayout(stifte);
    ComboBox7 = benannt(new QComboBox(stifte), "ComboBox7");
    Combobox4 = benannt(new QComboBox(stifte), "Combobox4");
    ComboBox1 = benannt(new QComboBox(stifte), "ComboBox1");
    stiftel->addWidget(etikett(stifte, "Label7", QStringLiteral("Maßlinien:")), 0, 0);
    stiftel->addWidget(ComboBox7, 0, 1);
    stiftel->addWidget(etikett(stifte, "Label8", QStringLiteral("Maßhilfslinien:")), 1, 0);
    stiftel->addWidget(Combobox4, 1, 1);
    stiftel->addWidget(etikett(stifte, "Label18", QStringLiteral("Maßbegrenzungen:")), 2, 0);
    stiftel->addWidget(ComboBox1, 2, 1);

    Koten = benannt(new QGroupBox(QStringLiteral("Koten"), seite2), "Koten");
    auto *kotenl = new QGridLayout(Koten);
    RadioGroup2 = benannt(new TRadioGroup(QStringLiteral("Darstellung"), Koten), "RadioGroup2");
    RadioGroup2->SetItems({QStringLiteral("als Dreieck"), QStringLiteral("als Fadenkreuz")});
    // The reference value is shown in display units (stored value × einheitenfaktor), so it gets a
    // wide signed range; Button1Click divides back.
    FSpinEdit3 = spinfeld(Koten, "FSpinEdit3", -1e7f, 1e7f, 3);
    FSpinEdit4 = spinfeld(Koten, "FSpinEdit4", 0, 100, 2);
    Bezugseinheit = etikett(Koten, "Label19", einheitenname);
    kotenl->addWidget(RadioGroup2, 0, 0, 1, 3);
    kotenl->addWidget(etikett(Koten, "Label24", QStringLiteral("Bezugsgröße:")), 1, 0);
    kotenl->addWidget(FSpinEdit3, 1, 1);
    kotenl->addWidget(Bezugseinheit, 1, 2);
    kotenl->addWidget(etikett(Koten, "Label25", QStringLiteral("Größe des Symbols:")), 2, 0);
    kotenl->addWidget(FSpinEdit4, 2, 1);

    auto *l2 = new QGridLayout(seite2);
    l2->addWidget(begrenzung, 0, 0);
    l2->addWidget(linien, 0, 1);
    l2->addWidget(zeichen, 1, 0);
    l2->addWidget(toleranz, 1, 1);
    l2->addWidget(stifte, 2, 0);
    l2->addWidget(Koten, 2, 1);

    // The profile row and the buttons.
    auto *profilzeile = new QHBoxLayout;
    ComboBox2 = benannt(new QComboBox(this), "ComboBox2");
    ComboBox2->setEditable(true);
    ComboBox2->setMinimumWidth(160);
    ComboBox2->setToolTip(QStringLiteral("Bemaßungsprofile auswählen (wird automatisch geladen)"));
    Speicherbutton = dialogknopf(this, "Speicherbutton", "Speichern", "speichern");
    Button6 = dialogknopf(this, "Button6", "Laden...", "oeffnen");
    Button6->setToolTip(QStringLiteral("Einstellungen laden"));
    Button7 = dialogknopf(this, "Button7", "Speichern...", "speichern");
    Button7->setToolTip(QStringLiteral("Einstellungen speichern"));
    profilzeile->addWidget(etikett(this, "Label26", QStringLiteral("Profilname:")));
    profilzeile->addWidget(ComboBox2, 1);
    profilzeile->addWidget(Speicherbutton);
    profilzeile->addWidget(Button6);
    profilzeile->addWidget(Button7);
    Button1 = dialogknopf(this, "Button1", "&OK", "ok");
    Button1->setDefault(true);
    Button5 = dialogknopf(this, "Button5", "&Übertragen", "uebertragen");
    Button2 = dialogknopf(this, "Button2", "A&bbrechen", "abbrechen");
    Button2->setProperty("Cancel", true);
    Button4 = dialogknopf(this, "Button4", "&Hilfe", "hilfe");
    Button3 = dialogknopf(this, "Button3", "als &Standard", "ok");
    // Hidden, but Button1Click still calls its handler to store the style as the default when no
    // selection exists.
    Button3->hide();
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addLayout(profilzeile, 1);
    for (QPushButton *b : {Button1, Button5, Button2, Button4})
        knoepfe->addWidget(b);
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(PageControl1);
    haupt->addLayout(knoepfe);

    // Handlers.
    for (int k = 1; k <= 4; ++k)
        connect(RadioButton[k], &QRadioButton::clicked, this,
                [k] { massbegrenzungsart = uint8_t(k - 1); });
    // Positions 5–7 show the "not enough room, move right" box only in style mode.
    // RadioButton8Click hides it.
    for (int k = 5; k <= 7; ++k)
        connect(RadioButton[k], &QRadioButton::clicked, this, [this] {
            if (stilmodus == 1)
                CheckBox[14]->show();
        });
    // toggled fires on both check and uncheck, so leaving the manual position disables the
    // coordinate fields again.
    connect(RadioButton[8], &QRadioButton::toggled, this, [this] { RadioButton8Click(); });
    // Any change of format rechecks whether architect format (button 13) should disable the
    // tolerance controls.
    for (int k = 9; k <= 13; ++k)
        connect(RadioButton[k], &QRadioButton::toggled, this, [this] { RadioButton13Click(); });
    connect(CheckBox[14], &QCheckBox::clicked, this, [this] { CheckBox14Click(); });
    // Each colour swatch opens the shared colour dialog preset to its colour. Only an accepted
    // choice changes the swatch.
    for (TShape *s : {Shape1, Shape2})
        connect(s, &TShape::mouseDown, this, [s, this] {
            TFarbdialog &d = Farbauswahl();
            d.Color = s->Farbe();
            if (d.Execute(this))
                s->SetFarbe(d.Color);
        });
    // Typing into a field marks it decided: its text turns black and bemassungen_uebertragen will
    // transfer it to a selection.
    for (TFSpinEdit *f : {edit1, FSpinEdit2, edit2, edit3, mastexthoehe, toleranztexthoehe, edit4,
                          edit5})
        connect(f, &TFSpinEdit::entered, this, [f, this] { entscheiden(f, true); });
    for (TFSpinEdit *f : {FSpinEdit3, FSpinEdit4})
        connect(f, &QLineEdit::textEdited, this, [f, this] { entscheiden(f, true); });
    connect(Edit7, &QLineEdit::textEdited, this, [this] { entscheiden(Edit7, true); });
    connect(Edit8, &QLineEdit::textEdited, this, [this] { entscheiden(Edit8, true); });
    // Leaving a numeric field evaluates and clamps it.
    const std::pair<TFSpinEdit *, std::pair<double, double>> grenzen[] = {
        {edit1, {0, 25}}, {edit2, {0, 25}}, {edit3, {0, 25}}, {edit4, {0, 25}},
        {FSpinEdit2, {0, 25}}, {edit5, {1, 25}}, {mastexthoehe, {1, 25}},
        {toleranztexthoehe, {1, 25}}};
    // On leaving a field, the value is first clamped to its range and then kept to four decimals.
    // For example, 3.14159 becomes 31415.9 before Round, and the rounded result is divided by
    // 10000.
    for (const auto &eintrag : grenzen) {
        TFSpinEdit *f = eintrag.first;
        const double min = eintrag.second.first, max = eintrag.second.second;
        connect(f, &TFSpinEdit::exited, this, [f, min, max] {
            spinwert_begrenzen(f, min, max);
            f->SetValue(double(Round(double(f->GetValue()) * 10000.0)) / 10000.0);
        });
    }
    // Saving a profile needs a name, so the save button is enabled only while the profile box
    // holds text.
    connect(ComboBox2, &QComboBox::editTextChanged, this,
            [this] { Speicherbutton->setEnabled(!ComboBox2->currentText().isEmpty()); });
    // activated fires only on a user choice, and that choice loads the profile at once.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(Speicherbutton, &QPushButton::clicked, this, [this] { SpeicherbuttonClick(); });
    const QString filter = QStringLiteral("Korvida Bemaßungseinstellungen (*.kdb)|*.kdb");
    // After a loaded profile, its numbers count as decided, but the before-text and after-text
    // boxes go grey again. A selection's texts then stay as they are unless the user sets those
    // boxes.
    connect(Button6, &QPushButton::clicked, this, [this, filter] {
        TDateidialog d(TDateidialogart::oeffnen, this, QStringLiteral("OpenDialog1"));
        d.SetTitle(QStringLiteral("Bemaßungseinstellungen laden"));
        d.SetFilter(filter);
        d.SetInitialDir(benutzerkonfigordner());
        if (d.Execute() && laden(d.FileName())) {
            zahlen_entscheiden();
            grau(CheckBox[16]);
            grau(CheckBox[17]);
        }
    });
    // Adds the .kdb ending if the name lacks it (case-insensitive) and reports a failed write.
    connect(Button7, &QPushButton::clicked, this, [this, filter] {
        TDateidialog d(TDateidialogart::speichern, this, QStringLiteral("SaveDialog1"));
        d.SetTitle(QStringLiteral("Bemaßungseinstellungen speichern"));
        d.SetFilter(filter);
        d.SetInitialDir(benutzerkonfigordner());
        if (!d.Execute())
            return;
        QString datei = d.FileName();
        if (!datei.endsWith(QStringLiteral(".kdb"), Qt::CaseInsensitive))
            datei += QStringLiteral(".kdb");
        if (!speichern(datei))
            ShowMessage(QStringLiteral("Die Bemaßungseinstellungen konnten nicht gespeichert werden."));
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button4, &QPushButton::clicked, this, [] { hilfe_zeigen(534); });
    PageControl1->setCurrentIndex(0);
}

// Stores the decision as a dynamic property and colours the text black or silver. A widget never
// marked has no property; its toBool is false, so it counts as decided.
void TVermassung::entscheiden(QWidget *feld, bool ja)
{
    feld->setProperty("unentschieden", !ja);
    QPalette p = feld->palette();
    p.setColor(QPalette::Text, ja ? QColor(Qt::black) : silber);
    feld->setPalette(p);
}

bool TVermassung::entschieden(const QWidget *feld) const
{
    return !feld->property("unentschieden").toBool();
}

// FormShow runs on the first show only. bemassungsprofildatei_anwenden calls FormShow directly
// without showing the dialog.
void TVermassung::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    if (!gezeigt_) {
        gezeigt_ = true;
        FormShow();
    }
}

// Captures every style variable once per FormShow, before element mode replaces some of them, so
// the copy always holds the style and not the element's values.
void TVermassung::stil_sichern()
{
    Stil &s = *stil_;
    s = Stil{nachkommastellen, massbegrenzungsstift, masslinienstift, masshilfslinienstift,
             masszahlmanuell, texthoehenmassstabsabhaengig, begrenzunggefuellt, radiuszeichen,
             durchmesserzeichend, zeichenm, durchmesserzeichen, masseinheitanzeigen, gradzeichen,
             toleranzplusminus, toleranznichthochgestellt, zeichentilde, englischdezimal,
             keinenullen, kotendarstellung, masstextstil, masstextvoraktiv, masstextnachaktiv,
             masszahlposition, massbegrenzungsart, platzmangelrechts, aktiveunterebene,
             masslinienueberstand, masshilfslinienlaenge, masshilfslinienueberstand,
             massbegrenzungsgroesse, masstexthoehe, toleranzhoehe, winkelsymbolgroesse,
             kotenbezugswert, kotensymbolgroesse, mehrfachmassabstand, zeichenfarbe,
             bemassungsfont, toleranztextoben, toleranztextunten, masstextvor, masstextnach};
}

// Puts back every style variable from the copy. This undoes changes the radio and check handlers,
// "Übertragen" and werteuebernehmen made while the dialog was open.
void TVermassung::stil_zuruecksetzen()
{
    const Stil &s = *stil_;
    nachkommastellen = s.nachkommastellen;
    massbegrenzungsstift = s.massbegrenzungsstift;
    masslinienstift = s.masslinienstift;
    masshilfslinienstift = s.masshilfslinienstift;
    masszahlmanuell = s.masszahlmanuell;
    texthoehenmassstabsabhaengig = s.texthoehenmassstabsabhaengig;
    begrenzunggefuellt = s.begrenzunggefuellt;
    radiuszeichen = s.radiuszeichen;
    durchmesserzeichend = s.durchmesserzeichend;
    zeichenm = s.zeichenm;
    durchmesserzeichen = s.durchmesserzeichen;
    masseinheitanzeigen = s.masseinheitanzeigen;
    gradzeichen = s.gradzeichen;
    toleranzplusminus = s.toleranzplusminus;
    toleranznichthochgestellt = s.toleranznichthochgestellt;
    zeichentilde = s.zeichentilde;
    englischdezimal = s.englischdezimal;
    keinenullen = s.keinenullen;
    kotendarstellung = s.kotendarstellung;
    masstextstil = s.masstextstil;
    masstextvoraktiv = s.masstextvoraktiv;
    masstextnachaktiv = s.masstextnachaktiv;
    masszahlposition = s.masszahlposition;
    massbegrenzungsart = s.massbegrenzungsart;
    platzmangelrechts = s.platzmangelrechts;
    aktiveunterebene = s.aktiveunterebene;
    masslinienueberstand = s.masslinienueberstand;
    masshilfslinienlaenge = s.masshilfslinienlaenge;
    masshilfslinienueberstand = s.masshilfslinienueberstand;
    massbegrenzungsgroesse = s.massbegrenzungsgroesse;
    masstexthoehe = s.masstexthoehe;
    toleranzhoehe = s.toleranzhoehe;
    winkelsymbolgroesse = s.winkelsymbolgroesse;
    kotenbezugswert = s.kotenbezugswert;
    kotensymbolgroesse = s.kotensymbolgroesse;
    mehrfachmassabstand = s.mehrfachmassabstand;
    zeichenfarbe = s.zeichenfarbe;
    bemassungsfont = s.bemassungsfont;
    toleranztextoben = s.toleranztextoben;
    toleranztextunten = s.toleranztextunten;
    masstextvor = s.masstextvor;
    masstextnach = s.masstextnach;
}

// Sets which controls are visible and fills them either from the style (mode 1) or from the
// element's objekt… variables (mode 0). For a selection, every control that could differ between
// dimensions is cleared or greyed.
void TVermassung::FormShow()
{
    // Element mode of a level mark shows its reference value and symbol size.
    Koten->setVisible(stilmodus == 0 && property("koten").toBool());
    // Box 15 is always hidden, yet it is still set from auchbeimmessen below and read back in
    // Button1Click, so the setting survives.
    CheckBox[15]->hide();
    // Moves the display choice into the level-mark group, so hiding Koten also hides it.
    RadioGroup2->setParent(Koten);
    setzen(CheckBox[19], masszahlwaagerecht);
    ComboBox2->clear();
    ComboBox2->addItems(bemassungsprofilnamen());
    ComboBox2->setCurrentIndex(-1);
    Speicherbutton->setEnabled(false);
    ComboBox3->clear();
    ComboBox3->addItems(QFontDatabase::families());

    // The copy is taken before the element's position, boundary and room values overwrite the
    // style variables. The alte… fields therefore hold the style's values.
    stil_sichern();
    gefundenesobjekt_ = gefundenesobjekt;
    // Element mode puts the element's values into the style variables so the handlers and controls
    // work on them. stil_zuruecksetzen later restores the style.
    if (stilmodus == 0) {
        masszahlposition = objektmasszahlposition;
        platzmangelrechts = objektplatzmangelrechts;
        massbegrenzungsart = objektmassbegrenzungsart;
    }
    alteposition_ = stil_->masszahlposition;
    altebegrenzung_ = stil_->massbegrenzungsart;
    alterplatzmangel_ = stil_->platzmangelrechts;
    const bool element = stilmodus == 0;
    // A selection is considered only in style mode; element mode never treats the selection as a
    // target.
    const bool auswahl = element ? false : auswahlvorhanden == 1;

    // A boundary kind outside 0..3 is shown as kind 0, the first button.
    const uint8_t begrenzungsart = massbegrenzungsart <= 3 ? massbegrenzungsart : 0;
    radio_setzen(RadioButton[1 + begrenzungsart], true);
    setzen(CheckBox[14], platzmangelrechts);
    setzen(CheckBox[3], editiertemasszahldrucken);
    setzen(CheckBox[15], auchbeimmessen);

    CheckBox[4]->setVisible(!element);
    Button5->setVisible(!element);
    Eigenschaften->setVisible(element);
    Winkelgruppe->setVisible(winkelbemassung == 1);
    Shape2->setEnabled(!element);
    CheckBox[3]->setEnabled(!element);
    Bezugseinheit->setText(einheitenname);
    Werteinheit->setText(einheitenname);
    if (!element) {
        // The selected dimensions may differ, so level values start at 0 and greyed. Button1Click
        // applies them only after the user edits them.
        if (auswahl) {
            FSpinEdit3->SetValue(0);
            FSpinEdit4->SetValue(0);
            entscheiden(FSpinEdit3, false);
            entscheiden(FSpinEdit4, false);
        } else {
            // Shown in display units; for example, a stored 2.5 with einheitenfaktor 1000 shows as
            // 2500.
            FSpinEdit3->SetValue(kotenbezugswert * einheitenfaktor);
            FSpinEdit4->SetValue(kotensymbolgroesse);
        }
        // Text style bits: box 20 is 1, 21 is 2, 22 is 4 and 23 is 16. For example, 18 checks
        // boxes 21 and 23. Button1Click rebuilds the byte with the same weights.
        for (int k = 20; k <= 23; ++k)
            setzen(CheckBox[k], masstextstil & (k == 23 ? 16 : 1 << (k - 20)));
    } else {
        for (int k = 20; k <= 23; ++k)
            setzen(CheckBox[k], objektmasstextstil & (k == 23 ? 16 : 1 << (k - 20)));
        FSpinEdit3->SetValue(objektkotenbezugswert * einheitenfaktor);
        FSpinEdit4->SetValue(objektkotensymbolgroesse);
    }
    for (QComboBox *c : {ComboBox1, Combobox4, ComboBox7}) {
        c->clear();
        c->addItems(stifteintraege());
    }
    // An index outside 0..24, such as 255 from stift_von, leaves the combo empty.
    auto stift = [](QComboBox *c, int s) { c->setCurrentIndex(s >= 0 && s <= 24 ? s : -1); };
    const uint8_t format = element ? massnachkommastellen : nachkommastellen;
    // Format 0..4 selects button 9 + format, and anything above 4 shows as 2. For example, 3
    // selects button 12 and 7 selects button 11.
    radio_setzen(RadioButton[9 + std::min<int>(format <= 4 ? format : 2, 4)], true);
    if (!element) {
        setzen(CheckBox[4], texthoehenmassstabsabhaengig);
        stift(ComboBox1, massbegrenzungsstift);
        stift(Combobox4, masshilfslinienstift);
        stift(ComboBox7, masslinienstift);
        ComboBox3->setCurrentText(bemassungsfont);
        edit1->SetValue(masslinienueberstand);
        edit2->SetValue(masshilfslinienlaenge);
        edit3->SetValue(masshilfslinienueberstand);
        edit4->SetValue(massbegrenzungsgroesse);
        edit5->SetValue(winkelsymbolgroesse);
        mastexthoehe->SetValue(masstexthoehe);
        toleranztexthoehe->SetValue(toleranzhoehe);
        Edit7->setText(toleranztextoben);
        Edit8->setText(toleranztextunten);
        Edit9->setText(masstextvor);
        Edit10->setText(masstextnach);
        setzen(CheckBox[16], masstextvoraktiv);
        setzen(CheckBox[17], masstextnachaktiv);
        const uint8_t werte[] = {begrenzunggefuellt, radiuszeichen, durchmesserzeichend,
                                 zeichenm, durchmesserzeichen, masseinheitanzeigen, gradzeichen,
                                 toleranzplusminus, toleranznichthochgestellt, zeichentilde,
                                 englischdezimal, keinenullen};
        // Maps the order of werte to box numbers. The element branch below uses the same map, so
        // both must change together.
        const int kaesten[] = {5, 6, 7, 13, 8, 10, 9, 1, 2, 11, 12, 18};
        for (size_t k = 0; k < 12; ++k)
            setzen(CheckBox[kaesten[k]], werte[k]);
        RadioGroup2->SetItemIndex(kotendarstellung);
    } else {
        stift(ComboBox1, objektbegrenzungsstift);
        stift(Combobox4, objektmasshilfslinienstift);
        stift(ComboBox7, objektmasslinienstift);
        ComboBox3->setCurrentText(objektmassschrift);
        edit1->SetValue(objektmassueberstand);
        edit2->SetValue(objekthilfslinienlaenge);
        edit3->SetValue(objekthilfslinienueberstand);
        edit4->SetValue(objektbegrenzungsgroesse);
        mastexthoehe->SetValue(objektmasstexthoehe);
        toleranztexthoehe->SetValue(objekttoleranztexthoehe);
        Edit7->setText(toleranzoben);
        Edit8->setText(toleranzunten);
        Edit9->setText(textvormasszahl);
        Edit10->setText(texthintermasszahl);
        // In element mode, the before and after boxes are checked when the element has such text.
        setzen(CheckBox[16], !textvormasszahl.isEmpty());
        setzen(CheckBox[17], !texthintermasszahl.isEmpty());
        const uint8_t werte[] = {objektbegrenzunggefuellt, objektradiusbuchstabe,
                                 objektdurchmesserbuchstabe, objektzeichenm,
                                 objektdurchmessersymbol, objektmasseinheitanzeigen,
                                 objektgradzeichen, objekttoleranzplusminus,
                                 objekttoleranznichthochstellen, objekttildezeichen,
                                 objektenglischdezimal, objektkeinenullen};
        const int kaesten[] = {5, 6, 7, 13, 8, 10, 9, 1, 2, 11, 12, 18};
        for (size_t k = 0; k < 12; ++k)
            setzen(CheckBox[kaesten[k]], werte[k]);
        RadioGroup2->SetItemIndex(objektkotendarstellung);
    }
    // The manual coordinates may lie up to twice the world size, in display units and times the
    // drawing scale, on either side. For example, weltbreite 100 with factor 1 and scale 1 gives
    // ±200.
    const double feld = weltbreite * einheitenfaktor * 2 * zeichnungsmassstab;
    FSpinEdit5->SetMinValue(float(-feld));
    FSpinEdit5->SetMaxValue(float(feld));
    FSpinEdit6->SetMinValue(float(-welthoehe * einheitenfaktor * 2 * zeichnungsmassstab));
    FSpinEdit6->SetMaxValue(float(welthoehe * einheitenfaktor * 2 * zeichnungsmassstab));
    Button5->setEnabled(!element && auswahl);

    // Element mode looks at the element's own position only.
    if ((!element && masszahlmanuell == 1) || (element && FSpinEdit5->isEnabled()))
        radio_setzen(RadioButton[8], true);
    else
        radio_setzen(RadioButton[5 + std::min<int>(masszahlposition, 2)], true);
    // Style mode has no coordinates for a manual position, so those fields and their labels are
    // hidden.
    if (!element) {
        CheckBox[14]->setVisible(masszahlmanuell != 1);
        FSpinEdit5->hide();
        FSpinEdit6->hide();
        for (const char *n : {"Label30", "Label31"})
            if (QWidget *w = findChild<QWidget *>(QLatin1String(n)))
                w->hide();
    }
    Shape2->SetFarbe(editiertemasszahlfarbe);
    FSpinEdit2->SetValue(mehrfachmassabstand);
    Button1->setFocus();

    // For a selection, every group is emptied and every value box greyed, so OK changes only what
    // the user touches. The spacing for multiple dimensions and its label are hidden and are not
    // applied to a selection.
    if (auswahl) {
        radios_leeren({RadioButton[5], RadioButton[6], RadioButton[7], RadioButton[8]});
        radios_leeren({RadioButton[9], RadioButton[10], RadioButton[11], RadioButton[12],
                       RadioButton[13]});
        radios_leeren({RadioButton[1], RadioButton[2], RadioButton[3], RadioButton[4]});
        for (int k : {10, 12, 6, 7, 8, 9, 13, 1, 2, 5, 11, 16, 17, 18, 20, 21, 22, 23})
            grau(CheckBox[k]);
        RadioGroup2->SetItemIndex(-1);
        Edit9->clear();
        Edit10->clear();
        for (QComboBox *c : {ComboBox1, Combobox4, ComboBox7})
            c->setCurrentIndex(-1);
        ComboBox3->setCurrentIndex(-1);
        ComboBox3->setEditText(QString());
        for (QWidget *f : std::initializer_list<QWidget *>{edit1, FSpinEdit2, edit2, edit3, mastexthoehe,
                                                           toleranztexthoehe, edit4, edit5, Edit7, Edit8})
            entscheiden(f, false);
        FSpinEdit2->hide();
        for (const char *n : {"Label23"})
            if (QWidget *w = findChild<QWidget *>(QLatin1String(n)))
                w->hide();
    }
}

// Enables the coordinate fields while manual position is checked. Box 14 is hidden on either
// toggle; the clicked handlers of buttons 5–7 show it again in style mode.
void TVermassung::RadioButton8Click()
{
    const bool frei = RadioButton[8]->isChecked();
    feld_freigeben(FSpinEdit5, frei);
    feld_freigeben(FSpinEdit6, frei);
    CheckBox[14]->hide();
}

// Architect format disables the tolerance check boxes, texts and labels, and "no trailing zeros".
// werteuebernehmen then also clears the tolerance texts.
void TVermassung::RadioButton13Click()
{
    const bool architekt = RadioButton[13]->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox[1], CheckBox[2], CheckBox[11], CheckBox[18]})
        w->setEnabled(!architekt);
    feld_freigeben(Edit7, !architekt);
    feld_freigeben(Edit8, !architekt);
    for (const char *n : {"Label5", "Label6"})
        if (QWidget *w = findChild<QWidget *>(QLatin1String(n)))
            w->setEnabled(!architekt);
}

// Writes straight into the global style as soon as the box is clicked, like the boundary handlers.
void TVermassung::CheckBox14Click() { platzmangelrechts = CheckBox[14]->isChecked() ? 1 : 0; }

// Copies the controls into the global style variables. A radio group with nothing checked keeps
// its old value, and a level display index other than 0 or 1 is ignored. The reference value and
// text style are set in Button1Click instead.
void TVermassung::werteuebernehmen()
{
    masszahlmanuell = RadioButton[8]->isChecked() ? 1 : 0;
    // Manual position (button 8) is not in this list. It is kept separately in masszahlmanuell, so
    // masszahlposition keeps the last automatic position.
    const int pos = gewaehlt({RadioButton[5], RadioButton[6], RadioButton[7]});
    if (pos >= 0)
        masszahlposition = uint8_t(pos);
    const int format = gewaehlt({RadioButton[9], RadioButton[10], RadioButton[11],
                                 RadioButton[12], RadioButton[13]});
    if (format >= 0)
        nachkommastellen = uint8_t(format);
    mehrfachmassabstand = FSpinEdit2->GetValue();
    massbegrenzungsstift = stift_von(ComboBox1);
    masslinienueberstand = edit1->GetValue();
    masshilfslinienlaenge = edit2->GetValue();
    masshilfslinienueberstand = edit3->GetValue();
    massbegrenzungsgroesse = edit4->GetValue();
    winkelsymbolgroesse = edit5->GetValue();
    // Text heights keep two decimals; for example, 3.456 becomes 345.6 before Round and is divided
    // by 100 after.
    masstexthoehe = float(double(Round(double(mastexthoehe->GetValue()) * 100.0)) / 100.0);
    toleranzhoehe = float(double(Round(double(toleranztexthoehe->GetValue()) * 100.0)) / 100.0);
    bemassungsfont = ComboBox3->currentText();
    masslinienstift = stift_von(ComboBox7);
    masshilfslinienstift = stift_von(Combobox4);
    texthoehenmassstabsabhaengig = haken(CheckBox[4]);
    if (RadioButton[13]->isChecked()) {
        toleranztextoben.clear();
        toleranztextunten.clear();
    } else {
        toleranztextoben = Edit7->text();
        toleranztextunten = Edit8->text();
    }
    toleranzplusminus = haken(CheckBox[1]);
    toleranznichthochgestellt = haken(CheckBox[2]);
    zeichentilde = haken(CheckBox[11]);
    keinenullen = haken(CheckBox[18]);
    if (RadioGroup2->ItemIndex() == 0 || RadioGroup2->ItemIndex() == 1)
        kotendarstellung = uint8_t(RadioGroup2->ItemIndex());
    begrenzunggefuellt = haken(CheckBox[5]);
    masseinheitanzeigen = haken(CheckBox[10]);
    englischdezimal = haken(CheckBox[12]);
    radiuszeichen = haken(CheckBox[6]);
    durchmesserzeichend = haken(CheckBox[7]);
    durchmesserzeichen = haken(CheckBox[8]);
    gradzeichen = haken(CheckBox[9]);
    zeichenm = haken(CheckBox[13]);
    masstextvoraktiv = haken(CheckBox[16]);
    masstextnachaktiv = haken(CheckBox[17]);
    masstextvor = Edit9->text();
    masstextnach = Edit10->text();
    kotensymbolgroesse = FSpinEdit4->GetValue();
}

// Takes the values, then records for each attribute whether its control is decided.
// bemassungsstil_zuweisen receives that record with the values, so only decided attributes reach
// the selected dimensions.
void TVermassung::bemassungen_uebertragen()
{
    werteuebernehmen();
    TBemassungsentscheid e;
    e.position = gewaehlt({RadioButton[5], RadioButton[6], RadioButton[7], RadioButton[8]}) >= 0;
    // Set only while the style is assigned: 1 unless manual position is chosen, and reset to 0
    // right after the call.
    masszahlortloeschen = RadioButton[8]->isChecked() ? 0 : 1;
    e.nachkomma = gewaehlt({RadioButton[9], RadioButton[10], RadioButton[11], RadioButton[12],
                            RadioButton[13]}) >= 0;
    e.begrenzung = gewaehlt({RadioButton[1], RadioButton[2], RadioButton[3], RadioButton[4]}) >= 0;
    e.gefuellt = entschieden_kasten(CheckBox[5]);
    e.mitr = entschieden_kasten(CheckBox[6]);
    e.mitd = entschieden_kasten(CheckBox[7]);
    e.mitm = entschieden_kasten(CheckBox[13]);
    e.mitdurchmesser = entschieden_kasten(CheckBox[8]);
    e.miteinheit = entschieden_kasten(CheckBox[10]);
    e.mitgrad = entschieden_kasten(CheckBox[9]);
    e.plusminus = entschieden_kasten(CheckBox[1]);
    e.flach = entschieden_kasten(CheckBox[2]);
    e.tilde = entschieden_kasten(CheckBox[11]);
    e.englisch = entschieden_kasten(CheckBox[12]);
    e.keinenullen = entschieden_kasten(CheckBox[18]);
    // An index of -1, or empty font text, is the cleared state FormShow gives a selection, so the
    // attribute counts as undecided.
    e.symbolart = RadioGroup2->ItemIndex() >= 0;
    e.linienstift = ComboBox7->currentIndex() >= 0;
    e.hilfslinienstift = Combobox4->currentIndex() >= 0;
    e.begrenzungsstift = ComboBox1->currentIndex() >= 0;
    e.schrift = !ComboBox3->currentText().isEmpty();
    e.ueberstand = entschieden(edit1);
    e.begrenzungsgroesse = entschieden(edit4);
    e.hilfsueberstand = entschieden(edit3);
    e.hilfslaenge = entschieden(edit2);
    e.texthoehe = entschieden(mastexthoehe);
    e.toleranzhoehe = entschieden(toleranztexthoehe);
    e.winkelsymbol = entschieden(edit5);
    e.obertoleranz = entschieden(Edit7);
    e.untertoleranz = entschieden(Edit8);
    bemassungsstil_zuweisen(e);
    masszahlortloeschen = 0;
    // Texts go with their decided flag, checked state and text, so a grey box leaves that text of
    // the selection unchanged.
    masstexte_zuweisen(entschieden_kasten(CheckBox[16]), CheckBox[16]->isChecked(), Edit9->text(),
                       entschieden_kasten(CheckBox[17]), CheckBox[17]->isChecked(), Edit10->text());
    auswahl_aktualisieren();
    fensterdienste().Figurzeichnen();
}

// "Übertragen" prepares a change, then applies to the selection and keeps the dialog open. The
// style changes this writes are undone again by cancel or by OK.
void TVermassung::Button5Click()
{
    aenderung_vorbereiten();
    bemassungen_uebertragen();
}

void TVermassung::Button1Click()
{
    // Puts back the object number saved at FormShow before anything acts on it.
    gefundenesobjekt = gefundenesobjekt_;
    auchbeimmessen = haken(CheckBox[15]);
    masszahlwaagerecht = haken(CheckBox[19]);
    const bool auswahl = auswahlvorhanden == 1;
    const bool element = stilmodus == 0;
    // The change is prepared once, before any element or selection is written: for the element
    // dialog (infodialogaktiv) and for a selection.
    if (infodialogaktiv == 1 || auswahl)
        aenderung_vorbereiten();
    if (auswahl)
        bemassungen_uebertragen();
    werteuebernehmen();
    if (!element) {
        // A new colour for edited numbers is a drawing setting; it recolours no element.
        editiertemasszahlfarbe = Shape2->Farbe();
        editiertemasszahldrucken = haken(CheckBox[3]);
        // Style mode with nothing selected stores the new style as the default through
        // Button3Click.
        if (!auswahl)
            Button3Click();
    }
    // Converts back from display units; an einheitenfaktor of 0 gives 0 and avoids a division by
    // zero.
    kotenbezugswert = einheitenfaktor != 0 ? FSpinEdit3->GetValue() / einheitenfaktor : 0;
    if (auswahl && entschieden(FSpinEdit3))
        kotenbezugswerte_setzen();
    kotensymbolgroesse = FSpinEdit4->GetValue();
    if (auswahl && entschieden(FSpinEdit4))
        kotensymbolgroessen_setzen();
    // Same bit weights as FormShow: boxes 20–23 give 1, 2, 4 and 16.
    masstextstil = uint8_t(haken(CheckBox[20]) + 2 * haken(CheckBox[21]) +
                           4 * haken(CheckBox[22]) + 16 * haken(CheckBox[23]));
    if (auswahl)
        bemassungstextstile_setzen(entschieden_kasten(CheckBox[20]), entschieden_kasten(CheckBox[21]),
                                   entschieden_kasten(CheckBox[22]), entschieden_kasten(CheckBox[23]));
    if (element) {
        // Preparing the change may have renumbered the element; the store kept track.
        const int32_t i = gefundenesobjekt;
        // Level values apply only when the level group is shown, that is, for a level mark (art 12
        // or 13) in element mode.
        if (!Koten->isHidden()) {
            kotenbezugswert_setzen(i, kotenbezugswert);
            kotensymbolgroesse_setzen(i, kotensymbolgroesse);
        }
        bemassungstextstil_setzen(i, masstextstil);
        // Combo index 0 is sub-layer 1, because bemassungsinfo_zeigen fills the entries 1..64.
        aktiveunterebene = uint8_t(EbenenBox->currentIndex() + 1);
        unterebene_zuweisen();
        zeichenfarbe = Shape1->Farbe();
        farbe_zuweisen();
        // A position of 0, 0 means automatic; bemassungsinfo_zeigen treats any nonzero coordinate
        // as manual. Unreadable coordinate text falls back to automatic.
        masszahlortx = masszahlorty = 0;
        if (RadioButton[8]->isChecked()) {
            try {
                koordinatentext_lesen(FSpinEdit5->text(), FSpinEdit6->text(), masszahlortx,
                                      masszahlorty);
            } catch (const EConvertError &) {
                masszahlortx = masszahlorty = 0;
            }
        }
        editiertemasszahltext = Edit6->text();
        bemassungstexte_zuweisen(i);
        masszahltexte_setzen(i, Edit9->text(), haken(CheckBox[16]), haken(CheckBox[17]),
                             Edit10->text());
    }
    // An element or selection change must not change the style itself, so the copy goes back.
    // Style mode without a selection keeps the new values as the style.
    if (element || auswahl)
        stil_zuruecksetzen();
    accept();
}

// Collects the current style plus the colour and print flag of edited numbers, and writes them as
// the stored settings.
void TVermassung::Button3Click()
{
    werteuebernehmen();
    TVermassOpt s = vermassung_sammeln();
    s.editiertemasszahlfarbe = Shape2->Farbe();
    s.editiertemasszahldrucken = haken(CheckBox[3]);
    vermassung_schreiben(s);
}

void TVermassung::Button2Click() { reject(); }

// Both the cancel button and closing the dialog come here, so every path without OK restores the
// style.
void TVermassung::reject()
{
    // Whatever "Übertragen" or the radio buttons wrote into the style goes back.
    stil_zuruecksetzen();
    QDialog::reject();
}

// Check boxes count as 1 only when fully checked, so grey counts as 0. Only boxes 1..12 go into
// kaesten; 13, 14 and 16–23 have fields of their own.
TBemassungsprofil TVermassung::profil() const
{
    TBemassungsprofil p;
    for (int k = 1; k <= 13; ++k)
        p.radio[size_t(k - 1)] = RadioButton[k]->isChecked() ? 1 : 0;
    for (int k = 1; k <= 12; ++k)
        p.kaesten[size_t(k - 1)] = CheckBox[k]->checkState() == Qt::Checked ? 1 : 0;
    p.edit1 = edit1->GetValue();
    p.fspinedit2 = FSpinEdit2->GetValue();
    p.edit2 = edit2->GetValue();
    p.edit3 = edit3->GetValue();
    p.edit4 = edit4->GetValue();
    p.edit5 = edit5->GetValue();
    p.mastexthoehe = mastexthoehe->GetValue();
    p.toleranztexthoehe = toleranztexthoehe->GetValue();
    p.edit7 = Edit7->text();
    p.edit8 = Edit8->text();
    p.shape1 = Shape1->Farbe();
    p.shape2 = Shape2->Farbe();
    p.combobox1 = ComboBox1->currentIndex();
    p.combobox3 = ComboBox3->currentText();
    p.combobox4 = Combobox4->currentIndex();
    p.combobox7 = ComboBox7->currentIndex();
    auto wahr = [](const QCheckBox *k) { return uint8_t(k->checkState() == Qt::Checked); };
    p.checkbox13 = wahr(CheckBox[13]);
    p.checkbox14 = wahr(CheckBox[14]);
    p.checkbox16 = wahr(CheckBox[16]);
    p.checkbox17 = wahr(CheckBox[17]);
    p.edit9 = Edit9->text();
    p.edit10 = Edit10->text();
    p.checkbox18 = wahr(CheckBox[18]);
    p.radiogroup2 = RadioGroup2->ItemIndex();
    p.checkbox19 = wahr(CheckBox[19]);
    p.fspinedit4 = FSpinEdit4->GetValue();
    p.fspinedit3 = FSpinEdit3->GetValue();
    for (int k = 0; k < 4; ++k)
        p.textstil[size_t(k)] = wahr(CheckBox[20 + k]);
    return p;
}

// bloecke says how many later groups of fields the profile holds. A profile with fewer groups
// leaves those controls as they are; for example, bloecke 2 sets boxes 18 and the level display
// but not box 19 or the text style.
void TVermassung::profil_setzen(const TBemassungsprofil &p)
{
    for (int k = 1; k <= 13; ++k)
        radio_setzen(RadioButton[k], p.radio[size_t(k - 1)] != 0);
    for (int k = 1; k <= 12; ++k)
        setzen(CheckBox[k], p.kaesten[size_t(k - 1)]);
    edit1->SetValue(p.edit1);
    FSpinEdit2->SetValue(p.fspinedit2);
    edit2->SetValue(p.edit2);
    edit3->SetValue(p.edit3);
    edit4->SetValue(p.edit4);
    edit5->SetValue(p.edit5);
    mastexthoehe->SetValue(p.mastexthoehe);
    toleranztexthoehe->SetValue(p.toleranztexthoehe);
    Edit7->setText(p.edit7);
    Edit8->setText(p.edit8);
    // The dimension's colour is not taken from a profile.
    Shape2->SetFarbe(p.shape2);
    // An index outside the combo's entries, such as 255 or -1, leaves the combo empty.
    auto stift = [](QComboBox *c, int s) { c->setCurrentIndex(s >= 0 && s < c->count() ? s : -1); };
    stift(ComboBox1, p.combobox1);
    int index = 0;
    // A font stored as a number in range is taken as an index, so "3" selects the fourth family.
    // Otherwise the name is looked up ignoring case; an unknown name still shows as edit text with
    // no entry selected.
    if (TryStrToInt(p.combobox3, index) && index >= 0 && index < ComboBox3->count()) {
        ComboBox3->setCurrentIndex(index);
    } else {
        const int k = ComboBox3->findText(p.combobox3, Qt::MatchFixedString);
        ComboBox3->setCurrentIndex(k);
        ComboBox3->setEditText(p.combobox3);
    }
    stift(Combobox4, p.combobox4);
    stift(ComboBox7, p.combobox7);
    setzen(CheckBox[13], p.checkbox13);
    setzen(CheckBox[14], p.checkbox14);
    // Keeps platzmangelrechts in step with the box, because a plain setzen does not emit clicked.
    CheckBox14Click();
    if (p.bloecke >= 1) {
        setzen(CheckBox[16], p.checkbox16);
        setzen(CheckBox[17], p.checkbox17);
        Edit9->setText(p.edit9);
        Edit10->setText(p.edit10);
    }
    if (p.bloecke >= 2) {
        setzen(CheckBox[18], p.checkbox18);
        RadioGroup2->SetItemIndex(p.radiogroup2);
    }
    if (p.bloecke >= 3)
        setzen(CheckBox[19], p.checkbox19);
    if (p.bloecke >= 4) {
        FSpinEdit4->SetValue(p.fspinedit4);
        FSpinEdit3->SetValue(p.fspinedit3);
        for (int k = 0; k < 4; ++k)
            setzen(CheckBox[20 + k], p.textstil[size_t(k)]);
    }
}

// A missing file fails without a message. Reading is capped at 1 << 16, that is 65536 bytes. The
// parse starts from the dialog's current profile, so fields the file lacks keep the current
// control values.
bool TVermassung::laden(const QString &datei)
{
    QFile f(datei);
    if (!f.exists())
        return false;
    QByteArray daten;
    if (!datei_begrenzt_lesen(datei, 1 << 16, daten)) {
        ShowMessage(QStringLiteral("Das Bemaßungsprofil \"") + datei +
                    QStringLiteral("\" kann nicht gelesen werden."));
        return false;
    }
    TBemassungsprofil p = profil();
    QString fehler;
    if (!bemassungsprofil_lesen(daten, p, fehler)) {
        ShowMessage(fehler);
        return false;
    }
    profil_setzen(p);
    return true;
}

bool TVermassung::speichern(const QString &datei)
{
    return datei_sicher_schreiben(datei, bemassungsprofil_text(profil()));
}

// Loads the profile file for the chosen name; an unknown name (empty path) or a failed load leaves
// the controls unchanged.
void TVermassung::ComboBox2Click()
{
    const QString datei = bemassungsprofildatei(ComboBox2->currentText());
    if (datei.isEmpty() || !laden(datei))
        return;
    zahlen_entscheiden();
    grau(CheckBox[16]);
    grau(CheckBox[17]);
}

// Marks the value fields a profile sets as decided. FSpinEdit2, FSpinEdit3 and FSpinEdit4 are not
// in this list.
void TVermassung::zahlen_entscheiden()
{
    for (QWidget *f : std::initializer_list<QWidget *>{edit1, edit2, edit3, edit4, mastexthoehe,
                                                       toleranztexthoehe, edit5, Edit7, Edit8})
        entscheiden(f, true);
}

// After a successful save, the name is added to the list unless it is already there, ignoring
// case.
void TVermassung::SpeicherbuttonClick()
{
    const QString name = ComboBox2->currentText();
    if (name.isEmpty())
        return;
    if (!speichern(bemassungsprofilziel(name))) {
        ShowMessage(QStringLiteral("Das Bemaßungsprofil \"") + name +
                    QStringLiteral("\" konnte nicht gespeichert werden."));
        return;
    }
    if (ComboBox2->findText(name, Qt::MatchFixedString) < 0)
        ComboBox2->addItem(name);
}

// Opens the dialog in element mode for gefundenesobjekt. The raw data is read with
// bemassung_rohlesen forced to 1 and the previous value is put back; an unreadable element opens
// nothing.
void bemassungsinfo_zeigen()
{
    const int32_t i = gefundenesobjekt;
    double p[8];
    uint8_t art = 0;
    const uint8_t roh = bemassung_rohlesen;
    bemassung_rohlesen = 1;
    const bool da = bemassungsdaten(i, ansichtlinks, ansichtoben, p[0], p[1], p[2], p[3], p[4],
                                    p[5], p[6], p[7], art);
    bemassung_rohlesen = roh;
    if (!da)
        return;
    // Stays 1 while the dialog runs, so Button1Click prepares the change before writing to the
    // element.
    infodialogaktiv = 1;
    TVermassung d;
    d.stilmodus = 0;
    // Kinds 10 and 14 are angle dimensions; titel below is indexed by the same kind, and a kind
    // above 14 gets the generic title.
    d.winkelbemassung = art == 10 || art == 14 ? 1 : 0;
    static const char *const titel[] = {
        "Bemaßung", "Streckenbemaßung", "Streckenbemaßung", "Horizontale Abstandsbemaßung",
        "Vertikale Abstandsbemaßung", "Durchmesserbemaßung", "Radienbemaßung",
        "Maßpfeil für Strecken", "Maßpfeil für Radien", "Maßpfeil für Durchmesser",
        "Winkelbemaßung", "Bogenlängenbemaßung", "Kotenbemaßung", "Kotenbemaßung",
        "Winkelbemaßung"};
    d.setWindowTitle(QString::fromUtf8(titel[art <= 14 ? art : 0]));
    // For kind 10, the seventh value read is shown as the angle symbol size.
    if (art == 10)
        d.edit5->SetValue(p[6]);
    d.setProperty("koten", art == 12 || art == 13);
    int32_t farbe = 0;
    objektfarbe(i, farbe);
    d.Shape1->SetFarbe(farbe);
    uint8_t unter = 1;
    unterebene(i, unter);
    // Entries are "1".."64", so the index is the sub-layer minus 1.
    for (int k = 1; k <= 64; ++k)
        d.EbenenBox->addItem(QString::number(k));
    d.EbenenBox->setCurrentIndex(unter - 1);
    d.Edit6->setText(editiertemasszahltext);
    // Nonzero coordinates mean a manual position. They are shown offset by the view origin, and
    // the fields are enabled only then, which FormShow reads to check button 8.
    const bool manuell = masszahlortx != 0 || masszahlorty != 0;
    QString tx, ty;
    koordinatentext(tx, ty, masszahlortx + ansichtlinks, masszahlorty + ansichtoben);
    d.FSpinEdit5->setText(tx);
    d.FSpinEdit6->setText(ty);
    feld_freigeben(d.FSpinEdit5, manuell);
    feld_freigeben(d.FSpinEdit6, manuell);
    d.exec();
    // Whatever the outcome, the selection is cleared and the figure redrawn.
    alles_abwaehlen();
    fensterdienste().Figurzeichnen();
    infodialogaktiv = 0;
}

// An empty path means no profile of that name, and then nothing is applied.
bool bemassungsprofil_anwenden(const QString &name)
{
    const QString datei = bemassungsprofildatei(name);
    return !datei.isEmpty() && bemassungsprofildatei_anwenden(datei);
}

// Runs the dialog without showing it. Style mode applies the profile to the style or to the
// selection, and winkelbemassung 1 sets the angle symbol too. FormShow is called directly to fill
// the controls and save the style; a failed load cancels and puts the style back.
bool bemassungsprofildatei_anwenden(const QString &datei)
{
    TVermassung d;
    d.stilmodus = 1;
    d.winkelbemassung = 1;
    d.FormShow();
    if (!d.laden(datei)) {
        d.Button2Click();
        return false;
    }
    // The profile's numbers count as decided, so that they reach a selection too.
    d.zahlen_entscheiden();
    d.Button1Click();
    return true;
}

// Fills the main window's profile box, if it has one by that name, with the profile names.
// Choosing one applies it and redraws on success.
void bemassungsprofilbox_einrichten(QWidget *hauptfenster)
{
    auto *box = hauptfenster->findChild<QComboBox *>(QStringLiteral("ComboBox21"));
    if (!box)
        return;
    box->clear();
    box->addItems(bemassungsprofilnamen());
    box->setCurrentIndex(-1);
    QObject::connect(box, &QComboBox::activated, box, [box] {
        if (bemassungsprofil_anwenden(box->currentText()))
            fensterdienste().Figurzeichnen();
    });
}
