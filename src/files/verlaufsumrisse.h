// Two-outline gradients of option byte 157 are stored without the point count of their first
// outline: the reader finds where the second begins, the writers store them so that it does.
#pragma once

#include <cstdint>
#include <vector>

// The work the reader of one file may spend on these splits, in edge comparisons and grid
// cells. Past it each further split is the one that leaves the two outlines shortest.
constexpr int64_t verlaufsteilung_dateibudget = 30'000'000;

// Where the second outline begins, for a record that does not say: the point count of the
// first outline, from the n points x, y of the record. The gradient takes points 1..m and
// m + 1..n - 1 as two closed outlines. 0 when the points cannot make two. Of all splits the
// reader takes one whose outlines do not cross themselves, then the larger enclosed area,
// then the shorter length. budget is the work left for the file; the split takes its share.
int zweiumrisse_teilen(const double *x, const double *y, int n, int64_t &budget);
// The same for the first n points of the point list, with the whole budget of a file.
int zweiumrisse_teilen(int n);

// For the writers: puts the n points x, y of a gradient whose first outline has m points
// into an order that draws the same picture and that the reader, with budget left for the
// file, splits at m: as they are, both outlines rotated by corresponding steps, or both
// reversed. true: x and y hold that order, and budget what the reader has left after it.
// false when there is none (or finding one would take too long): x, y and budget unchanged.
bool zweiumrisse_ordnen(std::vector<double> &x, std::vector<double> &y, int m, int64_t &budget);
