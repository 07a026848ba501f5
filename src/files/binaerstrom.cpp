#include "files/binaerstrom.h"
#include "files/elementstrom_lesen.h"

#include "platform/ansi.h"

#include <QImage>

#include <algorithm>
#include <cstring>

void TSchreibpuffer::kurzbytes(const QByteArray &b)
{
    // Longer texts cannot be stored in a short string: they are cut at 255 bytes.
    const qsizetype n = std::min<qsizetype>(b.size(), 255);
    byte(uint8_t(n));
    daten.append(b.constData(), n);
}

void TSchreibpuffer::kurztext(const QString &text) { kurzbytes(text_zu_ansi(text)); }

QByteArray TLesepuffer::kurzbytes()
{
    const qsizetype n = byte();
    return bytes(n);
}

QString TLesepuffer::kurztext() { return ansi_zu_text(kurzbytes()); }

bool TLesepuffer::bis_trenner()
{
    // Search for the terminator from the current position; leave the position behind it.
    const char *p = d_ + pos_;
    const char *ende = d_ + n_;
    while (ende - p >= 3) {
        const void *treffer = std::memchr(p, '{', size_t(ende - p - 2));
        if (!treffer)
            break;
        p = static_cast<const char *>(treffer);
        if (p[1] == '|' && p[2] == '}') {
            pos_ = (p - d_) + 3;
            return true;
        }
        ++p;
    }
    pos_ = n_;
    return false;
}

QImage rohpixel_zu_bild(int w, int h, const QByteArray &roh)
{
    const qsizetype laenge = qsizetype(w) * 3 * h;
    if (w <= 0 || h <= 0 || roh.size() < laenge)
        return QImage();
    const qsizetype zeile = (qsizetype(w) * 3 + 3) & ~qsizetype(3);
    QByteArray speicher(zeile * h, '\0');
    std::memcpy(speicher.data(), roh.constData(), size_t(laenge));
    QImage bild(w, h, QImage::Format_RGB888);
    if (bild.isNull())
        return bild;
    for (int r = 0; r < h; ++r) {
        const uchar *q = reinterpret_cast<const uchar *>(speicher.constData()) + r * zeile;
        uchar *z = bild.scanLine(h - 1 - r);
        for (int x = 0; x < w; ++x) {
            z[3 * x] = q[3 * x + 2];
            z[3 * x + 1] = q[3 * x + 1];
            z[3 * x + 2] = q[3 * x];
        }
    }
    return bild;
}

QByteArray bild_zu_rohpixel(const QImage &bild)
{
    const QImage b = bild.convertToFormat(QImage::Format_RGB888);
    const int w = b.width(), h = b.height();
    const qsizetype zeile = (qsizetype(w) * 3 + 3) & ~qsizetype(3);
    QByteArray speicher(zeile * h, '\0');
    for (int r = 0; r < h; ++r) {
        uchar *q = reinterpret_cast<uchar *>(speicher.data()) + r * zeile;
        const uchar *z = b.constScanLine(h - 1 - r);
        for (int x = 0; x < w; ++x) {
            q[3 * x] = z[3 * x + 2];
            q[3 * x + 1] = z[3 * x + 1];
            q[3 * x + 2] = z[3 * x];
        }
    }
    speicher.truncate(qsizetype(w) * 3 * h);
    return speicher;
}
