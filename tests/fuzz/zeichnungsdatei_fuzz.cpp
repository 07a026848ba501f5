// libFuzzer target of the drawing reader: any bytes through the check and the recovering read
// into the store, over an open drawing. Seeds: the reference drawings in tests/daten.
// Findings are crashes and sanitizer reports, a hang, and a store the integrity check finds
// damaged after reading (the check reports it in a message, which aborts here).
#include "editing/auswahl.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"
#include "kernel/schraffurordner.h"

#include <QApplication>
#include <QDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    meldungshaken_setzen([](const TMeldung &m) {
        if (m.text.contains(QStringLiteral("Datenstruktur")) || m.text.contains(QStringLiteral("Gruppenstruktur"))) {
            std::fprintf(stderr, "Befund: %s\n", qPrintable(m.text));
            std::abort();
        }
        return int(mrOk);
    });
    // Hatch definitions a file carries are written to a folder of the run's own.
    static const QString ordner = QDir::tempPath() + QStringLiteral("/korvida-fuzz-schraffuren");
    QDir(ordner).removeRecursively();
    schraffurpfad = ordner;
    zeichnungsschraffurverzeichnis = ordner;
    systemkern_init();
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
    // An open drawing of one element: loading replaces it, merging adds to it.
    linie_anlegen(0, 1, 2, 3, 4);
    undozustand_setzen(objektanzahl, undostufe);
    zuladen = groesse > 0 && (daten[groesse - 1] & 1) ? 1 : 0;
    if (zeichnungsdaten_lesbar(bytes)) {
        zeichnungsdaten_lesen(bytes);
        datenstruktur_pruefen();
    }
    zuladen = 0;
    return 0;
}
