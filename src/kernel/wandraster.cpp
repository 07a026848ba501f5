/*
 * A uniform grid that maps packed cell indices to id lists. eintragen puts each id into every cell
 * its box covers. Boxes that are too large or lie too far out go into a list that every query
 * receives. suchen gathers the ids from the cells under the query box, adds that list, then sorts
 * and removes duplicates. An id can sit in several cells, which is why duplicates appear.
 */
#include "kernel/wandraster.h"

#include <algorithm>
#include <cmath>

namespace {

// Boxes beyond this lie outside every drawing; they go to the list every query returns.
constexpr double weite = 1e9;
// A box covering more cells than this is a candidate of every query.
constexpr int64_t hoechstezellen = 256;

} // namespace

// Non-finite cell sizes, and sizes of 1e-3 or less, fall back to 100.
TWandraster::TWandraster(double zelle) : zelle_(std::isfinite(zelle) && zelle > 1e-3 ? zelle : 100) {}

double TWandraster::zellgroesse(double summe_seiten, int32_t anzahl)
{
    // With no boxes or a non-finite sum, the size is 100. Example: a sum of 450 over 3 boxes gives
    // 150, clamped to the range 1 to 1e6.
    if (anzahl <= 0 || !std::isfinite(summe_seiten))
        return 100;
    return std::clamp(summe_seiten / anzahl, 1.0, 1e6);
}

bool TWandraster::zellen(double minx, double miny, double maxx, double maxy, int64_t &ix1,
                         int64_t &iy1, int64_t &ix2, int64_t &iy2) const
{
    // Written so that NaN also fails; boxes beyond ±1e9 get no cell indices.
    if (!(minx >= -weite && maxx <= weite && miny >= -weite && maxy <= weite))
        return false;
    ix1 = int64_t(std::floor(minx / zelle_));
    iy1 = int64_t(std::floor(miny / zelle_));
    ix2 = int64_t(std::floor(maxx / zelle_));
    iy2 = int64_t(std::floor(maxy / zelle_));
    return true;
}

void TWandraster::eintragen(int32_t id, double minx, double miny, double maxx, double maxy)
{
    if (!std::isfinite(minx) || !std::isfinite(miny) || !std::isfinite(maxx) ||
        !std::isfinite(maxy))
        return;
    // Counted before the placement choice, so boxes in ueberall_ also make leer() false.
    // Non-finite boxes are not counted.
    ++anzahl_;
    int64_t ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    if (!zellen(minx, miny, maxx, maxy, ix1, iy1, ix2, iy2) ||
        (ix2 - ix1 + 1) * (iy2 - iy1 + 1) > hoechstezellen) {
        ueberall_.push_back(id);
        return;
    }
    for (int64_t ix = ix1; ix <= ix2; ++ix)
        for (int64_t iy = iy1; iy <= iy2; ++iy)
            zellen_[schluessel(ix, iy)].push_back(id);
}

void TWandraster::suchen(double minx, double miny, double maxx, double maxy,
                         std::vector<int32_t> &ids) const
{
    ids.clear();
    int64_t ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    const bool begrenzt = std::isfinite(minx) && std::isfinite(miny) && std::isfinite(maxx) &&
                          std::isfinite(maxy) && zellen(minx, miny, maxx, maxy, ix1, iy1, ix2, iy2);
    // Example: with 10 occupied cells, a query covering more than 104 cells scans every list
    // instead of visiting each cell.
    if (!begrenzt || (ix2 - ix1 + 1) * (iy2 - iy1 + 1) > int64_t(zellen_.size()) * 4 + 64) {
        // Wider than the grid is worth: every registered id.
        for (const auto &[k, liste] : zellen_)
            ids.insert(ids.end(), liste.begin(), liste.end());
    } else {
        for (int64_t ix = ix1; ix <= ix2; ++ix)
            for (int64_t iy = iy1; iy <= iy2; ++iy)
                if (auto z = zellen_.find(schluessel(ix, iy)); z != zellen_.end())
                    ids.insert(ids.end(), z->second.begin(), z->second.end());
    }
    ids.insert(ids.end(), ueberall_.begin(), ueberall_.end());
    std::sort(ids.begin(), ids.end());
    // Sorting and unique give ascending ids, each once, even when a box spans several cells.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}
