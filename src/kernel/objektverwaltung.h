// The element store: the drawing in memory.
// Elements are numbered 1..objektanzahl in drawing order (higher numbers lie on top).
// Parallel per-element arrays carry what every element has in common; one record table per
// family of kinds holds the kind-specific records (kernel/objektdaten.h).
#pragma once

#include "kernel/objektdaten.h"
#include "kernel/raumindex.h"
#include "kernel/undo.h"

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

using TObjektart = uint8_t;
using TUndomarke = int8_t;

// The kind codes. 13 and 18..37 are unused.
constexpr TObjektart art_linie = 1;
constexpr TObjektart art_bogen = 2;
constexpr TObjektart art_polygon = 3;
constexpr TObjektart art_bezier = 4;
constexpr TObjektart art_spline = 5;
constexpr TObjektart art_verlauf = 6;
constexpr TObjektart art_bemassung = 7;
constexpr TObjektart art_gruppenanfang = 8;
constexpr TObjektart art_gruppenende = 9;
constexpr TObjektart art_text = 10;
constexpr TObjektart art_mauerlinie = 11;
constexpr TObjektart art_mauerkante = 12;
constexpr TObjektart art_linie14 = 14;
constexpr TObjektart art_linie15 = 15;
constexpr TObjektart art_bitmap = 16;
constexpr TObjektart art_fliesstext = 17;
constexpr TObjektart art_metafile = 38;
constexpr TObjektart art_flaechenfuellung = 39;

// Line-shaped kinds share Tliniendaten and linienliste.
constexpr bool ist_linienart(TObjektart a)
{
    return a == art_linie || a == art_mauerlinie || a == art_mauerkante || a == art_linie14 ||
           a == art_linie15;
}

// Counters.
extern int32_t objektanzahl;       // last element in use; new elements go to objektanzahl + 1
extern int32_t objektanzahlgesamt; // entries in use; above objektanzahl only in insert mode
extern int32_t objektkapazitaet;   // every per-element array has entries 0..objektkapazitaet

// Per-element arrays, all of length objektkapazitaet + 1, grown and moved together.
extern std::vector<TObjektart> objektarten;
extern std::vector<int32_t> datensatznummern;      // slot in the kind's record table
extern std::vector<TUndomarke> undozustaende;
extern std::vector<TUndomarke> undotauschzustaende;
extern std::vector<uint8_t> auswahlmarken;
extern std::vector<uint8_t> gesicherteauswahl;
extern std::vector<uint8_t> teilmarken;
extern std::vector<uint8_t> fixiermarken;
extern std::vector<uint8_t> gezeichnetmarken;
extern std::vector<uint8_t> fangmarken;
extern std::vector<uint8_t> schnittkandidaten;
extern std::vector<uint8_t> gruppenauswahlkopie;

// The growth step of the per-element arrays.
constexpr int32_t objektlistenschritt = 65535;

// Line records, by far the most records of a large drawing, lie side by side in blocks that
// never move (no heap block per record); the other kinds, some of them large, keep one heap
// block per record.
template <class T>
inline constexpr bool satzbloecke = std::is_same_v<T, Tliniendaten>;

// One record table: slots 1..kapazitaet (slot 0 unused), each free or holding a record. The
// table owns its records; a record stays where it is while the table grows. Free slots only
// through freigeben(), so that the search for the first free slot may start behind the slots
// known to be taken.
template <class T>
struct TObjektliste {
    using Datensatz = T;
    static constexpr int32_t blockbits = 13;
    static constexpr int32_t blockmaske = (1 << blockbits) - 1;
    int32_t kapazitaet = 0;
    const int32_t schritt;
    int32_t freiab = 1; // every slot below is taken

    explicit TObjektliste(int32_t s) : schritt(s) {}

    // Record in slot platz, or nullptr for a free or impossible slot.
    T *operator[](int32_t platz) const
    {
        if (platz <= 0 || platz > kapazitaet)
            return nullptr;
        if constexpr (satzbloecke<T>)
            return belegt[size_t(platz)] ? &bloecke[size_t(platz >> blockbits)][platz & blockmaske] : nullptr;
        else
            return zeiger[size_t(platz)].get();
    }
    // Puts a record into slot platz (1..kapazitaet), in place of what it held; the record in
    // the slot afterwards.
    T *einsetzen(int32_t platz, T wert);
    T *einsetzen(int32_t platz, std::unique_ptr<T> wert);
    // Grows the table by its step; false (after the emergency save) when memory ran out.
    bool erweitern();
    // Slots 1..neu; false (after the emergency save) when memory ran out, the table as it was.
    bool kapazitaet_setzen(int64_t neu);
    // The first free slot at or after ab, growing the table as needed; 0 when it cannot grow.
    int32_t freien_platz_suchen(int32_t ab = 1);
    // Frees the record of a slot.
    void freigeben(int32_t platz);
    // Frees every record (the capacity stays).
    void alle_freigeben();
    // Drops every slot and its memory (kapazitaet 0).
    void leeren();
    // Reads a byte at each end of the record in slot platz (a line's may span two cache lines)
    // and gives their sum; 0 for a free or impossible slot. For elemente_laden.
    uint32_t anfassen(int32_t platz) const
    {
        const T *satz = (*this)[platz];
        if (!satz)
            return 0;
        const auto *bytes = reinterpret_cast<const unsigned char *>(satz);
        return uint32_t(bytes[0]) + bytes[sizeof(T) - 1];
    }
    // Records held.
    int64_t belegte() const;
    // z of both end points of the line in slot platz (lines only), 0 where none was set. A
    // slot's z goes with its record: einsetzen and freigeben set it to 0.
    void zwerte(int32_t platz, double &z1, double &z2) const;
    void zwerte_setzen(int32_t platz, double z1, double z2);

private:
    std::vector<std::unique_ptr<T>> zeiger;    // per slot (other kinds)
    std::vector<std::unique_ptr<T[]>> bloecke; // 2^blockbits records each (lines)
    std::vector<uint8_t> belegt;               // per slot, 1: taken (lines)
    // Per record block, the z pairs of its slots; made when the first z other than 0 arrives.
    std::vector<std::unique_ptr<double[]>> zbloecke;
    void zwerte_loeschen(int32_t platz);
};

