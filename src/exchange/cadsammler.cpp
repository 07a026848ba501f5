/*
 * Collects the elements that the HP-GL, SVG and CGM readers produce into one model and hands it
 * over with its extents. A reader adds each element through hinzufuegen, which drops invalid ones,
 * counts elements and vertices against the bounds and registers the element's line type.
 * seite_beginnen sends later elements into a new page block with a layout of its own. uebergeben
 * is the last call: it reports a passed bound, a read error or an empty result, in that order;
 * otherwise abschliessen trims empty trailing pages, enters missing layers, computes the
 * model-space extents and moves the model out. Free helpers turn arcs, ellipses, three-point arcs
 * and colours into the model's terms.
 */
#include "exchange/cadsammler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Widens the box min–max to take in p; when min starts at +HUGE_VAL and max at -HUGE_VAL, the
// first point sets both.
void einschliessen(TDxfPunkt p, TDxfPunkt &min, TDxfPunkt &max)
{
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
}

// An arc from start (radians) over the signed sweep: its end points and every axis point it passes.
void bogen_einschliessen(TDxfPunkt m, double r, double start, double spanne, TDxfPunkt &min, TDxfPunkt &max)
{
    // A negative sweep becomes the same arc run counter-clockwise from its other end, so the loop
    // below only walks upwards; sweeps beyond a full turn add nothing and are cut to 2π.
    if (spanne < 0) {
        start += spanne;
        spanne = -spanne;
    }
    spanne = std::min(spanne, 2 * pi);
    einschliessen({m.x + r * std::cos(start), m.y + r * std::sin(start)}, min, max);
    einschliessen({m.x + r * std::cos(start + spanne), m.y + r * std::sin(start + spanne)}, min, max);
    // Axis points lie at multiples of π/2. erste is the first multiple at or after start, and the
    // loop takes each one up to start + spanne, at most five. Example: start 0 and sweep π give k
    // = 0, 1, 2, so (r,0), (0,r) and (-r,0) are taken in. The double fmod maps negative k into
    // 0..3.
    const double erste = std::ceil(start / (pi / 2));
    for (double k = erste; k * (pi / 2) <= start + spanne && k < erste + 5; k += 1) {
        const int q = int(std::fmod(std::fmod(k, 4) + 4, 4));
        const TDxfPunkt achse[4] = {{r, 0}, {0, r}, {-r, 0}, {0, -r}};
        einschliessen({m.x + achse[q].x, m.y + achse[q].y}, min, max);
    }
}

} // namespace

int cad_bogenschritte(double radius, double spanne)
{
    const double r = std::abs(radius), s = std::abs(spanne);
    // Radii within cad_sehne, an empty sweep and any non-finite product get a single segment; a
    // NaN fails the comparisons and lands here too.
    if (!(r > cad_sehne) || !(s > 0) || !std::isfinite(r * s))
        return 1;
    // The chord of angle a deviates r (1 - cos(a/2)) from the arc.
    const double a = 2 * std::acos(1 - cad_sehne / r);
    // Example: r = 10 mm gives a step angle a ≈ 0.0894, so a full circle takes ceil(2π / 0.0894) =
    // 71 segments; the count is clamped to 1..cad_hoechstschritte.
    const double n = std::ceil(s / a);
    return int(std::clamp(n, 1.0, double(cad_hoechstschritte)));
}

