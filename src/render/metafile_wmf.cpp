// The records of Windows metafiles: an optional placeable header (22 bytes), the 18-byte
// header, then records of a size in 16-bit words and a function number, whose parameters are
// 16-bit words (coordinates mostly y before x), up to the record of function 0.
#include "platform/ansi.h"
#include "render/dib.h"
#include "render/metafilespieler.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace metafilespiel {

namespace {

// Function numbers that satz switches on. In the bitmap records the high byte is the parameter
// word count of the short form, which blit uses: 0x0940 >> 8 is 9.
enum : uint16_t {
    META_EOF = 0x0000, META_REALIZEPALETTE = 0x0035, META_SETPALENTRIES = 0x0037,
    META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104,
    META_SETRELABS = 0x0105, META_SETPOLYFILLMODE = 0x0106, META_SETSTRETCHBLTMODE = 0x0107,
    META_SETTEXTCHAREXTRA = 0x0108, META_RESTOREDC = 0x0127, META_RESIZEPALETTE = 0x0139,
    META_DIBCREATEPATTERNBRUSH = 0x0142, META_SETLAYOUT = 0x0149, META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209, META_OFFSETVIEWPORTORG = 0x0211, META_LINETO = 0x0213,
    META_MOVETO = 0x0214, META_OFFSETCLIPRGN = 0x0220, META_FILLREGION = 0x0228,
    META_SETMAPPERFLAGS = 0x0231, META_SELECTPALETTE = 0x0234, META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325, META_SETTEXTJUSTIFICATION = 0x020A, META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C, META_SETVIEWPORTORG = 0x020D, META_SETVIEWPORTEXT = 0x020E,
    META_OFFSETWINDOWORG = 0x020F, META_SCALEWINDOWEXT = 0x0410, META_SCALEVIEWPORTEXT = 0x0412,
    META_EXCLUDECLIPRECT = 0x0415, META_INTERSECTCLIPRECT = 0x0416, META_ELLIPSE = 0x0418,
    META_FLOODFILL = 0x0419, META_FRAMEREGION = 0x0429, META_ANIMATEPALETTE = 0x0436,
    META_TEXTOUT = 0x0521, META_POLYPOLYGON = 0x0538, META_EXTFLOODFILL = 0x0548,
    META_RECTANGLE = 0x041B, META_SETPIXEL = 0x041F, META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D, META_SAVEDC = 0x001E, META_PIE = 0x081A, META_STRETCHBLT = 0x0B23,
    META_ESCAPE = 0x0626, META_INVERTREGION = 0x012A, META_PAINTREGION = 0x012B,
    META_SELECTCLIPREGION = 0x012C, META_SELECTOBJECT = 0x012D, META_SETTEXTALIGN = 0x012E,
    META_ARC = 0x0817, META_CHORD = 0x0830, META_BITBLT = 0x0922, META_EXTTEXTOUT = 0x0a32,
    META_SETDIBTODEV = 0x0d33, META_DIBBITBLT = 0x0940, META_DIBSTRETCHBLT = 0x0b41,
    META_STRETCHDIB = 0x0f43, META_DELETEOBJECT = 0x01f0, META_CREATEPALETTE = 0x00f7,
    META_CREATEPATTERNBRUSH = 0x01F9, META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEREGION = 0x06FF
};

// Largest pixel count a DIB pattern brush may have, 65536, such as 256 by 256 or 128 by 512.
// Larger patterns become a solid brush instead.
constexpr int64_t hoechstmuster = 256 * 256;

// One record: parameter word i lies at byte 6 + 2i.
struct TSatz {
    // anfang is the record's byte offset in l. groesse counts the whole record, including the
    // 32-bit size and the 16-bit function (6 bytes).
    TLeser l;
    size_t anfang = 0;
    size_t groesse = 0; // bytes
    // A record of 24 bytes has (24 - 6) / 2 = 9 parameter words. Sizes below 6 give none.
    size_t worte() const { return groesse >= 6 ? (groesse - 6) / 2 : 0; }
    bool hat(size_t n) const { return worte() >= n; }
    // Words past the end of the record read as 0, so a short record yields zeros rather than bytes
    // of the next record.
    int16_t w(size_t i) const { return i < worte() ? l.i16(anfang + 6 + 2 * i) : 0; }
    uint16_t uw(size_t i) const { return uint16_t(w(i)); }
    // The low word comes first: words 0x0020 and 0x00CC give 0x00CC0020.
    uint32_t dw(size_t i) const { return uint32_t(uw(i)) | (uint32_t(uw(i + 1)) << 16); }
    // zeiger itself checks no bounds; its callers pair it with hat or bytes_ab.
    const uchar *zeiger(size_t i) const { return l.d + anfang + 6 + 2 * i; }
    // Bytes of parameter data from word i to the end of the record, or 0 when i lies past it.
    size_t bytes_ab(size_t i) const { return 2 * i <= groesse - 6 ? groesse - 6 - 2 * i : 0; }
};

// A rectangle given as bottom, right, top, left (the parameter order of the box records).
QRectF box(const TSatz &s, size_t i)
{
    // Top-left is (left = word i+3, top = word i+2) and bottom-right is (right = word i+1, bottom
    // = word i).
    return QRectF(QPointF(s.w(i + 3), s.w(i + 2)), QPointF(s.w(i + 1), s.w(i)));
}

// Turns one record at a time into calls on the player. The two vectors are scratch space reused by
// each record, so their contents hold only for the call that filled them.
class TWmf {
public:
    explicit TWmf(TSpieler &s) : sp(s) {}
    void satz(uint16_t funktion, const TSatz &s);

private:
    bool punkte_lesen(const TSatz &s, size_t i, size_t anzahl);
    void text(const TSatz &s, bool erweitert);
    void blit(const TSatz &s, uint16_t funktion);

