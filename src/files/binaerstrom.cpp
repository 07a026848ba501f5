#include "files/binaerstrom.h"

#include "platform/ansi.h"

#include <algorithm>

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
