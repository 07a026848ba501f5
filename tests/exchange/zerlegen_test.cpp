// Dimensions, level marks, arc lengths and line ends as the records the DXF converter reads:
// the texts, angles and points of their lines, arcs and numbers, taken from the written records.
#include "exchange/rwazerlegen.h"

#include "kernel/bruchtext.h"

#include "elementauszug.h"
#include "linienschraffur.h"
#include "testhilfen.h"

#include "exchange/altformate_intern.h"
#include "editing/gruppenmarken.h"
#include "exchange/rwa.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "render/fuellung.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/punktliste.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/overlayzustand.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/dateidialog.h"
#include "platform/zahlenformat.h"
#include "windowfunctions/dateibefehle.h"
#include "kernel/exportzustand.h"
#include "kernel/speicheroptionen.h"
#include "exchange/fremdformate.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = TRwaPunkt;

class Zerlegen : public ::testing::Test {
protected:
    void SetUp() override
    {
        formateinstellungen_zuruecksetzen();
        einheit = 1;
        einheitenfaktor = 1;
        einheitenname = QStringLiteral("mm");
        objektmassschrift = QStringLiteral("Arial");
        objektmasstexthoehe = 2.5f;
        objekttoleranztexthoehe = 2.5f;
        objektmassueberstand = 0;
        objekthilfslinienueberstand = 2;
        objekthilfslinienlaenge = 5;
        objektbegrenzungsgroesse = 3;
        objektmassbegrenzungsart = 0;
        objektbegrenzungsstift = 2;
        objektmasszahlposition = 0;
        objektplatzmangelrechts = 0;
        massnachkommastellen = 2;
        objektkeinenullen = 0;
        objektenglischdezimal = 0;
        objektradiusbuchstabe = objektdurchmesserbuchstabe = objektdurchmessersymbol = 0;
        objekttildezeichen = objektmasseinheitanzeigen = objektgradzeichen = objektzeichenm = 0;
        objekttoleranzplusminus = objekttoleranznichthochstellen = 0;
        objektmasstextstil = 0;
        objektkotendarstellung = 0;
        objektkotensymbolgroesse = 0;
        objektkotenbezugswert = 0;
        masszahlwaagerecht = 0;
        textvormasszahl.clear();
        texthintermasszahl.clear();
        eingabetext.clear();
        toleranzoben.clear();
        toleranzunten.clear();
        masszahlortx = masszahlorty = 0;
        objektstift = 1;
        for (size_t s = 1; s <= 24; ++s)
            stiftbreiten[s] = int64_t(s) * 1000;
        a.messcanvas = &c;
    }
    void TearDown() override { formateinstellungen_zuruecksetzen(); }

    std::vector<const TRwaSatz *> saetze(char art) const
    {
        std::vector<const TRwaSatz *> r;
        for (const TRwaSatz &s : a.d.saetze)
            if (s.art == art)
                r.push_back(&s);
        return r;
    }
    QString folge() const
    {
        QString f;
        for (const TRwaSatz &s : a.d.saetze)
            f += QLatin1Char(s.art);
        return f;
    }
    // The number's text and its angle.
    QString zahl() const
    {
        const auto d = saetze('D');
        return d.empty() ? QString() : d.front()->zeilen.front().first;
    }
    double winkel() const { return saetze('D').front()->z[4]; }
    // Width and height (drawing units) of t in the number font of 2.5 mm (392 pixels), as the
    // routines measure it.
    std::pair<double, double> groesse(const QString &t, double w = 0)
    {
        TRecordingCanvas m;
        TLogFont lf;
        lf.lfHeight = -392;
        lf.lfEscapement = int32_t(std::lround(w * 10));
        lf.lfFaceName = QStringLiteral("Arial");
        m.Font.Assign(lf);
        const TSize s = m.TextExtent(t);
        return {s.cx / 100.0, s.cy / 100.0};
    }

    TRecordingCanvas c;
    TRwaAusgabe a;
};

bool nahe(double a, double b) { return std::abs(a - b) < 1e-3; }
bool linie_gleich(const TRwaSatz &s, P p, P q)
{
    return nahe(s.z[0], p.x) && nahe(s.z[1], p.y) && nahe(s.z[2], q.x) && nahe(s.z[3], q.y);
}

