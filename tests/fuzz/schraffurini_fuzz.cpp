// libFuzzer target of the old single hatch store ("Schraffur.ini"): any bytes as the settings
// file, one hatch read from it by a name the bytes choose. Findings are crashes, sanitizer
// reports, a hang, and a failed read that changed the definition.
#include "kernel/global.h"
#include "platform/zahlenformat.h"
#include "kernel/schraffur.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    static const QString datei = QDir::tempPath() + QStringLiteral("/korvida-fuzz-schraffur-%1.ini")
                                                        .arg(QCoreApplication::applicationPid());
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(daten), qint64(groesse));
    }
    static const char *const namen[] = {"Windows-Standard 1", "Kreuz", "Beton", "x"};
    TRWSchraffur s;
    s.zuruecksetzen(QStringLiteral("Vorher"));
    s.inipfad_setzen(datei);
    const QByteArray vorher = s.dateiinhalt();
    const QString name = QString::fromLatin1(namen[groesse % 4]);
    if (!s.iniladen(name)) {
        if (s.dateiinhalt() != vorher || s.name != QLatin1String("Vorher")) {
            std::fprintf(stderr, "Befund: ein fehlgeschlagenes Lesen hat die Schraffur verändert\n");
            std::abort();
        }
    } else if (s.name != name) {
        std::fprintf(stderr, "Befund: die Schraffur trägt einen anderen Namen\n");
        std::abort();
    }
    return 0;
}
