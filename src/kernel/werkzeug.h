// The running tool.
#pragma once

#include <cstdint>

using TWerkzeugcode = uint16_t;

// 0 no command, 100 the select tool; ranges by family (1 basic figures, 100 selection,
// 200 constructions, 300 dimensions, 400 gradients, 450 bitmaps, 500 texts,
// 600 transforms, 700 walls, 800 guide lines).
extern TWerkzeugcode werkzeugcode;

// Phase flags of the running command; the first one set is the phase.
extern uint8_t wartetaufpunkt1, wartetaufpunkt2, wartetaufpunkt3, wartetaufpunkt4,
    wartetaufpunkt5;

// The tool last chosen in each tool group; the group buttons activate it again.
extern int32_t gruppenwerkzeug_zeichnen, gruppenwerkzeug_flaechen, gruppenwerkzeug_hilfslinien,
    gruppenwerkzeug_konstruieren, gruppenwerkzeug_werkzeuge, gruppenwerkzeug_messen,
    gruppenwerkzeug_nullpunkt, gruppenwerkzeug_verlaeufe, gruppenwerkzeug_bitmaps,
    gruppenwerkzeug_text, gruppenwerkzeug_architektur, gruppenwerkzeug_freihand;
// The tool that ran before the coordinate-system rotation (135) started; 0 none.
extern int32_t ursprungswerkzeug;
