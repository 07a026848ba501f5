/*
 * Builds the shared font description and measures formatted text. schrift_setzen fills
 * textlogfont. laeufe_messen cuts a line into runs of equal attribute value, sets each run's font
 * through schrift_setzen and sums the canvas widths. formattextbreite measures one line of
 * textzeilen this way at an enlarged height, scales the sum back and restores the canvas font.
 */
#include "render/textfunktionen.h"

#include "kernel/global.h"
#include "kernel/fensterzustand.h"
#include "platform/rundung.h"
#include "render/textzustand.h"

#include <cmath>
#include <numbers>

TLogFont textlogfont;

void schrift_setzen(int32_t hoehe, int32_t breite, int32_t escapement, uint8_t fett, uint8_t kursiv,
                    uint8_t unterstrichen, uint8_t durchgestrichen, const QString &schrift)
{
    TLogFont &f = textlogfont;
    // A negative height asks for the character height rather than the cell height, as in LOGFONT.
    f.lfHeight = -hoehe;
    f.lfWidth = breite;
    f.lfEscapement = escapement;
    f.lfOrientation = escapement;
    f.lfWeight = fett == 1 ? FW_BOLD : FW_NORMAL;
    f.lfItalic = kursiv == 1 ? 1 : 0;
    f.lfUnderline = unterstrichen == 1 ? 1 : 0;
    f.lfStrikeOut = durchgestrichen == 1 ? 1 : 0;
    f.lfCharSet = 0;
    f.lfOutPrecision = 0;
    f.lfClipPrecision = 2;
    f.lfQuality = 2;
    f.lfPitchAndFamily = 2;
    f.lfFaceName = schrift.left(31);
    beschaeftigt = 0;
}

double laeufe_messen(TCanvas &canvas, QStringView text, QStringView format, int32_t hoehe,
                     int32_t escapement, const QString &schrift)
{
    static QString lauf; // kept, so that measuring allocates nothing per run
    // Positions beyond the end of the format string count as plain (0).
    const auto wert_an = [&](qsizetype k) {
        return k < format.size() ? formatzifferwert(format[k]) : uint8_t(0);
    };
    double summe = 0;
    const qsizetype n = text.size();
    qsizetype anfang = 0;
    while (anfang < n) {
        const uint8_t wert = wert_an(anfang);
        lauf.resize(0);
        qsizetype ende = anfang;
        // A run ends where the value changes. A carriage return is left out of the measured text
        // but does not end the run. Example: text "ab\rc" with format "1100" measures "ab" bold,
        // then "c" plain.
        for (; ende < n && wert_an(ende) == wert; ++ende)
            if (text[ende] != QChar(u'\r'))
                lauf.append(text[ende]);
        if (!lauf.isEmpty()) {
            // Bits 16 and above do not change the font.
            schrift_setzen(hoehe, 0, escapement, wert & 1, (wert >> 1) & 1, (wert >> 2) & 1,
                           (wert >> 3) & 1, schrift);
            canvas.Font.Assign(textlogfont);
            summe += canvas.TextWidth(lauf);
        }
        anfang = ende;
    }
    return summe;
}

int32_t formattextbreite(TCanvas &canvas, int zeile, int32_t escapement, int32_t hoehe,
                         const QString &schrift)
{
    if (zeile < 1 || zeile >= int(textzeilen.size()))
        return 0;
    const QString &text = textzeilen[size_t(zeile)];
    if (text.isEmpty())
        return 0;
    // A font 20 times as high measures finer than the platform's whole-pixel advances; at high
    // zoom that would ask for fonts of many thousand pixels, so the size stops at 2000.
    int64_t messhoehe = int64_t(hoehe) * 20;
    if (messhoehe > 2000)
        messhoehe = 2000;
    // Example: hoehe 12 measures at 240 and divides by 20. hoehe 150 would ask for 3000, is held
    // at 2000 and divides by 13.33. A height of 0 or less keeps the divisor 20.
    const double teiler = hoehe > 0 ? double(messhoehe) / double(hoehe) : 20.0;
    const TFont vorher = canvas.Font;
    const double summe = laeufe_messen(canvas, text, textformatzeilen[size_t(zeile)],
                                       int32_t(messhoehe), escapement, schrift);
    canvas.Font = vorher;
    return int32_t(Round(summe / teiler));
}
