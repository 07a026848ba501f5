// The XOR and NOT overlays: every one erases itself exactly when drawn again, and draws what
// its routine promises.
#include "ansichtstest.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/werkzeug.h"
#include "kernel/darstellungsfarben.h"
#include "mainwindow/fenster.h"
#include "platform/zeichenflaeche.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"
#include "view/punktmarker.h"

#include <functional>
#include <string>

namespace {

// Puts every global the overlay routines read into one baseline. It runs in SetUp and in TearDown,
// so each case starts from the same state and leaves none behind for the next one.
void overlays_zuruecksetzen()
{
    fadenkreuz = 0;
    fadenkreuzverdeckt = 0;
    fadenkreuzfarbe = 0;
    referenzpunktfarbe = 1;
    objektfarbmodus = 2;
    koordinatensystemwinkel = 0;
    referenzpunktanzeigen = 1;
    auswahlrahmengezeichnet = 0;
    rahmenanzeigen = 0;
    ebenenverschiebemodus = 0;
    auswahlmitfliesstext = 0;
    makrozeigerlinie = makrozeigerrahmen = makrozeigerverschieben = 0;
    werkzeugcode = 0;
    gummibandx = gummibandy = -1;
}

// The bounds are stored exactly as given, with no ordering. TearDown passes an inverted box
// (minimum 1e9, maximum -1e9) so that no leftover selection reaches another test.
void auswahl(double x1, double y1, double x2, double y2)
{
    auswahlminx = x1;
    auswahlminy = y1;
    auswahlmaxx = x2;
    auswahlmaxy = y2;
}

// The fence arrays are 1-based: index 0 stays 0 and the points start at index 1. Three points
// therefore give arrays of 4 entries and a zaunpunktanzahl of 3. zaungezeichnet is cleared so the
// next draw really draws.
void zaun(std::initializer_list<std::pair<double, double>> punkte)
{
    zaunpunktex.assign(punkte.size() + 1, 0);
    zaunpunktey.assign(punkte.size() + 1, 0);
    int i = 0;
    for (const auto &[x, y] : punkte) {
        ++i;
        zaunpunktex[size_t(i)] = x;
        zaunpunktey[size_t(i)] = y;
    }
    zaunpunktanzahl = i;
    zaungezeichnet = 0;
}

// How many pixels differ and the box they lie in.
struct Unterschied {
    int anzahl = 0;
    QRect box;
};

// Walks every pixel of a, so b must be at least as large. The box starts as a null QRect, and
// uniting a null rect with a 1×1 rect yields that rect. With no difference the box stays null and
// equals QRect(). Differing pixels at (95,115) and (105,125) give QRect(95,115,11,11).
Unterschied vergleichen(const QImage &a, const QImage &b)
{
    Unterschied u;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++u.anzahl;
                u.box |= QRect(x, y, 1, 1);
            }
    return u;
}

// vorbereiten only sets globals and runs before the background is filled. loeschen must bring back
// every pixel. For the pure XOR overlays it simply repeats zeichnen, because a second XOR cancels
// the first.
struct Overlay {
    const char *name;
    std::function<void()> vorbereiten;
    std::function<void()> zeichnen;
    std::function<void()> loeschen;
};

