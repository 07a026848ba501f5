/*
 * Defines the element store's counters, the parallel per-element arrays and the ten record tables,
 * and implements how they grow, move, reorder and reset. TObjektliste keeps line records in fixed
 * blocks of 8192 records, with a taken byte per slot and z blocks made on demand; every other kind
 * keeps one owned heap record per slot. freiab lets the free-slot search skip the taken prefix.
 * The per-element arrays are only ever grown, shifted, cleared or permuted as one set through
 * alle_arrays, so an element's bytes stay together. The growing, moving and placing functions bump
 * ausdehnungsstand, and those that change what the drawing shows also bump zeichnungsstand.
 */
#include "kernel/objektverwaltung.h"

#include "kernel/auswahlzustand.h"
#include "kernel/artentabelle.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/integritaet.h"
#include "kernel/raumindex.h"
#include "kernel/speichervorrat.h"
#include "kernel/undo.h"
#include "platform/dienste.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

int32_t objektanzahl = 0;
int32_t objektanzahlgesamt = 0;
int32_t objektkapazitaet = 0;

std::vector<TObjektart> objektarten;
std::vector<int32_t> datensatznummern;
std::vector<TUndomarke> undozustaende;
std::vector<TUndomarke> undotauschzustaende;
std::vector<uint8_t> auswahlmarken;
std::vector<uint8_t> gesicherteauswahl;
std::vector<uint8_t> teilmarken;
std::vector<uint8_t> fixiermarken;
std::vector<uint8_t> gezeichnetmarken;
std::vector<uint8_t> fangmarken;
std::vector<uint8_t> schnittkandidaten;
std::vector<uint8_t> gruppenauswahlkopie;

// The numbers are growth steps. Each table starts with no slots until systemkern_init grows it
// once.
TObjektliste<Tliniendaten> linienliste(32767);
TObjektliste<tbogendaten> bogenliste(2047);
TObjektliste<Tbezierdaten> bezierliste(2047);
TObjektliste<Tpolygondaten> polygonliste(1023);
TObjektliste<Ttextdaten> textliste(1023);
TObjektliste<Tfliestextdaten> fliesstextliste(1023);
TObjektliste<tmessdaten> bemassungsliste(1023);
TObjektliste<tgruppendaten> gruppenliste(4095);
TObjektliste<Tbitmapdaten> bitmapliste(1023);
TObjektliste<Tmetafiledaten> metafileliste(1023);

uint8_t zeichnunggeaendert = 0;
uint8_t gruppierungaktiv = 0;
uint8_t gruppenausdehnungaktiv = 0;
uint8_t gruppenendebenannt = 0;
int32_t zeichenzaehler = 0;
uint64_t zeichnungsstand = 0;
uint64_t ausdehnungsstand = 0;

template <class T>
bool TObjektliste<T>::kapazitaet_setzen(int64_t neu)
{
    // Counted even when the call then fails. neu is kept below INT32_MAX, so kapazitaet + 1 in the
    // freiab line cannot overflow.
    ++ausdehnungsstand;
    try {
        if (neu >= INT32_MAX || neu < 0)
            throw std::length_error("Datensatztabelle");
        if constexpr (satzbloecke<T>) {
            // Blocks cover slots from 0 on, 8192 each. So neu 32767 needs 32767 >> 13 = 3, plus 1,
            // that is four blocks. When shrinking, blocks past that are dropped; when growing, new
            // ones are appended. Existing blocks never move, so record pointers stay valid.
            const size_t bloeckenoetig = size_t(neu >> blockbits) + 1;
            belegt.resize(size_t(neu) + 1);
            if (bloecke.size() > bloeckenoetig)
                bloecke.resize(bloeckenoetig);
            bloecke.reserve(bloeckenoetig);
            zbloecke.resize(bloeckenoetig);
            while (bloecke.size() < bloeckenoetig)
                bloecke.push_back(std::make_unique<T[]>(size_t(1) << blockbits));
        } else {
            zeiger.resize(size_t(neu) + 1);
        }
        kapazitaet = int32_t(neu);
        // After a shrink, this keeps the search start inside the table.
        freiab = std::min(freiab, kapazitaet + 1);
        return true;
    } catch (const std::bad_alloc &) {
        notsicherung_speichern();
        return false;
    } catch (const std::length_error &) {
        notsicherung_speichern();
        return false;
    }
}

