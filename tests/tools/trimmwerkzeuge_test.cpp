// The trim tools driven on the real drawing surface: two picks on lines, circles and arcs trim,
// fillet, chamfer, divide, close and cut them; every change goes with one undo and comes back
// with one redo, and the cross-hair between the picks leaves no trace.
#include "oberflaechentest.h"

#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/werkzeugoptionen.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "tools/trimmwerkzeuge.h"

#include <QRadioButton>

#include <cmath>
#include <functional>

namespace {

// Holds one line's two end points; the defaulted == compares all four doubles exactly, so
// EXPECT_EQ on vectors of Linie needs the same points in the same order.
struct Linie {
    double x1, y1, x2, y2;
    bool operator==(const Linie &) const = default;
};

// Lets googletest print a Linie as "(x1,y1)-(x2,y2)" in failure messages instead of raw bytes.
std::ostream &operator<<(std::ostream &o, const Linie &l)
{
    return o << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

// Reads the end points of object i through linienpunkte into a zeroed Linie.
Linie linie_von(int32_t i)
{
    Linie l{};
    linienpunkte(i, l.x1, l.y1, l.x2, l.y2);
    return l;
}

// Centre, two radii, and start angle, end angle and turn of an arc, with the angles in degrees as
// the tests below use them.
struct Bogen {
    double mx, my, rx, ry;
    float start, ende, drehung;
};

Bogen bogen_von(int32_t i)
{
    Bogen b{};
    bogendaten(i, b.mx, b.my, b.rx, b.ry, b.start, b.ende, b.drehung);
    return b;
}

// Runs each test on a fresh surface with its own undo step; the helpers create objects, pick a
// tool and read back the living lines.
class Trimmwerkzeuge : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // Each message is counted and answered with mrOk, so a tool that reports something goes on
        // at once and the test can check how many messages came.
        meldungshaken_setzen([this](const TMeldung &) {
            ++meldungen;
            return int(mrOk);
        });
        // The tool options are set to 0 here, so each test starts with them off, whatever an
        // earlier test left.
        beidetrimmen = mehrfachtrimmen = kreisebeidetrimmen = 0;
        abrundungsmodus = fasenmodus = 0;
        trimmlinienanzahl = 0;
        // Every drawing starts with its own undo step, so that undo can go back to it.
        undoschritt_beginnen();
    }
    void TearDown() override
    {
        // The hook is removed first, because its lambda holds this, which does not outlive the
        // test.
        meldungshaken_setzen(nullptr);
        // MehrfachlisteHaeltTausend leaves the list count at 1000; it is cleared before the base
        // teardown runs.
        trimmlinienanzahl = 0;
        OberflaechenTest::TearDown();
    }

    // Records the current object count and undo level as the undo state of the object just made,
    // and returns objektanzahl, which the tests use as that object's number.
    int32_t stempeln()
    {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    int32_t linie(double x1, double y1, double x2, double y2, int32_t farbe = 0)
    {
        linie_anlegen(farbe, x1, y1, x2, y2);
        return stempeln();
    }
    int32_t bogen(double mx, double my, double rx, double ry, float s, float e, float d = 0)
    {
        bogen_anlegen(0, mx, my, rx, ry, s, e, d);
        return stempeln();
    }
    // Selects the tool, sets phase 1 (waiting for the first pick) and draws once, so the following
    // clicks reach the tool.
    void werkzeug(TWerkzeugcode code)
    {
        werkzeugcode = code;
        phase_setzen(1);
        fenster->Figurzeichnen();
    }
    // The lines come in the order lebende_der_art returns them, so expected vectors must keep that
    // order.
    std::vector<Linie> linien() const
    {
        std::vector<Linie> v;
        for (int32_t i : lebende_der_art(art_linie))
            v.push_back(linie_von(i));
        return v;
    }
    // Undo gives vorher back, redo nachher.
    void undo_redo(const std::vector<Linie> &vorher)
    {
        // The state after the change and the arc count are taken before undo, so redo can be
        // checked against them.
        const std::vector<Linie> nachher = linien();
        const size_t boegen = lebende_der_art(art_bogen).size();
        rueckgaengig();
        EXPECT_EQ(linien(), vorher);
        wiederherstellen();
        EXPECT_EQ(linien(), nachher);
        EXPECT_EQ(lebende_der_art(art_bogen).size(), boegen);
    }

    int meldungen = 0;
};

} // namespace

