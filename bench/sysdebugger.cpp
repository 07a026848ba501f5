// One refresh of the store debugger over a drawing of 10^6 elements: the pass over the store
// and the repaint of the list, which makes the lines on screen.
#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "mainwindow/sysdebugger.h"

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

Tsysdebugger *debugger = nullptr;

// Lines in groups of 98 between a group begin and end; every element live.
void zeichnung(int64_t anzahl)
{
    systemkern_init();
    undostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    linienstil = 1;
    for (int64_t k = 0; k < anzahl; ++k) {
        const double x = double(k % 1000) * 10.0, y = double(k / 1000 % 1000) * 10.0;
        switch (k % 100) {
        case 0: gruppenanfang_anlegen(); break;
        case 99: gruppenende_anlegen(); break;
        default: linie_anlegen(0, x + 1, y + 1, x + 9, y + 9); break;
        }
        undozustand_setzen(objektanzahl, undostufe);
    }
}

void BM_Debugger_Aktualisieren(benchmark::State &state)
{
    zeichnung(state.range(0));
    debugger->CheckBox11->setChecked(state.range(1) != 0);
    for (auto _ : state) {
        debugger->FormActivate();
        debugger->Objektliste->viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_Debugger_Aktualisieren)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir ordner;
    qputenv("XDG_CONFIG_HOME", (ordner.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (ordner.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto form = std::make_unique<Tsysdebugger>();
    debugger = form.get();
    form->show();
    QApplication::processEvents();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
