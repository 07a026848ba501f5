// 2-D entities in planes of their own (their extrusion) and solids in the order of their file,
// where ezdxf puts them: in what the walker hands on (the import, the CAD picture and the
// exchange file all take that), in the import itself, the picture and the exchange file. The
// drawings are written by ezdxf in the test (tests/daten/dxf/objektkoordinaten.py), the DWG
// ones by rewriting lines of z88's drawing (dwgbau.h) and as the lines the DWG script writes.
#include "cadlesertest.h"
#include "dwgbau.h"
#include "dxfaufgeloest.h"
#include "testhilfen.h"
#include "testteile.h"

#include "exchange/cadbild.h"
#include "exchange/dwg2007.h"
#include "exchange/dwgleser.h"
#include "exchange/fremdformate.h"
#include "exchange/rwa.h"
#include "exchange/symbolkonverter.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenschutz.h"
#include "kernel/einlesezustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "platform/canvas.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
// How far ezdxf's paths and the entities' own shapes may lie apart: ezdxf's are flattened within
// a thousandth after its arcs were approximated by Bézier curves, the curves of tilted planes
// become chords within a hundredth.
constexpr double toleranz = 0.02;

using TZug = std::vector<TDxfPunkt>;

// What ezdxf says of a layer's entities.
struct TOrakel {
    std::vector<TZug> zuege, ecken;
    std::vector<std::array<double, 4>> texte; // x, y, z, direction
};

TZug zug_aus(const QJsonArray &a)
{
    TZug z;
    for (const QJsonValue &p : a) {
        const QJsonArray q = p.toArray();
        z.push_back({q[0].toDouble(), q[1].toDouble(), q[2].toDouble()});
    }
    return z;
}

// Runs the script: it writes the drawings and tells, by layer, where ezdxf puts their entities.
// Empty when ezdxf is missing.
std::map<QString, TOrakel> orakel(const QStringList &argumente)
{
    const QString python = ezdxf_python();
    if (python.isEmpty())
        return {};
    QFile f(testdatenordner() + QStringLiteral("/dxf/objektkoordinaten.py"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject o = ezdxf_ausfuehren(python, QString::fromUtf8(f.readAll()), argumente);
    std::map<QString, TOrakel> r;
    for (auto i = o.begin(); i != o.end(); ++i) {
        TOrakel &k = r[i.key()];
        const QJsonObject e = i.value().toObject();
        for (const QJsonValue &z : e[QStringLiteral("zuege")].toArray())
            k.zuege.push_back(zug_aus(z.toArray()));
        for (const QJsonValue &z : e[QStringLiteral("ecken")].toArray())
            k.ecken.push_back(zug_aus(z.toArray()));
        for (const QJsonValue &t : e[QStringLiteral("texte")].toArray()) {
            const QJsonArray a = t.toArray();
            k.texte.push_back({a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()});
        }
    }
    EXPECT_FALSE(r.empty());
    return r;
}

// Points of m + u cos t + v sin t from a over the sweep, finely.
void bogen_dazu(TZug &z, TDxfPunkt m, TDxfPunkt u, TDxfPunkt v, double a, double spanne)
{
    const int n = 720;
    for (int k = 0; k <= n; ++k) {
        const double t = a + spanne * k / n;
        z.push_back({m.x + u.x * std::cos(t) + v.x * std::sin(t), m.y + u.y * std::cos(t) + v.y * std::sin(t), m.z});
    }
}

// The shape of an entity as it leaves the walker, as polylines in space.
std::vector<TZug> gestalt(const TDxfElement &e)
{
    std::vector<TZug> r;
    switch (e.art) {
    case TDxfArt::linie:
        r.push_back({e.punkte[0], e.punkte[1]});
        break;
    case TDxfArt::kreis: case TDxfArt::bogen: {
        double a = 0, spanne = 2 * pi;
        if (e.art == TDxfArt::bogen) {
            a = e.start * pi / 180;
            spanne = std::fmod(e.ende - e.start + 720, 360.0) * pi / 180;
        }
        bogen_dazu(r.emplace_back(), e.mitte, {e.radius, 0}, {0, e.radius}, a, spanne);
        break;
    }
    case TDxfArt::ellipse: {
        const TDxfPunkt u = e.achse, v{-u.y * e.verhaeltnis, u.x * e.verhaeltnis};
        double spanne = e.ende - e.start;
        if (spanne <= 0)
            spanne += 2 * pi;
        bogen_dazu(r.emplace_back(), e.mitte, {u.x, u.y}, v, e.start, spanne);
        break;
    }
    case TDxfArt::polylinie: {
        const size_t n = e.punkte.size();
        if (n == 0) {
            ADD_FAILURE() << "empty polyline on " << e.attribute.ebene.toStdString();
            break;
        }
        TZug &z = r.emplace_back();
        z.push_back(e.punkte[0]);
        for (size_t i = 0; i + 1 < n || (e.geschlossen && i < n); ++i) {
            const TDxfPunkt a = e.punkte[i], b = e.punkte[(i + 1) % n];
            const double w = i < e.woelbungen.size() ? e.woelbungen[i] : 0;
            if (w != 0) {
                TDxfPunkt m;
                double radius, start, spanne;
                dxf_woelbung_bogen(a, b, w, m, radius, start, spanne);
                bogen_dazu(z, {m.x, m.y, a.z}, {radius, 0}, {0, radius}, start, spanne);
            }
            z.push_back(b);
        }
        break;
    }
    case TDxfArt::flaeche: {
        TZug z(e.punkte.begin(), e.punkte.end());
        z.push_back(z.front());
        r.push_back(z);
        break;
    }
    case TDxfArt::schraffur: {
        size_t anfang = 0;
        for (const int n : e.zusatz().schleifen) {
            TZug z(e.punkte.begin() + qsizetype(anfang), e.punkte.begin() + qsizetype(anfang + size_t(n)));
            anfang += size_t(n);
            if (z.empty())
                continue; // dxflib's empty loop beside one given as a polyline
            z.push_back(z.front());
            r.push_back(z);
        }
        break;
    }
    default:
        break;
    }
    return r;
}

double abstand(TDxfPunkt p, TDxfPunkt a, TDxfPunkt b)
{
    const TDxfPunkt d{b.x - a.x, b.y - a.y, b.z - a.z};
    const double q = d.x * d.x + d.y * d.y + d.z * d.z;
    const double t = q > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y + (p.z - a.z) * d.z) / q, 0.0, 1.0) : 0;
    return std::sqrt(std::pow(a.x + t * d.x - p.x, 2) + std::pow(a.y + t * d.y - p.y, 2) + std::pow(a.z + t * d.z - p.z, 2));
}

