// The own converters between exchange files and DXF and WMF files.
//
// DXF in: the reader layer's entities, inserts expanded, into exchange records: paper
// millimetres 1:1, y mirrored about the top of the limits (else of the extents), so that a
// drawing exported as DXF reads back in place. Each DXF layer becomes a file layer (at most
// 64; further ones share the last), and the first file layer lists them all as sub-layers, so
// that a merge names one sub-layer per DXF layer.
// DXF out: R2000 in paper millimetres without a unit (a real-world unit would make a reader
// scale the sheet's millimetres as if they were the building's), limits = sheet, ANSI_1252,
// one layer per layer (and sub-layer where a layer has several), line types of styles 2 to 9,
// ACI and true colour, line weights from the pens, texts aligned at their top left.
// WMF in: the metafile played by the metafile player onto the recording canvas, its
// primitives as records. WMF out: the records drawn on the metafile canvas.
#include "exchange/fremdformate.h"

#include "exchange/dwg2007.h"
#include "exchange/dxfleser.h"
#include "exchange/rwa.h"
#include "kernel/stifte.h"
#include "platform/ansi.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/dateiinhalt.h"
#include "platform/dienste.h"
#include "platform/metafilecanvas.h"
#include "render/metafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace {

// Used wherever the DXF side's radians meet the records' degrees.
constexpr double pi = std::numbers::pi;

bool datei_lesen(const QString &datei, qint64 grenze, QByteArray &daten, QString &fehler)
{
    // datei_begrenzt_lesen_meldung reports failure only through its message, so an empty message
    // counts as success; daten then holds the file, read with grenze as the limit.
    fehler = datei_begrenzt_lesen_meldung(datei, grenze, daten);
    return fehler.isEmpty();
}

// A foreign file converted into an exchange file; what goes wrong is said in a message.
bool nach_austauschdatei(const QString &quelle, qint64 grenze,
                         QByteArray (*wandler)(const QByteArray &, QString &), const QString &rwa,
                         const QString &standardtext)
{
    // When reading fails the converter is never called, so text stays empty and the read message
    // is shown. When the converter or the writing fails without a message, standardtext is shown
    // instead. Only a non-empty text that was written returns true.
    QString fehler;
    QByteArray daten, text;
    if (datei_lesen(quelle, grenze, daten, fehler))
        text = wandler(daten, fehler);
    if (text.isEmpty() || !datei_sicher_schreiben(rwa, text)) {
        MessageDlg(fehler.isEmpty() ? standardtext : fehler, mtError, mbOK, 0);
        return false;
    }
    return true;
}

TRwaSatz attributsatz(char art, int32_t wert)
{
    // Only art and wert are set; every other field of the record keeps its default.
    TRwaSatz s;
    s.art = art;
    s.wert = wert;
    return s;
}

// Records with attribute records only where a value changes.
class TSatzliste {
public:
    // The list keeps a reference, so the TRwaDatei must outlive it. All remembered values start at
    // -1, so the first call writes every value that is not -1.
    explicit TSatzliste(TRwaDatei &d) : d_(d) {}
    // Negative pen or style: none written (the reader's current one).
    void attribute(int32_t farbe, int ebene, int stift, int stil = -1)
    {
        // Records go out in the order colour, layer, pen, style, each only when it differs from
        // the last one written through this list.
        if (farbe != farbe_)
            d_.saetze.push_back(attributsatz('C', farbe_ = farbe));
        if (ebene != ebene_)
            d_.saetze.push_back(attributsatz('H', ebene_ = ebene));
        if (stift >= 0 && stift != stift_)
            d_.saetze.push_back(attributsatz('P', stift_ = stift));
        if (stil >= 0 && stil != stil_)
            d_.saetze.push_back(attributsatz('S', stil_ = stil));
    }
    // Appends as given. The attributes in force are whatever attribute() last wrote, so callers
    // set them first.
    void satz(TRwaSatz s) { d_.saetze.push_back(std::move(s)); }

private:
    TRwaDatei &d_;
    int32_t farbe_ = -1;
    int ebene_ = -1;
    int stift_ = -1;
    int stil_ = -1;
};

// Dash patterns (mm) of the line styles 2..9, as the renderer's pen styles draw them.
struct TMuster {
    const char *name;
    std::vector<double> striche;
};
const std::vector<TMuster> &linienmuster()
{
    // Built once on first use. Index k holds style k + 2. Positive entries are dashes and negative
    // ones gaps, so KORVIDA2 draws 3 mm and leaves 1.5 mm, a period of 4.5 mm. The names are
    // matched by stil on import and written as line types on export.
    static const std::vector<TMuster> m = {
        {"KORVIDA2", {3, -1.5}},          {"KORVIDA3", {0.5, -1}},
        {"KORVIDA4", {3, -1, 0.5, -1}},   {"KORVIDA5", {3, -1, 0.5, -1, 0.5, -1}},
        {"KORVIDA6", {6, -2}},            {"KORVIDA7", {10, -2, 2, -2}},
        {"KORVIDA8", {1, -2}},            {"KORVIDA9", {12, -3, 3, -3}}};
    return m;
}

// ---------------------------------------------------------------------------------------------
// DXF into records

class TDxfNachRwa : public TDxfBesucher {
public:
    TDxfNachRwa(const TDxfZeichnung &z, TRwaDatei &d, double ox, double oy)
        : z_(z), liste_(d), ox_(ox), oy_(oy)
    {
        // Keys are upper-cased so that elements find their layer whatever its case. The i-th table
        // layer gets number i + 1, capped at 64, so with 70 layers the 64th to 70th all map to 64.
        // A name repeated in another case keeps the first number, since emplace leaves an existing
        // key alone.
        for (size_t i = 0; i < z.ebenen.size(); ++i)
            ebenen_.emplace(z.ebenen[i].name.toUpper(), int(std::min<size_t>(i + 1, 64)));
    }

    // Upper-case names mapped to file layer numbers 1 to 64, filled from the table and grown by
    // ebene().
    std::map<QString, int> ebenen_;
    // Layers met on elements but not in the table, in the order first met and spelled as on the
    // element. dxf_zu_rwa appends them to the table's names.
    QStringList neueebenen;
    std::array<int64_t, 4> auslassungen{}; // by TDxfAuslassung

    // The walker reports each element it leaves out, and these counts feed the import message.
    void ausgelassen(TDxfAuslassung grund) override { ++auslassungen[size_t(grund)]; }

