// The one place per element kind: which record table a kind keeps its records in, and which
// points define an element. Creating, changing, copying, freeing and checking records go
// through these, so that no module keeps a switch over the kinds of its own.
#pragma once

#include "kernel/objektverwaltung.h"
#include "kernel/raumindex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>

// The record tables, by what they hold.
enum class TDatensatzliste : uint8_t {
    keine, // group ends and unknown codes keep no record
    linien,
    boegen,
    polygone,
    beziers,
    bemassungen,
    gruppen,
    texte,
    fliesstexte,
    bitmaps,
    metafiles,
};

namespace artentabelle_intern {

constexpr std::array<TDatensatzliste, 256> listen_der_arten()
{
    std::array<TDatensatzliste, 256> t{};
    t.fill(TDatensatzliste::keine);
    for (TObjektart a : {art_linie, art_mauerlinie, art_mauerkante, art_linie14, art_linie15})
        t[a] = TDatensatzliste::linien;
    t[art_bogen] = TDatensatzliste::boegen;
    for (TObjektart a : {art_polygon, art_spline, art_verlauf})
        t[a] = TDatensatzliste::polygone;
    t[art_bezier] = TDatensatzliste::beziers;
    t[art_bemassung] = TDatensatzliste::bemassungen;
    t[art_gruppenanfang] = TDatensatzliste::gruppen;
    t[art_text] = TDatensatzliste::texte;
    t[art_fliesstext] = TDatensatzliste::fliesstexte;
    t[art_bitmap] = TDatensatzliste::bitmaps;
    t[art_flaechenfuellung] = TDatensatzliste::bitmaps;
    t[art_metafile] = TDatensatzliste::metafiles;
    return t;
}

inline constexpr std::array<TDatensatzliste, 256> datensatzlisten = listen_der_arten();

template <class T>
inline constexpr bool immer_falsch = false;

} // namespace artentabelle_intern

// The record table of kind art.
constexpr TDatensatzliste datensatzliste(TObjektart art)
{
    return artentabelle_intern::datensatzlisten[art];
}

// The table that holds records of type T.
template <class T>
constexpr TDatensatzliste datensatzliste_von()
{
    if constexpr (std::is_same_v<T, Tliniendaten>) return TDatensatzliste::linien;
    else if constexpr (std::is_same_v<T, tbogendaten>) return TDatensatzliste::boegen;
    else if constexpr (std::is_same_v<T, Tpolygondaten>) return TDatensatzliste::polygone;
    else if constexpr (std::is_same_v<T, Tbezierdaten>) return TDatensatzliste::beziers;
    else if constexpr (std::is_same_v<T, tmessdaten>) return TDatensatzliste::bemassungen;
    else if constexpr (std::is_same_v<T, tgruppendaten>) return TDatensatzliste::gruppen;
    else if constexpr (std::is_same_v<T, Ttextdaten>) return TDatensatzliste::texte;
    else if constexpr (std::is_same_v<T, Tfliestextdaten>) return TDatensatzliste::fliesstexte;
    else if constexpr (std::is_same_v<T, Tbitmapdaten>) return TDatensatzliste::bitmaps;
    else if constexpr (std::is_same_v<T, Tmetafiledaten>) return TDatensatzliste::metafiles;
    else static_assert(artentabelle_intern::immer_falsch<T>, "no record table holds this type");
}

template <class T>
inline TObjektliste<T> &objektliste()
{
    if constexpr (std::is_same_v<T, Tliniendaten>) return linienliste;
    else if constexpr (std::is_same_v<T, tbogendaten>) return bogenliste;
    else if constexpr (std::is_same_v<T, Tpolygondaten>) return polygonliste;
    else if constexpr (std::is_same_v<T, Tbezierdaten>) return bezierliste;
    else if constexpr (std::is_same_v<T, tmessdaten>) return bemassungsliste;
    else if constexpr (std::is_same_v<T, tgruppendaten>) return gruppenliste;
    else if constexpr (std::is_same_v<T, Ttextdaten>) return textliste;
    else if constexpr (std::is_same_v<T, Tfliestextdaten>) return fliesstextliste;
    else if constexpr (std::is_same_v<T, Tbitmapdaten>) return bitmapliste;
    else if constexpr (std::is_same_v<T, Tmetafiledaten>) return metafileliste;
    else static_assert(artentabelle_intern::immer_falsch<T>, "no record table holds this type");
}

