// Which elements belong on a canvas, and the culling tests.
#include "render/waehlbarkeit.h"
#include "rendertest.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/exportzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "render/druckeinstellungen.h"
#include "render/druckzustand.h"
#include "render/renderer.h"
#include "render/sichtbarkeit.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <gtest/gtest.h>

namespace {

// Fixture for objektsichtbar. It uses layer and sub-layer display mode 2, pixel size 1 and a
// 200×100 hatch preview, which matches the 200-pixel clip area named in
// GruppeAusserhalbDesBildpuffers.
class Sichtbarkeit : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderzustand_zuruecksetzen();
        ebenenanzeigemodus = 2; // the flagged layers
        unterebenenanzeigemodi.fill(2);
        zeichenpixelgroesse = 1;
        schraffurvorschaubreite = 200;
        schraffurvorschauhoehe = 100;
    }

    // Asks objektsichtbar about one element on a canvas, by default andere, which is registered as
    // no target; the out-parameter is dropped.
    bool sichtbar(int32_t i, const TCanvas *c = nullptr)
    {
        uint8_t e = 0;
        return objektsichtbar(c ? c : &andere, i, e);
    }

    int32_t auf_ebene(int32_t i, uint8_t ebene, uint8_t unterebene = 1)
    {
        ebene_setzen(i, ebene);
        unterebene_setzen(i, unterebene);
        return i;
    }

    // Opens a group named through the global neuergruppenname and writes its box into the group
    // record, so the group's extent is set by the test and not computed.
    int32_t gruppe(const QString &name, double x1, double y1, double x2, double y2)
    {
        neuergruppenname = name;
        gruppenanfang_anlegen();
        const int32_t g = lebendig(objektanzahl);
        tgruppendaten *d = gruppenliste[datensatznummern[size_t(g)]];
        d->x1 = x1, d->y1 = y1, d->x2 = x2, d->y2 = y2;
        return g;
    }
    // Closes the innermost open group with a live end record.
    int32_t gruppenende()
    {
        gruppenende_anlegen();
        return lebendig(objektanzahl);
    }

    TRecordingCanvas andere, puffer, drucker, symbol;
};

TEST_F(Sichtbarkeit, NurLebendigeElemente)
{
    const int32_t a = testlinie(0, 0, 10, 10);
    const int32_t b = testlinie(0, 0, 10, 10);
    const int32_t c = testlinie(0, 0, 10, 10);
    // b is marked -1 and c sits above undostufe, so neither is live, and the selection marks set
    // next do not make them visible.
    undozustand_setzen(b, -1);
    undozustand_setzen(c, 2); // created in a step above undostufe
    auswahlmarke_setzen(b, 1);
    auswahlmarke_setzen(c, 1);
    auswahlvorhanden = 1;
    EXPECT_TRUE(sichtbar(a));
    EXPECT_FALSE(sichtbar(b));
    EXPECT_FALSE(sichtbar(c));
    // Element 0 and numbers past objektanzahl are out of range and count as hidden.
    EXPECT_FALSE(sichtbar(0));
    EXPECT_FALSE(sichtbar(objektanzahl + 1));
}

TEST_F(Sichtbarkeit, AuswahlzieleZeigenNurDieAuswahl)
{
    const int32_t aktiv = testlinie(0, 0, 10, 10);
    const int32_t versteckt = auf_ebene(testlinie(0, 0, 10, 10), 5);
    ebenensichtbarkeit[0][5] = 0;
    auswahlmarke_setzen(versteckt, 1);
    zeichenziele.symbolbild = &symbol;
    zeichenziele.drucker = &drucker;

    // Drawing for the clipboard passes only selected elements, even one on a hidden layer, and
    // drops the unselected line on the active layer.
    zwischenablagezeichnen = 1;
    EXPECT_FALSE(sichtbar(aktiv));
    EXPECT_TRUE(sichtbar(versteckt));
    zwischenablagezeichnen = 0;

    // The symbol-image target behaves the same way; the printer shows everything until
    // nurauswahldrucken restricts it to the selection.
    EXPECT_FALSE(sichtbar(aktiv, &symbol));
    EXPECT_TRUE(sichtbar(versteckt, &symbol));
    EXPECT_TRUE(sichtbar(aktiv, &drucker));
    nurauswahldrucken = 1;
    EXPECT_FALSE(sichtbar(aktiv, &drucker));
    EXPECT_TRUE(sichtbar(versteckt, &drucker));
    EXPECT_TRUE(sichtbar(aktiv)) << "other targets ignore the print switch";
}

