// The line-style tables and the line-pattern library "standard.klm".
#include "view/linienstile.h"

#include "kernel/global.h"
#include "kernel/zeichenattribute.h"
#include "platform/ansi.h"
#include "platform/dienste.h"

#include <QFile>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A library file in the layout the line-style dialog writes (601 lines).
struct Bibliothek {
    // The identifier line "KLM"; then 20 complex and 20 simple entries of 15 lines each make 1 +
    // 300 + 300 = 601 lines.
    QStringList zeilen{QStringLiteral("KLM")};

    // A complex entry: name, fixed flag, section length, then twelve code lines, filled up with
    // "0".
    void komplex(const QString &name, const QString &fest, const QString &laenge,
                 std::initializer_list<QString> codes)
    {
        zeilen << name << fest << laenge;
        int n = 0;
        for (const QString &c : codes)
            zeilen << c, ++n;
        for (; n < 12; ++n)
            zeilen << QStringLiteral("0");
    }
    // A simple entry: name, total length, dash count, then twelve dash lengths, filled up with
    // "0".
    void einfach(const QString &name, const QString &summe, const QString &anzahl,
                 std::initializer_list<QString> laengen)
    {
        zeilen << name << summe << anzahl;
        int n = 0;
        for (const QString &l : laengen)
            zeilen << l, ++n;
        for (; n < 12; ++n)
            zeilen << QStringLiteral("0");
    }
    void speichern(const QString &pfad) const
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Lines are joined with CRLF, end with CRLF, and are converted with text_zu_ansi.
        f.write(text_zu_ansi(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
};

Bibliothek volle_bibliothek()
{
    Bibliothek b;
    for (int n = 1; n <= 20; ++n)
        b.komplex(QStringLiteral("Komplex %1").arg(n), QStringLiteral("FALSE"), QStringLiteral("1"), {QString::number(n)});
    // Simple n has the lengths n and 0,5 with total 6,5 and count 2; the total is not n + 0.5, so
    // the tests see that the stored total is read as written.
    for (int n = 1; n <= 20; ++n)
        b.einfach(QStringLiteral("Einfach %1").arg(n), QStringLiteral("6,5"), QStringLiteral("2"),
                  {QString::number(n), QStringLiteral("0,5")});
    return b;
}

class Linienstile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        konfig_vorher = qgetenv("XDG_CONFIG_HOME");
        // The user's own library is looked up under XDG_CONFIG_HOME, so it goes into the temporary
        // folder and never touches a real configuration.
        qputenv("XDG_CONFIG_HOME", ordner.filePath(QStringLiteral("konfig")).toLocal8Bit());
        ressourcenordner_setzen(ordner.filePath(QStringLiteral("ressourcen")));
        QDir().mkpath(ordner.filePath(QStringLiteral("ressourcen")));
    }
    void TearDown() override
    {
        // The earlier value is put back, or the variable removed if it was unset.
        if (konfig_vorher.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", konfig_vorher);
        ressourcenordner_setzen(QString());
        // Reading with no resource folder refills the global tables so later tests start from
        // known values.
        linienstile_init();
    }
    QString eigene() { return benutzerkonfigordner() + QStringLiteral("/standard.klm"); }

    QTemporaryDir ordner;
    QByteArray konfig_vorher;
};

TEST_F(Linienstile, VorgabenOhneBibliothek)
{
    linienstil = 42;
    komplexemuster[3].codes[5] = 9;
    // With no library, init sets linienstil to 1 and overwrites the changed pattern code.
    linienstile_init();
    EXPECT_EQ(linienstil, 1);
    const struct {
        int zeile;
        std::vector<double> laengen;
    } eingebaut[] = {{2, {8, 6}}, {3, {4, 3}}, {4, {0, 4}}, {5, {12, 9}}, {6, {4, 3, 1, 3}},
                     {7, {8, 6, 1, 6}}, {8, {4, 6, 1, 6, 1, 6}}, {9, {8, 9, 1, 9, 1, 9}}};
    // Rows 2 to 9 hold the built-in dashes from index 1 on; strichpaar holds their total at [1]
    // and their count at [2], e.g. row 6: 4 + 3 + 1 + 3 = 11 with count 4.
    for (const auto &e : eingebaut) {
        double summe = 0;
        for (size_t k = 0; k < e.laengen.size(); ++k) {
            EXPECT_EQ(strichfolge[size_t(e.zeile)][k + 1], e.laengen[k]) << e.zeile;
            summe += e.laengen[k];
        }
        EXPECT_EQ(strichpaar[size_t(e.zeile)][1], summe) << e.zeile;
        EXPECT_EQ(strichpaar[size_t(e.zeile)][2], double(e.laengen.size())) << e.zeile;
    }
    // Rows 10 and 11 have no dashes.
    EXPECT_EQ(strichpaar[10][2], 0);
    EXPECT_EQ(strichpaar[11][2], 0);
    // Rows 12 to 31 default to six dashes totalling 12, with 2 as the sixth length and 0 after it.
    for (size_t zeile = 12; zeile <= 31; ++zeile) {
        EXPECT_EQ(strichpaar[zeile][1], 12);
        EXPECT_EQ(strichpaar[zeile][2], 6);
        EXPECT_EQ(strichfolge[zeile][6], 2);
        EXPECT_EQ(strichfolge[zeile][7], 0);
    }
    EXPECT_EQ(musternamen[1], QStringLiteral("Komplexes Muster 1"));
    EXPECT_EQ(musternamen[40], QStringLiteral("Einfaches Muster 20"));
    EXPECT_EQ(linienstilnamen[20], QStringLiteral("Selbstdefiniert 20"));
    EXPECT_EQ(komplexemuster[3].codes[5], 0);
    EXPECT_EQ(komplexemuster[3].festlaenge, 1.0f);
    EXPECT_EQ(erweitertemuster[98][2], 0x2002);
    EXPECT_EQ(erweitertemuster[113][11], 0x8000);
    EXPECT_EQ(erweitertemuster[121][1], 0x5800);
}

TEST_F(Linienstile, EinfachesMusterNGehoertZuZeileElfPlusN)
{
    // Complex patterns take names 1 to 20 and simple ones 21 to 40.
    volle_bibliothek().speichern(eigene());
    linienstile_init();
    EXPECT_EQ(musternamen[1], QStringLiteral("Komplex 1"));
    EXPECT_EQ(musternamen[21], QStringLiteral("Einfach 1"));
    EXPECT_EQ(komplexemuster[20].codes[1], 20);
    // Simple pattern n is line style 70 + n, drawn from row 11 + n.
    for (size_t n = 1; n <= 20; ++n) {
        EXPECT_EQ(strichfolge[11 + n][1], double(n)) << n;
        EXPECT_EQ(strichfolge[11 + n][2], 0.5) << n;
        EXPECT_EQ(strichpaar[11 + n][1], 6.5) << n;
        EXPECT_EQ(strichpaar[11 + n][2], 2) << n;
    }
    EXPECT_EQ(strichpaar[9][2], 6) << "the builtin rows stay";
    EXPECT_EQ(strichpaar[11][2], 0);
}

TEST_F(Linienstile, MitgelieferteBibliothekWennKeineEigene)
{
    // The shipped STANDARD.KLM is read when there is no own library; once an own one exists, it
    // wins.
    volle_bibliothek().speichern(ordner.filePath(QStringLiteral("ressourcen/STANDARD.KLM")));
    EXPECT_TRUE(standardlinienmusterdatei().endsWith(QStringLiteral("STANDARD.KLM")));
    linienstile_init();
    EXPECT_EQ(musternamen[2], QStringLiteral("Komplex 2"));
    Bibliothek eigen = volle_bibliothek();
    eigen.zeilen[1] = QStringLiteral("Mein Muster");
    eigen.speichern(eigene());
    linienstile_init();
    EXPECT_EQ(musternamen[1], QStringLiteral("Mein Muster"));
}

TEST_F(Linienstile, LeserRegeln)
{
    const struct {
        const char *name;
        std::function<void(Bibliothek &)> aendern;
        std::function<void()> pruefen;
    } faelle[] = {
        {"keine Kennung",
         [](Bibliothek &b) { b.zeilen[0] = QStringLiteral("KLM2"); },
         [] {
             EXPECT_EQ(musternamen[1], QStringLiteral("Komplexes Muster 1"));
             EXPECT_EQ(strichpaar[12][2], 6);
         }},
        {"false in jeder Schreibung, sonst fest",
         [](Bibliothek &b) {
             b.zeilen[2] = QStringLiteral("fAlSe");
             b.zeilen[17] = QStringLiteral("ja");
         },
         [] {
             EXPECT_EQ(komplexemuster[1].fest, 0);
             EXPECT_EQ(komplexemuster[2].fest, 1);
         }},
        {"unlesbare Laenge bleibt",
         [](Bibliothek &b) { b.zeilen[3] = QStringLiteral("x"); },
         [] {
             EXPECT_EQ(komplexemuster[1].festlaenge, 1.0f);
             EXPECT_EQ(komplexemuster[20].codes[1], 20) << "the reading goes on";
         }},
        {"unlesbarer Code beendet alles",
         [](Bibliothek &b) { b.zeilen[4 + 15] = QStringLiteral("zwei"); },
         [] {
             EXPECT_EQ(musternamen[2], QStringLiteral("Komplex 2"));
             EXPECT_EQ(musternamen[3], QStringLiteral("Komplexes Muster 3"));
             EXPECT_EQ(strichpaar[12][1], 12);
         }},
        {"unlesbare einfache Zeile beendet den Rest",
         [](Bibliothek &b) { b.zeilen[1 + 300 + 15 + 3] = QStringLiteral("-"); },
         [] {
             EXPECT_EQ(strichfolge[12][1], 1);
             EXPECT_EQ(musternamen[22], QStringLiteral("Einfach 2"));
             EXPECT_EQ(strichfolge[13][1], 2) << "the damaged entry keeps its value";
             EXPECT_EQ(strichfolge[14][1], 2);
             EXPECT_EQ(musternamen[23], QStringLiteral("Einfaches Muster 3"));
         }},
        {"kurze Datei",
         [](Bibliothek &b) { b.zeilen = b.zeilen.mid(0, 31); },
         [] {
             EXPECT_EQ(musternamen[2], QStringLiteral("Komplex 2"));
             EXPECT_EQ(komplexemuster[2].codes[1], 2);
             EXPECT_EQ(komplexemuster[3].codes[1], 0);
         }},
        {"Codes behalten das untere Byte",
         [](Bibliothek &b) { b.zeilen[4] = QStringLiteral("258"); },
         [] { EXPECT_EQ(komplexemuster[1].codes[1], 2); }},
    };
    for (const auto &f : faelle) {
        Bibliothek b = volle_bibliothek();
        f.aendern(b);
        b.speichern(eigene());
        linienstile_init();
        SCOPED_TRACE(f.name);
        f.pruefen();
    }
}

TEST_F(Linienstile, FeindlicheWerteWerdenBegrenzt)
{
    // Extreme values per entry: a section length of 0, -4 or 1e300 is brought back to 1 or to a
    // finite value; count 99 becomes 12 and -3 becomes 0; a length of -5 becomes 0 and 1e300 at
    // most 1e6.
    Bibliothek b = volle_bibliothek();
    b.zeilen[3] = QStringLiteral("0");      // fixed section length 0
    b.zeilen[3 + 15] = QStringLiteral("-4"); // negative
    b.zeilen[3 + 30] = QStringLiteral("1e300");
    const int einfach = 1 + 300;
    b.zeilen[einfach + 2] = QStringLiteral("99");        // count above 12
    b.zeilen[einfach + 3] = QStringLiteral("-5");        // negative length
    b.zeilen[einfach + 15 + 2] = QStringLiteral("-3");   // negative count
    b.zeilen[einfach + 30 + 1] = QStringLiteral("1e308");
    b.zeilen[einfach + 30 + 3] = QStringLiteral("1e300");
    b.speichern(eigene());
    linienstile_init();
    EXPECT_EQ(komplexemuster[1].festlaenge, 1.0f);
    EXPECT_EQ(komplexemuster[2].festlaenge, 1.0f);
    EXPECT_TRUE(std::isfinite(komplexemuster[3].festlaenge));
    EXPECT_EQ(strichpaar[12][2], 12);
    EXPECT_EQ(strichfolge[12][1], 0);
    EXPECT_EQ(strichpaar[13][2], 0);
    EXPECT_LE(strichfolge[14][1], 1.0e6);

    // The same limits for tables filled from elsewhere (a drawing file).
    strichpaar[20] = {0, std::nan(""), std::nan("")};
    strichfolge[20][4] = -std::numeric_limits<double>::infinity();
    komplexemuster[7].festlaenge = std::nanf("");
    linienmuster_begrenzen();
    EXPECT_EQ(strichpaar[20][2], 0);
    EXPECT_EQ(strichpaar[20][1], 0);
    EXPECT_EQ(strichfolge[20][4], 0);
    EXPECT_EQ(komplexemuster[7].festlaenge, 1.0f);
}

} // namespace
