// Scope and look of the selection, and where transforms turn by default.
#pragma once

#include <cstdint>

extern uint8_t auswahlaktiveunterebene;     // select on the active sub-layer
extern uint8_t auswahlsichtbareunterebenen; // on the visible sub-layers of the active layer
extern uint8_t auswahlalleebenen;           // on all visible layers
extern uint8_t auswahlebeneaktivieren;      // picking activates the element's layer
extern uint8_t auswahlausnahmealles;        // "select all" ignores the scope
// While 1, the pickability test ignores fixing, protection and the selection scope.
extern uint8_t auswahlfilteraus;
extern uint8_t auswahlblinkend;             // selected elements blink
extern uint8_t drehpunktlage;
