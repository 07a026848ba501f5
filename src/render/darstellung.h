// Switches and working values of the renderer that the store's colour and style getters read.
#pragma once

#include <cstdint>
#include <functional>

class TCanvas;

extern uint8_t zeichnetgerade;         // 1 while elements are being drawn
extern uint8_t drucken_aktiv;          // 1 while a print job draws
extern uint8_t stiftbreitenanzeigen;   // 1: pen widths shown, elements in their own colours
extern uint8_t symbolvorschauzeichnen; // 1 while a symbol preview is drawn
extern uint8_t transparenzsichtbar;    // 1: an element visible in the view is transparent
extern int32_t elementtextprozent;     // line spacing of the flowing text being handled
extern uint8_t elementtextoption3;     // its gradient option (textverlauf)

extern uint8_t pdfdruck;               // 1 while a print job optimises for PDF output

// The renderer: draws the elements erstes..letztes (erstes 0: from the start) on the canvas.
// Positions are (drawing position - ursprung) / pixelgroesse; the clip size is the part
// really visible, the culling window (versatz, ziel) bounds what is drawn at all. Empty until
// the renderer provides it; the repaint then draws no elements.
using TObjektezeichnen = std::function<void(TCanvas *canvas, int32_t erstes, int32_t letztes,
                                            int32_t ursprungx, int32_t ursprungy,
                                            int32_t clipbreite, int32_t cliphoehe,
                                            int32_t versatzx, int32_t versatzy,
                                            int32_t zielbreite, int32_t zielhoehe,
                                            double pixelgroesse, double massstab)>;
extern TObjektezeichnen objekte_zeichnen_haken;

// Whether element i is drawn on the canvas (visibility rules); empty until the renderer
// provides it, and then every element counts as drawn.
extern std::function<bool(int32_t i, TCanvas *canvas)> objektsichtbar_haken;
