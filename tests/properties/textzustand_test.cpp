// The attribute code of flowing texts, the measuring of formatted lines and the re-wrap.
#include "files/zeichnungsdatei.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/ansi.h"
#include "platform/canvas.h"
#include "platform/rundung.h"
#include "render/textzustand.h"
#include "render/textfunktionen.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Formatziffer, EncodesAndDecodesTheTableCases)
{
    struct Fall {
        uint8_t wert;
        QString zeichen;
    };
    const Fall faelle[] = {{0, QStringLiteral("0")}, {9, QStringLiteral("9")}, {10, QStringLiteral("A")},
                           {35, QStringLiteral("Z")}, {36, QStringLiteral("[")},
                           {73, QString(QChar(0x20AC))}, {127, QString(QChar(0x00B6))}};
    // Each pair is checked both ways: the value encodes to the character, and the character
    // decodes to the value.
    for (const Fall &f : faelle) {
        EXPECT_EQ(formatziffer(f.wert), f.zeichen) << int(f.wert);
        EXPECT_EQ(formatzifferwert(f.zeichen), f.wert) << int(f.wert);
    }
    struct Lesefall {
        QString zeichen;
        uint8_t wert;
    };
    // Characters outside the code read as 0 instead of failing, while the ANSI byte 183 still
    // reads as 128, one past the highest written value 127.
    const Lesefall lesen[] = {{QStringLiteral("a"), 42},
                              {QStringLiteral("\r"), 0},
                              {QStringLiteral(" "), 0},
                              {ansi_zu_text(QByteArray(1, char(183))), 128},
                              {ansi_zu_text(QByteArray(1, char(184))), 0},
                              {QString(), 0},
                              {QString(QChar(0x4E2D)), 0}};
    for (const Lesefall &f : lesen)
        EXPECT_EQ(formatzifferwert(f.zeichen), f.wert) << f.zeichen.toStdString();
}

TEST(Formatziffer, EveryValueSurvivesADrawingFile)
{
    leere_zeichnung_fuer_test();
    QString zeile, format;
    // One line of 128 x's whose format holds every value from 0 to 127, written into drawing bytes
    // and read back.
    for (int wert = 0; wert < 128; ++wert) {
        zeile += QLatin1Char('x');
        format += formatziffer(uint8_t(wert));
    }
    textzeilen[1] = zeile;
    textformatzeilen[1] = format;
    fliesstext_anlegen(QStringLiteral("Arial"), 1, 10, 10, 50, 3.5f, 0, 4, 0, 0, 0, 0, 0, 100);
    undozustand_setzen(objektanzahl, undostufe);
    const QByteArray daten = zeichnungsdaten_erzeugen();
    // Value 73 is the byte 128 ("€"), 127 the byte 182, as Windows-1252 has them.
    EXPECT_TRUE(daten.contains(text_zu_ansi(format)));
    EXPECT_TRUE(text_zu_ansi(format).contains(char(0x80)));
    EXPECT_EQ(uchar(text_zu_ansi(format).at(127)), 182);

    leere_zeichnung_fuer_test();
    zeichnungsdaten_lesen(daten);
    ASSERT_GE(objektanzahl, 1);
    double x = 0, y = 0;
    uint8_t n = 0;
    textformatzeilen[1].clear();
    fliesstextzeilen(objektanzahl, x, y, n);
    ASSERT_EQ(n, 1);
    ASSERT_EQ(textformatzeilen[1].size(), 128);
    for (int wert = 0; wert < 128; ++wert)
        EXPECT_EQ(formatzifferwert(textformatzeilen[1][wert]), wert);
}

TEST(Formatziffer, StyleDigit)
{
    // Bold (1) plus underline (4) gives digit "5".
    textfett = 1;
    textkursiv = 0;
    textunterstrichen = 1;
    EXPECT_EQ(textstilziffer(), QStringLiteral("5"));
    textfett = textkursiv = textunterstrichen = 0;
    EXPECT_EQ(textstilziffer(), QStringLiteral("0"));
}

class Textlayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Arial at textschrifthoehe 48, angle 0, with all buffer lines emptied so no earlier wrap
        // shows through.
        textschriftname = QStringLiteral("Arial");
        textschrifthoehe = 48;
        textwinkel = 0;
        for (auto &z : textzeilen)
            z.clear();
        for (auto &z : textformatzeilen)
            z.clear();
    }

    // The width of a run as the measuring builds it.
    static double laufbreite(const QString &text, uint8_t wert, int hoehe)
    {
        // The 1×1 bitmap serves only as a canvas to measure on. schrift_setzen gets bits 1, 2, 4
        // and 8 of the value as four flags, and the canvas font copies textlogfont from it.
        static TBitmap bild(1, 1, pf32bit);
        schrift_setzen(hoehe, 0, 0, wert & 1, (wert >> 1) & 1, (wert >> 2) & 1, (wert >> 3) & 1,
                       QStringLiteral("Arial"));
        bild.Canvas().Font.Assign(textlogfont);
        return bild.Canvas().TextWidth(text);
    }

    static void text(const QString &t, QChar format = QLatin1Char('0'))
    {
        // Makes t the only buffer line, with every character in the same format.
        textzeilen[1] = t;
        textformatzeilen[1] = QString(t.size(), format);
        textzeilenanzahl = 1;
    }

    static QStringList zeilen()
    {
        QStringList l;
        for (int k = 1; k <= textzeilenanzahl; ++k)
            l << textzeilen[size_t(k)];
        return l;
    }
};

