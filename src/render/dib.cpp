#include "render/dib.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

uint16_t u16(const uchar *p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32(const uchar *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

struct TKopf {
    int64_t breite = 0, hoehe = 0;
    bool vonoben = false;
    int bits = 0;
    uint32_t kompression = 0;
    size_t kopfgroesse = 0;
    uint32_t farbenbenutzt = 0;
    bool kern = false; // 12-byte core header: colour table of three-byte entries
    uint32_t masken[4] = {};
    bool mitmasken = false;
};

bool kopf_lesen(const uchar *k, size_t n, TKopf &h)
{
    if (n < 4)
        return false;
    const uint32_t groesse = u32(k);
    if (groesse == 12) {
        if (n < 12)
            return false;
        h.kern = true;
        h.kopfgroesse = 12;
        h.breite = u16(k + 4);
        h.hoehe = u16(k + 6);
        h.bits = u16(k + 10);
    } else if (groesse >= 40 && groesse <= n) {
        h.kopfgroesse = groesse;
        h.breite = int32_t(u32(k + 4));
        const int32_t hoehe = int32_t(u32(k + 8));
        h.vonoben = hoehe < 0;
        h.hoehe = hoehe < 0 ? -int64_t(hoehe) : int64_t(hoehe);
        h.bits = u16(k + 14);
        h.kompression = u32(k + 16);
        h.farbenbenutzt = u32(k + 32);
        if (h.kompression == 3 || h.kompression == 6) {
            // Bit fields: in the longer headers, or as three (four) values after the short one.
            if (groesse >= 52) {
                for (int i = 0; i < 3; ++i)
                    h.masken[i] = u32(k + 40 + 4 * i);
                h.masken[3] = groesse >= 56 ? u32(k + 52) : 0;
            } else {
                const size_t m = h.kompression == 6 ? 4 : 3;
                if (n < 40 + 4 * m)
                    return false;
                for (size_t i = 0; i < m; ++i)
                    h.masken[i] = u32(k + 40 + 4 * i);
                h.kopfgroesse = 40 + 4 * m;
            }
            h.mitmasken = true;
        } else if (h.kompression != 0) {
            return false;
        }
    } else {
        return false;
    }
    if (h.breite <= 0 || h.hoehe <= 0 || h.breite * h.hoehe > dib_hoechstpixel)
        return false;
    switch (h.bits) {
    case 1: case 4: case 8: case 24:
        return !h.mitmasken;
    case 16: case 32:
        return true;
    default:
        return false;
    }
}

// Value of a bit field scaled to 0..255.
struct TFeld {
    uint32_t maske = 0;
    int schieben = 0;
    uint32_t hoechst = 0;
    explicit TFeld(uint32_t m) : maske(m)
    {
        if (m) {
            schieben = std::countr_zero(m);
            hoechst = m >> schieben;
        }
    }
    int wert(uint32_t p) const
    {
        if (!hoechst)
            return 0;
        return int((uint64_t((p & maske) >> schieben) * 255 + hoechst / 2) / hoechst);
    }
};

} // namespace

bool dib_lesen(const uchar *kopf, size_t kopflaenge, const uchar *bits, size_t bitlaenge,
               QImage &bild, bool alpha)
{
    bild = QImage();
    TKopf h;
    if (!kopf || !kopf_lesen(kopf, kopflaenge, h))
        return false;
    std::array<QRgb, 256> tabelle{};
    if (h.bits <= 8) {
        const size_t moeglich = size_t(1) << h.bits;
        size_t anzahl = h.farbenbenutzt == 0 ? moeglich : std::min<size_t>(h.farbenbenutzt, moeglich);
        const size_t eintrag = h.kern ? 3 : 4;
        const size_t vorhanden = (kopflaenge - h.kopfgroesse) / eintrag;
        anzahl = std::min(anzahl, vorhanden);
        for (size_t i = 0; i < anzahl; ++i) {
            const uchar *e = kopf + h.kopfgroesse + i * eintrag;
            tabelle[i] = qRgb(e[2], e[1], e[0]);
        }
    }
    const int64_t zeile = ((h.breite * h.bits + 31) / 32) * 4;
    if (!bits || zeile <= 0 || int64_t(bitlaenge) / zeile < h.hoehe)
        return false;

    if (h.bits == 16 && !h.mitmasken) {
        h.masken[0] = 0x7C00;
        h.masken[1] = 0x03E0;
        h.masken[2] = 0x001F;
    } else if (h.bits == 32 && !h.mitmasken) {
        h.masken[0] = 0x00FF0000;
        h.masken[1] = 0x0000FF00;
        h.masken[2] = 0x000000FF;
        h.masken[3] = alpha ? 0xFF000000 : 0;
    }
    const bool mitalpha = alpha && h.bits == 32 && h.masken[3] != 0;
    QImage ergebnis(int(h.breite), int(h.hoehe),
                    mitalpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (ergebnis.isNull())
        return false;
    const TFeld rot(h.masken[0]), gruen(h.masken[1]), blau(h.masken[2]), deckung(h.masken[3]);
    const int w = int(h.breite);
    for (int64_t r = 0; r < h.hoehe; ++r) {
        const uchar *q = bits + (h.vonoben ? r : h.hoehe - 1 - r) * zeile;
        auto *z = reinterpret_cast<QRgb *>(ergebnis.scanLine(int(r)));
        switch (h.bits) {
        case 1:
            for (int x = 0; x < w; ++x)
                z[x] = tabelle[(q[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (int x = 0; x < w; ++x)
                z[x] = tabelle[(q[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
            break;
        case 8:
            for (int x = 0; x < w; ++x)
                z[x] = tabelle[q[x]];
            break;
        case 24:
            for (int x = 0; x < w; ++x)
                z[x] = qRgb(q[3 * x + 2], q[3 * x + 1], q[3 * x]);
            break;
        case 16:
            for (int x = 0; x < w; ++x) {
                const uint32_t p = u16(q + 2 * x);
                z[x] = qRgb(rot.wert(p), gruen.wert(p), blau.wert(p));
            }
            break;
        case 32:
            for (int x = 0; x < w; ++x) {
                const uint32_t p = u32(q + 4 * x);
                if (mitalpha) {
                    const int a = deckung.wert(p);
                    // Premultiplied already; channels above the opacity are cut to it.
                    z[x] = qRgba(std::min(rot.wert(p), a), std::min(gruen.wert(p), a),
                                 std::min(blau.wert(p), a), a);
                } else {
                    z[x] = qRgb(rot.wert(p), gruen.wert(p), blau.wert(p));
                }
            }
            break;
        }
    }
    bild = ergebnis;
    return true;
}

bool dib_lesen(const uchar *daten, size_t laenge, QImage &bild, bool alpha)
{
    bild = QImage();
    TKopf h;
    if (!daten || !kopf_lesen(daten, laenge, h))
        return false;
    size_t tabelle = 0;
    if (h.bits <= 8) {
        const size_t moeglich = size_t(1) << h.bits;
        tabelle = (h.farbenbenutzt == 0 ? moeglich : std::min<size_t>(h.farbenbenutzt, moeglich)) *
                  (h.kern ? 3 : 4);
    }
    const size_t kopflaenge = h.kopfgroesse + tabelle;
    if (kopflaenge > laenge)
        return false;
    return dib_lesen(daten, kopflaenge, daten + kopflaenge, laenge - kopflaenge, bild, alpha);
}
