// The spatial index over the element extents: the snap and the pick ask it for the elements
// near the cursor instead of walking the whole drawing, and then apply their own exact rules
// to what it gives them, in element order.
// Nobody keeps it in step by hand: a query first compares the store's counter of such changes
// (ausdehnungsstand), its counts and arrays with those it was built at, and builds it again
// from the records when anything changed.
#pragma once

#include <cstdint>
#include <vector>

// Counts the changes of what the index reads: kinds, record slots, entry moves, and every
// changing access to records (datensatz_anwenden, objektpunkte_besuchen, the point and
// line-style setters of kernel/objektzugriff.h). Selection, undo states and layers leave it
// alone. Defined with the store.
extern uint64_t ausdehnungsstand;

// The extents the index keeps for element i (drawing units, x1 ≤ x2, y1 ≤ y2): the box of a
// line's end points, of an arc's centre ± its larger radius, of a polygon's or gradient
// area's points, of a Bézier curve's control points. false for every other kind, for a
// missing record, an endless construction line and anything not finite: such an element
// comes back from every query.
bool raumindex_ausdehnung(int32_t i, double &x1, double &y1, double &x2, double &y2);

// The elements 1..bis that may meet the box (x1, y1)-(x2, y2) (drawing units), in ascending
// order: every element whose kept extents meet the box and every element without kept
// extents. A box that is not finite gives every element 1..bis.
void raumindex_kandidaten(double x1, double y1, double x2, double y2, int32_t bis,
                          std::vector<int32_t> &nummern);

// An answer of raumindex_kasten_kandidaten: an element, its kind and the extents the index
// keeps for it, widened outwards to float; infinite for an element without kept extents.
struct TRaumkandidat {
    float x1, y1, x2, y2;
    int32_t nr;
    uint8_t art;
};

// The elements of raumindex_kandidaten for the same box, in no set order, each with the
// extents kept for it, so that a caller may drop by them what it need not read.
void raumindex_kasten_kandidaten(double x1, double y1, double x2, double y2, int32_t bis,
                                 std::vector<TRaumkandidat> &antwort);

// Sorts element numbers (≥ 0) ascending, eleven bits at a time: on the thousands of near
// candidates a search meets in a dense drawing this takes a fraction of a comparing sort.
void nummern_sortieren(std::vector<int32_t> &nummern);

// What the renderer walks for the window (x1, y1)-(x2, y2): the answer of raumindex_kandidaten
// for the window widened by rand on every side, and the polygons and gradient areas whose
// extents reach past the window on both sides in x or in y, since the renderer draws those
// wherever they lie. Ascending, like every answer. A window round all the extents the index
// last held (when it held any) gives every element without building the index again.
void raumindex_zeichenkandidaten(double x1, double y1, double x2, double y2, double rand,
                                 int32_t bis, std::vector<int32_t> &nummern);

// 1: every query answers with every element 1..bis, which is the plain walk over the drawing
// (what the equivalence tests compare the index with).
extern uint8_t raumindexaus;

// Builds the index now when the store changed since it was built (a query does so first).
void raumindex_aktualisieren();

// Drops the index and its memory; the next query builds it again.
void raumindex_freigeben();

// Figures of the index as it stands (for the benchmarks): elements kept with extents, those
// without, and the bytes it holds.
struct TRaumindexzahlen {
    int64_t mitausdehnung = 0;
    int64_t ohneausdehnung = 0;
    int64_t bytes = 0;
    int32_t stufen = 0;
};
TRaumindexzahlen raumindex_zahlen();