TEST_F(Textlayout, MeasuringTakesEachRunInItsFontWithTwoPercent)
{
    // The plain and bold W are measured apart and summed, then widened by 2 % and rounded.
    const double breite = laufbreite(QStringLiteral("W"), 0, 48) + laufbreite(QStringLiteral("W"), 1, 48);
    EXPECT_EQ(textzeilenbreite_messen(QStringLiteral("WW"), QStringLiteral("01")),
              int32_t(Round(breite * 1.02)));
    EXPECT_EQ(textzeilenbreite_messen(QString(), QString()), 0);
    // Raised, lowered and background do not change a width; a carriage return has none.
    const double zwei = 2 * laufbreite(QStringLiteral("W"), 0, 48);
    // The second W has format "g" (48) and the CR has "w" (64), yet the line measures as two plain
    // W.
    EXPECT_EQ(textzeilenbreite_messen(QStringLiteral("WW\r"), QStringLiteral("0gw")), int32_t(Round(zwei * 1.02)));
    textzeilen[3] = QStringLiteral("WWWW");
    textformatzeilen[3] = QStringLiteral("0000");
    textschrift_setzen(48, QStringLiteral("Arial"));
    textzeilen[3] = QStringLiteral("WWWW");
    textformatzeilen[3] = QStringLiteral("0000");
    EXPECT_EQ(pufferzeilenbreite_messen(3, 2), textzeilenbreite_messen(QStringLiteral("WW"), QStringLiteral("00")));
    EXPECT_EQ(pufferzeilenbreite_messen(3, 0), 0);
}

TEST_F(Textlayout, WrapCases)
{
    const int32_t hallo = textzeilenbreite_messen(QStringLiteral("Hallo "), QStringLiteral("000000"));
    const int32_t ganz = textzeilenbreite_messen(QStringLiteral("Hallo Welt"), QStringLiteral("0000000000"));
    ASSERT_LT(hallo + 1, ganz);

    text(QStringLiteral("Hallo Welt"));
    textzeilenbreite = hallo + 1;
    textschrift_setzen(48, QStringLiteral("Arial"));
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("Hallo "), QStringLiteral("Welt")}));
    EXPECT_EQ(textformatzeilen[1], QStringLiteral("000000"));

    // A line exactly as wide as the limit moves on; a word wider than the limit stays whole.
    text(QStringLiteral("Hallo Welt"));
    textzeilenbreite = ganz;
    textschrift_setzen(48, QStringLiteral("Arial"));
    EXPECT_EQ(zeilen().size(), 2);
    text(QStringLiteral("Donaudampfschiff"));
    textzeilenbreite = 5;
    textschrift_setzen(48, QStringLiteral("Arial"));
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Donaudampfschiff")});

    // A CR ends a line even under a wide limit and stays at its end. A text ending in CR gets no
    // empty line after it, and an empty text still gives one empty line.
    text(QStringLiteral("Wort\rNoch"));
    textzeilenbreite = 100000;
    textschrift_setzen(48, QStringLiteral("Arial"));
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("Wort\r"), QStringLiteral("Noch")}));
    text(QStringLiteral("Wort\r"));
    textschrift_setzen(48, QStringLiteral("Arial"));
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Wort\r")});
    text(QString());
    textschrift_setzen(48, QStringLiteral("Arial"));
    EXPECT_EQ(zeilen(), QStringList{QString()});
    // Re-wrapping leaves the font height as it was set.
    EXPECT_EQ(textschrifthoehe, 48);
}

TEST_F(Textlayout, AWrapBeyond255LinesPutsTheRestOnLine255)
{
    QString t, f;
    for (int k = 0; k < 300; ++k) {
        t += QStringLiteral("w%1 ").arg(k);
        f += QString(QStringLiteral("w%1 ").arg(k).size(), k >= 254 ? QLatin1Char('1') : QLatin1Char('0'));
    }
    textzeilen[1] = t;
    textformatzeilen[1] = f;
    textzeilenanzahl = 1;
    textzeilenbreite = 1;
    textschrift_setzen(48, QStringLiteral("Arial"));
    ASSERT_EQ(textzeilenanzahl, 255);
    EXPECT_EQ(textzeilen[254], QStringLiteral("w253 "));
    EXPECT_TRUE(textzeilen[255].startsWith(QStringLiteral("w254 w255 ")));
    EXPECT_TRUE(textzeilen[255].endsWith(QStringLiteral("w299 ")));
    EXPECT_EQ(textformatzeilen[255], QString(textzeilen[255].size(), QLatin1Char('1')));
    // Nothing is lost: the lines together are the text again.
    QString zusammen;
    for (int k = 1; k <= 255; ++k)
        zusammen += textzeilen[size_t(k)];
    EXPECT_EQ(zusammen, t);
}

} // namespace
