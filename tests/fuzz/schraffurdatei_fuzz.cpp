// libFuzzer target of the hatch-definition reader: any bytes as a ".KSC" file, read into a
// definition that holds other values, then the definition drawn into a small area, as the
// renderer would draw a hatch that came with a drawing. Findings are crashes, sanitizer
// reports, a hang (no family may sweep without end), and a failed read that changed the
// definition.
#include "kernel/ansicht.h"
#include "kernel/global.h"
#include "kernel/punktliste.h"
#include "platform/canvas.h"
#include "platform/zahlenformat.h"
#include "kernel/schraffur.h"
#include "render/schraffurzeichnen.h"
#include "render/renderer.h"
#include "view/linienstile.h"

#include <QApplication>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    linienstile_init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    TRWSchraffur s;
    s.zuruecksetzen(QStringLiteral("Vorher"));
    s.muster[2].linien[1] = {1, 3.5, 4, 2};
    const QByteArray vorher = s.dateiinhalt();
    if (!s.dateiinhalt_lesen(bytes)) {
        if (s.dateiinhalt() != vorher || s.name != QLatin1String("Vorher")) {
            std::fprintf(stderr, "Befund: ein fehlgeschlagenes Lesen hat die Schraffur verändert\n");
            std::abort();
        }
        return 0;
    }
    // What was read is written back the same way.
    TRWSchraffur zurueck;
    if (!zurueck.dateiinhalt_lesen(s.dateiinhalt()) || zurueck.dateiinhalt() != s.dateiinhalt()) {
        std::fprintf(stderr, "Befund: geschrieben und gelesen ergibt eine andere Schraffur\n");
        std::abort();
    }
    static QImage bild(64, 48, QImage::Format_RGB32);
    static TCanvas canvas(&bild);
    schraffurvorschaubreite = 64;
    schraffurvorschauhoehe = 48;
    schraffurteiler = 0.5;
    elementmassstab = groesse % 3 == 0 ? 0 : 1.0 / double(groesse % 7 + 1);
    zeichnungsmassstab = 100;
    const double x[6] = {2, 60, 40, 30, 5, 2}, y[6] = {3, 8, 45, 20, 40, 3};
    punktliste_platz(6);
    for (size_t k = 0; k < 6; ++k) {
        punktlistex[k] = x[k];
        punktlistey[k] = y[k];
    }
    schraffur_zeichnen(canvas, s, 2, 3, 60, 45, 6, clBlack);
    return 0;
}
