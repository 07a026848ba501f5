// The tool buttons of the guide-line, construction, tool, origin, zoom and freehand panels and
// the group buttons, pressed on the real main form: the code, the variant options, the group
// memory, the help topic and hint, the option panels shown; context help changes nothing.
#include "dialoghelfer.h"
#include "oberflaechentest.h"

#include "editing/auswahl.h"
#include "kernel/bemassungsstil.h"
#include "kernel/werkzeugoptionen.h"
#include "palettes/werkzeugknoepfe.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "tools/bemassungswerkzeuge.h"
#include "tools/figurwerkzeuge.h"
#include "kernel/werkzeugzustand.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QAction>
#include <QImage>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Fixture over the main form whose help opener is replaced, so a help topic is recorded in gezeigt
// instead of being shown.
class WerkzeugknoepfeTest : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        hilfeoeffner_setzen([this](int thema, const QString &) { gezeigt.push_back(thema); });
    }
    // The opener captures this fixture, so it must be unset before the fixture goes away.
    void TearDown() override
    {
        hilfeoeffner_setzen(nullptr);
        OberflaechenTest::TearDown();
    }
    // Returns false for a missing element as well as a hidden one, so a wrong name cannot pass as
    // shown.
    bool zu_sehen(const char *name) const
    {
        const QWidget *w = element(name);
        return w && !w->isHidden();
    }
    // Help mode is read as the checked state of ToolButton50.
    bool hilfemodus() const
    {
        const auto *b = element<QAbstractButton>("ToolButton50");
        return b && b->isChecked();
    }
    void hilfemodus_ein() { element<QAbstractButton>("ToolButton50")->setChecked(true); }
    std::vector<int> gezeigt;
};

// One tool button: the group button that opens its tool bar, its tool tip, its Tag (which becomes
// the help topic), the expected code, the group memory it writes, an optional setup and the check
// of the options it sets.
struct Zeile {
    const char *gruppe, *knopf, *hinweis;
    int tag, code;
    int32_t *gedaechtnis; // null: no group memory
    std::function<void()> vorher;       // options to the opposite value
    std::function<bool()> optionen;     // the options the row sets
    std::vector<const char *> gezeigt;  // option panels shown after the click
    std::vector<const char *> verborgen;
};

// True when the origin flag is k and the raster-origin flag is r.
bool ursprung(int k, int r) { return koordinatenursprungsetzen == k && ursprungsetzen == r; }

// The option panels of a group that a row does not show.
std::vector<const char *> ausser(const std::vector<const char *> &alle, const std::vector<const char *> &gezeigt)
{
    std::vector<const char *> rest;
    for (const char *f : alle)
        if (std::find(gezeigt.begin(), gezeigt.end(), std::string_view(f)) == gezeigt.end())
            rest.push_back(f);
    return rest;
}

