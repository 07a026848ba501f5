// Zoom and scroll: the routines that change the view transform (pixelgroesse, ansichtlinks,
// ansichtoben) and keep the scroll bars in step. The running command's points, point list and
// lengths are held in surface pixels; every routine here carries them over to the new view.
#pragma once

#include <cstdint>
#include <functional>

class QObject;

// One zoom step (not the square root of two).
constexpr double zoomschritt = 1.414;

// The last mouse position on the drawing surface, pixels.
extern int32_t letztemausx, letztemausy;
// 1 while the extents of the drawing are computed for the view (endless guide lines keep their end points).
extern uint8_t ausdehnungsberechnung;

// One step in or out about the view centre.
void vergroessern(QObject *Sender);
void verkleinern(QObject *Sender);
// In or out by the factor about the drawing point under the screen cursor; the cursor then
// moves to the surface centre.
void cursorvergroessern(QObject *Sender, double faktor);
void cursorverkleinern(QObject *Sender, double faktor);
// Fits the rectangle (drawing units, any two opposite corners) into the surface.
void ausschnitt_setzen(double x1, double y1, double x2, double y2);
// The whole sheet with 15 units of margin left and right, 10 above and below.
void gesamtesblattzeigen();
// Fits the rectangle that rechteck gives (false: none, the view stays) into the surface as
// ausschnitt_setzen does, the running command's points and lengths carried over however
// rechteck changes the selection meanwhile.
void ausdehnung_einpassen(const std::function<bool(double &, double &, double &, double &)> &rechteck);
// Scroll bars from the transform, then a full repaint unless a stored view is recalled.
void rollbalken_setzen(QObject *Sender);
// 1 while rollbalken_setzen writes the scroll bars: their change handlers do nothing.
extern uint8_t rollbalkensperre;
// Multiplies the fence points 1..zaunpunktanzahl by the factor.
void zaunpunkte_skalieren(float faktor);
