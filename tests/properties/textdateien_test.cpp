// The editor's files: our RTF subset and plain text, written and read back, hand-made
// fixtures, an outside reader, and damaged or hostile files.
#include "platform/ansi.h"
#include "properties/textdateien.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

// Lets gtest print QString values as quoted UTF-8 in failure messages instead of raw bytes. It is
// found by argument lookup because QString lives in the global namespace.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Pads or cuts the format values to one per character by repeating the last given value, or 0 if
// none is given. For example, "abc" with {1} becomes {1,1,1}.
TFormatabsatz absatz(const QString &text, std::vector<uint8_t> werte = {})
{
    TFormatabsatz a;
    a.text = text;
    a.werte = werte;
    a.werte.resize(size_t(text.size()), werte.empty() ? 0 : werte.back());
    return a;
}

// Flattens paragraphs into one string such as "[ab|1,0,]", so a single EXPECT_EQ compares both
// text and values and prints a readable difference.
QString beschreibung(const TFormattext &t)
{
    QString s;
    for (const TFormatabsatz &a : t) {
        s += QLatin1Char('[') + a.text + QLatin1Char('|');
        for (uint8_t w : a.werte)
            s += QString::number(w) + QLatin1Char(',');
        s += QLatin1Char(']');
    }
    return s;
}

// Fails the test if reading does not succeed, printing the reader's message, and still returns
// what was read.
TFormattext lesen(const QByteArray &rtf, QString *fehler = nullptr)
{
    TFormattext t;
    QString f;
    EXPECT_TRUE(rtf_lesen(rtf, t, f)) << f.toStdString();
    if (fehler)
        *fehler = f;
    return t;
}

TEST(Rtf, OurFilesReadBackIdentical)
{
    // Every value the editor can give (raised and lowered exclude each other there).
    TFormatabsatz alle;
    // Of the 128 values, the 32 with both bit 32 (raised) and bit 64 (lowered) set are skipped,
    // leaving 96 characters that cycle through a to z.
    for (int w = 0; w < 128; ++w) {
        if ((w & 96) == 96)
            continue;
        alle.text += QChar(u'a' + w % 26);
        alle.werte.push_back(uint8_t(w));
    }
    const std::vector<TFormattext> faelle = {
        {absatz(QStringLiteral("Hallo"))},
        {alle},
        {absatz(QStringLiteral("Klammern { } und \\ Strich")),
         absatz(QStringLiteral("Größe € ° ± ½ µ ß ‰ ™"), {1, 2, 4, 8, 16, 32, 64})},
        {absatz(QString()), absatz(QStringLiteral("nach leerer Zeile")), absatz(QString())},
        {absatz(QStringLiteral("Ω außerhalb"), {5})},
        {absatz(QString())},
    };
    for (const TFormattext &text : faelle) {
        const QByteArray rtf = rtf_schreiben(text, QStringLiteral("Arial"), 10);
        EXPECT_EQ(beschreibung(lesen(rtf)), beschreibung(text)) << rtf.toStdString();
    }
}

TEST(Rtf, HandMadeFixtures)
{
    // Nested groups keep and give back their formats.
    EXPECT_EQ(beschreibung(lesen("{\\rtf1 a{\\b b{\\i c}d}e}")),
              beschreibung({absatz(QStringLiteral("abcde"), {0, 1, 3, 1, 0})}));
    // Unicode with its fallback characters, and Windows-1252 bytes.
    EXPECT_EQ(lesen("{\\rtf1 \\u8364?x\\uc2\\u228\\'e4\\'e4y\\uc0\\u246 z\\'e4}")[0].text,
              QStringLiteral("€xäyözä"));
    EXPECT_EQ(lesen("{\\rtf1 \\u-3913?}")[0].text, QString(QChar(0xF0B7)));
    // Skipped destinations leave no text.
    EXPECT_EQ(lesen("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\stylesheet{\\s0 Normal;}}"
                    "{\\info{\\title Titel}{\\author A}}{\\*\\generator Gen 1.0;}"
                    "{\\pict\\wmetafile8 0102ff}{\\object\\objemb{\\*\\objdata 01}}Text}")[0]
                  .text,
              QStringLiteral("Text"));
    // Lines, tabs, plain, the raised and lowered forms and the backgrounds.
    const TFormattext t = lesen("{\\rtf1{\\colortbl;\\red255\\green255\\blue255;\\red255\\green255\\blue0;}"
                                "a\\tab b\\line\\b c\\plain d\\par\\super e\\nosupersub f\\dn g\\up0 h"
                                "\\sub i\\up j\\highlight1 k\\highlight2 l\\cb0 m\\chcbpat2 n\\plain\\ul o"
                                "\\ulnone p\\strike q\\strike0 r\\i s\\i0 t}");
    // \tab adds nothing, and \line ends a paragraph just like \par, so three paragraphs come out.
    // The values show the format bits: 1 bold, 2 italic, 4 underline, 8 strike, 16 background, 32
    // raised and 64 lowered. \highlight1 and \cb0 set no background here, while colour 2 does.
    // \plain clears every bit, including raised.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(beschreibung({t[0]}), beschreibung({absatz(QStringLiteral("ab"), {0, 0})}));
    EXPECT_EQ(beschreibung({t[1]}), beschreibung({absatz(QStringLiteral("cd"), {1, 0})}));
    EXPECT_EQ(beschreibung({t[2]}),
              beschreibung({absatz(QStringLiteral("efghijklmnopqrst"),
                                   {32, 0, 64, 0, 64, 32, 32, 48, 32, 48, 4, 0, 8, 0, 2, 0})}));
    // Escaped characters and the raw line ends of the file.
    EXPECT_EQ(lesen("{\\rtf1 \\{x\\}\\\\\r\ny\\~z}")[0].text, QStringLiteral("{x}\\y\u00A0z"));
}