const std::vector<Zeile> &zeilen()
{
    // Built once in a static and shared by the tests that walk every row, so row setups must not
    // rely on anything that changes between tests.
    static const std::vector<Zeile> z = [] {
        std::vector<Zeile> t;
        const auto keine = [] { return true; };
        // Guide lines: the segment/endless choice is for the straight ones.
        int32_t *h = &gruppenwerkzeug_hilfslinien;
        const char *hg = "Toolbutton160";
        const std::vector<const char *> hfelder = {"winkelpanel", "Teilerpanel", "Anzahlpanel", "Abstandpanel"};
        // Every guide-line row expects RadioButton1 and RadioButton2 enabled exactly when the code
        // is at most 809; so 800..809 enable them and 810..812 grey them out.
        const auto hilfslinie = [&](const char *knopf, const char *hinweis, int tag, int code,
                                    std::vector<const char *> gezeigt) {
            const std::vector<const char *> verborgen = ausser(hfelder, gezeigt);
            const bool gerade = code <= 809;
            t.push_back({hg, knopf, hinweis, tag, code, h, {}, [gerade] {
                             const auto *r1 = qobject_cast<QWidget *>(bedienelement(QStringLiteral("RadioButton1")));
                             const auto *r2 = qobject_cast<QWidget *>(bedienelement(QStringLiteral("RadioButton2")));
                             return r1 && r2 && r1->isEnabled() == gerade && r2->isEnabled() == gerade;
                         },
                         gezeigt, verborgen});
        };
        hilfslinie("ToolButton40", "Beliebige Hilfslinie ziehen", 1251, 802, {});
        hilfslinie("ToolButton38", "Vertikale Hilfslinie ziehen", 1252, 801, {});
        hilfslinie("ToolButton39", "Horizontale Hilfslinie ziehen", 1253, 800, {});
        hilfslinie("ToolButton41", "Parallele Hilfslinie ziehen", 1254, 805, {});
        hilfslinie("ToolButton42", "Parallele Hilfslinie ziehen (Abstand fest)", 1255, 807, {"Abstandpanel"});
        hilfslinie("ToolButton179", "Winkelhalbierende Hilfslinie", 1259, 809, {});
        hilfslinie("ToolButton78", "Mittige Hilfslinie ziehen", 1256, 806, {"Teilerpanel", "Anzahlpanel"});
        hilfslinie("ToolButton43", "Senkrechte Hilfslinie ziehen", 1257, 803, {});
        hilfslinie("ToolButton51", "Winklige Hilfslinie ziehen", 1258, 804, {"winkelpanel"});
        hilfslinie("ToolButton180", "Runde Hilfslinie", 1260, 810, {});
        hilfslinie("ToolButton181", "Konzentrische  Hilfslinie", 1261, 811, {});
        hilfslinie("ToolButton182", "Konzentrische Hilfslinie (Abstand fest)", 1262, 812, {"Abstandpanel"});

        // Constructions.
        int32_t *k = &gruppenwerkzeug_konstruieren;
        const char *kg = "Toolbutton165";
        const std::vector<const char *> kfelder = {"Winkelpanel2", "Teilerpanel2", "Anzahlpanel2", "Abstandpanel2"};
        const auto konstruktion = [&](const char *knopf, const char *hinweis, int tag, int code,
                                      std::vector<const char *> gezeigt) {
            // Construction rows need no setup and no option check; only their option panels are
            // checked.
            t.push_back({kg, knopf, hinweis, tag, code, k, {}, keine, gezeigt, ausser(kfelder, gezeigt)});
        };
        konstruktion("ToolButton53", "Lot fällen", 1401, 200, {});
        konstruktion("ToolButton121", "Winkel konstruieren", 1402, 209, {"Winkelpanel2"});
        konstruktion("ToolButton54", "Parallele zu einer Linie", 1403, 201, {});
        konstruktion("ToolButton55", "Parallele zu einer Linie (Abstand fest)", 1404, 208, {"Abstandpanel2"});
        konstruktion("ToolButton56", "Linie zum Parallelogramm erweitern", 1405, 204, {});
        konstruktion("ToolButton116", "Winkelhalbierende konstruieren", 1406, 212, {});
        konstruktion("ToolButton120", "Mittige Linie konstruieren", 1407, 210, {"Teilerpanel2", "Anzahlpanel2"});
        konstruktion("ToolButton61", "Konzentrischer Kreis/Bogen", 1408, 206, {});
        konstruktion("ToolButton183", "Konzentrischer Bogen (Abstand fest)", 1413, 213, {"Abstandpanel2"});
        konstruktion("ToolButton60", "Bogen zum Vollkreis erweitern", 1409, 125, {});
        konstruktion("ToolButton57", "Tangente an einen Kreis", 1410, 202, {});
        konstruktion("ToolButton58", "Tangente an zwei Kreise", 1411, 203, {});
        konstruktion("ToolButton59", "Tangentialer Bogen an zwei Kreise", 1412, 205, {});

        // Tool functions.
        int32_t *w = &gruppenwerkzeug_werkzeuge;
        const char *wg = "Toolbutton166";
        // Returns a check for the two trim flags; trim_vorher sets them to 7 first, so a row
        // passes only if the click writes both.
        const auto trimm = [](int beide, int mehrere) {
            return [beide, mehrere] { return beidetrimmen == beide && mehrfachtrimmen == mehrere; };
        };
        const auto trimm_vorher = [] {
            beidetrimmen = 7;
            mehrfachtrimmen = 7;
            trimmlinienanzahl = 5;
        };
        // ToolButton88 and ToolButton89 share tag 1451 and code 101 and differ only in
        // beidetrimmen; the first also checks that all three option panels are hidden.
        t.push_back({wg, "ToolButton88", "Linien trimmen (erste)", 1451, 101, w, trimm_vorher, trimm(0, 0), {}, {"fasenpanel", "Abrundenpanel", "teilerpanel3"}});
        t.push_back({wg, "ToolButton89", "Linien trimmen (beide)", 1451, 101, w, trimm_vorher, trimm(1, 0), {}, {}});
        // The multi-line trim button must also reset trimlinienanzahl from the 5 set beforehand to
        // 0.
        t.push_back({wg, "ToolButton172", "Mehrere Linien trimmen", 1460, 101, w, trimm_vorher,
                     [] { return beidetrimmen == 0 && mehrfachtrimmen == 1 && trimmlinienanzahl == 0; }, {}, {}});
        const char *fasen[] = {"ToolButton90", "ToolButton93", "ToolButton94"};
        const char *fasenhinweise[] = {"Befasen, keine Linie trimmen", "Befasen, erste Linie trimmen",
                                      "Befasen, beide Linien trimmen"};
        const char *runden[] = {"ToolButton95", "ToolButton96", "ToolButton97"};
        const char *rundhinweise[] = {"Abrunden, keine Linie trimmen", "Abrunden, erste Linie trimmen",
                                     "Abrunden, beide Linien trimmen"};
        // Chamfer (code 103) and fillet (code 102) buttons m=0..2 must set their mode to m from
        // the preset 9; each shows its own panel with CheckBox15 and ComboBox10 and hides the
        // other panel.
        for (int m = 0; m < 3; ++m) {
            t.push_back({wg, fasen[m], fasenhinweise[m], 1452, 103, w, [] { fasenmodus = 9; },
                         [m] { return fasenmodus == m; }, {"fasenpanel", "CheckBox15", "ComboBox10"},
                         {"Abrundenpanel", "teilerpanel3"}});
            t.push_back({wg, runden[m], rundhinweise[m], 1453, 102, w, [] { abrundungsmodus = 9; },
                         [m] { return abrundungsmodus == m; }, {"Abrundenpanel", "CheckBox15", "ComboBox10"},
                         {"fasenpanel", "teilerpanel3"}});
        }
        t.push_back({wg, "ToolButton131", "Teilstück aus einer Linie bearbeiten", 1454, 126, w, {}, keine, {}, {}});
        t.push_back({wg, "ToolButton132", "Linie in gleiche Segmente teilen", 1455, 123, w, {}, keine, {"teilerpanel3"},
                     {"fasenpanel", "Abrundenpanel", "CheckBox15"}});
        t.push_back({wg, "ToolButton128", "Linie an Kreis/Ellipse trimmen", 1456, 104, w, {}, keine, {}, {}});
        // The two circle-trim buttons share code 105 and tag 1457; each setup sets
        // kreisebeidetrimmen to the opposite of what the click must leave.
        t.push_back({wg, "ToolButton129", "Kreise trimmen (ersten)", 1457, 105, w, [] { kreisebeidetrimmen = 1; },
                     [] { return kreisebeidetrimmen == 0; }, {}, {}});
        t.push_back({wg, "ToolButton130", "Kreise trimmen (beide)", 1457, 105, w, [] { kreisebeidetrimmen = 0; },
                     [] { return kreisebeidetrimmen == 1; }, {}, {}});
        t.push_back({wg, "ToolButton133", "Kreisausschnitt bearbeiten", 1458, 127, w, {}, keine, {}, {}});
        t.push_back({wg, "ToolButton5", "Kreis / Ellipse / Bogen an Linie trimmen", 1459, 106, w, {}, keine, {}, {}});
        t.push_back({wg, "ToolButton173", "Linie an Kurve trimmen", 1461, 137, w, {}, keine, {}, {}});

        // Origin functions: what a click of the tool sets; the turn panel goes.
        int32_t *n = &gruppenwerkzeug_nullpunkt;
        const char *ng = "Toolbutton159";
        // Both origin flags start at 7 and kdrehpanel is shown, so the four set-origin rows prove
        // they write the flags and hide that panel, while the two turn rows must show it.
        const auto vorher = [] {
            koordinatenursprungsetzen = 7;
            ursprungsetzen = 7;
            element_sichtbar_setzen(QStringLiteral("kdrehpanel"), true);
        };
        t.push_back({ng, "ToolButton105", "Ursprung setzen", 1201, 132, n, vorher, [] { return ursprung(1, 0); }, {}, {"kdrehpanel"}});
        t.push_back({ng, "ToolButton106", "Rasterursprung setzen", 1202, 132, n, vorher, [] { return ursprung(0, 1); }, {}, {"kdrehpanel"}});
        t.push_back({ng, "ToolButton108", "Koordinaten- und Rasterursprung setzen", 1203, 132, n, vorher,
                     [] { return ursprung(1, 1); }, {}, {"kdrehpanel"}});
        t.push_back({ng, "ToolButton109", "Referenzpunkt setzen", 1206, 134, n, vorher, [] { return ursprung(0, 0); }, {}, {"kdrehpanel"}});
        t.push_back({ng, "ToolButton107", "Koordinatensystem drehen", 1204, 135, n, [] { rastermitdrehen = 1; },
                     [] { return rastermitdrehen == 0; }, {"kdrehpanel"}, {}});
        t.push_back({ng, "ToolButton111", "Raster und Koordinatensystem drehen", 1205, 135, n, [] { rastermitdrehen = 0; },
                     [] { return rastermitdrehen == 1; }, {"kdrehpanel"}, {}});

        // Zoom functions: no memory; the variant is the button's.
        const char *lg = "Toolbutton23";
        const char *lupen[] = {"ToolButton7", "ToolButton87", "ToolButton91", "ToolButton104"};
        const char *lupenhinweise[] = {"Auschnitt vergrößern", "Ausschnitt zentriert vergrößern", "Vergrößern",
                                       "Verkleinern"};
        // Zoom buttons get tags 1051..1054 and all start code 107; the variant lives in lupenmodus
        // (m) with lupenstart 0, and there is no group memory.
        for (int m = 0; m < 4; ++m)
            t.push_back({lg, lupen[m], lupenhinweise[m], 1051 + m, 107, nullptr, [] { lupenmodus = 9; },
                         [m] { return lupenmodus == m && lupenstart == 0; }, {}, {}});
        t.push_back({lg, "ToolButton189", "Markieren", 1101, 100, nullptr, {}, keine, {}, {}});

        // Dimension functions: each hides the sum display but "Maße addieren".
        int32_t *m = &gruppenwerkzeug_messen;
        const char *mg = "Toolbutton167";
        const std::vector<const char *> summe = {"maslabel", "Masanzeige"};
        // All dimension flags start at 7 and the sum display is shown, so a row that leaves a flag
        // alone expects 7, and the display must vanish for every code but 316.
        const auto mess_vorher = [] {
            ohnemasslinie = 7;
            masskettehorizontal = masskettevertikal = 7;
            bemassungsschrittmerker = 7;
            element_sichtbar_setzen(QStringLiteral("maslabel"), true);
            element_sichtbar_setzen(QStringLiteral("Masanzeige"), true);
        };
        // ohne: the value ohnemasslinie takes (7: left); kette: the chain flags (7: left);
        // merker: whether the step flag is reset.
        const auto mess = [&](const char *knopf, const char *hinweis, int tag, int code, int ohne, int h, int v,
                              bool merker) {
            const bool addieren = code == 316;
            t.push_back({mg, knopf, hinweis, tag, code, m, mess_vorher,
                         [=] {
                             return ohnemasslinie == ohne && masskettehorizontal == h && masskettevertikal == v &&
                                    bemassungsschrittmerker == (merker ? 0 : 7);
                         },
                         addieren ? summe : std::vector<const char *>{}, addieren ? std::vector<const char *>{} : summe});
        };
        mess("ToolButton92", "Strecken messen", 1651, 301, 0, 7, 7, true);
        mess("ToolButton196", "Strecken messen ohne Maßlinie", 1664, 301, 1, 7, 7, true);
        mess("ToolButton98", "Maßkette horizontal", 1652, 311, 0, 1, 0, false);
        mess("ToolButton99", "Maßkette vertikal", 1652, 311, 0, 0, 1, false);
        mess("ToolButton100", "Maßkette diagonal", 1652, 311, 0, 0, 0, false);
        mess("ToolButton202", "Maßkette senkrecht zur Referenzlinie", 1066, 318, 7, 7, 7, true);
        mess("ToolButton32", "Mehrfachbemaßung", 1653, 312, 0, 7, 7, false);
        mess("ToolButton101", "Radiusbemaßung", 1654, 305, 0, 7, 7, false);
        mess("ToolButton102", "Durchmesserbemaßung", 1655, 304, 0, 7, 7, false);
        mess("ToolButton69", "Bogenlänge messen", 1656, 306, 7, 7, 7, false);
        mess("ToolButton70", "Maßpfeil für Länge", 1657, 307, 7, 7, 7, false);
        mess("ToolButton71", "Maßpfeil für Radius", 1657, 308, 7, 7, 7, false);
        mess("ToolButton80", "Maßpfeil für Durchmesser", 1657, 309, 7, 7, 7, false);
        mess("ToolButton103", "Winkelbemaßung mit Symbol", 1658, 310, 7, 7, 7, false);
        mess("ToolButton203", "Winkelbemaßung mit Bogen", 1668, 319, 7, 7, 7, false);
        mess("ToolButton156", "Flächen messen", 1659, 313, 7, 7, 7, false);
        mess("ToolButton198", "Maße addieren", 1665, 316, 0, 7, 7, true);

        // Freehand: the pen box belongs to the line.
        int32_t *f = &gruppenwerkzeug_freihand;
        // Both freehand buttons are in the SpeedButton59 group; the line shows ComboBox34 and the
        // area hides it.
        t.push_back({"SpeedButton59", "SpeedButton80", "Freihandlinie", 1751, 40, f, {}, keine, {"ComboBox34"}, {}});
        t.push_back({"SpeedButton59", "SpeedButton81", "Freihandfläche", 1752, 41, f, {}, keine, {}, {"ComboBox34"}});
        return t;
    }();
    return z;
}

