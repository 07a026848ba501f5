/*
 * Recomputes how the wall pieces of one drawing layer join and cut each other, and stores the wall
 * edges that result. waendeverschneiden wraps one run of lauf_ausfuehren. That run removes the old
 * wall edges and builds a grid over the layer's wall lines. stuecke_verbinden then closes both
 * ends of every wall group, asking Wandtest for neighbours and pairing or T-joining with them, and
 * rewrites each group's polygon. The new edges stay in memory, are cut by crossing pieces and then
 * by shorter overlapping edges within one shared time budget, and are finally written behind each
 * piece's polygon. waendeberechnen, waende_nach_schritt and waende_nach_ebenenwechsel choose which
 * layers run through the wandebenen flags.
 */
#include "dimensions/wandverschnitt.h"

#include "kernel/wandpruefung.h"
#include "kernel/wandraster.h"
#include "editing/auswahl.h"
#include "editing/wandliniensuche.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dienste.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <vector>

// One flag per layer 1..64, index 0 unused; set by waende_nach_schritt and
// waende_nach_ebenenwechsel, read and cleared by waendeberechnen.
std::array<uint8_t, 65> wandebenen{};
// Nonzero makes a run search neighbours, crossings and overlaps through grids; zero makes steps 5
// and 6 test every candidate and passes no grid to Wandtest.
uint8_t wandindex_aktiv = 1;