// The farthest a point of von lies from the polylines of zu.
double weiteste(const std::vector<TZug> &von, const std::vector<TZug> &zu)
{
    double weit = 0;
    for (const TZug &z : von)
        for (const TDxfPunkt &p : z) {
            double nah = HUGE_VAL;
            for (const TZug &y : zu)
                for (size_t i = 0; i < y.size(); ++i)
                    nah = std::min(nah, abstand(p, y[i], y[i + 1 < y.size() ? i + 1 : i]));
            weit = std::max(weit, nah);
        }
    return weit;
}

// Both shapes cover each other.
bool deckt_sich(const std::vector<TZug> &a, const std::vector<TZug> &b)
{
    return !a.empty() && !b.empty() && weiteste(a, b) <= toleranz && weiteste(b, a) <= toleranz;
}

// What the walker hands on of a layer's entities, with their texts.
struct TGehandelt {
    std::vector<TZug> zuege;
    std::vector<TZug> ecken;
    std::vector<std::array<double, 4>> texte;
};

// nurlinien_von_mass: of the layer MASS (a dimension's) only the lines, as the script gives them.
std::map<QString, TGehandelt> nach_ebenen(const std::vector<TDxfElement> &elemente, bool nurlinien_von_mass)
{
    std::map<QString, TGehandelt> r;
    for (const TDxfElement &e : elemente) {
        TGehandelt &g = r[e.attribute.ebene];
        if (nurlinien_von_mass && e.attribute.ebene == QLatin1String("MASS") && e.art != TDxfArt::linie)
            continue;
        if (e.art == TDxfArt::text) {
            g.texte.push_back({e.mitte.x, e.mitte.y, e.mitte.z, e.zusatz().winkel});
            continue;
        }
        if (e.art == TDxfArt::flaeche) {
            // Each corner once, as ezdxf gives them (a triangle repeats its third).
            TZug z;
            for (const TDxfPunkt &p : e.punkte)
                if (z.empty() || !(p == z.back()))
                    z.push_back(p);
            g.ecken.push_back(z);
        }
        for (TZug &z : gestalt(e))
            g.zuege.push_back(std::move(z));
    }
    return r;
}

