// Where the second outline of a two-outline gradient begins when its record does not say.
// The file keeps no split, so the reader ranks every possible one: first two outlines that
// neither cross themselves nor touch each other, then ones that only touch each other, then
// the rest; within each the larger enclosed area, then the shorter length. Two separate
// rings, the shape the gradient tool makes, win this way; a cut through a ring makes an
// outline cross itself or the other, or gives away area.
//
// An edge is compared only with the edges near it, found through a grid. One pass over the
// path finds where it folds back and which of its edges touch; from that, each split's
// outlines are known to cross themselves or each other in constant time, whatever the path
// (a jump from a room to an off-centre hole crossing the hole, say). Only the splits whose
// outlines can both be simple have their two closing edges walked through the grid, so that
// the work grows with the corners and not with their square. The work of one file is
// bounded; past the bound a split is the one that leaves both outlines shortest, which cuts
// a ring at the long jump between its two outlines.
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

// The record's points without points repeated in a row: the corners an outline is made of.
// index[k] is the corner point k of the record became.
struct TPfad {
    std::vector<P> q;
    std::vector<int32_t> index;
    void fuellen(const std::vector<P> &p)
    {
        q.clear();
        index.resize(p.size());
        for (size_t k = 0; k < p.size(); ++k) {
            if (q.empty() || !gleich(q.back(), p[k]))
                q.push_back(p[k]);
            index[k] = int32_t(q.size() - 1);
        }
    }
};

// The two outlines of a split as ranges of corners: the first q[0..a1], the second
// q[b0..b1], each closed by an edge from its last corner back to its first. A last corner
// equal to the first counts once (the record closed the outline by repeating its first
// point; then the path's edge into it is the closing edge). Where the record repeats the
// point at the split, both outlines have that corner (gemeinsam). The path edges 0 ..
// aende - 1 belong to the first outline, b0 .. size - 2 to the second; edge aende, where
// the outlines do not share a corner, is the cut and belongs to neither.
struct TUmrisse {
    int a1 = 0, aende = 0, b0 = 0, b1 = 0;
    bool gemeinsam = false;
};

TUmrisse umrisse(const TPfad &f, int m)
{
    TUmrisse u;
    const int ende = int(f.q.size()) - 1;
    u.aende = f.index[size_t(m - 1)];
    u.gemeinsam = f.index[size_t(m)] == u.aende;
    u.b0 = u.gemeinsam ? u.aende : u.aende + 1;
    u.a1 = u.aende > 0 && gleich(f.q[size_t(u.aende)], f.q[0]) ? u.aende - 1 : u.aende;
    u.b1 = ende > u.b0 && gleich(f.q[size_t(ende)], f.q[size_t(u.b0)]) ? ende - 1 : ende;
    return u;
}

