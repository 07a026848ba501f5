// The small pick tools of the select family (codes 107, 130..134, 139..142) and the drag of an
// edit point (606). Their press, release, drag figure and abort are the routines
// werkzeug_mausunten .. werkzeug_abbrechen of editing/auswahlwerkzeug.h.
#pragma once

#include <cstdint>
#include <vector>

class QImage;

// The view before the last zoom frame, for going back to it.
extern double vorherigepixelgroesse, vorherigeansichtlinks, vorherigeansichtoben;

// Tool 141: the closed region under the surface pixel (X, Y), rendered anew off the screen
// (at twice the resolution with "Füllen mit doppelter Genauigkeit"), becomes an area fill in
// the fill colour, one undo step. Nothing when the pixel has the fill colour already.
void flaeche_fuellen(int32_t X, int32_t Y);
// The same for a surface of b × h pixels at the factor q (1 or 2).
void flaeche_fuellen_bei(int32_t b, int32_t h, int q, int32_t X, int32_t Y);
// The pixels connected to (sx, sy) (4-neighbourhood) that have its colour, as a mask of the
// picture's size (1 = in), with their bounding box.
void flutfuellung(const QImage &bild, int32_t sx, int32_t sy, std::vector<uint8_t> &maske, int32_t &minx,
                  int32_t &miny, int32_t &maxx, int32_t &maxy);
