/*
 * Makes a second bitmap or area-fill element from an existing one. The new record takes the
 * source's corners, colour, flags and layers, and gets its own copy of the picture and mask bytes.
 * It is then placed as a new element of the same kind.
 */
#include "kernel/objektkopieren.h"

#include "kernel/integritaet.h"
#include "kernel/objektverwaltung.h"
#include "platform/dienste.h"

#include <new>

void objekt_kopieren(int32_t i)
{
    if (i < 1 || i > objektanzahlgesamt)
        return;
    const TObjektart art = objektarten[size_t(i)];
    if (art != art_bitmap && art != art_flaechenfuellung)
        return;
    const Tbitmapdaten *quelle = bitmapliste[datensatznummern[size_t(i)]];
    if (!quelle)
        return;
    try {
        auto kopie = std::make_unique<Tbitmapdaten>();
        kopie->x1 = quelle->x1;
        kopie->y1 = quelle->y1;
        kopie->x2 = quelle->x2;
        kopie->y2 = quelle->y2;
        kopie->x3 = quelle->x3;
        kopie->y3 = quelle->y3;
        kopie->farbe = quelle->farbe;
        kopie->maskevorhanden = quelle->maskevorhanden;
        kopie->unterebene = quelle->unterebene;
        kopie->ebene = quelle->ebene;
        kopie->transparent = quelle->transparent;
        // Own bytes, so that changing the copy's picture leaves the source alone.
        kopie->bilddaten = QByteArray(quelle->bilddaten.constData(), quelle->bilddaten.size());
        kopie->maske = QByteArray(quelle->maske.constData(), quelle->maske.size());
        // The decoded picture is not carried over, so the copy decodes its picture again from its
        // own bytes.
        kopie->bildcachegueltig = 0;

        const int32_t platz = bitmapliste.freien_platz_suchen();
        if (platz == 0)
            return;
        // The element is placed before its record goes in. If placing fails, the slot found stays
        // free, and the unplaced copy is simply dropped.
        if (objekt_platzieren(art, platz) == 0)
            return;
        bitmapliste.einsetzen(platz, std::move(kopie));
    } catch (const std::bad_alloc &) {
        MessageDlg(QStringLiteral("Ein Fehler ist aufgetreten"), mtConfirmation, mbYes, 0);
    }
}
