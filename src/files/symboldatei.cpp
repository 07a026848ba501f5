// The symbol writer: the selection as a symbol file, in memory first and stored only whole.
#include "files/symboldatei.h"

#include "editing/auswahl.h"
#include "files/binaerstrom.h"
#include "files/elementstrom.h"
#include "files/elementstrom_lesen.h"
#include "files/verlaufsumrisse.h"
#include "kernel/artentabelle.h"
#include "kernel/bemassungselement.h"
#include "kernel/bildaufbau.h"
#include "kernel/bildspeicher.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/gruppenmarken.h"
#include "kernel/gruppieren.h"
#include "kernel/laengentexte.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "platform/canvas.h"
#include "platform/dateiersatz.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "render/renderer.h"

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

double symbolmassstab = 100;
uint8_t symboleinfuegemodus = 0;


namespace {

// An element the store cannot deliver or the format cannot hold: left out whole.
struct EAuslassen {};

bool ist_flaechenart(TObjektart a)
{
    return a == art_bogen || a == art_polygon || a == art_spline || a == art_bezier;
}

QByteArray bmp_daten(const QImage &bild)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.convertToFormat(QImage::Format_RGB888).save(&puffer, "BMP");
    return daten;
}

class TSymbolschreiber {
public:
    // With genau the writer writes the program's own clipboard content beside the file: the
    // same bytes, but each two-outline gradient of option byte 157 as it is, with its count.
    // Up to such a record the bytes of the file are taken over as they stand.
    TSymbolschreiber(double x0, double y0, TSchreibpuffer *genau = nullptr) : x0_(x0), y0_(y0), genau_(genau) {}
    bool element_schreiben(int32_t i, TSchreibpuffer &ziel);
    // The two-outline gradients written so far that the reader will split elsewhere.
    int32_t ungenau() const { return ungenau_; }
    // Whether the clipboard content differs from the file yet.
    bool abweichend() const { return uebernommen_ > 0; }
    // Takes over into the clipboard content what ziel holds past what it took last.
    void uebernehmen(const TSchreibpuffer &ziel)
    {
        genau_->bytes(ziel.daten.constData() + uebernommen_, ziel.daten.size() - uebernommen_);
        uebernommen_ = ziel.daten.size();
    }

private:
    void xy(TSchreibpuffer &p, double x, double y) const
    {
        p.dbl(x - x0_);
        p.dbl(y - y0_);
    }
    // The embedding number of texture n of the drawing (embedded before its first use).
    uint16_t textur_einbetten(TSchreibpuffer &p, int16_t n);

    double x0_, y0_;
    std::optional<int32_t> farbe_;
    std::optional<uint8_t> stift_;
    std::optional<int16_t> stil_;
    uint8_t anfang_ = 0, ende_ = 0;
    float schraffurdrehung_ = 0;
    int16_t texturdrehung_ = 0;
    std::map<int16_t, uint16_t> texturen_;
    TVerlaufsumrisse verlaufsumrisse_{TZweitzahl::nie}, genauumrisse_{TZweitzahl::immer};
    int32_t ungenau_ = 0;
    TSchreibpuffer *genau_;
    qsizetype uebernommen_ = 0; // the bytes of the file genau_ holds up to its end
};

