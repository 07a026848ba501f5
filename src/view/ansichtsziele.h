// The main window's objects that the view routines draw on and move. The main form registers
// them when it has created them (ansichtsziele_suchen finds the controls by their object
// names); tests may set them to widgets of their own. A routine whose target is missing does
// nothing.
#pragma once

#include "kernel/bildaufbau.h"
#include "platform/grundtypen.h"

#include <QPointer>

#include <cstdint>

class QAbstractSlider;
class QObject;
class QWidget;
class TBitmap;
class TCanvas;
class TZeichenflaeche;

struct TAnsichtsziele {
    QPointer<TZeichenflaeche> Zeichenflaeche;  // the drawing surface
    TBitmap *bildpuffer = nullptr;             // its back buffer, top-left on the surface's
    QPointer<QAbstractSlider> hscrollbar, vscrollbar;
    // The two ruler paint boxes: drawing surfaces of their own, or plain widgets that are drawn
    // on while they paint.
    QPointer<QWidget> Linealoben, Lineallinks;
    QPointer<QObject> ansichtencontrol;        // tab strip of the stored views
};
extern TAnsichtsziele ansichtsziele;

// Takes the controls "Zeichenflaeche", "hscrollbar", "vscrollbar", "Linealoben",
// "Lineallinks" and "ansichtencontrol" below the form; the back buffer is set by the caller.
void ansichtsziele_suchen(QObject *form);

// Client size of the surface; 0 without one.
int flaechenbreite();
int flaechenhoehe();
// The surface's canvas (its screen image), or nullptr.
TCanvas *flaechencanvas();
// Where grid and origin symbol go: the back buffer while pufferzeichnen is 1, else the surface.
TCanvas *zielcanvas();
// After drawing on the surface's canvas: the rectangle is brought to the screen.
void flaeche_aktualisieren(const TRect &r);
void flaeche_aktualisieren();
// Screen pixels to surface pixels and back; unchanged without a surface.
TPoint flaeche_von_bildschirm(TPoint p);
TPoint bildschirm_von_flaeche(TPoint p);
// Selects the first tab of the stored-views strip (the view that is no stored one).
void freie_ansicht_waehlen();
