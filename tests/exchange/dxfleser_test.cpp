// The DXF reader layer: files written by ezdxf (tests/daten/dxf/erzeugen.py) read and
// expanded equal to what ezdxf itself decomposes them into; damaged files refused.
#include "testhilfen.h"
#include "cadlesertest.h"
#include "dxfaufgeloest.h"

#include "exchange/dxfleser.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <tuple>

namespace {

// Every fixture lives in the "dxf" folder of the test data; the .dxf and .json files of one name
// belong together.
QString fixture(const QString &name) { return testdatenordner() + QStringLiteral("/dxf/") + name; }

// Distance between two angles in degrees on the circle, whole turns ignored: for 359 and 1, fmod
// gives 358 and the result is min(358, 2) = 2; for 370 and 10 it is 0.
double winkelabstand(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Compares only x and y with the first two entries of the JSON array, within 1e-6; a z in either
// is not looked at. The text in was names the case in a failure message.
void punkt_gleich(const TDxfPunkt &p, const QJsonValue &v, const std::string &was)
{
    const QJsonArray a = v.toArray();
    EXPECT_NEAR(p.x, a[0].toDouble(), 1e-6) << was;
    EXPECT_NEAR(p.y, a[1].toDouble(), 1e-6) << was;
}

// Maps a kind to the entity name the JSON files use under "typ". Any other kind gives "?", which
// no expected type equals, so the type check fails on it. MTEXT is told apart from TEXT by the
// caller, not here.
const char *artname(TDxfArt a)
{
    switch (a) {
    case TDxfArt::linie: return "LINE";
    case TDxfArt::bogen: return "ARC";
    case TDxfArt::kreis: return "CIRCLE";
    case TDxfArt::ellipse: return "ELLIPSE";
    case TDxfArt::polylinie: return "LWPOLYLINE";
    case TDxfArt::spline: return "SPLINE";
    case TDxfArt::text: return "TEXT";
    case TDxfArt::punkt: return "POINT";
    default: return "?";
    }
}

// Every entity as ezdxf decomposes it, within 1e-6.
void wie_ezdxf(const QString &name)
{
    // Reads the drawing, expands it through the insert walker and compares the result in order,
    // entry by entry, with the JSON file beside it.
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dxf_lesen(fixture(name + QStringLiteral(".dxf")), z, fehler)) << fehler.toStdString();
    QFile f(fixture(name + QStringLiteral(".json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonArray erwartet = QJsonDocument::fromJson(f.readAll()).array();
    const std::vector<TDxfElement> ist = aufgeloest(z);
    // The counts must agree first: the loop indexes ist with every index of the expected array.
    ASSERT_EQ(ist.size(), size_t(erwartet.size())) << name.toStdString();
    for (qsizetype i = 0; i < erwartet.size(); ++i) {
        const QJsonObject o = erwartet[i].toObject();
        const TDxfElement &e = ist[size_t(i)];
        const std::string typ = o["typ"].toString().toStdString();
        const std::string was = name.toStdString() + " #" + std::to_string(i) + " " + typ;
        const std::string ist_typ = e.art == TDxfArt::text && e.zusatz().mtext ? "MTEXT" : artname(e.art);
        ASSERT_EQ(ist_typ, typ) << was;
        // A layer is only checked where the expected layer is not "0"; entries on layer "0" pass
        // whatever layer the reader gave them.
        if (o["ebene"].toString() != QLatin1String("0"))
            EXPECT_EQ(e.attribute.ebene, o["ebene"].toString()) << was;
        if (typ == "LINE") {
            punkt_gleich(e.punkte[0], o["punkte"].toArray()[0], was);
            punkt_gleich(e.punkte[1], o["punkte"].toArray()[1], was);
        } else if (typ == "ARC" || typ == "CIRCLE") {
            punkt_gleich(e.mitte, o["mitte"], was);
            EXPECT_NEAR(e.radius, o["radius"].toDouble(), 1e-6) << was;
            if (typ == "ARC") {
                // Angles go through winkelabstand, so 0 and 360 count as equal.
                EXPECT_LT(winkelabstand(e.start, o["start"].toDouble()), 1e-6) << was;
                EXPECT_LT(winkelabstand(e.ende, o["ende"].toDouble()), 1e-6) << was;
            }
        } else if (typ == "ELLIPSE") {
            punkt_gleich(e.mitte, o["mitte"], was);
            EXPECT_NEAR(e.verhaeltnis, o["verhaeltnis"].toDouble(), 1e-6) << was;
            // The same curve: points at the start, the middle and the end agree.
            const QJsonArray ac = o["achse"].toArray();
            // Both ellipses are written as centre + U·cos t + V·sin t, U the major axis and V that
            // axis turned a quarter and scaled by the ratio. Comparing points, not axis and
            // angles, lets two descriptions that trace the same arc agree even if one has its axis
            // reversed and its parameters shifted by pi.
            const double ux = ac[0].toDouble(), uy = ac[1].toDouble(), r = o["verhaeltnis"].toDouble();
            double s = o["start"].toDouble(), en = o["ende"].toDouble();
            // An end below the start means the arc runs across 0: start 5.5, end 0.5 becomes end
            // 6.78, and its middle (k = 0.5) is at 6.14.
            if (en < s)
                en += 2 * std::numbers::pi;
            double es = e.start, ee = e.ende;
            if (ee < es)
                ee += 2 * std::numbers::pi;
            for (double k : {0.0, 0.5, 1.0}) {
                // The same fraction k of each parameter range: the start, the middle and the end
                // of each arc. The centre is left out of both sides because it was compared above.
                const double t1 = s + (en - s) * k, t2 = es + (ee - es) * k;
                const double x1 = ux * std::cos(t1) - uy * r * std::sin(t1), y1 = uy * std::cos(t1) + ux * r * std::sin(t1);
                const double vx = -e.achse.y * e.verhaeltnis, vy = e.achse.x * e.verhaeltnis;
                const double x2 = e.achse.x * std::cos(t2) + vx * std::sin(t2), y2 = e.achse.y * std::cos(t2) + vy * std::sin(t2);
                EXPECT_NEAR(x1, x2, 1e-6) << was << " k " << k;
                EXPECT_NEAR(y1, y2, 1e-6) << was << " k " << k;
            }
        } else if (typ == "LWPOLYLINE") {
            // Vertex count first, since both arrays are indexed by k; the bulge at each vertex is
            // held to 1e-9, tighter than the coordinates.
            const QJsonArray p = o["punkte"].toArray(), w = o["woelbungen"].toArray();
            ASSERT_EQ(e.punkte.size(), size_t(p.size())) << was;
            for (qsizetype k = 0; k < p.size(); ++k) {
                punkt_gleich(e.punkte[size_t(k)], p[k], was);
                EXPECT_NEAR(e.woelbungen[size_t(k)], w[k].toDouble(), 1e-9) << was;
            }
            EXPECT_EQ(e.geschlossen, o["geschlossen"].toBool()) << was;
        } else if (typ == "TEXT" || typ == "MTEXT") {
            punkt_gleich(e.mitte, o["mitte"], was);
            EXPECT_NEAR(e.zusatz().hoehe, o["hoehe"].toDouble(), 1e-6) << was;
            if (typ == "TEXT") {
                EXPECT_LT(winkelabstand(e.zusatz().winkel, o["winkel"].toDouble()), 1e-6) << was;
                EXPECT_EQ(e.zusatz().text, o["text"].toString()) << was;
            }
        } else if (typ == "POINT") {
            punkt_gleich(e.punkte[0], o["punkte"].toArray()[0], was);
        } else if (typ == "SPLINE") {
            // The point lists must agree in number and place before the curve itself is checked.
            const QJsonArray p = o["punkte"].toArray();
            ASSERT_EQ(e.punkte.size(), size_t(p.size())) << was;
            for (qsizetype k = 0; k < p.size(); ++k)
                punkt_gleich(e.punkte[size_t(k)], p[k], was);
            // The curve: each of ezdxf's points lies on ours.
            const std::vector<TDxfPunkt> kurve = dxf_splinepunkte(e, 256);
            for (const QJsonValue &v : o["kurve"].toArray()) {
                const QJsonArray q = v.toArray();
                // For each of ezdxf's curve points, its distance to the nearest segment of our
                // sampled curve is found.
                double best = 1e300;
                for (size_t k = 0; k + 1 < kurve.size(); ++k) {
                    const double ax = kurve[k].x, ay = kurve[k].y, bx = kurve[k + 1].x, by = kurve[k + 1].y;
                    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
                    // t is the projection of the point onto the segment as a fraction of its
                    // length, clamped to the segment. Segment (0,0)-(2,0), point (1,1): t = 2/4 =
                    // 0.5, nearest (1,0), distance 1. Point (3,0): t = 1.5 clamped to 1, nearest
                    // (2,0). A segment of length 0 uses its start.
                    double t = l2 > 0 ? ((q[0].toDouble() - ax) * dx + (q[1].toDouble() - ay) * dy) / l2 : 0;
                    t = std::clamp(t, 0.0, 1.0);
                    best = std::min(best, std::hypot(ax + t * dx - q[0].toDouble(), ay + t * dy - q[1].toDouble()));
                }
                // 1e-3, looser than elsewhere, because our curve is a polyline of samples and the
                // true curve bends between them.
                EXPECT_LT(best, 1e-3) << was;
            }
        }
    }
}

TEST(DxfLeser, WieEzdxfZerlegt)
{
    // Dimensions come as their blocks.
    for (const char *name : {"bloecke", "texte", "splines", "ebenen65", "masse"}) {
        // The trace names the file a failure came from, since the helper's messages repeat for
        // every file.
        SCOPED_TRACE(name);
        wie_ezdxf(QString::fromLatin1(name));
    }
}

// Pattern hatches (one in a turned, scaled insert) as the lines ezdxf draws of them: families,
// dashes and dots, holes left out.
TEST(DxfLeser, MusterschraffurenWieEzdxf)
{
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dxf_lesen(fixture(QStringLiteral("schraffuren.dxf")), z, fehler)) << fehler.toStdString();
    QFile f(fixture(QStringLiteral("schraffuren.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The JSON holds one array per hatch, each line as [[x, y], [x, y]].
    const QJsonArray erwartet = QJsonDocument::fromJson(f.readAll()).array();
    std::vector<TDxfElement> schraffuren;
    // Only hatches are compared here; they must come out of the expansion in the same number as
    // the JSON has.
    for (const TDxfElement &e : aufgeloest(z))
        if (e.art == TDxfArt::schraffur)
            schraffuren.push_back(e);
    ASSERT_EQ(schraffuren.size(), size_t(erwartet.size()));
    // Each line from its smaller end, the lines in order.
    using Linie = std::array<double, 4>;
    // Makes two line lists comparable whatever order and direction they were made in. Each line
    // starts at its lexicographically smaller end, so (5,0)-(1,0) becomes (1,0)-(5,0). The list is
    // then sorted, and coordinates within 1e-6 of each other count as equal while sorting.
    auto ordnen = [](std::vector<Linie> l) {
        for (Linie &a : l)
            if (std::tie(a[0], a[1]) > std::tie(a[2], a[3]))
                a = {a[2], a[3], a[0], a[1]};
        std::sort(l.begin(), l.end(), [](const Linie &a, const Linie &b) {
            for (int k = 0; k < 4; ++k)
                if (std::abs(a[size_t(k)] - b[size_t(k)]) > 1e-6)
                    return a[size_t(k)] < b[size_t(k)];
            return false;
        });
        return l;
    };
    for (size_t i = 0; i < schraffuren.size(); ++i) {
        std::vector<Linie> ist, soll;
        // Default bounds here; the next test sets the limits itself.
        for (const auto &[a, b] : dxf_schraffurlinien(schraffuren[i]))
            ist.push_back({a.x, a.y, b.x, b.y});
        for (const QJsonValue &v : erwartet[qsizetype(i)].toArray()) {
            const QJsonArray p = v.toArray();
            soll.push_back({p[0].toArray()[0].toDouble(), p[0].toArray()[1].toDouble(), p[1].toArray()[0].toDouble(),
                            p[1].toArray()[1].toDouble()});
        }
        ist = ordnen(ist);
        soll = ordnen(soll);
        ASSERT_EQ(ist.size(), soll.size()) << "Schraffur " << i;
        for (size_t k = 0; k < ist.size(); ++k)
            for (size_t m = 0; m < 4; ++m)
                EXPECT_NEAR(ist[k][m], soll[k][m], 1e-6) << "Schraffur " << i << " Linie " << k;
    }
}

// Patterns a hostile file may hold end in bounded work: too dense, gaps only, a budget spent,
// the most lines asked for.
TEST(DxfLeser, MusterschraffurBegrenzt)
{
    // seite is the side of a square boundary, versatz the step between the lines of the one
    // pattern family, striche its dash lengths (empty draws through, negative is a gap), arbeit
    // the work budget, hoechstens the most lines, leer whether nothing may come out.
    struct Fall {
        const char *name;
        double seite;
        TDxfPunkt versatz;
        std::vector<double> striche;
        int64_t arbeit;
        size_t hoechstens;
        bool leer;
    };
    // With a step of 1 across a side of 1e9 there would be 1e9 lines; a gap-only pattern draws
    // nothing; a step of 1e6 gives about 1000 rows, with either a budget of 100 or a cap of 1000
    // lines to meet.
    const Fall faelle[] = {
        {"zu dicht", 1e9, {0, 1}, {}, 40000000, 200000, true},
        {"nur Luecken", 1e5, {0, 2e3}, {-1}, 40000000, 200000, true},
        {"Budget", 1e9, {0, 1e6}, {}, 100, 200000, false},
        {"Hoechstzahl", 1e9, {0, 1e6}, {1, -1}, 40000000, 1000, false},
    };
    for (const Fall &f : faelle) {
        TDxfElement e;
        e.art = TDxfArt::schraffur;
        // One loop of four corners, the whole square.
        e.punkte = {{0, 0}, {f.seite, 0}, {f.seite, f.seite}, {0, f.seite}};
        e.zusatz_aendern().schleifen = {4};
        e.zusatz_aendern().musterlinien = {TDxfMusterlinie{0, {0, 0}, f.versatz, f.striche}};
        // A copy of the budget, since the call takes it by pointer and spends it.
        int64_t arbeit = f.arbeit;
        const auto linien = dxf_schraffurlinien(e, f.hoechstens, &arbeit);
        // The cap holds in every case, filled or empty.
        EXPECT_LE(linien.size(), f.hoechstens) << f.name;
        EXPECT_EQ(linien.empty(), f.leer) << f.name;
    }
}

TEST(DxfLeser, KopfEbenenUndTexte)
{
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dxf_lesen(fixture(QStringLiteral("ebenen65.dxf")), z, fehler));
    // AC1015 is the version string the header of this fixture holds.
    EXPECT_EQ(z.version, QStringLiteral("AC1015"));
    int namen = 0;
    for (const TDxfEbene &e : z.ebenen)
        namen += e.name.startsWith(QLatin1String("Ebene"));
    EXPECT_EQ(namen, 65);
    ASSERT_NE(dxf_ebene(z, QStringLiteral("ebene03")), nullptr);
    EXPECT_EQ(dxf_ebene(z, QStringLiteral("ebene03"))->farbe, 4);

    ASSERT_TRUE(dxf_lesen(fixture(QStringLiteral("texte.dxf")), z, fehler));
    const std::vector<TDxfElement> e = aufgeloest(z);
    ASSERT_EQ(e.size(), 2u);
    // The second entity is the MTEXT: its \P paragraph code has become a line break, and the
    // non-ASCII character is kept.
    EXPECT_EQ(e[1].zusatz().text, QStringLiteral("Zeile eins\nZweite Zeile Ä"));
}

// Solids and 3D faces keep the four corners the file gives (a triangle's third twice), round the
// outline; a face its hidden edges, each face its own.
TEST(DxfLeser, FlaechenMitVierEcken)
{
    // The SOLID gives (0,0), (3,1), (3,-1) and again (3,-1); the first 3DFACE has flag 70 = 5; the
    // second has no 70 group.
    const QByteArray dxf = "0\nSECTION\n2\nENTITIES\n"
                           "0\nSOLID\n8\n0\n10\n0\n20\n0\n11\n3\n21\n1\n12\n3\n22\n-1\n13\n3\n23\n-1\n"
                           "0\n3DFACE\n8\n0\n10\n0\n20\n0\n11\n3\n21\n0\n12\n3\n22\n3\n13\n0\n23\n3\n70\n5\n"
                           "0\n3DFACE\n8\n0\n10\n0\n20\n0\n11\n3\n21\n0\n12\n3\n22\n3\n13\n3\n23\n3\n"
                           "0\nENDSEC\n0\nEOF\n";
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dxf_lesen(dxf, z, fehler)) << fehler.toStdString();
    // The drawing's own records, before any expansion, so the corners are as the file gave them.
    ASSERT_EQ(z.elemente.size(), 3u);
    for (const TDxfElement &e : z.elemente)
        EXPECT_EQ(e.punkte.size(), 4u);
    // The repeated third corner stays as a fourth point instead of being dropped.
    EXPECT_EQ(z.elemente[0].punkte[2], (TDxfPunkt{3, -1}));
    EXPECT_EQ(z.elemente[0].punkte[3], (TDxfPunkt{3, -1}));
    EXPECT_FALSE(z.elemente[0].nurkante);
    EXPECT_TRUE(z.elemente[1].nurkante);
    // The flag is kept as the file's number; with no 70 group it is 0.
    EXPECT_EQ(z.elemente[1].verdeckt, 5);
    EXPECT_EQ(z.elemente[2].verdeckt, 0);
}

TEST(DxfLeser, Textcodes)
{
    // roh is the text as in the file, mtext whether it is read as MTEXT, ergebnis what must come
    // out.
    struct Fall {
        const char *roh;
        bool mtext;
        const char *ergebnis;
    };
    // Some codes work only in MTEXT: "a\Pb" gives a line break there but stays as written in a
    // TEXT. The %% codes and the caret codes work in both; a caret tab becomes four spaces.
    const Fall faelle[] = {
        {"45%%d", false, "45°"},
        {"%%C12 %%p0.1 100%%%", false, "Ø12 ±0.1 100%"},
        {"\\U+00DCber", false, "Über"},
        {"a\\Pb", true, "a\nb"},
        {"{\\fArial|b1;fett} \\H3.5x;gross", true, "fett gross"},
        {"\\S1^2;", true, "1/2"},
        {"a\\Pb", false, "a\\Pb"},
        {"\\\\ \\{x\\}", true, "\\ {x}"},
        // Caret codes, in single-line texts too: a tab as spacing, a line break, a caret, the
        // rest without meaning here; a caret before what is no code stays.
        {"\xE2\x80\xA2^IPunkt", true, "\xE2\x80\xA2    Punkt"},
        {"eins^Jzwei", true, "eins\nzwei"},
        {"a^ b", true, "a^b"},
        {"a^Mb^@c", true, "abc"},
        {"Ende^", true, "Ende^"},
        {"Spalte^IWert", false, "Spalte    Wert"},
        {"a^Jb", false, "a\nb"},
        {"a^ b^2 10^-3", false, "a^b^2 10^-3"},
        // A space no line breaks at, a column break.
        {"L\\~=\\~12,50\\~m", true, "L\xC2\xA0=\xC2\xA0" "12,50\xC2\xA0m"},
        {"links\\Nrechts", true, "links\frechts"},
    };
    // Both sides go through UTF-8, so the byte escapes in the table stand for the same characters
    // on each side.
    for (const Fall &f : faelle)
        EXPECT_EQ(dxf_text_bereinigen(QString::fromUtf8(f.roh), f.mtext), QString::fromUtf8(f.ergebnis)) << f.roh;
}

// Paragraphs wrap between words at the width, each piece measured (here: one unit a
// character); breaks stay, a word wider than the box stands alone, a width of 0 wraps nothing.
TEST(DxfLeser, MehrzeiligeTexteUmbrechen)
{
    // A width of 9 fits "eins zwei" (9 characters) exactly, so the width is a bound that may be
    // reached. At 8 it is one too wide and each word stands alone.
    struct Fall {
        const char *text;
        double breite;
        QStringList zeilen;
    };
    // Leading spaces stay with the first word ("  eingerueckt" is 13, and adding " und" makes 17,
    // over 15). Runs of spaces at a break are dropped. An empty text is one empty line, and an
    // empty paragraph between two breaks stays.
    const Fall faelle[] = {
        {"eins zwei drei vier", 9, {"eins zwei", "drei vier"}},
        {"eins zwei drei vier", 8, {"eins", "zwei", "drei", "vier"}},
        {"eins zwei\ndrei", 100, {"eins zwei", "drei"}},
        {"eins zwei drei", 0, {"eins zwei drei"}},
        {"eins zwei drei", -5, {"eins zwei drei"}},
        {"Donaudampfschiff ab", 6, {"Donaudampfschiff", "ab"}},
        {"  eingerueckt und mehr", 15, {"  eingerueckt", "und mehr"}},
        {"a\n\nb", 5, {"a", "", "b"}},
        {"eins   zwei", 8, {"eins", "zwei"}},
        {"", 10, {""}},
        // A space no line breaks at holds its words together.
        {"L\xC2\xA0=\xC2\xA0" "12,50\xC2\xA0m lang", 5, {"L\xC2\xA0=\xC2\xA0" "12,50\xC2\xA0m", "lang"}},
    };
    // A character is one unit wide; the measure counts how often it was asked.
    struct TZeichenmass : TTextmass {
        // Mutable because breite is const yet counts its calls.
        mutable int gemessen = 0;
        double breite(const QString &t) const override
        {
            ++gemessen;
            return double(t.size());
        }
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(dxf_mtext_umbrechen(QString::fromUtf8(f.text), f.breite, TZeichenmass()), f.zeilen)
            << f.text << " " << f.breite;
    // Each piece is measured once however often it stands.
    TZeichenmass zaehler;
    // Six copies of the same word need only two measurements, so measured pieces are remembered
    // and not measured again.
    const QStringList z = dxf_mtext_umbrechen(QStringLiteral("ab ab ab ab ab ab"), 5, zaehler);
    // Read into a local before the checks.
    const int gemessen = zaehler.gemessen;
    EXPECT_EQ(z, QStringList({"ab ab", "ab ab", "ab ab"}));
    EXPECT_EQ(gemessen, 2);
}

// Where the lines of a text go (a character one unit wide, height 1): wrapped at the box (a
// column's width), spaced by the factor, columns side by side ending at a break or where the
// next line would reach below the column; a TEXT's lines down from its insertion point.
TEST(DxfLeser, TexteGesetzt)
{
    struct TZeichenmass : TTextmass {
        // One unit per character at height 1, so every x and width below is a count of characters.
        double breite(const QString &t) const override { return double(t.size()); }
    };
    struct Fall {
        const char *name;
        const char *text;
        bool mtext;
        double box, faktor, schritt, spaltenhoehe;
        std::vector<double> spaltenhoehen;
        // The expected x and y are relative to the insertion point (100, 50) set below.
        std::vector<std::tuple<QString, double, double>> zeilen; // text, x, y of the baseline's left end
    };
    // The line step at factor 1 and height 1: in the first case the lines sit at -1 and -1 -
    // 2·(5/3) with factor 2.
    const double a = 5.0 / 3.0;
    // An MTEXT's first baseline lies one height below the insertion point. With columns 4 high,
    // "bb" sits at -2.67, while "cc" would sit at -4.33, below -4, so it goes to the next column,
    // 6 to the right. With heights {2, 3}, "bb" does not fit in 2 and starts column two, and "dd"
    // at -4.33 stays there because the last column takes the rest. A TEXT's first line sits on the
    // insertion point.
    const Fall faelle[] = {
        {"umbrochen, doppelter Abstand", "eins zwei drei vier", true, 9, 2, 0, 0, {},
         {{"eins zwei", 0, -1}, {"drei vier", 0, -1 - 2 * a}}},
        {"Spaltenumbruch", "aa\fbb cc", true, 9, 1, 12, 0, {}, {{"aa", 0, -1}, {"bb cc", 12, -1}}},
        {"Spalten je 4 hoch", "aa bb cc dd ee", true, 4, 1, 6, 4, {},
         {{"aa", 0, -1}, {"bb", 0, -1 - a}, {"cc", 6, -1}, {"dd", 6, -1 - a}, {"ee", 12, -1}}},
        {"Spaltenhoehen, die letzte nimmt den Rest", "aa bb cc dd", true, 4, 1, 6, 0, {2, 3},
         {{"aa", 0, -1}, {"bb", 6, -1}, {"cc", 6, -1 - a}, {"dd", 6, -1 - 2 * a}}},
        {"Umbruch vor der Hoehe", "aa\fbb", true, 4, 1, 6, 100, {}, {{"aa", 0, -1}, {"bb", 6, -1}}},
        {"TEXT mit Zeilenumbruch", "a\nb", false, 0, 1, 0, 0, {}, {{"a", 0, 0}, {"b", 0, -a}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TDxfElement e;
        e.art = TDxfArt::text;
        e.mitte = {100, 50};
        TDxfZusatz &x = e.zusatz_aendern();
        x.text = QString::fromUtf8(f.text);
        x.mtext = f.mtext;
        x.hoehe = 1;
        x.boxbreite = f.box;
        x.zeilenfaktor = f.faktor;
        x.spaltenabstand_text = f.schritt;
        // Columns flow only where a height or a list of heights is given; in the form-feed case
        // without either, the break still moves "bb cc" one step of 12 to the right.
        x.spaltenfluss = f.spaltenhoehe > 0 || !f.spaltenhoehen.empty();
        x.spaltenhoehe = f.spaltenhoehe;
        x.spaltenhoehen = f.spaltenhoehen;
        const std::vector<TDxfTextzeile> z = dxf_textzeilen(e, TZeichenmass());
        ASSERT_EQ(z.size(), f.zeilen.size());
        for (size_t i = 0; i < z.size(); ++i) {
            EXPECT_EQ(z[i].text, std::get<0>(f.zeilen[i]));
            EXPECT_NEAR(z[i].anfang.x, 100 + std::get<1>(f.zeilen[i]), 1e-9) << i;
            EXPECT_NEAR(z[i].anfang.y, 50 + std::get<2>(f.zeilen[i]), 1e-9) << i;
            // The reported width is the measure's, here the character count.
            EXPECT_EQ(z[i].breite, double(z[i].text.size()));
        }
    }
}

// A paper space is named after its LAYOUT object, found through either link between the
// block record and the layout (the record's 340, the layout's 330); without one, after its block.
TEST(DxfLeser, LayoutNamenAusDenLayoutObjekten)
{
    // A minimal file: the given block record, a *Paper_Space block with one line, one line in
    // model space and the given text in OBJECTS.
    auto datei = [](const std::string &satz, const std::string &layout) {
        const std::string text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n" + satz +
                                 "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n"
                                 "0\nBLOCK\n8\n0\n2\n*Paper_Space\n70\n0\n10\n0\n20\n0\n30\n0\n3\n*Paper_Space\n"
                                 "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDBLK\n8\n0\n"
                                 "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n2\n21\n2\n31\n0\n"
                                 "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n" + layout + "0\nENDSEC\n0\nEOF\n";
        return QByteArray::fromStdString(text);
    };
    // The layout's handle is 2b and its owner 330 is given twice, as 1A and 1a.
    const std::string layout = "0\nLAYOUT\n5\n2b\n330\n1A\n100\nAcDbPlotSettings\n100\nAcDbLayout\n1\nAnsicht S\xFC" "d\n71\n1\n330\n1a\n";
    const std::string ohne_rueckweg = "0\nLAYOUT\n5\n2B\n100\nAcDbLayout\n1\nAnsicht S\xFC" "d\n";
    struct Fall {
        const char *name;
        QByteArray daten;
        QString blatt;
    };
    // In the second case the record points to handle 2b while the layout's own handle is 2B, so
    // handles are matched regardless of case. An empty layout name falls back to the block's name
    // without its asterisk.
    const Fall faelle[] = {
        {"ueber 330 der Layouts", datei("0\nBLOCK_RECORD\n5\n1A\n2\n*Paper_Space\n", layout), QStringLiteral("Ansicht Süd")},
        {"ueber 340 des Blocksatzes", datei("0\nBLOCK_RECORD\n5\n1A\n2\n*Paper_Space\n340\n2b\n", ohne_rueckweg),
         QStringLiteral("Ansicht Süd")},
        {"ohne Layout", datei("0\nBLOCK_RECORD\n5\n1A\n2\n*Paper_Space\n", ""), QStringLiteral("Paper_Space")},
        {"Layout ohne Namen", datei("0\nBLOCK_RECORD\n5\n1A\n2\n*Paper_Space\n340\n2B\n", "0\nLAYOUT\n5\n2B\n1\n\n"),
         QStringLiteral("Paper_Space")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(dxf_lesen(f.daten, z, fehler)) << fehler.toStdString();
        // The model always comes first, and the paper space second.
        ASSERT_EQ(z.layouts.size(), 2u);
        EXPECT_EQ(z.layouts[0].name, QStringLiteral("Modell"));
        EXPECT_EQ(z.layouts[1].name, f.blatt);
        EXPECT_EQ(z.layouts[1].block, QStringLiteral("*Paper_Space"));
    }
}

TEST(DxfLeser, BeschaedigteDateienGebenMeldung)
{
    QFile f(fixture(QStringLiteral("bloecke.dxf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every case that is not built by hand is cut or changed from this one good file.
    const QByteArray gut = f.readAll();
    QByteArray langezeile = gut;
    // A line of 5000 bytes in place of the B1 line: the name of the case says it is shortened, and
    // the file still reads.
    langezeile.replace("\nB1\n", "\n" + QByteArray(5000, 'x') + "\n");
    struct Fall {
        const char *name;
        QByteArray daten;
        bool lesbar;
    };
    // The binary header is built with an explicit length of 22, so its NUL byte is kept. A vertex
    // count of 2000000000 is refused rather than allocated. Windows line ends read.
    const Fall faelle[] = {
        {"leer", QByteArray(), false},
        {"abgeschnitten", gut.left(gut.size() / 2), false},
        {"ohne EOF", gut.left(gut.lastIndexOf("EOF")), false},
        {"binaer", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + QByteArray(100, '\1'), false},
        {"kein Gruppencode", QByteArray("0\nSECTION\nabc\nHEADER\n0\nEOF\n"), false},
        {"riesige Anzahl", QByteArray("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2000000000\n0\nENDSEC\n0\nEOF\n"), false},
        {"Unsinn", QByteArray("\x89PNG\r\n\x1a\n0000"), false},
        {"lange Zeile wird gekuerzt", langezeile, true},
        {"Windows-Zeilenenden", QByteArray(gut).replace("\n", "\r\n"), true},
    };
    for (const Fall &fall : faelle) {
        TDxfZeichnung z;
        QString fehler;
        const bool ok = dxf_lesen(fall.daten, z, fehler);
        EXPECT_EQ(ok, fall.lesbar) << fall.name;
        if (!ok) {
            // A refused file leaves a message and a drawing with neither entities nor layers.
            EXPECT_FALSE(fehler.isEmpty()) << fall.name;
            EXPECT_TRUE(z.elemente.empty() && z.ebenen.empty()) << fall.name;
        }
    }
}

// A file is read in pieces: wherever a piece ends (inside a line, between the CR and LF of a line
// end, inside a line longer than a piece), the file gives the model its bytes give.
TEST(DxfLeser, StueckgrenzenAendernNichts)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // The piece size of the file reader; the cases place line ends around its first boundary.
    const qsizetype stueck = qsizetype(dxf_lesestueck);
    for (const char *name : {"bloecke.dxf", "texte.dxf"}) {
        QFile f(fixture(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray gut = f.readAll();
        TDxfZeichnung vorlage;
        QString fehler;
        ASSERT_TRUE(dxf_lesen(gut, vorlage, fehler));
        const std::string erwartet = modelltext(aufgeloest(vorlage), QStringLiteral("0"));
        for (const QByteArray ende : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
            // The comment's line end starts this far from the end of the first piece.
            for (const qsizetype versatz : {qsizetype(-2), qsizetype(-1), qsizetype(0), qsizetype(1), stueck / 2}) {
                // "999" (3 bytes), the line end and the comment together take stueck + versatz
                // bytes, so the comment's line end starts at stueck + versatz. With a piece of
                // 1000, "\r\n" and versatz -1: laenge = 994, CR at byte 999 and LF at 1000, split
                // between the two pieces.
                const qsizetype laenge = stueck + versatz - 3 - ende.size();
                // 999 is the DXF group code of a comment, so the added line carries no content and
                // the model must equal the template's.
                const QByteArray daten = "999" + ende + QByteArray(laenge, 'x') + ende + QByteArray(gut).replace("\n", ende);
                const std::string fall = std::string(name) + " Ende " + ende.toHex().toStdString() + " Versatz " +
                                         std::to_string(versatz);
                const QString pfad = ordner.filePath(QStringLiteral("stueck.dxf"));
                QFile aus(pfad);
                ASSERT_TRUE(aus.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(aus.write(daten), daten.size());
                aus.close();
                TDxfZeichnung ausdatei, ausspeicher;
                // Read once from the file, in pieces, and once from memory; both must give the
                // template's expansion.
                ASSERT_TRUE(dxf_lesen(pfad, ausdatei, fehler)) << fall << ": " << fehler.toStdString();
                ASSERT_TRUE(dxf_lesen(daten, ausspeicher, fehler)) << fall << ": " << fehler.toStdString();
                EXPECT_EQ(modelltext(aufgeloest(ausdatei), QStringLiteral("0")), erwartet) << fall;
                EXPECT_EQ(modelltext(aufgeloest(ausspeicher), QStringLiteral("0")), erwartet) << fall;
                EXPECT_EQ(ausdatei.elemente.size(), vorlage.elemente.size()) << fall;
            }
        }
    }
}

// An entity's point list keeps up to two points in the record itself and more on the heap:
// whatever is done to it, it holds what a std::vector would.
TEST(DxfLeser, PunktlisteWieVector)
{
    // A fixed seed, so a failing step number leads to the same sequence again.
    std::mt19937 zufall(7);
    TDxfPunkte liste;
    std::vector<TDxfPunkt> soll;
    auto punkt = [&] { return TDxfPunkt{double(zufall() % 100), double(zufall() % 100), double(zufall() % 3)}; };
    for (int schritt = 0; schritt < 4000; ++schritt) {
        // 0-2 push a new point (3 in 8), 3 pushes one of its own points, 4 inserts 0 to 3 points
        // anywhere, 5 pops, 6 copies and moves, 7 shrinks and rebuilds from a vector; steps on an
        // empty list that need a point do nothing.
        const unsigned wahl = zufall() % 8;
        if (wahl <= 2) {
            const TDxfPunkt p = punkt();
            liste.push_back(p);
            soll.push_back(p);
        } else if (wahl == 3 && !soll.empty()) {
            // A point of the list itself, also when the list must grow for it.
            const size_t i = zufall() % soll.size();
            liste.push_back(liste[i]);
            soll.push_back(soll[i]);
        } else if (wahl == 4) {
            // Positions up to and including the size, so inserting at the end is tried too.
            const size_t wo = soll.empty() ? 0 : zufall() % (soll.size() + 1);
            std::vector<TDxfPunkt> neu(zufall() % 4);
            for (TDxfPunkt &p : neu)
                p = punkt();
            liste.insert(liste.begin() + wo, neu.begin(), neu.end());
            soll.insert(soll.begin() + std::ptrdiff_t(wo), neu.begin(), neu.end());
        } else if (wahl == 5 && !soll.empty()) {
            liste.pop_back();
            soll.pop_back();
        } else if (wahl == 6) {
            // Copies and moves, from inline and from heap storage.
            TDxfPunkte kopie = liste;
            TDxfPunkte bewegt = std::move(kopie);
            liste = TDxfPunkte();
            liste = bewegt;
            TDxfPunkte ziel{punkt()};
            ziel = std::move(bewegt);
            liste = std::move(ziel);
        } else if (wahl == 7) {
            // Small again, back in the record.
            soll.resize(zufall() % 4);
            // Rebuilt from at most three points.
            liste = TDxfPunkte(soll);
        }
        // Compared after every step against std::vector, size first so that std::equal reads no
        // further than both.
        ASSERT_EQ(liste.size(), soll.size()) << schritt;
        ASSERT_TRUE(std::equal(liste.begin(), liste.end(), soll.begin(), soll.end())) << schritt;
    }
    const TDxfPunkte kurz{{1, 2}, {3, 4}};
    EXPECT_EQ(kurz.at(1), (TDxfPunkt{3, 4}));
    // at checks the index: 2 is one past the last of two points.
    EXPECT_THROW((void)kurz.at(2), std::out_of_range);
}

TEST(DxfLeser, ZahlenlocaleBleibt)
{
    // Copied into a std::string, because the pointer setlocale returns may be overwritten by a
    // later call.
    const std::string vorher = std::setlocale(LC_NUMERIC, nullptr);
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dxf_lesen(fixture(QStringLiteral("texte.dxf")), z, fehler));
    // Reading must leave the process's numeric locale as it found it.
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), vorher);
}

// Nested inserts of a block within itself and inserts that multiply beyond the bound.
TEST(DxfLeser, EinfuegungenBegrenzt)
{
    auto datei = [](const QByteArray &bloecke, const QByteArray &elemente) {
        return "0\nSECTION\n2\nBLOCKS\n" + bloecke + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + elemente +
               "0\nENDSEC\n0\nEOF\n";
    };
    // Block A holds a line and an insert of A itself; model space inserts A once.
    const QByteArray zyklus = datei(
        "0\nBLOCK\n8\n0\n2\nA\n70\n0\n10\n0\n20\n0\n30\n0\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
        "0\nINSERT\n8\n0\n2\nA\n10\n5\n20\n0\n"
        "0\nENDBLK\n",
        "0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n0\n");
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dxf_lesen(zyklus, z, fehler)) << fehler.toStdString();
    // Only the one line comes out: the insert of A inside A adds nothing.
    EXPECT_EQ(aufgeloest(z).size(), 1u);

    // B0 holds one line; each of B1 to B29 inserts the block before it twice, so B29 would stand
    // for 2^29 = 536870912 lines.
    QByteArray viele = "0\nBLOCK\n8\n0\n2\nB0\n70\n0\n10\n0\n20\n0\n30\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n";
    for (int i = 1; i < 30; ++i) {
        viele += "0\nBLOCK\n8\n0\n2\nB" + QByteArray::number(i) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
        for (int k = 0; k < 2; ++k)
            viele += "0\nINSERT\n8\n0\n2\nB" + QByteArray::number(i - 1) + "\n10\n0\n20\n0\n";
        viele += "0\nENDBLK\n";
    }
    ASSERT_TRUE(dxf_lesen(datei(viele, "0\nINSERT\n8\n0\n2\nB29\n10\n0\n20\n0\n"), z, fehler));
    TSammler s;
    // The walk is refused as a whole: no element reaches the visitor, and a message is set.
    EXPECT_FALSE(dxf_aufloesen(z, s, fehler));
    EXPECT_TRUE(s.elemente.empty());
    EXPECT_FALSE(fehler.isEmpty());
}

// Counts that are no counts (flags, handles, table values, lengths of data the reader skips)
// open, whatever their size; only the counts dxflib sizes arrays by are held against the file.
TEST(DxfLeser, NurEchteAnzahlenWerdenGeprueft)
{
    // Each file ends with one LINE, so the count of entities tells what else was kept; danach adds
    // bytes after EOF.
    auto datei = [](const QByteArray &elemente, const QByteArray &danach = {}) {
        return "0\nSECTION\n2\nENTITIES\n" + elemente + "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n" +
               "0\nENDSEC\n0\nEOF\n" + danach;
    };
    struct Fall {
        const char *name;
        QByteArray daten;
        bool lesbar;
        size_t elemente;
    };
    // A VIEWPORT leaves only the LINE (1); the multileader, table, proxy and spline stay beside it
    // (2). The spline's 8 knots match 4 control points of degree 3 (4 + 3 + 1). Large values in
    // groups that are no counts read, as does anything after EOF; a huge vertex, knot or leader
    // vertex count refuses the file and keeps nothing.
    const Fall faelle[] = {
        {"Ansichtsfenster-Schalter", datei("0\nVIEWPORT\n8\n0\n10\n0\n20\n0\n69\n2\n90\n8421472\n"), true, 1},
        {"Multi-Führungslinie", datei("0\nMULTILEADER\n8\n0\n90\n2031616\n91\n-1056964608\n92\n-1056964608\n"
                                      "93\n-1056964608\n95\n2\n"), true, 2},
        {"Tabellenwerte", datei("0\nACAD_TABLE\n8\n0\n90\n25\n91\n100000\n92\n99999999\n93\n0\n94\n0\n"
                                "95\n12345678\n96\n77777777\n171\n1\n172\n0\n"), true, 2},
        {"Proxy-Länge", datei("0\nACAD_PROXY_ENTITY\n8\n0\n90\n498\n91\n33\n92\n999999999\n93\n999999\n"), true, 2},
        {"Spline-Anzahlen klein", datei("0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n8\n73\n4\n74\n0\n"
                                        "40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
                                        "10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n10\n3\n20\n1\n"), true, 2},
        {"Ende-Byte nach EOF", datei("", "\x1a"), true, 1},
        {"Leerzeichen nach EOF", datei("", "   \n\n  \r\n"), true, 1},
        {"Müll nach EOF", datei("", QByteArray("\0\xff\x1a garbage", 11)), true, 1},
        {"riesige Stützpunktanzahl", datei("0\nLWPOLYLINE\n8\n0\n90\n2000000000\n"), false, 0},
        {"riesige Knotenanzahl", datei("0\nSPLINE\n8\n0\n72\n900000000\n"), false, 0},
        {"riesige Führungslinie", datei("0\nLEADER\n8\n0\n76\n900000000\n"), false, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TDxfZeichnung z;
        QString fehler;
        EXPECT_EQ(dxf_lesen(f.daten, z, fehler), f.lesbar) << fehler.toStdString();
        EXPECT_EQ(z.elemente.size(), f.elemente);
    }
}

// A drawing ezdxf writes with paper space viewports, a multileader and a table's values opens.
TEST(DxfLeser, EzdxfDateiMitAnsichtsfensternUndFuehrungslinien)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("ezdxf.dxf"));
    // The drawing is made by ezdxf in a separate Python process: one line, a multileader and two
    // viewports in a paper layout, with an exit code of 1 if ezdxf's audit finds errors.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, ezdxf
from ezdxf.math import Vec2
doc = ezdxf.new("R2018", setup=True)
msp = doc.modelspace()
msp.add_line((0, 0), (100, 50))
ml = msp.add_multileader_mtext("Standard")
ml.set_content("Beschriftung", char_height=2.5)
ml.add_leader_line(ezdxf.render.ConnectionSide.left, [Vec2(10, 10), Vec2(5, 5)])
ml.build(insert=Vec2(20, 20))
psp = doc.layout("Layout1")
psp.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(50, 25), view_height=60)
psp.add_viewport(center=(250, 100), size=(80, 80), view_center_point=(0, 0), view_height=10)
doc.saveas(sys.argv[1])
auditor = doc.audit()
sys.exit(1 if auditor.has_errors else 0)
)"), pfad});
    // Skipped, not failed, where Python or ezdxf is missing, slower than 60 s or the audit fails.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        GTEST_SKIP() << "ezdxf not available: " << p.readAllStandardError().toStdString();
    QFile f(pfad);
    // A 0x1A byte appended after EOF, as some files end.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\x1a");
    f.close();
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(dxf_lesen(pfad, z, fehler)) << fehler.toStdString();
    EXPECT_FALSE(z.elemente.empty());
}

// An empty or unreadable number is damage of its entity: the walker leaves it out and says so,
// and no made-up value reaches anyone.
TEST(DxfLeser, LeereZahlIstSchaden)
{
    // Shadows the shared collector to also count how many entities were left out as damaged.
    class TSammler : public TDxfBesucher {
    public:
        std::vector<TDxfElement> elemente;
        int beschaedigt = 0;
        void element(const TDxfElement &e) override { elemente.push_back(e); }
        void ausgelassen(TDxfAuslassung g) override { beschaedigt += g == TDxfAuslassung::beschaedigt; }
    };
    // An empty y value, a y value of "zwei" and a radius of only spaces; the first LINE stands in
    // a section without a name.
    const QByteArray dateien[] = {
        QByteArray("0\nSECTION\n0\nLINE\n20\n\n0\nEOF\n"),
        QByteArray("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\nzwei\n11\n3\n21\n4\n0\nENDSEC\n0\nEOF\n"),
        QByteArray("0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n1\n20\n1\n40\n   \n0\nENDSEC\n0\nEOF\n"),
    };
    // Pins the first file to exactly 27 bytes, so the empty line for the value of group 20 is
    // really there.
    EXPECT_EQ(dateien[0].size(), 27);
    for (const QByteArray &d : dateien) {
        SCOPED_TRACE(d.toStdString());
        TDxfZeichnung z;
        QString fehler;
        // Damage of one entity fails neither the reading nor the expansion; the entity is left out
        // and reported exactly once.
        ASSERT_TRUE(dxf_lesen(d, z, fehler));
        TSammler s;
        ASSERT_TRUE(dxf_aufloesen(z, s, fehler));
        EXPECT_TRUE(s.elemente.empty());
        EXPECT_EQ(s.beschaedigt, 1);
    }
}

// A file of zeros far larger than any line is refused after its first piece: the rest is never
// read (the bytes this process read say so).
TEST(DxfLeser, NullenWerdenFruehAbgewiesen)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("nullen.dxf"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file of the largest size the reader takes, all zeros.
    ASSERT_TRUE(f.resize(dxf_hoechstgroesse)); // sparse: no disk space taken
    f.close();
    // Bytes this process has read so far, from rchar in /proc/self/io; -1 where that is not
    // available, and the bound at the end is then not checked.
    auto gelesen = [] {
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly))
            return int64_t(-1);
        for (const QByteArray &zeile : io.readAll().split('\n'))
            if (zeile.startsWith("rchar:"))
                return int64_t(zeile.mid(6).trimmed().toLongLong());
        return int64_t(-1);
    };
    const int64_t vorher = gelesen();
    TDxfZeichnung z;
    QString fehler;
    EXPECT_FALSE(dxf_lesen(pfad, z, fehler));
    // The exact message for a damaged or incomplete file.
    EXPECT_EQ(fehler, QStringLiteral("Die DXF-Datei ist beschädigt oder unvollständig."));
    // At most 16 MiB (16 << 20 = 16777216 bytes) read, far less than the file.
    if (vorher >= 0)
        EXPECT_LT(gelesen() - vorher, int64_t(16) << 20);
}

} // namespace
