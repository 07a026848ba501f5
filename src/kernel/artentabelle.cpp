/*
 * Checks, frees and deep-copies element records, each reaching the kind's record table through
 * objektliste_anwenden.
 */
#include "kernel/artentabelle.h"

#include <memory>

bool datensatz_vorhanden(int32_t i)
{
    // A kind without a record table counts as present.
    return objektliste_anwenden(objektarten[size_t(i)], true, [&](const auto &liste) {
        return liste[datensatznummern[size_t(i)]] != nullptr;
    });
}

void datensatz_freigeben(TObjektart art, int32_t platz)
{
    objektliste_anwenden(art, [&](auto &liste) { liste.freigeben(platz); });
}

int32_t datensatz_kopieren(TObjektart art, int32_t platz)
{
    // Gives 0 for a kind without records or a free source slot, and -1 when no free slot is found.
    return objektliste_anwenden(art, int32_t(0), [&](auto &liste) -> int32_t {
        using T = typename std::remove_reference_t<decltype(liste)>::Datensatz;
        const T *alt = liste[platz];
        if (!alt)
            return 0;
        auto kopie = std::make_unique<T>(*alt);
        const int32_t neu = liste.freien_platz_suchen();
        if (neu <= 0)
            return -1;
        liste.eintraege[size_t(neu)] = std::move(kopie);
        return neu;
    });
}
