// Small EMF and WMF files for tests, written record by record from the published layouts of
// the two formats. Nothing here reads a metafile: the player under test does.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

// Little-endian bytes.
class TBytes {
public:
    // Appends one byte and returns *this, so calls chain and the bytes stay in call order.
    TBytes &u8(uint8_t v) { d_.append(char(v)); return *this; }
    // Writes the low byte first. For example, 0x1234 becomes the bytes 34 12; the wider writers
    // below build on this one.
    TBytes &u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
    TBytes &i16(int16_t v) { return u16(uint16_t(v)); }
    TBytes &u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
    TBytes &i32(int32_t v) { return u32(uint32_t(v)); }
    // Copies the float's bit pattern unchanged into an integer and writes it little-endian, so
    // 1.0f goes out as its IEEE single-precision bits.
    TBytes &f32(float v)
    {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        return u32(b);
    }
    TBytes &bytes(const QByteArray &b) { d_.append(b); return *this; }
    // Appends zero bytes until the whole buffer's length is a multiple of vielfaches. Padding
    // counts from the start of the buffer, not from the last write.
    TBytes &auffuellen(int vielfaches)
    {
        while (d_.size() % vielfaches)
            d_.append('\0');
        return *this;
    }
    const QByteArray &daten() const { return d_; }
    int groesse() const { return int(d_.size()); }

private:
    QByteArray d_;
};

// A bottom-up 24-bit bitmap: info header (40 bytes) and rows padded to 4 bytes.
inline std::pair<QByteArray, QByteArray> dib24(const QImage &bild)
{
    // Info header of 40 bytes: a positive height, one plane, 24 bits per pixel, and zero for
    // compression, image size, resolution and colour counts.
    TBytes kopf;
    kopf.u32(40).i32(bild.width()).i32(bild.height()).u16(1).u16(24).u32(0).u32(0).i32(0).i32(0).u32(0).u32(0);
    TBytes bits;
    // Rows go from the last image row to the first, because a positive height in the header means
    // the bitmap is stored bottom-up.
    for (int y = bild.height() - 1; y >= 0; --y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            // Each pixel is stored blue, green, red, with no alpha byte.
            bits.u8(uint8_t(qBlue(p))).u8(uint8_t(qGreen(p))).u8(uint8_t(qRed(p)));
        }
        // Earlier rows already end on a multiple of 4, so padding the whole buffer pads just this
        // row. For example, a width of 3 gives 9 bytes, padded to 12.
        bits.auffuellen(4);
    }
    return {kopf.daten(), bits.daten()};
}

// Enhanced metafile. The device it claims is 10 pixels per millimetre and the frame is given
// in those pixels, so with the default map mode logical units are frame pixels.
class TEmfSchreiber {
public:
    TEmfSchreiber(int breite, int hoehe) : breite_(breite), hoehe_(hoehe) {}

