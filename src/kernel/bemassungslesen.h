// The store's reader of dimension elements as the selection extents reach it.
#pragma once

#include <cstdint>
#include <functional>

// Delivers the four points (drawing units, stored order) and the sub-kind of dimension i and
// loads its style into the current dimension-style values. Filled in by the dimension
// element; while it is empty the points and the sub-kind are read from the record alone.
extern std::function<void(int32_t i, double ansichtlinks, double ansichtoben, double &x1,
                          double &y1, double &x2, double &y2, double &x3, double &y3,
                          double &x4, double &y4, uint8_t &unterart)>
    bemassungsdaten_haken;

// Points and sub-kind of dimension i through the hook, or from the record; false when i
// has no dimension record.
bool bemassung_lesen(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                     double &y3, double &x4, double &y4, uint8_t &unterart);
