#include "editing/gruppenmarken.h"

#include "editing/auswahl.h"
#include "kernel/integritaet.h"
#include "kernel/objektverwaltung.h"
#include "layers/ebenenmodell.h"

#include <new>

QString neuergruppenname;
QString gruppenendename;

void gruppenanfang_anlegen()
{
    const int32_t platz = gruppenliste.freien_platz_suchen();
    if (platz == 0)
        return;
    std::unique_ptr<tgruppendaten> g;
    try {
        g = std::make_unique<tgruppendaten>();
    } catch (const std::bad_alloc &) {
        notsicherung_speichern();
        return;
    }
    if (objekt_platzieren(art_gruppenanfang, platz) == 0)
        return;
    g->x1 = auswahlminx;
    g->y1 = auswahlminy;
    g->x2 = auswahlmaxx;
    g->y2 = auswahlmaxy;
    g->unterebene = aktiveunterebene;
    g->ebene = aktiveebene;
    g->name = neuergruppenname;
    gruppenliste.eintraege[size_t(platz)] = std::move(g);
}

void gruppenende_anlegen() { objekt_platzieren(art_gruppenende, 0); }