    void element(const TDxfElement &e) override
    {
        // Colour, layer, pen and style are passed for every element. TSatzliste writes only those
        // that changed, so consecutive elements on one layer share one 'H' record.
        const int h = ebene(e.attribute.ebene);
        liste_.attribute(dxf_elementfarbe(z_, e), h, stift(e), stil(e));
        switch (e.art) {
        case TDxfArt::linie: linie(e.punkte[0], e.punkte[1]); break;
        // A circle is an arc over the full 0 to 360 degrees.
        case TDxfArt::kreis: bogen(e.mitte, e.radius, e.radius, 0, 360, 0); break;
        case TDxfArt::bogen: bogen(e.mitte, e.radius, e.radius, e.start, e.ende, 0); break;
        case TDxfArt::ellipse: {
            // The major axis vector gives both the first radius and the rotation, and the second
            // radius is the ratio times it. An axis of (0, 5) with ratio 0.4 gives radii 5 and 2
            // at 90 degrees. Start and end arrive in radians and go out in degrees. A span of a
            // full turn is written as 0 to 360 whatever its start.
            const double rx = std::hypot(e.achse.x, e.achse.y);
            const bool voll = std::abs(std::abs(e.ende - e.start) - 2 * pi) < 1e-9;
            bogen(e.mitte, rx, rx * e.verhaeltnis, voll ? 0 : e.start * 180 / pi, voll ? 360 : e.ende * 180 / pi,
                  std::atan2(e.achse.y, e.achse.x) * 180 / pi);
            break;
        }
        case TDxfArt::polylinie:
            polylinie(e);
            if (e.pfeil)
                pfeil(e);
            break;
        case TDxfArt::spline: {
            // The sampled spline is cut at rwa_hoechstpunkte points, and a result of fewer than
            // two points writes nothing.
            TRwaSatz s;
            s.art = 'F';
            for (const TDxfPunkt &p : dxf_splinepunkte(e, 16))
                s.punkte.push_back(punkt(p));
            if (s.punkte.size() > size_t(rwa_hoechstpunkte))
                s.punkte.resize(size_t(rwa_hoechstpunkte));
            if (s.punkte.size() >= 2)
                liste_.satz(std::move(s));
            break;
        }
        case TDxfArt::flaeche: {
            // Filled runs pass all but their last point, and flaeche closes the outline itself by
            // repeating the first. Unfilled runs become a line when they have two points and an
            // open polyline otherwise.
            const TDxfFlaechenbild bild = dxf_flaechenbild({e.punkte.begin(), e.punkte.end()}, !e.nurkante, e.verdeckt);
            for (const std::vector<TDxfPunkt> &zug : bild.zuege) {
                if (bild.gefuellt) {
                    flaeche(TDxfPunkte(zug), 0, zug.size() - 1);
                } else if (zug.size() == 2) {
                    linie(zug[0], zug[1]);
                } else {
                    TRwaSatz s;
                    s.art = 'F';
                    for (const TDxfPunkt &p : zug)
                        s.punkte.push_back(punkt(p));
                    liste_.satz(std::move(s));
                }
            }
            break;
        }
        case TDxfArt::schraffur: {
            // Each call to dxf_schraffurlinien is limited to 200000 lines and is handed the
            // address of schraffurarbeit_.
            if (!e.zusatz().voll) {
                // A pattern as its lines.
                for (const auto &[a, b] : dxf_schraffurlinien(e, 200000, &schraffurarbeit_))
                    linie(a, b);
                break;
            }
            // A solid hatch keeps all its boundary loops back to back in punkte, and schleifen
            // gives each loop's count. Counts 4 and 3 make one area of points 0 to 3 and one of
            // points 4 to 6, each written as a filled area of its own.
            size_t anfang = 0;
            for (const int n : e.zusatz().schleifen) {
                flaeche(e.punkte, anfang, size_t(n));
                anfang += size_t(n);
            }
            break;
        }
        case TDxfArt::text: text(e); break;
        default: break;
        }
    }

private:
    int ebene(const QString &name)
    {
        // The lookup ignores case. An unknown name is remembered once in neueebenen and gets the
        // next number: with three table layers, the first unknown one becomes 4. From 64 on, every
        // new one shares 64.
        const QString schluessel = name.toUpper();
        auto it = ebenen_.find(schluessel);
        if (it != ebenen_.end())
            return it->second;
        // A layer the table does not list.
        neueebenen << name;
        const int n = int(std::min<size_t>(ebenen_.size() + 1, 64));
        ebenen_.emplace(schluessel, n);
        return n;
    }

    // Shifts x by the sheet's left edge and mirrors y about oy_, the top of the sheet in DXF
    // coordinates, so record y counts downwards from the top. With ox_ = 0 and oy_ = 210, the DXF
    // point (10, 200) becomes (10, 10).
    TRwaPunkt punkt(TDxfPunkt p) const { return {p.x - ox_, oy_ - p.y}; }

    // The pen whose width is nearest the line weight (by layer resolved, else the default of
    // 0.25 mm), so that no element keeps the pen of the one before.
    int stift(const TDxfElement &e) const
    {
        // DXF line weights count in 1/100 mm, and -1 means by layer. A layer weight that is itself
        // negative also falls back to 25. The weight times 100 is compared with stiftbreiten for
        // pens 1 to 24. On a tie the lower pen wins, since only a strictly nearer width replaces
        // it.
        int w = e.attribute.linienstaerke;
        if (w == -1)
            if (const TDxfEbene *l = dxf_ebene(z_, e.attribute.ebene))
                w = l->linienstaerke;
        if (w < 0)
            w = 25;
        int beste = 1;
        for (size_t s = 2; s <= 24; ++s)
            if (std::abs(stiftbreiten[s] - int64_t(w) * 100) < std::abs(stiftbreiten[size_t(beste)] - int64_t(w) * 100))
                beste = int(s);
        return beste;
    }

    // The line style: the program's own line types by name, others by their dashes.
    int stil(const TDxfElement &e) const
    {
        // An empty type or BYLAYER takes the layer's type, and a missing layer leaves the type as
        // it was. The program's own names win over the walker's dash classification. Anything not
        // classified as dashed or dotted is solid, style 1.
        QString typ = e.attribute.linientyp;
        if (typ.isEmpty() || typ.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0)
            if (const TDxfEbene *l = dxf_ebene(z_, e.attribute.ebene))
                typ = l->linientyp;
        for (size_t k = 0; k < linienmuster().size(); ++k)
            if (typ.compare(QLatin1String(linienmuster()[k].name), Qt::CaseInsensitive) == 0)
                return int(k) + 2;
        switch (dxf_stiftstil(z_, e)) {
        case psDash: return 2;
        case psDot: return 3;
        case psDashDot: return 4;
        case psDashDotDot: return 5;
        default: return 1;
        }
    }

    // A leader's closed arrowhead at its first point, along its first segment.
    void pfeil(const TDxfElement &e)
    {
        // Copies of the tip at the start are skipped to find the direction, and if every point
        // equals the tip no arrow is drawn. The head is pfeilgroesse long and a third of it wide.
        // With tip (0, 0), next point (10, 0) and size 3, the other corners are (3, 0.5) and (3,
        // -0.5).
        if (e.punkte.size() < 2)
            return;
        const TDxfPunkt spitze = e.punkte[0];
        TDxfPunkt q = e.punkte[1];
        for (size_t k = 1; k < e.punkte.size() && q == spitze; ++k)
            q = e.punkte[k];
        const double l = std::hypot(q.x - spitze.x, q.y - spitze.y), g = z_.pfeilgroesse;
        if (!(l > 0))
            return;
        const double dx = (q.x - spitze.x) / l, dy = (q.y - spitze.y) / l;
        const TDxfPunkt basis{spitze.x + g * dx, spitze.y + g * dy};
        const std::vector<TDxfPunkt> p = {spitze, {basis.x - g / 6 * dy, basis.y + g / 6 * dx},
                                          {basis.x + g / 6 * dy, basis.y - g / 6 * dx}};
        flaeche(p, 0, p.size());
    }

    void linie(TDxfPunkt a, TDxfPunkt b)
    {
        // z holds start x, start y, end x, end y, already in record coordinates.
        TRwaSatz s;
        s.art = 'L';
        const TRwaPunkt p = punkt(a), q = punkt(b);
        s.z = {p.x, p.y, q.x, q.y};
        liste_.satz(std::move(s));
    }

    // Angles count counter-clockwise as seen, in the DXF file as in the drawing.
    void bogen(TDxfPunkt m, double rx, double ry, double start, double ende, double drehung)
    {
        // Zero, negative or not-a-number radii write nothing. z holds the centre, both radii,
        // start and end in degrees, and the rotation in degrees.
        if (!(rx > 0) || !(ry > 0))
            return;
        TRwaSatz s;
        s.art = 'B';
        const TRwaPunkt p = punkt(m);
        s.z = {p.x, p.y, rx, ry, start, ende, drehung};
        liste_.satz(std::move(s));
    }

