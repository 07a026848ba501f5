// Trim, fillet and chamfer on picked lines, circles and arcs.
#include "speichertest.h"

#include "testhilfen.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "tools/trimmen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "render/objektfang.h"
#include "tools/schnittpunkte.h"

#include <cmath>
#include <vector>

namespace {

class Trimmen : public SpeicherTest {
protected:
    // Each test starts from the base fixture's fresh state; the option globals are reset both
    // before and after, so values a test sets, such as fillet mode 2 or a turned coordinate
    // system, cannot reach the next test.
    void SetUp() override
    {
        SpeicherTest::SetUp();
        systemtexte_laden();
        optionen_zuruecksetzen();
    }
    void TearDown() override
    {
        optionen_zuruecksetzen();
        SpeicherTest::TearDown();
    }
    // The trim options are globals that survive between tests. Radius and chamfer length return to
    // 5 and the user coordinate system to 0 degrees, so a test that does not set them works on an
    // unturned corner with a 5-unit fillet or chamfer.
    static void optionen_zuruecksetzen()
    {
        beidetrimmen = 0;
        mehrfachtrimmen = 0;
        kreisebeidetrimmen = 0;
        abrundungsmodus = 0;
        fasenmodus = 0;
        abrundungsradius = 5;
        fasenlaenge = 5;
        koordinatensystemwinkel = 0;
        zeichenfarbe = 0;
    }
};

// End points in the order linienpunkte reports them. The checks compare in that order, so a line
// whose stored direction is reversed by a routine shows up as a mismatch.
struct Strecke {
    double x1, y1, x2, y2;
};

Strecke strecke(int32_t i)
{
    Strecke s{};
    linienpunkte(i, s.x1, s.y1, s.x2, s.y2);
    return s;
}

// Compares coordinate by coordinate in stored order. The default tolerance of 1e-9 suits results
// that follow from exact crossings; callers whose results come from trigonometry pass a looser
// one.
void strecke_erwarten(int32_t i, Strecke e, double toleranz = 1e-9)
{
    const Strecke s = strecke(i);
    EXPECT_NEAR(s.x1, e.x1, toleranz);
    EXPECT_NEAR(s.y1, e.y1, toleranz);
    EXPECT_NEAR(s.x2, e.x2, toleranz);
    EXPECT_NEAR(s.y2, e.y2, toleranz);
}

// Fields follow the order bogendaten fills them: centre, the two radii, then start, end and
// rotation angles in degrees.
struct Bogen {
    double mx, my, rx, ry;
    float start, ende, drehung;
};

Bogen bogen(int32_t i)
{
    Bogen b{};
    bogendaten(i, b.mx, b.my, b.rx, b.ry, b.start, b.ende, b.drehung);
    return b;
}

// A circular arc (equal radii, no rotation) stamped with the current undo level and swap state 0,
// so lebende() and the trim routines treat it as a live element.
int32_t testbogen(double mx, double my, double r, float start, float ende)
{
    bogen_anlegen(0, mx, my, r, r, start, ende, 0);
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    return objektanzahl;
}

// Fills the globals the trim, fillet and chamfer routines read: the two picked elements and the
// point at which each was picked. The pick point chooses which side of a crossing is kept.
void waehlen(int32_t erstes, double x1, double y1, int32_t zweites, double x2, double y2)
{
    gefundenesobjekt = erstes;
    zweitesobjekt = zweites;
    masspunktx1 = x1;
    masspunkty1 = y1;
    masspunktx2 = x2;
    masspunkty2 = y2;
}

// A horizontal line y = 5 from x = 0 to 10 crosses the vertical x = 5 at (5, 5). Picking at x = 2
// keeps (0, 5)–(5, 5), picking at x = 8 keeps (5, 5)–(10, 5); with beidetrimmen the vertical,
// picked at y = 8, is cut to (5, 5)–(5, 10) as well.
TEST_F(Trimmen, LinienTrimmen)
{
    struct Fall {
        const char *name;
        double p1x, p1y;
        uint8_t beide;
        Strecke eins, zwei;
    };
    const Fall faelle[] = {
        {"links gewaehlt", 2, 5, 0, {0, 5, 5, 5}, {5, 0, 5, 10}},
        {"rechts gewaehlt", 8, 5, 0, {5, 5, 10, 5}, {5, 0, 5, 10}},
        {"beide", 2, 5, 1, {0, 5, 5, 5}, {5, 5, 5, 10}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Resets the store before each case, so the two lines get the same numbers in every case.
        speicher_zuruecksetzen();
        const int32_t l1 = testlinie(0, 5, 10, 5);
        const int32_t l2 = testlinie(5, 0, 5, 10);
        beidetrimmen = f.beide;
        waehlen(l1, f.p1x, f.p1y, l2, 5, 8);
        linien_trimmen();
        strecke_erwarten(l1, f.eins);
        strecke_erwarten(l2, f.zwei);
        // Neither line is left with a selection mark after the trim.
        EXPECT_EQ(auswahlmarke(l1), 0);
        EXPECT_EQ(auswahlmarke(l2), 0);
    }
}

// The line ends at x = 3, short of the vertical at x = 5. The kept part, which holds the pick at x
// = 1, is extended to the crossing rather than cut.
TEST_F(Trimmen, LinieWirdVerlaengert)
{
    const int32_t l1 = testlinie(0, 5, 3, 5);
    const int32_t l2 = testlinie(5, 0, 5, 10);
    waehlen(l1, 1, 5, l2, 5, 8);
    linien_trimmen();
    strecke_erwarten(l1, {0, 5, 5, 5});
}

// Both the parallel pair and the pair whose extensions meet exactly at the origin (y = x and y =
// −x meet at (0, 0)) give the same single error message. No element is added and both lines stay
// as they were. Modes are set to 2 so that fillet and chamfer would trim both lines if they went
// ahead.
TEST_F(Trimmen, OhneSchnittpunktDieMeldung)
{
    struct Fall {
        const char *name;
        Strecke a, b;
        void (*routine)();
    };
    const Fall faelle[] = {
        {"parallel", {0, 5, 10, 5}, {0, 8, 10, 8}, linien_trimmen},
        {"Schnitt im Nullpunkt", {-5, -5, -1, -1}, {-5, 5, -1, 1}, linien_trimmen},
        {"Abrunden parallel", {0, 5, 10, 5}, {0, 8, 10, 8}, abrunden},
        {"Befasen im Nullpunkt", {-5, -5, -1, -1}, {-5, 5, -1, 1}, befasen},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        speicher_zuruecksetzen();
        abrundungsmodus = 2;
        fasenmodus = 2;
        const int32_t l1 = testlinie(f.a.x1, f.a.y1, f.a.x2, f.a.y2);
        const int32_t l2 = testlinie(f.b.x1, f.b.y1, f.b.x2, f.b.y2);
        waehlen(l1, f.a.x1, f.a.y1, l2, f.b.x1, f.b.y1);
        // Collects every message shown while it exists, so the count below covers only the routine
        // under test.
        MeldungsRecorder meldungen;
        f.routine();
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].text,
                  QStringLiteral("Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden."));
        EXPECT_EQ(meldungen.meldungen()[0].typ, mtError);
        EXPECT_EQ(objektanzahl, 2);
        strecke_erwarten(l1, f.a);
        strecke_erwarten(l2, f.b);
    }
}

