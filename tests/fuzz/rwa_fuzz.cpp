// libFuzzer target of the exchange file reader: any bytes read in plain mode and merged into a
// drawing, then written back. Findings are crashes and sanitizer reports, a hang, and a store
// the integrity check finds damaged.
#include "altformate_fuzzstart.h"

#include "exchange/fremdformate.h"
#include "exchange/rwa.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "kernel/undo.h"
#include "windowfunctions/dateibefehle.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    altformate_fuzzstart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    TRwaDatei d;
    QString buchstabe;
    if (rwa_lesen(bytes, groesse % 2 == 0, d, buchstabe) == TRwaErgebnis::gelesen) {
        TRwaDatei zurueck;
        rwa_lesen(rwa_text(d), false, zurueck, buchstabe);
    }
    for (const uint8_t einfuegen : {0, 1}) {
        zeichnung_leeren();
        undo_zuruecksetzen();
        undostufe = 1;
        importeinfuegen = einfuegen;
        asciidaten_lesen(bytes, QString());
        importeinfuegen = 0;
        datenstruktur_pruefen();
    }
    return 0;
}