    void polylinie(const TDxfElement &e)
    {
        // Straight segments gather into one open polyline record. It is closed off at a bulged
        // segment, at the end, or when it reaches rwa_hoechstpunkte points. The next run starts
        // again at the last point written, so the pieces join. A closed polyline adds the segment
        // from the last point back to the first, and missing bulges count as 0.
        const size_t n = e.punkte.size();
        if (n < 2)
            return;
        const size_t segmente = e.geschlossen ? n : n - 1;
        std::vector<TRwaPunkt> lauf;
        auto lauf_ende = [&] {
            if (lauf.size() >= 2) {
                TRwaSatz s;
                s.art = 'F';
                s.punkte = lauf;
                liste_.satz(std::move(s));
            }
            lauf.clear();
        };
        for (size_t i = 0; i < segmente; ++i) {
            const TDxfPunkt a = e.punkte[i], b = e.punkte[(i + 1) % n];
            const double w = i < e.woelbungen.size() ? e.woelbungen[i] : 0;
            if (w == 0) {
                if (lauf.empty())
                    lauf.push_back(punkt(a));
                lauf.push_back(punkt(b));
                if (lauf.size() >= size_t(rwa_hoechstpunkte))
                    lauf_ende();
                continue;
            }
            lauf_ende();
            TDxfPunkt m;
            double r, start, spanne;
            // dxf_woelbung_bogen yields the centre, the radius, the start angle and a signed span,
            // in radians. A bulge of 1 is a half circle with a span of pi, which goes out as two
            // quarter arcs.
            dxf_woelbung_bogen(a, b, w, m, r, start, spanne);
            // Arcs of 180 degrees or more go in two halves.
            const int teile = std::abs(spanne) >= pi - 1e-12 ? 2 : 1;
            for (int k = 0; k < teile; ++k) {
                // Each piece is written from its smaller to its larger angle, so a clockwise span
                // covers the same arc counter-clockwise.
                const double s0 = start + spanne * k / teile, s1 = start + spanne * (k + 1) / teile;
                const double von = std::min(s0, s1) * 180 / pi, bis = std::max(s0, s1) * 180 / pi;
                bogen(m, r, r, von, bis, 0);
            }
        }
        lauf_ende();
    }

    void flaeche(const TDxfPunkte &p, size_t anfang, size_t anzahl)
    {
        // The record repeats the first point at the end, so it holds anzahl + 1 points, which must
        // stay within rwa_hoechstpunkte. Fewer than three points make no area. anfang + anzahl
        // must not pass the end of p.
        if (anzahl < 3 || anzahl > size_t(rwa_hoechstpunkte - 1))
            return;
        TRwaSatz s;
        s.art = 'f';
        for (size_t i = anfang; i < anfang + anzahl; ++i)
            s.punkte.push_back(punkt(p[i]));
        s.punkte.push_back(s.punkte.front());
        s.fuellung.farbe = 0;
        liste_.satz(std::move(s));
    }

    void text(const TDxfElement &e)
    {
        const TDxfZusatz &x = e.zusatz();
        // Empty texts and texts whose height is not positive write nothing. The angle is turned
        // into radians only for cos and sin; the record keeps it in degrees.
        if (x.text.isEmpty() || !(x.hoehe > 0))
            return;
        const double h = x.hoehe, w = x.winkel * pi / 180;
        // Direction along the text and downwards (DXF coordinates).
        const double dx = std::cos(w), dy = std::sin(w), ux = -std::sin(w), uy = std::cos(w);
        // Each record is a 'D' text anchored at its top-left point, with the height, the width and
        // the angle in degrees. STANDARD or no style becomes Arial, and any other style name is
        // passed on as the font. Only the first rwa_hoechstzeilen lines are kept, each paired with
        // a run of '0' as long as itself.
        auto satz = [&](const TDxfPunkt &oben, double breite, const QStringList &zeilen) {
            TRwaSatz s;
            s.art = 'D';
            const TRwaPunkt q = punkt(oben);
            s.z = {q.x, q.y, h, breite, x.winkel};
            s.schrift = x.stil.isEmpty() || x.stil.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("Arial")
                            : x.stil;
            s.ganz = {4};
            for (const QString &z : zeilen.mid(0, rwa_hoechstzeilen))
                s.zeilen.emplace_back(z, QString(z.size(), QLatin1Char('0')));
            liste_.satz(std::move(s));
        };
        if (x.mtext) {
            // Each line a text of its own where the import puts it, its top left 1.05 heights
            // above its baseline.
            struct TImportmass : TTextmass {
                double hoehe;
                explicit TImportmass(double h) : hoehe(h) {}
                // Measures pieces with cad_textbreite at the text's height, so dxf_textzeilen lays
                // out the lines with the widths cad_textbreite gives.
                double breite(const QString &stueck) const override { return cad_textbreite(stueck, hoehe).first; }
            };
            for (const TDxfTextzeile &z : dxf_textzeilen(e, TImportmass(h)))
                satz({z.anfang.x + ux * 1.05 * h, z.anfang.y + uy * 1.05 * h}, cad_textbreite(z.text, h).second,
                     {z.text});
            return;
        }
        // A plain TEXT splits at line feeds. Its width is estimated at 0.6 heights per character
        // times the width factor, taken for the longest line: height 2.5, factor 1 and "Wand" give
        // 6.
        const QStringList zeilen = x.text.split(QLatin1Char('\n'));
        double breite = 0;
        for (const QString &z : zeilen)
            breite = std::max(breite, 0.6 * h * x.breitenfaktor * double(z.size()));
        // Left alignment on the baseline (both codes 0) uses the first insertion point, and every
        // other alignment uses the alignment point. Horizontal codes 1 (centre) and 4 (middle)
        // shift back half the width, and code 2 (right) the whole width.
        const TDxfPunkt p = x.hausrichtung != 0 || x.vausrichtung != 0 ? x.ausrichtpunkt : e.mitte;
        double verschiebung_x = 0; // along the text
        if (x.hausrichtung == 1 || x.hausrichtung == 4)
            verschiebung_x = -breite / 2;
        else if (x.hausrichtung == 2)
            verschiebung_x = -breite;
        // Upwards from p to the top.
        const double hoch = x.vausrichtung == 3 ? 0 : (x.vausrichtung == 2 || x.hausrichtung == 4 ? h / 2 : h);
        // Vertical code 3 (top) needs no lift, code 2 (middle) and horizontal middle half a
        // height, and baseline or bottom a full height. Right-aligned, height 2.5, width 6, angle
        // 0 at (100, 50) puts the top left at (94, 52.5).
        satz({p.x + dx * verschiebung_x + ux * hoch, p.y + dy * verschiebung_x + uy * hoch}, breite, zeilen);
    }

    // The drawing must outlive the converter; it is read for layers, colours, line types and the
    // arrow size.
    const TDxfZeichnung &z_;
    TSatzliste liste_;
    int64_t schraffurarbeit_ = 200000000; // for all pattern hatches of the file together
    // The left edge and the top of the sheet in DXF coordinates, as computed by dxf_zu_rwa.
    double ox_, oy_;
};

// Extents of what the walker hands on, where the header has none.
class TAusdehnung : public TDxfBesucher {
public:
    // The bounds start inverted, so gueltig() stays false until some element adds a point.
    double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
    void element(const TDxfElement &e) override
    {
        for (const TDxfPunkt &p : e.punkte)
            dazu(p.x, p.y);
        if (e.art == TDxfArt::kreis || e.art == TDxfArt::bogen) {
            dazu(e.mitte.x - e.radius, e.mitte.y - e.radius);
            dazu(e.mitte.x + e.radius, e.mitte.y + e.radius);
        } else if (e.art == TDxfArt::ellipse) {
            const double r = std::hypot(e.achse.x, e.achse.y);
            dazu(e.mitte.x - r, e.mitte.y - r);
            dazu(e.mitte.x + r, e.mitte.y + r);
        } else if (e.art == TDxfArt::text) {
            dazu(e.mitte.x, e.mitte.y);
        }
    }
    bool gueltig() const { return maxx >= minx && maxy >= miny; }

private:
    void dazu(double x, double y)
    {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
    }
};

} // namespace

