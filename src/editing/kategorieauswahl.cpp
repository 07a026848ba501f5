#include "editing/kategorieauswahl.h"

#include "editing/auswahl.h"
#include "render/waehlbarkeit.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/zeichenattribute.h"
#include "view/overlays.h"

#include <QString>

#include <algorithm>

void auswahl_fixieren()
{
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
        if (auswahlmarken[size_t(i)] != 0)
            fixiermarke_setzen(i, 1);
}

void fixierung_aufheben()
{
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
        fixiermarke_setzen(i, 0);
}

namespace {

int16_t stil_von(int32_t i)
{
    int16_t s = 1;
    objektlinienstil(i, s);
    return s;
}

bool flaechenart(TObjektart a)
{
    return a == art_bogen || a == art_polygon || a == art_bezier || a == art_spline;
}

bool hat_schraffur(int32_t i)
{
    QString name;
    schraffurname(i, name);
    return !name.isEmpty();
}

bool ist_transparent(int32_t i)
{
    const TObjektart a = objektart(i);
    if (a == art_bitmap || a == art_flaechenfuellung) {
        const Tbitmapdaten *b = bitmapliste[datensatznummern[size_t(i)]];
        return b && b->transparent == 1;
    }
    if (!flaechenart(a) && a != art_verlauf)
        return false;
    uint8_t t = 0;
    transparenz(i, t);
    return t != 0;
}

// The categories that leave out the wall lines of the wall tools.
bool ohne_mauerlinien(TKategorie k)
{
    return k == TKategorie::flaechen || k == TKategorie::schraffuren ||
           k == TKategorie::transparenzen;
}

int32_t letztes_element() { return std::min(objektanzahl, objektkapazitaet); }

// Walks the live pickable elements 1..objektanzahl, skipping the wall-line groups when asked.
template <class F>
void waehlbare_durchlaufen(bool mauerlinienweg, F &&tun)
{
    TWahldurchlauf lauf;
    const int32_t n = letztes_element();
    bool inmauer = false;
    for (int32_t i = 1; i <= n; ++i) {
        if (!objekt_lebt(i))
            continue;
        if (mauerlinienweg) {
            const TObjektart a = objektart(i);
            if (a == art_gruppenanfang && !inmauer) {
                QString name;
                gruppenname_lesen(i, name);
                inmauer = name == QLatin1String("Mauerlinien");
            } else if (a == art_gruppenende && inmauer) {
                inmauer = false;
                continue;
            }
            if (inmauer)
                continue;
        }
        if (objekt_waehlbar(i, 0) != 1)
            continue;
        tun(i);
    }
}

// The common start of the selecting operations: nothing selected afterwards unless found.
bool auswahl_neu_beginnen()
{
    auswahlvorhanden = 0;
    if (letztes_element() <= 0)
        return false;
    alles_abwaehlen();
    auswahlrahmenloeschen(nullptr);
    return true;
}

void waehlen(int32_t i)
{
    auswahlmarke_setzen(i, 1);
    auswahlvorhanden = 1;
}

} // namespace

bool kategorie_passt(int32_t i, TKategorie k, bool behalten)
{
    const TObjektart a = objektart(i);
    switch (k) {
    case TKategorie::bemassungen: return a == art_bemassung;
    case TKategorie::bitmaps: return a == art_bitmap;
    case TKategorie::fuellungen: return a == art_flaechenfuellung;
    case TKategorie::metafiles: return a == art_metafile;
    case TKategorie::splines: return a == art_bezier || a == art_spline;
    case TKategorie::texte: return a == art_fliesstext;
    case TKategorie::verlaeufe: return a == art_verlauf;
    case TKategorie::transparenzen: return ist_transparent(i);
    case TKategorie::hilfslinien: {
        if (a != art_linie && a != art_bogen)
            return false;
        const int16_t s = stil_von(i);
        return s >= 50 && s <= 70;
    }
    case TKategorie::kreise: {
        if (a != art_bogen)
            return false;
        const int16_t s = stil_von(i);
        return !behalten || s < 50 || s > 70;
    }
    case TKategorie::linien: {
        if (a != art_linie)
            return false;
        const int16_t s = stil_von(i);
        return behalten ? s < 50 || s > 70 : s < 50;
    }
    case TKategorie::flaechen:
    case TKategorie::schraffuren:
    case TKategorie::texturen: {
        if (!flaechenart(a) || stil_von(i) >= 0)
            return false;
        if (k == TKategorie::texturen) {
            int16_t nummer = 0, drehung = 0;
            uint8_t groesse = 0;
            textur(i, nummer, groesse, drehung);
            return nummer != 0;
        }
        return hat_schraffur(i) == (k == TKategorie::schraffuren);
    }
    }
    return false;
}

