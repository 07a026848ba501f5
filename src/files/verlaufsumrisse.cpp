// Where the second outline of a two-outline gradient begins when its record does not say.
// The file keeps no split, so the reader ranks every possible one: first two outlines that
// neither cross themselves nor touch each other, then ones that only touch each other, then
// the rest; within each the larger enclosed area, then the shorter length. Two separate
// rings, the shape the gradient tool makes, win this way; a cut through a ring makes an
// outline cross itself or the other, or gives away area.
//
// An edge is compared only with the edges near it, found through a grid, and only splits
// whose outlines can both be simple are tested, so that the work grows with the corners and
// not with their square. The work of one file is bounded; past the bound a split is the one
// that leaves both outlines shortest, which cuts a ring at the long jump between its two
// outlines.
#include "files/verlaufsumrisse.h"

#include "kernel/punktliste.h"
#include "render/verlaeufe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace {

struct P {
    double x, y;
};

bool gleich(const P &a, const P &b) { return a.x == b.x && a.y == b.y; }

double kreuz(const P &o, const P &a, const P &b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

int seite(const P &o, const P &a, const P &b)
{
    const double k = kreuz(o, a, b);
    return k > 0 ? 1 : (k < 0 ? -1 : 0);
}

// p lies on the segment a–b, which is collinear with it.
bool auf_strecke(const P &a, const P &b, const P &p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Any common point, touching included.
bool beruehren(const P &a, const P &b, const P &c, const P &d)
{
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return false;
    const int s1 = seite(a, b, c), s2 = seite(a, b, d), s3 = seite(c, d, a), s4 = seite(c, d, b);
    if (s1 * s2 < 0 && s3 * s4 < 0)
        return true;
    return (s1 == 0 && auf_strecke(a, b, c)) || (s2 == 0 && auf_strecke(a, b, d)) ||
           (s3 == 0 && auf_strecke(c, d, a)) || (s4 == 0 && auf_strecke(c, d, b));
}

// Two edges that follow each other at b: the second runs back along the first.
bool umkehr(const P &a, const P &b, const P &c)
{
    return seite(a, b, c) == 0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) < 0;
}

// The closed outline through the points does not cross or touch itself. Repeated points in a
// row count once; fewer than three distinct corners make no outline. budget counts the edge
// pairs compared and ends the test (as crossing) when it runs out.
bool einfach(std::vector<P> &ecken, int64_t &budget)
{
    size_t n = 0;
    for (const P &p : ecken)
        if (n == 0 || !gleich(ecken[n - 1], p))
            ecken[n++] = p;
    while (n > 1 && gleich(ecken[n - 1], ecken[0]))
        --n;
    ecken.resize(n);
    if (n < 3)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const P &a = ecken[i], &b = ecken[(i + 1) % n];
        if (umkehr(a, b, ecken[(i + 2) % n]))
            return false;
        // Edges i and i + 1 (and the last with the first) share a corner and are checked above.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            if (--budget < 0 || beruehren(a, b, ecken[j], ecken[(j + 1) % n]))
                return false;
        }
    }
    return true;
}

// The two closed outlines (without repeated points) have a point in common. An exhausted
// budget counts as touching.
bool beruehren_sich(const std::vector<P> &a, const std::vector<P> &b, int64_t &budget)
{
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            if (--budget < 0 || beruehren(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()]))
                return true;
    return false;
}

enum class Lauf { durch, gestoppt, erschoepft };

// The edges k → k + 1 of an open path in square cells about twice as wide as an edge is long
// on average, so that along a curve a cell holds a few edges whatever their number; only the
// cells that hold edges are kept. An edge is entered in every cell it passes through, so two
// edges with a point in common share a cell.
class TKantenraster {
public:
    // The budget pays for every cell entry; false when it ran out.
    bool aufbauen(const std::vector<P> &p, int64_t &budget);
    // Calls f(i, j) for the pairs of edges i < j that share a cell (a pair sharing several
    // cells once for each), until f returns true. Each pair costs one from the budget.
    template <class F> Lauf paare(int64_t &budget, F &&f) const;

