// Picking: which element a click hits, what the pick then does with it.
#include "trefferzeichnung.h"

#include "editing/auswahl.h"
#include "editing/trefferpruefung.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahloptionen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// Tests the pick routine objekt_finden and its helpers: which element a click chooses, which
// selection marks it leaves, which candidates it records in trefferliste, and which window
// callbacks it fires. The Treffer fixture builds the shared test drawing in SetUp and replaces
// each window callback with a recorder that appends a named line to aufrufe, so tests can check
// which redraws and menu clicks happened and in what order. Parametrised tables cover a click on
// each element kind and the effect of each pick filter. Single tests cover layer activation,
// layer-move mode, group members, ties, the catch radius, the candidate cap, arcs, view
// conversion, dimension lines, objekt_treffen and punkt_in_polygon. TrefferTest::SetUp and
// TearDown put the global options back to their defaults, so each case starts from the same state.
class Treffer : public TrefferTest {
protected:
    TZeichnung z{};
    void SetUp() override
    {
        // The base SetUp runs first so the global options are at their defaults before the drawing
        // is built on top of them.
        TrefferTest::SetUp();
        // Element numbers in z depend on the creation order inside zeichnung_anlegen, so every
        // test reads them from z rather than using fixed numbers.
        z = zeichnung_anlegen();
        // The returned closure keeps only the pointer it was given; every caller passes a string
        // literal, which lives for the whole program.
        auto merken = [this](const char *name) {
            return [this, name] { aufrufe.push_back(QString::fromLatin1(name)); };
        };
        fenster.beim.rahmenzeichnen = merken("rahmenzeichnen");
        fenster.beim.clr = merken("clr");
        // Records the element number, so a test can count how often one element was drawn again;
        // the second argument is ignored.
        fenster.beim.objektzeichnen = [this](int32_t i, uint8_t) {
            aufrufe.push_back(QStringLiteral("objektzeichnen %1").arg(i));
        };
        fenster.beim.ebenenmenue_klicken = [this](uint8_t l) {
            // The flag value is recorded at the moment of the call: AndereEbeneWirdAktiviert
            // expects 1 here and 0 once the pick has returned.
            aufrufe.push_back(QStringLiteral("ebene %1 neuzeichnen %2").arg(l).arg(ebenenwechselohneneuzeichnen));
        };
        fenster.beim.unterebenenmenue_klicken = [this](uint8_t s) {
            aufrufe.push_back(QStringLiteral("unterebene %1").arg(s));
        };
        fenster.beim.pfeilaktiv = merken("pfeilaktiv");
    }
};

// Starts at -1 so it is visible whether objekt_finden wrote nr at all; the cases expect 0, never
// -1, when nothing is hit.
int32_t finden(int32_t x, int32_t y)
{
    int32_t nr = -1;
    objekt_finden(x, y, nr);
    return nr;
}

using Auswahl = std::vector<int32_t>;

// A click at one point of the drawing with every kind: what it picks, what it leaves
// selected and which candidates it records.
struct Klickfall {
    const char *name;
    int32_t x, y;
    // Element number the click should pick, or 0 for no pick.
    std::function<int32_t(const TZeichnung &)> erwartet;
    std::function<Auswahl(const TZeichnung &)> auswahl;     // empty: just the pick
    std::function<Auswahl(const TZeichnung &)> kandidaten;  // empty: not checked
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Klickfall &f, std::ostream *os) { *os << f.name; }

// The table is static, while element numbers exist only after SetUp has built the drawing, so each
// entry is a lambda that reads its number from z when the test runs.
#define ELEMENT(feld) [](const TZeichnung &z) { return z.feld; }
// 0 stands for no element.
#define KEINS [](const TZeichnung &) { return 0; }
// The cast silences the unused-parameter warning for LISTE() with no arguments.
#define LISTE(...) [](const TZeichnung &z) { (void)z; return Auswahl{__VA_ARGS__}; }

