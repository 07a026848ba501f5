// Walks over the selected elements and over the fields every closed shape's record has, shared
// by the routines that change attributes of the selection.
#pragma once

#include "kernel/artentabelle.h"
#include "kernel/objektverwaltung.h"

#include <algorithm>

// f(i, kind) for every selected element 1..objektanzahl.
template <class F>
void ausgewaehlte_durchlaufen(F &&f)
{
    const int32_t n = std::min(objektanzahl, objektkapazitaet);
    for (int32_t i = 1; i <= n; ++i)
        if (auswahlmarken[size_t(i)] == 1)
            f(i, objektart(i));
}

// f(record) for an arc, polygon, curve or Bézier curve; nothing for other kinds.
template <class F>
void geschlossen_anwenden(int32_t i, F &&f)
{
    datensatz_anwenden(i, ueberladen{[&](tbogendaten &b) { f(b); },
                                     [&](Tpolygondaten &p) { f(p); },
                                     [&](Tbezierdaten &z) { f(z); }, [](auto &) {}});
}