    // The cells a segment passes through and some beside them, from both ends towards the
    // middle: what meets a segment near either end is found first.
    class TZellenlauf {
    public:
        TZellenlauf(const TKantenraster &r, const P &a, const P &b);
        // The next cell, false after the last.
        bool naechste(uint64_t &zelle);

    private:
        void scheibe(int64_t i);
        const TKantenraster &r_;
        P a_;
        double xa_ = 0, xb_ = 0, steigung_ = 0;
        int64_t c0_ = 0, c1_ = 0, r0_ = 0, r1_ = 0;
        int art_ = 0; // 0: slices are rows; 1: columns over the box's rows; 2: columns, own rows
        int64_t vorn_ = 0, hinten_ = 0;
        bool von_vorn_ = true;
        int64_t fest_ = 0, zelle_ = 0, letzte_ = -1;
    };
    // The edges in a cell, in the order of the path; none for a cell without edges.
    std::pair<const int32_t *, const int32_t *> kanten(uint64_t zelle) const;
    // The bytes its memory takes.
    size_t speicher() const
    {
        return zellen_.capacity() * sizeof(uint64_t) +
               (von_.capacity() + bis_.capacity() + kanten_.capacity() + belegt_.capacity() +
                plaetze_.capacity()) * sizeof(int32_t) +
               eintraege_.capacity() * sizeof(eintraege_[0]);
    }

private:
    static uint64_t schluessel(int64_t spalte, int64_t zeile)
    {
        return uint64_t(spalte) << 32 | uint64_t(zeile);
    }
    int64_t spalte(double x) const;
    int64_t zeile(double y) const;
    size_t platz(uint64_t zelle) const { return size_t((zelle * 0x9E3779B97F4A7C15ull) >> 32) & maske_; }

    static constexpr uint64_t leer = ~uint64_t(0);
    double x0_ = 0, y0_ = 0, seite_ = 1, kehr_ = 0; // corner, cell width and its inverse
    int64_t spalten_ = 1, zeilen_ = 1;
    std::vector<uint64_t> zellen_; // hash table of the cells that hold edges
    size_t maske_ = 0;
    std::vector<int32_t> von_, bis_, kanten_; // per place in use in the table its edges
    std::vector<uint32_t> belegt_;            // the places in use
    // Working memory of aufbauen.
    std::vector<std::pair<uint64_t, int32_t>> eintraege_; // cell, edge
    std::vector<uint32_t> plaetze_;
};

// The grid of the split under way. Its memory is kept for the next record of a file, as a
// file of many large rings would otherwise have the system hand out and take back the same
// memory for each; what a very large record took is given back after it.
class TRasterleihe {
public:
    TRasterleihe() : raster_(vorrat()) {}
    ~TRasterleihe()
    {
        if (raster_.speicher() > (size_t(1) << 22))
            raster_ = TKantenraster();
    }
    TKantenraster &operator*() { return raster_; }

private:
    static TKantenraster &vorrat()
    {
        static thread_local TKantenraster raster;
        return raster;
    }
    TKantenraster &raster_;
};

int64_t TKantenraster::spalte(double x) const
{
    const double t = (x - x0_) * kehr_;
    return t > 0 ? int64_t(std::min(t, double(spalten_ - 1))) : 0;
}

int64_t TKantenraster::zeile(double y) const
{
    const double t = (y - y0_) * kehr_;
    return t > 0 ? int64_t(std::min(t, double(zeilen_ - 1))) : 0;
}

TKantenraster::TZellenlauf::TZellenlauf(const TKantenraster &r, const P &a, const P &b) : r_(r), a_(a)
{
    xa_ = std::min(a.x, b.x);
    xb_ = std::max(a.x, b.x);
    c0_ = r.spalte(xa_);
    c1_ = r.spalte(xb_);
    r0_ = r.zeile(std::min(a.y, b.y));
    r1_ = r.zeile(std::max(a.y, b.y));
    if (c1_ - c0_ <= 1) {
        art_ = 0;
        hinten_ = r1_ - r0_;
    } else {
        art_ = r1_ - r0_ <= 1 ? 1 : 2;
        hinten_ = c1_ - c0_;
        // Across several columns and rows: in each column the rows the segment reaches
        // there, one more on either side against rounding.
        if (art_ == 2)
            steigung_ = (b.y - a.y) / (b.x - a.x);
    }
}

