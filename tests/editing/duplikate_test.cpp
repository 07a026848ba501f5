// Duplicate removal: the cases of lines, circles and polygons, the scopes, shared polygon
// records, and the fast search against a plain transcription of the pairwise walk.
#include "auswahltest.h"

#include "editing/auswahl.h"
#include "editing/duplikate.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"

#include <cmath>
#include <random>

namespace {

// The fixture of the selection tests unchanged; each test starts from an empty drawing.
class Duplikate : public AuswahlTest {};

// Element numbers with a selection mark, in ascending order, as the duplicate search leaves them.
std::vector<int32_t> markiert()
{
    std::vector<int32_t> m;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (auswahlmarke(i) != 0)
            m.push_back(i);
    return m;
}

// L, B and P reach an element's record through datensatznummern; each is only meaningful for an
// element of its own kind.
Tliniendaten &L(int32_t i) { return *linienliste[datensatznummern[size_t(i)]]; }
tbogendaten &B(int32_t i) { return *bogenliste[datensatznummern[size_t(i)]]; }
Tpolygondaten &P(int32_t i) { return *polygonliste[datensatznummern[size_t(i)]]; }

// The pairwise walk as written: the outer element from the last down to 2, the inner one
// from the one before down to 1; a marked element is no candidate any more.
std::vector<int32_t> schlicht(TDuplikatart art, int bereich, bool parameter)
{
    // Marks go into a local vector, so the result is independent of the selection the fast search
    // writes.
    const int32_t n = objektanzahl;
    std::vector<uint8_t> marke(size_t(n) + 1, 0);
    // bereich 0 takes every layer, 1 only the active layer, 2 also only the active sublayer.
    auto im = [&](uint8_t e, uint8_t u) {
        return (bereich < 1 || e == aktiveebene) && (bereich < 2 || u == aktiveunterebene);
    };
    // A candidate is live, not yet marked, of the searched kind and inside the scope.
    auto kandidat = [&](int32_t i) {
        if (!objekt_lebt(i) || marke[size_t(i)])
            return false;
        if (art == TDuplikatart::linien)
            return objektart(i) == art_linie && im(L(i).ebene, L(i).unterebene);
        if (art == TDuplikatart::kreise)
            return objektart(i) == art_bogen && im(B(i).ebene, B(i).unterebene);
        return objektart(i) == art_polygon && im(P(i).ebene, P(i).unterebene);
    };
    auto gleich = [&](int32_t b, int32_t p) {
        if (art == TDuplikatart::linien) {
            const Tliniendaten &x = L(b), &y = L(p);
            // Lines need the same style, and a style of 40 or more never counts as a duplicate, as
            // with style 51 in the construction-line case.
            if (x.linienstil != y.linienstil || x.linienstil >= 40)
                return false;
            const bool g = x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2;
            // u is the same line drawn the other way; then the parameter check also wants equal
            // line starts and ends, which is why a reversed line with another end is kept while an
            // equal one is marked.
            const bool u = x.x1 == y.x2 && x.y1 == y.y2 && x.x2 == y.x1 && x.y2 == y.y1;
            if (g)
                return !parameter || (x.farbe == y.farbe && x.stift == y.stift &&
                                      x.unterebene == y.unterebene && x.ebene == y.ebene);
            if (u)
                return !parameter ||
                       (x.farbe == y.farbe && x.stift == y.stift &&
                        x.linienanfang == y.linienanfang && x.linienende == y.linienende &&
                        x.unterebene == y.unterebene && x.ebene == y.ebene);
            return false;
        }
        if (art == TDuplikatart::kreise) {
            const tbogendaten &x = B(b), &y = B(p);
            // Centre and x radius allow 0.0001, the y radius 0.001; angles, rotation and style
            // must be exactly equal.
            return std::fabs(x.mx - y.mx) < 0.0001 && std::fabs(x.my - y.my) < 0.0001 &&
                   std::fabs(x.rx - y.rx) < 0.0001 && std::fabs(x.ry - y.ry) < 0.001 &&
                   x.startwinkel == y.startwinkel && x.endwinkel == y.endwinkel &&
                   x.drehung == y.drehung && x.linienstil == y.linienstil &&
                   (!parameter || (x.farbe == y.farbe && x.stift == y.stift &&
                                   x.unterebene == y.unterebene && x.ebene == y.ebene));
        }
        const Tpolygondaten &x = P(b), &y = P(p);
        // Polygons must have the same points in the same order, so a triangle that starts at
        // another corner is not a duplicate.
        if (x.punktzahl != y.punktzahl)
            return false;
        for (int k = 0; k < x.punktzahl; ++k)
            if (x.xwerte[size_t(k)] != y.xwerte[size_t(k)] ||
                x.ywerte[size_t(k)] != y.ywerte[size_t(k)])
                return false;
        return !parameter ||
               (x.farbe == y.farbe && x.randfarbe == y.randfarbe && x.stift == y.stift &&
                x.linienstil == y.linienstil && x.transparenz == y.transparenz &&
                x.rand == y.rand && x.texturnummer == y.texturnummer && x.ebene == y.ebene &&
                x.unterebene == y.unterebene && x.schraffurname == y.schraffurname &&
                x.schraffurdrehung == y.schraffurdrehung &&
                (x.texturnummer == 0 || x.texturgroesse == y.texturgroesse));
    };
    for (int32_t b = n; b >= 2; --b) {
        if (!kandidat(b))
            continue;
        for (int32_t p = b - 1; p >= 1; --p)
            if (kandidat(p) && gleich(b, p))
                marke[size_t(p)] = 1;
    }
    std::vector<int32_t> m;
    for (int32_t i = 1; i <= n; ++i)
        if (marke[size_t(i)])
            m.push_back(i);
    return m;
}

// Clears the selection, runs the real search and reads its marks.
std::vector<int32_t> schnell(TDuplikatart art, int bereich, bool parameter)
{
    auswaehlen({});
    duplikate_markieren(art, bereich, parameter);
    return markiert();
}

} // namespace

