// libFuzzer target of the WMF import: any bytes played by the metafile player into exchange
// records, which are then read into a drawing as the import does. The first byte chooses
// whether the rest is a whole file (0) or records behind valid headers (otherwise).
#include "altformate_fuzzstart.h"

#include "exchange/fremdformate.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "kernel/undo.h"
#include "windowfunctions/dateibefehle.h"

#include <cstdint>

namespace {

void u16(QByteArray &d, uint16_t v)
{
    d.append(char(v & 0xFF));
    d.append(char(v >> 8));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    altformate_fuzzstart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    if (groesse == 0)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(daten + 1), qsizetype(groesse - 1));
    if (daten[0] != 0) {
        QByteArray kopf;
        const uint16_t platzierbar[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 800, 1440, 0, 0};
        uint16_t summe = 0;
        for (const uint16_t w : platzierbar) {
            u16(kopf, w);
            summe ^= w;
        }
        u16(kopf, summe);
        for (const uint16_t w : {1, 9, 0x0300, 0, 0, 16, 0, 0, 0})
            u16(kopf, w);
        bytes.prepend(kopf);
    }
    QString fehler;
    const QByteArray rwa = wmf_zu_rwa(bytes, fehler);
    if (rwa.isEmpty())
        return 0;
    zeichnung_leeren();
    undo_zuruecksetzen();
    undostufe = 1;
    importeinfuegen = 1;
    wmfimportaktiv = 1;
    asciidaten_lesen(rwa, QString());
    wmfimportaktiv = 0;
    importeinfuegen = 0;
    datenstruktur_pruefen();
    return 0;
}
