// The records of enhanced metafiles: a header record, then records of a 32-bit type and a
// 32-bit size in bytes (a multiple of 4), up to the end-of-file record.
#include "platform/ansi.h"
#include "render/dib.h"
#include "render/metafilespieler.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace metafilespiel {

namespace {

// Record type numbers as stored in each record's first 32 bits; each name takes the value after
// the one before it, except where a value is written out (70, 114 and 116).
enum : uint32_t {
    EMR_HEADER = 1, EMR_POLYBEZIER, EMR_POLYGON, EMR_POLYLINE, EMR_POLYBEZIERTO, EMR_POLYLINETO,
    EMR_POLYPOLYLINE, EMR_POLYPOLYGON, EMR_SETWINDOWEXTEX, EMR_SETWINDOWORGEX,
    EMR_SETVIEWPORTEXTEX, EMR_SETVIEWPORTORGEX, EMR_SETBRUSHORGEX, EMR_EOF, EMR_SETPIXELV,
    EMR_SETMAPPERFLAGS, EMR_SETMAPMODE, EMR_SETBKMODE, EMR_SETPOLYFILLMODE, EMR_SETROP2,
    EMR_SETSTRETCHBLTMODE, EMR_SETTEXTALIGN, EMR_SETCOLORADJUSTMENT, EMR_SETTEXTCOLOR,
    EMR_SETBKCOLOR, EMR_OFFSETCLIPRGN, EMR_MOVETOEX, EMR_SETMETARGN, EMR_EXCLUDECLIPRECT,
    EMR_INTERSECTCLIPRECT, EMR_SCALEVIEWPORTEXTEX, EMR_SCALEWINDOWEXTEX, EMR_SAVEDC,
    EMR_RESTOREDC, EMR_SETWORLDTRANSFORM, EMR_MODIFYWORLDTRANSFORM, EMR_SELECTOBJECT,
    EMR_CREATEPEN, EMR_CREATEBRUSHINDIRECT, EMR_DELETEOBJECT, EMR_ANGLEARC, EMR_ELLIPSE,
    EMR_RECTANGLE, EMR_ROUNDRECT, EMR_ARC, EMR_CHORD, EMR_PIE, EMR_SELECTPALETTE,
    EMR_CREATEPALETTE, EMR_SETPALETTEENTRIES, EMR_RESIZEPALETTE, EMR_REALIZEPALETTE,
    EMR_EXTFLOODFILL, EMR_LINETO, EMR_ARCTO, EMR_POLYDRAW, EMR_SETARCDIRECTION,
    EMR_SETMITERLIMIT, EMR_BEGINPATH, EMR_ENDPATH, EMR_CLOSEFIGURE, EMR_FILLPATH,
    EMR_STROKEANDFILLPATH, EMR_STROKEPATH, EMR_FLATTENPATH, EMR_WIDENPATH, EMR_SELECTCLIPPATH,
    EMR_ABORTPATH, EMR_GDICOMMENT = 70, EMR_FILLRGN, EMR_FRAMERGN, EMR_INVERTRGN, EMR_PAINTRGN,
    EMR_EXTSELECTCLIPRGN, EMR_BITBLT, EMR_STRETCHBLT, EMR_MASKBLT, EMR_PLGBLT,
    EMR_SETDIBITSTODEVICE, EMR_STRETCHDIBITS, EMR_EXTCREATEFONTINDIRECTW, EMR_EXTTEXTOUTA,
    EMR_EXTTEXTOUTW, EMR_POLYBEZIER16, EMR_POLYGON16, EMR_POLYLINE16, EMR_POLYBEZIERTO16,
    EMR_POLYLINETO16, EMR_POLYPOLYLINE16, EMR_POLYPOLYGON16, EMR_POLYDRAW16, EMR_CREATEMONOBRUSH,
    EMR_CREATEDIBPATTERNBRUSHPT, EMR_EXTCREATEPEN, EMR_ALPHABLEND = 114, EMR_TRANSPARENTBLT = 116
};

// Pattern brushes larger than this are drawn in their colour alone.
constexpr int64_t hoechstmuster = 256 * 256;

// One record: its bytes within the file, and reads relative to its start.
struct TSatz {
    // Reads go through the whole file's reader but are bounded by this record's own start and
    // size.
    TLeser l;
    size_t anfang = 0;
    size_t groesse = 0;
    // Tests that n bytes from p lie inside the record without forming p + n, so huge offsets
    // cannot wrap around; p equal to groesse with n zero still passes.
    bool da(size_t p, size_t n) const { return p <= groesse && n <= groesse - p; }
    // A read outside the record gives 0 instead of failing, so a short record reads as zeros from
    // its missing fields onward.
    uint32_t u32(size_t p) const { return da(p, 4) ? l.u32(anfang + p) : 0; }
    int32_t i32(size_t p) const { return int32_t(u32(p)); }
    uint16_t u16(size_t p) const { return da(p, 2) ? l.u16(anfang + p) : 0; }
    int16_t i16(size_t p) const { return int16_t(u16(p)); }
    uint8_t u8(size_t p) const { return da(p, 1) ? l.u8(anfang + p) : 0; }
    float f32(size_t p) const { return da(p, 4) ? l.f32(anfang + p) : 0.0f; }
    QPointF punkt(size_t p) const { return QPointF(i32(p), i32(p + 4)); }
    QRectF rechteck(size_t p) const { return QRectF(punkt(p), punkt(p + 8)); }
    // Unchecked: callers test da first, as bitmap_lesen and text do.
    const uchar *zeiger(size_t p) const { return l.d + anfang + p; }
};

// The points of a poly record at stelle: 32-bit or 16-bit pairs.
bool punkte_lesen(const TSatz &s, size_t stelle, bool kurz, size_t anzahl, std::vector<QPointF> &p)
{
    // Bytes per point: two 16-bit or two 32-bit coordinates.
    const size_t breite = kurz ? 4 : 8;
    // The count is compared with the room left after stelle divided by the point width, so no
    // multiplication can overflow; e.g. a 40-byte record with 32-bit points at 28 allows (40 - 28)
    // / 8 = 1 point. A stelle past the end leaves no room.
    if (anzahl > (s.groesse - std::min(s.groesse, stelle)) / breite)
        return false;
    p.resize(anzahl);
    for (size_t i = 0; i < anzahl; ++i) {
        const size_t q = stelle + i * breite;
        p[i] = kurz ? QPointF(s.i16(q), s.i16(q + 2)) : QPointF(s.i32(q), s.i32(q + 4));
    }
    return true;
}

// Rectangles of a region's data at p (a 32-byte header, then nCount rectangles).
bool region_lesen(const TSatz &s, size_t p, size_t laenge, std::vector<QRectF> &r)
{
    // Cleared first so a failed read leaves no rectangles behind.
    r.clear();
    if (laenge < 32 || !s.da(p, laenge))
        return false;
    // The rectangle count sits at byte 8 of the region's 32-byte header.
    const uint32_t anzahl = s.u32(p + 8);
    // Each rectangle is 16 bytes, so e.g. 64 bytes of region data hold at most (64 - 32) / 16 = 2.
    if (anzahl > (laenge - 32) / 16)
        return false;
    for (uint32_t i = 0; i < anzahl; ++i)
        r.push_back(s.rechteck(p + 32 + 16 * size_t(i)));
    return true;
}

// The bitmap of a blit record: header at offBmi, rows at offBits. unten: its rows run
// bottom-up.
bool bitmap_lesen(const TSatz &s, size_t stelle, QImage &bild, bool alpha, bool *unten = nullptr)
{
    // Four 32-bit fields at stelle: offset and size of the bitmap header, then offset and size of
    // the pixel bits, both offsets counted from the record's start.
    const uint32_t offkopf = s.u32(stelle), kopflaenge = s.u32(stelle + 4);
    const uint32_t offbits = s.u32(stelle + 8), bitlaenge = s.u32(stelle + 12);
    // Both the header and the bits must lie wholly inside the record.
    if (kopflaenge == 0 || !s.da(offkopf, kopflaenge) || !s.da(offbits, bitlaenge))
        return false;
    if (unten)
        *unten = kopflaenge >= 12 && s.u32(offkopf) != 12 && s.i32(offkopf + 8) > 0;
    return dib_lesen(s.zeiger(offkopf), kopflaenge, s.zeiger(offbits), bitlaenge, bild, alpha);
}

// Brush from a bitmap at record byte 16: kept as a pattern up to hoechstmuster pixels, a larger
// one becomes a solid brush in its top-left pixel's colour, and an unreadable one becomes solid
// black.
TGdiPinsel musterpinsel(const TSatz &s)
{
    TGdiPinsel p;
    QImage muster;
    if (bitmap_lesen(s, 16, muster, false)) {
        p.stil = BS_DIBPATTERNPT;
        if (int64_t(muster.width()) * muster.height() <= hoechstmuster) {
            p.muster = muster;
        } else {
            p.stil = BS_SOLID;
            p.farbe = qrgb_zu_farbe(muster.pixel(0, 0));
        }
    } else {
        p.stil = BS_SOLID;
        p.farbe = clBlack;
    }
    return p;
}

// Turns the source origin and size of a record into a rectangle of the decoded image. A negative
// width or height moves the origin to the other edge first; for bottom-up rows y is counted from
// the bottom, e.g. height 100, y 10, h 20 gives y 70. The result is cut to the image, and an empty
// cut falls back to the whole image.
QRect quellrechteck(const QImage &bild, int32_t x, int32_t y, int32_t w, int32_t h, bool unten)
{
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    if (unten)
        y = bild.height() - y - h;
    const QRect q = QRect(x, y, w, h) & bild.rect();
    return q.isEmpty() ? bild.rect() : q;
}

// Plays the records of one EMF onto a TSpieler; punkte and zahlen are kept between records so
// their storage is reused.
class TEmf {
public:
    TEmf(TSpieler &s, const TLeser &l) : sp(s), leser(l) {}
    void satz(uint32_t typ, const TSatz &s);

private:
    void poly(const TSatz &s, uint32_t typ, bool kurz);
    void polypoly(const TSatz &s, bool polygon, bool kurz);
    void blit(const TSatz &s, uint32_t typ);
    void text(const TSatz &s, bool breit);

