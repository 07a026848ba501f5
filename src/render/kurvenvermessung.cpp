#include "render/kurvenvermessung.h"

#include "render/kurven.h"

std::function<void(uint8_t, uint8_t, const std::vector<double> &, const std::vector<double> &,
                   std::vector<double> &, std::vector<double> &)>
    kurve_vermessen_haken = kurve_flachlegen;

void kurve_vermessen(uint8_t art, uint8_t splineart, const std::vector<double> &x,
                     const std::vector<double> &y, std::vector<double> &kx,
                     std::vector<double> &ky)
{
    kx.clear();
    ky.clear();
    if (kurve_vermessen_haken) {
        kurve_vermessen_haken(art, splineart, x, y, kx, ky);
        return;
    }
    if (art == 4 && x.size() >= 4 && y.size() >= 4) {
        constexpr int schritte = 32;
        for (int k = 0; k <= schritte; ++k) {
            const double t = double(k) / schritte, u = 1 - t;
            const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            kx.push_back(b0 * x[0] + b1 * x[1] + b2 * x[2] + b3 * x[3]);
            ky.push_back(b0 * y[0] + b1 * y[1] + b2 * y[2] + b3 * y[3]);
        }
        return;
    }
    kx = x;
    ky = y;
    ky.resize(kx.size());
}
