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

constexpr uint32_t PATCOPY_ROP = 0x00F00021;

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
    : breite_(std::clamp(breite, 1, 32767)), hoehe_(std::clamp(hoehe, 1, 32767)),
      mmbreite_(std::max(mmbreite, 1)), mmhoehe_(std::max(mmhoehe, 1))
{
}

void TMetafileCanvas::satz_beginnen(uint16_t funktion, size_t worte)
{
    const size_t gesamt = worte + 3;
    groesster_satz_ = std::max(groesster_satz_, gesamt);
    doppelwort(uint32_t(gesamt));
    wort(int16_t(funktion));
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
        wort(k16(p.x));
        wort(k16(p.y));
    }
}

void TMetafileCanvas::abbildung_setzen(int modus, TSize fenster, TSize sicht)
{
    satz(META_SETMAPMODE, {int16_t(modus)});
    satz(META_SETWINDOWORG, {0, 0});
    satz(META_SETWINDOWEXT, {k16(fenster.cy), k16(fenster.cx)});
    satz(META_SETVIEWPORTORG, {0, 0});
    satz(META_SETVIEWPORTEXT, {k16(sicht.cy), k16(sicht.cx)});
}

QByteArray TMetafileCanvas::Daten() const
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
    satz(META_SELECTOBJECT, {int16_t(neu)});
    if (slot >= 0) {
        satz(META_DELETEOBJECT, {int16_t(slot)});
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
    satz_beginnen(META_CREATEPENINDIRECT, 5);
    wort(int16_t(stil));
    wort(k16(Pen.Width <= 1 ? 0 : Pen.Width));
    wort(0);
    doppelwort(farbref(Pen.Color));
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
    satz_beginnen(META_CREATEBRUSHINDIRECT, 4);
    wort(int16_t(stil));
    doppelwort(farbref(farbe));
    wort(int16_t(schraffur));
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
    satz(META_SETROP2, {int16_t(rop2)});
    rop_ = rop2;
}

void TMetafileCanvas::figur_vorbereiten(bool fuellen)
{
    stift_waehlen(Pen.Style == psClear || Pen.Mode == pmNop);
    pinsel_waehlen(!fuellen);
    rop_setzen(r2_code(Pen.Mode));
    // Gaps of dashed pens show the background only with a solid brush.
    const int modus = (Brush.Style == bsSolid && Brush.Bitmap.isNull()) ? 2 : 1;
    if (modus != hintergrundmodus_) {
        satz(META_SETBKMODE, {int16_t(modus)});
        hintergrundmodus_ = modus;
    }
    if (modus == 2 && hintergrund_ != Brush.Color) {
        satz_beginnen(META_SETBKCOLOR, 2);
        doppelwort(farbref(Brush.Color));
        hintergrund_ = Brush.Color;
    }
}

void TMetafileCanvas::linie_zeichnen(TPoint von, TPoint bis)
{
    figur_vorbereiten(false);
    if (!position_gueltig_ || !(position_ == von))
        satz(META_MOVETO, {k16(von.y), k16(von.x)});
    satz(META_LINETO, {k16(bis.y), k16(bis.x)});
    position_ = bis;
    position_gueltig_ = true;
}

void TMetafileCanvas::polylinie_zeichnen(std::span<const TPoint> punkte)
{
    figur_vorbereiten(false);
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
    // Flattened: 16 steps per curve.
    std::vector<TPoint> linie;
    if (punkte.empty())
        return;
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
        satz(META_SETPOLYFILLMODE, {1});
        fuellmodus_ = 1;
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
        satz(META_SETPOLYFILLMODE, {int16_t(modus)});
        fuellmodus_ = modus;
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
    satz(META_RECTANGLE, {k16(r.Bottom), k16(r.Right), k16(r.Top), k16(r.Left)});
}

void TMetafileCanvas::ellipse_zeichnen(const TRect &r)
{
    figur_vorbereiten(true);
    satz(META_ELLIPSE, {k16(r.Bottom), k16(r.Right), k16(r.Top), k16(r.Left)});
}

void TMetafileCanvas::rundrechteck_zeichnen(const TRect &r, int32_t w, int32_t h)
{
    figur_vorbereiten(true);
    satz(META_ROUNDRECT, {k16(h), k16(w), k16(r.Bottom), k16(r.Right), k16(r.Top), k16(r.Left)});
}

void TMetafileCanvas::bogen_zeichnen(TBogenart art, const TRect &r, TPoint start, TPoint ende)
{
    figur_vorbereiten(art != bgArc);
    const uint16_t f = art == bgArc ? META_ARC : (art == bgChord ? META_CHORD : META_PIE);
    satz(f, {k16(ende.y), k16(ende.x), k16(start.y), k16(start.x), k16(r.Bottom), k16(r.Right),
             k16(r.Top), k16(r.Left)});
}

void TMetafileCanvas::flaeche_fuellen(const TRect &r)
{
    pinsel_waehlen(false);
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
        satz_beginnen(META_SETTEXTCOLOR, 2);
        doppelwort(farbref(Font.Color));
        textfarbe_ = Font.Color;
    }
    const int modus = (Brush.Style == bsSolid && Brush.Bitmap.isNull()) ? 2 : 1;
    if (modus != hintergrundmodus_) {
        satz(META_SETBKMODE, {int16_t(modus)});
        hintergrundmodus_ = modus;
    }
    if (modus == 2 && hintergrund_ != Brush.Color) {
        satz_beginnen(META_SETBKCOLOR, 2);
        doppelwort(farbref(Brush.Color));
        hintergrund_ = Brush.Color;
    }
    // The current position is not written: a text that moves it is placed by its point.
    const uint32_t ausrichtung = TextAlign() & ~uint32_t(TA_UPDATECP);
    if (ausrichtung != ausrichtung_) {
        satz(META_SETTEXTALIGN, {int16_t(ausrichtung)});
        ausrichtung_ = ausrichtung;
    }
}

void TMetafileCanvas::text_zeichnen(TPoint p, const QString &text)
{
    if (text.isEmpty())
        return;
    schrift_waehlen();
    textfarben_setzen();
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
    const size_t bytes = 40 + size_t(zeile) * size_t(b.height());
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
        satz(META_RESTOREDC, {-1});
        clip_gespeichert_ = false;
        stiftgueltig_ = pinselgueltig_ = schriftgueltig_ = false;
        rop_ = -1;
        textfarbe_ = hintergrund_ = -1;
        hintergrundmodus_ = 0;
        ausrichtung_ = 0xFFFFFFFF;
        fuellmodus_ = 0;
        if (stiftslot_ >= 0)
            satz(META_SELECTOBJECT, {int16_t(stiftslot_)});
        if (pinselslot_ >= 0)
            satz(META_SELECTOBJECT, {int16_t(pinselslot_)});
        if (schriftslot_ >= 0)
            satz(META_SELECTOBJECT, {int16_t(schriftslot_)});
        stiftgueltig_ = stiftslot_ >= 0;
        pinselgueltig_ = pinselslot_ >= 0;
        schriftgueltig_ = schriftslot_ >= 0;
    }
    if (clipart() == 0)
        return;
    const TRect r = ClipRect();
    satz(META_SAVEDC, {});
    clip_gespeichert_ = true;
    satz(META_INTERSECTCLIPRECT, {k16(r.Bottom), k16(r.Right), k16(r.Top), k16(r.Left)});
}
