// Dimensions for the tests: made by the creator from a style set here, then their record
// changed where a test needs a field the creator does not take.
#pragma once

#include "kernel/objektdaten.h"

#include <QImage>

#include <cstdint>

// Store, view (pixel size 1, origin 0) and the dimension style at known values.
void bemassungsstil_zuruecksetzen();
// A live dimension of sub-kind art from drawing points (the view is 1:1 at the origin).
int32_t testbemassung(uint8_t art, double x1, double y1, double x2, double y2, double x3,
                      double y3, double x4, double y4, double zahlx = 0, double zahly = 0);
tmessdaten &datensatz(int32_t i);
// Every element on a white image at pixel size ps, origin (0, 0), drawing scale 100.
QImage bemassungsbild(int breite, int hoehe, double ps = 1.0);
