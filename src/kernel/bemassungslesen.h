// The store's reader of dimension elements as the selection extents reach it.
#pragma once

#include <cstdint>

// Points (drawing units, stored order) and sub-kind of dimension i from its record; false
// when i has no dimension record.
bool bemassung_lesen(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                     double &y3, double &x4, double &y4, uint8_t &unterart);
