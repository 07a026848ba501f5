// A large entities section is read in parts at once: the model must be the one a single pass
// gives, field by field and in the order of the file, whatever the file holds and wherever it
// is cut. Small files are cut here by lowering the threshold.
#include "testhilfen.h"
#include "cadlesertest.h"
#include "dxfvolltext.h"

#include "exchange/dxfleser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <vector>

namespace {

// Cuts every entities section from the given size on into the given number of parts.
class TTeilung {
public:
    TTeilung(int64_t schwelle, int teile) : schwelle_(dxf_teilungsschwelle), teile_(dxf_teile)
    {
        dxf_teilungsschwelle = schwelle;
        dxf_teile = teile;
    }
    ~TTeilung()
    {
        dxf_teilungsschwelle = schwelle_;
        dxf_teile = teile_;
    }

private:
    int64_t schwelle_;
    int teile_;
};

void gruppe(QByteArray &s, int code, const QByteArray &wert)
{
    s += QByteArray::number(code) + "\n" + wert + "\n";
}

void gruppen(QByteArray &s, std::initializer_list<std::pair<int, const char *>> l)
{
    for (const auto &[code, wert] : l)
        gruppe(s, code, wert);
}

// Entities of every kind the reader takes, also those made of several records (polylines with
// their vertices, inserts with attributes), those whose meaning depends on the record before,
// paper space, texts in the file's code page; k varies the numbers.
QByteArray gemischt(int k)
{
    QByteArray s;
    const QByteArray x = QByteArray::number(k * 3.25), y = QByteArray::number(k % 17 - 4.5);
    auto linie = [&](const char *ebene) {
        gruppen(s, {{0, "LINE"}, {8, ebene}});
        gruppe(s, 10, x);
        gruppe(s, 20, y);
        gruppen(s, {{11, "1"}, {21, "2"}});
    };
    linie("Kontur");
    gruppen(s, {{0, "CIRCLE"}, {8, "Mitte"}, {62, "3"}, {10, "1"}, {20, "2"}, {40, "4"}, {230, "-1"}});
    // No extrusion of its own: it must not take the circle's.
    gruppen(s, {{0, "ARC"}, {8, "0"}, {10, "5"}, {20, "6"}, {40, "2"}, {50, "10"}, {51, "200"}});
    gruppen(s, {{0, "POLYLINE"}, {8, "Kontur"}, {66, "1"}, {70, "1"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {42, "0.5"},
                {0, "VERTEX"}, {10, "4"}, {20, "0"}, {0, "VERTEX"}, {10, "4"}, {20, "3"}, {0, "SEQEND"}});
    linie("0");
    gruppen(s, {{0, "INSERT"}, {8, "Teile"}, {66, "1"}, {2, "Schraube"}, {10, "7"}, {20, "8"}, {41, "2"}, {50, "30"},
                {0, "ATTRIB"}, {8, "0"}, {10, "7"}, {20, "9"}, {40, "0.5"}, {1, "M\xc4"}, {2, "NAME"},
                {0, "ATTRIB"}, {8, "0"}, {10, "7"}, {20, "10"}, {40, "0.5"}, {1, "12"}, {2, "MENGE"}, {0, "SEQEND"}});
    // Text in the code page (windows-1251): the parts must decode it as the header says.
    gruppen(s, {{0, "TEXT"}, {8, "Texte"}, {10, "1"}, {20, "1"}, {40, "2.5"}, {1, "\xcf\xf0\xe8\xe2\xe5\xf2 %%c10"},
                {72, "1"}, {11, "3"}, {21, "1"}});
    gruppen(s, {{0, "MTEXT"}, {8, "Texte"}, {10, "2"}, {20, "3"}, {40, "1"}, {41, "30"}, {71, "5"}, {50, "30"},
                {3, "Erster Teil, lang genug fuer ein Stueck "}, {1, "\\Pzweite Zeile"}});
    gruppen(s, {{0, "LWPOLYLINE"}, {8, "Kontur"}, {90, "3"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, "-1"}, {10, "2"},
                {20, "0"}, {10, "2"}, {20, "2"}});
    gruppen(s, {{0, "HATCH"}, {8, "Flaechen"}, {10, "0"}, {20, "0"}, {2, "SOLID"}, {70, "1"}, {71, "0"}, {91, "1"},
                {92, "2"}, {72, "1"}, {73, "1"}, {93, "3"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"},
                {97, "0"}, {75, "0"}, {76, "1"}, {98, "0"}});
    gruppen(s, {{0, "LINE"}, {8, "Papier"}, {67, "1"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "10"}});
    gruppen(s, {{0, "DIMENSION"}, {8, "Masse"}, {2, "*D1"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "1"}, {70, "0"},
                {13, "0"}, {23, "0"}, {14, "10"}, {24, "0"}});
    gruppen(s, {{0, "ELLIPSE"}, {8, "0"}, {10, "3"}, {20, "3"}, {11, "2"}, {21, "1"}, {40, "0.5"}, {41, "0"}, {42, "3"}});
    gruppen(s, {{0, "SOLID"}, {8, "Flaechen"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"},
                {13, "1"}, {23, "1"}});
    gruppen(s, {{0, "3DFACE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "1"}, {22, "1"}, {13, "1"},
                {23, "1"}});
    gruppen(s, {{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "8"}, {73, "4"}, {40, "0"}, {40, "0"}, {40, "0"},
                {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "2"},
                {10, "3"}, {20, "2"}, {10, "4"}, {20, "0"}});
    gruppen(s, {{0, "POINT"}, {8, "Punkte"}, {10, "9"}, {20, "9"}});
    gruppen(s, {{0, "LEADER"}, {8, "0"}, {71, "1"}, {76, "2"}, {10, "0"}, {20, "0"}, {10, "3"}, {20, "3"}});
    gruppen(s, {{0, "INSERT"}, {8, "0"}, {2, "Schraube"}, {10, "1"}, {20, "1"}, {70, "2"}, {71, "2"}, {44, "3"}, {45, "3"}});
    linie("Mitte");
    return s;
}

struct TAufbau {
    const char *name;
    QByteArray vor;   // inside the entities, before the entities of gemischt
    QByteArray nach;  // after the entities section
    bool offenerblock = false;
    QByteArray spaet; // last in the entities
};

QByteArray gemischte_datei(const TAufbau &a, int anzahl)
{
    QByteArray s;
    // dxflib reads MTEXT angles by the version this comment names.
    gruppe(s, 999, "dxflib 2.2.0.0");
    gruppen(s, {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1251"},
                {9, "$INSUNITS"}, {70, "4"}, {9, "$DIMASZ"}, {40, "3"}, {9, "$PDMODE"}, {70, "2"}, {0, "ENDSEC"}});
    gruppen(s, {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}, {0, "LTYPE"}, {2, "STRICH"}, {70, "0"},
                {3, "- -"}, {72, "65"}, {73, "2"}, {40, "1.5"}, {49, "1"}, {49, "-0.5"}, {0, "ENDTAB"}, {0, "TABLE"},
                {2, "LAYER"}, {0, "LAYER"}, {2, "Kontur"}, {70, "0"}, {62, "5"}, {6, "STRICH"}, {0, "LAYER"},
                {2, "Mitte"}, {70, "4"}, {62, "-2"}, {6, "CONTINUOUS"}, {0, "ENDTAB"}, {0, "ENDSEC"}});
    gruppen(s, {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "Schraube"}, {70, "2"}, {10, "1"}, {20, "0"},
                {0, "CIRCLE"}, {8, "0"}, {62, "0"}, {10, "1"}, {20, "0"}, {40, "0.4"}, {0, "ATTDEF"}, {8, "0"}, {10, "0"},
                {20, "0"}, {40, "0.5"}, {1, "?"}, {2, "NAME"}, {3, "Name"}, {70, "0"}, {0, "ENDBLK"}, {0, "BLOCK"}, {8, "0"},
                {2, "*D1"}, {70, "1"}, {10, "0"}, {20, "0"}, {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "10"},
                {21, "0"}, {0, "ENDBLK"}});
    if (a.offenerblock)
        gruppen(s, {{0, "BLOCK"}, {8, "0"}, {2, "Offen"}, {70, "0"}, {10, "0"}, {20, "0"}, {0, "LINE"}, {8, "0"}, {10, "0"},
                    {20, "0"}, {11, "1"}, {21, "1"}});
    gruppen(s, {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
    s += a.vor;
    for (int k = 0; k < anzahl; ++k)
        s += gemischt(k);
    s += a.spaet;
    gruppe(s, 0, "ENDSEC");
    s += a.nach;
    gruppe(s, 0, "EOF");
    return s;
}

std::vector<TAufbau> aufbauten()
{
    QByteArray objekte, bloecke, ebene, kopfwert;
    gruppen(objekte, {{0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"}, {3, "ACAD_GROUP"}, {350, "D"},
                      {0, "ENDSEC"}});
    // Read as one: what follows the entities or lies among them changes what they depend on.
    gruppen(bloecke, {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "Spaet"}, {10, "0"}, {20, "0"},
                      {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "2"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
    gruppen(ebene, {{0, "LAYER"}, {2, "Neu"}, {70, "0"}, {62, "1"}, {6, "CONTINUOUS"}});
    gruppen(kopfwert, {{9, "$ACADVER"}, {1, "AC1021"}});
    // Records without their counts: dxflib gives them the vertices, knots or loops of the last
    // record of their kind, also of one in an earlier part.
    QByteArray ohnezahl;
    gruppen(ohnezahl, {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "HATCH"}, {8, "0"},
                       {2, "SOLID"}, {70, "1"}, {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                       {0, "LWPOLYLINE"}, {8, "0"}, {70, "0"}, {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"},
                       {21, "1"}, {0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "8"}, {73, "4"}, {0, "LINE"},
                       {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "LEADER"}, {8, "0"}, {71, "1"}});
    return {
        {"schlicht", {}, {}},
        {"mit Objekten danach", {}, objekte},
        {"mit Bloecken danach", {}, bloecke},
        {"mit einer Ebene unter den Elementen", ebene, objekte},
        {"mit einem Kopfwert unter den Elementen", kopfwert, {}},
        {"mit offenem Block davor", {}, {}, true},
        {"mit Saetzen ohne Anzahlen", {}, objekte, false, ohnezahl},
    };
}

struct TLesung {
    bool ok = false;
    QString fehler;
    std::string text;
};

TLesung lesen(const QString &pfad)
{
    TDxfZeichnung z;
    z.elemente.resize(2); // the reader starts from an empty model
    TLesung l;
    l.ok = dxf_lesen(pfad, z, l.fehler);
    l.text = volltext(z);
    return l;
}

TLesung lesen(const QByteArray &daten)
{
    TDxfZeichnung z;
    TLesung l;
    l.ok = dxf_lesen(daten, z, l.fehler);
    l.text = volltext(z);
    return l;
}

constexpr int64_t nie = std::numeric_limits<int64_t>::max();

// The first line where two model texts part, for the message.
std::string unterschied(const std::string &a, const std::string &b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const size_t anfang = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
    auto zeile = [&](const std::string &s) { return s.substr(anfang, s.find('\n', anfang) - anfang); };
    return "\n  am Stueck: " + zeile(a) + "\n  in Teilen:  " + zeile(b);
}

// Each file gives the same model whole and in parts of every size down to single entities.
void wie_am_stueck(const QString &pfad, const std::vector<int> &teilungen)
{
    TLesung soll;
    {
        TTeilung ganz(nie, 0);
        soll = lesen(pfad);
    }
    for (const int teile : teilungen) {
        TTeilung t(0, teile);
        const TLesung ist = lesen(pfad);
        ASSERT_EQ(ist.ok, soll.ok) << pfad.toStdString() << " in " << teile << " Teilen: " << ist.fehler.toStdString();
        EXPECT_EQ(ist.fehler, soll.fehler) << pfad.toStdString() << " in " << teile << " Teilen";
        EXPECT_TRUE(ist.text == soll.text) << pfad.toStdString() << " in " << teile << " Teilen"
                                           << unterschied(soll.text, ist.text);
    }
}

TEST(DxfTeilung, GemischteDateienWieAmStueck)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    for (const TAufbau &a : aufbauten()) {
        SCOPED_TRACE(a.name);
        const QByteArray daten = gemischte_datei(a, 40);
        const QString pfad = ordner.filePath(QStringLiteral("gemischt.dxf"));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(daten), daten.size());
        f.close();
        TTeilung ganz(nie, 0);
        const TLesung soll = lesen(daten);
        ASSERT_TRUE(soll.ok) << soll.fehler.toStdString();
        // What the file holds arrives: decoded texts, paper space, attributes.
        if (a.vor.isEmpty() && !a.offenerblock) {
            EXPECT_NE(soll.text.find("'Привет Ø10'"), std::string::npos);
            EXPECT_NE(soll.text.find("'*Paper_Space'"), std::string::npos);
            EXPECT_NE(soll.text.find("'MД'"), std::string::npos);
        }
        wie_am_stueck(pfad, {1, 2, 3, 7, 1000});
        TTeilung t(0, 5);
        const TLesung ist = lesen(daten);
        EXPECT_TRUE(ist.text == soll.text) << "aus dem Speicher" << unterschied(soll.text, ist.text);
    }
}

// A value with a NUL byte reads alike whole and in parts: up to the NUL.
TEST(DxfTeilung, NulImWertWieAmStueck)
{
    QByteArray daten = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 50; ++i)
        daten += "0\nLINE\n8\n" + QByteArray("\x01\x00\x00\x0c" "CONTINUOUS", 14) + "\n10\n" + QByteArray::number(i) +
                 "\n20\n0\n11\n1\n21\n1\n";
    daten += "0\nENDSEC\n0\nEOF\n";
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("nul.dxf"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
    f.close();
    TTeilung ganz(nie, 0);
    const TLesung soll = lesen(daten);
    ASSERT_TRUE(soll.ok);
    EXPECT_NE(soll.text.find("'\x01'"), std::string::npos);
    wie_am_stueck(pfad, {2, 4, 1000});
    TTeilung t(0, 3);
    EXPECT_TRUE(lesen(daten).text == soll.text);
}

TEST(DxfTeilung, BeiliegendeDateienWieAmStueck)
{
    const QStringList dateien = QDir(testdatenordner() + QStringLiteral("/dxf")).entryList({QStringLiteral("*.dxf")});
    ASSERT_FALSE(dateien.isEmpty());
    for (const QString &d : dateien)
        wie_am_stueck(testdatenordner() + QStringLiteral("/dxf/") + d, {2, 3, 1000});
}

// The example packages' drawings, when installed: real files of many writers.
TEST(DxfTeilung, PaketdateienWieAmStueck)
{
    const QStringList dateien = paketdateien();
    if (dateien.isEmpty())
        GTEST_SKIP() << "no example packages installed";
    for (const QString &d : dateien)
        wie_am_stueck(d, {3});
}

// Damage anywhere, also deep in the last part, refuses the whole file with the message a single
// pass gives, and nothing is read.
TEST(DxfTeilung, SchadenInEinemTeilVerwirftAlles)
{
    const QByteArray gut = gemischte_datei(aufbauten().front(), 40);
    const qsizetype spaet = gut.size() * 9 / 10;
    const qsizetype zeile = gut.indexOf("\n 10\n", spaet) >= 0 ? gut.indexOf("\n 10\n", spaet) : gut.indexOf("\n10\n", spaet);
    ASSERT_GT(zeile, spaet);
    // A count only where the reader sizes an array by it: in a light-weight polyline.
    const qsizetype polylinie = gut.indexOf("\nLWPOLYLINE\n", spaet);
    ASSERT_GT(polylinie, spaet);
    struct Fall {
        const char *name;
        QByteArray daten;
    };
    const Fall faelle[] = {
        {"kein Gruppencode", QByteArray(gut).replace(zeile + 1, 2, "x1")},
        {"riesige Anzahl", QByteArray(gut).insert(polylinie + 12, "90\n2000000000\n")},
        {"ohne Ende", gut.left(gut.size() - 8)},
    };
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TLesung soll;
        {
            TTeilung ganz(nie, 0);
            soll = lesen(f.daten);
        }
        ASSERT_FALSE(soll.ok);
        ASSERT_FALSE(soll.fehler.isEmpty());
        const QString pfad = ordner.filePath(QStringLiteral("schaden.dxf"));
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(f.daten);
        datei.close();
        for (const int teile : {2, 4, 1000}) {
            TTeilung t(0, teile);
            for (const TLesung &ist : {lesen(f.daten), lesen(pfad)}) {
                EXPECT_FALSE(ist.ok) << teile;
                EXPECT_EQ(ist.fehler, soll.fehler) << teile;
                EXPECT_EQ(ist.text, volltext(TDxfZeichnung{})) << teile;
            }
        }
    }
}

// dxflib makes "C" the whole locale while it reads; the program's comes back, every category,
// also when several parts are read at once.
TEST(DxfTeilung, LocaleBleibt)
{
    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const std::string gestellt = std::setlocale(LC_ALL, nullptr);
    const QByteArray daten = gemischte_datei(aufbauten().front(), 10);
    for (const int teile : {0, 4}) {
        TTeilung t(teile ? 0 : nie, teile);
        EXPECT_TRUE(lesen(daten).ok);
        EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), gestellt) << teile;
        EXPECT_EQ(std::locale().name(), std::locale::classic().name()) << teile;
    }
    std::setlocale(LC_ALL, vorher.c_str());
}

} // namespace
