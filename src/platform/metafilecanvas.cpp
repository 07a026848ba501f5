#include "platform/metafilecanvas.h"

#include "platform/ansi.h"
#include "platform/dienste.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

enum : uint16_t {
    META_EOF = 0x0000, META_SAVEDC = 0x001E, META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104, META_SETPOLYFILLMODE = 0x0106, META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D, META_SETTEXTALIGN = 0x012E, META_DELETEOBJECT = 0x01F0,
    META_SETBKCOLOR = 0x0201, META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C, META_SETVIEWPORTORG = 0x020D, META_SETVIEWPORTEXT = 0x020E,
    META_LINETO = 0x0213, META_MOVETO = 0x0214, META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC, META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325, META_INTERSECTCLIPRECT = 0x0416, META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B, META_SETPIXEL = 0x041F, META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C, META_PATBLT = 0x061D, META_ARC = 0x0817, META_PIE = 0x081A,
    META_CHORD = 0x0830, META_EXTTEXTOUT = 0x0A32, META_STRETCHDIB = 0x0F43
};

enum : uint32_t {
    EMR_HEADER = 1, EMR_POLYBEZIER = 2, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9, EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12, EMR_EOF = 14, EMR_SETPIXELV = 15, EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20, EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27, EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33, EMR_RESTOREDC = 34, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39, EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44, EMR_ARC = 45, EMR_CHORD = 46, EMR_PIE = 47, EMR_LINETO = 54,
    EMR_BITBLT = 76, EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84
};

constexpr uint32_t PATCOPY_ROP = 0x00F00021;
// EMF: logical units are pixels of a 96-dpi device.
constexpr int32_t emf_geraetpunkte = 960, emf_geraetmm = 254;

int32_t mm_bei_96dpi(int32_t pixel) { return int32_t(std::lround(pixel * 2540.0 / 96.0)); }

int16_t k16(int64_t v) { return int16_t(std::clamp<int64_t>(v, -32767, 32767)); }

// The pen raster operation as the format's R2_ code.
int r2_code(TPenMode m)
{
    static constexpr int codes[] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
    return codes[std::clamp(int(m), 0, 15)];
}

uint32_t farbref(TColor c) { return uint32_t(c) & 0x00FFFFFFu; }

} // namespace

TMetafileCanvas::TMetafileCanvas(int32_t breite, int32_t hoehe, int32_t mmbreite, int32_t mmhoehe)
    : art_(TMetafileart::wmf), breite_(std::clamp(breite, 1, 32767)), hoehe_(std::clamp(hoehe, 1, 32767)),
      mmbreite_(std::max(mmbreite, 1)), mmhoehe_(std::max(mmhoehe, 1))
{
}

TMetafileCanvas::TMetafileCanvas(TMetafileart art, int32_t breite, int32_t hoehe)
    : art_(art), breite_(std::clamp(breite, 1, art == TMetafileart::emf ? metafile_hoechstrahmen : 32767)),
      hoehe_(std::clamp(hoehe, 1, art == TMetafileart::emf ? metafile_hoechstrahmen : 32767)),
      mmbreite_(mm_bei_96dpi(breite_)), mmhoehe_(mm_bei_96dpi(hoehe_))
{
}

void TMetafileCanvas::satz_beginnen(uint16_t funktion, size_t worte)
{
    const size_t gesamt = worte + 3;
    groesster_satz_ = std::max(groesster_satz_, gesamt);
    doppelwort(uint32_t(gesamt));
    wort(int16_t(funktion));
}

void TMetafileCanvas::emf_beginnen(uint32_t typ, size_t bytes)
{
    doppelwort(typ);
    doppelwort(uint32_t(8 + bytes));
    ++emfsaetze_;
}

void TMetafileCanvas::emf_satz(uint32_t typ, std::initializer_list<int32_t> werte)
{
    emf_beginnen(typ, 4 * werte.size());
    for (const int32_t w : werte)
        doppelwort(uint32_t(w));
}

// The bounds a drawing record carries: the whole frame, which holds whatever it draws.
void TMetafileCanvas::emf_grenzen()
{
    doppelwort(0);
    doppelwort(0);
    doppelwort(uint32_t(breite_ - 1));
    doppelwort(uint32_t(hoehe_ - 1));
}

