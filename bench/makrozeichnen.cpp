// Macros that draw: loops making 10^5 lines and 10^5 filled circles in the main window, each
// element drawn at once as it is made, and the run's closing repaint of the whole drawing.
#include "kernel/ansicht.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "macros/makroeditor.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "mainwindow/fenster.h"
#include "platform/dienste.h"
#include "platform/zeichenflaeche.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Points at the window owned by form in main and does not own it.
TFenster *fenster = nullptr;

// Frees the line and arc lists, then resets the kernel. Undo levels, pixel size and the view
// origin are reset too, so every run starts from the same empty drawing and view.
void leere_zeichnung()
{
    linienliste.alle_freigeben();
    bogenliste.alle_freigeben();
    systemkern_init();
    undostufe = 0;
    hoechsteundostufe = 0;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
}

// Only makro_starten is timed, which includes drawing each element as it is made. Clearing the
// drawing and loading the source are left out of the time.
void makro_messen(benchmark::State &zustand, const QString &quelle)
{
    for (auto _ : zustand) {
        zustand.PauseTiming();
        leere_zeichnung();
        Makroeditor->Quelltext->setPlainText(quelle);
        zustand.ResumeTiming();
        makro_starten(true);
        if (makroabbruch != 0)
            zustand.SkipWithError("Lauf abgebrochen");
    }
    // These figures come from the last run, so the item rate is right only if every run makes the
    // same number of elements.
    zustand.counters["Elemente"] = double(objektanzahl);
    zustand.SetItemsProcessed(zustand.iterations() * objektanzahl);
}

void BM_Linien(benchmark::State &z)
{
    // x counts 1 to 399 and wraps to 0, so each zigzag step stays within 400 units of the start.
    makro_messen(z, QStringLiteral("/x 0 DEF 0 0 MOVETO\n"
                                   "100000 {\n"
                                   "  /x x 1 ADD 400 MOD DEF\n"
                                   "  x 10 RLINETO x NEG -10 RLINETO\n"
                                   "}\n"));
}

void BM_GefuellteKreise(benchmark::State &z)
{
    // The parity of x picks the y of the circle's centre: 0 for even x, -200 for odd x.
    makro_messen(z, QStringLiteral("/x 0 DEF 1 SETBORDER 50 SETTRANS\n"
                                   "100000 {\n"
                                   "  /x x 1 ADD 400 MOD DEF\n"
                                   "  x x 2 MOD -200 MUL MOVETO 5 FCIRCLE\n"
                                   "}\n"));
}

} // namespace

// Each run is long, so three fixed runs make the sample.
BENCHMARK(BM_Linien)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GefuellteKreise)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings the program writes go to this run's temporary folder, which is removed at the end.
    QTemporaryDir ordner;
    qputenv("XDG_CONFIG_HOME", (ordner.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (ordner.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    auto form = std::make_unique<TFenster>();
    fenster = form.get();
    form->FormCreate();
    // A fixed window size keeps the painted area the same from one run to the next.
    form->resize(1600, 1000);
    form->show();
    // Pending show and layout events are handled before any timing starts.
    QApplication::processEvents();
    auto editor = std::make_unique<TMakroeditor>(form.get());
    Makroeditor = editor.get();
    editor->spbNewClick();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The editor is a child of the window, so it is destroyed before the window. Resetting form
    // first would delete the editor through its parent, and editor.reset() would then delete it a
    // second time.
    Makroeditor = nullptr;
    editor.reset();
    form.reset();
    return 0;
}
