// The construction tools driven on the real drawing surface: perpendiculars, angles,
// parallels, parallelograms, division lines, bisectors, concentric arcs and tangents, as
// elements and as guide lines; one undo each, the rubber bands leave no trace, and the entry
// box of the fixed distances answers inside the click.
#include "konstruktionstest.h"
#include "oberflaechentest.h"

#include "kernel/eingabepunkte.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/werkzeugoptionen.h"
#include "platform/bedienelemente.h"
#include "view/eingabeboxen.h"
#include "tools/konstruktionswerkzeuge.h"

#include <QPushButton>

#include <cmath>
#include <functional>

TEST_F(Konstruktionswerkzeuge, LotUndWinkel)
{
    struct Fall {
        TWerkzeugcode code;
        double winkel;
        QPoint klick2;
        Linie erwartet;
    };
    // The base line runs along y = 200 and the first click lands on it at x = 110. With code 200
    // the perpendicular stands at that foot and reaches the second click's height, 80 above the
    // line or 260 below it. Code 209 at 45° runs from the foot to (210, 100): 100 across and 100
    // up.
    const Fall faelle[] = {
        {200, 0, {173, 80}, {110, 80, 110, 200}},
        {200, 0, {40, 260}, {110, 260, 110, 200}},
        {209, 45, {300, 100}, {210, 100, 110, 200}},
    };
    for (const Fall &f : faelle) {
        // Code times 1000 plus the click's x tells the cases apart, e.g. 200173, 200040, 209300.
        SCOPED_TRACE(f.code * 1000 + f.klick2.x());
        leeren();
        undoschritt_beginnen();
        linie(0, 200, 500, 200);
        element_wert_setzen(QStringLiteral("FSpinEdit6"), f.winkel);
        hilfslinienwinkel = f.winkel;
        werkzeug(f.code);
        klick(110, 200);
        EXPECT_EQ(aktuelle_phase(), 2);
        klick(f.klick2.x(), f.klick2.y());
        EXPECT_EQ(aktuelle_phase(), 1);
        // neue(1) skips the base line, so only the tool's line is left.
        const std::vector<int32_t> n = neue(1);
        ASSERT_EQ(n.size(), 1u);
        const Linie l = linie_von(n[0]);
        EXPECT_NEAR(l.x1, f.erwartet.x1, 1e-6);
        EXPECT_NEAR(l.y1, f.erwartet.y1, 1e-6);
        EXPECT_NEAR(l.x2, f.erwartet.x2, 1e-6);
        EXPECT_NEAR(l.y2, f.erwartet.y2, 1e-6);
        undo_redo(1);
    }
}

TEST_F(Konstruktionswerkzeuge, ParalleleUndParallelogramm)
{
    linie(100, 200, 150, 200);
    // The parallel through (300, 260) keeps the base line's length of 50 and lies entirely at that
    // y.
    werkzeug(201);
    klick(120, 200);
    klick(300, 260);
    std::vector<int32_t> n = neue(1);
    ASSERT_EQ(n.size(), 1u);
    Linie l = linie_von(n[0]);
    EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 50, 1e-9);
    EXPECT_NEAR(l.y1, 260, 1e-9);
    EXPECT_NEAR(l.y2, 260, 1e-9);
    undo_redo(1);

    werkzeug(204);
    klick(120, 200);
    klick(130, 300);
    // neue(2) skips the base line and the parallel, which the redo brought back; the parallelogram
    // adds three lines, the second shifted by the 10 between the two clicks' x, from 130 to 180.
    n = neue(2);
    ASSERT_EQ(n.size(), 3u);
    l = linie_von(n[1]);
    EXPECT_NEAR(l.x1, 130, 1e-9);
    EXPECT_NEAR(l.x2, 180, 1e-9);
    EXPECT_NEAR(linie_von(n[2]).x2, 150, 1e-9);
    undo_redo(2);
}

