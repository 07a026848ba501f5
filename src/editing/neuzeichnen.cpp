/*
 * Collects the screen area that a partial repaint must cover and starts repaints. Boxes given in
 * drawing units are checked, divided by the pixel size, widened by 10 on each side and joined.
 * festlegen writes the joined rectangle into the global repaint bounds. neuzeichnen asks for a
 * partial repaint only when a box was collected.
 */
#include "editing/neuzeichnen.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "platform/rundung.h"
#include "view/overlays.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A zero, negative or non-finite pixel size is taken as 1.
double pg() { return pixelgroesse > 0 && std::isfinite(pixelgroesse) ? pixelgroesse : 1.0; }

bool ausdehnung_gueltig(double minx, double miny, double maxx, double maxy)
{
    return minx <= maxx && miny <= maxy && std::fabs(minx) < 1e8 && std::fabs(maxx) < 1e8 &&
           std::fabs(miny) < 1e8 && std::fabs(maxy) < 1e8;
}

} // namespace

int32_t TNeuzeichnen::skaliert(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Held to half the int32 range so that the widening by 10 cannot overflow. With pixelgroesse
    // 0.5, 25 becomes 50.
    return int32_t(std::clamp<int64_t>(Round(v / pg()), INT32_MIN / 2, INT32_MAX / 2));
}

void TNeuzeichnen::box(double minx, double miny, double maxx, double maxy)
{
    // Inverted boxes, and boxes with coordinates of 1e8 or more, add nothing.
    if (!ausdehnung_gueltig(minx, miny, maxx, maxy))
        return;
    const int32_t l = skaliert(minx) - 10, o = skaliert(miny) - 10;
    const int32_t r = skaliert(maxx) + 10, u = skaliert(maxy) + 10;
    if (!gesetzt_) {
        l_ = l, o_ = o, r_ = r, u_ = u;
        gesetzt_ = true;
    } else {
        l_ = std::min(l_, l), o_ = std::min(o_, o), r_ = std::max(r_, r), u_ = std::max(u_, u);
    }
}

void TNeuzeichnen::auswahl() { box(auswahlminx, auswahlminy, auswahlmaxx, auswahlmaxy); }

void TNeuzeichnen::rahmen()
{
    const auto &r = auswahlrechteck;
    box(std::min(r[0], r[2]), std::min(r[1], r[3]), std::max(r[0], r[2]), std::max(r[1], r[3]));
}

void TNeuzeichnen::teilmarken() { box(teilmarkenminx, teilmarkenminy, teilmarkenmaxx, teilmarkenmaxy); }

void TNeuzeichnen::festlegen()
{
    // With nothing collected, the previous bounds stay.
    if (gesetzt_) {
        neuzeichnenlinks = l_, neuzeichnenoben = o_, neuzeichnenrechts = r_, neuzeichnenunten = u_;
    }
}

void TNeuzeichnen::neuzeichnen()
{
    festlegen();
    teilneuzeichnen = gesetzt_ ? 1 : 0;
    fensterdienste().Figurzeichnen();
}

void ganz_neuzeichnen()
{
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

void rahmen_auf_auswahl()
{
    auswahlrahmenminx = auswahlminx;
    auswahlrahmenminy = auswahlminy;
    auswahlrahmenmaxx = auswahlmaxx;
    auswahlrahmenmaxy = auswahlmaxy;
}

void auswahl_zeigen()
{
    rahmen_auf_auswahl();
    if (auswahlvorhanden != 1)
        return;
    TNeuzeichnen neu;
    neu.auswahl();
    neu.festlegen();
    // teilneuzeichnen is 0 here, so the whole drawing is repainted even though the bounds were
    // set.
    ganz_neuzeichnen();
    fensterdienste().rahmenzeichnen();
}
