// Visibility and culling: whether an element belongs on a canvas at all, and whether its
// converted points can touch the target.
#pragma once

#include <cstdint>
#include <functional>

class TCanvas;


// True when element i is to be drawn on the canvas (live, selection-only targets, export of
// one layer, groups, layer and sub-layer, kind switches, a selection overriding them).
// ebene receives the element's layer on the paths that read it. Group markers change the
// group state (gruppentiefe, gruppesichtbar), so a range must be asked in ascending order;
// objekte_zeichnen resets that state.
bool objektsichtbar(const TCanvas *canvas, int32_t i, uint8_t &ebene);

// transparenzsichtbar := 1 when an element drawn on the canvas is transparent.
void transparenz_pruefen(TCanvas *canvas);

// Culling tests; coordinates in device pixels, the window from (links, oben) to
// (rechts, unten).
bool strecke_sichtbar(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1,
                      double y1, double x2, double y2);
bool gruppenrahmen_sichtbar(int32_t links, int32_t oben, int32_t rechts, int32_t unten,
                            double x1, double y1, double x2, double y2);
bool kreis_sichtbar(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double cx,
                    double cy, double rx, double ry);
// Over the first anzahl points of the point list.
bool polygon_sichtbar(int32_t anzahl, int32_t links, int32_t oben, int32_t rechts,
                      int32_t unten);
bool bezier_sichtbar(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1,
                     double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4);
// Whether the parallelogram of a picture lies outside the rectangle: corners 1, 2, 3 of the
// picture (top-left, top-right, bottom-left) and the corner opposite corner 1. Mode 1 by the
// bounding test (all corners beyond one side), any other mode by the intersection of the
// two regions.
bool viereck_ausserhalb(uint8_t modus, double links, double oben, double rechts, double unten,
                        double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4);