// With beide 0 only the first picked line is cut at the crossing (300, 200), keeping the part with
// the pick: 100..400 becomes 100..300. With beide 1 the second line is cut too, keeping the picked
// side: y 100..300 becomes 100..200.
TEST_F(Trimmwerkzeuge, LinienTrimmenErsteUndBeide)
{
    struct Fall {
        uint8_t beide;
        Linie erste, zweite;
    };
    for (const Fall &f : {Fall{0, {100, 200, 300, 200}, {300, 100, 300, 300}},
                          Fall{1, {100, 200, 300, 200}, {300, 100, 300, 200}}}) {
        SCOPED_TRACE(int(f.beide));
        leeren();
        undoschritt_beginnen();
        linie(100, 200, 400, 200);
        linie(300, 100, 300, 300);
        const std::vector<Linie> vorher = linien();
        beidetrimmen = f.beide;
        werkzeug(101);
        klick(150, 200);
        // One pick moves the tool to phase 2; the second finishes the trim and goes back to phase
        // 1.
        EXPECT_EQ(aktuelle_phase(), 2);
        klick(300, 150);
        EXPECT_EQ(aktuelle_phase(), 1);
        EXPECT_EQ(linien(), (std::vector<Linie>{f.erste, f.zweite}));
        undo_redo(vorher);
    }
}

// In both cases the first line must end at x = 300, against a short line from y 0 to 50 that the
// test expects to cut y = 200 anyway, or against the left edge of a polygon.
TEST_F(Trimmwerkzeuge, ErsteGegenEndlosHilfslinieUndPolygonkante)
{
    for (const bool polygon : {false, true}) {
        SCOPED_TRACE(polygon);
        leeren();
        undoschritt_beginnen();
        const int32_t l = linie(100, 200, 400, 200);
        if (polygon) {
            // The polygon is built from the global point list, so the three corners are written
            // there and counted before polygon_anlegen.
            punktanzahl = 0;
            for (auto [x, y] : {std::pair{300.0, 100.0}, {300.0, 300.0}, {350.0, 300.0}}) {
                punktlistex[size_t(punktanzahl)] = x;
                punktlistey[size_t(punktanzahl)] = y;
                ++punktanzahl;
            }
            polygon_anlegen(0);
            stempeln();
        } else {
            linienstil = 61;
            linie(300, 0, 300, 50);
            // The style is set back, so later lines in this loop are not drawn with style 61.
            linienstil = 1;
        }
        werkzeug(101);
        klick(150, 200);
        klick(300, polygon ? 150 : 20);
        EXPECT_EQ(linie_von(l), (Linie{100, 200, 300, 200}));
    }
}

// Parallel lines have no crossing: exactly one message, and both lines stay as they were.
TEST_F(Trimmwerkzeuge, ParalleleLinienMeldenUndAendernNichts)
{
    linie(100, 200, 400, 200);
    linie(100, 300, 400, 300);
    const std::vector<Linie> vorher = linien();
    werkzeug(101);
    klick(150, 200);
    klick(150, 300);
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(linien(), vorher);
}

