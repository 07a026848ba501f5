// The print dialog PrintDialog1 as a service: the platform's print dialog on the printer
// object's current printer, preset with the options and range of the print command. Tests
// answer it with a hook instead.
#pragma once

#include <functional>

struct TDruckdialog {
    enum TBereich { alles, seiten, auswahl };
    // Options: poSelection, poPageNums, poPrintToFile, poWarning.
    bool auswahlerlaubt = false;
    bool seitenerlaubt = false;
    bool indatei = true;
    bool warnung = true;
    int minseite = 1, maxseite = 1;
    // Preset, and the choice after OK.
    TBereich bereich = alles;
    int von = 1, bis = 1;
};

// Shows the dialog modally; true on OK with the choice in d. The printer chosen there becomes
// the printer object's current printer.
bool druckdialog_ausfuehren(TDruckdialog &d);
using TDruckdialoghaken = std::function<bool(TDruckdialog &)>;
void druckdialoghaken_setzen(TDruckdialoghaken haken); // nullptr shows the real dialog
