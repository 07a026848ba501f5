#include "editing/wandliniensuche.h"

#include "kernel/wandpruefung.h"
#include "kernel/wandraster.h"
#include "kernel/wandzustand.h"
#include "kernel/geometrie.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

struct Suche {
    std::array<double, 3> x{}, y{};
    std::array<double, 3> best{2.0, 2.0, 2.0};
    std::array<int32_t, 3> erg{};
    std::array<int32_t, 6> aus{};

    bool offen() const { return best[0] != 0 || best[1] != 0 || best[2] != 0; }

    // Line i as the plain scan examines it.
    void pruefen(int32_t i, uint8_t ebene)
    {
        if (objektart(i) != art_mauerlinie || !objekt_lebt(i))
            return;
        for (int32_t a : aus)
            if (a == i)
                return;
        uint8_t l = 0;
        ::ebene(i, l);
        if (l != ebene)
            return;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        for (size_t k = 0; k < 3; ++k) {
            if (!(best[k] > 0))
                continue;
            if (punktegleich(x[k], y[k], x1, y1) || punktegleich(x[k], y[k], x2, y2)) {
                erg[k] = i;
                best[k] = 0;
                continue;
            }
            double fx = 0, fy = 0;
            lotfusspunkt(fx, fy, x1, y1, x2, y2, x[k], y[k]);
            if (fx >= std::min(x1, x2) - 1 && fx <= std::max(x1, x2) + 1 &&
                fy >= std::min(y1, y2) - 1 && fy <= std::max(y1, y2) + 1) {
                const double d = std::hypot(x[k] - fx, y[k] - fy);
                if (d < best[k] && d <= wandstaerke / 3) {
                    erg[k] = i;
                    best[k] = d;
                }
            }
        }
    }
};

} // namespace

void wandlinien_pruefen(uint8_t ebene, int32_t aus1, int32_t aus2, int32_t aus3, int32_t aus4,
                        int32_t aus5, int32_t aus6, double x1, double y1, double x2, double y2,
                        double x3, double y3, int32_t &erg1, int32_t &erg2, int32_t &erg3,
                        const TWandlinienraster *raster)
{
    if (objektanzahl <= 0)
        return;
    Suche s;
    s.x = {x1, x2, x3};
    s.y = {y1, y2, y3};
    s.aus = {aus1, aus2, aus3, aus4, aus5, aus6};
    const int32_t letztes = std::min(objektanzahl, objektanzahlgesamt);
    if (raster && raster->raster && raster->ebene == ebene) {
        // A line can only be a result for a point within max(3, T / 10) of its box: its end
        // point then lies within T / 10, or its foot within 1 and the point within 2 of that.
        const double r = std::max(3.0, std::fabs(wandstaerke) / 10) + 1e-6;
        const double r2 = std::isfinite(r) ? r : 3.0;
        std::vector<int32_t> kandidaten, teil;
        for (size_t k = 0; k < 3; ++k) {
            raster->raster->suchen(s.x[k] - r2, s.y[k] - r2, s.x[k] + r2, s.y[k] + r2, teil);
            kandidaten.insert(kandidaten.end(), teil.begin(), teil.end());
        }
        std::sort(kandidaten.begin(), kandidaten.end());
        kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
        for (int32_t i : kandidaten) {
            if (!s.offen())
                break;
            if (i >= 1 && i <= letztes)
                s.pruefen(i, ebene);
        }
    } else {
        for (int32_t i = 1; i <= letztes && s.offen(); ++i)
            s.pruefen(i, ebene);
    }
    erg1 = s.erg[0];
    erg2 = s.erg[1];
    erg3 = s.erg[2];
}
