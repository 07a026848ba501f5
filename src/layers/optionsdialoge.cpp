/*
 * Builds the modal option dialogs for snapping, grid, screen display, clipboard export and
 * selection on one common frame with OK, Cancel and Help. Each dialog copies the program's global
 * option variables into its controls in FormShow, which the frame runs on every showing. It copies
 * them back in OKBtnClick, which the OK button runs; Cancel rejects without touching them. Number
 * fields are held to their ranges when left and again when read at OK. The display and clipboard
 * dialogs also store their values in the settings file, and the snapping and grid dialogs mark the
 * crosshair hidden however they close.
 */
#include "layers/optionsdialoge.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahloptionen.h"
#include "kernel/bildaufbau.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterdienste.h"
#include "kernel/raster.h"
#include "kernel/zwischenablageformat.h"
#include "kernel/darstellungsfarben.h"
#include "layers/dialoghilfen.h"
#include "layers/einstellungsdatei.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/farbauswahl.h"
#include "platform/radiogruppe.h"
#include "platform/rundung.h"
#include "platform/shape.h"
#include "platform/zahlenformat.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "platform/fspinedit.h"
#include "view/bedienzustand.h"
#include "view/zahleneingabe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Sets the spin edit's own limits, step and decimal places. The exit handlers and OK code pass
// their limits again when they clamp.
TFSpinEdit *zahlfeld(QWidget *eltern, const char *name, float min, float max, float schritt, int stellen)
{
    auto *e = benannt(new TFSpinEdit(eltern), name);
    e->SetMinValue(min);
    e->SetMaxValue(max);
    e->SetIncrement(schritt);
    e->SetPrecision(stellen);
    return e;
}

// A field checked as leaving it does, its value then held to the range once more: a text the
// expression parser turns into something no single-precision field can hold must not reach
// the variables.
double feldwert(TFSpinEdit *feld, double min, double max)
{
    spinwert_begrenzen(feld, min, max);
    const double wert = feld->Value();
    // Example: a NaN in the snap radius field reads as 1, and 25 reads as 20.
    return std::isfinite(wert) ? std::clamp(wert, min, max) : min;
}

// A value shown as its shortest text; one out of the field's range (a damaged settings file,
// a drawing) as the nearer limit.
void zahl_zeigen(TFSpinEdit *feld, double wert)
{
    // An in-range value goes straight in as FloatToStr text. Only an out-of-range one is handed to
    // SetValue.
    if (!std::isfinite(wert))
        wert = feld->MinValue();
    if (wert < feld->MinValue() || wert > feld->MaxValue())
        feld->SetValue(wert);
    else
        feld->setText(FloatToStr(wert));
}

// The factor from drawing units to the grid's scale-dependent units, when there is one: a
// drawing may bring a unit factor or a scale of 0 or none at all.
double rasterfaktor()
{
    // Example: a unit factor of 0.001 and a scale of 100 give 0.1, so a spacing of 50 drawing
    // units shows as 5. A product that is 0, negative, infinite or NaN gives 1 and leaves values
    // unconverted.
    const double k = einheitenfaktor * zeichnungsmassstab;
    return k > 0 && std::isfinite(k) ? k : 1.0;
}

// A colour choice of the overlays: 0 .. 3, any larger value meaning the last item.
int farbwahl(uint8_t wert) { return std::min<int>(wert, 3); }

TRadioGroup *radiogruppe(QWidget *eltern, const char *name, const char *titel, const QStringList &items)
{
    auto *g = benannt(new TRadioGroup(QString::fromUtf8(titel), eltern), name);
    g->SetItems(items);
    return g;
}

} // namespace

// ---- The common frame.

