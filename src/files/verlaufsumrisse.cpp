// Where the second outline of a two-outline gradient begins when its record does not say.
// The file keeps no split, so the reader ranks every possible one: first two outlines that
// neither cross themselves nor touch each other, then ones that only touch each other, then
// the rest; within each the larger enclosed area, then the shorter length. Two separate
// rings, the shape the gradient tool makes, win this way; a cut through a ring makes an
// outline cross itself or the other, or gives away area.
#include "files/elementstrom_lesen.h"

#include "kernel/punktliste.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

struct P {
    double x, y;
};

bool gleich(const P &a, const P &b) { return a.x == b.x && a.y == b.y; }

double kreuz(const P &o, const P &a, const P &b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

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
            if (--budget < 0 ||
                beruehren(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()]))
                return true;
    return false;
}

// The open path through all points neither folds back nor touches itself (edges that follow
// each other meet only at their common corner). Then for every split only the two closing
// edges can make an outline cross itself or touch the other.
bool pfad_sauber(const std::vector<P> &p, int64_t &budget)
{
    const size_t n = p.size();
    for (size_t k = 0; k + 1 < n; ++k)
        if (gleich(p[k], p[k + 1]) || (k + 2 < n && umkehr(p[k], p[k + 1], p[k + 2])))
            return false;
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 2; j + 1 < n; ++j)
            if (--budget < 0 || beruehren(p[i], p[i + 1], p[j], p[j + 1]))
                return false;
    return true;
}

// On a clean path, how the split at m fares: 0 two simple outlines apart, 1 simple outlines
// that touch each other, 2 an outline that crosses or folds back on itself (or fewer than
// three corners). Only the closing edges can make it other than 0: each may not fold back at
// either end nor touch another edge.
int teilung_auf_sauberem_pfad(const std::vector<P> &p, int m, int64_t &budget)
{
    const int ende = int(p.size());
    if (m < 3 || ende - m < 3)
        return 2;
    // The closing edge from corner bis back to corner von, of the outline von..bis.
    const auto schliessend = [&](int von, int bis) {
        const P &a = p[size_t(bis)], &b = p[size_t(von)];
        if (umkehr(p[size_t(bis - 1)], a, b) || umkehr(a, b, p[size_t(von + 1)]))
            return 2;
        int stufe = 0;
        for (int k = 0; k + 1 < ende; ++k) {
            if (k == m - 1 || k == von || k == bis - 1)
                continue; // the cut is no edge; the neighbours are checked above
            if (--budget < 0)
                return 2;
            if (beruehren(a, b, p[size_t(k)], p[size_t(k + 1)])) {
                if (k >= von && k < bis)
                    return 2;
                stufe = 1;
            }
        }
        return stufe;
    };
    const int erstes = schliessend(0, m - 1);
    if (erstes == 2)
        return 2;
    const int zweites = schliessend(m, ende - 1);
    if (zweites == 2)
        return 2;
    const bool kreuzen = beruehren(p[size_t(m - 1)], p[0], p[size_t(ende - 1)], p[size_t(m)]);
    return std::max({erstes, zweites, kreuzen ? 1 : 0});
}

struct Teilung {
    int m;
    double flaeche, laenge;
};

} // namespace

int zweiumrisse_teilen(int n)
{
    const int ende = n - 1; // the last point belongs to neither outline
    if (ende < 4 || size_t(ende) > punktlistex.size() || size_t(ende) > punktlistey.size())
        return 0;
    std::vector<P> p(static_cast<size_t>(ende));
    for (int k = 0; k < ende; ++k) {
        p[size_t(k)] = {punktlistex[size_t(k)], punktlistey[size_t(k)]};
        if (!std::isfinite(p[size_t(k)].x) || !std::isfinite(p[size_t(k)].y))
            p[size_t(k)] = {0, 0};
    }
    // Prefix sums of the open path's length and of its shoelace terms give each split's
    // length and area in constant time.
    std::vector<double> weg(static_cast<size_t>(ende), 0.0), schuh(static_cast<size_t>(ende), 0.0);
    for (size_t k = 1; k < size_t(ende); ++k) {
        weg[k] = weg[k - 1] + std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
        schuh[k] = schuh[k - 1] + (p[k - 1].x * p[k].y - p[k].x * p[k - 1].y);
    }
    const auto ring = [&](int von, int bis, double &flaeche, double &laenge) {
        const P &a = p[size_t(von)], &b = p[size_t(bis)];
        flaeche += std::fabs(schuh[size_t(bis)] - schuh[size_t(von)] + (b.x * a.y - a.x * b.y)) / 2;
        laenge += weg[size_t(bis)] - weg[size_t(von)] + std::hypot(a.x - b.x, a.y - b.y);
    };
    std::vector<Teilung> teilungen;
    teilungen.reserve(size_t(ende));
    for (int m = 2; m <= ende - 2; ++m) {
        Teilung t{m, 0, 0};
        ring(0, m - 1, t.flaeche, t.laenge);
        ring(m, ende - 1, t.flaeche, t.laenge);
        if (!std::isfinite(t.flaeche))
            t.flaeche = 0;
        if (!std::isfinite(t.laenge))
            t.laenge = std::numeric_limits<double>::max();
        teilungen.push_back(t);
    }
    std::stable_sort(teilungen.begin(), teilungen.end(), [](const Teilung &a, const Teilung &b) {
        return a.flaeche != b.flaeche ? a.flaeche > b.flaeche : a.laenge < b.laenge;
    });
    // The crossing tests are quadratic in the points; a fixed number of edge comparisons keeps
    // a hostile record from holding up the reader. Past it the area and length decide.
    int64_t budget = 20'000'000;
    std::vector<P> a, b;
    int beruehrend = 0; // the best split whose outlines are simple but touch each other
    if (pfad_sauber(p, budget)) {
        for (const Teilung &t : teilungen) {
            if (budget <= 0)
                break;
            const int stufe = teilung_auf_sauberem_pfad(p, t.m, budget);
            if (stufe == 0)
                return t.m;
            if (stufe == 1 && beruehrend == 0)
                beruehrend = t.m;
        }
        return beruehrend != 0 ? beruehrend : teilungen.front().m;
    }
    for (const Teilung &t : teilungen) {
        budget -= ende;
        if (budget <= 0)
            break;
        a.assign(p.begin(), p.begin() + t.m);
        b.assign(p.begin() + t.m, p.end());
        if (!einfach(a, budget) || !einfach(b, budget))
            continue;
        if (!beruehren_sich(a, b, budget))
            return t.m;
        if (beruehrend == 0)
            beruehrend = t.m;
    }
    if (beruehrend != 0)
        return beruehrend;
    return teilungen.front().m;
}
