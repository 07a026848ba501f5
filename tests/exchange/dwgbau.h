// DWG drawings made by the tests from an installed R2000 drawing (z88's), since no DWG writer is
// at hand: the check sum of objects and sections, and lines of the drawing rewritten bit by bit
// into solids, 3D faces, circles, arcs and light-weight polylines, each keeping its handle,
// layer, colour and place in the model.
#pragma once

#include "exchange/dxfleser.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

// The check sum of DWG objects and object map sections (seed 0xC0C1) and of the file header (0).
inline uint16_t dwg_pruefsumme(const char *d, qsizetype n, uint16_t c = 0xC0C1)
{
    for (qsizetype i = 0; i < n; ++i) {
        c ^= uint8_t(d[i]);
        for (int b = 0; b < 8; ++b)
            c = (c & 1) ? (c >> 1) ^ 0xA001 : c >> 1;
    }
    return c;
}

// A solid (its corners as a DXF file gives them: 1, 2, 3, 4, in the plane of its normal lot,
// at the height of the first) or a 3D face with its hidden edges.
struct TDwgFlaeche {
    bool dreid = false;
    std::array<TDxfPunkt, 4> ecken;
    uint8_t verdeckt = 0;
    TDxfPunkt lot{0, 0, 1};
};

// A circle, an arc (angles in degrees) or a light-weight polyline (vertices x, y and bulge, at
// the height hoehe) in the plane of its normal lot.
struct TDwgRundung {
    enum class TArt : uint8_t { kreis, bogen, polylinie } art = TArt::kreis;
    TDxfPunkt mitte;
    double radius = 0, start = 0, ende = 0;
    std::vector<std::array<double, 3>> ecken;
    bool geschlossen = false;
    double hoehe = 0;
    TDxfPunkt lot{0, 0, 1};
};

namespace dwgbau {

// The bits of an object, most significant first within each byte.
class TLeser {
public:
    TLeser(const QByteArray &d, qsizetype byte) : d_(d), pos_(int64_t(byte) * 8) {}
    int64_t pos() const { return pos_; }
    bool ok() const { return pos_ <= int64_t(d_.size()) * 8; }
    unsigned bit()
    {
        if (pos_ >= int64_t(d_.size()) * 8) {
            ++pos_;
            return 0;
        }
        const unsigned b = (uint8_t(d_[qsizetype(pos_ >> 3)]) >> (7 - (pos_ & 7))) & 1;
        ++pos_;
        return b;
    }
    uint64_t bits(int n)
    {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 1) | bit();
        return v;
    }
    // Raw bytes, least significant first.
    uint64_t roh(int bytes)
    {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= bits(8) << (8 * i);
        return v;
    }
    uint64_t BS()
    {
        switch (bits(2)) {
        case 0: return roh(2);
        case 1: return roh(1);
        case 2: return 0;
        default: return 256;
        }
    }
    uint64_t BL()
    {
        switch (bits(2)) {
        case 0: return roh(4);
        case 1: return roh(1);
        default: return 0;
        }
    }
    void BD()
    {
        if (bits(2) == 0)
            roh(8);
    }
    void H()
    {
        bits(4);
        roh(int(bits(4)));
    }

private:
    const QByteArray &d_;
    int64_t pos_;
};