bool cad_element_box(const TDxfElement &e, TDxfPunkt &min, TDxfPunkt &max)
{
    min = {HUGE_VAL, HUGE_VAL};
    max = {-HUGE_VAL, -HUGE_VAL};
    switch (e.art) {
    case TDxfArt::kreis:
        min = {e.mitte.x - std::abs(e.radius), e.mitte.y - std::abs(e.radius)};
        max = {e.mitte.x + std::abs(e.radius), e.mitte.y + std::abs(e.radius)};
        return true;
    case TDxfArt::bogen: {
        // Arc angles are in degrees. The counter-clockwise sweep is taken modulo 360, and an end
        // equal to the start counts as a full circle; for example, start 350 and end 10 give 20.
        double spanne = std::fmod(e.ende - e.start, 360.0);
        if (spanne <= 0)
            spanne += 360;
        bogen_einschliessen(e.mitte, std::abs(e.radius), e.start * pi / 180, spanne * pi / 180, min, max);
        return true;
    }
    case TDxfArt::ellipse: {
        // b is the minor semi-axis: the major axis turned 90° counter-clockwise and scaled by the
        // ratio. Unlike arc angles, ellipse start and end are parameters in radians.
        const TDxfPunkt a = e.achse, b = {-e.achse.y * e.verhaeltnis, e.achse.x * e.verhaeltnis};
        double spanne = e.ende - e.start;
        if (spanne <= 0)
            spanne += 2 * pi;
        // A full ellipse has an exact box, because x(t) = a.x cos t + b.x sin t reaches at most
        // hypot(a.x, b.x), and likewise in y. A partial ellipse is sampled at 257 parameter
        // values, so its box is only as close as that sampling.
        const int n = spanne >= 2 * pi - 1e-12 ? 0 : 256;
        if (n == 0) {
            const double hx = std::hypot(a.x, b.x), hy = std::hypot(a.y, b.y);
            min = {e.mitte.x - hx, e.mitte.y - hy};
            max = {e.mitte.x + hx, e.mitte.y + hy};
            return true;
        }
        for (int i = 0; i <= n; ++i) {
            const double t = e.start + spanne * i / n;
            einschliessen({e.mitte.x + a.x * std::cos(t) + b.x * std::sin(t),
                           e.mitte.y + a.y * std::cos(t) + b.y * std::sin(t)}, min, max);
        }
        return true;
    }
    case TDxfArt::text:
    case TDxfArt::einfuegung:
        min = max = e.mitte;
        return true;
    case TDxfArt::polylinie: {
        const size_t n = e.punkte.size();
        for (size_t i = 0; i < n; ++i) {
            einschliessen(e.punkte[i], min, max);
            // A bulge belongs to the segment from point i to the next. The last point's bulge
            // counts only on a closed polyline, where it runs back to point 0. Missing bulges
            // count as 0.
            const double w = i < e.woelbungen.size() ? e.woelbungen[i] : 0;
            if (w != 0 && (i + 1 < n || e.geschlossen)) {
                TDxfPunkt m;
                double r, start, spanne;
                dxf_woelbung_bogen(e.punkte[i], e.punkte[(i + 1) % n], w, m, r, start, spanne);
                // A bulge arc of radius 0 adds nothing beyond the end points already taken.
                if (r > 0)
                    bogen_einschliessen(m, r, start, spanne, min, max);
            }
        }
        return n > 0;
    }
    default:
        for (const TDxfPunkt &p : e.punkte)
            einschliessen(p, min, max);
        return !e.punkte.empty();
    }
}

TDxfElement cad_ellipse(TDxfPunkt mitte, TDxfPunkt u, TDxfPunkt v)
{
    // On u cos s + v sin s the radius is extreme where tan 2s = 2 u.v / (u.u - v.v).
    const double s = 0.5 * std::atan2(2 * (u.x * v.x + u.y * v.y), (u.x * u.x + u.y * u.y) - (v.x * v.x + v.y * v.y));
    // a and b are the semi-diameters at parameters s and s + π/2, which are perpendicular at an
    // extreme; after the swap a is the longer one.
    TDxfPunkt a{u.x * std::cos(s) + v.x * std::sin(s), u.y * std::cos(s) + v.y * std::sin(s)};
    TDxfPunkt b{-u.x * std::sin(s) + v.x * std::cos(s), -u.y * std::sin(s) + v.y * std::cos(s)};
    double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
    if (lb > la) {
        std::swap(a, b);
        std::swap(la, lb);
    }
    TDxfElement e;
    e.mitte = mitte;
    // Lengths equal within a relative 1e-9 give a circle; otherwise the result is a full ellipse
    // whose ratio lb/la is at most 1.
    if (la - lb <= 1e-9 * la) {
        e.art = TDxfArt::kreis;
        e.radius = la;
    } else {
        e.art = TDxfArt::ellipse;
        e.achse = a;
        e.verhaeltnis = lb / la;
        e.start = 0;
        e.ende = 2 * pi;
    }
    return e;
}