    TSpieler &sp;
    TLeser leser;
    std::vector<QPointF> punkte;
    std::vector<int> zahlen;
};

void TEmf::poly(const TSatz &s, uint32_t typ, bool kurz)
{
    // The point count is at 24 and the points follow from 28.
    const uint32_t anzahl = s.u32(24);
    if (!punkte_lesen(s, 28, kurz, anzahl, punkte)) {
        ++sp.bericht.uebersprungen;
        return;
    }
    switch (typ) {
    case EMR_POLYBEZIER: sp.bezier(punkte, false); break;
    case EMR_POLYGON: {
        const int n = int(punkte.size());
        // A single polygon goes to polypolygon as one part holding every point.
        sp.polypolygon(punkte, std::span<const int>(&n, 1));
        break;
    }
    case EMR_POLYLINE: sp.polylinie(punkte, false); break;
    case EMR_POLYBEZIERTO: sp.bezier(punkte, true); break;
    case EMR_POLYLINETO: sp.polylinie(punkte, true); break;
    default: break;
    }
}

void TEmf::polypoly(const TSatz &s, bool polygon, bool kurz)
{
    // Number of parts at 24, total point count at 28; the per-part counts start at 32 and the
    // points follow them.
    const uint32_t teile = s.u32(24), gesamt = s.u32(28);
    // The parts' 4-byte counts must fit after byte 32 before zahlen is sized from them.
    if (teile > (s.groesse - std::min<size_t>(s.groesse, 32)) / 4) {
        ++sp.bericht.uebersprungen;
        return;
    }
    zahlen.resize(teile);
    uint64_t summe = 0;
    for (uint32_t i = 0; i < teile; ++i) {
        const uint32_t k = s.u32(32 + 4 * size_t(i));
        // Each count is capped at the largest int, since zahlen holds ints; the sum uses the
        // uncapped values.
        zahlen[i] = int(std::min<uint32_t>(k, 0x7FFFFFFF));
        summe += k;
    }
    // The parts may not add up to more than the total, and the total must fit in the record after
    // the counts; the 64-bit sum cannot overflow given the bounded part count.
    if (summe > gesamt || !punkte_lesen(s, 32 + 4 * size_t(teile), kurz, gesamt, punkte)) {
        ++sp.bericht.uebersprungen;
        return;
    }
    if (polygon)
        sp.polypolygon(punkte, zahlen);
    else
        sp.polypolylinie(punkte, zahlen);
}

void TEmf::blit(const TSatz &s, uint32_t typ)
{
    QImage bild;
    switch (typ) {
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT: {
        // Destination x, y, width and height at 24 to 36; the raster operation follows at 40.
        const QRectF ziel(s.i32(24), s.i32(28), s.i32(32), s.i32(36));
        const uint32_t rop = s.u32(40);
        // Source bitmap header size (at 88) not zero means the record carries a bitmap.
        const bool mitquelle = s.u32(88) != 0;
        if (!mitquelle) {
            // Without a bitmap only a BitBlt is played, as the raster operation alone; the other
            // blits are counted as skipped.
            if (typ == EMR_BITBLT)
                sp.bild(ziel, QImage(), QRect(), rop);
            else
                ++sp.bericht.uebersprungen;
            return;
        }
        // For an alpha blend the field at 40 holds blend flags: top byte 1 makes the picture's own
        // alpha count, bits 16 to 23 are the constant opacity.
        const bool alpha = typ == EMR_ALPHABLEND && (rop >> 24) == 1;
        if (!bitmap_lesen(s, 84, bild, alpha)) {
            ++sp.bericht.uebersprungen;
            return;
        }
        // A BitBlt's source has the destination's size; the other kinds read the source width and
        // height at 100 and 104.
        const int32_t qb = typ == EMR_BITBLT ? s.i32(32) : s.i32(100);
        const int32_t qh = typ == EMR_BITBLT ? s.i32(36) : s.i32(104);
        const QRect q = quellrechteck(bild, s.i32(44), s.i32(48), qb, qh, false);
        if (typ == EMR_ALPHABLEND) {
            // The constant opacity times the picture's own.
            const int konstant = int((rop >> 16) & 0xFF);
            // Premultiplied pixels let all four channels scale by the same factor, e.g. opacity
            // 128 turns (200, 100, 50, 255) into (100, 50, 25, 128).
            bild = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (konstant < 255)
                for (int y = 0; y < bild.height(); ++y) {
                    auto *z = reinterpret_cast<QRgb *>(bild.scanLine(y));
                    for (int x = 0; x < bild.width(); ++x) {
                        const QRgb p = z[x];
                        z[x] = qRgba(qRed(p) * konstant / 255, qGreen(p) * konstant / 255,
                                     qBlue(p) * konstant / 255, qAlpha(p) * konstant / 255);
                    }
                }
            sp.bild(ziel, bild, q, SRCCOPY);
        } else if (typ == EMR_TRANSPARENTBLT) {
            // The colour to drop is carried in the field at 40; only red, green and blue are
            // compared, and a matching pixel becomes fully transparent.
            const QRgb schluessel = farbe_zu_qrgb(farbreferenz(rop)) & 0x00FFFFFFu;
            bild = bild.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < bild.height(); ++y) {
                auto *z = reinterpret_cast<QRgb *>(bild.scanLine(y));
                for (int x = 0; x < bild.width(); ++x)
                    if ((z[x] & 0x00FFFFFFu) == schluessel)
                        z[x] = 0;
            }
            // Transparency is now in the image itself, so it is drawn as a plain copy.
            sp.bild(ziel, bild, q, SRCCOPY);
        } else {
            sp.bild(ziel, bild, q, rop);
        }
        return;
    }
    case EMR_STRETCHDIBITS:
    case EMR_SETDIBITSTODEVICE: {
        bool unten = false;
        // These two kinds keep their bitmap fields at 48 and may store rows bottom-up.
        if (!bitmap_lesen(s, 48, bild, false, &unten)) {
            ++sp.bericht.uebersprungen;
            return;
        }
        // Source width and height at 40 and 44, origin at 32 and 36.
        const int32_t qb = s.i32(40), qh = s.i32(44);
        const QRect q = quellrechteck(bild, s.i32(32), s.i32(36), qb, qh, unten);
        const bool gestreckt = typ == EMR_STRETCHDIBITS;
        // A stretched record reads its destination size at 72 and 76; otherwise the destination is
        // as large as the source.
        const QRectF ziel(s.i32(24), s.i32(28), gestreckt ? s.i32(72) : qb, gestreckt ? s.i32(76) : qh);
        // Only the stretched record has a raster operation field (at 68); the other is a plain
        // copy.
        sp.bild(ziel, bild, q, gestreckt ? s.u32(68) : SRCCOPY);
        return;
    }
    default: break;
    }
}