void TMetafileCanvas::wertsatz(uint16_t funktion, uint32_t typ, int32_t wert)
{
    if (emf())
        emf_satz(typ, {wert});
    else
        satz(funktion, {int16_t(wert)});
}

void TMetafileCanvas::farbsatz(uint16_t funktion, uint32_t typ, TColor farbe)
{
    if (emf()) {
        emf_satz(typ, {int32_t(farbref(farbe))});
    } else {
        satz_beginnen(funktion, 2);
        doppelwort(farbref(farbe));
    }
}

void TMetafileCanvas::rechtecksatz(uint16_t funktion, uint32_t typ, const TRect &r)
{
    if (emf())
        emf_satz(typ, {r.Left, r.Top, r.Right, r.Bottom});
    else
        satz(funktion, {k16(r.Bottom), k16(r.Right), k16(r.Top), k16(r.Left)});
}

// EMF handles count from 1: 0 is the metafile itself.
void TMetafileCanvas::objekt_waehlen(int slot)
{
    if (emf())
        emf_satz(EMR_SELECTOBJECT, {slot + 1});
    else
        satz(META_SELECTOBJECT, {int16_t(slot)});
}

void TMetafileCanvas::objekt_loeschen(int slot)
{
    if (emf())
        emf_satz(EMR_DELETEOBJECT, {slot + 1});
    else
        satz(META_DELETEOBJECT, {int16_t(slot)});
}

// A record of a bounds rectangle, a count and 32-bit points.
void TMetafileCanvas::emf_poly(uint32_t typ, std::span<const TPoint> punkte)
{
    emf_beginnen(typ, 20 + 8 * punkte.size());
    emf_grenzen();
    doppelwort(uint32_t(punkte.size()));
    punkte_schreiben(punkte);
}

void TMetafileCanvas::wort(int16_t w)
{
    saetze_.append(char(uint16_t(w) & 0xFF));
    saetze_.append(char(uint16_t(w) >> 8));
}

void TMetafileCanvas::doppelwort(uint32_t w)
{
    wort(int16_t(w & 0xFFFF));
    wort(int16_t(w >> 16));
}

void TMetafileCanvas::satz(uint16_t funktion, std::initializer_list<int16_t> werte)
{
    satz_beginnen(funktion, werte.size());
    for (const int16_t w : werte)
        wort(w);
}

void TMetafileCanvas::punkte_schreiben(std::span<const TPoint> punkte)
{
    for (const TPoint &p : punkte) {
        if (emf()) {
            doppelwort(uint32_t(p.x));
            doppelwort(uint32_t(p.y));
        } else {
            wort(k16(p.x));
            wort(k16(p.y));
        }
    }
}

void TMetafileCanvas::abbildung_setzen(int modus, TSize fenster, TSize sicht)
{
    if (emf()) {
        emf_satz(EMR_SETMAPMODE, {modus});
        emf_satz(EMR_SETWINDOWORGEX, {0, 0});
        emf_satz(EMR_SETWINDOWEXTEX, {fenster.cx, fenster.cy});
        emf_satz(EMR_SETVIEWPORTORGEX, {0, 0});
        emf_satz(EMR_SETVIEWPORTEXTEX, {sicht.cx, sicht.cy});
        return;
    }
    satz(META_SETMAPMODE, {int16_t(modus)});
    satz(META_SETWINDOWORG, {0, 0});
    satz(META_SETWINDOWEXT, {k16(fenster.cy), k16(fenster.cx)});
    satz(META_SETVIEWPORTORG, {0, 0});
    satz(META_SETVIEWPORTEXT, {k16(sicht.cy), k16(sicht.cx)});
}

QByteArray TMetafileCanvas::Daten() const { return emf() ? emf_daten() : wmf_daten(); }