TDxfElement cad_vollflaeche(const TDxfAttribute &attribute)
{
    TDxfElement e;
    e.art = TDxfArt::schraffur;
    e.attribute = attribute;
    // The fill is marked solid with the pattern name SOLID and starts with no loops; callers add
    // the points and loop sizes.
    TDxfZusatz &x = e.zusatz_aendern();
    x.voll = true;
    x.muster = QStringLiteral("SOLID");
    return e;
}

TDxfElement cad_vollellipse(const TDxfElement &e, const TDxfAttribute &attribute)
{
    TDxfElement f = cad_vollflaeche(attribute);
    f.punkte = cad_ellipsenring(e);
    // One loop holds every ring point; the ring does not repeat its first point at the end.
    f.zusatz_aendern().schleifen = {int(f.punkte.size())};
    return f;
}

std::vector<TDxfPunkt> cad_ellipsenring(const TDxfElement &e)
{
    const bool kreis = e.art == TDxfArt::kreis;
    const TDxfPunkt a = kreis ? TDxfPunkt{e.radius, 0} : e.achse;
    const TDxfPunkt b = kreis ? TDxfPunkt{0, e.radius} : TDxfPunkt{-a.y * e.verhaeltnis, a.x * e.verhaeltnis};
    // At least 8 points. The count is the chord count for the major semi-axis over a full turn,
    // and the points run counter-clockwise from parameter 0.
    const int n = std::max(8, cad_bogenschritte(std::hypot(a.x, a.y), 2 * pi));
    std::vector<TDxfPunkt> ring;
    ring.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        const double w = 2 * pi * k / n;
        ring.push_back({e.mitte.x + a.x * std::cos(w) + b.x * std::sin(w), e.mitte.y + a.y * std::cos(w) + b.y * std::sin(w)});
    }
    return ring;
}

