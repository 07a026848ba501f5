// The natural cubic spline over the point index, for curves that pass through their points:
// x and y are each interpolated with one coefficient set.
#pragma once

#include <vector>

using TExtendedArray = std::vector<long double>;

// Fills koeffizienten with 4r entries (r = max(n − 1, 2) segments; A, B, C, D per segment,
// segment i written about its right end i + 1). Fewer than three values are padded with the
// last one (no values: zeros), so one value gives a constant and two a straight piece.
void kubischerspline_init(const TExtendedArray &werte, TExtendedArray &koeffizienten);
// The spline at x (0 ≤ x < r); outside that range the nearest segment is continued.
long double kubischerspline_wert(const TExtendedArray &koeffizienten, long double x);
