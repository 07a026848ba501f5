// libFuzzer target of the macro language: the bytes run once as source typed into the editor
// and once as a compiled macro file, each with a step limit. Message boxes and file dialogs
// are answered, the question dialog closed, program starts and the desktop opener recorded
// (nothing starts), files live in a temporary macro folder.
#include "kernel/ebenenmodell.h"
#include "kernel/objektverwaltung.h"
#include "kernel/werkzeug.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makroeditor.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "platform/ansi.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/prozesse.h"
#include "platform/shelloeffner.h"
#include "platform/tastenzustand.h"
#include "platform/zahlenformat.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstddef>
#include <cstdint>

namespace {

// Records a start and starts nothing; the "process" has ended at once.
class TKeinStart : public TProzessdienst {
public:
    int64_t starten(const QString &, const QStringList &) override { return 4711; }
    bool laeuft(int64_t) override { return false; }
};

QTemporaryDir *ordner = nullptr;
TKeinStart keinstart;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "makro_fuzz";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    formateinstellungen_zuruecksetzen();
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    dateidialoghaken_setzen([](const TDateianfrage &) { return TDateiantwort{}; });
    prozessdienst_setzen(&keinstart);
    shelloeffner_setzen([](const QUrl &) { return true; });
    tastenzustand_ersetzen([](int) { return false; });
    ordner = new QTemporaryDir;
    Makroeditor = new TMakroeditor;
    Makroeditor->spbNewClick();
    // The question dialog closes as soon as it shows.
    auto *schliesser = new QTimer;
    QObject::connect(schliesser, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    schliesser->start(0);
    makroschrittgrenze = 20000;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    // Every input starts with an empty drawing; a run left waiting for a pick ends as when
    // the user chooses another tool.
    const auto aufraeumen = [] {
        werkzeugcode = 100;
        makro_pick_verlassen();
    };
    kern_zuruecksetzen();
    ebenenmodell_zuruecksetzen();
    makropfad = ordner->path() + QLatin1Char('/');
    Makroeditor->Quelltext->setPlainText(ansi_zu_text(bytes));
    makro_starten(true);
    aufraeumen();
    const QString datei = ordner->filePath(QStringLiteral("eingabe.mak"));
    QFile f(datei);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
        f.close();
        makrodatei_ausfuehren(datei, true);
        aufraeumen();
    }
    return 0;
}