TEST_F(Zerlegen, TextwinkelNachRichtung)
{
    struct Fall {
        P p1, p2;
        double winkel;
    };
    // Right to left reads turned over; 91 stays, 270.5 goes past 360 unreduced.
    const double s = std::sin(91 * std::numbers::pi / 180), k = std::cos(91 * std::numbers::pi / 180);
    const double s2 = std::sin(270.5 * std::numbers::pi / 180), k2 = std::cos(270.5 * std::numbers::pi / 180);
    const Fall faelle[] = {
        {{100, 50}, {50, 50}, 360.0},
        {{50, 50}, {100, 50}, 0.0},
        {{50, 50}, {50 + 50 * k, 50 - 50 * s}, 91.0},
        {{50, 50}, {50 + 50 * k2, 50 - 50 * s2}, 450.5},
    };
    for (const Fall &f : faelle) {
        a = TRwaAusgabe{};
        a.messcanvas = &c;
        asciibemassung_zerlegen(a, 0, f.p1, f.p2, f.p1, f.p2, 0, 1);
        EXPECT_DOUBLE_EQ(winkel(), f.winkel) << f.winkel;
        EXPECT_EQ(zahl(), QStringLiteral("50.00")) << f.winkel;
    }
}

TEST_F(Zerlegen, LinearmassReihenfolgeUndPfeile)
{
    // Overhang 0: arrows outside their end points, pointing at each other.
    asciibemassung_zerlegen(a, 0, {10, 20}, {60, 20}, {10, 30}, {60, 30}, 0, 100);
    EXPECT_EQ(folge(), QStringLiteral("DPSLPLLLLLLPLL"));
    EXPECT_EQ(zahl(), QStringLiteral("5000.00"));
    const auto l = saetze('L');
    ASSERT_EQ(l.size(), 9u);
    EXPECT_TRUE(linie_gleich(*l[0], {10, 20}, {60, 20}));
    // Arrow at P1: tip at P1, body left of it (a1 = a0 = 0).
    EXPECT_TRUE(linie_gleich(*l[1], {7, 20.75}, {10, 20}));
    EXPECT_TRUE(linie_gleich(*l[2], {10, 20}, {7, 19.25}));
    EXPECT_TRUE(linie_gleich(*l[4], {63, 19.25}, {60, 20}));
    // Extension lines: 2 beyond the dimension line, 5 towards the measured point.
    EXPECT_TRUE(linie_gleich(*l[7], {10, 18}, {10, 25}));
    EXPECT_TRUE(linie_gleich(*l[8], {60, 18}, {60, 25}));
    // The number centred above the line: one height above it.
    const auto [w, h] = groesse(QStringLiteral("5000.00"));
    const TRwaSatz &d = *saetze('D').front();
    EXPECT_NEAR(d.z[0], 35 - w / 2, 1e-3);
    EXPECT_NEAR(d.z[1], 20 - 1.1 * h, 1e-3);
    EXPECT_EQ(d.z[2], 2.5);
}

