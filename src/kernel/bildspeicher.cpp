#include "kernel/bildspeicher.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

QByteArray bild_als_png(const QImage &bild, int kompressionsstufe)
{
    QByteArray daten;
    if (bild.isNull())
        return daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "PNG");
    // The PNG writer maps quality q to the zlib level (100 - q) × 9 / 91.
    const int stufe = std::clamp(kompressionsstufe, 0, 9);
    schreiber.setQuality(100 - (stufe * 91 + 8) / 9);
    if (!schreiber.write(bild))
        daten.clear();
    return daten;
}

QImage bild_aus_daten(const QByteArray &daten)
{
    if (daten.isEmpty())
        return QImage();
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    // The size from the header first: a crafted drawing must not exhaust the memory.
    const QSize groesse = leser.size();
    if (groesse.isValid() && int64_t(groesse.width()) * groesse.height() > bild_hoechstpixel)
        return QImage();
    // Qt's own limit (128 MB) would refuse pictures well below bild_hoechstpixel: the decoder
    // may take what the bound above lets through, at four bytes a pixel.
    const int grenze = QImageReader::allocationLimit();
    if (grenze > 0)
        QImageReader::setAllocationLimit(std::max<int>(grenze, int(bild_hoechstpixel * 4 / (1 << 20)) + 64));
    QImage bild = leser.read();
    QImageReader::setAllocationLimit(grenze);
    if (!bild.isNull() && int64_t(bild.width()) * bild.height() > bild_hoechstpixel)
        return QImage();
    if (bild.isNull())
        return bild;
    return bild.convertToFormat(QImage::Format_RGB888);
}

QByteArray bild_als_bmp(const QImage &bild)
{
    QByteArray daten;
    if (bild.isNull())
        return daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "BMP"))
        daten.clear();
    return daten;
}
