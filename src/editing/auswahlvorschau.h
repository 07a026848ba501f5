// XOR previews of the select family on the drawing surface: the selected elements displaced or
// transformed (move, rotate, mirror, scale), the outline-only preview of large selections, the
// cursor mark of phase 1 and the drag feedback of phase 2. Every figure removes itself when it
// is drawn a second time with the same inputs; nothing here changes elements.
#pragma once

#include <cstdint>

class QObject;
class TCanvas;

// Inputs of the transform previews, drawing units (set by the transform panels and the mirror
// drag). The rotate panel keeps the negated angle of its field in drehwinkel.
extern double drehpunktx, drehpunkty;
extern float drehwinkel;
extern double verschiebungx, verschiebungy;
extern double skalierfixpunktx, skalierfixpunkty, skalierfaktorx, skalierfaktory;
extern double spiegelachsex1, spiegelachsey1, spiegelachsex2, spiegelachsey2;

// Every selected element (and, in a part move, every part-marked one) transformed by the
// running tool code (600 rotate, 601/602/610 mirror, 609 scale) and shifted by (dx, dy)
// pixels. While vorschaumessung is 1 it draws nothing and stops after 150 ms (the timing pass
// of the selection update).
void auswahlvorschau_zeichnen(double dx, double dy);
// The four edges of the selection extents, transformed by the running tool code (608: moved
// by verschiebungx/verschiebungy).
void auswahlumriss_zeichnen();

// Phase 1 of the select family: the snapped cursor mark (the cross-hair; the origin and
// reference markers for 132 and 134; nothing for 130). Erased by drawing it again.
void auswahl_mausbewegung(QObject *Sender, int32_t X, int32_t Y);
void zeigermarke_loeschen();
// Phase 2: the drag feedback of the tool code (frame, handle rectangle, moved selection,
// mirror axis) at the snapped point 2; erased by drawing it again at gummibandx/gummibandy.
void auswahl_mausziehen(QObject *Sender, int32_t X, int32_t Y);
void ziehvorschau_loeschen();

// The members of the element preview. Points in drawing units, shifts (dx, dy) in pixels.
void vorschaustrecke_zeichnen(double x1, double y1, double x2, double y2, double dx, double dy);
void vorschaubogen_zeichnen(double mx, double my, double rx, double ry, double start,
                            double ende, double drehung, double dx, double dy);
// Points 1..n of the point list (drawing units) as a closed outline.
void vorschaupolygon_zeichnen(int32_t n, double dx, double dy);
void vorschaubezier_zeichnen(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double dx, double dy);
// Points 1..n of the point list (drawing units) as the curve of a spline.
void vorschauspline_zeichnen(int32_t n, uint8_t splineart, double dx, double dy);
// The curve over points 1..n of the point list, already in pixels: the natural cubic spline
// through them (splineart ≠ 0) or the open uniform B-spline of order k.
void vorschaukurve_zeichnen(int32_t n, int32_t k, uint8_t splineart);
// Dimensions by sub-kind: 0..6 the dimension line, 7..9 the leader, 10 the two legs from the
// vertex (nx, ny), 11 the angle arc, 14 the arc-length arc.
void vorschaumassstrecke_zeichnen(double x1, double y1, double x2, double y2, double dx,
                                  double dy);
void vorschaumasszug_zeichnen(uint8_t unterart, double x1, double y1, double x2, double y2,
                              double x3, double y3, double x4, double y4, double dx, double dy);
void vorschaumassschenkel_zeichnen(double nx, double ny, double x1, double y1, double x2,
                                   double y2, double x3, double y3, double laenge, double dx,
                                   double dy);
void vorschauwinkelbogen_zeichnen(double x1, double y1, double x2, double y2, double x3,
                                  double y3, double x4, double y4, double dx, double dy);
void vorschaumassbogen_zeichnen(double x1, double y1, double x2, double y2, double x3,
                                double y3, double x4, double y4, double dx, double dy);
