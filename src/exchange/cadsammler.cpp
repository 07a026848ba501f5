#include "exchange/cadsammler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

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
    if (spanne < 0) {
        start += spanne;
        spanne = -spanne;
    }
    spanne = std::min(spanne, 2 * pi);
    einschliessen({m.x + r * std::cos(start), m.y + r * std::sin(start)}, min, max);
    einschliessen({m.x + r * std::cos(start + spanne), m.y + r * std::sin(start + spanne)}, min, max);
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
    if (!(r > cad_sehne) || !(s > 0) || !std::isfinite(r * s))
        return 1;
    // The chord of angle a deviates r (1 - cos(a/2)) from the arc.
    const double a = 2 * std::acos(1 - cad_sehne / r);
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
        double spanne = std::fmod(e.ende - e.start, 360.0);
        if (spanne <= 0)
            spanne += 360;
        bogen_einschliessen(e.mitte, std::abs(e.radius), e.start * pi / 180, spanne * pi / 180, min, max);
        return true;
    }
    case TDxfArt::ellipse: {
        const TDxfPunkt a = e.achse, b = {-e.achse.y * e.verhaeltnis, e.achse.x * e.verhaeltnis};
        double spanne = e.ende - e.start;
        if (spanne <= 0)
            spanne += 2 * pi;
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
            const double w = i < e.woelbungen.size() ? e.woelbungen[i] : 0;
            if (w != 0 && (i + 1 < n || e.geschlossen)) {
                TDxfPunkt m;
                double r, start, spanne;
                dxf_woelbung_bogen(e.punkte[i], e.punkte[(i + 1) % n], w, m, r, start, spanne);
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

void cad_farbe_setzen(TDxfAttribute &a, int32_t rgb)
{
    a.echtfarbe = rgb & 0xFFFFFF;
    a.farbe = dxf_naechste_aci(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

TCadSammler::TCadSammler() : ziel_(&z_.elemente) {}

bool TCadSammler::hinzufuegen(TDxfElement &&e)
{
    if (voll())
        return false;
    if (!dxf_element_gueltig(e))
        return true;
    punkte_ += int64_t(e.punkte.size());
    if (++elemente_ > dxf_hoechsteelemente || punkte_ > cad_hoechstpunkte) {
        fehler_ = QStringLiteral("Die Datei enthält zu viele Elemente (mehr als %1).").arg(dxf_hoechsteelemente);
        return false;
    }
    ziel_->push_back(std::move(e));
    return true;
}

void TCadSammler::ebene(const QString &name, int32_t echtfarbe, int linienstaerke)
{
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
    const int nummer = int(z_.bloecke.size()) + 2;
    if (z_.layouts.empty())
        z_.layouts.push_back({QStringLiteral("Seite 1"), QString()});
    TDxfBlock b;
    b.name = QStringLiteral("*Seite %1").arg(nummer);
    z_.layouts.push_back({QStringLiteral("Seite %1").arg(nummer), b.name});
    z_.bloecke.push_back(std::move(b));
    ziel_ = &z_.bloecke.back().elemente;
}

void TCadSammler::papier(TDxfPunkt min, TDxfPunkt max)
{
    z_.hatgrenzen = true;
    z_.grenzenmin = {std::min(min.x, max.x), std::min(min.y, max.y)};
    z_.grenzenmax = {std::max(min.x, max.x), std::max(min.y, max.y)};
}

bool TCadSammler::abschliessen(TDxfZeichnung &z)
{
    // A page break after the last drawing leaves an empty page behind.
    while (!z_.bloecke.empty() && z_.bloecke.back().elemente.empty()) {
        z_.bloecke.pop_back();
        z_.layouts.pop_back();
    }
    if (z_.layouts.size() == 1)
        z_.layouts.clear();
    bool hat = false;
    TDxfPunkt min{HUGE_VAL, HUGE_VAL}, max{-HUGE_VAL, -HUGE_VAL};
    for (const TDxfElement &e : z_.elemente) {
        TDxfPunkt a, b;
        if (cad_element_box(e, a, b)) {
            einschliessen(a, min, max);
            einschliessen(b, min, max);
            hat = true;
        }
    }
    bool etwas = hat;
    for (const TDxfBlock &b : z_.bloecke)
        etwas = etwas || !b.elemente.empty();
    if (!etwas)
        return false;
    z_.hatausdehnung = hat;
    if (hat) {
        z_.ausdehnungmin = min;
        z_.ausdehnungmax = max;
    }
    z = std::move(z_);
    z_ = {};
    ziel_ = &z_.elemente;
    ebenen_.clear();
    return true;
}