TEST(Rtf, DamagedFilesGiveAMessageOrTheReadableText)
{
    // Unbalanced braces keep what can be read.
    EXPECT_EQ(lesen("{\\rtf1 abc")[0].text, QStringLiteral("abc"));
    // Text after the outermost group has closed is dropped. Leading stray closing braces leave a
    // single empty paragraph.
    EXPECT_EQ(lesen("{\\rtf1 abc}}}def{")[0].text, QStringLiteral("abc"));
    EXPECT_EQ(lesen("}}}{\\rtf1 x}")[0].text, QString());
    // Cut off in the middle of an escape.
    for (const char *ende : {"{\\rtf1 a\\", "{\\rtf1 a\\'", "{\\rtf1 a\\'e", "{\\rtf1 a\\u", "{\\rtf1 a\\u-",
                             "{\\rtf1 a\\bin99999999 x", "{\\rtf1 a{\\*"})
        EXPECT_EQ(lesen(ende)[0].text, QStringLiteral("a")) << ende;
    // NUL bytes and other control bytes are no text.
    EXPECT_EQ(lesen(QByteArray("{\\rtf1 a\0b\x01" "c}", 12))[0].text, QStringLiteral("abc"));

    struct Fall {
        QByteArray daten;
        const char *erwartet;
    };
    const Fall faelle[] = {
        {QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "x", "200"},
        {QByteArray("{\\rtf1 \\") + QByteArray(40, 'a') + " x}", "32"},
        {"{\\rtf1 \\b12345678901 x}", "Zahl"},
        {"{\\rtf1 \\b9999999999 x}", "Zahl"},
        {QByteArray("{\\rtf1 ") + QByteArray(16 * 1024 * 1024, 'x') + "}", "4 MB"},
    };
    // Each case must fail within five seconds, leave no partial paragraphs behind and name the
    // fragment in its message: a deep nesting, an over-long control word, parameters too big for
    // an int, and a body over the size limit.
    for (const Fall &f : faelle) {
        TFormattext t;
        QString fehler;
        const auto anfang = std::chrono::steady_clock::now();
        EXPECT_FALSE(rtf_lesen(f.daten, t, fehler));
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(5));
        EXPECT_TRUE(fehler.contains(QLatin1String(f.erwartet))) << fehler.toStdString();
        EXPECT_TRUE(t.empty());
    }
}

TEST(Rtf, ReadingStopsAtTheLineLimit)
{
    QByteArray rtf("{\\rtf1 ");
    for (int k = 0; k < 300; ++k)
        rtf += "Zeile " + QByteArray::number(k) + "\\par\r\n";
    rtf += "}";
    TFormattext t;
    QString fehler;
    bool abgeschnitten = false;
    // Reading keeps the first 255 paragraphs, so the last one kept is "Zeile 254", numbered from
    // 0, and the cut is reported.
    ASSERT_TRUE(rtf_lesen(rtf, t, fehler, 255, &abgeschnitten));
    EXPECT_TRUE(abgeschnitten);
    ASSERT_EQ(t.size(), 255u);
    EXPECT_EQ(t.back().text, QStringLiteral("Zeile 254"));
    // Exactly as many lines as allowed is no cut.
    TFormattext genau(255, absatz(QStringLiteral("z")));
    ASSERT_TRUE(rtf_lesen(rtf_schreiben(genau, QStringLiteral("Arial"), 10), t, fehler, 255, &abgeschnitten));
    EXPECT_FALSE(abgeschnitten);
    EXPECT_EQ(t.size(), 255u);
}

