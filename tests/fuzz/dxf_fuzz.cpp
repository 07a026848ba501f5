// libFuzzer target of the DXF import: any bytes through the DXF reader, the insert walker and
// the conversion into an exchange file, which is then read into a drawing as the import does.
// Seeds: tests/daten/dxf/*.dxf.
#include "altformate_fuzzstart.h"

#include "exchange/fremdformate.h"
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
    QString fehler;
    const QByteArray rwa = dxf_zu_rwa(bytes, fehler);
    if (rwa.isEmpty())
        return 0;
    zeichnung_leeren();
    undo_zuruecksetzen();
    undostufe = 1;
    importeinfuegen = 1;
    dxfimportaktiv = 1;
    asciidaten_lesen(rwa, QString());
    dxfimportaktiv = 0;
    importeinfuegen = 0;
    datenstruktur_pruefen();
    return 0;
}