// The corner of the examples: (30, 10)–(10, 10) and (10, 10)–(10, 30), picked away from it.
struct Ecke {
    int32_t l1, l2;
};

Ecke ecke_anlegen()
{
    Ecke e{testlinie(30, 10, 10, 10), testlinie(10, 10, 10, 30)};
    waehlen(e.l1, 25, 10, e.l2, 10, 25);
    return e;
}

// The live elements with their kinds and end points (arcs: centre and radius), in order.
struct Lebend {
    TObjektart art;
    double a, b, c, d;
};

// Live means an undo state from 1 up to the current level; deleted and undone elements are
// skipped. Element numbers give the order, so the expected lists also tell where a new element was
// inserted.
std::vector<Lebend> lebende()
{
    std::vector<Lebend> l;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (undozustand(i) <= 0 || undozustand(i) > undostufe)
            continue;
        if (objektart(i) == art_bogen) {
            const Bogen b = bogen(i);
            l.push_back({art_bogen, b.mx, b.my, b.rx, b.ry});
        } else {
            const Strecke s = strecke(i);
            l.push_back({objektart(i), s.x1, s.y1, s.x2, s.y2});
        }
    }
    return l;
}

void lebende_erwarten(const std::vector<Lebend> &erwartet)
{
    // The size is checked with ASSERT, so a count mismatch stops before any element is indexed.
    const std::vector<Lebend> l = lebende();
    ASSERT_EQ(l.size(), erwartet.size());
    for (size_t k = 0; k < l.size(); ++k) {
        EXPECT_EQ(l[k].art, erwartet[k].art) << k;
        EXPECT_NEAR(l[k].a, erwartet[k].a, 1e-4) << k;
        EXPECT_NEAR(l[k].b, erwartet[k].b, 1e-4) << k;
        EXPECT_NEAR(l[k].c, erwartet[k].c, 1e-4) << k;
        EXPECT_NEAR(l[k].d, erwartet[k].d, 1e-4) << k;
    }
}

