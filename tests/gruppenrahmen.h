// The extents a reader gave the groups of the store, beside the same recomputed over the store
// afterwards, for the tests of the readers that take them while reading.
#pragma once

#include "editing/gruppenmarken.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct TGruppenrahmen {
    int32_t anfang, ende;
    double x1, y1, x2, y2; // as read
    double n1, m1, n2, m2; // recomputed
};

// Every group of the store in the order of its end; a group left open fails the test.
inline std::vector<TGruppenrahmen> gruppenrahmen_nachgerechnet()
{
    std::vector<TGruppenrahmen> rahmen;
    std::vector<int32_t> offen;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (objektart(i) == art_gruppenanfang) {
            offen.push_back(i);
        } else if (objektart(i) == art_gruppenende) {
            EXPECT_FALSE(offen.empty()) << i;
            if (offen.empty())
                continue;
            TGruppenrahmen r{offen.back(), i, 0, 0, 0, 0, 0, 0, 0, 0};
            gruppenrahmen(r.anfang, r.x1, r.y1, r.x2, r.y2);
            rahmen.push_back(r);
            offen.pop_back();
        }
    }
    EXPECT_TRUE(offen.empty());
    // Recomputed once all are taken: recomputing stores.
    for (TGruppenrahmen &r : rahmen) {
        gruppenausdehnung_aktualisieren(r.ende);
        gruppenrahmen(r.anfang, r.n1, r.m1, r.n2, r.m2);
    }
    return rahmen;
}
