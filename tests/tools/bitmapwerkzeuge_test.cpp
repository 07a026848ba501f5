// The seven bitmap tools driven on the real drawing surface: each completed input is one undo
// step that brings back picture, mask or corners; the clicks that find nothing or change
// nothing make no step; the pixel rules behind them on small pictures.
#include "farbmuster.h"
#include "oberflaechentest.h"

#include "exchange/bitmapwerkzeuge.h"
#include "exchange/rasteroperationen.h"
#include "kernel/eingabepunkte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"

#include <QPainter>
#include <QScrollBar>
#include <QSlider>

#include <array>
#include <cmath>

namespace {

// A white line through the picture's centre at the angle (degrees, counter-clockwise on
// screen), on black.
QImage linienbild(int w, int h, double grad)
{
    // Format_RGB888 has no alpha, so a pixel's grey level alone tells the drawn white from the
    // black fill.
    QImage b(w, h, QImage::Format_RGB888);
    b.fill(Qt::black);
    QPainter p(&b);
    p.setPen(QPen(Qt::white, 3));
    // A half-length of 300 exceeds the 125-pixel half-diagonal of a 200 x 150 picture, so the line
    // crosses it edge to edge; t is the angle in radians.
    const double r = 300, t = grad * M_PI / 180;
    // Screen y grows downwards, so the sine is subtracted for the far end: at 30 degrees the end
    // right of the centre lies above it.
    p.drawLine(QPointF(w / 2.0 - r * std::cos(t), h / 2.0 + r * std::sin(t)),
               QPointF(w / 2.0 + r * std::cos(t), h / 2.0 - r * std::sin(t)));
    return b;
}

// Counts pixels with grey above 128, after clipping the area to the picture so pixel() never reads
// outside; QRect's right and bottom are inclusive, hence the <= bounds.
int weisse(const QImage &b, QRect bereich)
{
    int n = 0;
    bereich &= b.rect();
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            n += qGray(b.pixel(x, y)) > 128;
    return n;
}

class Bitmapwerkzeuge : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // Starting at stage 1, a completed input is expected to leave undostufe at 2 and an
        // ignored click to leave it at 1.
        undostufe = 1;
        hoechsteundostufe = 1;
    }

    // A picture of w x h pixels, one pixel a drawing unit, top-left at (100, 100).
    int32_t bitmap(const QImage &b, const QImage *maske = nullptr)
    {
        // The points are the top-left, top-right and bottom-left corners, so a 200 x 150 picture
        // gets the corners {100, 100, 300, 100, 100, 250} the tests compare against.
        bitmap_anlegen(0, b, 100, 100, 100 + b.width(), 100, 100, 100 + b.height(), 0);
        // The new object is the last one, numbered objektanzahl; it is stamped with the current
        // undo stage and no swap state.
        const int32_t i = objektanzahl;
        undozustand_setzen(i, undostufe);
        undotauschzustand_setzen(i, 0);
        if (maske)
            bitmapmaske_setzen(i, maske);
        fenster->Figurzeichnen();
        return i;
    }
    // Yields 0 when there is no live object or more than one, so the accessors below then read
    // object 0.
    int32_t einzige() const
    {
        const std::vector<int32_t> v = lebende();
        return v.size() == 1 ? v[0] : 0;
    }
    QImage bild() const
    {
        QImage b;
        uint8_t t = 0;
        bitmapbild(einzige(), b, t);
        return b.convertToFormat(QImage::Format_RGB888);
    }
    QImage maske() const
    {
        QImage m;
        if (bitmapmaske_vorhanden(einzige()))
            bitmapmaske(einzige(), m);
        // A null image when there is no mask; only a real mask is converted, to compare with the
        // RGB888 masks the tests set.
        return m.isNull() ? m : m.convertToFormat(QImage::Format_RGB888);
    }
    std::array<double, 6> ecken() const
    {
        std::array<double, 6> e{};
        bitmapecken(einzige(), e[0], e[1], e[2], e[3], e[4], e[5]);
        return e;
    }
    void zurueck()
    {
        rueckgaengig();
        fenster->Figurzeichnen();
    }
};

} // namespace

