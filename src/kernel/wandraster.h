// A uniform grid over boxes, for the searches of the wall intersection: which registered
// boxes may meet a query box. It only narrows the candidates; the callers test each one as
// the plain scan does and visit them in their own order, so results equal the plain scan.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class TWandraster {
public:
    // An empty grid whose cells are zelle units wide (at least 1e-3).
    explicit TWandraster(double zelle = 100);

    // Registers id with its box. A box that is not finite is never a candidate; one that
    // covers many cells or lies far out is a candidate of every query.
    void eintragen(int32_t id, double minx, double miny, double maxx, double maxy);
    // The ids registered with a box that may meet the query box, ascending, each once.
    void suchen(double minx, double miny, double maxx, double maxy,
                std::vector<int32_t> &ids) const;
    bool leer() const { return anzahl_ == 0; }

    // A cell size for boxes of this size: the mean of their larger sides, within limits.
    static double zellgroesse(double summe_seiten, int32_t anzahl);

private:
    static int64_t schluessel(int64_t ix, int64_t iy) { return (ix << 32) ^ (iy & 0xffffffff); }
    bool zellen(double minx, double miny, double maxx, double maxy, int64_t &ix1, int64_t &iy1,
                int64_t &ix2, int64_t &iy2) const;

    double zelle_;
    int32_t anzahl_ = 0;
    std::unordered_map<int64_t, std::vector<int32_t>> zellen_;
    std::vector<int32_t> ueberall_; // candidates of every query
};