TEST_F(Trimmen, Abrunden)
{
    struct Fall {
        uint8_t modus;
        float drehung;
        Strecke eins, zwei;
    };
    const Fall faelle[] = {
        {0, 0, {30, 10, 10, 10}, {10, 10, 10, 30}},
        {1, 0, {30, 10, 15, 10}, {10, 10, 10, 30}},
        {2, 0, {30, 10, 15, 10}, {10, 30, 10, 15}},
        {2, 30, {30, 10, 15, 10}, {10, 30, 10, 15}}, // the user coordinate system plays no part
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "Modus " << int(f.modus) << ", Drehung " << f.drehung);
        speicher_zuruecksetzen();
        testlinie(0, 100, 50, 100);
        ecke_anlegen();
        testlinie(0, 200, 50, 200);
        const std::vector<Lebend> vorher = lebende();
        abrundungsmodus = f.modus;
        abrundungsradius = 5;
        koordinatensystemwinkel = f.drehung;
        std::vector<int32_t> gezeichnet;
        fenster.beim.objektzeichnen = [&](int32_t i, uint8_t blit) {
            EXPECT_EQ(blit, 1);
            gezeichnet.push_back(i);
        };
        // Whatever the mode, the fillet is exactly one undo step.
        const int8_t stufe = undostufe;
        abrunden();
        EXPECT_EQ(undostufe, stufe + 1); // one step
        // The crossing left in the globals is where the two lines meet, the corner itself.
        EXPECT_NEAR(schnittpunktx, 10, 1e-12);
        EXPECT_NEAR(schnittpunkty, 10, 1e-12);
        // The angle cells end with the arc's own: start, middle and end.
        EXPECT_NEAR(bogenstartwinkel, 90, 1e-3);
        EXPECT_NEAR(bogenendwinkel, 135, 1e-3);
        EXPECT_NEAR(bogendrehwinkel, 180, 1e-3);
        // The arc stands directly behind line 1; the remembered numbers follow the lines.
        const int32_t b = gefundenesobjekt + 1;
        ASSERT_EQ(objektart(b), art_bogen);
        EXPECT_EQ(zweitesobjekt, b + 1);
        EXPECT_EQ(undozustand(b), undostufe);
        EXPECT_EQ(undotauschzustand(b), 0);
        const Bogen arc = bogen(b);
        EXPECT_NEAR(arc.start, 90, 1e-3);
        EXPECT_NEAR(arc.ende, 180, 1e-3);
        // The centre x and the radius of the fillet are left in globals as well.
        EXPECT_NEAR(kreismittex, 15, 1e-4);
        EXPECT_NEAR(abstand, 5, 1e-4);
        strecke_erwarten(gefundenesobjekt, f.eins, 1e-4);
        strecke_erwarten(zweitesobjekt, f.zwei, 1e-4);
        lebende_erwarten({{art_linie, 0, 100, 50, 100},
                          {art_linie, f.eins.x1, f.eins.y1, f.eins.x2, f.eins.y2},
                          {art_bogen, 15, 15, 5, 5},
                          {art_linie, f.zwei.x1, f.zwei.y1, f.zwei.x2, f.zwei.y2},
                          {art_linie, 0, 200, 50, 200}});
        EXPECT_EQ(gezeichnet.back(), b);
        EXPECT_EQ(gezeichnet.size(), size_t(f.modus + 1));
        // One undo brings the corner back as it was.
        rueckgaengig();
        lebende_erwarten(vorher);
    }
}

