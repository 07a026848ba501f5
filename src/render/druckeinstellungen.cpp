#include "render/druckeinstellungen.h"

uint8_t druckmethode = 0;
uint8_t segmentstufe = 1;
uint8_t texturgrenze = 1;
uint8_t hilfslinienausblenden = 0;
uint8_t pdfoptimieren = 0;
uint8_t stretch0 = 0, stretch1 = 0;
double druckfaktor = 1.0;
uint8_t &segmentgroesse = segmentstufe;
uint8_t &druckohnehilfslinien = hilfslinienausblenden;
uint8_t &druckstretch0 = stretch0;
uint8_t &druckstretch1 = stretch1;
