/*
 * Global state of the layer model, indexed from 1 to 64 with slot 0 of each flat table unused.
 * Layers and sub-layers start active at 1 and visible, and none starts protected. A zero scale
 * means the drawing scale applies. Row 0 of ebenensichtbarkeit and ebenenschutz holds the layers,
 * and row l holds the sub-layers of layer l.
 */
#include "kernel/ebenenmodell.h"

uint8_t aktiveebene = 1, aktiveunterebene = 1;
std::array<uint8_t, 65> aktiveunterebenen = [] {
    std::array<uint8_t, 65> a{};
    a.fill(1);
    return a;
}();
uint8_t ebenenanzeigemodus = 1;
std::array<uint8_t, 65> unterebenenanzeigemodi = [] {
    std::array<uint8_t, 65> a{};
    a.fill(1);
    return a;
}();
std::array<std::array<uint8_t, 65>, 65> ebenensichtbarkeit = [] {
    std::array<std::array<uint8_t, 65>, 65> a{};
    for (auto &zeile : a)
        zeile.fill(1);
    return a;
}();
std::array<std::array<uint8_t, 65>, 65> ebenenschutz{};
std::array<double, 65> ebenenmassstaebe{};
uint8_t alleebenensichtbar = 0;
