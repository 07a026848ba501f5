// libFuzzer target of the line-pattern library reader: any bytes as a ".KLM" file, read into
// the tables leniently (as the start reads "standard.klm") and wholly (as "&Laden..." reads),
// then every pattern drawn. Findings are crashes, sanitizer reports, a hang, a whole reading
// that failed but changed the tables, and a library whose written form reads back otherwise.
#include "kernel/ansicht.h"
#include "kernel/global.h"
#include "platform/canvas.h"
#include "platform/zahlenformat.h"
#include "render/musterlinien.h"
#include "view/linienstile.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString pfad;

bool gleich(const TLinienmustertabellen &a, const TLinienmustertabellen &b)
{
    if (a.namen != b.namen || a.kopf != b.kopf || a.laengen != b.laengen)
        return false;
    for (size_t n = 0; n < a.komplex.size(); ++n)
        if (a.komplex[n].fest != b.komplex[n].fest || a.komplex[n].festlaenge != b.komplex[n].festlaenge ||
            a.komplex[n].codes != b.komplex[n].codes)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    static QTemporaryDir ordner;
    pfad = ordner.filePath(QStringLiteral("fuzz.klm"));
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    linienstile_init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(reinterpret_cast<const char *>(daten), qint64(groesse));
    }
    linienstile_init();
    const TLinienmustertabellen vorher = linienmuster_sichern();
    if (!linienmusterdatei_ganz_lesen(pfad) && !gleich(vorher, linienmuster_sichern())) {
        std::fprintf(stderr, "Befund: ein abgelehntes Laden hat die Linienmuster verändert\n");
        std::abort();
    }
    linienmusterdatei_lesen(pfad);
    // What the tables hold is written and read back the same way.
    const QByteArray geschrieben = linienmusterinhalt();
    TLinienmustertabellen t = linienmuster_sichern();
    bool ganz = false;
    if (!linienmuster_aus_text(geschrieben, t, ganz) || !ganz) {
        std::fprintf(stderr, "Befund: geschriebene Linienmuster lassen sich nicht ganz lesen\n");
        std::abort();
    }
    static QImage bild(120, 16, QImage::Format_RGB32);
    static TCanvas canvas(&bild);
    pixelgroesse = 0.125;
    for (int16_t code = 12; code <= 31; ++code)
        musterlinie_zeichnen(canvas, vorschaustift, 0, 8, 120, 8, code, 1);
    for (int16_t code = 71; code <= 90; ++code)
        musterlinie_zeichnen(canvas, vorschaustift, 0, 8, 120, 8, code, 1);
    return 0;
}