// Each name becomes the suffix of the test name. The cases cover fractional and rotated positions,
// a cross half outside the surface, and both the open and the closed fence.
const Overlay overlays[] = {
    {"kleines_kreuz", [] {}, [] { fadenkreuzzeichnen(100, 120); },
     [] { fadenkreuzzeichnen(100, 120); }},
    {"kleines_kreuz_gedreht", [] { koordinatensystemwinkel = 30; },
     [] { fadenkreuzzeichnen(400.4, 299.6); }, [] { fadenkreuzzeichnen(400.4, 299.6); }},
    {"fadenkreuz", [] { fadenkreuz = 1; }, [] { fadenkreuzzeichnen(5, 595); },
     [] { fadenkreuzzeichnen(5, 595); }},
    {"fadenkreuz_gedreht", [] { fadenkreuz = 1, koordinatensystemwinkel = 30; },
     [] { fadenkreuzzeichnen(300, 200); }, [] { fadenkreuzzeichnen(300, 200); }},
    {"fadenkreuz_halb_ausserhalb", [] { fadenkreuz = 1; }, [] { fadenkreuzzeichnen(-40, 300); },
     [] { fadenkreuzzeichnen(-40, 300); }},
    {"makrozeiger",
     [] {
         // With this tool code and makrozeigerlinie set, a crosshair call also draws a line to the
         // reference point, as the hidden-cross test below shows.
         werkzeugcode = 39;
         makrozeigerlinie = makrozeigerrahmen = makrozeigerverschieben = 1;
         makrozeigerx1 = -20, makrozeigery1 = -10, makrozeigerx2 = 30, makrozeigery2 = 40;
         referenzpunktx = 150, referenzpunkty = 250;
     },
     [] { fadenkreuzzeichnen(500, 400); }, [] { fadenkreuzzeichnen(500, 400); }},
    {"referenzpunkt", [] { referenzpunktx = 140, referenzpunkty = 260; },
     [] { referenzpunktzeichnen(); }, [] { referenzpunktzeichnen(); }},
    {"marker",
     [] {
         pixelgroesse = 0.5;
         // This case sets the pen itself (lime, width 1, XOR) instead of relying on a routine to
         // set it.
         flaechencanvas()->Pen = TPen{clLime, 1, psSolid, pmXor};
     },
     [] { marker(60, 70.25); },
     [] { marker(60, 70.25); }},
    {"auswahlrahmen", [] { auswahl(110, 120, 600, 450); }, [] { auswahlrahmenzeichnen(); },
     [] { auswahlrahmenloeschen(nullptr); }},
    {"auswahlrahmen_klein", [] { auswahl(300, 300, 303, 302); },
     [] { auswahlrahmenzeichnen(); }, [] { auswahlrahmenloeschen(nullptr); }},
    {"auswahlrahmen_waagrecht", [] { auswahl(100, 200, 500, 200); },
     [] { auswahlrahmenzeichnen(); }, [] { auswahlrahmenloeschen(nullptr); }},
    {"auswahlrahmen_fliesstext", [] { auswahl(100, 200, 500, 300), auswahlmitfliesstext = 1; },
     [] { auswahlrahmenzeichnen(); }, [] { auswahlrahmenloeschen(nullptr); }},
    {"auswahlrahmen_ebene_verschieben", [] { auswahl(-50, 20, 900, 450), ebenenverschiebemodus = 1; },
     [] { auswahlrahmenzeichnen(); }, [] { auswahlrahmenloeschen(nullptr); }},
    {"aufgezogener_rahmen",
     [] {
         rahmenanzeigen = 1;
         auswahlrahmenminx = 50, auswahlrahmenminy = 60, auswahlrahmenmaxx = 700;
         auswahlrahmenmaxy = 500;
     },
     [] { auswahlrahmenzeichnen(); }, [] { auswahlrahmenloeschen(nullptr); }},
    {"punktmarker_offen", [] { zaun({{100, 100}, {300, 120}, {250, 400}}); },
     [] { punktmarkerzeichnen(); }, [] { punktmarkerloeschen(); }},
    {"punktmarker_geschlossen", [] { zaun({{100, 100}, {300, 120}, {250, 400}, {100, 100}}); },
     [] { punktmarkerzeichnen(); }, [] { punktmarkerloeschen(); }},
};

// Parameterised on Overlay. The base SetUp runs first, so the globals are reset and the view is
// set up on a surface that already exists.
class OverlayTest : public AnsichtTest, public ::testing::WithParamInterface<Overlay> {
protected:
    void SetUp() override
    {
        AnsichtTest::SetUp();
        overlays_zuruecksetzen();
        ansicht(1, 0, 0);
    }
    void TearDown() override
    {
        overlays_zuruecksetzen();
        zaunpunktanzahl = 0;
        // Clears the fence and inverts the selection so nothing leaks into later tests.
        auswahl(1e9, 1e9, -1e9, -1e9);
        AnsichtTest::TearDown();
    }
};

} // namespace

// The first check proves the overlay changed at least one pixel, so a routine that draws nothing
// cannot pass the erase check. The second check demands that the erase restores the snapshot
// exactly.
TEST_P(OverlayTest, LoeschtSichGenau)
{
    GetParam().vorbereiten();
    // Fills after vorbereiten, so the snapshot is the very background the overlay is drawn over.
    muster_fuellen();
    const QImage vorher = bildschirm().copy();
    GetParam().zeichnen();
    EXPECT_GT(vergleichen(vorher, bildschirm()).anzahl, 0);
    GetParam().loeschen();
    EXPECT_EQ(vergleichen(vorher, bildschirm()).anzahl, 0);
    // The pen is left as the next overlay expects it.
    EXPECT_EQ(flaeche->Canvas().Pen.Width, 1);
}

