// Macro fragments run from the editor: what they leave on the stack and which message they
// show. Results are written with the decimal comma of the German format settings.
#include "makrotest.h"

#include "kernel/koordinatensystem.h"
#include "kernel/zeichnungsinfo.h"
#include "platform/grundtypen.h"
#include "platform/tastenzustand.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

struct TFragment {
    const char *quelltext;
    std::vector<const char *> stapel; // bottom first
    const char *meldung = "";          // the error shown, "" for none
    int zeile = -1;                    // the token the run stopped at after the error, -1: not asked
};

void PrintTo(const TFragment &f, std::ostream *aus) { *aus << f.quelltext; }

const TFragment fragmente[] = {
    // Dispatch, arithmetic and rounding.
    {"1 2 add", {"3"}},
    {"1 2 ADD", {"3"}},
    {"7 2 DIV", {"3,5"}},
    {"7 3 FORMAT", {"7.000"}},
    {"2,5 0 FORMAT", {"3"}},
    {"abc 2 FORMAT", {"abc"}},
    {"1 -3 FORMAT", {"1"}},
    {"2.5 0 ROUND", {"2"}},
    {"3.5 0 ROUND", {"4"}},
    {"1234 -2 ROUND", {"1200"}},
    {"-7 2 IDIV", {"-3"}},
    {"-7 2 MOD", {"-1"}},
    {"7.5 2 MOD", {"1"}},
    {"5 0 DIV", {"5", "0"}, "Divison durch 0 bei DIV", 2},
    {"5 0 IDIV", {"5", "0"}, "Divison durch 0 bei IDIV"},
    {"5 0.0 DIV", {"5", "0.0"}, "Schwerer Fehler bei DIV", 2},
    {"2 3 MAX 2 3 MIN", {"3", "2"}},
    {"a 3 MAX", {"a", "3"}, "Schwerer Fehler bei MAX"},
    {"4 INC 4 DEC 4 NEG -4 ABS", {"5", "3", "-4", "4"}},
    {"2,7 INT -2,7 INT", {"2", "-2"}},
    // Functions.
    {"90 COS 270 COS", {"0", "0"}},
    {"90.0 COS", {"6,12323399573677E-17"}},
    {"90 TAN", {"1,63312393531954E16"}},
    {"30 SIN 0,5 ASIN 1 ATN 1 ACOS", {"0,5", "30", "45", "0"}},
    {"16 SQR 8 LOG2 1 LOG 1000 LOG10", {"4", "3", "0", "3"}},
    {"0 ! 1 ! 5 !", {"1", "1", "120"}},
    {"171 !", {"-1"}, "Ungültiger Parameter bei !", 1},
    {"65541 !", {"-1"}, "Ungültiger Parameter bei !"},
    {"x !", {"-1"}, "Ungültiger Parameter bei !"},
    {"3 ODD 4 EVEN 3 EVEN x ODD", {"-1", "-1", "0", "Error"}},
    {"0 RND -3 RND 1 RND", {"0", "0", "0"}},
    // Results that are no number, and integers beyond 32 bits.
    {"-1 SQR", {"-1"}, "Schwerer Fehler bei SQR"},
    {"0 LOG", {"0"}, "Schwerer Fehler bei LOG"},
    {"1 400 ROUND", {"1", "400"}, "Schwerer Fehler bei ROUND"},
    {"2 ASIN", {"2"}, "Schwerer Fehler bei ASIN"},
    {"1 100000000000 FORMAT", {"1", "100000000000"}, "Schwerer Fehler bei FORMAT"},
    {"4294967296 1 AND", {"4294967296", "1"}, "Schwerer Fehler bei AND"},
    {"3000000000 RND", {"3000000000"}, "Schwerer Fehler bei RND"},
    {"1E308 10 MUL", {"1E308", "10"}, "Schwerer Fehler bei MUL"},
    // Two points.
    {"0 0 3 4 DISTANCE", {"5"}},
    {"0 0 1 1 ANGLE", {"45"}},
    {"0 0 1 -1 ANGLE", {"315"}},
    // Comparisons and bit logic.
    {"abc abc EQ 1 1,0 EQ 1 1,0 GE 1 1,0 NE", {"-1", "0", "-1", "-1"}},
    {"1 2 LT 2 1 GT 1 1 LE", {"-1", "-1", "-1"}},
    {"1 NOT 0 NOT -1 NOT", {"-2", "-1", "0"}},
    {"5 3 AND 5 3 OR 5 3 XOR 5 3 EQV $FF 1 AND", {"1", "7", "6", "-7", "1"}},
    {"1,5 3 AND", {"1,5", "3"}, "Schwerer Fehler bei AND"},
    // Texts.
    {"abc x LEFTSTR abcdef 2 LEFTSTR abc 0 LEFTSTR", {"abc", "ab", ""}},
    {"abcdef 2 3 MIDSTR abc 0 5 MIDSTR abc 5 1 MIDSTR abc x 1 MIDSTR", {"bcd", "abc", "", "abc"}},
    {"abcdef 2 RIGHTSTR abc 9 RIGHTSTR", {"ef", "abc"}},
    {"abc LENGTH abcabc ca POS abc () POS ab cd STRADD", {"3", "3", "0", "abcd"}},
    {"() ISTEXT 12a ISTEXT 1,5 ISTEXT 1.5 ISTEXT", {"0", "-1", "0", "0"}},
    // Stack.
    {"x y z 3 MULTIDUP", {"x", "y", "z", "x", "y", "z"}},
    {"a 0 MULTIDUP", {"a"}},
    {"a 5 MULTIDUP", {"a"}, "Zuwenig Parameter für MULTIDUP"},
    {"a b EXCH", {"b", "a"}},
    {"x 5 DEF (x) \\VAR EXCH (y) \\var EXCH", {"5", "y"}},
    {"1 2 3 CLEAR 4", {"4"}},
    {"1 ADD 5", {"1"}, "Zuwenig Parameter für ADD", 1},
    {"POP", {}, "Zuwenig Parameter für POP"},
    {"DUP", {}, "Zuwenig Parameter für DUP"},
    // Variables and substitution.
    {"PI e", {"3,14159265358979", "2,71828182845905"}},
    {"/pi 3 DEF PI", {"3"}},
    {"MASSSTAB Maßstab EINHEIT", {"MASSSTAB", "1", "mm"}},
    {"/breite 5 DEF breite BREITE", {"5", "5"}},
    {"x DEF", {"x"}},
    {"i 3 DEF [i]", {"[3]"}},
    {"i 3 DEF ([3]) 7 DEF [i]", {"7"}},
    {"i 3 DEF (a[i]b)", {"a[3]"}},
    {"a (b) DEF b 5 DEF a", {"5"}},
    {"b 5 DEF a (b) DEF a", {"b"}},
    {"X$&&$DUP", {"X$&&$DUP"}},
    {"foo", {"foo"}},
    // The compiler.
    {"1 2 ADD % (Kommentar", {"3"}},
    {"% Kommentar (x)\n1", {"1"}},
    {"a%b c", {"a%b", "c"}},
    // A program without tokens runs its first "#" line as an operand.
    {"a%b c (x)", {"#"}},
    {"1\t2\tADD", {"3"}},
    {"(a (b) c)x", {"a (b) c", "x"}},
    {"(offen bis ADD", {"offen bis ADD"}},
    // End lines.
    {"1 (ab#) 2", {"1"}},
    {"start#\n1 2\nx#\n3", {"start#", "1", "2"}},
    // Conditional parts.
    {"0 IF a ELSE b ENDIF", {"b"}},
    {"1 IF a ELSE b ENDIF c", {"a", "c"}},
    {"0 IF 0 IF a ENDIF b ENDIF c", {"c"}},
    {"0 IF 1 IF a ELSE b ENDIF ELSE d ENDIF", {"d"}},
    {"0 IF a", {"a"}},
    {"0,0 IF a ENDIF () IF b ENDIF", {"a", "b"}},
    {"IF", {}, "Zuwenig Parameter für IF"},
    // Loops.
    {"3 { x }", {"x", "x", "x"}},
    {"0 { x }", {"x"}},
    {"2 { 2 { y } }", {"y", "y", "y", "y"}},
    {"5 { 1 EXIT x }", {}},
    {"3 { 0 EXIT x }", {"x", "x", "x"}},
    {"2 { 1 EXIT 3 { z } }", {}},
    {"1,5 { x }", {"1,5"}, "Schwerer Fehler bei {"},
    {"}", {}, "Schleifende ohne Schleifenanfang", 0},
    {"1 EXIT", {"1"}, "EXIT nur innerhalb von Schleifen erlaubt", 1},
    // Subroutines.
    {"up CALL 1 #\nUP#\n2\nRETURN", {"2", "1"}},
    {"s CALL s CALL #\ns#\nx\nRETURN", {"x", "x"}},
    {"RETURN", {}, "RETURN ohne CALL"},
    {"a RETURN b", {"a"}, "RETURN ohne CALL", 1},
    {"nix CALL", {}, "Unterprogramm \"nix\" nicht gefunden in nix#", 1},
    {"1 s CALL #\ns#\nADD\nRETURN", {"1"}, "Zuwenig Parameter für ADD in s#", 5},
    {"s CALL 1 ADD #\ns#\nRETURN", {"1"}, "Zuwenig Parameter für ADD"},
    {"a CALL #\na#\nb CALL\nADD\nRETURN\nb#\nRETURN", {}, "Zuwenig Parameter für ADD in a#"},
    // Environment.
    {"(Hallo Welt) ALERT 1", {"1"}, "Hallo Welt"},
    {"(x) SHOWHINT HIDEHINT", {}},
    {"-3 Entwurf GETPINFO 3 0 GETPINFO 32 0 GETPINFO", {"Entwurf", "9.5"}},
    {"56 0 GETPINFO 54 0 GETPINFO 55 0 GETPINFO", {"56", "1", "1"}},
    {"-53 x GETPINFO -47 y GETPINFO 47 0 GETPINFO", {"y"}},
    {"-54 x GETPINFO", {}, "Ungültiger Parameter bei GETPINFO", 2},
    {"x 0 GETPINFO", {}, "Ungültiger Parameter bei GETPINFO"},
    {"GETFKEY fkey", {"0"}},
};

} // namespace

