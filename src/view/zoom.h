// Zoom and scroll: the routines that change the view transform (pixelgroesse, ansichtlinks,
// ansichtoben) and keep the scroll bars in step. The running command's points, point list and
// lengths are held in surface pixels; every routine here carries them over to the new view.
#pragma once

#include <cstdint>
#include <vector>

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
// The running command's view-dependent state, held in drawing units while the view changes.
struct TBefehlszustand {
    double punkte[8] = {};
    std::vector<double> listex, listey; // entries 1..n of the point list
    std::vector<double> pixelx, pixely; // the polygon points of the bitmap tools
    double abstand = 0, abstand2 = 0, radiusx = 0, radiusy = 0;
    // Tool 310 keeps points 1 and 3, the dimension point 4, abstand and the arc angles.
    bool winkelmass = false;
    double w_punkte[4] = {}, w_mass4[2] = {}, w_abstand = 0;
    float w_start = 0, w_ende = 0;
    uint16_t punktanzahl = 0;
};
// Fitting the view to the drawing's extents: the running command's state is taken first, as
// working out the extents changes the selection and may use the point list; after the
// rectangle is fitted (when gefunden; else the view stays) the command gets its state back.
TBefehlszustand ausdehnung_vormerken();
void ausdehnung_einpassen(const TBefehlszustand &z, bool gefunden, double x1, double y1, double x2,
                          double y2);
// Scroll bars from the transform, then a full repaint unless a stored view is recalled.
void rollbalken_setzen(QObject *Sender);
// 1 while rollbalken_setzen writes the scroll bars: their change handlers do nothing.
extern uint8_t rollbalkensperre;
// Multiplies the fence points 1..zaunpunktanzahl by the factor.
void zaunpunkte_skalieren(float faktor);
