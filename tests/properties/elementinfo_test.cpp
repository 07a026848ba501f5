// The information dialogs of arcs, curves, polygons, gradients, groups and pictures on their
// real widgets, opened through the information command: their measures, fill attributes,
// proportions, scaling, explosion, option bytes and corners, each confirmed or cancelled
// with the undo steps it makes.
#include "elementinfotest.h"
#include "infotesthilfen.h"
#include "metafileschreiber.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/radiogruppe.h"
#include "platform/rundung.h"
#include "platform/shape.h"
#include "properties/bezierinfo.h"
#include "properties/bitmapinfo.h"
#include "properties/bogeninfo.h"
#include "properties/gruppeninfo.h"
#include "properties/infodialoge.h"
#include "properties/polygoninfo.h"
#include "properties/symbolinfo.h"
#include "properties/linieninfo.h"
#include "properties/verlaufinfo.h"
#include "platform/fspinedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each case builds one arc, checks the area, perimeter and arc-length labels, then cancels. Full
// circle of radius 10: π·10² = 314.159 and 2π·10 = 62.832. The 2 by 1 ellipse: π·2·1 = 6.283 and
// 9.688, the value of π(9 − √35). The quarter with style -1: π·10²/4 = 78.54, and 35.708 is the
// arc 15.708 (π·10/2) plus two radii of 10. The elliptic quarter gets no figures at all.
TEST_F(Elementinfo, BogenmasseUndZeigen)
{
    const struct {
        double r1, r2;
        float w1, w2;
        int16_t stil;
        const char *flaeche, *umfang, *bogen;
    } faelle[] = {
        {10, 10, 0, 360, 1, "314,159 mm²", "62,832 mm", ""},
        {2, 1, 0, 360, 1, "6,283 mm²", "9,688 mm", ""},
        {10, 10, 0, 90, -1, "78,54 mm²", "35,708 mm", "15,708 mm"},
        {10, 10, 0, 90, 1, "", "", "15,708 mm"},
        {10, 5, 0, 90, 1, "", "", ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.flaeche);
        leere_zeichnung_fuer_test();
        const int32_t i = bogen(f.r1, f.r2, f.w1, f.w2, f.stil);
        // The handler is registered first and acts on the dialog that oeffnen(i) then shows; a
        // button press inside it closes the dialog.
        bei_dialog<TBogeninformation>([&f](TBogeninformation &d) {
            EXPECT_EQ(d.Label6->text(), QString::fromUtf8(f.flaeche));
            EXPECT_EQ(d.Label7->text(), QString::fromUtf8(f.umfang));
            EXPECT_EQ(d.Label17->text(), QString::fromUtf8(f.bogen));
            // Label3 is hidden exactly in the cases that have no area text.
            EXPECT_EQ(d.Label3->isHidden(), *f.flaeche == 0);
            // BitBtn2 cancels throughout these tests and BitBtn1 confirms.
            druecken(d, "BitBtn2");
        });
        oeffnen(i);
    }
}

TEST_F(Elementinfo, BogenWinkelProportionenUndOk)
{
    const int32_t i = bogen(20, 10, 0, 90);
    const int8_t vorher = undostufe;
    MeldungsRecorder meldungen;
    bei_dialog<TBogeninformation>([&meldungen](TBogeninformation &d) {
        // The 20 by 10 proportion is kept, so xr 30 gives yr 15.
        verlassen(d.xr, QStringLiteral("30"));
        EXPECT_EQ(d.yr->text(), QStringLiteral("15,000"));
        verlassen(d.w1, QStringLiteral("45"));
        verlassen(d.w2, QStringLiteral("45"));
        // Equal angles are refused once with a message, and both fields are reset to 0 and 360.
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].text,
                  QStringLiteral("Die Werte für die Winkel sind identisch!\rDie Werte werden zurückgesetzt"));
        EXPECT_EQ(d.w1->text(), QStringLiteral("0"));
        EXPECT_EQ(d.w2->text(), QStringLiteral("360"));
        verlassen(d.w1, QStringLiteral("90"));
        verlassen(d.w2, QStringLiteral("90,0")); // not the same text: accepted
        EXPECT_EQ(meldungen.meldungen().size(), 1u);
        druecken(d, "BitBtn1");
    });
    oeffnen(i);
    // OK adds exactly one undo step.
    EXPECT_EQ(undostufe, vorher + 1);
    double mx, my, rx, ry;
    float s, e, dr;
    // Although 90 and 90,0 were accepted, the arc is stored with start 0 and end 360, a whole
    // ellipse at the new radii 30 and 15.
    bogendaten(lebend(art_bogen), mx, my, rx, ry, s, e, dr);
    EXPECT_DOUBLE_EQ(rx, 30);
    EXPECT_DOUBLE_EQ(ry, 15);
    EXPECT_FLOAT_EQ(s, 0);
    EXPECT_FLOAT_EQ(e, 360);
}

