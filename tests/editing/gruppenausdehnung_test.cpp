// Group extents, group selection by name and the selection of the last element.
#include "speichertest.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"

#include <string>
#include <vector>

namespace {

// A drawing written as a string: "(" group begin, ")" group end, "l" a line, "x" a deleted
// line. Line k (counted from 0 over all "l" and "x") runs from (10k, 10k) to (10k+5, 10k+5).
void zeichnung(const std::string &aufbau)
{
    int k = 0;
    for (char c : aufbau) {
        switch (c) {
        case '(':
            gruppenanfang_anlegen();
            break;
        case ')':
            gruppenende_anlegen();
            break;
        default:
            linie_anlegen(0, 10.0 * k, 10.0 * k, 10.0 * k + 5, 10.0 * k + 5);
            ++k;
            break;
        }
        undozustand_setzen(objektanzahl, c == 'x' ? TUndomarke(-1) : TUndomarke(1));
    }
}

std::string auswahl_als_text()
{
    std::string s;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        s += auswahlmarke(i) ? '1' : '0';
    return s;
}

struct TGruppenfall {
    const char *name;
    std::string aufbau;
    int32_t ende;        // the group end refreshed
    std::string vorher;  // selection before
    bool gespeichert;    // extents written into the matching begin
    int32_t anfang;      // that begin
    double minx, maxx;   // the extents written
    std::string nachher; // selection afterwards
};

class Gruppenausdehnung : public SpeicherTest,
                          public ::testing::WithParamInterface<TGruppenfall> {};

TEST_P(Gruppenausdehnung, Tabelle)
{
    const TGruppenfall &f = GetParam();
    zeichnung(f.aufbau);
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarken[size_t(i)] = f.vorher[size_t(i - 1)] == '1';
    gruppenausdehnung_aktualisieren(f.ende);
    EXPECT_EQ(auswahl_als_text(), f.nachher);
    EXPECT_EQ(gruppenausdehnungaktiv, 0);
    if (f.gespeichert) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        gruppenrahmen(f.anfang, x1, y1, x2, y2);
        EXPECT_DOUBLE_EQ(x1, f.minx);
        EXPECT_DOUBLE_EQ(x2, f.maxx);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Gruppenausdehnung,
    ::testing::Values(
        // Members selected only for the walk; the old selection comes back.
        TGruppenfall{"einfach", "l(ll)l", 5, "100001", true, 2, 10, 25, "100001"},
        // The outer refresh walks over the inner pair and covers its members.
        TGruppenfall{"verschachtelt", "(l(ll)l)", 8, "00000000", true, 1, 0, 35, "00000000"},
        TGruppenfall{"innere", "(l(ll)l)", 6, "10000000", true, 3, 10, 25, "10000000"},
        // Deleted members do not count.
        TGruppenfall{"geloescht", "(lxl)", 5, "00000", true, 1, 0, 25, "00000"},
        // A missing begin ends after element 1: nothing stored, the walked members stay
        // selected.
        TGruppenfall{"ohne_anfang", "ll)", 3, "000", false, 0, 0, 0, "110"},
        TGruppenfall{"ohne_anfang_verschachtelt", "l(l))", 5, "00000", false, 0, 0, 0,
                     "10100"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpeicherTest, BenanntesGruppenendeLaesstAllesGewaehlt)
{
    zeichnung("l(lx)");
    const tgruppendaten vorher = *gruppenliste[datensatznummern[2]];
    gruppenendebenannt = 1;
    gruppenausdehnung_aktualisieren(5);
    // Markers and deleted elements included, nothing stored, the flag cleared.
    EXPECT_EQ(auswahl_als_text(), "01110");
    EXPECT_EQ(gruppenliste[datensatznummern[2]]->x2, vorher.x2);
    EXPECT_EQ(gruppenendebenannt, 0);
}

TEST_F(SpeicherTest, GruppeAuswaehlenNachName)
{
    neuergruppenname = " Tür ";
    zeichnung("(l)");
    neuergruppenname = "Anders";
    zeichnung("(l)");
    neuergruppenname = "Tür";
    zeichnung("(l(l)l)l");
    int rahmen = 0;
    fenster.beim.rahmenloeschen = [&] { ++rahmen; };
    gruppe_auswaehlen("Tür");
    EXPECT_EQ(auswahl_als_text(), "11100011111110");
    EXPECT_EQ(rahmen, 1);
    fenster.beim.rahmenloeschen = nullptr;
}

struct TErmittelfall {
    const char *name;
    std::string aufbau;
    int32_t element, tiefe;
    std::string nachher;
    int32_t anfang;
};

class GruppeErmitteln : public SpeicherTest, public ::testing::WithParamInterface<TErmittelfall> {};

TEST_P(GruppeErmitteln, Tabelle)
{
    const TErmittelfall &f = GetParam();
    zeichnung(f.aufbau);
    int32_t anfang = -1;
    gruppe_ermitteln(f.element, f.tiefe, anfang, 1);
    EXPECT_EQ(auswahl_als_text(), f.nachher);
    EXPECT_EQ(anfang, f.anfang);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, GruppeErmitteln,
    ::testing::Values(
        // From a member: back to its begin, forward to its end; the element itself untouched.
        TErmittelfall{"mitglied", "l(lll)l", 4, 1, "0110110", 2},
        // From a group end (the last element): the whole group back to its begin.
        TErmittelfall{"ende", "l(l(l)l)", 8, 1, "01111110", 2},
        // Depth 2 from an inner member reaches the outer group.
        TErmittelfall{"tiefe2", "(l(l)l)", 4, 2, "1110111", 1},
        // Deleted elements keep their byte and do not count as markers.
        TErmittelfall{"geloescht", "(lxl)", 3, 1, "11011", 1},
        // Without a begin the walk ends at element 1.
        TErmittelfall{"ohne_anfang", "ll)", 3, 1, "110", -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpeicherTest, LetztesObjektAuswaehlen)
{
    letztesobjekt_auswaehlen(); // empty store: nothing
    zeichnung("l(ll)");
    auswahlmarken[1] = 1;
    letztesobjekt_auswaehlen();
    EXPECT_EQ(auswahl_als_text(), "01111");
    zeichnung("l");
    letztesobjekt_auswaehlen();
    EXPECT_EQ(auswahl_als_text(), "000001");
}

} // namespace