// Mode 0 keeps both lines, mode 1 cuts only the first, mode 2 cuts both. A fillet of radius 20
// ends the lines at 280 and 220. A chamfer of length 20 cuts each by 20/√2 ≈ 14.14, since √2 ·
// 14.14 = 20.
TEST_F(Trimmwerkzeuge, AbrundenUndBefasenNachModus)
{
    struct Fall {
        TWerkzeugcode code;
        uint8_t modus;
        Linie erste, zweite;
        TObjektart neu;
    };
    // The corner (300, 200) of a horizontal and a vertical line, radius and length 20.
    const Fall faelle[] = {
        {102, 0, {100, 200, 300, 200}, {300, 400, 300, 200}, art_bogen},
        {102, 1, {100, 200, 280, 200}, {300, 400, 300, 200}, art_bogen},
        {102, 2, {100, 200, 280, 200}, {300, 400, 300, 220}, art_bogen},
        {103, 2, {100, 200, 300 - 20 / std::sqrt(2.0), 200}, {300, 400, 300, 200 + 20 / std::sqrt(2.0)}, art_linie},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.code * 10 + f.modus);
        leeren();
        undoschritt_beginnen();
        const int32_t a = linie(100, 200, 300, 200);
        const int32_t b = linie(300, 400, 300, 200);
        const std::vector<Linie> vorher = linien();
        // Both options are set together, because only the tool under test reads its own pair.
        abrundungsradius = fasenlaenge = 20;
        abrundungsmodus = fasenmodus = f.modus;
        werkzeug(f.code);
        klick(150, 200);
        klick(300, 350);
        (void)a;
        (void)b;
        const std::vector<int32_t> alle = lebende();
        ASSERT_EQ(alle.size(), 3u);
        // The new element comes right behind the first line.
        EXPECT_EQ(objektart(alle[1]), f.neu);
        const Linie erste = linie_von(alle[0]), zweite = linie_von(alle[2]);
        // Only the end points are checked: the lines meet at their second points, so only those
        // move.
        EXPECT_NEAR(erste.x2, f.erste.x2, 1e-6);
        EXPECT_NEAR(erste.y2, f.erste.y2, 1e-6);
        EXPECT_NEAR(zweite.x2, f.zweite.x2, 1e-6);
        EXPECT_NEAR(zweite.y2, f.zweite.y2, 1e-6);
        if (f.neu == art_bogen)
            EXPECT_NEAR(bogen_von(alle[1]).rx, 20, 1e-6);
        // A single undo removes the new element and restores both lines.
        rueckgaengig();
        EXPECT_EQ(linien(), vorher);
        EXPECT_TRUE(lebende_der_art(art_bogen).empty());
    }
}

// A change of the first line undone: the fillet's undo step frees the changed version in
// front of both lines, and the arc still comes right behind the first line, which the picks
// name after the step as before it.
TEST_F(Trimmwerkzeuge, AbrundenNachRueckgaengigerAenderung)
{
    const int32_t a = linie(100, 200, 300, 200);
    linie(300, 400, 300, 200);
    // Selected, prepared for change, moved to y 210, and then undone, so the first line is back in
    // its old place.
    auswahlmarke_setzen(a, 1);
    aenderung_vorbereiten();
    linienpunkte_setzen(a, 100, 210, 300, 210);
    alles_abwaehlen();
    rueckgaengig();
    const std::vector<Linie> vorher = linien();
    ASSERT_EQ(vorher, (std::vector<Linie>{{100, 200, 300, 200}, {300, 400, 300, 200}}));
    // Three objects for two visible lines: the undone change still takes a slot.
    ASSERT_EQ(objektanzahl, 3);
    abrundungsradius = 20;
    abrundungsmodus = 0;
    werkzeug(102);
    klick(150, 200);
    klick(300, 350);
    const std::vector<int32_t> alle = lebende();
    ASSERT_EQ(alle.size(), 3u);
    EXPECT_EQ(objektart(alle[0]), art_linie);
    EXPECT_EQ(objektart(alle[1]), art_bogen);
    EXPECT_EQ(objektart(alle[2]), art_linie);
    EXPECT_EQ(linie_von(alle[0]), vorher[0]);
    EXPECT_EQ(linie_von(alle[2]), vorher[1]);
    EXPECT_NEAR(bogen_von(alle[1]).rx, 20, 1e-6);
    rueckgaengig();
    EXPECT_EQ(linien(), vorher);
    EXPECT_TRUE(lebende_der_art(art_bogen).empty());
}

// Fault: the old code deleted the whole selection with the divided line.
TEST_F(Trimmwerkzeuge, TeilenErsetztNurDieLinieInIhrenAttributen)
{
    // FSpinEdit10 holds the piece count: 5 pieces turn 100..600 into five lines of 100 each. The
    // other, selected line must stay as the first one.
    const int32_t andere = linie(100, 400, 300, 400);
    // The drawing colour and style differ from the line's own colour 0x0000FF, style 4 and pen 5,
    // so the check below shows the pieces take the line's attributes.
    zeichenfarbe = 0x00FF00;
    linienstil = 3;
    const int32_t l = linie(100, 200, 600, 200, 0x0000FF);
    linienstil_setzen(l, 4);
    stift_setzen(l, 5);
    linienstil = 1;
    zeichenfarbe = 0;
    auswahlmarke_setzen(andere, 1);
    const std::vector<Linie> vorher = linien();
    element_wert_setzen(QStringLiteral("FSpinEdit10"), 5);
    werkzeug(123);
    klick(300, 200);
    EXPECT_EQ(aktuelle_phase(), 1);
    std::vector<Linie> erwartet{{100, 400, 300, 400}};
    for (int k = 0; k < 5; ++k)
        erwartet.push_back({100.0 + 100 * k, 200, 200.0 + 100 * k, 200});
    EXPECT_EQ(linien(), erwartet);
    // Only the pieces at y 200 are checked; the other line keeps its own.
    for (int32_t i : lebende_der_art(art_linie)) {
        if (linie_von(i).y1 != 200)
            continue;
        int32_t farbe = 0;
        int16_t stil = 0;
        uint8_t st = 0;
        objektfarbe(i, farbe);
        objektlinienstil(i, stil);
        stift(i, st);
        EXPECT_EQ(farbe, 0x0000FF);
        EXPECT_EQ(stil, 4);
        EXPECT_EQ(st, 5);
    }
    // Dividing must not change the global drawing colour and style.
    EXPECT_EQ(zeichenfarbe, 0);
    EXPECT_EQ(linienstil, 1);
    undo_redo(vorher);
}

