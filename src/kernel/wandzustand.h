// State of the wall intersection that the selection and the wall-line search read.
#pragma once

#include <cstdint>

// 1 while a run is under way (keeps alles_abwaehlen from repainting).
extern uint8_t waendeverschneidenaktiv;
// Thickness T of the piece being processed (drawing units); the tolerances of the joins and
// of the point tests scale with it.
extern double wandstaerke;