    // A record of type typ with the payload (without type and size).
    TEmfSchreiber &satz(uint32_t typ, const QByteArray &nutz)
    {
        // The size field counts the 8-byte type and size, plus the payload rounded up to 4. For
        // example, a 5-byte payload gives 8 + 5 + 3 = 16, the same length that auffuellen(4) then
        // pads the record to.
        TBytes s;
        s.u32(typ).u32(uint32_t(8 + nutz.size() + (4 - nutz.size() % 4) % 4)).bytes(nutz).auffuellen(4);
        saetze_.append(s.daten());
        // fertig puts this count in the header, adding 2 for the header and end records.
        ++anzahl_;
        return *this;
    }
    // Writes each value as a 32-bit signed word in the order given, then stores them as one
    // record.
    TEmfSchreiber &werte(uint32_t typ, std::initializer_list<int32_t> w)
    {
        TBytes b;
        for (int32_t v : w)
            b.i32(v);
        return satz(typ, b.daten());
    }
    TEmfSchreiber &stift(uint32_t ih, uint32_t stil, int32_t breite, uint32_t farbe)
    {
        // Record 38: handle index, style, width as the x of a point whose y is 0, then the colour.
        return werte(38, {int32_t(ih), int32_t(stil), breite, 0, int32_t(farbe)});
    }
    TEmfSchreiber &pinsel(uint32_t ih, uint32_t stil, uint32_t farbe, uint32_t schraffur = 0)
    {
        // Record 39: handle index, style, colour and hatch, each as a 32-bit word.
        return werte(39, {int32_t(ih), int32_t(stil), int32_t(farbe), int32_t(schraffur)});
    }
    TEmfSchreiber &waehlen(uint32_t ih) { return werte(37, {int32_t(ih)}); }
    TEmfSchreiber &loeschen(uint32_t ih) { return werte(40, {int32_t(ih)}); }
    TEmfSchreiber &rechteck(int l, int t, int r, int b) { return werte(43, {l, t, r, b}); }
    TEmfSchreiber &ellipse(int l, int t, int r, int b) { return werte(42, {l, t, r, b}); }
    TEmfSchreiber &bewegen(int x, int y) { return werte(27, {x, y}); }
    TEmfSchreiber &linie(int x, int y) { return werte(54, {x, y}); }
    TEmfSchreiber &bogen(uint32_t typ, int l, int t, int r, int b, int sx, int sy, int ex, int ey)
    {
        return werte(typ, {l, t, r, b, sx, sy, ex, ey});
    }
    // Polygon (3), polyline (4), with 32-bit points; the 16-bit forms are typ + 83.
    TEmfSchreiber &poly(uint32_t typ, const std::vector<std::pair<int, int>> &p)
    {
        // Any type from 85 up writes 16-bit points; below that, points take 32 bits per
        // coordinate.
        const bool kurz = typ >= 85;
        TBytes b;
        // The four bounds words are left at zero, followed by the point count.
        b.i32(0).i32(0).i32(0).i32(0).u32(uint32_t(p.size()));
        for (auto [x, y] : p) {
            if (kurz)
                b.i16(int16_t(x)).i16(int16_t(y));
            else
                b.i32(x).i32(y);
        }
        // Coordinates are cast to int16_t in the short forms, so values outside -32768..32767 wrap
        // around.
        return satz(typ, b.daten());
    }
    // Poly-polygon (8), poly-polyline (7); 16-bit forms 91 and 90.
    TEmfSchreiber &polypoly(uint32_t typ, const std::vector<std::vector<std::pair<int, int>>> &teile)
    {
        // Types from 90 up write 16-bit points, the way poly writes them from 85.
        const bool kurz = typ >= 90;
        TBytes b;
        uint32_t gesamt = 0;
        for (const auto &t : teile)
            gesamt += uint32_t(t.size());
        // Zero bounds, then the number of parts and the total number of points, summed over all
        // parts.
        b.i32(0).i32(0).i32(0).i32(0).u32(uint32_t(teile.size())).u32(gesamt);
        for (const auto &t : teile)
            b.u32(uint32_t(t.size()));
        for (const auto &t : teile)
            for (auto [x, y] : t) {
                if (kurz)
                    b.i16(int16_t(x)).i16(int16_t(y));
                else
                    b.i32(x).i32(y);
            }
        return satz(typ, b.daten());
    }
    TEmfSchreiber &schrift(uint32_t ih, int32_t hoehe, const QString &name, int32_t winkel = 0)
    {
        TBytes b;
        // Font height, width 0, escapement and orientation both set to winkel, weight 400, then
        // eight one-byte fields, all zero.
        b.u32(ih).i32(hoehe).i32(0).i32(winkel).i32(winkel).i32(400).u8(0).u8(0).u8(0).u8(0)
            .u8(0).u8(0).u8(0).u8(0);
        // The face name takes a fixed 32 UTF-16 units. Longer names are cut to 32, and shorter
        // ones are filled with zeros.
        for (int i = 0; i < 32; ++i)
            b.u16(i < name.size() ? name.at(i).unicode() : 0);
        return satz(82, b.daten());
    }
    // ExtTextOutW at (x, y) without rectangle.
    TEmfSchreiber &text(int x, int y, const QString &t)
    {
        TBytes b;
        // Zero bounds, graphics mode 1, and x and y scale 1.0.
        b.i32(0).i32(0).i32(0).i32(0).u32(1).f32(1).f32(1);
        // The string offset of 76 is counted from the record start: 8 header, 16 bounds, 4 mode, 8
        // scales, 8 reference point, 4 count, 4 offset, 4 options, 16 rectangle and 4 spacing
        // offset. The spacing offset is 0, so no spacing array follows.
        b.i32(x).i32(y).u32(uint32_t(t.size())).u32(76).u32(0).i32(0).i32(0).i32(0).i32(0).u32(0);
        for (QChar c : t)
            b.u16(c.unicode());
        return satz(84, b.daten());
    }
    // StretchDIBits of the whole picture into (x, y, w, h).
    TEmfSchreiber &bild(int x, int y, int w, int h, const QImage &bild)
    {
        const auto [kopf, bits] = dib24(bild);
        TBytes b;
        b.i32(0).i32(0).i32(0).i32(0);
        b.i32(x).i32(y).i32(0).i32(0).i32(bild.width()).i32(bild.height());
        // The bitmap header begins at byte 80 of the record, right after the 80 bytes of fixed
        // fields. The bits follow it, at 80 + 40 = 120.
        b.u32(80).u32(uint32_t(kopf.size())).u32(uint32_t(80 + kopf.size())).u32(uint32_t(bits.size()));
        // Usage 0, a fixed raster operation, then the destination size. The source is the whole
        // image, starting at (0, 0).
        b.u32(0).u32(0x00CC0020).i32(w).i32(h);
        b.bytes(kopf).bytes(bits);
        return satz(81, b.daten());
    }