// "...Nie" and "...Nicht" cases are kinds or spots that must never be picked; an empty kandidaten
// entry, as for the arcs and curves, only checks that the pick is among the candidates.
const Klickfall klickfaelle[] = {
    {"Linie", 50, 12, ELEMENT(linie), {}, LISTE(z.linie)},
    {"MauerlinieNie", 50, 31, KEINS, {}, LISTE()},
    {"Mauerkante", 50, 52, ELEMENT(mauerkante), {}, LISTE(z.mauerkante)},
    {"Linie14", 50, 68, ELEMENT(linie14), {}, LISTE(z.linie14)},
    {"Linie15Nie", 50, 91, KEINS, {}, LISTE()},
    {"HinterDemLinienende", 95, 10, KEINS, {}, LISTE()},
    {"Kreis", 150, 22, ELEMENT(kreis), {}, {}},
    {"KreisEnde", 179, 55, ELEMENT(kreis), {}, {}},
    {"Kreismitte", 150, 50, KEINS, {}, LISTE()},
    {"Vollkreis", 250, 50, ELEMENT(vollkreis), {}, LISTE(z.vollkreis)},
    {"Polylinie", 350, 22, ELEMENT(polylinie), {}, LISTE(z.polylinie)},
    {"SchliessendeKanteNicht", 350, 50, KEINS, {}, LISTE()},
    {"Flaeche", 450, 50, ELEMENT(flaeche), {}, LISTE(z.flaeche)},
    {"Bezier", 550, 11, ELEMENT(bezier), {}, {}},
    {"BezierInnenNicht", 550, 60, KEINS, {}, LISTE()},
    {"Spline", 630, 50, ELEMENT(spline), {}, {}},
    {"Verlauf", 750, 50, ELEMENT(verlauf), {}, LISTE(z.verlauf)},
    {"Bitmap", 50, 150, ELEMENT(bitmap), {}, LISTE(z.bitmap)},
    {"Flaechenfuellung", 150, 150, ELEMENT(flaechenfuellung), {}, LISTE(z.flaechenfuellung)},
    {"Metafile", 250, 150, ELEMENT(metafile), {}, LISTE(z.metafile)},
    {"Masslinie", 550, 152, ELEMENT(mass), {}, LISTE(z.mass)},
    {"KoteLinie", 650, 151, ELEMENT(kote), {}, LISTE(z.kote)},
    {"KoteDreieck", 690, 157, ELEMENT(kote), {}, LISTE(z.kote)},
    {"Gruppe", 50, 232, ELEMENT(gruppe),
     LISTE(z.gruppe, z.gruppenlinie1, z.gruppenlinie2, z.gruppenende), LISTE()},
    {"AndereEbene", 250, 232, KEINS, LISTE(), LISTE()},
    {"AndereUnterebene", 350, 232, ELEMENT(andereunterebene), {}, LISTE(z.andereunterebene)},
    {"HilfslinieAndererEbene", 450, 232, ELEMENT(hilfslinie), {}, LISTE(z.hilfslinie)},
    {"Leer", 900, 900, KEINS, LISTE(), LISTE()},
};

class Klickfaelle : public Treffer, public ::testing::WithParamInterface<Klickfall> {};

TEST_P(Klickfaelle, Pick)
{
    const Klickfall &f = GetParam();
    // Evaluated against the fresh drawing of this test instance.
    const int32_t erwartet = f.erwartet(z);
    EXPECT_EQ(finden(f.x, f.y), erwartet);
    // By default the selection is just the pick, or empty when nothing is hit; Gruppe spells out
    // that picking a group marks its start, both lines and its end.
    const Auswahl auswahl = f.auswahl ? f.auswahl(z) : (erwartet ? Auswahl{erwartet} : Auswahl{});
    EXPECT_EQ(ausgewaehlte(), auswahl);
    // kandidaten() copies trefferliste from slot 1 up to trefferanzahl - 1.
    const Auswahl liste = kandidaten();
    if (f.kandidaten)
        EXPECT_EQ(liste, f.kandidaten(z));
    else
        EXPECT_NE(std::find(liste.begin(), liste.end(), erwartet), liste.end());
    // The pick stores the click point unchanged as the search point.
    EXPECT_EQ(suchpunktx, f.x);
    EXPECT_EQ(suchpunkty, f.y);
    // A plain pick leaves the measuring-only and arrow-search modes off.
    EXPECT_EQ(nurvermessen, 0);
    EXPECT_EQ(pfeilsuche, 0);
    // The element drawn again in its new state.
    if (erwartet != 0 && erwartet != z.gruppe)
        EXPECT_EQ(aufgerufen(QStringLiteral("objektzeichnen %1").arg(erwartet)), 1);
    // A second click gives the selection back.
    EXPECT_EQ(finden(f.x, f.y), erwartet);
    // The second finden still reports the same element, but now clears its mark.
    EXPECT_EQ(ausgewaehlte(), Auswahl{});
}

