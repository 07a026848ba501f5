#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"

#include "kernel/ansicht.h"
#include "kernel/bildspeicher.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/treffer.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

inline double ansichtx(double v) { return v * pixelgroesse + ansichtlinks; }
inline double ansichty(double v) { return v * pixelgroesse + ansichtoben; }

// Placement protocol: free slot (searched from ab), new entry, zeroed record in the slot.
// nullptr when memory ran out (the emergency save has run then).
template <class T>
T *objekt_neu(TObjektliste<T> &liste, TObjektart art, int32_t ab = 1)
{
    const int32_t platz = liste.freien_platz_suchen(ab);
    if (platz == 0)
        return nullptr;
    T *zeiger = nullptr;
    try {
        zeiger = liste.einsetzen(platz, T{});
    } catch (const std::bad_alloc &) {
        notsicherung_speichern();
        return nullptr;
    }
    if (objekt_platzieren(art, platz) == 0) {
        liste.freigeben(platz);
        return nullptr;
    }
    return zeiger;
}

// The line creators continue the slot search behind the slot of element objektanzahl - 1
// when that is a line, so that long runs of lines do not rescan the table.
Tliniendaten *linie_neu()
{
    int32_t ab = 1;
    if (objektanzahl >= 2 && objektarten[size_t(objektanzahl - 1)] == art_linie)
        ab = std::max(datensatznummern[size_t(objektanzahl - 1)], int32_t(1));
    return objekt_neu(linienliste, art_linie, ab);
}

Tliniendaten *linie_fuellen(int32_t farbe, double x1, double y1, double x2, double y2)
{
    if (linienstil < 1)
        linienstil = 1;
    Tliniendaten *l = linie_neu();
    if (!l)
        return nullptr;
    l->x1 = ansichtx(x1);
    l->y1 = ansichty(y1);
    l->x2 = ansichtx(x2);
    l->y2 = ansichty(y2);
    l->farbe = farbe;
    l->linienstil = linienstil;
    l->stift = zeichenstift;
    l->unterebene = aktiveunterebene;
    l->ebene = aktiveebene;
    return l;
}

void linie_mit_art(TObjektart art, int32_t farbe, double x1, double y1, double x2, double y2)
{
    if (linie_fuellen(farbe, x1, y1, x2, y2))
        objektarten[size_t(objektanzahl)] = art;
}

// Number of point-list entries that may be read: the count, bounded by the list and by what
// a drawing file can store.
int32_t punkte_lesbar(int32_t anzahl)
{
    const size_t liste = std::min({punktlistex.size(), punktlistey.size(), size_t(maxpolygonpunkte)});
    return std::clamp(anzahl, int32_t(0), int32_t(liste));
}

// Fills the point arrays from the point list (view values); arrays get platz entries.
void punkte_uebernehmen(Tpolygondaten &p, int32_t anzahl, size_t platz)
{
    p.xwerte.assign(platz, 0.0);
    p.ywerte.assign(platz, 0.0);
    for (int32_t k = 0; k < anzahl; ++k) {
        p.xwerte[size_t(k)] = ansichtx(punktlistex[size_t(k)]);
        p.ywerte[size_t(k)] = ansichty(punktlistey[size_t(k)]);
    }
}

} // namespace

void bogenwinkel_normieren(float &s, float &e)
{
    if (!std::isfinite(s) || !std::isfinite(e)) {
        s = 0;
        e = 360;
        return;
    }
    // Angles far beyond a few turns (damaged files) are first brought near 0, so that the
    // steps of 360 below stay few and still change the value in single precision.
    constexpr double weit = 1.0e6;
    if (std::fabs(s) > weit || std::fabs(e) > weit) {
        s = float(std::fmod(double(s), 360.0));
        e = float(std::fmod(double(e), 360.0));
    }
    if (s == e) {
        s = 0;
        e = 360;
    }
    while (s > e)
        e += 360;
    while (s >= 360 && e >= 360) {
        s -= 360;
        e -= 360;
    }
    while (e - s > 360)
        e -= 360;
}

void linie_anlegen(int32_t farbe, double x1, double y1, double x2, double y2)
{
    linie_fuellen(farbe, x1, y1, x2, y2);
}

