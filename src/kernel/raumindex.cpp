#include "kernel/raumindex.h"

#include "kernel/artentabelle.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <new>

namespace {

// One element with extents, its box widened outwards to float.
struct TEintrag {
    float x1, y1, x2, y2;
    int32_t nr;
};

// A level of the grid: the elements whose box is at most zelle wide and high (and more than
// half that, but for the finest level), each in the cell of its top-left corner; a query
// therefore looks zelle further up and left at every level. A level's cells may be up to
// eight times smaller than zelle, so that a query meets fewer elements that lie beside its
// box.
struct TStufe {
    double zelle = 1;
    double raster = 1; // the cells' size
    int32_t nx = 1, ny = 1;
    size_t erstezelle = 0; // its first cell in zellenanfang
    int64_t anzahl = 0;
};

struct TStand {
    uint64_t ausdehnung = 0;
    int32_t gesamt = -1, kapazitaet = -1;
    const void *arten = nullptr, *nummern = nullptr;
    bool operator==(const TStand &) const = default;
};

struct TIndex {
    bool gebaut = false;
    TStand stand;
    double ox = 0, oy = 0;
    std::vector<TStufe> stufen;
    std::vector<uint32_t> zellenanfang; // per cell its first entry; one more at the end
    std::vector<TEintrag> eintraege;    // by cell, in each cell in element order
    std::vector<uint8_t> arten;         // beside eintraege: the element's kind
    std::vector<int32_t> ohne;          // elements without kept extents, ascending
    std::vector<TEintrag> flaechen;     // polygons and gradient areas, ascending
    double wl = 0, wo = 0, wr = 0, wu = 0; // the box of all kept extents
    std::vector<uint64_t> marken;       // scratch for large answers: a bit per element
    std::vector<TRaumkandidat> puffer;  // scratch for raumindex_kasten_kandidaten
};

TIndex &index()
{
    static TIndex ix;
    return ix;
}

TStand stand_jetzt()
{
    return {ausdehnungsstand, objektanzahlgesamt, objektkapazitaet,
            objektarten.data(), datensatznummern.data()};
}

float abrunden(double v)
{
    float f = float(v);
    if (double(f) > v)
        f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}

float aufrunden(double v)
{
    float f = float(v);
    if (double(f) < v)
        f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

template <class T>
const T *satz(int32_t i)
{
    return objektliste<T>()[datensatznummern[size_t(i)]];
}

bool kasten(double &x1, double &y1, double &x2, double &y2, const double *xs, const double *ys,
            size_t n)
{
    if (n == 0)
        return false;
    x1 = x2 = xs[0];
    y1 = y2 = ys[0];
    for (size_t k = 1; k < n; ++k) {
        x1 = std::min(x1, xs[k]);
        x2 = std::max(x2, xs[k]);
        y1 = std::min(y1, ys[k]);
        y2 = std::max(y2, ys[k]);
    }
    return true;
}

void bauen()
{
    TIndex &ix = index();
    ix.gebaut = false;
    ix.stufen.clear();
    ix.zellenanfang.clear();
    ix.eintraege.clear();
    ix.arten.clear();
    ix.ohne.clear();
    ix.flaechen.clear();
    const int32_t n = std::min(objektanzahlgesamt, objektkapazitaet);
    std::vector<TEintrag> boxen;
    boxen.reserve(size_t(std::max(n, 0)));
    double wl = INFINITY, wo = INFINITY, wr = -INFINITY, wu = -INFINITY;
    for (int32_t i = 1; i <= n; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        TEintrag e{};
        bool mit = raumindex_ausdehnung(i, x1, y1, x2, y2);
        if (mit) {
            e = {abrunden(x1), abrunden(y1), aufrunden(x2), aufrunden(y2), i};
            mit = std::isfinite(e.x1) && std::isfinite(e.y1) && std::isfinite(e.x2) &&
                  std::isfinite(e.y2);
        }
        if (!mit) {
            ix.ohne.push_back(i);
            continue;
        }
        wl = std::min(wl, double(e.x1));
        wo = std::min(wo, double(e.y1));
        wr = std::max(wr, double(e.x2));
        wu = std::max(wu, double(e.y2));
        boxen.push_back(e);
        const TObjektart art = objektarten[size_t(i)];
        if (art == art_polygon || art == art_verlauf)
            ix.flaechen.push_back(e);
    }
    ix.wl = wl, ix.wo = wo, ix.wr = wr, ix.wu = wu;
    ix.stand = stand_jetzt();
    ix.gebaut = true;
    if (boxen.empty())
        return;

    // The finest cells hold about one element each on an even spread.
    const double w = wr - wl, h = wu - wo, gross = std::max(w, h);
    const double m = double(boxen.size());
    double zelle = std::sqrt(w * h / m);
    if (!(zelle >= gross / m))
        zelle = gross / m;
    if (!(zelle > 0) || !std::isfinite(zelle))
        zelle = 1;
    ix.ox = wl;
    ix.oy = wo;
    for (;;) {
        TStufe s;
        s.zelle = s.raster = zelle;
        ix.stufen.push_back(s);
        if (zelle >= gross || ix.stufen.size() >= 60)
            break;
        zelle *= 2;
    }

    std::vector<uint32_t> zelle_von(boxen.size());
    for (size_t k = 0; k < boxen.size(); ++k) {
        const TEintrag &e = boxen[k];
        const double groesse = std::max(double(e.x2) - double(e.x1), double(e.y2) - double(e.y1));
        uint32_t st = 0;
        while (st + 1 < ix.stufen.size() && ix.stufen[st].zelle < groesse)
            ++st;
        zelle_von[k] = st;
        ++ix.stufen[st].anzahl;
    }
    size_t zellen = 0;
    for (TStufe &s : ix.stufen) {
        // Cells up to eight times finer than the level's elements, as long as the level keeps
        // no more cells than elements.
        for (int teilung = 0; teilung < 3 && s.anzahl > 0; ++teilung) {
            const double feiner = s.raster / 2;
            if ((w / feiner + 1) * (h / feiner + 1) > double(std::max<int64_t>(s.anzahl, 64)))
                break;
            s.raster = feiner;
        }
        if (s.anzahl > 0) {
            s.nx = int32_t(std::min(w / s.raster, 1e6)) + 1;
            s.ny = int32_t(std::min(h / s.raster, 1e6)) + 1;
        }
        s.erstezelle = zellen;
        zellen += size_t(s.nx) * size_t(s.ny);
    }
    ix.zellenanfang.assign(zellen + 1, 0);
    for (size_t k = 0; k < boxen.size(); ++k) {
        const TEintrag &e = boxen[k];
        const TStufe &s = ix.stufen[zelle_von[k]];
        const int32_t cx = int32_t(std::clamp((double(e.x1) - ix.ox) / s.raster, 0.0, double(s.nx - 1)));
        const int32_t cy = int32_t(std::clamp((double(e.y1) - ix.oy) / s.raster, 0.0, double(s.ny - 1)));
        const size_t z = s.erstezelle + size_t(cy) * size_t(s.nx) + size_t(cx);
        zelle_von[k] = uint32_t(z);
        ++ix.zellenanfang[z + 1];
    }
    for (size_t z = 1; z <= zellen; ++z)
        ix.zellenanfang[z] += ix.zellenanfang[z - 1];
    ix.eintraege.resize(boxen.size());
    ix.arten.resize(boxen.size());
    std::vector<uint32_t> frei(ix.zellenanfang.begin(), ix.zellenanfang.end() - 1);
    for (size_t k = 0; k < boxen.size(); ++k) {
        const uint32_t platz = frei[zelle_von[k]]++;
        ix.eintraege[platz] = boxen[k];
        ix.arten[platz] = objektarten[size_t(boxen[k].nr)];
    }
}

bool aktuell()
{
    const TIndex &ix = index();
    return ix.gebaut && ix.stand == stand_jetzt();
}

} // namespace

uint8_t raumindexaus = 0;

bool raumindex_ausdehnung(int32_t i, double &x1, double &y1, double &x2, double &y2)
{
    if (i < 1 || i > objektkapazitaet)
        return false;
    const TObjektart art = objektarten[size_t(i)];
    bool ok = false;
    if (ist_linienart(art)) {
        const Tliniendaten *l = satz<Tliniendaten>(i);
        // Endless construction lines reach to the borders of the drawing surface.
        if (!l || (l->linienstil >= 60 && l->linienstil <= 69))
            return false;
        x1 = std::min(l->x1, l->x2);
        x2 = std::max(l->x1, l->x2);
        y1 = std::min(l->y1, l->y2);
        y2 = std::max(l->y1, l->y2);
        ok = true;
    } else if (art == art_bogen) {
        const tbogendaten *b = satz<tbogendaten>(i);
        if (!b)
            return false;
        const double r = std::max(std::fabs(b->rx), std::fabs(b->ry));
        x1 = b->mx - r;
        x2 = b->mx + r;
        y1 = b->my - r;
        y2 = b->my + r;
        ok = true;
    } else if (art == art_polygon || art == art_verlauf) {
        const Tpolygondaten *p = satz<Tpolygondaten>(i);
        if (!p)
            return false;
        const size_t n = std::min({size_t(p->punktzahl), p->xwerte.size(), p->ywerte.size()});
        ok = kasten(x1, y1, x2, y2, p->xwerte.data(), p->ywerte.data(), n);
    } else if (art == art_bezier) {
        const Tbezierdaten *b = satz<Tbezierdaten>(i);
        if (!b)
            return false;
        const double xs[4] = {b->x1, b->x2, b->x3, b->x4}, ys[4] = {b->y1, b->y2, b->y3, b->y4};
        ok = kasten(x1, y1, x2, y2, xs, ys, 4);
    }
    return ok && std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) &&
           std::isfinite(y2);
}