TEST_F(Sichtbarkeit, AuswahlUebergehtEbenenArtenUndGruppen)
{
    // Layer 5 is hidden, yet with auswahlvorhanden set the selected line on it is shown; the same
    // holds for a selected line while the line switch is off.
    ebenensichtbarkeit[0][5] = 0;
    const int32_t ausgewaehlt = auf_ebene(testlinie(0, 0, 10, 10), 5);
    const int32_t nicht = auf_ebene(testlinie(0, 0, 10, 10), 5);
    auswahlmarke_setzen(ausgewaehlt, 1);
    auswahlvorhanden = 1;
    EXPECT_TRUE(sichtbar(ausgewaehlt));
    EXPECT_FALSE(sichtbar(nicht));
    linienanzeigen = 0;
    const int32_t linie = testlinie(0, 0, 10, 10);
    auswahlmarke_setzen(linie, 1);
    EXPECT_TRUE(sichtbar(linie));
}

TEST_F(Sichtbarkeit, EbenenUndUnterebenen)
{
    const int32_t aktiv = testlinie(0, 0, 10, 10);
    const int32_t markiert = auf_ebene(testlinie(0, 0, 10, 10), 3);
    const int32_t versteckt = auf_ebene(testlinie(0, 0, 10, 10), 4);
    const int32_t unterversteckt = auf_ebene(testlinie(0, 0, 10, 10), 3, 7);
    // Row 0 of ebenensichtbarkeit holds the layers and row 3 the sub-layers of layer 3; hiding
    // either one hides the element until alleebenensichtbar overrides both.
    ebenensichtbarkeit[0][4] = 0;
    ebenensichtbarkeit[3][7] = 0;
    EXPECT_TRUE(sichtbar(aktiv));
    EXPECT_TRUE(sichtbar(markiert));
    EXPECT_FALSE(sichtbar(versteckt));
    EXPECT_FALSE(sichtbar(unterversteckt));
    alleebenensichtbar = 1;
    EXPECT_TRUE(sichtbar(versteckt));
    EXPECT_TRUE(sichtbar(unterversteckt));
    alleebenensichtbar = 0;
    ebenenanzeigemodus = 0; // only the active layer
    // Mode 0 drops the line on layer 3 and keeps the one created on the default layer.
    EXPECT_FALSE(sichtbar(markiert));
    EXPECT_TRUE(sichtbar(aktiv));
}

TEST_F(Sichtbarkeit, HilfslinienAufAnderenEbenen)
{
    ebenensichtbarkeit[0][4] = 0;
    ebenensichtbarkeit[1][9] = 0;
    // Style 55 makes these construction lines; with hilfslinienmerker at -1, a hidden layer or
    // sub-layer does not hide them.
    linienstil = 55;
    linie_anlegen(0, 0, 0, 10, 10);
    const int32_t fremd = auf_ebene(lebendig(objektanzahl), 4);
    linie_anlegen(0, 0, 0, 10, 10);
    const int32_t unter = auf_ebene(lebendig(objektanzahl), 1, 9);
    EXPECT_TRUE(sichtbar(fremd)) << "the check box is not ticked";
    EXPECT_TRUE(sichtbar(unter));
    // With hilfslinienmerker at 1, the hidden layer now hides the line on layer 4, but the hidden
    // sub-layer 9 still lets its line through.
    hilfslinienmerker = 1;
    EXPECT_FALSE(sichtbar(fremd));
    EXPECT_TRUE(sichtbar(unter)) << "the sub-layer rule always passes construction lines";
    hilfslinienmerker = -1;
    hilfslinienanzeigen = 0;
    EXPECT_FALSE(sichtbar(unter));
    hilfslinienanzeigen = 1;
    // During printing, hilfslinienausblenden removes construction lines.
    drucken_aktiv = 1;
    hilfslinienausblenden = 1;
    EXPECT_FALSE(sichtbar(unter)) << "left out of printouts";
}

