// The vectoriser: its edge cases on small pictures made here (vectors, line elements, one undo
// step), the indexed joining passes against the plain pass that compares each vector with
// each later one, the abort through the progress window in every stage, and the refusals.
#include "testhilfen.h"

#include "exchange/bitmapstatus.h"
#include "exchange/vektorisierer.h"
#include "kernel/auswahlzustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "platform/rundung.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr TColor schwarz = 0;
constexpr QRgb weiss_rgb = 0xFFFFFFFFu;

QImage leer(int w, int h)
{
    QImage b(w, h, QImage::Format_RGB888);
    b.fill(Qt::white);
    return b;
}

QRgb rgb(TColor f) { return qRgb(GetRValue(f), GetGValue(f), GetBValue(f)); }

void waagrecht(QImage &b, int x1, int x2, int y, TColor f = schwarz)
{
    for (int x = x1; x <= x2; ++x)
        b.setPixel(x, y, rgb(f));
}

void senkrecht(QImage &b, int x, int y1, int y2, TColor f = schwarz)
{
    for (int y = y1; y <= y2; ++y)
        b.setPixel(x, y, rgb(f));
}

// ---------------------------------------------------------------------------------------------
// The joining passes as plain loops: each live earlier vector of the pass's kind against every
// later one but the last, positions compared as unsigned numbers.

bool lage_passt(int lauf, const TVektordaten &i, const TVektordaten &k)
{
    const uint32_t ix1 = i.x1, iy1 = i.y1, ix2 = i.x2, iy2 = i.y2;
    const uint32_t kx1 = k.x1, ky1 = k.y1, kx2 = k.x2, ky2 = k.y2;
    switch (lauf) {
    case 1: return (kx1 == ix2 || kx1 == ix2 + 1) && ky1 == iy2 + 1;
    case 2: return (kx2 == ix1 || kx2 == ix1 - 1) && ky2 == iy1 + 1;
    case 3: return kx1 == ix2 + 1 && (ky1 == iy2 || ky1 == iy2 + 1);
    case 4: return kx1 == ix2 - 1 && (ky1 == iy2 || ky1 == iy2 + 1);
    case 5: return (kx1 == ix2 || kx1 == ix2 + 1) && (ky1 == iy2 || ky1 == iy2 + 1);
    case 6: return (kx1 == ix2 || kx1 == ix2 + 1) && (ky1 == iy2 || ky1 == iy2 - 1);
    case 7: return (kx1 == ix2 || kx1 == ix2 - 1) && (ky1 == iy2 || ky1 == iy2 + 1);
    default: return (kx1 == ix2 || kx1 == ix2 - 1) && (ky1 == iy2 || ky1 == iy2 - 1);
    }
}

// One plain pass over v[1..n]; the last earlier vector it visits is bis (abort after it).
int plainer_lauf(std::vector<TVektordaten> &v, int32_t n, int lauf, int32_t bis = INT32_MAX)
{
    const uint8_t arten[9] = {0, 1, 1, 2, 2, 3, 3, 4, 3};
    int entfernt = 0;
    for (int32_t i = 1; i <= n - 1 && i <= bis; ++i) {
        TVektordaten &a = v[size_t(i)];
        if (a.entfernt || a.richtung != arten[lauf])
            continue;
        for (int32_t k = i + 1; k <= n - 1; ++k) {
            TVektordaten &b = v[size_t(k)];
            if (b.entfernt || b.richtung != a.richtung || b.farbe != a.farbe ||
                std::abs(int(b.laenge) - int(a.laenge)) >= 3 || !lage_passt(lauf, a, b))
                continue;
            if (lauf == 2) {
                b.x2 = a.x2;
                b.y2 = a.y2;
            } else {
                b.x1 = a.x1;
                b.y1 = a.y1;
            }
            a.entfernt = 1;
            ++entfernt;
        }
    }
    return entfernt;
}

