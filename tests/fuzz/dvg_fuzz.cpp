// libFuzzer target of the DVG reader: any bytes through the check and the read of a drawing,
// then through the symbol reader over an open drawing (the last byte chooses). Seeds: the
// DVG drawing and symbol the tests build (tests/exchange/altformatbau.h), written by the test
// Altformate.Fuzzsamen into the folder KORVIDA_FUZZSAMEN names.
// Findings are crashes and sanitizer reports, a hang, and a store the integrity check finds
// damaged (the check reports it in a message, which aborts here).
#include "altformate_fuzzstart.h"

#include "editing/auswahl.h"
#include "exchange/altformate.h"
#include "kernel/ebenenmodell.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "kernel/undo.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    altformate_fuzzstart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    zeichnung_leeren();
    undo_zuruecksetzen();
    undostufe = 1;
    ebenennamen[1] = QStringLiteral("Ebene 1");
    unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    aktiveebene = 1;
    aktiveunterebene = 1;
    linie_anlegen(0, 1, 2, 3, 4);
    undozustand_setzen(objektanzahl, undostufe);
    if (groesse > 0 && (daten[groesse - 1] & 1)) {
        dvgsymboldaten_lesen(bytes);
        datenstruktur_pruefen();
    } else if (dvgdaten_lesbar(bytes)) {
        zeichnung_leeren();
        dvgladen(bytes);
        datenstruktur_pruefen();
    }
    return 0;
}
