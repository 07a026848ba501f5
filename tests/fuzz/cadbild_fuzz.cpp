// libFuzzer target of the picture import: the first byte picks the reader (DXF, HP-GL, SVG,
// CGM), the rest is the file. A drawing read is measured, rendered into the EMF the import
// places and played back, and drawn directly. Findings are crashes, hangs, sanitizer reports
// and an EMF of our own the player does not read whole below its record limit (abort).
// Seeds: files of tests/daten/dxf and the plot fixtures, each behind its format's byte.
#include "altformate_fuzzstart.h"

#include "exchange/cadbild.h"
#include "exchange/cadleser.h"
#include "platform/canvas.h"
#include "render/metafile.h"

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    altformate_fuzzstart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    if (groesse < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(daten) + 1, qsizetype(groesse - 1));
    TDxfZeichnung z;
    QString fehler;
    bool gelesen = false;
    switch (daten[0] % 4) {
    case 0: gelesen = dxf_lesen(bytes, z, fehler); break;
    case 1: gelesen = hpgl_lesen(bytes, z, fehler); break;
    case 2: gelesen = svg_lesen(bytes, z, fehler); break;
    default: gelesen = cgm_lesen(bytes, z, fehler); break;
    }
    TCadbild bild;
    if (!gelesen || !bild.uebernehmen(std::move(z), fehler))
        return 0;

    QImage ziel(64, 48, QImage::Format_RGB32);
    ziel.fill(Qt::white);
    {
        TCanvas c(&ziel);
        bild.zeichnen(c, 0, 0, 64, 48);
        c.End();
    }
    int32_t b = 0, h = 0;
    cadbild_rendergroesse(bild.Breite(), bild.Hoehe(), 800000, b, h);
    if (b < 1 || h < 1)
        return 0;
    const QByteArray emf = bild.emf(b, h);
    TMetafilebericht bericht;
    TCanvas c(&ziel);
    const bool gespielt = metafile_abspielen(c, emf, 0, 0, 64, 0, 0, 48, &bericht);
    c.End();
    // Past the player's record limit a very large picture is cut off by design.
    const bool am_ende = bericht.abgebrochen && bericht.datensaetze < metafile_hoechstdatensaetze;
    if (!gespielt || bericht.uebersprungen > 0 || am_ende) {
        std::fprintf(stderr, "Befund: EMF des Bildes nicht ganz gelesen (%lld übersprungen)\n",
                     static_cast<long long>(bericht.uebersprungen));
        std::abort();
    }
    return 0;
}
