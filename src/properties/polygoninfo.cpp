/*
 * Shows and applies the properties of one polygon or spline: fill and line settings through a
 * TFuellgruppe, the spline kind, splitting a polygon into single lines, its area and perimeter,
 * and scaling it to a target area. fuellen loads the element and has to run before either button,
 * because it stores the element number both buttons use. Both buttons get the scale factor from
 * flaechenfaktor, which takes its input from the globals punktanzahl and gefundenesobjekt that the
 * code sets just before the call. OK writes the attributes inside one TAttributsicherung scope,
 * then scales the polygon, the active layer or the whole drawing about the coordinate origin.
 */
#include "properties/polygoninfo.h"

#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "editing/linienhelfer.h"
#include "editing/transformationen.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/clipping.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "platform/dienste.h"
#include "platform/radiogruppe.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "platform/dienste.h"
#include "properties/infodialoge.h"
#include "properties/linienstildialog.h"
#include "platform/fspinedit.h"
#include "view/punktmarker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

TPolygoninformation *Polygoninformation = nullptr;

namespace {

// umfang follows the RadioGroup1 items: 0 selects just the elements in nurdiese, 1 the active
// layer (also clearing point markers), and any other value the whole drawing.
void bereich_waehlen(int umfang, const std::vector<int32_t> &nurdiese)
{
    alles_abwaehlen();
    if (umfang == 0) {
        for (int32_t k : nurdiese)
            auswahlmarke_setzen(k, 1);
        auswahl_aktualisieren();
    } else if (umfang == 1) {
        ebene_auswaehlen(aktiveebene, 0);
        auswahl_aktualisieren();
        punktmarkerloeschen();
    } else {
        alles_auswaehlen();
        auswahl_aktualisieren();
    }
}

// The selection scaled by f about the user's origin.
void um_ursprung_skalieren(double f)
{
    // Shift so the origin is at zero, scale, shift back: with origin (10, 0) and f = 2, point (15,
    // 0) goes to (5, 0), then (10, 0), then (20, 0).
    const double ox = koordinatenursprungx, oy = koordinatenursprungy;
    auswahl_verschieben(-ox, -oy);
    auswahl_skalieren(f, f);
    auswahl_verschieben(ox, oy);
}

} // namespace