void TKantenraster::TZellenlauf::scheibe(int64_t i)
{
    if (art_ == 0) {
        fest_ = r0_ + i;
        zelle_ = c0_;
        letzte_ = c1_;
        return;
    }
    const int64_t c = c0_ + i;
    fest_ = c;
    zelle_ = r0_;
    letzte_ = r1_;
    if (art_ == 2) {
        const double l = std::max(xa_, r_.x0_ + double(c) * r_.seite_);
        const double r = std::min(xb_, r_.x0_ + double(c + 1) * r_.seite_);
        const double yl = a_.y + (l - a_.x) * steigung_, yr = a_.y + (r - a_.x) * steigung_;
        zelle_ = std::max(r0_, r_.zeile(std::min(yl, yr)) - 1);
        letzte_ = std::min(r1_, r_.zeile(std::max(yl, yr)) + 1);
    }
}

bool TKantenraster::TZellenlauf::naechste(uint64_t &zelle)
{
    while (zelle_ > letzte_) {
        if (vorn_ > hinten_)
            return false;
        scheibe(von_vorn_ ? vorn_++ : hinten_--);
        von_vorn_ = !von_vorn_;
    }
    const int64_t k = zelle_++;
    zelle = art_ == 0 ? schluessel(k, fest_) : schluessel(fest_, k);
    return true;
}

std::pair<const int32_t *, const int32_t *> TKantenraster::kanten(uint64_t zelle) const
{
    for (size_t i = platz(zelle);; i = (i + 1) & maske_) {
        if (zellen_[i] == zelle)
            return {kanten_.data() + von_[i], kanten_.data() + bis_[i]};
        if (zellen_[i] == leer)
            return {nullptr, nullptr};
    }
}

