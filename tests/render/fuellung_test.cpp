// Area fills on canvases: open polylines, hatched areas with their display switches and
// targets, texture tiles, transparent mixing, and the renderer's closed shapes.
#include "rendertest.h"

#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/systemart.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "render/druckeinstellungen.h"
#include "render/fuellung.h"
#include "render/renderer.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/overlays.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Fuellung : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderzustand_zuruecksetzen();
        schraffurvorschaubreite = 400;
        schraffurvorschauhoehe = 300;
        schraffurteiler = 0.2;
        elementmassstab = 0;
        elementschraffurdrehung = 0;
        aktuelletexturnummer = 0;
        elementtexturdrehung = 0;
        elementtexturgroesse = 100;
        zeichenpixelgroesse = 1;
        windowsnt = 1;
        texturgrenze = 0;
        letztermauerhintergrund = 0;
        gespeichert = {schraffurpfad, zeichnungsschraffurverzeichnis, schraffurkennzahl};
        schraffurpfad = ordner.path() + QStringLiteral("/Standard/");
        zeichnungsschraffurverzeichnis = ordner.path() + QStringLiteral("/Zeichnung/");
        schraffurkennzahl = QStringLiteral("12345678");
        // One family of horizontal lines 5 mm apart.
        TRWSchraffur s;
        s.zuruecksetzen(QStringLiteral("Linien"));
        s.muster[0].linien[0].aktiv = 1;
        s.muster[0].linien[0].linienabstand = 5;
        s.muster[0].linien[0].linienstift = 0;
        ASSERT_TRUE(s.speichern());
        schraffurneuladen = 1;
    }
    void TearDown() override
    {
        schraffurpfad = gespeichert[0];
        zeichnungsschraffurverzeichnis = gespeichert[1];
        schraffurkennzahl = gespeichert[2];
        zeichnungstexturen.clear();
        zeichenziele = TZeichenziele{};
        transparenzpuffer = nullptr;
        windowsnt = 1;
        texturgrenze = 0;
        aktuelletexturnummer = 0;
    }

    static void rechteck(double l, double o, double r, double u)
    {
        punktliste_platz(6);
        const double x[5] = {l, r, r, l, l}, y[5] = {o, o, u, u, o};
        for (size_t k = 0; k < 5; ++k) {
            punktlistex[k] = x[k];
            punktlistey[k] = y[k];
        }
    }

    // The hatch pieces drawn (style 1 lines are drawn as two-point polylines).
    static size_t stuecke(const TRecordingCanvas &c) { return c.befehle("Polyline").size(); }

    QTemporaryDir ordner;
    std::array<QString, 3> gespeichert;
    TRecordingCanvas c;
    const QString linien = QStringLiteral("Linien()12345678");
};

TEST_F(Fuellung, OffenerPolygonzug)
{
    punktliste_platz(5);
    const double x[4] = {10, 50, 50, 90}, y[4] = {10, 10, 60, 60};
    for (size_t k = 0; k < 4; ++k) {
        punktlistex[k] = x[k];
        punktlistey[k] = y[k];
    }
    stiftpixelbreiten[3] = 4;
    fuellung_zeichnen(c, 4, 3, 5, clRed, QString(), 0, clBlue, 0);
    EXPECT_TRUE(c.befehle("Polygon").empty());
    const auto linien_ = c.befehle("LineTo");
    ASSERT_FALSE(linien_.empty());
    EXPECT_EQ(linien_.back().punkte[1], (TPoint{90, 60}));
    for (const TZeichenbefehl &b : linien_) {
        EXPECT_EQ(b.stift.Color, clRed);
        EXPECT_EQ(b.stift.Width, 4);
    }
    // No edge back to the start.
    for (const TZeichenbefehl &b : linien_)
        EXPECT_FALSE(b.punkte[0] == (TPoint{90, 60}) && b.punkte[1] == (TPoint{10, 10}));
}

TEST_F(Fuellung, SchraffurDerFlaeche)
{
    rechteck(0, 0, 100, 100);
    fuellung_zeichnen(c, 5, 0, -1, clBlack, linien, 1, clBlue, 0);
    // 5 mm at 0.2 mm per pixel: every 25 pixels from the canvas's top, 25 to 75.
    const auto p = punkte_von(c, "Polyline");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0], (std::vector<TPoint>{{0, 25}, {100, 25}}));
    EXPECT_EQ(p[2][0].y, 75);
    // The outline in the outline colour.
    ASSERT_FALSE(c.befehle("LineTo").empty());
    EXPECT_EQ(c.befehle("LineTo")[0].stift.Color, clBlue);
}