TEST_F(Sichtbarkeit, ArtenschalterUndGeschlosseneFormen)
{
    // Full circles: style 1 is open, style -1 is filled, and the third is filled and hatched; each
    // one hangs on different switches.
    const int32_t offen = testbogen(50, 50, 10, 10, 0, 360, 1);
    const int32_t flaeche = testbogen(50, 50, 10, 10, 0, 360, -1);
    const int32_t schraffiert = testbogen(50, 50, 10, 10, 0, 360, -1);
    schraffurname_setzen(schraffiert, "Beton");
    linienanzeigen = 0;
    EXPECT_FALSE(sichtbar(offen));
    EXPECT_TRUE(sichtbar(flaeche)) << "a filled arc stays with lines off";
    EXPECT_TRUE(sichtbar(schraffiert));
    linienanzeigen = 1;
    // Turning fills off hides the plain filled arc but not the hatched one; with hatches off too,
    // it stays while hatch outlines are shown.
    flaechenanzeigen = 0;
    EXPECT_FALSE(sichtbar(flaeche));
    EXPECT_TRUE(sichtbar(schraffiert));
    schraffurenanzeigen = 0;
    EXPECT_TRUE(sichtbar(schraffiert)) << "outlines still shown";
    schraffurrandanzeigen = 0;
    EXPECT_FALSE(sichtbar(schraffiert));
}

TEST_F(Sichtbarkeit, SymbolgruppenUndVerschachtelung)
{
    const int32_t g = gruppe("Mein kDs-Teil", 0, 0, 10, 10);
    const int32_t innen = gruppe("Normal", 0, 0, 10, 10);
    const int32_t glied = testlinie(0, 0, 10, 10);
    gruppenende();
    gruppenende();
    const int32_t danach = testlinie(0, 0, 10, 10);
    auto alle = [&] {
        // objektsichtbar keeps group nesting in gruppentiefe and gruppesichtbar, so each pass
        // resets them and asks every element in order from 1.
        gruppentiefe = 0;
        gruppesichtbar = 0;
        std::vector<bool> r;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            r.push_back(sichtbar(i));
        return r;
    };
    // Six elements: the two group starts, the member, two group ends and the line after them.
    EXPECT_EQ(alle(), (std::vector<bool>{true, true, true, true, true, true}));
    // With symboleanzeigen 0, the outer group, the group inside it and the member are hidden,
    // while the line after the ends stays visible.
    symboleanzeigen = 0;
    const std::vector<bool> r = alle();
    EXPECT_FALSE(r[size_t(g - 1)]);
    EXPECT_FALSE(r[size_t(innen - 1)]) << "only the outermost group decides";
    EXPECT_FALSE(r[size_t(glied - 1)]);
    EXPECT_TRUE(r[size_t(danach - 1)]);
}

TEST_F(Sichtbarkeit, GruppeAusserhalbDesBildpuffers)
{
    zeichenziele.bildpuffer = &puffer;
    zeichenziele.drucker = &drucker;
    // The group's box from x 500 to 600 lies right of the clip area, so on the back buffer its
    // member is hidden although the member itself is inside; the printer does not cull the group.
    gruppe("SYMBOL", 500, 10, 600, 20); // right of the 200-pixel clip area
    const int32_t glied = testlinie(0, 0, 10, 10);
    gruppenende();
    // Every element is asked in order so that the group state builds up, and only the member's
    // answer is kept.
    auto glied_sichtbar = [&](TCanvas *c) {
        gruppentiefe = 0;
        gruppesichtbar = 0;
        bool r = false;
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            const bool s = sichtbar(i, c);
            if (i == glied)
                r = s;
        }
        return r;
    };
    EXPECT_FALSE(glied_sichtbar(&puffer));
    EXPECT_TRUE(glied_sichtbar(&drucker));
}

TEST_F(Sichtbarkeit, GruppenendeOhneAnfangVerstecktNichts)
{
    // An end record with no matching start must not drive the depth below 0 or hide what follows
    // it.
    gruppenende();
    const int32_t danach = testlinie(0, 0, 10, 10);
    gruppentiefe = 0;
    gruppesichtbar = 0;
    // Element 1 is the stray end; asking about it first updates the group state as a render would.
    sichtbar(1);
    EXPECT_TRUE(sichtbar(danach));
    EXPECT_EQ(gruppentiefe, 0);
}