namespace {

// stueck_pruefen accepts only groups with exactly this name as wall pieces.
const QString wandgruppenname = QStringLiteral("Mauerlinien");
// Wall edges with at least this style are removed at the start of a run whatever their layer.
constexpr int16_t schnittstil = 127;   // cutting edges, removed at the end of a run
// Started once before step 5, so step 6 only gets what step 5 left of it.
constexpr uint32_t schnittbudget = 2001; // ms for the crossings and overlaps together

struct Punkt {
    double x = 0, y = 0;
};

double abstand_von(Punkt a, Punkt b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool ist_wandlinie(int32_t n)
{
    // Both the index range and the kind are checked, so neighbours n-1, n+1 and n+2 may be probed
    // without bounds checks.
    return n >= 1 && n <= objektanzahlgesamt && objektart(n) == art_mauerlinie;
}

struct Strecke {
    Punkt a, e;
};

Strecke strecke(int32_t n)
{
    Strecke s;
    // An index out of range leaves both points at (0,0).
    if (n >= 1 && n <= objektanzahlgesamt)
        linienpunkte(n, s.a.x, s.a.y, s.e.x, s.e.y);
    return s;
}

// Intersection of two carrier lines with the kernel's answer whether there is one.
bool schnitt(Punkt &s, const Strecke &f, const Strecke &g)
{
    // s holds the crossing point only when this returns true; callers skip it otherwise.
    return schnittpunkt_finden(s.x, s.y, f.a.x, f.a.y, f.e.x, f.e.y, g.a.x, g.a.y, g.e.x, g.e.y);
}

// One wall edge of the run, held in memory until the run writes them all.
struct Kante {
    Punkt a, e;
    bool schneidet = false; // a cutting edge (line style 127)
    // Index into Lauf::stuecke; the written edge takes that piece's colour, style, pen and undo
    // states.
    int32_t stueck = 0;     // index of the piece whose attributes it takes
    // Set to the edge's own index when it is made; remainders cut off later copy it, so it names
    // the list in Folge::familien they belong to.
    int32_t familie = 0;    // the first edge it was cut from
};

// The attributes are read from the piece's first wall line and copied onto every edge written for
// it.
struct Stueck {
    int32_t g = 0; // group begin
    int32_t farbe = 0;
    int16_t stil = 1;
    uint8_t stift = 0, unterebene = 1;
    TUndomarke zustand = 0, partner = 0;
    // Only first edges are listed here: the far end's, then the two faces, then the start end's.
    std::vector<int32_t> kanten; // indices into the run's edges, in store order
};

// What one run works on.
struct Lauf {
    uint8_t ebene = 1;
    std::vector<Kante> kanten;
    std::vector<Stueck> stuecke;
    // Points into a grid local to lauf_ausfuehren, so it is valid only during that call; null when
    // the index is off.
    const TWandlinienraster *linienraster = nullptr;
};

// One end of a piece being joined.
struct Ende {
    // The piece's three wall lines, passed to Wandtest.
    int32_t i1 = 0, i2 = 0, i3 = 0;
    Punkt p, q, c;    // P and Q may move
    Punkt pf, qf;     // the far points P° and Q°
    Strecke f1, f2;   // the carrier lines of the two face lines
    // The wall thickness; the bevel test and bevel distance are measured in it.
    double t = 0;
    int32_t stueck = 0;
    std::vector<int32_t> *ziel = nullptr; // where its edges go, in order
    // The polygon tips: [0] far tip (point 2), [1] start tip (point 5).
    Punkt *spitzen = nullptr;
    // Shared by both ends of a piece: whichever end sets a tip, the polygon uses it.
    bool *gesetzt = nullptr;
};

// Every new edge starts as the first edge of its own family; its index goes to the end's list so
// the store order follows the order the edges were made.
void kante_machen(Lauf &lauf, Ende &en, Punkt a, Punkt e, bool schneidet)
{
    Kante k;
    k.a = a;
    k.e = e;
    k.schneidet = schneidet;
    k.stueck = en.stueck;
    k.familie = int32_t(lauf.kanten.size());
    lauf.kanten.push_back(k);
    en.ziel->push_back(k.familie);
}

// Closes one end with the corner points s1 (on face 1) and s2 (on face 2). If s1 lies nearer the
// far point than P does, or farther from P than the wall is long, the join would eat the wall.
// Example: P=(0,0), P°=(100,0), s1=(60,0) gives a=60 > u=40, so the end stays P..Q as a cutting
// edge that is never written.
void wandende(Lauf &lauf, Ende &en, Punkt s1, bool ok1, Punkt s2, bool ok2, bool fase)
{
    const double u = abstand_von(en.pf, s1), a = abstand_von(en.p, s1), f = abstand_von(en.p, en.pf);
    if (a > u || a > f) {
        kante_machen(lauf, en, en.p, en.q, true);
        return;
    }
    // Without both corner points the end keeps P..Q as a visible edge.
    if (!ok1 || !ok2) {
        kante_machen(lauf, en, en.p, en.q, false);
        return;
    }
    const double d = abstand_von(s1, s2);
    const double t = en.t;
    // A short corner stays a plain miter: with T=10 a span of 30 is below 40. The miter is a
    // cutting edge and P, Q move onto the corner.
    if (d < 4 * t || !fase) {
        kante_machen(lauf, en, s1, s2, true);
        en.p = s1;
        en.q = s2;
        return;
    }
    // Bevel: the corner would reach too far; cut it 2·T from the inner corner.
    const double e = abstand_von(en.qf, s2);
    // The corner lying farther from its own far point is the outer one. With u >= e that is s1, so
    // the bevel is measured from s2.
    const bool von_s2 = u >= e;
    const Punkt innen = von_s2 ? s2 : s1, aussen = von_s2 ? s1 : s2;
    // k lies 2·T from the inner corner toward the outer one, and quer runs square to that through
    // k. Example: T=10, inner (0,0), outer (50,0) gives k=(20,0) and a vertical quer meeting the
    // outer face at r.
    const double dx = (aussen.x - innen.x) / d, dy = (aussen.y - innen.y) / d;
    const Punkt k{innen.x + 2 * t * dx, innen.y + 2 * t * dy};
    const Strecke quer{k, {k.x - dy, k.y + dx}};
    Punkt r;
    // If quer does not meet the outer face, the end falls back to the plain miter.
    if (!schnitt(r, von_s2 ? en.f1 : en.f2, quer)) {
        kante_machen(lauf, en, s1, s2, true);
        en.p = s1;
        en.q = s2;
        return;
    }
    // The part from the inner corner to k stays hidden; only the bevel from r to k is drawn. The
    // outer face now ends at r.
    kante_machen(lauf, en, innen, k, true);
    if (von_s2) {
        en.q = s2;
        en.p = r;
        kante_machen(lauf, en, r, k, false);
    } else {
        en.p = s1;
        en.q = r;
        kante_machen(lauf, en, k, r, false);
    }
    // k replaces whichever polygon tip is nearer, so the polygon follows the bevel instead of the
    // end's midpoint.
    const size_t naeher = abstand_von(k, en.spitzen[0]) < abstand_von(k, en.spitzen[1]) ? 0 : 1;
    en.spitzen[naeher] = k;
    en.gesetzt[naeher] = true;
}

// The faces of the piece that wall line n belongs to, by its place among its neighbours.
bool flaechen(int32_t n, int32_t &f1, int32_t &f2)
{
    if (!ist_wandlinie(n))
        return false;
    if (ist_wandlinie(n + 1) && !ist_wandlinie(n - 1)) {
        f1 = n;
        f2 = n + 1;
    } else if (ist_wandlinie(n - 1) && ist_wandlinie(n + 1)) {
        f1 = n - 1;
        f2 = n;
    } else if (ist_wandlinie(n - 2) && ist_wandlinie(n - 1) && !ist_wandlinie(n + 1)) {
        f1 = n - 2;
        f2 = n - 1;
    } else {
        return false;
    }
    return true;
}

// Joins the end to neighbour n's faces; crossed pairs this end's face 1 with the neighbour's face
// 2. Bevels are allowed here, unlike at T-joins.
void paaren(Lauf &lauf, Ende &en, int32_t n, bool gekreuzt)
{
    int32_t f1 = 0, f2 = 0;
    // A neighbour whose faces cannot be found leaves a plain visible end edge.
    if (!flaechen(n, f1, f2)) {
        kante_machen(lauf, en, en.p, en.q, false);
        return;
    }
    const Strecke a = strecke(gekreuzt ? f2 : f1), b = strecke(gekreuzt ? f1 : f2);
    Punkt s1, s2;
    const bool ok1 = schnitt(s1, en.f1, a), ok2 = schnitt(s2, en.f2, b);
    wandende(lauf, en, s1, ok1, s2, ok2, true);
}

void t_stoss(Lauf &lauf, Ende &en, int32_t n, bool pruefen)
{
    // The three tests run in order and a later match wins; the last also moves n back to the
    // neighbour's first line, so sn and sm are its two faces.
    int32_t m = n;
    if (ist_wandlinie(n + 1) && ist_wandlinie(n + 2))
        m = n + 1;
    if (n > 1 && ist_wandlinie(n + 1) && ist_wandlinie(n - 1))
        m = n - 1;
    if (n > 2 && ist_wandlinie(n - 1) && ist_wandlinie(n - 2)) {
        m = n - 1;
        n = n - 2;
    }
    const Strecke sn = strecke(n), sm = strecke(m);
    Punkt s1, s2;
    const bool ok1 = schnitt(s1, en.f1, sn), ok2 = schnitt(s2, en.f2, sn);
    // With pruefen the corners must lie on the neighbour's face segment, not just on its carrier
    // line; otherwise the end stays plain.
    if (pruefen && (!ok1 || !ok2 || !Punktauflinie(s1.x, s1.y, sn.a.x, sn.a.y, sn.e.x, sn.e.y) ||
                    !Punktauflinie(s2.x, s2.y, sn.a.x, sn.a.y, sn.e.x, sn.e.y))) {
        kante_machen(lauf, en, en.p, en.q, false);
        return;
    }
    Punkt t1, t2;
    const bool ok3 = schnitt(t1, en.f1, sm), ok4 = schnitt(t2, en.f2, sm);
    // The end stops at whichever neighbour face it meets nearer its own far point, so it does not
    // reach into the other wall. T-joins get no bevel.
    if (abstand_von(en.pf, t1) >= abstand_von(en.pf, s1))
        wandende(lauf, en, s1, ok1, s2, ok2, false);
    else
        wandende(lauf, en, t1, ok3, t2, ok4, false);
}

// P = start (or end) point of neighbour n; no neighbour equals no point.
bool trifft(Punkt p, int32_t n, bool anfang)
{
    // Zero or a negative index means Wandtest found no neighbour there.
    if (n <= 0)
        return false;
    const Strecke s = strecke(n);
    const Punkt e = anfang ? s.a : s.e;
    return punktegleich(p.x, p.y, e.x, e.y);
}

// Rows 3 to 9 of the join tables: the end's point P or Q equals the start or end point of the
// neighbour found for P (x) or for Q (y), under a condition on x or y (0: none); the row pairs
// on neighbour x or y, crossed or straight.
struct Zeile {
    // punkt picks P or Q, vergleich the neighbour to compare with, nachbaranfang its start or end,
    // bedingung a neighbour that must be above 1, nachbar the one to pair with.
    char punkt, vergleich;
    bool nachbaranfang;
    char bedingung, nachbar;
    bool gekreuzt;
};
// Tried in order and the first row that matches decides. Example, first row: P equals the start of
// y's line, so pair with x crossed.
constexpr Zeile anfangszeilen[] = {
    {'p', 'y', true, 0, 'x', true},     {'p', 'x', false, 0, 'x', false},
    {'p', 'x', true, 0, 'x', true},     {'p', 'y', false, 0, 'x', false},
    {'q', 'x', true, 'y', 'y', true},   {'q', 'y', false, 'y', 'y', false},
    {'q', 'y', true, 0, 'y', true},
};
constexpr Zeile fernzeilen[] = {
    {'p', 'y', false, 0, 'x', true},    {'p', 'x', true, 0, 'x', false},
    {'q', 'y', false, 0, 'y', true},    {'q', 'x', true, 0, 'x', false},
    {'q', 'x', false, 'y', 'y', true},  {'q', 'y', true, 'y', 'y', false},
    {'p', 'x', false, 'x', 'x', true},
};

// Wandtest gives neighbours x and y (for P and Q) and z. A centre line meeting z decides first,
// then the tables, then a T-join on one neighbour found for both points, then a checked T-join on
// z, x or y.
void ende_verbinden(Lauf &lauf, Ende &en, bool fern)
{
    int32_t x = 0, y = 0, z = 0;
    // No neighbour at all closes the end with its plain edge P..Q.
    if (!Wandtest(lauf.ebene, en.i1, en.i2, en.i3, en.p.x, en.p.y, en.q.x, en.q.y, en.c.x,
                  en.c.y, x, y, z, lauf.linienraster)) {
        kante_machen(lauf, en, en.p, en.q, false);
        return;
    }
    // At the start end a neighbour's start is a like end; at the far end its end is.
    const bool gl = !fern, ungl = fern;
    if (z >= 3 && trifft(en.c, z, gl))
        return paaren(lauf, en, z, true);
    if (z >= 3 && trifft(en.c, z, ungl))
        return paaren(lauf, en, z, false);
    for (const Zeile &z : fern ? fernzeilen : anfangszeilen) {
        const int32_t verglichen = z.vergleich == 'x' ? x : y;
        // A row without a condition maps to 2, which always passes the test below.
        const int32_t bedingung = z.bedingung == 'x' ? x : (z.bedingung == 'y' ? y : 2);
        if (bedingung > 1 && trifft(z.punkt == 'p' ? en.p : en.q, verglichen, z.nachbaranfang))
            return paaren(lauf, en, z.nachbar == 'x' ? x : y, z.gekreuzt);
    }
    // The same neighbour for P and Q is taken as a T-join whose corners need not lie on its
    // segment.
    if (x == y && x > 0)
        return t_stoss(lauf, en, x, false);
    t_stoss(lauf, en, z > 0 ? z : (x > 0 ? x : y), true);
}

bool endlich(const Strecke &s)
{
    // Pieces with a non-finite point are left out, since their intersections could not be used.
    return std::isfinite(s.a.x) && std::isfinite(s.a.y) && std::isfinite(s.e.x) &&
           std::isfinite(s.e.y);
}

// Whether g begins a wall piece of layer l in the layout the run relies on: begin, three wall
// lines, the polygon, wall edges, the end, all on one layer, with finite points. Returns the
// group end, or 0.
int32_t stueck_pruefen(int32_t g, uint8_t l)
{
    // Dead or non-begin objects start no piece.
    if (objektart(g) != art_gruppenanfang || !objekt_lebt(g))
        return 0;
    uint8_t e = 0;
    ebene(g, e);
    // g+5 must exist for begin, three wall lines, polygon and at least the group end.
    if (e != l || g + 5 > objektanzahlgesamt)
        return 0;
    QString name;
    gruppenname_lesen(g, name);
    if (name != wandgruppenname)
        return 0;
    for (int32_t k = 1; k <= 3; ++k)
        if (objektart(g + k) != art_mauerlinie || !endlich(strecke(g + k)))
            return 0;
    if (objektart(g + 4) != art_polygon)
        return 0;
    int32_t ende = g + 5;
    // Any number of wall edges, including none, may sit between polygon and end.
    while (ende <= objektanzahlgesamt && objektart(ende) == art_mauerkante)
        ++ende;
    if (ende > objektanzahlgesamt || objektart(ende) != art_gruppenende)
        return 0;
    // Every member from the first line to the last edge must be on the layer; the group end itself
    // is not checked.
    for (int32_t k = g + 1; k < ende; ++k) {
        ebene(k, e);
        if (e != l)
            return 0;
    }
    return ende;
}

// Step 4: the joins of every piece, its face edges and its polygon.
void stuecke_verbinden(Lauf &lauf)
{
    // Scans the whole store in index order, so the pieces are found in ascending group order,
    // which kanten_schreiben relies on.
    for (int32_t c = 1; c <= objektanzahlgesamt; ++c) {
        const int32_t ende = stueck_pruefen(c, lauf.ebene);
        if (ende == 0)
            continue;
        Stueck st;
        st.g = c;
        const int32_t i1 = c + 1, i2 = c + 2, i3 = c + 3;
        objektfarbe(i1, st.farbe);
        objektlinienstil(i1, st.stil);
        stift(i1, st.stift);
        unterebene(i1, st.unterebene);
        st.zustand = undozustand(i1);
        st.partner = undotauschzustand(i1);
        lauf.stuecke.push_back(st);
        Stueck &stueck = lauf.stuecke.back();

        const Strecke f1 = strecke(i1), f2 = strecke(i2), mitte = strecke(i3);
        // Sets the kernel's thickness to the distance between the two faces' start points, read
        // before the joins move them.
        wandstaerke = abstand_von(f1.a, f2.a);
        uint16_t anzahl = 0;
        polygonpunkte(c + 4, anzahl);
        // The tips as the polygon holds them; a polygon without them has them at the ends.
        Punkt spitzen[2] = {{(f1.e.x + f2.e.x) / 2, (f1.e.y + f2.e.y) / 2},
                            {(f1.a.x + f2.a.x) / 2, (f1.a.y + f2.a.y) / 2}};
        // A polygon with at least six points holds the tips at indices 2 and 5; one with fewer
        // keeps the end midpoints.
        if (anzahl >= 6) {
            spitzen[0] = {punktlistex[2], punktlistey[2]};
            spitzen[1] = {punktlistex[5], punktlistey[5]};
        }
        bool gesetzt[2] = {false, false};

        std::vector<int32_t> fernkanten, anfangskanten;
        Ende anfang;
        anfang.i1 = i1;
        anfang.i2 = i2;
        anfang.i3 = i3;
        anfang.p = f1.a;
        anfang.q = f2.a;
        anfang.c = mitte.a;
        anfang.pf = f1.e;
        anfang.qf = f2.e;
        anfang.f1 = f1;
        anfang.f2 = f2;
        anfang.t = wandstaerke;
        anfang.stueck = int32_t(lauf.stuecke.size()) - 1;
        anfang.ziel = &anfangskanten;
        anfang.spitzen = spitzen;
        anfang.gesetzt = gesetzt;
        // The start end is closed first and may move P and Q.
        ende_verbinden(lauf, anfang, false);

        // Copies thickness, lines, piece index and the shared tips and flags. The far end measures
        // against the start's points as already moved.
        Ende fern = anfang;
        fern.p = f1.e;
        fern.q = f2.e;
        fern.c = mitte.e;
        fern.pf = anfang.p;
        fern.qf = anfang.q;
        fern.ziel = &fernkanten;
        ende_verbinden(lauf, fern, true);

        // Store order: the far end's edges, the two faces, the start end's edges.
        stueck.kanten = std::move(fernkanten);
        // The two face edges run between the moved end points, each the first edge of its own
        // family.
        const size_t vorher = lauf.kanten.size();
        Kante seite;
        seite.stueck = anfang.stueck;
        seite.a = anfang.p;
        seite.e = fern.p;
        seite.familie = int32_t(vorher);
        lauf.kanten.push_back(seite);
        seite.a = anfang.q;
        seite.e = fern.q;
        seite.familie = int32_t(vorher + 1);
        lauf.kanten.push_back(seite);
        stueck.kanten.push_back(int32_t(vorher));
        stueck.kanten.push_back(int32_t(vorher + 1));
        stueck.kanten.insert(stueck.kanten.end(), anfangskanten.begin(), anfangskanten.end());

        // A tip set by a bevel is used; otherwise the tip is the midpoint of the moved end.
        const Punkt fs = gesetzt[0] ? spitzen[0] : Punkt{(fern.p.x + fern.q.x) / 2, (fern.p.y + fern.q.y) / 2};
        const Punkt as = gesetzt[1] ? spitzen[1] : Punkt{(anfang.q.x + anfang.p.x) / 2, (anfang.q.y + anfang.p.y) / 2};
        // Closed outline (first point repeated): start P, far P, far tip, far Q, start Q, start
        // tip.
        const Punkt polygon[7] = {anfang.p, fern.p, fs, fern.q, anfang.q, as, anfang.p};
        punktliste_platz(7);
        for (size_t k = 0; k < 7; ++k) {
            punktlistex[k] = polygon[k].x;
            punktlistey[k] = polygon[k].y;
        }
        polygonpunkte_setzen(c + 4, 7);
        // Skips the piece's members; the loop's increment then steps past its group end.
        c = ende;
    }
}

// The order of the edges as the store will hold them: pieces in order, each edge followed by
// what was cut off it. familien[f] lists the edges that came from edge f.
struct Folge {
    // Indexed by an edge's own index, but filled only for first edges; remainders are inserted
    // right behind the edge they were cut from.
    std::vector<std::vector<int32_t>> familien;
    std::vector<int32_t> reihe; // the first edges in store order

    // k's place within its family; a linear search, so k must be listed there.
    int32_t rang(const Lauf &lauf, int32_t k) const
    {
        const auto &f = familien[size_t(lauf.kanten[size_t(k)].familie)];
        return int32_t(std::find(f.begin(), f.end(), k) - f.begin());
    }
};

// The unsigned difference stays right when the tick count wraps.
bool zeit_um(uint32_t start) { return GetTickCount() - start >= schnittbudget; }

// Cuts the span a..b out of edge k; a remainder follows k in its family. Whether k changed.
bool kante_schneiden(Lauf &lauf, std::vector<int32_t> &familie, size_t stelle, Punkt a, Punkt b,
                     TWandraster *raster)
{
    Kante &k = lauf.kanten[size_t(familie[stelle])];
    const TSegmentschnitt s = wandsegment_schneiden(k.a.x, k.a.y, k.e.x, k.e.y, a.x, a.y, b.x, b.y);
    if (!s.geaendert)
        return false;
    // A span that reaches past the edge's start would lengthen it; cutting it again could then
    // lengthen and shorten the edge without end. A cut must take something away.
    const double vorher = abstand_von(k.a, k.e);
    const double nachher = std::hypot(s.x2 - s.x1, s.y2 - s.y1) +
                           (s.rest ? std::hypot(s.rx2 - s.rx1, s.ry2 - s.ry1) : 0.0);
    // Example: an edge of length 10 left as 4 plus 3 = 7 is cut; a result of 10 or more is
    // refused.
    if (!(nachher < vorher))
        return false;
    k.a = {s.x1, s.y1};
    k.e = {s.x2, s.y2};
    if (s.rest) {
        Kante rest = k;
        rest.a = {s.rx1, s.ry1};
        rest.e = {s.rx2, s.ry2};
        const int32_t neu = int32_t(lauf.kanten.size());
        lauf.kanten.push_back(rest);
        familie.insert(familie.begin() + std::ptrdiff_t(stelle) + 1, neu);
        // Step 6 searches its grid for remainders too, so a remainder is entered as soon as it
        // exists.
        if (raster)
            raster->eintragen(neu, std::min(rest.a.x, rest.e.x), std::min(rest.a.y, rest.e.y),
                              std::max(rest.a.x, rest.e.x), std::max(rest.a.y, rest.e.y));
    }
    return true;
}

// The carrier-line pairs the crossings cut with: every wall line of the layer that follows a
// group begin and is followed by a wall line.
struct Schnittstueck {
    // The carrier lines of the piece's two faces.
    Strecke f1, f2;
};

// Step 5.
bool kreuzungen_schneiden(Lauf &lauf, Folge &folge, uint32_t start, bool index)
{
    std::vector<Schnittstueck> stuecke;
    double seiten = 0;
    // Only the first two lines after a group begin are taken, with the layer read from the first.
    for (int32_t d = 2; d < objektanzahlgesamt; ++d) {
        if (objektart(d) != art_mauerlinie || !objekt_lebt(d) ||
            objektart(d - 1) != art_gruppenanfang || objektart(d + 1) != art_mauerlinie)
            continue;
        uint8_t l = 0;
        ebene(d, l);
        if (l != lauf.ebene)
            continue;
        stuecke.push_back({strecke(d), strecke(d + 1)});
        seiten += abstand_von(stuecke.back().f1.a, stuecke.back().f1.e);
    }
    // The cell size comes from the total face length and the number of pieces.
    TWandraster raster(TWandraster::zellgroesse(seiten, int32_t(stuecke.size())));
    for (size_t k = 0; k < stuecke.size(); ++k) {
        const Schnittstueck &s = stuecke[k];
        raster.eintragen(int32_t(k), std::min({s.f1.a.x, s.f1.e.x, s.f2.a.x, s.f2.e.x}),
                         std::min({s.f1.a.y, s.f1.e.y, s.f2.a.y, s.f2.e.y}),
                         std::max({s.f1.a.x, s.f1.e.x, s.f2.a.x, s.f2.e.x}),
                         std::max({s.f1.a.y, s.f1.e.y, s.f2.a.y, s.f2.e.y}));
    }
    std::vector<int32_t> kandidaten;
    for (int32_t f : folge.reihe) {
        auto &familie = folge.familien[size_t(f)];
        for (size_t stelle = 0; stelle < familie.size(); ++stelle) {
            bool nochmal = true;
            while (nochmal) {
                nochmal = false;
                // Copied, since a cut can grow lauf.kanten and move its elements.
                const Kante e = lauf.kanten[size_t(familie[stelle])];
                if (index) {
                    // The box grows by 0.01 so edges touching a piece at its border are still
                    // found.
                    raster.suchen(std::min(e.a.x, e.e.x) - 0.01, std::min(e.a.y, e.e.y) - 0.01,
                                  std::max(e.a.x, e.e.x) + 0.01, std::max(e.a.y, e.e.y) + 0.01,
                                  kandidaten);
                } else {
                    kandidaten.resize(stuecke.size());
                    for (size_t k = 0; k < stuecke.size(); ++k)
                        kandidaten[k] = int32_t(k);
                }
                const Strecke es{e.a, e.e};
                for (int32_t d : kandidaten) {
                    const Schnittstueck &s = stuecke[size_t(d)];
                    Punkt s1, s2;
                    if (!schnitt(s1, es, s.f1) || !schnitt(s2, es, s.f2))
                        continue;
                    if (!Punktauflinie(s1.x, s1.y, e.a.x, e.a.y, e.e.x, e.e.y) ||
                        !Punktauflinie(s2.x, s2.y, e.a.x, e.a.y, e.e.x, e.e.y) ||
                        !Punktauflinie(s1.x, s1.y, s.f1.a.x, s.f1.a.y, s.f1.e.x, s.f1.e.y) ||
                        !Punktauflinie(s2.x, s2.y, s.f2.a.x, s.f2.a.y, s.f2.e.x, s.f2.e.y))
                        continue;
                    // A crossing at an end of the edge or of a face is a join, not a crossing, and
                    // cuts nothing.
                    if (punktegleich(s1.x, s1.y, e.a.x, e.a.y) ||
                        punktegleich(s1.x, s1.y, s.f1.a.x, s.f1.a.y) ||
                        punktegleich(s1.x, s1.y, s.f1.e.x, s.f1.e.y) ||
                        punktegleich(s2.x, s2.y, e.e.x, e.e.y) ||
                        punktegleich(s2.x, s2.y, s.f2.a.x, s.f2.a.y) ||
                        punktegleich(s2.x, s2.y, s.f2.e.x, s.f2.e.y))
                        continue;
                    // A span that leaves the edge as it is cuts nothing; going on with the
                    // next piece keeps the scan from turning on the spot.
                    if (kante_schneiden(lauf, familie, stelle, s2, s1, nullptr)) {
                        // After a cut the same edge is scanned again with its new ends, until no
                        // piece cuts it.
                        nochmal = true;
                        break;
                    }
                }
                if (nochmal && zeit_um(start))
                    return false;
            }
            if (zeit_um(start))
                return false;
        }
    }
    return true;
}

// Step 6.
void ueberlappungen_schneiden(Lauf &lauf, Folge &folge, uint32_t start, bool index)
{
    // Cutting edges are in the grid too, so hidden miters and bevel parts also cut.
    double seiten = 0;
    for (const Kante &k : lauf.kanten)
        seiten += abstand_von(k.a, k.e);
    TWandraster raster(TWandraster::zellgroesse(seiten, int32_t(lauf.kanten.size())));
    for (size_t k = 0; k < lauf.kanten.size(); ++k) {
        const Kante &e = lauf.kanten[k];
        raster.eintragen(int32_t(k), std::min(e.a.x, e.e.x), std::min(e.a.y, e.e.y),
                         std::max(e.a.x, e.e.x), std::max(e.a.y, e.e.y));
    }
    // The store position of an edge as a pair (first edge's place, place in its family).
    std::vector<int32_t> platz(lauf.kanten.size(), 0);
    for (size_t p = 0; p < folge.reihe.size(); ++p)
        platz[size_t(folge.reihe[p])] = int32_t(p);
    // Orders edges by the store place of their family, then by place within it. Sorting the grid's
    // candidates this way applies cuts in the same order as the full scan.
    auto vor = [&](int32_t a, int32_t b) {
        const int32_t fa = platz[size_t(lauf.kanten[size_t(a)].familie)];
        const int32_t fb = platz[size_t(lauf.kanten[size_t(b)].familie)];
        if (fa != fb)
            return fa < fb;
        return folge.rang(lauf, a) < folge.rang(lauf, b);
    };
    std::vector<int32_t> kandidaten;
    for (int32_t f : folge.reihe) {
        auto &familie = folge.familien[size_t(f)];
        for (size_t stelle = 0; stelle < familie.size(); ++stelle) {
            bool nochmal = true;
            while (nochmal) {
                nochmal = false;
                const int32_t c = familie[stelle];
                const Kante e = lauf.kanten[size_t(c)];
                if (index) {
                    raster.suchen(std::min(e.a.x, e.e.x) - 0.01, std::min(e.a.y, e.e.y) - 0.01,
                                  std::max(e.a.x, e.e.x) + 0.01, std::max(e.a.y, e.e.y) + 0.01,
                                  kandidaten);
                } else {
                    // Store order, with any remainders made so far.
                    kandidaten.clear();
                    for (int32_t g : folge.reihe)
                        for (int32_t k : folge.familien[size_t(g)])
                            kandidaten.push_back(k);
                }
                if (index)
                    std::sort(kandidaten.begin(), kandidaten.end(), vor);
                const double laenge = abstand_von(e.a, e.e);
                for (int32_t d : kandidaten) {
                    if (d == c)
                        continue;
                    const Kante &o = lauf.kanten[size_t(d)];
                    // Only a strictly shorter overlapping edge cuts: of edges 10 and 4 long, the
                    // 10 loses the shared span. Equal lengths leave both whole.
                    if (!Ueberlappung(e.a.x, e.a.y, e.e.x, e.e.y, o.a.x, o.a.y, o.e.x, o.e.y) ||
                        !(laenge > abstand_von(o.a, o.e)))
                        continue;
                    if (kante_schneiden(lauf, familie, stelle, o.a, o.e, &raster)) {
                        if (platz.size() < lauf.kanten.size())
                            platz.resize(lauf.kanten.size(), 0);
                        nochmal = true;
                        break;
                    }
                }
                if (nochmal && zeit_um(start))
                    return;
            }
            if (zeit_um(start))
                return;
        }
    }
}

// Writes the edges that are no cutting edges into the store, each piece's directly behind its
// polygon, in one pass. False when the store could not take them all.
bool kanten_schreiben(Lauf &lauf, const Folge &folge)
{
    // New objects are appended at objektanzahlgesamt; objektanzahl is kept equal to it before and
    // after.
    objektanzahl = objektanzahlgesamt;
    const int32_t alt = objektanzahlgesamt;
    std::vector<std::vector<int32_t>> neu(lauf.stuecke.size());
    bool vollstaendig = true;
    for (size_t s = 0; s < lauf.stuecke.size() && vollstaendig; ++s) {
        const Stueck &st = lauf.stuecke[s];
        for (int32_t f : st.kanten) {
            for (int32_t k : folge.familien[size_t(f)]) {
                const Kante &e = lauf.kanten[size_t(k)];
                if (e.schneidet)
                    continue;
                // Zero means the store took no more; the run then ends incomplete.
                const int32_t n = wandkante_einfuegen(objektanzahlgesamt, e.a.x, e.a.y, e.e.x, e.e.y);
                if (n == 0) {
                    vollstaendig = false;
                    break;
                }
                objektfarbe_setzen(n, st.farbe);
                linienstil_setzen(n, st.stil);
                stift_setzen(n, st.stift);
                ebene_setzen(n, lauf.ebene);
                unterebene_setzen(n, st.unterebene);
                undozustand_setzen(n, st.zustand);
                undotauschzustand_setzen(n, st.partner);
                neu[s].push_back(n);
            }
        }
    }
    std::vector<int32_t> reihenfolge;
    reihenfolge.reserve(size_t(objektanzahlgesamt));
    size_t s = 0;
    // Old objects keep their order; each piece's new edges go right after its polygon at g+4,
    // taking the pieces in the ascending order they were found.
    for (int32_t i = 1; i <= alt; ++i) {
        reihenfolge.push_back(i);
        while (s < lauf.stuecke.size() && lauf.stuecke[s].g + 4 == i) {
            reihenfolge.insert(reihenfolge.end(), neu[s].begin(), neu[s].end());
            ++s;
        }
    }
    // Edges of pieces whose polygon was not reached are put at the end.
    for (; s < lauf.stuecke.size(); ++s)
        reihenfolge.insert(reihenfolge.end(), neu[s].begin(), neu[s].end());
    objekte_umordnen(reihenfolge);
    objektanzahl = objektanzahlgesamt;
    return vollstaendig;
}

void lauf_ausfuehren(uint8_t l)
{
    Lauf lauf;
    lauf.ebene = l;
    // Step 3, and the cutting edges an earlier run may have left: removed for good.
    bool abgewaehlt = false;
    // Every live wall edge of the layer is removed, and so is any edge elsewhere whose style marks
    // it as a cutting edge.
    objekte_entfernen_wenn([&](int32_t k) {
        if (objektart(k) != art_mauerkante || !objekt_lebt(k))
            return false;
        int16_t stil = 0;
        objektlinienstil(k, stil);
        uint8_t e = 0;
        ebene(k, e);
        if (e != l && stil < schnittstil)
            return false;
        // Whether a selected edge went, so the selection is refreshed once.
        abgewaehlt = abgewaehlt || auswahlmarke(k) != 0;
        return true;
    });
    if (abgewaehlt)
        auswahl_aktualisieren();

    // The wall lines of the layer for the neighbour searches; the store does not change
    // until the edges are written.
    std::vector<int32_t> linien;
    double seiten = 0;
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i) {
        if (objektart(i) != art_mauerlinie || !objekt_lebt(i))
            continue;
        uint8_t e = 0;
        ebene(i, e);
        if (e != l)
            continue;
        linien.push_back(i);
        const Strecke s = strecke(i);
        // Each line adds its larger axis extent to the sum the grid's cell size is taken from.
        seiten += std::max(std::fabs(s.e.x - s.a.x), std::fabs(s.e.y - s.a.y));
    }
    TWandraster raster(TWandraster::zellgroesse(seiten, int32_t(linien.size())));
    for (int32_t i : linien) {
        const Strecke s = strecke(i);
        raster.eintragen(i, std::min(s.a.x, s.e.x), std::min(s.a.y, s.e.y),
                         std::max(s.a.x, s.e.x), std::max(s.a.y, s.e.y));
    }
    const TWandlinienraster linienraster{l, &raster};
    const bool index = wandindex_aktiv != 0;
    if (index)
        lauf.linienraster = &linienraster;

    stuecke_verbinden(lauf);

    Folge folge;
    // Each first edge begins as its own family; every edge made in step 4 is in some piece's list.
    folge.familien.resize(lauf.kanten.size());
    for (const Stueck &st : lauf.stuecke)
        for (int32_t k : st.kanten) {
            folge.familien[size_t(k)].push_back(k);
            folge.reihe.push_back(k);
        }
    const uint32_t start = GetTickCount();
    if (kreuzungen_schneiden(lauf, folge, start, index))
        ueberlappungen_schneiden(lauf, folge, start, index);
    // An incomplete write is raised as bad_alloc, which waendeverschneiden catches and reports.
    if (!kanten_schreiben(lauf, folge))
        throw std::bad_alloc();
}

} // namespace

