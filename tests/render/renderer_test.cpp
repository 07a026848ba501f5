// The renderer on images and on the recording canvas: pen widths, ranges, targets, the
// two-pass rule of outlined fills, culling and the hooks of the kinds drawn elsewhere.
#include "rendertest.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/darstellung.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/raumindex.h"
#include "kernel/stifte.h"
#include "kernel/zeichenattribute.h"
#include "platform/dienste.h"
#include "render/textbearbeitung.h"
#include "render/druckzustand.h"
#include "render/renderer.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "testfenster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Fixture for the render tests: each test starts from the state renderzustand_zuruecksetzen
// builds, and the window's beim hooks stay free for tests that count gauge and buffer calls.
class Renderer : public ::testing::Test {
protected:
    // The render state is global, so without this reset switches and elements from one test would
    // leak into the next.
    void SetUp() override { renderzustand_zuruecksetzen(); }
    TTestfenster dienste;

    // Everything, the whole target as culling window, pixel size 1, origin (0, 0).
    void alles(TCanvas &c, int breite = 300, int hoehe = 200, double ps = 1.0)
    {
        // Both rectangles span the whole target, so the second one, the area to redraw, clips
        // nothing. The first pair is the view origin in drawing units, as
        // FliesstextBeimTippenNichtGezeichnet shows. First 0 and last objektanzahl cover the whole
        // store.
        objekte_zeichnen(c, 0, objektanzahl, 0, 0, breite, hoehe, 0, 0, breite, hoehe, ps, 100);
    }
};

