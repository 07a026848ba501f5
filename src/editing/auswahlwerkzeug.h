// The select tool (tool code 100), head of the select family of the tool-family protocol: it
// picks an element with a click, selects by a dragged frame (window to the right, crossing to
// the left), adds with Shift, moves the selection (Ctrl: a copy), scales it by eight handles,
// drags the sheet in the layout view and a dimension's number, and takes the second click of
// the mirror drag (601, 602). The codes of the pick tools and of point editing reach their
// parts through the routines below.
#pragma once

#include "kernel/werkzeugcodes.h"

#include <cstdint>

class QObject;

// The raw (unsnapped) pixel of the last mouse-down; only the drag threshold reads it.
extern int32_t mausuntenx, mausunteny;
// 1 while the sheet is dragged in the layout view.
extern uint8_t blattverschieben;
// The F8 grab-point cycle of a move: the step, and the press point saved at step 0 (pixels).
extern int32_t griffpunktzaehler;
extern double griffpunktx, griffpunkty;
// The position of the last plain click (pixels).
extern int32_t letzterklickx, letzterklicky;
// The next candidate of the last pick that "Nächstes Objekt suchen" offers.
extern uint16_t trefferindex;
// The edit point taken by a press in point editing (1-based).
extern int32_t bearbeitungspunktnr;

// Handle codes, written into werkzeugcode for one drag.
enum TAuswahlgriff : uint16_t {
    griff_untenlinks = wz_griff_untenlinks,
    griff_obenlinks = wz_griff_obenlinks,
    griff_untenrechts = wz_griff_untenrechts,
    griff_obenrechts = wz_griff_obenrechts,
    griff_oben = wz_griff_oben,
    griff_unten = wz_griff_unten,
    griff_links = wz_griff_links,
    griff_rechts = wz_griff_rechts,
    griff_verschieben = wz_auswahl_ziehen,
};

// The family's entry points (Sender is the drawing surface, X and Y its pixels).
void auswahl_mausunten(QObject *Sender, int32_t X, int32_t Y);
void auswahl_mausoben(QObject *Sender, int32_t X, int32_t Y);
void auswahlwerkzeug_abbrechen();
// The family's erase routine for TFenster::clr.
void auswahlvorschau_loeschen();
// One F8 step of a move: point 1, the grab point, goes to the next corner, edge middle or
// centre of the box (l, o, r, u pixels), or to the next edit point; the tenth step brings back
// the press point. Also ends the copy of a Ctrl+drag.
void griffpunkt_weiter(double l, double o, double r, double u);
// Registers the family with the dispatch and its erase routine with TFenster::clr.
void auswahlwerkzeug_einrichten();

// Point editing of gefundenesobjekt: its edit points become zaunpunktex/zaunpunktey; false
// when it loaded none (the picked element then shows its frame).
bool bearbeitungspunkte_laden();
// The code-specific parts of the pick tools and of point editing (codes 107, 120, 130..134,
// 139..142, 604..606): press, release, the drag figure at the pixel (x2, y2), and abort.
void werkzeug_mausunten(int32_t x, int32_t y);
void werkzeug_mausoben(int32_t x, int32_t y);
void werkzeug_ziehfigur(double x2, double y2);
void werkzeug_abbrechen();