TEST_F(Zerlegen, LinearmassRandfaelle)
{
    // P1 = P2: the number centred on P1, a line of length 0.
    asciibemassung_zerlegen(a, 0, {40, 40}, {40, 40}, {40, 40}, {40, 40}, 0, 1);
    EXPECT_EQ(winkel(), 0);
    EXPECT_TRUE(linie_gleich(*saetze('L').front(), {40, 40}, {40, 40}));

    // Manual position (x 0, y not): lines first, the number exactly there.
    a = TRwaAusgabe{};
    masszahlorty = 70;
    objektmassueberstand = 2;
    asciibemassung_zerlegen(a, 0, {10, 20}, {60, 20}, {10, 30}, {60, 30}, 0, 1);
    EXPECT_EQ(folge(), QStringLiteral("PSLLLLLD"));
    EXPECT_EQ(saetze('D').front()->z[0], 0);
    EXPECT_EQ(saetze('D').front()->z[1], 70);
    masszahlorty = 0;

    // Number on the line, centred: a gap of w + 1 around the middle.
    a = TRwaAusgabe{};
    objektmassueberstand = 0;
    objektmasszahlposition = 1;
    asciibemassung_zerlegen(a, 0, {10, 20}, {60, 20}, {10, 30}, {60, 30}, 0, 1);
    const auto [w, h] = groesse(QStringLiteral("50.00"));
    const auto l = saetze('L');
    EXPECT_TRUE(linie_gleich(*l[0], {35 - (w + 1) / 2, 20}, {10, 20}));
    EXPECT_TRUE(linie_gleich(*l[1], {35 + (w + 1) / 2, 20}, {60, 20}));
    EXPECT_NEAR(saetze('D').front()->z[1], 20 - 0.5 * h, 1e-3);
    objektmasszahlposition = 0;

    // Radius with a slash terminator: one arrow, at P2.
    a = TRwaAusgabe{};
    objektmassbegrenzungsart = 1;
    objektradiusbuchstabe = 1;
    asciibemassung_zerlegen(a, 6, {10, 20}, {30, 20}, {10, 20}, {30, 20}, 0, 1);
    EXPECT_EQ(zahl(), QStringLiteral("R20.00"));
    EXPECT_EQ(saetze('L').size(), 1u + 3u + 2u);

    // Circle terminators as circle records, P2 first.
    a = TRwaAusgabe{};
    objektmassbegrenzungsart = 2;
    objektradiusbuchstabe = 0;
    asciibemassung_zerlegen(a, 0, {10, 20}, {60, 20}, {10, 30}, {60, 30}, 0, 1);
    const auto b = saetze('B');
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->z[0], 60);
    EXPECT_EQ(b[0]->z[2], 1.5);
    EXPECT_EQ(b[1]->z[0], 10);
}

TEST_F(Zerlegen, LinearmassTexte)
{
    struct Fall {
        const char *name;
        uint8_t art;
        QString eingabe;
        uint8_t einheit_;
        const char *erwartet;
    };
    const Fall faelle[] = {
        {"bearbeitet", 6, QStringLiteral("12,50"), 1, "12,50"},
        {"Durchmesser", 5, QString(), 1, "~\xc3\x98" "D50.00 mm"},
        {"Fuss als Bruch", 0, QString(), 6, nullptr},
    };
    for (const Fall &f : faelle) {
        a = TRwaAusgabe{};
        eingabetext = f.eingabe;
        einheit = f.einheit_;
        einheitenfaktor = f.einheit_ == 6 ? 0.0032786 : 1;
        objektradiusbuchstabe = objektdurchmesserbuchstabe = objektdurchmessersymbol = 1;
        objekttildezeichen = objektmasseinheitanzeigen = f.einheit_ == 1 ? 1 : 0;
        asciibemassung_zerlegen(a, f.art, {0, 0}, {50, 0}, {0, 0}, {50, 0}, 0, 1);
        if (f.erwartet) {
            EXPECT_EQ(zahl(), QString::fromUtf8(f.erwartet)) << f.name;
        } else {
            QString bruch;
            bruchtext(bruch, std::llround(50 * 0.0032786 * 10000));
            EXPECT_EQ(zahl(), bruch) << f.name;
        }
    }
}

TEST_F(Zerlegen, Winkelsymbol)
{
    struct Fall {
        float l1, l2;
        const char *wert;
        double start, ende;
    };
    // The value is the plain difference up to 180, else counter-clockwise from the first leg;
    // the arc always covers the 20 degrees between the legs.
    const Fall faelle[] = {{350, 10, "20.00", 350, 370}, {10, 350, "340.00", 350, 370}, {30, 100, "70.00", 30, 100}};
    for (const Fall &f : faelle) {
        a = TRwaAusgabe{};
        masszahlortx = 20;
        masszahlorty = 30;
        const P v{0, 0};
        auto bei = [&](float w) { return P{v.x + 10 * std::cos(w * std::numbers::pi / 180), v.y - 10 * std::sin(w * std::numbers::pi / 180)}; };
        asciiwinkelbemassung_zerlegen(a, v, bei(f.l1), bei(f.l2), 8, 0);
        EXPECT_EQ(folge(), QStringLiteral("PSLLBD")) << f.wert;
        EXPECT_EQ(zahl(), QString::fromLatin1(f.wert));
        const TRwaSatz &b = *saetze('B').front();
        EXPECT_NEAR(b.z[4], f.start, 1e-3) << f.wert;
        EXPECT_NEAR(b.z[5], f.ende, 1e-3) << f.wert;
        EXPECT_EQ(b.z[0], 20);
        EXPECT_EQ(b.z[2], 4);
    }
    // Second leg horizontal with the horizontal number switched on: the number runs along it.
    a = TRwaAusgabe{};
    masszahlwaagerecht = 1;
    objektgradzeichen = 1;
    asciiwinkelbemassung_zerlegen(a, {0, 0}, {0, -10}, {-10, 0}, 8, 0);
    EXPECT_EQ(zahl(), QStringLiteral("90.00") + QChar(0xBA));
    EXPECT_DOUBLE_EQ(winkel(), 360.0);
}

