// The DXF import's records: leaders with their arrowheads, line types as line styles and line
// weights as the nearest pens, hatch patterns as lines.
#include "testhilfen.h"

#include "exchange/fremdformate.h"
#include "exchange/rwa.h"
#include "kernel/stifte.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

TRwaDatei importiert(const QString &name)
{
    QFile f(testdatenordner() + QStringLiteral("/dxf/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString fehler;
    const QByteArray rwa = dxf_zu_rwa(f.readAll(), fehler);
    EXPECT_FALSE(rwa.isEmpty()) << fehler.toStdString();
    TRwaDatei d;
    QString buchstabe;
    EXPECT_EQ(rwa_lesen(rwa, true, d, buchstabe), TRwaErgebnis::gelesen);
    return d;
}

class DxfImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        gespeichert = stiftbreiten;
        for (size_t s = 1; s <= 24; ++s)
            stiftbreiten[s] = int64_t(s) * 1000; // 0.1 mm steps
    }
    void TearDown() override { stiftbreiten = gespeichert; }
    std::array<int64_t, 25> gespeichert{};
};

TEST_F(DxfImport, LinientypenUndLinienstaerken)
{
    const TRwaDatei d = importiert(QStringLiteral("linien.dxf"));
    // Pen and style in force at each line, by its height in the file: DASHED 0.5 mm; the
    // layer's DASHDOT 0.35 mm (the thinner of two equally near pens); DOT 0.13 mm; continuous
    // at the default 0.25 mm.
    struct Fall {
        double y;
        int stift, stil;
    };
    const Fall faelle[] = {{20, 5, 2}, {30, 3, 4}, {40, 1, 3}, {50, 2, 1}};
    int stift = -1, stil = -1;
    std::map<int, std::pair<int, int>> gefunden;
    double oben = 0;
    for (const TRwaSatz &s : d.saetze) {
        if (s.art == 'P')
            stift = s.wert;
        if (s.art == 'S')
            stil = s.wert;
        if (s.art == 'L')
            gefunden[int(std::lround(s.z[1]))] = {stift, stil};
        if (s.art == 'F')
            oben = s.punkte.front().y; // the leader's first point, at 0
    }
    for (const Fall &f : faelle) {
        const int zeile = int(std::lround(oben - f.y));
        ASSERT_TRUE(gefunden.count(zeile)) << f.y;
        EXPECT_EQ(gefunden[zeile].first, f.stift) << f.y;
        EXPECT_EQ(gefunden[zeile].second, f.stil) << f.y;
    }
}

TEST_F(DxfImport, FuehrungMitPfeil)
{
    const TRwaDatei d = importiert(QStringLiteral("linien.dxf"));
    const TRwaSatz *linie = nullptr, *pfeil = nullptr;
    for (const TRwaSatz &s : d.saetze) {
        if (s.art == 'F' && !linie)
            linie = &s;
        else if (s.art == 'f' && linie && !pfeil)
            pfeil = &s;
    }
    ASSERT_TRUE(linie && pfeil);
    ASSERT_EQ(linie->punkte.size(), 3u);
    // A closed triangle, its tip on the first point, 3 × 2 long along the first segment.
    ASSERT_EQ(pfeil->punkte.size(), 4u);
    const TRwaPunkt spitze = linie->punkte[0];
    EXPECT_NEAR(pfeil->punkte[0].x, spitze.x, 1e-9);
    EXPECT_NEAR(pfeil->punkte[0].y, spitze.y, 1e-9);
    const double bx = (pfeil->punkte[1].x + pfeil->punkte[2].x) / 2, by = (pfeil->punkte[1].y + pfeil->punkte[2].y) / 2;
    EXPECT_NEAR(std::hypot(bx - spitze.x, by - spitze.y), 6, 1e-9);
    EXPECT_NEAR(std::hypot(pfeil->punkte[1].x - pfeil->punkte[2].x, pfeil->punkte[1].y - pfeil->punkte[2].y), 2, 1e-9);
    // Along the leader: towards (10, 10) from (0, 0), y mirrored.
    EXPECT_NEAR(bx - spitze.x, 6 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(by - spitze.y, -6 / std::sqrt(2.0), 1e-9);
}

TEST_F(DxfImport, MusterschraffurAlsLinien)
{
    const TRwaDatei d = importiert(QStringLiteral("schraffuren.dxf"));
    size_t linien = 0, flaechen = 0;
    for (const TRwaSatz &s : d.saetze) {
        linien += s.art == 'L';
        flaechen += s.art == 'f';
    }
    // 17, 15 and 9 lines (dots as lines of length 0) of the three patterns, as ezdxf draws them.
    EXPECT_EQ(linien, 17u + 15u + 9u);
    EXPECT_EQ(flaechen, 0u);
}

// Solids and 3D faces through the exchange file as in the import: a triangle of three corners
// whose fourth repeats the third a closed filled area of three, a 3D face its visible edges
// (the fourth hidden: one polyline of three edges), never filled.
TEST_F(DxfImport, FlaechenUndDreiecke)
{
    const QByteArray dxf = "0\nSECTION\n2\nENTITIES\n"
                           "0\nSOLID\n8\n0\n10\n3\n20\n0\n11\n0\n21\n1\n12\n3\n22\n2\n13\n3\n23\n2\n"
                           "0\n3DFACE\n8\n0\n10\n10\n20\n0\n11\n13\n21\n0\n12\n13\n22\n3\n13\n10\n23\n3\n70\n8\n"
                           "0\nENDSEC\n0\nEOF\n";
    QString fehler;
    const QByteArray rwa = dxf_zu_rwa(dxf, fehler);
    ASSERT_FALSE(rwa.isEmpty()) << fehler.toStdString();
    TRwaDatei d;
    QString buchstabe;
    ASSERT_EQ(rwa_lesen(rwa, true, d, buchstabe), TRwaErgebnis::gelesen);
    std::vector<std::pair<char, size_t>> gemacht;
    for (const TRwaSatz &s : d.saetze)
        if (s.art == 'f' || s.art == 'F' || s.art == 'L')
            gemacht.emplace_back(s.art, s.punkte.size());
    EXPECT_EQ(gemacht, (std::vector<std::pair<char, size_t>>{{'f', 4}, {'F', 4}}));
}

} // namespace
