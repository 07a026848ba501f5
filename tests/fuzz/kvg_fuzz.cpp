// libFuzzer target of the KVG reader: any bytes through the check and the read of a drawing.
// Seeds: the KVG file the tests build (tests/exchange/altformatbau.h), written by the test
// Altformate.Fuzzsamen into the folder KORVIDA_FUZZSAMEN names. Findings are crashes and sanitizer reports, a hang, and a store the
// integrity check finds damaged (the check reports it in a message, which aborts here).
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
    if (kvgdaten_lesbar(bytes, QString())) {
        kvgladen(bytes, QString());
        datenstruktur_pruefen();
    }
    return 0;
}
