#include "exchange/rasteroperationen.h"

#include "editing/auswahl.h"
#include "exchange/bitmapstatus.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "render/verlaeufe.h"

#include <QString>

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>

namespace {

const QString fehlertext = QStringLiteral("Das Bild konnte nicht bearbeitet werden.");

uint8_t kanal(double wert) { return uint8_t(std::clamp<int64_t>(Round(wert), 0, 255)); }

// Runs zeile for every row with the progress window; false when the user aborted.
template <class F>
bool mit_status(int hoehe, const QString &titel, F &&zeile)
{
    TBitmapstatus &status = bitmapstatus();
    abbruchangefordert = 0;
    status.zeigen(titel);
    for (int r = 0; r < hoehe; ++r) {
        status.fortschritt(int(Round(double(r) / hoehe * 100)));
        if (abbruchangefordert == 1)
            break;
        zeile(r);
    }
    const bool fertig = abbruchangefordert != 1;
    status.schliessen();
    return fertig;
}

// The picture of the element, 24 bits per pixel; false (with a message) when it has none.
bool bild_lesen(int32_t i, QImage &bild)
{
    if (i < 1 || i > objektanzahl ||
        (objektart(i) != art_bitmap && objektart(i) != art_flaechenfuellung)) {
        MessageDlg(fehlertext, mtError, mbOK, 0);
        return false;
    }
    double x1, y1, x2, y2, x3, y3;
    uint8_t transparent = 0;
    bitmapdaten(i, x1, y1, x2, y2, x3, y3, bild, transparent);
    if (bild.isNull() || bild.width() < 1 || bild.height() < 1) {
        MessageDlg(fehlertext, mtError, mbOK, 0);
        return false;
    }
    pixelformat_vorbereiten(bild);
    return true;
}

// The element's mask at the picture's size, or a white one.
QImage maske_lesen(int32_t i, const QSize &groesse)
{
    QImage maske;
    if (bitmapmaske_vorhanden(i))
        bitmapmaske(i, maske);
    if (maske.isNull()) {
        maske = QImage(groesse, QImage::Format_RGB888);
        maske.fill(Qt::white);
        return maske;
    }
    if (maske.size() != groesse)
        maske = maske.scaled(groesse, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return maske.convertToFormat(QImage::Format_RGB888);
}

// The frame of the single-picture operations: read, process row by row, store as one undo
// step and draw; an abort or a failure stores nothing.
template <class F>
void einzelbild(const QString &titel, F &&regel)
{
    TBildarbeit b;
    try {
        QImage bild;
        if (!bild_lesen(auswahlbild, bild))
            return;
        const QImage vorlage = bild.copy();
        if (!mit_status(bild.height(), titel, [&](int r) { regel(vorlage, bild, r); }))
            return;
        aenderung_vorbereiten();
        bitmapbild_setzen(auswahlbild, bild);
        fensterdienste().objektzeichnen(auswahlbild, 1);
    } catch (const std::bad_alloc &) {
        bitmapstatus().schliessen();
        MessageDlg(fehlertext, mtError, mbOK, 0);
    } catch (const std::length_error &) {
        bitmapstatus().schliessen();
        MessageDlg(fehlertext, mtError, mbOK, 0);
    }
}

QRgb pixel(const QImage &b, int x, int y) { return b.pixel(x, y) & 0x00FFFFFFu; }

void pixel_setzen(QImage &b, int x, int y, QRgb farbe)
{
    uchar *z = b.scanLine(y);
    if (b.format() == QImage::Format_RGB888) {
        z[3 * x] = uchar(qRed(farbe));
        z[3 * x + 1] = uchar(qGreen(farbe));
        z[3 * x + 2] = uchar(qBlue(farbe));
    } else {
        auto *p = reinterpret_cast<QRgb *>(z) + x;
        *p = (*p & 0xFF000000u) | (farbe & 0x00FFFFFFu);
    }
}

// The neighbourhood rules, row r of the result from the unchanged picture.
void einzelpixel_zeile(const QImage &q, QImage &z, int r)
{
    if (r < 1 || r > q.height() - 2)
        return;
    for (int x = 1; x <= q.width() - 2; ++x) {
        const QRgb c = pixel(q, x - 1, r - 1);
        if (pixel(q, x, r) == c)
            continue;
        bool gleich = true;
        for (int dy = -1; dy <= 1 && gleich; ++dy)
            for (int dx = -1; dx <= 1 && gleich; ++dx)
                if ((dx || dy) && pixel(q, x + dx, r + dy) != c)
                    gleich = false;
        if (gleich)
            pixel_setzen(z, x, r, c);
    }
}

void umrisse_zeile(const QImage &q, QImage &z, int r)
{
    if (r < 1 || r > q.height() - 2)
        return;
    for (int x = 1; x <= q.width() - 2; ++x) {
        const QRgb c = pixel(q, x, r);
        if (c == 0x00FFFFFFu)
            continue;
        const int n4 = (pixel(q, x - 1, r) == c) + (pixel(q, x + 1, r) == c) +
                       (pixel(q, x, r + 1) == c) + (pixel(q, x, r - 1) == c);
        const int n8 = n4 + (pixel(q, x - 1, r - 1) == c) + (pixel(q, x + 1, r - 1) == c) +
                       (pixel(q, x - 1, r + 1) == c) + (pixel(q, x + 1, r + 1) == c);
        if ((n4 == 4 && n8 >= 7) || n8 == 8)
            pixel_setzen(z, x, r, 0x00FFFFFFu);
    }
}

uint8_t stufe(uint8_t c)
{
    const int64_t q = Round(c / 16.0 + 0.5) * 16;
    return uint8_t(q >= 256 ? 255 : q);
}

// The HSL rule on one pixel's channels.
void hsl_pixel(uchar &r, uchar &g, uchar &b, double dh, double dl, double ds)
{
    uint16_t h = 0;
    uint8_t l = 0, s = 0;
    rgbzuhls(r, g, b, h, l, s);
    double hn = h + dh;
    if (hn > 360)
        hn -= 360;
    if (hn < 0)
        hn += 360;
    hlszurgb(uint16_t(std::clamp<int64_t>(Round(hn), 0, 360)), kanal(l + dl), kanal(s + ds), r, g, b);
}

// The rule repeats for a colour met before: a small cache of the last results by colour.
class THslCache {
public:
    THslCache(double dh, double dl, double ds) : dh_(dh), dl_(dl), ds_(ds) { schluessel_.fill(0xFFFFFFFFu); }
    void anwenden(uchar &r, uchar &g, uchar &b)
    {
        const uint32_t k = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        const uint32_t platz = (k * 2654435761u) >> 20;
        if (schluessel_[platz] != k) {
            uchar nr = r, ng = g, nb = b;
            hsl_pixel(nr, ng, nb, dh_, dl_, ds_);
            schluessel_[platz] = k;
            wert_[platz] = uint32_t(nr) << 16 | uint32_t(ng) << 8 | nb;
        }
        const uint32_t v = wert_[platz];
        r = uchar(v >> 16);
        g = uchar(v >> 8);
        b = uchar(v);
    }

private:
    double dh_, dl_, ds_;
    std::array<uint32_t, 4096> schluessel_;
    std::array<uint32_t, 4096> wert_{};
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Pixel rules

void graustufen(QImage &bild)
{
    je_pixel(bild, [](uchar &r, uchar &g, uchar &b) { r = g = b = uchar(helligkeit(r, g, b)); });
}

void farbstufen(QImage &bild)
{
    je_pixel(bild, [](uchar &r, uchar &g, uchar &b) {
        r = stufe(r);
        g = stufe(g);
        b = stufe(b);
    });
}

void invertieren(QImage &bild)
{
    je_pixel(bild, [](uchar &r, uchar &g, uchar &b) {
        r = uchar(255 - r);
        g = uchar(255 - g);
        b = uchar(255 - b);
    });
}

void umrisse(QImage &bild)
{
    pixelformat_vorbereiten(bild);
    const QImage vorlage = bild.copy();
    for (int r = 0; r < bild.height(); ++r)
        umrisse_zeile(vorlage, bild, r);
}

void einzelpixel(QImage &bild)
{
    pixelformat_vorbereiten(bild);
    const QImage vorlage = bild.copy();
    for (int r = 0; r < bild.height(); ++r)
        einzelpixel_zeile(vorlage, bild, r);
}

void hslverschieben(QImage &bild, float dh, float dl, float ds)
{
    THslCache cache(dh, dl, ds);
    je_pixel(bild, [&](uchar &r, uchar &g, uchar &b) { cache.anwenden(r, g, b); });
}

void rgbverschieben(QImage &bild, float dr, float dg, float db)
{
    std::array<uint8_t, 256> tr, tg, tb;
    for (int c = 0; c < 256; ++c) {
        tr[size_t(c)] = kanal(c + double(dr));
        tg[size_t(c)] = kanal(c + double(dg));
        tb[size_t(c)] = kanal(c + double(db));
    }
    je_pixel(bild, [&](uchar &r, uchar &g, uchar &b) {
        r = tr[r];
        g = tg[g];
        b = tb[b];
    });
}

bool weicher_rand(QImage &maske, int band)
{
    const int w = maske.width(), h = maske.height();
    if (band > w / 3.0)
        band = int(Round(w / 3.0));
    if (band > h / 3.0)
        band = int(Round(h / 3.0));
    if (band <= 0)
        return false;
    QImage ziel = maske.convertToFormat(QImage::Format_RGB32);
    {
        TCanvas c(&ziel);
        for (int k = 0; k <= band; ++k) {
            const int g = int(Round(255.0 / band * k));
            c.Pen.Color = RGB(g, g, g);
            c.Pen.Width = 1;
            c.Pen.Style = psSolid;
            c.Pen.Mode = pmCopy;
            c.MoveTo(k, k);
            c.LineTo(w - k, k);
            c.LineTo(w - k, h - k);
            c.LineTo(k, h - k);
            c.LineTo(k, k);
        }
    }
    maske = ziel.convertToFormat(QImage::Format_RGB888);
    return true;
}

void farbe_hslverschieben(TColor &farbe, float dh, float dl, float ds)
{
    const TColor f = ColorToRGB(farbe);
    uchar r = GetRValue(f), g = GetGValue(f), b = GetBValue(f);
    hsl_pixel(r, g, b, dh, dl, ds);
    farbe = RGB(r, g, b);
}

void farbe_rgbverschieben(TColor &farbe, float dr, float dg, float db)
{
    const TColor f = ColorToRGB(farbe);
    farbe = RGB(kanal(GetRValue(f) + double(dr)), kanal(GetGValue(f) + double(dg)),
                kanal(GetBValue(f) + double(db)));
}

// ---------------------------------------------------------------------------------------------
// Commands

void graustufenumwandeln()
{
    einzelbild(QStringLiteral("Umwandeln in Graustufen"), [](const QImage &, QImage &z, int r) {
        zeile_je_pixel(z, r, [](uchar &rot, uchar &g, uchar &b) { rot = g = b = uchar(helligkeit(rot, g, b)); });
    });
}

void farbanzahlreduzieren()
{
    einzelbild(QStringLiteral("Stufen reduzieren"), [](const QImage &, QImage &z, int r) {
        zeile_je_pixel(z, r, [](uchar &rot, uchar &g, uchar &b) {
            rot = stufe(rot);
            g = stufe(g);
            b = stufe(b);
        });
    });
}

void farbeninvertieren()
{
    einzelbild(QStringLiteral("Invertieren"), [](const QImage &, QImage &z, int r) {
        zeile_je_pixel(z, r, [](uchar &rot, uchar &g, uchar &b) {
            rot = uchar(255 - rot);
            g = uchar(255 - g);
            b = uchar(255 - b);
        });
    });
}

void flaecheninumrisse()
{
    einzelbild(QStringLiteral("Flächen in Umrisse umwandeln"), umrisse_zeile);
}

void einzelpixelentfernen() { einzelbild(QStringLiteral("Einzelpixel entfernen"), einzelpixel_zeile); }

void aufloesungreduzieren(int prozent)
{
    TBildarbeit b;
    try {
        QImage bild;
        if (!bild_lesen(auswahlbild, bild))
            return;
        const int w = int(std::max<int64_t>(1, Round(bild.width() / 100.0 * prozent)));
        const int h = int(std::max<int64_t>(1, Round(bild.height() / 100.0 * prozent)));
        const QImage klein = bild.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage maske;
        const bool mitmaske = bitmapmaske_vorhanden(auswahlbild);
        if (mitmaske)
            maske = maske_lesen(auswahlbild, bild.size()).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (klein.isNull() || (mitmaske && maske.isNull()))
            throw std::bad_alloc();
        aenderung_vorbereiten();
        bitmapbild_setzen(auswahlbild, klein);
        if (mitmaske)
            bitmapmaske_setzen(auswahlbild, &maske);
        fensterdienste().objektzeichnen(auswahlbild, 1);
    } catch (const std::bad_alloc &) {
        MessageDlg(fehlertext, mtError, mbOK, 0);
    }
}

void alphatransparenzbearbeiten(float d)
{
    TBildarbeit b;
    try {
        QImage bild;
        if (!bild_lesen(auswahlbild, bild))
            return;
        QImage maske = maske_lesen(auswahlbild, bild.size());
        std::array<uint8_t, 256> t;
        for (int c = 0; c < 256; ++c)
            t[size_t(c)] = kanal(c + double(d));
        if (!mit_status(maske.height(), QStringLiteral("Alphatransparenz ändern"), [&](int r) {
                zeile_je_pixel(maske, r, [&](uchar &rot, uchar &g, uchar &bl) {
                    rot = t[rot];
                    g = t[g];
                    bl = t[bl];
                });
            }))
            return;
        aenderung_vorbereiten();
        bitmapmaske_setzen(auswahlbild, &maske);
        fensterdienste().Figurzeichnen();
    } catch (const std::bad_alloc &) {
        bitmapstatus().schliessen();
        MessageDlg(fehlertext, mtError, mbOK, 0);
    }
}

void weicherrand(int band)
{
    TBildarbeit b;
    try {
        QImage bild;
        if (!bild_lesen(auswahlbild, bild))
            return;
        QImage maske = maske_lesen(auswahlbild, bild.size());
        // A picture under two pixels across has no band: nothing changes.
        if (!weicher_rand(maske, band))
            return;
        aenderung_vorbereiten();
        bitmapmaske_setzen(auswahlbild, &maske);
        fensterdienste().Figurzeichnen();
    } catch (const std::bad_alloc &) {
        MessageDlg(fehlertext, mtError, mbOK, 0);
    }
}

namespace {

// Walks the selection once, shifting vector colours and the pixels of bitmaps; one undo step.
template <class Farbe, class Zeile>
void auswahl_faerben(Farbe &&farbregel, Zeile &&zeilenregel)
{
    TBildarbeit b;
    aenderung_vorbereiten();
    try {
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            if (auswahlmarken[size_t(i)] != 1)
                continue;
            const TObjektart art = objektart(i);
            if (art == art_bitmap || art == art_flaechenfuellung) {
                double x1, y1, x2, y2, x3, y3;
                uint8_t transparent = 0;
                QImage bild;
                bitmapdaten(i, x1, y1, x2, y2, x3, y3, bild, transparent);
                if (bild.isNull())
                    continue;
                pixelformat_vorbereiten(bild);
                // An abort leaves this picture as it was and goes on with the next element.
                if (!mit_status(bild.height(), QStringLiteral("Farben ändern"),
                                [&](int r) { zeilenregel(bild, r); }))
                    continue;
                bitmapbild_setzen(i, bild);
                fensterdienste().objektzeichnen(i, 1);
            } else if (art == art_metafile) {
                continue;
            } else if (art == art_verlauf || art == art_fliesstext) {
                int32_t a = 0, c = 0;
                verlaufsfarben(i, a, c);
                farbregel(a);
                farbregel(c);
                verlaufsfarben_setzen(i, a, c);
            } else {
                int32_t f = 0;
                objektfarbe(i, f);
                farbregel(f);
                objektfarbe_setzen(i, f);
                if (art == art_bogen || art == art_polygon || art == art_bezier || art == art_spline) {
                    fuellfarbe(i, f);
                    farbregel(f);
                    fuellfarbe_setzen(i, f);
                }
            }
        }
    } catch (const std::bad_alloc &) {
        bitmapstatus().schliessen();
        MessageDlg(fehlertext, mtError, mbOK, 0);
    }
    fensterdienste().Figurzeichnen();
}

} // namespace

void farbenbearbeitenhsl(float dh, float dl, float ds)
{
    THslCache cache(dh, dl, ds);
    auswahl_faerben([&](int32_t &f) { farbe_hslverschieben(f, dh, dl, ds); },
                    [&](QImage &bild, int r) {
                        zeile_je_pixel(bild, r, [&](uchar &rot, uchar &g, uchar &b) { cache.anwenden(rot, g, b); });
                    });
}

void farbenbearbeitenrgb(float dr, float dg, float db)
{
    std::array<uint8_t, 256> tr, tg, tb;
    for (int c = 0; c < 256; ++c) {
        tr[size_t(c)] = kanal(c + double(dr));
        tg[size_t(c)] = kanal(c + double(dg));
        tb[size_t(c)] = kanal(c + double(db));
    }
    auswahl_faerben([&](int32_t &f) { farbe_rgbverschieben(f, dr, dg, db); },
                    [&](QImage &bild, int r) {
                        zeile_je_pixel(bild, r, [&](uchar &rot, uchar &g, uchar &b) {
                            rot = tr[rot];
                            g = tg[g];
                            b = tb[b];
                        });
                    });
}
