// Fixture of the selection tests: an empty store, a 1:1 view at the origin, undo step 1, and
// every hook recording its calls.
#pragma once

#include "testfenster.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <vector>

class AuswahlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window's services, recording their calls by name, in order.
    TTestfenster fenster;
    std::vector<QString> aufrufe;
    int aufgerufen(const QString &name) const;
};

// Frees every record, re-initialises the store and resets the state the selection reads.
void auswahl_zuruecksetzen_fuer_test();

// Live elements at the current step (drawing units at the 1:1 view).
int32_t neue_linie(double x1, double y1, double x2, double y2, int16_t stil = 1);
int32_t neuer_bogen(double mx, double my, double r, float von, float bis, int16_t stil);
int32_t neues_polygon(const std::vector<std::pair<double, double>> &punkte, int16_t stil = 1);
int32_t neue_bitmap(double x1, double y1, double x2, double y2, double x3, double y3);
int32_t neuer_text();
int32_t neuer_gruppenanfang();
int32_t neues_gruppenende();
void auswaehlen(const std::vector<int32_t> &elemente);
