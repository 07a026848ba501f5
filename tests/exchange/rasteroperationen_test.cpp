// The raster operations on bitmap elements: the pixel rules' edge cases, the tint helpers,
// the undo step of each command, the abort through the progress window, the colour shifts of
// a mixed selection.
#include "farbmuster.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "exchange/bitmapstatus.h"
#include "exchange/rasteroperationen.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "platform/rundung.h"
#include "render/verlaeufe.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Fills a w by h picture row by row from the list, left to right, so pixel (x, y) takes entry y *
// w + x. Pixels beyond the list's end stay black and entries beyond w * h are ignored: bild_aus(2,
// 1, {red}) gives red, then black.
QImage bild_aus(int w, int h, std::initializer_list<QRgb> pixel)
{
    QImage b(w, h, QImage::Format_RGB888);
    auto it = pixel.begin();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, it != pixel.end() ? *it++ : qRgb(0, 0, 0));
    return b;
}

QImage verlauf(int w, int h) { return farbmuster(w, h); }

// QImage's == compares the format as well as the pixels, so results and masks are brought to one
// format before they are compared with a picture built here.
QImage als888(const QImage &b) { return b.convertToFormat(QImage::Format_RGB888); }

class Raster : public ::testing::Test {
protected:
    // Also called at the top of each loop pass in JederBefehlEinRueckgaengigSchritt, so every
    // command starts from an empty drawing and fresh undo state.
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        werkzeugcode = 0;
        // bitmapeinfaerben reads this mode, and EinfaerbenUndAufhellen expects mode 0 after its
        // loop sets it back.
        markierungsfarbmodus = 0;
        // An abort flag left at 1 by the progress-window test must not carry into the next test.
        abbruchangefordert = 0;
    }
    // A selected bitmap element holding the picture; auswahlbild names it.
    int32_t bitmap(const QImage &b)
    {
        bitmap_anlegen(0, b, 0, 0, 100, 0, 0, 100, 0);
        // The new element is the last one, so objektanzahl is its index.
        const int32_t i = objektanzahl;
        // Marks the element as live at the current undo step; lebendig() only finds elements whose
        // state lies in 1..undostufe.
        undozustand_setzen(i, undostufe);
        auswahlmarken[size_t(i)] = 1;
        auswahlvorhanden = 1;
        auswahlbild = i;
        return i;
    }
    // The flag bitmapbild fills in is dropped here; TransparenzmaskeLoeschenUndSchritte reads it
    // directly.
    QImage bild(int32_t i)
    {
        QImage b;
        uint8_t t = 0;
        bitmapbild(i, b, t);
        return als888(b);
    }
    // The one live picture element: undo brings back the old version as another element.
    int32_t lebendig(TObjektart art = art_bitmap) const
    {
        // Returns 0 when no element of the kind is live.
        int32_t gefunden = 0;
        for (int32_t k = 1; k <= objektanzahl; ++k)
            if ((objektart(k) == art) && undozustaende[size_t(k)] > 0 &&
                undozustaende[size_t(k)] <= undostufe) {
                // A second live match fails the test: after undo or redo the replaced version must
                // no longer count as live.
                EXPECT_EQ(gefunden, 0);
                gefunden = k;
            }
        return gefunden;
    }
    QImage maske(int32_t i)
    {
        QImage m;
        bitmapmaske(i, m);
        return als888(m);
    }
    MeldungsRecorder meldungen;
};

// ---------------------------------------------------------------------------------------------
// Pixel rules

TEST_F(Raster, FarbstufenTabelle)
{
    // Input and expected output of one channel. The grey input keeps the pixel grey, so checking
    // red alone is enough: 8 goes to 16, 24 to 32, 232 to 240 and 240 to 255.
    const struct {
        int ein, aus;
    } faelle[] = {{0, 0}, {8, 16}, {16, 32}, {24, 32}, {255, 255}, {232, 240}, {240, 255}, {1, 16}};
    for (const auto &f : faelle) {
        QImage b = bild_aus(1, 1, {qRgb(f.ein, f.ein, f.ein)});
        farbstufen(b);
        EXPECT_EQ(qRed(b.pixel(0, 0)), f.aus) << f.ein;
    }
}

