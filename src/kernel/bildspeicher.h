// Pictures of bitmap elements as the records keep them: PNG bytes for the picture, BMP
// bytes for the mask.
#pragma once

#include <QByteArray>
#include <QImage>

// The picture as PNG with the given zlib compression level (0..9).
QByteArray bild_als_png(const QImage &bild, int kompressionsstufe);
// Decodes PNG bytes (or any picture format Qt reads) into a 24-bit picture; a null picture
// when the bytes are not a picture.
QImage bild_aus_daten(const QByteArray &daten);
// The picture as BMP bytes, as the mask is kept.
QByteArray bild_als_bmp(const QImage &bild);
