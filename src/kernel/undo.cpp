#include "kernel/undo.h"

#include "kernel/auswahlzustand.h"
#include "kernel/artentabelle.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektverwaltung.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

int8_t undostufe = 0;
uint8_t hoechsteundostufe = 0;
uint8_t undostufen = 50;
int32_t letzteaenderungscode = -1;
int32_t &aenderungswerkzeug = letzteaenderungscode;

namespace {

// Sets beschaeftigt for the purges and gives the caller's value back afterwards, so that a
// long command that began a step stays marked as busy.
class Beschaeftigt {
public:
    Beschaeftigt() : vorher_(beschaeftigt) { beschaeftigt = 1; }
    ~Beschaeftigt() { beschaeftigt = vorher_; }
    Beschaeftigt(const Beschaeftigt &) = delete;
    Beschaeftigt &operator=(const Beschaeftigt &) = delete;

private:
    uint8_t vorher_;
};

void undo_schalten(bool an) { fensterdienste().rueckgaengig_aktivieren(an); }
void redo_schalten(bool an) { fensterdienste().wiederherstellen_aktivieren(an); }

// The depth at which old steps are shifted down. Above 100 the step counter would leave the
// signed byte.
int32_t wirksame_undostufen() { return std::min<int32_t>(undostufen, 100); }

// Swaps state and partner of every element whose state or partner is -stufe.
void schritt_tauschen(int32_t stufe)
{
    const TUndomarke marke = TUndomarke(-stufe);
    TUndomarke *z = undozustaende.data();
    TUndomarke *p = undotauschzustaende.data();
    for (int32_t k = 1; k <= objektanzahlgesamt; ++k) {
        if (z[k] == marke || p[k] == marke)
            std::swap(z[k], p[k]);
    }
}

// Moves all steps down by 10 once the depth is exceeded. A partner that reaches 0 or more is
// gone for good and becomes 0, "nothing to swap": any positive value there would later make
// the redo purge take the element for one created in a discarded branch.
void stufen_verschieben()
{
    TUndomarke *z = undozustaende.data();
    TUndomarke *p = undotauschzustaende.data();
    for (int32_t k = 1; k <= objektanzahlgesamt; ++k) {
        int32_t zustand = z[k];
        if (zustand > 0)
            zustand = std::max(1, zustand - 10);
        else if (zustand < 0) {
            zustand += 10;
            if (zustand >= 0)
                zustand = -1;
        }
        int32_t partner = p[k];
        if (partner > 0)
            partner = std::max(1, partner - 10);
        else if (partner < 0) {
            partner += 10;
            if (partner >= 0)
                partner = 0;
        }
        z[k] = TUndomarke(zustand);
        p[k] = TUndomarke(partner);
    }
    undostufe = int8_t(undostufe - 10);
    hoechsteundostufe = uint8_t(hoechsteundostufe - 10);
}

// Inserts a copy of every selected element of 1..objektanzahl directly behind its run of
// selected elements (the old version: state -s, partner its old state, not selected, fixed
// as the element) and stamps the elements themselves s / -s. The result is that of copying
// run by run; the entries are moved in one pass from the end, so that every stretch of the
// arrays moves once however many runs there are. false when memory ran out.
bool kopien_einfuegen()
{
    struct Lauf {
        int32_t anfang, ende;
    };
    const TUndomarke s = undostufe;
    const int32_t bisher = objektanzahl;
    std::vector<Lauf> laeufe;
    int32_t gesamtkopien = 0;
    // The runs of selected elements, found by skipping whole stretches of the marks.
    const uint8_t *marken = auswahlmarken.data();
    const uint8_t *schluss = marken + bisher + 1;
    const auto markiert = [](uint8_t m) { return m != 0; };
    for (const uint8_t *a = std::find_if(marken + 1, schluss, markiert); a != schluss;) {
        const uint8_t *e = std::find(a, schluss, uint8_t(0));
        laeufe.push_back({int32_t(a - marken), int32_t(e - marken) - 1});
        gesamtkopien += int32_t(e - a);
        a = std::find_if(e, schluss, markiert);
    }
    if (gesamtkopien == 0)
        return true;

    // The copies' records first, in element order, as copying one by one would take the slots.
    std::vector<int32_t> plaetze;
    plaetze.reserve(size_t(gesamtkopien));
    auto verwerfen = [&] {
        size_t n = 0;
        for (const Lauf &l : laeufe)
            for (int32_t q = l.anfang; q <= l.ende && n < plaetze.size(); ++q, ++n)
                datensatz_freigeben(objektart(q), plaetze[n]);
    };
    for (const Lauf &l : laeufe) {
        for (int32_t q = l.anfang; q <= l.ende; ++q) {
            const int32_t platz = datensatz_kopieren(objektart(q), datensatznummern[size_t(q)]);
            if (platz < 0) {
                verwerfen();
                return false;
            }
            plaetze.push_back(platz);
        }
    }

    const int32_t altgesamt = objektanzahlgesamt;
    if (!objektplaetze_reservieren(gesamtkopien)) {
        verwerfen();
        return false;
    }

    int32_t versatz = gesamtkopien; // how far the stretch behind the current run moves up
    int32_t ende = altgesamt;       // last entry of that stretch
    size_t n = plaetze.size();
    for (size_t j = laeufe.size(); j-- > 0;) {
        const Lauf l = laeufe[j];
        const int32_t laenge = l.ende - l.anfang + 1;
        objekteintraege_verschieben(l.ende + 1, ende, versatz);
        versatz -= laenge;
        for (int32_t q = l.ende; q >= l.anfang; --q) {
            const int32_t ziel = q + versatz + laenge;
            const size_t z = size_t(ziel);
            objekteintraege_leeren(ziel, ziel);
            objektarten[z] = objektarten[size_t(q)];
            datensatznummern[z] = plaetze[--n];
            fixiermarken[z] = fixiermarken[size_t(q)];
            undotauschzustaende[z] = undozustaende[size_t(q)];
            undozustaende[z] = TUndomarke(-s);
        }
        objekteintraege_verschieben(l.anfang, l.ende, versatz);
        for (int32_t q = l.anfang + versatz; q <= l.ende + versatz; ++q) {
            undozustaende[size_t(q)] = s;
            ++zeichnungsstand;
            undotauschzustaende[size_t(q)] = TUndomarke(-s);
        }
        ende = l.anfang - 1;
    }
    objektanzahl = bisher + gesamtkopien;
    zeichnunggeaendert = 1;
    return true;
}

// The remembered element numbers may have moved with the copies: they are set to the
// selected elements again.
void gemerkte_nummern_erneuern()
{
    int32_t erstes = 0, zweites = 0;
    for (int32_t k = 1; k <= objektanzahl && zweites == 0; ++k) {
        if (auswahlmarken[size_t(k)] != 0) {
            if (erstes == 0)
                erstes = k;
            else
                zweites = k;
        }
    }
    if (gefundenesobjekt != 0 || zweitesobjekt != 0) {
        if (gefundenesobjekt < zweitesobjekt || zweitesobjekt == 0) {
            gefundenesobjekt = erstes;
            zweitesobjekt = zweites;
        } else {
            zweitesobjekt = erstes;
            gefundenesobjekt = zweites;
        }
    }
    if (auswahlbild != 0)
        auswahlbild = erstes;
    if (textobjekt != 0)
        textobjekt = erstes;
}

// The counts that commands keep over a step (TGemerkteAnzahl); the purges lower them.
std::vector<int32_t *> &gemerkte_anzahlen()
{
    static std::vector<int32_t *> liste;
    return liste;
}

// A purge closes the gaps the dead elements leave: the picked elements (the tools' and
// dialogs' element numbers) move with their elements here, as the copy-on-modify renumbers
// them for its copies, and one that goes itself is no longer picked; the kept counts lose
// the entries freed at or below them.
template <class Bedingung>
int32_t entfernen_mit_nummern(const Bedingung &weg)
{
    int32_t *const nummern[] = {&gefundenesobjekt, &zweitesobjekt, &auswahlbild, &textobjekt};
    constexpr size_t n_nummern = std::size(nummern);
    // Only the freed entries are looked at: the purge runs over every element of the store.
    int32_t alt[n_nummern], neu[n_nummern];
    for (size_t n = 0; n < n_nummern; ++n) {
        neu[n] = *nummern[n];
        alt[n] = neu[n] >= 1 && neu[n] <= objektanzahlgesamt ? neu[n] : 0;
    }
    const std::vector<int32_t *> &anzahlen = gemerkte_anzahlen();
    std::vector<int32_t> alteanzahlen, neueanzahlen;
    for (const int32_t *a : anzahlen)
        alteanzahlen.push_back(*a);
    neueanzahlen = alteanzahlen;
    const int32_t entfernt = objekte_entfernen_wenn([&](int32_t k) {
        const bool w = weg(k);
        if (w) {
            for (size_t n = 0; n < n_nummern; ++n) {
                if (k < alt[n])
                    --neu[n];
                else if (k == alt[n])
                    neu[n] = 0;
            }
            for (size_t n = 0; n < alteanzahlen.size(); ++n)
                if (k <= alteanzahlen[n])
                    --neueanzahlen[n];
        }
        return w;
    });
    if (entfernt > 0) {
        for (size_t n = 0; n < n_nummern; ++n)
            *nummern[n] = neu[n];
        for (size_t n = 0; n < anzahlen.size(); ++n)
            *anzahlen[n] = neueanzahlen[n];
    }
    return entfernt;
}

} // namespace