bool TKantenraster::aufbauen(const std::vector<P> &p, int64_t &budget)
{
    const size_t anzahl = p.size() - 1;
    double xmin = p[0].x, xmax = xmin, ymin = p[0].y, ymax = ymin, weg = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        xmin = std::min(xmin, p[k].x);
        xmax = std::max(xmax, p[k].x);
        ymin = std::min(ymin, p[k].y);
        ymax = std::max(ymax, p[k].y);
        if (k > 0)
            weg += std::fabs(p[k].x - p[k - 1].x) + std::fabs(p[k].y - p[k - 1].y);
    }
    x0_ = xmin;
    y0_ = ymin;
    const double w = std::max(xmax - xmin, ymax - ymin);
    // Cells far smaller than the coordinates could not be told apart by them; more than
    // 2^30 in a row cannot be counted.
    const double groesste = std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)});
    seite_ = std::max({2 * weg / double(anzahl), 1e-6 * groesste, w / double(1 << 30)});
    // Long edges through many cells: wider cells keep the entries near the edge count.
    const int64_t hoechstens = 16 * int64_t(anzahl) + 4096;
    while (true) {
        if (std::isfinite(w) && seite_ > 0 && std::isfinite(seite_) && w / seite_ >= 1) {
            kehr_ = 1 / seite_;
            spalten_ = int64_t((xmax - xmin) * kehr_) + 1;
            zeilen_ = int64_t((ymax - ymin) * kehr_) + 1;
        } else {
            kehr_ = 0;
            spalten_ = zeilen_ = 1;
        }
        std::vector<std::pair<uint64_t, int32_t>> &eintraege = eintraege_;
        eintraege.clear();
        uint64_t z = 0;
        int64_t spalte_a = spalte(p[0].x), zeile_a = zeile(p[0].y);
        for (size_t k = 0; k < anzahl && int64_t(eintraege.size()) <= hoechstens; ++k) {
            const int64_t spalte_b = spalte(p[k + 1].x), zeile_b = zeile(p[k + 1].y);
            // Most edges lie in one cell.
            if (spalte_a == spalte_b && zeile_a == zeile_b)
                eintraege.emplace_back(schluessel(spalte_a, zeile_a), int32_t(k));
            else
                for (TZellenlauf lauf(*this, p[k], p[k + 1]);
                     int64_t(eintraege.size()) <= hoechstens && lauf.naechste(z);)
                    eintraege.emplace_back(z, int32_t(k));
            spalte_a = spalte_b;
            zeile_a = zeile_b;
        }
        budget -= int64_t(eintraege.size());
        if (budget < 0)
            return false;
        if (int64_t(eintraege.size()) > hoechstens) {
            seite_ *= 2;
            continue;
        }
        // The cells into a hash table at most half full, each with its edges behind it.
        size_t groesse = 16;
        while (groesse < 2 * eintraege.size())
            groesse *= 2;
        maske_ = groesse - 1;
        zellen_.assign(groesse, leer);
        von_.resize(groesse);
        bis_.resize(groesse);
        plaetze_.resize(eintraege.size());
        belegt_.clear();
        for (size_t e = 0; e < eintraege.size(); ++e) {
            size_t i = platz(eintraege[e].first);
            while (zellen_[i] != leer && zellen_[i] != eintraege[e].first)
                i = (i + 1) & maske_;
            if (zellen_[i] == leer) {
                zellen_[i] = eintraege[e].first;
                bis_[i] = 0;
                belegt_.push_back(uint32_t(i));
            }
            ++bis_[i];
            plaetze_[e] = uint32_t(i);
        }
        int32_t stelle = 0;
        for (const uint32_t i : belegt_) {
            von_[i] = stelle;
            stelle += bis_[i];
            bis_[i] = von_[i];
        }
        kanten_.resize(eintraege.size());
        for (size_t e = 0; e < eintraege.size(); ++e)
            kanten_[size_t(bis_[plaetze_[e]]++)] = eintraege[e].second;
        budget -= int64_t(eintraege.size());
        return budget >= 0;
    }
}

template <class F> Lauf TKantenraster::paare(int64_t &budget, F &&f) const
{
    for (const uint32_t z : belegt_)
        for (int32_t i = von_[z]; i < bis_[z]; ++i)
            for (int32_t j = i + 1; j < bis_[z]; ++j) {
                if (--budget < 0)
                    return Lauf::erschoepft;
                if (f(int(kanten_[size_t(i)]), int(kanten_[size_t(j)])))
                    return Lauf::gestoppt;
            }
    return Lauf::durch;
}

// The open path through all points neither folds back nor touches itself (edges that follow
// each other meet only at their common corner). Then for every split only the two closing
// edges can make an outline cross itself or touch the other.
Lauf pfad_sauber(const std::vector<P> &p, const TKantenraster &raster, int64_t &budget, bool &sauber)
{
    const size_t n = p.size();
    sauber = false;
    for (size_t k = 0; k + 1 < n; ++k)
        if (gleich(p[k], p[k + 1]) || (k + 2 < n && umkehr(p[k], p[k + 1], p[k + 2])))
            return Lauf::durch;
    const Lauf l = raster.paare(budget, [&](int i, int j) {
        return j >= i + 2 && beruehren(p[size_t(i)], p[size_t(i + 1)], p[size_t(j)], p[size_t(j + 1)]);
    });
    sauber = l == Lauf::durch;
    return l == Lauf::erschoepft ? l : Lauf::durch;
}

