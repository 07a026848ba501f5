// Two-outline gradients with both colour flags are stored without the point count of their
// first outline; written and read back they keep their two outlines and their picture.
#include "dateitest.h"
#include "verlaufsringe.h"

#include "editing/auswahl.h"
#include "files/symboldatei.h"
#include "files/verlaufsumrisse.h"
#include "files/zeichnungsdatei.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "platform/canvas.h"
#include "render/renderer.h"
#include "render/verlaeufe.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace verlaufsringe;

Umriss achteck(double mx, double my, double r)
{
    Umriss u;
    for (int k = 0; k < 8; ++k) {
        const double w = (22.5 + 45.0 * k) * M_PI / 180.0;
        u.push_back({mx + r * std::cos(w), my + r * std::sin(w)});
    }
    return u;
}

Umriss geschlossen(Umriss u)
{
    u.push_back(u.front());
    return u;
}

struct Fall {
    std::string name;
    Umriss aussen, innen;
    bool angehaengt; // the point the tool appends when the second outline ends
};

std::vector<Fall> faelle()
{
    std::vector<Fall> f;
    for (int prozent = 10; prozent <= 90; prozent += 10) {
        const double s = 40.0 * prozent / 100.0, frei = 40.0 - s;
        for (bool angehaengt : {true, false}) {
            const std::string art = angehaengt ? "_mit_punkt" : "_ohne_punkt";
            f.push_back({"mittig_" + std::to_string(prozent) + art, quadrat(0, 0, 40),
                         quadrat(frei / 2, frei / 2, s), angehaengt});
            f.push_back({"versetzt_" + std::to_string(prozent) + art, quadrat(0, 0, 40),
                         quadrat(frei * 0.15, frei * 0.7, s), angehaengt});
            f.push_back({"versetzt_gegenlaeufig_" + std::to_string(prozent) + art, quadrat(0, 0, 40),
                         quadrat(frei * 0.8, frei * 0.25, s, true), angehaengt});
        }
    }
    for (bool angehaengt : {true, false}) {
        const std::string art = angehaengt ? "_mit_punkt" : "_ohne_punkt";
        f.push_back({"achteck_mit_quadrat" + art, achteck(50, 50, 30), quadrat(42, 44, 14), angehaengt});
        f.push_back({"zwei_quadrate_nebeneinander" + art, quadrat(0, 0, 10), quadrat(20, 0, 10), angehaengt});
        f.push_back(
            {"zwei_quadrate_versetzt" + art, quadrat(0, 0, 10), quadrat(20, 10, 10, true), angehaengt});
        f.push_back({"erster_punkt_wiederholt" + art, geschlossen(quadrat(0, 0, 40)),
                     geschlossen(quadrat(12, 12, 16)), angehaengt});
        f.push_back({"erster_punkt_wiederholt_gross" + art, geschlossen(quadrat(0, 0, 40)),
                     geschlossen(quadrat(2, 3, 35)), angehaengt});
        f.push_back(
            {"nur_aussen_wiederholt" + art, geschlossen(quadrat(0, 0, 40)), quadrat(5, 20, 15), angehaengt});
    }
    return f;
}

int32_t verlauf_anlegen_aus(const Fall &f) { return zweiumriss_verlauf(f.aussen, f.innen, f.angehaengt); }

QByteArray dateiinhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

// Two concentric polygons of h corners each starting at the same angle and the point the
// tool appends, as coordinates one by one.
void konzentrischer_ring(int h, std::vector<double> &x, std::vector<double> &y)
{
    for (const double r : {100.0, 40.0})
        for (int k = 0; k < h; ++k) {
            x.push_back(r * std::cos(2 * M_PI * k / h));
            y.push_back(r * std::sin(2 * M_PI * k / h));
        }
    x.push_back(x.back());
    y.push_back(y.back());
}

} // namespace

class Verlaufsumrisse : public DateiTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(Verlaufsumrisse, KommenMitDenselbenZweiUmrissenZurueck)
{
    const Fall &fall = GetParam();
    ASSERT_EQ(verlauf_anlegen_aus(fall), 1);
    uint16_t n2 = 0;
    polygonpunktzahl2(1, n2);
    ASSERT_EQ(n2, fall.aussen.size());
    const QStringList vorher = elemente();