TEST_F(Trimmen, AbrundenOhneRadius)
{
    ecke_anlegen();
    abrundungsmodus = 2;
    abrundungsradius = 0;
    abrunden();
    lebende_erwarten({{art_linie, 30, 10, 10, 10}, {art_linie, 10, 30, 10, 10}});
    for (int32_t i = 1; i <= objektanzahl; ++i)
        EXPECT_NE(objektart(i), art_bogen);
}

// Collinear, overlapping lines on y = 10 have no single crossing. Unlike the parallel pair above
// they raise no message, add no element and use no undo step.
TEST_F(Trimmen, UeberlappendeLinienAendernNichts)
{
    const int32_t l1 = testlinie(10, 10, 30, 10);
    const int32_t l2 = testlinie(10, 10, 20, 10);
    waehlen(l1, 25, 10, l2, 15, 10);
    abrundungsmodus = 2;
    fasenmodus = 2;
    MeldungsRecorder meldungen;
    const int8_t stufe = undostufe;
    abrunden();
    befasen();
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_EQ(objektanzahl, 2);
    EXPECT_EQ(undostufe, stufe);
    strecke_erwarten(l1, {10, 10, 30, 10});
    strecke_erwarten(l2, {10, 10, 20, 10});
}

// A chamfer length of 7.0711 is about 5√2, the hypotenuse of legs of 5, so the chamfer runs from
// (15, 10) to (10, 15).
TEST_F(Trimmen, Befasen)
{
    struct Fall {
        uint8_t modus;
        float drehung;
        Strecke eins, zwei;
    };
    const Fall faelle[] = {
        {0, 0, {30, 10, 10, 10}, {10, 10, 10, 30}},
        {1, 0, {30, 10, 15, 10}, {10, 10, 10, 30}},
        {2, 0, {30, 10, 15, 10}, {10, 30, 10, 15}},
        {2, 30, {30, 10, 15, 10}, {10, 30, 10, 15}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "Modus " << int(f.modus) << ", Drehung " << f.drehung);
        speicher_zuruecksetzen();
        ecke_anlegen();
        const std::vector<Lebend> vorher = lebende();
        // The view is changed only after the corner is built. The chamfer still lands at the
        // expected drawing coordinates, so its conversion from view coordinates lines up with the
        // view.
        pixelgroesse = 0.5; // the new line is created from view coordinates
        ansichtlinks = -20;
        ansichtoben = 4;
        fasenmodus = f.modus;
        fasenlaenge = 7.0711;
        koordinatensystemwinkel = f.drehung;
        const int8_t stufe = undostufe;
        befasen();
        EXPECT_EQ(undostufe, stufe + 1);
        EXPECT_FLOAT_EQ(bogendrehwinkel, 270);
        const int32_t fase = gefundenesobjekt + 1;
        ASSERT_EQ(objektart(fase), art_linie);
        EXPECT_EQ(undozustand(fase), undostufe);
        lebende_erwarten({{art_linie, f.eins.x1, f.eins.y1, f.eins.x2, f.eins.y2},
                          {art_linie, 15, 10, 10, 15},
                          {art_linie, f.zwei.x1, f.zwei.y1, f.zwei.x2, f.zwei.y2}});
        // Mode 0 changes no line but is still one undoable step.
        rueckgaengig();
        lebende_erwarten(vorher);
    }
}