// Finds the neighbours of the end P–Q with centre point C. The first search passes no lines; if
// the end runs within 5° of the first neighbour's line, a second search passes that neighbour's
// group lines and replaces the answer only when it finds something.
bool Wandtest(uint8_t ebene, int32_t i1, int32_t i2, int32_t i3, double px, double py, double qx,
              double qy, double cx, double cy, int32_t &x, int32_t &y, int32_t &z,
              const TWandlinienraster *raster)
{
    // The angle from P to C, turned back 90° and brought into 0..360.
    double w = double(richtung(px, py, cx, cy)) - 90;
    if (w < 0)
        w += 360;
    x = 0;
    y = 0;
    z = 0;
    wandlinien_pruefen(ebene, i1, i2, i3, 0, 0, 0, px, py, qx, qy, cx, cy, x, y, z, raster);
    if (x <= 0 && y <= 0 && z <= 0)
        return false;
    const int32_t f = x > 0 ? x : (y > 0 ? y : z);
    const Strecke sf = strecke(f);
    const double a = richtung(sf.a.x, sf.a.y, sf.e.x, sf.e.y);
    int32_t g1 = 0, g2 = 0;
    // The other two lines of f's group, taken from its place in the row as in flaechen.
    if (f > 2 && ist_wandlinie(f - 2)) {
        g1 = f - 2;
        g2 = f - 1;
    } else if (f > 1 && ist_wandlinie(f - 1)) {
        g1 = f - 1;
        g2 = f + 1;
    } else if (ist_wandlinie(f + 1)) {
        g1 = f + 1;
        g2 = f + 2;
    }
    const double d = std::fabs(w - a);
    // Example: w=90, a=272 gives d=182, between 175 and 185, so the second search runs.
    if (d < 5 || (d > 175 && d < 185) || (d > 355 && d < 365)) {
        int32_t x2 = 0, y2 = 0, z2 = 0;
        wandlinien_pruefen(ebene, i1, i2, i3, f, g1, g2, px, py, qx, qy, cx, cy, x2, y2, z2,
                           raster);
        if (x2 > 0 || y2 > 0 || z2 > 0) {
            x = x2;
            y = y2;
            z = z2;
        }
    }
    return x > 0 || y > 0 || z > 0;
}