QByteArray dxf_zu_rwa(const QByteArray &dxf, QString &fehler)
{
    // The same as the three-argument form, with the list of left-out elements dropped.
    QString ausgelassen;
    return dxf_zu_rwa(dxf, fehler, ausgelassen);
}

QByteArray dxf_zu_rwa(const QByteArray &dxf, QString &fehler, QString &ausgelassen)
{
    ausgelassen.clear();
    TDxfZeichnung z;
    if (!dxf_lesen(dxf, z, fehler))
        return {};
    // The drawing is walked twice: first here to find the extents, then below to convert.
    TAusdehnung aus;
    if (!dxf_aufloesen(z, aus, fehler))
        return {};
    // The sheet: the limits when they hold a sheet, else the extents.
    double minx = 0, miny = 0, maxx = 0, maxy = 0;
    auto gut = [](TDxfPunkt a, TDxfPunkt b) {
        // Limits count as a sheet only when finite and each side lies between 1 and 10000 mm.
        // Without usable limits or extents, the sheet is 297 by 210.
        return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) &&
               b.x - a.x >= 1 && b.y - a.y >= 1 && b.x - a.x <= 10000 && b.y - a.y <= 10000;
    };
    if (z.hatgrenzen && gut(z.grenzenmin, z.grenzenmax)) {
        minx = z.grenzenmin.x, miny = z.grenzenmin.y, maxx = z.grenzenmax.x, maxy = z.grenzenmax.y;
    } else if (aus.gueltig()) {
        minx = aus.minx, miny = aus.miny, maxx = aus.maxx, maxy = aus.maxy;
    } else {
        maxx = 297;
        maxy = 210;
    }
    TRwaDatei d;
    // Sides are rounded up and kept within 1 to 10000. The mirror line is the bottom plus the
    // rounded height, not the top of the extents. Extents from y 0 to 100.4 give a height of 101
    // and mirror about 101, so the topmost point lands at y 0.6.
    d.kopf.blattbreite = int32_t(std::clamp(std::ceil(maxx - minx), 1.0, 10000.0));
    d.kopf.blatthoehe = int32_t(std::clamp(std::ceil(maxy - miny), 1.0, 10000.0));
    TDxfNachRwa wandler(z, d, minx, miny + d.kopf.blatthoehe);
    if (!dxf_aufloesen(z, wandler, fehler))
        return {};
    // importauslassungen gets no named items, only the converter's counts by reason.
    ausgelassen = importauslassungen({}, wandler.auslassungen, false);
    // The file layers: one per DXF layer, the first listing every one as a sub-layer.
    std::vector<QString> namen;
    // Table layers come first in table order, then the unknown ones, matching the numbers handed
    // out by the converter. An empty list still gets one layer "0".
    for (const TDxfEbene &e : z.ebenen)
        namen.push_back(e.name);
    for (const QString &n : wandler.neueebenen)
        namen.push_back(n);
    if (namen.empty())
        namen.push_back(QStringLiteral("0"));
    // Only the first 64 names become layers, so elements numbered 64 land on the 64th. An empty
    // name is written as "0". Each layer lists itself as its sub-layer.
    for (size_t i = 0; i < std::min<size_t>(namen.size(), 64); ++i) {
        TRwaEbene e;
        e.name = namen[i].isEmpty() ? QStringLiteral("0") : namen[i];
        e.unterebenen.push_back({e.name, true});
        d.kopf.ebenen.push_back(std::move(e));
    }
    // Layer 1 also lists layers 2 to 64 by name, so it names every DXF layer written.
    for (size_t i = 1; i < std::min<size_t>(namen.size(), 64); ++i)
        d.kopf.ebenen[0].unterebenen.push_back({namen[i].isEmpty() ? QStringLiteral("0") : namen[i], true});
    d.kopf.einheit = 1;
    d.kopf.einheitenfaktor = 1;
    // An empty text from rwa_text would count as failure in nach_austauschdatei.
    return rwa_text(d);
}

bool dxfzuascii(const QString &dxf, const QString &rwa)
{
    // dxf_hoechstgroesse limits the file read, and the fixed message covers failures that bring no
    // message of their own.
    return nach_austauschdatei(dxf, dxf_hoechstgroesse, dxf_zu_rwa, rwa,
                               QStringLiteral("Die DXF-Datei kann nicht gelesen werden."));
}

// ---------------------------------------------------------------------------------------------
// WMF into records

QByteArray wmf_zu_rwa(const QByteArray &wmf, QString &fehler)
{
    QString ausgelassen;
    return wmf_zu_rwa(wmf, fehler, ausgelassen);
}

