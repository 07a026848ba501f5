// The layer model: 64 layers of 64 sub-layers, numbered from 1 (index 0 of the layer
// dimension is unused; row 0 of the flag tables holds the layers themselves).
// The names live with the program-wide text buffers (kernel/global.h).
#pragma once

#include <array>
#include <cstdint>

extern uint8_t aktiveebene, aktiveunterebene;
extern std::array<uint8_t, 65> aktiveunterebenen;      // active sub-layer of each layer
extern uint8_t ebenenanzeigemodus;                     // 0 active only, 1 all, 2 flagged
extern std::array<uint8_t, 65> unterebenenanzeigemodi; // per layer, same codes
// Row 0, column l: layer l; row l, column s: sub-layer s of layer l.
extern std::array<std::array<uint8_t, 65>, 65> ebenensichtbarkeit;
extern std::array<std::array<uint8_t, 65>, 65> ebenenschutz;
extern std::array<double, 65> ebenenmassstaebe;        // 0 = the drawing scale
extern uint8_t alleebenensichtbar;

// Layer numbers read from records or files index the tables above: anything outside
// 1..64 counts as layer 1.
// The layer model of a new drawing: layer 1 with sub-layer 1, named with the program's
// prefixes and active; no other names; nothing protected, everything visible, every scale the
// drawing's. The display modes are the user's and stay.
void ebenenmodell_zuruecksetzen();

inline uint8_t ebene_gueltig(int nr) { return (nr >= 1 && nr <= 64) ? uint8_t(nr) : uint8_t(1); }
