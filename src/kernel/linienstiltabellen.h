// The dash tables of the line styles, indexed by line-style number (0..31), and the names of
// the user styles 1..20, which are line styles 12..31.
#pragma once

#include <QString>

#include <array>

extern std::array<QString, 21> linienstilnamen;
// Segment lengths 1..12 of each style.
extern std::array<std::array<double, 13>, 32> strichfolge;
// [1] total length of the pattern, [2] number of segments.
extern std::array<std::array<double, 3>, 32> strichpaar;
// Names of the line-pattern library: 1..20 the complex patterns, 21..40 the simple ones.
extern std::array<QString, 41> musternamen;