TEST_F(Fuellung, SchmaleSchraffierteFlaeche)
{
    struct Fall {
        const char *was;
        const char *schraffur;
        uint8_t export_;
        bool flaeche, linien;
    };
    const Fall faelle[] = {
        {"schraffiert", "Linien()12345678", 0, false, false},
        {"schraffiert beim Export", "Linien()12345678", 1, false, true},
        {"einfarbig", "", 0, true, false},
    };
    for (const Fall &f : faelle) {
        c.leeren();
        exportieren_aktiv = f.export_;
        rechteck(10, 10, 12, 60);
        fuellung_zeichnen(c, 5, 0, -1, clBlack, QString::fromLatin1(f.schraffur), 1, clBlue, 0);
        EXPECT_EQ(!c.befehle("Polygon").empty(), f.flaeche) << f.was;
        EXPECT_EQ(!c.befehle("LineTo").empty(), f.linien) << f.was;
    }
    exportieren_aktiv = 0;
}

TEST_F(Fuellung, AusgeblendeteSchraffurenUndDrucker)
{
    struct Fall {
        const char *was;
        uint8_t schraffuren, raender;
        bool drucker;
        bool linien, rand;
    };
    const Fall faelle[] = {
        {"alles an", 1, 1, false, true, true},
        {"Schraffuren aus, Ränder an", 0, 1, false, false, true},
        {"Schraffuren aus, Ränder aus", 0, 0, false, false, false},
        {"auf dem Drucker", 0, 0, true, true, true},
    };
    for (const Fall &f : faelle) {
        c.leeren();
        schraffurenanzeigen = f.schraffuren;
        schraffurrandanzeigen = f.raender;
        zeichenziele.drucker = f.drucker ? &c : nullptr;
        rechteck(0, 0, 100, 100);
        fuellung_zeichnen(c, 5, 0, -1, clBlack, linien, 1, clBlue, 0);
        EXPECT_EQ(stuecke(c) > 0, f.linien) << f.was;
        EXPECT_EQ(!c.befehle("LineTo").empty(), f.rand) << f.was;
    }
}

TEST_F(Fuellung, SchraffurDrehungUndFehlendeSchraffur)
{
    // A rotation of 90 degrees turns the horizontal family upright.
    elementschraffurdrehung = 90.4f;
    rechteck(0, 0, 100, 100);
    fuellung_zeichnen(c, 5, 0, -1, clBlack, linien, 0, clBlue, 0);
    ASSERT_FALSE(punkte_von(c, "Polyline").empty());
    for (const auto &p : punkte_von(c, "Polyline"))
        EXPECT_EQ(p[0].x, p[1].x);
    // The loaded definition keeps its own angles.
    c.leeren();
    elementschraffurdrehung = 0;
    rechteck(0, 0, 100, 100);
    fuellung_zeichnen(c, 5, 0, -1, clBlack, linien, 0, clBlue, 0);
    for (const auto &p : punkte_von(c, "Polyline"))
        EXPECT_EQ(p[0].y, p[1].y);
    // A hatch that is not installed draws no lines (never those of the last one drawn).
    c.leeren();
    rechteck(0, 0, 100, 100);
    fuellung_zeichnen(c, 5, 0, -1, clBlack, QStringLiteral("Fehlt()12345678"), 1, clBlue, 0);
    EXPECT_EQ(stuecke(c), 0u);
    EXPECT_FALSE(c.befehle("LineTo").empty());
}

TEST_F(Fuellung, SchraffurWirdErstNachDemNeuladenNeuGelesen)
{
    rechteck(0, 0, 100, 100);
    fuellung_zeichnen(c, 5, 0, -1, clBlack, linien, 0, clBlue, 0);
    EXPECT_EQ(stuecke(c), 3u);
    TRWSchraffur s;
    ASSERT_TRUE(s.laden(linien));
    s.muster[0].linien[0].linienabstand = 10;
    ASSERT_TRUE(s.speichern());
    c.leeren();
    rechteck(0, 0, 100, 100);
    fuellung_zeichnen(c, 5, 0, -1, clBlack, linien, 0, clBlue, 0);
    EXPECT_EQ(stuecke(c), 3u) << "read once per name until the next repaint";
    schraffurneuladen = 1;
    c.leeren();
    rechteck(0, 0, 100, 100);
    fuellung_zeichnen(c, 5, 0, -1, clBlack, linien, 0, clBlue, 0);
    EXPECT_EQ(stuecke(c), 1u); // 50 pixels apart: only y = 50 inside
}