// Each row: open its group, check tool tip and Tag, preset the opposite options, click, then check
// help topic, code, phase 1, group memory, options, panels and a single pressed button.
TEST_F(WerkzeugknoepfeTest, JederKnopfSetztCodeOptionenGedaechtnisUndFelder)
{
    for (const Zeile &z : zeilen()) {
        SCOPED_TRACE(z.knopf);
        knopf(z.gruppe);
        auto *b = element<QToolButton>(z.knopf);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(z.hinweis));
        EXPECT_EQ(b->property("Tag").toInt(), z.tag);
        if (z.vorher)
            z.vorher();
        // -1 is written so a memory that the click does not update fails the compare.
        if (z.gedaechtnis)
            *z.gedaechtnis = -1;
        werkzeugcode = 0;
        b->click();
        EXPECT_EQ(hilfekontext, z.tag);
        EXPECT_EQ(werkzeugcode, z.code);
        EXPECT_EQ(aktuelle_phase(), 1);
        if (z.gedaechtnis)
            EXPECT_EQ(*z.gedaechtnis, z.code);
        EXPECT_TRUE(z.optionen());
        EXPECT_TRUE(b->isChecked());
        for (const char *p : z.gezeigt)
            EXPECT_TRUE(zu_sehen(p)) << p;
        for (const char *p : z.verborgen)
            EXPECT_FALSE(zu_sehen(p)) << p;
        // One down button per tool bar.
        int unten = 0;
        // Counts the checked buttons among the clicked button's direct siblings; exactly one must
        // be down.
        for (auto *anderer : b->parentWidget()->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
            unten += anderer->isChecked();
        EXPECT_EQ(unten, 1);
    }
}

