// Two-outline gradients with both colour flags are stored without the point count of their
// first outline; written and read back they keep their two outlines.
#include "dateitest.h"

#include "files/verlaufsumrisse.h"
#include "files/zeichnungsdatei.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Umriss = std::vector<std::array<double, 2>>;

void setzen(size_t k, double x, double y)
{
    punktliste_platz(k + 1);
    punktlistex[k] = x;
    punktlistey[k] = y;
}

Umriss quadrat(double x, double y, double seite, bool gegen = false)
{
    Umriss u = {{x, y}, {x + seite, y}, {x + seite, y + seite}, {x, y + seite}};
    if (gegen)
        std::reverse(u.begin() + 1, u.end());
    return u;
}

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
        f.push_back({"zwei_quadrate_versetzt" + art, quadrat(0, 0, 10), quadrat(20, 10, 10, true),
                     angehaengt});
        f.push_back({"erster_punkt_wiederholt" + art, geschlossen(quadrat(0, 0, 40)),
                     geschlossen(quadrat(12, 12, 16)), angehaengt});
        f.push_back({"erster_punkt_wiederholt_gross" + art, geschlossen(quadrat(0, 0, 40)),
                     geschlossen(quadrat(2, 3, 35)), angehaengt});
        f.push_back({"nur_aussen_wiederholt" + art, geschlossen(quadrat(0, 0, 40)), quadrat(5, 20, 15),
                     angehaengt});
    }
    return f;
}

// The gradient as the tool leaves it: both outlines one after the other and, when the tool
// ended the second with its closing click, the point under the cursor at that moment.
int32_t verlauf_anlegen_aus(const Fall &f)
{
    std::vector<std::array<double, 2>> alle(f.aussen);
    alle.insert(alle.end(), f.innen.begin(), f.innen.end());
    if (f.angehaengt)
        alle.push_back(f.innen.back());
    for (size_t k = 0; k < alle.size(); ++k)
        setzen(k, alle[k][0], alle[k][1]);
    punktanzahl2 = uint16_t(alle.size());
    punktanzahl = uint16_t(f.aussen.size());
    verlauf_anlegen(7, 0x0000FF, 0x00FF00, 1, 1);
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    return objektanzahl;
}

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

// Two concentric polygons of a thousand corners each starting at the same angle, where many
// cuts enclose more area than the ring but cross themselves: the ring is found.
TEST(VerlaufsumrisseTeilen, GrosserRing)
{
    const int h = 1000;
    for (int k = 0; k < h; ++k) {
        const double w = 2 * M_PI * k / h;
        setzen(size_t(k), 100 * std::cos(w), 100 * std::sin(w));
        setzen(size_t(h + k), 40 * std::cos(w), 40 * std::sin(w));
    }
    setzen(size_t(2 * h), 40, 0);
    EXPECT_EQ(zweiumrisse_teilen(2 * h + 1), h);
}

TEST(VerlaufsumrisseTeilen, ZuWenigePunkteGebenKeineTeilung)
{
    for (int n = 0; n <= 4; ++n)
        EXPECT_EQ(zweiumrisse_teilen(n), 0) << n;
}