TEST_F(Zerlegen, Winkelbogen)
{
    auto bei = [](float w, double r) { return P{r * std::cos(w * std::numbers::pi / 180), -r * std::sin(w * std::numbers::pi / 180)}; };
    // 300 to 30: 90 degrees round the bisector 345, with the program's separator; the arc
    // resets the attributes, so the lines after it name pen and style again.
    asciiwinkelbogen_zerlegen(a, {0, 0}, bei(300, 10), bei(30, 10), bei(0, 20), 1, 0);
    EXPECT_EQ(zahl(), QStringLiteral("90,00 "));
    EXPECT_EQ(folge(), QStringLiteral("DPSBPSLLLLLLLL"));
    const TRwaSatz &b = *saetze('B').front();
    EXPECT_NEAR(b.z[4], 300, 1e-3);
    EXPECT_NEAR(b.z[5], 390, 1e-3);
    EXPECT_NEAR(b.z[2], 20, 1e-3);
    // Text across the bisector: 345 + 270 - 360 = 255, turned over to 435, reduced to 75.
    EXPECT_DOUBLE_EQ(winkel(), 75.0);

    // On the line without tolerance: two arc pieces symmetric about the bisector.
    a = TRwaAusgabe{};
    objektmasszahlposition = 1;
    texthintermasszahl = QStringLiteral("gon");
    asciiwinkelbogen_zerlegen(a, {0, 0}, bei(0, 10), bei(90, 10), bei(0, 30), 1, 0);
    EXPECT_EQ(zahl(), QStringLiteral("90,00 gon"));
    const auto bs = saetze('B');
    ASSERT_EQ(bs.size(), 2u);
    EXPECT_NEAR(45 - bs[0]->z[5], bs[1]->z[4] - 45, 1e-3);
    EXPECT_GT(bs[1]->z[4], 45);
}

TEST_F(Zerlegen, Koten)
{
    struct Fall {
        const char *name;
        P p1, p2;
        QString eingabe;
        QChar trenner;
        const char *erwartet;
    };
    // P1 is the reference: P2 lower on the sheet is below it.
    const Fall faelle[] = {
        {"unterhalb", {0, 0}, {0, 25}, QString(), QLatin1Char('.'), "-25.00"},
        {"oberhalb", {0, 25}, {0, 0}, QString(), QLatin1Char('.'), "+25.00"},
        {"gleich hoch", {0, 5}, {40, 5}, QString(), QLatin1Char('.'), "\xc2\xb1" "0.00"},
        {"bearbeitet mit Komma", {0, 25}, {0, 0}, QStringLiteral("+1,25"), QLatin1Char(','), "+1,25"},
        {"bearbeitet mit Plusminus", {0, 0}, {0, 25}, QStringLiteral("\xb1" "1.5"), QLatin1Char(','), "-1,50"},
    };
    for (const Fall &f : faelle) {
        a = TRwaAusgabe{};
        FormatSettings.DecimalSeparator = f.trenner;
        eingabetext = f.eingabe;
        asciikote_zerlegen(a, f.p1, f.p2, {10, 50}, {30, 50}, 1, 0, 1);
        EXPECT_EQ(zahl(), QString::fromUtf8(f.erwartet)) << f.name;
        // Leader, three sides of the triangle, the number.
        EXPECT_EQ(folge(), QStringLiteral("PSLLLLD")) << f.name;
    }
    // A level as created: triangle of side 4 above the leader, tip on it, the number above.
    const auto l = saetze('L');
    EXPECT_TRUE(linie_gleich(*l[0], {10, 50}, {30, 50}));
    EXPECT_TRUE(linie_gleich(*l[1], {30, 50}, {28, 47}));
    EXPECT_TRUE(linie_gleich(*l[2], {28, 47}, {32, 47}));
    EXPECT_LT(saetze('D').front()->z[1], 47);

    // Cross hair of size 6: r = 2, strokes of 3 each side, a circle of radius 2.
    a = TRwaAusgabe{};
    eingabetext.clear();
    objektkotendarstellung = 1;
    objektkotensymbolgroesse = 6;
    asciikote_zerlegen(a, {0, 0}, {0, 25}, {10, 50}, {30, 60}, 1, 0, 1);
    EXPECT_EQ(folge(), QStringLiteral("PSLLLBD"));
    EXPECT_TRUE(linie_gleich(*saetze('L')[1], {30, 47}, {30, 53}));
    EXPECT_EQ(saetze('B').front()->z[2], 2);
}

