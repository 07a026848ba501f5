// Helper programs run to their end within their bounds: input passes whole, every bound ends
// the child with its own answer and nothing is left running.
#include "platform/kindprozess.h"
#include "rohr.h"

#include <gtest/gtest.h>

namespace {

TEST(Kindprozess, EingabeKommtGanzDurchUndDieAusgabeZurueck)
{
    // More than a pipe holds both ways, so neither side may wait for the other.
    QByteArray eingabe(8 * 1024 * 1024, 'x');
    for (qsizetype i = 0; i < eingabe.size(); i += 4096)
        eingabe[i] = char('a' + (i / 4096) % 26);
    const TKindergebnis r = kind_ausfuehren(QStringLiteral("/bin/cat"), {}, eingabe);
    EXPECT_EQ(r.ende, TKindende::beendet);
    EXPECT_EQ(r.exitcode, 0);
    EXPECT_EQ(r.ausgabe, eingabe);
}

// A child that ends without reading its input, with SIGPIPE at its default again after Qt
// set it aside once: the child's answer comes back and this process lives on.
TEST(Kindprozess, EinKindDasSeineEingabeNichtLiestBeendetNurSichSelbst)
{
    ASSERT_EQ(kind_ausfuehren(QStringLiteral("/bin/cat"), {}, "x").ausgabe, QByteArray("x"));
    TSigpipeStandard standard;
    const QStringList argumente{QStringLiteral("-c"), QStringLiteral("exec 0<&-; echo ohne; exit 4")};
    const TKindergebnis r = kind_ausfuehren(QStringLiteral("/bin/sh"), argumente, QByteArray(8 * 1024 * 1024, 'x'));
    EXPECT_EQ(r.ende, TKindende::beendet);
    EXPECT_EQ(r.exitcode, 4);
    EXPECT_EQ(r.ausgabe, QByteArray("ohne\n"));
    EXPECT_FALSE(sigpipe_wartet());
}

TEST(Kindprozess, JedeGrenzeEndetMitIhrerAntwort)
{
    struct Fall {
        const char *name;
        QString programm;
        QStringList argumente;
        TKindgrenzen grenzen;
        TKindende erwartet;
    };
    TKindgrenzen klein;
    klein.ausgabe = 1024 * 1024;
    TKindgrenzen kurz;
    kurz.wandsekunden = 1;
    TKindgrenzen wenigcpu;
    wenigcpu.cpusekunden = 1;
    wenigcpu.wandsekunden = 30;
    const QString sh = QStringLiteral("/bin/sh");
    const Fall faelle[] = {
        {"Ausgabe ohne Ende", QStringLiteral("/usr/bin/yes"), {}, klein, TKindende::ausgabezugross},
        {"schlaeft zu lange", QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, kurz, TKindende::zeitueberschritten},
        {"rechnet zu lange", sh, {QStringLiteral("-c"), QStringLiteral("while :; do :; done")}, wenigcpu, TKindende::abgestuerzt},
        {"kein Programm", QStringLiteral("/gibt/es/nicht"), {}, {}, TKindende::nichtgestartet},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const TKindergebnis r = kind_ausfuehren(f.programm, f.argumente, {}, f.grenzen);
        EXPECT_EQ(r.ende, f.erwartet);
        if (f.erwartet != TKindende::beendet)
            EXPECT_TRUE(r.ausgabe.isEmpty());
    }
}

TEST(Kindprozess, AdressraumGiltImKind)
{
    // 200 MB fit without the bound and fail under 64 MiB.
    const QStringList argumente{QStringLiteral("-c"), QStringLiteral("bytearray(200000000)")};
    TKindgrenzen g;
    EXPECT_EQ(kind_ausfuehren(QStringLiteral("/usr/bin/python3"), argumente, {}, g).exitcode, 0);
    g.adressraum = 64 * 1024 * 1024;
    const TKindergebnis r = kind_ausfuehren(QStringLiteral("/usr/bin/python3"), argumente, {}, g);
    EXPECT_EQ(r.ende, TKindende::beendet);
    EXPECT_NE(r.exitcode, 0);
    EXPECT_TRUE(r.fehlerausgabe.contains("MemoryError")) << r.fehlerausgabe.constData();
}

TEST(Kindprozess, ExitcodeUndFehlerausgabeKommenZurueck)
{
    TKindgrenzen g;
    g.fehlerausgabe = 10;
    const TKindergebnis r = kind_ausfuehren(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo 0123456789abcdef >&2; exit 3")}, {}, g);
    EXPECT_EQ(r.ende, TKindende::beendet);
    EXPECT_EQ(r.exitcode, 3);
    EXPECT_EQ(r.fehlerausgabe, QByteArray("0123456789"));
}

} // namespace
