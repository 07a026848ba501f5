// The colour dialog every dialog of the program uses (the main window's "Farbauswahl"): preset
// with a colour, it gives the chosen one when the user confirms. Tests answer it with a hook.
#pragma once

#include "platform/grundtypen.h"

#include <functional>

class QWidget;

// The answer of a hook: whether the user confirmed, and the colour chosen.
struct TFarbantwort {
    bool bestaetigt = false;
    TColor farbe = clBlack;
};
using TFarbauswahlhaken = std::function<TFarbantwort(TColor vorgabe)>;
void farbauswahlhaken_setzen(TFarbauswahlhaken haken);

// The platform's colour dialog as a component: Color in, Execute shows it (through the hook
// when one is set) and leaves the choice in Color when confirmed.
class TFarbdialog {
public:
    TColor Color = clBlack;
    bool Execute(QWidget *besitzer = nullptr);
};

// The program's one colour dialog.
TFarbdialog &Farbauswahl();