TEST_F(Raster, GraustufenUndInvertieren)
{
    QImage b = bild_aus(3, 1, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    QImage g = b;
    graustufen(g);
    EXPECT_EQ(g.pixel(0, 0), qRgb(76, 76, 76));
    EXPECT_EQ(g.pixel(1, 0), qRgb(150, 150, 150));
    EXPECT_EQ(g.pixel(2, 0), qRgb(27, 27, 27));
    // Invert twice must give back exactly the picture; only a changed picture counts after the
    // first pass.
    const QImage v = verlauf(37, 23);
    QImage zweimal = v;
    invertieren(zweimal);
    EXPECT_NE(als888(zweimal), v);
    invertieren(zweimal);
    EXPECT_EQ(als888(zweimal), v);
}

// Tint modes 0 to 3 by luma (ramp through the pure colour) and the fade of inactive layers.
TEST_F(Raster, EinfaerbenUndAufhellen)
{
    const QRgb dunkel = qRgb(100, 100, 100), hell = qRgb(200, 200, 200);
    const struct {
        uint8_t modus;
        QRgb dunkel, hell;
    } faelle[] = {
        {0, qRgb(200, 0, 0), qRgb(255, 144, 144)},
        {1, qRgb(0, 200, 0), qRgb(144, 255, 144)},
        {2, qRgb(0, 0, 200), qRgb(144, 144, 255)},
        {3, qRgb(100, 100, 100), qRgb(200, 200, 200)},
        {4, qRgb(100, 100, 100), qRgb(200, 200, 200)},
    };
    // Mode 4 lies outside 0 to 3 and leaves the pixels as mode 3 does.
    for (const auto &f : faelle) {
        markierungsfarbmodus = f.modus;
        QImage b = bild_aus(2, 1, {dunkel, hell});
        bitmapeinfaerben(b);
        EXPECT_EQ(b.pixel(0, 0), f.dunkel) << int(f.modus);
        EXPECT_EQ(b.pixel(1, 0), f.hell) << int(f.modus);
    }
    // Round(L / 2) + 127: 100 gives 177, 27 (13.5 to even) gives 141.
    QImage a = bild_aus(2, 1, {dunkel, qRgb(0, 0, 255)});
    bitmapaufhellen(a);
    EXPECT_EQ(a.pixel(0, 0), qRgb(177, 177, 177));
    EXPECT_EQ(a.pixel(1, 0), qRgb(141, 141, 141));
    // A 32-bit picture keeps its alpha.
    QImage d(1, 1, QImage::Format_ARGB32);
    d.setPixel(0, 0, qRgba(100, 100, 100, 77));
    markierungsfarbmodus = 0;
    bitmapeinfaerben(d);
    EXPECT_EQ(d.pixel(0, 0), qRgba(200, 0, 0, 77));
}

TEST_F(Raster, FarbverschiebungenEinerFarbe)
{
    // Hue 340 plus 36 wraps to 16.
    uint8_t r, g, b;
    // Builds a colour of hue 340 and checks the round trip first, so the wrap test starts from
    // that exact hue.
    hlszurgb(340, 128, 255, r, g, b);
    uint16_t h;
    uint8_t l, s;
    rgbzuhls(r, g, b, h, l, s);
    ASSERT_EQ(h, 340);
    TColor f = RGB(r, g, b);
    farbe_hslverschieben(f, 36, 0, 0);
    rgbzuhls(GetRValue(f), GetGValue(f), GetBValue(f), h, l, s);
    EXPECT_EQ(h, 16);
    // Lightness 240 plus 25.5 is cut to 255.
    f = RGB(240, 240, 240);
    farbe_hslverschieben(f, 0, 25.5f, 0);
    EXPECT_EQ(f, RGB(255, 255, 255));
    // Channels: Round(c + d) within 0..255; system colours resolved first.
    f = RGB(250, 10, 128);
    // 250 + 25.5 = 275.5 is cut to 255, 10 - 25.5 = -15.5 is cut to 0, and 128 - 2.55 = 125.45
    // rounds to 125.
    farbe_rgbverschieben(f, 25.5f, -25.5f, -2.55f);
    EXPECT_EQ(f, RGB(255, 0, 125));
    QImage p = bild_aus(1, 1, {qRgb(r, g, 0)});
    // A shift of zero in every component must leave the pixel as it was.
    hslverschieben(p, 0, 0, 0);
    EXPECT_EQ(p.pixel(0, 0), qRgb(r, g, 0));
}

// "Breit" on 90 x 600: band 30; ring k has grey Round(255 / 30 x k); further in the mask stays.
TEST_F(Raster, WeicherRandBand)
{
    QImage m(90, 600, QImage::Format_RGB888);
    m.fill(Qt::white);
    ASSERT_TRUE(weicher_rand(m, 255));
    for (int k = 0; k <= 30; ++k)
        EXPECT_EQ(qRed(m.pixel(k, 300)), int(Round(255.0 / 30 * k))) << k;
    // Column 45 is the middle of the 90-pixel width and lies more than 30 from any edge.
    EXPECT_EQ(qRed(m.pixel(45, 300)), 255);
    // Row 0 lies on the edge itself, ring 0, so its grey is 0.
    EXPECT_EQ(qRed(m.pixel(45, 0)), 0);
    // Pictures under two pixels across get no band.
    QImage schmal(1, 50, QImage::Format_RGB888);
    schmal.fill(Qt::white);
    // A false result means nothing was written: the mask keeps its white.
    EXPECT_FALSE(weicher_rand(schmal, 25));
    EXPECT_EQ(qRed(schmal.pixel(0, 10)), 255);
}

// One row: the per-pixel rules change it, the neighbourhood rules have no inner pixel.
TEST_F(Raster, EineZeile)
{
    const QImage zeile = bild_aus(5, 1, {qRgb(1, 2, 3), qRgb(200, 0, 0), qRgb(1, 2, 3), qRgb(9, 9, 9), qRgb(1, 2, 3)});
    QImage a = zeile, b = zeile, c = zeile, d = zeile, e = zeile;
    graustufen(a);
    invertieren(b);
    farbstufen(c);
    EXPECT_NE(als888(a), zeile);
    EXPECT_NE(als888(b), zeile);
    EXPECT_NE(als888(c), zeile);
    einzelpixel(d);
    umrisse(e);
    // With a single row these rules leave every pixel as it was.
    EXPECT_EQ(als888(d), zeile);
    EXPECT_EQ(als888(e), zeile);
    // In a 3 x 3 of one colour a different centre takes it; a uniform area keeps its outline.
    QImage f = bild_aus(3, 3, {1, 1, 1, 1, 99, 1, 1, 1, 1});
    einzelpixel(f);
    // The centre takes the surrounding value 1, read back as opaque.
    EXPECT_EQ(f.pixel(1, 1), QRgb(0xFF000001));
    QImage g(5, 5, QImage::Format_RGB888);
    g.fill(qRgb(0, 0, 0));
    umrisse(g);
    // Every pixel of the inner area turns white, while the border pixel (0, 2) stays black.
    EXPECT_EQ(g.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(g.pixel(0, 2), qRgb(0, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// Commands: one undo step each, restoring picture or mask.

TEST_F(Raster, JederBefehlEinRueckgaengigSchritt)
{
    // A uniform area with one pixel of another colour: every command changes it.
    QImage vorher(20, 10, QImage::Format_RGB888);
    vorher.fill(qRgb(30, 60, 90));
    vorher.setPixel(5, 5, qRgb(200, 10, 10));
    // maske marks the commands that write the element's mask instead of its picture, so the check
    // looks for a mask rather than a changed picture.
    const struct {
        const char *name;
        void (*befehl)();
        bool maske;
    } befehle[] = {
        {"graustufen", graustufenumwandeln, false},
        {"stufen", farbanzahlreduzieren, false},
        {"invertieren", farbeninvertieren, false},
        {"umrisse", flaecheninumrisse, false},
        {"einzelpixel", einzelpixelentfernen, false},
        {"aufloesung", [] { aufloesungreduzieren(50); }, false},
        {"alpha", [] { alphatransparenzbearbeiten(-25.5f); }, true},
        {"rand", [] { weicherrand(25); }, true},
    };
    for (const auto &b : befehle) {
        SCOPED_TRACE(b.name);
        // Starts every command on a new drawing, so one command's undo steps and elements cannot
        // reach the next.
        SetUp();
        bitmap(vorher);
        const int8_t stufe = undostufe;
        b.befehl();
        // Exactly one undo step per command.
        EXPECT_EQ(undostufe, stufe + 1);
        EXPECT_TRUE(b.maske ? bitmapmaske_vorhanden(lebendig()) : bild(lebendig()) != vorher);
        rueckgaengig();
        // After undo the live version has the old picture and no mask, whichever of the two the
        // command changed.
        EXPECT_EQ(bild(lebendig()), vorher);
        EXPECT_FALSE(bitmapmaske_vorhanden(lebendig()));
        // Redo must bring back the same change.
        wiederherstellen();
        EXPECT_TRUE(b.maske ? bitmapmaske_vorhanden(lebendig()) : bild(lebendig()) != vorher);
    }
    // None of the commands may report a message on this picture.
    EXPECT_TRUE(meldungen.meldungen().empty());
}

TEST_F(Raster, InvertierenZweimalZweiSchritte)
{
    const QImage vorher = verlauf(16, 16);
    bitmap(vorher);
    // Each invert is its own step: the picture matches after the two calls, the first undo gives
    // the inverted state, the second the start.
    farbeninvertieren();
    farbeninvertieren();
    EXPECT_EQ(bild(lebendig()), vorher);
    rueckgaengig();
    EXPECT_NE(bild(lebendig()), vorher);
    rueckgaengig();
    EXPECT_EQ(bild(lebendig()), vorher);
}

// 33 % of 100 x 50 is 33 x 16 (16.5 to even), the mask too; a one-pixel picture keeps a pixel.
TEST_F(Raster, AufloesungReduzieren)
{
    const int32_t i = bitmap(verlauf(100, 50));
    QImage m(100, 50, QImage::Format_RGB888);
    m.fill(Qt::gray);
    bitmapmaske_setzen(i, &m);
    aufloesungreduzieren(33);
    EXPECT_EQ(bild(i).size(), QSize(33, 16));
    EXPECT_EQ(maske(i).size(), QSize(33, 16));
    double x1, y1, x2, y2, x3, y3;
    bitmapecken(i, x1, y1, x2, y2, x3, y3);
    // The element keeps its placement: only the pixel count shrinks, the corners stay where
    // bitmap() put them.
    EXPECT_EQ(x2, 100);
    EXPECT_EQ(y3, 100);
    // Deselects the first element so the second command touches only the one-pixel picture.
    auswahlmarken[size_t(i)] = 0;
    const int32_t k = bitmap(verlauf(1, 1));
    // 20 % of one pixel is 0.2, which would round to none; the size stays 1 x 1.
    aufloesungreduzieren(20);
    EXPECT_EQ(bild(k).size(), QSize(1, 1));
}

TEST_F(Raster, TransparenzmaskeLoeschenUndSchritte)
{
    const int32_t i = bitmap(verlauf(10, 10));
    // An opacity of 255 creates the mask as opaque white, and bitmapbild then reports the flag as
    // 1.
    alphatransparenzbearbeiten(255);
    ASSERT_TRUE(bitmapmaske_vorhanden(i));
    EXPECT_EQ(maske(i).pixel(3, 3), qRgb(255, 255, 255));
    uint8_t t = 0;
    QImage b;
    bitmapbild(i, b, t);
    EXPECT_EQ(t, 1);
    // "+10%" transparency lowers the opacity by 25.5: 255 to 230 (229.5 to even).
    alphatransparenzbearbeiten(-25.5f);
    EXPECT_EQ(qRed(maske(i).pixel(3, 3)), 230);
    // 230 - 2.55 = 227.45, which rounds to 227.
    alphatransparenzbearbeiten(-2.55f);
    EXPECT_EQ(qRed(maske(i).pixel(3, 3)), 227);
}

TEST_F(Raster, WeicherRandAufWinzigemBildOhneSchritt)
{
    const int32_t i = bitmap(verlauf(1, 40));
    const int8_t stufe = undostufe;
    // A picture one pixel wide gets no band, so the command records no undo step and writes no
    // mask.
    weicherrand(25);
    EXPECT_EQ(undostufe, stufe);
    EXPECT_FALSE(bitmapmaske_vorhanden(i));
}

// A picture that cannot be read gives a German message and nothing is stored.
TEST_F(Raster, FehlerMitMeldung)
{
    // The bytes given are no readable picture, so the first raster command has nothing to work on.
    bitmapstrom_anlegen(0, QByteArray("kaputt"), 0, 0, 10, 0, 0, 10, 0);
    undozustand_setzen(objektanzahl, undostufe);
    auswahlbild = objektanzahl;
    const int8_t stufe = undostufe;
    graustufenumwandeln();
    EXPECT_EQ(undostufe, stufe);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, QStringLiteral("Das Bild konnte nicht bearbeitet werden."));
    EXPECT_EQ(meldungen.meldungen()[0].typ, mtError);
}

// ---------------------------------------------------------------------------------------------
// The progress window: "A&bbrechen" in the compact state, then "&Ja": nothing changes.

TEST_F(Raster, AbbruchUeberDasStatusfenster)
{
    // Placed with the same height as width in the drawing, so only the picture's size differs from
    // the other tests.
    const QImage vorher = verlauf(64, 300);
    const int32_t i = bitmap(vorher);
    const int8_t stufe = undostufe;
    bool gesehen = false;
    // The handler clicks through the progress window while graustufenumwandeln is running.
    bei_dialog<TBitmapstatus>([&](TBitmapstatus &status) {
        TBitmapstatus *s = &status;
        gesehen = true;
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Umwandeln in Graustufen"));
        // Starts compact, with only the abort button shown.
        EXPECT_EQ(s->height(), TBitmapstatus::kompakthoehe);
        auto *abbrechen = s->findChild<QPushButton *>(QStringLiteral("Button1"));
        auto *ja = s->findChild<QPushButton *>(QStringLiteral("Button2"));
        auto *nein = s->findChild<QPushButton *>(QStringLiteral("Button3"));
        ASSERT_TRUE(abbrechen && ja && nein);
        EXPECT_TRUE(abbrechen->isVisible());
        EXPECT_EQ(abbrechen->text(), QStringLiteral("A&bbrechen"));
        EXPECT_FALSE(ja->isVisible());
        // Abort asks first: the window grows to full height and abort is disabled until the
        // question is answered.
        QTest::mouseClick(abbrechen, Qt::LeftButton);
        EXPECT_EQ(s->height(), TBitmapstatus::vollehoehe);
        EXPECT_FALSE(abbrechen->isEnabled());
        // "&Nein" goes back; "A&bbrechen" again, then "&Ja".
        QTest::mouseClick(nein, Qt::LeftButton);
        EXPECT_TRUE(abbrechen->isEnabled());
        QTest::mouseClick(abbrechen, Qt::LeftButton);
        EXPECT_EQ(ja->text(), QStringLiteral("&Ja"));
        // Confirming the abort ends the command before it stores anything.
        QTest::mouseClick(ja, Qt::LeftButton);
    });
    graustufenumwandeln();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(bild(i), vorher);
    EXPECT_EQ(undostufe, stufe);
    // The flag stays set after the command returns, while the busy flag is cleared and the window
    // hidden.
    EXPECT_EQ(abbruchangefordert, 1);
    EXPECT_EQ(beschaeftigt, 0);
    EXPECT_FALSE(bitmapstatus().isVisible());
    // Without an abort the same command goes through.
    graustufenumwandeln();
    EXPECT_NE(bild(i), vorher);
    EXPECT_EQ(undostufe, stufe + 1);
}

// ---------------------------------------------------------------------------------------------
// "Farben bearbeiten": a line, a polygon and a metafile; one undo restores all.

TEST_F(Raster, FarbenBearbeitenGemischteAuswahl)
{
    linie_anlegen(RGB(100, 0, 0), 0, 0, 10, 10);
    const int32_t linie = objektanzahl;
    punktliste_platz(8);
    punktlistex[0] = 0, punktlistey[0] = 0, punktlistex[1] = 10, punktlistey[1] = 0;
    punktlistex[2] = 10, punktlistey[2] = 10;
    punktanzahl = 3;
    polygon_anlegen(RGB(0, 100, 0));
    const int32_t polygon = objektanzahl;
    fuellfarbe_setzen(polygon, RGB(0, 0, 100));
    metafile_anlegen(0, QByteArray("metafile"), 0, 0, 10, 0, 0, 10);
    const int32_t metafile = objektanzahl;
    // Makes all three elements live and selected, so one command reaches each of them.
    for (int32_t k : {linie, polygon, metafile}) {
        undozustand_setzen(k, undostufe);
        auswahlmarken[size_t(k)] = 1;
    }
    const int8_t stufe = undostufe;
    farbenbearbeitenrgb(25.5f, 0, 0);
    EXPECT_EQ(undostufe, stufe + 1);
    int32_t f = 0;
    objektfarbe(linie, f);
    // A red of 100 plus 25.5 is 125.5, which rounds to even 126.
    EXPECT_EQ(f, RGB(126, 0, 0)); // 125.5 to even
    objektfarbe(polygon, f);
    // The shift applies to both the outline and the fill: 0 + 25.5 = 25.5 rounds to even 26 in
    // each.
    EXPECT_EQ(f, RGB(26, 100, 0));
    fuellfarbe(polygon, f);
    EXPECT_EQ(f, RGB(26, 0, 100));
    double x1, y1, x2, y2, x3, y3;
    QByteArray d;
    metafiledaten(metafile, x1, y1, x2, y2, x3, y3, d);
    // The metafile's bytes pass through unchanged.
    EXPECT_EQ(d, QByteArray("metafile"));
    rueckgaengig();
    // After undo the earlier versions are live again, found by kind because they are other
    // elements.
    objektfarbe(lebendig(art_linie), f);
    EXPECT_EQ(f, RGB(100, 0, 0));
    objektfarbe(lebendig(art_polygon), f);
    EXPECT_EQ(f, RGB(0, 100, 0));
    fuellfarbe(lebendig(art_polygon), f);
    EXPECT_EQ(f, RGB(0, 0, 100));
}

TEST_F(Raster, FarbenBearbeitenBitmapPixel)
{
    const int32_t i = bitmap(bild_aus(2, 1, {qRgb(240, 240, 240), qRgb(10, 10, 10)}));
    farbenbearbeitenhsl(0, 25.5f, 0);
    EXPECT_EQ(bild(i).pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(bild(i).pixel(1, 0), qRgb(36, 36, 36)); // 10 + 25.5 = 35.5 to even
}

} // namespace
