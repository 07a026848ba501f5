// The compiler line by line: the tokens a source line gives and the spans that colour it;
// the editor's colouring pass puts those colours on its text.
#include "makrotest.h"

#include "macros/makrocompiler.h"

#include <QListWidget>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// An expected coloured span: start and length in characters of the source line, and its colour.
// The defaulted == lets EXPECT_EQ compare whole vectors.
struct TSpanne {
    qsizetype anfang, laenge;
    TMakrofarbe farbe;
    bool operator==(const TSpanne &) const = default;
};

struct TCompilerzeile {
    const char *zeile;
    std::vector<const char *> tokens; // "§" stands for the literal mark
    std::vector<TSpanne> spannen;
};

// Gives a failing parameter the name of its source line in the test output.
void PrintTo(const TCompilerzeile &z, std::ostream *aus) { *aus << z.zeile; }

// Short aliases that keep each table row on one line.
constexpr auto B = TMakrofarbe::befehl, K = TMakrofarbe::kommentar, L = TMakrofarbe::literal,
               P = TMakrofarbe::klammer;

// Example rows: in "1 2 ADD % Kommentar", ADD is at 4 with length 3, and the comment runs from 8
// to the end (length 11). Numbers get no span. Lowercase "add" is still a command. "(Hallo Welt)"
// gives bracket 0, literal 1 with length 10, and bracket 11. An unclosed "(" runs the literal to
// the end of the line with no closing span. Inner brackets stay inside the literal. "()" gives the
// bare mark. A "%" inside a literal is text, and a stray ")" is not special.
const TCompilerzeile compilerzeilen[] = {
    {"", {}, {}},
    {"1 2 ADD % Kommentar", {"1", "2", "ADD"}, {{4, 3, B}, {8, 11, K}}},
    {"1 2 add %", {"1", "2", "add"}, {{4, 3, B}, {8, 1, K}}},
    {"%", {}, {{0, 1, K}}},
    {"% Kommentar (x)", {}, {{0, 15, K}}},
    // A "%" inside the first word: a whole-line comment only when a "(" follows later.
    {"a%b c (x)", {}, {{1, 8, K}}},
    {"a%b c", {"a%b", "c"}, {}},
    {"(Hallo Welt) ALERT", {"§Hallo Welt", "ALERT"}, {{0, 1, P}, {1, 10, L}, {11, 1, P}, {13, 5, B}}},
    {"(a (b) c)x", {"§a (b) c", "x"}, {{0, 1, P}, {1, 7, L}, {8, 1, P}}},
    {"(nur)", {"§nur"}, {{0, 1, P}, {1, 3, L}, {4, 1, P}}},
    {"()", {"§"}, {{0, 1, P}, {1, 1, P}}},
    {"(offen bis ADD", {"§offen bis ADD"}, {{0, 1, P}, {1, 13, L}}},
    {"(mit % drin) 1", {"§mit % drin", "1"}, {{0, 1, P}, {1, 10, L}, {11, 1, P}}},
    {"1\t2\tADD", {"1", "2", "ADD"}, {{4, 3, B}}},
    {"  a  b ", {"a", "b"}, {}},
    {"x)y DUP)", {"x)y", "DUP)"}, {}},
    {"Sub# { } !", {"Sub#", "{", "}", "!"}, {{5, 1, B}, {7, 1, B}, {9, 1, B}}},
};

} // namespace

class Compilerzeile : public ::testing::TestWithParam<TCompilerzeile> {};

TEST_P(Compilerzeile, TokensUndFarben)
{
    const TCompilerzeile &z = GetParam();
    const TZeilentokens aus = checkzeile(QString::fromUtf8(z.zeile));
    std::vector<QString> erwartet;
    for (const char *t : z.tokens)
        erwartet.push_back(QString::fromUtf8(t).replace(QStringLiteral("§"), makroliteralmarke));
    EXPECT_EQ(aus.tokens, erwartet);
    std::vector<TSpanne> spannen;
    for (const TFarbspanne &s : aus.spannen)
        spannen.push_back({s.anfang, s.laenge, s.farbe});
    EXPECT_EQ(spannen, z.spannen);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Compilerzeile, ::testing::ValuesIn(compilerzeilen));

// Compiling appends two "#" lines that makroprogrammlaenge does not count.
TEST(Makrocompiler, ZweiEndzeilen)
{
    // The empty middle line adds no tokens, and "(a b)" becomes the mark followed by "a b".
    ASSERT_TRUE(quelltext_compilieren({QStringLiteral("1 2 ADD % x"), QString(), QStringLiteral("(a b)")}));
    EXPECT_EQ(programm_zeilen(), (std::vector<QString>{"1", "2", "ADD", makroliteralmarke + "a b", "#", "#"}));
    // 4 counts the tokens 1, 2, ADD and the literal; the two "#" are not counted.
    EXPECT_EQ(makroprogrammlaenge, 4);
}