std::vector<TVektordaten> liste()
{
    return std::vector<TVektordaten>(vektorliste.begin(), vektorliste.begin() + vektoranzahl + 1);
}

std::string text(const TVektordaten &v)
{
    return "(" + std::to_string(v.x1) + "," + std::to_string(v.y1) + ")-(" + std::to_string(v.x2) + "," +
           std::to_string(v.y2) + ") r" + std::to_string(v.richtung) + " l" + std::to_string(v.laenge) + " f" +
           std::to_string(v.farbe) + (v.entfernt ? " weg" : "");
}

void gleiche_listen(const std::vector<TVektordaten> &soll, const std::vector<TVektordaten> &ist,
                    const std::string &fall)
{
    ASSERT_EQ(soll.size(), ist.size()) << fall;
    for (size_t k = 1; k < soll.size(); ++k)
        ASSERT_EQ(text(soll[k]), text(ist[k])) << fall << " vector " << k;
}

// The indexed passes on the current list against the plain ones on a copy.
void passes_vergleichen(const std::string &fall)
{
    std::vector<TVektordaten> soll = liste();
    int entfernt = 0;
    for (int lauf = 1; lauf <= 8; ++lauf)
        entfernt += plainer_lauf(soll, vektoranzahl, lauf);
    vektorenentfernt = 0;
    optimierungslaeufe();
    gleiche_listen(soll, liste(), fall);
    EXPECT_EQ(vektorenentfernt, entfernt) << fall;
}

struct TLinie {
    double x1, y1, x2, y2; // pixels
    TColor farbe;
};

// Random pictures: few colours (two of them similar), horizontal, vertical and diagonal
// strokes, staircases, edge-touching lines, dense blocks, noise.
QImage zufallsbild(std::mt19937 &zufall, bool dicht)
{
    std::uniform_int_distribution<int> groesse(3, 200);
    const int w = groesse(zufall), h = groesse(zufall);
    QImage b = leer(w, h);
    const TColor farben[] = {RGB(0, 0, 0), RGB(10, 12, 8), RGB(200, 0, 0), RGB(0, 0, 220)};
    const auto zahl = [&](int bis) { return std::uniform_int_distribution<int>(0, std::max(bis, 0))(zufall); };
    const auto punkt = [&](int x, int y, TColor f) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            b.setPixel(x, y, rgb(f));
    };
    const int striche = dicht ? 60 + zahl(200) : 5 + zahl(40);
    for (int s = 0; s < striche; ++s) {
        const TColor f = farben[zahl(3)];
        int x = zahl(w - 1), y = zahl(h - 1);
        const int l = 1 + zahl(std::max(w, h) / 2);
        switch (zahl(6)) {
        case 0: for (int k = 0; k < l; ++k) punkt(x + k, y, f); break;
        case 1: for (int k = 0; k < l; ++k) punkt(x, y + k, f); break;
        case 2: for (int k = 0; k < l; ++k) punkt(x + k, y + k, f); break;
        case 3: for (int k = 0; k < l; ++k) punkt(x - k, y + k, f); break;
        case 4: {
            // A staircase of runs to the right or to the left, one row lower each.
            const int lauf = 2 + zahl(5), richtung = zahl(1) ? 1 : -1;
            for (int stufe = 0; stufe < 2 + zahl(5); ++stufe, ++y)
                for (int k = 0; k < lauf; ++k)
                    punkt(x + richtung * (stufe * lauf + k), y, f);
            break;
        }
        case 5: {
            // A staircase of vertical runs.
            const int lauf = 2 + zahl(4), richtung = zahl(1) ? 1 : -1;
            for (int stufe = 0; stufe < 2 + zahl(5); ++stufe, x += richtung)
                for (int k = 0; k < lauf; ++k)
                    punkt(x, y + stufe * lauf + k, f);
            break;
        }
        default:
            // Touching an edge.
            if (zahl(1))
                for (int k = 0; k < w; ++k) punkt(k, y, f);
            else
                for (int k = 0; k < h; ++k) punkt(x, k, f);
            break;
        }
    }
    if (dicht)
        for (int k = 0; k < w * h / 8; ++k)
            punkt(zahl(w - 1), zahl(h - 1), farben[zahl(3)]);
    return b;
}