TEST_F(Konstruktionswerkzeuge, ParalleleMitFestemAbstand)
{
    struct Fall {
        const char *name;
        double feld;
        Qt::KeyboardModifiers tasten;
        QString antwort; // empty: "Abbrechen"
        bool box;
        double abstand; // 0: nothing made
    };
    const Fall faelle[] = {
        {"Feld", 5, {}, "", false, 5},
        {"Feld 0, Box", 0, {}, "7", true, 7},
        {"Feld 0, Abbrechen", 0, {}, "", true, 0},
        {"Strg öffnet die Box", 5, Qt::ControlModifier, "9", true, 9},
    };
    // Code 208 reads its fixed distance from FSpinEdit5 and 807 from FSpinEdit3; the other field
    // is set to 0 so only the tested one counts.
    for (const TWerkzeugcode code : {TWerkzeugcode(208), TWerkzeugcode(807)})
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        SCOPED_TRACE(code);
        leeren();
        undoschritt_beginnen();
        hilfsgeraden = 1;
        linie(100, 200, 400, 200);
        element_wert_setzen(QStringLiteral("FSpinEdit5"), code == 208 ? f.feld : 0);
        element_wert_setzen(QStringLiteral("FSpinEdit3"), code == 807 ? f.feld : 0);
        werkzeug(code);
        klick(200, 200);
        bewegen(250, 100);
        // The answer is armed before the last click because the box opens and closes inside it;
        // with field 5 and no Ctrl no box appears, so geoeffnet stays false.
        Boxantwort antwort(f.antwort);
        klick(250, 100, f.tasten);
        EXPECT_EQ(antwort.geoeffnet, f.box);
        EXPECT_EQ(aktuelle_phase(), 1);
        const std::vector<int32_t> n = neue(1);
        if (f.abstand == 0) {
            EXPECT_TRUE(n.empty());
            continue;
        }
        ASSERT_EQ(n.size(), 1u);
        const Linie l = linie_von(n[0]);
        // The cursor lies above the base line at y = 200, so the parallel is made at 200 minus the
        // distance, e.g. 193 for the typed 7.
        EXPECT_NEAR(l.y1, 200 - f.abstand, 1e-9);
        EXPECT_NEAR(l.y2, 200 - f.abstand, 1e-9);
        int16_t stil = 0;
        objektlinienstil(n[0], stil);
        // Line style 61 marks the guide-line code 807; code 208 makes a normal line with style 1.
        EXPECT_EQ(stil, code == 807 ? 61 : 1);
    }
}

// "Abbrechen" in the box of the concentric arcs makes nothing; OK makes the arc at the typed
// distance, which the next box proposes.
TEST_F(Konstruktionswerkzeuge, KonzentrischMitBox)
{
    for (const TWerkzeugcode code : {TWerkzeugcode(213), TWerkzeugcode(812)}) {
        SCOPED_TRACE(code);
        leeren();
        undoschritt_beginnen();
        bogen(300, 300, 50, 50);
        // The first pass cancels and makes nothing; the second types 4, and since the cursor at
        // 370 is outside the radius of 50, the arc gets radius 54.
        for (const QString &antwort : {QString(), QStringLiteral("4")}) {
            werkzeug(code);
            klick(350, 300);
            bewegen(370, 300);
            Boxantwort box(antwort);
            klick(370, 300);
            ASSERT_TRUE(box.geoeffnet);
        }
        const std::vector<int32_t> n = neue(1);
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NEAR(bogen_von(n[0]).rx, 54, 1e-9);
        werkzeug(code);
        klick(354, 300);
        bewegen(340, 300);
        Boxantwort box{QString()};
        // Ctrl opens the box even without a field value; its offered text must be the 4 typed
        // before, and the empty answer then cancels it.
        klick(340, 300, Qt::ControlModifier);
        EXPECT_EQ(box.vorschlag, QStringLiteral("4"));
    }
}

