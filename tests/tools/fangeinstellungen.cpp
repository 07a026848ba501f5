/*
 * Sets the program-wide layer, display and snap state to one fixed start for the snap tests. Layer
 * and sub-layer 1 are active, every layer is visible and every display switch is on. Snapping is
 * on with radius 5, but every snap kind is cleared. Grid, ruler, angle and length rasters, ortho,
 * selection and fence are off, and the line tool stands in phase 1. Callers then change single
 * values, as the index test does with radius and layers.
 */
#include "fangeinstellungen.h"

#include "editing/auswahl.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/koordinatensystem.h"
#include "kernel/raster.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "render/objektfang.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtshilfen.h"

void fangeinstellungen_fuer_test()
{
    aktiveebene = 1;
    aktiveunterebene = 1;
    aktiveunterebenen.fill(1);
    ebenenanzeigemodus = 1;
    unterebenenanzeigemodi.fill(1);
    alleebenensichtbar = 0;
    for (auto &z : ebenensichtbarkeit)
        z.fill(1);
    linienanzeigen = flaechenanzeigen = schraffurenanzeigen = bemassungenanzeigen =
        bitmapsanzeigen = verlaeufeanzeigen = beschriftungenanzeigen = hilfslinienanzeigen = 1;
    kurvenanzeigen = 1;
    fangaktiv = 1;
    fangradius = 5;
    fangaktiveunterebene = fangsichtbareunterebenen = fangalleebenen = 1;
    // All snap kinds start cleared, so each test turns on just the kinds it snaps with.
    fangarten.fill(0);
    rasteranzeigen = 0;
    rasterabstand = yrasterabstand = 10;
    rasterwinkel = 0;
    rasterursprungx = 100;
    rasterursprungy = 200;
    linealanzeigen = 0;
    linealteilung = 25;
    winkelraster = 0;
    winkelschritt = 15;
    winkelrasterimmer = 0;
    orthogonal = 0;
    laengenraster = 0;
    layoutmodus = 0;
    koordinatenursprungx = koordinatenursprungy = -5000; // far off the surface
    koordinatensystemwinkel = 0;
    referenzpunktx = referenzpunkty = -5000;
    auswahlvorhanden = 0;
    zaunaktiv = 0;
    werkzeugcode = 1;
    phase_setzen(1);
    linienstil = 1;
}
