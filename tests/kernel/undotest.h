// Fixture of the undo and integrity tests: the store fixture with the undo counters, the
// selection state and every hook of the main window at known values.
#pragma once

#include "speichertest.h"

#include "kernel/fensterzustand.h"

#include <vector>

class UndoTest : public SpeicherTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the undo and redo hooks were last told; -1 = not called.
    int undo_an = -1, redo_an = -1;
};

// Resets the undo counters, the selection state, the main-window state and all hooks.
void undo_zuruecksetzen_fuer_test();

// A live line at the current step whose first point is (x, 0).
int32_t linie_bei(double x);
// The x of the first point of line i.
double linie_x(int32_t i);
bool lebt(int32_t i);
// Selects exactly the given elements.
void waehle(const std::vector<int32_t> &elemente);
// Every slot in use in every record table.
int32_t belegte_plaetze();
// Elements 1..objektanzahlgesamt whose kind has a record.
int32_t elemente_mit_datensatz();
