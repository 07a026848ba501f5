// libFuzzer target of the settings-file engine: any bytes as a file, read through every
// reading call; then one key written and the file read afresh. The written key must read
// back and every other section must read as before. Findings are crashes, sanitizer reports,
// hangs and a broken property (abort).
#include "platform/inidatei.h"
#include "platform/zahlenformat.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QString &dateiname()
{
    static QString name;
    return name;
}

void pruefen(bool bedingung, const char *was)
{
    if (!bedingung) {
        std::fprintf(stderr, "Befund: %s\n", was);
        std::abort();
    }
}

// Every section with its values, in file order.
QStringList alles(TIniFile &ini)
{
    QStringList abschnitte, t;
    ini.ReadSections(abschnitte);
    for (const QString &a : abschnitte) {
        QStringList werte, schluessel;
        ini.ReadSectionValues(a, werte);
        ini.ReadSection(a, schluessel);
        pruefen(werte.size() == schluessel.size(), "Schluessel und Werte");
        for (const QString &k : schluessel) {
            pruefen(ini.ValueExists(a, k), "Schluessel fehlt");
            ini.ReadInteger(a, k, 0);
            ini.ReadFloat(a, k, 0);
        }
        t << QStringLiteral("[") + a + QStringLiteral("]") << werte;
    }
    return t;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    formateinstellungen_zuruecksetzen();
    const char *shm = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    dateiname() = QString::fromLatin1(shm) + QStringLiteral("/korvida-fuzz-%1.ini").arg(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    {
        QFile f(dateiname());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(daten), qint64(groesse));
    }
    QStringList vorher;
    {
        TIniFile ini(dateiname());
        vorher = alles(ini);
        if (!ini.WriteString(QStringLiteral("Fuzz-Abschnitt"), QStringLiteral("Schlüssel"), QStringLiteral("Wert, 1;2")))
            return 0; // a file beyond the limits is never written
    }
    TIniFile ini(dateiname());
    pruefen(ini.ReadString(QStringLiteral("fuzz-abschnitt"), QStringLiteral("SCHLÜSSEL"), QString()) ==
                QStringLiteral("Wert, 1;2"),
            "geschriebener Wert");
    // What the file held before is still there, apart from the one section written.
    QStringList nachher = alles(ini);
    auto ohne = [](QStringList t) {
        QStringList r;
        bool weg = false;
        for (const QString &z : t) {
            if (z.startsWith(QLatin1Char('[')))
                weg = z.compare(QStringLiteral("[Fuzz-Abschnitt]"), Qt::CaseInsensitive) == 0;
            if (!weg)
                r << z;
        }
        return r;
    };
    pruefen(ohne(vorher) == ohne(nachher), "andere Abschnitte veraendert");
    return 0;
}