TEST(Bitmapregeln, MaskengrauUndBildposition)
{
    // Slider position to mask grey: position 0 is fully opaque at 255, and the grey falls to 1 at
    // position 20.
    for (const auto &[p, v] : {std::pair{0, 255}, std::pair{1, 243}, std::pair{10, 128}, std::pair{20, 1}})
        EXPECT_EQ(maskengrau(p), v) << p;
    // A turned picture: 100 x 50 pixels on a parallelogram turned by 90 degrees.
    const std::array<double, 6> e{0, 0, 0, -100, 50, 0};
    struct Fall {
        double x, y;
        int s, z;
    };
    // The corners are first, second and third point: the 100 columns run from (0, 0) to (0, -100),
    // the 50 rows from (0, 0) to (50, 0). (25, -50) lies halfway along both, column 50 and row 25;
    // (10, -30.4) gives column 30.4, taken as 30.
    for (const Fall f : {Fall{0, 0, 0, 0}, Fall{25, -50, 50, 25}, Fall{50, -100, 100, 50}, Fall{10, -30.4, 30, 10},
                         // Beyond an edge: held on it, never mirrored into the picture.
                         Fall{-20, 30, 0, 0}, Fall{80, -130, 100, 50}, Fall{25, 40, 0, 25}}) {
        // (80, -130) gives column 130 and row 80, held at 100 and 50, so the bound is the size
        // itself, not size minus one.
        int s = -1, z = -1;
        bildposition(e, 100, 50, f.x, f.y, s, z);
        EXPECT_EQ(s, f.s) << f.x << ", " << f.y;
        EXPECT_EQ(z, f.z) << f.x << ", " << f.y;
    }
    int s = -1, z = -1;
    // Corners spanning no area are accepted; the result is only checked to sum to zero.
    bildposition({0, 0, 0, 0, 0, 0}, 10, 10, 5, 5, s, z); // no area: no fault
    EXPECT_EQ(s + z, 0);
}

TEST(Bitmapregeln, PolygonmaskeBehaeltDieAlteTransparenz)
{
    // An old mask whose grey is 20 times the column, so a kept value shows which column it came
    // from.
    QImage alt(10, 10, QImage::Format_RGB888);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            alt.setPixel(x, y, qRgb(x * 20, x * 20, x * 20));
    const QPolygon viereck({QPoint(2, 2), QPoint(8, 2), QPoint(8, 8), QPoint(2, 8)});
    // With an old mask, pixels inside the square keep its value and pixels outside become 0.
    const QImage m = polygonmaske(&alt, alt.size(), viereck);
    EXPECT_EQ(qRed(m.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(m.pixel(9, 5)), 0);
    for (int x = 3; x < 8; ++x)
        EXPECT_EQ(qRed(m.pixel(x, 5)), x * 20) << x; // the soft ramp kept (black stays black)
    // Without an old mask, the inside is 255 and the outside 0.
    const QImage ohne = polygonmaske(nullptr, alt.size(), viereck);
    EXPECT_EQ(qRed(ohne.pixel(5, 5)), 255);
    EXPECT_EQ(qRed(ohne.pixel(1, 5)), 0);
}

TEST_F(Bitmapwerkzeuge, ZweimalSpiegelnStelltHerJederKlickEinSchritt)
{
    const QImage b = farbmuster(200, 150);
    QImage m(200, 150, QImage::Format_RGB888);
    // The mask is graded by column, so the left-right mirror shows in it.
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 150; ++y)
            m.setPixel(x, y, qRgb(x, x, x));
    bitmap(b, &m);
    // ToolButton174 mirrors left-right, matching mirrored(true, false); ToolButton175 mirrors
    // top-bottom.
    for (const auto &[knopfname, waag] : {std::pair{"ToolButton174", true}, std::pair{"ToolButton175", false}}) {
        SCOPED_TRACE(knopfname);
        knopf(knopfname);
        const int vorher = undostufe;
        // One click on the picture is a complete input: one undo step, and the tool stays in phase
        // 1.
        klick(150, 150);
        EXPECT_EQ(undostufe, vorher + 1);
        EXPECT_EQ(bild(), b.mirrored(waag, !waag));
        EXPECT_EQ(maske(), m.mirrored(waag, !waag));
        EXPECT_EQ(aktuelle_phase(), 1);
        // A second mirror restores the pixels but still adds its own step.
        klick(150, 150);
        EXPECT_EQ(undostufe, vorher + 2);
        EXPECT_EQ(bild(), b);
        zurueck();
        EXPECT_EQ(bild(), b.mirrored(waag, !waag));
        // Two undos bring back picture and mask and return undostufe to vorher, the value the miss
        // below is checked against.
        zurueck();
        EXPECT_EQ(bild(), b);
        EXPECT_EQ(maske(), m);
        // Beside the picture nothing happens.
        klick(50, 50);
        EXPECT_EQ(undostufe, vorher);
    }
}