void linie3d_anlegen(int32_t farbe, double x1, double y1, double z1, double x2, double y2,
                     double z2)
{
    if (Tliniendaten *l = linie_fuellen(farbe, x1, y1, x2, y2)) {
        linienliste.zwerte_setzen(datensatznummern[size_t(objektanzahl)], z1 * pixelgroesse,
                                  z2 * pixelgroesse);
        l->linienanfang = linienanfang;
        l->linienende = linienende;
    }
}

void mauerlinie_anlegen(int32_t farbe, double x1, double y1, double x2, double y2)
{
    linie_mit_art(art_mauerlinie, farbe, x1, y1, x2, y2);
}

void mauerkante_anlegen(int32_t farbe, double x1, double y1, double x2, double y2)
{
    linie_mit_art(art_mauerkante, farbe, x1, y1, x2, y2);
}

void linie14_anlegen(int32_t farbe, double x1, double y1, double x2, double y2)
{
    linie_mit_art(art_linie14, farbe, x1, y1, x2, y2);
}

void linie15_anlegen(int32_t farbe, double x1, double y1, double x2, double y2)
{
    linie_mit_art(art_linie15, farbe, x1, y1, x2, y2);
}

void leerlinie_anlegen() { linie_neu(); }

void bogen_anlegen(int32_t farbe, double mx, double my, double rx, double ry, float startwinkel,
                   float endwinkel, float drehung)
{
    if (rx == 0 || ry == 0) {
        zeichnunggeaendert = 1;
        return;
    }
    tbogendaten *b = objekt_neu(bogenliste, art_bogen);
    if (!b)
        return;
    b->mx = ansichtx(mx);
    b->my = ansichty(my);
    b->rx = std::fabs(rx) * pixelgroesse;
    b->ry = std::fabs(ry) * pixelgroesse;
    bogenwinkel_normieren(startwinkel, endwinkel);
    b->startwinkel = startwinkel;
    b->endwinkel = endwinkel;
    b->drehung = drehung;
    b->linienstil = linienstil;
    b->stift = int8_t(zeichenstift);
    b->farbe = farbe;
    b->unterebene = aktiveunterebene;
    b->ebene = aktiveebene;
}

void bezier_anlegen(int32_t farbe, double x1, double y1, double x2, double y2, double x3,
                    double y3, double x4, double y4)
{
    Tbezierdaten *b = objekt_neu(bezierliste, art_bezier);
    if (!b)
        return;
    b->x1 = ansichtx(x1);
    b->y1 = ansichty(y1);
    b->x2 = ansichtx(x2);
    b->y2 = ansichty(y2);
    b->x3 = ansichtx(x3);
    b->y3 = ansichty(y3);
    b->x4 = ansichtx(x4);
    b->y4 = ansichty(y4);
    b->linienstil = linienstil;
    b->stift = int8_t(zeichenstift);
    b->farbe = farbe;
    b->unterebene = aktiveunterebene;
    b->ebene = aktiveebene;
}

void polygon_anlegen(int32_t farbe)
{
    Tpolygondaten *p = objekt_neu(polygonliste, art_polygon);
    if (!p) {
        punktanzahl = 0;
        return;
    }
    const int32_t n = punkte_lesbar(punktanzahl);
    punkte_uebernehmen(*p, n, size_t(n) + 1);
    int32_t zahl = n;
    // A filled area is closed when its outline is open (at the point limit it stays open; it
    // is filled as if closed).
    if (n > 0 && n < maxpolygonpunkte && linienstil <= 0 &&
        (p->xwerte[size_t(n - 1)] != p->xwerte[0] || p->ywerte[size_t(n - 1)] != p->ywerte[0])) {
        p->xwerte[size_t(n)] = p->xwerte[0];
        p->ywerte[size_t(n)] = p->ywerte[0];
        zahl = n + 1;
        p->xwerte.push_back(0.0);
        p->ywerte.push_back(0.0);
    }
    p->punktzahl = uint16_t(zahl);
    p->farbe = farbe;
    p->linienstil = linienstil;
    p->stift = int8_t(zeichenstift);
    p->unterebene = aktiveunterebene;
    p->ebene = aktiveebene;
    if (werkzeugcode == wz_wand || werkzeugcode == wz_wandzug || dateizugriff == 1) {
        p->mauerhintergrund = mauerhintergrund;
        p->mauerhintergrundfarbe = mauerhintergrundfarbe;
    }
    punktanzahl = 0;
}

