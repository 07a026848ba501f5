// libFuzzer target of the drawing reader: the check pass on any bytes, and the full read into
// the store for bytes the check accepts.
#include "files/zeichnungsdatei.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "editing/auswahl.h"
#include "layers/ebenenmodell.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    systemkern_init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    zuladen = 0;
    ebenennamen[1] = QStringLiteral("Ebene 1");
    zeichnungsdaten_lesen(bytes);
    zeichnung_leeren();
    return 0;
}