// Fault: the box kept its distance without the layer scale, the panel path with it.
TEST_F(Konstruktionswerkzeuge, AbstandBleibtZwischenParalleleUndBogenBeiMassstab)
{
    // Layer 1 at 1:50 with metres as the unit, so a typed distance is turned into drawing units
    // through both factors.
    ebenenmassstaebe[1] = 50;
    einheitenfaktor = 0.001;
    einheitenname = QStringLiteral("m");
    linie(100, 200, 400, 200);
    bogen(300, 500, 50, 50);
    werkzeug(208);
    klick(200, 200);
    bewegen(250, 100);
    {
        Boxantwort antwort(QStringLiteral("2"));
        klick(250, 100);
        ASSERT_TRUE(antwort.geoeffnet);
    }
    // neue(2) skips the base line and the arc.
    const std::vector<int32_t> n = neue(2);
    ASSERT_EQ(n.size(), 1u);
    // 2 m at 1:50 are 40 mm on the drawing.
    EXPECT_NEAR(linie_von(n[0]).y1, 160, 1e-9);
    werkzeug(213);
    klick(350, 500);
    bewegen(360, 500);
    Boxantwort antwort(QString{});
    klick(360, 500);
    ASSERT_TRUE(antwort.geoeffnet);
    // The arc tool offers the same 2 in the unit, not the 40 it became on the drawing.
    EXPECT_EQ(antwort.vorschlag, QStringLiteral("2"));
}

TEST_F(Konstruktionswerkzeuge, TeilungslinienUndTeilerprozent)
{
    // 210 with three lines: perpendiculars at 25, 50 and 75 %, as long as the second phase-2
    // click says.
    element_wert_setzen(QStringLiteral("lanzahl"), 3);
    werkzeug(210);
    klick(100, 300);
    klick(500, 300);
    // After the second click the tool switches to 211 for the length click; 25 % is 100 divided by
    // three lines plus one.
    EXPECT_EQ(werkzeugcode, 211);
    EXPECT_EQ(aktuelle_phase(), 2);
    EXPECT_DOUBLE_EQ(teilerprozent, 25);
    klick(200, 250);
    EXPECT_EQ(werkzeugcode, 210);
    const std::vector<int32_t> n = neue(0);
    ASSERT_EQ(n.size(), 3u);
    // Between x = 100 and 500, the 25, 50 and 75 % points are at 200, 300 and 400; each line runs
    // from the base at y = 300 up to the length click at 250.
    for (size_t k = 0; k < 3; ++k) {
        const Linie l = linie_von(n[k]);
        EXPECT_NEAR(l.x1, 200 + 100.0 * k, 1e-9);
        EXPECT_NEAR(l.x2, 200 + 100.0 * k, 1e-9);
        EXPECT_NEAR(l.y1, 250, 1e-9);
        EXPECT_NEAR(l.y2, 300, 1e-9);
    }
    undo_redo(0);

    // 806 with endless guide lines: made at the second click.
    hilfsgeraden = 1;
    element_wert_setzen(QStringLiteral("hlanzahl"), 2);
    werkzeug(806);
    klick(100, 300);
    klick(400, 300);
    EXPECT_EQ(aktuelle_phase(), 1);
    // neue(3) skips the three division lines; two guide lines split 100 to 400 into thirds at 200
    // and 300, made without a length click.
    const std::vector<int32_t> h = neue(3);
    ASSERT_EQ(h.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        int16_t stil = 0;
        objektlinienstil(h[k], stil);
        EXPECT_EQ(stil, 61);
        EXPECT_NEAR(linie_von(h[k]).x1, 200 + 100.0 * k, 1e-9);
        EXPECT_NEAR(linie_von(h[k]).x2, 200 + 100.0 * k, 1e-9);
    }
}