class TSchreiber {
public:
    std::vector<uint8_t> b;
    void bit(unsigned v) { b.push_back(uint8_t(v & 1)); }
    void bits(uint64_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            bit(unsigned(v >> i));
    }
    void roh(uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            bits(v >> (8 * i), 8);
    }
    void RD(double v)
    {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        roh(u, 8);
    }
    void BS(unsigned v)
    {
        if (v == 0)
            bits(2, 2);
        else if (v == 256)
            bits(3, 2);
        else if (v < 256)
            bits(1, 2), roh(v, 1);
        else
            bits(0, 2), roh(v, 2);
    }
    void BD(double v)
    {
        if (v == 0)
            bits(2, 2);
        else if (v == 1)
            bits(1, 2);
        else
            bits(0, 2), RD(v);
    }
    void BL(uint32_t v)
    {
        if (v == 0)
            bits(2, 2);
        else if (v < 256)
            bits(1, 2), roh(v, 1);
        else
            bits(0, 2), roh(v, 4);
    }
    void punkt3(const TDxfPunkt &p)
    {
        BD(p.x);
        BD(p.y);
        BD(p.z);
    }
    // An extrusion of R2000: one bit for (0, 0, 1), else its three numbers.
    void BE(const TDxfPunkt &n)
    {
        const bool oben = n.x == 0 && n.y == 0 && n.z == 1;
        bit(oben);
        if (!oben)
            punkt3(n);
    }
    // A number with a default: the default itself in two bits.
    void DD(double v, double vorgabe)
    {
        if (v == vorgabe)
            bits(0, 2);
        else
            bits(3, 2), RD(v);
    }
    // The bits von to bis of d.
    void kopieren(const QByteArray &d, int64_t von, int64_t bis)
    {
        for (int64_t p = von; p < bis && (p >> 3) < d.size(); ++p)
            bit((uint8_t(d[qsizetype(p >> 3)]) >> (7 - (p & 7))) & 1);
    }
    QByteArray bytes() const
    {
        QByteArray r((qsizetype(b.size()) + 7) / 8, '\0');
        for (size_t i = 0; i < b.size(); ++i)
            if (b[i])
                r[qsizetype(i / 8)] = char(uint8_t(r[qsizetype(i / 8)]) | (0x80 >> (i % 8)));
        return r;
    }
};

inline uint32_t rl(const QByteArray &d, qsizetype o)
{
    uint32_t v;
    std::memcpy(&v, d.constData() + o, 4);
    return v;
}

// A modular short (the object size) at o; o moves past it.
inline uint32_t ms(const QByteArray &d, qsizetype &o)
{
    uint32_t v = 0;
    for (int sh = 0; o + 1 < d.size(); sh += 15) {
        const uint16_t w = uint16_t(uint8_t(d[o]) | (uint8_t(d[o + 1]) << 8));
        o += 2;
        v |= uint32_t(w & 0x7FFF) << sh;
        if (!(w & 0x8000) || sh > 15)
            break;
    }
    return v;
}

inline int64_t mc(const QByteArray &d, qsizetype &o, bool vorzeichen)
{
    int64_t v = 0;
    for (int sh = 0; o < d.size() && sh < 63; sh += 7) {
        const uint8_t b = uint8_t(d[o++]);
        if (b & 0x80) {
            v |= int64_t(b & 0x7F) << sh;
            continue;
        }
        if (vorzeichen) {
            v |= int64_t(b & 0x3F) << sh;
            return (b & 0x40) ? -v : v;
        }
        return v | (int64_t(b) << sh);
    }
    return v;
}

inline QByteArray mc_schreiben(int64_t v, bool vorzeichen)
{
    QByteArray r;
    const bool negativ = vorzeichen && v < 0;
    uint64_t u = uint64_t(negativ ? -v : v);
    while (u >= (vorzeichen ? 0x40u : 0x80u)) {
        r += char(0x80 | (u & 0x7F));
        u >>= 7;
    }
    r += char(u | (negativ ? 0x40 : 0));
    return r;
}

// The section locator of the object map (the third record of the file header).
constexpr qsizetype kartenort = 0x19 + 9 * 2 + 1;

// The object map: handle to the object's address.
inline bool karte_lesen(const QByteArray &d, std::map<uint64_t, int64_t> &karte)
{
    qsizetype o = rl(d, kartenort);
    while (o + 2 <= d.size()) {
        const qsizetype anfang = o, groesse = (uint8_t(d[o]) << 8) | uint8_t(d[o + 1]);
        if (groesse < 2 || anfang + groesse + 2 > d.size())
            return false;
        o += 2;
        uint64_t h = 0;
        int64_t ort = 0;
        while (o < anfang + groesse) {
            h += uint64_t(mc(d, o, false));
            ort += mc(d, o, true);
            karte[h] = ort;
        }
        if (groesse == 2)
            return true;
        o = anfang + groesse + 2;
    }
    return false;
}

