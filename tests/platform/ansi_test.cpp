#include "platform/ansi.h"

#include <gtest/gtest.h>

namespace {

TEST(Ansi, DecodesTheWindowsRowsThatLatin1GetsWrong)
{
    struct Fall {
        uint8_t byte;
        char16_t zeichen;
    };
    const Fall faelle[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E},
        {0x85, 0x2026}, {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030},
        {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C},
        {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC},
        {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
        {0x9E, 0x017E}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xB0, 0x00B0}, {0xC4, 0x00C4},
        {0xD6, 0x00D6}, {0xDF, 0x00DF}, {0xE4, 0x00E4}, {0xF6, 0x00F6}, {0xFC, 0x00FC},
        {0xFF, 0x00FF}, {0x00, 0x0000}, {0x7F, 0x007F},
    };
    for (const Fall &f : faelle) {
        const QString text = ansi_zu_text(QByteArray(1, char(f.byte)));
        ASSERT_EQ(text.size(), 1) << int(f.byte);
        EXPECT_EQ(text[0].unicode(), f.zeichen) << std::hex << int(f.byte);
        EXPECT_EQ(text_zu_ansi(text), QByteArray(1, char(f.byte))) << std::hex << int(f.byte);
    }
}

TEST(Ansi, EveryByteSurvivesTheRoundTrip)
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle.append(char(b));
    // Behind ASCII, so the conversion does not take its pure-ASCII shortcut.
    const QByteArray mit_vorspann = QByteArray("Text ") + alle;
    EXPECT_EQ(text_zu_ansi(ansi_zu_text(alle)), alle);
    EXPECT_EQ(text_zu_ansi(ansi_zu_text(mit_vorspann)), mit_vorspann);
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    struct Fall {
        QString text;
        QByteArray bytes;
    };
    const Fall faelle[] = {
        {QString(), QByteArray()},
        {QStringLiteral("Maßstab 1:100"), QByteArray("Ma\xDF" "stab 1:100")},
        {QStringLiteral("Preis 5 €"), QByteArray("Preis 5 \x80")},
        {QStringLiteral("łódź"), QByteArray("?\xF3" "d?")},
        {QStringLiteral("α=90°"), QByteArray("?=90\xB0")},
        {QString::fromUtf8("a\xF0\x9F\x98\x80" "b"), QByteArray("a?b")},  // one character, two UTF-16 units
        {QString(QChar(0xD800)) + QLatin1Char('x'), QByteArray("?x")},   // lone surrogate
        {QStringLiteral("\u2122\u0152\u0178"), QByteArray("\x99\x8C\x9F")},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(text_zu_ansi(f.text), f.bytes) << f.text.toStdString();
}

} // namespace