class MakroFragment : public MakroTest, public ::testing::WithParamInterface<TFragment> {};

TEST_P(MakroFragment, StapelUndMeldung)
{
    const TFragment &f = GetParam();
    lauf(QString::fromUtf8(f.quelltext));
    std::vector<QString> erwartet;
    for (const char *w : f.stapel)
        erwartet.push_back(QString::fromUtf8(w));
    EXPECT_EQ(stapel(), erwartet) << f.quelltext;
    EXPECT_EQ(meldung(), QString::fromUtf8(f.meldung)) << f.quelltext;
    if (f.zeile >= 0)
        EXPECT_EQ(makroprogrammzeiger - 1, f.zeile) << f.quelltext;
    EXPECT_LE(meldungsanzahl(), 1u) << f.quelltext;
    EXPECT_EQ(makrolaeuft, 0);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, MakroFragment, ::testing::ValuesIn(fragmente));

// The decimal separator of results follows the format settings; FORMAT always writes ".".
TEST_F(MakroTest, DezimaltrennerDerEinstellungen)
{
    lauf(QStringLiteral("7 2 DIV 7 3 FORMAT 1,5 1 ADD"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"3,5", "7.000", "2,5"}));
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    FormatSettings.ThousandSeparator = QLatin1Char(',');
    lauf(QStringLiteral("7 2 DIV 7 3 FORMAT 1,5 1 ADD"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"3.5", "7.000", "2.5"}));
}

