// The seven bitmap tools (codes 450 to 456), the family "bitmap" of the input dispatch: fit a
// picture (or metafile) to two pairs of points, crop it to a parallelogram, mirror it, turn its
// content straight, paint a polygon into its mask, crop it to a polygon. Each completed input
// is one undo step; clicks that find no picture change nothing.
#pragma once

#include <QImage>
#include <QPolygon>

#include <array>
#include <cstdint>

class QObject;

// The metafile tool 450 found instead of a bitmap; 0 = none.
extern int32_t auswahlmetafile;
// The picked element's corners in drawing units: x1, y1, x2, y2, x3, y3.
extern std::array<double, 6> werkzeugecken;
// At most this many polygon points are taken.
constexpr int32_t pixelpunkthoechstzahl = 32767;

void bitmapklick1(QObject *Sender, int32_t x, int32_t y);
void bitmapklick2(QObject *Sender, int32_t x, int32_t y);
void bitmapklick3(QObject *Sender, int32_t x, int32_t y);
void bitmapklick4(QObject *Sender, int32_t x, int32_t y);
void bitmapvorschau1(QObject *Sender, int32_t x, int32_t y);
void bitmapvorschau2(QObject *Sender, int32_t x, int32_t y);
void bitmapvorschau3(QObject *Sender, int32_t x, int32_t y);
void bitmapvorschau4(QObject *Sender, int32_t x, int32_t y);
// Erase the rubber band of the phase (draw it again at its last place).
void bitmapvorschau1_loeschen();
void bitmapvorschau2_loeschen();
void bitmapvorschau3_loeschen();
void bitmapvorschau4_loeschen();
// Right click, Esc, abort: the polygon tools apply their polygon, the others cancel.
void bitmapabbruch();
// Enters the routines into the input dispatch.
void bitmapwerkzeuge_einrichten();

// The picture position (column, row) of a drawing point in the picture of the corners e and
// size w x h: its place in the parallelogram's own coordinates, in pixels, rounded and kept
// within 0..w and 0..h, so that points beyond an edge land on that edge.
void bildposition(const std::array<double, 6> &e, int w, int h, double x, double y, int &spalte, int &zeile);

// The pixel rules of the tools, on pictures in 24 bits (masks: grey, 255 opaque).
// The content turned by a degrees about the centre inside the unchanged frame; what the turn
// uncovers is black.
QImage bildinhalt_drehen(const QImage &bild, double a);
// The grey of the masking tool at slider position p (0..20, 5 % a step).
int maskengrau(int p);
// The polygon filled with the grey v, no outline, into the mask.
void maske_fuellen(QImage &maske, const QPolygon &polygon, int v);
// The polygonal crop: outside the polygon transparent, inside the old mask's values (white
// without one).
QImage polygonmaske(const QImage *altemaske, const QSize &groesse, const QPolygon &polygon);