TEST_F(Trimmen, EigenschaftenUebernehmen)
{
    for (const bool uebernehmen : {false, true}) {
        SCOPED_TRACE(uebernehmen);
        speicher_zuruecksetzen();
        const Ecke e = ecke_anlegen();
        objektfarbe_setzen(e.l1, 0x0000FF);
        stift_setzen(e.l1, 3);
        linienstil_setzen(e.l1, 2);
        zeichenfarbe = 0x00FF00;
        zeichenstift = 1;
        linienstil = 1;
        fenster.beim.eigenschaften_uebernehmen = [&] { return uebernehmen; };
        abrunden();
        befasen();
        for (const int32_t neu : {e.l1 + 1, e.l1 + 2}) {
            int32_t farbe = 0;
            uint8_t s = 0;
            int16_t stil = 0;
            objektfarbe(neu, farbe);
            stift(neu, s);
            objektlinienstil(neu, stil);
            EXPECT_EQ(farbe, uebernehmen ? 0x0000FF : 0x00FF00);
            EXPECT_EQ(s, uebernehmen ? 3 : 1);
            EXPECT_EQ(stil, uebernehmen ? 2 : 1);
        }
        // In either case the current drawing settings are the same afterwards.
        EXPECT_EQ(zeichenfarbe, 0x00FF00);
        EXPECT_EQ(zeichenstift, 1);
        EXPECT_EQ(linienstil, 1);
    }
}

// The point of a circle at angle a.
void kreispunkt(double mx, double my, double r, double a, double &x, double &y)
{
    x = mx + r * std::cos(a * M_PI / 180);
    y = my - r * std::sin(a * M_PI / 180);
}

