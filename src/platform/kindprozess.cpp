#include "platform/kindprozess.h"

#include "platform/rohrschreiben.h"

#include <QElapsedTimer>
#include <QProcess>

#include <optional>

#include <sys/resource.h>

namespace {

// Keeps at most grenze bytes in ziel; what comes beyond is read and dropped.
void anhaengen(QByteArray &ziel, const QByteArray &neu, int64_t grenze)
{
    const int64_t platz = grenze - ziel.size();
    if (platz > 0)
        ziel.append(neu.constData(), qsizetype(std::min<int64_t>(platz, neu.size())));
}

} // namespace

TKindergebnis kind_ausfuehren(const QString &programm, const QStringList &argumente,
                              const QByteArray &eingabe, const TKindgrenzen &grenzen)
{
    TKindergebnis r;
    // Outlives the process object, which writes the input while it is waited for.
    std::optional<TRohrschutz> schutz;
    QProcess p;
    p.setProgram(programm);
    p.setArguments(argumente);
    const rlim_t adressraum = rlim_t(std::max<int64_t>(grenzen.adressraum, 0));
    const rlim_t cpu = rlim_t(std::max(grenzen.cpusekunden, 0));
    // Runs in the forked child before exec: only async-signal-safe calls.
    p.setChildProcessModifier([adressraum, cpu] {
        if (adressraum > 0) {
            const rlimit a{adressraum, adressraum};
            setrlimit(RLIMIT_AS, &a);
        }
        if (cpu > 0) {
            // SIGXCPU at the limit, SIGKILL a second later should it be caught.
            const rlimit c{cpu, cpu + 1};
            setrlimit(RLIMIT_CPU, &c);
        }
    });
    QElapsedTimer uhr;
    uhr.start();
    const int64_t wand = int64_t(std::max(grenzen.wandsekunden, 1)) * 1000;
    p.start(QIODevice::ReadWrite);
    if (!p.waitForStarted(int(std::min<int64_t>(wand, 30000)))) {
        r.ende = TKindende::nichtgestartet;
        r.fehlerausgabe = p.errorString().toUtf8();
        return r;
    }
    // A child that ends without reading all its input must not end the program: Qt ignores
    // SIGPIPE only once per process, and anything may have set it back since. The child
    // started without this, so its own writes keep the usual signal.
    schutz.emplace();
    p.write(eingabe);
    p.closeWriteChannel();

    auto sammeln = [&] {
        const QByteArray a = p.readAllStandardOutput();
        if (r.ausgabe.size() + a.size() > grenzen.ausgabe)
            return false;
        r.ausgabe.append(a);
        anhaengen(r.fehlerausgabe, p.readAllStandardError(), grenzen.fehlerausgabe);
        return true;
    };
    auto beenden = [&](TKindende ende) {
        p.kill();
        p.waitForFinished(10000);
        r.ende = ende;
        r.ausgabe.clear();
        return r;
    };
    // Waiting for the end drains both pipes into the process's buffers; short slices keep the
    // output cap and the clock close.
    for (;;) {
        const bool fertig = p.waitForFinished(20);
        if (!sammeln())
            return beenden(TKindende::ausgabezugross);
        if (fertig || p.state() == QProcess::NotRunning)
            break;
        if (uhr.elapsed() > wand)
            return beenden(TKindende::zeitueberschritten);
    }
    if (!sammeln())
        return beenden(TKindende::ausgabezugross);
    if (p.exitStatus() == QProcess::CrashExit) {
        r.ende = TKindende::abgestuerzt;
        r.ausgabe.clear();
        return r;
    }
    r.ende = TKindende::beendet;
    r.exitcode = p.exitCode();
    return r;
}