TGemerkteAnzahl::TGemerkteAnzahl(int32_t anzahl) : wert_(anzahl) { gemerkte_anzahlen().push_back(&wert_); }

TGemerkteAnzahl::~TGemerkteAnzahl() { std::erase(gemerkte_anzahlen(), &wert_); }

void undo_zuruecksetzen()
{
    std::fill(undozustaende.begin(), undozustaende.end(), TUndomarke(0));
    std::fill(undotauschzustaende.begin(), undotauschzustaende.end(), TUndomarke(0));
    undostufe = 0;
    hoechsteundostufe = 0;
    undo_schalten(false);
    redo_schalten(false);
}

void undoschritt_beginnen()
{
    // A counter already at the end of its byte (set from outside) must not wrap.
    undostufe = int8_t(std::min<int32_t>(undostufe + 1, INT8_MAX));
    if (undostufe <= int32_t(hoechsteundostufe))
        redozweig_verwerfen();
    hoechsteundostufe = uint8_t(std::max<int32_t>(undostufe, 0));
    for (int n = 0; n < 13 && undostufe > wirksame_undostufen() + 10; ++n)
        stufen_verschieben();
    toteobjekte_entfernen();
    undo_schalten(true);
    redo_schalten(false);
}

void redozweig_verwerfen()
{
    Beschaeftigt b;
    const int32_t s = undostufe;
    TUndomarke *p = undotauschzustaende.data();
    entfernen_mit_nummern([&](int32_t k) {
        // A redo deletion of the discarded branch is forgotten.
        if (p[k] <= -s)
            p[k] = 0;
        // Created in the discarded branch and deleted after.
        return p[k] >= s;
    });
    // Everything was undone and the one element left belongs to the discarded step 1.
    if (objektanzahl == 1 && objektanzahlgesamt == 1 && hoechsteundostufe == 1)
        entfernen_mit_nummern([](int32_t) { return true; });
    if (objektanzahl > objektanzahlgesamt)
        objektanzahl = objektanzahlgesamt;
}

