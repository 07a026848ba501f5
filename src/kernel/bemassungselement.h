// Style values of the dimension element being handled (loaded from a dimension or preset for
// the next one), and the dimension creator.
#pragma once

#include <QString>

#include <cstdint>

struct tmessdaten;

extern float objektmasstexthoehe;      // mm
extern float objektbegrenzungsgroesse; // mm
extern uint8_t objektbegrenzunggefuellt;

// Values the creator reads besides the current dimension style.
extern QString eingabetext;         // edited value; empty = computed
extern double winkelmassabstand;    // parameter of the creating tool
extern uint8_t oeffnungshoehenmass; // 1: the opening-height dimension of a wall opening
extern int16_t mehrfachmasszaehler; // dimensions made so far in one multiple-dimension run
extern int16_t &mehrfachbemassungszaehler; // the same counter under its other name

// Appends a dimension of kind 7 with sub-kind art from view points P1..P4 and the manual
// number position P5 ((0, 0) = automatic), copying the current dimension style. Nothing is
// created when P1 = P2, except for level marks (12, 13) whose x4 differs from x1.
void bemassung_anlegen(uint8_t art, int32_t farbe, double x1, double y1, double x2, double y2,
                       double x3, double y3, double x4, double y4, double x5, double y5);
// Texts before and after the number: stored when their flag is 1, else cleared.
void masszahltexte_setzen(int32_t i, const QString &textvor, uint8_t mitvor, uint8_t mitnach,
                          const QString &textnach);
// The record of dimension i as stored (for the file writers); nullptr for other elements.
const tmessdaten *bemassungsdatensatz(int32_t i);
// The same record for the store's own setters, which change it in place.
tmessdaten *bemassungsdatensatz_aendern(int32_t i);
// The four points of dimension i (drawing units); nothing for other elements.
void bemassungspunkte_setzen(int32_t i, double x1, double y1, double x2, double y2, double x3,
                             double y3, double x4, double y4);
// The style of dimension i from the record stil: all but its points, number position,
// sub-kind, colour, layers and texts.
void bemassungsstil_setzen(int32_t i, const tmessdaten &stil);