TPolygoninformation::TPolygoninformation(QWidget *besitzer) : QDialog(besitzer)
{
    auto *raster = infoformular(this, "Polygoninformation", QStringLiteral("Polygoninformation"));
    auto *eigen = new QGroupBox(QStringLiteral(" Eigenschaften "), this);
    auto *e = new QGridLayout(eigen);
    raster->addWidget(eigen, 0, 0);
    infoknoepfe(this, raster, 3, 1, 522);
    // The OK button is looked up by its object name BitBtn1.
    auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    gruppe = new TFuellgruppe(eigen, e, 0, ok, linienstillistenlaenge);
    gruppe->randimmer = true;
    const auto schild = [eigen](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), eigen);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    RadioButton1 = new QRadioButton(QStringLiteral("Spline definiert über Kontrollpunkte"), eigen);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Spline verläuft durch Punkte"), eigen);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    CheckBox1 = new QCheckBox(QStringLiteral("In einzelne Linien zerlegen"), eigen);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label2 = schild("Label2", "");
    Label6 = schild("Label6", "");
    e->addWidget(RadioButton1, 8, 0, 1, 3);
    e->addWidget(RadioButton2, 9, 0, 1, 3);
    e->addWidget(CheckBox1, 10, 0, 1, 3);
    e->addWidget(schild("Label1", "Fläche:"), 11, 0);
    e->addWidget(Label2, 11, 1, 1, 2);
    e->addWidget(schild("Label5", "Umfang:"), 12, 0);
    e->addWidget(Label6, 12, 1, 1, 2);

    auto *skal = new QGroupBox(this);
    auto *sk = new QGridLayout(skal);
    Label10 = new QLabel(QStringLiteral("Fläche skalieren"), skal);
    Label11 = new QLabel(QStringLiteral("Zielgröße:"), skal);
    FSpinEdit1 = zahlfeld(skal, "FSpinEdit1", 3, 1, 0, 0);
    Label12 = new QLabel(einheitenname + QStringLiteral("²"), skal);
    RadioGroup1 = new TRadioGroup(QStringLiteral("Skalieren"), skal);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItems({QStringLiteral("Nur das Polygon"), QStringLiteral("Die aktive Ebene"),
                           QStringLiteral("Die gesamte Zeichnung")});
    // Whole drawing is preselected.
    RadioGroup1->SetItemIndex(2);
    Button1 = new QPushButton(programmsymbol(QStringLiteral("skalieren")), QStringLiteral("Faktor berechnen"), skal);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Not auto-default, so it does not become the default button when focused, and Enter does not
    // press it.
    Button1->setAutoDefault(false);
    sk->addWidget(Label10, 0, 0, 1, 3);
    sk->addWidget(Label11, 1, 0);
    sk->addWidget(FSpinEdit1, 1, 1);
    sk->addWidget(Label12, 1, 2);
    sk->addWidget(RadioGroup1, 2, 0, 1, 3);
    sk->addWidget(Button1, 3, 0, 1, 3);
    raster->addWidget(skal, 1, 0);

    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // After the group handles the style change, the split box is shown or hidden for the new mode.
    connect(gruppe->ComboBox1, &QComboBox::activated, this, [this] {
        gruppe->ComboBox1Change();
        zerlegen_zeigen();
    });
    // The scope choice is enabled only while the target parses as a positive number; BitBtn1Click
    // uses that state to decide whether to scale at all.
    connect(FSpinEdit1, &QLineEdit::textChanged, this, [this] {
        double v = 0;
        RadioGroup1->setEnabled(feldzahl(FSpinEdit1, v) && v > 0);
    });
}

// Splitting is offered only for polygons in group mode 0, the same condition BitBtn1Click checks
// before splitting.
void TPolygoninformation::zerlegen_zeigen() { CheckBox1->setVisible(dialogart == 1 && gruppe->modus() == 0); }

void TPolygoninformation::fuellen(int32_t i)
{
    objektnummer_ = i;
    // dialogart 2 is a spline, 1 any other element.
    dialogart = objektart(i) == art_spline ? 2 : 1;
    setWindowTitle(dialogart == 2 ? QStringLiteral("Splineinformation") : QStringLiteral("Polygoninformation"));
    uint8_t art = 0;
    splineart(i, art);
    RadioButton1->setVisible(dialogart == 2);
    RadioButton2->setVisible(dialogart == 2);
    (art == 1 ? RadioButton2 : RadioButton1)->setChecked(true);
    uint16_t n = 0;
    polygonpunkte(i, n);
    gruppe->lesen(i);
    infodialogaktiv = 1;
    Label2->setText(FloatToStr(polygonflaeche(i, n)) + QLatin1Char(' ') + einheitenname + QStringLiteral("²"));
    Label6->setText(FloatToStr(polygonlaenge(i, n)) + QLatin1Char(' ') + einheitenname);
    // The target starts at 0, so OK scales nothing unless a positive target is entered.
    FSpinEdit1->setText(QStringLiteral("0"));
    RadioGroup1->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Label10, Label11, FSpinEdit1, Label12, RadioGroup1, Button1})
        w->setVisible(dialogart == 1);
    zerlegen_zeigen();
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("BitBtn1")))
        ok->setFocus();
}