uint16_t TSymbolschreiber::textur_einbetten(TSchreibpuffer &p, int16_t n)
{
    if (n < 1 || n > zeichnungstexturen.size() || n > bildtexturnamen.size())
        return 0;
    if (auto it = texturen_.find(n); it != texturen_.end())
        return it->second;
    const QString name = QFileInfo(QString(bildtexturnamen[n - 1]).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    const bool jpeg = name.toUpper().endsWith(QLatin1String(".JPG"));
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    const bool gut = jpeg ? zeichnungstexturen[n - 1].save(&puffer, "JPG")
                          : zeichnungstexturen[n - 1].save(&puffer, "PNG", 0);
    if (!gut)
        throw EAuslassen();
    p.byte(jpeg ? 'x' : 'X');
    p.kurztext(name);
    p.long32(int32_t(daten.size()));
    p.bytes(daten);
    const uint16_t nummer = uint16_t(texturen_.size() + 1);
    texturen_[n] = nummer;
    return nummer;
}

bool TSymbolschreiber::element_schreiben(int32_t i, TSchreibpuffer &ziel)
{
    const qsizetype anfang = ziel.daten.size();
    const auto farbe0 = farbe_;
    const auto stift0 = stift_;
    const auto stil0 = stil_;
    const uint8_t an0 = anfang_, en0 = ende_;
    const float sd0 = schraffurdrehung_;
    const int16_t td0 = texturdrehung_;
    const auto tex0 = texturen_;
    const TVerlaufsumrisse verlaufsumrisse0 = verlaufsumrisse_;
    const int32_t ungenau0 = ungenau_;
    const qsizetype genau0 = genau_ ? genau_->daten.size() : 0, uebernommen0 = uebernommen_;
    TSchreibpuffer &p = ziel;
    try {
        if (!datensatz_vorhanden(i))
            throw EAuslassen();
        const TObjektart a = objektart(i);
        int32_t farbe = 0;
        objektfarbe(i, farbe);
        if (farbe_ != farbe) {
            p.byte(elementtag::farbe);
            p.long32(farbe);
            farbe_ = farbe;
        }
        uint8_t st = 1;
        stift(i, st);
        if (stift_ != st) {
            p.byte(elementtag::stift);
            p.byte(st);
            stift_ = st;
        }
        int16_t stil = 1;
        objektlinienstil(i, stil);
        if (stil_ != stil) {
            p.byte(elementtag::stil);
            p.sword(stil);
            stil_ = stil;
        }

        if (a == art_linie || a == art_linie14 || a == art_mauerkante || a == art_mauerlinie) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linienpunkte(i, x1, y1, x2, y2);
            if (a == art_linie && (letzterlinienanfang != anfang_ || letzteslinienende != ende_)) {
                p.byte(elementtag::linienenden);
                p.byte(letzterlinienanfang);
                p.byte(letzteslinienende);
                anfang_ = letzterlinienanfang;
                ende_ = letzteslinienende;
            }
            p.byte(a == art_linie      ? elementtag::linie
                   : a == art_linie14  ? elementtag::linie14
                   : a == art_mauerkante ? elementtag::mauerkante
                                         : elementtag::mauerlinie);
            xy(p, x1, y1);
            xy(p, x2, y2);
        } else if (ist_flaechenart(a)) {
            const TFuellung f = fuellung_lesen(i);
            // Polygons are filled as in drawings; the other closed shapes only when closed.
            const bool gefuellt = f.gefuellt() && (a == art_polygon || stil < 0);
            uint16_t texturnummer = 0;
            if (gefuellt && f.textur > 0)
                texturnummer = textur_einbetten(p, f.textur);
            if (gefuellt && !f.schraffur.isEmpty() && f.drehung != schraffurdrehung_) {
                p.byte(elementtag::schraffurdrehung);
                p.single(f.drehung);
                schraffurdrehung_ = f.drehung;
            }
            if (gefuellt && f.texturdrehung != texturdrehung_) {
                p.byte(elementtag::texturdrehung);
                p.sword(f.texturdrehung);
                p.trenner();
                texturdrehung_ = f.texturdrehung;
            }
            uint16_t n = 0;
            if (a == art_polygon || a == art_spline) {
                polygonpunkte_laden(i, n);
                if (n > punktlistex.size() || n > punktlistey.size())
                    throw EAuslassen();
            }
            const uint8_t mauer = letztermauerhintergrund;
            const int32_t mauerfarbe = letztemauerhintergrundfarbe;
            switch (a) {
            case art_bogen: {
                double mx = 0, my = 0, rx = 0, ry = 0;
                float sw = 0, ew = 0, dr = 0;
                bogendaten(i, mx, my, rx, ry, sw, ew, dr);
                p.byte(gefuellt ? elementtag::bogen_gefuellt : elementtag::bogen);
                xy(p, mx, my);
                p.dbl(rx);
                p.dbl(ry);
                p.single(sw);
                p.single(ew);
                p.single(dr);
                break;
            }
            case art_polygon:
            case art_spline:
                p.byte(a == art_polygon ? (gefuellt ? elementtag::polygon_gefuellt : elementtag::polygon)
                                        : (gefuellt ? elementtag::spline_gefuellt : elementtag::spline));
                p.word(n);
                for (uint16_t k = 0; k < n; ++k)
                    xy(p, punktlistex[k], punktlistey[k]);
                break;
            default: {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
                bezierpunkte(i, x1, y1, x2, y2, x3, y3, x4, y4);
                p.byte(gefuellt ? elementtag::bezier_gefuellt : elementtag::bezier);
                // The file holds points 1, 4, 2, 3.
                xy(p, x1, y1);
                xy(p, x4, y4);
                xy(p, x2, y2);
                xy(p, x3, y3);
                break;
            }
            }
            if (gefuellt) {
                TFuellung g = f;
                g.textur = int16_t(texturnummer);
                fuellblock_schreiben(p, g);
                if (a == art_polygon) {
                    p.long32(mauerfarbe);
                    p.byte(mauer);
                }
            }
            p.byte(f.transparenz);
            if (a == art_spline) {
                uint8_t art = 0;
                splineart(i, art);
                p.byte(art);
            }
        } else if (a == art_verlauf) {
            TVerlaufssatz v;
            if (!verlaufssatz_laden(i, v, x0_, y0_))
                throw EAuslassen();
            // The program's own clipboard content keeps every two-outline gradient as it is,
            // before the file's writer puts its points in order.
            const bool eigener_satz = genau_ && v.option == 157;
            if (eigener_satz) {
                uebernehmen(p);
                bool immer_genau = true;
                v.mitzahl = genauumrisse_.schreiben(v.option, v.x, v.y, v.zahl, immer_genau);
                v.schreiben(*genau_);
            }
            bool genau = true;
            v.mitzahl = verlaufsumrisse_.schreiben(v.option, v.x, v.y, v.zahl, genau);
            ungenau_ += genau ? 0 : 1;
            v.schreiben(p);
            if (eigener_satz)
                uebernommen_ = p.daten.size();
        } else if (a == art_bemassung) {
            const tmessdaten *m = bemassungsdatensatz(i);
            if (!m)
                throw EAuslassen();
            p.byte(elementtag::zeichenm);
            p.byte(m->mitm);
            p.byte(elementtag::massstifte);
            p.byte(m->linienstift);
            p.byte(m->hilfslinienstift);
            p.byte(elementtag::bemassung_alt);
            xy(p, m->x1, m->y1);
            xy(p, m->x2, m->y2);
            xy(p, m->x3, m->y3);
            if (m->art == 10) {
                p.dbl(m->x4);
                p.dbl(m->y4);
            } else {
                xy(p, m->x4, m->y4);
            }
            p.byte(m->art);
            if (m->zahlx == 0 && m->zahly == 0) {
                p.dbl(0);
                p.dbl(0);
            } else {
                xy(p, m->zahlx, m->zahly);
            }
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
            p.byte(m->ohnenullen);
            p.byte(m->ohnelinie);
            p.byte(m->symbolart);
            p.kurztext(m->textvor);
            p.kurztext(m->textnach);
            p.dbl(m->bezugswert);
            p.byte(m->textstil);
            p.kurztext(m->obertoleranz);
            p.kurztext(m->untertoleranz);
            p.dbl(m->symbolgroesse);
        } else if (a == art_text) {
            double x = 0, y = 0;
            QString text, schrift;
            float hoehe = 0, wert = 0, winkel = 0;
            uint8_t fett = 0, kursiv = 0, unter = 0, b1 = 0, b2 = 0, b3 = 0;
            textposition(i, x, y, text);
            textformat(i, schrift, hoehe, wert, winkel, fett, kursiv, unter, b1, b2, b3);
            p.byte(elementtag::text);
            xy(p, x, y);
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
            xy(p, x, y);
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
            xy(p, x1, y1);
            xy(p, x2, y2);
            p.kurztext(objektgruppenname);
        } else if (a == art_gruppenende) {
            p.byte(elementtag::gruppenende);
        } else if (a == art_metafile || a == art_bitmap || a == art_flaechenfuellung) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
            QByteArray bild;
            uint8_t transparent = 0;
            if (a == art_metafile)
                metafiledaten(i, x1, y1, x2, y2, x3, y3, bild);
            else
                bitmapstrom(i, x1, y1, x2, y2, x3, y3, bild, transparent);
            QImage pixel;
            if (a != art_metafile) {
                pixel = bild_aus_daten(bild);
                if (pixel.isNull() || pixel.width() > 65535 || pixel.height() > 65535)
                    throw EAuslassen();
            }
            x1 -= x0_, x2 -= x0_, x3 -= x0_;
            y1 -= y0_, y2 -= y0_, y3 -= y0_;
            const bool parallel = Round(y1) == Round(y2) && Round(x1) == Round(x3);
            if (a == art_metafile)
                p.byte(parallel ? elementtag::metafile : elementtag::metafile_gedreht);
            else
                p.byte(parallel ? elementtag::bitmap : elementtag::bitmap_gedreht);
            if (parallel) {
                for (double v : {x1, y1, x2, y3})
                    p.dbl(v);
            } else {
                for (double v : {x1, y1, x2, y2, x3, y3})
                    p.dbl(v);
            }
            if (a == art_metafile) {
                p.long32(int32_t(bild.size()));
                p.bytes(bild);
            } else {
                p.word(uint16_t(pixel.width()));
                p.word(uint16_t(pixel.height()));
                p.bytes(bild_zu_rohpixel(pixel));
                p.byte(transparent);
                p.byte(a == art_flaechenfuellung ? 1 : 0);
                if (bitmapmaske_vorhanden(i)) {
                    QImage maske;
                    bitmapmaske(i, maske);
                    const QByteArray bmp = bmp_daten(maske);
                    p.trenner();
                    p.byte(elementtag::bitmapmaske);
                    p.long32(int32_t(bmp.size()));
                    p.bytes(bmp);
                }
            }
        }
    } catch (...) {
        ziel.daten.truncate(anfang);
        farbe_ = farbe0;
        stift_ = stift0;
        stil_ = stil0;
        anfang_ = an0;
        ende_ = en0;
        schraffurdrehung_ = sd0;
        texturdrehung_ = td0;
        texturen_ = tex0;
        verlaufsumrisse_ = verlaufsumrisse0;
        ungenau_ = ungenau0;
        if (genau_)
            genau_->daten.truncate(genau0);
        uebernommen_ = uebernommen0;
        return false;
    }
    return true;
}

} // namespace

