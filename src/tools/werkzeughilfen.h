// What the drawing-tool families share beside the XOR primitives of view/gummiband.h: the
// painter and preview frames of the tool-family protocol, the keyboard-panel path of a click,
// and the constructions several families build alike (rectangle corners in a turned coordinate
// system, the regular polygon, the ellipse radii). Points are surface pixels.
#pragma once

#include "platform/canvas.h"
#include "view/gummiband.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// True while a rubber band is on the screen (gummibandx/gummibandy not both negative).
bool gummiband_gezeichnet();
// Whether the control of the main form is shown.
bool bedienelement_sichtbar(const char *name);

// An ellipse or arc through the renderer in its preview manner (the canvas's pen).
void bogen_vorschau(TCanvas &c, double cx, double cy, double rx, double ry, float start,
                    float ende, float drehung);

// Circle through three points (surface pixels) into kreismittex, kreismittey and abstand,
// nothing for three points on one vertical or one horizontal line; with the surface's
// current pen the rubber band of the three-point tools: the circle (tools 15 and 30) or the
// arc from point 1 through point 2 to point 3, with its radii (tool 31) or chord (tool 38).
// Nothing is drawn while a point is typed.
void dreipunktkreis(double x1, double y1, double x2, double y2, double x3, double y3);

// The point at distance d from (x, y) in direction w (degrees, counter-clockwise on screen).
void richtungspunkt(double x, double y, float w, double d, double &px, double &py);
// Where the line through (ax, ay) with direction wa meets the line through (bx, by) with
// direction wb.
void achsenschnitt(double ax, double ay, float wa, double bx, double by, float wb, double &x,
                   double &y);
// The corners of the rectangle over point 1 and (x2, y2), upright in the user coordinate
// system: written into point 3 (beside point 1 along the x axis) and point 4.
void rechteckecken(double x2, double y2);
// The n vertices of the regular polygon round point 1 through (x2, y2) (on the inscribed
// circle with innenkreis), n + 1 points with the first repeated; radiusx, radiusy, abstand
// become the circumradius, bogenstartwinkel and bogenendwinkel the angle step.
void vieleckecken(int n, bool innenkreis, double x2, double y2, std::vector<double> &xs,
                  std::vector<double> &ys);
// radiusx and radiusy of the ellipse round point 1 whose box corner is (x2, y2), upright in
// the user coordinate system.
void ellipsenradien(double x2, double y2);
// The radius of a circle round point 1 through point 2, as the circle's preview takes it. A
// click takes it again from its own point: no preview may have seen that point (a click
// without a move, or one while the cross-hair waits for the repaint after an activation).
void kreisradius_vom_punkt2();

// The click flag of phase n (klickaktiv1..5) and the point of phase n (1..4).
uint8_t &klickaktiv(int n);
void punkt_von(int n, double &x, double &y);

// The keyboard-panel path of a click of phase n: with the coordinate panel open and the
// phase's first edit shown, the click only becomes the panel's reference (reference cross,
// status line, the phase's click flag, the panel adapted, the edit focused). True then.
bool panelpfad(int n);
// Step 4 of a preview: the cursor is held to the surface; on or beyond its inner border the
// rubber band counts as not drawn and the cursor is freed. False then.
bool cursor_im_bereich();

// A figure drawn with XOR at the pixel (x, y).
using TFigurzeichner = void (*)(TCanvas &, double, double);
// A painter: the cross-hair and the figure at the remembered position; nothing when none is
// drawn.
void gummiband_malen(TFigurzeichner zeichner);
// Steps 3 to 5 of a preview of phases 2 to 4: erase, hold the cursor, draw at (x, y), status.
void gummiband_verschieben(TFigurzeichner zeichner, double x, double y);
// The common start of a click handler of phases 2 to 4: the click flag cleared, the rubber
// band erased by the painter, phase 1, copy mode.
void klick_beginnen(int n, void (*maler)());
// Continues with phase n: XOR state, no rubber band drawn.
void weiter_zu_phase(int n);
// A preview of phase 1: the cursor snapped into point 1, the status line, the cross-hair moved
// by the painter. On the surface's border the cross-hair goes, unless felder_halten and an edit
// of the coordinate panel's first point has the focus.
void fadenkreuz_vorschau(void (*maler)(), int32_t X, int32_t Y, bool felder_halten);
// The end of an abort: phase 1, no rubber band, the cursor freed, the coordinate panel's click
// flags cleared and the panel adapted when it is shown.
void abbruch_beenden();
// Calls the painter of the current phase (1..4), which erases what it drew.
void maler_der_phase(void (*maler1)(), void (*maler2)(), void (*maler3)(), void (*maler4)());
// Stamps the new element with the current undo step and draws it at once.
void stempeln_und_zeichnen(int32_t i, uint8_t blit = 1);

// Whether the running tool code is one of the codes.
bool code_ist(std::initializer_list<int> codes);
// Keeps colour, pen, style, active layer and sub-layer and puts them back when it goes: a tool
// that creates elements in a picked element's attributes.
class TZeichenattributsicherung {
public:
    TZeichenattributsicherung();
    ~TZeichenattributsicherung();
    TZeichenattributsicherung(const TZeichenattributsicherung &) = delete;
    TZeichenattributsicherung &operator=(const TZeichenattributsicherung &) = delete;
    // The element's colour, pen, style, layer and sub-layer become current.
    static void uebernehmen(int32_t i);

private:
    int32_t farbe_;
    uint8_t stift_;
    int16_t stil_;
    uint8_t ebene_, unterebene_;
};
