// libFuzzer target of the packed libraries: any bytes as a container, unpacked into a fresh
// folder. Findings are crashes and sanitizer reports, a hang, a file written outside the
// folder, an existing file changed, and a container deleted although not everything in it
// was written.
#include "exchange/symbolbibliothek.h"
#include "platform/dienste.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    QTemporaryDir wurzel;
    const QString ordner = wurzel.filePath(QStringLiteral("bibliothek"));
    QDir().mkpath(ordner);
    const QString vorhanden = QDir(ordner).filePath(QStringLiteral("vorhanden.kds"));
    {
        QFile f(vorhanden);
        f.open(QIODevice::WriteOnly);
        f.write("alt");
        QFile c(QDir(ordner).filePath(bibliotheksname(0)));
        c.open(QIODevice::WriteOnly);
        c.write(reinterpret_cast<const char *>(daten), qint64(groesse));
    }
    const TAuspackbericht b = bibliothek_auspacken(0, ordner);
    QFile f(vorhanden);
    f.open(QIODevice::ReadOnly);
    if (f.readAll() != "alt") {
        std::fprintf(stderr, "Befund: vorhandene Datei verändert\n");
        std::abort();
    }
    if (b.geloescht && (b.beschaedigt || !b.vorhanden.isEmpty() || !b.abgelehnt.isEmpty())) {
        std::fprintf(stderr, "Befund: Bibliothek trotz Rest gelöscht\n");
        std::abort();
    }
    // Nothing beside the folder.
    const QStringList oben = QDir(wurzel.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (oben != QStringList{QStringLiteral("bibliothek")}) {
        std::fprintf(stderr, "Befund: außerhalb des Ordners geschrieben\n");
        std::abort();
    }
    QDirIterator alle(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (alle.hasNext())
        if (QFileInfo(alle.next()).isDir()) {
            std::fprintf(stderr, "Befund: Unterordner angelegt\n");
            std::abort();
        }
    return 0;
}