TOptionsdialog::TOptionsdialog(QWidget *besitzer, const char *name, const char *titel, int hilfethema)
    : QDialog(besitzer)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromUtf8(titel));
    setModal(true);
    OKBtn = dialogknopf(this, "OKBtn", "&OK", "ok");
    OKBtn->setDefault(true);
    CancelBtn = dialogknopf(this, "CancelBtn", "A&bbrechen", "abbrechen");
    CancelBtn->setProperty("Cancel", true);
    HelpBtn = dialogknopf(this, "HelpBtn", "&Hilfe", "hilfe");
    auto *spalte = new QVBoxLayout(this);
    // inhalt_ sits above the button row; the dialogs add their controls through inhalt().
    inhalt_ = new QVBoxLayout;
    spalte->addLayout(inhalt_);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (QPushButton *k : {OKBtn, CancelBtn, HelpBtn})
        knoepfe->addWidget(k);
    spalte->addLayout(knoepfe);
    // OK runs OKBtnClick, which in each dialog here stores the values before it calls accept;
    // Cancel rejects directly.
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The topic number is captured by value, so each dialog's Help shows its own topic.
    connect(HelpBtn, &QPushButton::clicked, this, [hilfethema] { hilfe_zeigen(hilfethema); });
}

void TOptionsdialog::showEvent(QShowEvent *ereignis)
{
    // FormShow runs before the base show handling on every showing, so a reused dialog shows the
    // current globals each time.
    FormShow();
    QDialog::showEvent(ereignis);
}

// ---- "Fangen".

TFangendialog::TFangendialog(QWidget *besitzer)
    : TOptionsdialog(besitzer, "Fangendialog", "Fangen", 507)
{
    RadioButton1 = radioknopf(this, "RadioButton1", "ausgeschaltet");
    RadioButton2 = radioknopf(this, "RadioButton2", "eingeschaltet");
    edit1 = zahlfeld(this, "edit1", 1, 20, 1, 0);
    GroupBox1 = benannt(new QGroupBox(QStringLiteral("Fangen auf"), this), "GroupBox1");
    CheckBox1 = kasten(GroupBox1, "CheckBox1", "der aktiven Unterebene");
    CheckBox2 = kasten(GroupBox1, "CheckBox2", "sichtbaren Unterebenen der aktiven Ebene");
    CheckBox3 = kasten(GroupBox1, "CheckBox3", "allen sichtbaren Ebenen");

    auto *schalter = new QHBoxLayout;
    schalter->addWidget(RadioButton1);
    schalter->addWidget(RadioButton2);
    auto *radius = new QHBoxLayout;
    radius->addWidget(new QLabel(QStringLiteral("Fangradius:"), this));
    radius->addWidget(edit1);
    radius->addWidget(new QLabel(QStringLiteral("Pixel"), this));
    auto *umfang = new QVBoxLayout(GroupBox1);
    for (QCheckBox *k : {CheckBox1, CheckBox2, CheckBox3})
        umfang->addWidget(k);
    inhalt()->addLayout(schalter);
    inhalt()->addLayout(radius);
    inhalt()->addWidget(GroupBox1);

    // The off/on buttons grey or free the radius and scope controls at once; the values are stored
    // only at OK.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { fangengrau(false); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { fangengrau(true); });
    connect(edit1, &TFSpinEdit::exited, this, &TFangendialog::edit1Exit);
}

void TFangendialog::fangengrau(bool e)
{
    for (QCheckBox *k : {CheckBox1, CheckBox2, CheckBox3})
        k->setEnabled(e);
    feld_freigeben(edit1, e);
}

void TFangendialog::FormShow()
{
    // Only 1 counts as on. Any other value shows off and greys the scope controls and the radius
    // field.
    if (fangaktiv == 1) {
        RadioButton2->setChecked(true);
    } else {
        RadioButton1->setChecked(true);
        fangengrau(false);
    }
    edit1->SetValue(fangradius);
    CheckBox1->setChecked(fangaktiveunterebene == 1);
    CheckBox2->setChecked(fangsichtbareunterebenen == 1);
    CheckBox3->setChecked(fangalleebenen == 1);
}

// Leaving the field holds it to 1..20 pixels, the same range OKBtnClick applies.
void TFangendialog::edit1Exit() { spinwert_begrenzen(edit1, 1, 20); }

