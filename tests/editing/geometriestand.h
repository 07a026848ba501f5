// The geometry of elements as plain numbers, to compare a drawing before and after an edit,
// an undo and a redo.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct TElementstand {
    uint8_t art = 0;
    std::vector<double> werte; // coordinates, radii, angles and sizes in a fixed order per kind
    std::string text;          // text, or the edited number of a dimension
    friend bool operator==(const TElementstand &, const TElementstand &) = default;
};
void PrintTo(const TElementstand &s, std::ostream *os);

// The geometry of element i.
TElementstand elementstand(int32_t i);
// The geometry of every live element, in drawing order.
std::vector<TElementstand> geometriestand();
// Element by element, every value within toleranz.
bool gleich(const std::vector<TElementstand> &a, const std::vector<TElementstand> &b,
            double toleranz = 1e-6);
