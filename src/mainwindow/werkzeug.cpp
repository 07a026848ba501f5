#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"

TWerkzeugcode werkzeugcode = wz_kein;

uint8_t wartetaufpunkt1 = 0, wartetaufpunkt2 = 0, wartetaufpunkt3 = 0, wartetaufpunkt4 = 0,
        wartetaufpunkt5 = 0;

int32_t gruppenwerkzeug_zeichnen = wz_linie, gruppenwerkzeug_flaechen = wz_polygon,
        gruppenwerkzeug_hilfslinien = wz_hilfslinie, gruppenwerkzeug_konstruieren = wz_lot,
        gruppenwerkzeug_werkzeuge = wz_linien_trimmen, gruppenwerkzeug_messen = wz_strecke,
        gruppenwerkzeug_nullpunkt = wz_ursprung, gruppenwerkzeug_verlaeufe = wz_verlauf_linear,
        gruppenwerkzeug_bitmaps = wz_bitmap_einpassen, gruppenwerkzeug_text = wz_fliesstext,
        gruppenwerkzeug_architektur = wz_wand, gruppenwerkzeug_freihand = wz_freihandlinie;
int32_t ursprungswerkzeug = wz_kein;