// Errors are shown as error boxes; a message names the subroutine only while one runs.
TEST_F(MakroTest, FehlermeldungIstFehlerbox)
{
    lauf(QStringLiteral("1 ADD"));
    ASSERT_EQ(meldungsanzahl(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].typ, mtError);
    lauf(QStringLiteral("(Achtung) ALERT"));
    ASSERT_EQ(meldungsanzahl(), 2u);
    EXPECT_EQ(meldungen.meldungen()[1].typ, mtWarning);
}

// /einheit switches the drawing unit (without the "/" the name would be replaced by the
// variable's value) with the table's factors; an unknown unit leaves it.
TEST_F(MakroTest, EinheitWechseln)
{
    lauf(QStringLiteral("/einheit cm DEF einheit umrfaktor"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"cm", "0,1"}));
    EXPECT_EQ(einheit, 2);
    EXPECT_DOUBLE_EQ(einheitenfaktor, 0.1);
    EXPECT_EQ(einheitenname, QStringLiteral("cm"));
    lauf(QStringLiteral("/einheit inch DEF einheit"));
    EXPECT_EQ(oben(), QStringLiteral("inch"));
    EXPECT_EQ(einheitenname, QStringLiteral("in"));
    EXPECT_DOUBLE_EQ(einheitenfaktor, 0.03937);
    lauf(QStringLiteral("/einheit parsec DEF umrfaktor"));
    EXPECT_EQ(einheit, 5);
    EXPECT_EQ(oben(), QStringLiteral("0,03937"));
    // The next run starts with the unit the last one left.
    lauf(QStringLiteral("einheit"));
    EXPECT_EQ(oben(), QStringLiteral("in"));
}