extern TObjektliste<Tliniendaten> linienliste;       // kinds 1, 11, 12, 14, 15; step 32767
extern TObjektliste<tbogendaten> bogenliste;         // 2; 2047
extern TObjektliste<Tbezierdaten> bezierliste;       // 4; 2047
extern TObjektliste<Tpolygondaten> polygonliste;     // 3, 5, 6; 1023
extern TObjektliste<Ttextdaten> textliste;           // 10; 1023
extern TObjektliste<Tfliestextdaten> fliesstextliste; // 17; 1023
extern TObjektliste<tmessdaten> bemassungsliste;     // 7; 1023
extern TObjektliste<tgruppendaten> gruppenliste;     // 8; 4095
extern TObjektliste<Tbitmapdaten> bitmapliste;       // 16, 39; 1023
extern TObjektliste<Tmetafiledaten> metafileliste;   // 38; 1023

// Reads, before a walk over scattered element numbers (the answer of a spatial query), what
// the walk will read of each: its kind, record slot, undo state, snap mark and line record.
// Here the reads do not wait on one another, so the processor has many under way at once, and
// the walk then finds them in the cache. Prefetching ahead within the walk hid far less of the
// memory's delay when measured. A walk over thousands reads them a block at a time
// (elementblock), so that the cache still holds a block when the walk comes to it.
constexpr size_t elementblock = 64;
inline void elemente_laden(std::span<const int32_t> nummern)
{
    uint32_t summe = 0;
    for (const int32_t i : nummern) {
        const size_t j = size_t(i);
        summe += uint32_t(objektarten[j]) + uint8_t(undozustaende[j]) + fangmarken[j];
        if (ist_linienart(objektarten[j]))
            summe += linienliste.anfassen(datensatznummern[j]);
    }
    // Keeps the reads, whose result nobody needs.
    asm volatile("" : : "r"(summe));
}

// Store-wide flags.
extern uint8_t zeichnunggeaendert;    // 1 = changed since loaded or saved
extern uint8_t gruppierungaktiv;
extern uint8_t gruppenausdehnungaktiv; // 1 while gruppenausdehnung_aktualisieren runs
extern uint8_t gruppenendebenannt;    // 1: the next extent refresh leaves the group selected
extern int32_t zeichenzaehler;
// Counts the changes of the store that decide what the drawing shows: kinds, undo states,
// selection bytes, layers, styles, fills and group names. Whoever surveys the drawing
// compares it instead of visiting every element again.
extern uint64_t zeichnungsstand;

// Array accessors (i in 1..objektanzahlgesamt; no range check).
inline TObjektart objektart(int32_t i) { return objektarten[size_t(i)]; }
// A new kind changes the extents the spatial index keeps (a spline has none), so it counts for
// the index too.
inline void objektart_setzen(int32_t i, TObjektart art)
{
    objektarten[size_t(i)] = art;
    ++zeichnungsstand;
    ++ausdehnungsstand;
}
inline TUndomarke undozustand(int32_t i) { return undozustaende[size_t(i)]; }
inline void undozustand_setzen(int32_t i, TUndomarke z) { undozustaende[size_t(i)] = z; ++zeichnungsstand; }
// Whether element i is live, that is on the drawing now: 0 < its undo state ≤ undostufe.
inline bool objekt_lebt(int32_t i)
{
    const TUndomarke z = undozustaende[size_t(i)];
    return z > 0 && z <= undostufe;
}
inline TUndomarke undotauschzustand(int32_t i) { return undotauschzustaende[size_t(i)]; }
inline void undotauschzustand_setzen(int32_t i, TUndomarke z) { undotauschzustaende[size_t(i)] = z; ++zeichnungsstand; }
inline uint8_t auswahlmarke(int32_t i) { return auswahlmarken[size_t(i)]; }
void auswahlmarke_setzen(int32_t i, uint8_t wert); // also letzteaenderungscode := -1
inline uint8_t fixiermarke(int32_t i) { return fixiermarken[size_t(i)]; }
inline void fixiermarke_setzen(int32_t i, uint8_t wert) { fixiermarken[size_t(i)] = wert; }
inline uint8_t teilmarke(int32_t i) { return teilmarken[size_t(i)]; }
inline void teilmarke_setzen(int32_t i, uint8_t wert) { teilmarken[size_t(i)] = wert; }
inline void gezeichnetmarke_setzen(int32_t i, uint8_t wert) { gezeichnetmarken[size_t(i)] = wert; }
inline uint8_t fangmarke(int32_t i) { return fangmarken[size_t(i)]; }
inline void fangmarke_setzen(int32_t i, uint8_t wert) { fangmarken[size_t(i)] = wert; }