QByteArray wmf_zu_rwa(const QByteArray &wmf, QString &fehler, QString &ausgelassen)
{
    ausgelassen.clear();
    const TMetafileformat art = metafileformat(wmf);
    // EMF is told apart from other non-WMF data so that its message can say what to do.
    if (art == TMetafileformat::emf) {
        fehler = QStringLiteral("Erweiterte Metafiles (EMF) werden hier nicht gelesen; bitte als WMF speichern.");
        return {};
    }
    if (art != TMetafileformat::wmf) {
        fehler = QStringLiteral("Die Datei ist kein Windows-Metafile.");
        return {};
    }
    // The picture's size in millimetres: its own, else its frame at 96 dots per inch.
    double breite = 0, hoehe = 0;
    // metafilegroesse reports hundredths of a millimetre. Without it, the frame is taken as pixels
    // at 96 per inch, so a frame 960 wide gives 254 mm.
    if (metafilegroesse(wmf, breite, hoehe) && breite > 0 && hoehe > 0) {
        breite /= 100;
        hoehe /= 100;
    } else {
        QRectF rahmen;
        if (!metafilerahmen(wmf, rahmen) || rahmen.width() == 0 || rahmen.height() == 0) {
            fehler = QStringLiteral("Das Metafile enthält nichts Lesbares.");
            return {};
        }
        breite = std::abs(rahmen.width()) * 25.4 / 96;
        hoehe = std::abs(rahmen.height()) * 25.4 / 96;
    }
    if (!std::isfinite(breite) || !std::isfinite(hoehe) || breite <= 0 || hoehe <= 0) {
        fehler = QStringLiteral("Das Metafile enthält nichts Lesbares.");
        return {};
    }
    // Larger pictures are scaled down onto the largest sheet.
    const double f = std::min(1.0, 10000.0 / std::max(breite, hoehe));
    // The factor is 1 when the longer side fits, so smaller pictures keep their size. Both sides
    // share it: 20000 by 5000 mm becomes 10000 by 2500.
    breite *= f;
    hoehe *= f;
    // Played at 0.01 mm per pixel.
    constexpr double mm = 0.01;
    TRecordingCanvas c;
    TMetafilebericht bericht;
    // The target rectangle is the picture in 0.01 mm pixels, so a 210 mm side becomes 21000
    // pixels, and p() below turns pixels back into millimetres.
    if (!metafile_abspielen(c, wmf, 0, 0, breite / mm, 0, 0, hoehe / mm, &bericht)) {
        fehler = QStringLiteral("Das Metafile ist beschädigt.");
        return {};
    }
    std::map<QString, int64_t> fehlend;
    // Skipped records and an aborted playback appear in the import message under their own keys.
    // An aborted playback still converts what was recorded.
    if (bericht.uebersprungen > 0)
        fehlend[QStringLiteral("WMF_DATENSATZ")] = bericht.uebersprungen;
    if (bericht.abgebrochen)
        fehlend[QStringLiteral("WMF_REST")] = 1;
    ausgelassen = importauslassungen(fehlend, {}, false);
    // Every record goes on the one layer "WMF", number 1. The pen argument -1 keeps TSatzliste
    // from ever writing a 'P' record.
    TRwaDatei d;
    d.kopf.blattbreite = int32_t(std::clamp(std::ceil(breite), 1.0, 10000.0));
    d.kopf.blatthoehe = int32_t(std::clamp(std::ceil(hoehe), 1.0, 10000.0));
    TRwaEbene e;
    e.name = QStringLiteral("WMF");
    e.unterebenen.push_back({QStringLiteral("WMF"), true});
    d.kopf.ebenen.push_back(std::move(e));
    TSatzliste liste(d);
    auto p = [](TPoint q) { return TRwaPunkt{q.x * mm, q.y * mm}; };
    // Commands are matched by the recording canvas's names, and any other command is dropped.
    for (const TZeichenbefehl &b : c.befehle()) {
        const bool stift = b.stift.Style != psClear;
        const bool pinsel = b.pinsel.Style != bsClear || !b.pinsel.Bitmap.isNull();
        // Two points make a line record and more an open polyline, in the pen's colour. Lines with
        // a clear pen are dropped.
        if ((b.art == "LineTo" || b.art == "Polyline") && stift && b.punkte.size() >= 2) {
            liste.attribute(b.stift.Color, 1, -1);
            TRwaSatz s;
            s.art = b.punkte.size() == 2 ? 'L' : 'F';
            if (s.art == 'L') {
                const TRwaPunkt a = p(b.punkte[0]), z = p(b.punkte[1]);
                s.z = {a.x, a.y, z.x, z.y};
            } else {
                for (const TPoint &q : b.punkte)
                    s.punkte.push_back(p(q));
            }
            liste.satz(std::move(s));
        } else if ((b.art == "Polygon" || b.art == "Rectangle" || b.art == "PolyPolygon") && b.punkte.size() >= 2) {
            std::vector<TRwaPunkt> umriss;
            // A rectangle's two corners give four. Every outline is closed by repeating its first
            // point, and outlines then longer than rwa_hoechstpunkte are dropped. A PolyPolygon's
            // points all go into one outline.
            if (b.art == "Rectangle") {
                const TRwaPunkt a = p(b.punkte[0]), z = p(b.punkte[1]);
                umriss = {a, {z.x, a.y}, z, {a.x, z.y}};
            } else {
                for (const TPoint &q : b.punkte)
                    umriss.push_back(p(q));
            }
            umriss.push_back(umriss.front());
            if (umriss.size() > size_t(rwa_hoechstpunkte))
                continue;
            // A brushed shape becomes a filled area in the brush's colour, with its border flag
            // and border colour taken from the pen. An unbrushed one becomes an outline in the
            // pen's colour.
            if (pinsel) {
                liste.attribute(b.pinsel.Color, 1, -1);
                TRwaSatz s;
                s.art = 'f';
                s.punkte = umriss;
                s.fuellung.rand = stift;
                s.fuellung.farbe = b.stift.Color;
                liste.satz(std::move(s));
            } else if (stift) {
                liste.attribute(b.stift.Color, 1, -1);
                TRwaSatz s;
                s.art = 'F';
                s.punkte = umriss;
                liste.satz(std::move(s));
            }
        } else if (b.art == "Ellipse" && b.punkte.size() >= 2 && (stift || pinsel)) {
            // The bounding box gives the centre and the radii. A brush makes a filled ellipse 'b',
            // else an outline 'B', and a flat box writes nothing.
            const TRwaPunkt a = p(b.punkte[0]), z = p(b.punkte[1]);
            liste.attribute(pinsel ? b.pinsel.Color : b.stift.Color, 1, -1);
            TRwaSatz s;
            s.art = pinsel ? 'b' : 'B';
            s.z = {(a.x + z.x) / 2, (a.y + z.y) / 2, std::abs(z.x - a.x) / 2, std::abs(z.y - a.y) / 2, 0, 360, 0};
            s.fuellung.rand = stift;
            s.fuellung.farbe = b.stift.Color;
            if (s.z[2] > 0 && s.z[3] > 0)
                liste.satz(std::move(s));
        } else if (b.art == "Arc" && b.punkte.size() >= 4 && stift) {
            // Points 2 and 3 lie on the rays to the start and the end. Their angles are taken with
            // y flipped, since record y grows downwards, so they count counter-clockwise as seen:
            // centre (10, 10) and ray point (10, 5) give 90 degrees.
            const TRwaPunkt a = p(b.punkte[0]), z = p(b.punkte[1]), s1 = p(b.punkte[2]), s2 = p(b.punkte[3]);
            const double cx = (a.x + z.x) / 2, cy = (a.y + z.y) / 2;
            liste.attribute(b.stift.Color, 1, -1);
            TRwaSatz s;
            s.art = 'B';
            s.z = {cx, cy, std::abs(z.x - a.x) / 2, std::abs(z.y - a.y) / 2,
                   std::atan2(cy - s1.y, s1.x - cx) * 180 / pi, std::atan2(cy - s2.y, s2.x - cx) * 180 / pi, 0};
            if (s.z[2] > 0 && s.z[3] > 0)
                liste.satz(std::move(s));
        } else if (b.art == "TextOut" && !b.punkte.empty() && !b.text.isEmpty()) {
            liste.attribute(b.schrift.Color, 1, -1);
            const TRwaPunkt q = p(b.punkte[0]);
            // The font height goes from pixels to millimetres and is then divided by 1.38, the
            // factor asciizuwmf multiplies by, so texts written there read back at their height.
            // Orientation comes in tenths of a degree. The width is the same 0.6 heights per
            // character estimate as for DXF.
            const double h = std::abs(b.schrift.Height) * mm / 1.38;
            TRwaSatz s;
            s.art = 'D';
            s.z = {q.x, q.y, h, 0.6 * h * double(b.text.size()), b.schrift.Orientation / 10.0};
            s.schrift = b.schrift.Name;
            s.ganz = {4};
            s.zeilen.emplace_back(b.text, QString(b.text.size(), QLatin1Char('0')));
            liste.satz(std::move(s));
        }
    }
    return rwa_text(d);
}

bool wmfzuascii(const QString &wmf, const QString &rwa)
{
    // The same as dxfzuascii, for metafiles and their size limit.
    return nach_austauschdatei(wmf, wmf_hoechstgroesse, wmf_zu_rwa, rwa,
                               QStringLiteral("Das Metafile kann nicht gelesen werden."));
}

// ---------------------------------------------------------------------------------------------
// Records into DXF