void TEmf::text(const TSatz &s, bool breit)
{
    // Reference point at 36, then character count, offset of the characters (from the record
    // start), options and the clip or opaque rectangle at 56.
    const QPointF p = s.punkt(36);
    const uint32_t zeichen = s.u32(44), off = s.u32(48), optionen = s.u32(52);
    const QRectF rechteck = s.rechteck(56);
    QString t;
    // Wide characters take two bytes each; the product is formed in size_t so a large count cannot
    // wrap.
    const size_t laenge = breit ? size_t(zeichen) * 2 : size_t(zeichen);
    if (zeichen > 0) {
        if (!s.da(off, laenge)) {
            ++sp.bericht.uebersprungen;
            return;
        }
        if (breit) {
            t.resize(qsizetype(zeichen));
            for (uint32_t i = 0; i < zeichen; ++i)
                t[qsizetype(i)] = QChar(s.u16(off + 2 * size_t(i)));
        } else {
            // Single-byte text is converted through ansi_zu_text.
            t = ansi_zu_text(QByteArray(reinterpret_cast<const char *>(s.zeiger(off)), qsizetype(zeichen)));
        }
    }
    // A rectangle with zero width or height is treated as absent; a text of zero characters still
    // reaches sp.text.
    const bool mitrechteck = rechteck.width() != 0 && rechteck.height() != 0;
    sp.text(p, t, optionen, mitrechteck ? &rechteck : nullptr);
}