// The colouring pass of the editor: commands and parentheses bold, comments silver, literal
// texts blue, the rest black; the program then holds only the two "#" lines.
TEST_F(MakroTest, QuelltextFaerben)
{
    editor->Quelltext->setPlainText(QStringLiteral("1 2 ADD % x\n(Hallo) ALERT"));
    editor->checksource(true, true);
    const auto format = [this](int zeile, int spalte) {
        QTextCursor c(editor->Quelltext->document()->findBlockByNumber(zeile));
        // charFormat gives the format of the character before the cursor, so the cursor goes to
        // spalte + 1 to read the character at spalte. For example, (0, 4) is the A of ADD and (1,
        // 2) is the "a" in Hallo.
        c.setPosition(c.block().position() + spalte + 1);
        return c.charFormat();
    };
    EXPECT_EQ(format(0, 0).fontWeight(), QFont::Normal);
    EXPECT_EQ(format(0, 0).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(format(0, 4).fontWeight(), QFont::Bold);
    EXPECT_EQ(format(0, 9).foreground().color(), QColor(192, 192, 192));
    EXPECT_EQ(format(1, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(format(1, 2).foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(format(1, 6).fontWeight(), QFont::Bold);
    EXPECT_EQ(format(1, 9).fontWeight(), QFont::Bold);
    EXPECT_EQ(programm_zeilen(), (std::vector<QString>{"#", "#"}));
    EXPECT_EQ(makroprogrammlaenge, 0);
}

// The editor's command list: the 158 commands of the language and the comment sign; each of
// them is a command in any letter case.
TEST_F(MakroTest, BefehlslisteVollstaendig)
{
    // Ten families written with single spaces, so splitting on ' ' gives exactly 158 names.
    const char *familien[] = {
        "! ABS ACOS ADD AND ANGLE ASIN ATN CLEAR COS DEC DEF DISTANCE DIV DUP EQ EQV EVEN EXCH FORMAT GE GT "
        "IDIV INC INT ISTEXT LE LEFTSTR LENGTH LOG LOG10 LOG2 LT MAX MIDSTR MIN MOD MUL MULTIDUP NE NEG NOT "
        "ODD OR POP POS RIGHTSTR RND ROUND SIN SQR STRADD SUB TAN XOR",
        "{ } ALERT CALL ELSE ENDIF EXIT GETDATE GETFKEY GETPINFO GETTIME HIDEHINT IF INCLUDE INPUT RETURN "
        "RUNFILE SHOWHINT TIMER",
        "ARC ARCN AREA BOX CIRCLE CLOSEPATH CURVETO ELLIPSE FBOX FCIRCLE FELLIPSE FSPLINE LINETO MOVETO "
        "NEWUNDO PIE RBOX RFBOX RLINETO RMOVETO SPLINE",
        "CMYCOLOR FINDPEN HLSCOLOR RGBCOLOR SCALEFONT SETBORDER SETBORDERCOLOR SETDASH SETDIALOGCOLOR "
        "SETFONT SETGRAY SETPATTERN SETPEN SETTEXTSTYLE SETTRANS TEXTROTATE",
        "GETARC GETCURSOR GETCURSORBOX GETCURSORMOVE GETCURSORPLUS GETLINE",
        "BEGINDIALOG BUTTON CHECKBOX COMBOBOX DEFAULTEDIT EDIT ENDDIALOG HELPBUTTON IMAGE IMAGEBUTTON LABEL "
        "LISTBOX RADIOBUTTON RADIOGROUP SETDEFAULT SETSPINEDIT SPINEDIT",
        "FILECLOSE FILEOPEN FILEREAD FILEWRITE",
        "CREATEMASK CREATESYMLIST GETLISTINFO GETSYMINFO LOADSYM SETMASK SETSYMINFO SETSYMMASK",
        "CREATELAYER CREATESUBLAYER SETMASPROFILE",
        "BEGINGROUP ENDGROUP MEASURE MEASURELINE ROTATE SETFORMAT SHOW SHOWBLOCK TEXTWIDTH",
    };
    QStringList namen;
    for (const char *f : familien)
        namen += QString::fromLatin1(f).split(QLatin1Char(' '));
    ASSERT_EQ(namen.size(), 158);
    QStringList liste;
    for (int i = 0; i < editor->Memo1->count(); ++i)
        liste.append(editor->Memo1->item(i)->text());
    // 159 is the 158 commands plus "%".
    EXPECT_EQ(liste.size(), 159);
    EXPECT_TRUE(liste.contains(QStringLiteral("%")));
    for (const QString &n : namen) {
        EXPECT_TRUE(liste.contains(n)) << n.toStdString();
        // A name in lowercase must give exactly one span, which shows that commands are found in
        // any letter case.
        EXPECT_EQ(checkzeile(n.toLower()).spannen.size(), 1u) << n.toStdString();
    }
}
