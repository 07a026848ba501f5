// Flattening of curves for measuring: the points the renderer would draw a Bézier curve or a
// spline with, without drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// art 4: a Bézier curve with its four control points; art 5: a spline with its control
// points and type. Fills kx, ky with the flattened points. The renderer's flattening
// (kurve_flachlegen) unless replaced.
extern std::function<void(uint8_t art, uint8_t splineart, const std::vector<double> &x,
                          const std::vector<double> &y, std::vector<double> &kx,
                          std::vector<double> &ky)>
    kurve_vermessen_haken;

// Through the hook; without it a Bézier curve is sampled directly and a spline gives its
// control points (which enclose a B-spline).
void kurve_vermessen(uint8_t art, uint8_t splineart, const std::vector<double> &x,
                     const std::vector<double> &y, std::vector<double> &kx,
                     std::vector<double> &ky);