// What the path itself tells about every split, from one pass over its edges through the
// grid: the corners where it folds back and the pairs of its edges that touch although they
// do not follow each other. An outline holding such a corner or such a pair crosses itself;
// outlines holding one edge of a pair each touch each other.
class TPfadbefund {
public:
    // false when the budget ran out.
    bool aufbauen(const std::vector<P> &q, const TKantenraster &raster, int64_t &budget)
    {
        const size_t n = q.size();
        umkehr_.assign(n, 0);
        for (size_t k = 1; k + 1 < n; ++k)
            umkehr_[k] = umkehr_[k - 1] + (umkehr(q[k - 1], q[k], q[k + 1]) ? 1 : 0);
        umkehr_[n - 1] = umkehr_[n - 2];
        minj_ab_.assign(n, std::numeric_limits<int32_t>::max());
        maxj_bis_.assign(n, -1);
        const Lauf l = raster.paare(budget, [&](int i, int j) {
            if (j >= i + 2 && beruehren(q[size_t(i)], q[size_t(i + 1)], q[size_t(j)], q[size_t(j + 1)])) {
                minj_ab_[size_t(i)] = std::min(minj_ab_[size_t(i)], int32_t(j));
                maxj_bis_[size_t(i)] = std::max(maxj_bis_[size_t(i)], int32_t(j));
            }
            return false;
        });
        if (l == Lauf::erschoepft)
            return false;
        for (size_t i = n - 1; i-- > 0;)
            minj_ab_[i] = std::min(minj_ab_[i], minj_ab_[i + 1]);
        for (size_t i = 1; i < n; ++i)
            maxj_bis_[i] = std::max(maxj_bis_[i], maxj_bis_[i - 1]);
        budget -= int64_t(n);
        return budget >= 0;
    }
    // The outline q[von..bis] folds back at a corner between its ends or two of its path
    // edges touch.
    bool kreuzt_sich(int von, int bis) const
    {
        return umkehr_[size_t(bis - 1)] != umkehr_[size_t(von)] || minj_ab_[size_t(von)] <= bis - 1;
    }
    // An edge of the path up to edge i touches one from edge j on.
    bool beruehrt(int i, int j) const { return maxj_bis_[size_t(i)] >= j; }
    size_t speicher() const
    {
        return (umkehr_.capacity() + minj_ab_.capacity() + maxj_bis_.capacity()) * sizeof(int32_t);
    }

private:
    std::vector<int32_t> umkehr_;  // fold-back corners among 1..k
    std::vector<int32_t> minj_ab_; // of the pairs (i, j) touching with i from k on, the least j
    std::vector<int32_t> maxj_bis_; // of those with i up to k, the greatest j
};

// The closing edge of an outline q[von..bis], from corner bis back to corner von, walked
// through the grid; the path edges [andere0, andere1) are the other outline's. An edge met
// in two cells is tested twice.
class TSchliesskante {
public:
    TSchliesskante(const std::vector<P> &q, const TKantenraster &raster, int von, int bis, int andere0,
                   int andere1)
        : q_(q), raster_(raster), lauf_(raster, q[size_t(bis)], q[size_t(von)]), von_(von), bis_(bis),
          andere0_(andere0), andere1_(andere1)
    {}
    // Tests the edges of its next cell: 0 none touches, 1 one of the other outline, 2 one of
    // its own; -1 the budget ran out, -2 no cell is left. Its own neighbours are left to the
    // fold-back test, the cut and edges that stand for a closing edge to the test of the two
    // closing edges.
    int schritt(int64_t &budget)
    {
        uint64_t z = 0;
        if (!lauf_.naechste(z))
            return -2;
        if (--budget < 0)
            return -1;
        int stufe = 0;
        const P &a = q_[size_t(bis_)], &b = q_[size_t(von_)];
        const auto [von, bis] = raster_.kanten(z);
        for (const int32_t *e = von; e != bis; ++e) {
            const int k = *e;
            const bool eigen = k > von_ && k < bis_ - 1;
            if (!eigen && (k < andere0_ || k >= andere1_))
                continue;
            if (--budget < 0)
                return -1;
            if (beruehren(a, b, q_[size_t(k)], q_[size_t(k + 1)])) {
                if (eigen)
                    return 2;
                stufe = 1;
            }
        }
        return stufe;
    }

private:
    const std::vector<P> &q_;
    const TKantenraster &raster_;
    TKantenraster::TZellenlauf lauf_;
    int von_, bis_, andere0_, andere1_;
};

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

// The turning numbers of the outlines of every split, from prefix sums of the passes at the
// path's corners: a split whose outlines do not both turn once cannot give two simple
// outlines, and is not tested further.
class TWendungen {
public:
    void fuellen(const std::vector<P> &q);
    // Whether the outline q[von..bis] closed by the edge bis → von may turn once: true too
    // where rounding could miscount.
    bool einmal(int von, int bis) const
    {
        if (!gilt_)
            return true;
        const P s = richtung((*q_)[size_t(bis)], (*q_)[size_t(von)]);
        const P &vor = kante_[size_t(bis - 1)], &nach = kante_[size_t(von)];
        if (fast_[size_t(bis - 1)] != fast_[size_t(von)] || fast_kehrt(vor, s) || fast_kehrt(s, nach))
            return true;
        const int w =
            summe_[size_t(bis - 1)] - summe_[size_t(von)] + nulldurchgang(vor, s) + nulldurchgang(s, nach);
        return w == 1 || w == -1;
    }