// In help mode ToolButton122 only shows topic 1302 and help mode stays on, while ToolButton123
// shows topic 1319 and ends help mode.
TEST_F(WerkzeugknoepfeTest, NurMehrfachpolygonzugGeschlossenBeendetDenHilfemodus)
{
    knopf("Toolbutton161");
    hilfemodus_ein();
    knopf("ToolButton122");
    EXPECT_TRUE(hilfemodus());
    EXPECT_EQ(hilfekontext, 1302);
    knopf("ToolButton123");
    EXPECT_FALSE(hilfemodus());
    EXPECT_EQ(hilfekontext, 1319);
}

// Clicks every row's button in help mode; only the help topic may change, while code, memory and
// all option flags keep their presets.
TEST_F(WerkzeugknoepfeTest, ImHilfemodusAendertKeinKnopfEtwas)
{
    for (const Zeile &z : zeilen()) {
        SCOPED_TRACE(z.knopf);
        knopf(z.gruppe);
        werkzeugcode = 100;
        if (z.gedaechtnis)
            *z.gedaechtnis = -1;
        // All five flags are set to 5 so one sum of 25 reveals a write to any of them; the two
        // origin flags likewise sum to 10.
        beidetrimmen = mehrfachtrimmen = fasenmodus = abrundungsmodus = kreisebeidetrimmen = 5;
        lupenmodus = 5;
        koordinatenursprungsetzen = ursprungsetzen = 5;
        hilfemodus_ein();
        gezeigt.clear();
        knopf(z.knopf);
        EXPECT_EQ(hilfekontext, z.tag);
        EXPECT_EQ(werkzeugcode, 100);
        if (z.gedaechtnis)
            EXPECT_EQ(*z.gedaechtnis, -1);
        EXPECT_EQ(beidetrimmen + mehrfachtrimmen + fasenmodus + abrundungsmodus + kreisebeidetrimmen, 25);
        EXPECT_EQ(lupenmodus, 5);
        EXPECT_EQ(koordinatenursprungsetzen + ursprungsetzen, 10);
        EXPECT_TRUE(hilfemodus());
        // Help mode is left at the end of each row so the next group button is pressed normally.
        element<QAbstractButton>("ToolButton50")->setChecked(false);
    }
}