void kategorie_auswaehlen(TKategorie k)
{
    if (!auswahl_neu_beginnen())
        return;
    waehlbare_durchlaufen(ohne_mauerlinien(k), [&](int32_t i) {
        if (kategorie_passt(i, k, false))
            waehlen(i);
    });
}

void kategorie_abwaehlen(TKategorie k)
{
    if (letztes_element() <= 0)
        return;
    auswahlrahmenloeschen(nullptr);
    waehlbare_durchlaufen(false, [&](int32_t i) {
        if (auswahlmarke(i) != 0 && kategorie_passt(i, k, false))
            auswahlmarke_setzen(i, 0);
    });
}

void kategorie_behalten(TKategorie k)
{
    const int32_t n = letztes_element();
    if (n <= 0)
        return;
    auswahlrahmenloeschen(nullptr);
    for (int32_t i = 1; i <= n; ++i)
        if (auswahlmarke(i) != 0 && !kategorie_passt(i, k, true))
            auswahlmarke_setzen(i, 0);
}

void eigenschaft_auswaehlen(TEigenschaft e)
{
    if (!auswahl_neu_beginnen())
        return;
    waehlbare_durchlaufen(false, [&](int32_t i) {
        const TObjektart a = objektart(i);
        bool passt = false;
        if (e == TEigenschaft::farbe) {
            if (a == art_verlauf || a == art_gruppenanfang || a == art_gruppenende ||
                a == art_bitmap || a == art_metafile || a == art_flaechenfuellung)
                return;
            int32_t farbe = 0;
            objektfarbe(i, farbe);
            passt = farbe == zeichenfarbe;
        } else {
            if (a != art_linie && a != art_bogen && a != art_bezier && a != art_spline)
                return;
            const int16_t s = stil_von(i);
            if (e == TEigenschaft::stift) {
                uint8_t nr = 0;
                stift(i, nr);
                passt = s >= 0 && s <= 49 && nr == zeichenstift;
            } else {
                passt = s == linienstil && ((s >= 0 && s <= 49) || s > 70);
            }
        }
        if (passt)
            waehlen(i);
    });
}

void auswahl_umkehren()
{
    const int32_t n = letztes_element();
    if (n <= 0)
        return;
    auswahlrahmenloeschen(nullptr);
    TWahldurchlauf lauf;
    for (int32_t i = 1; i <= n; ++i) {
        if (!objekt_lebt(i) || objekt_waehlbar(i, 0) != 1)
            continue;
        const TObjektart a = objektart(i);
        if (a == art_gruppenende)
            continue;
        if (a != art_gruppenanfang) {
            auswahlmarke_setzen(i, auswahlmarke(i) != 0 ? 0 : 1);
            auswahlvorhanden = 1;
            continue;
        }
        // The group as one block: every entry up to its matching end.
        int32_t tiefe = 0;
        int32_t j = i;
        for (; j <= n; ++j) {
            if (!objekt_lebt(j))
                continue;
            if (objektart(j) == art_gruppenanfang)
                ++tiefe;
            else if (objektart(j) == art_gruppenende)
                --tiefe;
            auswahlmarke_setzen(j, auswahlmarke(j) != 0 ? 0 : 1);
            auswahlvorhanden = 1;
            if (tiefe == 0)
                break;
        }
        i = j;
    }
}
