// Writing the drawing (or its active layer or sub-layer) as an exchange file. Plain mode
// writes everything the format carries; export mode (exportieren_aktiv, for the DXF converter)
// writes what is shown, in the colours it is shown with, with dimensions, line ends, hatches and
// (on request) curves resolved into lines, arcs and texts as the renderer draws them.
//
// The drawing is not touched: coordinates are taken relative to the sheet's corner as they are
// read. The file is written whole to a temporary file and renamed over the target.
#include "exchange/asciiausgabe.h"
#include "exchange/fremdformate.h"
#include "exchange/rwa.h"

#include "files/speicheroptionen.h"
#include "kernel/ansicht.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/clipping.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/overlayzustand.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/dienste.h"
#include "render/renderer.h"
#include "render/sichtbarkeit.h"
#include "windowfunctions/dateibefehle.h"
#include "windowfunctions/exportzustand.h"
#include "platform/dateidialog.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
// Drawing units per device pixel when an element is resolved through the renderer.
constexpr double aufloesung = 0.01;

double gerundet(double w) { return std::round(w * 10000) / 10000; }

QString umschreiben(QString n)
{
    n.replace(QStringLiteral("ä"), QStringLiteral("ae")).replace(QStringLiteral("ö"), QStringLiteral("oe"));
    n.replace(QStringLiteral("ü"), QStringLiteral("ue")).replace(QStringLiteral("ß"), QStringLiteral("ss"));
    n.replace(QStringLiteral("Ä"), QStringLiteral("Ae")).replace(QStringLiteral("Ö"), QStringLiteral("Oe"));
    n.replace(QStringLiteral("Ü"), QStringLiteral("Ue")).replace(QLatin1Char('/'), QLatin1Char('-'));
    return n;
}

int16_t stil_export(int16_t s)
{
    switch (s) {
    case 51: case 61: return 1;
    case 52: case 62: return 2;
    case 53: case 63: return 3;
    case 54: case 64: return 7;
    case 55: case 65: return 9;
    default: return s;
    }
}

// Kinds of per-element errors and their texts.
const char *fehlertext(TObjektart art)
{
    switch (art) {
    case 1: case 11: case 12: return "Fehler beim Exportieren von Linien aufgetreten!";
    case 2: return "Fehler beim Exportieren von Bögen aufgetreten!";
    case 3: return "Fehler beim Exportieren von Polygonen aufgetreten!";
    case 5: return "Fehler beim Exportieren von Splines aufgetreten!";
    case 4: return "Fehler beim Exportieren von Bezier-Splines aufgetreten!";
    case 7: return "Fehler beim Exportieren von Vermaßungen aufgetreten!";
    case 10: return "Fehler beim Exportieren von Text aufgetreten!";
    case 17: return "Fehler beim Exportieren von FliesText aufgetreten!";
    default: return nullptr;
    }
}

struct EBild {};

class TSchreiber {
public:
    explicit TSchreiber(const QString &ziel) : ziel_(ziel), export_(exportieren_aktiv == 1) {}

    TRwaDatei d;
    std::map<QString, int> fehler;

    void schreiben()
    {
        kopf();
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            const TObjektart art = objektart(i);
            try {
                element(i, art);
            } catch (const EBild &) {
                throw;
            } catch (...) {
                if (const char *t = fehlertext(art))
                    ++fehler[QString::fromUtf8(t)];
            }
            if ((i & 1023) == 0)
                fensterdienste().fortschritt_zeigen(int(int64_t(i) * 100 / std::max(objektanzahl, 1)));
        }
    }

    // Attribute records, each only when its value differs from the last one written.
    void farbe(int32_t f)
    {
        if (f != farbe_) {
            satz('C', f);
            farbe_ = f;
        }
    }
    void stift(int s)
    {
        if (s != stift_) {
            satz('P', s);
            stift_ = s;
        }
    }
    void stil(int16_t s, int16_t geschrieben)
    {
        if (s != stil_) {
            satz('S', geschrieben);
            stil_ = s;
        }
    }
    void linie(double x1, double y1, double x2, double y2)
    {
        TRwaSatz s;
        s.art = 'L';
        s.z = {x1, y1, x2, y2};
        d.saetze.push_back(std::move(s));
    }
    void caches_zuruecksetzen()
    {
        farbe_ = -1;
        stift_ = 127;
        stil_ = 127;
        ersteattribute_ = true;
    }

