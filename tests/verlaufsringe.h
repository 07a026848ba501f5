// Two-outline gradients as the gradient tool leaves them and as the store holds them, for the
// tests of the files and of the clipboard that carry them.
#pragma once

#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace verlaufsringe {

using Umriss = std::vector<std::array<double, 2>>;

inline void setzen(size_t k, double x, double y)
{
    punktliste_platz(k + 1);
    punktlistex[k] = x;
    punktlistey[k] = y;
}

// A gradient of value 7 with both colour flags (option byte 157, stored without the count
// of its first outline) from both outlines one after the other and, with angehaengt, the
// point under the cursor when the tool ended the second outline; live at the current undo
// step. Its number.
inline int32_t zweiumriss_verlauf(const Umriss &aussen, const Umriss &innen, bool angehaengt = true)
{
    Umriss alle(aussen);
    alle.insert(alle.end(), innen.begin(), innen.end());
    if (angehaengt)
        alle.push_back(innen.back());
    for (size_t k = 0; k < alle.size(); ++k)
        setzen(k, alle[k][0], alle[k][1]);
    punktanzahl2 = uint16_t(alle.size());
    punktanzahl = uint16_t(aussen.size());
    verlauf_anlegen(7, 0x0000FF, 0x00FF00, 1, 1);
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    return objektanzahl;
}

// The gradient's points as the store holds them, and the count of its first outline.
struct Verlaufspunkte {
    Umriss p;
    uint16_t m = 0;
    bool operator==(const Verlaufspunkte &) const = default;
};

inline Verlaufspunkte verlaufspunkte(int32_t i)
{
    Verlaufspunkte v;
    uint16_t n = 0;
    polygonpunkte(i, n);
    for (uint16_t k = 0; k < n; ++k)
        v.p.push_back({punktlistex[k], punktlistey[k]});
    polygonpunktzahl2(i, v.m);
    return v;
}

// A circle of ecken corners round (mx, my) from the angle anfang (rad) on, clockwise on the
// sheet with gegen.
inline Umriss kreis(double mx, double my, double r, int ecken, double anfang = 0, bool gegen = false)
{
    Umriss u;
    for (int k = 0; k < ecken; ++k) {
        const double w = anfang + (gegen ? -1 : 1) * 2 * M_PI * k / ecken;
        u.push_back({mx + r * std::cos(w), my + r * std::sin(w)});
    }
    return u;
}

// A square from its corner (x, y), the other way round with gegen.
inline Umriss quadrat(double x, double y, double seite, bool gegen = false)
{
    Umriss u = {{x, y}, {x + seite, y}, {x + seite, y + seite}, {x, y + seite}};
    if (gegen)
        std::reverse(u.begin() + 1, u.end());
    return u;
}

} // namespace verlaufsringe