// Putting y = m x + c into (x − 50)² + (y − 50)² = 400 gives the quadratic with qa, qb and qc
// below; c = 12.5, and xa < xb are the two crossings. A pick before the circle keeps the start up
// to the first crossing, one behind it keeps the rest from the second, and one inside keeps the
// chord.
TEST_F(Trimmen, LinieAnKreis)
{
    // A slanted line through the circle (50, 50, r 20) and its exact crossings.
    const double m = 0.75, c = 20 - 0.75 * 10; // y = m x + c through (10, 20)
    const double qa = 1 + m * m, qb = 2 * (m * (c - 50) - 50), qc = 2500 + (c - 50) * (c - 50) - 400;
    const double wurzel = std::sqrt(qb * qb - 4 * qa * qc);
    const double xa = (-qb - wurzel) / (2 * qa), xb = (-qb + wurzel) / (2 * qa);
    const double ya = m * xa + c, yb = m * xb + c;
    struct Fall {
        const char *name;
        double px;
        Strecke ergebnis;
    };
    const Fall faelle[] = {
        {"vor dem Kreis gewaehlt", 15, {10, 20, xa, ya}},
        {"hinter dem Kreis gewaehlt", 85, {xb, yb, 90, 80}},
        {"im Kreis gewaehlt: die Sehne", 50, {xa, ya, xb, yb}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        speicher_zuruecksetzen();
        werkzeugcode = 104;
        const int32_t l = testlinie(10, 20, 90, 80);
        const int32_t k = testbogen(50, 50, 20, 0, 360);
        // Each pick lies one unit below the line.
        waehlen(l, f.px, m * f.px + c + 1, k, 50, 30);
        linieankreis_trimmen();
        ASSERT_EQ(schnittpunktanzahl, 2);
        Strecke s = strecke(l);
        // The chord's ends come in either order.
        if (std::hypot(s.x1 - f.ergebnis.x1, s.y1 - f.ergebnis.y1) > 0.5)
            s = {s.x2, s.y2, s.x1, s.y1};
        EXPECT_NEAR(s.x1, f.ergebnis.x1, 0.01);
        EXPECT_NEAR(s.y1, f.ergebnis.y1, 0.01);
        EXPECT_NEAR(s.x2, f.ergebnis.x2, 0.01);
        EXPECT_NEAR(s.y2, f.ergebnis.y2, 0.01);
    }
}

TEST_F(Trimmen, WaagerechteLinieAnKreisMitSehne)
{
    // A pick a pixel beside a horizontal line still lies between the two crossings.
    const int32_t l = testlinie(10, 50, 90, 50);
    const int32_t k = testbogen(50, 50, 20, 0, 360);
    waehlen(l, 45, 51, k, 50, 30);
    linieankreis_trimmen();
    Strecke s = strecke(l);
    EXPECT_NEAR(std::fabs(s.x1 - s.x2), 40, 0.01);
    EXPECT_NEAR(s.y1, 50, 0.01);
    EXPECT_NEAR(s.y2, 50, 0.01);
}

// The line y = 100 passes below the circle, which reaches only y = 70: no crossing, no change and
// no message.
TEST_F(Trimmen, LinieOhneSchnittBleibt)
{
    const int32_t l = testlinie(10, 100, 90, 100);
    const int32_t k = testbogen(50, 50, 20, 0, 360);
    waehlen(l, 15, 100, k, 50, 30);
    MeldungsRecorder meldungen;
    linieankreis_trimmen();
    EXPECT_EQ(schnittpunktanzahl, 0);
    strecke_erwarten(l, {10, 100, 90, 100});
    EXPECT_TRUE(meldungen.meldungen().empty());
}

// Two circles crossing at the angles 300 and 30 of the first (centre (100, 100), radius 20).
struct Kreispaar {
    int32_t k1, k2;
    double m2x, m2y;
};

// 300 and 30 degrees lie 45 degrees either side of 345, so a circle centred on that bisector
// through the point at 300 also passes through the point at 30.
Kreispaar kreispaar()
{
    double ax, ay, bx, by;
    kreispunkt(100, 100, 20, 300, ax, ay);
    kreispunkt(100, 100, 20, 30, bx, by);
    // The second centre on the bisector, 25 units out at 345 degrees.
    double m2x, m2y;
    kreispunkt(100, 100, 25, 345, m2x, m2y);
    const double r2 = std::hypot(ax - m2x, ay - m2y);
    const int32_t k1 = testbogen(100, 100, 20, 0, 360);
    const int32_t k2 = testbogen(m2x, m2y, r2, 0, 360);
    return {k1, k2, m2x, m2y};
}

// A pick at 350 keeps the arc 300 to 390, with the end written beyond 360 rather than wrapped to
// 30; a pick at 100 keeps 30 to 300. The user coordinate system at 17 degrees changes neither
// result and is left as it was.
TEST_F(Trimmen, KreiseTrimmen)
{
    struct Fall {
        double wahlwinkel;
        uint8_t beide;
        float start, ende;
    };
    const Fall faelle[] = {{350, 0, 300, 390}, {100, 0, 30, 300}, {350, 1, 300, 390}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "Wahl bei " << f.wahlwinkel << ", beide " << int(f.beide));
        speicher_zuruecksetzen();
        werkzeugcode = 105;
        kreisebeidetrimmen = f.beide;
        koordinatensystemwinkel = 17;
        const Kreispaar p = kreispaar();
        double wx, wy, w2x, w2y;
        kreispunkt(100, 100, 20, f.wahlwinkel, wx, wy);
        // Pick 2 on the far side of the second circle, outside the first.
        kreispunkt(p.m2x, p.m2y, 30, 345, w2x, w2y);
        waehlen(p.k1, wx, wy, p.k2, w2x, w2y);
        kreise_trimmen();
        // The crossings lie on whole degrees of the first circle, at the ends of two chords;
        // each counts once.
        ASSERT_EQ(schnittpunktanzahl, 2);
        const Bogen b = bogen(p.k1);
        EXPECT_NEAR(b.start, f.start, 0.1);
        EXPECT_NEAR(b.ende, f.ende, 0.1);
        EXPECT_FLOAT_EQ(koordinatensystemwinkel, 17);
        const Bogen zweiter = bogen(p.k2);
        if (f.beide) {
            // The kept part of the second circle is the one outside the first.
            EXPECT_LT(zweiter.ende - zweiter.start, 360);
            const float mitte = (zweiter.start + zweiter.ende) / 2;
            double mx, my;
            kreispunkt(p.m2x, p.m2y, zweiter.rx, mitte, mx, my);
            EXPECT_GT(std::hypot(mx - 100, my - 100), 20);
        } else {
            EXPECT_EQ(zweiter.start, 0);
            EXPECT_EQ(zweiter.ende, 360);
        }
    }
}