// Group buttons: the panel of the group alone, the tool last chosen in it.
struct Gruppenzeile {
    const char *knopf, *hinweis, *panel;
    int tag;
    // With no memory the group always starts the fixed code.
    int32_t *gedaechtnis; // null: a fixed code
    int code;
};

// Each group button must show only its own panel among the fourteen, hide the texture and hatch
// panels, start its remembered or fixed code in phase 1, and stay the only pressed group button.
TEST_F(WerkzeugknoepfeTest, GruppenknoepfeZeigenIhrPanelUndStartenDasLetzteWerkzeug)
{
    const Gruppenzeile gruppen[] = {
        {"Toolbutton158", "Bearbeitungsfunktionen", "pfeilpanel", 1100, nullptr, 100},
        {"Toolbutton23", "Zoomfunktionen", "Lupenpanel", 1150, nullptr, 107},
        {"Toolbutton165", "Konstruktionsfunktionen", "Konstruieren1panel", 1400, &gruppenwerkzeug_konstruieren, 206},
        {"Toolbutton166", "Werkzeugfunktionen", "werkzeug1panel", 1450, &gruppenwerkzeug_werkzeuge, 105},
        {"Toolbutton159", "Nullpunktfunktionen", "Nullpunktpanel", 1200, &gruppenwerkzeug_nullpunkt, 134},
        {"SpeedButton59", "Freihandfunktionen", "Freihandpanel", 1750, &gruppenwerkzeug_freihand, 41},
        {"Toolbutton160", "Hilfslinienfunktionen", "Hilfslinienpanel", 1250, &gruppenwerkzeug_hilfslinien, 811},
        {"Toolbutton161", "Zeichenfunktionen", "Linienpanel", 1300, &gruppenwerkzeug_zeichnen, 26},
        {"Toolbutton167", "Bemaßungsfunktionen", "Messen1panel", 1650, &gruppenwerkzeug_messen, 311},
    };
    const char *panels[] = {"pfeilpanel", "Nullpunktpanel", "Hilfslinienpanel", "Linienpanel", "Flaechen1panel",
                            "Architekturpanel", "Verlaufpanel", "Konstruieren1panel", "werkzeug1panel",
                            "Textpanel", "Messen1panel", "Bitmappanel", "Lupenpanel", "Freihandpanel"};
    // Colours are stored red in the low byte, so 0x0000FF shows as QColor(255,0,0) and 0x00FF00 as
    // green in the colour panels.
    zeichenfarbe = 0x0000FF;
    flaechenfarbe = 0x00FF00;
    massfarbe = 0x0000FF;
    for (const Gruppenzeile &g : gruppen) {
        SCOPED_TRACE(g.knopf);
        auto *b = element<QToolButton>(g.knopf);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(g.hinweis));
        // The memory is preset to the expected code so the test shows the group starts exactly the
        // remembered tool.
        if (g.gedaechtnis)
            *g.gedaechtnis = g.code;
        // Both side panels are shown and the phase set to 3 before the click, so their hiding and
        // the return to phase 1 are really observed.
        element_sichtbar_setzen(QStringLiteral("Texturpanel"), true);
        element_sichtbar_setzen(QStringLiteral("Schraffurpanel"), true);
        werkzeugcode = 0;
        phase_setzen(3);
        b->click();
        EXPECT_EQ(hilfekontext, g.tag);
        EXPECT_EQ(werkzeugcode, g.code);
        EXPECT_EQ(aktuelle_phase(), 1);
        for (const char *p : panels)
            EXPECT_EQ(zu_sehen(p), std::string_view(p) == g.panel) << p;
        EXPECT_FALSE(zu_sehen("Texturpanel"));
        EXPECT_FALSE(zu_sehen("Schraffurpanel"));
        EXPECT_EQ(element("Primaerfarbe")->palette().color(QPalette::Window), QColor(255, 0, 0));
        // The dimension group offers no fill colour: its panel is greyed.
        EXPECT_EQ(element("Sekundaerfarbe")->palette().color(QPalette::Window),
                  std::string_view(g.knopf) == "Toolbutton167" ? farbe_zu_qcolor(clBtnFace) : QColor(0, 255, 0));
        // One group button is down.
        int unten = 0;
        // Panel21 holds the group buttons; exactly one of its direct child buttons may be checked.
        for (auto *k : element("Panel21")->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
            unten += k->isChecked();
        EXPECT_EQ(unten, 1);
        EXPECT_TRUE(b->isChecked());
    }
}

