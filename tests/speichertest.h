// Fixture of the element store tests: an empty store and the drawing settings at known values.
#pragma once

#include "kernel/objektverwaltung.h"
#include "testfenster.h"

#include <gtest/gtest.h>

// Frees every record and re-initialises the store; view 1:1 at the origin, layer 1/1,
// undo step 1, style 1, pen 0, tool 0.
void speicher_zuruecksetzen();

class SpeicherTest : public ::testing::Test {
protected:
    void SetUp() override { speicher_zuruecksetzen(); }
    void TearDown() override { speicher_zuruecksetzen(); }
    // The main window's services; nothing happens unless a test sets a reaction.
    TTestfenster fenster;
};

// Creates a line from (x1, y1) to (x2, y2) (drawing units at the 1:1 view) stamped live.
int32_t testlinie(double x1, double y1, double x2, double y2, int32_t farbe = 0);
// Creates the closed triangle (0, 0), (10, 0), (10, 10) in colour 0x112233 with line style
// stil, stamped live.
int32_t testflaeche(int16_t stil = -1);
// Every per-element byte of entry i, for comparing whole entries.
struct TEintrag {
    TObjektart art;
    int32_t datensatz;
    TUndomarke zustand, tauschzustand;
    uint8_t auswahl, gesichert, teil, fixiert, gezeichnet, fang, schnitt, gruppenkopie;
    bool operator==(const TEintrag &) const = default;
};
TEintrag eintrag(int32_t i);
void eintrag_setzen(int32_t i, const TEintrag &e);
bool eintrag_leer(int32_t i);