// Circles that do not cross leave the first one full, and so does a pair with an ellipse; the
// ellipse stays a full ellipse too.
TEST_F(Trimmen, KreiseTrimmenNurMitZweiSchnittenUndKreisen)
{
    werkzeugcode = 105;
    const int32_t k1 = testbogen(100, 100, 20, 0, 360);
    const int32_t k2 = testbogen(200, 100, 20, 0, 360); // apart
    waehlen(k1, 120, 100, k2, 180, 100);
    kreise_trimmen();
    EXPECT_EQ(bogen(k1).ende, 360);
    // An ellipse is refused.
    bogen_anlegen(0, 110, 100, 20, 10, 0, 360, 0);
    const int32_t ellipse = objektanzahl;
    undozustand_setzen(ellipse, undostufe);
    waehlen(k1, 120, 100, ellipse, 130, 100);
    kreise_trimmen();
    EXPECT_EQ(bogen(k1).ende, 360);
    EXPECT_EQ(bogen(ellipse).ende, 360);
}

// The line joins the circle points at schnitt1 and schnitt2, and the arc is picked at the angle
// wahl. The kept arc may grow to a crossing, keeps its end above its start (350 to 450) and stays
// as it is when the pick is off the arc. The line itself is never changed.
TEST_F(Trimmen, KreisAnLinie)
{
    struct Fall {
        const char *name;
        float s0, e0;
        double schnitt1, schnitt2; // the angles where the line crosses the circle
        double wahl;
        float start, ende;
    };
    const Fall faelle[] = {
        {"Viertelbogen, Wahl vor dem Schnitt", 0, 90, 45, 200, 20, 0, 45},
        {"Viertelbogen, Wahl hinter dem Schnitt", 0, 90, 45, 200, 60, 45, 90},
        {"verlaengert nach vorn", 0, 90, 120, 250, 80, 0, 120},
        {"verlaengert nach hinten", 30, 90, 10, 150, 40, 10, 90},
        // The line crosses just before the start: the arc grows back to it, not round.
        {"nahe vor dem Anfang", 0, 90, 350, 60, 20, 350, 450},
        {"ueber null", 300, 420, 10, 200, 350, 300, 370},
        {"ueber null, Wahl hinter dem Schnitt", 300, 420, 10, 200, 20, 10, 60},
        {"Wahl ausserhalb des Bogens", 0, 90, 45, 200, 180, 0, 90},
        {"Vollkreis", 0, 360, 300, 30, 350, 300, 390},
        {"Vollkreis andere Seite", 0, 360, 300, 30, 100, 30, 300},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        speicher_zuruecksetzen();
        werkzeugcode = 106;
        koordinatensystemwinkel = 30;
        const int32_t k = testbogen(100, 100, 20, f.s0, f.e0);
        double ax, ay, bx, by, wx, wy;
        kreispunkt(100, 100, 20, f.schnitt1, ax, ay);
        kreispunkt(100, 100, 20, f.schnitt2, bx, by);
        kreispunkt(100, 100, 20, f.wahl, wx, wy);
        const int32_t l = testlinie(ax, ay, bx, by);
        // The second pick is the line's first end, itself a crossing.
        waehlen(k, wx, wy, l, ax, ay);
        kreisanlinie_trimmen();
        ASSERT_EQ(schnittpunktanzahl, 2);
        const Bogen b = bogen(k);
        EXPECT_NEAR(b.start, f.start, 0.1);
        EXPECT_NEAR(b.ende, f.ende, 0.1);
        EXPECT_FLOAT_EQ(koordinatensystemwinkel, 30);
        strecke_erwarten(l, {ax, ay, bx, by});
    }
}