TEST_F(Bitmapwerkzeuge, GeraderichtenBeiDreissigUndSechzigGrad)
{
    struct Fall {
        double grad;
        QPoint p1, p2;
        bool waagrecht; // the line ends up horizontal (else vertical)
    };
    // The picture's centre is at (200, 175).
    for (const Fall f : {Fall{30, {113, 225}, {287, 125}, true}, Fall{60, {160, 244}, {240, 106}, false}}) {
        SCOPED_TRACE(f.grad);
        // Each case starts from an empty drawing at stage 1, so its single step is again stage 2.
        leeren();
        undostufe = hoechsteundostufe = 1;
        // The clicked line's angle, with y negated for the screen: (113, 225) to (287, 125) gives
        // atan2(100, 174), about 29.9 degrees. Both clicks have the midpoint (200, 175), the
        // picture's centre, so they lie on the drawn line.
        const double genau = std::atan2(f.p1.y() - f.p2.y(), f.p2.x() - f.p1.x()) * 180 / M_PI;
        const QImage b = linienbild(200, 150, genau);
        bitmap(b);
        knopf("ToolButton176");
        klick(f.p1.x(), f.p1.y());
        klick(f.p2.x(), f.p2.y());
        EXPECT_EQ(undostufe, 2);
        const QImage neu = bild();
        ASSERT_EQ(neu.size(), b.size());
        // Turning keeps the frame: the size and corners stay those of the original picture.
        EXPECT_EQ(ecken(), (std::array<double, 6>{100, 100, 300, 100, 100, 250}));
        if (f.waagrecht) {
            // Near 30 degrees the line is turned level; it then lies in rows 71 to 79 around the
            // middle row 75, where at least 80% of 160 columns times the pen width 3 must be
            // white.
            EXPECT_GT(weisse(neu, QRect(20, 71, 160, 9)), 160 * 3 * 0.8);
            EXPECT_LT(weisse(neu, QRect(20, 40, 160, 20)), 5);
        } else {
            // Near 60 degrees the line is turned upright, around the middle column 100.
            EXPECT_GT(weisse(neu, QRect(96, 10, 9, 130)), 130 * 3 * 0.8);
            EXPECT_LT(weisse(neu, QRect(20, 10, 60, 130)), 5);
        }
        // The corners the turn uncovers are black.
        EXPECT_EQ(neu.pixel(0, 0) & 0xFFFFFF, 0u);
        zurueck();
        EXPECT_EQ(bild(), b);
    }
    // An exactly horizontal line turns nothing and makes no step.
    knopf("ToolButton176");
    // Both clicks have the same y, so the line is already level: no step, and the tool drops back
    // to phase 1.
    klick(120, 160);
    klick(250, 160);
    EXPECT_EQ(undostufe, 1);
    EXPECT_EQ(aktuelle_phase(), 1);
}

TEST_F(Bitmapwerkzeuge, BeschneidenVonJederEcke)
{
    const QImage b = farbmuster(200, 150);
    QImage m(200, 150, QImage::Format_RGB888);
    // A uniform grey mask, so after cropping only its size is checked.
    m.fill(qRgb(90, 90, 90));
    bitmap(b, &m);
    knopf("ToolButton155");
    // Opposite corners in either order, or along the other diagonal, give one crop: drawing x 150
    // to 250 and y 130 to 200, less the origin 100, is the pixel rectangle at (50, 30) of 100 x
    // 70.
    for (const auto &[a, z] : {std::pair{QPoint(150, 130), QPoint(250, 200)}, std::pair{QPoint(250, 200), QPoint(150, 130)},
                               std::pair{QPoint(250, 130), QPoint(150, 200)}}) {
        SCOPED_TRACE(a.x() * 1000 + a.y());
        klick(a.x(), a.y());
        klick(z.x(), z.y());
        EXPECT_EQ(undostufe, 2);
        EXPECT_EQ(bild(), b.copy(50, 30, 100, 70));
        EXPECT_EQ(maske().size(), QSize(100, 70));
        EXPECT_EQ(ecken(), (std::array<double, 6>{150, 130, 250, 130, 150, 200}));
        // Undo restores picture and corners, so each order starts at stage 1 again.
        zurueck();
        EXPECT_EQ(bild(), b);
        EXPECT_EQ(ecken(), (std::array<double, 6>{100, 100, 300, 100, 100, 250}));
    }
    // Two clicks in one column leave no picture: ignored.
    klick(150, 130);
    klick(150, 200);
    EXPECT_EQ(undostufe, 1);
    EXPECT_EQ(bild(), b);
    // Right click in phase 2 cancels.
    klick(150, 130);
    // A right click after the first corner ends the input with no step.
    rechtsklick(200, 200);
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(undostufe, 1);
}

