// Wall pieces made in the store for the tests of the wall intersection, and what a run left.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct Wandkante {
    double x1, y1, x2, y2;
};

// Empty drawing, view origin 0, pixel size 1, layer 1 active, undo step 1.
void wandzeichnung_leeren();

// A wall piece as the wall tool makes it: group begin (name), first face, second face and
// centre line, the six-point polygon, four provisional edges, group end, on layer l, all
// stamped with undostufe. The centre runs from (x1, y1) to (x2, y2); the first face lies
// to the right as seen on the screen. Returns the group begin.
int32_t wandstueck(double x1, double y1, double x2, double y2, double dicke, uint8_t l = 1,
                   const QString &name = QStringLiteral("Mauerlinien"));
// A chain of pieces through the points, each piece one group.
void wandzug(const std::vector<std::pair<double, double>> &punkte, double dicke, uint8_t l = 1);

// The live wall edges of layer l, in store order.
std::vector<Wandkante> wandkanten(uint8_t l = 1);
// Their total length.
double kantenlaenge(const std::vector<Wandkante> &k);

// The outline of the union of flat-capped, mitred buffers of the centre polylines, from
// python3-shapely; empty and a failure message in fehler when the oracle cannot run.
std::vector<Wandkante> shapely_umriss(const std::vector<std::vector<std::pair<double, double>>> &linien,
                                      double dicke, QString &fehler);

// Whether two outlines cover the same lines: equal total length and every edge of each lying
// on the other, within tol.
bool umrisse_gleich(const std::vector<Wandkante> &a, const std::vector<Wandkante> &b,
                    double tol, QString &abweichung);
