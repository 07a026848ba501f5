// Pickability: which element the user may pick or select at the moment.
#include "trefferzeichnung.h"

#include "kernel/auswahloptionen.h"
#include "editing/gruppenmarken.h"
#include "render/waehlbarkeit.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "editing/objektsuche.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "platform/bedienelemente.h"
#include "mainwindow/fenster.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <QCheckBox>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

namespace {

class Waehlbarkeit : public TrefferTest {};

// The plain subject of most cases: a line from (0, 0) to (10, 0), made with neue_linie's default
// style.
int32_t linie() { return neue_linie(0, 0, 10, 0); }

// Builds the line first and only then moves it, so it starts on the active layer pair like every
// other element and ends on layer l, sub-layer s; the construction-line cases pass their style (55
// or 60) as stil.
int32_t linie_auf(uint8_t l, uint8_t s, int16_t stil = 1)
{
    const int32_t i = neue_linie(0, 0, 10, 0, stil);
    auf_ebene(i, l, s);
    return i;
}

int32_t gefuelltes_polygon(bool schraffur)
{
    const int32_t i = neues_polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    // Naming a hatch changes which display switch governs the area: the cases expect a hatched
    // area to vanish with schraffurenanzeigen off but not with flaechenanzeigen off, and the plain
    // area the other way round.
    if (schraffur)
        schraffurname_setzen(i, QStringLiteral("Kreuz"));
    return i;
}

// Layer 2 hidden: only the flagged layers are shown and layer 2 is not flagged.
void ebene2_verbergen()
{
    ebenenanzeigemodus = 2;
    // Row 0 of ebenensichtbarkeit holds the layer flags and row l the flags of the sub-layers of
    // layer l; ebenenschutz is indexed the same way, as the cases below show ([0][1] protects
    // layer 1, [1][2] sub-layer 2 of layer 1).
    ebenensichtbarkeit[0][2] = 0;
}

// Sub-layer 2 of layer 1 hidden.
void unterebene2_verbergen()
{
    // The display mode of sub-layers is kept per layer, here for layer 1.
    unterebenenanzeigemodi[1] = 2;
    ebenensichtbarkeit[1][2] = 0;
}

void bereich_aus()
{
    // Switches off all three selection scopes at once: the active sub-layer, the visible
    // sub-layers and all layers; the tool-143 cases start from this state.
    auswahlaktiveunterebene = auswahlsichtbareunterebenen = auswahlalleebenen = 0;
}

// One row of the table: the name doubles as the generated test name and as the printed value,
// erwartet is the expected result of objekt_waehlbar(i, 0).
struct Wahlfall {
    const char *name;
    std::function<int32_t()> aufbau; // creates the element and sets the switches
    uint8_t erwartet;
};

// Lets gtest print a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const Wahlfall &f, std::ostream *os) { *os << f.name; }

// Read together, the rows pin down precedence: a hidden layer or sub-layer refuses even with arrow
// search (pfeilsuche) or the filter off, and only alleebenensichtbar lifts it; the filter off
// lifts fixing, protection and foreign layers; a foreign layer is also let in by the all-layers
// scope or arrow search, yet not when only the active layer is shown; every undo state the cases
// set (-1, 0, 2) refuses.
const Wahlfall wahlfaelle[] = {
    {"lebendig", linie, 1},
    {"geloescht", [] { const int32_t i = linie(); undozustand_setzen(i, -1); return i; }, 0},
    {"Undozustand0", [] { const int32_t i = linie(); undozustand_setzen(i, 0); return i; }, 0},
    {"rueckgaengig", [] { const int32_t i = linie(); undozustand_setzen(i, 2); return i; }, 0},
    {"fixiert", [] { const int32_t i = linie(); fixiermarke_setzen(i, 1); return i; }, 0},
    {"fixiertOhneFilter",
     [] { const int32_t i = linie(); fixiermarke_setzen(i, 1); auswahlfilteraus = 1; return i; }, 1},
    {"EbeneGeschuetzt", [] { ebenenschutz[0][1] = 1; return linie(); }, 0},
    {"EbeneGeschuetztOhneFilter", [] { ebenenschutz[0][1] = 1; auswahlfilteraus = 1; return linie(); }, 1},
    {"AndereEbene", [] { return linie_auf(2, 1); }, 0},
    {"AndereEbeneAlleEbenen", [] { auswahlalleebenen = 1; return linie_auf(2, 1); }, 1},
    {"AndereEbenePfeilsuche", [] { pfeilsuche = 1; return linie_auf(2, 1); }, 1},
    {"AndereEbeneOhneFilter", [] { auswahlfilteraus = 1; return linie_auf(2, 1); }, 1},
    {"AndereEbeneVerborgenPfeilsuche", [] { pfeilsuche = 1; ebene2_verbergen(); return linie_auf(2, 1); }, 0},
    {"AndereEbeneVerborgenOhneFilter",
     [] { auswahlfilteraus = 1; ebene2_verbergen(); return linie_auf(2, 1); }, 0},
    {"AndereEbeneVerborgenAllesSichtbar",
     [] { pfeilsuche = 1; ebene2_verbergen(); alleebenensichtbar = 1; return linie_auf(2, 1); }, 1},
    {"AndereEbeneNurAktiveGezeigt",
     [] { auswahlalleebenen = 1; ebenenanzeigemodus = 0; return linie_auf(2, 1); }, 0},
    {"HilfslinieAufVerborgenerEbene", [] { ebenenanzeigemodus = 0; return linie_auf(2, 7, 55); }, 1},
    {"HilfslinieAufGeschuetzterEbene", [] { ebenenschutz[0][2] = 1; return linie_auf(2, 1, 55); }, 0},
    {"HilfslinieAufGeschuetzterUnterebene", [] { ebenenschutz[2][1] = 1; return linie_auf(2, 1, 55); }, 1},
    {"HilfslinieAusgeblendet", [] { hilfslinienanzeigen = 0; return linie_auf(1, 1, 55); }, 0},
    {"HilfslinieLinienAus", [] { linienanzeigen = 0; return linie_auf(1, 1, 55); }, 1},
    {"AndereUnterebene", [] { return linie_auf(1, 2); }, 1},
    {"AndereUnterebeneBereichAus", [] { auswahlsichtbareunterebenen = 0; return linie_auf(1, 2); }, 0},
    {"AndereUnterebeneBereichAusPfeilsuche",
     [] { auswahlsichtbareunterebenen = 0; pfeilsuche = 1; return linie_auf(1, 2); }, 1},
    {"AndereUnterebeneVerborgen", [] { unterebene2_verbergen(); return linie_auf(1, 2); }, 0},
    {"AndereUnterebeneVerborgenAllesSichtbar",
     [] { unterebene2_verbergen(); alleebenensichtbar = 1; return linie_auf(1, 2); }, 1},
    {"AndereUnterebeneNurAktiveGezeigt", [] { unterebenenanzeigemodi[1] = 0; return linie_auf(1, 2); }, 0},
    {"UnterebeneGeschuetzt", [] { ebenenschutz[1][2] = 1; return linie_auf(1, 2); }, 0},
    {"UnterebeneGeschuetztOhneFilter",
     [] { ebenenschutz[1][2] = 1; auswahlfilteraus = 1; return linie_auf(1, 2); }, 1},
    {"AktiveUnterebeneBereichAus", [] { auswahlaktiveunterebene = 0; return linie(); }, 0},
    {"AktiveUnterebeneBereichAusPfeilsuche",
     [] { auswahlaktiveunterebene = 0; pfeilsuche = 1; return linie(); }, 0},
    {"AktiveUnterebeneBereichAusOhneFilter",
     [] { auswahlaktiveunterebene = 0; auswahlfilteraus = 1; return linie(); }, 1},
    {"BereichAusHilfslinie", [] { bereich_aus(); return linie_auf(1, 3, 60); }, 1},
    {"Befehl143MitAusnahme",
     [] { bereich_aus(); werkzeugcode = 143; auswahlausnahmealles = 1; return linie_auf(2, 3); }, 1},
    {"Befehl143MitAusnahmeUnterebeneGeschuetzt",
     [] {
         // Even under tool 143 with the exception, which admits a foreign-layer element with every
         // scope off, a protected sub-layer still refuses it.
         bereich_aus(); werkzeugcode = 143; auswahlausnahmealles = 1; ebenenschutz[2][3] = 1;
         return linie_auf(2, 3);
     }, 0},
    {"Befehl143MitAusnahmeUnterebeneVerborgen",
     [] {
         // Hiding sub-layer 3 of layer 2 (mode 2, flag cleared) refuses the element as well; the
         // exception does not reach hidden sub-layers.
         bereich_aus(); werkzeugcode = 143; auswahlausnahmealles = 1;
         unterebenenanzeigemodi[2] = 2; ebenensichtbarkeit[2][3] = 0;
         return linie_auf(2, 3);
     }, 0},
    {"Befehl143MitAusnahmeLinienAus",
     [] { bereich_aus(); werkzeugcode = 143; auswahlausnahmealles = 1; linienanzeigen = 0; return linie_auf(2, 3); }, 0},
    {"Befehl143OhneAusnahme", [] { bereich_aus(); werkzeugcode = 143; return linie_auf(2, 3); }, 0},
    {"TrimmwerkzeugBrauchtDenBereich", [] { werkzeugcode = 101; return linie_auf(2, 1); }, 0},
    // A group end has no record: it lies on the active layer and sub-layer.
    {"GruppenendeAufAktiverEbene",
     [] { aktiveebene = 3; ebenenschutz[0][3] = 1; return neues_gruppenende(); }, 0},
    {"GruppenendeAufAndererEbene", [] { ebenenschutz[0][3] = 1; return neues_gruppenende(); }, 1},
    // Display switches by kind.
    {"BemassungAus", [] { bemassungenanzeigen = 0; return neue_bemassung(0, 0, 0, 10, 0, 0, 5, 10, 5); }, 0},
    {"BemassungAn", [] { linienanzeigen = 0; return neue_bemassung(0, 0, 0, 10, 0, 0, 5, 10, 5); }, 1},
    {"FlaechenfuellungAus", [] { flaechenanzeigen = 0; return neue_flaechenfuellung(0, 0, 10, 0, 0, 10); }, 0},
    {"BitmapAus", [] { bitmapsanzeigen = 0; return neue_bitmap(0, 0, 10, 0, 0, 10); }, 0},
    {"BitmapFlaechenAus", [] { flaechenanzeigen = 0; return neue_bitmap(0, 0, 10, 0, 0, 10); }, 1},
    {"MetafileAus", [] { bitmapsanzeigen = 0; return neues_metafile(0, 0, 10, 0, 0, 10); }, 0},
    {"TextAus", [] { beschriftungenanzeigen = 0; return neuer_text(); }, 0},
    {"FliesstextAus", [] { beschriftungenanzeigen = 0; return neuer_fliesstext_bei(0, 0, 10, 3); }, 0},
    {"VerlaufAus", [] { verlaeufeanzeigen = 0; return neuer_verlauf({{0, 0}, {10, 0}, {10, 10}}, 1); }, 0},
    {"Linie14SchraffurenAus", [] { schraffurenanzeigen = 0; return neue_linienart(art_linie14, 0, 0, 9, 0); }, 0},
    {"Linie14LinienAus", [] { linienanzeigen = 0; return neue_linienart(art_linie14, 0, 0, 9, 0); }, 1},
    {"MauerlinieLinienAus", [] { linienanzeigen = 0; return neue_linienart(art_mauerlinie, 0, 0, 9, 0); }, 1},
    {"LinieLinienAus", [] { linienanzeigen = 0; return linie(); }, 0},
    {"KreisLinienAus", [] { linienanzeigen = 0; return neuer_bogen(0, 0, 5, 0, 360, 1); }, 0},
    {"VollkreisLinienAus", [] { linienanzeigen = 0; return neuer_bogen(0, 0, 5, 0, 360, -1); }, 0},
    {"VollkreisFlaechenAus", [] { flaechenanzeigen = 0; return neuer_bogen(0, 0, 5, 0, 360, -1); }, 0},
    {"FlaecheOhneSchraffurFlaechenAus", [] { flaechenanzeigen = 0; return gefuelltes_polygon(false); }, 0},
    {"FlaecheOhneSchraffurSchraffurenAus", [] { schraffurenanzeigen = 0; return gefuelltes_polygon(false); }, 1},
    {"FlaecheMitSchraffurSchraffurenAus", [] { schraffurenanzeigen = 0; return gefuelltes_polygon(true); }, 0},
    {"FlaecheMitSchraffurFlaechenAus", [] { flaechenanzeigen = 0; return gefuelltes_polygon(true); }, 1},
    {"PolylinieLinienAus",
     [] { linienanzeigen = 0; return neues_polygon({{0, 0}, {10, 0}, {10, 10}}, 1); }, 0},
    {"PolylinieAlsHilfslinie",
     [] {
         // With both switches off a polyline of style 55 still counts as pickable, whereas a
         // single line of that style is refused by hilfslinienanzeigen = 0 alone.
         linienanzeigen = hilfslinienanzeigen = 0;
         return neues_polygon({{0, 0}, {10, 0}, {10, 10}}, 55);
     }, 1},
    {"BezierLinienAus", [] { linienanzeigen = 0; return neue_bezier(0, 0, 3, 3, 6, 3, 9, 0); }, 0},
    {"SplineGefuelltFlaechenAus", [] { flaechenanzeigen = 0; return neuer_spline({{0, 0}, {5, 5}, {9, 0}}, -1); }, 0},
};

// Combines the fixture with the parameter interface, so each table row runs on a fresh fixture
// with its own SetUp and TearDown.
class Wahlfaelle : public Waehlbarkeit, public ::testing::WithParamInterface<Wahlfall> {};

TEST_P(Wahlfaelle, Ergebnis)
{
    const Wahlfall &f = GetParam();
    // The builder sets its switches before or after creating the element as the case needs;
    // protection, for instance, is set first in several rows.
    const int32_t i = f.aufbau();
    // Element numbers start at 1; a smaller value means the builder failed, and the check would be
    // meaningless.
    ASSERT_GE(i, 1);
    EXPECT_EQ(objekt_waehlbar(i, 0), f.erwartet);
}

// Generated test names come from the case names, so each new row needs a unique name of letters,
// digits or underscores only, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Faelle, Wahlfaelle, ::testing::ValuesIn(wahlfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Waehlbarkeit, AusserhalbDesSpeichers)
{
    // One element exists, so the numbers below are out of range rather than merely pointing into
    // an empty store.
    linie();
    EXPECT_EQ(objekt_waehlbar(0, 0), 0);
    EXPECT_EQ(objekt_waehlbar(-3, 0), 0);
    // One past the total count is the first number outside the store; 0 and negatives are outside
    // too, and all three expect 0.
    EXPECT_EQ(objekt_waehlbar(objektanzahlgesamt + 1, 0), 0);
}

// Members of a symbol group are judged by the name of the group begin last shown.
TEST_F(Waehlbarkeit, SymbolgruppenNachDemLetztenGruppennamen)
{
    struct Fall {
        const char *name;
        bool verborgen;
    };
    // The first five names are expected to hide the members with symbols off, the last two not;
    // the rule itself is the tested code's, not this table's.
    const Fall faelle[] = {{"Symbol 1", true}, {"kleinsymbol", true}, {"KDS-Teil", true},
                           {"SY2", true},      {"Detail", true},      {"Gruppe", false},
                           {"Sy mbol", false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The loop runs inside one test, so each name needs its own reset; otherwise the groups
        // and switches of the previous name would remain.
        auswahl_zuruecksetzen_fuer_test();
        treffer_zuruecksetzen_fuer_test();
        const int32_t anfang = neue_gruppe(QString::fromLatin1(f.name), {{0, 0}});
        // The first line of the group directly follows its begin.
        const int32_t mitglied = anfang + 1;
        symboleanzeigen = 0;
        // The begin stays pickable even with symbols off, and judging it records its name, which
        // the member checks below then depend on.
        EXPECT_EQ(objekt_waehlbar(anfang, 0), 1);
        EXPECT_EQ(letztergruppenname, QString::fromLatin1(f.name));
        // Only context 1 applies the symbol rule to members; context 0 leaves them pickable.
        EXPECT_EQ(objekt_waehlbar(mitglied, 1), f.verborgen ? 0 : 1);
        EXPECT_EQ(objekt_waehlbar(mitglied, 0), 1);
        symboleanzeigen = 1;
        EXPECT_EQ(objekt_waehlbar(mitglied, 1), 1);
    }
}

TEST_F(Waehlbarkeit, GruppennameNurMitKontextNullOderEins)
{
    const int32_t anfang = neue_gruppe(QStringLiteral("Symbol"), {{0, 0}});
    letztergruppenname = QStringLiteral("vorher");
    // The result is ignored; only the side effect on letztergruppenname is checked, and context 2
    // must leave it alone.
    objekt_waehlbar(anfang, 2);
    EXPECT_EQ(letztergruppenname, QStringLiteral("vorher"));
    objekt_waehlbar(anfang, 1);
    EXPECT_EQ(letztergruppenname, QStringLiteral("Symbol"));

    // Remembered when steps 1 to 5 passed, even though a hidden sub-layer refuses the marker.
    const int32_t verborgen = neue_gruppe(QStringLiteral("Zweite"), {{0, 0}});
    auf_ebene(verborgen, 1, 2);
    unterebene2_verbergen();
    EXPECT_EQ(objekt_waehlbar(verborgen, 0), 0);
    EXPECT_EQ(letztergruppenname, QStringLiteral("Zweite"));
    // Not when a protected layer refused it first.
    const int32_t geschuetzt = neue_gruppe(QStringLiteral("Dritte"), {{0, 0}});
    auf_ebene(geschuetzt, 4, 1);
    ebenenschutz[0][4] = 1;
    // The all-layers scope keeps layer 4 from being refused merely as a foreign layer, so
    // protection is the refusal tested here.
    auswahlalleebenen = 1;
    EXPECT_EQ(objekt_waehlbar(geschuetzt, 0), 0);
    EXPECT_EQ(letztergruppenname, QStringLiteral("Zweite"));
}

// "Hilfslinien auf Ebenen" ticked: construction lines belong to their layers again.
TEST_F(Waehlbarkeit, HilfslinienAufEbenen)
{
    TFenster fenster;
    // The control is looked up by its object name on the window.
    QCheckBox *box = qobject_cast<QCheckBox *>(bedienelement(QStringLiteral("CheckBox10")));
    std::unique_ptr<QCheckBox> eigene;
    if (!box) {
        // Made only when the window lacks one; eigene is declared after fenster, so it is
        // destroyed first and leaves its parent before the window goes.
        eigene = std::make_unique<QCheckBox>(&fenster);
        eigene->setObjectName(QStringLiteral("CheckBox10"));
        box = eigene.get();
    }
    // A construction line on layer 2, which is then hidden.
    const int32_t hilfslinie = linie_auf(2, 1, 55);
    ebene2_verbergen();
    box->setChecked(false);
    EXPECT_TRUE(!hilfslinien_auf_ebenen());
    // Unticked, construction lines ignore layer visibility, as in the table's hidden-layer case.
    EXPECT_EQ(objekt_waehlbar(hilfslinie, 0), 1);
    box->setChecked(true);
    EXPECT_TRUE(hilfslinien_auf_ebenen());
    // Ticked, the construction line belongs to hidden layer 2 and is refused.
    EXPECT_EQ(objekt_waehlbar(hilfslinie, 0), 0);
    {
        // A scan reads the box once.
        TWahldurchlauf durchlauf;
        box->setChecked(false);
        // Inside the scan the box was read when the scan began, so unticking it now changes
        // nothing.
        EXPECT_EQ(objekt_waehlbar(hilfslinie, 0), 0);
    }
    // After the scan ends the box is read again and the unticked state applies.
    EXPECT_EQ(objekt_waehlbar(hilfslinie, 0), 1);

    box->setChecked(true);
    // The last trim or construction tool reaches construction lines on layers shown in the
    // narrower sense; "Alle Ebenen und Unterebenen sichtbar" does not count for it.
    struct Fall {
        const char *name;
        TWerkzeugcode code;
        bool verborgen, allesichtbar;
        uint8_t erwartet;
    };
    // Codes 101 and 200 reach the construction line, code 1 does not; mode 1 leaves layer 2
    // counted as shown, mode 2 hides it, and alleebenensichtbar does not bring it back for these
    // tools.
    const Fall faelle[] = {
        {"Trimmen", 101, false, false, 1},   {"Konstruieren", 200, false, false, 1},
        {"anderes Werkzeug", 1, false, false, 0}, {"Trimmen verborgen", 101, true, false, 0},
        {"Trimmen alles sichtbar", 101, true, true, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        werkzeugcode = f.code;
        ebenenanzeigemodus = f.verborgen ? 2 : 1;
        alleebenensichtbar = f.allesichtbar ? 1 : 0;
        // Contrast with the table: tool 101 refuses an ordinary line on layer 2, while here it
        // reaches a construction line there.
        EXPECT_EQ(objekt_waehlbar(hilfslinie, 0), f.erwartet);
    }
}

TEST_F(Waehlbarkeit, GruppeWaehlbarIstStrenger)
{
    struct Fall {
        const char *name;
        std::function<int32_t()> aufbau;
        uint8_t objekt, gruppe;
    };
    // gruppe_waehlbar refuses wherever a foreign layer, a protected sub-layer or a switched-off
    // scope was let in only by the filter off or the tool-143 exception; arrow search is the one
    // relief that holds for groups too, and a fixed begin is refused by both.
    const Fall faelle[] = {
        {"aktive Unterebene", [] { return neuer_gruppenanfang(); }, 1, 1},
        {"Unterebene geschuetzt, ohne Filter",
         [] { const int32_t i = neuer_gruppenanfang(); auf_ebene(i, 1, 2); ebenenschutz[1][2] = 1; auswahlfilteraus = 1; return i; },
         1, 0},
        {"andere Ebene, ohne Filter",
         [] { const int32_t i = neuer_gruppenanfang(); auf_ebene(i, 2, 1); auswahlfilteraus = 1; return i; }, 1, 0},
        {"andere Ebene, Pfeilsuche",
         [] { const int32_t i = neuer_gruppenanfang(); auf_ebene(i, 2, 1); pfeilsuche = 1; return i; }, 1, 1},
        {"Befehl 143 mit Ausnahme",
         [] {
             const int32_t i = neuer_gruppenanfang(); auf_ebene(i, 2, 1); bereich_aus();
             werkzeugcode = 143; auswahlausnahmealles = 1; return i;
         }, 1, 0},
        {"aktive Unterebene aus, ohne Filter",
         [] { const int32_t i = neuer_gruppenanfang(); auswahlaktiveunterebene = 0; auswahlfilteraus = 1; return i; }, 1, 0},
        {"andere Unterebene, Pfeilsuche",
         [] {
             const int32_t i = neuer_gruppenanfang(); auf_ebene(i, 1, 2); auswahlsichtbareunterebenen = 0;
             pfeilsuche = 1; return i;
         }, 1, 1},
        {"fixiert", [] { const int32_t i = neuer_gruppenanfang(); fixiermarke_setzen(i, 1); return i; }, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case builds into a fresh drawing with the switches reset, since they all run inside
        // this one test.
        auswahl_zuruecksetzen_fuer_test();
        treffer_zuruecksetzen_fuer_test();
        const int32_t i = f.aufbau();
        EXPECT_EQ(objekt_waehlbar(i, 0), f.objekt);
        EXPECT_EQ(gruppe_waehlbar(i), f.gruppe);
    }
}

TEST_F(Waehlbarkeit, GruppennamenDesAuswahldialogs)
{
    neue_gruppe(QStringLiteral("Tisch"), {{0, 0}});
    neue_gruppe(QStringLiteral("Mauerlinien"), {{0, 10}});
    neue_gruppe(QStringLiteral("Tisch"), {{0, 20}});
    // A group without a name is not offered.
    neue_gruppe(QString(), {{0, 30}});
    const int32_t geloescht = neue_gruppe(QStringLiteral("Weg"), {{0, 40}});
    // Deleted groups are skipped.
    undozustand_setzen(geloescht, -1);
    const int32_t fremd = neue_gruppe(QStringLiteral("Fremd"), {{0, 50}});
    // A group on a foreign layer is skipped.
    auf_ebene(fremd, 2, 1);
    // A nested group is not offered; an unmatched end before it does not hide later groups.
    neues_gruppenende();
    // The next begin made by neuer_gruppenanfang takes this name.
    neuergruppenname = QStringLiteral("Aussen");
    neuer_gruppenanfang();
    neue_gruppe(QStringLiteral("Innen"), {{0, 60}});
    neues_gruppenende();
    neuergruppenname.clear();
    neue_gruppe(QStringLiteral("Stuhl"), {{0, 70}});
    const QStringList erwartet = {QStringLiteral("Tisch"), QStringLiteral("Wand"),
                                  QStringLiteral("Aussen"), QStringLiteral("Stuhl")};
    // The names come in the order of first appearance, a repeated name once, and the group named
    // "Mauerlinien" is listed as "Wand".
    EXPECT_EQ(waehlbare_gruppennamen(), erwartet);
}

} // namespace
