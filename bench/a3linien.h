// The data set of the speed figures: random lines on an A3 sheet at the origin, nine in ten
// short (0.5 to 15 mm), one in ten long (20 to 300 mm), every direction.
#pragma once

#include "benchhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"

#include <cmath>
#include <cstdint>

constexpr double a3breite = 420, a3hoehe = 297;

// Which drawing the store holds, for the builders of one benchmark program that share it:
// a builder that finds another's drawing builds its own again.
inline int64_t gebautezeichnung = -1;
constexpr int64_t a3kennung = int64_t(1) << 40;

// Builds the drawing unless it stands already; every line live at undo step 1. The lines are
// placed through a 1:1 view at the origin, so their coordinates are millimetres on the sheet
// whatever view an earlier benchmark left.
inline void a3_linien_anlegen(int64_t anzahl)
{
    if (gebautezeichnung == a3kennung + anzahl)
        return;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    linienliste.alle_freigeben();
    bogenliste.alle_freigeben();
    polygonliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    linienstil = 1;
    Zufall z;
    for (int64_t k = 0; k < anzahl; ++k) {
        const double x = z.zahl(0, a3breite), y = z.zahl(0, a3hoehe);
        const double l = (z() % 10 == 0) ? z.zahl(20, 300) : z.zahl(0.5, 15);
        const double w = z.zahl(0, 6.283185307179586);
        linie_anlegen(0, x, y, x + l * std::cos(w), y + l * std::sin(w));
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
    }
    gebautezeichnung = a3kennung + anzahl;
}

// The whole sheet with a margin in a full-HD surface.
inline void a3_ansicht()
{
    pixelgroesse = std::max((a3breite + 30) / 1920, (a3hoehe + 20) / 1080);
    ansichtlinks = a3breite / 2 - pixelgroesse * 1920 / 2;
    ansichtoben = a3hoehe / 2 - pixelgroesse * 1080 / 2;
}