void TEmf::satz(uint32_t typ, const TSatz &s)
{
    TDc &dc = sp.dc();
    switch (typ) {
    // The header was already read by kopf_lesen before playing.
    case EMR_HEADER:
        break;
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
        poly(s, typ, false);
        break;
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        // The five 16-bit kinds come in the same order as the 32-bit ones, so subtracting the
        // fixed distance maps each onto its twin, e.g. EMR_POLYGON16 (86) minus 83 gives
        // EMR_POLYGON (3).
        poly(s, typ - (EMR_POLYBEZIER16 - EMR_POLYBEZIER), true);
        break;
    case EMR_POLYPOLYLINE: polypoly(s, false, false); break;
    case EMR_POLYPOLYGON: polypoly(s, true, false); break;
    case EMR_POLYPOLYLINE16: polypoly(s, false, true); break;
    case EMR_POLYPOLYGON16: polypoly(s, true, true); break;
    case EMR_SETWINDOWEXTEX: sp.fenstergroesse(s.i32(8), s.i32(12)); break;
    case EMR_SETWINDOWORGEX: sp.fensterursprung(s.i32(8), s.i32(12)); break;
    case EMR_SETVIEWPORTEXTEX: sp.sichtgroesse(s.i32(8), s.i32(12)); break;
    case EMR_SETVIEWPORTORGEX: sp.sichtursprung(s.i32(8), s.i32(12)); break;
    case EMR_SCALEVIEWPORTEXTEX: sp.sicht_skalieren(s.i32(8), s.i32(12), s.i32(16), s.i32(20)); break;
    case EMR_SCALEWINDOWEXTEX: sp.fenster_skalieren(s.i32(8), s.i32(12), s.i32(16), s.i32(20)); break;
    case EMR_SETPIXELV: sp.pixel(s.punkt(8), farbreferenz(s.u32(16))); break;
    case EMR_SETMAPMODE: sp.abbildungsmodus(int(s.u32(8))); break;
    // Mode 2 is taken as an opaque background; for fill mode and arc direction below, 2 likewise
    // picks winding and clockwise.
    case EMR_SETBKMODE: dc.hintergrunddeckend = s.u32(8) == 2; break;
    case EMR_SETPOLYFILLMODE: dc.gewunden = s.u32(8) == 2; break;
    case EMR_SETROP2: dc.rop2 = int(s.u32(8)); break;
    case EMR_SETTEXTALIGN: dc.textausrichtung = s.u32(8); break;
    case EMR_SETTEXTCOLOR: dc.textfarbe = farbreferenz(s.u32(8)); break;
    case EMR_SETBKCOLOR: dc.hintergrundfarbe = farbreferenz(s.u32(8)); break;
    case EMR_SETARCDIRECTION: dc.uhrzeigersinn = s.u32(8) == 2; break;
    case EMR_MOVETOEX: sp.bewegen(s.punkt(8)); break;
    case EMR_LINETO: sp.linie(s.punkt(8)); break;
    // The same call handles both: true cuts the rectangle out, false keeps only its inside.
    case EMR_EXCLUDECLIPRECT: sp.clip_rechteck(s.rechteck(8), true); break;
    case EMR_INTERSECTCLIPRECT: sp.clip_rechteck(s.rechteck(8), false); break;
    case EMR_SAVEDC: sp.speichern(); break;
    case EMR_RESTOREDC: sp.wiederherstellen(s.i32(8)); break;
    case EMR_SETWORLDTRANSFORM:
        // The six floats from byte 8 give the transform's two rows of the linear part, then the
        // offset.
        sp.welt_setzen(QTransform(s.f32(8), s.f32(12), s.f32(16), s.f32(20), s.f32(24), s.f32(28)));
        break;
    case EMR_MODIFYWORLDTRANSFORM:
        // The combining mode at 32 tells welt_aendern how to join the given transform with the
        // current one.
        sp.welt_aendern(QTransform(s.f32(8), s.f32(12), s.f32(16), s.f32(20), s.f32(24), s.f32(28)),
                        int(s.u32(32)));
        break;
    case EMR_SELECTOBJECT: sp.objekt_waehlen(s.u32(8)); break;
    case EMR_DELETEOBJECT: sp.objekt_loeschen(s.u32(8)); break;
    // Object index at 8, style in the low four bits at 12, width at 16, colour at 24; a width of
    // zero or less makes a cosmetic pen.
    case EMR_CREATEPEN: {
        TGdiObjekt o;
        o.art = TGdiObjekt::ist_stift;
        o.stift.stil = int(s.u32(12) & 0x0F);
        o.stift.breite = s.i32(16);
        o.stift.kosmetisch = s.i32(16) <= 0;
        o.stift.farbe = farbreferenz(s.u32(24));
        sp.objekt_setzen(s.u32(8), o);
        break;
    }
    case EMR_EXTCREATEPEN: {
        TGdiObjekt o;
        o.art = TGdiObjekt::ist_stift;
        const uint32_t stil = s.u32(28);
        // A null brush (brush style at 36) makes an invisible pen whatever its style says.
        o.stift.stil = s.u32(36) == BS_NULL ? PS_NULL : int(stil & 0x0F);
        // Cosmetic unless style bit 0x00010000 is set and the width at 32 is not zero.
        o.stift.kosmetisch = !(stil & 0x00010000u) || s.u32(32) == 0;
        o.stift.breite = s.u32(32);
        o.stift.farbe = farbreferenz(s.u32(40));
        sp.objekt_setzen(s.u32(8), o);
        break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        TGdiObjekt o;
        o.art = TGdiObjekt::ist_pinsel;
        o.pinsel.stil = int(s.u32(12));
        o.pinsel.farbe = farbreferenz(s.u32(16));
        o.pinsel.schraffur = int(s.u32(20));
        // Styles other than solid, null and hatched are drawn as solid in the record's colour.
        if (o.pinsel.stil != BS_SOLID && o.pinsel.stil != BS_NULL && o.pinsel.stil != BS_HATCHED)
            o.pinsel.stil = BS_SOLID;
        sp.objekt_setzen(s.u32(8), o);
        break;
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        TGdiObjekt o;
        o.art = TGdiObjekt::ist_pinsel;
        o.pinsel = musterpinsel(s);
        sp.objekt_setzen(s.u32(8), o);
        break;
    }
    case EMR_CREATEPALETTE: {
        TGdiObjekt o;
        // Palettes draw nothing, but they still occupy their index in the object table.
        o.art = TGdiObjekt::anderes;
        sp.objekt_setzen(s.u32(8), o);
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        TGdiObjekt o;
        o.art = TGdiObjekt::ist_schrift;
        TLogFont &lf = o.schrift;
        lf.lfHeight = s.i32(12);
        lf.lfWidth = std::abs(s.i32(16));
        // The remainder keeps the sign, so e.g. -4000 becomes -400 tenths of a degree.
        lf.lfEscapement = s.i32(20) % 3600;
        lf.lfOrientation = s.i32(24) % 3600;
        lf.lfWeight = std::clamp(s.i32(28), 0, 1000);
        lf.lfItalic = s.u8(32);
        lf.lfUnderline = s.u8(33);
        lf.lfStrikeOut = s.u8(34);
        lf.lfCharSet = s.u8(35);
        QString name;
        // The face name is up to 32 UTF-16 units from byte 40, ending at the first zero or at the
        // record's end; an empty name becomes Arial.
        for (size_t i = 0; i < 32 && s.da(40 + 2 * i, 2); ++i) {
            const uint16_t c = s.u16(40 + 2 * i);
            if (c == 0)
                break;
            name += QChar(c);
        }
        lf.lfFaceName = name.isEmpty() ? QStringLiteral("Arial") : name;
        sp.objekt_setzen(s.u32(8), o);
        break;
    }
    case EMR_ANGLEARC:
        // Centre at 8, unsigned radius at 16, start and sweep angles as floats at 20 and 24.
        sp.winkelbogen(s.punkt(8), double(s.u32(16)), s.f32(20), s.f32(24));
        break;
    case EMR_ELLIPSE: sp.ellipse(s.rechteck(8)); break;
    case EMR_RECTANGLE: sp.rechteck(s.rechteck(8)); break;
    case EMR_ROUNDRECT: sp.rundrechteck(s.rechteck(8), s.i32(24), s.i32(28)); break;
    case EMR_ARC: sp.bogen(bogen_offen, s.rechteck(8), s.punkt(24), s.punkt(32), false); break;
    // The last argument is true only for ArcTo, the one arc record that takes the pen position
    // into account.
    case EMR_ARCTO: sp.bogen(bogen_offen, s.rechteck(8), s.punkt(24), s.punkt(32), true); break;
    case EMR_CHORD: sp.bogen(bogen_sehne, s.rechteck(8), s.punkt(24), s.punkt(32), false); break;
    case EMR_PIE: sp.bogen(bogen_torte, s.rechteck(8), s.punkt(24), s.punkt(32), false); break;
    case EMR_BEGINPATH: sp.pfad_beginnen(); break;
    case EMR_ENDPATH: sp.pfad_beenden(); break;
    case EMR_ABORTPATH: sp.pfad_verwerfen(); break;
    case EMR_CLOSEFIGURE: sp.figur_schliessen(); break;
    case EMR_FILLPATH: sp.pfad_fuellen(true, false); break;
    case EMR_STROKEANDFILLPATH: sp.pfad_fuellen(true, true); break;
    case EMR_STROKEPATH: sp.pfad_fuellen(false, true); break;
    // Accepted without change to the path and not counted as skipped.
    case EMR_FLATTENPATH: case EMR_WIDENPATH: break;
    case EMR_SELECTCLIPPATH: sp.pfad_clip(int(s.u32(8))); break;
    case EMR_EXTSELECTCLIPRGN: {
        std::vector<QRectF> r;
        // Region length at 8, mode at 12, region data at 16; a length of zero passes an empty
        // rectangle list with the mode.
        const uint32_t laenge = s.u32(8);
        if (laenge == 0 || region_lesen(s, 16, laenge, r))
            sp.clip_region(r, int(s.u32(12)));
        else
            ++sp.bericht.uebersprungen;
        break;
    }
    case EMR_FILLRGN:
    case EMR_PAINTRGN: {
        std::vector<QRectF> r;
        const bool fuellen = typ == EMR_FILLRGN;
        // The region length sits at 24; the data starts at 32 for FillRgn but at 28 for PaintRgn.
        if (!region_lesen(s, fuellen ? 32 : 28, s.u32(24), r)) {
            ++sp.bericht.uebersprungen;
            break;
        }
        sp.rechtecke_fuellen(r, nullptr);
        break;
    }
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_STRETCHDIBITS: case EMR_SETDIBITSTODEVICE:
    case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT:
        blit(s, typ);
        break;
    case EMR_EXTTEXTOUTA: text(s, false); break;
    case EMR_EXTTEXTOUTW: text(s, true); break;
    // These change nothing that is drawn here, so they are not counted as skipped; any other
    // unknown type is.
    case EMR_SETBRUSHORGEX: case EMR_SETMAPPERFLAGS: case EMR_SETSTRETCHBLTMODE:
    case EMR_SETCOLORADJUSTMENT: case EMR_SETMETARGN: case EMR_SELECTPALETTE:
    case EMR_SETPALETTEENTRIES: case EMR_RESIZEPALETTE: case EMR_REALIZEPALETTE:
    case EMR_SETMITERLIMIT: case EMR_GDICOMMENT:
        break; // nothing to draw
    default:
        ++sp.bericht.uebersprungen;
        break;
    }
}

