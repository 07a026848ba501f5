// Copies of the selection: the duplicate of every kind, linear, matrix, radial and rotated
// copies, and the stop by abbruchangefordert.
#include "auswahltest.h"
#include "elementauszug.h"

#include "editing/auswahl.h"
#include "editing/mehrfachkopie.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"

#include <cmath>

namespace {

// Resets the coordinate system angle before and after each test, since one test turns it to 30
// degrees.
class Mehrfachkopie : public AuswahlTest {
protected:
    void SetUp() override
    {
        AuswahlTest::SetUp();
        koordinatensystemwinkel = 0;
    }
    void TearDown() override
    {
        koordinatensystemwinkel = 0;
        AuswahlTest::TearDown();
    }
};

std::vector<int32_t> ausgewaehlt()
{
    // Indices of the selected elements in store order.
    std::vector<int32_t> a;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (auswahlmarken[size_t(i)] != 0)
            a.push_back(i);
    return a;
}

// Centre of a line, compared with a tolerance by the tests.
struct Mitte {
    double x, y;
};

// Centres of the live lines, in drawing order.
std::vector<Mitte> linienmitten()
{
    // Dead elements and anything but lines are skipped, so removed versions and other kinds do not
    // count.
    std::vector<Mitte> m;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objekt_lebt(i) || objektart(i) != art_linie)
            continue;
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        m.push_back({(x1 + x2) / 2, (y1 + y2) / 2});
    }
    return m;
}

// Fills the shared point list with four points and makes a spline from it, then clears punktanzahl
// and puts linienstil back to 1 so neither leaks into the next call. The tests pass a positive
// stil for an open curve and a negative one for a filled curve.
int32_t neuer_spline(int16_t stil)
{
    linienstil = stil;
    const double p[][2] = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
    for (int k = 0; k < 4; ++k) {
        punktlistex[size_t(k)] = p[k][0];
        punktlistey[size_t(k)] = p[k][1];
    }
    punktanzahl = 4;
    spline_anlegen(0x123456);
    punktanzahl = 0;
    linienstil = 1;
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

} // namespace

// Six elements of six kinds are copied: the copies are appended as 7 to 12 in source order, take
// over the selection, carry the current undo level and no swap partner, and get record numbers of
// their own while their elementauszug equals the source's.
TEST_F(Mehrfachkopie, DuplikatJederArtGleichtSeinerQuelle)
{
    const int32_t a = neue_linie(1, 2, 3, 4);
    linienenden_setzen(a, 3, 5);
    stift_setzen(a, 7);
    const int32_t b = neuer_bogen(50, 50, 10, 30, 200, -1);
    schraffurname_setzen(b, QStringLiteral("Beton"));
    const int32_t c = neues_polygon({{0, 0}, {40, 0}, {40, 30}}, -2);
    transparenz_setzen(c, 77);
    const int32_t d = neuer_text();
    const int32_t e = neue_bitmap(0, 0, 10, 0, 0, 10);
    const int32_t f = neuer_spline(-3);
    schraffurname_setzen(f, QStringLiteral("Ziegel"));
    auswaehlen({a, b, c, d, e, f});
    const std::vector<int32_t> quellen{a, b, c, d, e, f};
    std::vector<std::string> erwartet;
    for (int32_t q : quellen)
        erwartet.push_back(elementauszug(q));

    auswahl_duplizieren();

    ASSERT_EQ(objektanzahl, 12);
    EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{7, 8, 9, 10, 11, 12}));
    for (size_t k = 0; k < quellen.size(); ++k) {
        const int32_t kopie = int32_t(7 + k);
        EXPECT_EQ(elementauszug(kopie), erwartet[k]) << "kind " << int(objektart(quellen[k]));
        EXPECT_EQ(undozustand(kopie), undostufe);
        EXPECT_EQ(undotauschzustand(kopie), 0);
        EXPECT_NE(datensatznummern[size_t(kopie)], datensatznummern[size_t(quellen[k])]);
    }
}