// Grows every per-element array by 65535 entries; the new entries are all 0.
// false (after the emergency save) when memory ran out.
bool objektlisten_erweitern();
void linienliste_erweitern();
void bogenliste_erweitern();
void bezierliste_erweitern();
void polygonliste_erweitern();
void textliste_erweitern();
void fliesstextliste_erweitern();
void bemassungsliste_erweitern();
void gruppenliste_erweitern();
// Releases the record of element i; its slot becomes free.
void objektdaten_freigeben(int32_t i);
// Releases every element and empties the store.
void zeichnung_leeren();
// Removes for good every element k of 1..objektanzahlgesamt for which weg(k) holds: releases
// its record and closes the gaps, moving every kept stretch of the arrays once. weg is asked
// once per element, in order, before anything behind it moves. Returns how many went.
template <class Bedingung>
int32_t objekte_entfernen_wenn(const Bedingung &weg);
// Removes element i (1 ≤ i ≤ objektanzahl) for good.
void objekt_entfernen(int32_t i);

void bitmapliste_erweitern();
void metafileliste_erweitern();

// Empties and re-allocates the whole store. Frees no records: a caller that replaces a
// drawing empties it first (zeichnung_leeren).
void systemkern_init();

// The kernel as an empty drawing starts: no elements, no records, no undo steps (undo step 0,
// undo and redo switched off). "New drawing" and the test fixtures start from here.
void kern_zuruecksetzen();

// Entry moves shared by the creators, insert mode, copy-on-modify and the purges. They move
// or clear every per-element array together, so that no byte of one element ends up at
// another.
// Moves the entries von..bis by abstand places (positive: up, negative: down); the caller
// makes sure the target range lies inside 1..objektkapazitaet.
void objekteintraege_verschieben(int32_t von, int32_t bis, int32_t abstand);
// Sets every per-element array to 0 for the entries von..bis.
void objekteintraege_leeren(int32_t von, int32_t bis);

template <class Bedingung>
int32_t objekte_entfernen_wenn(const Bedingung &weg)
{
    const int32_t gesamt = objektanzahlgesamt < objektkapazitaet ? objektanzahlgesamt : objektkapazitaet;
    int32_t schreib = 1;     // where the next kept entry goes
    int32_t behalten = 0;    // first entry of the running kept stretch, 0 = none
    int32_t vormarke = 0;    // removed entries at or below objektanzahl
    auto stueck_schieben = [&](int32_t bis) {
        if (behalten == 0)
            return;
        if (behalten != schreib)
            objekteintraege_verschieben(behalten, bis, schreib - behalten);
        schreib += bis - behalten + 1;
        behalten = 0;
    };
    for (int32_t k = 1; k <= gesamt; ++k) {
        if (weg(k)) {
            stueck_schieben(k - 1);
            objektdaten_freigeben(k);
            if (k <= objektanzahl)
                ++vormarke;
        } else if (behalten == 0) {
            behalten = k;
        }
    }
    stueck_schieben(gesamt);
    const int32_t entfernt = gesamt - (schreib - 1);
    if (entfernt > 0) {
        objekteintraege_leeren(schreib, gesamt);
        objektanzahlgesamt = schreib - 1;
        objektanzahl = objektanzahl > vormarke ? objektanzahl - vormarke : 0;
        if (objektanzahl > objektanzahlgesamt)
            objektanzahl = objektanzahlgesamt;
    }
    return entfernt;
}
// Raises objektanzahlgesamt by anzahl, growing the arrays as often as needed; false when
// memory ran out (nothing changed then).
bool objektplaetze_reservieren(int32_t anzahl);
// Puts the entries 1..objektanzahlgesamt in a new order in one pass: entry k afterwards is
// the entry reihenfolge[k - 1] before. Anything but a permutation of 1..objektanzahlgesamt
// leaves the store as it is (false).
bool objekte_umordnen(const std::vector<int32_t> &reihenfolge);

// Placement of a new element (every creator): appends it behind objektanzahl, or in insert
// mode (objektanzahl < objektanzahlgesamt) inserts it at objektanzahl + 1 and moves the
// later entries up. The new entry is zeroed in every array, then gets its kind and slot;
// sets zeichnunggeaendert. Returns the new element number (objektanzahl), 0 on failure.
int32_t objekt_platzieren(TObjektart art, int32_t datensatz);
