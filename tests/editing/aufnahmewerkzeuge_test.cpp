// The small tools of the select family on the real surface: the pixel area fill, the zoom
// frame, the pipettes, the origins, the fence, the property transfer and the parallel
// alignment.
#include "oberflaechentest.h"

#include "editing/aufnahmewerkzeuge.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fuellattribute.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "platform/bedienelemente.h"
#include "palettes/werkzeugknoepfe.h"
#include "windowfunctions/raster.h"

#include <QCheckBox>

#include <cmath>

namespace {

// Each test runs inside one open undo step, so a single rueckgaengig() removes what the tool made.
// The fill colour starts as 0x0000FF.
class Aufnahmewerkzeuge : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        undoschritt_beginnen();
        flaechenfarbe = 0x0000FF;
    }
    void TearDown() override
    {
        // Timer5 is stopped only when both the window and the timer exist, and before the base
        // teardown.
        if (fenster && fenster->Timer5)
            fenster->Timer5->stop();
        OberflaechenTest::TearDown();
    }
    // The newest record sits at index objektanzahl. It gets the current undo level and swap state
    // 0, and its index is returned.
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
    // Four lines around a closed outline, each corner shared by two lines: left, top, right,
    // bottom.
    void rechteck(double l, double o, double r, double u)
    {
        linie(l, o, r, o);
        linie(r, o, r, u);
        linie(r, u, l, u);
        linie(l, u, l, o);
    }
    // Sets the tool code, puts the tool in phase 1 and calls the window's Figurzeichnen().
    void werkzeug(TWerkzeugcode code)
    {
        werkzeugcode = code;
        phase_setzen(1);
        fenster->Figurzeichnen();
    }
    // The corners of the area fill made last (drawing units) and its picture.
    void fuellung(double &l, double &o, double &r, double &u, QImage *bild = nullptr)
    {
        const std::vector<int32_t> f = lebende_der_art(art_flaechenfuellung);
        ASSERT_EQ(f.size(), 1u);
        double x2, y2, x3, y3;
        bitmapecken(f[0], l, o, x2, y2, x3, y3);
        r = x2;
        u = y3;
        if (bild) {
            uint8_t t = 0;
            bitmapbild(f[0], *bild, t);
            EXPECT_EQ(t, 1);
        }
    }
};

} // namespace