void TPolygoninformation::Button1Click()
{
    double ziel = 0, f = 1;
    if (!feldzahl(FSpinEdit1, ziel) || ziel <= 0)
        return;
    uint16_t n = 0;
    polygonpunkte(objektnummer_, n);
    // flaechenfaktor takes its input from punktanzahl and gefundenesobjekt, so both are set before
    // the call; f starts at 1.
    punktanzahl = n;
    gefundenesobjekt = objektnummer_;
    flaechenfaktor(f, ziel);
    // Nothing changes when the factor is 1 or there is no selection.
    if (f == 1.0 || auswahlvorhanden != 1)
        return;
    aenderung_vorbereiten();
    // The element number is read back from gefundenesobjekt after the call.
    objektnummer_ = gefundenesobjekt;
    // Unlike OK, this scales the selection with auswahl_skalieren without the shift about the
    // coordinate origin, and keeps the dialog open with the new area shown.
    auswahl_skalieren(f, f);
    auswahl_aktualisieren();
    fensterdienste().Figurzeichnen();
    polygonpunkte(objektnummer_, n);
    Label2->setText(FloatToStr(polygonflaeche(objektnummer_, n)) + QLatin1Char(' ') + einheitenname + QStringLiteral("²"));
}

void TPolygoninformation::BitBtn1Click()
{
    if (!felder_pruefen({{FSpinEdit1, "Zielgröße"}}))
        return;
    double f = 1, ziel = 0;
    feldzahl(FSpinEdit1, ziel);
    uint16_t n = 0;
    // A factor is computed only when the scope choice is enabled, that is when a positive target
    // was entered; otherwise f stays 1.
    if (RadioGroup1->isEnabled() && ziel > 0) {
        polygonpunkte(objektnummer_, n);
        punktanzahl = n;
        gefundenesobjekt = objektnummer_;
        flaechenfaktor(f, ziel);
    }
    std::vector<int32_t> umfang;
    {
        // The attribute guard lives only for this block, which ends before the scaling.
        TAttributsicherung sicherung;
        element_alleine_waehlen(objektnummer_);
        aenderung_vorbereiten();
        // The element number is read back from gefundenesobjekt after selecting the element and
        // preparing the change.
        int32_t i = gefundenesobjekt;
        umfang = {i};
        if (dialogart == 2)
            splineart_setzen(i, RadioButton1->isChecked() ? 0 : 1);
        const int m = gruppe->modus();
        if (m >= 1 && dialogart == 1) {
            polygonpunkte(i, n);
            // In mode 1 or above an open polygon is closed by appending its first point: (0,0),
            // (1,0), (1,1) becomes four points ending at (0,0). punktliste_platz makes room for
            // index n first.
            if (n >= 1 && (punktlistex[n - 1] != punktlistex[0] || punktlistey[n - 1] != punktlistey[0])) {
                punktliste_platz(size_t(n) + 1);
                punktlistex[n] = punktlistex[0];
                punktlistey[n] = punktlistey[0];
                polygonpunkte_setzen(i, uint16_t(n + 1));
            }
        }
        gruppe->schreiben(i);
        if (m == 0 && dialogart == 1 && CheckBox1->isChecked()) {
            polygonpunkte(i, n);
            // A polygon that gives no line stays.
            if (n >= 2) {
                const int32_t vorher = objektanzahl;
                polygon_zerlegen(i);
                // The split counts only if objektanzahl grew; the new line elements of this undo
                // step, from vorher on, then form the "polygon only" scaling scope.
                if (objektanzahl > vorher) {
                    auswahlvorhanden = 1;
                    auswahl_entfernen();
                    umfang.clear();
                    for (int32_t k = vorher; k <= objektanzahl; ++k)
                        if (objektart(k) == art_linie && undozustand(k) == undostufe) {
                            umfang.push_back(k);
                            fensterdienste().objektzeichnen(k, 1);
                        }
                }
            }
        }
    }
    teilneuzeichnen = 0;
    if (f != 1.0) {
        // Scaling is a change step of its own after the attributes, about the user's origin, over
        // the scope chosen in RadioGroup1.
        bereich_waehlen(RadioGroup1->ItemIndex(), umfang);
        if (auswahlvorhanden == 1) {
            aenderung_vorbereiten();
            um_ursprung_skalieren(f);
        }
    }
    // Everything is deselected before the dialog closes.
    alles_abwaehlen();
    accept();
}

void polygoninfo_zeigen() { infodialog_oeffnen(Polygoninformation); }