// In help mode a group button sets only the help topic from its Tag; the code 5 and the drawing
// group's Linienpanel stay.
TEST_F(WerkzeugknoepfeTest, GruppenknopfImHilfemodusAendertKeinPanelUndKeinWerkzeug)
{
    knopf("Toolbutton161");
    for (const char *g : {"Toolbutton158", "Toolbutton23", "Toolbutton165", "Toolbutton166", "Toolbutton159",
                          "SpeedButton59", "Toolbutton163", "Toolbutton76"}) {
        SCOPED_TRACE(g);
        werkzeugcode = 5;
        hilfemodus_ein();
        knopf(g);
        EXPECT_EQ(werkzeugcode, 5);
        EXPECT_TRUE(zu_sehen("Linienpanel"));
        EXPECT_EQ(hilfekontext, element(g)->property("Tag").toInt());
        element<QAbstractButton>("ToolButton50")->setChecked(false);
    }
}

// The tools group restarts code 101 from its memory without touching beidetrimmen, even though the
// drawing group was visited in between.
TEST_F(WerkzeugknoepfeTest, BeideTrimmenBleibtBeimGruppenknopf)
{
    knopf("Toolbutton166");
    knopf("ToolButton89");
    knopf("Toolbutton161");
    beidetrimmen = 1; // the drawing group does not touch it
    knopf("Toolbutton166");
    EXPECT_EQ(werkzeugcode, 101);
    EXPECT_EQ(beidetrimmen, 1);
}

// While a parallel guide line runs with a fence, neither the origin group button (code 132) nor
// ToolButton106 clears the fence, but starting a guide-line tool by its own button does.
TEST_F(WerkzeugknoepfeTest, RasterursprungWaehrendEinerParallelenBehaeltDenZaun)
{
    knopf("Toolbutton160");
    knopf("ToolButton41");
    ASSERT_EQ(werkzeugcode, 805);
    zaunaktiv = 1;
    zaungezeichnet = 1;
    knopf("Toolbutton159");
    // The group button itself starts 132, the origin group's code: the fence stays.
    EXPECT_EQ(zaunaktiv, 1);
    knopf("Toolbutton160");
    knopf("ToolButton41");
    zaunaktiv = 1;
    zaungezeichnet = 1;
    knopf("ToolButton106");
    EXPECT_EQ(werkzeugcode, 132);
    EXPECT_EQ(zaunaktiv, 1);
    // A guide-line tool started by its own button ends the fence.
    knopf("ToolButton43");
    EXPECT_EQ(zaunaktiv, 0);
}

// While ToolButton119's code 1 is active, the space key switches to 7, and pressing ToolButton119
// again after another tool starts 7 again.
TEST_F(WerkzeugknoepfeTest, LeertasteDannLinieStartetDieOrthogonaleLinie)
{
    knopf("Toolbutton161");
    knopf("ToolButton119");
    ASSERT_EQ(werkzeugcode, 1);
    fenster->setFocus();
    QTest::keyClick(fenster.get(), Qt::Key_Space);
    EXPECT_EQ(werkzeugcode, 7);
    knopf("ToolButton53" /* any other tool first */);
    knopf("ToolButton119");
    EXPECT_EQ(werkzeugcode, 7);
}