TEST_F(Trimmwerkzeuge, BogenZumVollkreisBehaeltDrehung)
{
    bogen(300, 300, 80, 40, 10, 100, 30);
    werkzeug(125);
    // A point on the arc: parameter 55 degrees of the turned ellipse.
    const double t = 55 * M_PI / 180, d = 30 * M_PI / 180;
    const double ex = 80 * std::cos(t), ey = 40 * std::sin(t);
    klick(int(std::lround(300 + ex * std::cos(d) - ey * std::sin(d))),
          int(std::lround(300 - (ex * std::sin(d) + ey * std::cos(d)))));
    const std::vector<int32_t> b = lebende_der_art(art_bogen);
    ASSERT_EQ(b.size(), 1u);
    const Bogen g = bogen_von(b[0]);
    // The whole ellipse comes back as a span of 360 while the turn of 30 stays.
    EXPECT_FLOAT_EQ(g.ende - g.start, 360);
    EXPECT_FLOAT_EQ(g.drehung, 30);
    rueckgaengig();
    const Bogen alt = bogen_von(lebende_der_art(art_bogen)[0]);
    EXPECT_FLOAT_EQ(alt.start, 10);
    EXPECT_FLOAT_EQ(alt.ende, 100);
}

TEST_F(Trimmwerkzeuge, TeilstueckAusLinie)
{
    struct Fall {
        const char *name;
        bool aendern;
        QPoint a, b;
        std::vector<Linie> erwartet;
    };
    // RadioButton7 deletes the part between the clicks; RadioButton8 keeps it as a separate line,
    // added last. The click order does not matter: 300 then 200 gives the same cut.
    const Fall faelle[] = {
        {"Löschen", false, {200, 200}, {300, 200}, {{100, 200, 200, 200}, {300, 200, 500, 200}}},
        {"Ändern", true, {300, 200}, {200, 200}, {{100, 200, 200, 200}, {300, 200, 500, 200}, {200, 200, 300, 200}}},
        // A click past the end is held to the end: one outer piece, nothing beyond the line.
        {"Über das Ende", false, {400, 200}, {501, 201}, {{100, 200, 400, 200}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        undoschritt_beginnen();
        linie(100, 200, 500, 200, 0x0000FF);
        const std::vector<Linie> vorher = linien();
        element<QRadioButton>(f.aendern ? "RadioButton8" : "RadioButton7")->setChecked(true);
        // The kept part takes this drawing colour, not the line's 0x0000FF.
        zeichenfarbe = 0x00FF00;
        werkzeug(126);
        klick(f.a.x(), f.a.y());
        klick(f.b.x(), f.b.y());
        EXPECT_EQ(linien(), f.erwartet);
        if (f.aendern) {
            int32_t farbe = 0;
            objektfarbe(lebende().back(), farbe);
            EXPECT_EQ(farbe, 0x00FF00);
        }
        undo_redo(vorher);
    }
}

TEST_F(Trimmwerkzeuge, TeilstueckAusKreis)
{
    // Clicks at (400, 300) and (300, 200) lie at 0° and 90°, since the screen y grows downward.
    bogen(300, 300, 100, 100, 0, 360);
    werkzeug(127);
    klick(400, 300); // 0 degrees
    klick(300, 200); // 90 degrees
    const std::vector<int32_t> b = lebende_der_art(art_bogen);
    ASSERT_EQ(b.size(), 1u);
    const Bogen g = bogen_von(b[0]);
    // What remains runs from the second click counter-clockwise to the first.
    EXPECT_NEAR(g.start, 90, 1e-3);
    EXPECT_NEAR(g.ende, 360, 1e-3);
    rueckgaengig();
    // Only the end angle is checked after undo; it is back at 360.
    EXPECT_NEAR(bogen_von(lebende_der_art(art_bogen)[0]).ende, 360, 1e-3);

    // An ellipse stays as it is.
    leeren();
    undoschritt_beginnen();
    // The same object e is still the only one left, so nothing was replaced.
    const int32_t e = bogen(300, 300, 100, 50, 0, 360);
    werkzeug(127);
    klick(400, 300);
    klick(300, 250);
    ASSERT_EQ(lebende().size(), 1u);
    EXPECT_EQ(lebende()[0], e);
}

// Four lines at y 100..250 cross x = 300. Picking a line again takes it off the list, so only y
// 100 and 200 stay listed. The right click on the vertical line trims them in one step.
TEST_F(Trimmwerkzeuge, MehrfachTrimmenSammeltUndTrimmtInEinemSchritt)
{
    for (int k = 0; k < 4; ++k)
        linie(100, 100 + 50 * k, 400, 100 + 50 * k);
    linie(300, 50, 300, 350);
    const std::vector<Linie> vorher = linien();
    mehrfachtrimmen = 1;
    werkzeug(101);
    klick(150, 100);
    klick(150, 150);
    klick(150, 200);
    klick(150, 150); // again: leaves the list
    // Collecting picks does not move the tool on; it stays in phase 1.
    EXPECT_EQ(trimmlinienanzahl, 2);
    EXPECT_EQ(aktuelle_phase(), 1);
    rechtsklick(300, 300);
    EXPECT_EQ(trimmlinienanzahl, 0);
    EXPECT_EQ(linien(), (std::vector<Linie>{{100, 100, 300, 100},
                                            {100, 150, 400, 150},
                                            {100, 200, 300, 200},
                                            {100, 250, 400, 250},
                                            {300, 50, 300, 350}}));
    undo_redo(vorher);
}

TEST_F(Trimmwerkzeuge, MehrfachlisteHaeltTausend)
{
    mehrfachtrimmen = 1;
    werkzeugcode = 101;
    // Slots 1..1000 hold another object's number, so the list is full and l is not in it.
    const int32_t l = linie(100, 100, 400, 100);
    trimmlinienanzahl = 1000;
    for (uint16_t k = 1; k <= 1000; ++k)
        trimmlinien[k] = {double(l + 1), 0, 0, 1};
    klick(150, 100);
    EXPECT_EQ(trimmlinienanzahl, 1000);
    // A pick on l with a full list neither adds it nor writes over the last slot.
    EXPECT_NE(int32_t(trimmlinien[1000].objekt), l);
}

TEST_F(Trimmwerkzeuge, FadenkreuzLoeschtSichGenau)
{
    linie(100, 200, 400, 200);
    linie(300, 100, 300, 300);
    werkzeug(101);
    // The picture at (50, 50) is taken before the mouse reaches a line.
    bewegen(50, 50);
    const QImage vorher = bildschirm();
    bewegen(150, 200);
    EXPECT_NE(bildschirm(), vorher);
    klick(150, 200);
    // Timer5 is stopped, so only the moves below change the screen between the grabs.
    fenster->Timer5->stop();
    fenster->Figurzeichnen();
    bewegen(250, 250);
    const QImage dort = bildschirm();
    bewegen(260, 280);
    EXPECT_NE(bildschirm(), dort);
    bewegen(250, 250);
    // Going back to (250, 250) gives exactly the earlier picture, so the cross-hair at (260, 280)
    // left no pixels behind.
    EXPECT_EQ(bildschirm(), dort);
    // Erasing twice erases once: the picture without the cross-hair.
    trimmvorschau_loeschen();
    const QImage ohne = bildschirm();
    trimmvorschau_loeschen();
    EXPECT_EQ(bildschirm(), ohne);
    // A redraw after erasing does not bring the cross-hair back.
    fenster->Figurzeichnen();
    EXPECT_EQ(bildschirm(), ohne);
    // Aborting drops the first pick and sets the tool back to phase 1.
    TFenster::funktionsabbruch();
    EXPECT_EQ(aktuelle_phase(), 1);
}