// Counts the non-white pixels in one column, masking off the alpha byte of the RGB32 pixel; on a
// horizontal line this is the line's thickness in pixels.
int spaltenpixel(const QImage &b, int x)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        n += (b.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

TEST_F(Renderer, StiftbreitenInPixeln)
{
    // Widths are in units where 3500 is 0.35 mm, and the pixel size is millimetres per pixel. At
    // 0.1, pen 3 needs 3.5 pixels and the table expects 4; at 0.2 it needs 1.75 and the table
    // expects 2. Pen 0 has width 0 and still gets one pixel on screen, while the PDF rows expect 3
    // pixels for it.
    stiftbreiten[3] = 3500; // 0.35 mm
    const struct {
        double ps;
        uint8_t pdf;
        int32_t stift0, stift3;
    } faelle[] = {{0.1, 0, 1, 4}, {0.2, 0, 1, 2}, {0.2, 1, 3, 3}, {0.01, 1, 3, 35}};
    for (const auto &f : faelle) {
        // The reset refills stiftbreiten with 10000, so pen 3 has to be set again for each case.
        renderzustand_zuruecksetzen();
        stiftbreiten[3] = 3500;
        pdfdruck = f.pdf;
        testlinie(1, 5, 20, 5, 1, 3, clBlack);
        QImage bild = weisses_bild(400, 100);
        TCanvas c(&bild);
        objekte_zeichnen(c, 0, objektanzahl, 0, 0, 400, 100, 0, 0, 400, 100, f.ps, 100);
        EXPECT_EQ(stiftpixelbreiten[0], f.stift0) << f.ps;
        EXPECT_EQ(stiftpixelbreiten[3], f.stift3) << f.ps;
        // Column int(10 / ps) is drawing x 10, the middle of the line: column 100 at 0.1 and
        // column 50 at 0.2. At 0.01 it would be column 1000, outside the 400-pixel image, so only
        // the rows with a width below 10 are measured.
        if (f.stift3 < 10)
            EXPECT_EQ(spaltenpixel(bild, int(10 / f.ps)), f.stift3) << f.ps;
    }
}

TEST_F(Renderer, StiftbreitenVerstecktZeichnetEinPixel)
{
    // With pen widths hidden, the 0.35 mm pen gives one pixel where StiftbreitenInPixeln expects 4
    // at the same pixel size; column 20 is drawing x 2, on the line.
    stiftbreitenanzeigen = 0;
    stiftbreiten[3] = 3500;
    testlinie(1, 5, 20, 5, 2, 3);
    QImage bild = weisses_bild(300, 100);
    TCanvas c(&bild);
    objekte_zeichnen(c, 0, 1, 0, 0, 300, 100, 0, 0, 300, 100, 0.1, 100);
    EXPECT_EQ(spaltenpixel(bild, 20), 1);
}

TEST_F(Renderer, StiftnummerAusserhalbDerTabelleIstStiftNull)
{
    stiftbreiten[0] = 0;
    const int32_t i = testlinie(10, 50, 200, 50);
    // datensatznummern maps the element number to its record in linienliste. Pen 77 lies beyond
    // the width table, and the single-pixel thickness expected at column 100 is what pen 0, with
    // width 0, gives.
    linienliste[datensatznummern[size_t(i)]]->stift = 77;
    QImage bild = weisses_bild(300, 100);
    TCanvas c(&bild);
    alles(c);
    EXPECT_EQ(spaltenpixel(bild, 100), 1);
}

TEST_F(Renderer, ErstesGleichLetztesZeichnetEinElement)
{
    testlinie(10, 10, 100, 10);
    const int32_t zwei = testlinie(10, 30, 100, 30);
    testlinie(10, 50, 100, 50);
    // Counters for the three window hooks; drawing a single element must call none of them.
    int fortschritt = 0, ende = 0, blits = 0;
    dienste.beim.fortschritt_zeigen = [&](int) { ++fortschritt; };
    dienste.beim.fortschritt_beenden = [&] { ++ende; };
    dienste.beim.bildpuffer_zeigen = [&] { ++blits; };
    QImage bild = weisses_bild(200, 100);
    TCanvas c(&bild);
    zeichenziele.bildpuffer = &c;
    // First and last are both the second line, so the range includes its ends and holds only that
    // line. The 150×80 window is smaller than the 200×100 image, so the frame corner (149, 79)
    // lies inside the image.
    objekte_zeichnen(c, zwei, zwei, 0, 0, 150, 80, 0, 0, 150, 80, 1.0, 100);
    EXPECT_EQ(bild.pixel(50, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(bild.pixel(50, 30) & 0xFFFFFF, 0xFFFFFFu) << "only the middle line";
    EXPECT_EQ(bild.pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(fortschritt + ende + blits, 0);
    EXPECT_EQ(bild.pixel(149, 79) & 0xFFFFFF, 0u) << "the frame round the back buffer";
}

TEST_F(Renderer, BereichMitFortschrittUndZwischenkopien)
{
    for (int k = 0; k < 20; ++k)
        testlinie(10, 5 + k, 100, 5 + k);
    std::vector<int> prozente;
    int ende = 0, blits = 0;
    dienste.beim.fortschritt_zeigen = [&](int p) { prozente.push_back(p); };
    dienste.beim.fortschritt_beenden = [&] { ++ende; };
    dienste.beim.bildpuffer_zeigen = [&] { ++blits; };
    QImage bild = weisses_bild(200, 100);
    TCanvas c(&bild);
    zeichenziele.bildpuffer = &c;
    // A slow render: every look at the clock finds it a long render already.
    uint32_t jetzt = 1000;
    // Each read of the clock adds 150, so every check finds the run long. uhr_setzen(nullptr)
    // afterwards restores the normal clock for later tests.
    uhr_setzen([&] { return jetzt += 150; });
    alles(c, 200, 100);
    uhr_setzen(nullptr);
    ASSERT_FALSE(prozente.empty());
    EXPECT_EQ(prozente.back(), 100);
    EXPECT_TRUE(std::is_sorted(prozente.begin(), prozente.end()));
    EXPECT_EQ(std::adjacent_find(prozente.begin(), prozente.end()), prozente.end())
        << "the gauge moves only when the percentage changes";
    EXPECT_EQ(ende, 1);
    EXPECT_EQ(blits, 4) << "every time more than a fifth was drawn";
    // gezeichneteobjekte counts the elements visited in the run, here all 20 lines.
    EXPECT_EQ(gezeichneteobjekte, 20);
}

// A render that ends before the clock reaches the threshold shows no gauge and copies no
// intermediate buffer; it still ends the gauge (which clears the status line).
TEST_F(Renderer, KurzerLaufOhneFortschrittUndZwischenkopien)
{
    for (int k = 0; k < 20; ++k)
        testlinie(10, 5 + k, 100, 5 + k);
    int fortschritt = 0, ende = 0, blits = 0;
    dienste.beim.fortschritt_zeigen = [&](int) { ++fortschritt; };
    dienste.beim.fortschritt_beenden = [&] { ++ende; };
    dienste.beim.bildpuffer_zeigen = [&] { ++blits; };
    QImage bild = weisses_bild(200, 100);
    TCanvas c(&bild);
    zeichenziele.bildpuffer = &c;
    // A constant clock means no time passes, so the threshold is never reached.
    uhr_setzen([] { return uint32_t(5000); });
    alles(c, 200, 100);
    uhr_setzen(nullptr);
    EXPECT_EQ(fortschritt, 0);
    EXPECT_EQ(blits, 0);
    EXPECT_EQ(ende, 1);
    EXPECT_EQ(gezeichneteobjekte, 20);
    // The first line, at y 5, is still drawn straight into the buffer.
    EXPECT_NE(bild.pixel(50, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Renderer, XorZweimalGezeichnetStelltDasBildWiederHer)
{
    // Pen 2 is made 2 mm wide so the XOR pass covers many pixels; the shapes below mix many line
    // styles with 3D lines, arcs, a Bezier curve and a polygon.
    stiftbreiten[2] = 20000;
    int16_t stile[] = {1, 2, 4, 7, 71, 11, 91, 97, 99, 102, 103, 117, 120, 121, 122};
    int y = 5;
    // Each style gets its own slanted line, 12 pixels below the previous one.
    for (const int16_t s : stile) {
        testlinie(5, y, 280, y + 3, s, 2, clRed);
        y += 12;
    }
    linienanfang = 2 + 96;
    linienende = 19 + 96;
    linie3d_anlegen(clBlue, 20, 190, 0, 250, 170, 0);
    lebendig(objektanzahl);
    for (const int16_t s : {int16_t(1), int16_t(3), int16_t(97)})
        testbogen(150, 100, 60 + s, 40, 10, 300, s, clGreen);
    // The creators read the style from the global linienstil, so it is set before bezier_anlegen
    // and put back to 1 afterwards.
    linienstil = 5;
    bezier_anlegen(clBlack, 10, 10, 290, 20, 10, 190, 290, 180);
    lebendig(objektanzahl);
    linienstil = 1;
    testpolygon({{20, 20}, {80, 150}, {200, 60}, {20, 20}}, 6, clBlack);

    QImage bild = weisses_bild(300, 200);
    const QImage vorher = bild;
    TCanvas c(&bild);
    c.Pen.Mode = pmXor;
    alles(c);
    // The first pass must change pixels, so an unchanged image after the second pass is not
    // trivially true; the pen must also still be in XOR mode, since the second pass relies on it.
    EXPECT_GT(gefaerbte_pixel(bild), 2000);
    EXPECT_EQ(c.Pen.Mode, pmXor);
    alles(c);
    EXPECT_EQ(bild, vorher);
}

TEST_F(Renderer, EndloseHilfslinieUeberDenGanzenClipbereich)
{
    // Style 65 is drawn as an endless line. Through (-50, 10) and (-40, 20) runs y = x + 60, which
    // enters the window at (0, 60) and leaves it at (40, 100): the two points expected.
    linienstil = 65;
    zeichenstift = 3;
    linie_anlegen(clBlack, -50, 10, -40, 20); // both points left of the window
    lebendig(objektanzahl);
    TRecordingCanvas c;
    objekte_zeichnen(c, 0, 1, 0, 0, 200, 100, 0, 0, 200, 100, 1.0, 100);
    ASSERT_EQ(c.befehle("Polyline").size(), 1u);
    const TZeichenbefehl b = c.befehle("Polyline")[0];
    std::vector<TPoint> p = b.punkte;
    // The points are sorted by x because the direction of the recorded polyline is not what is
    // tested.
    std::sort(p.begin(), p.end(), [](TPoint a, TPoint b) { return a.x < b.x; });
    EXPECT_EQ(p, (std::vector<TPoint>{{0, 60}, {40, 100}}));
    // Pen 3 is not used: the line comes out 1 pixel wide and dash-dot-dot.
    EXPECT_EQ(b.stift.Width, 1);
    EXPECT_EQ(b.stift.Style, psDashDotDot);
}

TEST_F(Renderer, TeilneuzeichnenLaesstLinienAusserhalbDesFenstersWeg)
{
    testlinie(10, 10, 50, 10);   // left of the dirty rectangle
    testlinie(10, 10, 150, 10);  // reaches into it
    testlinie(120, 90, 130, 95); // inside
    TRecordingCanvas c;
    // The second rectangle, (100, 0)–(200, 100), is the area to redraw. The line ending at x 50 is
    // culled, and the other two are drawn.
    objekte_zeichnen(c, 0, objektanzahl, 0, 0, 200, 100, 100, 0, 200, 100, 1.0, 100);
    EXPECT_EQ(c.befehle("Polyline").size(), 2u);
    // On the printer lines are never culled.
    c.leeren();
    // leeren dropped the earlier records. Making the same canvas the printer target turns culling
    // off, so all three lines come back.
    zeichenziele.drucker = &c;
    objekte_zeichnen(c, 0, objektanzahl, 0, 0, 200, 100, 100, 0, 200, 100, 1.0, 100);
    EXPECT_EQ(c.befehle("Polyline").size(), 3u);
}

// The marks and the count tell what a render visited: through the spatial index a line far
// outside the window is not visited at all; the walk over every element visits it and culls
// it. The image is the same (zeichenindex_test.cpp).
TEST_F(Renderer, BesuchteElementeZaehlenUndTragenDieGezeichnetMarke)
{
    raumindex_freigeben(); // no index of an earlier drawing round the window
    const int32_t sichtbar = testlinie(10, 10, 50, 10);
    const int32_t weg = testlinie(-500, 10, -400, 10);
    QImage bild = weisses_bild(100, 100);
    TCanvas c(&bild);
    zeichenziele.bildpuffer = &c;
    // With the index, the far line is never reached, so it carries no mark and the count is 1.
    alles(c, 100, 100);
    EXPECT_EQ(gezeichnetmarken[size_t(sichtbar)], 1);
    EXPECT_EQ(gezeichnetmarken[size_t(weg)], 0);
    EXPECT_EQ(gezeichneteobjekte, 1);
    // raumindexaus = 1 forces the walk over every element. The far line is now visited and marked
    // even though it is culled, and the count becomes 2.
    raumindexaus = 1;
    alles(c, 100, 100);
    raumindexaus = 0;
    EXPECT_EQ(gezeichnetmarken[size_t(weg)], 1);
    EXPECT_EQ(gezeichneteobjekte, 2);
    // Marks are cleared and the back-buffer target is removed, so the next render runs on a canvas
    // that is registered as no target.
    gezeichnetmarke_setzen(sichtbar, 0);
    gezeichnetmarke_setzen(weg, 0);
    zeichenziele.bildpuffer = nullptr;
    alles(c, 100, 100);
    EXPECT_EQ(gezeichnetmarken[size_t(sichtbar)], 0) << "only screen targets mark";
}

// One recorded fill call. textur is aktuelletexturnummer read at the moment of the call, so it
// shows the texture the renderer chose for that fill.
struct Fuellaufruf {
    int16_t stil;
    uint8_t mitrand;
    TColor farbe;
    uint8_t transparenz;
    uint16_t textur;
};

class Fuellungen : public Renderer {
protected:
    void SetUp() override
    {
        // The base reset clears fuellung_gesehen, so the recording hook must be installed after
        // it.
        Renderer::SetUp();
        fuellung_gesehen = [this](TCanvas &, int32_t, int16_t, int16_t stil,
                                               TColor farbe, const QString &, uint8_t mitrand,
                                               TColor, uint8_t t) {
            // Only the style, edge flag, colour, transparency and current texture are kept; the
            // canvas and the other arguments are ignored.
            aufrufe.push_back({stil, mitrand, farbe, t, aktuelletexturnummer});
        };
    }
    std::vector<Fuellaufruf> aufrufe;
};

TEST_F(Fuellungen, ZweiDurchgaengeFuerUmrandeteFlaechen)
{
    // Style -3 with an edge and a fill colour: the fill comes as one call without its edge. The
    // four edges of the closed square follow as LineTo records in the colour set by
    // fuellfarbe_setzen, not in the element's red.
    const int32_t i = testpolygon({{10, 10}, {100, 10}, {100, 90}, {10, 90}}, -3, clRed);
    rand_setzen(i, 1);
    fuellfarbe_setzen(i, clBlue);
    TRecordingCanvas c;
    alles(c);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].mitrand, 0);
    EXPECT_EQ(aufrufe[0].stil, -3);
    // The edges as lines of style 3 (at 1 mm per pixel too fine for dashes: plain lines).
    const auto kanten = c.befehle("LineTo");
    ASSERT_EQ(kanten.size(), 4u);
    for (const TZeichenbefehl &k : kanten)
        EXPECT_EQ(k.stift.Color, clBlue);

    aufrufe.clear();
    c.leeren();
    // Changing the record's style in place to -1 switches to a single fill call that also draws
    // the edge.
    polygonliste[datensatznummern[size_t(i)]]->linienstil = -1;
    alles(c);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].mitrand, 1) << "style −1: one call that draws the edge too";
    EXPECT_TRUE(c.befehle("LineTo").empty());
}

TEST_F(Fuellungen, AuswahlTexturUndTransparenzJeZiel)
{
    // A selected polygon with transparency 128 and texture 5. The table gives, per target and
    // markierungsfarbmodus, what the fill call receives: mode 0 on screen drops both, mode 0 on
    // the printer keeps only the transparency, mode 3 keeps both, and transparenzanzeige 0 drops
    // the transparency.
    const int32_t i = testpolygon({{10, 10}, {100, 10}, {100, 90}, {10, 90}}, -1, clRed);
    transparenz_setzen(i, 128);
    textur_setzen(i, 5, 100, 0);
    auswahlmarke_setzen(i, 1);
    auswahlvorhanden = 1;
    TRecordingCanvas c;
    const struct {
        const char *name;
        bool bildschirm, drucker;
        uint8_t modus, anzeige;
        uint8_t transparenz;
        uint16_t textur;
    } faelle[] = {
        {"Bildschirm", true, false, 0, 1, 0, 0},
        {"Drucker", false, true, 0, 1, 128, 0},
        {"Bildschirm ohne Markierungsfarbe", true, false, 3, 1, 128, 5},
        {"Drucker ohne Markierungsfarbe", false, true, 3, 1, 128, 5},
        {"Transparenz ausgeblendet", false, true, 3, 0, 0, 5},
    };
    for (const auto &f : faelle) {
        aufrufe.clear();
        // The targets are cleared each round, so the one canvas is either only the screen or only
        // the printer.
        zeichenziele = TZeichenziele{};
        if (f.bildschirm)
            zeichenziele.zeichenflaeche = &c;
        if (f.drucker)
            zeichenziele.drucker = &c;
        markierungsfarbmodus = f.modus;
        transparenzanzeige = f.anzeige;
        alles(c);
        ASSERT_EQ(aufrufe.size(), 1u) << f.name;
        EXPECT_EQ(aufrufe[0].transparenz, f.transparenz) << f.name;
        EXPECT_EQ(aufrufe[0].textur, f.textur) << f.name;
    }
}

TEST_F(Fuellungen, EinFehlerLaesstNurEineLuecke)
{
    testpolygon({{10, 10}, {100, 10}, {100, 90}}, -1, clRed);
    testpolygon({{10, 10}, {100, 10}, {100, 90}}, -1, clGreen);
    // Replaces the fixture's hook: the red polygon's fill throws, and the green polygon after it
    // must still be drawn and recorded.
    fuellung_gesehen = [this](TCanvas &, int32_t, int16_t, int16_t, TColor farbe,
                                           const QString &, uint8_t, TColor, uint8_t) {
        if (farbe == clRed)
            throw std::runtime_error("kaputt");
        aufrufe.push_back({0, 0, farbe, 0, 0});
    };
    TRecordingCanvas c;
    alles(c);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].farbe, clGreen);
}