// Header (with the device's size in micrometres), the records, the end record.
QByteArray TMetafileCanvas::emf_daten() const
{
    constexpr uint32_t kopfbytes = 108, endebytes = 20;
    QByteArray d;
    d.reserve(qsizetype(kopfbytes + endebytes) + saetze_.size());
    auto dw = [&d](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            d.append(char((v >> (8 * i)) & 0xFF));
    };
    const uint64_t gesamt = kopfbytes + uint64_t(saetze_.size()) + endebytes;
    dw(EMR_HEADER);
    dw(kopfbytes);
    for (const int32_t v : {0, 0, breite_ - 1, hoehe_ - 1})
        dw(uint32_t(v));
    for (const int32_t v : {0, 0, mmbreite_, mmhoehe_})
        dw(uint32_t(v));
    dw(0x464D4520u); // " EMF"
    dw(0x00010000u);
    dw(uint32_t(std::min<uint64_t>(gesamt, 0xFFFFFFFFu)));
    dw(emfsaetze_ + 2);
    dw(uint32_t(std::min<size_t>(belegt_.size() + 1, 0xFFFF))); // handles; the high half reserved
    dw(0);                                                      // no description
    dw(0);
    dw(0);                                                      // no palette
    dw(emf_geraetpunkte);
    dw(emf_geraetpunkte);
    dw(emf_geraetmm);
    dw(emf_geraetmm);
    dw(0);                                                      // no pixel format
    dw(0);
    dw(0);                                                      // no OpenGL
    dw(emf_geraetmm * 1000);
    dw(emf_geraetmm * 1000);
    d.append(saetze_);
    dw(EMR_EOF);
    dw(endebytes);
    dw(0);
    dw(16);
    dw(endebytes);
    return d;
}

QByteArray TMetafileCanvas::wmf_daten() const
{
    QByteArray d;
    d.reserve(22 + 18 + saetze_.size() + 6);
    auto w = [&d](uint16_t v) {
        d.append(char(v & 0xFF));
        d.append(char(v >> 8));
    };
    auto dw = [&w](uint32_t v) {
        w(uint16_t(v & 0xFFFF));
        w(uint16_t(v >> 16));
    };
    // Placeable header: bounds in logical units and how many of them make an inch.
    const double proZoll = double(breite_) * 2540.0 / double(mmbreite_);
    const uint16_t zoll = uint16_t(std::clamp<long>(std::lround(proZoll), 1, 65535));
    const uint16_t kopf[10] = {0xCDD7, 0x9AC6, 0, 0, 0, uint16_t(breite_), uint16_t(hoehe_), zoll, 0, 0};
    uint16_t pruefsumme = 0;
    for (const uint16_t k : kopf) {
        w(k);
        pruefsumme ^= k;
    }
    w(pruefsumme);
    // The header proper; the size counts words of the whole metafile with the end record.
    const uint32_t worte = uint32_t(9 + saetze_.size() / 2 + 3);
    w(1);
    w(9);
    w(0x0300);
    dw(worte);
    w(uint16_t(std::max<size_t>(belegt_.size(), 1)));
    dw(uint32_t(groesster_satz_));
    w(0);
    d.append(saetze_);
    dw(3);
    w(META_EOF);
    return d;
}

bool TMetafileCanvas::Speichern(const QString &datei) const
{
    return datei_sicher_schreiben(datei, Daten());
}

int TMetafileCanvas::objekt_anlegen()
{
    for (size_t i = 0; i < belegt_.size(); ++i)
        if (!belegt_[i]) {
            belegt_[i] = true;
            return int(i);
        }
    belegt_.push_back(true);
    return int(belegt_.size() - 1);
}

// The new object is selected before the old one is deleted: the old one is then no longer in
// use when it goes.
void TMetafileCanvas::objekt_ersetzen(int &slot, int neu)
{
    objekt_waehlen(neu);
    if (slot >= 0) {
        objekt_loeschen(slot);
        belegt_[size_t(slot)] = false;
    }
    slot = neu;
}

void TMetafileCanvas::stift_waehlen(bool leer)
{
    if (stiftgueltig_ && stiftleer_ == leer && (leer || stift_ == Pen))
        return;
    const int neu = objekt_anlegen();
    const int stil = leer ? 5 : std::clamp(int(Pen.Style), 0, 6);
    if (emf()) {
        emf_satz(EMR_CREATEPEN, {neu + 1, stil, Pen.Width <= 1 ? 0 : Pen.Width, 0, int32_t(farbref(Pen.Color))});
    } else {
        satz_beginnen(META_CREATEPENINDIRECT, 5);
        wort(int16_t(stil));
        wort(k16(Pen.Width <= 1 ? 0 : Pen.Width));
        wort(0);
        doppelwort(farbref(Pen.Color));
    }
    objekt_ersetzen(stiftslot_, neu);
    stift_ = Pen;
    stiftleer_ = leer;
    stiftgueltig_ = true;
}