// Calls f with the record table of kind art and gives back its result; a kind without a
// record gives ohne.
template <class R, class F>
inline R objektliste_anwenden(TObjektart art, R ohne, F &&f)
{
    // Most elements of a drawing are lines: they go without the jump.
    if (ist_linienart(art))
        return f(linienliste);
    switch (datensatzliste(art)) {
    case TDatensatzliste::linien: return f(linienliste);
    case TDatensatzliste::boegen: return f(bogenliste);
    case TDatensatzliste::polygone: return f(polygonliste);
    case TDatensatzliste::beziers: return f(bezierliste);
    case TDatensatzliste::bemassungen: return f(bemassungsliste);
    case TDatensatzliste::gruppen: return f(gruppenliste);
    case TDatensatzliste::texte: return f(textliste);
    case TDatensatzliste::fliesstexte: return f(fliesstextliste);
    case TDatensatzliste::bitmaps: return f(bitmapliste);
    case TDatensatzliste::metafiles: return f(metafileliste);
    case TDatensatzliste::keine: break;
    }
    return ohne;
}

template <class F>
inline void objektliste_anwenden(TObjektart art, F &&f)
{
    objektliste_anwenden(art, false, [&](auto &liste) {
        f(liste);
        return true;
    });
}

// The record of element i when its kind keeps records of type T, else nullptr (also for a
// free slot). No range check of i.
template <class T>
inline T *objektsatz(int32_t i)
{
    if (datensatzliste(objektarten[size_t(i)]) != datensatzliste_von<T>())
        return nullptr;
    return objektliste<T>()[datensatznummern[size_t(i)]];
}

// Calls f with the record of element i, of whatever type its kind keeps, to read it: f gets
// it const and the spatial index stays as it is. false when the kind keeps none or the slot is
// free. No range check of i.
template <class F>
inline bool datensatz_lesen(int32_t i, F &&f)
{
    return objektliste_anwenden(objektarten[size_t(i)], false, [&](const auto &liste) {
        const auto *satz = liste[datensatznummern[size_t(i)]];
        if (!satz)
            return false;
        f(*satz);
        return true;
    });
}

// As datensatz_lesen, but f may change the record; counts as a change of its points for the
// spatial index.
template <class F>
inline bool datensatz_anwenden(int32_t i, F &&f)
{
    ++ausdehnungsstand;
    return objektliste_anwenden(objektarten[size_t(i)], false, [&](auto &liste) {
        auto *satz = liste[datensatznummern[size_t(i)]];
        if (!satz)
            return false;
        f(*satz);
        return true;
    });
}

// Several lambdas as one callable, for datensatz_anwenden with rules per record type: the
// one taking the record's own type wins over a generic one.
template <class... F>
struct ueberladen : F... {
    using F::operator()...;
};
template <class... F>
ueberladen(F...) -> ueberladen<F...>;

// Whether element i has the record its kind needs; kinds without a record always have.
inline bool datensatz_vorhanden(int32_t i)
{
    return objektliste_anwenden(objektarten[size_t(i)], true, [&](const auto &liste) {
        return liste[datensatznummern[size_t(i)]] != nullptr;
    });
}

// Frees slot platz of the table of kind art.
inline void datensatz_freigeben(TObjektart art, int32_t platz)
{
    objektliste_anwenden(art, [&](auto &liste) { liste.freigeben(platz); });
}

