// Writing the drawing (or its active layer or sub-layer) as an exchange file. Plain mode
// writes everything the format carries; export mode (exportieren_aktiv, for the DXF converter)
// writes what is shown, in the colours it is shown with, with dimensions, line ends and hatches
// resolved into lines, arcs and texts (rwazerlegen.h) and, on request, curves flattened as the
// renderer draws them. Leaders, which the explosions leave alone, go out as the renderer draws
// them.
//
// The drawing is not touched: coordinates are taken relative to the sheet's corner as they are
// read. The file is written whole to a temporary file and renamed over the target.
#include "exchange/asciiausgabe.h"
#include "exchange/fremdformate.h"
#include "exchange/rwa.h"
#include "exchange/rwazerlegen.h"

#include "kernel/speicheroptionen.h"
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
#include "render/textzustand.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/dienste.h"
#include "render/renderer.h"
#include "render/sichtbarkeit.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/dateidialoge.h"
#include "kernel/exportzustand.h"
#include "platform/dateidialog.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
// Drawing units per device pixel when an element is resolved through the renderer.
constexpr double aufloesung = 0.01;

// Replaces umlauts and ß with their two-letter ASCII forms and '/' with '-'. For example,
// "Wände/Ost" becomes "Waende-Ost". Only layer and sub-layer names written in export mode go
// through it.
QString umschreiben(QString n)
{
    n.replace(QStringLiteral("ä"), QStringLiteral("ae")).replace(QStringLiteral("ö"), QStringLiteral("oe"));
    n.replace(QStringLiteral("ü"), QStringLiteral("ue")).replace(QStringLiteral("ß"), QStringLiteral("ss"));
    n.replace(QStringLiteral("Ä"), QStringLiteral("Ae")).replace(QStringLiteral("Ö"), QStringLiteral("Oe"));
    n.replace(QStringLiteral("Ü"), QStringLiteral("Ue")).replace(QLatin1Char('/'), QLatin1Char('-'));
    return n;
}

