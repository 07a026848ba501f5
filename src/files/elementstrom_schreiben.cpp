#include "files/elementstrom.h"

#include "kernel/artentabelle.h"
#include "kernel/bemassungselement.h"
#include "kernel/fuellattribute.h"
#include "kernel/integritaet.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/global.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A record the store cannot deliver: the element is left out whole.
struct EElementfehlt {};

bool ist_flaechenart(TObjektart a)
{
    return a == art_bogen || a == art_polygon || a == art_spline || a == art_bezier;
}

void stiltag(TSchreibpuffer &p, int16_t stil)
{
    if (std::abs(int(stil)) > 127) {
        p.byte(elementtag::stilwort);
        p.sword(stil);
    } else {
        p.byte(elementtag::stil);
        p.sbyte(int8_t(stil));
    }
}

void punkte(TSchreibpuffer &p, uint16_t n)
{
    for (uint16_t k = 0; k < n; ++k) {
        p.dbl(punktlistex[k]);
        p.dbl(punktlistey[k]);
    }
}

// Points of a polygon, spline or gradient into the point list (at most its size).
uint16_t polygon_laden(int32_t i)
{
    uint16_t n = 0;
    polygonpunkte_laden(i, n);
    if (n > punktlistex.size() || n > punktlistey.size())
        throw EElementfehlt();
    return n;
}

// The style as the reader of a format-8 file gets it back (127 is stored as 99 there).
int16_t gespeicherter_stil(int16_t stil, uint16_t formatwort)
{
    return (formatwort == 8 && stil == 127) ? int16_t(99) : stil;
}

} // namespace

void TVerlaufssatz::schreiben(TSchreibpuffer &p) const
{
    p.byte(elementtag::verlauf);
    p.word(uint16_t(x.size()));
    p.byte(option);
    if (mitzahl)
        p.word(zahl);
    p.long32(farbe1);
    p.long32(farbe2);
    // The points in one piece: a ring may have tens of thousands.
    static_assert(std::endian::native == std::endian::little);
    const qsizetype anfang = p.daten.size();
    p.daten.resize(anfang + qsizetype(16 * x.size()));
    char *z = p.daten.data() + anfang;
    for (size_t k = 0; k < x.size(); ++k, z += 16) {
        std::memcpy(z, &x[k], 8);
        std::memcpy(z + 8, &y[k], 8);
    }
    p.byte(transparenz);
}

bool verlaufssatz_laden(int32_t i, TVerlaufssatz &v, double x0, double y0)
{
    uint16_t n = 0;
    polygonpunkte_laden(i, n);
    if (n > punktlistex.size() || n > punktlistey.size())
        return false;
    uint8_t wert = 0, hls = 0, gu = 0;
    verlaufsoptionen(i, wert, hls, gu);
    v.option = verlaufsoption_kodieren(wert, hls, gu);
    v.mitzahl = false;
    polygonpunktzahl2(i, v.zahl);
    verlaufsfarben(i, v.farbe1, v.farbe2);
    transparenz(i, v.transparenz);
    v.x.resize(n);
    v.y.resize(n);
    for (uint16_t k = 0; k < n; ++k) {
        v.x[k] = punktlistex[k] - x0;
        v.y[k] = punktlistey[k] - y0;
    }
    return true;
}

TFuellung fuellung_lesen(int32_t i)
{
    TFuellung f;
    schraffurname(i, f.schraffur);
    schraffurdrehung(i, f.drehung);
    rand(i, f.rand);
    fuellfarbe(i, f.farbe);
    textur(i, f.textur, f.groesse, f.texturdrehung);
    transparenz(i, f.transparenz);
    return f;
}

void fuellblock_schreiben(TSchreibpuffer &p, const TFuellung &f)
{
    p.kurztext(f.schraffur);
    p.byte(f.rand);
    p.long32(f.farbe);
    p.word(uint16_t(f.textur));
    p.byte(f.groesse);
}

bool element_zu_speichern(int32_t i)
{
    if (objekt_lebt(i))
        return true;
    return undostufe == 0 && notsicherung_aktiv == 1;
}

uint16_t formatwort_bestimmen()
{
    if (erweitertelinienstile_vorhanden())
        return 9;
    // The older encoding rewrites a few styles on reading (99 and values of 91 and more, and
    // the styles of filled shapes): an element that would come back changed needs word 9.
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (!element_zu_speichern(i) || !datensatz_vorhanden(i))
            continue;
        const TObjektart a = objektart(i);
        int16_t stil = 1;
        objektlinienstil(i, stil);
        if (stil >= 91 && stil != 127)
            return 9;
        if (ist_flaechenart(a)) {
            const TFuellung f = fuellung_lesen(i);
            if (!f.gefuellt())
                continue;
            if (!f.schraffur.isEmpty() && stil >= 0)
                return 9;
            if (f.schraffur.isEmpty() && stil < -100)
                return 9;
            if (!f.schraffur.isEmpty() && stil - 100 < -32768)
                return 9;
        }
    }
    return 8;
}