// Header: the frame in 0.01 mm at 24, the bounds in device pixels at 8, the device's size
// in pixels at 72 and in millimetres at 80.
bool kopf_lesen(const TLeser &l, QRectF &rahmen, double &proMmX, double &proMmY, uint32_t &objekte)
{
    // A header needs 88 bytes, type 1 and the signature at byte 40.
    if (!l.da(0, 88) || l.u32(0) != EMR_HEADER || l.u32(40) != 0x464D4520u)
        return false;
    const uint32_t groesse = l.u32(4);
    // The header's own size must be at least 88 and no larger than the file.
    if (groesse < 88 || groesse > l.n)
        return false;
    const double pixelx = l.i32(72), pixely = l.i32(76), mmx = l.i32(80), mmy = l.i32(84);
    // Device pixels per millimetre from its size in pixels and in millimetres, e.g. 1920 pixels
    // over 508 mm gives about 3.78; when unknown, 96 per inch (96 / 25.4, also about 3.78) is
    // used.
    proMmX = (pixelx > 0 && mmx > 0) ? pixelx / mmx : 96 / 25.4;
    proMmY = (pixely > 0 && mmy > 0) ? pixely / mmy : 96 / 25.4;
    // The header's object count, a 16-bit value at 56, sizes the object table.
    objekte = l.u16(56);
    const double fl = l.i32(24), ft = l.i32(28), fr = l.i32(32), fb = l.i32(36);
    // The frame is in 0.01 mm, so it is scaled by pixels per millimetre over 100, e.g. a right
    // edge of 21000 at 3.78 per mm lies at about 794 pixels.
    rahmen = QRectF(QPointF(fl * proMmX / 100, ft * proMmY / 100),
                    QPointF(fr * proMmX / 100, fb * proMmY / 100));
    // An empty frame falls back to the bounds in device pixels, whose right and bottom edges are
    // inclusive, hence the added 1.
    if (rahmen.width() <= 0 || rahmen.height() <= 0) {
        const double bl = l.i32(8), bt = l.i32(12), br = l.i32(16), bb = l.i32(20);
        rahmen = QRectF(QPointF(bl, bt), QPointF(br + 1, bb + 1));
    }
    // Frames that are empty, inverted or not finite are refused.
    return rahmen.width() > 0 && rahmen.height() > 0 && std::isfinite(rahmen.width()) &&
           std::isfinite(rahmen.height());
}

} // namespace