void TFangendialog::OKBtnClick()
{
    const double radius = feldwert(edit1, 1, 20);
    fangaktiv = RadioButton2->isChecked() ? 1 : 0;
    // The radius is at most 20 after feldwert, so the rounded value fits int8_t.
    fangradius = int8_t(Round(radius));
    fangaktiveunterebene = haken(CheckBox1);
    fangsichtbareunterebenen = haken(CheckBox2);
    fangalleebenen = haken(CheckBox3);
    accept();
    // The snap-kind buttons work while snapping is on in at least one scope.
    fangenknoepfe_anwenden();
}

void TFangendialog::done(int ergebnis)
{
    // This runs on every close, OK or Cancel, before the base done hands back the result.
    fadenkreuzverdeckt = 1;
    TOptionsdialog::done(ergebnis);
}

// ---- "Rastereinstellungen".

TRasterdialog::TRasterdialog(QWidget *besitzer)
    : TOptionsdialog(besitzer, "Rasterdialog", "Rastereinstellungen", 527)
{
    auto *raster = benannt(new QGroupBox(QStringLiteral("Raster"), this), "GroupBox1");
    // edit2 and edit4 are the X and Y spacings, edit1 the rotation angle and edit3 the angle step.
    // Label5 and Label1 show the spacings' unit.
    edit2 = zahlfeld(raster, "edit2", 0.0001f, 1000000, 0.5f, 4);
    Label5 = benannt(new QLabel(raster), "Label5");
    edit4 = zahlfeld(raster, "edit4", 0.01f, 1000000, 0.5f, 4);
    Label1 = benannt(new QLabel(raster), "Label1");
    CheckBox1 = kasten(raster, "CheckBox1", "Maßstabsabhängig");
    CheckBox7 = kasten(raster, "CheckBox7", "Quadratisches Raster");
    CheckBox2 = kasten(raster, "CheckBox2", "Drehen");
    edit1 = zahlfeld(raster, "edit1", -180, 180, 1, 2);
    CheckBox6 = kasten(raster, "CheckBox6", "&Längenraster verwenden ");
    auto *winkel = benannt(new QGroupBox(QStringLiteral("Winkelraster"), this), "GroupBox2");
    CheckBox3 = kasten(winkel, "CheckBox3", "benutzen");
    edit3 = zahlfeld(winkel, "edit3", 0, 90, 1, 2);
    CheckBox4 = kasten(winkel, "CheckBox4", "&auch bei gefangenen Punkten benutzen");

    auto *r = new QGridLayout(raster);
    r->addWidget(new QLabel(QStringLiteral("X-Abstand:"), raster), 0, 0);
    r->addWidget(edit2, 0, 1);
    r->addWidget(Label5, 0, 2);
    r->addWidget(new QLabel(QStringLiteral("Y-Abstand:"), raster), 1, 0);
    r->addWidget(edit4, 1, 1);
    r->addWidget(Label1, 1, 2);
    r->addWidget(CheckBox1, 2, 0, 1, 3);
    r->addWidget(CheckBox7, 3, 0, 1, 3);
    r->addWidget(CheckBox2, 4, 0);
    r->addWidget(edit1, 4, 1);
    r->addWidget(new QLabel(QStringLiteral("Grad"), raster), 4, 2);
    r->addWidget(CheckBox6, 5, 0, 1, 3);
    auto *w = new QGridLayout(winkel);
    w->addWidget(CheckBox3, 0, 0, 1, 3);
    w->addWidget(new QLabel(QStringLiteral("Schrittweite:"), winkel), 1, 0);
    w->addWidget(edit3, 1, 1);
    w->addWidget(new QLabel(QStringLiteral("Grad"), winkel), 1, 2);
    w->addWidget(CheckBox4, 2, 0, 1, 3);
    inhalt()->addWidget(raster);
    inhalt()->addWidget(winkel);

    connect(CheckBox1, &QCheckBox::clicked, this, &TRasterdialog::CheckBox1Click);
    connect(CheckBox7, &QCheckBox::clicked, this, &TRasterdialog::CheckBox7Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TRasterdialog::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::clicked, this, &TRasterdialog::winkelrastergrau);
    // textChanged fires on every text change, not only on typing, which is why edit2Change checks
    // fuellen_.
    connect(edit2, &QLineEdit::textChanged, this, &TRasterdialog::edit2Change);
    connect(edit1, &TFSpinEdit::exited, this, &TRasterdialog::edit1Exit);
    connect(edit2, &TFSpinEdit::exited, this, &TRasterdialog::edit2Exit);
    connect(edit4, &TFSpinEdit::exited, this, &TRasterdialog::edit4Exit);
}