// The copy of the open spline (element 3) loses its hatch name and border flag; the copy of the
// filled one (element 4) keeps its hatch.
TEST_F(Mehrfachkopie, UngefuellteKurveVerliertIhreFuellungGefuellteBehaeltSie)
{
    const int32_t offen = neuer_spline(1);
    schraffurname_setzen(offen, QStringLiteral("Beton"));
    rand_setzen(offen, 1);
    const int32_t zu = neuer_spline(-1);
    schraffurname_setzen(zu, QStringLiteral("Beton"));
    auswaehlen({offen, zu});
    auswahl_duplizieren();
    QString name;
    // Starts at 9 so the check sees that rand really wrote 0.
    uint8_t r = 9;
    schraffurname(3, name);
    rand(3, r);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(r, 0);
    schraffurname(4, name);
    EXPECT_EQ(name, QStringLiteral("Beton"));
}

// The group is copied as one block to 6 to 8, after the trailing line at 5, and only the copy is
// selected.
TEST_F(Mehrfachkopie, GruppeWirdAlsBlockHinterAllesKopiert)
{
    const int32_t vorne = neue_linie(0, 0, 1, 1);
    const int32_t anfang = neuer_gruppenanfang();
    const int32_t glied = neue_linie(5, 5, 6, 6);
    const int32_t ende = neues_gruppenende();
    const int32_t hinten = neue_linie(9, 9, 8, 8);
    auswaehlen({anfang, glied, ende});
    auswahl_duplizieren();
    ASSERT_EQ(objektanzahl, 8);
    EXPECT_EQ(objektart(6), art_gruppenanfang);
    EXPECT_EQ(objektart(7), art_linie);
    EXPECT_EQ(objektart(8), art_gruppenende);
    EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(elementauszug(7), elementauszug(glied));
    EXPECT_EQ(auswahlmarke(vorne) + auswahlmarke(hinten), 0);
}

TEST_F(Mehrfachkopie, LinearDreiMalZehnLaesstDieQuelleAusgewaehlt)
{
    const int32_t a = neue_linie(0, 0, 10, 0);
    auswaehlen({a});
    // Three copies 10 apart on x: the centres are 5, 15, 25 and 35, and the source alone stays
    // selected.
    auswahl_linearkopieren(3, 10, 0);
    const auto m = linienmitten();
    ASSERT_EQ(m.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(m[size_t(k)].x, 5 + 10 * k, 1e-9);
        EXPECT_NEAR(m[size_t(k)].y, 0, 1e-9);
    }
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{a});
}

// nx columns and ny rows of extra places; kopien is (nx + 1) * (ny + 1) - 1, e.g. 3 * 2 - 1 = 5
// for {2, 1}.
struct Matrixfall {
    int32_t nx, ny;
    size_t kopien;
};

class Matrix : public Mehrfachkopie, public ::testing::WithParamInterface<Matrixfall> {};

TEST_P(Matrix, GibtSpaltenMalZeilenKopien)
{
    const Matrixfall f = GetParam();
    const int32_t a = neue_linie(0, 0, 2, 0);
    auswaehlen({a});
    auswahl_matrixkopieren(f.nx, f.ny, 10, 20);
    const auto m = linienmitten();
    // Source plus copies; each grid place (1 + 10 * c, 20 * r) must hold exactly one centre, so
    // none is missed or made twice.
    ASSERT_EQ(m.size(), f.kopien + 1);
    // Every place of the grid holds exactly one line.
    for (int32_t r = 0; r <= f.ny; ++r)
        for (int32_t c = 0; c <= f.nx; ++c)
            EXPECT_EQ(std::count_if(m.begin(), m.end(),
                                    [&](Mitte p) {
                                        return std::fabs(p.x - (1 + 10 * c)) < 1e-9 &&
                                               std::fabs(p.y - 20 * r) < 1e-9;
                                    }),
                      1)
                << c << "," << r;
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{a});
}

INSTANTIATE_TEST_SUITE_P(Faelle, Matrix,
                         ::testing::Values(Matrixfall{2, 1, 5}, Matrixfall{0, 3, 3},
                                           Matrixfall{3, 0, 3}, Matrixfall{1, 1, 3}));