TEST(Rtf, AnOutsideReaderReadsWhatWeWrite)
{
    // unrtf is an external converter. Without it the test is skipped rather than failed, and its
    // run is given at most 20 seconds.
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("probe.rtf"));
    const TFormattext text = {absatz(QStringLiteral("Fett"), {1}), absatz(QStringLiteral("Größe € 5"), {0}),
                              absatz(QStringLiteral("hinterlegt"), {16}), absatz(QStringLiteral("hoch"), {32}),
                              absatz(QStringLiteral("schräg"), {2}), absatz(QStringLiteral("Klammer {x}"), {4})};
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rtf_schreiben(text, QStringLiteral("Arial"), 10));
    f.close();
    QProcess p;
    p.start(unrtf, {QStringLiteral("--html"), datei});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The HTML must show bold, the encoded umlauts and euro, the background value 16 as #c0c0c0,
    // raised text as sup, italic and underline. The braces must stay literal text.
    for (const char *teil : {"<b>Fett", "Gr&ouml;&szlig;e &euro; 5", "background:#c0c0c0", "<sup>hoch",
                             "<i>schr&auml;g", "<u>Klammer {x}"})
        EXPECT_TRUE(html.contains(QLatin1String(teil))) << teil << "\n" << html.toStdString();
}

TEST(Textdatei, ReadsUtf8OrWindows1252AndWritesWindows1252)
{
    struct Fall {
        QByteArray daten;
        QStringList zeilen;
    };
    // The cases cover UTF-8 with and without a byte order mark, a trailing line feed that adds no
    // line, and invalid UTF-8 read as Windows-1252 (0x80 becoming €) with a lone CR as line end.
    // They also cover dropped tabs and NULs, kept empty lines, and empty input giving one empty
    // line.
    const Fall faelle[] = {
        {"\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\nzwei", {QStringLiteral("Grüße"), QStringLiteral("zwei")}},
        {"Gr\xC3\xBC\xC3\x9F" "e\nzwei\n", {QStringLiteral("Grüße"), QStringLiteral("zwei")}},
        {"Gr\xFC\xDF" "e \x80\rzwei", {QStringLiteral("Grüße €"), QStringLiteral("zwei")}},
        {"a\tb\r\n\r\nc", {QStringLiteral("ab"), QString(), QStringLiteral("c")}},
        {"", {QString()}},
        {"nur ASCII", {QStringLiteral("nur ASCII")}},
        {QByteArray("a\0b", 3), {QStringLiteral("ab")}},
    };
    for (const Fall &f : faelle) {
        TFormattext t;
        QString fehler;
        ASSERT_TRUE(textdatei_lesen(f.daten, t, fehler));
        QStringList zeilen;
        for (const TFormatabsatz &a : t) {
            zeilen << a.text;
            EXPECT_EQ(a.werte.size(), size_t(a.text.size()));
        }
        EXPECT_EQ(zeilen, f.zeilen) << f.daten.toStdString();
    }
    // Writing gives Windows-1252 with CRLF after every line, the last one included, and loses the
    // format values. Ω has no Windows-1252 byte and becomes "?". The trailing CRLF adds no fourth
    // line when read back.
    const TFormattext text = {absatz(QStringLiteral("Grüße €"), {1}), absatz(QString()), absatz(QStringLiteral("Ω"))};
    EXPECT_EQ(textdatei_schreiben(text), QByteArray("Gr\xFC\xDF" "e \x80\r\n\r\n?\r\n"));
    TFormattext zurueck;
    QString fehler;
    ASSERT_TRUE(textdatei_lesen(textdatei_schreiben(text), zurueck, fehler));
    EXPECT_EQ(zurueck.size(), 3u);
    EXPECT_EQ(zurueck[0].text, QStringLiteral("Grüße €"));

    // One byte over textdateigrenze is refused with a message naming the 4 MB limit.
    EXPECT_FALSE(textdatei_lesen(QByteArray(textdateigrenze + 1, 'x'), zurueck, fehler));
    EXPECT_TRUE(fehler.contains(QLatin1String("4 MB")));
}

TEST(Textdatei, RtfIsToldApartByItsStart)
{
    TFormattext t;
    QString fehler;
    // Leading whitespace and line ends before "{\rtf1" still count as RTF. Braces without that
    // header are read as plain text, character for character.
    ASSERT_TRUE(formattext_lesen("  \r\n{\\rtf1 {\\b x}}", t, fehler));
    EXPECT_EQ(t[0].werte, std::vector<uint8_t>{1});
    ASSERT_TRUE(formattext_lesen("{\\b x}", t, fehler));
    EXPECT_EQ(t[0].text, QStringLiteral("{\\b x}"));
}

} // namespace
