// Fixture of the pick and area-selection tests: the selection fixture plus the pick state
// reset, and a drawing with an element of every kind laid out in cells (drawing units equal
// surface pixels at the 1:1 view).
#pragma once

#include "auswahltest.h"

#include <QString>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

class TrefferTest : public AuswahlTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Resets layers, scope, display switches, snap radius and the pick's own state.
void treffer_zuruecksetzen_fuer_test();

// Creators of the kinds the selection fixture lacks; each element lives at the current step
// on the active layer pair.
int32_t neue_linienart(uint8_t art, double x1, double y1, double x2, double y2);
int32_t neue_bezier(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, int16_t stil = 1);
int32_t neuer_spline(const std::vector<std::pair<double, double>> &punkte, int16_t stil = 1);
int32_t neuer_verlauf(const std::vector<std::pair<double, double>> &punkte, uint8_t art);
int32_t neue_flaechenfuellung(double x1, double y1, double x2, double y2, double x3, double y3);
int32_t neues_metafile(double x1, double y1, double x2, double y2, double x3, double y3);
int32_t neuer_text_bei(double x, double y, float hoehe);
int32_t neuer_fliesstext_bei(double x, double y, float breite, float hoehe);
int32_t neue_bemassung(uint8_t unterart, double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double y4, double symbolgroesse = 0);
int32_t neue_gruppe(const QString &name, const std::vector<std::pair<double, double>> &linien_y);
// Moves element i to layer l, sub-layer s.
void auf_ebene(int32_t i, uint8_t l, uint8_t s);
// The centre of the box of a text or flowing text.
std::pair<int32_t, int32_t> textmitte(int32_t i);

// The drawing with every kind, built by zeichnung_anlegen.
struct TZeichnung {
    int32_t linie, mauerlinie, mauerkante, linie14, linie15;
    int32_t kreis, vollkreis, polylinie, flaeche, bezier, spline, verlauf;
    int32_t bitmap, flaechenfuellung, metafile, text, fliesstext, mass, kote;
    int32_t gruppe, gruppenlinie1, gruppenlinie2, gruppenende;
    int32_t andereebene, andereunterebene, hilfslinie;
};
TZeichnung zeichnung_anlegen();

// The drawing of zeichnung_anlegen and anzahl random elements around it: lines (construction
// lines, other layers), arcs, polygons and Béziers open and filled, pictures and groups.
void zufaellige_elemente(std::mt19937 &z, int anzahl);
// A random view: one of four scales, the origin within ±100.
void zufaellige_ansicht(std::mt19937 &z);

// The numbers of the elements whose selection byte (or part-mark byte) is set.
std::vector<int32_t> ausgewaehlte();
std::vector<int32_t> teilmarkierte();
// The candidates of the last pick.
std::vector<int32_t> kandidaten();
