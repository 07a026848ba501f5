// libFuzzer target of the text editor's file readers: any bytes as RTF and as plain text.
// Findings are crashes and sanitizer reports, a hang, a paragraph whose attribute values do not
// match its characters, more paragraphs than asked for, and RTF we write from what was read
// that does not read back the same.
#include "properties/textdateien.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void pruefen(bool gut, const TFormattext &text, int maximum, const char *leser)
{
    if (!gut)
        return;
    if (text.empty() || int(text.size()) > maximum) {
        std::fprintf(stderr, "Befund (%s): %zu Absätze\n", leser, text.size());
        std::abort();
    }
    for (const TFormatabsatz &a : text)
        if (a.werte.size() != size_t(a.text.size())) {
            std::fprintf(stderr, "Befund (%s): Werte passen nicht zu den Zeichen\n", leser);
            std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    constexpr int maximum = 255;
    TFormattext text;
    QString fehler;
    bool gut = rtf_lesen(bytes, text, fehler, maximum);
    pruefen(gut, text, maximum, "RTF");
    if (gut) {
        TFormattext zurueck;
        QString fehler2;
        bool abgeschnitten = false;
        if (!rtf_lesen(rtf_schreiben(text, QStringLiteral("Arial"), 10), zurueck, fehler2, maximum + 1,
                       &abgeschnitten) ||
            zurueck != text) {
            std::fprintf(stderr, "Befund: geschriebenes RTF liest sich anders\n");
            std::abort();
        }
    }
    gut = textdatei_lesen(bytes, text, fehler, maximum);
    pruefen(gut, text, maximum, "Text");
    gut = formattext_lesen(bytes, text, fehler, maximum);
    pruefen(gut, text, maximum, "Datei");
    return 0;
}