void spline_anlegen(int32_t farbe)
{
    Tpolygondaten *p = objekt_neu(polygonliste, art_spline);
    if (!p)
        return;
    const int32_t n = punkte_lesbar(punktanzahl);
    punkte_uebernehmen(*p, n, size_t(n) + 1);
    int32_t zahl = n;
    // A doubled last point (a closing double click) is not a point of the curve.
    if (n >= 2 && p->xwerte[size_t(n - 1)] == p->xwerte[size_t(n - 2)] &&
        p->ywerte[size_t(n - 1)] == p->ywerte[size_t(n - 2)]) {
        zahl = n - 1;
        punktanzahl = uint16_t(zahl);
    }
    p->punktzahl = uint16_t(zahl);
    p->farbe = farbe;
    p->linienstil = linienstil;
    p->stift = int8_t(zeichenstift);
    p->unterebene = aktiveunterebene;
    p->ebene = aktiveebene;
    p->splineart = 0;
}

void verlauf_anlegen(uint8_t wert, int32_t farbe, int32_t farbe2, uint8_t hls,
                     uint8_t gegenuhrzeiger)
{
    Tpolygondaten *p = objekt_neu(polygonliste, art_verlauf);
    if (!p) {
        punktanzahl = 0;
        return;
    }
    int32_t n;
    if (wert == 7 || wert == 57 || wert == 107 || wert == 157) {
        // Both outlines one after the other; punktanzahl counts the first.
        n = punkte_lesbar(punktanzahl2);
        p->punktzahl2 = int16_t(std::min<int32_t>(punktanzahl, n));
    } else {
        n = punkte_lesbar(punktanzahl);
        p->punktzahl2 = 0;
    }
    punkte_uebernehmen(*p, n, size_t(n) + 1);
    p->punktzahl = uint16_t(n);
    p->farbe = farbe;
    p->farbe2 = farbe2;
    p->verlaufsart = verlaufsoption_kodieren(wert, hls, gegenuhrzeiger);
    p->transparenz = 0;
    p->unterebene = aktiveunterebene;
    p->ebene = aktiveebene;
    punktanzahl = 0;
}

void text_anlegen(const QString &text, const QString &schrift, double x, double y, float hoehe,
                  float textwert, float winkel, uint8_t fett, uint8_t kursiv,
                  uint8_t unterstrichen, uint8_t textbyte1, uint8_t textbyte2,
                  uint8_t textbyte3, int32_t farbe)
{
    Ttextdaten *t = objekt_neu(textliste, art_text);
    if (!t)
        return;
    t->x = ansichtx(x);
    t->y = ansichty(y);
    t->text = text;
    t->schrift = schrift;
    t->hoehe = hoehe;
    t->textwert = textwert;
    t->winkel = winkel;
    t->fett = fett;
    t->kursiv = kursiv;
    t->unterstrichen = unterstrichen;
    t->textbyte1 = textbyte1;
    t->textbyte2 = textbyte2;
    t->textbyte3 = textbyte3;
    t->farbe = farbe;
    t->unterebene = aktiveunterebene;
    t->ebene = aktiveebene;
}

void fliesstext_anlegen(const QString &schrift, uint8_t zeilenzahl, double x, double y,
                        float breite, float hoehe, float winkel, uint8_t absatzformat,
                        int32_t farbe, int32_t farbe2, uint8_t textverlauf,
                        uint8_t schattenrichtung, uint8_t schattengroesse,
                        uint8_t zeilenabstand)
{
    Tfliestextdaten *f = objekt_neu(fliesstextliste, art_fliesstext);
    if (!f)
        return;
    f->x = ansichtx(x);
    f->y = ansichty(y);
    for (int k = 1; k <= zeilenzahl && k < int(textzeilen.size()); ++k) {
        QString zeile = textzeilen[size_t(k)];
        QString format = textformatzeilen[size_t(k)];
        // A carriage return left from typing is no character of the line.
        const qsizetype cr = zeile.indexOf(QChar(13));
        if (cr >= 0 && cr == zeile.size() - 1) {
            zeile.chop(1);
            format.chop(1);
        } else if (cr >= 0) {
            zeile.remove(cr, 1);
            if (cr < format.size())
                format.remove(cr, 1);
        }
        if (format.size() > zeile.size())
            format.truncate(zeile.size());
        else if (format.size() < zeile.size())
            format += QString(zeile.size() - format.size(), QLatin1Char('0'));
        f->zeilen[size_t(k)] = zeile;
        f->formatzeilen[size_t(k)] = format;
    }
    f->zeilenzahl = zeilenzahl;
    f->boxbreite = std::fabs(breite);
    f->absatzformat = absatzformat;
    f->schrift = schrift;
    f->hoehe = hoehe;
    f->breite = breite;
    f->winkel = winkel;
    f->farbe = farbe;
    f->farbe2 = farbe2;
    f->textverlauf = textverlauf;
    f->schattenrichtung = schattenrichtung;
    f->schattengroesse = schattengroesse;
    f->zeilenabstand = zeilenabstand;
    f->unterebene = aktiveunterebene;
    f->ebene = aktiveebene;
}