void raumindex_aktualisieren()
{
    if (aktuell())
        return;
    try {
        bauen();
    } catch (const std::bad_alloc &) {
        // Without memory for the index every query answers with every element.
        raumindex_freigeben();
    }
}

void raumindex_freigeben()
{
    TIndex &ix = index();
    ix = TIndex{};
}

namespace {

// Every element 1..bis.
void alle_nummern(int32_t bis, std::vector<int32_t> &nummern)
{
    nummern.resize(size_t(bis));
    for (int32_t i = 1; i <= bis; ++i)
        nummern[size_t(i - 1)] = i;
}

bool trifft(const TEintrag &e, double x1, double y1, double x2, double y2)
{
    return double(e.x1) <= x2 && double(e.x2) >= x1 && double(e.y1) <= y2 && double(e.y2) >= y1;
}

// The window a polygon spans in the renderer's sense, with the tolerance that makes the
// answer include every one the renderer may draw.
struct TSpanne {
    double x1, y1, x2, y2, rand;
    bool ueber(const TEintrag &e) const
    {
        return (double(e.x1) < x1 + rand && double(e.x2) > x2 - rand) ||
               (double(e.y1) < y1 + rand && double(e.y2) > y2 - rand);
    }
};

// Calls f(von, bis) for every run of entries, one per row of cells at every level, that holds
// all entries that may meet the box (ordered and finite).
template <class F>
void laeufe_besuchen(double x1, double y1, double x2, double y2, const F &f)
{
    const TIndex &ix = index();
    for (const TStufe &s : ix.stufen) {
        if (s.anzahl == 0)
            continue;
        // An entry lies in the cell of its top-left corner and is at most zelle wide, so
        // its corner lies at most zelle up and left of the box. The slack covers the
        // rounding of the cell numbers, which grows with the coordinates' size.
        const double eps =
            1e-6 + 1e-12 * (std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2) +
                            std::fabs(ix.ox) + std::fabs(ix.oy) + s.zelle) / s.raster;
        const double ax = std::floor((x1 - ix.ox - s.zelle) / s.raster - eps),
                     bx = std::floor((x2 - ix.ox) / s.raster + eps),
                     ay = std::floor((y1 - ix.oy - s.zelle) / s.raster - eps),
                     by = std::floor((y2 - ix.oy) / s.raster + eps);
        if (bx < 0 || by < 0 || ax > s.nx - 1 || ay > s.ny - 1)
            continue;
        const int32_t cx0 = int32_t(std::max(ax, 0.0)), cx1 = int32_t(std::min(bx, double(s.nx - 1)));
        const int32_t cy0 = int32_t(std::max(ay, 0.0)), cy1 = int32_t(std::min(by, double(s.ny - 1)));
        for (int32_t cy = cy0; cy <= cy1; ++cy) {
            const size_t zeile = s.erstezelle + size_t(cy) * size_t(s.nx);
            f(ix.zellenanfang[zeile + size_t(cx0)], ix.zellenanfang[zeile + size_t(cx1) + 1]);
        }
    }
}

