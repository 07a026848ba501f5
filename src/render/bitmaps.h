// Drawing picture and metafile elements into their parallelograms.
#pragma once

#include "platform/canvas.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

// Bitmap or area fill i into the parallelogram of three corners (device pixels).
void bitmap_zeichnen(TCanvas &canvas, int32_t i, double x1, double y1, double x2, double y2,
                     double x3, double y3, QImage &bild, uint8_t transparent,
                     TColor transparentfarbe);
// Metafile i into the parallelogram of three corners (device pixels).
void metafile_zeichnen(TCanvas &canvas, int32_t i, double x1, double y1, double x2, double y2,
                       double x3, double y3, const QByteArray &daten);
