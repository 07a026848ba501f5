// Snapping and the angle and length grid of the drawing tools.
#pragma once

#include <array>
#include <cstdint>

extern uint8_t fangaktiv;
// The snap kinds (the nine snap buttons); 1 = the kind is on.
extern std::array<uint8_t, 9> fangarten;
extern int8_t fangradius;               // screen pixels
extern uint8_t fangaktiveunterebene;    // snap on the active sub-layer
extern uint8_t fangsichtbareunterebenen; // on the visible sub-layers of the active layer
extern uint8_t fangalleebenen;          // on all visible layers
extern uint8_t winkelraster;            // angle grid on
extern double winkelschritt;            // degrees
extern uint8_t winkelrasterimmer;       // angle grid always used
extern uint8_t orthogonal;
extern uint8_t laengenraster;