// A fresh run writes the 43 system variables in their order; a DEF of one lasts one run.
TEST_F(MakroTest, Systemvariablen)
{
    blattlinks = 100;
    blattoben = 50;
    blattbreite = 420;
    blatthoehe = 297;
    zeichnungsmassstab = 100;
    koordinatenursprungx = 100;
    koordinatenursprungy = 347;
    zeichenfarbe = RGB(10, 20, 30);
    flaechenfarbe = RGB(40, 50, 60);
    lauf(QStringLiteral("/pi 3 DEF"));
    ASSERT_GE(makrovariablenanzahl(), 43);
    const char *namen[] = {"workb", "workh", "pi", "e", "cursorx", "cursory", "mousebutton",
                           "paperleft", "paperright", "papertop", "paperbottom", "maßstab",
                           "einheit", "umrfaktor", "linex1", "liney1", "linex2", "liney2",
                           "linewidth", "linestyle", "linered", "linegreen", "lineblue", "arcxm",
                           "arcym", "arcrx", "arcry", "arcw1", "arcw2", "arcw3", "arcwidth",
                           "arcstyle", "acred", "arcgreen", "arcblue", "progpath", "plred",
                           "plgreen", "plblue", "prred", "prgreen", "prblue", "fkey"};
    for (size_t i = 0; i < std::size(namen); ++i)
        EXPECT_EQ(makrovariablen[i].name, QString::fromUtf8(namen[i])) << i;
    EXPECT_EQ(variable("workb"), QStringLiteral("42000"));
    EXPECT_EQ(variable("paperleft"), QStringLiteral("0"));
    EXPECT_EQ(variable("paperright"), QStringLiteral("42000"));
    EXPECT_EQ(variable("papertop"), QStringLiteral("29700"));
    EXPECT_EQ(variable("paperbottom"), QStringLiteral("0"));
    EXPECT_EQ(variable(QString::fromUtf8("maßstab")), QStringLiteral("100"));
    EXPECT_EQ(variable("pi"), QStringLiteral("3"));
    EXPECT_EQ(variable("plgreen"), QStringLiteral("20"));
    EXPECT_EQ(variable("prblue"), QStringLiteral("60"));
    lauf(QStringLiteral("pi"));
    EXPECT_EQ(oben(), QStringLiteral("3,14159265358979"));
}

// The variables grid of the debug view grows by 50 rows when fewer than two stay free.
TEST_F(MakroTest, VariablenrasterWaechst)
{
    makrovariablenzeilen = 50;
    lauf(QStringLiteral("a 1 DEF b 1 DEF c 1 DEF d 1 DEF e2 1 DEF"));
    EXPECT_EQ(makrovariablenzeilen, 50);
    lauf(QStringLiteral("a 1 DEF b 1 DEF c 1 DEF d 1 DEF e2 1 DEF f 1 DEF"));
    EXPECT_EQ(makrovariablenzeilen, 100);
    lauf(QStringLiteral("/i 0 DEF 56 { v[i] 1 DEF /i i INC DEF }"));
    EXPECT_EQ(makrovariablenanzahl(), 100);
    EXPECT_EQ(makrovariablenzeilen, 150);
    lauf(QStringLiteral("1"));
    EXPECT_EQ(makrovariablenzeilen, 150);
}

// Stack heights far beyond the 500 rows the debug view shows.
TEST_F(MakroTest, HoherStapel)
{
    lauf(QStringLiteral("600 { 1 }"));
    EXPECT_EQ(makrostapelhoehe(), 600);
}

// Date and time in the format settings' forms, the tick count as a non-negative integer.
TEST_F(MakroTest, DatumZeitZaehler)
{
    lauf(QStringLiteral("GETDATE GETTIME TIMER"));
    ASSERT_EQ(makrostapelhoehe(), 3);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$")).match(stapel()[0]).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(stapel()[1]).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(stapel()[2]).hasMatch());
}

// GETFKEY names the first of F2 to F12 held or pressed since it last asked for that key; F1
// does not count.
TEST_F(MakroTest, FunktionstasteAbfragen)
{
    tastenzustand_einrichten();
    for (int taste = Qt::Key_F2; taste <= Qt::Key_F12; ++taste)
        taste_gedrueckt(taste);
    QTest::keyClick(editor->Quelltext, Qt::Key_F7);
    QTest::keyClick(editor->Quelltext, Qt::Key_F5);
    QTest::keyClick(editor->Quelltext, Qt::Key_F1);
    lauf(QStringLiteral("GETFKEY fkey GETFKEY fkey GETFKEY fkey"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"5", "7", "0"}));
    QTest::keyPress(editor->Quelltext, Qt::Key_F12);
    lauf(QStringLiteral("GETFKEY fkey GETFKEY fkey"));
    QTest::keyRelease(editor->Quelltext, Qt::Key_F12);
    EXPECT_EQ(stapel(), (std::vector<QString>{"12", "12"}));
}

// A key pressed while the run works counts: a loop that waits for F5 ends when it comes.
TEST_F(MakroTest, FunktionstasteWaehrendDesLaufs)
{
    tastenzustand_einrichten();
    for (int taste = Qt::Key_F2; taste <= Qt::Key_F12; ++taste)
        taste_gedrueckt(taste);
    makroschrittgrenze = 20'000'000;
    TasteImLauf f5(editor->Quelltext, Qt::Key_F5);
    lauf(QStringLiteral("1000000000 { GETFKEY fkey 5 EQ EXIT } fertig"));
    EXPECT_EQ(stapel(), std::vector<QString>{QStringLiteral("fertig")});
    EXPECT_EQ(makroabbruch, 0);
}