class Vektorisierer : public ::testing::Test {
protected:
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        abbruchangefordert = 0;
        flaechenfuellungaktiv = 0;
    }
    void TearDown() override { bitmapstatus().schliessen(); }

    // A selected bitmap whose corners are c1, c1 + (W, 0) ex and c1 + (0, H) ey.
    int32_t bitmap(const QImage &b, double ex = 2.5, double ey = 1.5, bool gedreht = false)
    {
        const double w = b.width(), h = b.height();
        if (gedreht)
            bitmap_anlegen(0, b, c1x, c1y, c1x, c1y + w * ex, c1x - h * ey, c1y, 0);
        else
            bitmap_anlegen(0, b, c1x, c1y, c1x + w * ex, c1y, c1x, c1y + h * ey, 0);
        const int32_t i = objektanzahl;
        undozustand_setzen(i, undostufe);
        auswahlmarken[size_t(i)] = 1;
        auswahlvorhanden = 1;
        auswahlbild = i;
        return i;
    }
    std::vector<int32_t> lebende_linien() const
    {
        std::vector<int32_t> l;
        for (int32_t k = 1; k <= objektanzahl; ++k)
            if (objektart(k) == art_linie && objekt_lebt(k))
                l.push_back(k);
        return l;
    }
    // The live lines are these, in this order, at c1 + pixel x (ex, ey).
    void linien_pruefen(const std::vector<TLinie> &soll, double ex, double ey, const std::string &fall)
    {
        const std::vector<int32_t> l = lebende_linien();
        ASSERT_EQ(l.size(), soll.size()) << fall;
        for (size_t k = 0; k < soll.size(); ++k) {
            double x1, y1, x2, y2;
            linienpunkte(l[k], x1, y1, x2, y2);
            EXPECT_NEAR(x1, c1x + soll[k].x1 * ex, 1e-9) << fall << " line " << k;
            EXPECT_NEAR(y1, c1y + soll[k].y1 * ey, 1e-9) << fall << " line " << k;
            EXPECT_NEAR(x2, c1x + soll[k].x2 * ex, 1e-9) << fall << " line " << k;
            EXPECT_NEAR(y2, c1y + soll[k].y2 * ey, 1e-9) << fall << " line " << k;
            int32_t f = -1;
            objektfarbe(l[k], f);
            EXPECT_EQ(f, soll[k].farbe) << fall << " line " << k;
            EXPECT_EQ(undozustand(l[k]), undostufe) << fall;
            EXPECT_EQ(undotauschzustand(l[k]), 0) << fall;
        }
    }
    const double c1x = 100, c1y = 200;
    MeldungsRecorder meldungen;
};

