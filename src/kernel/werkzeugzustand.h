// The tool-family protocol: the phase and guard state of the running command, the routines
// every tool family provides, and the tables that tell which family's routine a tool code
// reaches in each phase. The main window's mouse and key handlers dispatch through them; the
// coordinate panel calls the same routines with typed points.
#pragma once

#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/grundtypen.h"

#include <array>
#include <cstdint>

class QObject;

// The phase: the command waits for click N while wartetaufpunktN (kernel/werkzeug.h) is
// the first flag that is 1. Phase 1 is also the idle state; phase 5 only the dimension tools
// use.
// The first of the five flags that is 1; 0 when none is.
int aktuelle_phase();
// Phase n (1..5) alone: its flag 1, the others 0.
void phase_setzen(int n);

// Guards kept by the main window; the families only read or clear them. fensteraktiv,
// zustandstimerbereit and abbruchlaeuft are in kernel/startwerte.h, importaktiv in
// kernel/einlesezustand.h.
extern uint8_t fangenlaeuft;        // the snap of a click runs
extern uint8_t kontextmenuoffen;    // a right click just opened a context menu of the surface
extern uint8_t klickverwerfen;      // the next click only clears this (overview lost focus)
extern uint8_t &klickignorieren;    // the same flag under its other name
extern uint8_t optionsfeldaktiv;    // an option field of the tool panels is being typed in
extern uint8_t &spinwerteingabe;    // the same flag under its other name
// Value of FSpinEdit n when typing into it began (index n - 1); Esc puts it back.
extern std::array<double, 20> spinwertvorher;
extern uint8_t abbruchunterdruecken; // toolboxcursor (view/ansichtsbefehle.h) only frees the cursor
extern uint8_t &abbruchsperre;
// 1 while funktionsabbruch runs: open chains are dropped (abbruchlaeuft under the
// name the families use).
extern uint8_t &funktionsabbruchaktiv;
extern TPoint cursorposition;        // the cursor as a preview or a key last read it
extern int32_t panletztex, panletztey, panstartx, panstarty; // middle-button pan, pixels
extern uint8_t freihandaktiv;        // a freehand stroke is being drawn
extern uint8_t auswahlergaenzen;     // the select tool adds to the selection
extern uint8_t blattkantenmodus;     // the cursor rests on a sheet edge in layout mode
extern uint8_t makroklickart;        // how the macro pick was ended (3: middle button)
extern uint8_t makrolinienwahl;      // a macro pick takes the line under the cursor (GETLINE)
extern uint8_t makrobogenwahl;       // a macro pick takes the arc under the cursor (GETARC)

// Flags of the families that the dispatch reads; the families set them.
extern uint8_t mausgezogen;          // the select family saw a move with the button down
extern uint8_t zaunauswahlmodus;     // tool 139 extends the selection by a fence
extern uint8_t griffpunktwechseln;   // F8 during a move: the grab point steps on
extern uint8_t &rahmenvorschauneu;
extern uint8_t massaddierenfenster;  // tool 316 adds up measured lengths

// A click or preview routine: Sender is the drawing surface, x and y its pixels.
using TPunkthandler = void (*)(QObject *Sender, int32_t x, int32_t y);
using TFamilienaktion = void (*)();

// The routines of one tool family, plain functions entered once at start-up by the family's
// set-up routine (werkzeuge_einrichten calls them all). Index 0 is phase 1. The select family puts
// auswahl_mausunten and auswahl_mausoben into klick[0] and klick[1], auswahl_mausbewegung
// and auswahl_mausziehen into vorschau[0] and vorschau[1]. vorschau_loeschen erases the
// family's rubber band (clr calls it).
struct TFamilienroutinen {
    std::array<TPunkthandler, 5> klick{};
    std::array<TPunkthandler, 5> vorschau{};
    TFamilienaktion abbruch = nullptr;
    TFamilienaktion vorschau_loeschen = nullptr;
};

// Filled by the families when they are set up; an empty routine does nothing.
extern std::array<TFamilienroutinen, wf_anzahl> werkzeugfamilien;

// The family whose click (or preview) routine of the phase the code reaches; wf_keine when
// the code has none in that phase.
TWerkzeugfamilie klickfamilie(TWerkzeugcode code, int phase);
TWerkzeugfamilie vorschaufamilie(TWerkzeugcode code, int phase);
// The family aborted by a right click in phase 2 and later.
TWerkzeugfamilie rechtsklickfamilie(TWerkzeugcode code);
// The family aborted by funktionsabbruch.
TWerkzeugfamilie abbruchfamilie(TWerkzeugcode code);
// The family aborted by the coordinate panel's cancel button.
TWerkzeugfamilie panelabbruchfamilie(TWerkzeugcode code);

// The family whose rubber band clr erases for the code; wf_keine when none.
TWerkzeugfamilie loeschfamilie(TWerkzeugcode code);
// The family whose click (preview) routine of the phase the coordinate panel calls with a
// typed point; wf_keine when none.
TWerkzeugfamilie eingabefamilie(TWerkzeugcode code, int phase);
TWerkzeugfamilie eingabevorschaufamilie(TWerkzeugcode code, int phase);

// Calls the click (preview) routine of the phase for the code; false when there is none.
bool werkzeugklick(TWerkzeugcode code, int phase, QObject *Sender, int32_t x, int32_t y);
bool werkzeugvorschau(TWerkzeugcode code, int phase, QObject *Sender, int32_t x, int32_t y);
// Calls the family's click (preview) routine of phase 1..5 when it has one.
void familienklick(TWerkzeugfamilie familie, int phase, QObject *Sender, int32_t x, int32_t y);
void familienvorschau(TWerkzeugfamilie familie, int phase, QObject *Sender, int32_t x, int32_t y);
// Calls the family's abort routine when it has one.
void familienabbruch(TWerkzeugfamilie familie);
// Calls the family's erase routine when it has one.
void familienvorschau_loeschen(TWerkzeugfamilie familie);

// Aborts the running command through the abort routine of its family.
void funktionsabbruch();
// The select tool becomes active: its button clicked and down, its code in phase 1.
void pfeilaktiv();

// Sets shifttaste, strgtaste and alttaste from the state of a click: Shift with the left
// button alone, Ctrl with it alone, Alt (or Alt with Ctrl) with it; any other combination
// clears all three. ssDouble is no key and is ignored.
void klicktasten_setzen(TShiftState shift);
// The same for a key press: the one key of Shift, Ctrl and Alt that is held alone.
void tastentasten_setzen(TShiftState shift);
// After a key release: each flag stays only while its key alone is still held.
void tastentasten_loesen(TShiftState shift);