// The box in float, for entries kept in float: a float a lies at most at x when it lies at
// most at the largest float not above x, and at least at x when at least at the smallest float
// not below it.
struct TFloatkasten {
    float x1, y1, x2, y2;
    TFloatkasten(double l, double o, double r, double u)
        : x1(aufrunden(l)), y1(aufrunden(o)), x2(abrunden(r)), y2(abrunden(u))
    {
    }
    bool trifft(const TEintrag &e) const
    {
        return (e.x1 <= x2) & (e.x2 >= x1) & (e.y1 <= y2) & (e.y2 >= y1);
    }
};

// Calls f for every kept entry up to bis that meets the box (ordered and finite).
template <class F>
void treffer_besuchen(double x1, double y1, double x2, double y2, int32_t bis, const F &f)
{
    const TIndex &ix = index();
    const TFloatkasten kasten(x1, y1, x2, y2);
    laeufe_besuchen(x1, y1, x2, y2, [&](uint32_t von, uint32_t bis_) {
        for (uint32_t k = von; k < bis_; ++k) {
            const TEintrag &e = ix.eintraege[k];
            if (kasten.trifft(e) & (e.nr <= bis))
                f(e, k);
        }
    });
}

// The query behind both answers; the box is ordered and finite, bis ≥ 1.
void kandidaten(double x1, double y1, double x2, double y2, int32_t bis, const TSpanne *spanne,
                std::vector<int32_t> &nummern)
{
    TIndex &ix = index();
    if (x1 <= ix.wl && y1 <= ix.wo && x2 >= ix.wr && y2 >= ix.wu) {
        // The box holds every kept extent.
        alle_nummern(bis, nummern);
        return;
    }
    treffer_besuchen(x1, y1, x2, y2, bis,
                     [&](const TEintrag &e, uint32_t) { nummern.push_back(e.nr); });
    if (spanne)
        for (const TEintrag &e : ix.flaechen) {
            if (e.nr > bis)
                break;
            if (!trifft(e, x1, y1, x2, y2) && spanne->ueber(e))
                nummern.push_back(e.nr);
        }
    const auto ohne_ende = std::upper_bound(ix.ohne.begin(), ix.ohne.end(), bis);
    const size_t ohne = size_t(ohne_ende - ix.ohne.begin());
    if ((nummern.size() + ohne) * 16 > size_t(bis) / 64) {
        // Many: a bit per element and one pass over the words cost less than sorting.
        const size_t woerter = size_t(bis) / 64 + 1;
        ix.marken.assign(woerter, 0);
        for (int32_t i : nummern)
            ix.marken[size_t(i) / 64] |= uint64_t(1) << (size_t(i) % 64);
        for (auto it = ix.ohne.begin(); it != ohne_ende; ++it)
            ix.marken[size_t(*it) / 64] |= uint64_t(1) << (size_t(*it) % 64);
        nummern.clear();
        for (size_t w = 0; w < woerter; ++w)
            for (uint64_t bits = ix.marken[w]; bits != 0; bits &= bits - 1)
                nummern.push_back(int32_t(w * 64 + size_t(std::countr_zero(bits))));
        return;
    }
    std::sort(nummern.begin(), nummern.end());
    const size_t mitte = nummern.size();
    nummern.insert(nummern.end(), ix.ohne.begin(), ohne_ende);
    std::inplace_merge(nummern.begin(), nummern.begin() + ptrdiff_t(mitte), nummern.end());
}