TEST_F(Zerlegen, Bogenlaenge)
{
    auto bei = [](float w, double r) { return P{r * std::cos(w * std::numbers::pi / 180), -r * std::sin(w * std::numbers::pi / 180)}; };
    // 90 degrees of radius 10 at 1:100 in metres: 1.5708.
    einheitenfaktor = 0.001;
    asciibogenbemassung_zerlegen(a, bei(30, 10), bei(30, 15), bei(120, 10), bei(120, 15), 1, 0, 100);
    EXPECT_EQ(zahl(), QStringLiteral("1.57"));
    EXPECT_EQ(folge(), QStringLiteral("DPSBPSLL"));
    const TRwaSatz &b = *saetze('B').front();
    EXPECT_NEAR(b.z[0], 0, 1e-3);
    EXPECT_NEAR(b.z[2], 15, 1e-3);
    EXPECT_NEAR(b.z[4], 30, 1e-3);
    EXPECT_NEAR(b.z[5], 120, 1e-3);

    // Parallel radial lines: the centre is the midpoint of P1 and P3.
    a = TRwaAusgabe{};
    asciibogenbemassung_zerlegen(a, {0, 0}, {0, -5}, {20, 0}, {20, -5}, 1, 0, 100);
    EXPECT_NEAR(saetze('B').front()->z[0], 10, 1e-3);
    EXPECT_NEAR(saetze('B').front()->z[1], 0, 1e-3);

    // An edited value goes out unchanged.
    a = TRwaAusgabe{};
    eingabetext = QStringLiteral("3,2");
    objektzeichenm = objekttildezeichen = 1;
    asciibogenbemassung_zerlegen(a, bei(30, 10), bei(30, 15), bei(120, 10), bei(120, 15), 1, 0, 100);
    EXPECT_EQ(zahl(), QStringLiteral("3,2"));
}

TEST_F(Zerlegen, Linienenden)
{
    struct Fall {
        uint8_t anfang, ende;
        const char *folge;
    };
    // Pen 1 is 0.1 mm wide: q = 0.2.
    a.geschriebenerstift = 1;
    const Fall faelle[] = {
        {2, 0, "SLLL"}, {0, 2, "SLLL"}, {5, 0, "SLLLL"}, {11, 13, "SLLL"}, {14, 15, "SLLLLLLLL"},
        {16, 0, "SB"}, {16, 16, "SBSB"}, {17, 0, "S"},
    };
    for (const Fall &f : faelle) {
        a = TRwaAusgabe{};
        a.geschriebenerstift = 1;
        asciilinienenden_zerlegen(a, f.anfang, f.ende, {0, 0}, {10, 0});
        QString ohne = folge();
        ohne.remove(QLatin1Char('P'));
        EXPECT_EQ(ohne, QString::fromLatin1(f.folge)) << int(f.anfang) << "/" << int(f.ende);
    }
    // A closed arrow at the end points at P2 from inside the line.
    a = TRwaAusgabe{};
    a.geschriebenerstift = 1;
    asciilinienenden_zerlegen(a, 0, 2, {0, 0}, {10, 0});
    auto l = saetze('L');
    EXPECT_TRUE(linie_gleich(*l[0], {9.8, 0.2}, {10, 0}));
    EXPECT_TRUE(linie_gleich(*l[1], {10, 0}, {9.8, -0.2}));
    // Beyond the start, pointing back at it; a pen 0.35 mm wide gives q = 0.7, halved and
    // doubled by the size classes.
    stiftbreiten[7] = 3500;
    for (const auto &[anfang, q] : {std::pair<uint8_t, double>{6, 0.7}, {6 + 32, 0.35}, {6 + 128, 1.4}}) {
        a = TRwaAusgabe{};
        a.geschriebenerstift = 7;
        asciilinienenden_zerlegen(a, anfang, 0, {0, 0}, {10, 0});
        l = saetze('L');
        ASSERT_EQ(l.size(), 2u);
        EXPECT_TRUE(linie_gleich(*l[0], {-q, -q}, {0, 0})) << int(anfang);
        EXPECT_TRUE(linie_gleich(*l[1], {0, 0}, {-q, q})) << int(anfang);
    }
}

