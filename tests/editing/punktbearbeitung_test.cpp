// Point editing on the real drawing surface: a click of the select tool on an element shows its
// edit points, a drag of one moves it by the kind's rules, every drop is one undo step and
// keeps the number of points, and the rubber band of the drag leaves no trace.
#include "oberflaechentest.h"

#include "editing/auswahlwerkzeug.h"
#include "editing/punktbearbeitung.h"
#include "kernel/bemassungselement.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektzugriff.h"

#include <QImage>

#include <cmath>
#include <functional>

namespace {

using Punkte = std::vector<std::pair<double, double>>;

// punktliste_platz reserves room for one more than the point count. The points are then copied
// into the shared lists and punktanzahl is set, for the create calls that read them.
void liste(const Punkte &p)
{
    punktliste_platz(p.size() + 1);
    for (size_t k = 0; k < p.size(); ++k) {
        punktlistex[k] = p[k].first;
        punktlistey[k] = p[k].second;
    }
    punktanzahl = int32_t(p.size());
}

// The element's points in the order the kind stores them.
Punkte punkte(int32_t i)
{
    // Lines give their two ends, Béziers four points, bitmaps three corners and dimensions the
    // four points of their data record. Any other kind reads its points through polygonpunkte,
    // which fills the shared lists. They are copied out at once, before another call can overwrite
    // them.
    Punkte p;
    const TObjektart art = objektart(i);
    if (art == art_linie) {
        double a, b, c, d;
        linienpunkte(i, a, b, c, d);
        return {{a, b}, {c, d}};
    }
    if (art == art_bezier) {
        double x[4], y[4];
        bezierpunkte(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
        for (int k = 0; k < 4; ++k)
            p.push_back({x[k], y[k]});
        return p;
    }
    if (art == art_bitmap) {
        double x1, y1, x2, y2, x3, y3;
        bitmapecken(i, x1, y1, x2, y2, x3, y3);
        return {{x1, y1}, {x2, y2}, {x3, y3}};
    }
    if (art == art_bemassung) {
        const tmessdaten *m = bemassungsdatensatz(i);
        return {{m->x1, m->y1}, {m->x2, m->y2}, {m->x3, m->y3}, {m->x4, m->y4}};
    }
    uint16_t n = 0;
    polygonpunkte(i, n);
    for (uint16_t k = 0; k < n; ++k)
        p.push_back({punktlistex[k], punktlistey[k]});
    return p;
}

struct Fall {
    const char *name;
    std::function<void()> anlegen;
    QPoint klick;   // enters point editing
    QPoint griff;   // the edit point grabbed
    QPoint ziel;
    int32_t punkte; // edit points
    std::function<void(const Punkte &)> pruefen;
};

// The parameter indexes faelle(). SetUp opens an undo step before each case creates its element.
class Punktbearbeitung : public OberflaechenTest, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        undoschritt_beginnen();
    }
    // Stamps the newest element with the current undostufe and swap state 0, and returns its
    // number.
    int32_t stempeln()
    {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    // maus is set to each event's position before the move is sent. The drag passes the midpoint,
    // so two moves reach the tool before the release.
    void ziehen(QPoint von, QPoint nach)
    {
        bewegen(von.x(), von.y());
        QTest::mousePress(flaeche, Qt::LeftButton, {}, von);
        maus = (von + nach) / 2;
        QTest::mouseMove(flaeche, maus);
        maus = nach;
        QTest::mouseMove(flaeche, maus);
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, nach);
    }
};

