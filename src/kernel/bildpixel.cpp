#include "kernel/bildpixel.h"

#include "kernel/anzeigeoptionen.h"
#include "kernel/fensterzustand.h"
#include "platform/rundung.h"

#include <new>

void pixelformat_vorbereiten(QImage &bild)
{
    const QImage::Format f = bild.format();
    if (f != QImage::Format_RGB888 && f != QImage::Format_RGB32 && f != QImage::Format_ARGB32)
        bild = bild.convertToFormat(f == QImage::Format_ARGB32_Premultiplied || bild.hasAlphaChannel()
                                        ? QImage::Format_ARGB32
                                        : QImage::Format_RGB888);
}

void bitmapeinfaerben(QImage &bild)
{
    beschaeftigt = 1;
    try {
        const int m = markierungsfarbmodus;
        if (m <= 3)
            je_pixel(bild, [m](uchar &r, uchar &g, uchar &b) {
                const int l = helligkeit(r, g, b);
                const uchar voll = l >= 128 ? 255 : uchar(2 * l);
                const uchar rest = l >= 128 ? uchar(2 * l - 256) : 0;
                switch (m) {
                case 0: r = voll; g = b = rest; break;
                case 1: g = voll; r = b = rest; break;
                case 2: b = voll; r = g = rest; break;
                default: r = g = b = uchar(l); break;
                }
            });
    } catch (const std::bad_alloc &) {
    }
    beschaeftigt = 0;
}

void bitmapaufhellen(QImage &bild)
{
    beschaeftigt = 1;
    try {
        je_pixel(bild, [](uchar &r, uchar &g, uchar &b) {
            r = g = b = uchar(Round(helligkeit(r, g, b) / 2.0) + 127);
        });
    } catch (const std::bad_alloc &) {
    }
    beschaeftigt = 0;
}