bool gleich(TDxfPunkt a, TDxfPunkt b)
{
    return std::abs(a.x - b.x) <= 1e-9 && std::abs(a.y - b.y) <= 1e-9 && std::abs(a.z - b.z) <= 1e-9;
}

void wie_ezdxf(const QString &ebene, const TOrakel &soll, const TGehandelt &ist)
{
    SCOPED_TRACE(ebene.toStdString());
    EXPECT_TRUE(deckt_sich(ist.zuege, soll.zuege) || (ist.zuege.empty() && soll.zuege.empty()))
        << "ezdxf to ours " << weiteste(soll.zuege, ist.zuege) << ", ours to ezdxf " << weiteste(ist.zuege, soll.zuege);
    ASSERT_EQ(ist.ecken.size(), soll.ecken.size());
    for (size_t i = 0; i < soll.ecken.size(); ++i) {
        ASSERT_EQ(ist.ecken[i].size(), soll.ecken[i].size());
        for (size_t k = 0; k < soll.ecken[i].size(); ++k)
            EXPECT_TRUE(gleich(ist.ecken[i][k], soll.ecken[i][k]))
                << "corner " << k << ": " << ist.ecken[i][k].x << ", " << ist.ecken[i][k].y << ", " << ist.ecken[i][k].z;
    }
    ASSERT_EQ(ist.texte.size(), soll.texte.size());
    for (size_t i = 0; i < soll.texte.size(); ++i) {
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(ist.texte[i][k], soll.texte[i][k], 1e-9) << "text " << k;
        EXPECT_NEAR(std::remainder(ist.texte[i][3] - soll.texte[i][3], 360.0), 0, 1e-9) << "direction";
    }
}

// The import as a user starts it, with the layout choice answered; the messages it gave.
struct TImport {
    bool gelesen = false;
    std::vector<TMeldung> meldungen;
};

TImport importieren(const QString &datei, bool ungefiltert = false)
{
    leere_zeichnung_fuer_test();
    dxfzungefiltert = ungefiltert ? 1 : 0;
    dxfachsentausch = 0;
    dxfcliprahmenignorieren = 0;
    symbolkonvertierung = 0;
    MeldungsRecorder meldungen;
    ModalKlicker blaetter("TDWG2007Dialog", "Button1");
    TImport r;
    r.gelesen = dwg2007dialog().importieren(datei);
    importlaeuft = 0;
    r.meldungen = meldungen.meldungen();
    dxfzungefiltert = 0;
    return r;
}

bool dwg_da()
{
    return QFile::exists(QStringLiteral("/usr/share/z88/b16step1.dwg")) &&
           !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() && !dwg_skript().isEmpty();
}

// The filled polygons the import made, in drawing units (the pixel size is 1), each with its
// closing point.
std::vector<TZug> gefuellte_polygone()
{
    std::vector<TZug> r;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objekt_lebt(i) || objektart(i) != art_polygon)
            continue;
        int16_t stil = 0;
        objektlinienstil(i, stil);
        if (stil >= 0)
            continue;
        uint16_t n = 0;
        polygonpunkte_laden(i, n);
        TZug z;
        for (size_t k = 0; k < n; ++k)
            z.push_back({punktlistex[k] - ansichtlinks, ansichtoben - punktlistey[k]});
        r.push_back(z);
    }
    return r;
}

// The polygon among p that begins at the corner's place, or nullptr.
const TZug *polygon_bei(const std::vector<TZug> &p, TDxfPunkt anfang)
{
    for (const TZug &z : p)
        if (!z.empty() && std::abs(z[0].x - anfang.x) < 1e-9 && std::abs(z[0].y - anfang.y) < 1e-9)
            return &z;
    return nullptr;
}

// The polygon goes round the corners in ezdxf's order and back to the first.
void reihum(const TZug *polygon, const TZug &ecken, const char *was)
{
    SCOPED_TRACE(was);
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->size(), ecken.size() + 1);
    for (size_t k = 0; k <= ecken.size(); ++k) {
        EXPECT_NEAR((*polygon)[k].x, ecken[k % ecken.size()].x, 1e-9) << k;
        EXPECT_NEAR((*polygon)[k].y, ecken[k % ecken.size()].y, 1e-9) << k;
    }
}