// Orders the box and the limit; false when the answer is every element 1..bis (the plain
// walk, no index, a box that is not finite), which nummern then holds.
bool abfrage_vorbereiten(double &x1, double &y1, double &x2, double &y2, int32_t &bis,
                         std::vector<int32_t> &nummern)
{
    nummern.clear();
    bis = std::min({bis, objektanzahlgesamt, objektkapazitaet});
    if (bis < 1)
        return false;
    if (raumindexaus != 1)
        raumindex_aktualisieren();
    const bool alle = raumindexaus == 1 || !index().gebaut || !std::isfinite(x1) ||
                      !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2);
    if (alle) {
        alle_nummern(bis, nummern);
        return false;
    }
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return true;
}

} // namespace

void raumindex_kandidaten(double x1, double y1, double x2, double y2, int32_t bis,
                          std::vector<int32_t> &nummern)
{
    if (abfrage_vorbereiten(x1, y1, x2, y2, bis, nummern))
        kandidaten(x1, y1, x2, y2, bis, nullptr, nummern);
}

void raumindex_kasten_kandidaten(double x1, double y1, double x2, double y2, int32_t bis,
                                 std::vector<TRaumkandidat> &antwort)
{
    constexpr float weit = std::numeric_limits<float>::infinity();
    antwort.clear();
    static std::vector<int32_t> nummern;
    const bool mitindex = abfrage_vorbereiten(x1, y1, x2, y2, bis, nummern);
    const TIndex &ix = index();
    if (!mitindex || (x1 <= ix.wl && y1 <= ix.wo && x2 >= ix.wr && y2 >= ix.wu)) {
        // Every element, as raumindex_kandidaten answers then.
        for (int32_t i = 1; i <= bis; ++i)
            antwort.push_back({-weit, -weit, weit, weit, i, objektarten[size_t(i)]});
        return;
    }
    // Every entry of a run is written and only a hit kept, which spares the processor a
    // branch it would guess wrong for about every fourth entry.
    std::vector<TRaumkandidat> &puffer = index().puffer;
    size_t n = 0;
    const TFloatkasten kasten(x1, y1, x2, y2);
    laeufe_besuchen(x1, y1, x2, y2, [&](uint32_t von, uint32_t bis_) {
        if (puffer.size() < n + (bis_ - von))
            puffer.resize(std::max(n + (bis_ - von), 2 * puffer.size()));
        for (uint32_t k = von; k < bis_; ++k) {
            const TEintrag &e = ix.eintraege[k];
            puffer[n] = {e.x1, e.y1, e.x2, e.y2, e.nr, ix.arten[k]};
            n += kasten.trifft(e) & (e.nr <= bis);
        }
    });
    antwort.assign(puffer.begin(), puffer.begin() + ptrdiff_t(n));
    for (auto it = ix.ohne.begin(); it != ix.ohne.end() && *it <= bis; ++it)
        antwort.push_back({-weit, -weit, weit, weit, *it, objektarten[size_t(*it)]});
}