template <class T>
bool TObjektliste<T>::erweitern()
{
    return kapazitaet_setzen(int64_t(kapazitaet) + schritt);
}

// A line record is moved into its fixed block place and the slot is marked taken. A z pair left
// behind by an earlier record of the slot goes back to 0. For other kinds, a new heap record
// replaces, and thereby frees, whatever the slot held.
template <class T>
T *TObjektliste<T>::einsetzen(int32_t platz, T wert)
{
    ++ausdehnungsstand;
    if constexpr (satzbloecke<T>) {
        T &satz = bloecke[size_t(platz >> blockbits)][platz & blockmaske];
        satz = std::move(wert);
        belegt[size_t(platz)] = 1;
        zwerte_loeschen(platz);
        return &satz;
    } else {
        zeiger[size_t(platz)] = std::make_unique<T>(std::move(wert));
        return zeiger[size_t(platz)].get();
    }
}

template <class T>
T *TObjektliste<T>::einsetzen(int32_t platz, std::unique_ptr<T> wert)
{
    if constexpr (satzbloecke<T>) {
        // The record is moved out of the given heap record, which is released when wert goes out
        // of scope. The counter is bumped only in the other branch, because this call already
        // bumps it.
        return einsetzen(platz, std::move(*wert));
    } else {
        ++ausdehnungsstand;
        zeiger[size_t(platz)] = std::move(wert);
        return zeiger[size_t(platz)].get();
    }
}

template <class T>
int32_t TObjektliste<T>::freien_platz_suchen(int32_t ab)
{
    ++ausdehnungsstand;
    // freiab moves on only when the slot found is exactly where it stood, since only then are all
    // slots below known to be taken. With freiab 5, a search from 1 that finds slot 5 free sets
    // freiab to 6. A search from 10 that finds slot 10 leaves freiab at 5.
    int32_t platz = std::max({ab, freiab, int32_t(1)});
    for (;;) {
        while (platz <= kapazitaet) {
            if (!(*this)[platz]) {
                if (platz == std::max(freiab, int32_t(1)))
                    freiab = platz + 1;
                return platz;
            }
            ++platz;
        }
        // At the end of the table it grows by one step, and the scan goes on at the first new
        // slot.
        if (!erweitern())
            return 0;
    }
}

template <class T>
void TObjektliste<T>::freigeben(int32_t platz)
{
    if (platz <= 0 || platz > kapazitaet)
        return;
    ++ausdehnungsstand;
    if constexpr (satzbloecke<T>) {
        // A record that holds nothing but its values needs no clearing: einsetzen overwrites it.
        if (!std::is_trivially_destructible_v<T> && belegt[size_t(platz)])
            bloecke[size_t(platz >> blockbits)][platz & blockmaske] = T{};
        belegt[size_t(platz)] = 0;
        zwerte_loeschen(platz);
    } else {
        zeiger[size_t(platz)].reset();
    }
    // The next search then starts no later than this slot.
    freiab = std::min(freiab, platz);
}

template <class T>
void TObjektliste<T>::alle_freigeben()
{
    ++ausdehnungsstand;
    if constexpr (satzbloecke<T>) {
        if (!std::is_trivially_destructible_v<T>)
            for (int32_t platz = 1; platz <= kapazitaet; ++platz)
                if (belegt[size_t(platz)])
                    bloecke[size_t(platz >> blockbits)][platz & blockmaske] = T{};
        std::fill(belegt.begin(), belegt.end(), uint8_t(0));
        // Dropping the z blocks clears every z value along with the records. The taken bytes and
        // record blocks keep their size.
        for (auto &z : zbloecke)
            z.reset();
    } else {
        for (auto &eintrag : zeiger)
            eintrag.reset();
    }
    freiab = 1;
}