TEST_F(Mehrfachkopie, MatrixFolgtDemGedrehtenKoordinatensystem)
{
    koordinatensystemwinkel = 30;
    const int32_t a = neue_linie(0, 0, 2, 0);
    auswaehlen({a});
    auswahl_matrixkopieren(1, 1, 10, 20);
    const auto m = linienmitten();
    ASSERT_EQ(m.size(), 4u);
    // At 30 degrees a column step of 10 moves by (10 cos 30, -10 sin 30), about (8.66, -5), and a
    // row step of 20 by (20 sin 30, 20 cos 30), about (10, 17.32).
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    // Columns along the user's x axis (up to the right on the screen), rows along its y axis.
    const Mitte soll[] = {{1, 0}, {1 + 10 * c, -10 * s}, {1 + 20 * s, 20 * c},
                          {1 + 10 * c + 20 * s, -10 * s + 20 * c}};
    for (const Mitte &p : soll)
        EXPECT_EQ(std::count_if(m.begin(), m.end(),
                                [&](Mitte q) {
                                    return std::fabs(q.x - p.x) < 1e-4 && std::fabs(q.y - p.y) < 1e-4;
                                }),
                  1)
            << p.x << "," << p.y;
}

TEST_F(Mehrfachkopie, MatrixFortschrittErreichtHundertUndNichtMehr)
{
    std::vector<int> prozente;
    // Records every percentage the copy run reports.
    fenster.beim.fortschritt_zeigen = [&](int p) { prozente.push_back(p); };
    const int32_t a = neue_linie(0, 0, 2, 0);
    auswaehlen({a});
    auswahl_matrixkopieren(2, 1, 10, 10);
    // Progress must be reported at all, end at 100 and never pass it.
    ASSERT_FALSE(prozente.empty());
    EXPECT_EQ(*std::max_element(prozente.begin(), prozente.end()), 100);
    EXPECT_EQ(prozente.back(), 100);
}

TEST_F(Mehrfachkopie, RadialDreiMalNeunzigUmDenNullpunkt)
{
    // A short line centred at (100, 0) from the centre (0, 0) of the turn.
    const int32_t a = neue_linie(95, 0, 105, 0);
    auswaehlen({a});
    auswahl_aktualisieren();
    // First argument 0 keeps the copies' orientation; three copies 90 degrees apart about (0, 0)
    // put the centres at (0, -100), (-100, 0) and (0, 100) after the source.
    auswahl_zirkularkopieren(0, 3, 90, 0, 0);
    const auto m = linienmitten();
    ASSERT_EQ(m.size(), 4u);
    const Mitte soll[] = {{100, 0}, {0, -100}, {-100, 0}, {0, 100}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(m[k].x, soll[k].x, 1e-6);
        EXPECT_NEAR(m[k].y, soll[k].y, 1e-6);
    }
    // The copies keep their orientation: all horizontal.
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        EXPECT_NEAR(y1, y2, 1e-9);
    }
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{a});
}

TEST_F(Mehrfachkopie, RotationDrehtDieKopienMit)
{
    const int32_t a = neue_linie(95, 0, 105, 0);
    auswaehlen({a});
    auswahl_aktualisieren();
    // With first argument 1 the single copy is turned too: element 2 runs vertically on x = 0 and
    // reaches down to y = -105.
    auswahl_zirkularkopieren(1, 1, 90, 0, 0);
    double x1, y1, x2, y2;
    linienpunkte(2, x1, y1, x2, y2);
    EXPECT_NEAR(x1, 0, 1e-6);
    EXPECT_NEAR(x2, 0, 1e-6);
    EXPECT_NEAR(std::min(y1, y2), -105, 1e-6);
}

TEST_F(Mehrfachkopie, AbbruchHaeltDenLaufAnUndBehaeltDieKopien)
{
    const int32_t a = neue_linie(0, 0, 1, 0);
    auswaehlen({a});
    // Setting abbruchangefordert from the progress callback is how the run is asked to stop.
    fenster.beim.fortschritt_zeigen = [](int p) {
        if (p >= 40)
            abbruchangefordert = 1;
    };
    auswahl_linearkopieren(10, 5, 0);
    // Copies 1..3 were made; the step that showed 40 % stopped the run.
    EXPECT_EQ(linienmitten().size(), 4u);
    // The source stays selected after the stop.
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{a});
}
