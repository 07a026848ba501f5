// Move, stretch, scale, rotate, mirror and align of the selection, each undone and redone.
#include "geometriestand.h"
#include "trefferzeichnung.h"

#include "editing/auswahl.h"
#include "editing/linienhelfer.h"
#include "editing/transformationen.h"
#include "kernel/ansicht.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/koordinatensystem.h"
#include "kernel/laengentexte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "platform/zahlenformat.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

// Fixture for the transform tests: after the base setup it sets the global switches for movable
// construction lines, layer rescaling, sublayer scope and scale-dependent text height, and sets
// the drawing scale to 100. Since these are globals shared between tests, TearDown puts the scale
// back and resets the switches.
class Transformieren : public TrefferTest {
protected:
    void SetUp() override
    {
        TrefferTest::SetUp();
        hilfslinienverschiebbar = 1;
        ebenenumskalierung = 0;
        unterebenenumfang = 0;
        texthoehenmassstabsabhaengig = 0;
        // The scale is saved before it is overwritten so TearDown can restore it.
        massstab_ = zeichnungsmassstab;
        zeichnungsmassstab = 100;
        // All per-layer scales are set to 0 before each test.
        ebenenmassstaebe.fill(0);
    }
    void TearDown() override
    {
        zeichnungsmassstab = massstab_;
        hilfslinienverschiebbar = 1;
        ebenenumskalierung = 0;
        texthoehenmassstabsabhaengig = 0;
        TrefferTest::TearDown();
    }

private:
    // Drawing scale from before the test; the default of 1 is only kept if SetUp never stores one.
    double massstab_ = 1;
};

// Marks every id from 1 to objektanzahl, living or not, and sets auswahlvorhanden; it does not
// call auswahl_aktualisieren, so tests that need the selection box call that themselves.
void alle_auswaehlen()
{
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarken[size_t(i)] = 1;
    auswahlvorhanden = 1;
}

// Record of object i in the given list, found through datensatznummern; the caller must pass the
// list that matches the object's kind.
template <class T>
T *satz(TObjektliste<T> &liste, int32_t i)
{
    return liste[datensatznummern[size_t(i)]];
}

// The value pairs of elementstand that are points, by kind.
std::vector<std::pair<size_t, size_t>> punktpaare(const TElementstand &s)
{
    // Line kinds keep their points at values (0, 1) and (3, 4); values 2 and 5 are not shifted.
    if (ist_linienart(s.art))
        return {{0, 1}, {3, 4}};
    switch (s.art) {
    case art_bogen:
    case art_text:
    case art_fliesstext:
        return {{0, 1}};
    case art_bezier:
        return {{0, 1}, {2, 3}, {4, 5}, {6, 7}};
    case art_bitmap:
    case art_flaechenfuellung:
    case art_metafile:
        return {{0, 1}, {2, 3}, {4, 5}};
    case art_bemassung:
        return {{0, 1}, {2, 3}, {4, 5}, {6, 7}};
    case art_gruppenanfang:
        return {{0, 1}, {2, 3}};
    case art_polygon:
    case art_spline:
    // For these kinds werte[0] is the point count n and the x, y pairs follow from index 1; n = 3
    // gives (1, 2), (3, 4) and (5, 6).
    case art_verlauf: {
        std::vector<std::pair<size_t, size_t>> p;
        const auto n = size_t(s.werte[0]);
        for (size_t k = 0; k < n; ++k)
            p.push_back({1 + 2 * k, 2 + 2 * k});
        return p;
    }
    // Kinds with no listed points must come out unchanged.
    default:
        return {};
    }
}

// Every point of every element moved by (dx, dy), every other value the same.
void erwarte_verschoben(const std::vector<TElementstand> &vorher,
                        const std::vector<TElementstand> &nachher, double dx, double dy)
{
    // ASSERT stops here on a count mismatch, before the loop could index past the end of nachher.
    ASSERT_EQ(vorher.size(), nachher.size());
    for (size_t k = 0; k < vorher.size(); ++k) {
        // Whole states are compared, so a change to any value that is not a point, or a point
        // shifted by the wrong amount, makes the comparison fail.
        TElementstand erwartet = vorher[k];
        for (const auto &[ix, iy] : punktpaare(erwartet)) {
            erwartet.werte[ix] += dx;
            erwartet.werte[iy] += dy;
        }
        // The message gives the element's 1-based position and its kind to locate a failure.
        EXPECT_TRUE(gleich({erwartet}, {nachher[k]})) << "element " << k + 1 << " art "
                                                       << int(vorher[k].art);
    }
}

TEST_F(Transformieren, VerschiebenBewegtJedeArtUndDasRechteck)
{
    zeichnung_anlegen();
    alle_auswaehlen();
    auswahlrechteck = {1, 2, 3, 4};
    const auto vorher = geometriestand();
    auswahl_verschieben(5, -3);
    erwarte_verschoben(vorher, geometriestand(), 5, -3);
    // Both corners of the rectangle move: {1, 2, 3, 4} shifted by (5, -3) gives {6, -1, 8, 1}.
    EXPECT_EQ(auswahlrechteck, (std::array<double, 4>{6, -1, 8, 1}));
}