// A SOLID's or TRACE's corners are drawn 1, 2, 4, 3: four listed round the outline make a bow
// tie, as in ezdxf and every other reader, two triangles meeting at the middle. The walker, the
// import, the CAD picture and the exchange file take the file's order, from DXF and DWG alike.
TEST(CadFlaechen, SolidsUndSpurenInDerReihenfolgeDerDatei)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("flaechen.dxf"));
    const std::map<QString, TOrakel> soll = orakel({QStringLiteral("flaechen"), datei});
    if (soll.empty())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dxf_lesen(datei, z, fehler)) << fehler.toStdString();
    const std::map<QString, TGehandelt> ist = nach_ebenen(aufgeloest(z), false);
    for (const auto &[ebene, o] : soll)
        wie_ezdxf(ebene, o, ist.at(ebene));

    // The import: each a filled polygon round the corners in ezdxf's order.
    const TImport import = importieren(datei);
    ASSERT_TRUE(import.gelesen);
    EXPECT_TRUE(import.meldungen.empty());
    const std::vector<TZug> polygone = gefuellte_polygone();
    EXPECT_EQ(polygone.size(), soll.size());
    for (const auto &[ebene, o] : soll)
        reihum(polygon_bei(polygone, o.ecken[0][0]), o.ecken[0], qPrintable(ebene));

    // The exchange file: the same areas, each closed, their points as the file's (y downwards).
    TRwaDatei rwa;
    QString buchstabe;
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_EQ(rwa_lesen(dxf_zu_rwa(f.readAll(), fehler), true, rwa, buchstabe), TRwaErgebnis::gelesen);
    std::vector<TZug> flaechen;
    for (const TRwaSatz &s : rwa.saetze)
        if (s.art == 'f') {
            TZug zug;
            for (const TRwaPunkt &p : s.punkte)
                zug.push_back({p.x - s.punkte[0].x, s.punkte[0].y - p.y});
            flaechen.push_back(zug);
        }
    ASSERT_EQ(flaechen.size(), soll.size());
    size_t k = 0;
    for (const char *ebene : {"SCHLEIFE", "QUADRAT", "SPUR", "DREIECK"}) {
        TZug ecken = soll.at(QLatin1String(ebene)).ecken[0];
        const TDxfPunkt erste = ecken[0];
        for (TDxfPunkt &p : ecken)
            p = {p.x - erste.x, p.y - erste.y};
        reihum(&flaechen[k++], ecken, ebene);
    }

    // The picture: the bow tie leaves its sides open where the square fills them.
    TCadbild bild;
    ASSERT_TRUE(bild.laden(datei, fehler)) << fehler.toStdString();
    ASSERT_NEAR(bild.Breite(), 70, 1e-9);
    QImage b(281, 41, QImage::Format_RGB32);
    b.fill(Qt::white);
    {
        TCanvas c(&b);
        bild.zeichnen(c, 0, 0, 280, 40);
        c.End();
    }
    auto farbe = [&](double x, double y) { return b.pixel(int(std::lround(x * 4)), int(std::lround((10 - y) * 4))) & 0xFFFFFF; };
    const QRgb rot = qRgb(255, 0, 0) & 0xFFFFFF, blau = qRgb(0, 0, 255) & 0xFFFFFF, weiss = 0xFFFFFF;
    EXPECT_EQ(farbe(1.5, 5), weiss) << "bow tie, left";
    EXPECT_EQ(farbe(8.5, 5), weiss) << "bow tie, right";
    EXPECT_EQ(farbe(5, 1.5), rot) << "bow tie, below";
    EXPECT_EQ(farbe(5, 8.5), rot) << "bow tie, above";
    EXPECT_EQ(farbe(21.5, 5), blau) << "square, left";
    EXPECT_EQ(farbe(28.5, 5), blau) << "square, right";
}

// The same from a DWG file: z88's drawing with a line rewritten into a solid listed round the
// outline, at height 2 (taken whole with the option), filled as a bow tie.
TEST(CadFlaechen, SolidAusDwgInDerReihenfolgeDerDatei)
{
    if (!dwg_da())
        GTEST_SKIP() << "z88-data, node oder resources/dwg/node_modules fehlen (make deps)";
    QFile quelle(QStringLiteral("/usr/share/z88/b16step1.dwg"));
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    QByteArray dwg = quelle.readAll();
    const TDwgFlaeche schleife{false, {{{2000, 0, 2}, {2010, 0, 2}, {2010, 10, 2}, {2000, 10, 2}}}, 0};
    ASSERT_EQ(dwg_linien_zu_flaechen(dwg, {schleife}), 1u);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("schleife.dwg"));
    dateibytes_schreiben(datei, dwg);
    const TImport import = importieren(datei, true);
    ASSERT_TRUE(import.gelesen);
    reihum(polygon_bei(gefuellte_polygone(), {2000, 0}), {{2000, 0}, {2010, 0}, {2000, 10}, {2010, 10}}, "DWG");
}

