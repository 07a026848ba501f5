// What the code below the main window needs of it: repaints, the selection frame and the
// running command's feedback, status texts, the busy cursor, the state of its controls and
// the message loop. The main form implements it; without a window (tests, headless runs)
// every call does nothing.
#pragma once

#include <QString>

#include <cstdint>

class TFensterdienste {
public:
    virtual ~TFensterdienste() = default;

    virtual void Figurzeichnen() {}                          // repaint (partial when teilneuzeichnen)
    virtual void objektzeichnen(int32_t i, uint8_t blit) {}  // one element at once
    virtual void pause(uint32_t millisekunden) {}            // wait, letting the message loop run
    virtual void rahmenzeichnen() {}                         // the XOR selection frame
    virtual void rahmenloeschen() {}
    virtual void clr() {}                                    // erase the running command's feedback
    virtual void wartecursor(bool an) {}
    virtual void bereichsfunktionen_aktiv() {}               // selection commands enabled
    virtual void bereichsfunktionen_inaktiv() {}
    virtual void bitmapfunktionen_aktiv() {}                 // picture commands enabled
    virtual void bitmapfunktionen_inaktiv() {}
    virtual void rueckgaengig_aktivieren(bool an) {}         // Undo button and item
    virtual void wiederherstellen_aktivieren(bool an) {}     // Redo button and item
    virtual void statuszeile_setzen(const QString &text) {}
    // While a long picture operation shows its progress window: the tool bars ToolBar1 and
    // ToolBar3_Linien and the main menus but "&Hilfe" disabled (true) or enabled again.
    virtual void bedienung_sperren(bool gesperrt) {}
    // The mouse left the drawing surface for a tool window: frees a confined cursor.
    virtual void toolboxcursor() {}
};

// The window's services; the do-nothing default until a window sets its own.
TFensterdienste &fensterdienste();
// The main form registers itself once when it is created; nullptr returns to the default.
void fensterdienste_setzen(TFensterdienste *dienste);