TEST_F(Konstruktionswerkzeuge, Winkelhalbierende)
{
    linie(100, 300, 500, 300);
    linie(300, 100, 300, 500);
    werkzeug(212);
    // The lines cross at (300, 300); a right arm and an upper arm enclose 90°, hence the half
    // angle of 45.
    klick(400, 300); // the arm right of the crossing
    klick(300, 200); // the arm above it
    EXPECT_EQ(aktuelle_phase(), 3);
    EXPECT_FLOAT_EQ(halbierungswinkel, 45);
    klick(350, 250);
    EXPECT_EQ(aktuelle_phase(), 4);
    klick(400, 200);
    EXPECT_EQ(aktuelle_phase(), 1);
    const std::vector<int32_t> n = neue(2);
    ASSERT_EQ(n.size(), 1u);
    const Linie l = linie_von(n[0]);
    // On the bisector every point is as far right of the crossing as it is above it.
    EXPECT_NEAR(l.x1 - 300, 300 - l.y1, 1e-6);
    EXPECT_NEAR(l.x2 - 300, 300 - l.y2, 1e-6);
    undo_redo(2);

    // Parallel lines: back to phase 1.
    leeren();
    undoschritt_beginnen();
    linie(100, 300, 500, 300);
    linie(100, 400, 500, 400);
    werkzeug(212);
    klick(200, 300);
    klick(200, 400);
    // Parallel lines have no crossing, so the tool gives up after the second arm and sets
    // blinkenbeenden.
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(blinkenbeenden, 1);
}

TEST_F(Konstruktionswerkzeuge, KonzentrischeBoegen)
{
    struct Fall {
        const char *name;
        TWerkzeugcode code;
        double rx, ry;
        int cursor; // x of the cursor, the centre at (300, 300)
        double feld;
        double neux, neuy; // 0: nothing made
    };
    // The first click lands on the arc at centre x plus rx. Without a field value the new arc
    // passes through the cursor: the circle of 10 with the cursor at 314 gets 14, and the ellipse
    // 20 by 10 grows by the 5 on both radii to 25 by 15. With the fixed 3, the cursor outside
    // gives 13 and inside gives 7; 12 inside would leave a radius of -2, so nothing is made.
    const Fall faelle[] = {
        {"Kreis", 206, 10, 10, 314, 0, 14, 14},
        {"Ellipse", 206, 20, 10, 325, 0, 25, 15},
        {"Fest außen", 213, 10, 10, 320, 3, 13, 13},
        {"Fest innen", 213, 10, 10, 305, 3, 7, 7},
        {"Fest zu weit innen", 213, 10, 10, 305, 12, 0, 0},
        {"Hilfslinie", 811, 10, 10, 330, 0, 30, 30},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        undoschritt_beginnen();
        bogen(300, 300, f.rx, f.ry);
        element_wert_setzen(QStringLiteral("FSpinEdit5"), f.feld);
        werkzeug(f.code);
        klick(int(300 + f.rx), 300);
        klick(f.cursor, 300);
        const std::vector<int32_t> n = neue(1);
        if (f.neux == 0) {
            EXPECT_TRUE(n.empty());
            continue;
        }
        ASSERT_EQ(n.size(), 1u);
        const Bogen b = bogen_von(n[0]);
        EXPECT_NEAR(b.rx, f.neux, 1e-9);
        EXPECT_NEAR(b.ry, f.neuy, 1e-9);
        undo_redo(1);
    }
}

TEST_F(Konstruktionswerkzeuge, TangenteNurAnKreisUndVonAussen)
{
    struct Fall {
        double ry;
        QPoint zwei;
        bool neu;
    };
    // 50.1 against 50 still counts as a circle and 50.2 does not; the point (310, 300) lies inside
    // the circle, so no tangent is made from it.
    for (const Fall &f : {Fall{50.1, {300, 100}, true}, Fall{50.2, {300, 100}, false},
                          Fall{50, {310, 300}, false}}) {
        // ry times 1000 plus the point's y tells the three cases apart.
        SCOPED_TRACE(f.ry * 1000 + f.zwei.y());
        leeren();
        undoschritt_beginnen();
        bogen(300, 300, 50, f.ry);
        werkzeug(202);
        klick(350, 300);
        klick(f.zwei.x(), f.zwei.y());
        EXPECT_EQ(neue(1).size(), f.neu ? 1u : 0u);
    }
}