void TRasterdialog::FormShow()
{
    // fuellen_ stays true while the fields are filled, so edit2Change does not copy X into edit4
    // along the way and the check-box handlers do nothing.
    fuellen_ = true;
    OKBtn->setFocus();
    Label5->setText(einheitenname);
    Label1->setText(einheitenname);
    zahl_zeigen(edit1, rasterwinkel);
    // Rotation is not stored on its own: any angle other than 0 shows the rotate box checked.
    const bool drehen = rasterwinkel != 0;
    CheckBox2->setChecked(drehen);
    feld_freigeben(edit1, drehen);
    // 1 means the spacings are stored in paper millimetres and shown as stored. Otherwise they are
    // drawing units, shown multiplied by rasterfaktor() and labelled with the drawing's unit name.
    if (rastermassstabsunabhaengig == 1) {
        edit2->SetValue(rasterabstand);
        edit4->SetValue(yrasterabstand);
        CheckBox1->setChecked(false);
        Label5->setText(QStringLiteral("mm"));
        Label1->setText(QStringLiteral("mm"));
    } else {
        const double k = rasterfaktor();
        edit2->SetValue(rasterabstand * k);
        edit4->SetValue(yrasterabstand * k);
        CheckBox1->setChecked(true);
    }
    // Square is derived as well: equal stored spacings check the box and lock edit4.
    const bool quadratisch = rasterabstand == yrasterabstand;
    CheckBox7->setChecked(quadratisch);
    feld_freigeben(edit4, !quadratisch);
    CheckBox3->setChecked(winkelraster == 1);
    zahl_zeigen(edit3, winkelschritt);
    // This must follow setting CheckBox3, because it reads that box.
    winkelrastergrau();
    CheckBox4->setChecked(winkelrasterimmer == 1);
    CheckBox6->setChecked(laengenraster == 1);
    fuellen_ = false;
}

void TRasterdialog::winkelrastergrau()
{
    const bool an = CheckBox3->isChecked();
    CheckBox4->setEnabled(an);
    CheckBox6->setEnabled(an);
    feld_freigeben(edit3, an);
}

void TRasterdialog::CheckBox1Click()
{
    if (fuellen_)
        return;
    const double k = rasterfaktor();
    const bool abhaengig = CheckBox1->isChecked();
    const QString einheit = abhaengig ? einheitenname : QStringLiteral("mm");
    Label5->setText(einheit);
    Label1->setText(einheit);
    // Toggling converts what the fields hold: multiply by k towards the scale-dependent unit,
    // divide back to mm, rounded to four decimals. Example: with k = 0.1, 50 mm becomes 5, and 5
    // becomes 50 again.
    auto umrechnen = [&](TFSpinEdit *feld) {
        const double wert = abhaengig ? double(feld->Value()) * k : double(feld->Value()) / k;
        feld->SetValue(double(Round(wert * 10000)) / 10000);
    };
    umrechnen(edit2);
    // edit4 is converted only for a non-square grid. While square, edit2Change keeps it equal to
    // edit2 as edit2's text changes.
    if (!CheckBox7->isChecked())
        umrechnen(edit4);
}

void TRasterdialog::CheckBox7Click()
{
    if (fuellen_)
        return;
    // Checking square copies the X spacing into the locked Y field at once.
    if (CheckBox7->isChecked()) {
        feld_freigeben(edit4, false);
        edit4->SetValue(edit2->Value());
    } else {
        feld_freigeben(edit4, true);
    }
}