    // Builds the file from the records gathered so far. fertig is const, so it can be called again
    // after more records are added.
    QByteArray fertig(uint16_t objekte = 8) const
    {
        TBytes k;
        k.u32(1).u32(108);
        k.i32(0).i32(0).i32(breite_ - 1).i32(hoehe_ - 1);            // bounds, device pixels
        k.i32(0).i32(0).i32(breite_ * 10).i32(hoehe_ * 10);          // frame, 0.01 mm
        k.u32(0x464D4520).u32(0x10000);
        // Total file length: the 108-byte header, the records, and the 20-byte end record.
        const uint32_t groesse = uint32_t(108 + saetze_.size() + 20);
        k.u32(groesse).u32(uint32_t(anzahl_ + 2)).u16(objekte).u16(0);
        k.u32(0).u32(0).u32(0);                                      // description, palette
        k.i32(1000).i32(1000).i32(100).i32(100);                     // device: pixels, mm
        k.u32(0).u32(0).u32(0).i32(100000).i32(100000);              // pixel format, OpenGL, µm
        TBytes e;
        // End record: type 14, size 20, no palette entries, an offset of 16, and the record size
        // 20 repeated at the end.
        e.u32(14).u32(20).u32(0).u32(16).u32(20);
        return k.daten() + saetze_ + e.daten();
    }

private:
    int breite_, hoehe_;
    QByteArray saetze_;
    int anzahl_ = 0;
};

// Windows metafile, placeable (bounds in logical units, 1440 per inch) unless told otherwise.
class TWmfSchreiber {
public:
    // The four bounds go into the placeable header only. platzierbar set to false leaves that
    // header out.
    TWmfSchreiber(int links, int oben, int rechts, int unten, bool platzierbar = true)
        : l_(links), o_(oben), r_(rechts), u_(unten), platzierbar_(platzierbar) {}