TEST_F(Renderer, ArtenOhneZeichnung)
{
    // Only the elements from linie14_anlegen (y 10) and mauerkante_anlegen (y 50) produce Polyline
    // records; mauerlinie_anlegen, linie15_anlegen and the text produce none.
    linie14_anlegen(0, 10, 10, 100, 10);
    lebendig(objektanzahl);
    mauerlinie_anlegen(0, 10, 20, 100, 20);
    lebendig(objektanzahl);
    linie15_anlegen(0, 10, 30, 100, 30);
    lebendig(objektanzahl);
    text_anlegen("Text", "Arial", 10, 40, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    lebendig(objektanzahl);
    mauerkante_anlegen(0, 10, 50, 100, 50);
    lebendig(objektanzahl);
    TRecordingCanvas c;
    alles(c);
    EXPECT_EQ(punkte_von(c, "Polyline"),
              (std::vector<std::vector<TPoint>>{{{10, 10}, {100, 10}}, {{10, 50}, {100, 50}}}));
    c.leeren();
    // With hatches hidden the linie14 element is gone as well, so its drawing depends on that
    // switch.
    schraffurenanzeigen = 0;
    alles(c);
    EXPECT_EQ(punkte_von(c, "Polyline"), (std::vector<std::vector<TPoint>>{{{10, 50}, {100, 50}}}));
}

TEST_F(Renderer, FliesstextBeimTippenNichtGezeichnet)
{
    textzeilen[1] = QStringLiteral("Hallo");
    textformatzeilen[1] = QStringLiteral("0");
    // The element is created at (30, 40). With view origin (10, 20) and pixel size 0.5, the hook
    // gets ((30 - 10) / 0.5, (40 - 20) / 0.5) = (40, 40), while fliesstextpositionx keeps the
    // drawing value 30.
    fliesstext_anlegen("Arial", 1, 30, 40, 50, 5, 0, 0, clBlack, clBlack, 0, 0, 0, 100);
    const int32_t i = lebendig(objektanzahl);
    std::vector<std::pair<double, double>> orte;
    float hoehe = 0;
    fliesstext_gesehen = [&](TCanvas &, uint8_t, double x, double y, const double *,
                                          double, uint8_t, const QString &, float h, float,
                                          TColor, TColor, uint8_t) {
        orte.push_back({x, y});
        hoehe = h;
    };
    TRecordingCanvas c;
    objekte_zeichnen(c, 0, 1, 10, 20, 200, 100, 0, 0, 200, 100, 0.5, 100);
    ASSERT_EQ(orte.size(), 1u);
    EXPECT_DOUBLE_EQ(orte[0].first, 40);
    EXPECT_DOUBLE_EQ(orte[0].second, 40);
    EXPECT_FLOAT_EQ(hoehe, 10);
    EXPECT_DOUBLE_EQ(fliesstextpositionx, 30);
    // Once this element is the one being typed into, the renderer no longer hands it to the hook,
    // so the count stays at 1.
    textobjekt = i;
    texteingabeaktiv = 1;
    objekte_zeichnen(c, 0, 1, 10, 20, 200, 100, 0, 0, 200, 100, 0.5, 100);
    EXPECT_EQ(orte.size(), 1u);
}

TEST_F(Renderer, UngueltigePixelgroesseZeichnetNichts)
{
    testlinie(10, 10, 50, 10);
    TRecordingCanvas c;
    // Zero, negative and NaN pixel sizes each leave the canvas without a single record and leave
    // zeichnetgerade at 0.
    for (const double ps : {0.0, -1.0, std::nan("")})
        objekte_zeichnen(c, 0, 1, 0, 0, 100, 100, 0, 0, 100, 100, ps, 100);
    EXPECT_TRUE(c.befehle().empty());
    EXPECT_EQ(zeichnetgerade, 0);
}

TEST_F(Renderer, ZeichnetGeradeNurWaehrendDesLaufs)
{
    testpolygon({{10, 10}, {100, 10}, {100, 90}}, -1, clRed);
    uint8_t waehrend = 0;
    TBitmap *puffer = nullptr;
    fuellung_gesehen = [&](TCanvas &, int32_t, int16_t, int16_t, TColor,
                                        const QString &, uint8_t, TColor, uint8_t) {
        // The hook reads the render globals while the renderer is inside its run.
        waehrend = zeichnetgerade;
        puffer = transparenzpuffer;
    };
    QImage bild = weisses_bild(120, 80);
    TCanvas c(&bild);
    zeichenziele.bildpuffer = &c;
    alles(c, 120, 80);
    EXPECT_EQ(waehrend, 1);
    ASSERT_NE(puffer, nullptr);
    // The transparency buffer is sized like the 120×80 window. After the run it is gone,
    // zeichnetgerade is back to 0 and the canvas is not locked.
    EXPECT_EQ(puffer->Width(), 120);
    EXPECT_EQ(puffer->Height(), 80);
    EXPECT_EQ(transparenzpuffer, nullptr);
    EXPECT_EQ(zeichnetgerade, 0);
    EXPECT_EQ(c.LockCount(), 0);
}

} // namespace