KORVIDA_TESTGEWICHT("CadFlaechen.SolidAusDwgInDerReihenfolgeDerDatei", 3);

// Every 2-D entity with the extrusion (0, 0, -1), each on a layer of its own, lies where ezdxf
// puts it: mirrored in x, its heights turned (circles and arcs, light-weight and 2-D polylines
// with their bulges, an ellipse's minor axis, inserts and a grid of them with what their blocks
// hold, hatches, solids, traces, texts and multi-line texts, the block of a dimension moved by
// its point). So do a solid standing upright, a polyline in an upright plane and a circle and a
// text in a tilted one.
TEST(CadEbenen, JedeArtLiegtWoEzdxfSieHinlegt)
{
    QTemporaryDir ordner;
    const QString alles = ordner.filePath(QStringLiteral("ebenen.dxf")), ohnetext = ordner.filePath(QStringLiteral("ohnetext.dxf"));
    const std::map<QString, TOrakel> soll = orakel({QStringLiteral("ebenen"), alles, ohnetext});
    if (soll.empty())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dxf_lesen(alles, z, fehler)) << fehler.toStdString();
    const std::map<QString, TGehandelt> ist = nach_ebenen(aufgeloest(z), true);
    for (const auto &[ebene, o] : soll) {
        ASSERT_TRUE(ist.count(ebene)) << ebene.toStdString();
        wie_ezdxf(ebene, o, ist.at(ebene));
    }

    // What the import frames and the picture's extents: ezdxf's geometry without the texts.
    TDxfPunkt min{HUGE_VAL, HUGE_VAL}, max{-HUGE_VAL, -HUGE_VAL};
    for (const auto &[ebene, o] : soll)
        for (const TZug &zug : o.zuege)
            if (ebene != QLatin1String("MASS"))
                for (const TDxfPunkt &p : zug) {
                    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
                    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
                }
    TCadbild bild;
    ASSERT_TRUE(bild.laden(ohnetext, fehler)) << fehler.toStdString();
    EXPECT_NEAR(bild.Minimum().x, min.x, toleranz);
    EXPECT_NEAR(bild.Minimum().y, min.y, toleranz);
    EXPECT_NEAR(bild.Maximum().x, max.x, toleranz);
    EXPECT_NEAR(bild.Maximum().y, max.y, toleranz);
    ASSERT_TRUE(importieren(ohnetext).gelesen);
    EXPECT_NEAR(importrahmen.links * pixelgroesse, min.x, toleranz);
    EXPECT_NEAR(importrahmen.rechts * pixelgroesse, max.x, toleranz);
    EXPECT_NEAR(-importrahmen.unten * pixelgroesse, min.y, toleranz);
    EXPECT_NEAR(-importrahmen.oben * pixelgroesse, max.y, toleranz);
}

KORVIDA_TESTGEWICHT("CadEbenen.JedeArtLiegtWoEzdxfSieHinlegt", 3);

// A solid in an upright plane is seen from above as a line and named as upright 3D faces are;
// with the option the line comes in whole.
TEST(CadEbenen, SenkrechtesSolidWirdGenannt)
{
    const QString python = ezdxf_python();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("senkrecht.dxf"));
    ezdxf_ausfuehren(python, QStringLiteral(R"(
import sys, json, ezdxf
doc = ezdxf.new('R2010')
doc.modelspace().add_solid([(0, 0, 3), (10, 0, 3), (0, 5, 3), (10, 5, 3)], dxfattribs={'extrusion': (0, 1, 0)})
doc.modelspace().add_line((0, 0), (1, 1))
doc.saveas(sys.argv[1])
print(json.dumps({}))
)"),
                     {datei});
    TImport import = importieren(datei);
    ASSERT_TRUE(import.gelesen);
    ASSERT_EQ(import.meldungen.size(), 1u);
    EXPECT_EQ(import.meldungen[0].text,
              QStringLiteral("Senkrecht stehend, von oben nur als Linie zu sehen: 1 Fläche. Übernommen ist davon nur, was "
                             "in Höhe 0 liegt; mit der Option „Z-Koordinaten in DXF/DWG nicht filtern“ die ganze Linie."));
    import = importieren(datei, true);
    ASSERT_EQ(import.meldungen.size(), 1u);
    EXPECT_EQ(import.meldungen[0].text,
              QStringLiteral("Senkrecht stehend, von oben nur als Linie zu sehen und so übernommen: 1 Fläche."));
    // The line at y 3 from x -10 to 0, where the plane stands.
    bool linie = false;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        double x1, y1, x2, y2;
        if (objektart(i) != art_linie)
            continue;
        linienpunkte(i, x1, y1, x2, y2);
        linie = linie || (std::abs(std::min(x1, x2) - ansichtlinks + 10) < 1e-9 && std::abs(std::max(x1, x2) - ansichtlinks) < 1e-9 &&
                          std::abs(ansichtoben - y1 - 3) < 1e-9 && std::abs(ansichtoben - y2 - 3) < 1e-9);
    }
    EXPECT_TRUE(linie);
}