// Reads only the header; the object count it yields is not needed here.
bool emf_rahmen(const QByteArray &daten, QRectF &rahmen, double &proMmX, double &proMmY)
{
    const TLeser l{reinterpret_cast<const uchar *>(daten.constData()), size_t(daten.size())};
    uint32_t objekte = 0;
    return kopf_lesen(l, rahmen, proMmX, proMmY, objekte);
}

bool emf_abspielen(TSpieler &sp, const QByteArray &daten, const double ecken[6])
{
    const TLeser l{reinterpret_cast<const uchar *>(daten.constData()), size_t(daten.size())};
    QRectF rahmen;
    double proMmX = 0, proMmY = 0;
    uint32_t objekte = 0;
    // Nothing is played when the header is bad or the target cannot be placed.
    if (!kopf_lesen(l, rahmen, proMmX, proMmY, objekte) || !sp.ziel_setzen(rahmen, ecken))
        return false;
    sp.geraet_setzen(proMmX, proMmY);
    // The table has at least one entry even when the header counts none.
    sp.objekttabelle(std::max<uint32_t>(objekte, 1));
    TEmf emf(sp, l);
    size_t pos = 0;
    // Walks the records from the file start; the header record is the first and is passed to satz
    // like any other.
    while (pos < l.n) {
        // The record's type and size fields must be present; otherwise the rest is left unread.
        if (!l.da(pos, 8)) {
            sp.bericht.abgebrochen = true;
            break;
        }
        const uint32_t typ = l.u32(pos), groesse = l.u32(pos + 4);
        // A size below 8, not a multiple of 4, or reaching past the file's end stops the walk,
        // since the next record's start could not be trusted.
        if (groesse < 8 || groesse % 4 != 0 || !l.da(pos, groesse)) {
            sp.bericht.abgebrochen = true;
            break;
        }
        // The limit is checked before counting, so at most metafile_hoechstdatensaetze records are
        // read.
        if (sp.bericht.datensaetze >= metafile_hoechstdatensaetze) {
            sp.bericht.abgebrochen = true;
            break;
        }
        ++sp.bericht.datensaetze;
        // The end-of-file record is counted but not played, and anything after it is ignored.
        if (typ == EMR_EOF)
            break;
        emf.satz(typ, TSatz{l, pos, groesse});
        pos += groesse;
    }
    // True even when the walk was cut short; the report carries that.
    return true;
}

} // namespace metafilespiel