void TRasterdialog::CheckBox2Click()
{
    if (CheckBox2->isChecked()) {
        feld_freigeben(edit1, true);
    } else {
        feld_freigeben(edit1, false);
        // Unchecking sets the angle to 0, so OK stores 0 and the next FormShow shows the box
        // unchecked.
        edit1->setText(QStringLiteral("0"));
    }
}

void TRasterdialog::edit2Change()
{
    // This runs only while square; an empty text is skipped, so clearing edit2 leaves edit4 as it
    // was.
    if (fuellen_ || !CheckBox7->isChecked() || edit2->text().isEmpty())
        return;
    QString text = edit2->text();
    dezimaltrenner_angleichen(text);
    double wert = 0;
    // A partial entry that does not parse, such as "-", also leaves edit4 unchanged.
    if (TryStrToFloat(text, wert))
        edit4->SetValue(wert);
}

void TRasterdialog::edit1Exit() { spinwert_begrenzen(edit1, -180, 180); }

// Same range as OKBtnClick applies to both spacings.
void TRasterdialog::edit2Exit() { spinwert_begrenzen(edit2, 0.00001, 1000000); }

void TRasterdialog::edit4Exit() { spinwert_begrenzen(edit4, 0.00001, 1000000); }

void TRasterdialog::OKBtnClick()
{
    const double winkel = feldwert(edit1, -180, 180);
    const double x = feldwert(edit2, 0.00001, 1000000);
    // For a square grid the Y field is not read; Y is set from the stored X spacing below.
    const double y = CheckBox7->isChecked() ? x : feldwert(edit4, 0.00001, 1000000);
    const double schritt = feldwert(edit3, 0, 90);
    const double k = rasterfaktor();

    rasterwinkel = winkel;
    if (CheckBox1->isChecked()) {
        rastermassstabsunabhaengig = 0;
        // Scale-dependent values go back to drawing units: with k = 0.1, a field value of 5 stores
        // 50. Scale-independent values are stored as typed, in mm.
        rasterabstand = x / k;
    } else {
        rasterabstand = x;
        rastermassstabsunabhaengig = 1;
    }
    if (CheckBox7->isChecked())
        yrasterabstand = rasterabstand;
    else
        yrasterabstand = CheckBox1->isChecked() ? y / k : y;
    // The drawing is redrawn only when the grid is shown, and before the angle-grid settings below
    // are stored.
    if (rasteranzeigen == 1)
        fensterdienste().Figurzeichnen();
    accept();
    // After accept, the angle-grid values are stored and orthogonal mode is cleared. ToolButton185
    // is pressed exactly when the angle grid is on.
    winkelraster = haken(CheckBox3);
    winkelschritt = schritt;
    winkelrasterimmer = haken(CheckBox4);
    orthogonal = 0;
    laengenraster = haken(CheckBox6);
    element_druecken(QStringLiteral("ToolButton185"), winkelraster == 1);
}

void TRasterdialog::done(int ergebnis)
{
    // As in the snapping dialog, the crosshair is marked hidden on every close.
    fadenkreuzverdeckt = 1;
    TOptionsdialog::done(ergebnis);
}

// ---- "Bildschirmdarstellung".