void waendeverschneiden(uint8_t l)
{
    // Only layers 1..64 exist.
    if (l < 1 || l > 64)
        return;
    waendeverschneidenaktiv = 1;
    // The run changes layer, colour, style and pen settings; they are saved here and restored
    // whatever happens.
    const uint8_t ebenevorher = aktiveebene, unterebenevorher = aktiveunterebene;
    fensterdienste().wartecursor(true);
    aktiveebene = l;
    const int32_t farbe = zeichenfarbe;
    const int16_t stil = linienstil;
    const uint8_t stiftvorher = zeichenstift;
    bool fehler = false;
    if (objektanzahl > 0) {
        // Any std::exception, including the bad_alloc of an incomplete write, ends the run and
        // shows the message.
        try {
            lauf_ausfuehren(l);
        } catch (const std::exception &) {
            fehler = true;
        }
    }
    zeichenfarbe = farbe;
    linienstil = stil;
    zeichenstift = stiftvorher;
    fensterdienste().wartecursor(false);
    // Keeps objektanzahl from ending above the store's real count.
    if (objektanzahl > objektanzahlgesamt)
        objektanzahl = objektanzahlgesamt;
    waendeverschneidenaktiv = 0;
    teilneuzeichnen = 0;
    aktiveebene = ebenevorher;
    aktiveunterebene = unterebenevorher;
    if (fehler)
        MessageDlg(QStringLiteral("Die Wände auf Ebene ") + QString::number(l) +
                       QStringLiteral(" konnten nicht komplett verschnitten werden.\n\r\n\r"
                                      "Prüfen Sie die Wandverschniedungen auf dieser Ebene auf Fehler."),
                   mtError, mbOK, 0);
}