QByteArray symbolvorschau_erzeugen()
{
    auswahlgrenzen_berechnen();
    double minx = auswahlminx, miny = auswahlminy, maxx = auswahlmaxx, maxy = auswahlmaxy;
    if (!(minx <= maxx && miny <= maxy))
        minx = miny = maxx = maxy = 0;
    if (maxx - minx == 0 && maxy - miny == 0) {
        maxx += 1;
        maxy += 1;
    }
    const double groesse = std::max(maxy - miny, maxx - minx);
    // The selection stays where it is: the picture is rendered at the pixel size that fits its
    // larger side into 56 pixels, with two pixels of margin.
    const double pixel = groesse / 56.0;
    TBitmap bild(64, 64, pf24bit);
    bild.Canvas().Brush.Color = clWhite;
    bild.Canvas().Brush.Style = bsSolid;
    bild.Canvas().FillRect(Rect(0, 0, 64, 64));
    TCanvas *vorher = zeichenziele.symbolbild;
    const double pixelvorher = pixelgroesse;
    zeichenziele.symbolbild = &bild.Canvas();
    pixelgroesse = pixel;
    if (std::isfinite(pixel) && pixel > 0)
        objekte_zeichnen(bild.Canvas(), 0, objektanzahl, minx - 2 * pixel, miny - 2 * pixel, 62,
                         62, 0, 0, 64, 64, pixel, zeichnungsmassstab);
    zeichenziele.symbolbild = vorher;
    pixelgroesse = pixelvorher;
    return bmp_daten(bild.Bild());
}