TEST_F(Sichtbarkeit, ExportEinerEbene)
{
    const int32_t aktiv = testlinie(0, 0, 10, 10);
    const int32_t andere_ebene = auf_ebene(testlinie(0, 0, 10, 10), 2);
    const int32_t andere_unter = auf_ebene(testlinie(0, 0, 10, 10), 1, 2);
    // exportaktiveebene limits the export to the active layer, though its sub-layers still pass;
    // exportaktiveunterebene limits the sub-layer as well.
    exportlaeuft = 1;
    exportaktiveebene = 1;
    EXPECT_TRUE(sichtbar(aktiv));
    EXPECT_FALSE(sichtbar(andere_ebene));
    EXPECT_TRUE(sichtbar(andere_unter));
    exportaktiveebene = 0;
    exportaktiveunterebene = 1;
    EXPECT_FALSE(sichtbar(andere_unter));
}

TEST(Kappung, Tests)
{
    // A segment passing by a corner outside the window counts as visible.
    EXPECT_TRUE(strecke_sichtbar(0, 0, 100, 100, -10, 50, 50, -10));
    // Every check uses the window (0, 0)–(100, 100); segments wholly left of it, or wholly beyond
    // its y 100 edge, are culled.
    EXPECT_FALSE(strecke_sichtbar(0, 0, 100, 100, -10, 50, -1, 80));
    EXPECT_FALSE(strecke_sichtbar(0, 0, 100, 100, 10, 101, 90, 150));
    // Circle at (-20, 50): radius 21 reaches x 1, inside the window, while radius 19 stops at x
    // -1.
    EXPECT_TRUE(kreis_sichtbar(0, 0, 100, 100, -20, 50, 21, 5));
    EXPECT_FALSE(kreis_sichtbar(0, 0, 100, 100, -20, 50, 19, 5));
    // A negative radius counts by its magnitude, so -21 behaves as 21.
    EXPECT_TRUE(kreis_sichtbar(0, 0, 100, 100, -20, 50, 5, -21)) << "radius magnitudes";
    // All of the curve's control points lie above the window; moving one of them to y 2, inside
    // the window, makes the curve count as visible.
    EXPECT_FALSE(bezier_sichtbar(0, 0, 100, 100, 10, -1, 20, -5, 90, -2, 95, -9));
    EXPECT_TRUE(bezier_sichtbar(0, 0, 100, 100, 10, -1, 20, -5, 90, 2, 95, -9));

    // Writes the points into the global point list and tests the polygon with that point count.
    auto polygon = [](std::initializer_list<std::pair<double, double>> p) {
        size_t k = 0;
        for (const auto &q : p) {
            punktlistex[k] = q.first;
            punktlistey[k] = q.second;
            ++k;
        }
        return polygon_sichtbar(int32_t(k), 0, 0, 100, 100);
    };
    // Points above (within the width) and left (within the height): culled although an
    // edge crosses the top-left corner.
    EXPECT_FALSE(polygon({{5, -10}, {-10, 5}}));
    EXPECT_TRUE(polygon({{50, -10}, {50, 110}})) << "above and below";
    EXPECT_TRUE(polygon({{-10, 50}, {110, 50}}));
    EXPECT_TRUE(polygon({{-10, -10}, {50, 50}}));

    // Pictures: outside by the bounding test; a parallelogram straddling a corner without
    // touching it is not outside there, but is by the region test.
    EXPECT_TRUE(viereck_ausserhalb(1, 0, 0, 100, 100, 110, 0, 120, 0, 110, 50, 120, 50));
    EXPECT_FALSE(viereck_ausserhalb(1, 0, 0, 100, 100, 90, -30, 130, 10, 80, -20, 120, 20));
    EXPECT_TRUE(viereck_ausserhalb(0, 0, 0, 100, 100, 90, -20, 120, 10, 92, -22, 122, 8));
    EXPECT_FALSE(viereck_ausserhalb(1, 0, 0, 100, 100, 90, -20, 120, 10, 92, -22, 122, 8));
    EXPECT_FALSE(viereck_ausserhalb(0, 0, 0, 100, 100, 50, 50, 60, 50, 50, 60, 60, 60));
}

} // namespace
