/*
 * Rewraps flowing text through the shared text-line buffers. The record's lines are copied in from
 * index 1, wrapped with height, font and line width, and copied back. Lines beyond the new count
 * are cleared.
 */
#include "render/textbearbeitung.h"

#include "kernel/global.h"
#include "kernel/objektdaten.h"
#include "render/textzustand.h"

#include <algorithm>

uint8_t texteingabeaktiv = 0;

void fliesstext_umbrechen(int32_t hoehe, const QString &schrift, int32_t zeilenbreite,
                          int32_t &zeilenanzahl)
{
    // The count is clamped before it is narrowed to a byte, and zeilenanzahl returns whatever
    // count textschrift_setzen leaves.
    textzeilenanzahl = uint8_t(std::clamp(zeilenanzahl, 0, textzeilenmaximum));
    textzeilenbreite = zeilenbreite;
    textschrift_setzen(int16_t(std::clamp(hoehe, 0, 32767)), schrift);
    zeilenanzahl = textzeilenanzahl;
}

void fliesstext_neu_setzen(Tfliestextdaten &f, int32_t hoehe, int32_t zeilenbreite,
                           const QString &stilziffer)
{
    int32_t anzahl = std::min<int32_t>(f.zeilenzahl, 255);
    for (int32_t k = 1; k <= anzahl; ++k) {
        textzeilen[size_t(k)] = f.zeilen[size_t(k)];
        // With a style digit, each line's format is that digit repeated once per character, e.g.
        // "3" over "abc" gives "333".
        textformatzeilen[size_t(k)] =
            stilziffer.isEmpty() ? f.formatzeilen[size_t(k)]
                                 : stilziffer.repeated(f.zeilen[size_t(k)].size());
    }
    fliesstext_umbrechen(hoehe, f.schrift, zeilenbreite, anzahl);
    anzahl = std::clamp<int32_t>(anzahl, 0, 255);
    for (int32_t k = 1; k <= anzahl; ++k) {
        f.zeilen[size_t(k)] = textzeilen[size_t(k)];
        f.formatzeilen[size_t(k)] = textformatzeilen[size_t(k)];
    }
    // Old lines past the new count are cleared, up to index 255.
    for (int32_t k = anzahl + 1; k <= f.zeilenzahl && k < 256; ++k) {
        f.zeilen[size_t(k)].clear();
        f.formatzeilen[size_t(k)].clear();
    }
    f.zeilenzahl = uint8_t(anzahl);
}