QImage testtextur()
{
    QImage t(4, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            t.setPixel(x, y, qRgb(x * 60, y * 100, 7));
    return t;
}

TEST_F(Fuellung, TexturKacheln)
{
    zeichnungstexturen = {testtextur()};
    aktuelletexturnummer = 1;
    struct Fall {
        const char *was;
        double pixelgroesse;
        uint8_t groesse;
        uint8_t nt;
        bool drucker;
        int breite;
    };
    const Fall faelle[] = {
        {"64 mm bei 50 % und 0,5 mm", 0.5, 50, 1, false, 64},
        {"Grenze 4096", 0.01, 100, 1, false, 4096},
        {"Grenze 1536", 0.01, 100, 0, false, 1536},
        {"Drucker mit 64-KB-Grenze", 0.01, 100, 1, true, 147},
    };
    for (const Fall &f : faelle) {
        c.leeren();
        zeichenpixelgroesse = f.pixelgroesse;
        elementtexturgroesse = f.groesse;
        windowsnt = f.nt;
        texturgrenze = f.drucker ? 1 : 0;
        zeichenziele.drucker = f.drucker ? &c : nullptr;
        rechteck(0, 0, 100, 100);
        fuellung_zeichnen(c, 5, 0, -1, clRed, QString(), 0, clBlue, 0);
        const auto flaechen = c.befehle(f.drucker ? "FillRect" : "Polygon");
        ASSERT_EQ(flaechen.size(), 1u) << f.was;
        const QImage &kachel = flaechen[0].pinsel.Bitmap;
        EXPECT_EQ(kachel.width(), f.breite) << f.was;
        EXPECT_LE(kachel.height(), f.breite) << f.was;
        EXPECT_EQ(kachel.height(), int(std::nearbyint(f.breite / 2.0))) << f.was;
        if (f.drucker) {
            // Clipped to the polygon, then the clip of before again.
            EXPECT_TRUE(flaechen[0].hatclip) << f.was;
            EXPECT_FALSE(c.HatClip()) << f.was;
        }
    }
}

TEST_F(Fuellung, TexturDrehungInVierteldrehungen)
{
    zeichnungstexturen = {testtextur()};
    aktuelletexturnummer = 1;
    zeichenpixelgroesse = 16; // 64 ÷ 16 = a tile of 4 × 2: the picture itself
    for (const int16_t drehung : {int16_t(0), int16_t(90), int16_t(180), int16_t(270), int16_t(-90),
                                  int16_t(-180), int16_t(-270)}) {
        c.leeren();
        elementtexturdrehung = drehung;
        rechteck(0, 0, 100, 100);
        fuellung_zeichnen(c, 5, 0, -1, clRed, QString(), 0, clBlue, 0);
        const auto flaechen = c.befehle("Polygon");
        ASSERT_EQ(flaechen.size(), 1u);
        QImage erwartet = testtextur();
        const int viertel = ((drehung + 360) % 360) / 90;
        for (int k = 0; k < viertel; ++k)
            bitmap_vierteldrehung(erwartet);
        const QImage &kachel = flaechen[0].pinsel.Bitmap;
        EXPECT_EQ(kachel.convertToFormat(QImage::Format_RGB32), erwartet.convertToFormat(QImage::Format_RGB32))
            << drehung;
        // No outline: the pen is clear while the texture is drawn.
        EXPECT_EQ(flaechen[0].stift.Style, psClear);
    }
    // A texture the drawing does not hold: a plain fill.
    c.leeren();
    aktuelletexturnummer = 2;
    rechteck(0, 0, 100, 100);
    fuellung_zeichnen(c, 5, 0, -1, clRed, QString(), 0, clBlue, 0);
    const auto flaechen = c.befehle("Polygon");
    ASSERT_EQ(flaechen.size(), 1u);
    EXPECT_TRUE(flaechen[0].pinsel.Bitmap.isNull());
    EXPECT_EQ(flaechen[0].pinsel.Color, clRed);
}

TEST(Vierteldrehung, PixelWandernImUhrzeigersinn)
{
    QImage b = testtextur(); // 4 wide, 2 high
    const QImage alt = b;
    bitmap_vierteldrehung(b);
    ASSERT_EQ(b.width(), 2);
    ASSERT_EQ(b.height(), 4);
    EXPECT_EQ(b.format(), QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(b.pixel(x, y), alt.pixel(y, 2 - 1 - x)) << x << "," << y;
}

TEST_F(Fuellung, TransparenteFlaechen)
{
    struct Fall {
        const char *was;
        TColor farbe;
        uint8_t t;
        QRgb erwartet;
    };
    const Fall faelle[] = {
        {"rot, 255", clRed, 255, qRgb(254, 0, 0)},
        {"schwarz, 128", clBlack, 128, qRgb(127, 127, 127)},
        {"blau, 1", clBlue, 1, qRgb(253, 253, 254)},
    };
    for (const Fall &f : faelle) {
        QImage bild = weisses_bild(200, 150);
        TCanvas ziel(&bild);
        zeichenziele.bildpuffer = &ziel;
        TBitmap kratz(200, 150);
        transparenzpuffer = &kratz;
        rechteck(20, 20, 120, 100);
        fuellung_zeichnen(ziel, 5, 0, -1, f.farbe, QString(), 0, clBlue, f.t);
        EXPECT_EQ(bild.pixel(60, 60) & 0xFFFFFF, f.erwartet & 0xFFFFFF) << f.was;
        EXPECT_EQ(bild.pixel(150, 60) & 0xFFFFFF, 0xFFFFFFu) << f.was;
        // The same through the pixel path of another canvas.
        QImage bild2 = weisses_bild(200, 150);
        TCanvas anderes(&bild2);
        rechteck(20, 20, 120, 100);
        fuellung_zeichnen(anderes, 5, 0, -1, f.farbe, QString(), 0, clBlue, f.t);
        EXPECT_EQ(bild2.pixel(60, 60) & 0xFFFFFF, f.erwartet & 0xFFFFFF) << f.was;
    }
}

TEST_F(Fuellung, TransparenzAufDemDruckerUndAusserhalb)
{
    QImage bild = weisses_bild(100, 100);
    TCanvas drucker(&bild);
    zeichenziele.drucker = &drucker;
    TBitmap kratz(2, 2); // the render's scratch bitmap of printer targets
    transparenzpuffer = &kratz;
    rechteck(0, 0, 80, 80);
    fuellung_zeichnen(drucker, 5, 0, -1, clBlack, QString(), 0, clBlue, 128);
    EXPECT_EQ(gefaerbte_pixel(bild), 4);

    // A shape wholly left of the target mixes nothing.
    QImage bild2 = weisses_bild(100, 100);
    TCanvas ziel(&bild2);
    TBitmap kratz2(100, 100);
    transparenzpuffer = &kratz2;
    rechteck(-80, 10, -5, 50);
    fuellung_zeichnen(ziel, 5, 0, -1, clBlack, QString(), 0, clBlue, 128);
    EXPECT_EQ(gefaerbte_pixel(bild2), 0);
}

TEST_F(Fuellung, GrosseFlaechenWerdenAufDasZielBeschnitten)
{
    rechteck(-1.0e7, -1.0e7, 1.0e7, 1.0e7);
    fuellung_zeichnen(c, 5, 0, -1, clRed, QString(), 0, clBlue, 0);
    const auto flaechen = c.befehle("Polygon");
    ASSERT_EQ(flaechen.size(), 1u);
    for (const TPoint &p : flaechen[0].punkte) {
        EXPECT_GE(p.x, -50);
        EXPECT_LE(p.x, 450);
        EXPECT_GE(p.y, -50);
        EXPECT_LE(p.y, 350);
    }
}

TEST_F(Fuellung, RendererFuelltGeschlosseneFormen)
{
    QImage bild = weisses_bild(400, 300);
    TCanvas ziel(&bild);
    zeichenziele.bildpuffer = &ziel;
    const int32_t a = testpolygon({{10, 10}, {110, 10}, {110, 110}, {10, 110}}, -1, clRed);
    const int32_t b = testpolygon({{200, 10}, {300, 10}, {300, 110}, {200, 110}}, -1, clBlack);
    schraffurname_setzen(b, linien);
    const int32_t t = testpolygon({{10, 150}, {110, 150}, {110, 250}, {10, 250}}, -1, clBlack);
    transparenz_setzen(t, 128);
    (void)a;
    objekte_zeichnen(ziel, 1, objektanzahl, 0, 0, 400, 300, 0, 0, 400, 300, 1, 100);
    EXPECT_EQ(bild.pixel(60, 60) & 0xFFFFFF, 0xFF0000u); // solid red
    // Hatch lines 5 mm apart at 1 mm per pixel; between them white.
    EXPECT_EQ(bild.pixel(250, 25) & 0xFFFFFF, 0u);
    EXPECT_EQ(bild.pixel(250, 27) & 0xFFFFFF, 0xFFFFFFu);
    // Black half mixed into white.
    EXPECT_EQ(bild.pixel(60, 200) & 0xFFFFFF, qRgb(127, 127, 127) & 0xFFFFFF);
}

} // namespace

namespace {

// An element erased by drawing it white: the fill follows the canvas's raster operation.
TEST_F(Fuellung, LoeschenZeichnetWeiss)
{
    QImage bild = weisses_bild(200, 150);
    bild.fill(Qt::black);
    TCanvas ziel(&bild);
    ziel.Pen.Mode = pmWhite;
    rechteck(20, 20, 120, 100);
    fuellung_zeichnen(ziel, 5, 0, -1, clRed, QString(), 1, clBlue, 0);
    EXPECT_EQ(bild.pixel(60, 60) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(bild.pixel(20, 60) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(bild.pixel(150, 60) & 0xFFFFFF, 0u);
}

} // namespace