TEST_F(Transformieren, AusgewaehlteHilfslinienZiehenMit)
{
    // Construction lines not set movable: the selected ones still follow the selection.
    hilfslinienverschiebbar = 0;
    // With hilfslinienverschiebbar at 0, the two construction objects still move by (10, 10) like
    // the plain line, because they are selected.
    const int32_t hilfslinie = neue_linie(0, 0, 10, 0, 55);
    const int32_t hilfskreis = neuer_bogen(20, 20, 5, 0, 360, 62);
    const int32_t linie = neue_linie(0, 5, 10, 5);
    auswaehlen({hilfslinie, hilfskreis, linie});
    const auto vorher = geometriestand();
    auswahl_verschieben(10, 10);
    erwarte_verschoben(vorher, geometriestand(), 10, 10);
}

TEST_F(Transformieren, LeereAuswahlVerschiebtNurDasRechteck)
{
    zeichnung_anlegen();
    const auto vorher = geometriestand();
    auswahl_verschieben(5, 5);
    EXPECT_TRUE(gleich(vorher, geometriestand()));
    // The geometry stays as it was, but the rectangle still moves; its expected value {5, 5, 5, 5}
    // after a shift of (5, 5) shows it started at zero.
    EXPECT_EQ(auswahlrechteck, (std::array<double, 4>{5, 5, 5, 5}));
}

// One layer-move case: umfang, ebene, unterebene and verschiebbar are written to the globals; the
// four flags say which of the drawing's lines must move.
struct Ebenenfall {
    const char *name;
    uint8_t umfang, ebene, unterebene, verschiebbar;
    bool andereebene, andereunterebene, hilfslinie, linie;
};

class EbenenVerschieben : public Transformieren,
                          public ::testing::WithParamInterface<Ebenenfall> {};

TEST_P(EbenenVerschieben, BewegtDieLebendenElementeDerAktivenEbene)
{
    const Ebenenfall &f = GetParam();
    const TZeichnung z = zeichnung_anlegen();
    // With ebenenverschiebemodus set, auswahl_verschieben moves the living elements of the active
    // layer, whatever is selected.
    ebenenverschiebemodus = 1;
    unterebenenumfang = f.umfang;
    aktiveebene = f.ebene;
    aktiveunterebene = f.unterebene;
    hilfslinienverschiebbar = f.verschiebbar;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Reads the ends into the captured variables and reports whether the first x differs from the
    // value the test expects from zeichnung_anlegen (210, 310, 410 and 10).
    auto bewegt = [&](int32_t i, double altx) {
        linienpunkte(i, x1, y1, x2, y2);
        return x1 != altx;
    };
    auswahl_verschieben(1, 0);
    EXPECT_EQ(bewegt(z.andereebene, 210), f.andereebene);
    EXPECT_EQ(bewegt(z.andereunterebene, 310), f.andereunterebene);
    EXPECT_EQ(bewegt(z.hilfslinie, 410), f.hilfslinie);
    EXPECT_EQ(bewegt(z.linie, 10), f.linie);
}