void waendeberechnen()
{
    std::array<uint8_t, 65> hat{};
    // Never reads past the store's capacity.
    const int32_t n = std::min(objektanzahlgesamt, objektkapazitaet);
    for (int32_t i = 1; i <= n; ++i) {
        if (objektart(i) != art_mauerlinie)
            continue;
        const int z = undozustand(i);
        // Only wall lines whose undo state lies in 1..hoechsteundostufe count as present on a
        // layer.
        if (z <= 0 || z > int(hoechsteundostufe))
            continue;
        uint8_t e = 0;
        ebene(i, e);
        if (e >= 1 && e <= 64)
            hat[e] = 1;
    }
    for (uint8_t l = 1; l <= 64; ++l) {
        const bool dran = wandebenen[l] != 0 && hat[l] != 0;
        // Every flag is cleared, also for layers that are flagged but have no such lines and are
        // not run.
        wandebenen[l] = 0;
        if (dran)
            waendeverschneiden(l);
    }
}

void waende_nach_schritt(int32_t stufe)
{
    wandebenen.fill(0);
    bool etwas = false;
    const int32_t n = std::min(objektanzahlgesamt, objektkapazitaet);
    for (int32_t i = 1; i <= n; ++i) {
        if (objektart(i) != art_mauerlinie)
            continue;
        // Made in the step (state s), deleted in it (-s), or swapped with its copy.
        if (std::abs(int32_t(undozustand(i))) != stufe &&
            std::abs(int32_t(undotauschzustand(i))) != stufe)
            continue;
        uint8_t e = 0;
        ebene(i, e);
        wandebenen[e] = 1;
        etwas = true;
    }
    // Without any wall line in the step nothing is recomputed.
    if (etwas)
        waendeberechnen();
}

void waende_nach_ebenenwechsel(uint8_t vorher, uint8_t neu)
{
    wandebenen.fill(0);
    // Both the layer left and the layer entered are flagged; waendeberechnen runs only those that
    // hold wall lines.
    if (vorher >= 1 && vorher <= 64)
        wandebenen[vorher] = 1;
    if (neu >= 1 && neu <= 64)
        wandebenen[neu] = 1;
    waendeberechnen();
}