void TMetafileCanvas::pinsel_waehlen(bool leer)
{
    const bool klar = leer || (Brush.Style == bsClear && Brush.Bitmap.isNull());
    if (pinselgueltig_ && pinselleer_ == klar && (klar || pinsel_ == Brush))
        return;
    const int neu = objekt_anlegen();
    int stil = 0, schraffur = 0;
    TColor farbe = Brush.Color;
    if (klar) {
        stil = 1;
    } else if (!Brush.Bitmap.isNull()) {
        // A pattern bitmap is written as its first pixel's colour.
        farbe = qrgb_zu_farbe(Brush.Bitmap.pixel(0, 0));
    } else if (Brush.Style >= bsHorizontal) {
        stil = 2;
        schraffur = int(Brush.Style) - int(bsHorizontal);
    }
    if (emf()) {
        emf_satz(EMR_CREATEBRUSHINDIRECT, {neu + 1, stil, int32_t(farbref(farbe)), schraffur});
    } else {
        satz_beginnen(META_CREATEBRUSHINDIRECT, 4);
        wort(int16_t(stil));
        doppelwort(farbref(farbe));
        wort(int16_t(schraffur));
    }
    objekt_ersetzen(pinselslot_, neu);
    pinsel_ = Brush;
    pinselleer_ = klar;
    pinselgueltig_ = true;
}