TEST_F(Elementinfo, BogenRadiusNullUndKeineZahl)
{
    const int32_t i = bogen(10, 10, 0, 360);
    const int8_t vorher = undostufe;
    MeldungsRecorder meldungen;
    bei_dialog<TBogeninformation>([&meldungen](TBogeninformation &d) {
        d.CheckBox2->setChecked(false);
        d.yr->setText(QStringLiteral("0"));
        // A zero radius is refused on OK with a message, and so is "1+", which is no number; the
        // dialog stays open through both attempts.
        druecken(d, "BitBtn1");
        d.yr->setText(QStringLiteral("1+"));
        druecken(d, "BitBtn1");
        EXPECT_EQ(meldungen.meldungen().size(), 2u);
        EXPECT_TRUE(d.isVisible());
        druecken(d, "BitBtn2");
    });
    oeffnen(i);
    // Cancelling after the refused attempts leaves no undo step.
    EXPECT_EQ(undostufe, vorher);
}

TEST_F(Elementinfo, FuellmodiTransparenzUndFarbtausch)
{
    // Mode 4 turns the percent into the transparency byte: 0 % gives 0, 50 % gives 128 and 100 %
    // gives 1. Modes 1 and 0 ignore the percent, and mode 0 also stores line style word 1 where
    // the others keep -1.
    const struct {
        int modus, prozent;
        int16_t wort;
        uint8_t transparenz;
    } faelle[] = {{4, 0, -1, 0}, {4, 100, -1, 1}, {4, 50, -1, 128}, {1, 50, -1, 0}, {0, 50, 1, 0}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.prozent);
        leere_zeichnung_fuer_test();
        const int32_t i = bogen(10, 10, 0, 360, -1);
        bei_dialog<TBogeninformation>([&f](TBogeninformation &d) {
            modus(d.gruppe, f.modus);
            d.gruppe->SpinEdit1->setValue(f.prozent);
            druecken(d, "BitBtn1");
        });
        oeffnen(i);
        const int32_t j = lebend(art_bogen);
        // Starts at 9, a value none of the cases expects, so a read that sets nothing fails.
        uint8_t t = 9;
        transparenz(j, t);
        EXPECT_EQ(t, f.transparenz);
        int16_t w = 0;
        objektlinienstil(j, w);
        EXPECT_EQ(w, f.wort);
    }
    // Filled with a border: the outline colour moves between the swatches.
    leere_zeichnung_fuer_test();
    const int32_t i = bogen(10, 10, 0, 360, -1);
    // Gives the arc a border and the fill 0x00FF00, besides the colour 0x0000FF it was created
    // with.
    rand_setzen(i, 1);
    fuellfarbe_setzen(i, 0x00FF00);
    bei_dialog<TBogeninformation>([](TBogeninformation &d) {
        // Such an arc opens in mode 1 with the border box ticked.
        EXPECT_EQ(d.gruppe->modus(), 1);
        EXPECT_TRUE(d.gruppe->RandInfo->isChecked());
        modus(d.gruppe, 0);
        // In mode 0, Shape1 shows the fill 0x00FF00 and Shape2 the arc's 0x0000FF; back in mode 1,
        // 0x0000FF is in Shape1.
        EXPECT_EQ(d.gruppe->Shape1->Farbe(), 0x00FF00);
        EXPECT_EQ(d.gruppe->Shape2->Farbe(), 0x0000FF);
        modus(d.gruppe, 1);
        EXPECT_EQ(d.gruppe->Shape1->Farbe(), 0x0000FF);
        druecken(d, "BitBtn2");
    });
    oeffnen(i);
}

