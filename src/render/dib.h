// Device-independent bitmaps as metafiles and the clipboard carry them: an info header
// (40 bytes or more) or a core header (12 bytes), a colour table for up to 8 bits per pixel,
// then the rows, bottom-up unless the height is negative.
#pragma once

#include "kernel/bildspeicher.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

// The most pixels a decoded bitmap may have.
constexpr int64_t dib_hoechstpixel = bild_hoechstpixel;

// Decodes a bitmap whose header and colour table are kopf (kopflaenge bytes) and whose rows are
// bits (bitlaenge bytes). Uncompressed and bit-field pictures of 1, 4, 8, 16, 24 and 32 bits per
// pixel are read; with alpha the fourth byte of 32-bit pixels is their (premultiplied) opacity.
// False, with a null picture, for anything else: other compressions, sizes beyond
// dib_hoechstpixel, rows the bytes do not hold.
bool dib_lesen(const uchar *kopf, size_t kopflaenge, const uchar *bits, size_t bitlaenge,
               QImage &bild, bool alpha = false);
// The same for a packed bitmap: header, colour table and rows one after the other.
bool dib_lesen(const uchar *daten, size_t laenge, QImage &bild, bool alpha = false);
