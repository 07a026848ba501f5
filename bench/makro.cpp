// The macro interpreter and compiler: 10^6 loop rounds with arithmetic, a condition with
// both branches and a subroutine call; compiling a source of 65535 lines; defining and
// reading 10^4 variables.
#include "macros/makrocompiler.h"
#include "macros/makrodaten.h"
#include "macros/makroeditor.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace {

// Runs a macro the way the editor does: the source goes into the editor's text widget, then the
// interpreter starts. Makroeditor must already exist, which main sees to before any benchmark
// runs.
void lauf(const QString &quelle)
{
    Makroeditor->Quelltext->setPlainText(quelle);
    makro_starten(true);
}

void BM_Schleife(benchmark::State &state)
{
    // %1 takes the round count from the argument (1000000 here). Each round advances i, adds to s,
    // takes one branch or the other by the parity of i, and calls zaehlen, which only returns.
    const QString quelle = QStringLiteral(
        "/i 0 DEF /s 0 DEF\n"
        "%1 {\n"
        "  /i i 1 ADD DEF\n"
        "  /s s i 3 MUL 7 MOD ADD DEF\n"
        "  i 2 MOD 0 EQ IF gerade POP ELSE ungerade POP ENDIF\n"
        "  zaehlen CALL\n"
        "}\n"
        "#\n"
        "zaehlen#\n"
        "RETURN\n").arg(state.range(0));
    for (auto _ : state) {
        lauf(quelle);
        // A nonzero makroabbruch means the run stopped early, so its time is reported as an error,
        // not as a result.
        if (makroabbruch != 0)
            state.SkipWithError("Lauf abgebrochen");
    }
    // One item is one loop round, so the rate reads as rounds per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Schleife)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Compilieren(benchmark::State &state)
{
    QStringList zeilen;
    // The lines alternate between an addition and a text literal with a comment: 32767 of the
    // first and 32768 of the second.
    for (int i = 0; i < 65535; ++i)
        zeilen.append(i % 2 ? QStringLiteral("1 2 ADD") : QStringLiteral("(Text) % Kommentar"));
    for (auto _ : state)
        benchmark::DoNotOptimize(quelltext_compilieren(zeilen));
    state.SetItemsProcessed(state.iterations() * zeilen.size());
}
BENCHMARK(BM_Compilieren)->Unit(benchmark::kMillisecond);

void BM_Variablen(benchmark::State &state)
{
    // The first line defines v[0] to v[n-1]; the second reads each one back and drops it.
    const QString quelle = QStringLiteral(
        "/i 0 DEF %1 { v[i] i DEF /i i INC DEF }\n"
        "/i 0 DEF %1 { v[i] POP /i i INC DEF }\n").arg(state.range(0));
    for (auto _ : state)
        lauf(quelle);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Variablen)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    formateinstellungen_zuruecksetzen();
    // Every message is answered with mrOk, so no dialog waits for a user during a run.
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    Makroeditor = new TMakroeditor;
    Makroeditor->spbNewClick();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