void cad_farbe_setzen(TDxfAttribute &a, int32_t rgb)
{
    // Drawings use few colours; the search over the 255 indices is done once per colour in a row.
    thread_local int32_t letzte = -1;
    // The cache is per thread. letzte = -1 matches no masked colour, so the first call in a thread
    // always searches; 7 is only a starting value.
    thread_local int aci = 7;
    a.echtfarbe = rgb & 0xFFFFFF;
    if (a.echtfarbe != letzte) {
        letzte = a.echtfarbe;
        aci = dxf_naechste_aci(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
    a.farbe = aci;
}

TCadSammler::TCadSammler() : ziel_(&z_.elemente) {}

// The dashes (mm) of the line types the readers name: so the table tells the import their pen
// style, as a DXF file's own table does.
void TCadSammler::linientyp(const QString &name)
{
    // A name equal to the previous call's is not looked up again, including one of the unknown
    // names that end below without an entry.
    if (name == letzter_linientyp_)
        return;
    letzter_linientyp_ = name;
    for (const TDxfLinientyp &t : z_.linientypen)
        if (t.name == name)
            return;
    // In a dash list a positive length is drawn, a negative one is a gap, and 0 is a dot. Names
    // other than these four are not entered.
    std::vector<double> striche;
    if (name == QLatin1String("DOT"))
        striche = {0, -1};
    else if (name == QLatin1String("DASHED"))
        striche = {3, -1.5};
    else if (name == QLatin1String("DASHDOT"))
        striche = {3, -1, 0, -1};
    else if (name == QLatin1String("DIVIDE"))
        striche = {3, -1, 0, -1, 0, -1};
    else
        return;
    z_.linientypen.push_back({name, std::move(striche)});
}

bool TCadSammler::hinzufuegen(TDxfElement &&e)
{
    // Once a bound has been passed, every further element is refused.
    if (voll())
        return false;
    // An element failing dxf_element_gueltig is dropped without error and returns true, so the
    // reader goes on.
    if (!dxf_element_gueltig(e))
        return true;
    // The element that passes either bound is not stored, and fehler_ makes voll() true from then
    // on.
    punkte_ += int64_t(e.punkte.size());
    if (++elemente_ > dxf_hoechsteelemente || punkte_ > cad_hoechstpunkte) {
        fehler_ = QStringLiteral("Die Datei enthält zu viele Elemente (mehr als %1).").arg(dxf_hoechsteelemente);
        return false;
    }
    if (!e.attribute.linientyp.isEmpty())
        linientyp(e.attribute.linientyp);
    ziel_->push_back(std::move(e));
    return true;
}

void TCadSammler::ebene(const QString &name, int32_t echtfarbe, int linienstaerke)
{
    // An existing layer keeps its line weight; only a non-negative true colour replaces its colour
    // and the ACI nearest to it.
    const auto treffer = ebenen_.constFind(name);
    if (treffer != ebenen_.cend()) {
        TDxfEbene &e = z_.ebenen[size_t(*treffer)];
        if (echtfarbe >= 0) {
            e.echtfarbe = echtfarbe;
            e.farbe = dxf_naechste_aci(RGB((echtfarbe >> 16) & 0xFF, (echtfarbe >> 8) & 0xFF, echtfarbe & 0xFF));
        }
        return;
    }
    TDxfEbene e;
    e.name = name;
    if (echtfarbe >= 0) {
        e.echtfarbe = echtfarbe;
        e.farbe = dxf_naechste_aci(RGB((echtfarbe >> 16) & 0xFF, (echtfarbe >> 8) & 0xFF, echtfarbe & 0xFF));
    }
    e.linienstaerke = linienstaerke;
    ebenen_.insert(name, int(z_.ebenen.size()));
    z_.ebenen.push_back(std::move(e));
}

void TCadSammler::seite_beginnen()
{
    // Pages after the first are numbered from 2, by the blocks made so far. The first call also
    // enters the model itself as layout Seite 1 with no block name.
    const int nummer = int(z_.bloecke.size()) + 2;
    if (z_.layouts.empty())
        z_.layouts.push_back({QStringLiteral("Seite 1"), QString()});
    TDxfBlock b;
    b.name = QStringLiteral("*Seite %1").arg(nummer);
    z_.layouts.push_back({QStringLiteral("Seite %1").arg(nummer), b.name});
    z_.bloecke.push_back(std::move(b));
    // ziel_ is set after the push_back, since pushing into z_.bloecke can move the blocks and
    // leave an older pointer dangling.
    ziel_ = &z_.bloecke.back().elemente;
}

void TCadSammler::papier(TDxfPunkt min, TDxfPunkt max)
{
    z_.hatgrenzen = true;
    z_.grenzenmin = {std::min(min.x, max.x), std::min(min.y, max.y)};
    z_.grenzenmax = {std::max(min.x, max.x), std::max(min.y, max.y)};
}

bool cad_anfangen(const QByteArray &daten, const char *format, TDxfZeichnung &z, QString &fehler)
{
    z = {};
    fehler.clear();
    if (daten.size() > dxf_hoechstgroesse) {
        fehler = QStringLiteral("Die %1-Datei ist zu groß.").arg(QLatin1String(format));
        return false;
    }
    return true;
}

bool cad_dreipunktbogen(TDxfPunkt a, TDxfPunkt b, TDxfPunkt c, TDxfPunkt &mitte, double &spanne)
{
    // When c equals a and b lies elsewhere, a–b is a diameter of the full circle, so the centre is
    // their midpoint.
    if (c == a && !(b == a)) {
        mitte = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        spanne = 2 * pi;
        return true;
    }
    // d is zero for collinear points. The threshold scales with 1 plus the squared lengths, so the
    // test is relative, and a NaN also fails it.
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double qa = a.x * a.x + a.y * a.y, qb = b.x * b.x + b.y * b.y, qc = c.x * c.x + c.y * c.y;
    if (!(std::abs(d) >= 1e-12 * (1 + qa + qb + qc)))
        return false;
    mitte = {(qa * (b.y - c.y) + qb * (c.y - a.y) + qc * (a.y - b.y)) / d,
             (qa * (c.x - b.x) + qb * (a.x - c.x) + qc * (b.x - a.x)) / d};
    const double a0 = std::atan2(a.y - mitte.y, a.x - mitte.x);
    // Angles of points seen from the centre, measured from a's angle and brought into 0..2π.
    // Example: a = (1,0), b = (0,1), c = (-1,0) give centre (0,0) and sweep π; with b = (0,-1),
    // winkel(b) = 3π/2 exceeds π and the sweep becomes -π, clockwise.
    auto winkel = [&](TDxfPunkt p) {
        const double w = std::atan2(p.y - mitte.y, p.x - mitte.x) - a0;
        return w < 0 ? w + 2 * pi : w;
    };
    spanne = winkel(c);
    // The way over b: counter-clockwise when b comes before c, else the other way round.
    if (winkel(b) > spanne)
        spanne -= 2 * pi;
    return true;
}

bool TCadSammler::uebergeben(TDxfZeichnung &z, const QString &lesefehler, const QString &leer, QString &fehler)
{
    // The checks go in this order: a passed bound, then the reader's damage message, then nothing
    // to hand over.
    if (voll()) {
        fehler = fehler_;
        return false;
    }
    if (!lesefehler.isEmpty()) {
        fehler = lesefehler;
        return false;
    }
    if (!abschliessen(z)) {
        fehler = leer;
        return false;
    }
    return true;
}

bool TCadSammler::abschliessen(TDxfZeichnung &z)
{
    // A page break after the last drawing leaves an empty page behind.
    while (!z_.bloecke.empty() && z_.bloecke.back().elemente.empty()) {
        z_.bloecke.pop_back();
        z_.layouts.pop_back();
    }
    // With only the model's own layout left, the model needs no layouts at all.
    if (z_.layouts.size() == 1)
        z_.layouts.clear();
    // Every layer an element names is in the table.
    auto ebenen = [&](const std::vector<TDxfElement> &elemente) {
        for (const TDxfElement &e : elemente)
            if (!ebenen_.contains(e.attribute.ebene))
                ebene(e.attribute.ebene, -1, -3);
    };
    ebenen(z_.elemente);
    for (const TDxfBlock &b : z_.bloecke)
        ebenen(b.elemente);
    bool hat = false;
    TDxfPunkt min{HUGE_VAL, HUGE_VAL}, max{-HUGE_VAL, -HUGE_VAL};
    // The extents come from model-space elements only; page blocks do not enter them.
    for (const TDxfElement &e : z_.elemente) {
        TDxfPunkt a, b;
        if (cad_element_box(e, a, b)) {
            einschliessen(a, min, max);
            einschliessen(b, min, max);
            hat = true;
        }
    }
    // Left-out things alone count as something to hand over, so that the import can still report
    // them.
    bool etwas = hat || !z_.auslassungen.empty();
    for (const TDxfBlock &b : z_.bloecke)
        etwas = etwas || !b.elemente.empty();
    if (!etwas)
        return false;
    z_.hatausdehnung = hat;
    // Without a boxable model element, hatausdehnung is false and the extent fields are left as
    // they were.
    if (hat) {
        z_.ausdehnungmin = min;
        z_.ausdehnungmax = max;
    }
    // The model, the layer index and the last line type are reset here; the element and vertex
    // counts and fehler_ are not.
    z = std::move(z_);
    z_ = {};
    ziel_ = &z_.elemente;
    ebenen_.clear();
    letzter_linientyp_.clear();
    return true;
}