INSTANTIATE_TEST_SUITE_P(Ansicht, OverlayTest, ::testing::ValuesIn(overlays),
                         [](const auto &info) { return std::string(info.param.name); });

// No pattern fill here, so the cross lies on the plain surface. Its arms reach 5 px from
// (100,120): x runs 95..105 and y runs 115..125. Pixels 106 and 126 stay untouched, which gives
// the 11×11 box.
TEST_F(OverlayTest, KleinesKreuzMitEndpunktenUndFarbeDerWahl)
{
    const QImage weiss = bildschirm().copy();
    fadenkreuzzeichnen(100, 120);
    const QImage &b = bildschirm();
    // Aqua XOR white gives red.
    EXPECT_EQ(QColor(b.pixel(95, 120)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(b.pixel(105, 120)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(b.pixel(100, 115)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(b.pixel(100, 125)), QColor(255, 0, 0));
    EXPECT_EQ(b.pixel(106, 120), weiss.pixel(106, 120));
    EXPECT_EQ(b.pixel(100, 126), weiss.pixel(100, 126));
    EXPECT_EQ(vergleichen(weiss, b).box, QRect(95, 115, 11, 11));
    EXPECT_EQ(flaeche->Canvas().Pen.Mode, pmXor);
    EXPECT_EQ(flaeche->Canvas().Pen.Color, overlayfarbe(2));
}

// The box must be the whole 800×600 surface at 0°, 30° and -75°, so every rotated line reaches the
// borders.
TEST_F(OverlayTest, FadenkreuzReichtUeberAlleRaender)
{
    fadenkreuz = 1;
    for (const double winkel : {0.0, 30.0, -75.0}) {
        koordinatensystemwinkel = winkel;
        muster_fuellen();
        const QImage vorher = bildschirm().copy();
        fadenkreuzzeichnen(400, 300);
        EXPECT_EQ(vergleichen(vorher, bildschirm()).box, QRect(0, 0, 800, 600)) << winkel;
        // The second XOR pass removes the cross before the next angle.
        fadenkreuzzeichnen(400, 300);
    }
}

// A hidden cross changes no pixel, yet the gummiband coordinates are still reset to -1 and the
// hidden flag stays set.
TEST_F(OverlayTest, VerdecktesKreuzWirdNichtGezeichnetDerMakrozeigerSchon)
{
    flaechencanvas()->Pen.Color = clBlack;
    fadenkreuzverdeckt = 1;
    gummibandx = 10, gummibandy = 20;
    const QImage vorher = bildschirm().copy();
    fadenkreuzzeichnen(100, 100);
    EXPECT_EQ(vergleichen(vorher, bildschirm()).anzahl, 0);
    EXPECT_EQ(gummibandx, -1);
    EXPECT_EQ(gummibandy, -1);
    EXPECT_EQ(fadenkreuzverdeckt, 1);
    werkzeugcode = 39;
    makrozeigerlinie = 1;
    referenzpunktx = 300, referenzpunkty = 100;
    fadenkreuzzeichnen(100, 100);
    // The box is x 100..299 and only 1 pixel high. The end pixel at the reference point (300,100)
    // stays unchanged.
    EXPECT_EQ(vergleichen(vorher, bildschirm()).box, QRect(100, 100, 200, 1));
}

// A handle outline is 7 px wide centred on its point, so 4·7−4 = 24 pixels. For the horizontal
// case the handles sit at x 97..103 and 497..503, so the box width is 503−97+1 = 407 and 2·24 = 48
// pixels change.
TEST_F(OverlayTest, AuswahlrahmenGriffeNachAusdehnung)
{
    struct Fall {
        double x1, y1, x2, y2;
        uint8_t fliesstext;
        int anzahl;     // changed pixels
        QRect box;
    };
    // A 7 × 7 handle outline has 24 pixels.
    const Fall faelle[] = {
        {300, 300, 300, 300, 0, 0, QRect()},               // point-like: nothing
        {100, 200, 500, 200, 0, 48, QRect(97, 197, 407, 7)}, // horizontal: left and right
        {200, 100, 200, 500, 0, 48, QRect(197, 97, 7, 407)}, // vertical: top and bottom
        {100, 200, 500, 200, 1, 0, QRect()},               // with a flowing text: none
    };
    for (const Fall &f : faelle) {
        // Cleared every round, because a frame marked as drawn is not drawn again.
        auswahlrahmengezeichnet = 0;
        auswahl(f.x1, f.y1, f.x2, f.y2);
        auswahlmitfliesstext = f.fliesstext;
        muster_fuellen();
        const QImage vorher = bildschirm().copy();
        auswahlrahmenzeichnen();
        const Unterschied u = vergleichen(vorher, bildschirm());
        EXPECT_EQ(u.anzahl, f.anzahl) << f.x1 << " " << f.y1;
        EXPECT_EQ(u.box, f.box) << f.x1 << " " << f.y1;
        // The flag is set even when nothing visible was drawn (the point-like and flowing-text
        // cases).
        EXPECT_EQ(auswahlrahmengezeichnet, 1);
        auswahlrahmenloeschen(nullptr);
        EXPECT_EQ(auswahlrahmengezeichnet, 0);
    }
}

// Drawing twice must not XOR the frame away, and erasing with nothing drawn must change nothing.
TEST_F(OverlayTest, AuswahlrahmenNurEinmalUndLoeschenOhneRahmenAendertNichts)
{
    auswahl(100, 100, 200, 200);
    muster_fuellen();
    const QImage vorher = bildschirm().copy();
    auswahlrahmenloeschen(nullptr);
    EXPECT_EQ(vergleichen(vorher, bildschirm()).anzahl, 0);
    auswahlrahmenzeichnen();
    const QImage einmal = bildschirm().copy();
    auswahlrahmenzeichnen();
    EXPECT_EQ(vergleichen(einmal, bildschirm()).anzahl, 0);
    // The wall tools show no frame.
    auswahlrahmenloeschen(nullptr);
    // Under this tool code rahmenzeichnen draws nothing and does not set the flag.
    werkzeugcode = 701;
    rahmenzeichnen();
    EXPECT_EQ(vergleichen(vorher, bildschirm()).anzahl, 0);
    EXPECT_EQ(auswahlrahmengezeichnet, 0);
}

// The last point repeats the first, so only 3 corners get a square: 3·24 pixels.
TEST_F(OverlayTest, GeschlossenerZaunEinQuadratJeEcke)
{
    zaun({{100, 100}, {300, 120}, {250, 400}, {100, 100}});
    const QImage vorher = bildschirm().copy();
    punktmarkerzeichnen();
    EXPECT_EQ(vergleichen(vorher, bildschirm()).anzahl, 3 * 24);
    EXPECT_EQ(zaungezeichnet, 1);
    // Drawn already and drawn straight on the surface: a second call changes nothing.
    punktmarkerzeichnen();
    EXPECT_EQ(vergleichen(vorher, bildschirm()).anzahl, 3 * 24);
    punktmarkerloeschen();
    EXPECT_EQ(zaungezeichnet, 0);
    // A second erase must not draw the squares back.
    punktmarkerloeschen();
    EXPECT_EQ(vergleichen(vorher, bildschirm()).anzahl, 0);
}

// With pufferzeichnen set, the surface comes from the buffer. After the draw and the erase the
// screen equals the yellow buffer rather than the pattern.
TEST_F(OverlayTest, MitHintergrundpufferKommtDieFlaecheAusDemPuffer)
{
    pufferzeichnen = 1;
    puffer.Canvas().Brush = TBrush{clYellow, bsSolid, QImage()};
    puffer.Canvas().FillRect(Rect(0, 0, 800, 600));
    muster_fuellen();
    auswahl(100, 100, 300, 300);
    auswahlrahmenzeichnen();
    auswahlrahmenloeschen(nullptr);
    EXPECT_EQ(auswahlrahmengezeichnet, 0);
    // The pattern pixel at (10,10) has been covered by the buffer's yellow.
    EXPECT_EQ(QColor(bildschirm().pixel(10, 10)), QColor(255, 255, 0));
    EXPECT_EQ(vergleichen(puffer.Bild().convertToFormat(QImage::Format_RGB32), bildschirm()).anzahl, 0);

    // The reference point goes into the buffer, which then covers the surface.
    referenzpunktx = 200, referenzpunkty = 200;
    // Preset away from -1, so the reset done by referenzpunktzeichnen is visible.
    gummibandx = 5;
    referenzpunktzeichnen();
    EXPECT_EQ(gummibandx, -1);
    EXPECT_NE(puffer.Bild().pixel(200, 200), QColor(Qt::yellow).rgb());
    EXPECT_EQ(vergleichen(puffer.Bild().convertToFormat(QImage::Format_RGB32), bildschirm()).anzahl, 0);
    // The second call XORs the point out of the buffer again, bringing back yellow.
    referenzpunktzeichnen();
    EXPECT_EQ(QColor(puffer.Bild().pixel(200, 200)), QColor(255, 255, 0));
}