template <class T>
void TObjektliste<T>::leeren()
{
    ++ausdehnungsstand;
    // Swapping with empty vectors gives the memory back, which clear() would keep as capacity.
    std::vector<std::unique_ptr<T>>().swap(zeiger);
    std::vector<std::unique_ptr<T[]>>().swap(bloecke);
    std::vector<uint8_t>().swap(belegt);
    std::vector<std::unique_ptr<double[]>>().swap(zbloecke);
    kapazitaet = 0;
    freiab = 1;
}

template <class T>
int64_t TObjektliste<T>::belegte() const
{
    int64_t n = 0;
    if constexpr (satzbloecke<T>) {
        for (const uint8_t b : belegt)
            n += b;
    } else {
        for (const auto &eintrag : zeiger)
            n += eintrag != nullptr;
    }
    return n;
}

template <class T>
void TObjektliste<T>::zwerte(int32_t platz, double &z1, double &z2) const
{
    z1 = 0;
    z2 = 0;
    if constexpr (satzbloecke<T>) {
        if (platz <= 0 || platz > kapazitaet)
            return;
        // Each slot owns two doubles in its block's z array, at 2·offset and 2·offset + 1. Slot
        // 8193 is block 1, offset 1, so its pair is entries 2 and 3. A slot whose block has no z
        // array reads 0, 0.
        if (const double *z = zbloecke[size_t(platz >> blockbits)].get()) {
            z1 = z[2 * (platz & blockmaske)];
            z2 = z[2 * (platz & blockmaske) + 1];
        }
    }
}

template <class T>
void TObjektliste<T>::zwerte_setzen(int32_t platz, double z1, double z2)
{
    if constexpr (satzbloecke<T>) {
        if (platz <= 0 || platz > kapazitaet)
            return;
        auto &block = zbloecke[size_t(platz >> blockbits)];
        // The z array of 2 × 8192 doubles is made only for a value other than 0. Writing 0, 0
        // where no array exists is skipped, because reading already gives 0.
        if (!block) {
            if (z1 == 0 && z2 == 0)
                return;
            block = std::make_unique<double[]>(size_t(2) << blockbits); // zeroed
        }
        block[2 * (platz & blockmaske)] = z1;
        block[2 * (platz & blockmaske) + 1] = z2;
    }
}

template <class T>
void TObjektliste<T>::zwerte_loeschen(int32_t platz)
{
    if constexpr (satzbloecke<T>) {
        if (double *z = zbloecke[size_t(platz >> blockbits)].get()) {
            z[2 * (platz & blockmaske)] = 0;
            z[2 * (platz & blockmaske) + 1] = 0;
        }
    }
}

template <class T>
bool datensatzplaetze_vorsehen(TObjektliste<T> &liste, int64_t anzahl)
{
    // Held records plus new ones, minus the capacity, rounded up to whole steps; free slots
    // between taken ones count as room. With 32767 slots, 32000 held and 1000 to come, 233 are
    // missing, and one step gives 65534.
    const int64_t fehlt = liste.belegte() + anzahl - liste.kapazitaet;
    if (anzahl <= 0 || fehlt <= 0)
        return true;
    return liste.kapazitaet_setzen(liste.kapazitaet + (fehlt + liste.schritt - 1) / liste.schritt *
                                                        liste.schritt);
}

template bool datensatzplaetze_vorsehen(TObjektliste<Tliniendaten> &, int64_t);

template struct TObjektliste<Tliniendaten>;
template struct TObjektliste<tbogendaten>;
template struct TObjektliste<Tbezierdaten>;
template struct TObjektliste<Tpolygondaten>;
template struct TObjektliste<Ttextdaten>;
template struct TObjektliste<Tfliestextdaten>;
template struct TObjektliste<tmessdaten>;
template struct TObjektliste<tgruppendaten>;
template struct TObjektliste<Tbitmapdaten>;
template struct TObjektliste<Tmetafiledaten>;

