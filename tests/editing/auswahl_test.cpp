// Selection state and extents; select all, deselect and removal.
#include "auswahltest.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bemassungslesen.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "editing/palettenzustand.h"
#include "platform/dienste.h"
#include "platform/zeichenflaeche.h"
#include "render/objektfang.h"
#include "view/ansichtsziele.h"

#include <QByteArray>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

namespace {

// Cases print by their name in test failures.
template <class T>
    requires requires(const T &t) { t.name; }
void PrintTo(const T &fall, std::ostream *os)
{
    *os << fall.name;
}

using Auswahlzustand = AuswahlTest;

// Snapshot of the four global selection extents, so a test can check them in one call.
struct Grenzen {
    double minx, miny, maxx, maxy;
};

// Copies the globals at the moment of the call; later updates do not change a snapshot already
// taken.
Grenzen auswahlgrenzen() { return {auswahlminx, auswahlminy, auswahlmaxx, auswahlmaxy}; }

// Checks each bound to within 1e-9. The empty state is (1e9, 1e9, -1e9, -1e9): each minimum sits
// above its maximum, so any real point narrows it.
void erwarte_grenzen(const Grenzen &g, double minx, double miny, double maxx, double maxy)
{
    EXPECT_NEAR(g.minx, minx, 1e-9);
    EXPECT_NEAR(g.miny, miny, 1e-9);
    EXPECT_NEAR(g.maxx, maxx, 1e-9);
    EXPECT_NEAR(g.maxy, maxy, 1e-9);
}

// The line exists but is not selected, so the update leaves the extents at the empty sentinels and
// clears every flag. Only the bitmap commands are switched off. The area commands and the delete
// key are left untouched.
TEST_F(Auswahlzustand, LeereAuswahl)
{
    neue_linie(0, 0, 10, 10);
    auswahl_aktualisieren();
    erwarte_grenzen(auswahlgrenzen(), 1e9, 1e9, -1e9, -1e9);
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(gefundenesobjekt, 0);
    EXPECT_EQ(auswahleinheiten, 0);
    EXPECT_EQ(aufgerufen("bitmapfunktionen_inaktiv"), 1);
    EXPECT_EQ(aufgerufen("bereichsfunktionen_aktiv"), 0);
    EXPECT_EQ(aufgerufen("loeschtaste_zuweisen"), 0);
}

// Texts give the selection no extent, so min stays above max. The selection still counts as
// present: area commands and the delete key are enabled once each, and gefundenesobjekt names
// object 1, the first text created.
TEST_F(Auswahlzustand, NurTexteOhneAusdehnung)
{
    auswaehlen({neuer_text(), neuer_text()});
    auswahl_aktualisieren();
    EXPECT_EQ(auswahlvorhanden, 1);
    EXPECT_GT(auswahlminx, auswahlmaxx);
    EXPECT_EQ(gefundenesobjekt, 1);
    EXPECT_EQ(aufgerufen("bereichsfunktionen_aktiv"), 1);
    EXPECT_EQ(aufgerufen("loeschtaste_zuweisen"), 1);
}

// Counting top-level items: 'b' group begin, 'e' group end, 'l' line; capitals are selected.
struct Einheitenfall {
    const char *name;
    const char *elemente;
    // Expected top-level units, selected groups, and gefundenesobjekt (the first selected object's
    // number).
    int einheiten, gruppen, erstes;
};

const Einheitenfall einheitenfaelle[] = {
    {"GruppeAusDreiLinien", "BLLLE", 1, 1, 1},
    {"ZweiGruppen", "BLLLEBLLLE", 2, 2, 1},
    {"VerschachtelteZaehltNicht", "BBLELE", 1, 1, 1},
    {"GruppeUndLinie", "lBLEL", 2, 1, 2},
    {"NurLinien", "lLLL", 3, 0, 2},
    {"MitgliedOhneGruppe", "bLle", 1, 0, 2},
};

// Runs the shared fixture once per Einheitenfall row.
class Einheiten : public AuswahlTest, public ::testing::WithParamInterface<Einheitenfall> {};

TEST_P(Einheiten, EinheitenUndGruppen)
{
    const Einheitenfall &f = GetParam();
    std::vector<int32_t> wahl;
    for (const char *c = f.elemente; *c; ++c) {
        int32_t i = 0;
        switch (*c) {
        case 'b':
        case 'B':
            i = neuer_gruppenanfang();
            break;
        case 'e':
        case 'E':
            i = neues_gruppenende();
            break;
        default:
            // objektanzahl is read before the new line is added, so each line gets its own x
            // position (0–1, 1–2, ...).
            i = neue_linie(objektanzahl, 0, objektanzahl + 1, 1);
            break;
        }
        // Only capital letters mark objects to select; lowercase ones are created but left out.
        if (*c >= 'A' && *c <= 'Z')
            wahl.push_back(i);
    }
    auswaehlen(wahl);
    auswahl_aktualisieren();
    EXPECT_EQ(auswahleinheiten, f.einheiten);
    EXPECT_EQ(ausgewaehltegruppen, f.gruppen);
    EXPECT_EQ(gefundenesobjekt, f.erstes);
}

// Names each instantiated test after its case, in place of an index.
INSTANTIATE_TEST_SUITE_P(Faelle, Einheiten, ::testing::ValuesIn(einheitenfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

struct Bildmenuefall {
    const char *name;
    const char *elemente; // 'p' bitmap, 'm' metafile, 'l' line, 'f' area fill
    bool aktiv;
    int bild; // auswahlbild afterwards
};

// The bitmap commands are enabled only when the selection is exactly one picture-like object: a
// bitmap, a metafile or an area fill. Mixing in a line, or selecting two bitmaps, disables them.
// auswahlbild is still 1 with a line beside the bitmap, and 2 when bitmaps 1 and 2 are both
// selected.
const Bildmenuefall bildmenuefaelle[] = {
    {"EinzelnesBild", "p", true, 1},
    {"EinzelnesMetafile", "m", true, 1},
    {"EinzelneFlaechenfuellung", "f", true, 1},
    {"BildMitLinie", "pl", false, 1},
    {"ZweiBilderDasLetzte", "pp", false, 2},
    {"NurLinie", "l", false, 0},
};

class Bildmenue : public AuswahlTest, public ::testing::WithParamInterface<Bildmenuefall> {};

TEST_P(Bildmenue, NurEinEinzelnesBild)
{
    const Bildmenuefall &f = GetParam();
    std::vector<int32_t> wahl;
    for (const char *c = f.elemente; *c; ++c) {
        switch (*c) {
        case 'p':
        case 'f':
            wahl.push_back(neue_bitmap(0, 0, 4, 0, 0, 3));
            if (*c == 'f')
                objektart_setzen(objektanzahl, art_flaechenfuellung);
            break;
        case 'm':
            // The metafile helper returns no number, so the new object is taken as objektanzahl.
            metafile_anlegen(0, QByteArray("meta"), 0, 0, 4, 0, 0, 3);
            // Undo state 1 makes the object live at the current step, as select-all relies on
            // below; states 2 and -1 are treated as not live.
            undozustand_setzen(objektanzahl, 1);
            wahl.push_back(objektanzahl);
            break;
        default:
            wahl.push_back(neue_linie(0, 0, 1, 1));
            break;
        }
    }
    auswaehlen(wahl);
    auswahl_aktualisieren();
    EXPECT_EQ(aufgerufen("bitmapfunktionen_aktiv"), f.aktiv ? 1 : 0);
    EXPECT_EQ(aufgerufen("bitmapfunktionen_inaktiv"), f.aktiv ? 0 : 1);
    EXPECT_EQ(auswahlbild, f.bild);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Bildmenue, ::testing::ValuesIn(bildmenuefaelle),
                         [](const auto &info) { return std::string(info.param.name); });

struct Zeitmessfall {
    const char *name;
    int anzahl;      // selected lines
    int dauer;       // milliseconds the preview takes
    bool gemessen;   // the timing pass ran
    bool umriss;     // previews show the outline
};

// The outline threshold is strict: a preview taking 100 ms keeps full previews, while 101 ms
// switches to outlines. From 5000 selected objects the timing pass is skipped and outlines are
// chosen directly; 4999 are still measured.
const Zeitmessfall zeitmessfaelle[] = {
    {"Schnell", 10, 20, true, false},
    {"Grenze100", 10, 100, true, false},
    {"Langsam", 10, 101, true, true},
    {"Knapp5000", 4999, 0, true, false},
    {"Ab5000OhneMessung", 5000, 0, false, true},
};

class Zeitmessung : public AuswahlTest, public ::testing::WithParamInterface<Zeitmessfall> {};

TEST_P(Zeitmessung, UmrissvorschauNachDauerUndAnzahl)
{
    const Zeitmessfall &f = GetParam();
    std::vector<int32_t> wahl;
    for (int k = 0; k < f.anzahl; ++k)
        wahl.push_back(neue_linie(k, 0, k + 1, 1));
    auswaehlen(wahl);
    // The timing pass of the preview takes f.dauer milliseconds on the clock.
    uint32_t uhr = 1000;
    // Counts clock reads made while the timing pass is running, which proves the pass ran.
    int waehrend_der_messung = 0;
    // Reads before the pass return 1000. The first read during the pass moves the clock to 1000 +
    // dauer, so the measured time is exactly f.dauer.
    uhr_setzen([&] {
        if (vorschaumessung == 1) {
            ++waehrend_der_messung;
            uhr = 1000 + uint32_t(f.dauer);
        }
        return uhr;
    });
    QString label;
    // Captures the text written to the timing label, which holds the milliseconds followed by six
    // spaces.
    fenster.beim.label73_setzen = [&](const QString &t) { label = t; };
    auswahl_aktualisieren();
    // Restores the default clock so later tests do not read this lambda's captured locals.
    uhr_setzen(nullptr);
    EXPECT_EQ(waehrend_der_messung > 0, f.gemessen);
    if (f.gemessen)
        EXPECT_EQ(label, QString::number(f.dauer) + QStringLiteral("      "));
    // The pass must clear its own flag when it finishes, whether or not it ran.
    EXPECT_EQ(vorschaumessung, 0);
    EXPECT_EQ(umrissvorschau, f.umriss ? 1 : 0);
    // The rotate and mirror previews follow the same outline decision.
    EXPECT_EQ(umrissvorschaudrehen, umrissvorschau);
    EXPECT_EQ(umrissvorschauspiegeln, umrissvorschau);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Zeitmessung, ::testing::ValuesIn(zeitmessfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Auswahlzustand, EndloseHilfslinieNurSichtbaresStueck)
{
    // The fifth argument gives the line the kind that the test name calls an endless construction
    // line. Its stored end points reach far past the surface.
    const int32_t i = neue_linie(-5000, 50, 5000, 50, 61);
    auswaehlen({i});
    // The endless line counts as far as the drawing surface shows it.
    TZeichenflaeche flaeche;
    flaeche.resize(800, 600);
    // Points the view targets at the local 800×600 surface, whose width is what limits the line's
    // extent.
    ansichtsziele.Zeichenflaeche = &flaeche;
    auswahl_aktualisieren();
    erwarte_grenzen(auswahlgrenzen(), 0, 50, 800, 50);
    ansichtlinks = 300; // scrolled
    auswahl_aktualisieren();
    // Scrolling by 300 moves the visible piece to 300–1100; y stays 50 because the line is
    // horizontal.
    erwarte_grenzen(auswahlgrenzen(), 300, 50, 1100, 50);
    // Resets the view targets before the local surface goes out of scope, so no pointer to it is
    // left behind.
    ansichtsziele = TAnsichtsziele{};
}

TEST_F(Auswahlzustand, HilfslinieOhneFangeinheitBehaeltPunkte)
{
    // Kind 65 keeps its stored end points in the full update, giving exactly (1, 2)–(3, 4).
    auswaehlen({neue_linie(1, 2, 3, 4, 65)});
    auswahl_aktualisieren();
    erwarte_grenzen(auswahlgrenzen(), 1, 2, 3, 4);
    // The narrower extents leave construction lines out.
    auswahlgrenzen_berechnen();
    // Extents that stay empty do not clear auswahlvorhanden, which the full update had set.
    EXPECT_GT(auswahlminx, auswahlmaxx);
    EXPECT_EQ(auswahlvorhanden, 1);
}

struct Punktfall {
    const char *name;
    double x, y;
    bool auswahl; // taken by the selection extents (the part-marked ones take every point)
};

// Selection extents accept only coordinates whose size is below 1e10, so 9.9e9 counts while 1e10,
// -1e10 and infinity are dropped. For Knapp: minx = min(9.9e9, 1e9) = 1e9 and maxx = max(9.9e9,
// -1e9) = 9.9e9.
const Punktfall punktfaelle[] = {
    {"Normal", 5, 7, true},
    {"Knapp", 9.9e9, -9.9e9, true},
    {"XGrenze", 1e10, 0, false},
    {"YGrenzeNegativ", 0, -1e10, false},
    {"Unendlich", std::numeric_limits<double>::infinity(), 0, false},
};

class Punkte : public AuswahlTest, public ::testing::WithParamInterface<Punktfall> {};

TEST_P(Punkte, AuswahlgrenzenNehmenNurEndlicheWerte)
{
    const Punktfall &f = GetParam();
    // An update with nothing selected resets both sets of extents to the sentinels before the
    // points are added.
    auswahl_aktualisieren();
    auswahlgrenzen_erweitern(f.x, f.y);
    teilmarkengrenzen_erweitern(f.x, f.y);
    if (f.auswahl)
        erwarte_grenzen(auswahlgrenzen(), std::min(f.x, 1e9), std::min(f.y, 1e9),
                        std::max(f.x, -1e9), std::max(f.y, -1e9));
    else
        erwarte_grenzen(auswahlgrenzen(), 1e9, 1e9, -1e9, -1e9);
    // Part-mark extents take the point unfiltered: for Unendlich, teilmarkenmaxx becomes infinity
    // while teilmarkenminx stays 1e9.
    EXPECT_EQ(teilmarkenminx, std::min(f.x, 1e9));
    EXPECT_EQ(teilmarkenmaxx, std::max(f.x, -1e9));
}

INSTANTIATE_TEST_SUITE_P(Faelle, Punkte, ::testing::ValuesIn(punktfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Auswahlzustand, NanWirdUebersprungen)
{
    auswahl_aktualisieren();
    // A NaN in either coordinate leaves all four bounds unchanged, because no comparison with NaN
    // narrows them.
    auswahlgrenzen_erweitern(std::nan(""), 1);
    erwarte_grenzen(auswahlgrenzen(), 1e9, 1e9, -1e9, -1e9);
}

struct Teilmarkenfall {
    const char *name;
    int teilverschieben;
    int vorhanden, bereich;
};

// Without teilverschieben, part-marked objects do not count as a selection, so the area commands
// stay off.
const Teilmarkenfall teilmarkenfaelle[] = {
    {"MitTeilverschieben", 1, 1, 1},
    {"OhneTeilverschieben", 0, 0, 0},
};

class Teilmarken : public AuswahlTest, public ::testing::WithParamInterface<Teilmarkenfall> {};

// One part-marked line, not selected. Its points (10, 20)–(30, 40) always go into the part-mark
// extents and never into the selection extents, whether or not they count as a selection.
TEST_P(Teilmarken, TeilmarkiertAlsAuswahl)
{
    const Teilmarkenfall &f = GetParam();
    const int32_t i = neue_linie(10, 20, 30, 40);
    teilmarke_setzen(i, 1);
    teilverschieben = uint8_t(f.teilverschieben);
    auswahl_aktualisieren();
    EXPECT_EQ(teilmarkenvorhanden, 1);
    EXPECT_EQ(auswahlvorhanden, f.vorhanden);
    EXPECT_EQ(aufgerufen("bereichsfunktionen_aktiv"), f.bereich);
    EXPECT_EQ(teilmarkenminx, 10);
    EXPECT_EQ(teilmarkenmaxy, 40);
    EXPECT_GT(auswahlminx, auswahlmaxx);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Teilmarken, ::testing::ValuesIn(teilmarkenfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

// Extents and content flags by kind; the arc from 30° to 60° about (100, 100), radius 10.
struct Artgrenzenfall {
    const char *name;
    // Builds the object inside the running test and returns its number; the table itself holds no
    // objects.
    std::function<int32_t()> anlegen;
    Grenzen grenzen;
    // Cases with trigonometry use 1e-6; the others use exact values with 1e-9.
    double toleranz;
    int fuellung, schraffur, verlauf, fliesstext;
};

// c30 ≈ 8.660 and s30 = 5. The arc's ends sit at (100 + c30, 100 − s30) and (100 + s30, 100 −
// c30): y decreases as the angle grows, giving x 105–108.66 and y 91.34–95.
const double c30 = 10 * std::cos(std::numbers::pi / 6), s30 = 10 * std::sin(std::numbers::pi / 6);

// Built on first call, so the Range below can read the size while tests are being registered.
const std::vector<Artgrenzenfall> &artgrenzenfaelle()
{
    static const std::vector<Artgrenzenfall> faelle = {
        {"Linie", [] { return neue_linie(3, 9, 1, 2); }, {1, 2, 3, 9}, 1e-9, 0, 0, 0, 0},
        {"BitmapVierteEcke", [] { return neue_bitmap(10, 10, 20, 15, 5, 20); },
         {5, 10, 20, 25}, 1e-9, 0, 0, 0, 0},
        {"OffenerBogen", [] { return neuer_bogen(100, 100, 10, 30, 60, 1); },
         {100 + s30, 100 - c30, 100 + c30, 100 - s30}, 1e-6, 0, 0, 0, 0},
        {"GefuellterBogenMitMitte", [] { return neuer_bogen(100, 100, 10, 30, 60, -1); },
         {100, 100 - c30, 100 + c30, 100}, 1e-6, 1, 0, 0, 0},
        {"Polygon", [] { return neues_polygon({{0, 0}, {4, -2}, {1, 7}}); }, {0, -2, 4, 7}, 1e-9,
         0, 0, 0, 0},
        {"GefuelltesPolygonMitSchraffur",
         [] {
             // Filled (-1) with a named hatch, so both the fill and the hatch flags are expected.
             const int32_t i = neues_polygon({{0, 0}, {4, 0}, {4, 4}}, -1);
             schraffurname_setzen(i, QStringLiteral("Beton"));
             return i;
         },
         {0, 0, 4, 4}, 1e-9, 1, 1, 0, 0},
        {"Verlauf",
         [] {
             // The gradient and spline helpers take their points from the shared point list, which
             // must be filled first.
             punktlistex[0] = 1, punktlistey[0] = 1, punktlistex[1] = 5, punktlistey[1] = 1;
             punktlistex[2] = 5, punktlistey[2] = 6;
             punktanzahl = 3;
             verlauf_anlegen(1, 0, 0, 0, 0);
             undozustand_setzen(objektanzahl, 1);
             return objektanzahl;
         },
         {1, 1, 5, 6}, 1e-9, 0, 0, 1, 0},
        // A selected spline widens by its control points.
        {"Spline",
         [] {
             punktlistex[0] = 0, punktlistey[0] = 0, punktlistex[1] = 5, punktlistey[1] = 10;
             punktlistex[2] = 10, punktlistey[2] = 0;
             punktanzahl = 3;
             spline_anlegen(0);
             undozustand_setzen(objektanzahl, 1);
             return objektanzahl;
         },
         {0, 0, 10, 10}, 1e-9, 0, 0, 0, 0},
        // The curve the renderer draws: its ends, and its top short of the control polygon.
        {"Bezier",
         [] {
             // Control points (100, 100), (100, 110), (110, 110), (110, 100). The expected top is
             // 109.921875, below the 110 of the control polygon.
             bezier_anlegen(0, 100, 100, 100, 110, 110, 110, 110, 100);
             undozustand_setzen(objektanzahl, 1);
             return objektanzahl;
         },
         {100, 100, 110, 109.921875}, 1e-6, 0, 0, 0, 0},
        {"GruppenmarkenOhnePunkte", [] { return neuer_gruppenanfang(); }, {1e9, 1e9, -1e9, -1e9},
         0, 0, 0, 0, 0},
    };
    return faelle;
}

class Artgrenzen : public AuswahlTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(Artgrenzen, PunkteUndInhalt)
{
    const Artgrenzenfall &f = artgrenzenfaelle()[GetParam()];
    auswaehlen({f.anlegen()});
    auswahl_aktualisieren();
    const Grenzen g = auswahlgrenzen();
    EXPECT_NEAR(g.minx, f.grenzen.minx, f.toleranz);
    EXPECT_NEAR(g.miny, f.grenzen.miny, f.toleranz);
    EXPECT_NEAR(g.maxx, f.grenzen.maxx, f.toleranz);
    EXPECT_NEAR(g.maxy, f.grenzen.maxy, f.toleranz);
    EXPECT_EQ(auswahlmitfuellung, f.fuellung);
    EXPECT_EQ(auswahlmitschraffur, f.schraffur);
    EXPECT_EQ(auswahlmitverlauf, f.verlauf);
    EXPECT_EQ(auswahlmitfliesstext, f.fliesstext);
    // A plain update must leave nurvermessen at 0.
    EXPECT_EQ(nurvermessen, 0);
}

INSTANTIATE_TEST_SUITE_P(Arten, Artgrenzen, ::testing::Range(size_t(0), artgrenzenfaelle().size()),
                         [](const auto &info) {
                             return std::string(artgrenzenfaelle()[info.param].name);
                         });

// Dimensions by sub-kind: p1 (0, 0), p2 (10, 0), p3 (10, 5), p4 (0, 5).
struct Bemassungsfall {
    const char *name;
    uint8_t unterart;
    // Extents after auswahl_aktualisieren and after auswahlgrenzen_berechnen. The two differ for
    // sub-kinds 12 and 14.
    Grenzen aktualisieren, berechnen;
    double toleranz;
};

// Sub-kind 14: the arc about p1 from the direction of p2 (0°) round to that of p3 (333.4°,
// below p1), radius |p4 - p1| = 5, so nearly the whole circle.
const Bemassungsfall bemassungsfaelle[] = {
    {"Linear7", 7, {0, 0, 10, 5}, {0, 0, 10, 5}, 1e-9},
    {"Hinweis8", 8, {0, 0, 10, 5}, {0, 0, 10, 5}, 1e-9},
    // The record's style is all zeros: a text height of 0 gives the number a 1-pixel font,
    // whose box still widens the extents. Angle with symbol: vertex (0, 0), radius 0.
    {"Winkel10", 10, {0, -1, 2.2, 0.1}, {0, -1, 2.2, 0.1}, 1e-9},
    // Level mark: symbol of half-width 2 at (0, 5) pointing up, label above it.
    {"Kote12", 12, {-2, 0, 10, 5}, {0, 0, 10, 5}, 1e-9},
    // Linear: the line p1 p2 and the number box above it.
    {"Allgemein3", 3, {0, -1.1, 10, 0}, {0, -1.1, 10, 0}, 1e-9},
    {"Winkelbogen14", 14, {-5, -5, 5, 5}, {-6.1665717103356776, -2.5693922103260745, 10, 0}, 0.01},
};

class Bemassung : public AuswahlTest, public ::testing::WithParamInterface<Bemassungsfall> {};

TEST_P(Bemassung, PunkteNachUnterart)
{
    const Bemassungsfall &f = GetParam();
    // The dimension record needs a free slot in its own list before an object can refer to it.
    const int32_t platz = bemassungsliste.freien_platz_suchen();
    auto d = std::make_unique<tmessdaten>();
    d->x1 = 0, d->y1 = 0, d->x2 = 10, d->y2 = 0, d->x3 = 10, d->y3 = 5, d->x4 = 0, d->y4 = 5;
    d->art = f.unterart;
    // The list takes ownership of the record; d is empty after the move.
    bemassungsliste.einsetzen(platz, std::move(d));
    // Adds a drawing object of kind dimension pointing at that slot; it becomes object
    // objektanzahl.
    objekt_platzieren(art_bemassung, platz);
    undozustand_setzen(objektanzahl, 1);
    auswaehlen({objektanzahl});
    auswahl_aktualisieren();
    const Grenzen a = auswahlgrenzen();
    EXPECT_NEAR(a.minx, f.aktualisieren.minx, f.toleranz);
    EXPECT_NEAR(a.miny, f.aktualisieren.miny, f.toleranz);
    EXPECT_NEAR(a.maxx, f.aktualisieren.maxx, f.toleranz);
    EXPECT_NEAR(a.maxy, f.aktualisieren.maxy, f.toleranz);
    // The narrower routine runs on the same selection. For Kote12 it drops the symbol's -2, and
    // for Winkelbogen14 it gives a box other than the full circle.
    auswahlgrenzen_berechnen();
    erwarte_grenzen(auswahlgrenzen(), f.berechnen.minx, f.berechnen.miny, f.berechnen.maxx,
                    f.berechnen.maxy);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Bemassung, ::testing::ValuesIn(bemassungsfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Auswahlzustand, BogenlaengeUmDenSchnittDerSchenkel)
{
    // Legs p1-p2 along y = 0 and p3-p4 along x = 0 meet in S = (0, 0); p1 at 0°, p3 at 90°.
    const int32_t platz = bemassungsliste.freien_platz_suchen();
    auto d = std::make_unique<tmessdaten>();
    // Both legs point away from S, so the arc runs from p1's direction to p3's through the quarter
    // where x ≥ 0 and y ≤ 0.
    d->x1 = 10, d->y1 = 0, d->x2 = 20, d->y2 = 0, d->x3 = 0, d->y3 = -10, d->x4 = 0, d->y4 = -20;
    d->art = 11;
    bemassungsliste.einsetzen(platz, std::move(d));
    objekt_platzieren(art_bemassung, platz);
    undozustand_setzen(objektanzahl, 1);
    auswaehlen({objektanzahl});
    auswahl_aktualisieren();
    // Radius |p4 - S| = 20: the samples reach (20·cos 45°, -20·sin 45°) and beyond.
    EXPECT_NEAR(auswahlminx, 0, 1e-9);
    EXPECT_NEAR(auswahlmaxx, 20, 1e-9);
    // The bottom comes from sampled arc points, hence the 0.01 tolerance.
    EXPECT_NEAR(auswahlminy, -20, 0.01);
    EXPECT_NEAR(auswahlmaxy, 0, 1e-9);
}

TEST_F(Auswahlzustand, GruppengrenzenAusLebendenMitgliedern)
{
    const int32_t b = neuer_gruppenanfang();
    neue_linie(0, 0, 10, 10);
    const int32_t tot = neue_linie(-50, -50, 100, 100);
    // The deleted line (-50, -50)–(100, 100) would widen the frame if it were counted.
    undozustand_setzen(tot, -1);
    neuer_gruppenanfang();
    neue_linie(20, 5, 30, 6);
    neues_gruppenende();
    neues_gruppenende();
    // A line after the group's end must stay out of its frame.
    neue_linie(500, 500, 600, 600);
    // Presets the selection extents to prove the group pass leaves them alone.
    auswahlminx = 1, auswahlminy = 2, auswahlmaxx = 3, auswahlmaxy = 4;
    gruppengrenzen_berechnen(b);
    double x1, y1, x2, y2;
    // The frame joins the live line (0, 0)–(10, 10) with the nested group's (20, 5)–(30, 6),
    // giving (0, 0)–(30, 10).
    gruppenrahmen(b, x1, y1, x2, y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(x2, 30);
    EXPECT_EQ(y2, 10);
    erwarte_grenzen(auswahlgrenzen(), 1, 2, 3, 4);
    EXPECT_EQ(nurvermessen, 0);
}

TEST_F(Auswahlzustand, OffeneGruppeSchreibtNichts)
{
    const int32_t b = neuer_gruppenanfang();
    neue_linie(0, 0, 10, 10);
    double x1, y1, x2, y2;
    // Reads the frame before the pass, to compare it afterwards.
    gruppenrahmen(b, x1, y1, x2, y2);
    // The group has no end marker, so the pass must not write its frame.
    gruppengrenzen_berechnen(b);
    double n1, m1, n2, m2;
    gruppenrahmen(b, n1, m1, n2, m2);
    EXPECT_EQ(n1, x1);
    EXPECT_EQ(n2, x2);
    gruppengrenzen_berechnen(objektanzahl + 5); // beyond the drawing: nothing happens
}

TEST_F(Auswahlzustand, GrenzenBerechnenMitMetafile)
{
    metafile_anlegen(0, QByteArray("meta"), 1, 1, 5, 1, 1, 4);
    undozustand_setzen(objektanzahl, 1);
    auswaehlen({objektanzahl});
    // Only the narrower routine is called here, with no prior update.
    auswahlgrenzen_berechnen();
    EXPECT_EQ(auswahlmitmetafile, 1);
    EXPECT_EQ(auswahlbild, 1);
    // Corners (1, 1), (5, 1), (1, 4) and the implied fourth, (5, 4).
    erwarte_grenzen(auswahlgrenzen(), 1, 1, 5, 4);
    auswahl_aktualisieren();
    // The full update resets the metafile flag.
    EXPECT_EQ(auswahlmitmetafile, 0); // only the narrower routine sets it
}

TEST_F(Auswahlzustand, BearbeitungsgrenzenAusPunkten)
{
    // Fence points are stored in pixels and scaled by this size.
    pixelgroesse = 0.5;
    zaunpunktex = {0, 10, 30, 99};
    zaunpunktey = {0, 20, 4, 99};
    zaunpunktanzahl = 2;
    // The selected object is a filled target for the fill flag; its own points do not enter the
    // extents.
    gefundenesobjekt = neues_polygon({{0, 0}, {1, 1}, {1, 0}});
    // Only fence entries 1 to zaunpunktanzahl are read, each times 0.5. With a count of 2, (10,
    // 20) and (30, 4) become (5, 10) and (15, 2), and entry 0 is skipped.
    bearbeitungsgrenzen_berechnen();
    erwarte_grenzen(auswahlgrenzen(), 5, 2, 15, 10);
    EXPECT_EQ(auswahlmitfuellung, 1);
    // Reading stops at the fourth stored entry; (99, 99) becomes (49.5, 49.5).
    zaunpunktanzahl = 10; // more than there are: only the points there are
    bearbeitungsgrenzen_berechnen();
    erwarte_grenzen(auswahlgrenzen(), 5, 2, 49.5, 49.5);
    zaunpunktanzahl = 0;
    gefundenesobjekt = 0;
    bearbeitungsgrenzen_berechnen();
    // With no points the sentinels here are ±1e6, not the ±1e9 of the selection routines.
    erwarte_grenzen(auswahlgrenzen(), 1e6, 1e6, -1e6, -1e6);
}

// ---- Deselect ----------------------------------------------------------------------------------

struct Abwahlfall {
    const char *name;
    bool auswahl;
    int werkzeug, farbmodus, zaun;
    // Whether the deselect calls Figurzeichnen once.
    bool neuzeichnen;
};

// A redraw needs a selection, and it is skipped for tools 1 and 720 and for colour mode 3. A fence
// alone, with nothing selected, gives none.
const Abwahlfall abwahlfaelle[] = {
    {"MitAuswahl", true, 0, 0, 0, true},
    {"NichtsAusgewaehlt", false, 0, 0, 1, false},
    {"Linienwerkzeug", true, 1, 0, 0, false},
    {"Wandwerkzeug", true, 720, 0, 0, false},
    {"NichtEinfaerben", true, 0, 3, 0, false},
    {"Blau", true, 100, 2, 1, true},
};

class Abwahl : public AuswahlTest, public ::testing::WithParamInterface<Abwahlfall> {};

TEST_P(Abwahl, BytesLeerUndNeuzeichnenNachBedarf)
{
    const Abwahlfall &f = GetParam();
    const int32_t i = neue_linie(100, 200, 300, 401);
    // Pixel size 2 halves the coordinates when the redraw region is computed.
    pixelgroesse = 2;
    if (f.auswahl)
        auswaehlen({i});
    // Marks the last slot, index objektkapazitaet, so the check below covers the whole range
    // including it.
    teilmarken[size_t(objektkapazitaet)] = 1;
    auswahlmarken[size_t(objektkapazitaet)] = 1;
    werkzeugcode = TWerkzeugcode(f.werkzeug);
    markierungsfarbmodus = uint8_t(f.farbmodus);
    zaungezeichnet = zaunaktiv = uint8_t(f.zaun);
    zaunpunktanzahl = 4;
    gefundenesobjekt = zweitesobjekt = 1;
    aenderungswerkzeug = 130;
    palettenklickmerker = ebenenverschiebemodus = 1;
    // Drops the calls made while the objects were being set up, so only the deselect's calls are
    // counted.
    aufrufe.clear();

    alles_abwaehlen();

    EXPECT_EQ(aufgerufen("Figurzeichnen"), f.neuzeichnen ? 1 : 0);
    // The fence and its markers go with the selection.
    EXPECT_EQ(zaungezeichnet, 0);
    EXPECT_EQ(zaunaktiv, 0);
    // The selection commands end disabled.
    ASSERT_GE(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[aufrufe.size() - 2], QStringLiteral("bereichsfunktionen_inaktiv"));
    EXPECT_EQ(aufrufe.back(), QStringLiteral("bitmapfunktionen_inaktiv"));
    for (int32_t k = 0; k <= objektkapazitaet; ++k) {
        ASSERT_EQ(auswahlmarken[size_t(k)], 0) << k;
        ASSERT_EQ(teilmarken[size_t(k)], 0) << k;
    }
    if (f.auswahl) {
        // The region is the extents in pixels, rounded and widened by 10. For the line (100,
        // 200)–(300, 401): 50 − 10 = 40, 100 − 10 = 90, 150 + 10 = 160, and 200 + 10 = 210.
        EXPECT_EQ(teilneuzeichnen, 1);
        EXPECT_EQ(neuzeichnenlinks, 40);
        EXPECT_EQ(neuzeichnenoben, 90);
        EXPECT_EQ(neuzeichnenrechts, 160);
        EXPECT_EQ(neuzeichnenunten, 210); // round(200.5) = 200
    } else {
        EXPECT_EQ(teilneuzeichnen, 0);
    }
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(gefundenesobjekt, 0);
    EXPECT_EQ(zweitesobjekt, 0);
    EXPECT_EQ(zaunaktiv, 0);
    EXPECT_EQ(zaungezeichnet, 0);
    EXPECT_EQ(zaunpunktanzahl, 0);
    // -1 is what the deselect writes for no pending change tool.
    EXPECT_EQ(aenderungswerkzeug, -1);
    EXPECT_EQ(palettenklickmerker, 0);
    EXPECT_EQ(ebenenverschiebemodus, 0);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Abwahl, ::testing::ValuesIn(abwahlfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Auswahlzustand, NeuzeichenbereichMitRahmenUndTeilmarken)
{
    auswaehlen({neue_linie(100, 100, 200, 200)});
    teilmarke_setzen(neue_linie(50, 150, 60, 160), 1);
    // The region still covers 80–300 by 90–400, so the corners are sorted before use.
    auswahlrechteck = {300, 400, 80, 90}; // as dragged, not sorted
    rahmenanzeigen = teilverschieben = 1;
    // Each bound comes from a different source: left 50 − 10 = 40 from the part-marked line, top
    // 90 − 10 = 80, right 300 + 10 = 310 and bottom 400 + 10 = 410 from the rectangle.
    alles_abwaehlen();
    EXPECT_EQ(neuzeichnenlinks, 40);
    EXPECT_EQ(neuzeichnenoben, 80);
    EXPECT_EQ(neuzeichnenrechts, 310);
    EXPECT_EQ(neuzeichnenunten, 410);
}

TEST_F(Auswahlzustand, LeereAusdehnungLaeuftNichtUeber)
{
    // A selection of texts only has empty extents: ±1e9 at a tiny pixel size must not wrap.
    pixelgroesse = 0.001;
    auswaehlen({neuer_text()});
    alles_abwaehlen();
    // Left stays above right, so the empty extents did not turn into a valid region.
    EXPECT_GT(neuzeichnenlinks, neuzeichnenrechts);
}

struct Aufhebenfall {
    const char *name;
    int werkzeug;
    int zweites;
};

// Only tool 101 keeps the second object across the deselect; other tools clear it to 0.
const Aufhebenfall aufhebenfaelle[] = {
    {"Trimmen101BehaeltZweites", 101, 7},
    {"SonstWeg", 102, 0},
};

class Aufheben : public AuswahlTest, public ::testing::WithParamInterface<Aufhebenfall> {};

TEST_P(Aufheben, OhneNeuzeichnen)
{
    const Aufhebenfall &f = GetParam();
    auswaehlen({neue_linie(0, 0, 5, 5)});
    werkzeugcode = TWerkzeugcode(f.werkzeug);
    zweitesobjekt = 7;
    gefundenesobjekt = 1;
    ebenenverschiebemodus = 1;
    aufrufe.clear();
    // Clears the selection marks and gefundenesobjekt, but unlike alles_abwaehlen it triggers no
    // redraw.
    auswahl_aufheben();
    EXPECT_EQ(aufgerufen("Figurzeichnen"), 0);
    EXPECT_EQ(aufgerufen("bereichsfunktionen_inaktiv"), 1);
    EXPECT_EQ(teilneuzeichnen, 0);
    EXPECT_EQ(zweitesobjekt, f.zweites);
    EXPECT_EQ(gefundenesobjekt, 0);
    EXPECT_EQ(auswahlmarke(1), 0);
    EXPECT_EQ(ebenenverschiebemodus, 1); // left as it is
}

INSTANTIATE_TEST_SUITE_P(Faelle, Aufheben, ::testing::ValuesIn(aufhebenfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Auswahlzustand, GesperrteMenuesBleiben)
{
    // Each flag is set alone. While it is set, none of the four routines may disable the menus,
    // and it is cleared again before the next round.
    for (uint8_t *schalter : {&beschaeftigt, &importlaeuft, &gruppenendebenannt}) {
        *schalter = 1;
        aufrufe.clear();
        auswahl_aufheben();
        alles_abwaehlen();
        auswaehlen({});
        auswahl_aktualisieren();
        EXPECT_EQ(aufgerufen("bereichsfunktionen_inaktiv"), 0);
        EXPECT_EQ(aufgerufen("bitmapfunktionen_inaktiv"), 0);
        *schalter = 0;
    }
}

// ---- Select all ----------------------------------------------------------------------------------

TEST_F(Auswahlzustand, AllesAuswaehlenLaesstGeloeschteAus)
{
    for (int k = 0; k < 10; ++k)
        neue_linie(k, 0, k + 1, 1);
    // Objects 8–10 are deleted.
    for (int32_t i = 8; i <= 10; ++i)
        undozustand_setzen(i, -1);
    // Undo state 2 is not live at step 1, so object 5 is skipped too.
    undozustand_setzen(5, 2); // undone: not live at step 1
    alles_auswaehlen();
    EXPECT_EQ(auswahlvorhanden, 1);
    for (int32_t i = 1; i <= 10; ++i)
        EXPECT_EQ(auswahlmarke(i), (i <= 7 && i != 5) ? 1 : 0) << i;
    // Outside an import, select-all clears the frame once.
    EXPECT_EQ(aufgerufen("rahmenloeschen"), 1);
}

TEST_F(Auswahlzustand, AllesAuswaehlenImImport)
{
    for (int k = 0; k < 110; ++k)
        neue_linie(k, 0, k + 1, 1);
    // Object 3 is selected before the import starts and must stay selected.
    auswaehlen({3});
    importlaeuft = 1;
    // During an import, only objects after number 100 are added to the selection, still skipping
    // deleted ones such as 105.
    objektanzahlvorimport = 100;
    undozustand_setzen(105, -1);
    alles_auswaehlen();
    for (int32_t i = 1; i <= 110; ++i)
        EXPECT_EQ(auswahlmarke(i), (i == 3 || (i > 100 && i != 105)) ? 1 : 0) << i;
    EXPECT_EQ(aufgerufen("rahmenloeschen"), 0);
}

TEST_F(Auswahlzustand, AllesAuswaehlenOhneElemente)
{
    // An empty drawing leaves the selection absent and makes no calls at all.
    alles_auswaehlen();
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_TRUE(aufrufe.empty());
}

// ---- Removal ---------------------------------------------------------------------------------------

TEST_F(Auswahlzustand, EntfernenSchliesstDieLuecken)
{
    // A snapshot of each object's stored data, to check it after the objects shift down.
    struct Alt {
        TObjektart art;
        int32_t platz;
        uint8_t fix;
        TUndomarke zustand, partner;
    };
    // Index 0 is unused, so old numbers 1–10 index it directly.
    std::vector<Alt> alt(11);
    for (int k = 1; k <= 10; ++k) {
        // Objects 3, 6 and 9 are texts, and the rest are lines.
        const int32_t i = k % 3 == 0 ? neuer_text() : neue_linie(k, 0, k, 1);
        fixiermarke_setzen(i, uint8_t(k % 2));
        // Undo states k and -k are distinct, so each moved object can be recognised by its values.
        undozustand_setzen(i, TUndomarke(k));
        undotauschzustand_setzen(i, TUndomarke(-k));
        alt[size_t(k)] = {objektart(i), datensatznummern[size_t(i)], fixiermarke(i),
                          undozustand(i), undotauschzustand(i)};
    }
    // Saves the text slot of object 3, to check that it is freed.
    const int32_t textplatz = datensatznummern[3];
    auswaehlen({3, 4, 7});
    auswahl_entfernen();
    ASSERT_EQ(objektanzahl, 7);
    EXPECT_EQ(objektanzahlgesamt, 7);
    // The survivors in their old order: each one moves down into the gap while keeping all of its
    // data.
    const int vorher[] = {1, 2, 5, 6, 8, 9, 10};
    for (int32_t i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        const Alt &a = alt[size_t(vorher[i - 1])];
        EXPECT_EQ(objektart(i), a.art);
        EXPECT_EQ(datensatznummern[size_t(i)], a.platz);
        EXPECT_EQ(fixiermarke(i), a.fix);
        EXPECT_EQ(undozustand(i), a.zustand);
        EXPECT_EQ(undotauschzustand(i), a.partner);
        EXPECT_EQ(auswahlmarke(i), 0);
    }
    // The four slots freed at the end are reset to kind 0.
    for (int32_t i = 8; i <= 11; ++i)
        EXPECT_EQ(objektart(i), 0) << i;
    // The text at 3 gave its slot back.
    EXPECT_EQ(textliste[textplatz], nullptr);
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(beschaeftigt, 0);
}

TEST_F(Auswahlzustand, PolygonEntfernenGibtPlatzFrei)
{
    const int32_t p = neues_polygon({{0, 0}, {1, 0}, {1, 1}});
    const int32_t platz = datensatznummern[size_t(p)];
    neues_polygon({{0, 0}, {2, 0}, {2, 2}});
    auswaehlen({p});
    auswahl_entfernen();
    EXPECT_EQ(polygonliste[platz], nullptr);
    // The next polygon reuses the freed slot.
    const int32_t neu = neues_polygon({{5, 5}, {6, 5}, {6, 6}});
    EXPECT_EQ(datensatznummern[size_t(neu)], platz);
}

struct Einzelfall {
    const char *name;
    int32_t nummer;
    int32_t anzahl_danach;
};

// Only numbers from 1 to objektanzahl remove an object; 0, 4 and -2 leave all three in place.
const Einzelfall einzelfaelle[] = {
    {"Erstes", 1, 2}, {"Letztes", 3, 2}, {"Null", 0, 3}, {"Dahinter", 4, 3}, {"Negativ", -2, 3},
};

class Einzelentfernen : public AuswahlTest, public ::testing::WithParamInterface<Einzelfall> {};

TEST_P(Einzelentfernen, NurGueltigeNummern)
{
    const Einzelfall &f = GetParam();
    for (int k = 1; k <= 3; ++k)
        neue_linie(k, 0, k, 1);
    objekt_entfernen(f.nummer);
    EXPECT_EQ(objektanzahl, f.anzahl_danach);
    EXPECT_EQ(objektanzahlgesamt, f.anzahl_danach);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Einzelentfernen, ::testing::ValuesIn(einzelfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Auswahlzustand, LeerenMitEinfuegemarkeGibtAllesFrei)
{
    for (int k = 1; k <= 5; ++k)
        neue_linie(k, 0, k, 1);
    neues_polygon({{0, 0}, {1, 0}, {1, 1}});
    // With the count set below the six existing objects, clearing must still free all of them and
    // reset the fix mark of object 6, which lies past the count.
    objektanzahl = 2; // insert mark
    fixiermarke_setzen(6, 1);
    zeichnung_leeren();
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_EQ(objektanzahlgesamt, 0);
    EXPECT_EQ(linienliste.belegte() + polygonliste.belegte(), 0);
    EXPECT_EQ(fixiermarke(6), 0);
}

TEST_F(Auswahlzustand, FreigebenLeererPlatzTutNichts)
{
    const int32_t i = neue_linie(0, 0, 1, 1);
    // The second call finds the slot empty and does nothing.
    objektdaten_freigeben(i);
    objektdaten_freigeben(i);
    // Numbers 0 and objektkapazitaet + 1 lie outside the table and are ignored.
    objektdaten_freigeben(0);
    objektdaten_freigeben(objektkapazitaet + 1);
    EXPECT_EQ(linienliste[datensatznummern[size_t(i)]], nullptr);
}

} // namespace