namespace {

Tbitmapdaten *bitmap_neu(TObjektart art, int32_t farbe, double x1, double y1, double x2,
                         double y2, double x3, double y3, uint8_t transparent)
{
    Tbitmapdaten *b = objekt_neu(bitmapliste, art);
    if (!b)
        return nullptr;
    b->x1 = x1 * pixelgroesse;
    b->y1 = y1 * pixelgroesse;
    b->x2 = x2 * pixelgroesse;
    b->y2 = y2 * pixelgroesse;
    b->x3 = x3 * pixelgroesse;
    b->y3 = y3 * pixelgroesse;
    b->farbe = farbe;
    b->transparent = transparent;
    b->bildcachegueltig = 0;
    b->maskevorhanden = 0;
    b->unterebene = aktiveunterebene;
    b->ebene = aktiveebene;
    return b;
}

} // namespace

void bitmap_anlegen(int32_t farbe, QImage bild, double x1, double y1, double x2, double y2,
                    double x3, double y3, uint8_t transparent)
{
    const TObjektart art =
        (werkzeugcode == wz_flaechen_fuellen || flaechenfuellungaktiv == 1) ? art_flaechenfuellung : art_bitmap;
    flaechenfuellungaktiv = 0;
    if (Tbitmapdaten *b = bitmap_neu(art, farbe, x1, y1, x2, y2, x3, y3, transparent))
        b->bilddaten = bild_als_png(bild, 1);
}

void bitmapstrom_anlegen(int32_t farbe, QByteArray png, double x1, double y1, double x2,
                         double y2, double x3, double y3, uint8_t transparent)
{
    const TObjektart art = flaechenfuellungaktiv == 1 ? art_flaechenfuellung : art_bitmap;
    if (Tbitmapdaten *b = bitmap_neu(art, farbe, x1, y1, x2, y2, x3, y3, transparent))
        b->bilddaten = std::move(png);
}

void metafile_anlegen(int32_t farbe, QByteArray bild, double x1, double y1, double x2,
                      double y2, double x3, double y3)
{
    Tmetafiledaten *m = objekt_neu(metafileliste, art_metafile);
    if (!m)
        return;
    m->x1 = x1 * pixelgroesse;
    m->y1 = y1 * pixelgroesse;
    m->x2 = x2 * pixelgroesse;
    m->y2 = y2 * pixelgroesse;
    m->x3 = x3 * pixelgroesse;
    m->y3 = y3 * pixelgroesse;
    m->farbe = farbe;
    m->metafiledaten = std::move(bild);
    m->unterebene = aktiveunterebene;
    m->ebene = aktiveebene;
}

void metafile_kopieren(int32_t i, bool eigenschaftenbehalten)
{
    if (i < 1 || i > objektanzahlgesamt || objektarten[size_t(i)] != art_metafile)
        return;
    const Tmetafiledaten *quelle = metafileliste[datensatznummern[size_t(i)]];
    if (!quelle)
        return;
    // Copy what is needed first: creating may grow the table and move its records' slots.
    const Tmetafiledaten kopie = *quelle;
    QByteArray bytes = kopie.metafiledaten;
    bytes.detach();
    const int32_t vorher = objektanzahl;
    metafile_anlegen(0, std::move(bytes), 0, 0, 0, 0, 0, 0);
    if (objektanzahl == vorher)
        return;
    Tmetafiledaten *m = metafileliste[datensatznummern[size_t(objektanzahl)]];
    m->x1 = kopie.x1;
    m->y1 = kopie.y1;
    m->x2 = kopie.x2;
    m->y2 = kopie.y2;
    m->x3 = kopie.x3;
    m->y3 = kopie.y3;
    if (eigenschaftenbehalten) {
        m->farbe = kopie.farbe;
        m->ebene = kopie.ebene;
        m->unterebene = kopie.unterebene;
    }
}