TEST_F(Duplikate, LinienFaelle)
{
    struct TFall {
        const char *name;
        double x1, y1, x2, y2;
        int32_t farbe;
        uint8_t anfang;
        int16_t stil;
        bool parameter;
        bool doppelt;
    };
    const TFall faelle[] = {
        {"gleich", 0, 0, 10, 0, 0, 0, 1, true, true},
        {"umgekehrt", 10, 0, 0, 0, 0, 0, 1, true, true},
        {"umgekehrt, anderes Linienende", 10, 0, 0, 0, 0, 2, 1, true, false},
        {"gleich, anderes Linienende", 0, 0, 10, 0, 0, 2, 1, true, true},
        {"andere Farbe", 0, 0, 10, 0, 255, 0, 1, true, false},
        {"andere Farbe ohne Parameter", 0, 0, 10, 0, 255, 0, 1, false, true},
        {"Hilfslinie", 0, 0, 10, 0, 0, 0, 51, false, false},
        {"verschoben", 0, 0, 10, 1e-9, 0, 0, 1, false, false},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.name);
        auswahl_zuruecksetzen_fuer_test();
        // b is created after a, so when the two match it is a that gets marked.
        const int32_t a = neue_linie(0, 0, 10, 0, f.stil);
        const int32_t b = neue_linie(f.x1, f.y1, f.x2, f.y2, f.stil);
        L(b).farbe = f.farbe;
        L(b).linienanfang = f.anfang;
        EXPECT_EQ(schnell(TDuplikatart::linien, 0, f.parameter),
                  f.doppelt ? std::vector<int32_t>{a} : std::vector<int32_t>{});
    }
}

TEST_F(Duplikate, DreiGleicheLinienBehaltenDieLetzte)
{
    neue_linie(0, 0, 10, 0);
    neue_linie(0, 0, 10, 0);
    neue_linie(0, 0, 10, 0);
    EXPECT_EQ(schnell(TDuplikatart::linien, 0, true), (std::vector<int32_t>{1, 2}));
}

TEST_F(Duplikate, KreiseMitToleranzenUndBereich)
{
    struct TFall {
        double dmx, dry;
        uint8_t ebene;
        int bereich;
        bool doppelt;
    };
    // Shifts of 0.00005 and -0.00009 are within 0.0001 and 0.0005 on ry within 0.001, so these are
    // duplicates; 0.0002 and 0.002 are not. Layer 2 counts with scope 0 but falls outside scope 1,
    // where the active layer is 1.
    const TFall faelle[] = {
        {0.00005, 0, 1, 0, true},  {0.0002, 0, 1, 0, false}, {0, 0.0005, 1, 0, true},
        {0, 0.002, 1, 0, false},   {0, 0, 2, 0, true},       {0, 0, 2, 1, false},
        {-0.00009, 0, 1, 0, true},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.dmx);
        auswahl_zuruecksetzen_fuer_test();
        const int32_t a = neuer_bogen(50.00004, 50, 10, 0, 360, 1);
        const int32_t b = neuer_bogen(50.00004 + f.dmx, 50, 10, 0, 360, 1);
        B(b).ry += f.dry;
        B(a).ebene = f.ebene;
        B(a).farbe = B(b).farbe;
        EXPECT_EQ(schnell(TDuplikatart::kreise, f.bereich, false),
                  f.doppelt ? std::vector<int32_t>{a} : std::vector<int32_t>{});
    }
}

