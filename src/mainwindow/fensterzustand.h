// Main-window state that the store and the editing code read and set, and the main-window
// routines they call. The routines are hooks the main form fills in; an empty hook does
// nothing, so the store works without a window (tests, start-up).
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

// Dirty rectangle in scaled units (drawing units / pixelgroesse) and the switch that makes
// the next repaint redraw only that rectangle.
extern int32_t neuzeichnenlinks, neuzeichnenoben, neuzeichnenrechts, neuzeichnenunten;
extern uint8_t teilneuzeichnen;
extern uint8_t beschaeftigt;          // 1 while a file dialog or a long operation runs
extern uint8_t abbruchangefordert;    // abort request, polled by long loops
extern uint8_t shifttaste, strgtaste, alttaste; // Shift, Ctrl or Alt alone held
extern uint8_t rahmenanzeigen;        // "Aufgezogenen Rahmen anzeigen"
extern uint8_t teilverschieben;       // "Verschieben teilmarkierter Objekte"
extern uint8_t ebenenverschiebemodus; // moving the active layer or sub-layer
extern uint8_t fuellungsablage;       // a texture or hatch from the side panel is dropped
extern uint8_t bitmapfunktionenaktiv; // the picture commands of "B&itmaps" are enabled

struct TFensterhaken {
    std::function<void()> Figurzeichnen;               // repaint (partial when teilneuzeichnen)
    // Draws one element at once (blit 1: straight onto the surface as well).
    std::function<void(int32_t i, uint8_t blit)> objektzeichnen;
    // Waits while letting the message loop run.
    std::function<void(uint32_t millisekunden)> pause;
    // CheckBox15 "Eigenschaften übernehmen" is ticked: new fillet arcs and chamfer lines take
    // the colour, pen and line style of the first line.
    std::function<bool()> eigenschaften_uebernehmen;
    std::function<void()> bereichsfunktionen_aktiv;    // enable the selection commands
    std::function<void()> bereichsfunktionen_inaktiv;
    std::function<void()> bitmapfunktionen_aktiv;      // enable the picture commands
    std::function<void()> bitmapfunktionen_inaktiv;
    std::function<void()> rahmenloeschen;              // erase the XOR selection frame
    std::function<void(bool an)> wartecursor;
    std::function<void()> loeschtaste_zuweisen;        // MarkiertenBereich1 gets the key "Entf"
    std::function<void(const QString &)> label73_setzen; // hidden diagnostic label
    std::function<void(bool an)> rueckgaengig_aktivieren;    // ToolButton21, Undo1
    std::function<void(bool an)> wiederherstellen_aktivieren; // ToolButton22, Redo1
    std::function<void(const QString &)> eckpanel_hinweis;    // hint of Eckpanel
    std::function<void()> eckpanel_rot;                // Eckpanel turns red (255)
    std::function<void()> schliessen;                  // close the main window and end
    std::function<void()> rahmenzeichnen;              // draw the XOR selection frame
    // Erases the running command's XOR feedback (TFenster.clr).
    std::function<void()> clr;
    // Clicks the menu item of layer l (ebenenmenue) or of sub-layer s of the active layer
    // (unterebenenmenue), activating it as the layer menus do.
    std::function<void(uint8_t l)> ebenenmenue_klicken;
    std::function<void(uint8_t s)> unterebenenmenue_klicken;
    // Adapts the coordinate-entry panel Koordinateneingabe to the tool and phase.
    std::function<void()> koordinateneingabe_anpassen;
};
extern TFensterhaken fensterhaken;

// Calls a hook when it is set.
template <class F, class... A>
inline void haken_rufen(const F &haken, A &&...argumente)
{
    if (haken)
        haken(std::forward<A>(argumente)...);
}