void toteobjekte_entfernen()
{
    if (objektanzahlgesamt <= 1)
        return;
    Beschaeftigt b;
    const int32_t grenze = hoechsteundostufe;
    const TUndomarke *z = undozustaende.data();
    const int32_t entfernt =
        entfernen_mit_nummern([&](int32_t k) { return z[k] == -1 || z[k] >= grenze; });
    if (objektanzahl > objektanzahlgesamt)
        objektanzahl = objektanzahlgesamt;
    if (entfernt == 0 && objektanzahlgesamt + 1 <= objektkapazitaet) {
        auswahlmarken[size_t(objektanzahlgesamt) + 1] = 0;
        teilmarken[size_t(objektanzahlgesamt) + 1] = 0;
    }
}

void rueckgaengig()
{
    if (undostufe > 0) {
        undostufe = int8_t(undostufe - 1);
        schritt_tauschen(undostufe + 1);
    }
    // The deletions of step 1 are freed once step 2 begins: step 1 cannot be undone then.
    if (undostufe == 0 || (undostufe == 1 && hoechsteundostufe > 1))
        undo_schalten(false);
    redo_schalten(true);
}

void wiederherstellen()
{
    if (undostufe < int32_t(hoechsteundostufe)) {
        undostufe = int8_t(undostufe + 1);
        schritt_tauschen(undostufe);
        undo_schalten(true);
    }
    if (undostufe == int32_t(hoechsteundostufe))
        redo_schalten(false);
}

void auswahl_loeschen()
{
    undoschritt_beginnen();
    const TUndomarke geloescht = TUndomarke(-undostufe);
    TUndomarke *z = undozustaende.data();
    TUndomarke *p = undotauschzustaende.data();
    for (int32_t k = 1; k <= objektanzahl; ++k) {
        if (auswahlmarken[size_t(k)] != 0) {
            p[k] = z[k];
            z[k] = geloescht;
            auswahlmarken[size_t(k)] = 0;
        }
    }
    // Groups left empty lose their markers too (one pass: an outer group emptied only by
    // this stays).
    for (int32_t k = 1; k <= objektanzahl; ++k) {
        if (objektarten[size_t(k)] != art_gruppenanfang || !objekt_lebt(k))
            continue;
        int32_t n = k + 1;
        while (n <= objektanzahl && !objekt_lebt(n))
            ++n;
        if (n <= objektanzahl && objektarten[size_t(n)] == art_gruppenende) {
            p[k] = z[k];
            z[k] = geloescht;
            p[n] = z[n];
            z[n] = geloescht;
        }
    }
    zeichnunggeaendert = 1;
}

void aenderung_vorbereiten()
{
    fensterdienste().wartecursor(true);
    bool fehler = false;
    // Repeated edits of tool 119 without Ctrl belong to the step already prepared.
    const bool wiederholung =
        werkzeugcode == wz_auswahl_ziehen && letzteaenderungscode == wz_auswahl_ziehen && strgtaste != 1;
    if (!wiederholung) {
        try {
            if (objektanzahl > 0) {
                undoschritt_beginnen();
                fehler = !kopien_einfuegen();
            }
            if (!fehler) {
                gemerkte_nummern_erneuern();
                letzteaenderungscode = werkzeugcode;
            }
        } catch (const std::bad_alloc &) {
            fehler = true;
        } catch (const std::length_error &) {
            fehler = true;
        }
    }
    fensterdienste().wartecursor(false);
    zeichnunggeaendert = 1;
    if (fehler)
        notsicherung_speichern();
}
