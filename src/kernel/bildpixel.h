// Pixel walks over a picture, and the two tint rules the renderer applies before it draws a
// picture.
#pragma once

#include <QImage>

// Luma (77 R + 151 G + 28 B) div 256.
constexpr int helligkeit(int r, int g, int b) { return (77 * r + 151 * g + 28 * b) >> 8; }

// 24 bits per pixel, unless the picture is 32-bit already (its alpha stays).
void pixelformat_vorbereiten(QImage &bild);

// The channels of row r, as references, for every pixel (24-bit or 32-bit pictures).
template <class F>
void zeile_je_pixel(QImage &bild, int r, F &&f)
{
    uchar *z = bild.scanLine(r);
    const int w = bild.width();
    if (bild.format() == QImage::Format_RGB888) {
        for (int x = 0; x < w; ++x, z += 3)
            f(z[0], z[1], z[2]);
    } else {
        // 0xAARRGGBB in memory order B, G, R, A.
        for (int x = 0; x < w; ++x, z += 4)
            f(z[2], z[1], z[0]);
    }
}

template <class F>
void je_pixel(QImage &bild, F &&f)
{
    pixelformat_vorbereiten(bild);
    for (int r = 0; r < bild.height(); ++r)
        zeile_je_pixel(bild, r, f);
}

// Tint helpers of the renderer, in place: the selection colour ramp by markierungsfarbmodus
// (0 red, 1 green, 2 blue, 3 grey), and the faded grey of inactive layers. A 32-bit picture
// keeps its alpha.
void bitmapeinfaerben(QImage &bild);
void bitmapaufhellen(QImage &bild);
