// libFuzzer target of the symbol reader: any bytes as a symbol file of every header length,
// as clipboard content (also the program's own exact form), and as the catalogue's preview,
// over an open drawing. Findings are
// crashes and sanitizer reports, a hang, a store the integrity check finds damaged after
// reading, and a damaged file that changed the drawing (reported as an abort).
#include "altformate_fuzzstart.h"

#include "editing/auswahl.h"
#include "files/symboldatei.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/dienste.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    altformate_fuzzstart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    if (groesse == 0)
        return 0;
    // The first byte chooses the header length (14 or 16) and the exact clipboard form; the
    // rest is the file.
    const int kopf = (daten[0] & 1) ? 16 : 14;
    const TZweitzahl form = (daten[0] & 2) ? TZweitzahl::immer : TZweitzahl::nie;
    const QByteArray bytes(reinterpret_cast<const char *>(daten + 1), qsizetype(groesse - 1));
    symbolvorschau_lesen(bytes);
    zeichnung_leeren();
    undo_zuruecksetzen();
    undostufe = 1;
    ebenennamen[1] = QStringLiteral("Ebene 1");
    unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    aktiveebene = 1;
    aktiveunterebene = 1;
    linie_anlegen(0, 1, 2, 3, 4);
    undozustand_setzen(objektanzahl, undostufe);
    const bool lesbar = symboldaten_lesbar(bytes, kopf, form);
    const bool gelesen = symboldaten_lesen(bytes, kopf, form);
    if (lesbar != gelesen || (!gelesen && (objektanzahl != 1 || undostufe != 1))) {
        std::fprintf(stderr, "Befund: ein unlesbares Symbol hat die Zeichnung verändert\n");
        std::abort();
    }
    datenstruktur_pruefen();
    if (gelesen) {
        // What was read is written again and read back.
        QByteArray genau;
        const QByteArray neu = symboldaten_erzeugen(nullptr, nullptr, &genau);
        if (!symboldaten_lesbar(neu, 14) || !symboldaten_lesbar(genau, 14, TZweitzahl::immer)) {
            std::fprintf(stderr, "Befund: geschriebenes Symbol unlesbar\n");
            std::abort();
        }
    }
    return 0;
}
