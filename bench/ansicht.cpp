// One wheel step over a drawing of 10^6 lines (or as many as LINIEN in the environment asks
// for): the zoom about the cursor and the full repaint through the back buffer that it causes,
// with the whole sheet in view and zoomed in to 1 % of the sheet. Each iteration is one step;
// the steps go in and out by turns about the surface centre, so that the view stays where it
// is.
#include "kernel/ansicht.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "mainwindow/fenster.h"
#include "mainwindow/startwerte.h"
#include "platform/dienste.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "windowfunctions/anzeigeschalter.h"
#include "windowfunctions/raster.h"
#include "view/zoom.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

// 10^6 lines unless the environment's LINIEN asks for another count (the smaller sizes of the
// figures).
int64_t linienzahl()
{
    bool ok = false;
    const int64_t n = qEnvironmentVariable("LINIEN").toLongLong(&ok);
    return ok && n > 0 && n <= 10000000 ? n : 1000000;
}

TFenster *fenster = nullptr;

// Short lines scattered over an A3 sheet across, in one drawing.
void zeichnung_anlegen()
{
    const int64_t anzahl = linienzahl();
    linienliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    linienstil = 1;
    zeichenstift = 0;
    uint32_t s = 4711;
    auto zufall = [&](double bis) {
        s = s * 1103515245u + 12345u;
        return double((s >> 8) % 1000000u) / 1000000.0 * bis;
    };
    for (int64_t k = 0; k < anzahl; ++k) {
        const double x = blattlinks + zufall(blattbreite), y = blattoben + zufall(blatthoehe);
        linie_anlegen(int32_t(k % 0xFFFFFF), x, y, x + zufall(20) - 10, y + zufall(20) - 10);
        undozustand_setzen(objektanzahl, undostufe);
    }
}

void flaechenmitte()
{
    const QPoint mitte(fenster->Zeichenflaeche->width() / 2, fenster->Zeichenflaeche->height() / 2);
    const QPoint global = fenster->Zeichenflaeche->mapToGlobal(mitte);
    mauszeiger_ersetzen([global] { return TPoint{global.x(), global.y()}; }, [](TPoint) {});
}

// The view: the whole sheet, or a rectangle of a tenth of its width and height at its centre.
void ansicht_setzen(bool ausschnitt)
{
    if (!ausschnitt) {
        gesamtesblattzeigen();
        return;
    }
    const double mx = blattlinks + blattbreite / 2, my = blattoben + blatthoehe / 2;
    ausschnitt_setzen(mx - blattbreite / 20, my - blatthoehe / 20, mx + blattbreite / 20,
                      my + blatthoehe / 20);
}

void zoomschritt_messen(benchmark::State &zustand, bool ausschnitt)
{
    ansicht_setzen(ausschnitt);
    flaechenmitte();
    bool hinein = true;
    for (auto _ : zustand) {
        if (hinein)
            cursorvergroessern(nullptr, zoomschritt);
        else
            cursorverkleinern(nullptr, zoomschritt);
        hinein = !hinein;
    }
    zustand.counters["pixelgroesse"] = pixelgroesse;
    zustand.counters["flaeche_b"] = fenster->Zeichenflaeche->width();
    zustand.counters["flaeche_h"] = fenster->Zeichenflaeche->height();
}

// The same step as the wheel sends it: the application's hook, its 1 ms pause included.
void mausrad_messen(benchmark::State &zustand, bool ausschnitt)
{
    ansicht_setzen(ausschnitt);
    flaechenmitte();
    fenster->findChild<QCheckBox *>(QStringLiteral("Mauszoom"))->setChecked(true);
    fenster->activateWindow();
    for (int i = 0; i < 100 && !fenster->isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    fenster->findChild<QLineEdit *>(QStringLiteral("dummy"))->setFocus();
    uint32_t uhr = 1000000;
    uhr_setzen([&uhr] { return uhr; });
    int richtung = 120;
    const QPointF p(fenster->Zeichenflaeche->width() / 2.0, fenster->Zeichenflaeche->height() / 2.0);
    for (auto _ : zustand) {
        uhr += 10;
        QWheelEvent e(p, fenster->Zeichenflaeche->mapToGlobal(p), QPoint(), QPoint(0, richtung),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fenster->Zeichenflaeche, &e);
        richtung = -richtung;
    }
    uhr_setzen(nullptr);
    zustand.counters["pixelgroesse"] = pixelgroesse;
}

void BM_Zoomschritt_GanzesBlatt(benchmark::State &z) { zoomschritt_messen(z, false); }
void BM_Zoomschritt_EinProzent(benchmark::State &z) { zoomschritt_messen(z, true); }
void BM_Mausrad_GanzesBlatt(benchmark::State &z) { mausrad_messen(z, false); }
void BM_Mausrad_EinProzent(benchmark::State &z) { mausrad_messen(z, true); }

} // namespace

BENCHMARK(BM_Zoomschritt_GanzesBlatt)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Zoomschritt_EinProzent)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Mausrad_GanzesBlatt)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Mausrad_EinProzent)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings the form reads and writes stay in a folder of this run.
    QTemporaryDir ordner;
    qputenv("XDG_CONFIG_HOME", (ordner.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (ordner.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto form = std::make_unique<TFenster>();
    fenster = form.get();
    form->FormCreate();
    form->resize(1920 + 200, 1080 + 300);
    form->show();
    QApplication::processEvents();
    // A surface of 1920 × 1080 pixels.
    form->resize(form->width() + 1920 - form->Zeichenflaeche->width(),
                 form->height() + 1080 - form->Zeichenflaeche->height());
    QApplication::processEvents();
    weltbreite = welthoehe = 10000;
    blattbreite = 420;
    blatthoehe = 297;
    blattlinks = int32_t(5000 - blattbreite / 2);
    blattoben = int32_t(5000 - blatthoehe / 2);
    rasteranzeigen = 0;
    linealanzeigen = 0;
    zeichnung_anlegen();
    std::printf("%lld Linien, Zeichenfläche %d × %d\n", static_cast<long long>(objektanzahl),
                form->Zeichenflaeche->width(), form->Zeichenflaeche->height());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mauszeiger_ersetzen(nullptr, nullptr);
    form.reset();
    return 0;
}
