#include "geometriestand.h"

#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"

#include <cmath>

namespace {

template <class T>
const T *satz(TObjektliste<T> &liste, int32_t i)
{
    return liste[datensatznummern[size_t(i)]];
}

} // namespace

void PrintTo(const TElementstand &s, std::ostream *os)
{
    *os << "art " << int(s.art) << " [";
    for (double w : s.werte)
        *os << w << " ";
    *os << "] \"" << s.text << "\"";
}

TElementstand elementstand(int32_t i)
{
    TElementstand s;
    s.art = objektart(i);
    auto &w = s.werte;
    if (ist_linienart(s.art)) {
        double z1 = 0, z2 = 0;
        linien_z(i, z1, z2);
        if (const auto *l = satz(linienliste, i))
            w = {l->x1, l->y1, z1, l->x2, l->y2, z2};
        return s;
    }
    switch (s.art) {
    case art_bogen:
        if (const auto *b = satz(bogenliste, i))
            w = {b->mx, b->my, b->rx, b->ry, b->startwinkel, b->endwinkel, b->drehung,
                 b->schraffurdrehung};
        break;
    case art_polygon:
    case art_spline:
    case art_verlauf:
        if (const auto *p = satz(polygonliste, i)) {
            w.push_back(p->punktzahl);
            for (size_t k = 0; k < p->punktzahl && k < p->xwerte.size(); ++k) {
                w.push_back(p->xwerte[k]);
                w.push_back(p->ywerte[k]);
            }
            w.push_back(p->schraffurdrehung);
        }
        break;
    case art_bezier:
        if (const auto *b = satz(bezierliste, i))
            w = {b->x1, b->y1, b->x2, b->y2, b->x3, b->y3, b->x4, b->y4};
        break;
    case art_bitmap:
    case art_flaechenfuellung:
        if (const auto *b = satz(bitmapliste, i))
            w = {b->x1, b->y1, b->x2, b->y2, b->x3, b->y3};
        break;
    case art_metafile:
        if (const auto *m = satz(metafileliste, i))
            w = {m->x1, m->y1, m->x2, m->y2, m->x3, m->y3};
        break;
    case art_text:
        if (const auto *t = satz(textliste, i)) {
            w = {t->x, t->y, t->hoehe, t->textwert, t->winkel};
            s.text = t->text.toStdString();
        }
        break;
    case art_fliesstext:
        if (const auto *f = satz(fliesstextliste, i)) {
            w = {f->x, f->y, f->hoehe, f->breite, f->boxbreite, f->winkel, double(f->zeilenzahl)};
            s.text = f->zeilen[1].toStdString();
        }
        break;
    case art_bemassung:
        if (const auto *m = satz(bemassungsliste, i)) {
            w = {m->x1, m->y1, m->x2, m->y2, m->x3, m->y3, m->x4, m->y4, m->zahlx, m->zahly,
                 m->texthoehe, m->toleranztexthoehe, m->begrenzungsgroesse};
            s.text = m->masstext.toStdString();
        }
        break;
    case art_gruppenanfang:
        if (const auto *g = satz(gruppenliste, i))
            w = {g->x1, g->y1, g->x2, g->y2};
        break;
    default:
        break;
    }
    return s;
}

std::vector<TElementstand> geometriestand()
{
    std::vector<TElementstand> stand;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        const TUndomarke z = undozustand(i);
        if (z > 0 && z <= undostufe)
            stand.push_back(elementstand(i));
    }
    return stand;
}

bool gleich(const std::vector<TElementstand> &a, const std::vector<TElementstand> &b,
            double toleranz)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k].art != b[k].art || a[k].text != b[k].text ||
            a[k].werte.size() != b[k].werte.size())
            return false;
        for (size_t j = 0; j < a[k].werte.size(); ++j)
            if (!(std::fabs(a[k].werte[j] - b[k].werte[j]) <= toleranz))
                return false;
    }
    return true;
}