// The closing edge of a split on a clean path, from corner bis back to corner von of its
// outline, walked through the grid. An edge met twice is tested twice.
class TSchliesskante {
public:
    TSchliesskante(const std::vector<P> &p, const TKantenraster &raster, int m, int von, int bis)
        : p_(p), raster_(raster), lauf_(raster, p[size_t(bis)], p[size_t(von)]), m_(m), von_(von), bis_(bis)
    {}
    // Whether it folds back on either neighbour.
    bool umkehrend() const
    {
        const P &a = p_[size_t(bis_)], &b = p_[size_t(von_)];
        return umkehr(p_[size_t(bis_ - 1)], a, b) || umkehr(a, b, p_[size_t(von_ + 1)]);
    }
    // Tests the edges of its next cell: 0 none touches, 1 one of the other outline, 2 one of
    // its own; -1 the budget ran out, -2 no cell is left.
    int schritt(int64_t &budget)
    {
        uint64_t z = 0;
        if (!lauf_.naechste(z))
            return -2;
        if (--budget < 0)
            return -1;
        int stufe = 0;
        const P &a = p_[size_t(bis_)], &b = p_[size_t(von_)];
        const auto [von, bis] = raster_.kanten(z);
        for (const int32_t *e = von; e != bis; ++e) {
            const int k = *e;
            if (k == m_ - 1 || k == von_ || k == bis_ - 1)
                continue; // the cut is no edge; the neighbours are checked by umkehrend
            if (--budget < 0)
                return -1;
            if (beruehren(a, b, p_[size_t(k)], p_[size_t(k + 1)])) {
                if (k >= von_ && k < bis_)
                    return 2;
                stufe = 1;
            }
        }
        return stufe;
    }

private:
    const std::vector<P> &p_;
    const TKantenraster &raster_;
    TKantenraster::TZellenlauf lauf_;
    int m_, von_, bis_;
};

// On a clean path, how the split at m fares: 0 two simple outlines apart, 1 simple outlines
// that touch each other, 2 an outline that crosses or folds back on itself (or fewer than
// three corners), -1 the budget ran out. Only the closing edges can make it other than 0:
// each may not fold back at either end nor touch another edge. With nurgetrennt the test
// ends at the first touch and gives 2 for it: whether the split is 0 and nothing more.
int teilung_auf_sauberem_pfad(const std::vector<P> &p, const TKantenraster &raster, int m, bool nurgetrennt,
                              int64_t &budget)
{
    const int ende = int(p.size());
    if (m < 3 || ende - m < 3)
        return 2;
    const bool kreuzen = beruehren(p[size_t(m - 1)], p[0], p[size_t(ende - 1)], p[size_t(m)]);
    if (kreuzen && nurgetrennt)
        return 2;
    TSchliesskante kanten[2] = {{p, raster, m, 0, m - 1}, {p, raster, m, m, ende - 1}};
    if (kanten[0].umkehrend() || kanten[1].umkehrend())
        return 2;
    // Both edges a cell at a time: a cut through a ring meets an edge near one of its ends.
    int stufe = kreuzen ? 1 : 0;
    bool fertig[2] = {false, false};
    for (int k = 0; !fertig[0] || !fertig[1]; k = 1 - k) {
        if (fertig[k])
            continue;
        const int s = kanten[k].schritt(budget);
        if (s == -1)
            return -1;
        if (s == -2)
            fertig[k] = true;
        else if (s == 2 || (s == 1 && nurgetrennt))
            return 2;
        else
            stufe = std::max(stufe, s);
    }
    return stufe;
}

// Whether the direction d lies in the upper half turn, 0° included, 180° not.
bool oben(const P &d) { return d.y > 0 || (d.y == 0 && d.x > 0); }

// How the direction of an outline passes 0° where it turns from d to e by less than a half
// turn: +1 counter-clockwise, -1 clockwise, else 0. Summed over a closed outline this is its
// turning number, ±1 for one that does not cross itself.
int nulldurchgang(const P &d, const P &e)
{
    const bool a = oben(d), b = oben(e);
    if (a == b)
        return 0;
    const double k = d.x * e.y - d.y * e.x;
    return !a && k > 0 ? 1 : (a && k < 0 ? -1 : 0);
}

// A turn so near a half turn that rounding may hide its sense.
bool fast_kehrt(const P &d, const P &e)
{
    if (d.x * e.x + d.y * e.y >= 0)
        return false;
    const double k = d.x * e.y - d.y * e.x;
    return k * k <= 1e-18 * (d.x * d.x + d.y * d.y) * (e.x * e.x + e.y * e.y);
}