namespace {

// Text for an R2000 file: Windows-1252, other characters as \U+xxxx; in a text's content a
// caret as "^ ", which readers take for a caret and not for a control code.
std::string dxftext(const QString &t, bool inhalt = false)
{
    // Works on QChar units. Control characters below 32 become spaces, and characters with a
    // Windows-1252 byte become that byte. Others become the escape with four upper-case hex
    // digits, so U+2192 is written "\U+2192". Outside contents a caret takes the ordinary path.
    std::string s;
    for (const QChar c : t) {
        uint8_t b = 0;
        if (inhalt && c == u'^') {
            s += "^ ";
        } else if (c.unicode() >= 32 && ansi_byte(c, b)) {
            s += char(b);
        } else if (c.unicode() >= 32) {
            char puffer[16];
            std::snprintf(puffer, sizeof puffer, "\\U+%04X", unsigned(c.unicode()));
            s += puffer;
        } else {
            s += ' ';
        }
    }
    return s;
}

// The standard line weights in 1/100 mm.
int linienstaerke(double mm)
{
    static const int werte[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    // Picks the standard value nearest mm times 100, and on a tie the smaller value wins. 0.28 mm
    // gives 30, not 25, and 0.02 mm gives 0.
    int beste = 0;
    for (const int w : werte)
        if (std::abs(w - mm * 100) < std::abs(beste - mm * 100))
            beste = w;
    return beste;
}

// dxflib's own writer flushes every line to the file; this one collects the text and the
// whole file is written at once (through a temporary file beside the target).
class TPufferschreiber : public DL_WriterA {
public:
    // The base writer is opened on /dev/null, and every value written through the overrides below
    // lands in text instead.
    TPufferschreiber() : DL_WriterA("/dev/null", DL_Codes::AC1015) {}
    // mutable because dxflib's writer methods are const.
    mutable std::string text;

    void dxfReal(int gc, double value) const override
    {
        char puffer[40];
        // Up to 15 significant digits, so 0.1 is written as 0.1.
        std::snprintf(puffer, sizeof puffer, "%.15g", value);
        code(gc);
        text += puffer;
        text += '\n';
    }
    void dxfInt(int gc, int value) const override
    {
        code(gc);
        text += std::to_string(value);
        text += '\n';
    }
    void dxfHex(int gc, int value) const override
    {
        char puffer[16];
        // Upper case and unpadded.
        std::snprintf(puffer, sizeof puffer, "%0X", unsigned(value));
        code(gc);
        text += puffer;
        text += '\n';
    }
    void dxfString(int gc, const char *value) const override
    {
        code(gc);
        text += value ? value : "";
        text += '\n';
    }
    void dxfString(int gc, const std::string &value) const override
    {
        code(gc);
        text += value;
        text += '\n';
    }

private:
    void code(int gc) const
    {
        char puffer[16];
        // Each group code goes on its own line, right-aligned in three columns, as " 10".
        std::snprintf(puffer, sizeof puffer, "%3d\n", gc);
        text += puffer;
    }
};

class TDxfAusgabe {
public:
    TDxfAusgabe(const TRwaDatei &d) : d_(d) {}

    bool schreiben(std::string &ergebnis)
    {
        // The locale object lives until schreiben returns, so it covers every number written.
        TDxfZahlenlocale locale;
        DL_Dxf dxf;
        // Sets the file's version in dxf; the text goes into our own writer.
        delete dxf.out("/dev/null", DL_Codes::AC1015);
        TPufferschreiber schreiber;
        DL_WriterA *dw = &schreiber;
        const double bb = d_.kopf.blattbreite, bh = d_.kopf.blatthoehe;
        // hoehe_ must be set before elemente runs, as y() mirrors every y about it.
        hoehe_ = bh;
        dxf.writeHeader(*dw);
        // $INSUNITS 0 is unitless and $MEASUREMENT 1 is metric. Limits and extents both equal the
        // sheet, which dxf_zu_rwa reads back as the sheet, so its y mirror lands on the same line.
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 0);
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1);
        dw->dxfString(9, "$DWGCODEPAGE");
        dw->dxfString(3, "ANSI_1252");
        dw->dxfString(9, "$LIMMIN");
        dw->dxfReal(10, 0);
        dw->dxfReal(20, 0);
        dw->dxfString(9, "$LIMMAX");
        dw->dxfReal(10, bb);
        dw->dxfReal(20, bh);
        dw->dxfString(9, "$EXTMIN");
        dw->dxfReal(10, 0);
        dw->dxfReal(20, 0);
        dw->dxfReal(30, 0);
        dw->dxfString(9, "$EXTMAX");
        dw->dxfReal(10, bb);
        dw->dxfReal(20, bh);
        dw->dxfReal(30, 0);
        dw->sectionEnd();

        dw->sectionTables();
        dxf.writeVPort(*dw);
        // The count covers BYBLOCK, BYLAYER, CONTINUOUS and the eight patterns.
        dw->tableLinetypes(3 + int(linienmuster().size()));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        for (const TMuster &m : linienmuster()) {
            std::vector<double> s = m.striche;
            double laenge = 0;
            for (const double v : s)
                laenge += std::abs(v);
            // The pattern length is the sum of the magnitudes: KORVIDA4 gives 3 + 1 + 0.5 + 1 =
            // 5.5.
            dxf.writeLinetype(*dw, DL_LinetypeData(m.name, m.name, 0, int(s.size()), laenge, s.data()));
        }
        dw->tableEnd();
        // Must run before tableLayers, whose count is layer "0" plus every generated name.
        ebenen_bestimmen();
        dw->tableLayers(int(ebenennamen_.size()) + 1);
        // Every layer is written with colour 7, weight 25 and CONTINUOUS; the elements carry their
        // own attributes.
        dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, 25, "CONTINUOUS"));
        for (const std::string &n : ebenennamen_)
            dxf.writeLayer(*dw, DL_LayerData(n, 0), DL_Attributes("", 7, -1, 25, "CONTINUOUS"));
        dw->tableEnd();
        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "arial.ttf", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 2.5, 0.625, 0.625, 0.625, 2.5);
        dxf.writeBlockRecord(*dw);
        dw->tableEnd();
        dw->sectionEnd();

        dw->sectionBlocks();
        dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Model_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space0");
        dw->sectionEnd();

        dw->sectionEntities();
        elemente(dxf, *dw);
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        ergebnis = std::move(schreiber.text);
        // Returns true once the text is built; asciizudxf still treats an empty text as failure.
        return true;
    }