bool TElementschreiber::element_schreiben(int32_t i, TSchreibpuffer &ziel)
{
    // Written in place; a failing element is cut off again, so it is there whole or not.
    TElementschreibstand s = stand_;
    TSchreibpuffer &p = ziel;
    const qsizetype anfang = ziel.daten.size();
    try {
        if (!datensatz_vorhanden(i))
            throw EElementfehlt();
        const TObjektart a = objektart(i);

        const uint8_t fix = fixiermarke(i);
        if (fix != s.fixiermarke) {
            p.byte(elementtag::fixiert);
            p.byte(fix);
            s.fixiermarke = fix;
        }
        int32_t farbe = 0;
        objektfarbe(i, farbe);
        if (s.farbe != farbe) {
            p.byte(elementtag::farbe);
            p.long32(farbe);
            s.farbe = farbe;
        }
        uint8_t eb = 1, ueb = 1, st = 1;
        ebene(i, eb);
        unterebene(i, ueb);
        stift(i, st);
        if (s.ebene != eb) {
            p.byte(elementtag::ebene);
            p.byte(eb);
            s.ebene = eb;
        }
        if (s.unterebene != ueb) {
            p.byte(elementtag::unterebene);
            p.byte(ueb);
            s.unterebene = ueb;
        }
        if (s.stift != st) {
            p.byte(elementtag::stift);
            p.byte(st);
            s.stift = st;
        }
        int16_t stil = 1;
        objektlinienstil(i, stil);
        stil = gespeicherter_stil(stil, formatwort_);
        if (s.stil != stil) {
            stiltag(p, stil);
            s.stil = stil;
        }

        if (a == art_linie) {
            double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
            linienpunkte3d(i, x1, y1, z1, x2, y2, z2);
            const uint8_t an = letzterlinienanfang, en = letzteslinienende;
            if (an != s.linienanfang || en != s.linienende) {
                p.byte(elementtag::linienenden);
                p.byte(an);
                p.byte(en);
                p.trenner();
                s.linienanfang = an;
                s.linienende = en;
            }
            if (z1 != 0 || z2 != 0) {
                p.byte(elementtag::linie3d);
                for (double v : {x1, y1, z1, x2, y2, z2})
                    p.dbl(v);
            } else {
                p.byte(elementtag::linie);
                for (double v : {x1, y1, x2, y2})
                    p.dbl(v);
            }
        } else if (a == art_linie14 || a == art_mauerkante || a == art_mauerlinie) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linienpunkte(i, x1, y1, x2, y2);
            p.byte(a == art_linie14 ? elementtag::linie14
                                    : a == art_mauerkante ? elementtag::mauerkante
                                                          : elementtag::mauerlinie);
            for (double v : {x1, y1, x2, y2})
                p.dbl(v);
        } else if (ist_flaechenart(a)) {
            const TFuellung f = fuellung_lesen(i);
            const bool gefuellt = f.gefuellt();
            // The reader gives every closed shape the current hatch rotation and every
            // polygon the current wall background, so plain shapes carry them too.
            auto schraffurwinkel = [&] {
                if (f.drehung != s.schraffurdrehung) {
                    p.byte(elementtag::schraffurdrehung);
                    p.single(f.drehung);
                    p.trenner();
                    s.schraffurdrehung = f.drehung;
                }
            };
            auto texturwinkel = [&] {
                if (gefuellt && f.texturdrehung != s.texturdrehung) {
                    p.byte(elementtag::texturdrehung);
                    p.sword(f.texturdrehung);
                    p.trenner();
                    s.texturdrehung = f.texturdrehung;
                }
            };
            // In the older encoding a hatch is announced by the style minus 100; the reader
            // then holds that value, so it becomes the last written one.
            auto schraffurstil = [&] {
                if (gefuellt && formatwort_ == 8 && !f.schraffur.isEmpty() && s.stil) {
                    const int16_t extra = int16_t(*s.stil - 100);
                    stiltag(p, extra);
                    s.stil = extra;
                }
            };
            if (a == art_polygon) {
                uint16_t n = 0;
                polygonpunkte(i, n);
                const uint8_t mh = letztermauerhintergrund;
                const int32_t mf = letztemauerhintergrundfarbe;
                if (mf != s.mauerhintergrundfarbe || mh != s.mauerhintergrund) {
                    p.byte(elementtag::mauerhintergrund);
                    p.long32(mf);
                    p.byte(mh);
                    p.trenner();
                    s.mauerhintergrundfarbe = mf;
                    s.mauerhintergrund = mh;
                }
            }
            if (a == art_bogen) {
                schraffurwinkel();
                texturwinkel();
                schraffurstil();
            } else {
                schraffurstil();
                schraffurwinkel();
                texturwinkel();
            }
            switch (a) {
            case art_bogen: {
                double mx = 0, my = 0, rx = 0, ry = 0;
                float sw = 0, ew = 0, dr = 0;
                bogendaten(i, mx, my, rx, ry, sw, ew, dr);
                p.byte(gefuellt ? elementtag::bogen_gefuellt : elementtag::bogen);
                for (double v : {mx, my, rx, ry})
                    p.dbl(v);
                p.single(sw);
                p.single(ew);
                p.single(dr);
                break;
            }
            case art_polygon:
            case art_spline: {
                const uint16_t n = polygon_laden(i);
                p.byte(a == art_polygon ? (gefuellt ? elementtag::polygon_gefuellt : elementtag::polygon)
                                        : (gefuellt ? elementtag::spline_gefuellt : elementtag::spline));
                p.word(n);
                punkte(p, n);
                break;
            }
            case art_bezier: {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
                bezierpunkte(i, x1, y1, x2, y2, x3, y3, x4, y4);
                p.byte(gefuellt ? elementtag::bezier_gefuellt : elementtag::bezier);
                // The file holds points 1, 4, 2, 3.
                for (double v : {x1, y1, x4, y4, x2, y2, x3, y3})
                    p.dbl(v);
                break;
            }
            default:
                break;
            }
            if (gefuellt)
                fuellblock_schreiben(p, f);
            p.byte(f.transparenz);
            if (a == art_spline) {
                uint8_t art = 0;
                splineart(i, art);
                p.byte(art);
            }
        } else if (a == art_verlauf) {
            TVerlaufssatz v;
            if (!verlaufssatz_laden(i, v))
                throw EElementfehlt();
            bool genau = true;
            v.mitzahl = s.verlaufsumrisse.schreiben(v.option, v.x, v.y, v.zahl, genau);
            v.schreiben(p);
        } else if (a == art_bemassung) {
            const tmessdaten *m = bemassungsdatensatz(i);
            if (!m)
                throw EElementfehlt();
            // A size outside 0.01..100 would make the reader step back over it; such sizes
            // are read as 4 anyway.
            const double symbol =
                (m->symbolgroesse >= 0.01 && m->symbolgroesse <= 100) ? m->symbolgroesse : 4.0;
            if (!s.kotenwerte_geschrieben || m->bezugswert != s.kotenbezugswert ||
                m->textstil != s.kotentextstil || symbol != s.kotensymbolgroesse) {
                p.byte(elementtag::kotenwerte);
                p.dbl(m->bezugswert);
                p.byte(m->textstil);
                p.dbl(symbol);
                p.trenner();
                s.kotenwerte_geschrieben = true;
                s.kotenbezugswert = m->bezugswert;
                s.kotentextstil = m->textstil;
                s.kotensymbolgroesse = symbol;
            }
            if (!m->textvor.isEmpty() || !m->textnach.isEmpty()) {
                p.byte(elementtag::masszahltexte);
                p.kurztext(m->textvor);
                p.kurztext(m->textnach);
                p.trenner();
            }
            p.byte(elementtag::zeichenm);
            p.byte(m->mitm);
            p.trenner();
            p.byte(elementtag::nachrechts);
            p.byte(m->nachrechts);
            p.trenner();
            p.byte(elementtag::massstifte);
            p.byte(m->linienstift);
            p.byte(m->hilfslinienstift);
            p.trenner();
            p.byte(elementtag::bemassung);
            for (double v : {m->x1, m->y1, m->x2, m->y2, m->x3, m->y3, m->x4, m->y4})
                p.dbl(v);
            p.byte(m->art);
            p.dbl(m->zahlx);
            p.dbl(m->zahly);
            p.kurztext(m->masstext);
            p.byte(m->begrenzungsart);
            p.byte(m->zahlposition);
            p.kurztext(m->schrift);
            p.single(m->texthoehe);
            p.byte(m->zahlformat);
            p.single(m->begrenzungsgroesse);
            p.byte(m->begrenzungsstift);
            p.single(m->linienueberstand);
            p.single(m->hilfslinienueberstand);
            p.single(m->hilfslinienlaenge);
            p.kurztext(m->obertoleranz);
            p.kurztext(m->untertoleranz);
            p.single(m->toleranztexthoehe);
            for (uint8_t b : {m->gefuellt, m->mitr, m->mitd, m->mitdurchmesserzeichen, m->miteinheit,
                              m->mitgradzeichen, m->mitplusminus, m->toleranzflach, m->mittilde,
                              m->dezimalenglisch})
                p.byte(b);
            p.byte(m->ohnenullen);
            p.byte(m->ohnelinie);
            p.byte(m->symbolart);
        } else if (a == art_text) {
            double x = 0, y = 0;
            QString text, schrift;
            float hoehe = 0, wert = 0, winkel = 0;
            uint8_t fett = 0, kursiv = 0, unter = 0, b1 = 0, b2 = 0, b3 = 0;
            textposition(i, x, y, text);
            textformat(i, schrift, hoehe, wert, winkel, fett, kursiv, unter, b1, b2, b3);
            p.byte(elementtag::text);
            p.dbl(x);
            p.dbl(y);
            p.single(hoehe);
            p.single(wert);
            p.single(winkel);
            for (uint8_t b : {fett, kursiv, unter, b1, b2, b3})
                p.byte(b);
            p.kurztext(text);
            p.kurztext(schrift);
        } else if (a == art_fliesstext) {
            QString schrift;
            float hoehe = 0, breite = 0, winkel = 0;
            uint8_t absatz = 0, verlauf = 0, richtung = 0, groesse = 0, abstand = 100;
            fliesstextformat(i, schrift, hoehe, breite, winkel, absatz, verlauf, richtung, groesse,
                             abstand);
            int32_t f1 = 0, f2 = 0;
            verlaufsfarben(i, f1, f2);
            p.byte(elementtag::fliesstextattribute);
            p.long32(f2);
            p.byte(verlauf);
            p.byte(richtung);
            p.byte(groesse);
            p.byte(abstand == 0 ? uint8_t(100) : abstand);
            p.trenner();
            double x = 0, y = 0;
            uint8_t zeilen = 0;
            fliesstextzeilen_sichern(i, x, y, zeilen);
            p.byte(elementtag::fliesstext);
            p.dbl(x);
            p.dbl(y);
            p.single(hoehe);
            p.single(breite);
            p.single(winkel);
            p.byte(absatz);
            p.byte(zeilen);
            p.kurztext(schrift);
            for (int k = 1; k <= zeilen; ++k) {
                p.kurztext(schreibzeilen[size_t(k)]);
                p.kurztext(schreibformatzeilen[size_t(k)]);
            }
        } else if (a == art_gruppenanfang) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            gruppenrahmen(i, x1, y1, x2, y2);
            p.byte(elementtag::gruppenanfang);
            for (double v : {x1, y1, x2, y2})
                p.dbl(v);
            p.kurztext(objektgruppenname);
        } else if (a == art_gruppenende) {
            p.byte(elementtag::gruppenende);
        } else if (a == art_metafile) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
            QByteArray bild;
            metafiledaten(i, x1, y1, x2, y2, x3, y3, bild);
            // Only an exactly axis-parallel picture may drop the second and third corner.
            if (y1 == y2 && x1 == x3) {
                p.byte(elementtag::metafile);
                for (double v : {x1, y1, x2, y3})
                    p.dbl(v);
            } else {
                p.byte(elementtag::metafile_gedreht);
                for (double v : {x1, y1, x2, y2, x3, y3})
                    p.dbl(v);
            }
            p.long32(int32_t(bild.size()));
            p.bytes(bild);
        } else if (a == art_bitmap || a == art_flaechenfuellung) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
            QByteArray png;
            uint8_t transparent = 0;
            bitmapstrom(i, x1, y1, x2, y2, x3, y3, png, transparent);
            if (y1 == y2 && x1 == x3) {
                p.byte(elementtag::bitmap);
                for (double v : {x1, y1, x2, y3})
                    p.dbl(v);
            } else {
                p.byte(elementtag::bitmap_gedreht);
                for (double v : {x1, y1, x2, y2, x3, y3})
                    p.dbl(v);
            }
            p.long32(int32_t(png.size()));
            p.bytes(png);
            p.byte(transparent);
            p.trenner();
            p.byte(a == art_flaechenfuellung ? 1 : 0);
            if (bitmapmaske_vorhanden(i)) {
                QByteArray maske;
                uint8_t vorhanden = 0;
                bitmapmaskenstrom(i, maske, vorhanden);
                p.trenner();
                p.byte(elementtag::bitmapmaske);
                p.long32(int32_t(maske.size()));
                p.bytes(maske);
            }
        }
        p.trenner();
    } catch (...) {
        ziel.daten.truncate(anfang);
        return false;
    }
    stand_ = s;
    return true;
}
