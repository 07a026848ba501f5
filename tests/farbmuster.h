// A test picture for the pixel operations.
#pragma once

#include <QImage>

// 24 bits; every pixel differs from its neighbours in some channel.
inline QImage farbmuster(int w, int h)
{
    QImage b(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, qRgb((x * 7 + y) & 255, (x * 3 + y * 5) & 255, (y * 11) & 255));
    return b;
}