    const QString datei = pfad(QStringLiteral("verlauf.kdz"));
    ASSERT_TRUE(zeichnungsdatei_schreiben(datei));
    const QByteArray bytes = dateiinhalt(datei);
    zeichnung_zuruecksetzen();
    zeichnungsdatei_lesen(datei);
    ASSERT_EQ(ladenfehlgeschlagen, 0);
    EXPECT_EQ(elemente(), vorher);

    // The same record as this program once wrote it, with the count: read exactly by it.
    const uint16_t n = uint16_t(fall.aussen.size() + fall.innen.size() + (fall.angehaengt ? 1 : 0));
    QByteArray kopf("V");
    kopf.append(char(n & 0xFF)).append(char(n >> 8)).append(char(157));
    const qsizetype stelle = bytes.indexOf(kopf);
    ASSERT_GE(stelle, 0);
    QByteArray mitzahl = bytes;
    const uint16_t m = n2;
    mitzahl.insert(stelle + kopf.size(), QByteArray().append(char(m & 0xFF)).append(char(m >> 8)));
    const QString alt = pfad(QStringLiteral("alt.kdz"));
    ASSERT_TRUE(schreiben(alt, mitzahl));
    zeichnung_zuruecksetzen();
    zeichnungsdatei_lesen(alt);
    ASSERT_EQ(ladenfehlgeschlagen, 0);
    EXPECT_EQ(elemente(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Ringe, Verlaufsumrisse, ::testing::ValuesIn(faelle()),
                         [](const ::testing::TestParamInfo<Fall> &i) { return i.param.name; });

// A record of many points in a zigzag, where nearly every split crosses itself: the reader
// still ends, with a split that leaves both outlines points.
TEST(VerlaufsumrisseTeilen, VielePunkteOhneEinfacheTeilung)
{
    const int n = 20000;
    punktliste_platz(size_t(n));
    for (int k = 0; k < n; ++k)
        setzen(size_t(k), k % 2 ? 0.0 : 1000.0, double(k % 97));
    const int m = zweiumrisse_teilen(n);
    EXPECT_GE(m, 2);
    EXPECT_LE(m, n - 3);
}

// Two concentric polygons of h corners each starting at the same angle, where many cuts
// enclose more area than the ring but cross themselves: the ring is found, with work in
// proportion to the corners.
TEST(VerlaufsumrisseTeilen, GrosserRing)
{
    for (const int h : {1000, 2150, 10000}) {
        std::vector<double> x, y;
        konzentrischer_ring(h, x, y);
        int64_t budget = verlaufsteilung_dateibudget;
        EXPECT_EQ(zweiumrisse_teilen(x.data(), y.data(), 2 * h + 1, budget), h) << h;
        EXPECT_LT(verlaufsteilung_dateibudget - budget, 16 * 2 * h) << h;
    }
}

// Round rooms with a hole off centre whose first corner lies elsewhere than the room's, and
// wavy ones, either way round: the ring is found with work in proportion to the corners, far
// below the bound of a file. A path whose jump from one outline to the other crosses the
// hole once took the whole bound.
TEST(VerlaufsumrisseTeilen, RaeumeMitVersetztemLochInArbeitNachDenEcken)
{
    struct TRaum {
        int ecken;
        double versatz, anfang_loch; // of the hole's centre in mm, of its first corner in rad
        double wellen;               // the outlines' waves, 0 round
    };
    for (const TRaum r : {TRaum{512, 25, 1, 0}, TRaum{1024, 30, 2.5, 0}, TRaum{1024, -20, 4, 0},
                          TRaum{1024, 15, 2, 4}, TRaum{4096, 25, 1, 0}})
        for (const bool gegen_raum : {false, true})
            for (const bool gegen_loch : {false, true}) {
                SCOPED_TRACE(testing::Message() << r.ecken << " " << r.versatz << " " << gegen_raum << gegen_loch);
                std::vector<double> x, y;
                for (int teil = 0; teil < 2; ++teil)
                    for (int k = 0; k < r.ecken; ++k) {
                        const bool gegen = teil == 0 ? gegen_raum : gegen_loch;
                        const double w = (teil == 0 ? 0 : r.anfang_loch) + (gegen ? -1 : 1) * 2 * M_PI * k / r.ecken;
                        const double radius = (teil == 0 ? 60 : 20) * (1 + (r.wellen > 0 ? 0.1 * std::sin(r.wellen * w) : 0));
                        x.push_back(5000 + (teil == 0 ? 0 : r.versatz) + radius * std::cos(w));
                        y.push_back(5000 + radius * std::sin(w));
                    }
                x.push_back(x.back());
                y.push_back(y.back());
                int64_t budget = verlaufsteilung_dateibudget;
                EXPECT_EQ(zweiumrisse_teilen(x.data(), y.data(), int(x.size()), budget), r.ecken);
                EXPECT_LT(verlaufsteilung_dateibudget - budget, 32 * int64_t(x.size()));
            }
}

// The bound on the work is the file's: what one split takes, the next has less. Once it is
// spent, a split is the one that leaves both outlines shortest, which keeps the ring of a
// room with a hole.
TEST(VerlaufsumrisseTeilen, ArbeitsgrenzeGiltFuerDieDatei)
{
    const double x[] = {5020, 5000, 5000, 5060, 5060, 5020, 5010, 5005, 5005, 5010, 5010};
    const double y[] = {5060, 5060, 5000, 5000, 5020, 5020, 5010, 5010, 5005, 5005, 5005};
    int64_t budget = verlaufsteilung_dateibudget;
    zweiumrisse_teilen(x, y, 11, budget);
    const int64_t einmal = verlaufsteilung_dateibudget - budget;
    EXPECT_GT(einmal, 0);
    zweiumrisse_teilen(x, y, 11, budget);
    EXPECT_EQ(verlaufsteilung_dateibudget - budget, 2 * einmal);
    int64_t verbraucht = -1;
    EXPECT_EQ(zweiumrisse_teilen(x, y, 11, verbraucht), 6);
    EXPECT_EQ(verbraucht, -1);
}

// A file's splits keep their working memory from one ring to the next, however large it
// grew, and the writer's tries do likewise; it is given back when the file is done, and at
// once after a split outside any file. Rings of 2 × 12,000 corners take more than 4 MiB; each
// took it from the system afresh.
TEST(VerlaufsumrisseTeilen, ArbeitsspeicherBleibtVonRingZuRing)
{
    const int h = 12000;
    std::vector<double> x, y;
    konzentrischer_ring(h, x, y);
    const uint16_t n = uint16_t(x.size());
    const size_t gross = size_t(1) << 22;
    {
        TVerlaufsumrisse leser(TZweitzahl::nie);
        ASSERT_EQ(leser.erster_umriss(157, false, 0, x.data(), y.data(), n), h);
        const size_t speicher = TVerlaufsarbeit::speicher();
        EXPECT_GT(speicher, gross);
        ASSERT_EQ(leser.erster_umriss(157, false, 0, x.data(), y.data(), n), h);
        EXPECT_EQ(TVerlaufsarbeit::speicher(), speicher) << "the second ring in the first one's memory";
        TVerlaufsumrisse schreiber(TZweitzahl::nie);
        std::vector<double> sx = x, sy = y;
        bool genau = true;
        schreiber.schreiben(157, sx, sy, uint16_t(h), genau);
        EXPECT_TRUE(genau);
        EXPECT_GE(TVerlaufsarbeit::speicher(), speicher) << "the writer's tries in the same memory and their own";
    }
    EXPECT_LE(TVerlaufsarbeit::speicher(), gross) << "given back after the file";
    int64_t budget = verlaufsteilung_dateibudget;
    ASSERT_EQ(zweiumrisse_teilen(x.data(), y.data(), n, budget), h);
    EXPECT_LE(TVerlaufsarbeit::speicher(), gross);
}

TEST(VerlaufsumrisseTeilen, ZuWenigePunkteGebenKeineTeilung)
{
    for (int n = 0; n <= 4; ++n)
        EXPECT_EQ(zweiumrisse_teilen(n), 0) << n;
}

namespace {

// The coordinates one by one, as the writer hands them to zweiumrisse_ordnen.
struct Koordinaten {
    std::vector<double> x, y;
    explicit Koordinaten(const Umriss &u)
    {
        for (const auto &q : u) {
            x.push_back(q[0]);
            y.push_back(q[1]);
        }
    }
};

// Gradient i drawn over the area from (x0, y0) at the pixel size onto a white picture.
QImage bild_von(int32_t i, double x0, double y0, double pixel, int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    TCanvas c(&bild);
    objekte_zeichnen(c, i, i, x0, y0, breite, hoehe, 0, 0, breite, hoehe, pixel, 100);
    return bild;
}

// Where b's outline of n corners from anfang runs through a's corners the other way round:
// the corner of a it starts at, or -1.
int umgekehrt_ab(const Umriss &a, const Umriss &b, size_t anfang, size_t n)
{
    for (size_t s = 0; s < n; ++s) {
        bool gleich = true;
        for (size_t j = 0; j < n && gleich; ++j)
            gleich = b[anfang + j] == a[anfang + (s + n - j) % n];
        if (gleich)
            return int(s);
    }
    return -1;
}

// Gradient i as read back and the gradient as it was (added to the store for this) draw the
// same picture. Both outlines rotated by corresponding corners draw it pixel for pixel. Both
// reversed pair the same points where the morph pairs corners (or the first corners where it
// spreads points along the length), but trace every band border the other way round, which
// moves it by a pixel here and there.
void gleiches_bild(int32_t i, const Verlaufspunkte &vorher, double x0, double y0, double pixel, int breite,
                   int hoehe)
{
    const Verlaufspunkte nachher = verlaufspunkte(i);
    const size_t m = vorher.m, k = vorher.p.size() - 1 - m;
    const int s1 = umgekehrt_ab(vorher.p, nachher.p, 0, m), s2 = umgekehrt_ab(vorher.p, nachher.p, m, k);
    const bool umgekehrt = s1 >= 0 && s2 >= 0 && nachher.p != vorher.p;
    for (size_t n = 0; n < vorher.p.size(); ++n)
        setzen(n, vorher.p[n][0], vorher.p[n][1]);
    punktanzahl2 = uint16_t(vorher.p.size());
    punktanzahl = vorher.m;
    int32_t f1 = 0, f2 = 0;
    verlaufsfarben(i, f1, f2);
    verlauf_anlegen(7, f1, f2, 1, 1);
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    const QImage a = bild_von(i, x0, y0, pixel, breite, hoehe);
    const QImage b = bild_von(objektanzahl, x0, y0, pixel, breite, hoehe);
    QImage weiss(breite, hoehe, QImage::Format_RGB32);
    weiss.fill(Qt::white);
    EXPECT_NE(a, weiss) << "Verlauf " << i << " zeichnet nichts";
    if (!umgekehrt) {
        EXPECT_EQ(a, b) << "Verlauf " << i;
        return;
    }
    if (int64_t(m) * int64_t(k) + 1 <= zweipolygongrenze)
        EXPECT_EQ(size_t(s1) * k, size_t(s2) * m) << "Verlauf " << i;
    else
        EXPECT_TRUE(s1 == 0 && s2 == 0) << "Verlauf " << i;
    int gemalt = 0, anders = 0;
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            gemalt += a.pixel(x, y) != weiss.pixel(x, y);
            anders += a.pixel(x, y) != b.pixel(x, y);
        }
    EXPECT_LT(anders, gemalt / 10) << "Verlauf " << i;
}

// Rooms as the gradient tool outlines them (mm): square, rectangle, L, U and T, and some of
// them chamfered.
std::vector<std::pair<std::string, Umriss>> raeume()
{
    return {
        {"quadrat", {{0, 0}, {60, 0}, {60, 60}, {0, 60}}},
        {"rechteck", {{0, 0}, {80, 0}, {80, 40}, {0, 40}}},
        {"L", {{20, 60}, {0, 60}, {0, 0}, {60, 0}, {60, 20}, {20, 20}}},
        {"U", {{0, 0}, {60, 0}, {60, 60}, {40, 60}, {40, 20}, {20, 20}, {20, 60}, {0, 60}}},
        {"T", {{0, 0}, {60, 0}, {60, 20}, {40, 20}, {40, 60}, {20, 60}, {20, 20}, {0, 20}}},
        {"rechteck_gefast", {{0, 0}, {70, 0}, {80, 10}, {80, 40}, {0, 40}}},
        {"L_gefast", {{20, 60}, {0, 60}, {0, 0}, {50, 0}, {60, 10}, {60, 20}, {20, 20}}},
        {"L_zweimal_gefast", {{20, 60}, {0, 60}, {0, 0}, {50, 0}, {60, 10}, {60, 20}, {25, 20}, {20, 25}}},
        {"U_gefast", {{0, 0}, {60, 0}, {60, 60}, {40, 60}, {40, 20}, {25, 20}, {20, 25}, {20, 60}, {0, 60}}},
        {"T_gefast", {{0, 0}, {60, 0}, {60, 20}, {40, 20}, {40, 60}, {20, 60}, {20, 25}, {15, 20}, {0, 20}}}};
}

std::vector<std::pair<std::string, Umriss>> loecher()
{
    return {{"quadrat", {{0, 0}, {5, 0}, {5, 5}, {0, 5}}},
            {"rechteck", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
            {"L", {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}},
            {"gefast", {{0, 0}, {8, 0}, {10, 2}, {10, 10}, {0, 10}}}};
}

bool im_umriss(const Umriss &u, double x, double y)
{
    bool innen = false;
    for (size_t i = 0, j = u.size() - 1; i < u.size(); j = i++)
        if ((u[i][1] > y) != (u[j][1] > y) &&
            x < (u[j][0] - u[i][0]) * (y - u[i][1]) / (u[j][1] - u[i][1]) + u[i][0])
            innen = !innen;
    return innen;
}

double abstand(const std::array<double, 2> &p, const std::array<double, 2> &a, const std::array<double, 2> &b)
{
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double t = std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(a[0] + t * dx - p[0], a[1] + t * dy - p[1]);
}

// The hole lies inside the room, at least 1 mm from its walls. The corners of both, all
// rectangular or at 45°, then keep the edges apart as well.
bool passt(const Umriss &raum, const Umriss &loch)
{
    for (const auto &q : loch) {
        if (!im_umriss(raum, q[0], q[1]))
            return false;
        for (size_t k = 0; k < raum.size(); ++k)
            if (abstand(q, raum[k], raum[(k + 1) % raum.size()]) < 1)
                return false;
    }
    for (const auto &q : raum) {
        if (im_umriss(loch, q[0], q[1]))
            return false;
        for (size_t k = 0; k < loch.size(); ++k)
            if (abstand(q, loch[k], loch[(k + 1) % loch.size()]) < 1)
                return false;
    }
    return true;
}

// The outline from corner anfang on, against its direction with gegen.
Umriss ab_ecke(const Umriss &u, size_t anfang, bool gegen)
{
    Umriss r;
    for (size_t k = 0; k < u.size(); ++k)
        r.push_back(u[(anfang + (gegen ? u.size() - k : k)) % u.size()]);
    return r;
}

Umriss verschoben(Umriss u, double dx, double dy)
{
    for (auto &q : u) {
        q[0] += dx;
        q[1] += dy;
    }
    return u;
}

// Two outlines of ecken corners each round (mx, my): circles, or wavy curves with the inner
// one off centre, running either way and starting anywhere.
Fall grosser_ring(int ecken, bool wellig, bool gegen, double anfang, double mx = 5000, double my = 5000)
{
    Fall f{"", {}, {}, true};
    for (int teil = 0; teil < 2; ++teil) {
        Umriss &u = teil == 0 ? f.aussen : f.innen;
        for (int k = 0; k < ecken; ++k) {
            const double w = anfang + (gegen ? -1 : 1) * 2 * M_PI * k / ecken;
            const double r = (teil == 0 ? 100 : 40) * (wellig ? 1 + 0.15 * std::sin(7 * w) : 1);
            const double versatz = wellig && teil == 1 ? 20 : 0;
            u.push_back({mx + versatz + r * std::cos(w), my + r * std::sin(w)});
        }
    }
    return f;
}

// Every room with every hole at every place on a 10 mm grid where it fits (with alle, else
// at the first), both outlines from every corner in both directions, with the point the tool
// appends; off the sheet, which a file's preview then leaves out. The gradients as made.
std::vector<Verlaufspunkte> alle_ringe(const Umriss &raum, const Umriss &loch, bool alle = true)
{
    std::vector<Verlaufspunkte> v;
    for (double dx = 0; dx <= 80; dx += 10)
        for (double dy = 0; dy <= 60; dy += 10) {
            const Umriss l = verschoben(loch, dx + 2.5, dy + 2.5);
            if (!passt(raum, l) || (!alle && !v.empty()))
                continue;
            for (size_t a = 0; a < raum.size(); ++a)
                for (const bool ga : {false, true})
                    for (size_t b = 0; b < l.size(); ++b)
                        for (const bool gb : {false, true}) {
                            const Umriss aussen = verschoben(ab_ecke(raum, a, ga), 7000, 7000);
                            const Umriss innen = verschoben(ab_ecke(l, b, gb), 7000, 7000);
                            v.push_back(verlaufspunkte(zweiumriss_verlauf(aussen, innen)));
                        }
        }
    return v;
}

// Gradient i came back as n, with the outlines of v: its points as they were, or the same
// corners in each outline in another order, which draws the same picture (compared for every
// eighth such, umgeordnet counting them). x0, y0: where the points of n and v are measured
// from.
void gleich_gezeichnet(int32_t i, const Verlaufspunkte &v, const Verlaufspunkte &n, int &umgeordnet,
                       double x0, double y0)
{
    ASSERT_EQ(n.m, v.m) << i;
    ASSERT_EQ(n.p.size(), v.p.size()) << i;
    if (n.p == v.p)
        return;
    EXPECT_TRUE(std::is_permutation(n.p.begin(), n.p.begin() + n.m, v.p.begin())) << i;
    EXPECT_TRUE(std::is_permutation(n.p.begin() + n.m, n.p.end(), v.p.begin() + v.m)) << i;
    if (umgeordnet++ % 8 == 0)
        gleiches_bild(i, v, 6990 - x0, 6990 - y0, 0.5, 200, 160);
}

} // namespace

class Verlaufsringe : public DateiTest {
protected:
    // Writes the drawing and reads it back; the elements as read.
    std::vector<Verlaufspunkte> schreiben_und_lesen()
    {
        const QString datei = pfad(QStringLiteral("ringe.kdz"));
        EXPECT_TRUE(zeichnungsdatei_schreiben(datei));
        zeichnung_zuruecksetzen();
        zeichnungsdatei_lesen(datei);
        EXPECT_EQ(ladenfehlgeschlagen, 0);
        std::vector<Verlaufspunkte> v;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            v.push_back(verlaufspunkte(i));
        return v;
    }
};

// The smallest ring that came back in another shape: an L-shaped room with a square hole.
// The last corner of the room went into the hole and the room closed with a diagonal.
TEST_F(Verlaufsringe, KleinsterLRaumBehaeltSeineEcken)
{
    const Fall f{"",
                 {{5020, 5060}, {5000, 5060}, {5000, 5000}, {5060, 5000}, {5060, 5020}, {5020, 5020}},
                 {{5010, 5010}, {5005, 5010}, {5005, 5005}, {5010, 5005}},
                 true};
    ASSERT_EQ(verlauf_anlegen_aus(f), 1);
    const Verlaufspunkte vorher = verlaufspunkte(1);
    const std::vector<Verlaufspunkte> nachher = schreiben_und_lesen();
    ASSERT_EQ(nachher.size(), 1u);
    EXPECT_EQ(nachher[0].m, 6);
    gleiches_bild(1, vorher, 4990, 4990, 0.25, 320, 320);
}

// Every room with every hole at every place on a 10 mm grid where it fits, both outlines from
// every corner in both directions, with the point the tool appends: each comes back with the
// same two outlines, most with their points as they were, the others in an order that draws
// the same picture.
TEST_F(Verlaufsringe, JederArtKommtMitDemselbenBildZurueck)
{
    for (const auto &[raumname, raum] : raeume())
        for (const auto &[lochname, loch] : loecher()) {
            SCOPED_TRACE(raumname + "/" + lochname);
            zeichnung_zuruecksetzen();
            const std::vector<Verlaufspunkte> vorher = alle_ringe(raum, loch);
            ASSERT_FALSE(vorher.empty());
            const std::vector<Verlaufspunkte> nachher = schreiben_und_lesen();
            ASSERT_EQ(nachher.size(), vorher.size());
            int umgeordnet = 0;
            for (size_t i = 0; i < vorher.size(); ++i) {
                ASSERT_EQ(nachher[i].m, vorher[i].m) << i;
                gleich_gezeichnet(int32_t(i + 1), vorher[i], nachher[i], umgeordnet, 0, 0);
            }
        }
}

// The rings at the first place where they fit, as a symbol: each comes back with the same
// picture, or the writer counts it among those the file cannot bring back. The program's own
// clipboard content brings every one back as it was. With a gradient before them that spends
// the reader's work bound, the rings after it are split where their outlines are shortest.
TEST_F(Verlaufsringe, JederArtKommtAusSymbolUndAblageZurueckOderWirdGenannt)
{
    // A zigzag of 8,000 corners far from a small square: only the jump between them is long.
    Umriss zickzack;
    for (int k = 0; k < 8000; ++k)
        zickzack.push_back({k % 2 ? 0.0 : 1000.0, double(k % 997)});
    for (const auto &[raumname, raum] : raeume())
        for (const auto &[lochname, loch] : loecher())
            for (const bool feindlich : {false, true}) {
                // The zigzag takes its time: behind it the square hole in the plain rooms.
                if (feindlich && (lochname != "quadrat" || (raumname != "quadrat" && raumname.size() > 1)))
                    continue;
                SCOPED_TRACE(raumname + "/" + lochname + (feindlich ? " hinter dem Zickzack" : ""));
                zeichnung_zuruecksetzen();
                std::vector<Verlaufspunkte> vorher;
                if (feindlich)
                    vorher.push_back(verlaufspunkte(zweiumriss_verlauf(zickzack, quadrat(9000, 9000, 10))));
                for (const Verlaufspunkte &v : alle_ringe(raum, loch, false))
                    vorher.push_back(v);
                for (int32_t i = 1; i <= objektanzahl; ++i)
                    auswahlmarke_setzen(i, 1);
                int32_t ungenau = 0;
                QByteArray genau;
                const QByteArray symbol = symboldaten_erzeugen(nullptr, &ungenau, &genau);
                // The symbol holds the points from the selection's corner.
                const double x0 = auswahlminx, y0 = auswahlminy;
                for (Verlaufspunkte &v : vorher)
                    for (auto &q : v.p)
                        q = {q[0] - x0, q[1] - y0};

                zeichnung_zuruecksetzen();
                ASSERT_TRUE(symboldaten_lesen(genau, 14, TZweitzahl::immer));
                ASSERT_EQ(objektanzahl, int32_t(vorher.size()));
                for (size_t i = 0; i < vorher.size(); ++i)
                    ASSERT_EQ(verlaufspunkte(int32_t(i + 1)), vorher[i]) << i;

                zeichnung_zuruecksetzen();
                ASSERT_TRUE(symboldaten_lesen(symbol, 14));
                ASSERT_EQ(objektanzahl, int32_t(vorher.size()));
                std::vector<Verlaufspunkte> nachher;
                for (int32_t i = 1; i <= objektanzahl; ++i)
                    nachher.push_back(verlaufspunkte(i));
                int anders = 0, umgeordnet = 0;
                for (size_t i = feindlich ? 1 : 0; i < vorher.size(); ++i)
                    if (nachher[i].m != vorher[i].m)
                        ++anders;
                    else
                        gleich_gezeichnet(int32_t(i + 1), vorher[i], nachher[i], umgeordnet, x0, y0);
                EXPECT_EQ(anders, ungenau);
            }
}

// Rings of 2 × 2,000 and 2 × 10,000 corners, round and wavy, either way round and from
// several starts, come back with both outlines as they were.
TEST_F(Verlaufsringe, GrosseRingeKommenGanzZurueck)
{
    for (const int ecken : {2000, 10000}) {
        zeichnung_zuruecksetzen();
        std::vector<Verlaufspunkte> vorher;
        for (const bool wellig : {false, true})
            for (const bool gegen : {false, true})
                for (const double anfang : {0.0, 1.0, 4.0})
                    vorher.push_back(
                        verlaufspunkte(verlauf_anlegen_aus(grosser_ring(ecken, wellig, gegen, anfang))));
        const std::vector<Verlaufspunkte> nachher = schreiben_und_lesen();
        ASSERT_EQ(nachher.size(), vorher.size());
        for (size_t i = 0; i < vorher.size(); ++i) {
            EXPECT_EQ(nachher[i].m, ecken) << ecken << " " << i;
            if (nachher[i].p != vorher[i].p)
                gleiches_bild(int32_t(i + 1), vorher[i], 4800, 4800, 1, 400, 400);
        }
    }
}

// A drawing of 100 rings of 2 × 2,150 corners, alone and behind a gradient whose outline
// crosses itself everywhere, which spends the reader's work bound for the file: the rings
// after it are split where their outlines are shortest. Every one comes back as it was.
TEST_F(Verlaufsringe, VieleGrosseRingeAuchNachDerArbeitsgrenze)
{
    // A zigzag of 8,000 corners far from a small square: only the jump between them is long.
    Fall zickzack{"", {}, {{9000, 9000}, {9010, 9000}, {9010, 9010}, {9000, 9010}}, true};
    for (int k = 0; k < 8000; ++k)
        zickzack.aussen.push_back({k % 2 ? 0.0 : 1000.0, double(k % 997)});
    for (const bool feindlich : {false, true}) {
        SCOPED_TRACE(feindlich);
        zeichnung_zuruecksetzen();
        std::vector<Verlaufspunkte> vorher;
        if (feindlich) {
            vorher.push_back(verlaufspunkte(verlauf_anlegen_aus(zickzack)));
            Koordinaten k(vorher[0].p);
            int64_t budget = verlaufsteilung_dateibudget;
            zweiumrisse_teilen(k.x.data(), k.y.data(), int(k.x.size()), budget);
            ASSERT_LT(budget, 0) << "the zigzag must spend the bound";
        }
        for (int r = 0; r < 100; ++r)
            vorher.push_back(verlaufspunkte(verlauf_anlegen_aus(grosser_ring(
                2150, r % 3 == 0, r % 2 == 0, 0.1 * r, 5000 + 300 * (r % 10), 5000 + 300 * (r / 10)))));
        const std::vector<Verlaufspunkte> nachher = schreiben_und_lesen();
        if (feindlich) {
            // The zigzag went into the file without its count, so the reader spent the bound.
            QByteArray mitzahl("V");
            mitzahl.append(char(8005 & 0xFF))
                .append(char(8005 >> 8))
                .append(char(157))
                .append(char(8000 & 0xFF))
                .append(char(8000 >> 8));
            EXPECT_EQ(dateiinhalt(pfad(QStringLiteral("ringe.kdz"))).count(mitzahl), 0);
        }
        ASSERT_EQ(nachher.size(), vorher.size());
        for (size_t i = 0; i < vorher.size(); ++i) {
            ASSERT_EQ(nachher[i].m, vorher[i].m) << i;
            if (nachher[i].p != vorher[i].p)
                gleiches_bild(int32_t(i + 1), vorher[i], vorher[i].p[0][0] - 150, vorher[i].p[0][1] - 150, 1,
                              300, 300);
        }
    }
}

// Where no order of the same picture reads back right, the record carries its second count,
// which the reader takes where the record then ends in front of its terminator.
TEST_F(Verlaufsringe, OhnePassendeReihenfolgeMitZweiterZahl)
{
    const Fall f{
        "",
        {{5020, 5060}, {5000, 5060}, {5000, 5000}, {5050, 5000}, {5060, 5010}, {5060, 5020}, {5020, 5020}},
        {{5022.5, 5012.5}, {5027.5, 5012.5}, {5027.5, 5017.5}, {5022.5, 5017.5}},
        true};
    ASSERT_EQ(verlauf_anlegen_aus(f), 1);
    const Verlaufspunkte vorher = verlaufspunkte(1);
    Koordinaten k(vorher.p);
    int64_t budget = verlaufsteilung_dateibudget;
    ASSERT_FALSE(zweiumrisse_ordnen(k.x, k.y, vorher.m, budget));
    const QString datei = pfad(QStringLiteral("ring.kdz"));
    ASSERT_TRUE(zeichnungsdatei_schreiben(datei));
    const uint16_t n = uint16_t(vorher.p.size());
    QByteArray kopf("V");
    kopf.append(char(n & 0xFF)).append(char(n >> 8)).append(char(157)).append(char(vorher.m)).append(char(0));
    EXPECT_EQ(dateiinhalt(datei).count(kopf), 1);
    zeichnung_zuruecksetzen();
    zeichnungsdatei_lesen(datei);
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_EQ(verlaufspunkte(1), vorher);
}

// A two-outline gradient without points has nothing to split: its record has the form without
// the count, in a drawing file as in a symbol.
TEST_F(Verlaufsringe, OhnePunkteInDerFormOhneZahl)
{
    punktanzahl2 = 0;
    punktanzahl = 0;
    verlauf_anlegen(7, 0x0000FF, 0x00FF00, 1, 1);
    ASSERT_EQ(objektanzahl, 1);
    undozustand_setzen(1, undostufe);
    undotauschzustand_setzen(1, 0);
    const QByteArray satz("V\x00\x00\x9d\xff\x00\x00\x00", 8);
    const QString datei = pfad(QStringLiteral("leer.kdz"));
    ASSERT_TRUE(zeichnungsdatei_schreiben(datei));
    EXPECT_EQ(dateiinhalt(datei).count(satz), 1);
    zeichnung_zuruecksetzen();
    zeichnungsdatei_lesen(datei);
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_EQ(verlaufspunkte(1), Verlaufspunkte{});

    auswahlmarke_setzen(1, 1);
    int32_t ungenau = -1;
    EXPECT_EQ(symboldaten_erzeugen(nullptr, &ungenau).count(satz), 1);
    EXPECT_EQ(ungenau, 0);
}
