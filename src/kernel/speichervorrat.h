// Room reserved ahead: a load that has counted the elements it brings grows the store once,
// in the whole steps the store grows by, instead of step by step while it creates them.
#pragma once

#include "kernel/objektverwaltung.h"

#include <cstdint>

// Grows every per-element array at once, by as many whole steps of 65535 as it takes for
// anzahl more elements; the new entries are all 0. false (after the emergency save) when
// memory ran out, the arrays as they were.
bool objektkapazitaet_vorsehen(int64_t anzahl);

// Grows a record table at once, by whole steps of its own, so that anzahl more records fit
// beside those it holds; false (after the emergency save) when memory ran out. Built for
// the line table, the one a load fills most.
template <class T>
bool datensatzplaetze_vorsehen(TObjektliste<T> &liste, int64_t anzahl);
