#include "platform/ansi.h"

#include <QStringDecoder>

#include <array>

namespace {

// The converter is asked once for all 256 bytes; after that every string is a table look-up,
// cheap enough for each string field of a drawing file. The encoder is the inverse table, so a
// character maps to a byte only when that byte decodes to it (no "best fit" substitutes).
struct Tabellen {
    std::array<char16_t, 256> zeichen{};
    std::array<uint8_t, 0x2200> byte_von{}; // indexed by code unit; 0 = not representable

    Tabellen()
    {
        // Windows' own mapping of 0x80..0x9F, used when the converter is unavailable. The five
        // undefined bytes pass through as the C1 controls, as Windows maps them.
        static constexpr char16_t c1[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        for (int b = 0; b < 256; ++b)
            zeichen[b] = (b >= 0x80 && b < 0xA0) ? c1[b - 0x80] : char16_t(b);

        QStringDecoder dekoder("windows-1252", QStringDecoder::Flag::Stateless);
        if (dekoder.isValid()) {
            for (int b = 0x80; b < 256; ++b) {
                const char c = char(b);
                const QString s = dekoder.decode(QByteArrayView(&c, 1));
                // Only a clean one-to-one answer replaces the built-in entry.
                if (s.size() == 1 && s[0] != QChar::ReplacementCharacter)
                    zeichen[b] = s[0].unicode();
            }
        }
        for (int b = 255; b >= 1; --b)
            if (zeichen[b] < byte_von.size())
                byte_von[zeichen[b]] = uint8_t(b);
    }
};

const Tabellen &tabellen()
{
    static const Tabellen t;
    return t;
}

} // namespace

QString ansi_zu_text(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    const char *q = bytes.constData();
    qsizetype i = 0;
    while (i < n && uchar(q[i]) < 0x80)
        ++i;
    if (i == n)
        return QString::fromLatin1(bytes);
    const auto &t = tabellen().zeichen;
    QString text(n, Qt::Uninitialized);
    char16_t *z = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype k = 0; k < n; ++k)
        z[k] = t[uchar(q[k])];
    return text;
}

QByteArray text_zu_ansi(const QString &text)
{
    const qsizetype n = text.size();
    const char16_t *q = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype i = 0;
    while (i < n && q[i] < 0x80)
        ++i;
    if (i == n)
        return text.toLatin1();
    const auto &t = tabellen().byte_von;
    QByteArray bytes;
    bytes.reserve(n);
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = q[k];
        if (c < 0x80) {
            bytes.append(char(c));
        } else if (QChar::isHighSurrogate(c) && k + 1 < n && QChar::isLowSurrogate(q[k + 1])) {
            // One question mark per character, not per UTF-16 half.
            bytes.append('?');
            ++k;
        } else if (c < t.size() && t[c] != 0) {
            bytes.append(char(t[c]));
        } else {
            bytes.append('?');
        }
    }
    return bytes;
}

QChar ansi_zeichen(uint8_t byte) { return QChar(tabellen().zeichen[byte]); }

bool ansi_byte(QChar zeichen, uint8_t &byte)
{
    const char16_t c = zeichen.unicode();
    if (c < 0x80) {
        byte = uint8_t(c);
        return true;
    }
    const auto &t = tabellen().byte_von;
    if (c >= t.size() || t[c] == 0)
        return false;
    byte = t[c];
    return true;
}