// A face with three corners at height 0 comes in as the triangle between them, whichever of
// them share x or y; only the corner above is left, and the face is named as taken in part.
TEST(CadEbenen, DreiEckenInHoeheNull)
{
    const QString python = ezdxf_python();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    QTemporaryDir ordner;
    struct TFall {
        const char *name;
        std::array<TDxfPunkt, 4> ecken;
    };
    const TFall faelle[] = {
        {"erste und dritte teilen x", {{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {5, 5, 5}}}},
        {"erste und dritte teilen y", {{{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {5, 5, 5}}}},
        {"keine teilen etwas", {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 5}}}},
        {"die hohe vorn", {{{0, 10, 5}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}}}},
    };
    for (const char *art : {"3DFACE", "SOLID"})
        for (const TFall &f : faelle) {
            SCOPED_TRACE(std::string(art) + ", " + f.name);
            const QString datei = ordner.filePath(QStringLiteral("drei.dxf"));
            QString ecken;
            for (const TDxfPunkt &p : f.ecken)
                ecken += QStringLiteral("(%1, %2, %3), ").arg(p.x).arg(p.y).arg(p.z);
            ezdxf_ausfuehren(python, QStringLiteral(R"(
import sys, json, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
ecken = [%1]
(msp.add_3dface if sys.argv[2] == '3DFACE' else msp.add_solid)(ecken)
doc.saveas(sys.argv[1])
print(json.dumps({}))
)").arg(ecken),
                             {datei, QLatin1String(art)});
            const TImport import = importieren(datei);
            ASSERT_TRUE(import.gelesen);
            ASSERT_EQ(import.meldungen.size(), 1u);
            EXPECT_TRUE(import.meldungen[0].text.startsWith(
                QStringLiteral("Wegen ihrer Z-Koordinaten nur mit den Ecken in Höhe 0 übernommen: 1 Fläche.")))
                << import.meldungen[0].text.toStdString();
            ASSERT_EQ(objektanzahl, 1);
            ASSERT_EQ(objektart(1), art_polygon);
            uint16_t n = 0;
            polygonpunkte_laden(1, n);
            std::vector<std::pair<double, double>> ist, soll;
            for (size_t k = 0; k < n; ++k)
                ist.emplace_back(punktlistex[k] - ansichtlinks, ansichtoben - punktlistey[k]);
            for (const TDxfPunkt &p : f.ecken)
                if (p.z == 0)
                    soll.emplace_back(p.x, p.y);
            std::sort(ist.begin(), ist.end());
            ist.erase(std::unique(ist.begin(), ist.end()), ist.end());
            std::sort(soll.begin(), soll.end());
            EXPECT_EQ(ist, soll);
        }
}

KORVIDA_TESTGEWICHT("CadEbenen.DreiEckenInHoeheNull", 2);

