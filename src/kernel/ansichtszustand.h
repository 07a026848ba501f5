// Main-window state around the drawing surface that the tools, the view routines and the
// mouse wheel share.
#pragma once

#include "platform/grundtypen.h"

#include <QString>

#include <cstdint>

// Busy flags of the tool families' click handlers.
extern uint8_t klickaktiv1, klickaktiv2, klickaktiv3, klickaktiv4, klickaktiv5;
// 1 while a click is being handled; the cursor is then not confined.
extern uint8_t klickinbearbeitung;
// The rectangle the previews keep the cursor in (screen pixels) and whether it is in force.
extern TRect cursorbereich;
extern uint8_t cursorbegrenzt;
// Cleared by key handlers and the wheel; the previews read it.
extern uint8_t vorschauaus;
// Tick count (ms) of the last wheel step handled.
extern int32_t letztesmausrad;
// The zoom-all shortcut: on "&Gesamtes Blatt" in the sheet view, on "Gesamte Zeichnung" in the
// normal view.
extern QString gesamtansichtkurzbefehl;
// Set when the select tool becomes active: ending a text entry then returns to it.
extern uint8_t nachtextpfeil;
// 1 keeps the fence and selection when a layer move is ended.
extern uint8_t zaunbehalten;
// The tick of "Klemmbrett...": the program has no clipboard window to show.
extern uint8_t klemmbrettsichtbar;
// 1 while a stored view is recalled: the scroll bars follow without a repaint of their own.
extern uint8_t ansichtaufrufaktiv;