P richtung(const P &a, const P &b) { return {b.x - a.x, b.y - a.y}; }

// The turning numbers of the two outlines of every split of a clean path, from prefix sums
// of the passes at the path's corners: a split whose outlines do not both turn once cannot
// give two simple outlines, and is not tested further.
class TWendungen {
public:
    explicit TWendungen(const std::vector<P> &p);
    // false when an outline of the split at m (3 <= m <= size - 3) surely crosses itself.
    bool moeglich(int m) const { return !gilt_ || (einmal(0, m - 1) && einmal(m, int(p_.size()) - 1)); }

private:
    // Whether the outline von..bis closed by the edge bis → von may turn once: true too
    // where rounding could miscount.
    bool einmal(int von, int bis) const
    {
        const P s = richtung(p_[size_t(bis)], p_[size_t(von)]);
        const P &vor = kante_[size_t(bis - 1)], &nach = kante_[size_t(von)];
        const int w =
            summe_[size_t(bis - 1)] - summe_[size_t(von)] + nulldurchgang(vor, s) + nulldurchgang(s, nach);
        return w == 1 || w == -1 || fast_kehrt(vor, s) || fast_kehrt(s, nach);
    }
    const std::vector<P> &p_;
    std::vector<P> kante_;       // the direction of edge k
    std::vector<int32_t> summe_; // passes at corners 1..j
    bool gilt_ = true;           // false: rounding could miscount, every split may pass
};

TWendungen::TWendungen(const std::vector<P> &p) : p_(p), kante_(p.size() - 1), summe_(p.size(), 0)
{
    // Products of such coordinates could overflow.
    for (const P &q : p)
        if (!(std::fabs(q.x) < 1e150 && std::fabs(q.y) < 1e150)) {
            gilt_ = false;
            return;
        }
    for (size_t k = 0; k + 1 < p.size(); ++k)
        kante_[k] = richtung(p[k], p[k + 1]);
    for (size_t j = 1; j + 1 < p.size(); ++j) {
        if (fast_kehrt(kante_[j - 1], kante_[j])) {
            gilt_ = false;
            return;
        }
        summe_[j] = summe_[j - 1] + nulldurchgang(kante_[j - 1], kante_[j]);
    }
}

struct Teilung {
    int m;
    double flaeche;
};

// The two outlines' length of a split, as far as needed: the path's prefix sums are made
// at the first question.
class TLaengen {
public:
    explicit TLaengen(const std::vector<P> &p) : p_(p) {}
    double operator()(int m)
    {
        if (weg_.empty()) {
            weg_.assign(p_.size(), 0.0);
            for (size_t k = 1; k < p_.size(); ++k)
                weg_[k] = weg_[k - 1] + std::hypot(p_[k].x - p_[k - 1].x, p_[k].y - p_[k - 1].y);
        }
        const double l = ring(0, m - 1) + ring(m, int(p_.size()) - 1);
        return std::isfinite(l) ? l : std::numeric_limits<double>::max();
    }

private:
    double ring(int von, int bis) const
    {
        const P &a = p_[size_t(von)], &b = p_[size_t(bis)];
        return weg_[size_t(bis)] - weg_[size_t(von)] + std::hypot(a.x - b.x, a.y - b.y);
    }
    const std::vector<P> &p_;
    std::vector<double> weg_;
};