void TMetafileCanvas::schrift_waehlen()
{
    if (schriftgueltig_ && schrift_ == Font)
        return;
    const int neu = objekt_anlegen();
    if (emf()) {
        // LOGFONTW: the name in UTF-16, 32 characters with the end.
        emf_beginnen(EMR_EXTCREATEFONTINDIRECTW, 4 + 92);
        doppelwort(uint32_t(neu + 1));
        doppelwort(uint32_t(Font.Height));
        doppelwort(uint32_t(Font.Width));
        doppelwort(uint32_t(Font.Orientation % 3600));
        doppelwort(uint32_t(Font.Orientation % 3600));
        doppelwort(uint32_t(std::clamp(Font.Weight, 0, 1000)));
        wort(int16_t((Font.Italic ? 1 : 0) | (Font.Underline ? 0x100 : 0)));
        wort(int16_t((Font.StrikeOut ? 1 : 0) | (Font.CharSet << 8)));
        doppelwort(0);
        const QString name = Font.Name.left(31);
        for (int i = 0; i < 32; ++i)
            wort(int16_t(i < name.size() ? name[i].unicode() : 0));
        objekt_ersetzen(schriftslot_, neu);
        schrift_ = Font;
        schriftgueltig_ = true;
        return;
    }
    satz_beginnen(META_CREATEFONTINDIRECT, 25);
    wort(k16(Font.Height));
    wort(k16(Font.Width));
    wort(int16_t(Font.Orientation % 3600));
    wort(int16_t(Font.Orientation % 3600));
    wort(int16_t(std::clamp(Font.Weight, 0, 1000)));
    QByteArray bytes;
    bytes.append(char(Font.Italic ? 1 : 0));
    bytes.append(char(Font.Underline ? 1 : 0));
    bytes.append(char(Font.StrikeOut ? 1 : 0));
    bytes.append(char(Font.CharSet));
    bytes.append(QByteArray(4, '\0'));
    QByteArray name = text_zu_ansi(Font.Name).left(31);
    name.append(QByteArray(32 - name.size(), '\0'));
    bytes.append(name);
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        wort(int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    objekt_ersetzen(schriftslot_, neu);
    schrift_ = Font;
    schriftgueltig_ = true;
}

void TMetafileCanvas::rop_setzen(int rop2)
{
    if (rop_ == rop2)
        return;
    wertsatz(META_SETROP2, EMR_SETROP2, rop2);
    rop_ = rop2;
}

void TMetafileCanvas::figur_vorbereiten(bool fuellen)
{
    stift_waehlen(Pen.Style == psClear || Pen.Mode == pmNop);
    pinsel_waehlen(!fuellen);
    rop_setzen(r2_code(Pen.Mode));
    hintergrund_setzen();
}

// Gaps of dashed pens and the cells of text show the background only with a solid brush.
void TMetafileCanvas::hintergrund_setzen()
{
    const int modus = (Brush.Style == bsSolid && Brush.Bitmap.isNull()) ? 2 : 1;
    if (modus != hintergrundmodus_) {
        wertsatz(META_SETBKMODE, EMR_SETBKMODE, modus);
        hintergrundmodus_ = modus;
    }
    if (modus == 2 && hintergrund_ != Brush.Color) {
        farbsatz(META_SETBKCOLOR, EMR_SETBKCOLOR, Brush.Color);
        hintergrund_ = Brush.Color;
    }
}

void TMetafileCanvas::linie_zeichnen(TPoint von, TPoint bis)
{
    figur_vorbereiten(false);
    if (emf()) {
        if (!position_gueltig_ || !(position_ == von))
            emf_satz(EMR_MOVETOEX, {von.x, von.y});
        emf_satz(EMR_LINETO, {bis.x, bis.y});
    } else {
        if (!position_gueltig_ || !(position_ == von))
            satz(META_MOVETO, {k16(von.y), k16(von.x)});
        satz(META_LINETO, {k16(bis.y), k16(bis.x)});
    }
    position_ = bis;
    position_gueltig_ = true;
}

void TMetafileCanvas::polylinie_zeichnen(std::span<const TPoint> punkte)
{
    figur_vorbereiten(false);
    if (emf()) {
        if (punkte.size() >= 2)
            emf_poly(EMR_POLYLINE, punkte);
        return;
    }
    for (size_t anfang = 0; anfang + 1 < punkte.size(); anfang += 8000) {
        // A record's count is 16 bits; long lines go in pieces that share their joints.
        const size_t n = std::min<size_t>(punkte.size() - anfang, 8001);
        satz_beginnen(META_POLYLINE, 1 + 2 * n);
        wort(int16_t(n));
        punkte_schreiben(punkte.subspan(anfang, n));
    }
}

void TMetafileCanvas::bezier_zeichnen(std::span<const TPoint> punkte)
{
    if (punkte.empty())
        return;
    if (emf()) {
        figur_vorbereiten(false);
        emf_poly(EMR_POLYBEZIER, punkte.first(1 + (punkte.size() - 1) / 3 * 3));
        return;
    }
    // Flattened: 16 steps per curve.
    std::vector<TPoint> linie;
    linie.push_back(punkte[0]);
    for (size_t i = 0; i + 3 < punkte.size(); i += 3) {
        const double x0 = punkte[i].x, y0 = punkte[i].y, x1 = punkte[i + 1].x, y1 = punkte[i + 1].y;
        const double x2 = punkte[i + 2].x, y2 = punkte[i + 2].y, x3 = punkte[i + 3].x, y3 = punkte[i + 3].y;
        for (int k = 1; k <= 16; ++k) {
            const double t = k / 16.0, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            linie.push_back(Point(int32_t(std::lround(a * x0 + b * x1 + c * x2 + d * x3)),
                                  int32_t(std::lround(a * y0 + b * y1 + c * y2 + d * y3))));
        }
    }
    polylinie_zeichnen(linie);
}

void TMetafileCanvas::polygon_zeichnen(std::span<const TPoint> punkte)
{
    figur_vorbereiten(true);
    if (fuellmodus_ != 1) {
        wertsatz(META_SETPOLYFILLMODE, EMR_SETPOLYFILLMODE, 1);
        fuellmodus_ = 1;
    }
    if (emf()) {
        emf_poly(EMR_POLYGON, punkte);
        return;
    }
    const size_t n = std::min<size_t>(punkte.size(), 16000);
    satz_beginnen(META_POLYGON, 1 + 2 * n);
    wort(int16_t(n));
    punkte_schreiben(punkte.first(n));
}

void TMetafileCanvas::polypolygon_zeichnen(std::span<const TPoint> punkte, std::span<const int> anzahlen, bool gewunden)
{
    figur_vorbereiten(true);
    const int modus = gewunden ? 2 : 1;
    if (fuellmodus_ != modus) {
        wertsatz(META_SETPOLYFILLMODE, EMR_SETPOLYFILLMODE, modus);
        fuellmodus_ = modus;
    }
    if (emf()) {
        // The caller has checked that the counts lie within the points.
        size_t gesamt = 0;
        for (const int k : anzahlen)
            gesamt += size_t(k);
        emf_beginnen(EMR_POLYPOLYGON, 24 + 4 * anzahlen.size() + 8 * gesamt);
        emf_grenzen();
        doppelwort(uint32_t(anzahlen.size()));
        doppelwort(uint32_t(gesamt));
        for (const int k : anzahlen)
            doppelwort(uint32_t(k));
        punkte_schreiben(punkte.first(gesamt));
        return;
    }
    // Polygons within the record's bounds; the caller has checked the counts.
    size_t gesamt = 0, anzahl = 0;
    for (const int k : anzahlen) {
        if (anzahl >= 16000 || gesamt + size_t(k) > 16000)
            break;
        gesamt += size_t(k);
        ++anzahl;
    }
    satz_beginnen(META_POLYPOLYGON, 1 + anzahl + 2 * gesamt);
    wort(int16_t(anzahl));
    for (size_t i = 0; i < anzahl; ++i)
        wort(int16_t(anzahlen[i]));
    punkte_schreiben(punkte.first(gesamt));
}

void TMetafileCanvas::rechteck_zeichnen(const TRect &r)
{
    figur_vorbereiten(true);
    rechtecksatz(META_RECTANGLE, EMR_RECTANGLE, r);
}

// Every dot on its own, so that each is recorded.
void TMetafileCanvas::ellipsen_zeichnen(std::span<const TPoint> ecken, int32_t d)
{
    ellipsen_einzeln(ecken, d);
}

void TMetafileCanvas::ellipse_zeichnen(const TRect &r)
{
    figur_vorbereiten(true);
    rechtecksatz(META_ELLIPSE, EMR_ELLIPSE, r);
}

void TMetafileCanvas::rundrechteck_zeichnen(const TRect &r, int32_t w, int32_t h)
{
    figur_vorbereiten(true);
    if (emf()) {
        emf_satz(EMR_ROUNDRECT, {r.Left, r.Top, r.Right, r.Bottom, w, h});
        return;
    }
    satz(META_ROUNDRECT, {k16(h), k16(w), k16(r.Bottom), k16(r.Right), k16(r.Top), k16(r.Left)});
}

void TMetafileCanvas::bogen_zeichnen(TBogenart art, const TRect &r, TPoint start, TPoint ende)
{
    figur_vorbereiten(art != bgArc);
    if (emf()) {
        const uint32_t typ = art == bgArc ? EMR_ARC : (art == bgChord ? EMR_CHORD : EMR_PIE);
        emf_satz(typ, {r.Left, r.Top, r.Right, r.Bottom, start.x, start.y, ende.x, ende.y});
        return;
    }
    const uint16_t f = art == bgArc ? META_ARC : (art == bgChord ? META_CHORD : META_PIE);
    satz(f, {k16(ende.y), k16(ende.x), k16(start.y), k16(start.x), k16(r.Bottom), k16(r.Right),
             k16(r.Top), k16(r.Left)});
}

void TMetafileCanvas::flaeche_fuellen(const TRect &r)
{
    pinsel_waehlen(false);
    if (emf()) {
        // A block transfer without a source: the brush by the raster operation.
        emf_beginnen(EMR_BITBLT, 92);
        emf_grenzen();
        for (const int32_t v : {r.Left, r.Top, r.Width(), r.Height()})
            doppelwort(uint32_t(v));
        doppelwort(PATCOPY_ROP);
        // Source origin, transform (identity), background, usage, no bitmap.
        for (int i = 0; i < 2 + 6 + 6; ++i)
            doppelwort(i == 2 || i == 5 ? 0x3F800000u : 0);
        return;
    }
    satz_beginnen(META_PATBLT, 6);
    doppelwort(PATCOPY_ROP);
    wort(k16(r.Height()));
    wort(k16(r.Width()));
    wort(k16(r.Top));
    wort(k16(r.Left));
}

void TMetafileCanvas::rahmen_zeichnen(const TRect &r)
{
    flaeche_fuellen(Rect(r.Left, r.Top, r.Right, r.Top + 1));
    flaeche_fuellen(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    flaeche_fuellen(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
    flaeche_fuellen(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
}

void TMetafileCanvas::textfarben_setzen()
{
    if (textfarbe_ != Font.Color) {
        farbsatz(META_SETTEXTCOLOR, EMR_SETTEXTCOLOR, Font.Color);
        textfarbe_ = Font.Color;
    }
    hintergrund_setzen();
    // The current position is not written: a text that moves it is placed by its point.
    const uint32_t ausrichtung = TextAlign() & ~uint32_t(TA_UPDATECP);
    if (ausrichtung != ausrichtung_) {
        wertsatz(META_SETTEXTALIGN, EMR_SETTEXTALIGN, int32_t(ausrichtung));
        ausrichtung_ = ausrichtung;
    }
}

void TMetafileCanvas::text_zeichnen(TPoint p, const QString &text)
{
    if (text.isEmpty())
        return;
    schrift_waehlen();
    textfarben_setzen();
    if (emf()) {
        // EMRTEXT without a rectangle or advances: the reader spaces the characters itself.
        const QString t = text.left(8000);
        const size_t bytes = (size_t(t.size()) * 2 + 3) & ~size_t(3);
        emf_beginnen(EMR_EXTTEXTOUTW, 68 + bytes);
        emf_grenzen();
        doppelwort(1);          // graphics mode: compatible
        doppelwort(0);          // scale, unused there
        doppelwort(0);
        doppelwort(uint32_t(p.x));
        doppelwort(uint32_t(p.y));
        doppelwort(uint32_t(t.size()));
        doppelwort(76);         // the characters follow the record's fixed part
        doppelwort(0);          // options
        for (int i = 0; i < 4; ++i)
            doppelwort(0);      // no rectangle
        doppelwort(0);          // no advances
        for (const QChar c : t)
            wort(int16_t(c.unicode()));
        if (t.size() % 2)
            wort(0);
        return;
    }
    QByteArray bytes = text_zu_ansi(text).left(8000);
    const int16_t laenge = int16_t(bytes.size());
    if (bytes.size() % 2)
        bytes.append('\0');
    satz_beginnen(META_EXTTEXTOUT, 4 + size_t(bytes.size()) / 2);
    wort(k16(p.y));
    wort(k16(p.x));
    wort(laenge);
    wort(0);
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        wort(int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
}

void TMetafileCanvas::pixel_setzen(TPoint p, TColor farbe)
{
    if (emf()) {
        emf_satz(EMR_SETPIXELV, {p.x, p.y, int32_t(farbref(farbe))});
        return;
    }
    satz_beginnen(META_SETPIXEL, 4);
    doppelwort(farbref(farbe));
    wort(k16(p.y));
    wort(k16(p.x));
}

// A 24-bit bottom-up bitmap into the target rectangle.
void TMetafileCanvas::bild_schreiben(const TRect &ziel, const QImage &bild, uint32_t rop)
{
    if (bild.isNull() || ziel.Width() == 0 || ziel.Height() == 0)
        return;
    QImage b = bild.convertToFormat(QImage::Format_RGB888);
    const int64_t punkte = int64_t(b.width()) * b.height();
    if (punkte > metafile_hoechstbildpunkte) {
        const double f = std::sqrt(double(metafile_hoechstbildpunkte) / double(punkte));
        b = b.scaled(std::max(1, int(b.width() * f)), std::max(1, int(b.height() * f)),
                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const int zeile = (b.width() * 3 + 3) & ~3;
    const size_t bildbytes = size_t(zeile) * size_t(b.height());
    const size_t bytes = 40 + bildbytes;
    if (emf()) {
        emf_beginnen(EMR_STRETCHDIBITS, 72 + bytes);
        emf_grenzen();
        for (const int32_t v : {ziel.Left, ziel.Top, 0, 0, b.width(), b.height()})
            doppelwort(uint32_t(v));
        doppelwort(80);                   // the header follows the record's fixed part
        doppelwort(40);
        doppelwort(120);                  // then the rows
        doppelwort(uint32_t(bildbytes));
        doppelwort(0);                    // colours are RGB values
        doppelwort(rop);
        doppelwort(uint32_t(ziel.Width()));
        doppelwort(uint32_t(ziel.Height()));
    } else {
        satz_beginnen(META_STRETCHDIB, 11 + bytes / 2);
        doppelwort(rop);
        wort(0); // colours are RGB values
        wort(k16(b.height()));
        wort(k16(b.width()));
        wort(0);
        wort(0);
        wort(k16(ziel.Height()));
        wort(k16(ziel.Width()));
        wort(k16(ziel.Top));
        wort(k16(ziel.Left));
    }
    doppelwort(40);
    doppelwort(uint32_t(b.width()));
    doppelwort(uint32_t(b.height()));
    wort(1);
    wort(24);
    for (int i = 0; i < 6; ++i)
        doppelwort(0);
    QByteArray zeilen(qsizetype(zeile) * b.height(), '\0');
    for (int y = 0; y < b.height(); ++y) {
        const uchar *q = b.constScanLine(b.height() - 1 - y);
        char *z = zeilen.data() + qsizetype(y) * zeile;
        for (int x = 0; x < b.width(); ++x) {
            z[3 * x] = char(q[3 * x + 2]);
            z[3 * x + 1] = char(q[3 * x + 1]);
            z[3 * x + 2] = char(q[3 * x]);
        }
    }
    saetze_.append(zeilen);
}

void TMetafileCanvas::bild_kopieren(const TRect &ziel, const QImage &quelle, const TRect &quellrechteck, uint32_t rop)
{
    bild_schreiben(ziel, quelle.copy(zu_qrect(quellrechteck)), rop);
}

void TMetafileCanvas::bild_strecken(const TRect &ziel, const QImage &bild, TColor transparent)
{
    bild_schreiben(ziel, bild, SRCCOPY);
}

void TMetafileCanvas::bild_parallelogramm(const TPoint ecken[3], const QImage &quelle, const TRect &quellrechteck, const QImage *maske)
{
    // The format has no turned pictures: the turned picture goes into its bounding box.
    const QImage teil = quelle.copy(zu_qrect(quellrechteck));
    if (teil.isNull())
        return;
    const double dx1 = ecken[1].x - ecken[0].x, dy1 = ecken[1].y - ecken[0].y;
    const double dx2 = ecken[2].x - ecken[0].x, dy2 = ecken[2].y - ecken[0].y;
    QTransform t(dx1 / teil.width(), dy1 / teil.width(), dx2 / teil.height(), dy2 / teil.height(),
                 ecken[0].x, ecken[0].y);
    const QRect box = t.mapRect(QRectF(0, 0, teil.width(), teil.height())).toAlignedRect();
    if (box.isEmpty())
        return;
    // Drawn at the source's own resolution.
    const double massstab = std::max(1.0, std::sqrt(double(teil.width()) * teil.height() /
                                                    std::max(1.0, double(box.width()) * box.height())));
    QImage ziel(std::max(1, int(box.width() * massstab)), std::max(1, int(box.height() * massstab)),
                QImage::Format_RGB888);
    ziel.fill(Qt::white);
    QPainter p(&ziel);
    p.scale(massstab, massstab);
    p.translate(-box.left(), -box.top());
    p.setTransform(t, true);
    p.drawImage(0, 0, teil);
    p.end();
    bild_schreiben(aus_qrect(box), ziel, SRCCOPY);
}

void TMetafileCanvas::clip_geaendert()
{
    // Restoring the saved state also selects the objects saved with it: select ours again.
    if (clip_gespeichert_) {
        if (emf())
            emf_satz(EMR_RESTOREDC, {-1});
        else
            satz(META_RESTOREDC, {-1});
        clip_gespeichert_ = false;
        stiftgueltig_ = pinselgueltig_ = schriftgueltig_ = false;
        rop_ = -1;
        textfarbe_ = hintergrund_ = -1;
        hintergrundmodus_ = 0;
        ausrichtung_ = 0xFFFFFFFF;
        fuellmodus_ = 0;
        for (const int slot : {stiftslot_, pinselslot_, schriftslot_})
            if (slot >= 0)
                objekt_waehlen(slot);
        stiftgueltig_ = stiftslot_ >= 0;
        pinselgueltig_ = pinselslot_ >= 0;
        schriftgueltig_ = schriftslot_ >= 0;
    }
    if (clipart() == 0)
        return;
    const TRect r = ClipRect();
    if (emf())
        emf_satz(EMR_SAVEDC, {});
    else
        satz(META_SAVEDC, {});
    clip_gespeichert_ = true;
    rechtecksatz(META_INTERSECTCLIPRECT, EMR_INTERSECTCLIPRECT, r);
}
