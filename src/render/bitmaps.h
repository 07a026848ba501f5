// Pictures and metafiles on the canvas: the drawing routines of bitmap, area-fill and metafile
// elements, the printer transfer of pictures, and the mixing of a picture through its mask.
// Coordinates are target pixels; a picture fills the parallelogram whose top-left corner is
// (x1, y1), top-right (x2, y2) and bottom-left (x3, y3).
#pragma once

#include "platform/canvas.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

// 1 while the bitmap information dialog mixes a masked picture into its own image; drawing
// into a back buffer clears it.
extern uint8_t bitmapdialogziel;

// Pictures go to a printer without large-bitmap support in tiles of at most this many pixels
// across.
constexpr int druckkachel = 128;

// Bitmap or area fill i (0 for a rastered print band) into the parallelogram. On the screen a
// selected picture is tinted when more than it is selected, and a picture of an inactive layer
// is faded; the see-through colour (transparent = 1: the colour of the bottom-left pixel) or
// the mask shows what lies below. bild may be recoloured. transparentfarbe is not used.
void bitmap_zeichnen(TCanvas &canvas, int32_t i, double x1, double y1, double x2, double y2,
                     double x3, double y3, QImage &bild, uint8_t transparent,
                     TColor transparentfarbe);
// Metafile i into the parallelogram: played as vectors; tinted on the screen while selected.
// On the screen the picture played is kept per element and size, and laid down again while
// neither changes.
void metafile_zeichnen(TCanvas &canvas, int32_t i, double x1, double y1, double x2, double y2,
                       double x3, double y3, const QByteArray &daten);
// The whole picture stretched onto the rectangle of the printer's canvas.
void bitmap_drucken(const QImage &bild, int32_t links, int32_t oben, int32_t rechts, int32_t unten);
// Mixes the picture through the mask (its red value the opacity) into the canvas with its
// top-left at (x, y); a canvas on an image takes it column by column at x + 1 + k for x > 0 and
// at x + k otherwise, row r at y + r; per channel Round((a × picture + (255 − a) × target) / 256).
void bitmap_einblenden(TCanvas &canvas, int32_t x, int32_t y, const QImage &bild, const QImage &maske);