TDarstellung::TDarstellung(QWidget *besitzer)
    : TOptionsdialog(besitzer, "Darstellung", "Bildschirmdarstellung", 505)
{
    // The first three groups share these four items; RadioGroup4 replaces the last with no
    // colouring. Stored values are therefore limited to 0..3.
    const QStringList farben{QStringLiteral("Rot"), QString::fromUtf8("Grün"), QStringLiteral("Blau"),
                             QStringLiteral("Schwarz")};
    RadioGroup1 = radiogruppe(this, "RadioGroup1", "Farbe des Fadenkreuzes", farben);
    RadioGroup2 = radiogruppe(this, "RadioGroup2", "Farbe des Referenzpunktes", farben);
    RadioGroup3 = radiogruppe(this, "RadioGroup3", "Farbe beim Zeichnen von Objekten", farben);
    RadioGroup4 = radiogruppe(this, "RadioGroup4", "Farbe von markierten Objekten",
                              {QStringLiteral("Rot"), QString::fromUtf8("Grün"), QStringLiteral("Blau"),
                               QString::fromUtf8("Nicht einfärben")});
    RadioGroup5 = radiogruppe(this, "RadioGroup5", "Bei ausgeblendeten Schraffuren",
                              {QString::fromUtf8("Objektränder nicht anzeigen"),
                               QString::fromUtf8("Objektränder anzeigen")});
    GroupBox1 = benannt(new QGroupBox(QStringLiteral("Werkzeugfunktionen"), this), "GroupBox1");
    Shape1 = benannt(new TShape(GroupBox1), "Shape1");
    RadioButton1 = radioknopf(GroupBox1, "RadioButton1", "&blinkend");
    RadioButton2 = radioknopf(GroupBox1, "RadioButton2", "&farbig");
    CheckBox1 = kasten(this, "CheckBox1", "Optimierter Bildaufbau");

    auto *werkzeug = new QHBoxLayout(GroupBox1);
    werkzeug->addWidget(RadioButton1);
    werkzeug->addWidget(RadioButton2);
    werkzeug->addWidget(Shape1);
    auto *gitter = new QGridLayout;
    gitter->addWidget(RadioGroup1, 0, 0);
    gitter->addWidget(RadioGroup2, 0, 1);
    gitter->addWidget(RadioGroup3, 1, 0);
    gitter->addWidget(RadioGroup4, 1, 1);
    gitter->addWidget(RadioGroup5, 2, 0);
    gitter->addWidget(GroupBox1, 2, 1);
    inhalt()->addLayout(gitter);
    inhalt()->addWidget(CheckBox1);

    // Shape1 shows the selection colour and is enabled only in the coloured mode.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { Shape1->setEnabled(false); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { Shape1->setEnabled(true); });
    connect(Shape1, &TShape::mouseDown, this, &TDarstellung::Shape1MouseDown);
}

void TDarstellung::FormShow()
{
    RadioGroup1->SetItemIndex(farbwahl(fadenkreuzfarbe));
    RadioGroup2->SetItemIndex(farbwahl(referenzpunktfarbe));
    RadioGroup3->SetItemIndex(farbwahl(objektfarbmodus));
    RadioGroup4->SetItemIndex(farbwahl(markierungsfarbmodus));
    CheckBox1->setChecked(optimiertzeichnen == 1);
    // Any non-zero value shows the second item.
    RadioGroup5->SetItemIndex(schraffurrandanzeigen != 0 ? 1 : 0);
    const bool blinkend = auswahlblinkend == 1;
    (blinkend ? RadioButton1 : RadioButton2)->setChecked(true);
    Shape1->SetFarbe(markierungsfarbe);
    Shape1->setEnabled(!blinkend);
}

void TDarstellung::Shape1MouseDown()
{
    // The shared colour dialog starts on Shape1's colour. Shape1 changes only when Execute returns
    // true, so a cancelled choice keeps the old colour.
    TFarbdialog &dialog = Farbauswahl();
    dialog.Color = Shape1->Farbe();
    if (dialog.Execute(this))
        Shape1->SetFarbe(dialog.Color);
}

void TDarstellung::OKBtnClick()
{
    // The index is clamped to 0..3, so an index below 0 stores 0.
    auto wahl = [](const TRadioGroup *g) { return uint8_t(std::clamp(g->ItemIndex(), 0, 3)); };
    fadenkreuzfarbe = wahl(RadioGroup1);
    referenzpunktfarbe = wahl(RadioGroup2);
    objektfarbmodus = wahl(RadioGroup3);
    markierungsfarbmodus = wahl(RadioGroup4);
    optimiertzeichnen = haken(CheckBox1);
    // darstellung_schreiben stores the five values assigned above, so they must be set first.
    // markierungsfarbe, auswahlblinkend and schraffurrandanzeigen are set after it and are not
    // among the values it writes.
    darstellung_schreiben();
    markierungsfarbe = Shape1->Farbe();
    auswahlblinkend = RadioButton1->isChecked() ? 1 : 0;
    schraffurrandanzeigen = RadioGroup5->ItemIndex() > 0 ? 1 : 0;
    // The redraw after all assignments shows the new colours at once.
    fensterdienste().Figurzeichnen();
    accept();
}

