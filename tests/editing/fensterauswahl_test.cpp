// Window, crossing and fence selection on the drawing with every kind.
#include "trefferzeichnung.h"

#include "editing/auswahl.h"
#include "editing/fensterauswahl.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/auswahloptionen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

using Liste = std::vector<int32_t>;

enum class Art { fenster, kreuzung, zaun };

struct Bereichsfall {
    const char *name;
    Art art;
    std::vector<std::pair<double, double>> punkte; // two frame corners, or the fence
    std::function<Liste(const TZeichnung &)> ausgewaehlt;
    std::function<Liste(const TZeichnung &)> teilmarkiert;
    std::function<void()> aufbau = {};
};

void PrintTo(const Bereichsfall &f, std::ostream *os) { *os << f.name; }

#define LISTE(...) [](const TZeichnung &z) { (void)z; return Liste{__VA_ARGS__}; }

void ausfuehren(Art art, const std::vector<std::pair<double, double>> &punkte)
{
    switch (art) {
    case Art::fenster:
        fensterauswahl(punkte[0].first, punkte[0].second, punkte[1].first, punkte[1].second);
        break;
    case Art::kreuzung:
        kreuzauswahl(punkte[0].first, punkte[0].second, punkte[1].first, punkte[1].second);
        break;
    case Art::zaun:
        for (size_t k = 0; k < punkte.size(); ++k) {
            punktlistex[k] = punkte[k].first;
            punktlistey[k] = punkte[k].second;
        }
        punktanzahl = uint16_t(punkte.size());
        zaunauswahl(punkte[0].first, punkte[0].second, punkte[1].first, punkte[1].second);
        break;
    }
}