// From a DWG file the same: z88's drawing with lines rewritten into solids, circles, arcs and
// light-weight polylines with the extrusion (0, 0, -1) and a solid standing upright, read
// through the DWG script; inserts, texts, hatches and 2-D polylines as the script's lines give
// them. Each lies where ezdxf puts its DXF twin.
TEST(CadEbenen, AusDwgWieDerDxfZwilling)
{
    QTemporaryDir ordner;
    const QString zwilling = ordner.filePath(QStringLiteral("zwilling.dxf"));
    const std::map<QString, TOrakel> soll = orakel({QStringLiteral("dwgzwilling"), zwilling});
    if (soll.empty())
        GTEST_SKIP() << "python3-ezdxf fehlt";
    // The script's lines: every layer a kind (J1 an insert of the block B, J2 a text, J3 a
    // hatch, J4 a 2-D polyline at height 3).
    const QByteArray zeilen = R"({"t":"kopf","ver":"AC1015","einh":4,"pd":0}
{"t":"e","a":"einfuegung","l":"J1","c":256,"lw":-1,"n":"B","m":[100,80,0],"sx":2,"sy":2,"wi":30,"sp":1,"ze":1,"sa":0,"za":0,"ex":[0,0,-1]}
{"t":"e","a":"text","l":"J2","c":256,"lw":-1,"m":[55,180,0],"ap":[55,180,0],"txt":"Hallo","h":2,"wi":20,"bf":1,"ha":0,"va":0,"st":"","ex":[0,0,-1]}
{"t":"e","a":"schraffur","l":"J3","c":256,"lw":-1,"voll":true,"mu":"SOLID","wi":0,"p":[50,140,0,60,140,0,60,150,0,50,150,0],"sl":[4],"ex":[0,0,-1]}
{"t":"e","a":"polylinie","l":"J4","c":256,"lw":-1,"p":[50,50,3,60,50,3,60,55,3],"w":[1,0,0],"g":false,"ex":[0,0,-1]}
{"t":"e","a":"einfuegung","l":"J5","c":256,"lw":-1,"n":"*D1","m":[5,5,0],"bm":true,"ex":[0,0,-1]}
{"t":"block","n":"B","x":0,"y":0}
{"t":"e","a":"linie","l":"0","c":256,"lw":-1,"p":[0,0,0,10,0,0]}
{"t":"block","n":"*D1","x":0,"y":0}
{"t":"e","a":"linie","l":"0","c":256,"lw":-1,"p":[50,200,0,60,200,0]}
{"t":"ende"}
)";
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dwg_zeilen_lesen(zeilen, z, fehler)) << fehler.toStdString();
    const std::map<QString, TGehandelt> ist = nach_ebenen(aufgeloest(z), false);
    for (const char *ebene : {"J1", "J2", "J3", "J4"})
        wie_ezdxf(QLatin1String(ebene), soll.at(QLatin1String(ebene)), ist.at(QLatin1String(ebene)));
    // A dimension's block is the world's: only its point, in its plane, moves it.
    ASSERT_EQ(ist.at(QStringLiteral("J5")).zuege.size(), 1u);
    EXPECT_TRUE(deckt_sich(ist.at(QStringLiteral("J5")).zuege, {{{45, 205}, {55, 205}}}));

    if (!dwg_da())
        GTEST_SKIP() << "z88-data, node oder resources/dwg/node_modules fehlen (make deps)";
    QFile quelle(QStringLiteral("/usr/share/z88/b16step1.dwg"));
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    QByteArray dwg = quelle.readAll();
    const TDxfPunkt unten{0, 0, -1};
    const std::vector<TDwgFlaeche> flaechen = {
        {false, {{{1000, 0, 2}, {1010, 0, 2}, {1010, 10, 2}, {1000, 10, 2}}}, 0, unten},
        {false, {{{1020, 0, 3}, {1030, 0, 3}, {1020, 5, 3}, {1030, 5, 3}}}, 0, {0, 1, 0}}};
    using TArt = TDwgRundung::TArt;
    const std::vector<TDwgRundung> rundungen = {
        {TArt::kreis, {1055, 5, 0}, 5, 0, 0, {}, false, 0, unten},
        {TArt::bogen, {1055, 20, 0}, 5, 10, 100, {}, false, 0, unten},
        {TArt::polylinie, {}, 0, 0, 0, {{{1050, 30, 0.5}, {1060, 30, 0}, {1060, 40, 0}}}, false, 2, unten},
        {TArt::polylinie, {}, 0, 0, 0, {{{1050, 50, 0}, {1060, 50, -0.5}, {1060, 60, 0}}}, true, 0, unten}};
    ASSERT_EQ(dwg_linien_ersetzen(dwg, 6,
                                  [&](size_t i, dwgbau::TSchreiber &s) {
                                      return i < 2 ? dwgbau::flaechendaten(flaechen[i], s)
                                                   : dwgbau::rundungsdaten(rundungen[i - 2], s);
                                  }),
              6u);
    const QString datei = ordner.filePath(QStringLiteral("ebenen.dwg"));
    dateibytes_schreiben(datei, dwg);
    ASSERT_TRUE(dwg_lesen(datei, z, fehler)) << fehler.toStdString();
    // The rewritten lines keep the layers of z88's drawing: each entity is found by its shape.
    std::vector<std::vector<TZug>> gestalten;
    std::vector<TZug> ecken;
    for (const TDxfElement &e : aufgeloest(z)) {
        gestalten.push_back(gestalt(e));
        const std::map<QString, TGehandelt> eine = nach_ebenen({e}, false);
        ecken.push_back(eine.begin()->second.ecken.empty() ? TZug() : eine.begin()->second.ecken[0]);
    }
    for (const char *ebene : {"D1", "D2", "D3", "D4", "D5", "D6"}) {
        SCOPED_TRACE(ebene);
        const TOrakel &o = soll.at(QLatin1String(ebene));
        size_t treffer = gestalten.size();
        for (size_t i = 0; i < gestalten.size() && treffer == gestalten.size(); ++i)
            if (deckt_sich(gestalten[i], o.zuege))
                treffer = i;
        ASSERT_LT(treffer, gestalten.size()) << "nothing where ezdxf puts it";
        if (!o.ecken.empty()) {
            ASSERT_EQ(ecken[treffer].size(), o.ecken[0].size());
            for (size_t k = 0; k < o.ecken[0].size(); ++k)
                EXPECT_TRUE(gleich(ecken[treffer][k], o.ecken[0][k])) << k;
        }
    }
}