private:
    // "layer-sub-layer" where a layer has several sub-layers, else the layer's name.
    void ebenen_bestimmen()
    {
        const auto &e = d_.kopf.ebenen;
        // Indexed by file layer 1 to 64 and sub-layer 0 to 64; row 0 stays empty.
        namen_.assign(65, std::vector<std::string>(65));
        std::map<std::string, int> vergeben;
        // The listed characters become '-', and a blank name becomes "Ebene". A taken name gets
        // _2, _3 and so on, case-sensitively. "0" is reserved for the default layer, so a layer
        // called 0 is written as "0_2". Every name handed out is also listed in ebenennamen_ for
        // the layer table.
        auto eindeutig = [&](QString n) {
            n.replace(QRegularExpression(QStringLiteral("[<>/\\\\\":;?*|=,`]")), QStringLiteral("-"));
            if (n.trimmed().isEmpty())
                n = QStringLiteral("Ebene");
            std::string s = dxftext(n);
            std::string kandidat = s;
            for (int k = 2; vergeben.count(kandidat); ++k)
                kandidat = s + "_" + std::to_string(k);
            vergeben[kandidat] = 1;
            ebenennamen_.push_back(kandidat);
            return kandidat;
        };
        vergeben["0"] = 1;
        for (size_t l = 0; l < e.size() && l < 64; ++l) {
            const auto &u = e[l].unterebenen;
            // With one sub-layer or none, every slot of the row holds the layer's own name.
            if (u.size() <= 1) {
                const std::string n = eindeutig(e[l].name);
                for (size_t s = 0; s <= 64; ++s)
                    namen_[l + 1][s] = n;
            } else {
                // With several, sub-layer s sits in slot s + 1: "Wand" with "Neu" and "Alt" gives
                // "Wand-Neu" and "Wand-Alt". Slots past the last repeat it, and slot 0 takes the
                // first.
                for (size_t s = 0; s < u.size() && s < 64; ++s)
                    namen_[l + 1][s + 1] = eindeutig(e[l].name + QLatin1Char('-') + u[s].name);
                for (size_t s = u.size() + 1; s <= 64; ++s)
                    namen_[l + 1][s] = namen_[l + 1][u.size()];
                namen_[l + 1][0] = namen_[l + 1][1];
            }
        }
    }

    std::string ebene() const
    {
        // "H" 0 is the single written layer of an active-layer export.
        const size_t l = size_t(std::clamp(ebene_ == 0 ? 1 : ebene_, 1, 64));
        const size_t s = size_t(std::clamp(unterebene_, 0, 64));
        // A layer number past the file's layer list, or an empty slot, gives "0".
        if (l > d_.kopf.ebenen.size())
            return "0";
        const std::string &n = namen_[l][s];
        return n.empty() ? "0" : n;
    }

    DL_Attributes attribute() const
    {
        // Colours are held with red in the low byte, and the true colour is rebuilt with red in
        // the high byte, so 0x0000FF becomes 0xFF0000. Pen p takes the width stifte[p - 1] in mm,
        // or 0.25 outside the list. Styles 2 to 9 take their pattern, and all others CONTINUOUS.
        const int r = farbe_ & 0xFF, g = (farbe_ >> 8) & 0xFF, b = (farbe_ >> 16) & 0xFF;
        const int echt = (r << 16) | (g << 8) | b;
        double mm = 0.25;
        if (stift_ >= 1 && size_t(stift_) <= d_.kopf.stifte.size())
            mm = d_.kopf.stifte[size_t(stift_ - 1)];
        std::string typ = "CONTINUOUS";
        if (stil_ >= 2 && stil_ <= 9)
            typ = linienmuster()[size_t(stil_ - 2)].name;
        return DL_Attributes(ebene(), dxf_naechste_aci(farbe_), echt, linienstaerke(mm), typ);
    }

    // Undoes the import's mirror: with a sheet 297 high, y 10 becomes 287.
    double y(double v) const { return hoehe_ - v; }

    void polylinie(DL_Dxf &dxf, DL_WriterA &dw, const std::vector<TRwaPunkt> &p, bool geschlossen)
    {
        if (p.size() < 2)
            return;
        // attribute() is read at this moment, so it reflects every attribute record met before
        // this one.
        dxf.writePolyline(dw, DL_PolylineData(int(p.size()), 0, 0, geschlossen ? 1 : 0), attribute());
        for (const TRwaPunkt &q : p)
            dxf.writeVertex(dw, DL_VertexData(q.x, y(q.y), 0, 0));
        dxf.writePolylineEnd(dw);
    }

    void vollflaeche(DL_Dxf &dxf, DL_WriterA &dw, const std::vector<TRwaPunkt> &p)
    {
        if (p.size() < 3)
            return;
        // A solid hatch with one loop of straight edges, each point joined to the next and the
        // last to the first. Callers drop a repeated closing point, which would otherwise add an
        // edge of length zero.
        DL_HatchData h(1, true, 1.0, 0.0, "SOLID");
        dxf.writeHatch1(dw, h, attribute());
        dxf.writeHatchLoop1(dw, DL_HatchLoopData(int(p.size())));
        for (size_t i = 0; i < p.size(); ++i) {
            const TRwaPunkt a = p[i], b = p[(i + 1) % p.size()];
            dxf.writeHatchEdge(dw, DL_HatchEdgeData(a.x, y(a.y), b.x, y(b.y)));
        }
        dxf.writeHatchLoop2(dw, DL_HatchLoopData(int(p.size())));
        dxf.writeHatch2(dw, h, attribute());
    }

    void bogen(DL_Dxf &dxf, DL_WriterA &dw, const std::vector<double> &z)
    {
        // Full when the span is 360 or both angles are 0. Equal radii make a circle, or an arc
        // whose angles include the rotation.
        const double cx = z[0], cy = y(z[1]), rx = std::abs(z[2]), ry = std::abs(z[3]);
        double start = z[4], ende = z[5], drehung = z[6];
        if (!(rx > 0) || !(ry > 0))
            return;
        const bool voll = std::abs(std::abs(ende - start) - 360) < 1e-9 || (start == 0 && ende == 0);
        if (std::abs(rx - ry) < 1e-9) {
            if (voll)
                dxf.writeCircle(dw, DL_CircleData(cx, cy, 0, rx), attribute());
            else
                dxf.writeArc(dw, DL_ArcData(cx, cy, 0, rx, start + drehung, ende + drehung), attribute());
            return;
        }
        // An ellipse: the major axis along the rotation (or across it when ry is larger).
        double a = rx, b = ry, w = drehung * pi / 180, p1 = start * pi / 180, p2 = ende * pi / 180;
        // DXF takes the major axis as a vector and a ratio of at most 1. A taller ellipse
        // therefore swaps the radii, turns the axis by 90 degrees and moves the angles back by 90.
        // Radii 2 and 5 at rotation 0 give an axis of length 5 at 90 degrees and ratio 0.4. The
        // angles go out as parameters in radians.
        if (ry > rx) {
            std::swap(a, b);
            w += pi / 2;
            p1 -= pi / 2;
            p2 -= pi / 2;
        }
        if (voll) {
            p1 = 0;
            p2 = 2 * pi;
        }
        dxf.writeEllipse(dw, DL_EllipseData(cx, cy, 0, a * std::cos(w), a * std::sin(w), 0, b / a, p1, p2), attribute());
    }

    void texte(DL_Dxf &dxf, DL_WriterA &dw, const TRwaSatz &s)
    {
        // z holds the top left, the height and the angle in degrees. Lines lie 1.667 heights
        // apart, and a blank line writes nothing but keeps its place.
        const double x = s.z[0], yy = s.z[1], h = s.z[2], w = s.z[4];
        if (!(h > 0))
            return;
        const double r = w * pi / 180;
        // Lines downwards from the top-left corner, as seen.
        const double zeilenabstand = 1.667 * h;
        std::vector<QString> zeilen;
        if (s.art == 'T')
            zeilen.push_back(s.text);
        else
            for (const auto &z : s.zeilen)
                zeilen.push_back(QString(z.first).remove(QLatin1Char('\r')));
        for (size_t k = 0; k < zeilen.size(); ++k) {
            if (zeilen[k].trimmed().isEmpty())
                continue;
            const double d = zeilenabstand * double(k);
            const double px = x + std::sin(r) * d, py = y(yy) - std::cos(r) * d;
            const std::string stil = "Standard";
            // Each line is its own TEXT, left-aligned at its top (justification 0 and 3), with
            // both points at px, py and carets escaped by dxftext.
            dxf.writeText(dw, DL_TextData(px, py, 0, px, py, 0, h, 1.0, 0, 0, 3, dxftext(zeilen[k], true), stil, r), attribute());
        }
    }

    void elemente(DL_Dxf &dxf, DL_WriterA &dw)
    {
        // Attribute records change the state that the following drawing records are written with,
        // and a negative colour is ignored.
        for (const TRwaSatz &s : d_.saetze) {
            switch (s.art) {
            case 'C':
                if (s.wert >= 0)
                    farbe_ = s.wert;
                break;
            case 'P': stift_ = s.wert; break;
            case 'S': stil_ = s.wert; break;
            case 'E': unterebene_ = s.wert; break;
            case 'H': ebene_ = s.wert; break;
            case 'L': case 'R': case 'W': case 'O':
                // R, W and O records are written like lines, from their first four values.
                dxf.writeLine(dw, DL_LineData(s.z[0], y(s.z[1]), 0, s.z[2], y(s.z[3]), 0), attribute());
                break;
            case 'F': case 'A': {
                std::vector<TRwaPunkt> p = s.punkte;
                // A record 'A' with more than two points is taken as fit points and sampled by
                // dxf_splinepunkte; shorter ones go out as given.
                if (s.art == 'A' && p.size() > 2) {
                    TDxfElement e;
                    for (const TRwaPunkt &q : p)
                        e.zusatz_aendern().passpunkte.push_back({q.x, q.y});
                    p.clear();
                    for (const TDxfPunkt &q : dxf_splinepunkte(e, 16))
                        p.push_back({q.x, q.y});
                }
                polylinie(dxf, dw, p, false);
                break;
            }
            case 'f': case 'a': {
                std::vector<TRwaPunkt> p = s.punkte;
                // A repeated closing point is dropped. An area is filled when it has no fill name
                // or one starting "Alpha". It gets a closed outline when it has a border or any
                // fill name, so named patterns are written as their outline.
                if (p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y)
                    p.pop_back();
                if (s.fuellung.name.isEmpty() || s.fuellung.name.startsWith(QLatin1String("Alpha")))
                    vollflaeche(dxf, dw, p);
                if (s.fuellung.rand || !s.fuellung.name.isEmpty())
                    polylinie(dxf, dw, p, true);
                break;
            }
            case 'K': case 'k': {
                std::vector<TRwaPunkt> p;
                const auto &z = s.z;
                // First and end point, then the two inner control points.
                for (int k = 0; k <= 32; ++k) {
                    // 33 samples of the cubic Bezier; at t = 0.5 the weights are 1/8, 3/8, 3/8 and
                    // 1/8.
                    const double t = k / 32.0, u = 1 - t;
                    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                    p.push_back({a * z[0] + b * z[4] + c * z[6] + d * z[2], a * z[1] + b * z[5] + c * z[7] + d * z[3]});
                }
                // 'k' fills under the same rule as areas and draws its curve only with a border,
                // while 'K' is always the open curve.
                if (s.art == 'k' && (s.fuellung.name.isEmpty() || s.fuellung.name.startsWith(QLatin1String("Alpha"))))
                    vollflaeche(dxf, dw, p);
                if (s.art == 'K' || s.fuellung.rand)
                    polylinie(dxf, dw, p, false);
                break;
            }
            case 'B': bogen(dxf, dw, s.z); break;
            case 'b':
                // A filled ellipse goes out as its outline when it has a border or no fill name.
                if (s.fuellung.rand || s.fuellung.name.isEmpty())
                    bogen(dxf, dw, s.z);
                break;
            case 'T': case 'D': texte(dxf, dw, s); break;
            default: break;
            }
        }
    }

    const TRwaDatei &d_;
    double hoehe_ = 0;
    std::vector<std::vector<std::string>> namen_;
    std::vector<std::string> ebenennamen_;
    // The state before the first attribute record: colour 0, pen 1, style 1, layer 1, sub-layer 1.
    int32_t farbe_ = 0;
    int stift_ = 1;
    int stil_ = 1;
    int ebene_ = 1, unterebene_ = 1;
};

} // namespace

