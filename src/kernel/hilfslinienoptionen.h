// Options of the construction-line tools.
#pragma once

#include <cstdint>

extern int16_t hilfslinienstift;        // kind of construction line
extern uint8_t hilfslinienverschiebbar; // construction lines move with the selection
extern int32_t hilfslinienfarbe;
extern double teilerprozent;            // division in percent
extern double linienwinkel;             // degrees
extern double hilfslinienteiler, hilfslinienwinkel;
extern uint8_t hilfsgeraden;            // 1 endless lines, 0 segments