const Bereichsfall bereichsfaelle[] = {
    // Window: wholly inside is selected; lines, polygons and curves partly inside are
    // part-marked, and polygons and curves wholly inside as well.
    {"FensterZeileA", Art::fenster, {{0, 0}, {800, 100}},
     LISTE(z.linie, z.mauerlinie, z.mauerkante, z.linie14, z.linie15, z.kreis, z.vollkreis,
           z.polylinie, z.flaeche, z.bezier, z.spline, z.verlauf),
     LISTE(z.polylinie, z.flaeche, z.bezier, z.spline, z.verlauf)},
    {"FensterEckenVertauscht", Art::fenster, {{800, 100}, {0, 0}},
     LISTE(z.linie, z.mauerlinie, z.mauerkante, z.linie14, z.linie15, z.kreis, z.vollkreis,
           z.polylinie, z.flaeche, z.bezier, z.spline, z.verlauf),
     LISTE(z.polylinie, z.flaeche, z.bezier, z.spline, z.verlauf)},
    {"FensterLinienHalb", Art::fenster, {{0, 0}, {50, 100}}, LISTE(),
     LISTE(z.linie, z.mauerlinie, z.mauerkante, z.linie14, z.linie15)},
    {"FensterLinienMitte", Art::fenster, {{20, 0}, {50, 100}}, LISTE(),
     LISTE(z.linie, z.mauerlinie, z.mauerkante, z.linie14, z.linie15)},
    {"FensterEndpunktAufDemRand", Art::fenster, {{10, 0}, {100, 20}}, LISTE(), LISTE(z.linie)},
    {"FensterPolygonTeilweise", Art::fenster, {{300, 0}, {400, 50}}, LISTE(), LISTE(z.polylinie)},
    {"FensterBezierSteuerpunkt", Art::fenster, {{520, 0}, {580, 20}}, LISTE(), LISTE(z.bezier)},
    {"FensterBitmapTeilweiseOhneMarke", Art::fenster, {{0, 100}, {50, 200}}, LISTE(), LISTE()},
    {"FensterZeileB", Art::fenster, {{0, 100}, {800, 200}},
     LISTE(z.bitmap, z.flaechenfuellung, z.metafile, z.text, z.fliesstext, z.mass, z.kote), LISTE()},
    {"FensterGruppe", Art::fenster, {{0, 200}, {100, 300}},
     LISTE(z.gruppe, z.gruppenlinie1, z.gruppenlinie2, z.gruppenende), LISTE()},
    {"FensterGruppeHalb", Art::fenster, {{0, 200}, {100, 250}}, LISTE(), LISTE()},
    {"FensterGruppeHalbRahmenAngezeigt", Art::fenster, {{0, 200}, {100, 250}},
     LISTE(z.gruppenlinie1), LISTE(), [] { rahmenanzeigen = 1; }},
    {"FensterZeileD", Art::fenster, {{200, 200}, {500, 300}},
     LISTE(z.andereunterebene, z.hilfslinie), LISTE()},
    {"FensterAlleEbenen", Art::fenster, {{200, 200}, {500, 300}},
     LISTE(z.andereebene, z.andereunterebene, z.hilfslinie), LISTE(), [] { auswahlalleebenen = 1; }},
    {"FensterKreiseAusgeblendet", Art::fenster, {{100, 0}, {300, 100}}, LISTE(), LISTE(),
     [] { linienanzeigen = 0; }},

    // Crossing: touching or crossing selects; a group member brings its group.
    {"KreuzungLangeLinie", Art::kreuzung, {{20, 0}, {50, 20}}, LISTE(z.linie), LISTE()},
    {"KreuzungKreisOhneStuetzpunkt", Art::kreuzung, {{179, 46}, {182, 49}}, LISTE(), LISTE()},
    {"KreuzungVollkreis", Art::kreuzung, {{279, 46}, {282, 49}}, LISTE(z.vollkreis), LISTE()},
    {"KreuzungSchliessendeKante", Art::kreuzung, {{345, 45}, {355, 55}}, LISTE(), LISTE()},
    {"KreuzungFlaecheInnen", Art::kreuzung, {{440, 40}, {460, 60}}, LISTE(z.flaeche), LISTE()},
    {"KreuzungBezier", Art::kreuzung, {{545, 6}, {555, 16}}, LISTE(z.bezier), LISTE()},
    {"KreuzungVerlauf", Art::kreuzung, {{740, 40}, {760, 60}}, LISTE(z.verlauf), LISTE()},
    {"KreuzungBitmap", Art::kreuzung, {{40, 140}, {60, 160}}, LISTE(z.bitmap), LISTE()},
    {"KreuzungMetafileKante", Art::kreuzung, {{280, 140}, {300, 160}}, LISTE(z.metafile), LISTE()},
    {"KreuzungMasslinie", Art::kreuzung, {{540, 140}, {560, 160}}, LISTE(z.mass), LISTE()},
    {"KreuzungKote", Art::kreuzung, {{640, 145}, {660, 155}}, LISTE(z.kote), LISTE()},
    {"KreuzungGruppenmitglied", Art::kreuzung, {{40, 260}, {60, 280}},
     LISTE(z.gruppe, z.gruppenlinie1, z.gruppenlinie2, z.gruppenende), LISTE()},
    {"KreuzungAndereEbene", Art::kreuzung, {{240, 220}, {260, 240}}, LISTE(), LISTE()},
    {"KreuzungFixiert", Art::kreuzung, {{20, 0}, {50, 20}}, LISTE(), LISTE(),
     [] { fixiermarke_setzen(1, 1); }},

    // Fence: every point inside; a group only whole.
    {"ZaunQuadrat", Art::zaun, {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     LISTE(z.linie, z.mauerlinie, z.mauerkante, z.linie14, z.linie15), LISTE()},
    {"ZaunDreieck", Art::zaun, {{0, 0}, {200, 0}, {0, 200}, {0, 0}},
     LISTE(z.linie, z.mauerlinie, z.mauerkante, z.linie14, z.linie15), LISTE()},
    {"ZaunSchmalesDreieck", Art::zaun, {{0, 0}, {120, 0}, {0, 120}}, LISTE(z.linie), LISTE()},
    {"ZaunZeileB", Art::zaun, {{0, 100}, {800, 100}, {800, 200}, {0, 200}},
     LISTE(z.bitmap, z.flaechenfuellung, z.metafile, z.text, z.fliesstext, z.mass, z.kote), LISTE()},
    {"ZaunKreise", Art::zaun, {{110, 10}, {290, 10}, {290, 90}, {110, 90}},
     LISTE(z.kreis, z.vollkreis), LISTE()},
    {"ZaunGruppe", Art::zaun, {{0, 200}, {100, 200}, {100, 300}, {0, 300}},
     LISTE(z.gruppe, z.gruppenlinie1, z.gruppenlinie2, z.gruppenende), LISTE()},
    {"ZaunGruppeHalb", Art::zaun, {{0, 200}, {100, 200}, {100, 250}, {0, 250}}, LISTE(), LISTE()},
};

class Bereichsauswahl : public TrefferTest, public ::testing::WithParamInterface<Bereichsfall> {
protected:
    TZeichnung z{};
    void SetUp() override
    {
        TrefferTest::SetUp();
        z = zeichnung_anlegen();
    }
};

TEST_P(Bereichsauswahl, Ergebnis)
{
    const Bereichsfall &f = GetParam();
    if (f.aufbau)
        f.aufbau();
    gefundenesobjekt = 5;
    ausfuehren(f.art, f.punkte);
    EXPECT_EQ(ausgewaehlte(), f.ausgewaehlt(z));
    EXPECT_EQ(teilmarkierte(), f.teilmarkiert(z));
    EXPECT_EQ(nurvermessen, 0);
    if (f.art != Art::zaun)
        EXPECT_EQ(gefundenesobjekt, 0);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Bereichsauswahl, ::testing::ValuesIn(bereichsfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

// The select tool's leftward frame: window, then crossing over the same points.
TEST_F(Bereichsauswahl, FensterDannKreuzung)
{
    fensterauswahl(50, 0, 300, 100);
    EXPECT_EQ(ausgewaehlte(), (Liste{z.kreis, z.vollkreis}));
    kreuzauswahl(50, 0, 300, 100);
    EXPECT_EQ(ausgewaehlte(), (Liste{z.linie, z.mauerlinie, z.mauerkante, z.linie14, z.linie15,
                                     z.kreis, z.vollkreis}));
}

TEST_F(Bereichsauswahl, Textrahmen)
{
    const auto [x, y] = textmitte(z.text);
    kreuzauswahl(x - 1, y - 1, x + 1, y + 1);
    EXPECT_EQ(ausgewaehlte(), Liste{z.text});
}

class Gruppenauswahl : public TrefferTest {};

TEST_F(Gruppenauswahl, VerschachtelteGruppeKreuzen)
{
    const int32_t aussen = neuer_gruppenanfang();
    const int32_t vorn = neue_linie(0, 0, 100, 0);
    const int32_t innen = neue_gruppe(QStringLiteral("Innen"), {{0, 50}});
    const int32_t hinten = neue_linie(0, 100, 100, 100);
    const int32_t ende = neues_gruppenende();
    gruppengrenzen_berechnen(aussen);
    neue_linie(0, 200, 100, 200); // outside the group
    kreuzauswahl(40, 40, 60, 60);
    EXPECT_EQ(ausgewaehlte(), (Liste{aussen, vorn, innen, innen + 1, innen + 2, hinten, ende}));
}

TEST_F(Gruppenauswahl, FensterMitVerborgenenMitgliedern)
{
    const int32_t anfang = neue_gruppe(QStringLiteral("Tisch"), {{10, 10}, {10, 20}});
    auf_ebene(anfang + 1, 1, 2);
    auf_ebene(anfang + 2, 1, 2);
    ebenenschutz[1][2] = 1;
    fensterauswahl(0, 0, 100, 100);
    EXPECT_EQ(ausgewaehlte(), Liste{});
    EXPECT_EQ(teilmarkierte(), Liste{});
    // Judged one by one, the members stay unpicked and the markers unselected.
    rahmenanzeigen = 1;
    fensterauswahl(0, 0, 100, 100);
    EXPECT_EQ(ausgewaehlte(), Liste{});
    // One pickable member lets the whole group in, the protected ones with it.
    rahmenanzeigen = 0;
    auf_ebene(anfang + 1, 1, 1);
    fensterauswahl(0, 0, 100, 100);
    EXPECT_EQ(ausgewaehlte(), (Liste{anfang, anfang + 1, anfang + 2, anfang + 3}));
}

TEST_F(Gruppenauswahl, SymbolgruppeBeiAusgeblendetenSymbolen)
{
    const int32_t detail = neue_gruppe(QStringLiteral("Detail 3"), {{10, 10}});
    const int32_t tisch = neue_gruppe(QStringLiteral("Tisch"), {{10, 20}});
    symboleanzeigen = 0;
    fensterauswahl(0, 0, 100, 100);
    EXPECT_EQ(ausgewaehlte(), (Liste{tisch, tisch + 1, tisch + 2}));
    symboleanzeigen = 1;
    fensterauswahl(0, 0, 100, 100);
    EXPECT_EQ(ausgewaehlte(), (Liste{detail, detail + 1, detail + 2, tisch, tisch + 1, tisch + 2}));
}

// A fence selects a group whole or clears it; a group the fence did not reach keeps its
// selection.
TEST_F(Gruppenauswahl, ZaunLaesstFremdeGruppenInRuhe)
{
    const int32_t gewaehlt = neue_gruppe(QStringLiteral("Vorher"), {{10, 500}, {10, 600}});
    for (int32_t k = gewaehlt; k <= gewaehlt + 3; ++k)
        auswahlmarke_setzen(k, 1);
    neue_gruppe(QStringLiteral("Geteilt"), {{10, 10}, {10, 300}});
    const std::vector<std::pair<double, double>> zaun = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (size_t k = 0; k < zaun.size(); ++k) {
        punktlistex[k] = zaun[k].first;
        punktlistey[k] = zaun[k].second;
    }
    punktanzahl = 4;
    zaunauswahl(0, 0, 100, 0);
    EXPECT_EQ(ausgewaehlte(), (Liste{gewaehlt, gewaehlt + 1, gewaehlt + 2, gewaehlt + 3}));
}

class Bemassungsbereich : public TrefferTest {};

TEST_F(Bemassungsbereich, NurBemassungen)
{
    const TZeichnung z = zeichnung_anlegen();
    bereichsauswahl_bemassung(0, 100, 800, 200);
    EXPECT_EQ(ausgewaehlte(), (Liste{z.mass, z.kote}));
    EXPECT_EQ(teilmarkierte(), Liste{});
}

TEST_F(Bemassungsbereich, ZahlpositionZwei)
{
    const int32_t mass = neue_bemassung(2, 10, 10, 90, 10, 0, 0, 0, 0);
    bemassungsliste[datensatznummern[size_t(mass)]]->zahlposition = 2;
    bereichsauswahl_bemassung(0, 0, 100, 100);
    EXPECT_EQ(ausgewaehlte(), Liste{});
    bemassungsliste[datensatznummern[size_t(mass)]]->zahlposition = 1;
    bereichsauswahl_bemassung(0, 0, 100, 100);
    EXPECT_EQ(ausgewaehlte(), Liste{mass});
}

// Sub-kind 14: the window judges its arc, the dimension variant and the fence points 1 and 2.
TEST_F(Bemassungsbereich, Unterart14)
{
    const int32_t mass = neue_bemassung(14, 100, 100, 150, 100, 100, 50, 130, 100);
    fensterauswahl(90, 90, 160, 110);
    EXPECT_EQ(ausgewaehlte(), Liste{});
    fensterauswahl(90, 60, 160, 110);
    EXPECT_EQ(ausgewaehlte(), Liste{mass});
    auswahlmarke_setzen(mass, 0);
    bereichsauswahl_bemassung(90, 90, 160, 110);
    EXPECT_EQ(ausgewaehlte(), Liste{mass});
    auswahlmarke_setzen(mass, 0);
    const std::vector<std::pair<double, double>> zaun = {{90, 90}, {160, 90}, {160, 110}, {90, 110}};
    for (size_t k = 0; k < zaun.size(); ++k) {
        punktlistex[k] = zaun[k].first;
        punktlistey[k] = zaun[k].second;
    }
    punktanzahl = 4;
    zaunauswahl(90, 90, 160, 90);
    EXPECT_EQ(ausgewaehlte(), Liste{mass});
}

// The frame is given in surface pixels and judged in drawing units.
TEST_F(Bemassungsbereich, AnsichtUmgerechnet)
{
    pixelgroesse = 2;
    ansichtlinks = 1000;
    ansichtoben = 500;
    // Pixels (10, 10)-(40, 10): drawing (1020, 520)-(1080, 520).
    const int32_t linie = neue_linie(10, 10, 40, 10);
    fensterauswahl(0, 0, 50, 20);
    EXPECT_EQ(ausgewaehlte(), Liste{linie});
    auswahlmarke_setzen(linie, 0);
    fensterauswahl(0, 0, 30, 20);
    EXPECT_EQ(ausgewaehlte(), Liste{});
    EXPECT_EQ(teilmarkierte(), Liste{linie});
}

TEST_F(Bemassungsbereich, LeereZeichnung)
{
    gefundenesobjekt = 3;
    fensterauswahl(0, 0, 10, 10);
    EXPECT_EQ(gefundenesobjekt, 0);
    kreuzauswahl(0, 0, 10, 10);
    zaunauswahl(0, 0, 10, 10);
    bereichsauswahl_bemassung(0, 0, 10, 10);
    EXPECT_EQ(objektanzahl, 0);
}

} // namespace
