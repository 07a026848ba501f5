// Pictures of bitmap elements as the records keep them: PNG bytes for the picture, BMP
// bytes for the mask.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

// The most pixels a picture read from a drawing, a file or a metafile may have; a larger one
// is refused before it is decoded.
constexpr int64_t bild_hoechstpixel = 40000000;
// The most bytes a picture file may hold: an uncompressed picture of bild_hoechstpixel pixels.
constexpr int64_t bilddateigrenze = bild_hoechstpixel * 4 + (int64_t(1) << 20);

// The picture as PNG with the given zlib compression level (0..9).
QByteArray bild_als_png(const QImage &bild, int kompressionsstufe);
// Decodes PNG bytes (or any picture format Qt reads) into a 24-bit picture; a null picture
// when the bytes are not a picture or its header tells more than bild_hoechstpixel pixels.
QImage bild_aus_daten(const QByteArray &daten);
// The picture as BMP bytes, as the mask is kept.
QByteArray bild_als_bmp(const QImage &bild);