TEST_F(Elementinfo, HilfskreisBehaeltSeineFuellung)
{
    // Style 53 opens the Hilfsbogen dialog at list entry 2; entry 4 is saved as 55, and the
    // transparency 77 set below survives the OK.
    const int32_t i = bogen(10, 10, 0, 360, 53);
    transparenz_setzen(i, 77);
    bei_dialog<TBogeninformation>([](TBogeninformation &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Hilfsbogeninformation"));
        EXPECT_EQ(d.gruppe->LinienStilBox->currentIndex(), 2);
        d.gruppe->LinienStilBox->setCurrentIndex(4);
        druecken(d, "BitBtn1");
    });
    oeffnen(i);
    const int32_t j = lebend(art_bogen);
    int16_t w = 0;
    objektlinienstil(j, w);
    EXPECT_EQ(w, 55);
    uint8_t t = 0;
    transparenz(j, t);
    EXPECT_EQ(t, 77);
}

TEST_F(Elementinfo, BogenBeiEbenenmassstabUeberDemZeichnungsmassstab)
{
    // With the layer scale 200 above the drawing's 100, the radius 6000 shows as 6000 × 200 = 1
    // 200 000.
    zeichnungsmassstab = 100;
    ebenenmassstaebe[1] = 200;
    undoschritt_beginnen();
    bogen_anlegen(0, 5000, 5000, 6000, 6000, 0, 360, 0);
    const int32_t i = stempeln();
    bei_dialog<TBogeninformation>([](TBogeninformation &d) {
        EXPECT_EQ(d.xr->text(), QStringLiteral("1200000,000"));
        // Leaving xr and xm with their own texts runs their exit checks; the stored radius and
        // centre must come back unchanged.
        verlassen(d.xr, d.xr->text());
        verlassen(d.xm, d.xm->text());
        druecken(d, "BitBtn1");
    });
    oeffnen(i);
    double mx, my, rx, ry;
    float s, e, dr;
    bogendaten(lebend(art_bogen), mx, my, rx, ry, s, e, dr);
    EXPECT_DOUBLE_EQ(rx, 6000);
    EXPECT_DOUBLE_EQ(mx, 5000);
}