// The zoom group button always starts 107 and keeps the variant chosen before, here 2 from
// ToolButton91.
TEST_F(WerkzeugknoepfeTest, ZoomgruppeStartetImmer107UndBehaeltDieVariante)
{
    knopf("Toolbutton23");
    knopf("ToolButton91");
    ASSERT_EQ(lupenmodus, 2);
    knopf("ToolButton189");
    ASSERT_EQ(werkzeugcode, 100);
    knopf("Toolbutton161");
    knopf("Toolbutton23");
    EXPECT_EQ(werkzeugcode, 107);
    EXPECT_EQ(lupenmodus, 2);
}

// ToolButton87 keeps an active fence and leaves lupenstart at 0.
TEST_F(WerkzeugknoepfeTest, ZoomknopfBehaeltDenZaun)
{
    knopf("Toolbutton23");
    zaunaktiv = 1;
    zaungezeichnet = 1;
    knopf("ToolButton87");
    EXPECT_EQ(zaunaktiv, 1);
    EXPECT_EQ(lupenstart, 0);
}

// In layer-move mode the edit group only sets code 100 and presses Toolbutton9 while phase 2
// stays; once the mode is off, the same button resets the phase to 1.
TEST_F(WerkzeugknoepfeTest, BearbeitungsgruppeImEbenenverschiebemodusSetztNur100)
{
    knopf("Toolbutton160");
    knopf("ToolButton41");
    phase_setzen(2);
    ebenenverschiebemodus = 1;
    knopf("Toolbutton158");
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(aktuelle_phase(), 2);
    EXPECT_TRUE(element<QAbstractButton>("Toolbutton9")->isChecked());
    ebenenverschiebemodus = 0;
    knopf("Toolbutton158");
    EXPECT_EQ(aktuelle_phase(), 1);
}

TEST_F(WerkzeugknoepfeTest, SeitenpanelsNachFuellmodusUndGruppe)
{
    auto *modus = element<QComboBox>("ComboBox1");
    ASSERT_NE(modus, nullptr);
    // Pads the fill-mode box so that the indexes 0..2 used below exist whatever the form loaded.
    while (modus->count() < 4)
        modus->addItem(QString::number(modus->count()));
    // Fill mode 2 brings the texture panel, 1 the hatch panel and 0 hides neither; the gradient
    // and bitmap groups hide the texture panel but leave the hatch panel as it was, and the
    // construction group hides both.
    struct Fall {
        const char *gruppe;
        int fuellmodus;
        bool textur_vorher, schraffur_vorher, textur_nachher, schraffur_nachher;
    } faelle[] = {
        {"Toolbutton163", 2, true, false, true, false},   // with texture: stays
        {"Toolbutton163", 2, false, false, true, false},  // with texture: comes
        {"Toolbutton163", 1, false, false, false, true},  // with hatch: comes
        {"Toolbutton163", 0, true, true, true, true},     // plain: nothing hidden
        {"Toolbutton164", 0, true, true, false, true},    // gradients: the hatch panel stays
        {"Toolbutton35", 0, true, true, false, true},     // bitmaps alike
        {"Toolbutton165", 0, true, true, false, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.gruppe) + " " + std::to_string(f.fuellmodus));
        modus->setCurrentIndex(f.fuellmodus);
        element_sichtbar_setzen(QStringLiteral("Texturpanel"), f.textur_vorher);
        element_sichtbar_setzen(QStringLiteral("Schraffurpanel"), f.schraffur_vorher);
        knopf(f.gruppe);
        EXPECT_EQ(zu_sehen("Texturpanel"), f.textur_nachher);
        EXPECT_EQ(zu_sehen("Schraffurpanel"), f.schraffur_nachher);
    }
}

} // namespace