TEST_F(Duplikate, PolygoneAndererAnfangUndSchraffurOhneTextur)
{
    neues_polygon({{0, 0}, {5, 0}, {5, 5}});
    // The same triangle with another first corner is not a duplicate.
    neues_polygon({{5, 0}, {5, 5}, {0, 0}});
    EXPECT_TRUE(schnell(TDuplikatart::polygone, 0, true).empty());

    auswahl_zuruecksetzen_fuer_test();
    const int32_t a = neues_polygon({{0, 0}, {5, 0}, {5, 5}}, -1);
    const int32_t b = neues_polygon({{0, 0}, {5, 0}, {5, 5}}, -1);
    EXPECT_EQ(schnell(TDuplikatart::polygone, 0, true), std::vector<int32_t>{a});
    // Another hatch keeps both, with or without a texture.
    P(b).schraffurname = QStringLiteral("Kreuz()1");
    EXPECT_TRUE(schnell(TDuplikatart::polygone, 0, true).empty());
    EXPECT_EQ(schnell(TDuplikatart::polygone, 0, false), std::vector<int32_t>{a});
}

TEST_F(Duplikate, GeteilterDatensatzUeberlebtDasLoeschen)
{
    const int32_t a = neues_polygon({{0, 0}, {5, 0}, {5, 5}});
    const int32_t b = neues_polygon({{1, 1}, {6, 1}, {6, 6}});
    // a is made to share b's record; after the search a must have a record of its own again.
    datensatznummern[size_t(a)] = datensatznummern[size_t(b)];
    EXPECT_EQ(schnell(TDuplikatart::identische, 0, false), std::vector<int32_t>{a});
    EXPECT_NE(datensatznummern[size_t(a)], datensatznummern[size_t(b)]);
    auswahlvorhanden = 1;
    auswahl_loeschen();
    auswahl_aufheben();
    // Enough later steps that the deleted entry is purged for good.
    for (int k = 0; k < 120 && objektanzahl > 1; ++k) {
        undoschritt_beginnen();
        neue_linie(k, 0, k, 1);
    }
    int32_t polygon = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objektart(i) == art_polygon)
            ++polygon;
    ASSERT_EQ(polygon, 1);
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (objektart(i) != art_polygon)
            continue;
        const Tpolygondaten *p = polygonliste[datensatznummern[size_t(i)]];
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->xwerte[0], 1);
        EXPECT_EQ(p->ywerte[2], 6);
    }
}

TEST_F(Duplikate, SchnelleSucheGleichtDemPaarweisenDurchlauf)
{
    // A fixed seed; coordinates come from small ranges so that many elements match exactly or
    // nearly.
    std::mt19937 zufall(20);
    auto wahl = [&](int n) { return int(zufall() % unsigned(n)); };
    for (int runde = 0; runde < 12; ++runde) {
        SCOPED_TRACE(runde);
        auswahl_zuruecksetzen_fuer_test();
        aktiveebene = 1;
        aktiveunterebene = 1;
        for (int k = 0; k < 150; ++k) {
            int32_t i = 0;
            switch (wahl(3)) {
            case 0: {
                double x1 = wahl(3), y1 = wahl(2), x2 = wahl(3), y2 = wahl(2);
                if (wahl(2))
                    std::swap(x1, x2), std::swap(y1, y2);
                i = neue_linie(x1, y1, x2, y2, int16_t(wahl(4) == 0 ? 51 : 1));
                L(i).linienanfang = uint8_t(wahl(2));
                L(i).farbe = wahl(2);
                L(i).ebene = uint8_t(1 + wahl(2));
                break;
            }
            case 1:
                // Around the borders of the search cells.
                i = neuer_bogen(10.0009 + wahl(3) * 0.00006, 10, 5.00095 + wahl(2) * 0.00007, 0,
                                360, 1);
                B(i).ry = 5.0095 + wahl(3) * 0.0004;
                B(i).farbe = wahl(2);
                B(i).unterebene = uint8_t(1 + wahl(2));
                break;
            default: {
                const double d = wahl(2);
                i = neues_polygon({{0, 0}, {5, d}, {5, 5}}, int16_t(wahl(2) ? -1 : 1));
                P(i).farbe = wahl(2);
                if (wahl(3) == 0)
                    P(i).schraffurname = QStringLiteral("Kreuz()1");
                break;
            }
            }
            // About one element in ten gets undo state -1, so both searches meet elements that
            // objekt_lebt may reject.
            if (wahl(10) == 0)
                undozustand_setzen(i, -1);
        }
        // Three kinds, three scopes and two parameter settings give 18 comparisons per round; the
        // trace number is int(art) × 10 + bereich × 2 + parameter, so if int(art) is 1, scope 2
        // with parameters gives 15.
        for (TDuplikatart art :
             {TDuplikatart::linien, TDuplikatart::kreise, TDuplikatart::polygone})
            for (int bereich = 0; bereich < 3; ++bereich)
                for (bool parameter : {false, true}) {
                    SCOPED_TRACE(int(art) * 10 + bereich * 2 + parameter);
                    EXPECT_EQ(schnell(art, bereich, parameter), schlicht(art, bereich, parameter));
                }
    }
}