// gtest test names may hold only letters, digits and underscores, so every case name in the table
// must keep to that and be unique.
INSTANTIATE_TEST_SUITE_P(Faelle, Klickfaelle, ::testing::ValuesIn(klickfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Treffer, TexteInIhremRahmen)
{
    // Texts are picked anywhere inside their frame, here at its centre, and nothing else is
    // listed.
    for (const int32_t i : {z.text, z.fliesstext}) {
        const auto [x, y] = textmitte(i);
        EXPECT_EQ(finden(x, y), i);
        EXPECT_EQ(kandidaten(), Auswahl{i});
    }
}

// The same drawing with the pick filter switched: fixed elements, display switches, hidden
// and protected layers and sub-layers, the select tool's reach.
struct Filterfall {
    const char *name;
    // Runs after SetUp has built the drawing; whatever global it changes is reset in TearDown.
    std::function<void(const TZeichnung &)> aufbau;
    int32_t x, y;
    std::function<int32_t(const TZeichnung &)> erwartet;
};

void PrintTo(const Filterfall &f, std::ostream *os) { *os << f.name; }

// LinienAusMauerkante shows that wall edges stay pickable with the line display off; Geloescht
// uses undo state -2 so the area no longer counts as live; with tool 316 only dimensions are
// pickable.
const Filterfall filterfaelle[] = {
    {"Fixiert", [](const TZeichnung &z) { fixiermarke_setzen(z.linie, 1); }, 50, 12, KEINS},
    {"LinienAus", [](const TZeichnung &) { linienanzeigen = 0; }, 50, 12, KEINS},
    {"LinienAusMauerkante", [](const TZeichnung &) { linienanzeigen = 0; }, 50, 52, ELEMENT(mauerkante)},
    {"FlaechenAus", [](const TZeichnung &) { flaechenanzeigen = 0; }, 450, 50, KEINS},
    {"BitmapsAus", [](const TZeichnung &) { bitmapsanzeigen = 0; }, 250, 150, KEINS},
    {"BemassungenAus", [](const TZeichnung &) { bemassungenanzeigen = 0; }, 550, 152, KEINS},
    {"VerlaeufeAus", [](const TZeichnung &) { verlaeufeanzeigen = 0; }, 750, 50, KEINS},
    {"HilfslinienAus", [](const TZeichnung &) { hilfslinienanzeigen = 0; }, 450, 232, KEINS},
    {"Geloescht", [](const TZeichnung &z) { undozustand_setzen(z.flaeche, -2); }, 450, 50, KEINS},
    {"EbeneGeschuetzt", [](const TZeichnung &) { ebenenschutz[0][1] = 1; }, 50, 12, KEINS},
    {"UnterebeneVerborgen",
     [](const TZeichnung &) { unterebenenanzeigemodi[1] = 2; ebenensichtbarkeit[1][2] = 0; }, 350, 232, KEINS},
    {"UnterebeneGeschuetzt", [](const TZeichnung &) { ebenenschutz[1][2] = 1; }, 350, 232, KEINS},
    {"UnterebeneBereichAus", [](const TZeichnung &) { auswahlsichtbareunterebenen = 0; }, 350, 232, KEINS},
    {"UnterebeneBereichAusPfeil",
     [](const TZeichnung &) { auswahlsichtbareunterebenen = 0; werkzeugcode = 100; auswahlebeneaktivieren = 0; },
     350, 232, KEINS},
    {"AlleEbenen", [](const TZeichnung &) { auswahlalleebenen = 1; }, 250, 232, ELEMENT(andereebene)},
    {"AktiveUnterebeneAusPfeil",
     [](const TZeichnung &) { auswahlaktiveunterebene = 0; werkzeugcode = 100; }, 50, 12, KEINS},
    {"Pinsel316NurBemassungen", [](const TZeichnung &) { werkzeugcode = 316; }, 50, 12, KEINS},
    {"Pinsel316Bemassung", [](const TZeichnung &) { werkzeugcode = 316; }, 550, 152, ELEMENT(mass)},
};

class Filterfaelle : public Treffer, public ::testing::WithParamInterface<Filterfall> {};

TEST_P(Filterfaelle, Pick)
{
    const Filterfall &f = GetParam();
    // The filter is applied before the one click whose result is checked.
    f.aufbau(z);
    EXPECT_EQ(finden(f.x, f.y), f.erwartet(z));
}

INSTANTIATE_TEST_SUITE_P(Faelle, Filterfaelle, ::testing::ValuesIn(filterfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

// An element outside the selection scope: the select tool activates its layer instead.
TEST_F(Treffer, AndereEbeneWirdAktiviert)
{
    // Tool code 100 is the select tool whose layer activation is tested here.
    werkzeugcode = 100;
    // The element lies outside the selection scope, so nothing is picked or selected, yet its
    // layer is activated.
    EXPECT_EQ(finden(250, 232), 0);
    EXPECT_EQ(ausgewaehlte(), Auswahl{});
    // The layer menu for layer 2 is clicked first, with the no-redraw flag set, then the sub-layer
    // menu for sub-layer 1.
    const std::vector<QString> erwartet = {QStringLiteral("ebene 2 neuzeichnen 1"),
                                           QStringLiteral("unterebene 1")};
    EXPECT_EQ(aufrufe, erwartet);
    // The no-redraw flag is cleared again once the pick has returned.
    EXPECT_EQ(ebenenwechselohneneuzeichnen, 0);
    // The element is still recorded as the only candidate.
    EXPECT_EQ(kandidaten(), Auswahl{z.andereebene});

    // Inactive layers drawn grey: the menu handler repaints.
    aufrufe.clear();
    // With inactive layers drawn grey the flag stays 0 during the menu click, so the menu handler
    // repaints.
    ebenengrau = 1;
    finden(250, 232);
    EXPECT_EQ(aufrufe.front(), QStringLiteral("ebene 2 neuzeichnen 0"));

    // With Shift, or with activation switched off, nothing happens.
    for (const int fall : {0, 1}) {
        aufrufe.clear();
        shifttaste = fall == 0 ? 1 : 0;
        auswahlebeneaktivieren = fall == 0 ? 1 : 0;
        EXPECT_EQ(finden(250, 232), 0);
        EXPECT_TRUE(aufrufe.empty());
    }
    // A layer that is not shown is not reached at all.
    shifttaste = 0;
    auswahlebeneaktivieren = 1;
    // Display mode 0 hides the other layer, so its element does not even become a candidate.
    ebenenanzeigemodus = 0;
    aufrufe.clear();
    EXPECT_EQ(finden(250, 232), 0);
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_EQ(kandidaten(), Auswahl{});
}

TEST_F(Treffer, AktiviertDieUnterebeneDerEbene)
{
    werkzeugcode = 100;
    // Moves the element to sub-layer 5 of layer 2, so the activation must remember 5 as layer 2's
    // active sub-layer.
    auf_ebene(z.andereebene, 2, 5);
    EXPECT_EQ(finden(250, 232), 0);
    EXPECT_EQ(aktiveunterebenen[2], 5);
}

// In the layer-move mode a pick outside the scope selects the pick's whole layer.
TEST_F(Treffer, EbenenverschiebemodusWaehltDieEbene)
{
    werkzeugcode = 100;
    ebenenverschiebemodus = 1;
    // In this mode the pick returns the element even though it is outside the scope.
    EXPECT_EQ(finden(250, 232), z.andereebene);
    EXPECT_EQ(ausgewaehlte(), Auswahl{z.andereebene}) << "every live element of layer 2";
    // The pick itself leaves the mode switched on.
    EXPECT_EQ(ebenenverschiebemodus, 1);
    EXPECT_EQ(teilneuzeichnen, 1);
    // The partial redraw box is the line's box, 210..290 by 230..230, grown by 10 on each side:
    // 200, 220, 300, 240.
    EXPECT_EQ(neuzeichnenlinks, 200);
    EXPECT_EQ(neuzeichnenoben, 220);
    EXPECT_EQ(neuzeichnenrechts, 300);
    EXPECT_EQ(neuzeichnenunten, 240);
    EXPECT_EQ(aufgerufen(QStringLiteral("Figurzeichnen")), 1);
    EXPECT_EQ(aufgerufen(QStringLiteral("rahmenzeichnen")), 1);
    EXPECT_EQ(aufgerufen(QStringLiteral("pfeilaktiv")), 1);

    // Every pick clears the mode; one inside the scope does not set it again.
    EXPECT_EQ(finden(50, 12), z.linie);
    EXPECT_EQ(ebenenverschiebemodus, 0);
}

TEST_F(Treffer, GruppenmitgliedAllein)
{
    // gezeichnet tells whether the member alone is drawn again after the pick.
    struct Fall {
        const char *name;
        std::function<void()> aufbau;
        bool gezeichnet;
    };
    const Fall faelle[] = {
        {"Shift-Doppelklick", [] { gruppeninnenwahl = 1; }, true},
        {"Texturablage", [] { fuellungsablage = 1; }, false},
        {"Farbpipette", [] { werkzeugcode = 130; }, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The marks and switches are cleared before each case, so one case's selection cannot
        // decide the next case's toggle.
        auswahlmarken.assign(auswahlmarken.size(), 0);
        gruppeninnenwahl = fuellungsablage = 0;
        werkzeugcode = 0;
        aufrufe.clear();
        f.aufbau();
        // (50, 272) lies 2 pixels below the second group line at y = 270, so that member alone is
        // picked instead of the group.
        EXPECT_EQ(finden(50, 272), z.gruppenlinie2);
        EXPECT_EQ(ausgewaehlte(), Auswahl{z.gruppenlinie2});
        // Members outside any tracked group are candidates.
        EXPECT_EQ(kandidaten(), Auswahl{z.gruppenlinie2});
        EXPECT_EQ(aufgerufen(QStringLiteral("objektzeichnen %1").arg(z.gruppenlinie2)), f.gezeichnet ? 1 : 0);
    }
    // Leaves the group and texture switches off for TearDown and the tests that follow.
    gruppeninnenwahl = fuellungsablage = 0;
}

TEST_F(Treffer, NichtEingefaerbtWirdNichtNeuGezeichnet)
{
    // In colour mode 3 the pick selects the element without drawing it again.
    markierungsfarbmodus = 3;
    EXPECT_EQ(finden(50, 12), z.linie);
    EXPECT_EQ(ausgewaehlte(), Auswahl{z.linie});
    EXPECT_EQ(aufgerufen(QStringLiteral("objektzeichnen %1").arg(z.linie)), 0);
}

// The attribute pick only toggles on its second point.
TEST_F(Treffer, Eigenschaftspipette)
{
    // Tool 140 is the attribute pick: on its first point it returns the element but leaves the
    // selection alone.
    werkzeugcode = 140;
    EXPECT_EQ(finden(50, 12), z.linie);
    EXPECT_EQ(ausgewaehlte(), Auswahl{});
    wartetaufpunkt2 = 1;
    EXPECT_EQ(finden(50, 12), z.linie);
    EXPECT_EQ(ausgewaehlte(), Auswahl{z.linie});
}

// Fixture without the shared drawing; each test creates only the elements it needs.
class Einzeltreffer : public TrefferTest {};

TEST_F(Einzeltreffer, LeereZeichnung)
{
    // Stale values as a previous pick might leave them; a pick resets the count to 1, meaning an
    // empty list, and clears both modes even when nothing is hit.
    trefferanzahl = 7;
    ebenenverschiebemodus = 1;
    markierungaus = 1;
    EXPECT_EQ(finden(10, 10), 0);
    EXPECT_EQ(trefferanzahl, 1);
    EXPECT_EQ(ebenenverschiebemodus, 0);
    EXPECT_EQ(markierungaus, 0);
}

TEST_F(Einzeltreffer, GleichWeitGewinntDieSpaetere)
{
    const int32_t erste = neue_linie(0, 0, 100, 100);
    const int32_t zweite = neue_linie(0, 100, 100, 0);
    // The diagonals cross at (50, 50); (50, 52) is |50 - 52| / √2 ≈ 1.41 from the first and |50 +
    // 52 - 100| / √2 ≈ 1.41 from the second, so on a tie the later element wins and is listed
    // first.
    EXPECT_EQ(finden(50, 52), zweite);
    EXPECT_EQ(kandidaten(), (Auswahl{zweite, erste}));
}

TEST_F(Einzeltreffer, GenauImFangradius)
{
    const int32_t l = neue_linie(0, 10, 100, 10);
    // At exactly the catch radius of 5 the line is recorded as a candidate but not picked; at 4 it
    // is picked.
    EXPECT_EQ(finden(50, 15), 0);
    EXPECT_EQ(kandidaten(), Auswahl{l});
    EXPECT_EQ(finden(50, 14), l);
}

// An open polyline above a filled polygon: a hit inside counts as half the radius.
TEST_F(Einzeltreffer, PolylinieUeberFlaeche)
{
    // -1 makes a filled polygon and 1 an open one, as in zeichnung_anlegen.
    const int32_t flaeche = neues_polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, -1);
    const int32_t linie = neues_polygon({{10, 50}, {90, 50}}, 1);
    // At (50, 51) the line is 1 away, while a hit inside the area counts as half the radius, 2.5;
    // the closer line wins.
    EXPECT_EQ(finden(50, 51), linie);
    EXPECT_EQ(kandidaten(), (Auswahl{linie, flaeche}));
    // At (50, 53) the line is 3 away, more than the area's 2.5, so the area wins, while both stay
    // candidates.
    EXPECT_EQ(finden(50, 53), flaeche);
    EXPECT_EQ(kandidaten(), (Auswahl{linie, flaeche}));
}

TEST_F(Einzeltreffer, HoechstensHundertKandidaten)
{
    for (int k = 0; k < 120; ++k)
        neue_linie(0, 10, 100, 10);
    // 120 identical lines: the newest wins, and only 100 candidates are kept, newest first, so
    // slot 100 holds the element 99 before the last.
    EXPECT_EQ(finden(50, 10), objektanzahl);
    EXPECT_EQ(trefferanzahl, 101);
    EXPECT_EQ(trefferliste[1], objektanzahl);
    EXPECT_EQ(trefferliste[100], objektanzahl - 99);
}

// A click near the end of an open arc picks it: the last piece of the outline counts too.
TEST_F(Einzeltreffer, BogenBisZumEnde)
{
    // Angles run counter-clockwise on screen: 90° lies at (100, 50), above the centre, because
    // screen y grows downward.
    const int32_t bogen = neuer_bogen(100, 100, 50, 0, 90, 1);
    EXPECT_EQ(finden(102, 50), bogen); // end point at 90°
    EXPECT_EQ(finden(150, 98), bogen); // start point at 0°
    EXPECT_EQ(finden(136, 64), bogen); // 45°
    EXPECT_EQ(finden(100, 150), 0);    // 270°, outside the arc
    const int32_t voll = neuer_bogen(300, 100, 50, 0, 360, 1);
    // (349, 105) is just below the start point (150 + 200, 100) of the full circle, which lies on
    // the piece of outline that closes it at 360°.
    EXPECT_EQ(finden(349, 105), voll); // just before 360°
}

TEST_F(Einzeltreffer, GefuellterViertelbogenAlsTortenstueck)
{
    // A filled arc is a pie slice: (115, 85) lies inside the 0°..90° sector, and (85, 115) lies in
    // the opposite quadrant.
    const int32_t torte = neuer_bogen(100, 100, 50, 0, 90, -1);
    EXPECT_EQ(finden(115, 85), torte);
    EXPECT_EQ(finden(85, 115), 0);
}

TEST_F(Einzeltreffer, AnsichtUmgerechnet)
{
    // Each pixel spans 0.5 drawing units and the view starts at drawing point (100, 200).
    pixelgroesse = 0.5;
    ansichtlinks = 100;
    ansichtoben = 200;
    // Drawing (110, 210)-(150, 210): pixels (20, 20)-(100, 20).
    const int32_t l = neue_linie(20, 20, 100, 20);
    // The catch radius counts in pixels: 3 pixels off the line is a hit, 6 is not.
    EXPECT_EQ(finden(60, 23), l);
    EXPECT_EQ(finden(60, 26), 0);
    const int32_t f = neues_polygon({{200, 200}, {300, 200}, {300, 300}, {200, 300}}, -1);
    EXPECT_EQ(finden(250, 250), f);
    EXPECT_EQ(finden(310, 250), 0);
}

// A dimension without a number box is picked on its lines, with Shift too.
class Masszahl : public TrefferTest {
protected:
    int32_t mass = 0;
    void SetUp() override
    {
        TrefferTest::SetUp();
        // A dimension line from (10, 50) to (90, 50) with its second line from (10, 70) to (90,
        // 70).
        mass = neue_bemassung(0, 10, 50, 90, 50, 10, 70, 90, 70);
    }
};

TEST_F(Masszahl, MitShiftDieMasslinie)
{
    shifttaste = 1;
    // With Shift held, a click 2 pixels off the dimension line still picks and selects the
    // dimension.
    EXPECT_EQ(finden(50, 48), mass);
    EXPECT_EQ(ausgewaehlte(), Auswahl{mass});
    shifttaste = 0;
    // Outside the box the line is picked as any line.
    EXPECT_EQ(finden(20, 51), mass);
}

// Whether a click hits one given element (point editing of the select tool).
TEST_F(Einzeltreffer, ObjektTreffen)
{
    pixelgroesse = 0.5;
    ansichtlinks = 100;
    ansichtoben = 200;
    // Clicks are given in scaled units: pixel + origin / pixelgroesse = pixel + (200, 400).
    auto treffen = [](int32_t px, int32_t py, int32_t i) { return objekt_treffen(px + 200, py + 400, i); };
    // Drawing units of a surface pixel, for the elements stored in drawing units.
    auto zx = [](double px) { return px * 0.5 + 100; };
    // With pixelgroesse 0.5 and origin (100, 200), pixel (250, 300) becomes drawing point (225,
    // 350).
    auto zy = [](double py) { return py * 0.5 + 200; };
    const int32_t linie = neue_linie(0, 0, 100, 0);
    const int32_t offen = neues_polygon({{0, 100}, {100, 100}, {100, 200}}, 1);
    const int32_t kreis = neuer_bogen(300, 100, 50, 0, 360, 1);
    // Despite its name, a filled quarter arc, tested as a pie slice.
    const int32_t vollkreis = neuer_bogen(500, 100, 50, 0, 90, -1);
    // Picture corners are scaled units: pixels (0, 300)..(100, 400).
    const int32_t bitmap = neue_bitmap(200, 700, 300, 700, 200, 800);
    const int32_t mass = neue_bemassung(0, zx(250), zy(300), zx(350), zy(300), 0, 0, 0, 0);
    // A dimension of subtype 7 whose second line is given too, from pixel (250, 450) to (350,
    // 450).
    const int32_t mass7 = neue_bemassung(7, zx(200), zy(400), zx(300), zy(400), zx(250), zy(450),
                                         zx(350), zy(450));
    const int32_t mauer = neue_linienart(art_mauerlinie, 0, 50, 100, 50);
    const int32_t anfang = neuer_gruppenanfang();
    struct Fall {
        const char *name;
        int32_t x, y, i;
        uint8_t erwartet;
    };
    const Fall faelle[] = {
        {"auf der Linie", 50, 2, linie, 1},
        {"genau im Fangradius", 50, 5, linie, 0},
        {"offenes Polygon innen", 90, 150, offen, 1},
        {"offenes Polygon aussen", 10, 190, offen, 0},
        {"Kreis", 350, 102, kreis, 1},
        {"Kreismitte", 300, 100, kreis, 0},
        {"Tortenstueck", 520, 80, vollkreis, 1},
        {"neben dem Tortenstueck", 480, 120, vollkreis, 0},
        {"Bitmap", 50, 350, bitmap, 1},
        {"Masslinie", 300, 302, mass, 1},
        {"Masslinie Unterart 7", 250, 430, mass7, 1},
        {"Mauerlinie nie", 50, 50, mauer, 0},
        {"Gruppenanfang nie", 0, 0, anfang, 0},
    };
    // Each case asks about one given element only, so the other elements near a click do not
    // matter.
    for (const Fall &f : faelle)
        EXPECT_EQ(treffen(f.x, f.y, f.i), f.erwartet) << f.name;
    // A selected arc is not tested on its outline.
    auswahlmarke_setzen(kreis, 1);
    EXPECT_EQ(treffen(350, 102, kreis), 0);
    // Element 0 and one past the last element are both reported as not hit.
    EXPECT_EQ(objekt_treffen(0, 0, 0), 0);
    EXPECT_EQ(objekt_treffen(0, 0, objektanzahl + 1), 0);
    // Testing single elements leaves the measuring-only mode off.
    EXPECT_EQ(nurvermessen, 0);
}

TEST_F(Einzeltreffer, PunktInPolygon)
{
    // Writes the shared point arrays from index 0 and returns the count; punkt_in_polygon is given
    // that count directly.
    auto liste = [](const std::vector<std::pair<double, double>> &punkte) {
        for (size_t k = 0; k < punkte.size(); ++k) {
            punktlistex[k] = punkte[k].first;
            punktlistey[k] = punkte[k].second;
        }
        return int32_t(punkte.size());
    };
    // A square of whole pixels holds the pixels 0..9: its left and top edges, not its right
    // and bottom ones; the closing edge counts whether the list repeats the first point or not.
    for (const bool geschlossen : {false, true}) {
        std::vector<std::pair<double, double>> quadrat = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        if (geschlossen)
            quadrat.push_back({0, 0});
        const int32_t n = liste(quadrat);
        struct Fall {
            int32_t x, y;
            uint8_t innen;
        };
        // (0, 0) and (9, 9) are inside, while (10, 5) and (5, 10) lie on the right and bottom
        // edges and are outside.
        const Fall faelle[] = {{0, 0, 1}, {9, 9, 1}, {5, 5, 1}, {10, 5, 0}, {5, 10, 0}, {-1, 5, 0}, {100, 5, 0}};
        for (const Fall &f : faelle)
            EXPECT_EQ(punkt_in_polygon(n, f.x, f.y), f.innen) << f.x << ", " << f.y;
    }
    // Even-odd: the inner square of a doubly wound outline is outside.
    const int32_t n = liste({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}});
    EXPECT_EQ(punkt_in_polygon(n, 5, 5), 1);
    EXPECT_EQ(punkt_in_polygon(n, 15, 15), 0);
    // With no points, a negative count or only two points the test always answers 0.
    EXPECT_EQ(punkt_in_polygon(0, 5, 5), 0);
    EXPECT_EQ(punkt_in_polygon(-4, 5, 5), 0);
    EXPECT_EQ(punkt_in_polygon(2, 5, 5), 0);
    // Far off-screen corners at a high zoom: no region is built, the test stays exact.
    pixelgroesse = 1e-6;
    ansichtlinks = ansichtoben = 1;
    const int32_t m = liste({{0, 0}, {5000, 0}, {0, 5000}});
    EXPECT_EQ(punkt_in_polygon(m, 100, 100), 1);
    EXPECT_EQ(punkt_in_polygon(m, -2000000, 100), 0);
    EXPECT_EQ(punkt_in_polygon(m, 2000000000, 2000000000), 1);
    // With a pixel size of 0 even the point that was inside before is reported outside.
    pixelgroesse = 0;
    EXPECT_EQ(punkt_in_polygon(m, 100, 100), 0);
}

} // namespace
