// The colour palette of the two palette rows: entries 1..45 as Windows RGB values, and its
// palette files (".kdp": a length-prefixed "PAPAL", two filler bytes, a count byte and the
// colours as little-endian 32-bit values).
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

extern std::array<int32_t, 46> farbpalette;
// The 45 colours a new palette starts with.
extern const std::array<int32_t, 46> standardfarbpalette;

// The 189 bytes of a palette file holding all 45 entries.
QByteArray farbpalette_daten(const std::array<int32_t, 46> &palette);
// Reads a palette file's bytes into palette, whole or not at all: a count above 44 reads 45
// colours, entries beyond the count keep theirs. False with a German message for a wrong
// magic word or a file shorter than its count; palette is then unchanged.
bool farbpalette_lesen(const QByteArray &daten, std::array<int32_t, 46> &palette, QString &fehler);
// The message for a file that is no palette.
extern const QString keinepalettetext;
