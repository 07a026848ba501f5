/*
 * Defines the running tool code, the five phase flags and each tool group's remembered tool. At
 * start no command runs, no phase flag is set, and every group has a fixed default code.
 */
#include "kernel/werkzeug.h"

TWerkzeugcode werkzeugcode = 0;

uint8_t wartetaufpunkt1 = 0, wartetaufpunkt2 = 0, wartetaufpunkt3 = 0, wartetaufpunkt4 = 0,
        wartetaufpunkt5 = 0;

int32_t gruppenwerkzeug_zeichnen = 1, gruppenwerkzeug_flaechen = 9,
        gruppenwerkzeug_hilfslinien = 802, gruppenwerkzeug_konstruieren = 200,
        gruppenwerkzeug_werkzeuge = 101, gruppenwerkzeug_messen = 301,
        gruppenwerkzeug_nullpunkt = 132, gruppenwerkzeug_verlaeufe = 400,
        gruppenwerkzeug_bitmaps = 450, gruppenwerkzeug_text = 500,
        gruppenwerkzeug_architektur = 701, gruppenwerkzeug_freihand = 40;
int32_t ursprungswerkzeug = 0;