TEST_F(Konstruktionswerkzeuge, SenkrechteHilfsgeradeMitEinemKlick)
{
    hilfsgeraden = 1;
    linie(0, 200, 500, 200);
    werkzeug(803);
    // Two pixels off the line, the move still finds the line, so the preview is drawn before any
    // click.
    bewegen(150, 202);
    const QImage mit = bildschirm();
    klick(150, 202);
    EXPECT_EQ(aktuelle_phase(), 1);
    const std::vector<int32_t> n = neue(1);
    ASSERT_EQ(n.size(), 1u);
    const Linie l = linie_von(n[0]);
    EXPECT_NEAR(l.x1, 150, 1e-9);
    EXPECT_NEAR(l.x2, 150, 1e-9);
    int16_t stil = 0;
    objektlinienstil(n[0], stil);
    EXPECT_EQ(stil, 61);
    // The preview showed the line across the surface.
    int spalte = 0;
    // Every tenth pixel of column 150 is sampled; all but at most two samples must be non-white
    // for the line to have crossed the surface.
    for (int y = 0; y < mit.height(); y += 10)
        spalte += (mit.pixel(150, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(spalte, mit.height() / 10 - 3);

    // Off any line a click makes nothing.
    klick(300, 400);
    // Still the one guide line from before.
    EXPECT_EQ(neue(1).size(), 1u);
}

TEST_F(Konstruktionswerkzeuge, GummibaenderLoeschenSichGenau)
{
    struct Fall {
        TWerkzeugcode code;
        std::vector<QPoint> klicks;
        QPoint a, b;
    };
    const Fall faelle[] = {
        {200, {{200, 300}}, {250, 200}, {280, 150}},
        {201, {{200, 300}}, {250, 200}, {280, 150}},
        {204, {{200, 300}}, {250, 200}, {280, 150}},
        {210, {{100, 100}}, {250, 200}, {280, 150}},
        {206, {{500, 300}}, {520, 300}, {560, 320}},
        {212, {{150, 300}, {300, 250}, {350, 200}}, {400, 220}, {420, 180}},
        {807, {{200, 300}, {250, 200}}, {350, 200}, {400, 180}},
    };
    // Two crossing lines and a circle give every tool something to grab; FSpinEdit3 gives 807 a
    // fixed distance.
    linie(100, 300, 400, 300);
    linie(300, 100, 300, 400);
    bogen(450, 300, 50, 50);
    element_wert_setzen(QStringLiteral("FSpinEdit3"), 20);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.code);
        werkzeug(f.code);
        const QImage leer = bildschirm();
        for (const QPoint &p : f.klicks)
            klick(p.x(), p.y());
        // Timer5 is stopped so that the compared pictures depend only on the moves.
        fenster->Timer5->stop();
        bewegen(f.a.x(), f.a.y());
        const QImage dort = bildschirm();
        bewegen(f.b.x(), f.b.y());
        // Moving away must change the picture and moving back must give exactly the same one, so
        // the rubber band at b was fully erased.
        EXPECT_NE(bildschirm(), dort);
        bewegen(f.a.x(), f.a.y());
        EXPECT_EQ(bildschirm(), dort);
        // An abort erases and leaves phase 1 alone.
        konstruktionsabbruch();
        EXPECT_EQ(aktuelle_phase(), 1);
        EXPECT_EQ(wartetaufpunkt2 + wartetaufpunkt3 + wartetaufpunkt4, 0);
        fenster->Figurzeichnen();
        EXPECT_EQ(bildschirm(), leer);
        // Undo until only the three base elements remain, so the next tool starts on the same
        // drawing.
        while (lebende().size() > 3)
            rueckgaengig();
    }
}