    TWmfSchreiber &satz(uint16_t funktion, std::initializer_list<int> worte)
    {
        TBytes s;
        // WMF sizes count 16-bit words: 3 for the 32-bit size and the function, plus one per
        // parameter.
        s.u32(uint32_t(3 + worte.size())).u16(funktion);
        for (int w : worte)
            s.i16(int16_t(w));
        saetze_.append(s.daten());
        // The header's largest-record field is taken from the records written through here.
        maxwort_ = std::max<uint32_t>(maxwort_, uint32_t(3 + worte.size()));
        return *this;
    }
    TWmfSchreiber &satz_bytes(uint16_t funktion, const QByteArray &nutz)
    {
        TBytes s;
        // A payload of n bytes takes (n + 1) / 2 words, padded to an even length. For example, 5
        // bytes give 3 + 3 = 6 words, or 12 bytes: 6 header, 5 payload and 1 pad byte.
        s.u32(uint32_t(3 + (nutz.size() + 1) / 2)).u16(funktion).bytes(nutz).auffuellen(2);
        saetze_.append(s.daten());
        return *this;
    }
    TWmfSchreiber &fenster(int x, int y, int w, int h)
    {
        // Two records, origin first and then extent. Each stores its pair in reverse, y before x
        // and h before w.
        satz(0x020B, {y, x});
        return satz(0x020C, {h, w});
    }
    // Pen: style, width, colour (0x00BBGGRR).
    TWmfSchreiber &stift(int stil, int breite, uint32_t farbe)
    {
        // The 32-bit colour is split into its low and high 16-bit words. For example, 0x00FF0000
        // gives 0 and 0x00FF.
        return satz(0x02FA, {stil, breite, 0, int(farbe & 0xFFFF), int(farbe >> 16)});
    }
    TWmfSchreiber &pinsel(int stil, uint32_t farbe, int schraffur = 0)
    {
        return satz(0x02FC, {stil, int(farbe & 0xFFFF), int(farbe >> 16), schraffur});
    }
    TWmfSchreiber &waehlen(int i) { return satz(0x012D, {i}); }
    TWmfSchreiber &loeschen(int i) { return satz(0x01F0, {i}); }
    // Parameters are stored last-first, so the record reads bottom, right, top, left.
    TWmfSchreiber &rechteck(int l, int t, int r, int b) { return satz(0x041B, {b, r, t, l}); }
    TWmfSchreiber &ellipse(int l, int t, int r, int b) { return satz(0x0418, {b, r, t, l}); }
    TWmfSchreiber &bewegen(int x, int y) { return satz(0x0214, {y, x}); }
    TWmfSchreiber &linie(int x, int y) { return satz(0x0213, {y, x}); }
    TWmfSchreiber &polygon(const std::vector<std::pair<int, int>> &p, uint16_t funktion = 0x0324)
    {
        TBytes b;
        // Point count, then each point as 16-bit x and y. funktion lets the same layout serve
        // other point records.
        b.i16(int16_t(p.size()));
        for (auto [x, y] : p)
            b.i16(int16_t(x)).i16(int16_t(y));
        return satz_bytes(funktion, b.daten());
    }
    TWmfSchreiber &schrift(int hoehe, const QByteArray &name)
    {
        TBytes b;
        b.i16(int16_t(hoehe)).i16(0).i16(0).i16(0).i16(400).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
        // Height, three zero words, weight 400 and eight zero bytes come first. The face name is
        // at most 31 bytes plus a terminating zero.
        QByteArray n = name.left(31);
        n.append('\0');
        b.bytes(n);
        return satz_bytes(0x02FB, b.daten());
    }
    TWmfSchreiber &text(int x, int y, const QByteArray &t)
    {
        TBytes b;
        // Character count, the text padded to an even length, and then y before x, in reverse
        // order.
        b.i16(int16_t(t.size())).bytes(t).auffuellen(2).i16(int16_t(y)).i16(int16_t(x));
        return satz_bytes(0x0521, b.daten());
    }
    // StretchDIB of the whole picture into (x, y, w, h).
    TWmfSchreiber &bild(int x, int y, int w, int h, const QImage &bild)
    {
        const auto [kopf, bits] = dib24(bild);
        TBytes b;
        // Reverse order again: raster operation, usage 0, source height and width, source y and x
        // of 0, then destination h, w, y, x, and finally the bitmap.
        b.u32(0x00CC0020).u16(0).i16(int16_t(bild.height())).i16(int16_t(bild.width())).i16(0).i16(0);
        b.i16(int16_t(h)).i16(int16_t(w)).i16(int16_t(y)).i16(int16_t(x)).bytes(kopf).bytes(bits);
        return satz_bytes(0x0F43, b.daten());
    }

    QByteArray fertig(uint16_t objekte = 8) const
    {
        TBytes d;
        if (platzierbar_) {
            TBytes p;
            p.u32(0x9AC6CDD7).u16(0).i16(int16_t(l_)).i16(int16_t(o_)).i16(int16_t(r_)).i16(int16_t(u_))
                .u16(1440).u32(0);
            uint16_t summe = 0;
            // The checksum XORs the ten 16-bit words in the first 20 bytes of the placeable
            // header, then is appended as its last word.
            for (int i = 0; i < 20; i += 2)
                summe ^= uint16_t(uint8_t(p.daten()[i]) | (uint8_t(p.daten()[i + 1]) << 8));
            p.u16(summe);
            d.bytes(p.daten());
        }
        // File size in words: the 9-word header, the records (every record has an even byte
        // length, so halving is exact), and the 3-word end record. The placeable header is not
        // counted.
        const uint32_t worte = uint32_t(9 + saetze_.size() / 2 + 3);
        d.u16(1).u16(9).u16(0x0300).u32(worte).u16(objekte).u32(maxwort_).u16(0);
        d.bytes(saetze_);
        // End record: a size of 3 words and function 0.
        d.u32(3).u16(0);
        return d.daten();
    }

private:
    int l_, o_, r_, u_;
    bool platzierbar_;
    QByteArray saetze_;
    // Starts at 3, the size of the end record, which is the smallest record in the file.
    uint32_t maxwort_ = 3;
};