    size_t speicher() const
    {
        return kante_.capacity() * sizeof(P) + (summe_.capacity() + fast_.capacity()) * sizeof(int32_t);
    }

private:
    const std::vector<P> *q_ = nullptr;
    std::vector<P> kante_;       // the direction of edge k
    std::vector<int32_t> summe_; // passes at corners 1..j
    std::vector<int32_t> fast_;  // near half turns among corners 1..j
    bool gilt_ = true;           // false: products of the coordinates could overflow
};

void TWendungen::fuellen(const std::vector<P> &q)
{
    q_ = &q;
    gilt_ = true;
    kante_.resize(q.size() - 1);
    summe_.assign(q.size(), 0);
    fast_.assign(q.size(), 0);
    for (const P &p : q)
        if (!(std::fabs(p.x) < 1e150 && std::fabs(p.y) < 1e150)) {
            gilt_ = false;
            return;
        }
    for (size_t k = 0; k + 1 < q.size(); ++k)
        kante_[k] = richtung(q[k], q[k + 1]);
    for (size_t j = 1; j + 1 < q.size(); ++j) {
        summe_[j] = summe_[j - 1] + nulldurchgang(kante_[j - 1], kante_[j]);
        fast_[j] = fast_[j - 1] + (fast_kehrt(kante_[j - 1], kante_[j]) ? 1 : 0);
    }
}

// Whether both outlines of the split may be simple, by what the path and the two closing
// corners of each tell: each of at least three corners, neither folding back nor holding two
// touching edges of the path, each turning once.
bool moeglich(const std::vector<P> &q, const TPfadbefund &befund, const TWendungen &wendungen, const TUmrisse &u)
{
    if (u.a1 < 2 || u.b1 - u.b0 < 2)
        return false;
    if (befund.kreuzt_sich(0, u.a1) || befund.kreuzt_sich(u.b0, u.b1))
        return false;
    for (const auto &[von, bis] : {std::pair{0, u.a1}, std::pair{u.b0, u.b1}}) {
        const P &a = q[size_t(bis)], &b = q[size_t(von)];
        if (umkehr(q[size_t(bis - 1)], a, b) || umkehr(a, b, q[size_t(von + 1)]))
            return false;
    }
    return wendungen.einmal(0, u.a1) && wendungen.einmal(u.b0, u.b1);
}