// A deep copy of record platz of kind art in a new slot of its table: the new slot, 0 for a
// kind without a record or a free source slot, -1 when the table could not grow.
inline int32_t datensatz_kopieren(TObjektart art, int32_t platz)
{
    return objektliste_anwenden(art, int32_t(0), [&](auto &liste) -> int32_t {
        using T = typename std::remove_reference_t<decltype(liste)>::Datensatz;
        const T *alt = liste[platz];
        if (!alt)
            return 0;
        auto kopie = std::make_unique<T>(*alt);
        const int32_t neu = liste.freien_platz_suchen();
        if (neu <= 0)
            return -1;
        liste.einsetzen(neu, std::move(kopie));
        if constexpr (satzbloecke<T>) {
            double z1 = 0, z2 = 0;
            liste.zwerte(platz, z1, z2);
            liste.zwerte_setzen(neu, z1, z2);
        }
        return neu;
    });
}

// The defining points of a record, in record order, each as f(x, y) with references, so
// that a transform can change them in place: line-shaped kinds their two end points; an arc
// its centre; polygons, splines and gradient areas their punktzahl points (as far as both
// arrays reach); a Bézier curve its four control points; bitmaps, area fills and metafiles
// their three corners; a dimension its points 1 to 3, point 4 unless it is an angle
// dimension (sub-kind 10), and the number position when it was placed by hand; texts and
// flowing texts their position; a group begin the two corners of its extents.
template <class F>
inline void datensatzpunkte_besuchen(Tliniendaten &l, F &&f)
{
    f(l.x1, l.y1);
    f(l.x2, l.y2);
}

template <class F>
inline void datensatzpunkte_besuchen(tbogendaten &b, F &&f)
{
    f(b.mx, b.my);
}

template <class F>
inline void datensatzpunkte_besuchen(Tpolygondaten &p, F &&f)
{
    const size_t n = std::min({size_t(p.punktzahl), p.xwerte.size(), p.ywerte.size()});
    double *x = p.xwerte.data();
    double *y = p.ywerte.data();
    for (size_t k = 0; k < n; ++k)
        f(x[k], y[k]);
}

template <class F>
inline void datensatzpunkte_besuchen(Tbezierdaten &b, F &&f)
{
    f(b.x1, b.y1);
    f(b.x2, b.y2);
    f(b.x3, b.y3);
    f(b.x4, b.y4);
}

template <class F>
inline void datensatzpunkte_besuchen(tmessdaten &m, F &&f)
{
    f(m.x1, m.y1);
    f(m.x2, m.y2);
    f(m.x3, m.y3);
    if (m.art != 10)
        f(m.x4, m.y4);
    if (m.zahlx != 0 || m.zahly != 0)
        f(m.zahlx, m.zahly);
}

template <class F>
inline void datensatzpunkte_besuchen(tgruppendaten &g, F &&f)
{
    f(g.x1, g.y1);
    f(g.x2, g.y2);
}

template <class F>
inline void datensatzpunkte_besuchen(Ttextdaten &t, F &&f)
{
    f(t.x, t.y);
}

template <class F>
inline void datensatzpunkte_besuchen(Tfliestextdaten &t, F &&f)
{
    f(t.x, t.y);
}

template <class F>
inline void datensatzpunkte_besuchen(Tbitmapdaten &b, F &&f)
{
    f(b.x1, b.y1);
    f(b.x2, b.y2);
    f(b.x3, b.y3);
}

template <class F>
inline void datensatzpunkte_besuchen(Tmetafiledaten &m, F &&f)
{
    f(m.x1, m.y1);
    f(m.x2, m.y2);
    f(m.x3, m.y3);
}

// The defining points of element i (see above); false when it has no record. No range check.
template <class F>
inline bool objektpunkte_besuchen(int32_t i, F &&f)
{
    return datensatz_anwenden(i, [&](auto &satz) { datensatzpunkte_besuchen(satz, f); });
}
