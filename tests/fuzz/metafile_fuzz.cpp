// libFuzzer target of the metafile player, both formats. The first byte chooses what the rest
// is: a whole file (0), the records of an EMF behind a valid header (1), or the records of a
// placeable WMF behind valid headers (2). Each input is played onto a small picture, straight
// and turned, and onto the recording canvas.
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "render/metafile.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>

namespace {

void u16(QByteArray &d, uint16_t v)
{
    d.append(char(v & 0xFF));
    d.append(char(v >> 8));
}

void u32(QByteArray &d, uint32_t v)
{
    u16(d, uint16_t(v));
    u16(d, uint16_t(v >> 16));
}

QByteArray emf_kopf()
{
    QByteArray d;
    u32(d, 1);
    u32(d, 88);
    for (int v : {0, 0, 99, 99, 0, 0, 1000, 1000})
        u32(d, uint32_t(v));
    u32(d, 0x464D4520);
    u32(d, 0x10000);
    u32(d, 0);
    u32(d, 0);
    u16(d, 16);
    u16(d, 0);
    for (int v : {0, 0, 0, 1000, 1000, 100, 100})
        u32(d, uint32_t(v));
    return d;
}

QByteArray wmf_kopf()
{
    QByteArray d;
    u32(d, 0x9AC6CDD7);
    for (int v : {0, 0, 0, 100, 100, 1440, 0, 0, 0})
        u16(d, uint16_t(v));
    for (int v : {1, 9, 0x300, 0, 0, 16, 0, 0, 0})
        u16(d, uint16_t(v));
    return d;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    if (groesse < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(daten + 1), qsizetype(groesse - 1));
    QByteArray metafile;
    switch (daten[0] % 3) {
    case 0: metafile = rest; break;
    case 1: metafile = emf_kopf() + rest; break;
    default: metafile = wmf_kopf() + rest; break;
    }
    QImage bild(64, 64, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        TCanvas c(&bild);
        metafile_abspielen(c, metafile, 2, 2, 60, 2, 2, 60);
        metafile_abspielen(c, metafile, 32, 2, 62, 32, 2, 32);
    }
    TRecordingCanvas aufzeichnung;
    metafile_abspielen(aufzeichnung, metafile, 0, 0, 100, 0, 0, 100);
    double b = 0, h = 0;
    metafilegroesse(metafile, b, h);
    return 0;
}