// How a split that moeglich lets pass fares: 0 two simple outlines apart, 1 simple outlines
// that touch each other, 2 an outline that crosses itself, -1 the budget ran out. What is
// left to test are the closing edges against the other edges. With nurgetrennt the test ends
// at the first touch and gives 2 for it: whether the split is 0 and nothing more.
int teilung_pruefen(const std::vector<P> &q, const TKantenraster &raster, const TPfadbefund &befund,
                    const TUmrisse &u, bool nurgetrennt, int64_t &budget)
{
    const bool beruehrend = u.gemeinsam || befund.beruehrt(u.aende - 1, u.b0) ||
                            beruehren(q[size_t(u.a1)], q[0], q[size_t(u.b1)], q[size_t(u.b0)]);
    if (beruehrend && nurgetrennt)
        return 2;
    TSchliesskante kanten[2] = {{q, raster, 0, u.a1, u.b0, u.b1}, {q, raster, u.b0, u.b1, 0, u.a1}};
    // Both edges a cell at a time: a cut through a ring meets an edge near one of its ends.
    int stufe = beruehrend ? 1 : 0;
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

struct Teilung {
    int m;
    double flaeche;
};

// The two outlines' length of a split, as far as needed: the path's prefix sums are made
// at the first question.
class TLaengen {
public:
    TLaengen(const std::vector<P> &p, std::vector<double> &weg) : p_(p), weg_(weg) { weg_.clear(); }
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
    std::vector<double> &weg_;
};

// The working memory of the splits. While a file is read or written (a TVerlaufsarbeit
// lives) it is kept from one record to the next, whatever their size: a file of many large
// rings would otherwise have the system hand out, fault in and clear the same memory for
// each. After the file, what a very large record took is given back.
struct TArbeitsspeicher {
    TKantenraster raster;
    TPfad pfad;
    TPfadbefund befund;
    TWendungen wendungen;
    std::vector<double> schuh, weg;
    std::vector<Teilung> teilungen, einfache, heap;
    // The record's points, and for the writer's tries their order and a copy to reorder.
    std::vector<P> punkte;
    std::vector<int> reihe;
    std::vector<double> abschrift;
    size_t speicher() const
    {
        return raster.speicher() + befund.speicher() + wendungen.speicher() +
               (pfad.q.capacity() + punkte.capacity()) * sizeof(P) +
               (pfad.index.capacity() + reihe.capacity()) * sizeof(int32_t) +
               (schuh.capacity() + weg.capacity() + abschrift.capacity()) * sizeof(double) +
               (teilungen.capacity() + einfache.capacity() + heap.capacity()) * sizeof(Teilung);
    }
};

struct TArbeitsvorrat {
    TArbeitsspeicher speicher;
    int halter = 0; // the TVerlaufsarbeit alive in this thread
};

TArbeitsvorrat &arbeitsvorrat()
{
    static thread_local TArbeitsvorrat vorrat;
    return vorrat;
}

// Gives the working memory back when it grew large and no file holds it.
void arbeitsspeicher_abgeben()
{
    TArbeitsvorrat &v = arbeitsvorrat();
    if (v.halter == 0 && v.speicher.speicher() > (size_t(1) << 22))
        v.speicher = TArbeitsspeicher();
}

// The working memory for one record; a record outside any file gives it back after it.
class TArbeitsleihe {
public:
    ~TArbeitsleihe() { arbeitsspeicher_abgeben(); }
    TArbeitsspeicher &operator*() { return arbeitsvorrat().speicher; }
};

// The split of the path p (at least four points). The budget runs out when it drops below
// zero; the split is then the shortest.
int teilen(const std::vector<P> &p, int64_t &budget, TArbeitsspeicher &a)
{
    const int ende = int(p.size());
    // Prefix sums of the open path's shoelace terms give each split's area in constant time.
    std::vector<double> &schuh = a.schuh;
    schuh.assign(size_t(ende), 0.0);
    for (size_t k = 1; k < size_t(ende); ++k)
        schuh[k] = schuh[k - 1] + (p[k - 1].x * p[k].y - p[k].x * p[k - 1].y);
    const auto ring = [&](int von, int bis) {
        const P &a = p[size_t(von)], &b = p[size_t(bis)];
        return std::fabs(schuh[size_t(bis)] - schuh[size_t(von)] + (b.x * a.y - a.x * b.y)) / 2;
    };
    std::vector<Teilung> &teilungen = a.teilungen;
    teilungen.clear();
    for (int m = 2; m <= ende - 2; ++m) {
        Teilung t{m, ring(0, m - 1) + ring(m, ende - 1)};
        if (!std::isfinite(t.flaeche))
            t.flaeche = 0;
        teilungen.push_back(t);
    }
    TLaengen laenge(p, a.weg);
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
    const TPfad &pfad = a.pfad;
    a.pfad.fuellen(p);
    const std::vector<P> &q = pfad.q;
    // Two outlines of three corners each need five corners at least, sharing one.
    if (q.size() < 5)
        return beste();
    TKantenraster &raster = a.raster;
    TPfadbefund &befund = a.befund;
    if (!raster.aufbauen(q, budget) || !befund.aufbauen(q, raster, budget))
        return kuerzeste();
    // Only splits whose outlines may both be simple are tested.
    TWendungen &wendungen = a.wendungen;
    wendungen.fuellen(q);
    std::vector<Teilung> &einfache = a.einfache;
    einfache.clear();
    for (const Teilung &t : teilungen)
        if (t.m >= 3 && ende - t.m >= 3 && moeglich(q, befund, wendungen, umrisse(pfad, t.m)))
            einfache.push_back(t);
    budget -= int64_t(teilungen.size());
    if (budget < 0)
        return kuerzeste();
    // First the best split of two outlines apart, each test ending at the first touch; only
    // where there is none the best of those that touch each other. Splits best first, from
    // a heap as far as needed.
    for (const bool nurgetrennt : {true, false}) {
        std::vector<Teilung> &heap = a.heap;
        heap.assign(einfache.begin(), einfache.end());
        std::make_heap(heap.begin(), heap.end(), hinter);
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), hinter);
            const int m = heap.back().m;
            heap.pop_back();
            const int stufe = teilung_pruefen(q, raster, befund, umrisse(pfad, m), nurgetrennt, budget);
            if (stufe < 0)
                return kuerzeste();
            if (stufe == (nurgetrennt ? 0 : 1))
                return m;
        }
    }
    return beste();
}