// The writer hands dimensions and line ends to these routines in export mode, in the scale of
// the element's layer and sheet-relative.
class ZerlegenImExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        leere_zeichnung_fuer_test();
        // Drawings opened by earlier tests leave their scales and units behind.
        ebenenmassstaebe.fill(0);
        formateinstellungen_zuruecksetzen();
        einheit = 1;
        einheitenfaktor = 1;
        einheitenname = QStringLiteral("mm");
        massnachkommastellen = 2;
        eingabetext.clear();
        keinenullen = 0;
        englischdezimal = 0;
        altformat::blatt_einrichten(420, 297);
        altformat::zeichnungseinheiten();
        linienstil = 1;
        zeichenstift = 1;
        zeichenfarbe = 0;
    }
    void TearDown() override
    {
        exportieren_aktiv = 0;
        SaveDialog1().SetFileName(QString());
        leere_zeichnung_fuer_test();
    }
    void stempel()
    {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
    }
    TRwaDatei exportieren(uint8_t modus = 1)
    {
        const QString p = ordner.filePath(QStringLiteral("x.RWA"));
        SaveDialog1().SetFileName(p);
        exportieren_aktiv = modus;
        EXPECT_TRUE(asciidatei_schreiben());
        exportieren_aktiv = 0;
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        TRwaDatei d;
        QString b;
        EXPECT_EQ(rwa_lesen(f.readAll(), false, d, b), TRwaErgebnis::gelesen);
        return d;
    }
    QTemporaryDir ordner;
};

TEST_F(ZerlegenImExport, BemassungUndLinienenden)
{
    const double x = blattlinks, y = blattoben;
    nachkommastellen = 2;
    massbegrenzungsart = 0;
    masszahlposition = 0;
    masslinienueberstand = 0;
    masseinheitanzeigen = 0;
    zeichentilde = 0;
    toleranztextoben.clear();
    toleranztextunten.clear();
    bemassung_anlegen(0, 0, x + 100, y + 50, x + 50, y + 50, x + 100, y + 60, x + 50, y + 60, 0, 0);
    stempel();
    linie_anlegen(0, x + 10, y + 10, x + 20, y + 10);
    stempel();
    linienenden_setzen(objektanzahl, 2, 0);
    TRwaDatei d = exportieren();
    std::vector<const TRwaSatz *> texte;
    size_t linien = 0;
    for (const TRwaSatz &s : d.saetze) {
        if (s.art == 'D')
            texte.push_back(&s);
        linien += s.art == 'L';
        EXPECT_NE(s.art, 'M');
    }
    ASSERT_EQ(texte.size(), 1u);
    // 50 mm at the drawing's scale, right to left: turned over to 360.
    EXPECT_EQ(texte[0]->zeilen.front().first,
              QString::number(50 * einheitenfaktor * zeichnungsmassstab, 'f', 2));
    EXPECT_DOUBLE_EQ(texte[0]->z[4], 360.0);
    // Line, its three arrow strokes; dimension line, two arrows, two extension lines.
    EXPECT_EQ(linien, 1u + 3u + 1u + 6u + 2u);
}

