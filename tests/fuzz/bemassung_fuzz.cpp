// libFuzzer target of dimension drawing: the bytes make one dimension record (sub-kind, points
// that may be huge, zero-length or not finite, style bytes, texts and sizes as a file may
// hold them), which is drawn on a small picture at a zoom from the bytes, boxed for picking
// and measured for the selection extents. Findings are crashes, sanitizer reports and hangs.
#include "editing/masszahlrahmen.h"
#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungslesen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "render/renderer.h"

#include <QApplication>
#include <QImage>

#include <cstdint>
#include <limits>
#include <memory>

namespace {

// Hands out the input bytes in order, so the order of the calls below fixes the layout of an
// input; once the bytes run out, every read yields 0.
struct Leser {
    const uint8_t *d;
    size_t n, k = 0;
    uint8_t byte() { return k < n ? d[k++] : 0; }
    // Picks a value by the low four bits of one byte: NaN, infinity, 1e12, 0 or -1e-9; otherwise a
    // second byte gives byte*2 + (a>>4) - 100, so a=0x25 and byte 10 give -78, and the range is
    // -100 to 425. At the end of input this gives NaN.
    double zahl()
    {
        const uint8_t a = byte();
        switch (a % 16) {
        case 0: return std::numeric_limits<double>::quiet_NaN();
        case 1: return std::numeric_limits<double>::infinity();
        case 2: return 1e12;
        case 3: return 0;
        case 4: return -1e-9;
        default: return double(int(byte()) * 2 + (a >> 4)) - 100.0;
        }
    }
    // Up to 11 printable ASCII characters; with the input used up it is empty.
    QString text()
    {
        const int l = byte() % 12;
        QString t;
        for (int i = 0; i < l; ++i)
            t += QChar(QLatin1Char(char(32 + byte() % 95)));
        return t;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Static, as QApplication needs argc and argv to stay valid while it lives.
    static int argc = 1;
    static char name[] = "bemassung_fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    // Every message box is answered at once, so no run waits for a user.
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    // Each input starts from an emptied dimension list and a fresh kernel.
    bemassungsliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    Leser l{daten, groesse};
    auto m = std::make_unique<tmessdaten>();
    m->art = l.byte() % 16;
    for (double *v : {&m->x1, &m->y1, &m->x2, &m->y2, &m->x3, &m->y3, &m->x4, &m->y4, &m->zahlx,
                      &m->zahly})
        *v = l.zahl();
    m->masstext = l.text();
    m->obertoleranz = l.text();
    m->untertoleranz = l.text();
    m->textvor = l.text();
    m->textnach = l.text();
    // An odd byte keeps a real font name; an even one tries an arbitrary name.
    m->schrift = (l.byte() & 1) ? QStringLiteral("Arial") : l.text();
    // Raw bytes 0 to 255, with no clamping to the values the style fields allow.
    for (uint8_t *b : {&m->begrenzungsart, &m->zahlposition, &m->zahlformat, &m->linienstift,
                       &m->hilfslinienstift, &m->begrenzungsstift, &m->nachrechts, &m->ohnenullen,
                       &m->ohnelinie, &m->symbolart, &m->gefuellt, &m->mitr, &m->mitd, &m->mitm,
                       &m->mitdurchmesserzeichen, &m->miteinheit, &m->mitgradzeichen,
                       &m->mitplusminus, &m->toleranzflach, &m->mittilde, &m->dezimalenglisch,
                       &m->textstil, &m->ebene})
        *b = l.byte();
    // Narrowed to float, so 1e12, infinity and NaN all reach the sizes.
    for (float *f : {&m->texthoehe, &m->toleranztexthoehe, &m->begrenzungsgroesse,
                     &m->linienueberstand, &m->hilfslinienueberstand, &m->hilfslinienlaenge})
        *f = float(l.zahl());
    m->bezugswert = l.zahl();
    m->symbolgroesse = l.zahl();
    // A slot of 0 means the list took nothing, and the input ends there.
    const int32_t platz = bemassungsliste.freien_platz_suchen();
    if (platz == 0)
        return 0;
    bemassungsliste.einsetzen(platz, std::move(m));
    objekt_platzieren(art_bemassung, platz);
    undozustand_setzen(objektanzahl, undostufe);

    static const double zooms[] = {1, 0.01, 100, 1e-6};
    // One byte picks among four zooms, from very fine to very coarse.
    pixelgroesse = zooms[l.byte() % 4];
    ansichtlinks = ansichtoben = -10;
    QImage bild(64, 48, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        TCanvas c(&bild);
        objekte_zeichnen(c, 0, objektanzahl, ansichtlinks, ansichtoben, 64, 48, 0, 0, 64, 48,
                         pixelgroesse, 100);
    }
    std::array<double, 5> x{}, y{};
    masszahlrahmen(objektanzahl, x, y);
    // Marks the new object as selected, so the update measures its extents.
    auswahlmarke_setzen(objektanzahl, 1);
    auswahlvorhanden = 1;
    auswahl_aktualisieren();
    return 0;
}