TEST_F(Bitmapwerkzeuge, EinpassenVerdoppelt)
{
    bitmap(farbmuster(200, 150));
    knopf("ToolButton154");
    EXPECT_EQ(werkzeugcode, 450);
    // Reference points 100 apart, then target points 200 apart: scale 2, with (120, 150) sent to
    // (130, 150). So x' = 2x - 110 and y' = 2y - 150, and corner (300, 100) becomes (490, 50).
    klick(120, 150);
    klick(220, 150);
    klick(130, 150);
    klick(330, 150);
    EXPECT_EQ(undostufe, 2);
    const std::array<double, 6> e = ecken();
    const std::array<double, 6> soll{90, 50, 490, 50, 90, 350};
    for (size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(e[k], soll[k], 1e-9) << k;
    zurueck();
    EXPECT_EQ(ecken(), (std::array<double, 6>{100, 100, 300, 100, 100, 250}));
    // Esc in phase 3 cancels without a step.
    klick(120, 150);
    klick(220, 150);
    // Esc after the reference pair, while the tool waits for the targets, cancels without a step.
    TFenster::funktionsabbruch();
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(undostufe, 1);
}

TEST_F(Bitmapwerkzeuge, MaskierenMitDemRegler)
{
    bitmap(farbmuster(200, 150));
    // Toolbutton35 shows the bitmap panel and selects tool 450; ToolButton177 then selects the
    // mask tool and shows its panel.
    knopf("Toolbutton35");
    EXPECT_TRUE(element("Bitmappanel")->isVisibleTo(fenster.get()));
    EXPECT_EQ(werkzeugcode, 450);
    knopf("ToolButton177");
    EXPECT_TRUE(element("maskenpanel1")->isVisibleTo(fenster.get()));
    auto *regler = element<QSlider>("alphatrackbar");
    ASSERT_NE(regler, nullptr);
    // The slider positions are the ones whose greys maskengrau gives above.
    for (const auto &[stellung, grau] : {std::pair{10, 128}, std::pair{20, 1}, std::pair{0, 255}}) {
        SCOPED_TRACE(stellung);
        regler->setValue(stellung);
        const int vorher = undostufe;
        // In pixels the triangle's corners are (20, 20), (180, 20) and (180, 130); the right click
        // closes it and applies it as one step.
        klick(120, 120);
        klick(280, 120);
        klick(280, 230);
        rechtsklick(250, 200);
        EXPECT_EQ(undostufe, vorher + 1);
        const QImage m = maske();
        ASSERT_EQ(m.size(), QSize(200, 150));
        EXPECT_EQ(qRed(m.pixel(150, 60)), grau); // inside the triangle
        EXPECT_EQ(qRed(m.pixel(30, 100)), 255);  // outside: opaque
        EXPECT_EQ(aktuelle_phase(), 1);
        // Applying empties the point list for the next polygon.
        EXPECT_EQ(punktanzahl, 0);
    }
    // Choosing another tool hides the mask panel.
    knopf("ToolButton155");
    EXPECT_FALSE(element("maskenpanel1")->isVisibleTo(fenster.get()));
}

TEST_F(Bitmapwerkzeuge, PolygonalBeschneidenBehaeltWeichenRand)
{
    const QImage b = farbmuster(90, 60);
    QImage weich(90, 60, QImage::Format_RGB888);
    weich.fill(Qt::white);
    // A white mask given a soft edge of 20, whose greys the crop has to keep.
    ASSERT_TRUE(weicher_rand(weich, 20));
    bitmap(b, &weich);
    knopf("ToolButton200");
    // The quadrilateral covers pixel columns 1 to 50 and rows 1 to 59: column 5 lies in the soft
    // edge, column 70 outside.
    klick(101, 101);
    klick(150, 101);
    klick(150, 159);
    klick(101, 159);
    rechtsklick(120, 120);
    EXPECT_EQ(undostufe, 2);
    const QImage m = maske();
    ASSERT_EQ(m.size(), weich.size());
    EXPECT_EQ(m.pixel(5, 30), weich.pixel(5, 30));   // the soft edge inside
    EXPECT_EQ(m.pixel(30, 30), weich.pixel(30, 30));
    EXPECT_EQ(qRed(m.pixel(70, 30)), 0);             // outside: transparent
    zurueck();
    // Undo brings back the soft mask unchanged.
    EXPECT_EQ(maske(), weich);
}

// Zoom and scroll while the polygon is being clicked: the points stay on the picture.
TEST_F(Bitmapwerkzeuge, PolygonpunkteFolgenDerAnsicht)
{
    bitmap(farbmuster(200, 150));
    knopf("ToolButton200");
    klick(120, 120);
    klick(280, 120);
    klick(280, 230);
    ASSERT_EQ(punktanzahl, 3);
    // The pixel positions are copied before scrolling.
    const std::vector<double> x = pixelpunktlistex, y = pixelpunktlistey;
    ansichtlinks = 0;
    // Scrolling right by 40 moves each stored point 40 pixels left with y unchanged; scrolling
    // back restores it.
    fenster->hscrollbar->setValue(40);
    EXPECT_NEAR(pixelpunktlistex[1], x[1] - 40, 1e-9);
    EXPECT_NEAR(pixelpunktlistey[1], y[1], 1e-9);
    fenster->hscrollbar->setValue(0);
    EXPECT_NEAR(pixelpunktlistex[1], x[1], 1e-9);
}

// Tool 450 takes a metafile where no bitmap lies; its bytes stay as stored. The other tools
// ignore metafiles.
TEST_F(Bitmapwerkzeuge, EinpassenEinesMetafiles)
{
    // The length is passed so exactly these 24 bytes are stored and later compared.
    const QByteArray daten("\xD7\xCD\xC6\x9A some metafile bytes", 24);
    metafile_anlegen(0, daten, 100, 100, 300, 100, 100, 250);
    const int32_t i = objektanzahl;
    undozustand_setzen(i, undostufe);
    undotauschzustand_setzen(i, 0);
    fenster->Figurzeichnen();
    // Metafiles have their own corner accessor, since ecken() reads bitmap corners.
    const auto ecken_des_metafiles = [this] {
        std::array<double, 6> e{};
        metafileecken(einzige(), e[0], e[1], e[2], e[3], e[4], e[5]);
        return e;
    };
    // The crop tool does not take the metafile: after a click it is still in phase 1.
    knopf("ToolButton155");
    klick(150, 150);
    EXPECT_EQ(aktuelle_phase(), 1);
    // The same four clicks as for the picture give the same doubled corners.
    knopf("ToolButton154");
    klick(120, 150);
    klick(220, 150);
    klick(130, 150);
    klick(330, 150);
    EXPECT_EQ(undostufe, 2);
    const std::array<double, 6> e = ecken_des_metafiles();
    const std::array<double, 6> soll{90, 50, 490, 50, 90, 350};
    for (size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(e[k], soll[k], 1e-9) << k;
    double x1, y1, x2, y2, x3, y3;
    QByteArray danach;
    // Fitting moves only the corners; the stored bytes compare equal.
    metafiledaten(einzige(), x1, y1, x2, y2, x3, y3, danach);
    EXPECT_EQ(danach, daten);
    zurueck();
    EXPECT_EQ(ecken_des_metafiles(), (std::array<double, 6>{100, 100, 300, 100, 100, 250}));
}

// The polygon tools take at most 32767 points and say so.
TEST_F(Bitmapwerkzeuge, PolygonHoechstensZweiunddreissigtausend)
{
    bitmap(farbmuster(200, 150));
    knopf("ToolButton177");
    klick(120, 120);
    ASSERT_EQ(punktanzahl, 1);
    // The point list is filled to the limit directly, as if that many points had been clicked.
    pixelpunktlistex.assign(size_t(pixelpunkthoechstzahl), 150.0);
    pixelpunktlistey.assign(size_t(pixelpunkthoechstzahl), 150.0);
    punktanzahl = uint16_t(pixelpunkthoechstzahl);
    // A click at the limit adds no point, and the status line names the limit.
    klick(200, 200);
    EXPECT_EQ(punktanzahl, pixelpunkthoechstzahl);
    EXPECT_EQ(pixelpunktlistex.size(), size_t(pixelpunkthoechstzahl));
    EXPECT_TRUE(statustext().contains(QStringLiteral("32767"))) << statustext().toStdString();
    // Here Esc applies the full polygon as one step rather than cancelling.
    TFenster::funktionsabbruch();
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(undostufe, 2); // the polygon is applied
}