uint16_t asciizudxf(const QString &rwa, const QString &dxf)
{
    // Returns 0 when written, 1 when not read, 2 when not parsed, 4 when not converted (including
    // any exception while writing) and 5 when the DXF file was not written.
    QString fehler;
    QByteArray daten;
    if (!datei_lesen(rwa, rwa_hoechstgroesse, daten, fehler))
        return 1;
    TRwaDatei d;
    QString buchstabe;
    if (rwa_lesen(daten, false, d, buchstabe) != TRwaErgebnis::gelesen)
        return 2;
    std::string text;
    bool ok = false;
    try {
        ok = TDxfAusgabe(d).schreiben(text);
    } catch (...) {
        ok = false;
    }
    if (!ok || text.empty())
        return 4;
    return datei_sicher_schreiben(dxf, QByteArray::fromStdString(text)) ? 0 : 5;
}

// ---------------------------------------------------------------------------------------------
// Records into WMF

bool asciizuwmf(const QString &rwa, const QString &wmf)
{
    QString fehler;
    QByteArray daten;
    if (!datei_lesen(rwa, rwa_hoechstgroesse, daten, fehler))
        return false;
    TRwaDatei d;
    QString buchstabe;
    if (rwa_lesen(daten, false, d, buchstabe) != TRwaErgebnis::gelesen)
        return false;
    const double bb = d.kopf.blattbreite, bh = d.kopf.blatthoehe;
    // f is millimetres per logical unit, chosen so the longer side spans 32000 units, inside WMF's
    // 16-bit coordinates. 420 by 297 gives f = 0.013125 and 32000 by 22629 units.
    const double f = std::max(bh / 32000, bb / 32000);
    const int32_t lb = int32_t(std::lround(bb / f)), lh = int32_t(std::lround(bh / f));
    // The canvas also gets the sheet in hundredths of a millimetre.
    TMetafileCanvas c(lb, lh, int32_t(std::lround(bb * 100)), int32_t(std::lround(bh * 100)));
    c.abbildung_setzen(7, TSize{lb, lh}, TSize{int32_t(std::lround(bb * 2.8)), int32_t(std::lround(bh * 2.8))});
    // Maps millimetres to logical units, rounded to the nearest.
    auto q = [f](double x, double y) { return Point(int32_t(std::lround(x / f)), int32_t(std::lround(y / f))); };
    c.Brush.Style = bsClear;
    int32_t farbe = 0;
    for (const TRwaSatz &s : d.saetze) {
        // The pen takes the colour of the last 'C' record before each record, so a colour change
        // applies from the next record on; negative colours are ignored.
        c.Pen.Color = farbe;
        switch (s.art) {
        case 'C':
            if (s.wert >= 0)
                farbe = s.wert;
            break;
        case 'L': case 'R': case 'W': case 'O': {
            const TPoint a = q(s.z[0], s.z[1]), b = q(s.z[2], s.z[3]);
            c.MoveTo(a.x, a.y);
            c.LineTo(b.x, b.y);
            break;
        }
        case 'F': case 'A': case 'f': case 'a': {
            std::vector<TPoint> p;
            for (const TRwaPunkt &r : s.punkte)
                p.push_back(q(r.x, r.y));
            // Filled areas use a solid brush in the current colour. The brush is cleared
            // afterwards, so later shapes draw only outlines.
            if (s.art == 'f' || s.art == 'a') {
                c.Brush.Style = bsSolid;
                c.Brush.Color = farbe;
                c.Polygon(p);
                c.Brush.Style = bsClear;
            } else {
                c.Polyline(p);
            }
            break;
        }
        case 'B': case 'b': {
            // Full circles and every 'b' go out as ellipses on the bounding box. Other arcs take
            // their end points on the ellipse, with y subtracted because record y grows downwards,
            // so angles count counter-clockwise as seen.
            const double cx = s.z[0], cy = s.z[1], rx = s.z[2], ry = s.z[3];
            const TPoint a = q(cx - rx, cy - ry), b = q(cx + rx, cy + ry);
            const bool voll = std::abs(std::abs(s.z[5] - s.z[4]) - 360) < 1e-9;
            if (voll || s.art == 'b') {
                if (s.art == 'b') {
                    c.Brush.Style = bsSolid;
                    c.Brush.Color = farbe;
                }
                c.Ellipse(a.x, a.y, b.x, b.y);
                c.Brush.Style = bsClear;
            } else {
                const double w1 = s.z[4] * pi / 180, w2 = s.z[5] * pi / 180;
                const TPoint p1 = q(cx + std::cos(w1) * rx, cy - std::sin(w1) * ry);
                const TPoint p2 = q(cx + std::cos(w2) * rx, cy - std::sin(w2) * ry);
                c.Arc(a.x, a.y, b.x, b.y, p1.x, p1.y, p2.x, p2.y);
            }
            break;
        }
        case 'T': case 'D': {
            c.Font.Name = s.schrift.isEmpty() ? QStringLiteral("Arial") : s.schrift;
            // The height is negative, the record height times 1.38, in logical units. The
            // orientation is in tenths of a degree, so 30 degrees gives 300.
            c.Font.Height = -int32_t(std::lround(s.z[2] * 1.38 / f));
            c.Font.Orientation = int32_t(std::lround(s.z[4] * 10));
            c.Font.Color = farbe;
            if (s.art == 'T') {
                const TPoint p = q(s.z[0], s.z[1]);
                c.TextOut(p.x, p.y, s.text);
            } else {
                const double r = s.z[4] * pi / 180;
                // Line k of a 'D' text starts 1.667 heights further down, at right angles to the
                // text.
                for (size_t k = 0; k < s.zeilen.size(); ++k) {
                    const double d2 = 1.667 * s.z[2] * double(k);
                    const TPoint p = q(s.z[0] + std::sin(r) * d2, s.z[1] + std::cos(r) * d2);
                    c.TextOut(p.x, p.y, QString(s.zeilen[k].first).remove(QLatin1Char('\r')));
                }
            }
            break;
        }
        default: break;
        }
    }
    // The result is whether Speichern wrote the file.
    return c.Speichern(wmf);
}