P punkt(double x, double y) { return std::isfinite(x) && std::isfinite(y) ? P{x, y} : P{0, 0}; }

} // namespace

int zweiumrisse_teilen(const double *x, const double *y, int n, int64_t &budget)
{
    const int ende = n - 1; // the last point belongs to neither outline
    if (ende < 4)
        return 0;
    TArbeitsleihe leihe;
    std::vector<P> &p = (*leihe).punkte;
    p.resize(size_t(ende));
    for (int k = 0; k < ende; ++k)
        p[size_t(k)] = punkt(x[k], y[k]);
    return teilen(p, budget, *leihe);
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
    // Too few points for the reader to split: it gives 0.
    if (n < 5)
        return m == 0;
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
    TArbeitsleihe leihe;
    std::vector<P> &p = (*leihe).punkte;
    std::vector<int> &reihe = (*leihe).reihe;
    p.resize(size_t(n - 1));
    reihe.resize(size_t(n - 1));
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
            const int geteilt = teilen(p, rest, *leihe);
            if (gedeckelt && rest < 0)
                return false;
            const int64_t kosten = vorher - rest;
            if (geteilt == m) {
                std::vector<double> &abschrift = (*leihe).abschrift;
                for (std::vector<double> *v : {&x, &y}) {
                    abschrift.assign(v->begin(), v->end());
                    for (size_t j = 0; j < reihe.size(); ++j)
                        (*v)[j] = abschrift[size_t(reihe[j])];
                }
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

TVerlaufsarbeit::TVerlaufsarbeit() { ++arbeitsvorrat().halter; }

TVerlaufsarbeit::TVerlaufsarbeit(const TVerlaufsarbeit &) { ++arbeitsvorrat().halter; }

TVerlaufsarbeit::~TVerlaufsarbeit()
{
    --arbeitsvorrat().halter;
    arbeitsspeicher_abgeben();
}

size_t TVerlaufsarbeit::speicher() { return arbeitsvorrat().speicher.speicher(); }

bool TVerlaufsumrisse::schreiben(uint8_t option, std::vector<double> &x, std::vector<double> &y, uint16_t m,
                                 bool &genau)
{
    if (option != 157)
        return verlauf_zweiumrisse(option);
    if (zweitzahl_ == TZweitzahl::immer)
        return true;
    if (zweiumrisse_ordnen(x, y, m, budget_))
        return false;
    if (zweitzahl_ == TZweitzahl::notfalls)
        return true;
    // No form of the file reads them back right; the reader's split takes its share all the
    // same.
    genau = false;
    zweiumrisse_teilen(x.data(), y.data(), int(std::min(x.size(), y.size())), budget_);
    return false;
}

bool TVerlaufsumrisse::mit_zahl(uint8_t option, bool endet_mit_zahl) const
{
    if (option != 157)
        return verlauf_zweiumrisse(option);
    return zweitzahl_ == TZweitzahl::immer || (zweitzahl_ == TZweitzahl::notfalls && endet_mit_zahl);
}

uint16_t TVerlaufsumrisse::erster_umriss(uint8_t option, bool mitzahl, uint16_t zahl, const double *x,
                                         const double *y, uint16_t n)
{
    if (mitzahl)
        return zahl;
    return option == 157 ? uint16_t(zweiumrisse_teilen(x, y, n, budget_)) : 0;
}