void auswahlmarke_setzen(int32_t i, uint8_t wert)
{
    ++zeichnungsstand;
    auswahlmarken[size_t(i)] = wert;
    letzteaenderungscode = -1;
}

namespace {

// Applies f to every per-element array; keeps the list of arrays in one place.
template <class F>
void alle_arrays(F &&f)
{
    f(objektarten);
    f(datensatznummern);
    f(undozustaende);
    f(undotauschzustaende);
    f(auswahlmarken);
    f(gesicherteauswahl);
    f(teilmarken);
    f(fixiermarken);
    f(gezeichnetmarken);
    f(fangmarken);
    f(schnittkandidaten);
    f(gruppenauswahlkopie);
}

// Every per-element array to entries 0..neu, the new ones 0.
bool objektkapazitaet_setzen(int32_t neu)
{
    ++ausdehnungsstand;
    try {
        // Reserve everything first, so that a failure leaves all arrays at one length.
        alle_arrays([&](auto &a) { a.reserve(size_t(neu) + 1); });
        alle_arrays([&](auto &a) { a.resize(size_t(neu) + 1); }); // new entries are 0
    } catch (const std::bad_alloc &) {
        // objektkapazitaet keeps its old value on failure, so the arrays are set back to that
        // length to match it.
        alle_arrays([&](auto &a) { a.resize(size_t(objektkapazitaet) + 1); });
        notsicherung_speichern();
        return false;
    } catch (const std::length_error &) {
        // A length beyond what a vector can hold fails already in reserve, which changes no
        // array's length.
        notsicherung_speichern();
        return false;
    }
    objektkapazitaet = neu;
    return true;
}

} // namespace

bool objektlisten_erweitern()
{
    return objektkapazitaet_setzen(objektkapazitaet + objektlistenschritt);
}

bool objektkapazitaet_vorsehen(int64_t anzahl)
{
    // Room as objektplaetze_reservieren needs it: the capacity above the last entry.
    const int64_t fehlt = int64_t(objektanzahlgesamt) + anzahl - objektkapazitaet + 1;
    if (anzahl <= 0 || fehlt <= 0)
        return true;
    // With 65530 entries in use, 10 more and capacity 65535, fehlt is 6, and the capacity becomes
    // 131070.
    const int64_t neu =
        objektkapazitaet + (fehlt + objektlistenschritt - 1) / objektlistenschritt * objektlistenschritt;
    if (neu >= INT32_MAX)
        return false;
    return objektkapazitaet_setzen(int32_t(neu));
}

void linienliste_erweitern() { linienliste.erweitern(); }
void bogenliste_erweitern() { bogenliste.erweitern(); }
void bezierliste_erweitern() { bezierliste.erweitern(); }
void polygonliste_erweitern() { polygonliste.erweitern(); }
void textliste_erweitern() { textliste.erweitern(); }
void fliesstextliste_erweitern() { fliesstextliste.erweitern(); }
void bemassungsliste_erweitern() { bemassungsliste.erweitern(); }
void gruppenliste_erweitern() { gruppenliste.erweitern(); }
void bitmapliste_erweitern() { bitmapliste.erweitern(); }
void metafileliste_erweitern() { metafileliste.erweitern(); }

void objektdaten_freigeben(int32_t i)
{
    if (i < 1 || i > objektkapazitaet)
        return;
    datensatz_freigeben(objektart(i), datensatznummern[size_t(i)]);
}

void objekt_entfernen(int32_t i)
{
    if (i < 1 || i > objektanzahl || i > objektkapazitaet)
        return;
    // The later entries move down, and both counters drop by one.
    objekte_entfernen_wenn([i](int32_t k) { return k == i; });
}

