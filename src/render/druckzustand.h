// State of a running print job that the renderer reads.
#pragma once

#include <cstdint>

// 1 while a job prints for PDF output above 300 dots per inch: pens are at least 3 pixels.
extern uint8_t pdfdruck;
// 1 while only the selection is printed (the renderer draws only selected elements there).
extern uint8_t nurauswahldrucken;
// 1 while a print job runs; the drawing surface then shows no previews.
extern uint8_t druckauftragaktiv;
