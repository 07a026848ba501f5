// The tool-code table against what the dispatch, the coordinate panel and the aborts did
// before they read it, and against the help topics and labels of the controls that start
// each tool.
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugzustand.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// Per code the family letter each mapping gave, phase by phase ('-' none): click and preview
// phases 1 to 5, typed take-over and typed preview phases 1 to 4, then right click,
// TFenster::funktionsabbruch, the panel's cancel and TFenster::clr. F figures, L areas,
// A selection, T trim, K constructions, V gradients, B dimensions, W walls, P bitmaps, X texts.
// Every code not listed gave none everywhere.
struct Erwartet {
    // The tool code the row describes; the test keys the rows into a map by it, so if a code
    // appeared twice the later row would silently replace the earlier one.
    unsigned code;
    // Letters per phase: klick and vorschau hold phases 1 to 5, eingabe and eingabevorschau phases
    // 1 to 4. abbrueche holds four letters in this order: right click, abort, panel cancel, clear.
    // For example, code 100 with "AA-A" reaches the selection family on right click, on abort and
    // on clear, but not on the panel's cancel.
    const char *klick, *vorschau, *eingabe, *eingabevorschau, *abbrueche;
};

// clang-format off
constexpr Erwartet erwartet[] = {
    {1, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {2, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {3, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {4, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {5, "FFFF-", "FFFF-", "FFFF", "FFFF", "FFFF"},
    {6, "FFFF-", "FFFF-", "FFFF", "FFFF", "FFFF"},
    {7, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {8, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {9, "LL---", "LL---", "LL--", "LL--", "LLLL"},
    {10, "FFFF-", "FFFF-", "FFF-", "FF--", "FFFF"},
    {11, "FFFF-", "FFFF-", "FFFF", "FFFF", "FFFF"},
    {12, "FFFF-", "FFFF-", "FFFF", "FFFF", "FFFF"},
    {14, "FFF--", "FFF--", "FFF-", "FFF-", "FFFF"},
    {15, "FFF--", "FFF--", "FFF-", "FFF-", "FFFF"},
    {16, "LL---", "LL---", "LL--", "LL--", "LLLL"},
    {17, "LL---", "LL---", "LL--", "LL--", "LLLL"},
    {18, "LL---", "LL---", "LL--", "LL--", "LLLL"},
    {19, "LLLL-", "LLLL-", "LLLL", "LLLL", "LLLL"},
    {20, "LLLL-", "LLLL-", "LLL-", "LL--", "LLLL"},
    {21, "LLLL-", "LLLL-", "LLLL", "LLLL", "LLLL"},
    {22, "LLLL-", "LLLL-", "LLL-", "LL--", "LLLL"},
    {23, "LLL--", "LLL--", "LLL-", "LLL-", "LLLL"},
    {24, "LLLL-", "LLLL-", "LLL-", "LLL-", "LLLL"},
    {25, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {26, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {28, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {29, "FFF--", "FFF--", "FFF-", "FFF-", "FFFF"},
    {30, "LLL--", "LLL--", "LLL-", "LLL-", "LLLL"},
    {31, "LLL--", "LLL--", "LLL-", "LLL-", "LLLL"},
    {32, "LL---", "LL---", "LL--", "LL--", "LLLL"},
    {33, "LLL--", "LLL--", "LLL-", "LLL-", "LLLL"},
    {34, "LLLL-", "LLLL-", "LLL-", "LLL-", "LLLL"},
    {35, "LL---", "LL---", "LL--", "LL--", "LLLL"},
    {36, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {37, "LL---", "LL---", "LL--", "LL--", "LLLL"},
    {38, "LLL--", "LLL--", "LLL-", "LLL-", "LLLL"},
    {39, "F----", "F----", "----", "----", "F---"},
    {100, "A----", "AA---", "A---", "A---", "AA-A"},
    {101, "TT---", "TT---", "TT--", "TT--", "TTTT"},
    {102, "TT---", "TT---", "TT--", "TT--", "TTTT"},
    {103, "TT---", "TT---", "TT--", "TT--", "TTTT"},
    {104, "TT---", "TT---", "TT--", "TT--", "TTTT"},
    {105, "TT---", "TT---", "TT--", "TT--", "TTTT"},
    {106, "TT---", "TT---", "TT--", "TT--", "TTTT"},
    {107, "AA---", "AA---", "AA--", "AA--", "AAAA"},
    {108, "A----", "A----", "A---", "A---", "AAA-"},
    {110, "-A---", "-A---", "-A--", "-A--", "AAAA"},
    {111, "-A---", "-A---", "-A--", "-A--", "AAAA"},
    {112, "-A---", "-A---", "-A--", "-A--", "AAAA"},
    {114, "-A---", "-A---", "-A--", "-A--", "AAAA"},
    {115, "-A---", "-A---", "-A--", "-A--", "AAAA"},
    {116, "-A---", "-A---", "-A--", "-A--", "AAAA"},
    {117, "-A---", "-A---", "-A--", "-A--", "AAAA"},
    {118, "-A---", "-A---", "-A--", "-A--", "AAAA"},
    {119, "-A---", "-A---", "-A--", "-A--", "AAAA"},
    {120, "A----", "A----", "A---", "A---", "-A--"},
    {121, "T----", "T----", "T---", "T---", "TTTT"},
    {122, "T----", "T----", "T---", "T---", "TTTT"},
    {123, "T----", "T----", "T---", "T---", "TTTT"},
    {124, "T----", "T----", "T---", "T---", "TTTT"},
    {125, "T----", "T----", "T---", "T---", "TTTT"},
    {126, "TT---", "TT---", "TT--", "TT--", "TTTT"},
    {127, "TT---", "TT---", "TT--", "TT--", "TTTT"},
    {128, "TT---", "TT---", "TT--", "TT--", "TTTT"},
    {129, "TT---", "TT---", "TT--", "TT--", "TTTT"},
    {130, "A----", "A----", "----", "----", "AA--"},
    {131, "A----", "A----", "----", "----", "AA--"},
    {132, "A----", "A----", "A---", "A---", "A--A"},
    {133, "A----", "A----", "----", "----", "A---"},
    {134, "A----", "A----", "----", "A---", "A---"},
    {135, "FF---", "FF---", "----", "FF--", "FFFF"},
    {137, "TT---", "TT---", "----", "----", "TTTT"},
    {138, "TT---", "TT---", "----", "----", "TTTT"},
    {139, "AA---", "AA---", "----", "----", "AA-A"},
    {140, "AA---", "AA---", "----", "----", "AA-A"},
    {141, "A----", "A----", "----", "----", "AA-A"},
    {142, "AA---", "AA---", "----", "----", "AAAA"},
    {200, "KK---", "KK---", "KK--", "KK--", "KKKK"},
    {201, "KK---", "KK---", "KK--", "KK--", "KKKK"},
    {202, "KK---", "KK---", "KK--", "KK--", "KKKK"},
    {203, "KK---", "KK---", "KK--", "KK--", "KKKK"},
    {204, "KK---", "KK---", "KK--", "KK--", "KKKK"},
    {205, "KK---", "KK---", "KK--", "KK--", "K-KK"},
    {206, "KK---", "KK---", "KK--", "KK--", "KKKK"},
    {207, "KK---", "K----", "KK--", "KK--", "KKKK"},
    {208, "KK---", "KK---", "----", "----", "KKKK"},
    {209, "KK---", "KK---", "----", "----", "KKKK"},
    {210, "KK---", "KK---", "----", "----", "KKKK"},
    {211, "KK---", "KK---", "----", "----", "KKKK"},
    {212, "KKKK-", "KKKK-", "----", "----", "KKKK"},
    {213, "KK---", "KK---", "----", "----", "KKKK"},
    {300, "BBB-B", "BB--B", "BBB-", "BB--", "B-BB"},
    {301, "BBB-B", "BBB-B", "BBB-", "BB--", "B-BB"},
    {302, "BBB-B", "BBB-B", "BBB-", "BB--", "B-BB"},
    {303, "BBB-B", "BBB-B", "BBB-", "BB--", "B-BB"},
    {304, "BB--B", "BB--B", "BB--", "BB--", "B-BB"},
    {305, "BB--B", "BB--B", "BB--", "BB--", "B-BB"},
    {306, "BBB-B", "BBB-B", "BBB-", "BB--", "B-BB"},
    {307, "BBB-B", "BBB-B", "BBB-", "BB--", "B-BB"},
    {308, "BBB-B", "BBB-B", "BBB-", "BB--", "B-BB"},
    {309, "BBB-B", "BBB-B", "BBB-", "BB--", "B-BB"},
    {310, "BBB-B", "BBB-B", "BBB-", "BB--", "B-BB"},
    {311, "BBBBB", "BBBBB", "BBB-", "BB--", "B-BB"},
    {312, "BBBBB", "BBBBB", "BBB-", "BB--", "B-BB"},
    {313, "BBB-B", "BB--B", "----", "----", "B-BB"},
    {314, "BBB-B", "BBB-B", "----", "----", "B-BB"},
    {315, "BBB-B", "BBB-B", "----", "----", "B-BB"},
    {316, "BBB-B", "BB--B", "----", "----", "BBBB"},
    {317, "BBB-B", "BBB-B", "BBB-", "BB--", "B-BB"},
    {318, "BBB-B", "BBB-B", "BBB-", "BB--", "B-BB"},
    {319, "BBB-B", "BBB-B", "----", "----", "B-BB"},
    {400, "VVV--", "VVVV-", "VVVV", "VVVV", "VVVV"},
    {401, "VVVV-", "VVVV-", "VVVV", "VVVV", "VVVV"},
    {402, "VVV--", "VVVV-", "VVVV", "VVVV", "VVVV"},
    {403, "VVV--", "VVVV-", "VVVV", "VVVV", "VVVV"},
    {404, "VV---", "VVVV-", "VVVV", "VVVV", "VVVV"},
    {405, "VVVV-", "VVVV-", "VVVV", "VVVV", "VVVV"},
    {406, "VV---", "VVVV-", "VVVV", "VVVV", "VVVV"},
    {407, "VVV--", "VVVV-", "----", "----", "VVVV"},
    {450, "PPPP-", "PPPP-", "----", "----", "PPP-"},
    {451, "PP---", "PP---", "----", "----", "PPP-"},
    {452, "PP---", "PP---", "----", "----", "PPP-"},
    {453, "PP---", "PP---", "----", "----", "PPP-"},
    {454, "PP---", "PP---", "----", "----", "PPP-"},
    {455, "PP---", "PP---", "----", "----", "PPP-"},
    {456, "PP---", "PP---", "----", "----", "PPP-"},
    {500, "X----", "X----", "X---", "X---", "XXXX"},
    {501, "XX---", "XX---", "XX--", "XX--", "XXXX"},
    {502, "XX---", "XX---", "----", "----", "XXXX"},
    {503, "XX---", "XX---", "----", "----", "XXXX"},
    {504, "XXX--", "XXX--", "----", "----", "XXXX"},
    {600, "AA---", "A----", "AA--", "AA--", "-A-A"},
    {601, "AA---", "AA---", "AA--", "AA--", "AAAA"},
    {602, "AA---", "AA---", "AA--", "AA--", "AAAA"},
    {604, "A----", "A----", "----", "----", "AA-A"},
    {605, "A----", "A----", "----", "----", "AA-A"},
    {606, "-A---", "-A---", "-A--", "-A--", "AAAA"},
    {700, "WW---", "WW---", "----", "----", "W--W"},
    {701, "WW---", "WW---", "WW--", "WW--", "W--W"},
    {702, "WW---", "WW---", "WW--", "WW--", "W--W"},
    {703, "WW---", "WW---", "----", "----", "W--W"},
    {704, "WW---", "WW---", "----", "----", "W--W"},
    {705, "WW---", "WW---", "----", "----", "W--W"},
    {800, "FF---", "FF---", "----", "----", "FFFF"},
    {801, "FF---", "FF---", "----", "----", "FFFF"},
    {802, "FF---", "FF---", "FF--", "----", "FFFF"},
    {803, "KK---", "KK---", "----", "----", "KKKK"},
    {804, "KK---", "KK---", "----", "----", "KKKK"},
    {805, "KKK--", "KKK--", "KK--", "KK--", "KKKK"},
    {806, "KK---", "KK---", "----", "----", "KKKK"},
    {807, "KKK--", "KKK--", "----", "----", "KKKK"},
    {808, "KK---", "KK---", "----", "----", "KKKK"},
    {809, "KKKK-", "KKKK-", "----", "----", "KKKK"},
    {810, "FF---", "FF---", "FF--", "FF--", "FFFF"},
    {811, "KK---", "KK---", "----", "----", "KKKK"},
    {812, "KK---", "KK---", "----", "----", "KKKK"},
};
// clang-format on

char buchstabe(TWerkzeugfamilie f)
{
    // The letter for a family value f is the character at index f, so the order of this string
    // must follow the order of the family enumerators. Index 0 gives '-', the mark used for no
    // family.
    static const char buchstaben[] = "-FLATKVBWPX";
    // sizeof counts the terminating null, so the string must hold exactly wf_anzahl letters.
    // Adding a family without adding its letter stops the build here.
    static_assert(sizeof buchstaben == wf_anzahl + 1);
    // Any value at or past wf_anzahl gives '?', which no expected string contains. Such a result
    // therefore fails the comparison instead of reading past the array.
    return f < wf_anzahl ? buchstaben[f] : '?';
}

// Builds the letter string of one mapping for one code by calling it with phases 1 to anzahl in
// turn. For example, klickfamilie for code 1 over 5 phases yields "FF---".
std::string phasen(TWerkzeugfamilie (*familie)(TWerkzeugcode, int), TWerkzeugcode code, int anzahl)
{
    std::string s;
    // Phases start at 1, so the character at position k-1 belongs to phase k; this lines up with
    // the column strings of the erwartet rows.
    for (int p = 1; p <= anzahl; ++p)
        s += buchstabe(familie(code, p));
    // The length is always anzahl, which the comparison against the fixed-width columns relies on.
    return s;
}

// Help topic and label of every code that has a control starting it.
struct Knopf {
    // The tool code the control starts; several controls can share one help topic, as 307 to 309
    // do.
    unsigned code;
    // The expected help topic; 0 and 1 occur as expected values, so they are compared like any
    // other topic.
    int32_t hilfethema;
    // Compared with EXPECT_STREQ, so trailing spaces, doubled spaces and spellings such as "Linie
    // " or "Ellipse durch  umschreibendes Rechteck" are part of what must match.
    const char *bezeichnung;
};

// clang-format off
constexpr Knopf knoepfe[] = {
    {1, 1301, "Linie "},
    {2, 1305, "Kreis über Mittelpunkt und Radius"},
    {3, 1303, "Rechteck"},
    {4, 1311, "Ellipse über Mittelpunkt und Radien"},
    {5, 1308, "Kreisbogen im Gegenuhrzeigersinn"},
    {6, 1313, "Ellipsenbogen im Gegenuhrzeigersinn"},
    {7, 1301, "Linie "},
    {8, 1302, "Polygonzug "},
    {9, 1351, "Polygon"},
    {10, 1315, "Bézierkurve"},
    {11, 1309, "Kreisbogen im Uhrzeigersinn"},
    {12, 1314, "Ellipsenbogen im Uhrzeigersinn"},
    {14, 1310, "Kreisbogen durch drei Punkte"},
    {15, 1307, "Kreis durch drei Punkte"},
    {16, 1352, "Rechteck"},
    {17, 1354, "Vollkreis"},
    {18, 1359, "Ellipse"},
    {19, 1356, "Bogen"},
    {21, 1360, "Ellipsenbogen"},
    {23, 1361, "Ring"},
    {24, 1362, "Ringsegment"},
    {25, 1316, "Spline definiert über Steuerungspunkte"},
    {26, 1306, "Kreis über zwei Punkte"},
    {28, 1312, "Ellipse durch  umschreibendes Rechteck"},
    {30, 1355, "Kreis durch drei Punkte"},
    {31, 1357, "Bogen durch drei Punkte"},
    {34, 1363, "Bézierkurve"},
    {35, 1364, "Spline definiert über  Steuerungspunkte "},
    {36, 1304, "Vieleck mit n Ecken "},
    {37, 1353, "Vieleck"},
    {38, 1358, "Kreissegment durch drei Punkte"},
    {40, 1751, "Freihandlinie"},
    {41, 1752, "Freihandfläche"},
    {100, 1101, "Markieren"},
    {101, 1451, "Linien trimmen (erste)"},
    {102, 1453, "Abrunden, keine Linie trimmen"},
    {103, 1452, "Befasen, keine Linie trimmen"},
    {104, 1456, "Linie an Kreis/Ellipse trimmen"},
    {105, 1457, "Kreise trimmen (ersten)"},
    {106, 1459, "Kreis / Ellipse / Bogen an Linie trimmen"},
    {107, 1051, "Auschnitt vergrößern"},
    {123, 1455, "Linie in gleiche Segmente teilen"},
    {125, 1409, "Bogen zum Vollkreis erweitern"},
    {126, 1454, "Teilstück aus einer Linie bearbeiten"},
    {127, 1458, "Kreisausschnitt bearbeiten"},
    {130, 10215, "Farbe auswählen"},
    {131, 1, "Eigenschaften auswählen "},
    {132, 1201, "Ursprung setzen"},
    {134, 1206, "Referenzpunkt setzen"},
    {135, 1204, "Koordinatensystem drehen"},
    {137, 1461, "Linie an Kurve trimmen"},
    {139, 0, "Polygonförmig markieren"},
    {140, 0, "Eigenschaften übertragen"},
    {141, 0, "Flächen füllen (pixelbasiert)"},
    {142, 0, "Paralleldrehen zu Referenzlinie"},
    {200, 1401, "Lot fällen"},
    {201, 1403, "Parallele zu einer Linie"},
    {202, 1410, "Tangente an einen Kreis"},
    {203, 1411, "Tangente an zwei Kreise"},
    {204, 1405, "Linie zum Parallelogramm erweitern"},
    {205, 1412, "Tangentialer Bogen an zwei Kreise"},
    {206, 1408, "Konzentrischer Kreis/Bogen"},
    {208, 1404, "Parallele zu einer Linie (Abstand fest)"},
    {209, 1402, "Winkel konstruieren"},
    {210, 1407, "Mittige Linie konstruieren"},
    {212, 1406, "Winkelhalbierende konstruieren"},
    {213, 1413, "Konzentrischer Bogen (Abstand fest)"},
    {301, 1651, "Strecken messen"},
    {304, 1655, "Durchmesserbemaßung"},
    {305, 1654, "Radiusbemaßung"},
    {306, 1656, "Bogenlänge messen"},
    {307, 1657, "Maßpfeil für Länge"},
    {308, 1657, "Maßpfeil für Radius"},
    {309, 1657, "Maßpfeil für Durchmesser"},
    {310, 1658, "Winkelbemaßung mit Symbol"},
    {311, 1652, "Maßkette horizontal"},
    {312, 1653, "Mehrfachbemaßung"},
    {313, 1659, "Flächen messen"},
    {316, 1665, "Maße addieren"},
    {318, 1066, "Maßkette senkrecht zur Referenzlinie"},
    {319, 1668, "Winkelbemaßung mit Bogen"},
    {400, 1501, "Linearer Farbverlauf"},
    {401, 1502, "Rechteckiger Farbverlauf"},
    {402, 1504, "Polygonförmiger Farbverlauf"},
    {403, 1507, "Splineförmiger Farbverlauf"},
    {404, 1505, "Kreisförmiger Farbverlauf"},
    {405, 1506, "Radialer Farbverlauf"},
    {406, 1503, "Verlauf mit n Ecken"},
    {407, 1508, "Farbverlauf über zwei Polygone"},
    {450, 1551, "Bitmap einpassen"},
    {451, 1552, "Bitmap beschneiden"},
    {452, 1553, "Bitmapinhalt horizontal spiegeln"},
    {453, 1554, "Bitmapinhalt vertikal spiegeln"},
    {454, 1555, "Bitmapinhalt drehen"},
    {455, 1556, "Bitmapinhalt maskieren"},
    {456, 1557, "Bitmap polygonal beschneiden"},
    {500, 1601, "Fließtext"},
    {502, 1602, "Fliestext oben ausgerichtet"},
    {503, 1603, "Fliestext links ausgerichtet"},
    {504, 1604, "Hinweistext"},
    {600, 10206, "Drehen"},
    {601, 1, "Ohne Kopie"},
    {602, 1, "Mit Kopie"},
    {604, 535, "Radial..."},
    {605, 535, "Rotation..."},
    {608, 1102, "Verschieben"},
    {609, 1103, "Skalieren"},
    {610, 1104, "Spiegeln"},
    {701, 0, "Einzelne Wand"},
    {702, 0, "Wandzug"},
    {703, 0, "Wandschlitz"},
    {704, 0, "Tür links angeschlagen"},
    {705, 0, "Fenster"},
    {800, 1253, "Horizontale Hilfslinie ziehen"},
    {801, 1252, "Vertikale Hilfslinie ziehen"},
    {802, 1251, "Beliebige Hilfslinie ziehen"},
    {803, 1257, "Senkrechte Hilfslinie ziehen"},
    {804, 1258, "Winklige Hilfslinie ziehen"},
    {805, 1254, "Parallele Hilfslinie ziehen"},
    {806, 1256, "Mittige Hilfslinie ziehen"},
    {807, 1255, "Parallele Hilfslinie ziehen (Abstand fest)"},
    {809, 1259, "Winkelhalbierende Hilfslinie"},
    {810, 1260, "Runde Hilfslinie"},
    {811, 1261, "Konzentrische  Hilfslinie"},
    {812, 1262, "Konzentrische Hilfslinie (Abstand fest)"},
};
// clang-format on

} // namespace

// Walks every 16-bit code value and derives its letter strings from the six phase mappings and the
// four abort mappings. Each listed code must match its erwartet row, and every unlisted code must
// give '-' everywhere.
TEST(Werkzeugcodes, FamilienUndPhasenWieDieAltenZuordnungen)
{
    // A map from code to row, so each of the 65536 iterations can look its code up without
    // scanning the array.
    std::map<unsigned, const Erwartet *> liste;
    // The pointers refer to the constexpr array, which has static storage, so they stay valid for
    // the whole test.
    for (const Erwartet &e : erwartet)
        liste[e.code] = &e;
    // c is unsigned and runs up to 0xFFFF inclusive, so the loop ends after the last 16-bit value;
    // a 16-bit counter would wrap to 0 and never stop.
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        const TWerkzeugcode code = TWerkzeugcode(c);
        // Five click phases and five preview phases, but only four typed phases (lines below),
        // matching the widths of the columns.
        const std::string klick = phasen(klickfamilie, code, 5);
        const std::string vorschau = phasen(vorschaufamilie, code, 5);
        const std::string eingabe = phasen(eingabefamilie, code, 4);
        const std::string eingabevorschau = phasen(eingabevorschaufamilie, code, 4);
        // The four abort mappings take no phase, so each contributes a single letter, in the
        // column's order.
        const std::string abbrueche = {buchstabe(rechtsklickfamilie(code)), buchstabe(abbruchfamilie(code)),
                                       buchstabe(panelabbruchfamilie(code)), buchstabe(loeschfamilie(code))};
        // A code missing from the map must reach no family in any mapping.
        const auto it = liste.find(c);
        if (it == liste.end()) {
            // 5+5+4+4+4 = 22 letters. ASSERT ends the test at the first unlisted code that reaches
            // a family, so any further such codes are not reported in the same run.
            ASSERT_EQ(klick + vorschau + eingabe + eingabevorschau + abbrueche, std::string(22, '-')) << c;
            continue;
        }
        // Each column is compared on its own line, so a failure names the column, and the streamed
        // code names the row.
        const Erwartet &e = *it->second;
        EXPECT_EQ(klick, e.klick) << c;
        EXPECT_EQ(vorschau, e.vorschau) << c;
        EXPECT_EQ(eingabe, e.eingabe) << c;
        EXPECT_EQ(eingabevorschau, e.eingabevorschau) << c;
        // For example, 407 expects "VVVV", so all four aborts must reach the gradient family.
        EXPECT_EQ(abbrueche, e.abbrueche) << c;
        // Outside phases 1 to 5 nothing is reached.
        for (int p : {-1, 0, 6, 7, 8, 9})
            EXPECT_EQ(klickfamilie(code, p), wf_keine) << c << " " << p;
    }
}

// One family per code: every mapping that reaches a family reaches the row's.
TEST(Werkzeugcodes, EineFamilieJeCode)
{
    // For each row of the table, no mapping in any phase may report a family other than the row's
    // own. A mapping may still give none in some phases.
    for (const TWerkzeugeintrag &e : werkzeugtabelle()) {
        // The typed mappings are also asked for phase 5 here, so their fifth phase must likewise
        // be none or the row's family.
        for (int p = 1; p <= 5; ++p)
            for (TWerkzeugfamilie f : {klickfamilie(e.code, p), vorschaufamilie(e.code, p),
                                       eingabefamilie(e.code, p), eingabevorschaufamilie(e.code, p)})
                EXPECT_TRUE(f == wf_keine || f == e.familie) << e.code;
        // The direct family lookup must agree with the family stored in the row.
        EXPECT_EQ(werkzeugfamilie(e.code), e.familie);
        // The lookup must return the address of this very row. If two rows shared a code, the
        // lookup could point at only one of them, so the other would fail here.
        EXPECT_EQ(werkzeugeintrag(e.code), &e);
    }
    // 13 has no row even though it lies between rows 12 and 14; the lookup gives null for it.
    EXPECT_EQ(werkzeugeintrag(13), nullptr);
    EXPECT_EQ(werkzeugeintrag(903), nullptr);
    // The largest 16-bit value also has no row, so a lookup of any such code gives null rather
    // than another row.
    EXPECT_EQ(werkzeugeintrag(0xFFFF), nullptr);
    // For a code with no row, the family lookup gives wf_keine instead of failing.
    EXPECT_EQ(werkzeugfamilie(0xFFFF), wf_keine);
}

// Checks the help topic and label of every code that has a control, then checks that rows with no
// control keep topic 0 and an empty label.
TEST(Werkzeugcodes, HilfethemenUndBezeichnungenDerKnoepfe)
{
    // Codes with a control; some of them, such as 40, 41 and 608 to 610, are absent from erwartet.
    // Their mappings reach no family, yet they still carry a topic and a label.
    std::set<unsigned> mitknopf;
    for (const Knopf &k : knoepfe) {
        mitknopf.insert(k.code);
        // werkzeughilfethema is asked by code, so it must find the row for every code listed in
        // knoepfe.
        EXPECT_EQ(werkzeughilfethema(TWerkzeugcode(k.code)), k.hilfethema) << k.code;
        EXPECT_STREQ(werkzeugbezeichnung(TWerkzeugcode(k.code)), k.bezeichnung) << k.code;
    }
    // Every table row without a control must hold the empty defaults. Giving such a row a topic or
    // label therefore needs a matching entry in knoepfe.
    for (const TWerkzeugeintrag &e : werkzeugtabelle())
        if (!mitknopf.count(e.code)) {
            EXPECT_EQ(e.hilfethema, 0) << e.code;
            // Compared by content with EXPECT_STREQ, so any empty string passes, not one
            // particular pointer.
            EXPECT_STREQ(e.bezeichnung, "") << e.code;
        }
    // An unlisted code such as 13 gives the same defaults as a row without a control: topic 0 and
    // an empty label.
    EXPECT_EQ(werkzeughilfethema(13), 0);
    EXPECT_STREQ(werkzeugbezeichnung(13), "");
}
