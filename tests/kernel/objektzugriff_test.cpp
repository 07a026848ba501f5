// The accessors: neutral answers per kind, checked table indices, display colours.
#include "speichertest.h"

#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "kernel/zeichnungsinfo.h"
#include "view/overlays.h"

#include <QDate>
#include <QImage>

#include <cmath>

namespace {

using Zugriff = SpeicherTest;

// Resolves an element number through datensatznummern to its record in linienliste, so tests can
// write stored fields directly and bypass the setters; only meaningful when element i is a line.
Tliniendaten &liniendaten(int32_t i) { return *linienliste[datensatznummern[size_t(i)]]; }
Tpolygondaten &polygondaten(int32_t i) { return *polygonliste[datensatznummern[size_t(i)]]; }

// Builds the triangle (0,0), (10,0), (10,10) in the shared point lists, sets the global linienstil
// as the new polygon's style and returns the new element's number, which is the updated
// objektanzahl.
int32_t testpolygon(int16_t stil, int32_t farbe = 0)
{
    linienstil = stil;
    punktlistex[0] = 0, punktlistey[0] = 0;
    punktlistex[1] = 10, punktlistey[1] = 0;
    punktlistex[2] = 10, punktlistey[2] = 10;
    punktanzahl = 3;
    polygon_anlegen(farbe);
    // Stamps the new element with the current undo level; a level of -1 makes an element stop
    // counting as present, as ErweiterteLinienstileNurLebendiger shows.
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

int32_t testtext()
{
    text_anlegen("Text", "Arial", 0, 0, 5, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

// Layers 1 to 64 read back as stored, while 0 and anything above 64 read as 1; layer and sublayer
// follow the same rule.
TEST_F(Zugriff, EbeneNullUndUngueltigLesenSichAlsEins)
{
    struct Fall {
        uint8_t gespeichert, erwartet;
    };
    for (const Fall f : {Fall{0, 1}, Fall{1, 1}, Fall{64, 64}, Fall{65, 1}, Fall{255, 1}}) {
        // Each case makes a fresh line, so the element number grows with every pass and no case
        // sees another's record.
        const int32_t i = testlinie(0, 0, 1, 1);
        liniendaten(i).ebene = f.gespeichert;
        liniendaten(i).unterebene = f.gespeichert;
        uint8_t e = 99, u = 99;
        ebene(i, e);
        unterebene(i, u);
        EXPECT_EQ(e, f.erwartet) << int(f.gespeichert);
        EXPECT_EQ(u, f.erwartet) << int(f.gespeichert);
    }
}

// The group end is element 1 here and has no layer of its own: it reports the active layer and
// sublayer at the time of reading, which is why they are set only after it is created.
TEST_F(Zugriff, GruppenendeHatDieAktiveEbene)
{
    gruppenende_anlegen();
    aktiveebene = 12;
    aktiveunterebene = 5;
    uint8_t e = 0, u = 0;
    ebene(1, e);
    unterebene(1, u);
    EXPECT_EQ(e, 12);
    EXPECT_EQ(u, 5);
    // Setting it has nowhere to go.
    ebene_setzen(1, 3);
    ebene(1, e);
    EXPECT_EQ(e, 12);
}

TEST_F(Zugriff, EbeneSetzenFuerJedeArtMitDatensatz)
{
    testlinie(0, 0, 1, 1);
    testpolygon(1);
    testtext();
    gruppenanfang_anlegen();
    // Elements 1 to 4 are a line, a polygon, a text and a group start, so each kind that owns a
    // record is checked for both layer and sublayer.
    for (int32_t i = 1; i <= 4; ++i) {
        ebene_setzen(i, 17);
        unterebene_setzen(i, 18);
        uint8_t e = 0, u = 0;
        ebene(i, e);
        unterebene(i, u);
        EXPECT_EQ(e, 17) << i;
        EXPECT_EQ(u, 18) << i;
    }
}

TEST_F(Zugriff, StiftGibtDenGespeichertenStiftZurueck)
{
    const int32_t l = testlinie(0, 0, 1, 1);
    const int32_t p = testpolygon(1);
    const int32_t t = testtext();
    struct Fall {
        int32_t element;
        int gespeichert;
        uint8_t erwartet;
    };
    // The stored pen comes back as it is, a negative one as its byte; only drawing maps pens
    // outside the table to pen 0.
    for (const Fall f : {Fall{l, 24, 24}, Fall{l, 25, 25}, Fall{l, 200, 200}, Fall{p, -1, 255},
                         Fall{p, 7, 7}, Fall{t, 0, 1}}) {
        // Only the line and the polygon get a stored pen written; the casts match the field types,
        // so the polygon's -1 is stored as a signed byte and read back as 255, and the text, left
        // unwritten, reads 1.
        if (f.element == l)
            liniendaten(l).stift = uint8_t(f.gespeichert);
        else if (f.element == p)
            polygondaten(p).stift = int8_t(f.gespeichert);
        uint8_t nr = 99;
        stift(f.element, nr);
        EXPECT_EQ(nr, f.erwartet) << f.gespeichert;
    }
}

// stift_setzen leaves a polygon's negative pen at -2, sets a plain line's pen to 5, and ignores
// the call once the line's style is 55.
TEST_F(Zugriff, StiftSetzenLaesstNegativeStifteVonFlaechen)
{
    const int32_t l = testlinie(0, 0, 1, 1);
    const int32_t p = testpolygon(1);
    polygondaten(p).stift = -2;
    stift_setzen(p, 5);
    EXPECT_EQ(polygondaten(p).stift, -2);
    stift_setzen(l, 5);
    EXPECT_EQ(liniendaten(l).stift, 5);
    liniendaten(l).linienstil = 55; // construction line
    stift_setzen(l, 6);
    EXPECT_EQ(liniendaten(l).stift, 5);
}

// While the info dialog is active and nothing is being drawn, some stored styles are lowered by 39
// (75 to 36, 70 to 31, 99 to 60, 170 to 131, with the sign kept for negatives), while 69, 120 and
// -69 stay as stored; without the dialog or while drawing, 75 comes back as 75.
TEST_F(Zugriff, ObjektlinienstilUndDialogliste)
{
    const int32_t l = testlinie(0, 0, 1, 1);
    const int32_t t = testtext();
    struct Fall {
        int16_t gespeichert;
        uint8_t dialog, zeichnet;
        int16_t erwartet;
    };
    const Fall faelle[] = {{75, 0, 0, 75},  {75, 1, 0, 36},   {75, 1, 1, 75},  {69, 1, 0, 69},
                           {70, 1, 0, 31},  {-70, 1, 0, -31}, {-69, 1, 0, -69}, {120, 1, 0, 120},
                           {170, 1, 0, 131}, {-170, 1, 0, -131}, {99, 1, 0, 60}};
    for (const Fall &f : faelle) {
        liniendaten(l).linienstil = f.gespeichert;
        infodialogaktiv = f.dialog;
        zeichnetgerade = f.zeichnet;
        int16_t stil = 0;
        objektlinienstil(l, stil);
        EXPECT_EQ(stil, f.erwartet) << f.gespeichert << " " << int(f.dialog);
    }
    // A text has no line style of its own and reads 1.
    int16_t stil = 0;
    objektlinienstil(t, stil);
    EXPECT_EQ(stil, 1);
}

TEST_F(Zugriff, LinienstilSetzen)
{
    const int32_t l = testlinie(0, 0, 1, 1);
    const int32_t p = testpolygon(-2);
    struct Fall {
        int32_t element;
        int16_t neu;
        uint16_t werkzeug;
        int16_t erwartet;
    };
    // Cases run in order on the same two elements, so each starts from the previous result: a
    // negative style on a line reads 1; the polygon moves from -2 to -3 only under tool 120, from
    // -3 to 2 only under tool 140, and from 2 to 5 under tool 0.
    const Fall faelle[] = {{l, -3, 0, 1}, {l, 4, 0, 4},     {p, -3, 0, -2},
                           {p, -3, 120, -3}, {p, 2, 0, -3}, {p, 2, 140, 2}, {p, 5, 0, 5}};
    for (const Fall &f : faelle) {
        werkzeugcode = f.werkzeug;
        linienstil_setzen(f.element, f.neu);
        int16_t stil = 0;
        objektlinienstil(f.element, stil);
        EXPECT_EQ(stil, f.erwartet) << f.neu << " " << f.werkzeug;
    }
}

TEST_F(Zugriff, Linienpunkte3dZFilter)
{
    const int32_t l = testlinie(1, 2, 3, 4);
    struct Fall {
        double z1, z2, e1, e2;
    };
    // z values 5, -7, -1e8 and 1e8 are kept, while 2e8, 0.000001 and NaN read back as 0; x2 stays
    // 3 throughout, so only z is filtered.
    for (const Fall f : {Fall{5, 5, 5, 5}, Fall{5, 2e8, 5, 0}, Fall{0.000001, -7, 0, -7},
                         Fall{NAN, 3, 0, 3}, Fall{-1e8, 1e8, -1e8, 1e8}}) {
        linien_z_setzen(l, f.z1, f.z2);
        double x1, y1, z1, x2, y2, z2;
        linienpunkte3d(l, x1, y1, z1, x2, y2, z2);
        EXPECT_EQ(z1, f.e1);
        EXPECT_EQ(z2, f.e2);
        EXPECT_EQ(x2, 3);
    }
}

TEST_F(Zugriff, LinienpunkteUndPolygonkante)
{
    // These globals are set before creating the 3D line; reading element 1 copies them into
    // letzterlinienanfang and letzteslinienende.
    linienanfang = 2;
    linienende = 3;
    linie3d_anlegen(0, 1, 2, 0, 3, 4, 0);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienpunkte(1, x1, y1, x2, y2);
    EXPECT_EQ(letzterlinienanfang, 2);
    EXPECT_EQ(letzteslinienende, 3);
    const int32_t p = testpolygon(1);
    letzterlinienanfang = 9;
    // Edge 2 runs from the second point (10,0) to the third (10,10), so edges count from 1, and
    // reading a polygon edge leaves letzterlinienanfang at 9.
    polygonkante = 2;
    linienpunkte(p, x1, y1, x2, y2);
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(x2, 10);
    EXPECT_EQ(y2, 10);
    EXPECT_EQ(letzterlinienanfang, 9);
    // An edge number beyond the points reads nothing.
    polygonkante = 50;
    x1 = -1;
    linienpunkte(p, x1, y1, x2, y2);
    EXPECT_EQ(x1, -1);
}

TEST_F(Zugriff, VerlaufsoptionenDekodieren)
{
    punktanzahl = 0;
    verlauf_anlegen(1, 0, 0, 0, 0);
    struct Fall {
        uint8_t byte, wert, hls, gegen;
    };
    // The cases show three bands of the stored byte: up to 50 it is the plain value; 51 to 150
    // gives value byte−50 with hls set (60 gives 10, 150 gives 100); above 150 gives value
    // byte−150 with hls and gegen set (160 gives 10).
    for (const Fall f : {Fall{160, 10, 1, 1}, Fall{60, 10, 1, 0}, Fall{40, 40, 0, 0},
                         Fall{50, 50, 0, 0}, Fall{151, 1, 1, 1}, Fall{150, 100, 1, 0}}) {
        polygondaten(1).verlaufsart = f.byte;
        uint8_t wert = 0, hls = 9, gegen = 9;
        verlaufsoptionen(1, wert, hls, gegen);
        EXPECT_EQ(wert, f.wert) << int(f.byte);
        EXPECT_EQ(hls, f.hls) << int(f.byte);
        EXPECT_EQ(gegen, f.gegen) << int(f.byte);
    }
    // Encoding follows the top band: value 3 with both flags becomes 150 + 3 = 153.
    verlaufsoptionen_setzen(1, 3, 1, 1);
    EXPECT_EQ(polygondaten(1).verlaufsart, 153);
}

TEST_F(Zugriff, VerlaufsfarbenEinesFliesstexts)
{
    fliesstext_anlegen("Arial", 0, 0, 0, 10, 2, 0, 4, 1, 2, 0, 0, 0, 0);
    // When both colours are equal the second keeps its previous value, 2 here; a different second
    // colour, 8, is stored.
    verlaufsfarben_setzen(1, 7, 7);
    int32_t f1 = 0, f2 = 0;
    verlaufsfarben(1, f1, f2);
    EXPECT_EQ(f1, 7);
    EXPECT_EQ(f2, 2);
    verlaufsfarben_setzen(1, 7, 8);
    verlaufsfarben(1, f1, f2);
    EXPECT_EQ(f2, 8);
}

TEST_F(Zugriff, ObjektfarbeSetzenNichtFuerHilfslinienUndVerlaeufe)
{
    const int32_t l = testlinie(0, 0, 1, 1, 5);
    const int32_t h = testlinie(0, 0, 1, 1, 5);
    // Style 60 makes this line a construction line, which keeps its colour 5 when
    // objektfarbe_setzen runs; the gradient also keeps its first colour 5.
    liniendaten(h).linienstil = 60;
    punktanzahl = 0;
    verlauf_anlegen(1, 5, 6, 0, 0);
    const int32_t v = objektanzahl;
    for (int32_t i : {l, h, v})
        objektfarbe_setzen(i, 9);
    int32_t f = 0;
    objektfarbe(l, f);
    EXPECT_EQ(f, 9);
    objektfarbe(h, f);
    EXPECT_EQ(f, 5);
    objektfarbe(v, f);
    EXPECT_EQ(f, 5);
    EXPECT_TRUE(isthilfslinie(h));
    EXPECT_FALSE(isthilfslinie(l));
}

TEST_F(Zugriff, ErweiterteLinienstileNurLebendiger)
{
    const int32_t l = testlinie(0, 0, 1, 1);
    EXPECT_FALSE(erweitertelinienstile_vorhanden());
    liniendaten(l).linienstil = -100;
    EXPECT_TRUE(erweitertelinienstile_vorhanden());
    // Moving the line to undo level -1 hides it, so its style -100 no longer counts.
    undozustand_setzen(l, -1);
    EXPECT_FALSE(erweitertelinienstile_vorhanden());
}

TEST_F(Zugriff, BitmapmaskeNilLoeschtNurDiesesElement)
{
    QImage bild(2, 2, QImage::Format_RGB888);
    bild.fill(Qt::black);
    QImage maske(2, 2, QImage::Format_Mono);
    maske.fill(0);
    // Both bitmaps are given the same mask image, so the test shows clearing one element's mask
    // does not touch the other's.
    for (int k = 0; k < 2; ++k) {
        bitmap_anlegen(0, bild, 0, 0, 1, 0, 0, 1, 0);
        bitmapmaske_setzen(objektanzahl, &maske);
    }
    EXPECT_TRUE(bitmapmaske_vorhanden(1));
    bitmapmaske_setzen(1, nullptr);
    EXPECT_FALSE(bitmapmaske_vorhanden(1));
    EXPECT_TRUE(bitmapmaske_vorhanden(2));
    // The transparency flag reads 0 for a bitmap without a mask and 1 for one with a mask; 9 is a
    // sentinel showing that the call wrote it.
    uint8_t transparent = 9;
    QImage gelesen;
    bitmapbild(1, gelesen, transparent);
    EXPECT_EQ(transparent, 0);
    bitmapbild(2, gelesen, transparent);
    EXPECT_EQ(transparent, 1);
    QImage m;
    bitmapmaske(2, m);
    EXPECT_EQ(m.size(), QSize(2, 2));
}

TEST_F(Zugriff, BitmapbildWirdEinmalDekodiert)
{
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(Qt::yellow);
    bitmap_anlegen(0, bild, 0, 0, 1, 0, 0, 1, 0);
    QImage gelesen;
    uint8_t t = 0;
    double x1, y1, x2, y2, x3, y3;
    bitmapdaten(1, x1, y1, x2, y2, x3, y3, gelesen, t);
    // An RGB32 picture comes back as RGB888 with its pixels kept, and the first decode marks the
    // cache valid.
    EXPECT_EQ(gelesen.format(), QImage::Format_RGB888);
    EXPECT_EQ(gelesen.pixelColor(3, 2), QColor(Qt::yellow));
    Tbitmapdaten &b = *bitmapliste[datensatznummern[1]];
    EXPECT_EQ(b.bildcachegueltig, 1);
    // With the encoded bytes removed, bitmapbild still returns the 4×3 image, so it reads from the
    // cache while bitmapstrom, reading the bytes, returns an empty stream.
    b.bilddaten.clear(); // the cache answers now
    bitmapbild(1, gelesen, t);
    EXPECT_EQ(gelesen.size(), QSize(4, 3));

    QByteArray strom;
    bitmapstrom(1, x1, y1, x2, y2, x3, y3, strom, t);
    EXPECT_TRUE(strom.isEmpty());
    // A damaged picture decodes to nothing and is not cached by bitmapbild.
    b.bildcachegueltig = 0;
    b.bilddaten = QByteArray("\x89PNG kaputt");
    bitmapbild(1, gelesen, t);
    EXPECT_TRUE(gelesen.isNull());
    EXPECT_EQ(b.bildcachegueltig, 0);
}

TEST_F(Zugriff, PolygonpunkteInDiePunktlisten)
{
    // Wall background globals and tool 701 are set before creating the polygon; reading its points
    // copies them back into letztermauerhintergrund and letztemauerhintergrundfarbe.
    mauerhintergrund = 1;
    mauerhintergrundfarbe = 77;
    werkzeugcode = 701;
    const int32_t p = testpolygon(1, 0x33);
    // Filling punktlistex with -1 first shows that polygonpunkte really writes the points back.
    for (auto &x : punktlistex)
        x = -1;
    uint16_t n = 0;
    polygonpunkte(p, n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(punktlistex[2], 10);
    EXPECT_EQ(letztermauerhintergrund, 1);
    EXPECT_EQ(letztemauerhintergrundfarbe, 77);
    n = 0;
    // polygonpunkte_holen fills the second point lists instead and sets aktuellefarbe to the
    // polygon's colour 0x33.
    polygonpunkte_holen(p, n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(punktliste2y[2], 10);
    EXPECT_EQ(aktuellefarbe, 0x33);

    punktlistex[0] = 5;
    punktlistey[0] = 6;
    // Storing one point sets punktzahl to 1, while xwerte holds one entry more, 2 here.
    polygonpunkte_setzen(p, 1);
    EXPECT_EQ(polygondaten(p).punktzahl, 1);
    EXPECT_EQ(polygondaten(p).xwerte.size(), 2u);
    EXPECT_EQ(polygondaten(p).xwerte[0], 5);
}

TEST_F(Zugriff, BogendatenSetzenNormiert)
{
    bogen_anlegen(0, 0, 0, 1, 1, 0, 90, 0);
    // Radii are stored as absolute values (-2 becomes 2) and angles are normalised: start 400
    // becomes 40, and end 20 becomes 380, so the end lies after the start.
    bogendaten_setzen(1, 5, 6, -2, 0, 400, 20, 15);
    double mx, my, rx, ry;
    float s, e, d;
    bogendaten(1, mx, my, rx, ry, s, e, d);
    EXPECT_EQ(rx, 2);
    EXPECT_EQ(ry, 0);
    EXPECT_FLOAT_EQ(s, 40);
    EXPECT_FLOAT_EQ(e, 380);
    // With 1 as last argument, bogenwinkel_setzen stores 400 and 20 as given.
    bogenwinkel_setzen(1, 400, 20, 1);
    bogendaten(1, mx, my, rx, ry, s, e, d);
    EXPECT_FLOAT_EQ(s, 400);
    EXPECT_FLOAT_EQ(e, 20);
}

TEST_F(Zugriff, DarstellungsfarbeTabelle)
{
    stiftfarben[3] = 0x030303;
    stiftfarben[0] = 0x000001;
    const int32_t i = testlinie(0, 0, 1, 1, 0x445566);
    liniendaten(i).stift = 3;
    struct Fall {
        const char *name;
        uint8_t ausgewaehlt, modus, blink, stiftbreiten, export_, aus;
        int32_t erwartet;
    };
    // Unselected, a line draws in its pen's colour, or in its own colour when pen widths are
    // shown; selected, modes 0, 1 and 2 give 255, 0x8000 and 0xFF0000, while mode 3, exporting or
    // markierungaus keep the pen colour; blink phase 1 gives markierungsfarbe whether or not the
    // line is selected.
    const Fall faelle[] = {
        {"stiftfarbe", 0, 0, 0, 0, 0, 0, 0x030303},
        {"eigene_farbe", 0, 0, 0, 1, 0, 0, 0x445566},
        {"rot", 1, 0, 0, 0, 0, 0, 255},
        {"gruen", 1, 1, 0, 0, 0, 0, 0x8000},
        {"blau", 1, 2, 0, 0, 0, 0, 0xFF0000},
        {"modus3_normal", 1, 3, 0, 0, 0, 0, 0x030303},
        {"export_normal", 1, 0, 0, 0, 1, 0, 0x030303},
        {"markierungaus", 1, 0, 0, 0, 0, 1, 0x030303},
        {"blinken", 0, 0, 1, 0, 0, 0, 0x0000AA},
        {"blinken_ausgewaehlt", 1, 0, 1, 0, 0, 0, 0x0000AA},
    };
    markierungsfarbe = 0xAA;
    // Every flag is set from the case each pass, so no case inherits another's settings.
    for (const Fall &f : faelle) {
        auswahlmarken[size_t(i)] = f.ausgewaehlt;
        markierungsfarbmodus = f.modus;
        blinkphase = f.blink;
        stiftbreitenanzeigen = f.stiftbreiten;
        exportieren_aktiv = f.export_;
        markierungaus = f.aus;
        int32_t farbe = -1;
        darstellungsfarbe(i, farbe);
        EXPECT_EQ(farbe, f.erwartet) << f.name;
    }
    // A pen outside the table draws in pen 0's colour.
    auswahlmarken[size_t(i)] = 0;
    markierungsfarbmodus = 0;
    blinkphase = 0;
    stiftbreitenanzeigen = 0;
    exportieren_aktiv = 0;
    markierungaus = 0;
    // Pen 99 lies outside stiftfarben, so pen 0's colour 0x000001 is used.
    liniendaten(i).stift = 99;
    int32_t farbe = -1;
    darstellungsfarbe(i, farbe);
    EXPECT_EQ(farbe, 0x000001);
}

TEST_F(Zugriff, DarstellungsfarbeGrau)
{
    // Pen widths are shown, so a line that is not grey draws in its own colour 0x445566.
    stiftbreitenanzeigen = 1;
    const int32_t i = testlinie(0, 0, 1, 1, 0x445566);
    liniendaten(i).ebene = 2;
    liniendaten(i).unterebene = 3;
    unterebenennamen[2][2] = "zwei";
    struct Fall {
        const char *name;
        uint8_t ebgrau, uegrau, aktebene, aktue, drucken;
        bool grau;
    };
    aktiveunterebenen[2] = 3;
    // With layer greying, the line on layer 2 turns grey unless layer 2 is active or printing is
    // on; with sublayer greying it turns grey only when layer 2 is active and the active sublayer
    // is not 3; grauanzeige_aktiv follows the same result.
    const Fall faelle[] = {
        {"aus", 0, 0, 1, 1, 0, false},
        {"andere_ebene", 1, 0, 1, 1, 0, true},
        {"gleiche_ebene", 1, 0, 2, 1, 0, false},
        {"drucken", 1, 0, 1, 1, 1, false},
        {"unterebene_aktiv_andere_ebene", 0, 1, 1, 1, 0, false},
        {"andere_unterebene", 0, 1, 2, 1, 0, true},
        {"gleiche_unterebene", 0, 1, 2, 3, 0, false},
    };
    for (const Fall &f : faelle) {
        ebenengrau = f.ebgrau;
        unterebenengrau = f.uegrau;
        aktiveebene = f.aktebene;
        aktiveunterebene = f.aktue;
        drucken_aktiv = f.drucken;
        int32_t farbe = 0;
        darstellungsfarbe(i, farbe);
        EXPECT_EQ(farbe, f.grau ? 0xC0C0C0 : 0x445566) << f.name;
        EXPECT_EQ(grauanzeige_aktiv, f.grau ? 1 : 0) << f.name;
    }
    // Cleared again so the sublayer name does not reach later tests.
    unterebenennamen[2][2].clear();
}

TEST_F(Zugriff, DarstellungsverlaufsfarbenHervorhebung)
{
    punktanzahl = 0;
    verlauf_anlegen(1, 0x10, 0x20, 0, 0);
    int32_t f1 = 0, f2 = 0;
    darstellungsverlaufsfarben(1, f1, f2);
    EXPECT_EQ(f1, 0x10);
    EXPECT_EQ(f2, 0x20);
    auswahlmarken[1] = 1;
    // Unlike darstellungsfarbe, exporting leaves the highlight on, so both gradient colours become
    // the mode 1 colour 0x8000.
    exportieren_aktiv = 1; // does not stop the highlight of gradients
    markierungsfarbmodus = 1;
    darstellungsverlaufsfarben(1, f1, f2);
    EXPECT_EQ(f1, 0x8000);
    EXPECT_EQ(f2, 0x8000);
}

TEST_F(Zugriff, TextrahmenFolgtWinkelUndLaenge)
{
    // Same origin and height; the second text has twice the letters and angle 90, so its box
    // should be twice as long and turned.
    text_anlegen("MMMM", "Arial", 10, 20, 5, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    text_anlegen("MMMMMMMM", "Arial", 10, 20, 5, 100, 90, 0, 0, 0, 0, 0, 0, 0);
    double x1, y1, x2, y2, x3, y3, x4, y4;
    // Corner 1 is the origin, corner 2 lies along the base line, and corners 3 and 4 lie a text
    // height from corners 2 and 1.
    textrahmen(1, x1, y1, x2, y2, x3, y3, x4, y4);
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 20);
    EXPECT_NEAR(y2, 20, 1e-9); // along the base line at angle 0
    const double breite = x2 - 10;
    const double hoehe = y4 - 20;
    EXPECT_GT(breite, 5);
    EXPECT_GT(hoehe, 3); // about the text height
    EXPECT_LT(hoehe, 10);
    EXPECT_NEAR(x3, x2, 1e-9);
    EXPECT_NEAR(y3, y4, 1e-9);
    textrahmen(2, x1, y1, x2, y2, x3, y3, x4, y4);
    // At 90° the box turns: its base line points up the screen (y decreasing).
    EXPECT_NEAR(x2, 10, 1e-9);
    EXPECT_NEAR(20 - y2, 2 * breite, breite * 0.05);
    EXPECT_NEAR(x4 - 10, hoehe, 1e-9);
}

TEST_F(Zugriff, FliesstextrahmenMitPlatzhalter)
{
    textzeilen[1] = "$Nummer";
    textformatzeilen[1] = "0000000";
    fliesstext_anlegen("Arial", 3, 0, 0, 40, 5, 0, 4, 0, 0, 2, 0, 0, 0);
    double x1, y1, x2, y2, x3, y3, x4, y4;
    fliesstextrahmen(1, x1, y1, x2, y2, x3, y3, x4, y4);
    // h is the expected line height for text height 5 in the factors the box rule uses; x2 is the
    // box width 40 passed at creation.
    const double h = 5 * 1.38 * 20;
    EXPECT_NEAR(x2, 40, 1e-9);
    EXPECT_NEAR(y4, h * 1.1 * 3 / 100 * 100 / 20, 1e-6);
    EXPECT_EQ(elementtextprozent, 100);
    EXPECT_EQ(elementtextoption3, 2);

    // A placeholder of the drawing information: as wide as the code, or as its value when
    // the values are shown.
    zeichnungsinfo.init();
    zeichnungsinfo.wert(7) = QStringLiteral("12345678901");
    // Each call creates a new flowing text with one line holding code and a format string of zeros
    // of the same length, then returns its right edge x2.
    const auto breite = [&](const QString &code) {
        textzeilen[1] = code;
        textformatzeilen[1] = QString(code.size(), QLatin1Char('0'));
        fliesstext_anlegen("Arial", 3, 0, 0, 40, 5, 0, 4, 0, 0, 2, 0, 0, 0);
        fliesstextrahmen(objektanzahl, x1, y1, x2, y2, x3, y3, x4, y4);
        return x2;
    };
    // Row 7 holds an 11-character value; with placeholders hidden the width follows the code's own
    // length at 0.6 × h / 20 per character, with them shown it follows the 11 characters.
    const QString code = zeichnungsinfo.name(7);
    platzhalteranzeigen = 0;
    EXPECT_NEAR(breite(code), code.size() * h * 0.6 / 20, 1e-9); // the code itself
    platzhalteranzeigen = 1;
    EXPECT_NEAR(breite(code), 11 * h * 0.6 / 20, 1e-9); // the value of its row
    // Rows 49 and above are not looked at.
    EXPECT_NEAR(breite(zeichnungsinfo.name(49)), 40, 1e-9);
    // Reset so later tests start without placeholders or drawing information.
    platzhalteranzeigen = 0;
    zeichnungsinfo.clear();
}

TEST_F(Zugriff, FliesstextSetzenOhneAnsichtsursprung)
{
    fliesstext_anlegen("Arial", 0, 0, 0, 10, 2, 0, 4, 0, 0, 0, 0, 0, 0);
    // pixelgroesse 2 and ansichtlinks 500 are set to show the position is scaled but not shifted:
    // the expected 6 and 8 match the arguments 3 and 4 times 2, with nothing taken off for the
    // view's left edge.
    pixelgroesse = 2;
    ansichtlinks = 500;
    textzeilen[1] = "neu";
    textformatzeilen[1] = "1";
    zeichnunggeaendert = 0;
    fliesstext_setzen(1, "Courier", 3, 4, -20, 6, 10, 1, 2, 5, 6, 0, 0, 0, 0);
    double x = 0, y = 0;
    uint8_t zeilen = 0;
    // Clearing textzeilen before reading shows that fliesstextzeilen refills it from the element.
    textzeilen[1].clear();
    fliesstextzeilen(1, x, y, zeilen);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(zeilen, 1);
    EXPECT_EQ(textzeilen[1], "neu");
    EXPECT_EQ(textformatzeilen[1], "1"); // copied as it stands
    EXPECT_EQ(zeichnunggeaendert, 1);
    QString schrift;
    float hoehe, box, winkel;
    uint8_t absatz, verlauf, richtung, groesse, abstand;
    fliesstextformat(1, schrift, hoehe, box, winkel, absatz, verlauf, richtung, groesse, abstand);
    EXPECT_EQ(schrift, "Courier");
    // The box width -20 is stored as 20, and line spacing 0 reads back as 100.
    EXPECT_FLOAT_EQ(box, 20);
    EXPECT_EQ(abstand, 100); // 0 reads as 100
}

TEST_F(Zugriff, FremdeNummernLesenNichts)
{
    const int32_t i = testlinie(1, 2, 3, 4);
    double x1 = -5, y1 = -5, x2 = -5, y2 = -5;
    // Zero, negative, beyond-capacity and huge numbers leave the outputs unwritten, and the layer
    // reads as the active layer.
    for (int32_t n : {0, -1, objektkapazitaet + 1, 2000000000}) {
        linienpunkte(n, x1, y1, x2, y2);
        uint8_t e = 0;
        ebene(n, e);
        EXPECT_EQ(e, aktiveebene);
    }
    EXPECT_EQ(x1, -5);
    // A line read as a bitmap reads nothing.
    QImage bild;
    uint8_t t = 7;
    // Asking a line for its picture leaves the transparency sentinel 7 untouched.
    bitmapbild(i, bild, t);
    EXPECT_EQ(t, 7);
}

TEST_F(Zugriff, GruppenteilAusgewaehlt)
{
    // Elements 1 to 3 are group start, line and group end, and element 4 is a line outside the
    // group; all are made live at undo level 1.
    gruppenanfang_anlegen();
    testlinie(0, 0, 1, 1);
    gruppenende_anlegen();
    testlinie(0, 0, 1, 1);
    for (int32_t i = 1; i <= 4; ++i)
        undozustand_setzen(i, 1);
    struct Fall {
        uint8_t a1, a2, a4;
        bool erwartet;
    };
    // The result is true only when part of the group is selected without its start: the inner line
    // alone gives true, start and line together give false, and the outside line alone gives
    // false.
    for (const Fall f : {Fall{0, 0, 1, false}, Fall{0, 1, 0, true}, Fall{1, 1, 0, false}}) {
        auswahlmarken[1] = f.a1;
        auswahlmarken[2] = f.a2;
        auswahlmarken[4] = f.a4;
        EXPECT_EQ(gruppenteil_ausgewaehlt(), f.erwartet);
    }
}

} // namespace