// A repeating check on the progress window that answers "A&bbrechen" and "&Ja" once its
// condition holds; what the bar showed then is kept.
class Abbrecher {
public:
    explicit Abbrecher(std::function<bool(TBitmapstatus &)> wann) : wann_(std::move(wann))
    {
        uhr_.setInterval(0);
        QObject::connect(&uhr_, &QTimer::timeout, [this] {
            TBitmapstatus &s = bitmapstatus();
            if (!s.isVisible() || !wann_(s))
                return;
            uhr_.stop();
            titel = s.windowTitle();
            balken = s.anzeige->value();
            QTest::mouseClick(s.Button1, Qt::LeftButton);
            QTest::mouseClick(s.Button2, Qt::LeftButton);
            geklickt = true;
        });
        uhr_.start();
    }
    bool geklickt = false;
    QString titel;
    int balken = -1;

private:
    std::function<bool(TBitmapstatus &)> wann_;
    QTimer uhr_;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Colours

TEST_F(Vektorisierer, AehnlicheFarbenUndAbstand)
{
    EXPECT_TRUE(farbe_aehnlich(RGB(0, 0, 0), RGB(23, 23, 23)));
    EXPECT_FALSE(farbe_aehnlich(RGB(0, 0, 0), RGB(24, 0, 0)));
    EXPECT_FALSE(farbe_aehnlich(RGB(100, 100, 100), RGB(100, 100, 76)));
    EXPECT_EQ(farbabstand(RGB(10, 20, 30), RGB(20, 10, 0)), 50);
    EXPECT_EQ(farbabstand(RGB(255, 255, 255), RGB(0, 0, 0)), 765);
}

// ---------------------------------------------------------------------------------------------
// The edge cases, each through the whole command: the vectors the tracer finds, the lines
// over the bitmap after the passes, one undo step that takes them away again.

TEST_F(Vektorisierer, Randfaelle)
{
    const TColor grau = RGB(10, 10, 10), blau = RGB(0, 0, 255), rot = RGB(255, 0, 0);
    struct Fall {
        const char *name;
        std::function<QImage()> bild;
        bool flaeche; // the area tracer is expected
        std::vector<TVektordaten> vektoren;
        std::vector<TLinie> linien;
        bool gedreht = false;
    };
    const auto v = [](int x1, int y1, int x2, int y2, int r, int l, TColor f) {
        TVektordaten d;
        d.x1 = uint16_t(x1), d.y1 = uint16_t(y1), d.x2 = uint16_t(x2), d.y2 = uint16_t(y2);
        d.richtung = uint8_t(r), d.laenge = uint16_t(l), d.farbe = f;
        return d;
    };
    const auto treppe = [](bool weiterer, int zweite) {
        QImage b = leer(24, 10);
        waagrecht(b, 2, 6, 2);
        waagrecht(b, 7, 6 + zweite, 3);
        if (zweite == 5)
            waagrecht(b, 12, 16, 4);
        if (weiterer)
            b.setPixel(3, 8, rgb(schwarz));
        return b;
    };
    const auto zehn = [] {
        QImage b = leer(20, 8);
        waagrecht(b, 5, 14, 3);
        return b;
    };
    const std::vector<Fall> faelle = {
        {"all white", [] { return leer(20, 10); }, false, {}, {}},
        {"exactly a quarter",
         [] {
             QImage b = leer(10, 4);
             waagrecht(b, 0, 9, 2);
             return b;
         },
         false,
         {v(1, 2, 9, 2, 1, 8, schwarz)},
         {{1, 2, 9, 2, schwarz}}},
        {"just above a quarter",
         [] {
             QImage b = leer(10, 4);
             waagrecht(b, 0, 9, 2);
             b.setPixel(5, 3, rgb(schwarz));
             return b;
         },
         true,
         {v(2, 2, 9, 2, 1, 0, schwarz), v(5, 3, 5, 3, 2, 0, schwarz)},
         {{2, 2, 9, 2, schwarz}, {5, 3, 5, 3, schwarz}}},
        {"one pixel",
         [] {
             QImage b = leer(10, 8);
             b.setPixel(4, 3, rgb(schwarz));
             return b;
         },
         false,
         {v(4, 3, 4, 3, 1, 0, schwarz)},
         {{4, 3, 4, 3, schwarz}}},
        {"ten-pixel line", zehn, false, {v(5, 3, 14, 3, 1, 9, schwarz)}, {{5, 3, 14, 3, schwarz}}},
        {"staircase and a further pixel",
         [&] { return treppe(true, 5); },
         false,
         {v(2, 2, 6, 2, 1, 4, schwarz), v(7, 3, 11, 3, 1, 4, schwarz), v(12, 4, 16, 4, 1, 4, schwarz),
          v(3, 8, 3, 8, 1, 0, schwarz)},
         {{2, 2, 16, 4, schwarz}, {3, 8, 3, 8, schwarz}}},
        {"staircase alone",
         [&] { return treppe(false, 5); },
         false,
         {v(2, 2, 6, 2, 1, 4, schwarz), v(7, 3, 11, 3, 1, 4, schwarz), v(12, 4, 16, 4, 1, 4, schwarz)},
         {{2, 2, 11, 3, schwarz}, {12, 4, 16, 4, schwarz}}},
        {"lengths 5 and 8",
         [&] { return treppe(true, 8); },
         false,
         {v(2, 2, 6, 2, 1, 4, schwarz), v(7, 3, 14, 3, 1, 7, schwarz), v(3, 8, 3, 8, 1, 0, schwarz)},
         {{2, 2, 6, 2, schwarz}, {7, 3, 14, 3, schwarz}, {3, 8, 3, 8, schwarz}}},
        {"filled rectangle",
         [&] {
             QImage b = leer(10, 8);
             for (int y = 2; y <= 6; ++y)
                 waagrecht(b, 2, 8, y, rot);
             return b;
         },
         true,
         {v(2, 2, 8, 2, 1, 0, rot), v(2, 3, 8, 3, 1, 0, rot), v(2, 4, 8, 4, 1, 0, rot), v(2, 5, 8, 5, 1, 0, rot),
          v(2, 6, 8, 6, 1, 0, rot)},
         {{2, 2, 8, 2, rot}, {2, 3, 8, 3, rot}, {2, 4, 8, 4, rot}, {2, 5, 8, 5, rot}, {2, 6, 8, 6, rot}}},
        {"lone pixel in another colour",
         [&] {
             QImage b(8, 6, QImage::Format_RGB888);
             b.fill(rgb(blau));
             b.setPixel(4, 3, rgb(rot));
             return b;
         },
         true,
         {v(2, 2, 7, 2, 1, 0, blau), v(2, 3, 7, 3, 1, 0, blau), v(2, 4, 7, 4, 1, 0, blau), v(2, 5, 7, 5, 1, 0, blau)},
         {{2, 2, 7, 2, blau}, {2, 3, 7, 3, blau}, {2, 4, 7, 4, blau}, {2, 5, 7, 5, blau}}},
        {"crossing one-pixel lines",
         [&] {
             QImage b = leer(7, 7);
             waagrecht(b, 0, 6, 4, grau);
             senkrecht(b, 4, 0, 6, schwarz);
             return b;
         },
         true,
         {v(2, 4, 6, 4, 1, 0, grau), v(4, 2, 4, 6, 2, 0, schwarz)},
         {{2, 4, 6, 4, grau}, {4, 2, 4, 6, schwarz}}},
        {"turned by 90 degrees", zehn, false, {v(5, 3, 14, 3, 1, 9, schwarz)}, {{5, 3, 14, 3, schwarz}}, true},
    };
    for (const Fall &f : faelle) {
        leere_zeichnung_fuer_test();
        const QImage b = f.bild();
        // The vectors as the tracer leaves them, before the passes.
        if (f.flaeche)
            flaechen_verfolgen(b);
        else
            linien_verfolgen(b);
        std::vector<TVektordaten> soll(1);
        soll.insert(soll.end(), f.vektoren.begin(), f.vektoren.end());
        gleiche_listen(soll, liste(), f.name);
        passes_vergleichen(f.name);

        // The command picks the same tracer by itself.
        const int32_t bild = bitmap(b, 2.5, 1.5, f.gedreht);
        const int8_t stufe = undostufe;
        const int32_t anzahl = objektanzahl;
        vektorisieren();
        EXPECT_TRUE(meldungen.meldungen().empty()) << f.name;
        EXPECT_EQ(beschaeftigt, 0) << f.name;
        EXPECT_FALSE(bitmapstatus().isVisible()) << f.name;
        // The picture stays, selected as before; laid out from c1 by the edge lengths.
        linien_pruefen(f.linien, 2.5, 1.5, f.name);
        EXPECT_TRUE(objekt_lebt(bild)) << f.name;
        EXPECT_EQ(auswahlmarke(bild), 1) << f.name;
        EXPECT_EQ(undostufe, stufe + (f.linien.empty() ? 0 : 1)) << f.name;
        if (!f.linien.empty()) {
            rueckgaengig();
            EXPECT_TRUE(lebende_linien().empty()) << f.name;
            EXPECT_TRUE(objekt_lebt(bild)) << f.name;
        }
        EXPECT_EQ(objektanzahl, anzahl + int32_t(f.linien.size())) << f.name;
        EXPECT_EQ(vektoranzahl, 0) << f.name;
    }
}

// An area fill and a masked bitmap are traced by their picture alone.
TEST_F(Vektorisierer, FlaechenfuellungUndMaske)
{
    QImage b = leer(20, 8);
    waagrecht(b, 5, 14, 3, RGB(0, 128, 0));
    flaechenfuellungaktiv = 1;
    const int32_t fuellung = bitmap(b, 1, 1);
    ASSERT_EQ(objektart(fuellung), art_flaechenfuellung);
    vektorisieren();
    linien_pruefen({{5, 3, 14, 3, RGB(0, 128, 0)}}, 1, 1, "area fill");

    leere_zeichnung_fuer_test();
    const int32_t maskiert = bitmap(b, 1, 1);
    QImage maske(20, 8, QImage::Format_RGB888);
    maske.fill(Qt::black);
    bitmapmaske_setzen(maskiert, &maske);
    ASSERT_TRUE(bitmapmaske_vorhanden(maskiert));
    vektorisieren();
    linien_pruefen({{5, 3, 14, 3, RGB(0, 128, 0)}}, 1, 1, "masked");
    EXPECT_TRUE(meldungen.meldungen().empty());
}

// ---------------------------------------------------------------------------------------------
// The indexed passes give what the plain passes give, vector for vector.

TEST_F(Vektorisierer, PassesGleichDenPlainenAufZufallsbildern)
{
    std::mt19937 zufall(4711);
    for (int runde = 0; runde < 60; ++runde) {
        const bool dicht = runde % 3 == 2;
        const QImage b = zufallsbild(zufall, dicht);
        const std::string fall = "round " + std::to_string(runde) + " " + std::to_string(b.width()) + "x" +
                                 std::to_string(b.height());
        linien_verfolgen(b);
        passes_vergleichen(fall + " line tracer");
        flaechen_verfolgen(b);
        passes_vergleichen(fall + " area tracer");
        if (HasFatalFailure())
            return;
    }
}

// Many vectors of one colour at one place: every matching later vector takes over, each keeps
// its own length, and a run starting in column 0 finds nothing to its left.
TEST_F(Vektorisierer, PassesMitGehaeuftenVektoren)
{
    std::mt19937 zufall(99);
    for (int runde = 0; runde < 40; ++runde) {
        vektorliste_leeren();
        std::uniform_int_distribution<int> pos(0, 4), art(1, 4), laenge(0, 6), farbe(0, 1);
        const int n = 5 + runde * 5;
        for (int k = 0; k < n; ++k) {
            const int x1 = pos(zufall), y1 = pos(zufall);
            vektor_anlegen(uint16_t(x1), uint16_t(y1), uint16_t(pos(zufall)), uint16_t(pos(zufall)),
                           uint16_t(laenge(zufall)), uint8_t(art(zufall)), farbe(zufall) ? RGB(1, 2, 3) : 0);
        }
        passes_vergleichen("crowded " + std::to_string(runde));
        if (HasFatalFailure())
            return;
    }
}

// ---------------------------------------------------------------------------------------------
// Abort through the progress window.

TEST_F(Vektorisierer, AbbruchBeimAnalysieren)
{
    QImage b = leer(60, 100);
    for (int y = 1; y < 100; y += 2)
        waagrecht(b, 10, 20, y);
    const int32_t bild = bitmap(b);
    const int8_t stufe = undostufe;
    const int32_t anzahl = objektanzahl;
    Abbrecher abbruch([](TBitmapstatus &s) { return s.windowTitle() == QStringLiteral("Bild analysieren"); });
    vektorisieren();
    EXPECT_TRUE(abbruch.geklickt);
    EXPECT_EQ(objektanzahl, anzahl);
    EXPECT_EQ(undostufe, stufe);
    EXPECT_TRUE(lebende_linien().empty());
    EXPECT_EQ(auswahlmarke(bild), 1);
    EXPECT_EQ(beschaeftigt, 0);
    EXPECT_FALSE(bitmapstatus().isVisible());
}

// The line tracer ends after the row in which it sees the abort; that row's run is joined and
// transferred.
TEST_F(Vektorisierer, AbbruchImLinienverfolger)
{
    QImage b = leer(60, 100);
    for (int y = 1; y < 100; y += 2)
        waagrecht(b, 10, 20, y);
    bitmap(b, 1, 1);
    Abbrecher abbruch([](TBitmapstatus &s) { return s.windowTitle() == QStringLiteral("Bild vektorisieren"); });
    vektorisieren();
    ASSERT_TRUE(abbruch.geklickt);
    EXPECT_EQ(abbruch.balken, 1);
    linien_pruefen({{10, 1, 20, 1, schwarz}}, 1, 1, "line tracer");
    EXPECT_EQ(beschaeftigt, 0);
}

// The area tracer ends its phase after the row; the later phases run their first row.
TEST_F(Vektorisierer, AbbruchImFlaechenverfolger)
{
    QImage b(60, 100, QImage::Format_RGB888);
    b.fill(rgb(RGB(0, 0, 200)));
    bitmap(b, 1, 1);
    Abbrecher abbruch([](TBitmapstatus &s) { return s.windowTitle() == QStringLiteral("Bild vektorisieren"); });
    vektorisieren();
    ASSERT_TRUE(abbruch.geklickt);
    linien_pruefen({{2, 2, 59, 2, RGB(0, 0, 200)}}, 1, 1, "area tracer");
}

// An abort during the passes skips the rest of them; every vector still live is transferred.
TEST_F(Vektorisierer, AbbruchInDenPasses)
{
    QImage b = leer(200, 200);
    for (int t = 0; t < 60; ++t) {
        const int x = 3 + (t % 6) * 32, y = 3 + (t / 6) * 19;
        for (int s = 0; s < 3; ++s)
            waagrecht(b, x + s * 5, x + s * 5 + 4, y + s);
    }
    // The last vector of the list takes no part as a later vector: an unrelated pixel there.
    b.setPixel(1, 198, rgb(schwarz));
    // What the tracer finds, joined by pass 1 up to the vector at which the abort is seen.
    linien_verfolgen(b);
    std::vector<TVektordaten> soll = liste();
    const int32_t n = vektoranzahl;
    ASSERT_GT(n, 150);

    bitmap(b, 1, 1);
    Abbrecher abbruch([](TBitmapstatus &s) {
        return s.windowTitle() == QStringLiteral("Vektoren optimieren") && s.anzeige->value() >= 3;
    });
    vektorisieren();
    ASSERT_TRUE(abbruch.geklickt);
    int32_t bis = 1;
    while (Round(double(bis) / n * 100 / 8) != abbruch.balken)
        ++bis;
    plainer_lauf(soll, n, 1, bis);
    std::vector<TLinie> linien;
    for (int32_t k = 1; k <= n; ++k)
        if (!soll[size_t(k)].entfernt)
            linien.push_back({double(soll[size_t(k)].x1), double(soll[size_t(k)].y1), double(soll[size_t(k)].x2),
                              double(soll[size_t(k)].y2), soll[size_t(k)].farbe});
    ASSERT_LT(linien.size(), size_t(n));
    linien_pruefen(linien, 1, 1, "passes");
    // Without the abort the staircases are joined in full.
    leere_zeichnung_fuer_test();
    bitmap(b, 1, 1);
    vektorisieren();
    EXPECT_EQ(lebende_linien().size(), 61u);
}

// ---------------------------------------------------------------------------------------------
// Refusals: a metafile, and pictures whose positions do not fit in 16 bits or that have more
// pixels than a picture may have; nothing changes.

namespace {

// A PNG whose header claims the size; the pixel data is that of a 1 x 1 picture.
QByteArray png_mit_groesse(uint32_t w, uint32_t h)
{
    QImage klein(1, 1, QImage::Format_RGB888);
    klein.fill(Qt::black);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    klein.save(&puffer, "PNG");
    // IHDR: length (4), type (4), width and height big-endian, then the CRC over type and data.
    const int ihdr = daten.indexOf("IHDR");
    for (int k = 0; k < 4; ++k) {
        daten[ihdr + 4 + k] = char((w >> (24 - 8 * k)) & 0xFF);
        daten[ihdr + 8 + k] = char((h >> (24 - 8 * k)) & 0xFF);
    }
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(daten.constData() + ihdr), 17);
    for (int k = 0; k < 4; ++k)
        daten[ihdr + 17 + k] = char((crc >> (24 - 8 * k)) & 0xFF);
    return daten;
}

} // namespace