TEST_F(Aufnahmewerkzeuge, FlaechenfuellungGleicheGroesseBeiEinfacherUndDoppelterGenauigkeit)
{
    rechteck(100, 100, 300, 200);
    double groesse[2][4] = {};
    for (const int q : {1, 2}) {
        SCOPED_TRACE(q);
        // CheckBox16 switches between the two precisions. The picture width doubles (q = 2 expects
        // 404 ± 4 pixels), but the corners in drawing units must agree within 1.5.
        element<QCheckBox>("CheckBox16")->setChecked(q == 2);
        werkzeug(141);
        klick(200, 150);
        EXPECT_EQ(aktuelle_phase(), 1);
        QImage bild;
        fuellung(groesse[q - 1][0], groesse[q - 1][1], groesse[q - 1][2], groesse[q - 1][3], &bild);
        EXPECT_NEAR(bild.width(), q * 202, 2 * q);
        // Inside the fill colour, the frame transparent.
        EXPECT_EQ(bild.pixel(bild.width() / 2, bild.height() / 2) & 0xFFFFFF, farbe_zu_qrgb(0x0000FF) & 0xFFFFFF);
        // The bottom-left pixel lies in the frame around the fill and reads back white.
        EXPECT_EQ(bild.pixel(0, bild.height() - 1) & 0xFFFFFF, 0xFFFFFFu);
        // Undo must remove the fill, so the second pass starts without one.
        rueckgaengig();
        EXPECT_TRUE(lebende_der_art(art_flaechenfuellung).empty());
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(groesse[0][k], groesse[1][k], 1.5);
    EXPECT_NEAR(groesse[0][0], 100, 1.5);
    EXPECT_NEAR(groesse[0][2], 301, 1.5);
}

// Fault: the old fill marked its pixels with colours that a drawing may contain elsewhere.
TEST_F(Aufnahmewerkzeuge, FlaechenfuellungNimmtFerneMarkerfarbeNichtMit)
{
    rechteck(100, 100, 300, 200);
    // Two filled squares far from the rectangle. farbe & 1 is 0 for the first and 1 for the
    // second, so they sit at x 500 to 560 and 600 to 660. The fill started inside the rectangle
    // must not spread to them: r < 310, u < 210.
    for (const int32_t farbe : {0xFE8102, 0xFD8303}) {
        // Style -1 while creating makes the polygon filled, as in the other tests; it is set back
        // to 1 afterwards.
        linienstil = -1;
        punktanzahl = 0;
        // Makes room in the point list before four points are written into it directly.
        punktliste_platz(6);
        const double p[4][2] = {{500, 400}, {560, 400}, {560, 460}, {500, 460}};
        for (auto &e : p) {
            punktlistex[size_t(punktanzahl)] = e[0] + (farbe & 1) * 100;
            punktlistey[size_t(punktanzahl)] = e[1];
            ++punktanzahl;
        }
        polygon_anlegen(farbe);
        fuellfarbe_setzen(stempeln(), farbe);
        linienstil = 1;
    }
    werkzeug(141);
    klick(200, 150);
    double l, o, r, u;
    fuellung(l, o, r, u);
    EXPECT_LT(r, 310);
    EXPECT_LT(u, 210);
}

TEST_F(Aufnahmewerkzeuge, FlaechenfuellungWeissUndAmRand)
{
    // A white fill of a red filled square: transparent is black then.
    linienstil = -1;
    punktanzahl = 0;
    punktliste_platz(6);
    for (auto [x, y] : {std::pair{100.0, 100.0}, {200.0, 100.0}, {200.0, 200.0}, {100.0, 200.0}}) {
        punktlistex[size_t(punktanzahl)] = x;
        punktlistey[size_t(punktanzahl)] = y;
        ++punktanzahl;
    }
    polygon_anlegen(0x0000FF);
    fuellfarbe_setzen(stempeln(), 0x0000FF);
    linienstil = 1;
    flaechenfarbe = 0xFFFFFF;
    werkzeug(141);
    klick(150, 150);
    QImage bild;
    double l, o, r, u;
    fuellung(l, o, r, u, &bild);
    EXPECT_EQ(bild.pixel(bild.width() / 2, bild.height() / 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(bild.pixel(0, bild.height() - 1) & 0xFFFFFF, 0u);
    // A click on a pixel of the fill colour makes nothing.
    klick(600, 600);
    EXPECT_EQ(lebende_der_art(art_flaechenfuellung).size(), 1u);

    // The open white around the square reaches the border: cropped to the surface.
    rueckgaengig();
    flaechenfarbe = 0x00FF00;
    klick(600, 600);
    fuellung(l, o, r, u);
    EXPECT_NEAR(l, 0, 1e-9);
    EXPECT_NEAR(o, 0, 1e-9);
    EXPECT_LE(r, flaeche->width());
    EXPECT_LE(u, flaeche->height());
}

TEST_F(Aufnahmewerkzeuge, Zoomrahmen)
{
    struct Fall {
        QPoint von, bis;
        Qt::KeyboardModifiers tasten;
        double pixelgroesse;
    };
    // Example for the first case: with h = 600 the thin vertical frame is 60 high, so 60/h = 0.1
    // outweighs 1/b and the expected pixel size is 10. Without Ctrl, the thin frame keeps 1. A
    // frame of a quarter view gives 0.25.
    const double b = flaeche->width(), h = flaeche->height();
    // A frame without width is widened to one pixel; with Ctrl the whole view shrinks into
    // the frame (zooming out); a frame too thin to fit leaves the view.
    const Fall faelle[] = {
        {{100, 100}, {100, 160}, Qt::ControlModifier, 1 / std::max(1 / b, 60 / h)},
        {{100, 100}, {160, 100}, Qt::ControlModifier, 1 / std::max(60 / b, 1 / h)},
        {{100, 100}, {100, 160}, {}, 1},
        {{100, 100}, {100 + int(b) / 4, 100 + int(h) / 4}, {}, 0.25},
    };
    for (const Fall &f : faelle) {
        // The end point of each frame gives a unique trace number, here x*1000 + y.
        SCOPED_TRACE(f.bis.x() * 1000 + f.bis.y());
        leeren();
        lupenmodus = 0;
        werkzeug(107);
        bewegen(f.von.x(), f.von.y());
        QTest::mousePress(flaeche, Qt::LeftButton, f.tasten, f.von);
        // The end point is stored in maus as well as passed to the move and release events.
        maus = f.bis;
        QTest::mouseMove(flaeche, maus, -1);
        QTest::mouseRelease(flaeche, Qt::LeftButton, f.tasten, maus);
        EXPECT_NEAR(pixelgroesse, f.pixelgroesse, 0.02);
        // In every case the previous pixel size read back is 1, and the tool stays 107 in phase 1.
        EXPECT_DOUBLE_EQ(vorherigepixelgroesse, 1);
        EXPECT_EQ(werkzeugcode, 107);
        EXPECT_EQ(aktuelle_phase(), 1);
    }
}

TEST_F(Aufnahmewerkzeuge, FarbpipetteUndEigenschaftspipette)
{
    const int32_t l = linie(100, 100, 300, 100, 0x00AA00);
    linienstil_setzen(l, 3);
    stift_setzen(l, 4);
    unterebene_setzen(l, 5);
    werkzeug(130);
    // Tool 130 takes the line colour as both drawing and area colour, then returns to tool 100.
    klick(200, 100);
    EXPECT_EQ(zeichenfarbe, 0x00AA00);
    EXPECT_EQ(flaechenfarbe, 0x00AA00);
    EXPECT_EQ(werkzeugcode, 100);

    // A bitmap gives the colour of the screen pixel, not its stored colour.
    QImage bild(20, 20, QImage::Format_RGB32);
    bild.fill(QColor(10, 20, 200));
    bitmap_anlegen(0x123456, bild, 400, 400, 500, 400, 400, 500, 0);
    stempeln();
    werkzeug(130);
    klick(450, 450);
    // The bitmap was created with colour 0x123456, but the pipette takes the screen pixel (10, 20,
    // 200), given as the drawing's colour word by RGB.
    EXPECT_EQ(zeichenfarbe, RGB(10, 20, 200));

    zeichenfarbe = 0;
    // Tool 131 also takes the line style, pen and sub-layer, and stays active instead of returning
    // to 100.
    werkzeug(131);
    klick(200, 100);
    EXPECT_EQ(zeichenfarbe, 0x00AA00);
    EXPECT_EQ(linienstil, 3);
    EXPECT_EQ(zeichenstift, 4);
    EXPECT_EQ(aktiveunterebene, 5);
    EXPECT_EQ(werkzeugcode, 131);
}

TEST_F(Aufnahmewerkzeuge, UrsprungUndRasterursprung)
{
    // With both flags set, tool 132 moves the coordinate origin and the grid origin to the click.
    koordinatenursprungsetzen = 1;
    ursprungsetzen = 1;
    werkzeug(132);
    klick(120, 80);
    EXPECT_DOUBLE_EQ(koordinatenursprungx, 120);
    EXPECT_DOUBLE_EQ(koordinatenursprungy, 80);
    EXPECT_DOUBLE_EQ(rasterursprungx, 120);
    EXPECT_DOUBLE_EQ(rasterursprungy, 80);
    koordinatenursprungsetzen = 0;
    // With the coordinate flag off, tool 134 sets only the reference point, and the origin stays
    // at (120, 80).
    werkzeug(134);
    klick(150, 90);
    EXPECT_DOUBLE_EQ(referenzpunktx, 150);
    EXPECT_DOUBLE_EQ(referenzpunkty, 90);
    EXPECT_DOUBLE_EQ(koordinatenursprungx, 120);
}

TEST_F(Aufnahmewerkzeuge, ZaunWaehltWasInnenLiegt)
{
    const int32_t innen = linie(200, 200, 250, 220);
    linie(600, 600, 650, 620);
    werkzeug(139);
    klick(100, 100);
    // The first click opens the fence in phase 2. Three more corners follow, and the abort closes
    // it and returns to phase 1.
    EXPECT_EQ(aktuelle_phase(), 2);
    klick(400, 100);
    klick(400, 400);
    klick(100, 400);
    TFenster::funktionsabbruch();
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(auswahlvorhanden, 1);
    EXPECT_EQ(auswahlmarken[size_t(innen)], 1);
    // The outer line was created right after the inner one, at index innen + 1, and lies outside
    // the fence, so it is not selected.
    EXPECT_EQ(auswahlmarken[size_t(innen + 1)], 0);
}

TEST_F(Aufnahmewerkzeuge, EigenschaftenUebertragenAufMehrereZiele)
{
    const int32_t quelle = linie(100, 100, 300, 100, 0x0000AA);
    linienstil_setzen(quelle, 4);
    linie(100, 200, 300, 200);
    linie(100, 300, 300, 300);
    werkzeug(140);
    klick(200, 100);
    // The first click picks the source. Each later click gives one target its colour 0x0000AA and
    // style 4, and the tool stays in phase 2 for more targets.
    EXPECT_EQ(aktuelle_phase(), 2);
    klick(200, 200);
    klick(200, 300);
    EXPECT_EQ(aktuelle_phase(), 2);
    std::vector<int32_t> alle = lebende();
    ASSERT_EQ(alle.size(), 3u);
    for (int32_t i : alle) {
        int32_t farbe = 0;
        int16_t stil = 0;
        objektfarbe(i, farbe);
        objektlinienstil(i, stil);
        EXPECT_EQ(farbe, 0x0000AA);
        EXPECT_EQ(stil, 4);
    }
    // Undo takes back only the last transfer: the third line returns to colour 0.
    rueckgaengig();
    int32_t farbe = 1;
    objektfarbe(lebende()[2], farbe);
    EXPECT_EQ(farbe, 0);
    TFenster::funktionsabbruch();
    EXPECT_EQ(aktuelle_phase(), 1);
}

TEST_F(Aufnahmewerkzeuge, ParallelAusrichten)
{
    const int32_t a = linie(100, 300, 300, 200);
    linie(100, 400, 400, 400);
    // The line to turn must be selected first. The first click keeps it selected and the click on
    // the reference line ends in phase 1.
    auswahlmarke_setzen(a, 1);
    auswahl_aktualisieren();
    werkzeug(142);
    // Line a runs from (100, 300) to (300, 200) with slope -0.5; its extension meets y = 400 at
    // (-100, 400).
    klick(200, 250);
    EXPECT_EQ(aktuelle_phase(), 2);
    EXPECT_EQ(auswahlmarken[size_t(a)], 1);
    klick(300, 400);
    EXPECT_EQ(aktuelle_phase(), 1);
    // Turned about the crossing with the reference line: now along it.
    int waagerecht = 0;
    for (int32_t i : lebende_der_art(art_linie)) {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        waagerecht += std::fabs(y2 - y1) < 1e-4;
    }
    EXPECT_EQ(waagerecht, 2);

    // The same line twice changes nothing.
    const size_t vorher = lebende().size();
    // Both clicks hit the same horizontal line, so it is both the line and its reference, and no
    // object is added.
    werkzeug(142);
    klick(200, 400);
    klick(250, 400);
    EXPECT_EQ(lebende().size(), vorher);
}