// The ellipse is 40 by 20 and turned by 30 degrees. Its parameters 60 and 150 are the crossings
// and 100 lies between them, so the part from 60 to 150 is kept and the rotation stays.
TEST_F(Trimmen, EllipseAnLinieImEigenenSystem)
{
    // A turned ellipse: its angles are parameter angles in its own frame.
    werkzeugcode = 106;
    bogen_anlegen(0, 100, 100, 40, 20, 0, 360, 30);
    const int32_t e = objektanzahl;
    undozustand_setzen(e, undostufe);
    // A parameter point in the ellipse's own frame, turned by 30 degrees with the y axis pointing
    // down.
    auto punkt = [](double a, double &x, double &y) {
        const double p = 40 * std::cos(a * M_PI / 180), q = -20 * std::sin(a * M_PI / 180);
        const double h = 30 * M_PI / 180;
        x = 100 + p * std::cos(h) + q * std::sin(h);
        y = 100 - p * std::sin(h) + q * std::cos(h);
    };
    double ax, ay, bx, by, wx, wy;
    punkt(60, ax, ay);
    punkt(150, bx, by);
    punkt(100, wx, wy);
    const int32_t l = testlinie(ax, ay, bx, by);
    waehlen(e, wx, wy, l, ax, ay);
    kreisanlinie_trimmen();
    const Bogen b = bogen(e);
    EXPECT_NEAR(b.start, 60, 0.1);
    EXPECT_NEAR(b.ende, 150, 0.1);
    EXPECT_FLOAT_EQ(b.drehung, 30);
}

// The vertical x = 50 from y = 10 to 150, picked at y = 120, crosses the closed rectangle at y =
// 40 and y = 80 and the curve, which lies on y = 80, once. In both cases the line is cut at y =
// 80, the crossing on the pick's side, and keeps its end at 150.
TEST_F(Trimmen, LinieAnKurve)
{
    // A polygon's edges and a Bézier curve lying on a line.
    for (const bool bezier : {false, true}) {
        SCOPED_TRACE(bezier ? "Bezier" : "Polygon");
        speicher_zuruecksetzen();
        werkzeugcode = 137;
        const int32_t l = testlinie(50, 10, 50, 150);
        if (bezier) {
            bezier_anlegen(0, 10, 80, 30, 80, 70, 80, 90, 80);
        } else {
            const double xs[] = {10, 90, 90, 10, 10}, ys[] = {40, 40, 80, 80, 40};
            for (size_t k = 0; k < 5; ++k) {
                punktlistex[k] = xs[k];
                punktlistey[k] = ys[k];
            }
            punktanzahl = 5;
            polygon_anlegen(0);
        }
        const int32_t kurve = objektanzahl;
        undozustand_setzen(kurve, undostufe);
        waehlen(l, 50, 120, kurve, 50, 80);
        linieankurve_trimmen();
        if (bezier) {
            ASSERT_EQ(schnittpunktanzahl, 1);
            strecke_erwarten(l, {50, 80, 50, 150}, 1e-6);
        } else {
            ASSERT_EQ(schnittpunktanzahl, 2);
            strecke_erwarten(l, {50, 80, 50, 150}, 1e-6);
        }
    }
}

} // namespace
