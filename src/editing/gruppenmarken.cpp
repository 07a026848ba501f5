#include "editing/gruppenmarken.h"

#include "editing/auswahl.h"
#include "render/waehlbarkeit.h"
#include "kernel/fensterdienste.h"
#include "kernel/objektzugriff.h"
#include "kernel/ebenenmodell.h"
#include "kernel/integritaet.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"

#include <algorithm>

void gruppenausdehnung_aktualisieren(int32_t i)
{
    if (i < 1 || i > objektanzahlgesamt)
        return;
    gruppenausdehnungaktiv = 1;
    std::copy(auswahlmarken.begin() + 1, auswahlmarken.begin() + objektanzahlgesamt + 1,
              gruppenauswahlkopie.begin() + 1);
    alles_abwaehlen();

    int32_t tiefe = 1;
    int32_t k = i;
    while (k > 1 && tiefe != 0) {
        --k;
        const bool lebt = objekt_lebt(k);
        const TObjektart art = objektarten[size_t(k)];
        if (lebt && art == art_gruppenanfang)
            --tiefe;
        else if (lebt && art == art_gruppenende)
            ++tiefe;
        else if (lebt)
            auswahlmarken[size_t(k)] = 1;
        if (gruppenendebenannt == 1)
            auswahlmarken[size_t(k)] = 1;
    }

    ++zeichenzaehler;
    auswahl_aktualisieren();

    if (gruppenendebenannt == 0 && tiefe == 0 && objektarten[size_t(k)] == art_gruppenanfang) {
        if (tgruppendaten *g = gruppenliste[datensatznummern[size_t(k)]]) {
            g->x1 = auswahlminx;
            g->y1 = auswahlminy;
            g->x2 = auswahlmaxx;
            g->y2 = auswahlmaxy;
        }
        std::copy(gruppenauswahlkopie.begin() + 1,
                  gruppenauswahlkopie.begin() + objektanzahlgesamt + 1, auswahlmarken.begin() + 1);
    }
    gruppenausdehnungaktiv = 0;
    gruppenendebenannt = 0;
}
void TGruppenrahmenstapel::anfang(int32_t i)
{
    // Empty extents as the selection's: an empty group keeps them.
    offen_.push_back(TOffen{i, 1e9, 1e9, -1e9, -1e9});
}

void TGruppenrahmenstapel::element(int32_t i)
{
    if (offen_.empty())
        return;
    const double alt[4] = {auswahlminx, auswahlminy, auswahlmaxx, auswahlmaxy};
    objektgrenzen_berechnen(i);
    TOffen &o = offen_.back();
    o.minx = std::min(o.minx, auswahlminx);
    o.miny = std::min(o.miny, auswahlminy);
    o.maxx = std::max(o.maxx, auswahlmaxx);
    o.maxy = std::max(o.maxy, auswahlmaxy);
    auswahlminx = alt[0];
    auswahlminy = alt[1];
    auswahlmaxx = alt[2];
    auswahlmaxy = alt[3];
}

void TGruppenrahmenstapel::aufnehmen(int32_t i)
{
    const TObjektart art = objektarten[size_t(i)];
    if (art == art_gruppenanfang)
        anfang(i);
    else if (art == art_gruppenende)
        ende();
    else
        element(i);
}

bool TGruppenrahmenstapel::ende(bool speichern)
{
    if (offen_.empty())
        return false;
    const TOffen o = offen_.back();
    offen_.pop_back();
    if (speichern && o.anfang >= 1 && o.anfang <= objektanzahlgesamt &&
        objektarten[size_t(o.anfang)] == art_gruppenanfang)
        if (tgruppendaten *g = gruppenliste[datensatznummern[size_t(o.anfang)]]) {
            g->x1 = o.minx;
            g->y1 = o.miny;
            g->x2 = o.maxx;
            g->y2 = o.maxy;
        }
    if (!offen_.empty()) {
        TOffen &aussen = offen_.back();
        aussen.minx = std::min(aussen.minx, o.minx);
        aussen.miny = std::min(aussen.miny, o.miny);
        aussen.maxx = std::max(aussen.maxx, o.maxx);
        aussen.maxy = std::max(aussen.maxy, o.maxy);
    }
    return true;
}

void gruppe_auswaehlen(const QString &name)
{
    if (objektanzahl == 0)
        return;
    alles_abwaehlen();
    fensterdienste().rahmenloeschen();
    const QString gesucht = name.trimmed();
    int32_t tiefe = 0;
    bool markieren = false;
    for (int32_t k = 1; k <= objektanzahl; ++k) {
        const TObjektart a = objektarten[size_t(k)];
        if (a == art_gruppenanfang) {
            if (tiefe == 0) {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                gruppenrahmen(k, x1, y1, x2, y2);
                if (objektgruppenname.trimmed() == gesucht && objekt_waehlbar(k, tiefe) == 1)
                    markieren = true;
            }
            ++tiefe;
        }
        if (markieren)
            auswahlmarken[size_t(k)] = 1;
        if (a == art_gruppenende) {
            --tiefe;
            if (tiefe == 0)
                markieren = false;
        }
    }
}

void letztesobjekt_auswaehlen()
{
    if (objektanzahl == 0)
        return;
    alles_abwaehlen();
    fensterdienste().rahmenloeschen();
    auswahlmarke_setzen(objektanzahl, 1);
    if (objektarten[size_t(objektanzahl)] == art_gruppenende) {
        int32_t anfang = 0;
        gruppe_ermitteln(objektanzahl, 1, anfang, 1);
    }
}
