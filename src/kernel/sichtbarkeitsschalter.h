// Display switches of the element kinds (1 = shown) and further render switches.
#pragma once

#include "kernel/darstellung.h"

#include <cstdint>

extern uint8_t linienanzeigen, flaechenanzeigen, schraffurenanzeigen, beschriftungenanzeigen,
    bemassungenanzeigen, bitmapsanzeigen, verlaeufeanzeigen, texturenanzeigen,
    hilfslinienanzeigen;
extern uint8_t symboleanzeigen;
// "Bei ausgeblendeten Schraffuren": 1 "Objektränder anzeigen", 0 "Objektränder nicht anzeigen".
extern uint8_t schraffurrandanzeigen;
extern double linienbreite;                // mm, width of the line being drawn
extern uint8_t kurvenglaettung;