void raumindex_zeichenkandidaten(double x1, double y1, double x2, double y2, double rand,
                                 int32_t bis, std::vector<int32_t> &nummern)
{
    if (!std::isfinite(rand) || rand < 0)
        rand = INFINITY;
    const TIndex &ix = index();
    if (ix.gebaut && ix.wl <= ix.wr && ix.wo <= ix.wu && std::min(x1, x2) - rand <= ix.wl && std::min(y1, y2) - rand <= ix.wo &&
        std::max(x1, x2) + rand >= ix.wr && std::max(y1, y2) + rand >= ix.wu) {
        // The window holds all the index knew, also when the store changed since: every
        // element is walked, and the index is not built again for nothing.
        nummern.clear();
        alle_nummern(std::max(0, std::min({bis, objektanzahlgesamt, objektkapazitaet})), nummern);
        return;
    }
    if (!abfrage_vorbereiten(x1, y1, x2, y2, bis, nummern))
        return;
    const TSpanne spanne{x1, y1, x2, y2, rand};
    kandidaten(x1 - rand, y1 - rand, x2 + rand, y2 + rand, bis, &spanne, nummern);
}

void nummern_sortieren(std::vector<int32_t> &nummern)
{
    if (nummern.size() < 256) {
        std::sort(nummern.begin(), nummern.end());
        return;
    }
    static std::vector<int32_t> hilfe;
    const int32_t hoechste = *std::max_element(nummern.begin(), nummern.end());
    hilfe.resize(nummern.size());
    for (int stelle = 0; stelle < 31 && (hoechste >> stelle) > 0; stelle += 11) {
        std::array<uint32_t, 2049> anfang{};
        for (const int32_t i : nummern)
            ++anfang[size_t((i >> stelle) & 2047) + 1];
        for (size_t z = 1; z < anfang.size(); ++z)
            anfang[z] += anfang[z - 1];
        for (const int32_t i : nummern)
            hilfe[anfang[size_t((i >> stelle) & 2047)]++] = i;
        nummern.swap(hilfe);
    }
}

TRaumindexzahlen raumindex_zahlen()
{
    raumindex_aktualisieren();
    const TIndex &ix = index();
    TRaumindexzahlen z;
    z.mitausdehnung = int64_t(ix.eintraege.size());
    z.ohneausdehnung = int64_t(ix.ohne.size());
    z.bytes = int64_t(ix.eintraege.capacity() * sizeof(TEintrag) +
                      ix.zellenanfang.capacity() * sizeof(uint32_t) +
                      ix.ohne.capacity() * sizeof(int32_t) + ix.marken.capacity() * sizeof(uint64_t) +
                      ix.flaechen.capacity() * sizeof(TEintrag) + ix.arten.capacity() +
                      ix.puffer.capacity() * sizeof(TRaumkandidat));
    z.stufen = int32_t(ix.stufen.size());
    return z;
}
