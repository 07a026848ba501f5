// The extended print settings ("Erweiterte Druckeinstellungen") and the print scale.
#pragma once

#include <cstdint>

extern uint8_t druckmethode;          // 0 automatic, 1 printer driver rasters, 2 own rastering
extern uint8_t segmentstufe;          // largest block sent: 0 256 MByte, 1 64, 2 8, 3 1
extern uint8_t texturgrenze;          // textures limited to 64 KB
extern uint8_t hilfslinienausblenden; // construction lines left out when printing
extern uint8_t pdfoptimieren;
extern uint8_t stretch0, stretch1;
extern double druckfaktor;
// The same variables under the names the settings file's routines use.
extern uint8_t &segmentgroesse;
extern uint8_t &druckohnehilfslinien;
extern uint8_t &druckstretch0;
extern uint8_t &druckstretch1;