void zeichnung_leeren()
{
    const int32_t gesamt = std::min(objektanzahlgesamt, objektkapazitaet);
    // Only four mark arrays are zeroed here. The other arrays keep old bytes above the zeroed
    // counters, and objekt_platzieren zeroes every entry it hands out.
    for (int32_t i = 1; i <= gesamt; ++i) {
        objektdaten_freigeben(i);
        auswahlmarken[size_t(i)] = 0;
        gesicherteauswahl[size_t(i)] = 0;
        teilmarken[size_t(i)] = 0;
        fixiermarken[size_t(i)] = 0;
    }
    objektanzahl = 0;
    objektanzahlgesamt = 0;
    auswahlvorhanden = 0;
}
namespace {

template <class T>
void liste_zuruecksetzen(TObjektliste<T> &liste)
{
    // The records were freed by zeichnung_leeren; whatever is left is dropped with the slots.
    liste.leeren();
}

// An exception in a step is reported with that step's number, and the later steps still run.
void init_schritt(int nummer, const std::function<void()> &arbeit)
{
    try {
        arbeit();
    } catch (...) {
        MessageDlg(QStringLiteral("Kernelfehler %1").arg(nummer), mtError, mbOK, 0);
    }
}

} // namespace

void systemkern_init()
{
    ++ausdehnungsstand;
    ++zeichnungsstand;
    init_schritt(1, [] {
        gruppierungaktiv = 0;
        // Set to 0 along with the emptied arrays, so that step 2 grows them from nothing to
        // entries 0..65535, all zero. Steps 3 to 12 then give each record table its first step of
        // slots.
        objektkapazitaet = 0;
        alle_arrays([](auto &a) {
            a.clear();
            a.shrink_to_fit();
        });
        liste_zuruecksetzen(linienliste);
        liste_zuruecksetzen(bogenliste);
        liste_zuruecksetzen(bezierliste);
        liste_zuruecksetzen(polygonliste);
        liste_zuruecksetzen(textliste);
        liste_zuruecksetzen(fliesstextliste);
        liste_zuruecksetzen(bemassungsliste);
        liste_zuruecksetzen(gruppenliste);
        liste_zuruecksetzen(bitmapliste);
        liste_zuruecksetzen(metafileliste);
    });
    init_schritt(2, [] {
        if (!objektlisten_erweitern())
            throw std::bad_alloc();
    });
    init_schritt(3, [] { if (!linienliste.erweitern()) throw std::bad_alloc(); });
    init_schritt(4, [] { if (!bogenliste.erweitern()) throw std::bad_alloc(); });
    init_schritt(5, [] { if (!bezierliste.erweitern()) throw std::bad_alloc(); });
    init_schritt(6, [] { if (!polygonliste.erweitern()) throw std::bad_alloc(); });
    init_schritt(7, [] { if (!textliste.erweitern()) throw std::bad_alloc(); });
    init_schritt(8, [] { if (!bemassungsliste.erweitern()) throw std::bad_alloc(); });
    init_schritt(9, [] { if (!gruppenliste.erweitern()) throw std::bad_alloc(); });
    init_schritt(10, [] { if (!bitmapliste.erweitern()) throw std::bad_alloc(); });
    init_schritt(11, [] { if (!fliesstextliste.erweitern()) throw std::bad_alloc(); });
    init_schritt(12, [] { if (!metafileliste.erweitern()) throw std::bad_alloc(); });
    init_schritt(13, [] {
        objektanzahl = 0;
        objektanzahlgesamt = 0;
        undostufe = 0;
    });
}

void kern_zuruecksetzen()
{
    undo_zuruecksetzen();
    systemkern_init();
}

void objekteintraege_verschieben(int32_t von, int32_t bis, int32_t abstand)
{
    ++ausdehnungsstand;
    ++zeichnungsstand;
    if (bis < von || abstand == 0)
        return;
    alle_arrays([&](auto &a) {
        auto *basis = a.data();
        // memmove, because source and target overlap. The arrays hold plain integers, so a byte
        // copy moves them whole. Moving 5..9 by 1 fills 6..10 and leaves entry 5 with its old
        // bytes for the caller to clear or overwrite.
        std::memmove(basis + von + abstand, basis + von,
                     size_t(bis - von + 1) * sizeof(*basis));
    });
}