TEST_F(Vektorisierer, Verweigerungen)
{
    const struct {
        const char *name;
        uint32_t w, h;
    } groessen[] = {{"too wide", 65536, 1}, {"too high", 2, 65536}, {"too many pixels", 8000, 5001}};
    for (const auto &g : groessen) {
        leere_zeichnung_fuer_test();
        bitmapstrom_anlegen(0, png_mit_groesse(g.w, g.h), 0, 0, 10, 0, 0, 10, 0);
        undozustand_setzen(objektanzahl, undostufe);
        auswahlbild = objektanzahl;
        const int32_t anzahl = objektanzahl;
        const size_t vorher = meldungen.meldungen().size();
        vektorisieren();
        ASSERT_EQ(meldungen.meldungen().size(), vorher + 1) << g.name;
        EXPECT_TRUE(meldungen.meldungen().back().text.contains(QStringLiteral("zu groß"))) << g.name;
        EXPECT_EQ(objektanzahl, anzahl) << g.name;
        EXPECT_EQ(undostufe, 1) << g.name;
        EXPECT_FALSE(bitmapstatus().isVisible()) << g.name;
    }
    // A real picture one column too wide.
    leere_zeichnung_fuer_test();
    QImage breit = leer(65536, 1);
    breit.setPixel(5, 0, rgb(schwarz));
    bitmap(breit);
    vektorisieren();
    EXPECT_TRUE(meldungen.meldungen().back().text.contains(QStringLiteral("zu groß")));
    EXPECT_TRUE(lebende_linien().empty());

    leere_zeichnung_fuer_test();
    metafile_anlegen(0, QByteArray(64, '\0'), 0, 0, 10, 0, 0, 10);
    undozustand_setzen(objektanzahl, undostufe);
    auswahlbild = objektanzahl;
    const size_t vorher = meldungen.meldungen().size();
    vektorisieren();
    ASSERT_EQ(meldungen.meldungen().size(), vorher + 1);
    EXPECT_TRUE(meldungen.meldungen().back().text.contains(QStringLiteral("Metafile")));
    EXPECT_EQ(meldungen.meldungen().back().typ, mtError);
    EXPECT_EQ(undostufe, 1);
    EXPECT_EQ(objektanzahl, 1);
}

// A picture of more pixels than Qt's own decoding limit lets through, but within the bound of
// the store, is read and traced.
TEST_F(Vektorisierer, GrossesBildWirdGelesen)
{
    QImage b = leer(5800, 5800);
    b.setPixel(4000, 5000, rgb(RGB(0, 0, 255)));
    bitmap(b, 1, 1);
    b = QImage();
    vektorisieren();
    EXPECT_TRUE(meldungen.meldungen().empty());
    linien_pruefen({{4000, 5000, 4000, 5000, RGB(0, 0, 255)}}, 1, 1, "5800 x 5800");
}