namespace {

// Every button of the tool bars, the group buttons and the freehand and selection panels shows
// an icon of the set; "Linie " and the n-gons change theirs with their picture.
TEST_F(WerkzeugknoepfeTest, JederWerkzeugUndGruppenknopfHatEinSymbol)
{
    // Collects the direct buttons of every tool bar whose name starts with ToolBar, except
    // ToolBar1 and those inside Fangenpanel, plus those of three panels and ToolButton143; more
    // than 150 are expected, each with an icon.
    std::vector<QToolButton *> knoepfe;
    for (QToolBar *leiste : fenster->findChildren<QToolBar *>())
        if (leiste->objectName().startsWith(QLatin1String("ToolBar")) && leiste->objectName() != QLatin1String("ToolBar1") &&
            leiste->parentWidget() && leiste->parentWidget()->objectName() != QLatin1String("Fangenpanel"))
            for (QToolButton *b : leiste->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
                knoepfe.push_back(b);
    for (const char *panel : {"Panel21", "Freihandpanel", "pfeilpanel"})
        for (QToolButton *b : element(panel)->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
            knoepfe.push_back(b);
    knoepfe.push_back(element<QToolButton>("ToolButton143"));
    EXPECT_GT(knoepfe.size(), 150u);
    for (QToolButton *b : knoepfe)
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString() << " " << b->toolTip().toStdString();

    // Icons are compared as 24×24 images; setting ImageIndex to 21 must change ToolButton119's
    // picture and 0 must bring the first one back.
    const auto bild = [this](const char *name) { return element<QToolButton>(name)->icon().pixmap(24, 24).toImage(); };
    const QImage linie = bild("ToolButton119");
    element("ToolButton119")->setProperty("ImageIndex", 21);
    EXPECT_NE(bild("ToolButton119"), linie);
    element("ToolButton119")->setProperty("ImageIndex", 0);
    EXPECT_EQ(bild("ToolButton119"), linie);
    const QImage umkreis = bild("ToolButton48");
    // Pressing CheckBox28 must change ToolButton48's picture.
    knopf("CheckBox28");
    EXPECT_NE(bild("ToolButton48"), umkreis);
    // The menu item of the overview shows the button's icon.
    QAction *uebersicht = fenster->findChild<QAction *>(QStringLiteral("GesamterPlan1"));
    ASSERT_NE(uebersicht, nullptr);
    EXPECT_EQ(uebersicht->icon().pixmap(24, 24).toImage(), bild("ToolButton143"));
}

} // namespace

namespace {

// The tool bars show their buttons in the order of the tool tables.
TEST_F(WerkzeugknoepfeTest, LeistenInDerReihenfolgeDerTabellen)
{
    // Lists the widgets of a tool bar in action order, skipping actions that have no widget.
    const auto reihe = [this](const char *leiste) {
        std::vector<std::string> namen;
        auto *l = element<QToolBar>(leiste);
        for (QAction *a : l->actions())
            if (QWidget *w = l->widgetForAction(a))
                namen.push_back(w->objectName().toStdString());
        return namen;
    };
    EXPECT_EQ(reihe("ToolBar11_nullpunkt"), (std::vector<std::string>{"ToolButton105", "ToolButton106", "ToolButton108",
                                                                    "ToolButton107", "ToolButton111", "ToolButton109"}));
    EXPECT_EQ(reihe("ToolBar19_lupenfunktion"),
              (std::vector<std::string>{"ToolButton7", "ToolButton87", "ToolButton91", "ToolButton104", "ToolButton189"}));
    const auto linien = reihe("ToolBar3_Linien");
    ASSERT_GE(linien.size(), 3u);
    EXPECT_EQ(linien[0], "ToolButton119");
    EXPECT_EQ(linien[1], "ToolButton20");
    const auto hilfslinien = reihe("ToolBar6_Hilfslinien");
    EXPECT_EQ(hilfslinien.front(), "ToolButton40");
    EXPECT_EQ(hilfslinien.back(), "ToolButton182");
    // Moved buttons still work and are shown.
    knopf("Toolbutton159");
    EXPECT_TRUE(element("ToolButton105")->isVisible());
    knopf("ToolButton105");
    EXPECT_EQ(werkzeugcode, 132);
}

} // namespace

// With ToolButton69 (code 306) active, each of these six buttons becomes checked and unchecks
// ToolButton69, yet the code, the group memory and the sentinel help topic 4711 stay.
TEST_F(WerkzeugknoepfeTest, HoehenUndAbstandsknoepfeTunNichts)
{
    knopf("Toolbutton167");
    knopf("ToolButton69");
    for (const char *name : {"ToolButton186", "ToolButton201", "ToolButton170", "ToolButton171", "ToolButton187",
                             "ToolButton188"}) {
        SCOPED_TRACE(name);
        hilfekontext = 4711;
        knopf(name);
        EXPECT_EQ(werkzeugcode, 306);
        EXPECT_EQ(gruppenwerkzeug_messen, 306);
        EXPECT_EQ(hilfekontext, 4711);
        EXPECT_TRUE(element<QToolButton>(name)->isChecked());
        EXPECT_FALSE(element<QToolButton>("ToolButton69")->isChecked());
    }
}

// A right-click on the dimension group button opens the TVermassung dialog, whose title is
// recorded before it is closed; the tool code stays and the button is not pressed.
TEST_F(WerkzeugknoepfeTest, RechteMaustasteAufBemassungsfunktionenOeffnetDieBemassungseinstellungen)
{
    knopf("Toolbutton161");
    const TWerkzeugcode vorher = werkzeugcode;
    QString titel;
    DialogHelfer helfer("TVermassung", [&titel](QWidget *w) {
        titel = w->windowTitle();
        w->close();
    });
    auto *b = element<QToolButton>("Toolbutton167");
    ASSERT_NE(b, nullptr);
    QTest::mousePress(b, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(titel, QStringLiteral("Bemaßungseinstellungen"));
    EXPECT_EQ(werkzeugcode, vorher);
    EXPECT_FALSE(b->isChecked());
}