void objekteintraege_leeren(int32_t von, int32_t bis)
{
    ++ausdehnungsstand;
    ++zeichnungsstand;
    if (bis < von)
        return;
    // One entry, as every placement clears: plain stores instead of a dozen calls.
    if (von == bis) {
        alle_arrays([&](auto &a) { a[size_t(von)] = 0; });
        return;
    }
    alle_arrays([&](auto &a) {
        std::memset(a.data() + von, 0, size_t(bis - von + 1) * sizeof(*a.data()));
    });
}

bool objektplaetze_reservieren(int32_t anzahl)
{
    if (anzahl < 0)
        return false;
    ++ausdehnungsstand;
    // The >= leaves objektanzahlgesamt below objektkapazitaet afterwards, so one entry is always
    // spare. A failure partway keeps the growth done so far, but the counter is left unchanged.
    while (int64_t(objektanzahlgesamt) + anzahl >= objektkapazitaet) {
        if (!objektlisten_erweitern())
            return false;
    }
    objektanzahlgesamt += anzahl;
    return true;
}

bool objekte_umordnen(const std::vector<int32_t> &reihenfolge)
{
    const int32_t n = objektanzahlgesamt;
    if (int64_t(reihenfolge.size()) != int64_t(n) || n > objektkapazitaet)
        return false;
    std::vector<uint8_t> besucht;
    try {
        besucht.assign(size_t(n) + 1, 0);
    } catch (const std::bad_alloc &) {
        return false;
    }
    // A length of n, with each number in 1..n appearing once, is a permutation. A repeated or
    // out-of-range number rejects the call before any array is touched.
    for (int32_t k : reihenfolge) {
        if (k < 1 || k > n || besucht[size_t(k)])
            return false;
        besucht[size_t(k)] = 1;
    }
    // In place along the cycles of the permutation, so that no array needs a copy.
    alle_arrays([&](auto &a) {
        std::fill(besucht.begin(), besucht.end(), 0);
        for (int32_t anfang = 1; anfang <= n; ++anfang) {
            if (besucht[size_t(anfang)])
                continue;
            // For each cycle: keep its first entry, pull every later one from the place
            // reihenfolge names, and put the kept entry last. For {2, 3, 1}, a[1] gets a[2], a[2]
            // gets a[3], and a[3] gets the old a[1]. besucht is reset for each array.
            const auto erster = a[size_t(anfang)];
            int32_t k = anfang;
            for (;;) {
                besucht[size_t(k)] = 1;
                const int32_t q = reihenfolge[size_t(k - 1)];
                if (q == anfang) {
                    a[size_t(k)] = erster;
                    break;
                }
                a[size_t(k)] = a[size_t(q)];
                k = q;
            }
        }
    });
    ++zeichnungsstand;
    ++ausdehnungsstand;
    return true;
}

int32_t objekt_platzieren(TObjektart art, int32_t datensatz)
{
    ++ausdehnungsstand;
    ++zeichnungsstand;
    // Taken before the reservation raises it, because the entries to move are objektanzahl +
    // 1..altgesamt. With objektanzahl 3 and 7 in use, the total becomes 8, entries 4..7 move to
    // 5..8, and the new element is 4. The spare entry that the reservation leaves keeps entry 8
    // inside the arrays.
    const int32_t altgesamt = objektanzahlgesamt;
    if (!objektplaetze_reservieren(1))
        return 0;
    if (objektanzahl < altgesamt)
        objekteintraege_verschieben(objektanzahl + 1, altgesamt, 1);
    ++objektanzahl;
    // A new element is never born selected, fixed or marked, whatever lay at its place.
    objekteintraege_leeren(objektanzahl, objektanzahl);
    objektarten[size_t(objektanzahl)] = art;
    datensatznummern[size_t(objektanzahl)] = datensatz;
    zeichnunggeaendert = 1;
    return objektanzahl;
}