const std::vector<Fall> &faelle()
{
    // Static, so the references handed to the tests stay valid and the instantiation's range and
    // names read the same list.
    static const std::vector<Fall> f = {
        {"Linie", [] { linie_anlegen(0, 100, 200, 300, 200); }, {200, 200}, {300, 200}, {320, 250}, 2,
         [](const Punkte &p) { EXPECT_EQ(p, (Punkte{{100, 200}, {320, 250}})); }},
        {"Offener Polygonzug: nur der letzte Punkt",
         [] {
             liste({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
             polygon_anlegen(0);
         },
         {200, 100}, {100, 300}, {150, 350}, 4,
         [](const Punkte &p) { EXPECT_EQ(p, (Punkte{{100, 100}, {300, 100}, {300, 300}, {150, 350}})); }},
        {"Geschlossenes Polygon: der erste mit",
         [] {
             // linienstil is shared state. It is -1 only while this polygon is created, and the
             // first and last points coincide. Dragging the first point must move both.
             linienstil = -1;
             liste({{100, 100}, {300, 100}, {300, 300}, {100, 100}});
             polygon_anlegen(0);
             linienstil = 1;
         },
         {200, 100}, {100, 100}, {80, 90}, 4,
         [](const Punkte &p) {
             ASSERT_EQ(p.size(), 4u);
             EXPECT_EQ(p[0], (std::pair<double, double>{80, 90}));
             EXPECT_EQ(p[3], (std::pair<double, double>{80, 90}));
         }},
        {"Spline",
         [] {
             liste({{100, 300}, {200, 100}, {300, 300}, {400, 100}});
             spline_anlegen(0);
         },
         {100, 300}, {200, 100}, {220, 140}, 4,
         [](const Punkte &p) { EXPECT_EQ(p[1], (std::pair<double, double>{220, 140})); }},
        {"Bézier: zweiter Griff ist der vierte Punkt",
         [] { bezier_anlegen(0, 100, 300, 150, 100, 350, 100, 400, 300); }, {100, 300}, {400, 300}, {420, 330}, 4,
         [](const Punkte &p) {
             // The second handle is the fourth point, and moving it leaves the first point alone.
             EXPECT_EQ(p[3], (std::pair<double, double>{420, 330}));
             EXPECT_EQ(p[0], (std::pair<double, double>{100, 300}));
         }},
        {"Verlauf: Anzahl bleibt",
         [] {
             liste({{100, 100}, {300, 100}, {300, 300}, {200, 200}});
             verlauf_anlegen(3, 0xFF, 0xFF0000, 0, 0);
         },
         {100, 100}, {300, 300}, {320, 330}, 4,
         [](const Punkte &p) {
             // Point 3 moves and point 4 stays, so a gradient keeps its 4 points.
             ASSERT_EQ(p.size(), 4u);
             EXPECT_EQ(p[2], (std::pair<double, double>{320, 330}));
             EXPECT_EQ(p[3], (std::pair<double, double>{200, 200}));
         }},
        {"Bild: Ecke 4 verschiebt Ecke 1",
         [] {
             QImage bild(10, 10, QImage::Format_RGB32);
             bild.fill(Qt::gray);
             bitmap_anlegen(0, bild, 100, 100, 300, 100, 100, 200, 0);
         },
         {200, 150}, {300, 200}, {320, 230}, 4,
         [](const Punkte &p) {
             // The corners are (100, 100), (300, 100) and (100, 200), and the fourth is (300,
             // 200). Dragging it by (20, 30) to (320, 230) moves corner 1 by (-20, -30) to (80,
             // 70). Corners 2 and 3 keep their places.
             EXPECT_EQ(p[0], (std::pair<double, double>{80, 70}));
             EXPECT_EQ(p[1], (std::pair<double, double>{300, 100}));
             EXPECT_EQ(p[2], (std::pair<double, double>{100, 200}));
         }},
        {"Höhenmaß: gleiche Höhe, gleicher Abstand",
         [] { bemassung_anlegen(7, 0, 100, 300, 150, 300, 200, 200, 260, 200, 0, 0); }, {230, 200},
         {200, 200}, {210, 180}, 2,
         [](const Punkte &p) {
             // P3 and P4 keep their x distance and share their y.
             EXPECT_EQ(p[2], (std::pair<double, double>{210, 180}));
             // P3 moves from (200, 200) to (210, 180). P4 keeps its 60 distance in x, giving (270,
             // 180).
             EXPECT_EQ(p[3], (std::pair<double, double>{270, 180}));
         }},
    };
    return f;
}

} // namespace

// A click of tool 100 turns on fence editing with the case's point count. After the first drag
// exactly one element lives, and its points match the case. Nine undos return to the first drop,
// one more to the start, and a redo returns to the first drop again.
TEST_P(Punktbearbeitung, ZehnAblagenJeEinUndo)
{
    const Fall &f = faelle()[GetParam()];
    SCOPED_TRACE(f.name);
    f.anlegen();
    const int32_t i = stempeln();
    const Punkte vorher = punkte(i);
    werkzeugcode = 100;
    klick(f.klick.x(), f.klick.y());
    ASSERT_EQ(zaunaktiv, 1);
    EXPECT_EQ(zaunpunktanzahl, f.punkte);
    ziehen(f.griff, f.ziel);
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(zaunaktiv, 1);
    ASSERT_EQ(lebende().size(), 1u);
    const Punkte nachher = punkte(lebende()[0]);
    f.pruefen(nachher);
    // Nine more drops back and forth: the count stays, each is one step.
    for (int k = 0; k < 9; ++k) {
        // Even k drags from the target back to the grip, odd k drags out again.
        const bool hin = k % 2 == 0;
        ziehen(hin ? f.ziel : f.griff, hin ? f.griff : f.ziel);
        ASSERT_EQ(lebende().size(), 1u);
        EXPECT_EQ(punkte(lebende()[0]).size(), vorher.size());
    }
    for (int k = 0; k < 9; ++k)
        rueckgaengig();
    EXPECT_EQ(punkte(lebende()[0]), nachher);
    rueckgaengig();
    EXPECT_EQ(punkte(lebende()[0]), vorher);
    wiederherstellen();
    EXPECT_EQ(punkte(lebende()[0]), nachher);
}

// The screen is captured at the target, the mouse moves 17, 9 further, and then returns. A picture
// equal to the capture shows that the band drawn at the far spot was fully erased. Esc then leaves
// the element's points as they were and does not switch to tool 606.
TEST_P(Punktbearbeitung, GummibandLoeschtSichGenau)
{
    const Fall &f = faelle()[GetParam()];
    SCOPED_TRACE(f.name);
    f.anlegen();
    stempeln();
    werkzeugcode = 100;
    klick(f.klick.x(), f.klick.y());
    bewegen(f.griff.x(), f.griff.y());
    QTest::mousePress(flaeche, Qt::LeftButton, {}, f.griff);
    maus = f.ziel;
    QTest::mouseMove(flaeche, maus);
    const QImage dort = bildschirm();
    maus = f.ziel + QPoint(17, 9);
    QTest::mouseMove(flaeche, maus);
    EXPECT_NE(bildschirm(), dort);
    maus = f.ziel;
    QTest::mouseMove(flaeche, maus);
    EXPECT_EQ(bildschirm(), dort);
    // Esc: nothing written, the edit point back where the element has it.
    const Punkte vorher = punkte(lebende()[0]);
    TFenster::funktionsabbruch();
    EXPECT_EQ(punkte(lebende()[0]), vorher);
    EXPECT_EQ(werkzeugcode == 606, false);
}

// gtest names allow only letters, digits and underscores. Each case name keeps only its ASCII
// alphanumerics, so in the default C locale accented letters and spaces are dropped.
INSTANTIATE_TEST_SUITE_P(Arten, Punktbearbeitung, ::testing::Range(size_t(0), faelle().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             std::string n;
                             for (const char c : std::string(faelle()[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     n += c;
                             return n;
                         });