// Layer 2 moves its line and, only while verschiebbar is 1, the construction line; layer 1 moves
// the sublayer line and the plain line; with umfang 1 and sublayer 2 only the sublayer line moves.
// The lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EbenenVerschieben,
    ::testing::Values(Ebenenfall{"Ebene2", 0, 2, 1, 1, true, false, true, false},
                      Ebenenfall{"Ebene2HilfslinienFest", 0, 2, 1, 0, true, false, false, false},
                      Ebenenfall{"Ebene1", 0, 1, 1, 1, false, true, false, true},
                      Ebenenfall{"Unterebene2", 1, 1, 2, 1, false, true, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Stretch.

struct Dehnfall {
    const char *name;
    // Frame as two corners in any order: RahmenNachLinksGezogen gives its corners swapped and
    // expects the same result as EndeImRahmen.
    std::array<double, 4> rahmen;
    double x1, x2; // expected ends of the line (0, 0)-(10, 0) after a stretch by (5, 0)
};

class Dehnen : public Transformieren, public ::testing::WithParamInterface<Dehnfall> {};

TEST_P(Dehnen, NurPunkteImRahmenFolgen)
{
    const Dehnfall &f = GetParam();
    const int32_t linie = neue_linie(0, 0, 10, 0);
    // teilmarke_setzen marks the line for a partial move, so only its ends inside auswahlrechteck
    // follow the shift.
    teilmarke_setzen(linie, 1);
    auswahlrechteck = f.rahmen;
    teilauswahl_verschieben(5, 0);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienpunkte(linie, x1, y1, x2, y2);
    EXPECT_EQ(x1, f.x1);
    EXPECT_EQ(x2, f.x2);
    // The frame moves along with the points: its first x grows by 5.
    EXPECT_EQ(auswahlrechteck[0], f.rahmen[0] + 5);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Dehnen,
    ::testing::Values(Dehnfall{"EndeImRahmen", {5, -5, 20, 5}, 0, 15},
                      Dehnfall{"RahmenNachLinksGezogen", {20, 5, 5, -5}, 0, 15},
                      Dehnfall{"EndeAufDemRand", {10, -5, 20, 5}, 0, 10},
                      Dehnfall{"BeideEnden", {-1, -1, 11, 1}, 5, 15},
                      Dehnfall{"KeinEnde", {2, -1, 8, 1}, 0, 10}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Transformieren, DehnenTextUndPolygonpunkte)
{
    const int32_t text = neuer_text_bei(0, 0, 10);
    const int32_t polygon = neues_polygon({{0, 0}, {10, 0}, {10, 10}});
    auswaehlen({text, polygon});
    auswahlrechteck = {5, -5, 20, 5};
    // Only y changes, so the y values 2, 4 and 6 of the polygon show which of its points moved.
    teilauswahl_verschieben(0, 3);
    double x = 0, y = 0;
    QString inhalt;
    textposition(text, x, y, inhalt);
    EXPECT_EQ(y, 3); // a text partly inside moves whole
    const auto s = elementstand(polygon);
    EXPECT_EQ(s.werte[2], 0);  // (0, 0) outside
    EXPECT_EQ(s.werte[4], 3);  // (10, 0) inside
    EXPECT_EQ(s.werte[6], 10); // (10, 10) outside
}

// ---- Scale.

TEST_F(Transformieren, KreisUngleichSkaliertWirdUngedrehteEllipse)
{
    // A circle of radius 10 at (10, 10) turned by 30: scaling by (2, 1) puts the 30 into the start
    // and end angles (0 to 30, 360 to 390) and sets the turn to 0, so the x factor doubles the
    // first radius to 20 and the second stays 10.
    bogen_anlegen(0, 10, 10, 10, 10, 0, 360, 30);
    undozustand_setzen(objektanzahl, undostufe);
    auswaehlen({objektanzahl});
    auswahl_skalieren(2, 1);
    const auto s = elementstand(objektanzahl);
    ASSERT_EQ(s.art, art_bogen);
    EXPECT_TRUE(gleich({s}, {TElementstand{art_bogen, {20, 10, 20, 10, 30, 390, 0, 0}, ""}}));
}

TEST_F(Transformieren, GedrehteEllipseUngleichSkaliertWirdKurve)
{
    aktiveebene = 3;
    // On layer 3 with colour 0x123456, a 20 by 10 ellipse turned by 30 degrees cannot stay an arc
    // under the factors (2, 1); it becomes a spline of 11 samples and must keep layer and colour.
    bogen_anlegen(0x123456, 100, 50, 20, 10, 0, 360, 30);
    const int32_t e = objektanzahl;
    undozustand_setzen(e, undostufe);
    auswaehlen({e});
    auswahl_skalieren(2, 1);
    ASSERT_EQ(objektart(e), art_spline);
    const auto s = elementstand(e);
    ASSERT_EQ(s.werte[0], 11);
    // The first sample is the ellipse's point at the start angle, scaled.
    const double c30 = std::cos(std::numbers::pi / 6), s30 = std::sin(std::numbers::pi / 6);
    // At start angle 0 the turned ellipse's point is (100 + cos 30 * 20, 50 - sin 30 * 20); only
    // its x is doubled by the factor 2.
    EXPECT_NEAR(s.werte[1], 2 * (100 + c30 * 20), 1e-9);
    EXPECT_NEAR(s.werte[2], 50 - s30 * 20, 1e-9);
    // The last one closes the ellipse.
    EXPECT_NEAR(s.werte[21], s.werte[1], 1e-9);
    EXPECT_NEAR(s.werte[22], s.werte[2], 1e-9);
    uint8_t l = 0;
    ebene(e, l);
    EXPECT_EQ(l, 3);
    int32_t farbe = 0;
    objektfarbe(e, farbe);
    EXPECT_EQ(farbe, 0x123456);
    // Free slot 1 shows that the arc's record slot was given back when the kind changed.
    EXPECT_EQ(bogenliste.freien_platz_suchen(), 1); // the arc record is released
}

// Each case edits the new arc's record directly through satz before scaling by (3, 1): one has
// start equal to end, the other a first radius of 0. Both must give a spline with 2 to 255 samples
// and only finite values.
TEST_F(Transformieren, NullspannenUndNullbreiteEnden)
{
    // A zero span (start = end) and a zero radius, unevenly scaled, turn into finite curves.
    for (const auto &[rx, start, ende] : {std::tuple{20.0, 45.0f, 45.0f},
                                          std::tuple{0.0, 0.0f, 360.0f}}) {
        bogen_anlegen(0, 10, 10, 20, 10, 0, 360, 30);
        const int32_t e = objektanzahl;
        tbogendaten *b = satz(bogenliste, e);
        b->rx = rx;
        b->startwinkel = start;
        b->endwinkel = ende;
        undozustand_setzen(e, undostufe);
        auswaehlen({e});
        auswahl_skalieren(3, 1);
        ASSERT_EQ(objektart(e), art_spline);
        const auto s = elementstand(e);
        EXPECT_GE(s.werte[0], 2);
        EXPECT_LE(s.werte[0], 255);
        for (double w : s.werte)
            EXPECT_TRUE(std::isfinite(w));
    }
}

TEST_F(Transformieren, EllipseUmNeunzigGedrehtTauschtDieRadien)
{
    bogen_anlegen(0, 0, 0, 20, 10, 0, 360, 90);
    undozustand_setzen(objektanzahl, undostufe);
    auswaehlen({objektanzahl});
    auswahl_skalieren(2, 1);
    // Turned by 90, the 20 by 10 ellipse has its second radius along x, so the x factor 2 takes it
    // from 10 to 20 while the turn is cleared: both radii end at 20.
    EXPECT_TRUE(gleich({elementstand(objektanzahl)},
                       {TElementstand{art_bogen, {0, 0, 20, 20, 0, 360, 0, 0}, ""}}));
}

TEST_F(Transformieren, BogenMitNegativemFaktorGespiegelt)
{
    bogen_anlegen(0, 0, 0, 10, 10, 0, 90, 0);
    undozustand_setzen(objektanzahl, undostufe);
    auswaehlen({objektanzahl});
    auswahl_skalieren(1, -1);
    // The quarter arc from 0 to 90 mirrored by the y factor -1 becomes the arc from 270 to 360.
    EXPECT_TRUE(gleich({elementstand(objektanzahl)},
                       {TElementstand{art_bogen, {0, 0, 10, 10, 270, 360, 0, 0}, ""}}));
}

// textwert is passed to text_anlegen; hoehe, breitenfaktor and winkel are the expected values 2, 3
// and 4 of the text's state.
struct Textskalierfall {
    const char *name;
    double fx, fy;
    float textwert;
    float hoehe, breitenfaktor, winkel;
};

class TextSkalieren : public Transformieren,
                      public ::testing::WithParamInterface<Textskalierfall> {};

TEST_P(TextSkalieren, HoeheBreitenfaktorUndWinkel)
{
    const Textskalierfall &f = GetParam();
    // Text at (10, 20) with height 5; its position must scale with both factors.
    text_anlegen(QStringLiteral("Text"), QStringLiteral("Arial"), 10, 20, 5, f.textwert, 0, 0, 0,
                 0, 0, 0, 0, 0);
    undozustand_setzen(objektanzahl, undostufe);
    auswaehlen({objektanzahl});
    auswahl_skalieren(f.fx, f.fy);
    const auto s = elementstand(objektanzahl);
    EXPECT_NEAR(s.werte[0], 10 * f.fx, 1e-9);
    EXPECT_NEAR(s.werte[1], 20 * f.fy, 1e-9);
    EXPECT_NEAR(s.werte[2], f.hoehe, 1e-4);
    EXPECT_NEAR(s.werte[3], f.breitenfaktor, 1e-3);
    EXPECT_NEAR(s.werte[4], f.winkel, 1e-4);
}

// The height follows the y factor and the width factor the ratio of x to y: (2, 1) gives height 5
// and factor 200, (1, 2) height 10 and factor 50. A textwert of 0 gives the same 200 as 100. A
// factor of -1 in x turns the text to 180 with height and factor unchanged.
INSTANTIATE_TEST_SUITE_P(
    Faelle, TextSkalieren,
    ::testing::Values(Textskalierfall{"Gleich", 2, 2, 100, 10, 100, 0},
                      Textskalierfall{"Breiter", 2, 1, 100, 5, 200, 0},
                      Textskalierfall{"BreiterOhneFaktor", 2, 1, 0, 5, 200, 0},
                      Textskalierfall{"Hoeher", 1, 2, 100, 10, 50, 0},
                      Textskalierfall{"Umgekehrt", -1, 1, 100, 5, 100, 180}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Transformieren, UngleichSkalierterFliesstextWirdNeuUmbrochen)
{
    const double pg = pixelgroesse;
    // pixelgroesse is a global; it is set to 1 here and restored at the end of the test.
    pixelgroesse = 1;
    const QString text = QStringLiteral("eins zwei drei vier fuenf sechs sieben acht");
    // One format character per text character; '1' at positions 5 to 8 covers "zwei".
    QString format(text.size(), QLatin1Char('0'));
    for (qsizetype k = 5; k < 9; ++k)
        format[k] = QLatin1Char('1'); // "zwei" bold
    // The line and its formats are placed in slot 1 of these globals before fliesstext_anlegen
    // creates the flowing text, and the rejoined lines must equal them.
    textzeilen[1] = text;
    textformatzeilen[1] = format;
    fliesstext_anlegen(QStringLiteral("Arial"), 1, 0, 0, 400, 5, 0, 0, 0, 0, 0, 0, 0, 100);
    const int32_t i = objektanzahl;
    undozustand_setzen(i, undostufe);
    auswaehlen({i});

    // Evenly scaled, the lines stay as they were.
    auswahl_skalieren(2, 2);
    EXPECT_EQ(satz(fliesstextliste, i)->zeilenzahl, 1);

    // Narrower: the words are wrapped onto more lines, none lost, each with its formats.
    auswahl_skalieren(0.05, 1);
    const auto *f = satz(fliesstextliste, i);
    EXPECT_GT(f->zeilenzahl, 2);
    QString zusammen, formate;
    for (int k = 1; k <= f->zeilenzahl; ++k) {
        EXPECT_EQ(f->zeilen[size_t(k)].size(), f->formatzeilen[size_t(k)].size()) << k;
        EXPECT_FALSE(f->zeilen[size_t(k)].isEmpty()) << k;
        zusammen += f->zeilen[size_t(k)];
        formate += f->formatzeilen[size_t(k)];
    }
    EXPECT_EQ(zusammen, text);
    EXPECT_EQ(formate, format);
    pixelgroesse = pg;
}

struct Masstextfall {
    const char *name;
    const char *text;
    double fx, fy;
    const char *erwartet;
};

class MasstextSkalieren : public Transformieren,
                          public ::testing::WithParamInterface<Masstextfall> {};

// Both sub-kinds 0 and 12 are run through the same text and factors, each on a fresh dimension.
TEST_P(MasstextSkalieren, ZahlWirdMultipliziertFreierTextBleibt)
{
    const Masstextfall &f = GetParam();
    for (const uint8_t unterart : {uint8_t(0), uint8_t(12)}) {
        const int32_t m = neue_bemassung(unterart, 0, 0, 100, 0, 0, 10, 100, 10, 5);
        satz(bemassungsliste, m)->masstext = QString::fromUtf8(f.text);
        auswaehlen({m});
        auswahl_skalieren(f.fx, f.fy);
        EXPECT_EQ(satz(bemassungsliste, m)->masstext.toStdString(), f.erwartet)
            << "unterart " << int(unterart);
    }
}

// A plain number is multiplied when the factors are equal: "12,5" times 2 gives "25" and "1.25"
// times 3 gives "3,75", so a point is read and a comma written. Free text, a number with a unit,
// unequal factors and an empty text stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Faelle, MasstextSkalieren,
    ::testing::Values(Masstextfall{"Zahl", "12,5", 2, 2, "25"},
                      Masstextfall{"ZahlMitPunkt", "1.25", 3, 3, "3,75"},
                      Masstextfall{"FreierText", "Bestand", 2, 2, "Bestand"},
                      Masstextfall{"ZahlMitEinheit", "12 m", 2, 2, "12 m"},
                      Masstextfall{"UngleicheFaktoren", "10", 2, 1, "10"},
                      Masstextfall{"Leer", "", 2, 2, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Transformieren, BemassungsgroessenNurBeimUmskalieren)
{
    const int32_t m = neue_bemassung(0, 0, 0, 100, 0, 0, 10, 100, 10);
    tmessdaten *d = satz(bemassungsliste, m);
    d->texthoehe = 3.5f;
    d->begrenzungsgroesse = 2;
    d->zahlx = 50;
    d->zahly = 5;
    auswaehlen({m});
    // With only texthoehenmassstabsabhaengig set, the first scale doubles the number position (50
    // to 100) but leaves the text height at 3.5.
    texthoehenmassstabsabhaengig = 1;
    auswahl_skalieren(2, 2);
    EXPECT_EQ(d->texthoehe, 3.5f);
    EXPECT_EQ(d->zahlx, 100);
    // After ebenenumskalierung is switched on, text height and end-mark size are doubled too; the
    // second end point, 100 at first, has now been doubled twice, to 400.
    ebenenumskalierung = 1;
    auswahl_skalieren(2, 2);
    EXPECT_EQ(d->texthoehe, 7.0f);
    EXPECT_EQ(d->begrenzungsgroesse, 4.0f);
    EXPECT_EQ(d->x2, 400);
}

TEST_F(Transformieren, LinienhoeheNurBeiGleichenFaktorenGruppenrahmenGeordnet)
{
    linie3d_anlegen(0, 1, 2, 3, 4, 5, 6);
    const int32_t linie = objektanzahl;
    undozustand_setzen(linie, undostufe);
    const int32_t gruppe = neue_gruppe(QStringLiteral("G"), {{10, 10}});
    auswaehlen({linie, gruppe});
    auswahl_skalieren(2, 3);
    // With factors (2, 3) x and y are scaled but the values 3 and 6 stay; with the equal factors
    // (-1, -1) they are multiplied as well, turning into -3 and -6.
    EXPECT_TRUE(gleich({elementstand(linie)}, {TElementstand{art_linie, {2, 6, 3, 8, 15, 6}, ""}}));
    auswahl_skalieren(-1, -1);
    EXPECT_TRUE(gleich({elementstand(linie)}, {TElementstand{art_linie, {-2, -6, -3, -8, -15, -6}, ""}}));
    const auto g = elementstand(gruppe);
    // After the negative scale the group's box is still ordered, minimum before maximum.
    EXPECT_LE(g.werte[0], g.werte[2]);
    EXPECT_LE(g.werte[1], g.werte[3]);
}

// ---- Rotate.

TEST_F(Transformieren, DrehenGegenDenUhrzeigersinn)
{
    const int32_t linie = neue_linie(10, 0, 20, 0);
    auswaehlen({linie});
    // The line is reset before each angle; 90, 450 and -270 all give the same result, so angles
    // are reduced modulo 360.
    for (const double winkel : {90.0, 450.0, -270.0}) {
        linienpunkte_setzen(linie, 10, 0, 20, 0);
        auswahl_drehen(0, winkel, 0, 0);
        EXPECT_TRUE(gleich({elementstand(linie)}, {TElementstand{art_linie, {0, -10, 0, 0, -20, 0}, ""}}, 1e-9))
            << winkel;
    }
}

TEST_F(Transformieren, VolleDrehungLaesstPunkteUndWinkel)
{
    const int32_t linie = neue_linie(10, 5, 20, 7);
    text_anlegen(QStringLiteral("a"), QStringLiteral("Arial"), 3, 4, 5, 100, 30, 0, 0, 0, 0, 0, 0, 0);
    const int32_t t1 = objektanzahl;
    text_anlegen(QStringLiteral("b"), QStringLiteral("Arial"), 3, 4, 5, 100, -30, 0, 0, 0, 0, 0, 0, 0);
    const int32_t t2 = objektanzahl;
    for (int32_t i : {t1, t2})
        undozustand_setzen(i, undostufe);
    auswaehlen({linie, t1, t2});
    // A full turn about (50, 50) leaves the line's points where they were; the text angles come
    // back as 30 and 330, so -30 is brought into 0..360.
    auswahl_drehen(0, 360, 50, 50);
    EXPECT_TRUE(gleich({elementstand(linie)}, {TElementstand{art_linie, {10, 5, 0, 20, 7, 0}, ""}}, 1e-9));
    EXPECT_NEAR(elementstand(t1).werte[4], 30, 1e-4);
    EXPECT_NEAR(elementstand(t2).werte[4], 330, 1e-4);
}

TEST_F(Transformieren, DrehenBemassungenSchraffurZaunUndGruppen)
{
    const int32_t linear = neue_bemassung(0, 0, 0, 10, 0, 0, 5, 10, 5);
    satz(bemassungsliste, linear)->zahlx = 5;
    satz(bemassungsliste, linear)->zahly = 8;
    const int32_t zug = neue_bemassung(7, 0, 0, 10, 0, 20, 0, 25, 3);
    const int32_t flaeche = neues_polygon({{0, 0}, {10, 0}, {10, 10}}, -1);
    schraffurdrehung_setzen(flaeche, 10);
    const int32_t gruppe = neue_gruppe(QStringLiteral("G"), {{100, 0}});
    zaungezeichnet = 1;
    zaunpunktanzahl = 1;
    pixelgroesse = 2;
    zaunpunktex = {0, 5};
    zaunpunktey = {0, 0};
    // The group's member ids follow the group's own id, and they are selected together with it.
    auswaehlen({linear, zug, flaeche, gruppe, gruppe + 1, gruppe + 2});
    // Turn by 90 about (0, 0): the hatching angle goes from 10 to 100 and the drawn fence point
    // (5, 0) becomes (0, -5), so the fence turns with the selection.
    auswahl_drehen(1, 90, 0, 0);
    const auto l = elementstand(linear);
    EXPECT_EQ(l.werte[8], 0); // the manual number position of a linear dimension is dropped
    EXPECT_EQ(l.werte[9], 0);
    const auto z = elementstand(zug);
    EXPECT_NEAR(z.werte[4], 0, 1e-9); // P3 (20, 0) turned to (0, -20)
    EXPECT_NEAR(z.werte[5], -20, 1e-9);
    EXPECT_NEAR(z.werte[6], 5, 1e-9); // P4 keeps its offset along x, on P3's height
    EXPECT_NEAR(z.werte[7], -20, 1e-9);
    float h = 0;
    schraffurdrehung(flaeche, h);
    EXPECT_EQ(h, 100);
    const auto g = elementstand(gruppe);
    EXPECT_NEAR(g.werte[0], 0, 1e-9); // the line (100, 0)-(180, 0) now runs up from (0, -100)
    EXPECT_NEAR(g.werte[1], -180, 1e-9);
    EXPECT_NEAR(g.werte[3], -100, 1e-9);
    EXPECT_NEAR(zaunpunktey[1], -5, 1e-9);
    EXPECT_NEAR(zaunpunktex[1], 0, 1e-9);
}

// ---- Mirror.

TEST_F(Transformieren, TexteSpiegeln)
{
    text_anlegen(QStringLiteral("Text"), QStringLiteral("Arial"), 10, 20, 5, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    const int32_t text = objektanzahl;
    undozustand_setzen(text, undostufe);
    const int32_t fliess = neuer_fliesstext_bei(10, 40, 60, 5);
    auswaehlen({text, fliess});
    double tx[4], ty[4], fx[4], fy[4];
    // The frame corners are read before mirroring, because the expected anchors are the mirrored
    // corners 3 for the text and 1 for the flowing text.
    textrahmen(text, tx[0], ty[0], tx[1], ty[1], tx[2], ty[2], tx[3], ty[3]);
    fliesstextrahmen(fliess, fx[0], fy[0], fx[1], fy[1], fx[2], fy[2], fx[3], fy[3]);

    // Across the vertical axis x = 0.
    auswahl_spiegeln(0, 0, 0, 100);
    auto t = elementstand(text), f = elementstand(fliess);
    EXPECT_NEAR(t.werte[4], 180, 1e-4);
    EXPECT_NEAR(t.werte[0], -tx[3], 1e-6);
    EXPECT_NEAR(t.werte[1], ty[3], 1e-6);
    EXPECT_NEAR(f.werte[5], 0, 1e-4);
    EXPECT_NEAR(f.werte[0], -fx[1], 1e-6); // the reflected end of the top edge
    EXPECT_NEAR(f.werte[1], fy[1], 1e-6);

    // Across a horizontal axis y = 100: both keep angle 0 (the text turned back first).
    satz(textliste, text)->winkel = 0;
    satz(textliste, text)->x = 10;
    satz(textliste, text)->y = 20;
    satz(fliesstextliste, fliess)->x = 10;
    satz(fliesstextliste, fliess)->y = 40;
    // Mirrored across y = 100, both stay at angle 0 and each new y is 200 minus the y of corner 3.
    auswahl_spiegeln(0, 100, 50, 100);
    t = elementstand(text), f = elementstand(fliess);
    EXPECT_NEAR(t.werte[4], 0, 1e-4);
    EXPECT_NEAR(t.werte[1], 200 - ty[3], 1e-6);
    EXPECT_NEAR(f.werte[5], 0, 1e-4);
    EXPECT_NEAR(f.werte[1], 200 - fy[3], 1e-6);
}

TEST_F(Transformieren, GedrehtesKoordinatensystemAendertDieSpiegelungNicht)
{
    // The records keep their angles as seen on the screen; the user's turned coordinate
    // system must not turn a mirrored text or arc any further.
    text_anlegen(QStringLiteral("Text"), QStringLiteral("Arial"), 10, 20, 5, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    const int32_t text = objektanzahl;
    undozustand_setzen(text, undostufe);
    bogen_anlegen(0, 10, 0, 5, 5, 0, 90, 0);
    const int32_t bogen = objektanzahl;
    undozustand_setzen(bogen, undostufe);
    auswaehlen({text, bogen});
    // koordinatensystemwinkel is a global; it is reset to 0 right after the transforms so later
    // tests do not see the turn.
    koordinatensystemwinkel = 30;
    auswahl_spiegeln(0, 0, 0, 10);
    auswahl_skalieren(-1, 2); // an uneven scale of the now turned text reads its box as well
    koordinatensystemwinkel = 0;
    EXPECT_NEAR(elementstand(text).werte[4], 0, 1e-3); // 180, then turned back by x -> -x
    EXPECT_NEAR(elementstand(bogen).werte[6], 180, 1e-3);
}

TEST_F(Transformieren, BogenUndWinkelbemassungSpiegeln)
{
    bogen_anlegen(0, 10, 0, 5, 5, 0, 90, 0);
    const int32_t bogen = objektanzahl;
    undozustand_setzen(bogen, undostufe);
    const int32_t winkel = neue_bemassung(11, 1, 1, 2, 2, 3, 3, 4, 4);
    const int32_t bogenmass = neue_bemassung(14, 1, 1, 2, 2, 3, 3, 4, 4);
    auswaehlen({bogen, winkel, bogenmass});
    // The arc at (10, 0) with radius 5 from 0 to 90 ends at (-10, 0) from 270 to 360 with value 6
    // at 180. For sub-kind 11 the points come back in the order R3, R4, R1, R2, and for sub-kind
    // 14 as R1, R3, R2, R4, each with x negated.
    auswahl_spiegeln(0, 0, 0, 10); // the y axis, directed downwards: 270 degrees
    EXPECT_TRUE(gleich({elementstand(bogen)},
                       {TElementstand{art_bogen, {-10, 0, 5, 5, 270, 360, 180, 0}, ""}}, 1e-4));
    const auto w = elementstand(winkel);
    EXPECT_NEAR(w.werte[0], -3, 1e-5); // (R3, R4, R1, R2)
    EXPECT_NEAR(w.werte[2], -4, 1e-5);
    EXPECT_NEAR(w.werte[4], -1, 1e-5);
    EXPECT_NEAR(w.werte[6], -2, 1e-5);
    const auto b = elementstand(bogenmass);
    EXPECT_NEAR(b.werte[0], -1, 1e-5); // (R1, R3, R2, R4)
    EXPECT_NEAR(b.werte[2], -3, 1e-5);
    EXPECT_NEAR(b.werte[4], -2, 1e-5);
    EXPECT_NEAR(b.werte[6], -4, 1e-5);
}

// ---- Align.

struct Ausrichtfall {
    const char *name;
    uint8_t art;
    double erwartetx[2], erwartety[2]; // first end of the two lines
};

class Ausrichten : public Transformieren, public ::testing::WithParamInterface<Ausrichtfall> {};

TEST_P(Ausrichten, AnDerAuswahlBox)
{
    const Ausrichtfall &f = GetParam();
    const int32_t a = neue_linie(0, 0, 10, 0);
    const int32_t b = neue_linie(50, 40, 70, 40);
    auswaehlen({a, b});
    // auswahl_aktualisieren computes the selection box that auswahl_ausrichten aligns to.
    auswahl_aktualisieren();
    auswahl_ausrichten(f.art);
    double x1, y1, x2, y2;
    linienpunkte(a, x1, y1, x2, y2);
    EXPECT_NEAR(x1, f.erwartetx[0], 1e-9);
    EXPECT_NEAR(y1, f.erwartety[0], 1e-9);
    linienpunkte(b, x1, y1, x2, y2);
    EXPECT_NEAR(x1, f.erwartetx[1], 1e-9);
    EXPECT_NEAR(y1, f.erwartety[1], 1e-9);
    EXPECT_EQ(ausgewaehlte(), (std::vector<int32_t>{a, b}));
}

// Box 0..70 by 0..40. Kinds 1 to 4 align to the left, top, right and bottom edges; for example,
// right moves line a so that its end is at 70, starting at 60. Kind 5 centres on x 35: a's centre
// at 5 moves by 30, b's centre at 60 moves by -25. Kind 6 centres both lines at y 20.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Ausrichten,
    ::testing::Values(Ausrichtfall{"Links", 1, {0, 0}, {0, 40}},
                      Ausrichtfall{"Oben", 2, {0, 50}, {0, 0}},
                      Ausrichtfall{"Rechts", 3, {60, 50}, {0, 40}},
                      Ausrichtfall{"Unten", 4, {0, 50}, {40, 40}},
                      Ausrichtfall{"Horizontal", 5, {30, 25}, {0, 40}},
                      Ausrichtfall{"Vertikal", 6, {0, 50}, {20, 20}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Transformieren, GruppeWirdAlsGanzesAusgerichtet)
{
    const int32_t linie = neue_linie(0, 0, 10, 0);
    const int32_t gruppe = neue_gruppe(QStringLiteral("G"), {{100, 50}, {120, 60}});
    auswaehlen({linie, gruppe, gruppe + 1, gruppe + 2, gruppe + 3});
    auswahl_aktualisieren();
    // Aligning to the left moves the group as a whole: its first member starts at 0 and the second
    // keeps its 20 offset.
    auswahl_ausrichten(1);
    double x1, y1, x2, y2;
    linienpunkte(gruppe + 1, x1, y1, x2, y2);
    EXPECT_EQ(x1, 0);
    linienpunkte(gruppe + 2, x1, y1, x2, y2);
    EXPECT_EQ(x1, 20); // the members keep their places within the group
    EXPECT_EQ(elementstand(gruppe).werte[0], 0);

    // A single element or group changes nothing.
    const auto vorher = geometriestand();
    auswaehlen({gruppe, gruppe + 1, gruppe + 2, gruppe + 3});
    auswahl_aktualisieren();
    // With only the group selected, none of the six kinds changes any geometry; the box is
    // recomputed after each call.
    for (uint8_t art = 1; art <= 6; ++art) {
        auswahl_ausrichten(art);
        auswahl_aktualisieren();
    }
    EXPECT_TRUE(gleich(vorher, geometriestand(), 1e-9));
}

// ---- Every transform undone and redone.

struct Rueckgaengigfall {
    const char *name;
    std::function<void()> transform;
};

class TransformRueckgaengig : public Transformieren,
                              public ::testing::WithParamInterface<Rueckgaengigfall> {};

TEST_P(TransformRueckgaengig, UndoUndRedo)
{
    const TZeichnung z = zeichnung_anlegen();
    // An unevenly scaled turned ellipse changes its kind; undo must bring the arc back.
    bogen_anlegen(0, 300, 300, 20, 10, 0, 360, 30);
    undozustand_setzen(objektanzahl, undostufe);
    satz(bemassungsliste, z.mass)->masstext = QStringLiteral("12,5");
    alle_auswaehlen();
    auswahl_aktualisieren();
    auswahlrechteck = {0, 0, 1000, 1000};
    const auto vorher = geometriestand();
    // aenderung_vorbereiten is called before every transform; the check after it makes sure that
    // each case changes something, so that the undo and redo comparisons prove something.
    aenderung_vorbereiten();
    GetParam().transform();
    const auto nachher = geometriestand();
    EXPECT_FALSE(gleich(vorher, nachher));
    rueckgaengig();
    EXPECT_TRUE(gleich(vorher, geometriestand()));
    wiederherstellen();
    EXPECT_TRUE(gleich(nachher, geometriestand()));
}

// Each case wraps one transform in a lambda; the lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Faelle, TransformRueckgaengig,
    ::testing::Values(Rueckgaengigfall{"Verschieben", [] { auswahl_verschieben(7, 9); }},
                      Rueckgaengigfall{"Dehnen", [] { teilauswahl_verschieben(7, 9); }},
                      Rueckgaengigfall{"Skalieren", [] { auswahl_skalieren(2, 2); }},
                      Rueckgaengigfall{"UngleichSkalieren", [] { auswahl_skalieren(2, 0.5); }},
                      Rueckgaengigfall{"Umrechnen", [] { auswahl_umrechnen(50); }},
                      Rueckgaengigfall{"Drehen", [] { auswahl_drehen(1, 30, 100, 100); }},
                      Rueckgaengigfall{"Spiegeln", [] { auswahl_spiegeln(0, 0, 100, 50); }},
                      Rueckgaengigfall{"Ausrichten", [] { auswahl_ausrichten(3); }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The selection update survives an element whose extents fail.

TEST_F(Transformieren, KoteMitTextDerKeineZahlIstStopptDieAktualisierungNicht)
{
    // A level mark of sub-kind 12 with a text that is not a number, next to a line ending at (200,
    // 150).
    const int32_t kote = neue_bemassung(12, 0, 0, 0, 0, 0, 0, 10, 10, 5);
    satz(bemassungsliste, kote)->masstext = QStringLiteral("OK Fußboden");
    const int32_t linie = neue_linie(100, 100, 200, 150);
    // The level-mark extents read the edited value as a number, which fails here.
    auswaehlen({kote, linie});
    // Updating must not throw, must leave both measuring flags at 0 and must still build the box
    // from the line, with its maximum at (200, 150), while the mark's text stays untouched.
    EXPECT_NO_THROW(auswahl_aktualisieren());
    EXPECT_EQ(nurvermessen, 0);
    EXPECT_EQ(vorschaumessung, 0);
    EXPECT_EQ(auswahlvorhanden, 1);
    EXPECT_EQ(auswahlmaxx, 200);
    EXPECT_EQ(auswahlmaxy, 150);
    EXPECT_EQ(satz(bemassungsliste, kote)->masstext, QStringLiteral("OK Fußboden"));
}

} // namespace