inline QByteArray karte_schreiben(const std::map<uint64_t, int64_t> &karte)
{
    QByteArray r;
    auto abschnitt = [&r](const QByteArray &inhalt) {
        const int groesse = int(inhalt.size()) + 2;
        QByteArray s;
        s += char(groesse >> 8);
        s += char(groesse & 0xFF);
        s += inhalt;
        const uint16_t c = dwg_pruefsumme(s.constData(), s.size());
        r += s;
        r += char(c >> 8);
        r += char(c & 0xFF);
    };
    QByteArray inhalt;
    uint64_t h0 = 0;
    int64_t o0 = 0;
    for (const auto &[h, o] : karte) {
        inhalt += mc_schreiben(int64_t(h - h0), false) + mc_schreiben(o - o0, true);
        h0 = h;
        o0 = o;
        if (inhalt.size() > 2000) {
            abschnitt(inhalt);
            inhalt.clear();
            h0 = 0;
            o0 = 0;
        }
    }
    if (!inhalt.isEmpty())
        abschnitt(inhalt);
    abschnitt({});
    return r;
}

// The line at ort rewritten as an entity of the type typ whose own data are eigen: its common
// entity data and its handles kept.
inline QByteArray objekt_aus_linie(const QByteArray &d, int64_t ort, unsigned typ, const TSchreiber &eigen)
{
    qsizetype o = qsizetype(ort);
    const uint32_t groesse = ms(d, o);
    TLeser l(d, o);
    const int64_t basis = l.pos();
    l.BS();
    const int64_t bitgroesse = int64_t(l.roh(4));
    const int64_t nachgroesse = l.pos();
    l.H();
    for (uint64_t n = l.BS(); n != 0 && l.ok(); n = l.BS()) {
        l.H();
        l.roh(int(n));
    }
    if (l.bit())
        l.roh(int(l.roh(4)));
    l.bits(2);  // entity mode
    l.BL();     // reactors
    l.bit();    // no links
    l.BS();     // colour
    l.BD();     // line type scale
    l.bits(4);  // line type and plot style flags
    l.BS();     // invisibility
    l.bits(8);  // line weight
    const int64_t daten = l.pos();
    TSchreiber s;
    s.BS(typ);
    const size_t groesseort = s.b.size();
    s.roh(0, 4);
    s.kopieren(d, nachgroesse, daten);
    s.b.insert(s.b.end(), eigen.b.begin(), eigen.b.end());
    const uint64_t handles = s.b.size();
    for (int i = 0; i < 32; ++i)
        s.b[groesseort + size_t(i)] = uint8_t((handles >> (8 * (i / 8) + 7 - i % 8)) & 1);
    s.kopieren(d, basis + bitgroesse, basis + int64_t(groesse) * 8);
    const QByteArray inhalt = s.bytes();
    QByteArray objekt;
    uint32_t n = uint32_t(inhalt.size());
    do {
        const uint16_t w = uint16_t((n & 0x7FFF) | (n > 0x7FFF ? 0x8000 : 0));
        objekt += char(w & 0xFF);
        objekt += char(w >> 8);
        n >>= 15;
    } while (n);
    objekt += inhalt;
    const uint16_t c = dwg_pruefsumme(objekt.constData(), objekt.size());
    objekt += char(c & 0xFF);
    objekt += char(c >> 8);
    return objekt;
}

// The data of the face f, and its type.
inline unsigned flaechendaten(const TDwgFlaeche &f, TSchreiber &s)
{
    if (f.dreid) {
        const bool flach = std::all_of(f.ecken.begin(), f.ecken.end(), [](const TDxfPunkt &p) { return p.z == 0; });
        s.bit(f.verdeckt == 0); // no flags
        s.bit(flach);
        s.RD(f.ecken[0].x);
        s.RD(f.ecken[0].y);
        if (!flach)
            s.RD(f.ecken[0].z);
        for (size_t i = 1; i < 4; ++i) {
            s.DD(f.ecken[i].x, f.ecken[i - 1].x);
            s.DD(f.ecken[i].y, f.ecken[i - 1].y);
            s.DD(f.ecken[i].z, f.ecken[i - 1].z);
        }
        if (f.verdeckt != 0)
            s.BS(f.verdeckt);
    } else {
        s.bit(1); // no thickness
        s.BD(f.ecken[0].z);
        for (const TDxfPunkt &p : f.ecken) {
            s.RD(p.x);
            s.RD(p.y);
        }
        s.BE(f.lot);
    }
    return f.dreid ? 28 : 31;
}