// Kinds of per-element errors and their texts.
const char *fehlertext(TObjektart art)
{
    // Kinds 1, 11 and 12 share the line text. Any kind without a text returns nullptr, and
    // schreiben then counts its failures nowhere.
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

// Thrown when a picture cannot be encoded or saved. schreiben rethrows it instead of counting it,
// so one failed picture fails the whole export.
struct EBild {};

// Gathers the exchange records into aus.d element by element. In export mode it also remembers
// each element's record range and every plain fill, and abdecken uses these at the end to cut away
// what the fills cover.
class TSchreiber {
public:
    // The mode is fixed here from exportieren_aktiv. aus holds a pointer to the member mess_, so
    // it is only valid while this writer lives.
    explicit TSchreiber(const QString &ziel) : ziel_(ziel), export_(exportieren_aktiv == 1)
    {
        aus.exportmodus = export_;
        aus.messcanvas = &mess_;
    }

    TRwaAusgabe aus;
    TRwaDatei &d = aus.d;
    // Keyed by message text, so the final dialog lists the kinds sorted by that text, each with
    // its count.
    std::map<QString, int> fehler;

    void schreiben()
    {
        // kopf must run first: it fills benutzt_, which ebenennummer and unterebennummer read for
        // every element in export mode.
        kopf();
        // The group state of the visibility test, asked in order from the first element.
        gruppentiefe = 0;
        gruppesichtbar = 1;
        // Elements are visited strictly in index order. The group visibility state, the E/H and
        // attribute caches and the order of abdeckungen_ all depend on this.
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            const TObjektart art = objektart(i);
            // Records from this element start here; this lets its range be kept for abdecken.
            const size_t anfang = d.saetze.size();
            try {
                element(i, art);
            } catch (const EBild &) {
                // A picture failure is passed on to asciidatei_schreiben, which then reports the
                // file as not written.
                throw;
            } catch (...) {
                // Any other failure inside an element is only counted per kind; the records it
                // pushed before failing stay in d.
                if (const char *t = fehlertext(art))
                    ++fehler[QString::fromUtf8(t)];
            }
            // Ranges are pushed in element order and never overlap, which abdecken relies on when
            // it walks them against the old record list.
            if (export_ && d.saetze.size() > anfang)
                bereiche_.push_back({i, anfang, d.saetze.size()});
            // Progress is updated every 1024 elements. For example, i = 2048 of 10240 gives 20
            // percent. The 64-bit product keeps i * 100 from overflowing.
            if ((i & 1023) == 0)
                fensterdienste().fortschritt_zeigen(int(int64_t(i) * 100 / std::max(objektanzahl, 1)));
        }
        // Without any plain fill there is nothing to cut, so the record list is left as written.
        if (export_ && !abdeckungen_.empty())
            abdecken();
    }

private:
    void kopf()
    {
        TRwaKopf &k = d.kopf;
        // Sheet size is rounded to whole units for the header.
        k.blattbreite = int32_t(std::lround(blattbreite));
        k.blatthoehe = int32_t(std::lround(blatthoehe));
        // Pens 1 to 24 go out with their stored widths divided by 10000; index 0 is not written.
        for (size_t s = 1; s <= 24; ++s)
            k.stifte.push_back(double(stiftbreiten[s]) / 10000.0);
        k.ebenenanzeigemodus = ebenenanzeigemodus;
        // What is used: layers and sub-layers with a live element other than a group end.
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            // Kind 9 (group end) carries no layer, so it never marks anything as used.
            if (!objekt_lebt(i) || objektart(i) == 9)
                continue;
            uint8_t l = 0, s = 0;
            ebene(i, l);
            unterebene(i, s);
            // Numbers outside 1..64 are ignored. Column 0 of benutzt_ marks the layer itself as
            // used.
            if (l >= 1 && l <= 64 && s >= 1 && s <= 64) {
                benutzt_[l][s] = true;
                benutzt_[l][0] = true;
            }
        }
        // If both flags are set, the layer-only mode wins.
        const bool nurebene = exportaktiveebene == 1;
        const bool nurunterebene = !nurebene && exportaktiveunterebene == 1;
        // A layer scale of 0 falls back to the drawing scale.
        auto massstab = [&](size_t l) { return ebenenmassstaebe[l] == 0 ? zeichnungsmassstab : ebenenmassstaebe[l]; };
        // Names are rewritten only when ausgabe is true. Layer visibility comes from row 0 of
        // ebenensichtbarkeit, and sub-layer visibility from the layer's own row.
        auto eintrag = [&](size_t l, bool ausgabe) {
            TRwaEbene e;
            e.name = ausgabe ? umschreiben(ebenennamen[l]) : ebenennamen[l];
            e.sichtbar = ebenensichtbarkeit[0][l] != 0;
            e.anzeigemodus = unterebenenanzeigemodi[l];
            e.aktiveunterebene = aktiveunterebenen[l];
            return e;
        };
        // In single-layer modes exactly one layer entry is written, under its unrewritten name,
        // even in export mode.
        if (nurebene || nurunterebene) {
            const size_t l = aktiveebene;
            TRwaEbene e = eintrag(l, false);
            e.massstab = massstab(l);
            if (nurebene) {
                // Sub-layers are listed from 1 up to the first empty name.
                for (size_t j = 1; j <= 64 && !unterebenennamen[l][j].isEmpty(); ++j)
                    e.unterebenen.push_back({unterebenennamen[l][j], ebenensichtbarkeit[l][j] != 0});
            } else {
                const size_t j = aktiveunterebene;
                e.unterebenen.push_back({unterebenennamen[l][j], ebenensichtbarkeit[l][j] != 0});
            }
            k.ebenen.push_back(std::move(e));
        } else {
            // Layers are listed from 1 up to the first empty name. In export mode, layers and
            // sub-layers without any live element are left out, and the E/H numbers below are
            // renumbered to match.
            for (size_t l = 1; l <= 64 && !ebenennamen[l].isEmpty(); ++l) {
                if (export_ && !benutzt_[l][0])
                    continue;
                TRwaEbene e = eintrag(l, export_);
                // Plain mode writes the raw layer scale, which may be 0. Export mode writes the
                // scale with its fallback to the drawing scale.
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
            // Both branches write layer 1 as active. Only a plain full write keeps the drawing's
            // active sub-layer number.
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
        // Counts the used layers up to and including l, so a used layer gets its 1-based rank. For
        // example, with layers 2 and 5 used, layer 5 is written as 2. A layer of 0 gives 0.
        int n = 0;
        for (size_t k = 1; k <= l && k <= 64; ++k)
            n += benutzt_[k][0] ? 1 : 0;
        return n;
    }
    int unterebenennummer(uint8_t l, uint8_t s) const
    {
        // Same ranking among the used sub-layers of layer l.
        int n = 0;
        for (size_t k = 1; k <= s && k <= 64; ++k)
            n += benutzt_[l][k] ? 1 : 0;
        return n;
    }

    void element(int32_t i, TObjektart art)
    {
        // Deleted elements write nothing and do not advance the group state.
        if (!objekt_lebt(i))
            return;
        uint8_t l = 0, s = 0;
        // Group ends have no layer. elementebene_ therefore keeps the previous element's layer,
        // which later scale lookups use.
        if (art != 9) {
            ebene(i, l);
            unterebene(i, s);
            elementebene_ = l;
        }
        const bool nurebene = exportaktiveebene == 1;
        const bool nurunterebene = !nurebene && exportaktiveunterebene == 1;
        if (export_ && exportmitausgeblendeten != 1) {
            // Group ends are asked too, so that a hidden group hides only its members.
            uint8_t ebenenwert = 0;
            // The visibility test runs for group ends too, because it tracks the group nesting as
            // elements are asked in order. Only a hidden non-group element is skipped.
            if (!objektsichtbar(nullptr, i, ebenenwert) && art != 9)
                return;
        }
        if (art != 9) {
            // Single-layer modes drop elements on other layers or sub-layers.
            if ((nurebene && l != aktiveebene) || (nurunterebene && (l != aktiveebene || s != aktiveunterebene)))
                return;
        }
        // Plain mode never writes kinds 6, 14, 15, 38 and 39.
        if (!export_ && (art == 6 || art == 14 || art == 15 || art == 38 || art == 39))
            return;
        // Wall lines are never drawn on the surface; exported is what it shows.
        if (export_ && (art == 6 || art == 11 || art == 14 || art == 15 || art == 38 || art == 39 || art == 16 ||
                        art == 8 || art == 9))
            return;
        // Only reached in plain mode, since export returns for kinds 8 and 9 above. A 'Y' is
        // written only when a 'G' is open, so an unmatched group end writes nothing.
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
        // Export uses the colour the element is shown with; plain mode uses its stored colour.
        if (export_)
            darstellungsfarbe(i, f);
        else
            objektfarbe(i, f);
        // The first element's attribute records are written whatever the caches hold.
        if (ersteattribute_) {
            // f − 1 is never f, so the colour record below is written. The pen, style, E and H
            // caches get values meant to force their records out for the first element as well.
            aus.geschriebenefarbe = f - 1;
            aus.geschriebenerstift = -1;
            aus.geschriebenerstil = -32768;
            unterebene_ = -1;
            ebene_ = -1;
            ersteattribute_ = false;
        }
        aus.farbe(f);
        // e and h are the sub-layer and layer numbers written in E and H records. In single-layer
        // modes h is 0. In sub-layer-only mode e is 0 when exporting and 1 otherwise. A full
        // export uses ranks: with layers 2 and 5 used, an element on layer 5, sub-layer 3, with
        // sub-layers 1 and 3 used, gets H 2 and E 2.
        int e = s, h = l;
        if (nurebene || nurunterebene) {
            e = nurunterebene ? (export_ ? 0 : 1) : s;
            h = 0;
        } else if (export_) {
            e = unterebenennummer(l, s);
            h = ebenennummer(l);
        }
        // E and H records are written only when the value changes from the last one written.
        if (e != unterebene_) {
            aus.satz('E', e);
            unterebene_ = e;
        }
        if (h != ebene_) {
            aus.satz('H', h);
            ebene_ = h;
        }
        uint8_t p = 0;
        ::stift(i, p);
        // Pen and colour are kept for the explosion routines, which draw with the element's own
        // attributes.
        elementstift_ = p;
        elementfarbe_ = f;
        aus.stift(int(p));
        int16_t st = 0;
        objektlinienstil(i, st);
        aus.elementstil = st;
        aus.stil(st);

        switch (art) {
        case 1: case 11: case 12: linienelement(i, art, st); break;
        case 16: bild(i); break;
        case 8: {
            // Counts open groups so that group ends write 'Y' only to match a written 'G'. The
            // group frame is made relative to the sheet corner like all other coordinates.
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
        // The line-end values are read right after linienpunkte for this element, before anything
        // else can change them.
        const bool enden = letzterlinienanfang != 0 || letzteslinienende != 0;
        x1 -= blattlinks;
        x2 -= blattlinks;
        y1 -= blattoben;
        y2 -= blattoben;
        if (export_ && art == 1) {
            // Styles 50 to 70 are written only when exportmithilfslinien is 1. Styles 60 to 69 are
            // also passed through rechteckschnittpunkte with the sheet rectangle (0, 0) to
            // (blattbreite, blatthoehe), in sheet-relative coordinates.
            if (st >= 50 && st <= 70) {
                if (exportmithilfslinien != 1)
                    return;
                if (st >= 60 && st <= 69)
                    rechteckschnittpunkte(x1, y1, x2, y2, 0, 0, blattbreite, blatthoehe);
            }
        }
        // Copied before the record is built, so the exploded ends use this line's values.
        const uint8_t anfang = letzterlinienanfang, ende = letzteslinienende;
        TRwaSatz s;
        // Kind 1 gives 'L' and kind 12 gives 'W'; anything else (kind 11) gives 'O'. In export
        // mode kind 11 returns earlier, so only 'L' and 'W' appear there.
        s.art = art == 1 ? 'L' : (art == 12 ? 'W' : 'O');
        s.z = {x1, y1, x2, y2};
        d.saetze.push_back(std::move(s));
        // Line ends go out as separate records after the line, at the sheet-relative end points.
        if (export_ && art == 1 && enden)
            asciilinienenden_zerlegen(aus, anfang, ende, {x1, y1}, {x2, y2});
    }

    void bild(int32_t i)
    {
        double x1, y1, x2, y2, x3, y3;
        QImage b;
        uint8_t transparent = 0;
        bitmapdaten(i, x1, y1, x2, y2, x3, y3, b, transparent);
        // The picture file is named from the target without its last four characters, plus "rwa_",
        // a running number and ".png". For example, "plan.rwa" gives "planrwa_0.png", then
        // "planrwa_1.png".
        const QString basis = ziel_.left(ziel_.size() - 4);
        const QString datei = basis + QStringLiteral("rwa_") + QString::number(bilder_++) + QStringLiteral(".png");
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        // A null image, a failed PNG encoding or a failed write each abort the export through
        // EBild.
        if (b.isNull() || !b.save(&puffer, "PNG") || !datei_sicher_schreiben(datei, png))
            throw EBild{};
        TRwaSatz s;
        s.art = 'I';
        s.z = {x1 - blattlinks, y1 - blattoben, x2 + x3 - x1 - blattlinks, y2 + y3 - y1 - blattoben};
        // The record refers to the picture by its absolute path in native separators.
        s.text = QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath());
        d.saetze.push_back(std::move(s));
    }

    // The hatch-angle records before a filled shape with a hatch.
    void schraffurwinkel(const QString &name, float drehung)
    {
        // Shapes without a hatch name write no angle records.
        if (name.isEmpty())
            return;
        // Written in [0, 360): a negative rotation would read as a colour.
        double w = std::fmod(double(drehung), 360.0);
        // fmod keeps the sign, so for example −30 becomes 330 here.
        if (w < 0)
            w += 360;
        // Rounding can reach 360: 359.6 rounds to 360 and becomes 0.
        const int gerundet_ = int(std::lround(w)) % 360;
        if (gerundet_ != schraffurwinkel_) {
            // The angle goes out negated, with 0 written as −360 so it stays negative. A second C
            // record then writes the current colour again. schraffurwinkel_ starts at 0, so an
            // unchanged angle, including a first angle of 0, writes nothing.
            aus.satz('C', gerundet_ == 0 ? -360 : -gerundet_);
            aus.satz('C', aus.geschriebenefarbe);
            schraffurwinkel_ = gerundet_;
        }
    }

    TRwaFuellung fuellzeilen(const QString &name, uint8_t rand_, int32_t fuellfarbe_, uint8_t transparenz_)
    {
        TRwaFuellung f;
        // Transparency replaces the hatch name. For example, transparency 40 is written as
        // "Alpha40".
        f.name = transparenz_ != 0 ? QStringLiteral("Alpha") + QString::number(transparenz_) : name;
        f.rand = rand_ != 0;
        f.farbe = fuellfarbe_;
        return f;
    }

    void bogen(int32_t i, int16_t st)
    {
        // Helper-style arcs (50 to 70) are dropped in export unless exportmithilfslinien is 1.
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
        // Fill name, border, fill colour and transparency are read only for negative styles, which
        // mark filled arcs.
        if (st < 0) {
            schraffurname(i, name);
            rand(i, rand_);
            fuellfarbe(i, ff);
            transparenz(i, transparenz_);
        }
        // Plain mode writes the arc as stored, as 'b' when filled and 'B' otherwise, with the
        // angle records before a filled one.
        if (!export_) {
            TRwaSatz s;
            const bool gefuellt = !name.isEmpty() || rand_ != 0 || transparenz_ != 0;
            if (gefuellt)
                schraffurwinkel(name, sw);
            s.art = gefuellt ? 'b' : 'B';
            s.z = {mx, my, rx, ry, start, ende, drehung};
            if (gefuellt)
                s.fuellung = fuellzeilen(name, rand_, ff, transparenz_);
            d.saetze.push_back(std::move(s));
            return;
        }
        double a = start, b = ende, rot = drehung;
        // An end angle of 0 stands for a full turn here.
        if (b == 0)
            b = 360;
        // Radii within 0.00001 of each other count as a circle. A full circle then loses its
        // rotation.
        const bool kreisrund = std::abs(rx - ry) < 0.00001;
        if (kreisrund && a == 0 && b == 360)
            rot = 0;
        // For a circular arc the rotation is folded into the angles. For example, 300 to 360
        // rotated by 90 becomes 390 to 450, then 30 to 90.
        if (kreisrund && rot != 0) {
            a += rot;
            b += rot;
            rot = 0;
            if (a > 360) {
                a -= 360;
                b -= 360;
            }
        }
        const bool gefuellt = st < 0;
        schraffur_vorbereiten(i, sw);
        // Only an unrotated circular arc that is not going out as a hatched fill stays a single
        // 'B' record. Everything else is drawn by asciibogen_schreiben: filled arcs with their
        // hatch and border, unfilled ones without a name and with the border flag set.
        if (rot == 0 && kreisrund && !(gefuellt && !name.isEmpty() && exportmitschraffuren == 1)) {
            TRwaSatz s;
            s.art = 'B';
            s.z = {mx, my, rx, ry, a, b, 0};
            d.saetze.push_back(std::move(s));
        } else if (gefuellt) {
            asciibogen_schreiben(aus, elementstift_, true, mx, my, rx, ry, a, b, rot, name, elementfarbe_, ff, rand_ != 0);
        } else {
            asciibogen_schreiben(aus, elementstift_, false, mx, my, rx, ry, a, b, rot, QString(), elementfarbe_, ff, true);
        }
    }

    void flaeche(int32_t i, TObjektart art, int16_t st)
    {
        QString name;
        uint8_t rand_ = 0, transparenz_ = 0;
        int32_t ff = 0;
        float sw = 0;
        const bool polygon = art == 3;
        schraffurdrehung(i, sw);
        // Polygons always read their fill attributes; splines and Béziers read them only for
        // negative styles.
        if (polygon || st < 0) {
            schraffurname(i, name);
            rand(i, rand_);
            transparenz(i, transparenz_);
            // Splines and Béziers take the fill colour they are drawn with, never the
            // selection's: the element's own.
            fuellfarbe(i, ff);
        }
        // A plain colour is a fill too: such a shape goes out filled, with its colour.
        const bool gefuellt = !name.isEmpty() || rand_ != 0 || transparenz_ != 0 || ff != 0;
        std::vector<TRwaPunkt> punkte;
        // A Bézier has exactly four control points. Other shapes take their n points from the
        // global punktlistex/punktlistey that polygonpunkte fills.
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
            if (gefuellt)
                schraffurwinkel(name, sw);
            TRwaSatz s;
            // Plain letters: polygon F/f, kind 5 A/a, Bézier K/k, with the lower case for filled.
            // A Bézier's points go into z as eight numbers; the others go into the point list.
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
        // Only polygons qualify as covers: negative style, no hatch, no border, no transparency
        // and at least three points. They are registered in element order.
        if (art == 3 && st < 0 && name.isEmpty() && rand_ == 0 && transparenz_ == 0 && punkte.size() >= 3) {
            // A plain fill hides on the screen what was drawn before it.
            abdeckungen_.push_back(abdeckung(i, punkte));
            // In white, as openings lay it over walls, it shows nothing itself.
            if (elementfarbe_ == 0xFFFFFF)
                return;
        }
        // With a border the outline is written in the fill colour; this also changes the cached
        // colour for later records.
        if (rand_ == 1)
            aus.farbe(ff);
        // The outline is written when the shape has a border or when it has no hatch to stand in
        // for it.
        const bool umriss = rand_ == 1 || name.isEmpty();
        const bool schraffiert = !name.isEmpty() && exportmitschraffuren == 1;
        // Curves flattened as the renderer draws them, for the file or for the hatch.
        std::vector<TRwaPunkt> flach;
        // Curves are flattened when splines are to be exported flattened or when a hatch needs a
        // boundary. The flattened pieces are written as 'F' records only when spline export is on
        // and the outline is wanted.
        if (art != 3 && (splineexport != 0 || schraffiert))
            flach = umriss_aufgeloest(i, splineexport != 0 && umriss);
        // With spline export a curve's outline is already written by umriss_aufgeloest above, so
        // nothing more goes out for it here.
        if (art != 3 && splineexport != 0) {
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
                // A copy: the hatch below takes its boundary from the same points.
                s.punkte = punkte;
            }
            d.saetze.push_back(std::move(s));
        }
        if (schraffiert) {
            // A polygon's hatch follows its own points; a curve's hatch follows its flattened
            // points.
            const std::vector<TRwaPunkt> &q = art == 3 ? punkte : flach;
            // Boundaries with fewer than three points or more than rwa_hoechstpunkte get no hatch.
            // The points are handed to asciischraffur_schreiben through the global point list.
            if (q.size() >= 3 && q.size() <= size_t(rwa_hoechstpunkte)) {
                punktliste_platz(q.size());
                for (size_t k = 0; k < q.size(); ++k) {
                    punktlistex[k] = q[k].x;
                    punktlistey[k] = q[k].y;
                }
                schraffur_vorbereiten(i, sw);
                asciischraffur_schreiben(aus, int32_t(q.size()), elementstift_, elementfarbe_, name);
            }
            // The output caches are reset after any hatched shape, so the next element writes its
            // attributes again.
            aus.caches_zuruecksetzen();
        }
    }

    // The hatch's turn and scale as the renderer takes them for element i.
    void schraffur_vorbereiten(int32_t i, float drehung)
    {
        (void)i;
        // The element number is unused. The scale is the raw layer scale, with layer 0 clamped to
        // layer 1.
        elementschraffurdrehung = drehung;
        elementmassstab = ebenenmassstaebe[std::clamp<size_t>(elementebene_, 1, 64)];
    }

    void bemassung(int32_t i)
    {
        double x[4], y[4];
        uint8_t art = 0;
        // When bemassungsdaten returns false the dimension writes nothing.
        if (!bemassungsdaten(i, blattlinks, blattoben, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], art))
            return;
        if (export_) {
            zerlegen(i, art, x, y);
            return;
        }
        TRwaSatz s;
        s.art = 'M';
        for (int k = 0; k < 4; ++k) {
            // The angle symbol's fourth point is its size, a length: written as it is.
            const bool laenge = art == 10 && k == 3;
            s.z.push_back(laenge ? x[k] : x[k] - blattlinks);
            s.z.push_back(laenge ? y[k] : y[k] - blattoben);
        }
        s.z.push_back(masszahlortx);
        s.z.push_back(masszahlorty);
        s.z.push_back(objektmasstexthoehe);
        s.z.push_back(objektbegrenzungsgroesse);
        s.z.push_back(objektmassueberstand);
        s.z.push_back(objekthilfslinienueberstand);
        s.z.push_back(objekthilfslinienlaenge);
        // The integer fields, in order: dimension kind, line-end kind, text position, decimal
        // places and the pen for line ends.
        s.ganz = {art, objektmassbegrenzungsart, objektmasszahlposition, massnachkommastellen, objektbegrenzungsstift};
        s.text = editiertemasszahl;
        s.schrift = objektmassschrift;
        d.saetze.push_back(std::move(s));
    }

    // A dimension as its lines, arcs and texts, in the scale of its layer and the colour and
    // pen it is drawn with. Leaders are taken as the renderer draws them.
    void zerlegen(int32_t i, uint8_t art, const double x[4], const double y[4])
    {
        // Layer 0 is clamped to 1, and a layer scale of 0 falls back to the drawing scale.
        const double ebenenmassstab = ebenenmassstaebe[std::clamp<size_t>(elementebene_, 1, 64)];
        const double massstab = ebenenmassstab != 0 ? ebenenmassstab : zeichnungsmassstab;
        // These globals set the colour, pen and line width for the explosion routines. Pens above
        // 24 take pen 24's width.
        aktuellefarbe = elementfarbe_;
        objektstift = elementstift_;
        linienbreite = double(stiftbreiten[std::min<size_t>(elementstift_, 24)]) / 10000.0;
        TRwaPunkt p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = {x[k] - blattlinks, y[k] - blattoben};
        // Kinds 0 to 6 are linear dimensions and 7 to 9 are drawn through the renderer. Kind 10
        // gets its unshifted size value x[3]. Unknown kinds write nothing.
        switch (art) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6:
            asciibemassung_zerlegen(aus, art, p[0], p[1], p[2], p[3], elementfarbe_, massstab);
            break;
        case 7: case 8: case 9: aufgeloest(i); break;
        case 10: asciiwinkelbemassung_zerlegen(aus, p[0], p[1], p[2], x[3], elementfarbe_); break;
        case 11: asciibogenbemassung_zerlegen(aus, p[0], p[1], p[2], p[3], elementstift_, elementfarbe_, massstab); break;
        case 12: case 13: asciikote_zerlegen(aus, p[0], p[1], p[2], p[3], elementstift_, elementfarbe_, massstab); break;
        case 14: asciiwinkelbogen_zerlegen(aus, p[0], p[1], p[2], p[3], elementstift_, elementfarbe_); break;
        default: break;
        }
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
        // The T record holds the sheet-relative position, height, the value read with it and the
        // angle. The six style bytes follow in ganz.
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
        // Flowing text with no lines, or with a single empty line, writes nothing.
        if (zeilen == 0 || (zeilen == 1 && textzeilen[1].isEmpty()))
            return;
        x -= blattlinks;
        y -= blattoben;
        if (export_) {
            // Export shifts the anchor by the angle. At 0° nothing moves. At 90° with height 5, x
            // grows by 5 and y shrinks by about 0.7071 · 1.7071 · 5 ≈ 6.04.
            const double h = hoehe, w = winkel * pi / 180;
            x += std::sin(w) * h;
            y -= std::sin(w / 2) * (std::sin(w / 2) + 1) * h;
        }
        TRwaSatz s;
        s.art = 'D';
        // The width is always written as a positive value.
        s.z = {x, y, hoehe, std::abs(breite), winkel};
        s.schrift = schrift;
        s.ganz = {format};
        for (size_t k = 1; k <= zeilen; ++k) {
            QString t = textzeilen[k], f = textformatzeilen[k];
            if (export_) {
                // The converter knows bold, italic and underline only.
                for (qsizetype c = 0; c < f.size(); ++c)
                    f[c] = formatzeichen(formatzifferwert(f[c]) & ~uint8_t(8 | 16 | 32 | 64));
                // A line that is exactly "G" gets a trailing space with format digit 0.
                if (t == QLatin1String("G")) {
                    t += QLatin1Char(' ');
                    f += QLatin1Char('0');
                }
            }
            // Each line and its format string are cleaned together, so they stay the same length.
            wagenruecklaeufe_entfernen(t, f);
            s.zeilen.emplace_back(t, f);
        }
        d.saetze.push_back(std::move(s));
    }

    // Element i as the renderer draws it at 0.01 mm per pixel.
    std::vector<TZeichenbefehl> gezeichnet(int32_t i)
    {
        // Records the element on a canvas of sheet size at 0.01 units per pixel, capped at 2e9
        // pixels a side. For example, a sheet 420 wide gives 42001 pixels. The writer's group
        // state is saved and restored around the renderer call, which resets it.
        TRecordingCanvas c;
        // The renderer starts its own group state; the writer's goes on after it.
        const int32_t tiefe = gruppentiefe;
        const uint8_t sichtbar = gruppesichtbar;
        const int32_t breite = int32_t(std::min(blattbreite / aufloesung + 1, 2.0e9));
        const int32_t hoehe = int32_t(std::min(blatthoehe / aufloesung + 1, 2.0e9));
        objekte_zeichnen(c, i, i, blattlinks, blattoben, breite, hoehe, 0, 0, breite, hoehe, aufloesung,
                         zeichnungsmassstab);
        gruppentiefe = tiefe;
        gruppesichtbar = sichtbar;
        return c.befehle();
    }

    // Turns canvas pixels back into sheet units: 250 pixels are 2.5 units.
    static TRwaPunkt mm(TPoint q) { return TRwaPunkt{q.x * aufloesung, q.y * aufloesung}; }

    // The outline of curve i as the renderer flattens it (joined line pieces, polylines,
    // Béziers), written as "F" records when schreiben; all its points.
    std::vector<TRwaPunkt> umriss_aufgeloest(int32_t i, bool schreiben)
    {
        // LineTo pieces join one chain while each starts where the last ended. Each Polyline and
        // Polygon is its own chain. Each Bézier segment is sampled at 16 points after its start,
        // so a four-point Bézier gives 17 points. Chains of fewer than two points, or more than
        // rwa_hoechstpunkte, are dropped from both the file and the result.
        std::vector<TRwaPunkt> alle, kette;
        auto abschliessen = [&] {
            if (kette.size() >= 2 && kette.size() <= size_t(rwa_hoechstpunkte)) {
                alle.insert(alle.end(), kette.begin(), kette.end());
                if (schreiben) {
                    TRwaSatz s;
                    s.art = 'F';
                    s.punkte = kette;
                    d.saetze.push_back(std::move(s));
                }
            }
            kette.clear();
        };
        for (const TZeichenbefehl &b : gezeichnet(i)) {
            if (b.art == "LineTo" && b.punkte.size() == 2) {
                const TRwaPunkt a = mm(b.punkte[0]), e = mm(b.punkte[1]);
                // A gap starts a new chain, which closes the previous one first.
                if (kette.empty() || kette.back().x != a.x || kette.back().y != a.y) {
                    abschliessen();
                    kette.push_back(a);
                }
                kette.push_back(e);
            } else if (b.art == "Polyline" || b.art == "Polygon") {
                abschliessen();
                for (const TPoint &q : b.punkte)
                    kette.push_back(mm(q));
                abschliessen();
            } else if (b.art == "PolyBezier" && !b.punkte.empty()) {
                abschliessen();
                kette.push_back(mm(b.punkte[0]));
                // Segments share their end points, so the index steps by three and each segment
                // adds only its 16 samples.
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
        // The last open chain is closed after the final command.
        abschliessen();
        return alle;
    }

    // Element i (a leader) as the renderer draws it: lines, polygons, circles, arcs, texts.
    void aufgeloest(int32_t i)
    {
        for (const TZeichenbefehl &b : gezeichnet(i)) {
            // Text takes the font colour; everything else takes the pen colour.
            const TColor f = b.art == "TextOut" ? b.schrift.Color : b.stift.Color;
            if (b.art == "LineTo" || b.art == "Polyline") {
                // Each segment is written as a separate line, with the last written pen clamped to
                // 0..24 and the element's style.
                for (size_t k = 0; k + 1 < b.punkte.size(); ++k) {
                    const TRwaPunkt a = mm(b.punkte[k]), e = mm(b.punkte[k + 1]);
                    asciilinie_schreiben(uint8_t(std::clamp(aus.geschriebenerstift, 0, 24)),
                                         int16_t(aus.elementstil), f, a.x, a.y, e.x, e.y);
                }
            } else if (b.art == "Polygon" || b.art == "PolyPolygon") {
                // Polygons take the brush colour and are closed by repeating their first point.
                aus.farbe(b.pinsel.Color);
                TRwaSatz s;
                s.art = 'F';
                for (const TPoint &q : b.punkte)
                    s.punkte.push_back(mm(q));
                if (!s.punkte.empty())
                    s.punkte.push_back(s.punkte.front());
                d.saetze.push_back(std::move(s));
            } else if (b.art == "Ellipse" && b.punkte.size() >= 2) {
                aus.farbe(f);
                const TRwaPunkt a = mm(b.punkte[0]), e = mm(b.punkte[1]);
                TRwaSatz s;
                s.art = 'B';
                // An ellipse's bounding box gives centre and radii, as a full 0 to 360 arc.
                s.z = {(a.x + e.x) / 2, (a.y + e.y) / 2, std::abs(e.x - a.x) / 2, std::abs(e.y - a.y) / 2, 0, 360, 0};
                d.saetze.push_back(std::move(s));
            } else if (b.art == "Arc" && b.punkte.size() >= 4) {
                aus.farbe(f);
                const TRwaPunkt a = mm(b.punkte[0]), e = mm(b.punkte[1]), s1 = mm(b.punkte[2]), s2 = mm(b.punkte[3]);
                const double cx = (a.x + e.x) / 2, cy = (a.y + e.y) / 2;
                TRwaSatz s;
                s.art = 'B';
                // Angles are measured from the centre with the y difference reversed and converted
                // to degrees, taking the start and end points in the order the command gives them.
                const double w1 = std::atan2(cy - s1.y, s1.x - cx) * 180 / pi;
                const double w2 = std::atan2(cy - s2.y, s2.x - cx) * 180 / pi;
                s.z = {cx, cy, std::abs(e.x - a.x) / 2, std::abs(e.y - a.y) / 2, w1, w2, 0};
                d.saetze.push_back(std::move(s));
            } else if (b.art == "TextOut" && !b.punkte.empty() && !b.text.isEmpty()) {
                aus.farbe(f);
                const TRwaPunkt q = mm(b.punkte[0]);
                // The font height is divided by 1.38 and the orientation, in tenths of a degree,
                // becomes degrees.
                asciitext_schreiben(aus, b.text, b.schrift.Name, q.x, q.y,
                                    std::abs(b.schrift.Height) * aufloesung / 1.38, b.schrift.Orientation / 10.0);
            }
        }
    }

    // ---- What plain fills hide: the line and polyline records of the elements before them.
    struct TAbdeckung {
        // Element index of the fill, its closed outline and its bounding box.
        int32_t element;
        std::vector<TRwaPunkt> punkte; // closed
        double minx, miny, maxx, maxy;
    };
    struct TBereich {
        // The fill's element and its records [anfang, ende) in d.saetze.
        int32_t element;
        size_t anfang, ende; // its records
    };

    static TAbdeckung abdeckung(int32_t i, const std::vector<TRwaPunkt> &p)
    {
        // The outline is closed by appending the first point when it is open. The caller
        // guarantees at least three points, so p[0] exists.
        TAbdeckung a{i, p, p[0].x, p[0].y, p[0].x, p[0].y};
        if (p.front().x != p.back().x || p.front().y != p.back().y)
            a.punkte.push_back(p.front());
        for (const TRwaPunkt &q : p) {
            a.minx = std::min(a.minx, q.x);
            a.miny = std::min(a.miny, q.y);
            a.maxx = std::max(a.maxx, q.x);
            a.maxy = std::max(a.maxy, q.y);
        }
        return a;
    }

    // Strictly inside (alternate filling); a point on an edge counts as outside, so a line
    // along a fill's border stays.
    static bool innen(const TAbdeckung &a, double x, double y)
    {
        // The edge tolerance scales with the box size, at least 1e-9. Each edge is first checked
        // for distance; then a ray towards +x flips drin at each crossing, giving even-odd
        // filling.
        const double eps = 1e-9 * std::max({1.0, a.maxx - a.minx, a.maxy - a.miny});
        bool drin = false;
        for (size_t k = 0; k + 1 < a.punkte.size(); ++k) {
            const TRwaPunkt &p = a.punkte[k], &q = a.punkte[k + 1];
            const double dx = q.x - p.x, dy = q.y - p.y, l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((x - p.x) * dx + (y - p.y) * dy) / l2, 0.0, 1.0) : 0;
            if (std::hypot(p.x + t * dx - x, p.y + t * dy - y) <= eps)
                return false;
            if ((p.y > y) != (q.y > y) && x < p.x + (y - p.y) / (q.y - p.y) * dx)
                drin = !drin;
        }
        return drin;
    }

    // The parts of the segment a–b (as parameters 0..1) that no later fill hides.
    std::vector<std::pair<double, double>> sichtbar(int32_t element, TRwaPunkt a, TRwaPunkt b) const
    {
        // Starts with the whole segment and, for each later cover whose box meets the segment's
        // box, cuts it at the cover's edges. The pieces between cuts are kept when their midpoint
        // is not inside. For example, (0,0) to (10,0) under a square spanning 4..6 by −1..1 is cut
        // at 0.4 and 0.6, and (5,0) is inside, so [0, 0.4] and [0.6, 1] remain.
        std::vector<std::pair<double, double>> teile{{0.0, 1.0}};
        const double dx = b.x - a.x, dy = b.y - a.y;
        // The fills are in element order: only those after the element can hide it.
        const auto nach = std::upper_bound(abdeckungen_.begin(), abdeckungen_.end(), element,
                                           [](int32_t e, const TAbdeckung &c) { return e < c.element; });
        for (auto it = nach; it != abdeckungen_.end(); ++it) {
            const TAbdeckung &c = *it;
            if (std::max(a.x, b.x) < c.minx || std::min(a.x, b.x) > c.maxx || std::max(a.y, b.y) < c.miny ||
                std::min(a.y, b.y) > c.maxy)
                continue;
            std::vector<double> t{0.0, 1.0};
            for (size_t k = 0; k + 1 < c.punkte.size(); ++k) {
                const TRwaPunkt &p = c.punkte[k], &q = c.punkte[k + 1];
                const double ex = q.x - p.x, ey = q.y - p.y, n = dx * ey - dy * ex;
                // Edges parallel to the segment give no cut.
                if (n == 0)
                    continue;
                const double s = ((p.x - a.x) * ey - (p.y - a.y) * ex) / n;
                const double u = ((p.x - a.x) * dy - (p.y - a.y) * dx) / n;
                if (s > 0 && s < 1 && u >= 0 && u <= 1)
                    t.push_back(s);
            }
            std::sort(t.begin(), t.end());
            std::vector<std::pair<double, double>> neu;
            for (const auto &[von, bis] : teile)
                for (size_t k = 0; k + 1 < t.size(); ++k) {
                    const double t1 = std::max(von, t[k]), t2 = std::min(bis, t[k + 1]);
                    if (t2 <= t1 || innen(c, a.x + (t1 + t2) / 2 * dx, a.y + (t1 + t2) / 2 * dy))
                        continue;
                    // Neighbouring kept pieces that touch are merged into one.
                    if (!neu.empty() && neu.back().second == t1)
                        neu.back().second = t2;
                    else
                        neu.emplace_back(t1, t2);
                }
            teile = std::move(neu);
            // Once nothing is visible, later covers cannot change the result.
            if (teile.empty())
                break;
        }
        return teile;
    }

    // The records again, each line and polyline without what a later plain fill covers.
    void abdecken()
    {
        // Rebuilds d.saetze from the old list. Records outside every element range are moved over
        // unchanged. Lines ('L', 'W') inside a range become one record per visible piece, and a
        // fully hidden line disappears. Polylines ('F') are cut segment by segment. All other
        // records pass unchanged.
        std::vector<TRwaSatz> alt = std::move(d.saetze);
        d.saetze.clear();
        d.saetze.reserve(alt.size());
        size_t n = 0;
        auto punkt = [](const TRwaPunkt &a, const TRwaPunkt &b, double t) {
            // t is clamped so that piece ends at 0 and 1 reproduce the original points exactly.
            return t <= 0 ? a : t >= 1 ? b : TRwaPunkt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        };
        for (const TBereich &b : bereiche_) {
            for (; n < b.anfang; ++n)
                d.saetze.push_back(std::move(alt[n]));
            for (; n < b.ende; ++n) {
                TRwaSatz &s = alt[n];
                if ((s.art == 'L' || s.art == 'W') && s.z.size() >= 4) {
                    const TRwaPunkt a{s.z[0], s.z[1]}, e{s.z[2], s.z[3]};
                    for (const auto &[t1, t2] : sichtbar(b.element, a, e)) {
                        TRwaSatz t = s;
                        const TRwaPunkt p = punkt(a, e, t1), q = punkt(a, e, t2);
                        t.z = {p.x, p.y, q.x, q.y};
                        d.saetze.push_back(std::move(t));
                    }
                } else if (s.art == 'F' && s.punkte.size() >= 2) {
                    // Pieces that follow on from each other stay one polyline.
                    std::vector<TRwaPunkt> kette;
                    auto abschliessen = [&] {
                        if (kette.size() >= 2) {
                            TRwaSatz t;
                            t.art = 'F';
                            t.punkte = std::move(kette);
                            d.saetze.push_back(std::move(t));
                        }
                        kette.clear();
                    };
                    for (size_t k = 0; k + 1 < s.punkte.size(); ++k) {
                        const TRwaPunkt &a = s.punkte[k], &e = s.punkte[k + 1];
                        for (const auto &[t1, t2] : sichtbar(b.element, a, e)) {
                            // A piece that starts inside a segment, or the first piece, begins a
                            // new polyline. A piece ending before the segment's end closes it.
                            if (t1 > 0 || kette.empty()) {
                                abschliessen();
                                kette.push_back(punkt(a, e, t1));
                            }
                            kette.push_back(punkt(a, e, t2));
                            if (t2 < 1)
                                abschliessen();
                        }
                        // A chain that did not reach the segment's end point cannot continue into
                        // the next segment.
                        if (!kette.empty() && (kette.back().x != e.x || kette.back().y != e.y))
                            abschliessen();
                    }
                    abschliessen();
                } else {
                    d.saetze.push_back(std::move(s));
                }
            }
        }
        // Records after the last element range, if any, are kept as they are.
        for (; n < alt.size(); ++n)
            d.saetze.push_back(std::move(alt[n]));
    }

    // Plain fills in element order, used only by abdecken.
    std::vector<TAbdeckung> abdeckungen_;
    std::vector<TBereich> bereiche_;

    QString ziel_;
    bool export_;
    TRecordingCanvas mess_;
    uint8_t elementstift_ = 0;
    int32_t elementfarbe_ = 0;
    uint8_t elementebene_ = 1;
    // The last written E and H values.
    int unterebene_ = 0, ebene_ = 0;
    // The last written hatch angle, starting at 0.
    int schraffurwinkel_ = 0;
    bool ersteattribute_ = true;
    int bilder_ = 0;
    int gruppen_ = 0;
    // Indexed [layer][sub-layer] for 1..64; column 0 marks the layer itself.
    std::array<std::array<bool, 65>, 65> benutzt_{};
};

} // namespace