KORVIDA_TESTGEWICHT("CadEbenen.AusDwgWieDerDxfZwilling", 3);

// A polyline of an upright plane becomes its points in space, its bulges' chords bounded for
// the whole polyline: a hundred thousand bulges of radius 50 give ten chords each, not eighty.
TEST(CadEbenen, VieleWoelbungenBleibenBegrenzt)
{
    const int n = 100000;
    QByteArray dxf = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n" + QByteArray::number(n) + "\n70\n0\n";
    for (int i = 0; i < n; ++i)
        dxf += "10\n" + QByteArray::number(100 * i) + "\n20\n0\n42\n1\n";
    dxf += "210\n1\n220\n0\n230\n0\n0\nENDSEC\n0\nEOF\n";
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dxf_lesen(dxf, z, fehler)) << fehler.toStdString();
    ASSERT_EQ(z.elemente.size(), 1u);
    const TDxfElement &e = z.elemente[0];
    EXPECT_EQ(e.art, TDxfArt::polylinie);
    EXPECT_GE(e.punkte.size(), size_t(5 * n));
    EXPECT_LE(e.punkte.size(), size_t(11 * n));
    // Upright: x is 0 throughout, the vertices' x became y, their bulges go up and down in z.
    EXPECT_EQ(e.punkte.back().y, 100.0 * (n - 1));
    EXPECT_TRUE(std::all_of(e.punkte.begin(), e.punkte.end(), [](const TDxfPunkt &p) { return p.x == 0; }));
}

// A multi-line text's angle is in degrees; only dxflib 2.0.2.0 and older wrote radians, and say
// so in their files. dxflib itself takes the number for radians in any file whose header names
// its version ($ACADVER, as nearly all do) and no newer dxflib as the writer.
TEST(CadMtext, WinkelInGradAusserVonAlterDxflib)
{
    const QByteArray fassung = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1024\n0\nENDSEC\n";
    struct TFall {
        QByteArray kopf;
        const char *winkel;
        double grad;
    };
    const TFall faelle[] = {{"", "30", 30},
                            {fassung, "30", 30},
                            {"999\ndxflib 2.0.1.3\n" + fassung, "0.5", 0.5 * 180 / pi},
                            {"999\ndxflib 2.0.2.0\n" + fassung, "0.5", 0.5 * 180 / pi},
                            {"999\ndxflib 3.26.4\n" + fassung, "30", 30}};
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.kopf.toStdString());
        const QByteArray dxf = f.kopf + "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\n0\n10\n1\n20\n2\n40\n2\n50\n" + f.winkel +
                               "\n1\nText\n0\nENDSEC\n0\nEOF\n";
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(dxf_lesen(dxf, z, fehler)) << fehler.toStdString();
        ASSERT_EQ(z.elemente.size(), 1u);
        EXPECT_NEAR(z.elemente[0].zusatz().winkel, f.grad, 1e-9);
    }
}

} // namespace