// The data of the circle, arc or light-weight polyline r, and its type.
inline unsigned rundungsdaten(const TDwgRundung &r, TSchreiber &s)
{
    if (r.art != TDwgRundung::TArt::polylinie) {
        s.punkt3(r.mitte);
        s.BD(r.radius);
        s.bit(1); // no thickness
        s.BE(r.lot);
        if (r.art == TDwgRundung::TArt::kreis)
            return 18;
        s.BD(r.start * M_PI / 180);
        s.BD(r.ende * M_PI / 180);
        return 17;
    }
    const bool oben = r.lot.x == 0 && r.lot.y == 0 && r.lot.z == 1;
    const bool woelbungen = std::any_of(r.ecken.begin(), r.ecken.end(), [](const auto &e) { return e[2] != 0; });
    // 1 a normal, 8 an elevation, 16 bulges, 512 closed.
    s.BS((oben ? 0 : 1) | (r.hoehe != 0 ? 8 : 0) | (woelbungen ? 16 : 0) | (r.geschlossen ? 512 : 0));
    if (r.hoehe != 0)
        s.BD(r.hoehe);
    if (!oben)
        s.punkt3(r.lot);
    s.BL(uint32_t(r.ecken.size()));
    if (woelbungen)
        s.BL(uint32_t(r.ecken.size()));
    for (size_t i = 0; i < r.ecken.size(); ++i) {
        if (i == 0) {
            s.RD(r.ecken[i][0]);
            s.RD(r.ecken[i][1]);
        } else {
            s.DD(r.ecken[i][0], r.ecken[i - 1][0]);
            s.DD(r.ecken[i][1], r.ecken[i - 1][1]);
        }
    }
    if (woelbungen)
        for (const auto &e : r.ecken)
            s.BD(e[2]);
    return 77;
}

} // namespace dwgbau

// The R2000 drawing dwg with its first lines (by handle) made the entities daten writes, in
// order (each call writes the data of the one of that number and gives its type); the new
// objects and the object map go after the file's end, the header points at the new map. The
// number of lines rewritten.
template <class F> size_t dwg_linien_ersetzen(QByteArray &dwg, size_t anzahl, F daten)
{
    using namespace dwgbau;
    std::map<uint64_t, int64_t> karte;
    if (!dwg.startsWith("AC1015") || dwg.size() < kartenort + 8 || !karte_lesen(dwg, karte))
        return 0;
    size_t n = 0;
    for (auto &[h, ort] : karte) {
        if (n == anzahl)
            break;
        qsizetype o = qsizetype(ort);
        ms(dwg, o);
        TLeser l(dwg, o);
        if (l.BS() != 19)
            continue;
        TSchreiber eigen;
        const unsigned typ = daten(n++, eigen);
        const QByteArray objekt = objekt_aus_linie(dwg, ort, typ, eigen);
        ort = dwg.size();
        dwg += objekt;
    }
    const QByteArray neu = karte_schreiben(karte);
    const uint32_t ort = uint32_t(dwg.size()), groesse = uint32_t(neu.size());
    std::memcpy(dwg.data() + kartenort, &ort, 4);
    std::memcpy(dwg.data() + kartenort + 4, &groesse, 4);
    dwg += neu;
    // The header's check sum, its seed 0, turned by the number of its records.
    const uint32_t saetze = rl(dwg, 0x15);
    const qsizetype ende = 0x19 + 9 * qsizetype(saetze);
    static const std::map<uint32_t, uint16_t> dreh = {{3, 0xA598}, {4, 0x8101}, {5, 0x3CC4}, {6, 0x8461}};
    const auto d = dreh.find(saetze);
    if (d == dreh.end() || ende + 2 > dwg.size())
        return 0;
    const uint16_t c = dwg_pruefsumme(dwg.constData(), ende, 0) ^ d->second;
    dwg[ende] = char(c & 0xFF);
    dwg[ende + 1] = char(c >> 8);
    return n;
}

inline size_t dwg_linien_zu_flaechen(QByteArray &dwg, const std::vector<TDwgFlaeche> &flaechen)
{
    return dwg_linien_ersetzen(dwg, flaechen.size(),
                               [&](size_t i, dwgbau::TSchreiber &s) { return dwgbau::flaechendaten(flaechen[i], s); });
}

inline size_t dwg_linien_zu_rundungen(QByteArray &dwg, const std::vector<TDwgRundung> &rundungen)
{
    return dwg_linien_ersetzen(dwg, rundungen.size(),
                               [&](size_t i, dwgbau::TSchreiber &s) { return dwgbau::rundungsdaten(rundungen[i], s); });
}