// The split of the path p (at least four points). The budget runs out when it drops below
// zero; the split is then the shortest.
int teilen(const std::vector<P> &p, int64_t &budget)
{
    const int ende = int(p.size());
    // Prefix sums of the open path's shoelace terms give each split's area in constant time.
    std::vector<double> schuh(static_cast<size_t>(ende), 0.0);
    for (size_t k = 1; k < size_t(ende); ++k)
        schuh[k] = schuh[k - 1] + (p[k - 1].x * p[k].y - p[k].x * p[k - 1].y);
    const auto ring = [&](int von, int bis) {
        const P &a = p[size_t(von)], &b = p[size_t(bis)];
        return std::fabs(schuh[size_t(bis)] - schuh[size_t(von)] + (b.x * a.y - a.x * b.y)) / 2;
    };
    std::vector<Teilung> teilungen;
    teilungen.reserve(size_t(ende));
    for (int m = 2; m <= ende - 2; ++m) {
        Teilung t{m, ring(0, m - 1) + ring(m, ende - 1)};
        if (!std::isfinite(t.flaeche))
            t.flaeche = 0;
        teilungen.push_back(t);
    }
    TLaengen laenge(p);
    // Where the work runs out: the split that leaves the outlines shortest drops the
    // longest cut and adds the shortest closing edges. In a ring that is the jump between
    // its outlines.
    const auto kuerzeste = [&] {
        int beste = 0;
        double l = 0, f = 0;
        for (const Teilung &t : teilungen) {
            // Outlines of three corners at least, where the points have them.
            if (ende >= 6 && (t.m < 3 || ende - t.m < 3))
                continue;
            const double lt = laenge(t.m);
            if (beste == 0 || lt < l || (lt == l && t.flaeche > f)) {
                beste = t.m;
                l = lt;
                f = t.flaeche;
            }
        }
        return beste;
    };
    if (budget < 0)
        return kuerzeste();
    // The order of the splits: larger area, then shorter length, then the earlier.
    const auto hinter = [&](const Teilung &a, const Teilung &b) {
        if (a.flaeche != b.flaeche)
            return a.flaeche < b.flaeche;
        const double la = laenge(a.m), lb = laenge(b.m);
        return la != lb ? la > lb : a.m > b.m;
    };
    const auto beste = [&] { return std::max_element(teilungen.begin(), teilungen.end(), hinter)->m; };
    // Splits best first, from a heap as far as needed.
    const auto der_reihe_nach = [&](std::vector<Teilung> &heap, auto &&pruefen) {
        std::make_heap(heap.begin(), heap.end(), hinter);
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), hinter);
            const int m = heap.back().m;
            heap.pop_back();
            const int ergebnis = pruefen(m);
            if (ergebnis != 0)
                return ergebnis;
        }
        return 0;
    };
    TRasterleihe leihe;
    TKantenraster &raster = *leihe;
    if (!raster.aufbauen(p, budget))
        return kuerzeste();
    bool sauber = false;
    if (pfad_sauber(p, raster, budget, sauber) == Lauf::erschoepft)
        return kuerzeste();
    bool erschoepft = false;
    if (sauber) {
        // Only splits whose outlines may both be simple are tested.
        const TWendungen wendungen(p);
        std::vector<Teilung> einfache;
        for (const Teilung &t : teilungen)
            if (t.m >= 3 && ende - t.m >= 3 && wendungen.moeglich(t.m))
                einfache.push_back(t);
        budget -= int64_t(teilungen.size());
        if (budget < 0)
            return kuerzeste();
        // First the best split of two outlines apart, each test ending at the first touch;
        // only where there is none the best of those that touch each other.
        for (const bool nurgetrennt : {true, false}) {
            std::vector<Teilung> heap = einfache;
            const int m = der_reihe_nach(heap, [&](int m) {
                const int stufe = teilung_auf_sauberem_pfad(p, raster, m, nurgetrennt, budget);
                erschoepft = stufe < 0;
                return erschoepft || stufe == (nurgetrennt ? 0 : 1) ? m : 0;
            });
            if (erschoepft)
                return kuerzeste();
            if (m != 0)
                return m;
        }
        return beste();
    }
    // A path that touches itself (an outline closed by its first point again, say): each
    // split's outlines are tested whole.
    std::vector<P> a, b;
    int beruehrend = 0; // the best split whose outlines are simple but touch each other
    std::vector<Teilung> heap = teilungen;
    const int m = der_reihe_nach(heap, [&](int m) {
        budget -= ende;
        if (budget < 0) {
            erschoepft = true;
            return m;
        }
        a.assign(p.begin(), p.begin() + m);
        b.assign(p.begin() + m, p.end());
        const bool einfache = einfach(a, budget) && einfach(b, budget);
        const bool getrennt = einfache && !beruehren_sich(a, b, budget);
        erschoepft = budget < 0;
        if (erschoepft || getrennt)
            return m;
        if (einfache && beruehrend == 0)
            beruehrend = m;
        return 0;
    });
    if (erschoepft)
        return kuerzeste();
    if (m != 0)
        return m;
    return beruehrend != 0 ? beruehrend : beste();
}

