// The bounds of a run: each table that would outgrow its bound ends the run with error 13's
// wording and the name of the command (or "Stapel" for a pushed operand, "Quelltext" for a
// source too long); the run stops at the token that failed.
#include "makrotest.h"

namespace {

QString wiederholt(const QString &teil, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += teil;
    return s;
}

} // namespace

TEST_F(MakroTest, GrenzeSchleifen)
{
    lauf(wiederholt(QStringLiteral("1 {\n"), 1001));
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei {"));
    EXPECT_EQ(makroschleifentiefe, 1000);
    EXPECT_EQ(makroprogrammzeiger, 2002);
    lauf(wiederholt(QStringLiteral("1 {\n"), 1000));
    EXPECT_EQ(meldungsanzahl(), 1u);
}

TEST_F(MakroTest, GrenzeRuecksprungUndAufrufnamen)
{
    lauf(QStringLiteral("r CALL #\nr#\nr CALL"));
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei CALL in r#"));
    EXPECT_EQ(makroruecksprungtiefe, 1000);
    EXPECT_EQ(makroaufruftiefe, 1000);
}

TEST_F(MakroTest, GrenzeSprungziele)
{
    QString quelle;
    for (int i = 0; i <= 1000; ++i)
        quelle += QStringLiteral("l%1 CALL ").arg(i);
    quelle += QStringLiteral("ende #\n");
    for (int i = 0; i <= 1000; ++i)
        quelle += QStringLiteral("l%1#\nRETURN\n").arg(i);
    lauf(quelle);
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei CALL in l1000#"));
    EXPECT_EQ(makrosprungzielanzahl, 1000);
}

TEST_F(MakroTest, GrenzeStapel)
{
    lauf(QStringLiteral("65536 { 1 }"));
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei Stapel"));
    EXPECT_EQ(makrostapelhoehe(), 65535);
    lauf(QStringLiteral("65535 { 1 } DUP"));
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei DUP"));
    lauf(QStringLiteral("65533 { 1 } 3 MULTIDUP"));
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei MULTIDUP"));
    EXPECT_EQ(makrostapelhoehe(), 65533);
}

TEST_F(MakroTest, GrenzeVariablen)
{
    lauf(QStringLiteral("/i 0 DEF 70000 { v[i] 1 DEF /i i INC DEF }"));
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei DEF"));
    EXPECT_EQ(makrovariablenanzahl(), 65535);
}

// Stack and variables hold at most 64 Mi characters together.
TEST_F(MakroTest, GrenzeZeichen)
{
    lauf(QStringLiteral("(0123456789abcdef) 30 { DUP STRADD }"));
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei DUP"));
    EXPECT_LE(makrozeichenanzahl, makrozeichengrenze);
    EXPECT_EQ(makrostapel.back().size(), 16 << 21);
    lauf(QStringLiteral("1"));
    EXPECT_LT(makrozeichenanzahl, 1000);
}

// A source of more tokens than a program takes, and INCLUDE beyond the program's bound.
TEST_F(MakroTest, GrenzeProgramm)
{
    lauf(QStringLiteral("7"));
    // The run ends before it starts: the stack is what the last run left.
    lauf(wiederholt(QStringLiteral("1\n"), 65534));
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei Quelltext"));
    EXPECT_EQ(stapel(), std::vector<QString>{QStringLiteral("7")});
    lauf(wiederholt(QStringLiteral("1\n"), 65533));
    EXPECT_EQ(meldungsanzahl(), 1u);
    EXPECT_EQ(makrostapelhoehe(), 65533);
    QByteArray zeilen;
    for (int i = 0; i < 65000; ++i)
        zeilen += "x\r\n";
    datei(QStringLiteral("gross.mak"), zeilen);
    lauf(QStringLiteral("gross.mak INCLUDE\n") + wiederholt(QStringLiteral("1\n"), 600));
    EXPECT_EQ(meldung(), QStringLiteral("Schwerer Fehler bei INCLUDE"));
    EXPECT_EQ(makroprogramm.size(), 604u);
}
