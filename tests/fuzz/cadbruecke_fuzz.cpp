// libFuzzer target of the CAD import: the first byte picks the format (DXF, HP-GL, SVG, CGM),
// the rest goes as a file of that kind through the reader, the walker and the conversion into
// elements, on a store that the integrity check then looks at.
// Seeds: files of tests/daten/dxf and the plot fixtures, each behind its format's byte.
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
    if (groesse < 1)
        return 0;
    static const char *const endungen[] = {"f.dxf", "f.plt", "f.svg", "f.cgm"};
    const QString pfad = ordner->filePath(QLatin1String(endungen[daten[0] % 4]));
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(daten) + 1, qint64(groesse - 1));
    }
    zeichnung_leeren();
    undo_zuruecksetzen();
    undostufe = 1;
    ebenenmodell_zuruecksetzen();
    pixelgroesse = 1;
    dwg2007dialog().importieren(pfad);
    importlaeuft = 0;
    datenstruktur_pruefen();
    QFile::remove(pfad);
    return 0;
}
