// Writers of raster pictures onto any QIODevice (a file being written, or memory for a
// preview): BMP with 24, 8, 4 or 1 bits, GIF, JPEG, PNG and 24-bit TIFF. Each takes a picture
// of any QImage format; transparency is ignored. A writer returns false when the device
// refuses bytes or the library fails (also for lack of memory); what it wrote until then is
// left to the caller to throw away.
#pragma once

#include <QImage>

class QIODevice;

// The picture as palette indexes (Format_Indexed8) of at most farben (2..256) colours. A
// picture of no more colours keeps them exactly, in the order met; otherwise libimagequant
// chooses the palette and dithers. A null picture when memory runs out.
QImage palettenbild(const QImage &bild, int farben);
// Black and white: luma (77 R + 151 G + 28 B) div 256 below 128 is black. Indexes into the
// palette black (0), white (1).
QImage schwarzweissbild(const QImage &bild);

// dpi, where a writer takes it, is the resolution the file states (pixels per inch; 0 or less:
// none stated). GIF has no field for it.
//
// bits 24: BGR pixels; 8 and 4: palette of the picture's colours (palettenbild); 1: black and
// white (schwarzweissbild). Rows bottom-up, each padded to four bytes.
bool bmp_schreiben(QIODevice &ziel, const QImage &bild, int bits, double dpi = 0);
// 8-bit RGB; stufe is zlib's compression level 0..9.
bool png_schreiben(QIODevice &ziel, const QImage &bild, int stufe, double dpi = 0);
// Baseline JPEG of quality 1..100; grau writes one luminance component. The JFIF density holds
// whole dots per inch from 1 to 65535.
bool jpeg_schreiben(QIODevice &ziel, const QImage &bild, int qualitaet, bool grau, double dpi = 0);
// One image of at most 256 colours (palettenbild), no transparent colour.
bool gif_schreiben(QIODevice &ziel, const QImage &bild);
// 8-bit RGB, LZW-compressed strips.
bool tiff_schreiben(QIODevice &ziel, const QImage &bild, double dpi = 0);