TEST_F(ZerlegenImExport, SchraffurUeberDemUmriss)
{
    const double x = blattlinks, y = blattoben;
    punktliste_platz(5);
    const double ecken[5][2] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
    for (size_t k = 0; k < 5; ++k) {
        punktlistex[k] = x + ecken[k][0];
        punktlistey[k] = y + ecken[k][1];
    }
    punktanzahl = 5;
    linienstil = -1;
    polygon_anlegen(0);
    stempel();
    // Horizontal lines 5 mm apart.
    TRwaDatei d;
    {
        const TLinienschraffur schraffur(ordner.path());
        schraffurname_setzen(objektanzahl, TLinienschraffur::name());
        exportmitschraffuren = 1;
        d = exportieren();
        exportmitschraffuren = 0;
    }
    size_t linien = 0;
    for (const TRwaSatz &s : d.saetze) {
        if (s.art != 'L')
            continue;
        ++linien;
        // Hatch lines in sheet millimetres, inside the square.
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(s.z[size_t(k)] > 9.99 && s.z[size_t(k)] < 30.01) << s.z[size_t(k)];
    }
    EXPECT_EQ(linien, 3u);
}

// Hidden symbols are left out of the export, and with them nothing else: what follows a hidden
// group, and the members of a later shown group, go out.
TEST_F(ZerlegenImExport, VerborgenesSymbolNimmtNichtsMit)
{
    const double x = blattlinks, y = blattoben;
    auto gruppe = [&](const QString &name, double dy) {
        neuergruppenname = name;
        auswahlminx = x + 10, auswahlminy = y + dy, auswahlmaxx = x + 50, auswahlmaxy = y + dy;
        gruppenanfang_anlegen();
        stempel();
        linie_anlegen(0, x + 10, y + dy, x + 50, y + dy);
        stempel();
        gruppenende_anlegen();
        stempel();
        gruppenausdehnung_aktualisieren(objektanzahl);
    };
    gruppe(QStringLiteral("tisch.kds"), 10);
    linie_anlegen(0, x + 10, y + 20, x + 50, y + 20);
    stempel();
    gruppe(QStringLiteral("Mauerlinien"), 30);
    const uint8_t vorher = symboleanzeigen, ausgeblendete = exportmitausgeblendeten;
    symboleanzeigen = 0;
    exportmitausgeblendeten = 0;
    const TRwaDatei d = exportieren();
    symboleanzeigen = vorher;
    exportmitausgeblendeten = ausgeblendete;
    std::vector<double> hoehen;
    for (const TRwaSatz &s : d.saetze)
        if (s.art == 'L')
            hoehen.push_back(s.z[1]);
    EXPECT_EQ(hoehen, (std::vector<double>{20, 30}));
}

// Flowing texts for the converter: only bold, italic and underline stay in the format lines,
// and a lone "G" gets a blank; the plain exchange file keeps them as they are.
TEST_F(ZerlegenImExport, FliesstextFormateUndG)
{
    const double x = blattlinks, y = blattoben;
    textzeilen[1] = QStringLiteral("abc\r");
    textformatzeilen[1] = QStringLiteral("9I70");
    textzeilen[2] = QStringLiteral("G");
    textformatzeilen[2] = QStringLiteral("1");
    fliesstext_anlegen(QStringLiteral("Arial"), 2, x + 20, y + 80, 60, 3.5, 0, 4, 0, 0, 0, 0, 0, 0);
    stempel();
    struct Fall {
        uint8_t modus;
        std::vector<std::pair<QString, QString>> zeilen;
    };
    const Fall faelle[] = {
        {1, {{"abc", "127"}, {"G ", "10"}}},
        {0, {{"abc", "9I7"}, {"G", "1"}}},
    };
    for (const Fall &f : faelle) {
        const TRwaDatei d = exportieren(f.modus);
        const TRwaSatz *text = nullptr;
        for (const TRwaSatz &s : d.saetze)
            if (s.art == 'D')
                text = &s;
        ASSERT_NE(text, nullptr) << int(f.modus);
        EXPECT_EQ(text->zeilen, f.zeilen) << int(f.modus);
    }
}

} // namespace