QByteArray symboldaten_erzeugen(int32_t *nichtgespeichert, int32_t *ungenau, QByteArray *genau)
{
    TSchreibpuffer p;
    p.kurztext(QStringLiteral("Korvida650Sym"));
    const QByteArray vorschau = symbolvorschau_erzeugen();
    auswahlgrenzen_berechnen();
    const double x0 = auswahlminx <= auswahlmaxx ? auswahlminx : 0;
    const double y0 = auswahlminy <= auswahlmaxy ? auswahlminy : 0;
    p.long32(int32_t(vorschau.size()));
    p.bytes(vorschau);
    p.byte(uint8_t((auswahlmitmetafile ? 1 : 0) | (auswahlsonderfall ? 2 : 0)));
    p.byte(24);
    for (int k = 1; k <= 24; ++k)
        p.dbl(double(stiftbreiten[size_t(k)]) / 10000.0);
    for (int n = 1; n <= 20; ++n)
        for (int k = 1; k <= 12; ++k)
            p.byte(komplexemuster[size_t(n)].codes[size_t(k)]);
    p.dbl(ebenenmassstab(aktiveebene));
    TSchreibpuffer g;
    TSymbolschreiber schreiber(x0, y0, genau ? &g : nullptr);
    int32_t fehler = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (auswahlmarke(i) == 1 && objekt_lebt(i) && !schreiber.element_schreiben(i, p))
            ++fehler;
    p.byte(elementtag::ende);
    if (nichtgespeichert)
        *nichtgespeichert = fehler;
    if (ungenau)
        *ungenau = schreiber.ungenau();
    if (genau) {
        // Without such gradients both are the same bytes.
        if (schreiber.abweichend())
            schreiber.uebernehmen(p);
        *genau = schreiber.abweichend() ? std::move(g.daten) : p.daten;
    }
    return p.daten;
}

