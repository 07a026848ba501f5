// The printer's page and its unprintable margins.
#pragma once

#include <cstdint>

// Unprintable margins of the page beyond the sheet, in millimetres.
extern int32_t druckrandoben, druckrandunten, druckrandlinks, druckrandrechts;
// 1 when the printable area is not smaller than the sheet in one direction; a one-page
// print then ignores the physical page offset. The print job knows it as randkorrekturaus.
extern uint8_t druckrandfrei;
extern uint8_t &randkorrekturaus;
// 1 = the sheet takes the printer's page size.
extern uint8_t blattvomdrucker;

// Asks the current printer (platform/drucker.h) for its page: sets the margins and, while
// the sheet follows the printer, the sheet size; otherwise turns the printer to the sheet's
// orientation. Without a printer all four margins become 10.
void druckerseite_lesen();
