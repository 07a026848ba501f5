// The attributes new elements take.
#pragma once

#include <cstdint>

extern int32_t zeichenfarbe;     // drawing colour (Windows RGB value)
extern int32_t flaechenfarbe;    // area colour
extern int32_t massfarbe;        // colour of new dimensions and measuring texts
extern int16_t linienstil;       // line style of new elements
extern uint8_t zeichenstift;     // pen of new elements
extern uint8_t linienanfang, linienende; // line-end markers: index plus size class
extern uint8_t flaechenfuellart; // 1 filled, 4 filled with border, 3 hatched, 2 hatched with
                                 // border, 5 textured, 6 textured with border
extern uint8_t freihandstift;
// Gradients of the gradient tools: interpolated in HLS ("HLS" rather than "RGB"), and with HLS
// round the colour circle counter-clockwise ("Farbkreis im Gegenuhrzeigersinn").
extern uint8_t verlaufhls, verlaufgegenuhrzeiger;