bool symboldatei_schreiben(const QString &datei)
{
    neuergruppenname = QFileInfo(datei).fileName().toUpper();
    dateizugriff = 1;
    // A saved symbol is one group named after its file, in the drawing as in the file.
    aenderung_vorbereiten();
    auswahl_gruppieren();
    auswahlgrenzen_berechnen();
    int32_t fehler = 0, ungenau = 0;
    QByteArray daten;
    bool gebaut = true;
    try {
        daten = symboldaten_erzeugen(&fehler, &ungenau);
    } catch (...) {
        gebaut = false;
    }
    dateizugriff = 0;
    TDateiersatz ersatz;
    if (!gebaut || !(datei_sicher_schreiben(datei, daten, ersatz) ||
                     trotzdem_eingesetzt_melden(ersatz, QStringLiteral("Das Symbol ") + datei))) {
        MessageDlg(QStringLiteral("Das Symbol konnte nicht gespeichert werden:\r\n") + datei +
                       QStringLiteral("\r\n\r\nEine vorhandene Datei bleibt unverändert."),
                   mtError, mbOK, 0);
        return false;
    }
    if (fehler > 0)
        MessageDlg(QString::number(fehler) +
                       QStringLiteral(" Objekte konnten nicht in das Symbol übernommen werden."),
                   mtWarning, mbOK, 0);
    if (ungenau == 1)
        MessageDlg(QStringLiteral("1 Farbverlauf über zwei Polygone lässt sich im Symbol nicht genau speichern: "
                                  "Beim Laden werden seine beiden Umrisse anders aufgeteilt."),
                   mtWarning, mbOK, 0);
    else if (ungenau > 1)
        MessageDlg(QString::number(ungenau) +
                       QStringLiteral(" Farbverläufe über zwei Polygone lassen sich im Symbol nicht genau "
                                      "speichern: Beim Laden werden ihre beiden Umrisse anders aufgeteilt."),
                   mtWarning, mbOK, 0);
    return true;
}