private:
    void satz(char art, int32_t wert)
    {
        TRwaSatz s;
        s.art = art;
        s.wert = wert;
        d.saetze.push_back(std::move(s));
    }

    void kopf()
    {
        TRwaKopf &k = d.kopf;
        k.blattbreite = int32_t(std::lround(blattbreite));
        k.blatthoehe = int32_t(std::lround(blatthoehe));
        for (size_t s = 1; s <= 24; ++s)
            k.stifte.push_back(double(stiftbreiten[s]) / 10000.0);
        k.ebenenanzeigemodus = ebenenanzeigemodus;
        // What is used: layers and sub-layers with a live element other than a group end.
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            if (!objekt_lebt(i) || objektart(i) == 9)
                continue;
            uint8_t l = 0, s = 0;
            ebene(i, l);
            unterebene(i, s);
            if (l >= 1 && l <= 64 && s >= 1 && s <= 64) {
                benutzt_[l][s] = true;
                benutzt_[l][0] = true;
            }
        }
        const bool nurebene = exportaktiveebene == 1;
        const bool nurunterebene = !nurebene && exportaktiveunterebene == 1;
        auto massstab = [&](size_t l) { return ebenenmassstaebe[l] == 0 ? zeichnungsmassstab : ebenenmassstaebe[l]; };
        auto eintrag = [&](size_t l, bool ausgabe) {
            TRwaEbene e;
            e.name = ausgabe ? umschreiben(ebenennamen[l]) : ebenennamen[l];
            e.sichtbar = ebenensichtbarkeit[0][l] != 0;
            e.anzeigemodus = unterebenenanzeigemodi[l];
            e.aktiveunterebene = aktiveunterebenen[l];
            return e;
        };
        if (nurebene || nurunterebene) {
            const size_t l = aktiveebene;
            TRwaEbene e = eintrag(l, false);
            e.massstab = massstab(l);
            if (nurebene) {
                for (size_t j = 1; j <= 64 && !unterebenennamen[l][j].isEmpty(); ++j)
                    e.unterebenen.push_back({unterebenennamen[l][j], ebenensichtbarkeit[l][j] != 0});
            } else {
                const size_t j = aktiveunterebene;
                e.unterebenen.push_back({unterebenennamen[l][j], ebenensichtbarkeit[l][j] != 0});
            }
            k.ebenen.push_back(std::move(e));
        } else {
            for (size_t l = 1; l <= 64 && !ebenennamen[l].isEmpty(); ++l) {
                if (export_ && !benutzt_[l][0])
                    continue;
                TRwaEbene e = eintrag(l, export_);
                e.massstab = export_ ? massstab(l) : ebenenmassstaebe[l];
                e.aktiveunterebene = 1;
                for (size_t j = 1; j <= 64 && !unterebenennamen[l][j].isEmpty(); ++j) {
                    if (export_ && !benutzt_[l][j])
                        continue;
                    const QString n = export_ ? umschreiben(unterebenennamen[l][j]) : unterebenennamen[l][j];
                    e.unterebenen.push_back({n, ebenensichtbarkeit[l][j] != 0});
                }
                k.ebenen.push_back(std::move(e));
            }
        }
        // One flag wins: the single written layer is the first.
        if (nurebene || nurunterebene || export_) {
            k.aktiveebene = 1;
            k.aktiveunterebene = 1;
        } else {
            k.aktiveebene = 1;
            k.aktiveunterebene = aktiveunterebene;
        }
        // The dimension settings: the style in force.
        k.einheit = einheit;
        k.einheitenfaktor = einheitenfaktor;
        k.toleranzplusminus = toleranzplusminus;
        k.toleranznichthochstellen = toleranznichthochgestellt;
        k.tildezeichen = zeichentilde;
        k.massstab = zeichnungsmassstab;
        k.masseinheitanzeigen = masseinheitanzeigen;
        k.englischdezimal = englischdezimal;
        k.radiusbuchstabe = radiuszeichen;
        k.durchmesserbuchstabe = durchmesserzeichend;
        k.durchmessersymbol = durchmesserzeichen;
        k.gradzeichen = gradzeichen;
    }

    // The number a layer (or sub-layer) is written with: its place among the written ones.
    int ebenennummer(uint8_t l) const
    {
        int n = 0;
        for (size_t k = 1; k <= l && k <= 64; ++k)
            n += benutzt_[k][0] ? 1 : 0;
        return n;
    }
    int unterebenennummer(uint8_t l, uint8_t s) const
    {
        int n = 0;
        for (size_t k = 1; k <= s && k <= 64; ++k)
            n += benutzt_[l][k] ? 1 : 0;
        return n;
    }

    void element(int32_t i, TObjektart art)
    {
        if (!objekt_lebt(i))
            return;
        uint8_t l = 0, s = 0;
        if (art != 9) {
            ebene(i, l);
            unterebene(i, s);
        }
        const bool nurebene = exportaktiveebene == 1;
        const bool nurunterebene = !nurebene && exportaktiveunterebene == 1;
        if (art != 9) {
            if (export_ && exportmitausgeblendeten != 1) {
                uint8_t ebenenwert = 0;
                if (!objektsichtbar(nullptr, i, ebenenwert))
                    return;
            }
            if ((nurebene && l != aktiveebene) || (nurunterebene && (l != aktiveebene || s != aktiveunterebene)))
                return;
        }
        if (!export_ && (art == 6 || art == 14 || art == 15 || art == 38 || art == 39))
            return;
        if (export_ && (art == 6 || art == 14 || art == 15 || art == 38 || art == 39 || art == 16 || art == 8 || art == 9))
            return;
        if (art == 9) {
            if (gruppen_ > 0) {
                --gruppen_;
                TRwaSatz y;
                y.art = 'Y';
                d.saetze.push_back(y);
            }
            return;
        }

        int32_t f = 0;
        if (export_)
            darstellungsfarbe(i, f);
        else
            objektfarbe(i, f);
        // The first element's attribute records are written whatever the caches hold.
        if (ersteattribute_) {
            farbe_ = f - 1;
            stift_ = -1;
            stil_ = -32768;
            unterebene_ = -1;
            ebene_ = -1;
            ersteattribute_ = false;
        }
        farbe(f);
        int e = s, h = l;
        if (nurebene || nurunterebene) {
            e = nurunterebene ? (export_ ? 0 : 1) : s;
            h = 0;
        } else if (export_) {
            e = unterebenennummer(l, s);
            h = ebenennummer(l);
        }
        if (e != unterebene_) {
            satz('E', e);
            unterebene_ = e;
        }
        if (h != ebene_) {
            satz('H', h);
            ebene_ = h;
        }
        uint8_t p = 0;
        ::stift(i, p);
        stift(int(p));
        int16_t st = 0;
        objektlinienstil(i, st);
        stil(st, export_ ? stil_export(st) : st);

        switch (art) {
        case 1: case 11: case 12: linienelement(i, art, st); break;
        case 16: bild(i); break;
        case 8: {
            ++gruppen_;
            double x1, y1, x2, y2;
            gruppenrahmen(i, x1, y1, x2, y2);
            TRwaSatz g;
            g.art = 'G';
            g.z = {x1 - blattlinks, y1 - blattoben, x2 - blattlinks, y2 - blattoben};
            gruppenname_lesen(i, g.text);
            d.saetze.push_back(std::move(g));
            break;
        }
        case 2: bogen(i, st); break;
        case 3: case 4: case 5: flaeche(i, art, st); break;
        case 7: bemassung(i); break;
        case 10: text(i); break;
        case 17: fliesstext(i); break;
        default: break;
        }
    }

    void linienelement(int32_t i, TObjektart art, int16_t st)
    {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        const bool enden = letzterlinienanfang != 0 || letzteslinienende != 0;
        x1 -= blattlinks;
        x2 -= blattlinks;
        y1 -= blattoben;
        y2 -= blattoben;
        if (export_ && art == 1) {
            if (st >= 50 && st <= 70) {
                if (exportmithilfslinien != 1)
                    return;
                if (st >= 60 && st <= 69)
                    rechteckschnittpunkte(x1, y1, x2, y2, 0, 0, blattbreite, blatthoehe);
            }
            if (enden) {
                // Line ends as the renderer draws them.
                aufgeloest(i, true);
                return;
            }
        }
        TRwaSatz s;
        s.art = art == 1 ? 'L' : (art == 12 ? 'W' : 'O');
        s.z = {x1, y1, x2, y2};
        d.saetze.push_back(std::move(s));
    }

    void bild(int32_t i)
    {
        double x1, y1, x2, y2, x3, y3;
        QImage b;
        uint8_t transparent = 0;
        bitmapdaten(i, x1, y1, x2, y2, x3, y3, b, transparent);
        const QString basis = ziel_.left(ziel_.size() - 4);
        const QString datei = basis + QStringLiteral("rwa_") + QString::number(bilder_++) + QStringLiteral(".png");
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        if (b.isNull() || !b.save(&puffer, "PNG") || !datei_sicher_schreiben(datei, png))
            throw EBild{};
        TRwaSatz s;
        s.art = 'I';
        s.z = {x1 - blattlinks, y1 - blattoben, x2 + x3 - x1 - blattlinks, y2 + y3 - y1 - blattoben};
        s.text = QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath());
        d.saetze.push_back(std::move(s));
    }

    void schraffurwinkel(float drehung)
    {
        // Written in [0, 360): a negative rotation would read as a colour.
        double w = std::fmod(double(drehung), 360.0);
        if (w < 0)
            w += 360;
        const int gerundet_ = int(std::lround(w)) % 360;
        if (gerundet_ != schraffurwinkel_) {
            satz('C', gerundet_ == 0 ? -360 : -gerundet_);
            satz('C', farbe_);
            schraffurwinkel_ = gerundet_;
        }
    }

    TRwaFuellung fuellzeilen(const QString &name, uint8_t rand_, int32_t fuellfarbe_, uint8_t transparenz_)
    {
        TRwaFuellung f;
        f.name = transparenz_ != 0 ? QStringLiteral("Alpha") + QString::number(transparenz_) : name;
        f.rand = rand_ != 0;
        f.farbe = fuellfarbe_;
        return f;
    }

    void bogen(int32_t i, int16_t st)
    {
        if (export_ && st >= 50 && st <= 70 && exportmithilfslinien != 1)
            return;
        double mx, my, rx, ry;
        float start, ende, drehung = 0;
        bogendaten(i, mx, my, rx, ry, start, ende, drehung);
        mx -= blattlinks;
        my -= blattoben;
        QString name;
        uint8_t rand_ = 0, transparenz_ = 0;
        int32_t ff = 0;
        float sw = 0;
        schraffurdrehung(i, sw);
        if (st < 0) {
            schraffurname(i, name);
            rand(i, rand_);
            fuellfarbe(i, ff);
            transparenz(i, transparenz_);
        }
        if (!export_) {
            TRwaSatz s;
            const bool gefuellt = !name.isEmpty() || rand_ != 0 || transparenz_ != 0;
            // The reader gives outline shapes the hatch angle in force too: written for
            // them as well, so that they read back as they are.
            schraffurwinkel(sw);
            s.art = gefuellt ? 'b' : 'B';
            s.z = {mx, my, rx, ry, start, ende, drehung};
            if (gefuellt)
                s.fuellung = fuellzeilen(name, rand_, ff, transparenz_);
            d.saetze.push_back(std::move(s));
            return;
        }
        double a = start, b = ende, rot = drehung;
        if (b == 0)
            b = 360;
        const bool kreisrund = std::abs(rx - ry) < 0.00001;
        if (kreisrund && a == 0 && b == 360)
            rot = 0;
        if (kreisrund && rot != 0) {
            a += rot;
            b += rot;
            rot = 0;
            if (a > 360) {
                a -= 360;
                b -= 360;
            }
        }
        if (kreisrund && rot == 0 && (name.isEmpty() || rand_ != 0)) {
            TRwaSatz s;
            s.art = 'B';
            s.z = {mx, my, rx, ry, a, b, 0};
            d.saetze.push_back(std::move(s));
        } else {
            // Ellipses and turned arcs as their outline.
            std::vector<TRwaPunkt> p;
            const double sweep = b - a;
            double schritt = sweep < 90 ? sweep / 9 : (sweep < 180 ? sweep / 18 : (sweep < 270 ? sweep / 27 : sweep / 36));
            if (boegenhochaufgeloest == 1)
                schritt /= 10;
            const double r = rot * pi / 180;
            auto punkt = [&](double t) {
                const double tt = t * pi / 180;
                const double ax = std::cos(tt) * rx, bx = -std::sin(tt) * ry;
                return TRwaPunkt{gerundet(mx + std::cos(r) * ax + std::sin(r) * bx),
                                 gerundet(my + std::cos(r) * bx - std::sin(r) * ax)};
            };
            p.push_back(punkt(a));
            for (int k = 1; k <= 3600 && schritt > 0 && a + k * schritt < b - schritt / 2; ++k)
                p.push_back(punkt(a + k * schritt));
            p.push_back(punkt(b));
            TRwaSatz s;
            s.art = 'F';
            s.punkte = std::move(p);
            d.saetze.push_back(std::move(s));
        }
        if (!name.isEmpty() && exportmitschraffuren == 1)
            aufgeloest(i, false);
    }

    void flaeche(int32_t i, TObjektart art, int16_t st)
    {
        QString name;
        uint8_t rand_ = 0, transparenz_ = 0;
        int32_t ff = 0;
        float sw = 0;
        const bool polygon = art == 3;
        schraffurdrehung(i, sw);
        if (polygon || st < 0) {
            schraffurname(i, name);
            rand(i, rand_);
            transparenz(i, transparenz_);
            // Splines and Béziers take the fill colour they are drawn with, never the
            // selection's: the element's own.
            fuellfarbe(i, ff);
        }
        const bool gefuellt = !name.isEmpty() || rand_ != 0 || transparenz_ != 0;
        std::vector<TRwaPunkt> punkte;
        if (art == 4) {
            double x1, y1, x2, y2, x3, y3, x4, y4;
            bezierpunkte(i, x1, y1, x2, y2, x3, y3, x4, y4);
            punkte = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
        } else {
            uint16_t n = 0;
            polygonpunkte(i, n);
            for (uint16_t k = 0; k < n; ++k)
                punkte.push_back({punktlistex[k], punktlistey[k]});
        }
        for (TRwaPunkt &p : punkte) {
            p.x -= blattlinks;
            p.y -= blattoben;
        }
        if (!export_) {
            if (gefuellt || art != 4)
                schraffurwinkel(sw);
            TRwaSatz s;
            s.art = art == 3 ? (gefuellt ? 'f' : 'F') : (art == 5 ? (gefuellt ? 'a' : 'A') : (gefuellt ? 'k' : 'K'));
            if (art == 4)
                for (const TRwaPunkt &p : punkte) {
                    s.z.push_back(p.x);
                    s.z.push_back(p.y);
                }
            else
                s.punkte = std::move(punkte);
            if (gefuellt)
                s.fuellung = fuellzeilen(name, rand_, ff, transparenz_);
            d.saetze.push_back(std::move(s));
            return;
        }
        if (rand_ == 1)
            farbe(ff);
        const bool umriss = rand_ == 1 || name.isEmpty();
        if (art != 3 && splineexport != 0) {
            // Flattened as the renderer draws the curve.
            if (umriss)
                aufgeloest(i, true, true);
        } else if (umriss) {
            TRwaSatz s;
            if (art == 4) {
                s.art = 'K';
                for (const TRwaPunkt &p : punkte) {
                    s.z.push_back(p.x);
                    s.z.push_back(p.y);
                }
            } else {
                s.art = art == 3 ? 'F' : 'A';
                s.punkte = std::move(punkte);
            }
            d.saetze.push_back(std::move(s));
        }
        if (!name.isEmpty() && exportmitschraffuren == 1) {
            aufgeloest(i, false);
            caches_zuruecksetzen();
            ersteattribute_ = false;
        }
    }

    void bemassung(int32_t i)
    {
        if (export_) {
            aufgeloest(i, true);
            return;
        }
        double x[4], y[4];
        uint8_t art = 0;
        if (!bemassungsdaten(i, blattlinks, blattoben, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], art))
            return;
        TRwaSatz s;
        s.art = 'M';
        for (int k = 0; k < 4; ++k) {
            s.z.push_back(x[k] - blattlinks);
            s.z.push_back(y[k] - blattoben);
        }
        s.z.push_back(masszahlortx);
        s.z.push_back(masszahlorty);
        s.z.push_back(objektmasstexthoehe);
        s.z.push_back(objektbegrenzungsgroesse);
        s.z.push_back(objektmassueberstand);
        s.z.push_back(objekthilfslinienueberstand);
        s.z.push_back(objekthilfslinienlaenge);
        s.ganz = {art, objektmassbegrenzungsart, objektmasszahlposition, massnachkommastellen, objektbegrenzungsstift};
        s.text = editiertemasszahl;
        s.schrift = objektmassschrift;
        d.saetze.push_back(std::move(s));
    }

    void text(int32_t i)
    {
        double x, y;
        TRwaSatz s;
        s.art = 'T';
        textposition(i, x, y, s.text);
        float hoehe, wert, winkel;
        uint8_t fett, kursiv, unter, b1, b2, b3;
        textformat(i, s.schrift, hoehe, wert, winkel, fett, kursiv, unter, b1, b2, b3);
        s.z = {x - blattlinks, y - blattoben, hoehe, wert, winkel};
        s.ganz = {fett, kursiv, unter, b1, b2, b3};
        d.saetze.push_back(std::move(s));
    }

    void fliesstext(int32_t i)
    {
        QString schrift;
        float hoehe, breite, winkel;
        uint8_t format, verlauf, schatten, schattengroesse, abstand;
        fliesstextformat(i, schrift, hoehe, breite, winkel, format, verlauf, schatten, schattengroesse, abstand);
        double x, y;
        uint8_t zeilen = 0;
        fliesstextzeilen(i, x, y, zeilen);
        if (zeilen == 0 || (zeilen == 1 && textzeilen[1].isEmpty()))
            return;
        x -= blattlinks;
        y -= blattoben;
        if (export_) {
            const double h = hoehe, w = winkel * pi / 180;
            x += std::sin(w) * h;
            y -= std::sin(w / 2) * (std::sin(w / 2) + 1) * h;
        }
        TRwaSatz s;
        s.art = 'D';
        s.z = {x, y, hoehe, std::abs(breite), winkel};
        s.schrift = schrift;
        s.ganz = {format};
        for (size_t k = 1; k <= zeilen; ++k) {
            QString t = textzeilen[k], f = textformatzeilen[k];
            for (qsizetype c = t.size() - 1; c >= 0; --c)
                if (t[c] == QLatin1Char('\r')) {
                    t.remove(c, 1);
                    if (c < f.size())
                        f.remove(c, 1);
                }
            s.zeilen.emplace_back(t, f);
        }
        d.saetze.push_back(std::move(s));
    }

    // Element i as the renderer draws it, into lines, arcs, polygons and texts. alles: every
    // primitive; otherwise only the lines (the hatch of a filled shape). nurumriss: only the
    // outline polylines (a flattened curve).
    void aufgeloest(int32_t i, bool alles, bool nurumriss = false)
    {
        TRecordingCanvas c;
        const int32_t breite = int32_t(std::min(blattbreite / aufloesung + 1, 2.0e9));
        const int32_t hoehe = int32_t(std::min(blatthoehe / aufloesung + 1, 2.0e9));
        objekte_zeichnen(c, i, i, blattlinks, blattoben, breite, hoehe, 0, 0, breite, hoehe, aufloesung,
                         zeichnungsmassstab);
        auto p = [](TPoint q) { return TRwaPunkt{q.x * aufloesung, q.y * aufloesung}; };
        if (nurumriss) {
            // The outline as polygons: joined line pieces, polylines, flattened Béziers.
            std::vector<TRwaPunkt> kette;
            auto abschliessen = [&] {
                if (kette.size() >= 2 && kette.size() <= size_t(rwa_hoechstpunkte)) {
                    TRwaSatz s;
                    s.art = 'F';
                    s.punkte = kette;
                    d.saetze.push_back(std::move(s));
                }
                kette.clear();
            };
            for (const TZeichenbefehl &b : c.befehle()) {
                if (b.art == "LineTo" && b.punkte.size() == 2) {
                    const TRwaPunkt a = p(b.punkte[0]), e = p(b.punkte[1]);
                    if (kette.empty() || kette.back().x != a.x || kette.back().y != a.y) {
                        abschliessen();
                        kette.push_back(a);
                    }
                    kette.push_back(e);
                } else if (b.art == "Polyline" || b.art == "Polygon") {
                    abschliessen();
                    for (const TPoint &q : b.punkte)
                        kette.push_back(p(q));
                    abschliessen();
                } else if (b.art == "PolyBezier" && !b.punkte.empty()) {
                    abschliessen();
                    kette.push_back(p(b.punkte[0]));
                    for (size_t k = 0; k + 3 < b.punkte.size(); k += 3)
                        for (int n = 1; n <= 16; ++n) {
                            const double t = n / 16.0, u = 1 - t;
                            const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
                            double x = 0, y = 0;
                            for (int m = 0; m < 4; ++m) {
                                x += w[m] * b.punkte[k + size_t(m)].x;
                                y += w[m] * b.punkte[k + size_t(m)].y;
                            }
                            kette.push_back({x * aufloesung, y * aufloesung});
                        }
                    abschliessen();
                }
            }
            abschliessen();
            return;
        }
        for (const TZeichenbefehl &b : c.befehle()) {
            const TColor f = b.art == "TextOut" ? b.schrift.Color : b.stift.Color;
            if (b.art == "LineTo" || b.art == "Polyline") {
                for (size_t k = 0; k + 1 < b.punkte.size(); ++k) {
                    const TRwaPunkt a = p(b.punkte[k]), e = p(b.punkte[k + 1]);
                    asciilinie_schreiben(uint8_t(std::clamp(stift_ < 0 ? 0 : stift_, 0, 24)), int16_t(stil_), f, a.x, a.y, e.x, e.y);
                }
            } else if (!alles) {
                continue;
            } else if (b.art == "Polygon" || b.art == "PolyPolygon") {
                farbe(b.pinsel.Color);
                TRwaSatz s;
                s.art = 'F';
                for (const TPoint &q : b.punkte)
                    s.punkte.push_back(p(q));
                if (!s.punkte.empty())
                    s.punkte.push_back(s.punkte.front());
                d.saetze.push_back(std::move(s));
            } else if (b.art == "Ellipse" && b.punkte.size() >= 2) {
                farbe(f);
                const TRwaPunkt a = p(b.punkte[0]), e = p(b.punkte[1]);
                TRwaSatz s;
                s.art = 'B';
                s.z = {(a.x + e.x) / 2, (a.y + e.y) / 2, std::abs(e.x - a.x) / 2, std::abs(e.y - a.y) / 2, 0, 360, 0};
                d.saetze.push_back(std::move(s));
            } else if (b.art == "Arc" && b.punkte.size() >= 4) {
                farbe(f);
                const TRwaPunkt a = p(b.punkte[0]), e = p(b.punkte[1]), s1 = p(b.punkte[2]), s2 = p(b.punkte[3]);
                const double cx = (a.x + e.x) / 2, cy = (a.y + e.y) / 2;
                TRwaSatz s;
                s.art = 'B';
                const double w1 = std::atan2(cy - s1.y, s1.x - cx) * 180 / pi;
                const double w2 = std::atan2(cy - s2.y, s2.x - cx) * 180 / pi;
                s.z = {cx, cy, std::abs(e.x - a.x) / 2, std::abs(e.y - a.y) / 2, w1, w2, 0};
                d.saetze.push_back(std::move(s));
            } else if (b.art == "TextOut" && !b.punkte.empty() && !b.text.isEmpty()) {
                farbe(f);
                const TRwaPunkt q = p(b.punkte[0]);
                asciitext_schreiben(b.text, b.schrift.Name, q.x, q.y,
                                    std::abs(b.schrift.Height) * aufloesung / 1.38, b.schrift.Orientation / 10.0);
            }
        }
    }

    void asciitext_schreiben(const QString &text, const QString &schrift, double x, double y, double hoehe, double winkel)
    {
        TRwaSatz s;
        s.art = 'D';
        s.z = {gerundet(x), gerundet(y), gerundet(hoehe), 1000, gerundet(winkel)};
        s.schrift = schrift;
        s.ganz = {0};
        QString t = text;
        if (t == QLatin1String("G"))
            t += QLatin1Char(' ');
        s.zeilen.emplace_back(t, QString(t.size(), QLatin1Char('0')));
        d.saetze.push_back(std::move(s));
    }

    QString ziel_;
    bool export_;
    int32_t farbe_ = -1;
    int stift_ = 127;
    int stil_ = 127;
    int unterebene_ = 0, ebene_ = 0;
    int schraffurwinkel_ = 0;
    bool ersteattribute_ = true;
    int bilder_ = 0;
    int gruppen_ = 0;
    std::array<std::array<bool, 65>, 65> benutzt_{};
};