// ---- "Einstellungen der Zwischenablage".

Tzwischenablage::Tzwischenablage(QWidget *besitzer)
    : TOptionsdialog(besitzer, "zwischenablage", "Einstellungen der Zwischenablage", 536)
{
    RadioGroup1 = radiogruppe(this, "RadioGroup1", "Export über die Zwischenablage",
                              {QStringLiteral("im programmeigenen Format"), QStringLiteral("als Metafile"),
                               QStringLiteral("als Bitmap")});
    inhalt()->addWidget(RadioGroup1);
}

void Tzwischenablage::FormShow()
{
    // A stored value above 2 shows the first item, the program's own format.
    RadioGroup1->SetItemIndex(zwischenablageformat <= 2 ? zwischenablageformat : 0);
}

void Tzwischenablage::OKBtnClick()
{
    // The global is set before clipboardexport_schreiben, which writes zwischenablageformat to the
    // settings file.
    zwischenablageformat = uint8_t(std::clamp(RadioGroup1->ItemIndex(), 0, 2));
    clipboardexport_schreiben();
    accept();
}

// ---- "Auswahl".

TAuswahldialog::TAuswahldialog(QWidget *besitzer)
    : TOptionsdialog(besitzer, "Auswahldialog", "Auswahl", 539)
{
    GroupBox1 = benannt(new QGroupBox(QString::fromUtf8("Auswahl möglich auf"), this), "GroupBox1");
    CheckBox1 = kasten(GroupBox1, "CheckBox1", "der aktiven Unterebene ");
    CheckBox2 = kasten(GroupBox1, "CheckBox2", "sichtbaren Unterebenen der aktiven Ebene");
    CheckBox3 = kasten(GroupBox1, "CheckBox3", "allen sichtbaren Ebenen");
    CheckBox4 = kasten(this, "CheckBox4", "Ebene / Unterebene aktivieren beim Anklicken eines Objektes");
    CheckBox5 = kasten(this, "CheckBox5",
                       "bei \"Auswahl aller sichtbaren\" oder \"nach Eigenschaft\" nicht anwenden");
    auto *umfang = new QVBoxLayout(GroupBox1);
    for (QCheckBox *k : {CheckBox1, CheckBox2, CheckBox3})
        umfang->addWidget(k);
    inhalt()->addWidget(GroupBox1);
    inhalt()->addWidget(CheckBox4);
    inhalt()->addWidget(CheckBox5);
    connect(CheckBox2, &QCheckBox::clicked, this, &TAuswahldialog::aktivierenregel);
    connect(CheckBox3, &QCheckBox::clicked, this, &TAuswahldialog::aktivierenregel);
}

void TAuswahldialog::aktivierenregel()
{
    // CheckBox4 is free only while neither wider scope, CheckBox2 or CheckBox3, is checked.
    // Greying keeps its checked state, which OK still stores.
    CheckBox4->setEnabled(!CheckBox2->isChecked() && !CheckBox3->isChecked());
}

void TAuswahldialog::FormShow()
{
    CheckBox1->setChecked(auswahlaktiveunterebene == 1);
    CheckBox2->setChecked(auswahlsichtbareunterebenen == 1);
    CheckBox3->setChecked(auswahlalleebenen == 1);
    CheckBox4->setChecked(auswahlebeneaktivieren == 1);
    // Called after the scope boxes are set, because it reads them.
    aktivierenregel();
    CheckBox5->setChecked(auswahlausnahmealles == 1);
}

void TAuswahldialog::OKBtnClick()
{
    auswahlebeneaktivieren = haken(CheckBox4);
    auswahlaktiveunterebene = haken(CheckBox1);
    auswahlsichtbareunterebenen = haken(CheckBox2);
    auswahlalleebenen = haken(CheckBox3);
    auswahlausnahmealles = haken(CheckBox5);
    accept();
}