TEST_F(Elementinfo, BezierPunktreihenfolge)
{
    undoschritt_beginnen();
    // The coordinates 1, -2, 3 … -8 alternate in sign, so any swap of x and y or of points would
    // show.
    bezier_anlegen(0, 1, -2, 3, -4, 5, -6, 7, -8);
    const int32_t i = stempeln();
    linienstil_setzen(i, 124); // the curves' list has no entry for it
    bei_dialog<TBezierinformation>([](TBezierinformation &d) {
        const struct {
            TFSpinEdit *feld;
            const char *wert;
        } felder[] = {{d.xm, "1"}, {d.ym, "2"}, {d.xr, "3"}, {d.yr, "4"}, {d.w1, "5"}, {d.w2, "6"}, {d.dw, "7"}, {d.y2, "8"}};
        for (const auto &f : felder)
            EXPECT_EQ(f.feld->text(), QString::fromLatin1(f.wert)) << f.wert;
        EXPECT_EQ(d.gruppe->LinienStilBox->count(), 85);
        // With no entry for 124 among its 85 items, the list selects nothing, and OK keeps 124
        // rather than a word taken from the list.
        EXPECT_EQ(d.gruppe->LinienStilBox->currentIndex(), -1);
        druecken(d, "BitBtn1");
    });
    oeffnen(i);
    double p[8];
    const int32_t j = lebend(art_bezier);
    bezierpunkte(j, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    const double erwartet[8] = {1, -2, 3, -4, 5, -6, 7, -8};
    for (int k = 0; k < 8; ++k)
        EXPECT_DOUBLE_EQ(p[k], erwartet[k]) << k;
    int16_t w = 0;
    objektlinienstil(j, w);
    EXPECT_EQ(w, 124);
}

TEST_F(Elementinfo, PolygonFlaecheUndZielgroesse)
{
    // The open and the closed square both report 100 mm² and 40 mm, so the open outline is
    // measured as if it were closed.
    for (bool geschlossen : {false, true}) {
        leere_zeichnung_fuer_test();
        const int32_t i = geschlossen ? polygon({{0, 0}, {10, 0}, {10, -10}, {0, -10}, {0, 0}})
                                      : polygon({{0, 0}, {10, 0}, {10, -10}, {0, -10}});
        bei_dialog<TPolygoninformation>([](TPolygoninformation &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Polygoninformation"));
            EXPECT_EQ(d.Label2->text(), QStringLiteral("100 mm²"));
            EXPECT_EQ(d.Label6->text(), QStringLiteral("40 mm"));
            druecken(d, "BitBtn2");
        });
        oeffnen(i);
    }
    // A triangle away from the square shows that the target size touches only the polygon that was
    // opened.
    polygon({{100, 100}, {110, 100}, {110, 90}});
    const int8_t vorher = undostufe;
    bei_dialog<TPolygoninformation>([](TPolygoninformation &d) {
        // The option group stays disabled until a target area is typed.
        EXPECT_FALSE(d.RadioGroup1->isEnabled());
        d.FSpinEdit1->setText(QStringLiteral("400"));
        EXPECT_TRUE(d.RadioGroup1->isEnabled());
        d.RadioGroup1->SetItemIndex(0);
        druecken(d, "BitBtn1");
    });
    oeffnen(lebend(art_polygon));
    // A target size confirmed with OK gives two undo steps.
    EXPECT_EQ(undostufe, vorher + 2);
    bei_dialog<TPolygoninformation>([](TPolygoninformation &d) {
        // Reopening shows the target 400 mm², four times the 100 it had.
        EXPECT_EQ(d.Label2->text(), QStringLiteral("400 mm²"));
        druecken(d, "BitBtn2");
    });
    oeffnen(lebend(art_polygon));
    uint16_t n = 0;
    polygonpunkte(lebend(art_polygon, 1), n);
    EXPECT_DOUBLE_EQ(punktlistex[0], 100); // only the square grew
}

TEST_F(Elementinfo, FaktorBerechnenNurMitZielUndMitRueckgaengig)
{
    const int32_t i = polygon({{0, 0}, {10, 0}, {10, -10}, {0, -10}});
    for (const char *ziel : {"0", "-4", "400"}) {
        SCOPED_TRACE(ziel);
        const int8_t vorher = undostufe;
        // Button1Click applies the target at once, so its change and undo step remain even though
        // the dialog is then cancelled; the targets 0 and -4 change nothing.
        bei_dialog<TPolygoninformation>([this, ziel](TPolygoninformation &d) {
            d.FSpinEdit1->setText(QString::fromLatin1(ziel));
            auswahlmarke_setzen(lebend(art_polygon), 1);
            auswahlvorhanden = 1;
            d.Button1Click();
            druecken(d, "BitBtn2");
        });
        oeffnen(lebend(art_polygon));
        EXPECT_EQ(undostufe, vorher + (QByteArray(ziel) == "400" ? 1 : 0));
    }
    (void)i;
    uint16_t n = 0;
    polygonpunkte(lebend(art_polygon), n);
    // 400 over the area 100 gives the linear factor √4 = 2: x 10 becomes 20, and one undo brings
    // it back.
    EXPECT_DOUBLE_EQ(punktlistex[1], 20);
    rueckgaengig();
    polygonpunkte(lebend(art_polygon), n);
    EXPECT_DOUBLE_EQ(punktlistex[1], 10);
}

TEST_F(Elementinfo, OffenesPolygonWirdBeimFuellenGeschlossen)
{
    const int32_t i = polygon({{0, 0}, {10, 0}, {10, -10}});
    bei_dialog<TPolygoninformation>([](TPolygoninformation &d) {
        modus(d.gruppe, 1);
        // For filling, the open outline hides CheckBox1, and OK closes the outline with a fourth
        // point.
        EXPECT_TRUE(d.CheckBox1->isHidden());
        druecken(d, "BitBtn1");
    });
    oeffnen(i);
    uint16_t n = 0;
    polygonpunkte(lebend(art_polygon), n);
    EXPECT_EQ(n, 4);
}

TEST_F(Elementinfo, PolygonZerlegenUndRueckgaengig)
{
    // A closed triangle: its first point is repeated at the end.
    polygon({{0, 0}, {10, 0}, {10, -10}, {0, 0}});
    const int8_t vorher = undostufe;
    bei_dialog<TPolygoninformation>([](TPolygoninformation &d) {
        // CheckBox1 shows for this closed outline; ticked, it makes OK turn the polygon into
        // lines.
        EXPECT_FALSE(d.CheckBox1->isHidden());
        d.CheckBox1->setChecked(true);
        d.FSpinEdit1->setText(QStringLiteral("200"));
        d.RadioGroup1->SetItemIndex(0);
        druecken(d, "BitBtn1");
    });
    oeffnen(lebend(art_polygon));
    EXPECT_EQ(lebende(art_polygon), 0);
    // One line for each edge of the triangle.
    ASSERT_EQ(lebende(art_linie), 3);
    // The new lines took the scaling (area 50 to 200: factor 2).
    double a, b, c, e;
    linienpunkte(lebend(art_linie), a, b, c, e);
    EXPECT_NEAR(c, 20, 1e-9);
    // The conversion and the scaling can span several undo steps, so undo runs until the level
    // from before is reached.
    while (undostufe > vorher)
        rueckgaengig();
    EXPECT_EQ(lebende(art_polygon), 1);
    EXPECT_EQ(lebende(art_linie), 0);
}

TEST_F(Elementinfo, SplineZeigtKeinSkalieren)
{
    const int32_t i = polygon({{0, 0}, {10, 0}, {10, -10}, {0, -10}}, art_spline);
    // Spline kind 1 opens with RadioButton2 checked, and RadioButton1 saves kind 0; the scaling
    // fields stay hidden for splines.
    splineart_setzen(i, 1);
    bei_dialog<TPolygoninformation>([](TPolygoninformation &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Splineinformation"));
        EXPECT_TRUE(d.RadioButton2->isChecked());
        EXPECT_TRUE(d.CheckBox1->isHidden());
        EXPECT_TRUE(d.FSpinEdit1->isHidden());
        d.RadioButton1->setChecked(true);
        druecken(d, "BitBtn1");
    });
    oeffnen(i);
    uint8_t art = 9;
    splineart(lebend(art_spline), art);
    EXPECT_EQ(art, 0);
}

TEST_F(Elementinfo, VerlaufOptionenUndTransparenz)
{
    const struct {
        uint8_t byte_vorher;
        bool rgb;
        int prozent;
        uint8_t byte_nachher, transparenz;
    } faelle[] = {{155, false, 0, 155, 0}, {57, false, 50, 57, 128}, {155, true, 100, 5, 1}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(int(f.byte_vorher));
        leere_zeichnung_fuer_test();
        undoschritt_beginnen();
        punktanzahl = 3;
        punktlistex[0] = 0, punktlistey[0] = 0, punktlistex[1] = 10, punktlistey[1] = 0, punktlistex[2] = 0, punktlistey[2] = 10;
        // The byte is split as the code does: 155 gives v = 5 with the last flag 1, and 57 gives v
        // = 7 with flag 0.
        const uint8_t v = f.byte_vorher > 150 ? f.byte_vorher - 150 : f.byte_vorher - 50;
        verlauf_anlegen(v, 0x0000FF, 0xFF0000, 1, f.byte_vorher > 150 ? 1 : 0);
        const int32_t i = stempeln();
        zeichenfarbe = 0x123456;
        bei_dialog<TVerlaufinformation>([&f](TVerlaufinformation &d) {
            EXPECT_TRUE(d.vHLS->isChecked());
            // CheckBox9 is ticked exactly for bytes above 150 and is hidden once RGB is chosen.
            EXPECT_EQ(d.CheckBox9->isChecked(), f.byte_vorher > 150);
            if (f.rgb) {
                d.vRGB->click();
                EXPECT_TRUE(d.CheckBox9->isHidden());
            }
            d.SpinEdit2->setValue(f.prozent);
            druecken(d, "BitBtn1");
        });
        oeffnen(i);
        const int32_t j = lebend(art_verlauf);
        uint8_t wert = 0, hls = 0, gegen = 0;
        verlaufsoptionen(j, wert, hls, gegen);
        // The options come back encoded as before, except after the switch to RGB, where 155
        // becomes 5.
        EXPECT_EQ(verlaufsoption_kodieren(wert, hls, gegen), f.byte_nachher);
        uint8_t t = 0;
        transparenz(j, t);
        // The percent maps as it does for arcs: 50 gives 128 and 100 gives 1.
        EXPECT_EQ(t, f.transparenz);
        // The dialog leaves the global drawing colour as it was.
        EXPECT_EQ(zeichenfarbe, 0x123456);
    }
    // 100 % shows as 100 again; Cancel leaves element and switches.
    const int32_t i = lebend(art_verlauf);
    verlaufhls = 0;
    bei_dialog<TVerlaufinformation>([](TVerlaufinformation &d) {
        EXPECT_EQ(d.SpinEdit2->value(), 100);
        d.vHLS->click();
        druecken(d, "BitBtn2");
    });
    oeffnen(i);
    EXPECT_EQ(verlaufhls, 0);
}

TEST_F(Elementinfo, GruppeUnveraendertHoeheSkaliertUndWand)
{
    // A 20 by 10 triangle, grouped under the name "Schrank".
    const int32_t l = polygon({{0, 0}, {20, 0}, {20, -10}});
    auswahlmarke_setzen(l, 1);
    auswahlvorhanden = 1;
    neuergruppenname = QStringLiteral("Schrank");
    auswahl_gruppieren();
    alles_abwaehlen();
    int32_t g = lebend(art_gruppenanfang);
    const int8_t vorher = undostufe;
    bei_dialog<TGruppeninformation>([](TGruppeninformation &d) {
        EXPECT_EQ(d.Name->text(), QStringLiteral("Schrank"));
        EXPECT_EQ(d.breite->text(), QStringLiteral("20"));
        druecken(d, "BitBtn1");
    });
    oeffnen(g);
    // An unchanged OK makes no undo step for a group.
    EXPECT_EQ(undostufe, vorher);
    bei_dialog<TGruppeninformation>([](TGruppeninformation &d) {
        // Focus and the entered signal mark hoehe as the field being edited, as entering it by
        // hand would.
        d.hoehe->setFocus();
        emit d.hoehe->entered();
        d.hoehe->setText(QStringLiteral("20"));
        d.x1->setText(QStringLiteral("5"));
        druecken(d, "BitBtn1");
    });
    oeffnen(g);
    EXPECT_EQ(undostufe, vorher + 1);
    g = lebend(art_gruppenanfang);
    // The bounds are recomputed before the frame is read.
    gruppengrenzen_berechnen(g);
    double a, b, c, e;
    gruppenrahmen(g, a, b, c, e);
    // x1 5 moves the left edge, and height 10 to 20 doubles the width from 20 to 40.
    EXPECT_NEAR(a, 5, 1e-9);
    EXPECT_NEAR(c - a, 40, 1e-9); // uniform by the height's factor 2
    EXPECT_NEAR(e - b, 20, 1e-9);
    gruppenname_setzen(g, QStringLiteral("Mauerlinien"));
    bei_dialog<TGruppeninformation>([](TGruppeninformation &d) {
        // A group named "Mauerlinien" shows as "Wand", with its name field and Button1 disabled,
        // and OK keeps the stored name.
        EXPECT_EQ(d.Name->text(), QStringLiteral("Wand"));
        EXPECT_FALSE(d.Name->isEnabled());
        EXPECT_FALSE(d.Button1->isEnabled());
        d.x1->setText(QStringLiteral("6"));
        druecken(d, "BitBtn1");
    });
    oeffnen(g);
    QString name;
    gruppenname_lesen(lebend(art_gruppenanfang), name);
    EXPECT_EQ(name, QStringLiteral("Mauerlinien"));
}

TEST_F(Elementinfo, BitmapProportionenWinkelUndUnterebene)
{
    // Names for sublayers 1 and 2 fill the list that the sublayer box offers.
    unterebenennamen[1][1] = QStringLiteral("eins");
    unterebenennamen[1][2] = QStringLiteral("zwei");
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    undoschritt_beginnen();
    bitmap_anlegen(0, bild, 0, 0, 40, 0, 0, 20, 0);
    const int32_t i = stempeln();
    bei_dialog<TBitmapinformation>([](TBitmapinformation &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Bitmapinformation"));
        // With CheckBox1 ticked, width 80 for the 40 by 20 picture gives height 40.
        EXPECT_TRUE(d.CheckBox1->isChecked());
        EXPECT_EQ(d.Aufloesung->text(), QStringLiteral("Auflösung: 40*20 Pixel"));
        EXPECT_TRUE(d.EbenenBox->isEnabled());
        d.breite->setFocus();
        d.breite->setText(QStringLiteral("80"));
        emit d.breite->exited();
        EXPECT_EQ(d.hoehe->text(), QStringLiteral("40,000"));
        d.winkel1->setText(QStringLiteral("30"));
        // winkel2 follows winkel1 at 270 more: 30 gives 300.
        emit d.winkel1->textEdited(d.winkel1->text());
        EXPECT_EQ(d.winkel2->text(), QStringLiteral("300,000"));
        // Entry 1 of the box is sublayer 2, which also becomes the active sublayer.
        d.EbenenBox->setCurrentIndex(1);
        druecken(d, "BitBtn1");
    });
    oeffnen(i);
    EXPECT_EQ(aktiveunterebene, 2);
    const int32_t j = lebend(art_bitmap);
    uint8_t unter = 0;
    unterebene(j, unter);
    EXPECT_EQ(unter, 2);
    double p[6];
    bitmapecken(j, p[0], p[1], p[2], p[3], p[4], p[5]);
    // The first edge keeps its length 80 after the turn of 30, and its y of -40 is −80 · sin 30°.
    EXPECT_NEAR(std::hypot(p[2], p[3]), 80, 1e-3);
    EXPECT_NEAR(p[3], -40, 1e-3); // W1 30: up and to the right
}

TEST_F(Elementinfo, FlaechenschaetzungUndMetafile)
{
    QImage bild(10, 10, QImage::Format_RGB32);
    bild.fill(Qt::white);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            bild.setPixel(x, y, qRgb(0, 0, 255));
    // Half the pixels are blue, on a 100 by 40 area: 4000 × 50/100 = 2000.
    EXPECT_DOUBLE_EQ(flaechenschaetzung(bild, 100, 40), 2000);
    bild.setPixel(0, 9, qRgb(0, 0, 0)); // black corner: the 49 white ones count
    EXPECT_DOUBLE_EQ(flaechenschaetzung(bild, 100, 40), 1960);
    bild.setPixel(1, 9, qRgb(0, 0, 0));
    // A second black pixel leaves 48: 4000 × 48/100 = 1920.
    EXPECT_DOUBLE_EQ(flaechenschaetzung(bild, 100, 40), Round(4000.0 * 48 / 100));
    // An empty image gives -1.
    EXPECT_DOUBLE_EQ(flaechenschaetzung(QImage(), 100, 40), -1);

    // With this flag the picture dialog becomes the area-fill one, which shows the estimated area.
    flaechenfuellungaktiv = 1;
    undoschritt_beginnen();
    bitmap_anlegen(0, bild, 0, 0, 10, 0, 0, 10, 0);
    const int32_t f = stempeln();
    bei_dialog<TBitmapinformation>([](TBitmapinformation &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Flächenfüllungsinformation"));
        EXPECT_FALSE(d.Flaeche->isHidden());
        EXPECT_TRUE(d.Flaeche->text().startsWith(QStringLiteral("Fläche (geschätzt): ca. ")));
        EXPECT_TRUE(d.CheckBox2->isHidden());
        druecken(d, "BitBtn2");
    });
    oeffnen(f);

    // A metafile with a 2880 by 1440 frame is placed as a 30 by 30 square; the height below
    // follows the frame, not the square.
    const QByteArray wmf = TWmfSchreiber(0, 0, 2880, 1440).rechteck(0, 0, 2880, 1440).fertig();
    undoschritt_beginnen();
    metafile_anlegen(0, wmf, 0, 0, 30, 0, 0, 30);
    const int32_t m = stempeln();
    bei_dialog<TBitmapinformation>([](TBitmapinformation &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Metafileinformation"));
        EXPECT_TRUE(d.Aufloesung->text().isEmpty());
        EXPECT_TRUE(d.CheckBox2->isHidden());
        d.breite->setFocus();
        d.CheckBox1->setChecked(true);
        d.breite->setText(QStringLiteral("60"));
        emit d.breite->exited();
        EXPECT_EQ(d.hoehe->text(), QStringLiteral("30,000")); // the metafile is twice as wide
        druecken(d, "BitBtn2");
    });
    oeffnen(m);
}

} // namespace