P punkt(double x, double y) { return std::isfinite(x) && std::isfinite(y) ? P{x, y} : P{0, 0}; }

} // namespace

int zweiumrisse_teilen(const double *x, const double *y, int n, int64_t &budget)
{
    const int ende = n - 1; // the last point belongs to neither outline
    if (ende < 4)
        return 0;
    std::vector<P> p(static_cast<size_t>(ende));
    for (int k = 0; k < ende; ++k)
        p[size_t(k)] = punkt(x[k], y[k]);
    return teilen(p, budget);
}

int zweiumrisse_teilen(int n)
{
    if (n < 1 || size_t(n - 1) > punktlistex.size() || size_t(n - 1) > punktlistey.size())
        return 0;
    int64_t budget = verlaufsteilung_dateibudget;
    return zweiumrisse_teilen(punktlistex.data(), punktlistey.data(), n, budget);
}

bool zweiumrisse_ordnen(std::vector<double> &x, std::vector<double> &y, int m, int64_t &budget)
{
    const int n = int(std::min(x.size(), y.size()));
    const int k = n - 1 - m; // corners of the second outline; the last point is neither's
    if (m < 2 || k < 2)
        return false;
    // The picture moves the first outline, divided into points, point by point onto the
    // second, both divisions starting at the first corners. Where each edge of one is divided
    // into as many parts as the other has corners, rotating both outlines by m / g and k / g
    // corners starts them at two points the picture pairs already; reversing both runs
    // through the same pairs backwards, in either division.
    const int g = std::gcd(m, k);
    const int drehungen = int64_t(m) * k + 1 <= zweipolygongrenze ? g : 1;
    const auto ecke = [](int anfang, int anzahl, int j, bool umgekehrt) {
        return umgekehrt ? (anfang - j % anzahl + anzahl) % anzahl : (anfang + j) % anzahl;
    };
    std::vector<P> p(size_t(n - 1));
    std::vector<int> reihe(size_t(n - 1));
    int64_t rest_versuche = -1; // the work further tries may take, once the first shows its cost
    for (const bool umgekehrt : {false, true})
        for (int t = 0; t < drehungen; ++t) {
            for (int j = 0; j < m; ++j)
                reihe[size_t(j)] = ecke(t * (m / g), m, j, umgekehrt);
            for (int j = 0; j < k; ++j)
                reihe[size_t(m + j)] = m + ecke(t * (k / g), k, j, umgekehrt);
            for (size_t j = 0; j < reihe.size(); ++j)
                p[j] = punkt(x[size_t(reihe[j])], y[size_t(reihe[j])]);
            // With less than the reader has left, a try that runs out tells nothing.
            const bool gedeckelt = rest_versuche >= 0 && rest_versuche < budget;
            int64_t rest = gedeckelt ? rest_versuche : budget;
            const int64_t vorher = rest;
            const int geteilt = teilen(p, rest);
            if (gedeckelt && rest < 0)
                return false;
            const int64_t kosten = vorher - rest;
            if (geteilt == m) {
                std::vector<double> nx(x), ny(y);
                for (size_t j = 0; j < reihe.size(); ++j) {
                    nx[j] = x[size_t(reihe[j])];
                    ny[j] = y[size_t(reihe[j])];
                }
                x.swap(nx);
                y.swap(ny);
                budget -= kosten;
                return true;
            }
            rest_versuche = rest_versuche < 0 ? std::clamp<int64_t>(8 * kosten, 2'000'000, 20'000'000)
                                              : rest_versuche - kosten;
            if (rest_versuche <= 0)
                return false;
        }
    return false;
}