TSchreiber *offen = nullptr;

} // namespace

void asciilinie_schreiben(uint8_t stift, int16_t stil, TColor farbe, double x1, double y1, double x2,
                          double y2)
{
    if (!offen)
        return;
    offen->stift(stift);
    offen->stil(stil, stil);
    offen->farbe(farbe);
    offen->linie(x1, y1, x2, y2);
}

bool asciidatei_schreiben()
{
    const QString ziel = SaveDialog1().FileName();
    const uint8_t dateizugriffvorher = dateizugriff;
    dateizugriff = 1;
    fensterdienste().statuszeile_setzen(systemtext60083.isEmpty() ? QStringLiteral("  Exportieren...") : systemtext60083);
    fensterdienste().fortschritt_zeigen(0);
    bool ok = false;
    TSchreiber schreiber(ziel);
    offen = &schreiber;
    try {
        schreiber.schreiben();
        ok = datei_sicher_schreiben(ziel, rwa_text(schreiber.d));
    } catch (...) {
        ok = false;
    }
    offen = nullptr;
    fensterdienste().statuszeile_setzen(QString());
    fensterdienste().fortschritt_beenden();
    dateizugriff = dateizugriffvorher;
    if (!schreiber.fehler.empty()) {
        // One box for all: the kinds and how many of each failed.
        QString text;
        for (const auto &[art, anzahl] : schreiber.fehler)
            text += art + QStringLiteral(" (") + QString::number(anzahl) + QStringLiteral(")\r\n");
        MessageDlg(text.trimmed(), mtError, mbOK, 0);
    }
    if (!ok)
        MessageDlg(QStringLiteral("Die Datei „") + QDir::toNativeSeparators(ziel) +
                       QStringLiteral("“ konnte nicht geschrieben werden."),
                   mtError, mbOK, 0);
    return ok;
}