    TSpieler &sp;
    std::vector<QPointF> punkte;
    std::vector<int> zahlen;
};

// Reads anzahl x,y pairs starting at word i; unlike most records, x comes first here. The first
// test bounds anzahl by half the word count before 2 * anzahl is formed, so a huge count cannot
// wrap. Three points from word 1 need words 1 to 6, that is hat(7).
bool TWmf::punkte_lesen(const TSatz &s, size_t i, size_t anzahl)
{
    if (anzahl > s.worte() / 2 || !s.hat(i + 2 * anzahl))
        return false;
    punkte.resize(anzahl);
    for (size_t k = 0; k < anzahl; ++k)
        punkte[k] = QPointF(s.w(i + 2 * k), s.w(i + 2 * k + 1));
    return true;
}

// TEXTOUT holds length, the string padded to whole words, then y and x. EXTTEXTOUT holds y, x,
// length and options, an optional rectangle, then the string.
void TWmf::text(const TSatz &s, bool erweitert)
{
    QPointF p;
    size_t laenge = 0, stelle = 0;
    uint32_t optionen = 0;
    QRectF rechteck;
    bool mitrechteck = false;
    if (erweitert) {
        if (!s.hat(4)) {
            ++sp.bericht.uebersprungen;
            return;
        }
        p = QPointF(s.w(1), s.w(0));
        laenge = s.uw(2);
        optionen = s.uw(3);
        stelle = 4;
        // The four rectangle words are present only with these options, and the string then starts
        // at word 8.
        if (optionen & (ETO_OPAQUE | ETO_CLIPPED)) {
            // Left, top, right, bottom.
            rechteck = QRectF(QPointF(s.w(4), s.w(5)), QPointF(s.w(6), s.w(7)));
            // The rectangle is passed on only if all four of its words exist, but the string start
            // still moves to word 8.
            mitrechteck = s.hat(8);
            stelle = 8;
        }
    } else {
        laenge = s.uw(0);
        stelle = 1;
        // This is the first word after the padded string. For laenge 5 the string takes (5 + 1) /
        // 2 = 3 words, so nach is 4, y is word 4, x is word 5, and the record needs hat(6).
        const size_t nach = 1 + (laenge + 1) / 2;
        if (!s.hat(nach + 2)) {
            ++sp.bericht.uebersprungen;
            return;
        }
        p = QPointF(s.w(nach + 1), s.w(nach));
    }
    // The length is checked against the bytes left from the string start, so the byte array never
    // reaches past the record.
    if (laenge > s.bytes_ab(stelle)) {
        ++sp.bericht.uebersprungen;
        return;
    }
    const QString t = ansi_zu_text(QByteArray(reinterpret_cast<const char *>(s.zeiger(stelle)), qsizetype(laenge)));
    // A null pointer means no rectangle was given.
    sp.text(p, t, optionen, mitrechteck ? &rechteck : nullptr);
}

// Handles the four DIB records. Each yields a source rectangle in bitmap pixels and a target
// rectangle in logical units, and hands the decoded image with the clipped source to sp.bild.
void TWmf::blit(const TSatz &s, uint16_t funktion)
{
    const uint32_t rop = s.dw(0);
    // Without a bitmap the record holds its own size and function's word count plus 3.
    const bool ohnebild = (funktion == META_DIBBITBLT || funktion == META_DIBSTRETCHBLT) &&
                          (s.groesse / 2) == size_t((funktion >> 8) + 3);
    if (ohnebild) {
        const size_t n = s.worte();
        if (n < 4) {
            ++sp.bericht.uebersprungen;
            return;
        }
        // The last four words: height, width, y, x of the target.
        const QRectF ziel(s.w(n - 1), s.w(n - 2), s.w(n - 3), s.w(n - 4));
        // The call is made with a null image and an empty source, just as PATBLT makes it.
        sp.bild(ziel, QImage(), QRect(), rop);
        return;
    }
    size_t dib = 0;
    QRectF ziel;
    int32_t qx = 0, qy = 0, qb = 0, qh = 0;
    switch (funktion) {
    case META_DIBBITBLT:
        // rop, ySrc, xSrc, height, width, yDest, xDest, bitmap
        qy = s.w(2), qx = s.w(3), qh = s.w(4), qb = s.w(5);
        // These records do not stretch, so the target takes the source width and height.
        ziel = QRectF(s.w(7), s.w(6), qb, qh);
        dib = 8;
        break;
    case META_DIBSTRETCHBLT:
        // rop, srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDest, xDest, bitmap
        qh = s.w(2), qb = s.w(3), qy = s.w(4), qx = s.w(5);
        ziel = QRectF(s.w(9), s.w(8), s.w(7), s.w(6));
        dib = 10;
        break;
    case META_STRETCHDIB:
        // rop, usage, srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDest, xDest
        qh = s.w(3), qb = s.w(4), qy = s.w(5), qx = s.w(6);
        ziel = QRectF(s.w(10), s.w(9), s.w(8), s.w(7));
        dib = 11;
        break;
    case META_SETDIBTODEV:
        // usage, scanCount, startScan, ySrc, xSrc, height, width, yDest, xDest
        qy = s.w(3), qx = s.w(4), qh = s.w(5), qb = s.w(6);
        ziel = QRectF(s.w(8), s.w(7), qb, qh);
        dib = 9;
        break;
    default:
        ++sp.bericht.uebersprungen;
        return;
    }
    QImage bild;
    // The DIB starts at word dib and may use every byte left in the record. A missing or
    // unreadable bitmap counts the record as skipped.
    if (!s.hat(dib) || !dib_lesen(s.zeiger(dib), s.bytes_ab(dib), bild)) {
        ++sp.bericht.uebersprungen;
        return;
    }
    // The rows of a bottom-up bitmap are counted from below in the device-independent records.
    const bool unten = funktion != META_DIBBITBLT && funktion != META_DIBSTRETCHBLT &&
                       s.l.u32(s.anfang + 6 + 2 * dib) != 12 && s.l.i32(s.anfang + 6 + 2 * dib + 8) > 0;
    // A negative width or height is made positive by moving the origin: qx 10 with qb -4 becomes
    // qx 6 with qb 4.
    if (qb < 0) {
        qx += qb;
        qb = -qb;
    }
    if (qh < 0) {
        qy += qh;
        qh = -qh;
    }
    if (unten)
        qy = bild.height() - qy - qh;
    // The source is clipped to the image, and an empty result falls back to the whole image.
    QRect q = QRect(qx, qy, qb, qh) & bild.rect();
    if (q.isEmpty())
        q = bild.rect();
    // SETDIBTODEV has no raster operation (its word 0 is the usage), so it always copies.
    sp.bild(ziel, bild, q, funktion == META_SETDIBTODEV ? SRCCOPY : rop);
}

// Records that only change DC state write into dc directly. Records with nothing to draw pass
// silently, and unknown functions are counted as skipped.
void TWmf::satz(uint16_t f, const TSatz &s)
{
    TDc &dc = sp.dc();
    switch (f) {
    // A mode of 2 is OPAQUE, and in SETPOLYFILLMODE below a mode of 2 is WINDING.
    case META_SETBKMODE: dc.hintergrunddeckend = s.uw(0) == 2; break;
    case META_SETMAPMODE: sp.abbildungsmodus(s.uw(0)); break;
    case META_SETROP2: dc.rop2 = s.uw(0); break;
    case META_SETPOLYFILLMODE: dc.gewunden = s.uw(0) == 2; break;
    case META_SETTEXTALIGN: dc.textausrichtung = s.uw(0); break;
    case META_SETBKCOLOR: dc.hintergrundfarbe = farbreferenz(s.dw(0)); break;
    case META_SETTEXTCOLOR: dc.textfarbe = farbreferenz(s.dw(0)); break;
    // Parameters come y first, so w(1) is x.
    case META_SETWINDOWORG: sp.fensterursprung(s.w(1), s.w(0)); break;
    case META_SETWINDOWEXT: sp.fenstergroesse(s.w(1), s.w(0)); break;
    case META_OFFSETWINDOWORG: sp.fenster_verschieben(s.w(1), s.w(0)); break;
    // The words are yDenom, yNum, xDenom, xNum; they are passed as xNum, xDenom, yNum, yDenom.
    case META_SCALEWINDOWEXT: sp.fenster_skalieren(s.w(3), s.w(2), s.w(1), s.w(0)); break;
    case META_SETVIEWPORTORG: case META_SETVIEWPORTEXT: case META_OFFSETVIEWPORTORG:
    case META_SCALEVIEWPORTEXT:
        break; // the frame is the viewport
    case META_SAVEDC: sp.speichern(); break;
    case META_RESTOREDC: sp.wiederherstellen(s.w(0)); break;
    case META_MOVETO: sp.bewegen(QPointF(s.w(1), s.w(0))); break;
    case META_LINETO: sp.linie(QPointF(s.w(1), s.w(0))); break;
    case META_EXCLUDECLIPRECT: sp.clip_rechteck(box(s, 0), true); break;
    case META_INTERSECTCLIPRECT: sp.clip_rechteck(box(s, 0), false); break;
    case META_RECTANGLE: sp.rechteck(box(s, 0)); break;
    case META_ELLIPSE: sp.ellipse(box(s, 0)); break;
    // Words 0 and 1 are the corner height and width, and the box starts at word 2.
    case META_ROUNDRECT: sp.rundrechteck(box(s, 2), s.w(1), s.w(0)); break;
    case META_ARC: case META_CHORD: case META_PIE: {
        const TBogenart art = f == META_ARC ? bogen_offen : (f == META_CHORD ? bogen_sehne : bogen_torte);
        // End y, end x, start y, start x, then the box.
        sp.bogen(art, box(s, 4), QPointF(s.w(3), s.w(2)), QPointF(s.w(1), s.w(0)), false);
        break;
    }
    // The color takes words 0 and 1, y is word 2 and x is word 3.
    case META_SETPIXEL: sp.pixel(QPointF(s.w(3), s.w(2)), farbreferenz(s.dw(0))); break;
    case META_POLYGON: case META_POLYLINE: {
        // A negative count is treated as 0.
        const size_t n = size_t(std::max<int16_t>(s.w(0), 0));
        if (!punkte_lesen(s, 1, n)) {
            ++sp.bericht.uebersprungen;
            break;
        }
        if (f == META_POLYLINE) {
            sp.polylinie(punkte, false);
        } else {
            const int k = int(n);
            // A single polygon goes through polypolygon with one count, so both polygon records
            // share one fill path.
            sp.polypolygon(punkte, std::span<const int>(&k, 1));
        }
        break;
    }
    case META_POLYPOLYGON: {
        // The layout is polygon count, one point count per polygon, then all the points. Counts of
        // 3 and 4 take words 1 and 2, and 7 points fill words 3 to 16.
        const size_t teile = s.uw(0);
        if (!s.hat(1 + teile)) {
            ++sp.bericht.uebersprungen;
            break;
        }
        zahlen.resize(teile);
        size_t summe = 0;
        for (size_t i = 0; i < teile; ++i) {
            zahlen[i] = s.uw(1 + i);
            summe += size_t(zahlen[i]);
        }
        // Totals larger than the record are rejected inside punkte_lesen.
        if (!punkte_lesen(s, 1 + teile, summe)) {
            ++sp.bericht.uebersprungen;
            break;
        }
        sp.polypolygon(punkte, zahlen);
        break;
    }
    case META_TEXTOUT: text(s, false); break;
    case META_EXTTEXTOUT: text(s, true); break;
    case META_PATBLT: {
        // rop, height, width, y, x
        const QRectF ziel(s.w(5), s.w(4), s.w(3), s.w(2));
        sp.bild(ziel, QImage(), QRect(), s.dw(0));
        break;
    }
    case META_DIBBITBLT: case META_DIBSTRETCHBLT: case META_STRETCHDIB: case META_SETDIBTODEV:
        blit(s, f);
        break;
    case META_SELECTOBJECT: sp.objekt_waehlen(s.uw(0)); break;
    case META_DELETEOBJECT: sp.objekt_loeschen(s.uw(0)); break;
    case META_CREATEPENINDIRECT: {
        TGdiObjekt o;
        o.art = TGdiObjekt::ist_stift;
        // The low four bits are the style. The width is the x of a point whose y (word 2) is not
        // read, and the color dword sits at words 3 and 4.
        o.stift.stil = s.uw(0) & 0x0F;
        o.stift.breite = s.w(1);
        o.stift.kosmetisch = s.w(1) <= 0;
        o.stift.farbe = farbreferenz(s.dw(3));
        sp.objekt_anlegen(o);
        break;
    }
    case META_CREATEBRUSHINDIRECT: {
        TGdiObjekt o;
        o.art = TGdiObjekt::ist_pinsel;
        o.pinsel.stil = s.uw(0);
        o.pinsel.farbe = farbreferenz(s.dw(1));
        o.pinsel.schraffur = s.uw(3);
        // Styles other than solid, null and hatched are drawn as a solid brush in the given color.
        if (o.pinsel.stil != BS_SOLID && o.pinsel.stil != BS_NULL && o.pinsel.stil != BS_HATCHED)
            o.pinsel.stil = BS_SOLID;
        sp.objekt_anlegen(o);
        break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
        TGdiObjekt o;
        o.art = TGdiObjekt::ist_pinsel;
        QImage muster;
        // Word 0 is the style and word 1 the usage; the DIB starts at word 2. If it does not parse
        // or exceeds hoechstmuster, the brush becomes solid in the first pixel's color when an
        // image was read, else black.
        if (s.hat(2) && dib_lesen(s.zeiger(2), s.bytes_ab(2), muster) &&
            int64_t(muster.width()) * muster.height() <= hoechstmuster) {
            o.pinsel.stil = BS_DIBPATTERNPT;
            o.pinsel.muster = muster;
        } else {
            o.pinsel.farbe = muster.isNull() ? clBlack : qrgb_zu_farbe(muster.pixel(0, 0));
        }
        sp.objekt_anlegen(o);
        break;
    }
    case META_CREATEFONTINDIRECT: {
        TGdiObjekt o;
        o.art = TGdiObjekt::ist_schrift;
        TLogFont &lf = o.schrift;
        lf.lfHeight = s.w(0);
        lf.lfWidth = std::abs(s.w(1));
        // Tenths of a degree, reduced modulo 3600 with the sign kept.
        lf.lfEscapement = s.w(2) % 3600;
        lf.lfOrientation = s.w(3) % 3600;
        lf.lfWeight = std::clamp<int>(s.w(4), 0, 1000);
        const size_t b = 10; // bytes after the five words
        // Bytes past the record read as 0, which also ends the name loop below.
        auto byte = [&](size_t k) { return b + k < s.bytes_ab(0) ? s.zeiger(0)[b + k] : uchar(0); };
        lf.lfItalic = byte(0);
        lf.lfUnderline = byte(1);
        lf.lfStrikeOut = byte(2);
        lf.lfCharSet = byte(3);
        QByteArray name;
        // The face name starts at byte 8 after the five words and runs to a NUL, the record end,
        // or 32 bytes.
        for (size_t k = 8; k < 40 && byte(k) != 0; ++k)
            name += char(byte(k));
        lf.lfFaceName = name.isEmpty() ? QStringLiteral("Arial") : ansi_zu_text(name);
        sp.objekt_anlegen(o);
        break;
    }
    case META_CREATEPALETTE: case META_CREATEPATTERNBRUSH: case META_CREATEREGION: {
        // They take an object slot, whether drawn or not.
        TGdiObjekt o;
        o.art = TGdiObjekt::anderes;
        if (f == META_CREATEPATTERNBRUSH) {
            o.art = TGdiObjekt::ist_pinsel;
            // Such a brush is kept as solid black.
            o.pinsel.farbe = clBlack;
        }
        sp.objekt_anlegen(o);
        break;
    }
    case META_REALIZEPALETTE: case META_SETPALENTRIES: case META_SETRELABS:
    case META_SETSTRETCHBLTMODE: case META_SETTEXTCHAREXTRA: case META_RESIZEPALETTE:
    case META_SETLAYOUT: case META_SETMAPPERFLAGS: case META_SELECTPALETTE:
    case META_SETTEXTJUSTIFICATION: case META_ESCAPE: case META_ANIMATEPALETTE:
        break; // nothing to draw
    default:
        ++sp.bericht.uebersprungen;
        break;
    }
}

struct TKopf {
    size_t anfang = 0;      // the first record
    // Taken from the header; it sizes the player's object table.
    uint32_t objekte = 0;
    bool platzierbar = false;
    QRectF grenzen;         // the placeable bounds
};

// An optional placeable header with bounds as left, top, right, bottom at bytes 6 to 12, then the
// standard header. That header must have type 1 or 2 and a header size of 9 words; the object
// count sits at its byte 10.
bool kopf_lesen(const TLeser &l, TKopf &k)
{
    size_t h = 0;
    if (l.da(0, 22) && l.u32(0) == 0x9AC6CDD7u) {
        k.platzierbar = true;
        k.grenzen = QRectF(QPointF(l.i16(6), l.i16(8)), QPointF(l.i16(10), l.i16(12)));
        h = 22;
    }
    if (!l.da(h, 18) || (l.u16(h) != 1 && l.u16(h) != 2) || l.u16(h + 2) != 9)
        return false;
    k.objekte = l.u16(h + 10);
    k.anfang = h + 18;
    return true;
}

// Walks the records; stops at the end record, damage or the record limit.
template <class F>
void saetze(const TLeser &l, size_t anfang, TMetafilebericht &bericht, F &&f)
{
    size_t pos = anfang;
    while (pos < l.n) {
        if (!l.da(pos, 6)) {
            bericht.abgebrochen = true;
            return;
        }
        // Sizes are in words; widening to 64 bits keeps the doubling from wrapping.
        const uint64_t groesse = uint64_t(l.u32(pos)) * 2;
        const uint16_t funktion = l.u16(pos + 4);
        // Sizes below 6 bytes are rejected, since otherwise pos would not advance and the loop
        // would never end.
        if (groesse < 6 || groesse > l.n - pos) {
            bericht.abgebrochen = true;
            return;
        }
        // The limit also applies to the end record, which is counted before it stops the walk.
        if (bericht.datensaetze >= metafile_hoechstdatensaetze) {
            bericht.abgebrochen = true;
            return;
        }
        ++bericht.datensaetze;
        if (funktion == META_EOF)
            return;
        f(funktion, TSatz{l, pos, size_t(groesse)});
        pos += size_t(groesse);
    }
}

// The frame comes from valid placeable bounds, else from the first window extent the records set,
// else from the measured box of all drawing. Fails if that box is empty.
bool rahmen_bestimmen(const TLeser &l, const TKopf &k, QRectF &rahmen)
{
    if (k.platzierbar && k.grenzen.width() != 0 && k.grenzen.height() != 0) {
        rahmen = k.grenzen;
        return true;
    }
    // The first window the records set.
    QPointF ursprung;
    bool mitursprung = false, mitgroesse = false;
    QSizeF groesse;
    // A separate report, so this scan adds nothing to any caller's counts.
    TMetafilebericht b;
    saetze(l, k.anfang, b, [&](uint16_t f, const TSatz &s) {
        // An origin counts only until the first usable extent is found, and extents with a zero
        // side are ignored.
        if (f == META_SETWINDOWORG && !mitursprung && !mitgroesse) {
            ursprung = QPointF(s.w(1), s.w(0));
            mitursprung = true;
        } else if (f == META_SETWINDOWEXT && !mitgroesse && s.w(0) != 0 && s.w(1) != 0) {
            groesse = QSizeF(s.w(1), s.w(0));
            mitgroesse = true;
        }
    });
    if (mitgroesse) {
        // Without a preceding SETWINDOWORG the origin stays at 0,0.
        rahmen = QRectF(ursprung, groesse);
        return true;
    }
    // Else the box of everything drawn.
    TCanvas leer;
    // This replays every record through its own TWmf on an empty canvas with a unit frame, and
    // takes the measured box.
    TSpieler messer(leer);
    messer.messen_beginnen();
    messer.wmf_abbildung(QRectF(0, 0, 1, 1));
    messer.objekttabelle(k.objekte);
    TWmf wmf(messer);
    saetze(l, k.anfang, messer.bericht, [&](uint16_t f, const TSatz &s) { wmf.satz(f, s); });
    rahmen = messer.gemessen();
    return rahmen.width() > 0 && rahmen.height() > 0;
}

} // namespace

// Finds the frame only, without drawing.
bool wmf_rahmen(const QByteArray &daten, QRectF &rahmen)
{
    const TLeser l{reinterpret_cast<const uchar *>(daten.constData()), size_t(daten.size())};
    TKopf k;
    return kopf_lesen(l, k) && rahmen_bestimmen(l, k, rahmen);
}

// The order is header, frame, target setup, mapping, object table, records. It returns true once
// playback has started even if records were skipped or the walk stopped; those outcomes appear in
// sp.bericht.
bool wmf_abspielen(TSpieler &sp, const QByteArray &daten, const double ecken[6])
{
    const TLeser l{reinterpret_cast<const uchar *>(daten.constData()), size_t(daten.size())};
    TKopf k;
    QRectF rahmen;
    if (!kopf_lesen(l, k) || !rahmen_bestimmen(l, k, rahmen) || !sp.ziel_setzen(rahmen, ecken))
        return false;
    sp.wmf_abbildung(rahmen);
    sp.objekttabelle(k.objekte);
    TWmf wmf(sp);
    saetze(l, k.anfang, sp.bericht, [&](uint16_t f, const TSatz &s) { wmf.satz(f, s); });
    return true;
}

} // namespace metafilespiel
