// libFuzzer target of the CAD import: any bytes as a DXF file through the reader, the walker
// and the conversion into elements, on a store that the integrity check then looks at.
// Seeds: tests/daten/dxf/*.dxf.
#include "altformate_fuzzstart.h"

#include "exchange/dwg2007.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/einlesezustand.h"
#include "kernel/integritaet.h"
#include "kernel/undo.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>

namespace {
QTemporaryDir *ordner = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    altformate_fuzzstart(argc, argv);
    ordner = new QTemporaryDir;
    // The sheet choice of a drawing with paper spaces is answered at once.
    auto *waechter = new QTimer;
    QObject::connect(waechter, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->accept();
    });
    waechter->start(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString pfad = ordner->filePath(QStringLiteral("f.dxf"));
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(daten), qint64(groesse));
    }
    zeichnung_leeren();
    undo_zuruecksetzen();
    undostufe = 1;
    ebenenmodell_zuruecksetzen();
    pixelgroesse = 1;
    dwg2007dialog().importieren(pfad);
    importlaeuft = 0;
    datenstruktur_pruefen();
    return 0;
}
