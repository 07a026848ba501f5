// The program at rest: started as the program entry starts it, shown, a drawing of
// KORVIDA_LEERLAUF_OBJEKTE lines (10^5 unless set) drawn on the sheet, and then left alone
// for a while (30 s unless KORVIDA_LEERLAUF_SEKUNDEN says otherwise). Reported are the
// process's CPU time over that while (from /proc/self/stat, user and system time of all
// threads) as a share of one core, how often a second the main thread was woken (voluntary
// context switches) and how many timer events it had, and how often the drawing surface, the
// rulers and any widget at all were painted; the widgets painted most and the objects timers
// woke most are listed on standard error.
// Run it under a display server, as a user would (bench/leerlauf.sh does):
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench_leerlauf
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "mainwindow/fenster.h"
#include "mainwindow/formulare.h"
#include "mainwindow/programmstart.h"
#include "platform/zahlenformat.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Counts the paint events of the surface, of the two rulers and of every widget.
class TMalzaehler : public QObject {
public:
    int64_t flaeche = 0, lineale = 0, alle = 0, wecker = 0;
    QHash<QString, int64_t> je_name, wecker_je_name;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Timer) {
            ++wecker;
            ++wecker_je_name[name_von(objekt)];
        }
        if (ereignis->type() == QEvent::Paint) {
            ++alle;
            const QString name = objekt->objectName();
            ++je_name[name_von(objekt)];
            if (name == QLatin1String("Zeichenflaeche"))
                ++flaeche;
            else if (name == QLatin1String("Linealoben") || name == QLatin1String("Lineallinks"))
                ++lineale;
        }
        return false;
    }

    // The object's name, else its class, with its parent's for nameless helpers (a line
    // edit's caret blinks in a child of its own).
    static QString name_von(const QObject *objekt)
    {
        const QString name = objekt->objectName();
        if (!name.isEmpty())
            return name;
        QString text = QString::fromLatin1(objekt->metaObject()->className());
        if (const QObject *eltern = objekt->parent())
            text += QStringLiteral(" in ") +
                    (eltern->objectName().isEmpty() ? QString::fromLatin1(eltern->metaObject()->className())
                                                    : eltern->objectName());
        return text;
    }
};

// The entries of a count, most first, at most ten, on standard error.
void auflisten(const char *titel, const QHash<QString, int64_t> &zaehlung)
{
    QList<std::pair<int64_t, QString>> liste;
    for (auto it = zaehlung.cbegin(); it != zaehlung.cend(); ++it)
        liste.append({it.value(), it.key()});
    std::sort(liste.begin(), liste.end(), std::greater<>());
    std::fprintf(stderr, "%s\n", titel);
    for (qsizetype k = 0; k < std::min<qsizetype>(liste.size(), 10); ++k)
        std::fprintf(stderr, "%8lld  %s\n", static_cast<long long>(liste[k].first), qPrintable(liste[k].second));
}

// User and system CPU time of the whole process, in clock ticks.
int64_t prozesszeit()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray zeile = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> felder = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
    if (felder.size() < 13)
        return 0;
    return felder[11].toLongLong() + felder[12].toLongLong();
}

// How often the main thread has gone to sleep and been woken (voluntary context switches).
int64_t aufwachen()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &zeile : status.readAll().split('\n'))
        if (zeile.startsWith("voluntary_ctxt_switches:"))
            return zeile.mid(zeile.indexOf(':') + 1).trimmed().toLongLong();
    return 0;
}

void BM_Leerlauf(benchmark::State &state)
{
    const int sekunden = qEnvironmentVariableIsSet("KORVIDA_LEERLAUF_SEKUNDEN")
                             ? qEnvironmentVariableIntValue("KORVIDA_LEERLAUF_SEKUNDEN")
                             : 30;
    TMalzaehler zaehler;
    for (auto _ : state) {
        qApp->installEventFilter(&zaehler);
        const int64_t vorher = prozesszeit();
        const int64_t geweckt = aufwachen();
        QEventLoop schleife;
        QTimer::singleShot(sekunden * 1000, &schleife, &QEventLoop::quit);
        schleife.exec();
        const int64_t nachher = prozesszeit();
        state.counters["aufwachen_je_s"] = double(aufwachen() - geweckt) / double(sekunden);
        qApp->removeEventFilter(&zaehler);
        const double cpu = double(nachher - vorher) / double(sysconf(_SC_CLK_TCK));
        state.SetIterationTime(sekunden);
        state.counters["cpu_s"] = cpu;
        state.counters["kern_prozent"] = 100.0 * cpu / sekunden;
    }
    state.counters["wecker_je_s"] = double(zaehler.wecker) / double(sekunden);
    state.counters["flaeche_gemalt"] = double(zaehler.flaeche);
    state.counters["lineale_gemalt"] = double(zaehler.lineale);
    state.counters["widgets_gemalt"] = double(zaehler.alle);
    auflisten("Gemalt:", zaehler.je_name);
    auflisten("Timer-Ereignisse:", zaehler.wecker_je_name);
}

} // namespace

BENCHMARK(BM_Leerlauf)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings the program reads and writes stay in a folder of this run.
    QTemporaryDir ordner;
    qputenv("XDG_CONFIG_HOME", (ordner.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (ordner.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvida"));
    benchmark::Initialize(&argc, argv);
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    befehlszeile_setzen(QStringList{QStringLiteral("korvida")});
    auto fenster = std::make_unique<TFenster>();
    fenster->FormCreate();
    formulare_anlegen();
    fenster->show();
    // Start-up settles (first activation, first picture) before the quiet time is measured.
    QEventLoop anlauf;
    QTimer::singleShot(3000, &anlauf, &QEventLoop::quit);
    anlauf.exec();
    // The drawing: random lines of 0.5 to 15 mm (one in ten up to 300 mm) on the sheet, on
    // the active layer, then the whole of it on the screen.
    const int64_t objekte = qEnvironmentVariableIsSet("KORVIDA_LEERLAUF_OBJEKTE")
                                ? qEnvironmentVariable("KORVIDA_LEERLAUF_OBJEKTE").toLongLong()
                                : 100000;
    if (objekte > 0) {
        undoschritt_beginnen();
        const double ps = pixelgroesse > 0 ? pixelgroesse : 1;
        uint64_t s = 0x9E3779B97F4A7C15ull;
        auto zahl = [&s](double a, double b) {
            s = s * 6364136223846793005ull + 1442695040888963407ull;
            return a + (b - a) * (double(s >> 33) / 2147483648.0);
        };
        for (int64_t k = 0; k < objekte; ++k) {
            const double x = blattlinks + zahl(0, blattbreite), y = blattoben + zahl(0, blatthoehe);
            const double l = zahl(0, 1) < 0.1 ? zahl(20, 300) : zahl(0.5, 15);
            const double w = zahl(0, 6.283185307179586);
            // The creators take view pixels.
            linie_anlegen(0, (x - ansichtlinks) / ps, (y - ansichtoben) / ps,
                          (x + l * std::cos(w) - ansichtlinks) / ps, (y + l * std::sin(w) - ansichtoben) / ps);
            undozustand_setzen(objektanzahl, undostufe);
            undotauschzustand_setzen(objektanzahl, 0);
        }
        zeichnunggeaendert = 1;
        fenster->GesamtesBlatt1Click(nullptr);
    }
    std::fprintf(stderr, "%lld Elemente\n", static_cast<long long>(objektanzahl));
    QEventLoop ruhe;
    QTimer::singleShot(3000, &ruhe, &QEventLoop::quit);
    ruhe.exec();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fenster.reset();
    return 0;
}