bool asciidatei_schreiben()
{
    // The target comes from the save dialog.
    const QString ziel = SaveDialog1().FileName();
    const uint8_t dateizugriffvorher = dateizugriff;
    // dateizugriff is set to 1 for the duration of the export and restored afterwards, whatever
    // the outcome.
    dateizugriff = 1;
    fensterdienste().statuszeile_setzen(systemtext60083.isEmpty() ? QStringLiteral("  Exportieren...") : systemtext60083);
    fensterdienste().fortschritt_zeigen(0);
    bool ok = false;
    TSchreiber schreiber(ziel);
    // aus is registered globally only while writing, so the explosion routines write into this
    // writer's records. It is unregistered before the dialogs.
    rwaausgabe_setzen(&schreiber.aus);
    try {
        schreiber.schreiben();
        // The file is written only after every element is done. Any exception, a failed picture
        // included, leaves ok false.
        ok = datei_sicher_schreiben(ziel, rwa_text(schreiber.d));
    } catch (...) {
        ok = false;
    }
    rwaausgabe_setzen(nullptr);
    fensterdienste().statuszeile_setzen(QString());
    fensterdienste().fortschritt_beenden();
    dateizugriff = dateizugriffvorher;
    // Per-element errors are shown in one box but do not make the export fail; ok reflects only
    // the final write.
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
