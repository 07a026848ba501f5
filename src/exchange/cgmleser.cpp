// Binary CGM (ISO 8632-3), versions 1 to 4. Each element is checked against the bytes left
// before its parameters are read; precisions are taken as the metafile declares them. VDC
// become millimetres by the metric scaling factor (abstract pictures: the longer side of the
// VDC extent is 200 mm), measured from the extent's first corner with y upwards. Polylines
// become polylines, circles and ellipses their kinds, circular arcs bulges, elliptic arcs and
// Bézier curves flattened polylines, markers lines, circles or points by their type, texts
// texts at their alignment. Closed areas with a solid interior are solid hatches; their outline
// comes as a closed polyline where the edge is visible or the area is hollow. Each picture
// after the first is a layout of its own.
#include "exchange/cadleser.h"
#include "exchange/cadsammler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Every damage message starts with the same sentence and names the reason after it.
QString kaputt(const QString &grund) { return QStringLiteral("Die CGM-Datei ist beschädigt: %1").arg(grund); }

// A point in VDC, before mm() maps it into millimetres.
struct TP {
    double x = 0, y = 0;
};

// The parameters of one element.
class TDaten {
public:
    // Reads one element's parameters from n bytes at d, which must stay valid while the object is
    // used. A read past the end clears ok_ for good, so callers can read all parameters and test
    // ok() once; a failed bits read also jumps to the end.
    TDaten(const uint8_t *d, qsizetype n) : d_(d), n_(n) {}
    bool ok() const { return ok_; }
    qsizetype rest() const { return n_ - i_; }
    // Big-endian, in whole bytes from 1 to 8; any other width counts as a failed read.
    uint64_t bits(int anzahl)
    {
        const int bytes = anzahl / 8;
        if (anzahl % 8 != 0 || bytes < 1 || bytes > 8 || rest() < bytes) {
            ok_ = false;
            i_ = n_;
            return 0;
        }
        uint64_t v = 0;
        for (int k = 0; k < bytes; ++k)
            v = (v << 8) | d_[i_++];
        return v;
    }
    int64_t ganz(int anzahl)
    {
        // Two's complement: flipping the sign bit and then subtracting it sign-extends the value.
        // Example: 16 bits 0xFFFF give 0x7FFF - 0x8000 = -1, and 0x0001 gives 1. At 64 bits the
        // cast alone does it.
        const uint64_t v = bits(anzahl);
        if (anzahl >= 64 || !ok_)
            return int64_t(v);
        const uint64_t vorzeichen = uint64_t(1) << (anzahl - 1);
        return int64_t(v ^ vorzeichen) - int64_t(vorzeichen);
    }
    uint64_t vorzeichenlos(int anzahl) { return bits(anzahl); }
    // Real in the form given: floating point (IEEE 32 or 64 bits) or fixed point (whole and fraction).
    double reell(bool fest, int ganzteil, int bruchteil)
    {
        // Fixed point is a signed whole part plus an unsigned fraction over 2^bruchteil. Example
        // at 16.16: whole -1 and fraction 0x8000 give -1 + 0.5 = -0.5.
        if (fest) {
            const double g = double(ganz(ganzteil));
            const double b = double(vorzeichenlos(bruchteil));
            return g + b / std::ldexp(1.0, bruchteil);
        }
        // Floating point 9/23 is the 32-bit format; any other floating precision is read as 64
        // bits.
        if (ganzteil == 9 && bruchteil == 23)
            return double(std::bit_cast<float>(uint32_t(bits(32))));
        return std::bit_cast<double>(bits(64));
    }
    QByteArray text()
    {
        if (rest() < 1) {
            ok_ = false;
            return {};
        }
        // The first byte is the length; 255 announces the long form that follows.
        qsizetype laenge = d_[i_++];
        QByteArray t;
        if (laenge < 255) {
            if (rest() < laenge) {
                ok_ = false;
                return {};
            }
            t = QByteArray(reinterpret_cast<const char *>(d_ + i_), laenge);
            i_ += laenge;
            return t;
        }
        // Long strings come in partitions, each with a 15-bit length and a flag for more.
        for (;;) {
            const uint64_t kopf = bits(16);
            // A failed partition header ends the text with an empty result and ok_ cleared.
            if (!ok_)
                return {};
            laenge = qsizetype(kopf & 0x7FFF);
            if (rest() < laenge) {
                ok_ = false;
                return {};
            }
            t.append(reinterpret_cast<const char *>(d_ + i_), laenge);
            i_ += laenge;
            if (!(kopf & 0x8000))
                return t;
        }
    }
    void ausrichten()
    {
        // Moves to an even offset, since the elements inside METAFILE DEFAULTS REPLACEMENT are
        // padded to even lengths, as at top level.
        if (i_ % 2 && i_ < n_)
            ++i_;
    }
    const uint8_t *jetzt() const { return d_ + i_; }
    // Clamped, so a skip beyond the data leaves the position at the end.
    void ueberspringen(qsizetype k) { i_ = std::min(n_, i_ + k); }

private:
    const uint8_t *d_;
    qsizetype n_;
    qsizetype i_ = 0;
    bool ok_ = true;
};

// The bit width of each parameter type, as the metafile declares it, starting from these defaults.
// Reals and VDC reals are either fixed point a.b or floating point, and vdc_reell chooses between
// VDC integers and VDC reals.
struct TPraezision {
    int ganz = 16, index = 16, farbe = 8, farbindex = 8, vdc_ganz = 16, name = 16;
    bool reell_fest = true;
    int reell_a = 16, reell_b = 16;
    bool vdc_fest = true;
    int vdc_a = 16, vdc_b = 16;
    bool vdc_reell = false;
};

// Parses one metafile per lesen call. The header loop splits the bytes into elements, element
// updates the precisions and the picture state, and the primitives go through the helpers into s_,
// which hands the model over.
class TCgmLeser {
public:
    bool lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler);

private:
    TPraezision p_;
    QString fehler_;
    TCadSammler s_;
    int version_ = 1;
    bool metafile_ = false, bild_ = false, ende_ = false;
    int bilder_ = 0;
    // picture state
    bool metrisch_ = false;
    double faktor_ = 1;
    // The VDC extent's two corners, set by bild_beginnen and VDC EXTENT; BEGIN PICTURE BODY
    // derives the mapping from them.
    TP vdc1_{0, 0}, vdc2_{32767, 32767};
    double mm_ = 1; // mm per VDC
    // ±1 per axis, -1 when the extent runs from a larger to a smaller coordinate, so mm() measures
    // away from the first corner.
    double sx_ = 1, sy_ = 1;
    bool direkt_ = false;
    int breitenmodus_ = 1, randmodus_ = 1;
    // Colour table by index; indices are reduced modulo its 256 entries.
    std::array<int32_t, 256> tabelle_{};
    // COLOUR VALUE EXTENT: direct colour components are scaled from min..max onto 0..255.
    int32_t farbmin_[3] = {0, 0, 0}, farbmax_[3] = {255, 255, 255};
    int32_t linienfarbe_ = 0, fuellfarbe_ = 0, randfarbe_ = 0, textfarbe_ = 0, markerfarbe_ = 0;
    double linienbreite_ = 1, randbreite_ = 1;
    int linientyp_ = 1, randtyp_ = 1;
    int innen_ = 0; // interior style: 0 hollow, 1 solid, 4 empty ...
    bool rand_ = false;
    int markermodus_ = 1, markerart_ = 3;
    double markergroesse_ = 1;
    double texthoehe_ = 0;
    int textwaagrecht_ = 0, textsenkrecht_ = 0; // text alignment as the metafile gives it
    TP textoben_{0, 1}, textlauf_{1, 0};
    TPraezision standard_p_;

    void bild_beginnen();
    bool element(int klasse, int id, TDaten &d, int tiefe);
    double reell(TDaten &d) { return d.reell(p_.reell_fest, p_.reell_a, p_.reell_b); }
    // VDC are read as integers or as reals, by the VDC type.
    double vdc(TDaten &d) { return p_.vdc_reell ? d.reell(p_.vdc_fest, p_.vdc_a, p_.vdc_b) : double(d.ganz(p_.vdc_ganz)); }
    TP punkt(TDaten &d)
    {
        // x is read before y, in file order.
        const double x = vdc(d);
        return {x, vdc(d)};
    }
    // Bytes of one VDC point. Examples: 16-bit integers give 4, fixed point 32.32 gives 16,
    // floating point 9/23 gives 8.
    int punktbytes() const { return 2 * (p_.vdc_reell ? (p_.vdc_fest ? (p_.vdc_a + p_.vdc_b) / 8 : (p_.vdc_a == 9 ? 4 : 8)) : p_.vdc_ganz / 8); }
    int32_t farbe(TDaten &d);
    int32_t direktfarbe(TDaten &d);
    // VDC become millimetres from the first corner. Example: an abstract extent
    // (0,0)–(32767,32767) has mm_ = 200/32767, so (32767, 0) maps to (200, 0).
    TDxfPunkt mm(TP p) const { return {(p.x - vdc1_.x) * sx_ * mm_, (p.y - vdc1_.y) * sy_ * mm_}; }
    double breite_mm(double w, int modus) const;
    TDxfAttribute attribute(int32_t farbe, double breite, int typ);
    void linienzug(std::vector<TDxfPunkt> &&punkte, std::vector<double> &&woelbungen, bool zu, int32_t farbe,
                   double breite, int typ);
    void flaeche(std::vector<std::vector<TDxfPunkt>> ringe);
    void bogen(std::vector<TDxfPunkt> &punkte, std::vector<double> &woelbungen, TP mitte, double r, double a0,
               double spanne);
    void text(TP p, const QByteArray &roh);
    void bogen_ausgeben(std::vector<TDxfPunkt> &&punkte, std::vector<double> &&woelbungen, int64_t art, TDxfPunkt mitte);
    void flaeche_mit_rand(TDxfElement &&e);
    bool voll() const { return innen_ == 1 || innen_ == 2 || innen_ == 3; }
    // An outline is drawn by a visible edge, or in the fill colour round a hollow area.
    bool umriss() const { return rand_ || innen_ == 0; }
    double markergroesse_mm() const;
    void marker(TDxfPunkt p);
};

double TCgmLeser::markergroesse_mm() const
{
    // Scaled sizes are of a nominal size of 1/100 of the VDC extent's longer side.
    const double ausdehnung = std::max(std::abs(vdc2_.x - vdc1_.x), std::abs(vdc2_.y - vdc1_.y));
    // The modes are 0, absolute in VDC; 2, a fraction of the extent's longer side; 3, millimetres;
    // anything else, scaled. Example, scaled: size 1 on an extent of 32767 gives 327.67 VDC, then
    // times mm_.
    switch (markermodus_) {
    case 0: return std::abs(markergroesse_) * mm_;
    case 2: return std::abs(markergroesse_) * ausdehnung * mm_;
    case 3: return std::abs(markergroesse_);
    default: return std::abs(markergroesse_) * ausdehnung / 100 * mm_;
    }
}

// A marker of the current type and size about p: 1 dot, 2 plus, 3 asterisk, 4 circle, 5 cross.
void TCgmLeser::marker(TDxfPunkt p)
{
    // Markers have width 0 and a solid line; each && chain below stops at the first line the
    // collector refuses.
    const TDxfAttribute a = attribute(markerfarbe_, 0, 1);
    const double r = markergroesse_mm() / 2;
    auto linie = [&](double dx, double dy) {
        TDxfElement e;
        e.art = TDxfArt::linie;
        e.attribute = a;
        e.punkte = {{p.x - dx, p.y - dy}, {p.x + dx, p.y + dy}};
        return s_.hinzufuegen(std::move(e));
    };
    // The asterisk's diagonal arms reach distance r, so each offset is r/√2.
    const double d = r / std::sqrt(2.0);
    switch (markerart_) {
    case 2:
        linie(r, 0) && linie(0, r);
        return;
    case 3:
        linie(r, 0) && linie(0, r) && linie(d, d) && linie(d, -d);
        return;
    case 4: {
        TDxfElement e;
        e.art = TDxfArt::kreis;
        e.attribute = a;
        e.mitte = p;
        e.radius = r;
        s_.hinzufuegen(std::move(e));
        return;
    }
    case 5:
        linie(r, r) && linie(r, -r);
        return;
    // Type 1 and every type not listed above become a point.
    default: {
        TDxfElement e;
        e.art = TDxfArt::punkt;
        e.attribute = a;
        e.punkte = {p};
        s_.hinzufuegen(std::move(e));
        return;
    }
    }
}

double TCgmLeser::breite_mm(double w, int modus) const
{
    // Example: a scaled width of 2 gives 0.5 mm; mode 2 measures against the extent's diagonal.
    switch (modus) {
    case 0: return std::abs(w) * mm_;             // absolute: VDC
    case 2: return std::abs(w) * std::hypot(vdc2_.x - vdc1_.x, vdc2_.y - vdc1_.y) * mm_; // fraction of the extent
    case 3: return std::abs(w);                    // millimetres
    default: return std::abs(w) * 0.25;            // scaled: of a nominal 0.25 mm
    }
}

int32_t TCgmLeser::direktfarbe(TDaten &d)
{
    int32_t c = 0;
    for (int k = 0; k < 3; ++k) {
        const double v = double(d.vorzeichenlos(p_.farbe));
        const double spanne = double(farbmax_[k] - farbmin_[k]);
        // Each component is mapped from the colour value extent onto 0..255 and clamped; an extent
        // with max ≤ min takes the value as it is. Example, extent 0..65535: 32768 gives 127.5,
        // rounded to 128.
        const double w = spanne > 0 ? (v - farbmin_[k]) / spanne * 255 : v;
        // Components go in as red, green and blue, giving 0xRRGGBB.
        c = (c << 8) | int32_t(std::clamp(std::lround(w), 0L, 255L));
    }
    return c;
}

int32_t TCgmLeser::farbe(TDaten &d)
{
    if (direkt_)
        return direktfarbe(d);
    const uint64_t i = d.vorzeichenlos(p_.farbindex);
    // Index mode: the index is reduced modulo 256, so 300 reads entry 44.
    return tabelle_[size_t(i % tabelle_.size())];
}

void TCgmLeser::bild_beginnen()
{
    // Back to the defaults at each BEGIN PICTURE; the precisions, the colour table and the picture
    // count carry over. The default extent depends on whether VDC are integers or reals.
    metrisch_ = false;
    faktor_ = 1;
    vdc1_ = {0, 0};
    vdc2_ = p_.vdc_reell ? TP{1, 1} : TP{32767, 32767};
    direkt_ = false;
    breitenmodus_ = randmodus_ = 1;
    linienfarbe_ = fuellfarbe_ = randfarbe_ = textfarbe_ = markerfarbe_ = 0;
    linienbreite_ = randbreite_ = 1;
    linientyp_ = randtyp_ = 1;
    innen_ = 0;
    rand_ = false;
    markermodus_ = 1;
    markerart_ = 3;
    markergroesse_ = 1;
    texthoehe_ = 0;
    textwaagrecht_ = textsenkrecht_ = 0;
    textoben_ = {0, 1};
    textlauf_ = {1, 0};
}

TDxfAttribute TCgmLeser::attribute(int32_t farbe, double breite, int typ)
{
    TDxfAttribute a;
    cad_farbe_setzen(a, farbe);
    // Line weight in hundredths of a millimetre, the width clamped to 0..100 mm first; 0.35 mm
    // gives 35.
    a.linienstaerke = int(std::lround(std::clamp(breite, 0.0, 100.0) * 100));
    // Types 2 to 5 get a named dash pattern, which hinzufuegen puts into the table; 1 and any
    // other type stay without a name.
    switch (typ) {
    case 2: a.linientyp = QStringLiteral("DASHED"); break;
    case 3: a.linientyp = QStringLiteral("DOT"); break;
    case 4: a.linientyp = QStringLiteral("DASHDOT"); break;
    case 5: a.linientyp = QStringLiteral("DIVIDE"); break;
    default: break;
    }
    return a;
}

void TCgmLeser::linienzug(std::vector<TDxfPunkt> &&punkte, std::vector<double> &&woelbungen, bool zu, int32_t farbe,
                          double breite, int typ)
{
    // An empty list adds nothing; a single point becomes a point element.
    if (punkte.empty())
        return;
    TDxfElement e;
    e.attribute = attribute(farbe, breite, typ);
    if (punkte.size() == 1) {
        e.art = TDxfArt::punkt;
    } else {
        e.art = TDxfArt::polylinie;
        e.geschlossen = zu;
        // Bulges are kept only when one is non-zero, and are then padded with zeros to one per
        // point.
        if (std::any_of(woelbungen.begin(), woelbungen.end(), [](double w) { return w != 0; })) {
            woelbungen.resize(punkte.size(), 0);
            e.woelbungen = std::move(woelbungen);
        }
    }
    e.punkte = std::move(punkte);
    s_.hinzufuegen(std::move(e));
}

// A closed area by the interior style: solid fills a hatch; a visible edge, or the outline of a
// hollow area, as closed polylines.
void TCgmLeser::flaeche(std::vector<std::vector<TDxfPunkt>> ringe)
{
    // Interior styles 1, 2 and 3 are all filled solid in the fill colour.
    if (voll()) {
        TDxfElement e = cad_vollflaeche(attribute(fuellfarbe_, 0, 1));
        TDxfZusatz &x = e.zusatz_aendern();
        for (const auto &r : ringe) {
            // A ring given back to its start closes by itself, as a DXF hatch's loop does.
            const size_t n = r.size() > 1 && r.front() == r.back() ? r.size() - 1 : r.size();
            // Rings with fewer than three points after that are left out of the fill.
            if (n < 3)
                continue;
            e.punkte.insert(e.punkte.end(), r.begin(), r.begin() + qsizetype(n));
            x.schleifen.push_back(int(n));
        }
        // A fill with no ring left is not added; if the collector refuses it, the outlines are not
        // tried either.
        if (!x.schleifen.empty() && !s_.hinzufuegen(std::move(e)))
            return;
    }
    if (!umriss())
        return;
    // With a visible edge the rings take the edge colour, width and type; otherwise they take the
    // current line colour at width 0, solid. Each ring is moved into a closed polyline.
    for (auto &r : ringe) {
        if (rand_)
            linienzug(std::move(r), {}, true, randfarbe_, breite_mm(randbreite_, randmodus_), randtyp_);
        else
            linienzug(std::move(r), {}, true, linienfarbe_, 0, 1);
    }
}

// Appends a circular arc (VDC centre and radius, start angle and signed sweep in VDC) as bulges
// of at most 90 degrees; the mapping into mm may mirror, which turns the bulges' sign.
void TCgmLeser::bogen(std::vector<TDxfPunkt> &punkte, std::vector<double> &woelbungen, TP mitte, double r, double a0,
                      double spanne)
{
    // Parts of at most 90°; the small slack keeps an exact quarter turn as one part. Example: a
    // sweep of 3π/2 gives 3 parts, each with bulge tan(π/8) ≈ 0.414.
    const int teile = std::max(1, int(std::ceil(std::abs(spanne) / (pi / 2) - 1e-9)));
    // A mapping that mirrors one axis (sinn = -1) reverses the turning direction, so the bulges'
    // sign is turned with it.
    const double sinn = sx_ * sy_;
    // The start point is added only to an empty list, so a further arc can continue one already
    // begun.
    if (punkte.empty()) {
        punkte.push_back(mm({mitte.x + r * std::cos(a0), mitte.y + r * std::sin(a0)}));
        woelbungen.push_back(0);
    }
    for (int k = 1; k <= teile; ++k) {
        const double a = a0 + spanne * k / teile;
        // The bulge belongs to the segment ending at the point pushed next, so it goes onto the
        // previous last entry, and the new point starts with 0.
        woelbungen.back() = sinn * std::tan(spanne / teile / 4);
        punkte.push_back(mm({mitte.x + r * std::cos(a), mitte.y + r * std::sin(a)}));
        woelbungen.push_back(0);
    }
}

// A circle or ellipse: filled by the interior style, its outline by the edge or the fill colour.
void TCgmLeser::flaeche_mit_rand(TDxfElement &&e)
{
    // The fill goes first; if the collector refuses it, the outline is not tried.
    if (voll() && !s_.hinzufuegen(cad_vollellipse(e, attribute(fuellfarbe_, 0, 1))))
        return;
    if (!umriss())
        return;
    // The outline keeps the circle or ellipse kind, with the edge attributes or, without a visible
    // edge, the line colour at width 0.
    e.attribute = rand_ ? attribute(randfarbe_, breite_mm(randbreite_, randmodus_), randtyp_) : attribute(linienfarbe_, 0, 1);
    s_.hinzufuegen(std::move(e));
}

// An arc open (art < 0) with the line attributes, or closed as a pie (0, through the centre) or
// by its chord (1) with the edge attributes.
void TCgmLeser::bogen_ausgeben(std::vector<TDxfPunkt> &&punkte, std::vector<double> &&woelbungen, int64_t art,
                               TDxfPunkt mitte)
{
    // Open arcs use the line attributes and are never filled.
    if (art < 0) {
        linienzug(std::move(punkte), std::move(woelbungen), false, linienfarbe_, breite_mm(linienbreite_, breitenmodus_),
                  linientyp_);
        return;
    }
    // A pie runs from the arc's end to the centre and, being closed, back to the start; the
    // padding keeps one bulge per point. A chord close adds nothing, because the closing segment
    // is the chord.
    if (art == 0) {
        woelbungen.resize(punkte.size(), 0);
        punkte.push_back(mitte);
        woelbungen.push_back(0);
    }
    // A single point cannot be closed into an area or an outline.
    if (punkte.size() < 2)
        return;
    if (voll()) {
        // The fill's loop with the bulges resolved into chords.
        TDxfElement zu;
        zu.art = TDxfArt::polylinie;
        zu.geschlossen = true;
        zu.punkte = punkte;
        zu.woelbungen = woelbungen;
        zu.woelbungen.resize(punkte.size(), 0);
        std::vector<TDxfPunkt> ring = dxf_polylinienpunkte(zu, cad_sehne);
        // If the flattened ring ends on its first point, that copy is dropped.
        if (ring.size() > 1 && ring.front() == ring.back())
            ring.pop_back();
        if (ring.size() >= 3) {
            TDxfElement f = cad_vollflaeche(attribute(fuellfarbe_, 0, 1));
            f.punkte = ring;
            f.zusatz_aendern().schleifen = {int(ring.size())};
            if (!s_.hinzufuegen(std::move(f)))
                return;
        }
    }
    // The outline is the closed polyline with its bulges, in the edge attributes when the edge is
    // visible.
    if (umriss())
        linienzug(std::move(punkte), std::move(woelbungen), true, rand_ ? randfarbe_ : linienfarbe_,
                  rand_ ? breite_mm(randbreite_, randmodus_) : 0, rand_ ? randtyp_ : 1);
}

void TCgmLeser::text(TP p, const QByteArray &roh)
{
    // The text is taken as Latin-1 with whitespace runs collapsed; a text blank after that adds
    // nothing.
    const QString t = QString::fromLatin1(roh).simplified();
    if (t.isEmpty())
        return;
    TDxfElement e;
    e.art = TDxfArt::text;
    e.attribute = attribute(textfarbe_, 0, 1);
    TDxfZusatz &x = e.zusatz_aendern();
    x.text = t;
    // The character height is a VDC distance, scaled by mm_.
    x.hoehe = std::abs(texthoehe_) * mm_;
    // The baseline angle comes from the character base vector with the mirror signs, so a mirrored
    // mapping turns the text as it turns the points.
    const double w = std::atan2(textlauf_.y * sy_, textlauf_.x * sx_);
    x.winkel = w * 180 / pi;
    // The point is where the alignment puts it; the insertion point at the start of the baseline
    // is estimated from a character width of 0.8 heights. Normal and continuous alignment read
    // as left and baseline.
    const TDxfPunkt q = mm(p);
    // Horizontal 2 and 3 become 1 and 2, shifting by half or all of the estimated width. Vertical
    // 1 and 2 become 3 (down one height), 3 becomes 2 (half a height), 5 becomes 1 (baseline a
    // quarter height up), and the others stay 0. Example: "AB", height 5 mm, horizontal run,
    // values 2 and 1: width 8, insertion point q + (-4, -5).
    x.hausrichtung = textwaagrecht_ == 2 ? 1 : textwaagrecht_ == 3 ? 2 : 0;
    x.vausrichtung = textsenkrecht_ == 1 || textsenkrecht_ == 2 ? 3 : textsenkrecht_ == 3 ? 2 : textsenkrecht_ == 5 ? 1 : 0;
    const double breite = 0.8 * x.hoehe * double(t.size());
    const double vor = x.hausrichtung == 1 ? -breite / 2 : x.hausrichtung == 2 ? -breite : 0;
    const double hoch = x.vausrichtung == 3 ? -x.hoehe : x.vausrichtung == 2 ? -x.hoehe / 2 : x.vausrichtung == 1 ? 0.25 * x.hoehe : 0;
    // The offsets are turned by the baseline angle before they are added to q.
    e.mitte = {q.x + vor * std::cos(w) - hoch * std::sin(w), q.y + vor * std::sin(w) + hoch * std::cos(w)};
    // The alignment point is set only when the alignment is not left and baseline.
    if (x.hausrichtung != 0 || x.vausrichtung != 0)
        x.ausrichtpunkt = q;
    s_.hinzufuegen(std::move(e));
}

bool TCgmLeser::element(int klasse, int id, TDaten &d, int tiefe)
{
    auto falsch = [&](const QString &grund) {
        fehler_ = kaputt(grund);
        return false;
    };
    // One key per element: class times 1000 plus id, so class 4 id 12 (CIRCLE) is 4012;
    // delimiters, class 0, are their id alone.
    const int k = klasse * 1000 + id;
    if (!bild_ && klasse == 4)
        return true; // primitives count inside a picture only
    switch (k) {
    // --- delimiters ---
    case 1: // BEGIN METAFILE
        metafile_ = true;
        break;
    case 2: // END METAFILE
        // The header loop stops after this element; bytes after it are not read.
        ende_ = true;
        break;
    case 3: // BEGIN PICTURE
        // Each picture after the first starts a new page, but only when the current page holds
        // something, so empty pictures leave no pages behind.
        if (bilder_++ > 0 && !s_.seite_leer())
            s_.seite_beginnen();
        bild_beginnen();
        bild_ = true;
        break;
    case 4: // BEGIN PICTURE BODY
    {
        // The mapping of the picture: VDC extent, orientation, mm per VDC.
        const double bx = vdc2_.x - vdc1_.x, by = vdc2_.y - vdc1_.y;
        sx_ = bx < 0 ? -1 : 1;
        sy_ = by < 0 ? -1 : 1;
        const double gross = std::max(std::abs(bx), std::abs(by));
        // Metric mode takes the scale factor as mm per VDC; abstract mode, or a factor ≤ 0, fits
        // the longer side to 200 mm, e.g. 200/32767 for an extent of 32767. A non-finite result
        // falls back to 1.
        mm_ = metrisch_ && faktor_ > 0 ? faktor_ : (gross > 0 ? 200 / gross : 1);
        if (!std::isfinite(mm_) || mm_ <= 0)
            mm_ = 1;
        // The extent's corners become the paper.
        s_.papier(mm(vdc1_), mm(vdc2_));
        break;
    }
    case 5: // END PICTURE
        bild_ = false;
        break;
    // --- metafile descriptor ---
    case 1001: {
        // A version outside 1 to 4 stops the read with a message of its own; a missing value is
        // caught by the check after the switch.
        version_ = int(d.ganz(p_.ganz));
        if (d.ok() && (version_ < 1 || version_ > 4)) {
            fehler_ = QStringLiteral("CGM-Dateien der Version %1 werden nicht gelesen (nur 1 bis 4).").arg(version_);
            return false;
        }
        break;
    }
    // VDC TYPE: 1 means real VDC, anything else integers.
    case 1003: p_.vdc_reell = d.ganz(16) == 1; break;
    case 1004: {
        const int b = int(d.ganz(p_.ganz));
        if (d.ok() && b != 8 && b != 16 && b != 24 && b != 32)
            return falsch(QStringLiteral("unbekannte Ganzzahlgenauigkeit %1.").arg(b));
        p_.ganz = b;
        break;
    }
    case 1005:
    case 3002: {
        const bool fest = d.ganz(16) == 1;
        const int a = int(d.ganz(p_.ganz)), b = int(d.ganz(p_.ganz));
        // Fixed point 16.16 and 32.32 and floating point 9/23 and 12/52 are accepted; 1005 sets
        // the real precision, 3002 the VDC real precision.
        const bool gueltig = fest ? ((a == 16 && b == 16) || (a == 32 && b == 32)) : ((a == 9 && b == 23) || (a == 12 && b == 52));
        if (d.ok() && !gueltig)
            return falsch(QStringLiteral("unbekannte Genauigkeit reeller Zahlen."));
        if (k == 1005) {
            p_.reell_fest = fest;
            p_.reell_a = a;
            p_.reell_b = b;
        } else {
            p_.vdc_fest = fest;
            p_.vdc_a = a;
            p_.vdc_b = b;
        }
        break;
    }
    case 1006:
    case 1007:
    case 1008:
    case 1016:
    case 3001: {
        // Each of these codes sets one width, chosen by the conditional expression below; each
        // must be 8, 16, 24 or 32 bits.
        const int b = int(d.ganz(p_.ganz));
        const bool farbe = k == 1007 || k == 1008;
        if (d.ok() && !(b == 8 || b == 16 || b == 24 || b == 32) && !(farbe && b == 32))
            return falsch(QStringLiteral("unbekannte Genauigkeit %1.").arg(b));
        (k == 1006 ? p_.index : k == 1007 ? p_.farbe : k == 1008 ? p_.farbindex : k == 1016 ? p_.name : p_.vdc_ganz) = b;
        break;
    }
    case 1010: // COLOUR VALUE EXTENT
        // Three minimum components, then three maximum components, each at colour precision.
        for (int j = 0; j < 3; ++j)
            farbmin_[j] = int32_t(d.vorzeichenlos(p_.farbe));
        for (int j = 0; j < 3; ++j)
            farbmax_[j] = int32_t(d.vorzeichenlos(p_.farbe));
        break;
    case 1012: { // METAFILE DEFAULTS REPLACEMENT: elements within
        // Only one level: an element inside the defaults cannot hold defaults itself.
        if (tiefe > 0)
            return falsch(QStringLiteral("verschachtelte Vorgaben."));
        while (d.rest() >= 2 && fehler_.isEmpty()) {
            const uint64_t kopf = d.bits(16);
            // The same header as at top level: class in the top 4 bits, id in the next 7, length
            // in the low 5, where 31 means a 15-bit length follows.
            qsizetype laenge = qsizetype(kopf & 31);
            if (laenge == 31)
                laenge = qsizetype(d.bits(16) & 0x7FFF);
            if (d.rest() < laenge)
                return falsch(QStringLiteral("eine Vorgabe ist länger als ihr Element."));
            // The inner element reads from its own view of laenge bytes, so it cannot read beyond
            // its length.
            TDaten innen(d.jetzt(), laenge);
            if (!element(int(kopf >> 12), int((kopf >> 5) & 127), innen, tiefe + 1))
                return false;
            // Past the inner parameters and their padding to an even offset.
            d.ueberspringen(laenge);
            d.ausrichten();
        }
        standard_p_ = p_;
        break;
    }
    // --- picture descriptor ---
    case 2001:
        metrisch_ = d.ganz(16) == 1;
        // The factor is a floating point number whatever the real precision: of its size when
        // that is floating, else of 32 bits.
        faktor_ = p_.reell_fest ? d.reell(false, 9, 23) : reell(d);
        if (!d.ok()) {
            // Some writers leave the factor out of abstract mode.
            return metrisch_ ? falsch(QStringLiteral("der Maßstab fehlt.")) : true;
        }
        break;
    case 2002: direkt_ = d.ganz(16) == 1; break;
    case 2003: breitenmodus_ = int(d.ganz(16)); break;
    case 2004: markermodus_ = int(d.ganz(16)); break;
    case 2005: randmodus_ = int(d.ganz(16)); break;
    case 2006:
        // VDC EXTENT: first corner, then second; their order sets the orientation taken at BEGIN
        // PICTURE BODY.
        vdc1_ = punkt(d);
        vdc2_ = punkt(d);
        break;
    // --- control ---
    case 3004: // transparency and the like: nothing to keep
        break;
    // --- primitives ---
    case 4001:
    case 4002:
    case 4003:
    case 4007: {
        const int n = punktbytes();
        // As many whole points as the bytes hold; a shorter tail is ignored.
        const qsizetype anzahl = d.rest() / n;
        std::vector<TDxfPunkt> punkte;
        punkte.reserve(size_t(anzahl));
        for (qsizetype j = 0; j < anzahl; ++j)
            punkte.push_back(mm(punkt(d)));
        if (k == 4001) {
            // POLYLINE becomes one polyline, or a point when it has a single vertex.
            linienzug(std::move(punkte), {}, false, linienfarbe_, breite_mm(linienbreite_, breitenmodus_), linientyp_);
        } else if (k == 4002) {
            // DISJOINT POLYLINE: points are paired into lines, an odd last point is dropped, and
            // the loop stops once the collector refuses.
            for (size_t j = 0; j + 1 < punkte.size(); j += 2) {
                TDxfElement e;
                e.art = TDxfArt::linie;
                e.attribute = attribute(linienfarbe_, breite_mm(linienbreite_, breitenmodus_), linientyp_);
                e.punkte = {punkte[j], punkte[j + 1]};
                if (!s_.hinzufuegen(std::move(e)))
                    break;
            }
        } else if (k == 4003) {
            for (const TDxfPunkt &q : punkte) {
                // POLYMARKER: one marker per point, until the collector is full.
                if (s_.voll())
                    break;
                marker(q);
            }
        } else {
            // POLYGON: one ring, filled and outlined by the interior style.
            flaeche({std::move(punkte)});
        }
        break;
    }
    case 4004:
    case 4005: { // TEXT, RESTRICTED TEXT (whose box is left aside)
        // The restricted text's two box extents are read and dropped.
        if (k == 4005) {
            vdc(d);
            vdc(d);
        }
        const TP p = punkt(d);
        // The 16-bit flag after the point is read and not used.
        d.ganz(16);
        const QByteArray t = d.text();
        if (!d.ok())
            return falsch(QStringLiteral("ein Text ist unvollständig."));
        text(p, t);
        // Returns at once; the ok() check has already been made for the text.
        return true;
    }
    case 4008: { // POLYGON SET: a closing flag ends each ring
        // Each vertex is followed by a 16-bit edge flag; 2 or more closes the current ring and
        // starts a new one. A trailing empty ring is skipped by flaeche and linienzug.
        const int n = punktbytes() + 2;
        std::vector<std::vector<TDxfPunkt>> ringe(1);
        while (d.rest() >= n) {
            ringe.back().push_back(mm(punkt(d)));
            const int64_t flagge = d.ganz(16);
            if (flagge >= 2)
                ringe.emplace_back();
        }
        flaeche(std::move(ringe));
        break;
    }
    case 4011: { // RECTANGLE
        const TP a = punkt(d), b = punkt(d);
        // The two opposite corners give the four corners in order.
        if (d.ok())
            flaeche({{mm(a), mm({b.x, a.y}), mm(b), mm({a.x, b.y})}});
        break;
    }
    case 4012: { // CIRCLE
        const TP m = punkt(d);
        const double r = std::abs(vdc(d));
        // A zero radius draws nothing.
        if (!d.ok() || r == 0)
            break;
        TDxfElement e;
        e.art = TDxfArt::kreis;
        e.mitte = mm(m);
        e.radius = r * mm_;
        flaeche_mit_rand(std::move(e));
        break;
    }
    case 4013:
    case 4014: { // CIRCULAR ARC 3 POINT (CLOSE)
        const TP a = punkt(d), b = punkt(d), c = punkt(d);
        // The close type is read only for the CLOSE variant; -1 marks an open arc.
        const int64_t art = k == 4014 ? d.ganz(16) : -1;
        if (!d.ok())
            break;
        std::vector<TDxfPunkt> punkte;
        std::vector<double> woelbungen;
        TDxfPunkt m;
        double spanne;
        // Centre and sweep are found in VDC, and bogen maps the points into mm.
        if (cad_dreipunktbogen({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, m, spanne)) {
            bogen(punkte, woelbungen, {m.x, m.y}, std::hypot(a.x - m.x, a.y - m.y), std::atan2(a.y - m.y, a.x - m.x), spanne);
        } else {
            // Collinear points become a straight segment from a to c; with the centre set to a, a
            // pie close just runs back to a.
            punkte = {mm(a), mm(c)};
            woelbungen = {0, 0};
            m = {a.x, a.y};
        }
        bogen_ausgeben(std::move(punkte), std::move(woelbungen), art, mm({m.x, m.y}));
        break;
    }
    case 4015:
    case 4016:
    case 4020: { // CIRCULAR ARC CENTRE (CLOSE, REVERSED)
        const TP m = punkt(d);
        const double dxs = vdc(d), dys = vdc(d), dxe = vdc(d), dye = vdc(d);
        const double r = std::abs(vdc(d));
        const int64_t art = k == 4016 ? d.ganz(16) : -1;
        if (!d.ok() || r == 0)
            break;
        // The sweep runs from the start ray to the end ray: counter-clockwise in (0, 2π] for 4015
        // and 4016, clockwise in [-2π, 0) for the reversed 4020, equal rays giving a full turn.
        // Example: rays at 0 and -π/2 give 3π/2, or -π/2 reversed.
        const double a0 = std::atan2(dys, dxs);
        double spanne = std::atan2(dye, dxe) - a0;
        if (k == 4020) {
            while (spanne >= 0)
                spanne -= 2 * pi;
        } else {
            while (spanne <= 0)
                spanne += 2 * pi;
        }
        std::vector<TDxfPunkt> punkte;
        std::vector<double> woelbungen;
        bogen(punkte, woelbungen, m, r, a0, spanne);
        bogen_ausgeben(std::move(punkte), std::move(woelbungen), art, mm(m));
        break;
    }
    case 4017: { // ELLIPSE by two conjugate diameter end points
        const TP m = punkt(d), p1 = punkt(d), p2 = punkt(d);
        if (!d.ok())
            break;
        const TDxfPunkt c = mm(m), u = mm(p1), v = mm(p2);
        flaeche_mit_rand(cad_ellipse(c, {u.x - c.x, u.y - c.y}, {v.x - c.x, v.y - c.y}));
        break;
    }
    case 4018:
    case 4019: { // ELLIPTICAL ARC (CLOSE): from the start ray to the end ray, cdp1 towards cdp2
        const TP m = punkt(d), p1 = punkt(d), p2 = punkt(d);
        const double dxs = vdc(d), dys = vdc(d), dxe = vdc(d), dye = vdc(d);
        const int64_t art = k == 4019 ? d.ganz(16) : -1;
        if (!d.ok())
            break;
        const TP u{p1.x - m.x, p1.y - m.y}, v{p2.x - m.x, p2.y - m.y};
        const double det = u.x * v.y - u.y * v.x;
        // Collinear conjugate diameters give no ellipse, and nothing is drawn.
        if (det == 0)
            break;
        // A ray's parameter: its direction in the (u, v) frame.
        auto parameter = [&](double dx, double dy) {
            // A ray direction is written as α u + β v by the inverse of the (u, v) matrix; its
            // parameter t = atan2(β, α) puts m + u cos t + v sin t on that ray.
            return std::atan2((u.x * dy - u.y * dx) / det, (dx * v.y - dy * v.x) / det);
        };
        const double t0 = parameter(dxs, dys);
        double spanne = parameter(dxe, dye) - t0;
        // The sweep runs from the start ray to the end ray in the direction from the first
        // diameter towards the second, within (0, 2π].
        while (spanne <= 0)
            spanne += 2 * pi;
        // The longer semi-diameter in mm serves as the radius for the step count.
        const double laenge = std::max(std::hypot(u.x, u.y), std::hypot(v.x, v.y)) * mm_;
        const int n = cad_bogenschritte(laenge, spanne);
        std::vector<TDxfPunkt> punkte;
        for (int j = 0; j <= n; ++j) {
            const double t = t0 + spanne * j / n;
            punkte.push_back(mm({m.x + u.x * std::cos(t) + v.x * std::sin(t), m.y + u.y * std::cos(t) + v.y * std::sin(t)}));
        }
        // No bulges: the flattened points are joined by straight segments.
        bogen_ausgeben(std::move(punkte), {}, art, mm(m));
        break;
    }
    case 4026: { // POLYBEZIER: 1 separate curves of four points, 2 continued curves of three more
        // The continuity indicator, read at index precision: 1 means separate curves, anything
        // else continued ones.
        const int64_t folge = d.ganz(p_.index);
        const int n = punktbytes();
        std::vector<TP> q;
        while (d.rest() >= n)
            q.push_back(punkt(d));
        std::vector<TDxfPunkt> punkte;
        auto kurve = [&](TP a, TP b, TP c, TP e) {
            // The larger second difference of the control points, in mm, bounds how far the curve
            // strays from its chords: 0.75·m2/n² ≤ cad_sehne gives n. Example: m2 = 1 mm gives
            // ceil(√75) = 9 steps.
            const double m2 = std::max(std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y),
                                       std::hypot(b.x - 2 * c.x + e.x, b.y - 2 * c.y + e.y)) * mm_;
            const int schritte = int(std::clamp(std::ceil(std::sqrt(0.75 * m2 / cad_sehne)), 1.0, double(cad_hoechstschritte)));
            // The first curve adds its start point; later curves continue from where the list
            // ends.
            if (punkte.empty())
                punkte.push_back(mm(a));
            for (int j = 1; j <= schritte; ++j) {
                const double t = double(j) / schritte, s = 1 - t;
                const double k0 = s * s * s, k1 = 3 * s * s * t, k2 = 3 * s * t * t, k3 = t * t * t;
                punkte.push_back(mm({k0 * a.x + k1 * b.x + k2 * c.x + k3 * e.x, k0 * a.y + k1 * b.y + k2 * c.y + k3 * e.y}));
            }
        };
        // Separate curves each become a polyline of their own; continued curves share end points
        // and form one polyline. Leftover points that make no whole curve are ignored.
        if (folge == 1) {
            for (size_t j = 0; j + 3 < q.size(); j += 4) {
                kurve(q[j], q[j + 1], q[j + 2], q[j + 3]);
                linienzug(std::move(punkte), {}, false, linienfarbe_, breite_mm(linienbreite_, breitenmodus_), linientyp_);
                punkte.clear();
            }
        } else {
            for (size_t j = 0; j + 3 < q.size(); j += 3)
                kurve(q[j], q[j + 1], q[j + 2], q[j + 3]);
            linienzug(std::move(punkte), {}, false, linienfarbe_, breite_mm(linienbreite_, breitenmodus_), linientyp_);
        }
        break;
    }
    // --- attributes ---
    case 5002: linientyp_ = int(d.ganz(p_.index)); break;
    // Widths are VDC in absolute mode and reals otherwise, by the mode set before them.
    case 5003: linienbreite_ = breitenmodus_ == 0 ? vdc(d) : reell(d); break;
    case 5004: linienfarbe_ = farbe(d); break;
    // Marker and edge types are clamped to ±1000 before narrowing to int.
    case 5006: markerart_ = int(std::clamp<int64_t>(d.ganz(p_.index), -1000, 1000)); break;
    case 5007: markergroesse_ = markermodus_ == 0 ? vdc(d) : reell(d); break;
    case 5008: markerfarbe_ = farbe(d); break;
    case 5014: textfarbe_ = farbe(d); break;
    case 5015: texthoehe_ = vdc(d); break;
    case 5016:
        textoben_ = punkt(d);
        textlauf_ = punkt(d);
        break;
    case 5018: // TEXT ALIGNMENT; the continuous values are left aside
        textwaagrecht_ = int(d.ganz(16));
        textsenkrecht_ = int(d.ganz(16));
        break;
    case 5022: innen_ = int(d.ganz(16)); break;
    case 5023: fuellfarbe_ = farbe(d); break;
    case 5027: randtyp_ = int(std::clamp<int64_t>(d.ganz(p_.index), -1000, 1000)); break;
    case 5028: randbreite_ = randmodus_ == 0 ? vdc(d) : reell(d); break;
    case 5029: randfarbe_ = farbe(d); break;
    case 5030: rand_ = d.ganz(16) == 1; break;
    case 5034: { // COLOUR TABLE
        const uint64_t start = d.vorzeichenlos(p_.farbindex);
        // One entry is three components at colour precision; entries are read while a whole one is
        // left.
        const int n = 3 * p_.farbe / 8;
        for (uint64_t i = start; d.ok() && d.rest() >= n; ++i) {
            const int32_t c = direktfarbe(d);
            // Indices from 256 on are read past but not stored.
            if (i < tabelle_.size())
                tabelle_[size_t(i)] = c;
        }
        break;
    }
    default:
        // Primitives the model has no kind for are named in the import's report.
        if (klasse == 4) {
            // These ids are counted as left out under the given names, one count per element;
            // other unknown primitives pass without a note.
            static const std::pair<int, const char *> arten[] = {
                {9, "IMAGE"}, {10, "CGM_GDP"}, {22, "CGM_KEGELSCHNITT"}, {23, "CGM_KEGELSCHNITT"}, {24, "CGM_NURBS"},
                {25, "CGM_NURBS"}, {27, "CGM_SYMBOL"}, {28, "CGM_KACHEL"}, {29, "CGM_KACHEL"}};
            for (const auto &[nummer, art] : arten)
                if (nummer == id)
                    s_.auslassen(QLatin1String(art));
        }
        // Every element not handled above, of any class, is skipped without error.
        return true;
    }
    // One check for all the parameters read above: any shortfall counts as damage.
    if (!d.ok())
        return falsch(QStringLiteral("ein Element hat zu wenige Angaben."));
    return true;
}

bool TCgmLeser::lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler)
{
    const auto *d = reinterpret_cast<const uint8_t *>(daten.constData());
    const qsizetype n = daten.size();
    // Clear text begins with BEGMF; the character encoding with its opcode "0 ".
    qsizetype anfang = 0;
    // Clear text may follow blanks, and its first keyword is matched regardless of case.
    while (anfang < n && (d[anfang] == ' ' || d[anfang] == '\r' || d[anfang] == '\n' || d[anfang] == '\t'))
        ++anfang;
    if (n - anfang >= 5 && QByteArray(daten.constData() + anfang, 5).toUpper() == "BEGMF") {
        fehler = QStringLiteral("CGM-Dateien in Klartext werden nicht gelesen; bitte als binäre CGM speichern.");
        return false;
    }
    // A character-encoded metafile begins with these two bytes.
    if (n >= 2 && d[0] == 0x30 && d[1] == 0x20) {
        fehler = QStringLiteral("Zeichenkodierte CGM-Dateien werden nicht gelesen; bitte als binäre CGM speichern.");
        return false;
    }
    // The default colour table: background white, then black and the primaries.
    tabelle_.fill(0);
    const int32_t farben[8] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
    std::copy(std::begin(farben), std::end(farben), tabelle_.begin());
    qsizetype i = 0;
    bool erstes = true;
    QByteArray teile;
    // Reading stops at END METAFILE or at the end of the bytes.
    while (i < n && !ende_) {
        if (n - i < 2) {
            fehler = kaputt(QStringLiteral("sie endet vorzeitig."));
            return false;
        }
        // Each element header is 16 bits, big-endian: class in the top 4 bits, id in the next 7,
        // parameter length in the low 5.
        const int kopf = (d[i] << 8) | d[i + 1];
        i += 2;
        const int klasse = kopf >> 12, id = (kopf >> 5) & 127;
        // The first element must be BEGIN METAFILE, class 0 and id 1.
        if (erstes && !(klasse == 0 && id == 1)) {
            fehler = QStringLiteral("Die Datei ist keine CGM-Datei.");
            return false;
        }
        qsizetype laenge = kopf & 31;
        const uint8_t *parameter = d + i;
        if (laenge == 31) {
            // Long form: partitions with a 15-bit length and a flag for more.
            teile.clear();
            for (;;) {
                if (n - i < 2) {
                    fehler = kaputt(QStringLiteral("sie endet vorzeitig."));
                    return false;
                }
                const int lang = (d[i] << 8) | d[i + 1];
                i += 2;
                const qsizetype stueck = lang & 0x7FFF;
                if (n - i < stueck) {
                    fehler = kaputt(QStringLiteral("sie endet vorzeitig."));
                    return false;
                }
                teile.append(reinterpret_cast<const char *>(d + i), stueck);
                i += stueck + (stueck & 1);
                if (!(lang & 0x8000))
                    break;
            }
            // parameter points into teile, which stays unchanged until the next long element
            // clears it; the element is read before that happens.
            parameter = reinterpret_cast<const uint8_t *>(teile.constData());
            laenge = teile.size();
        } else {
            if (n - i < laenge) {
                fehler = kaputt(QStringLiteral("sie endet vorzeitig."));
                return false;
            }
            // Short form: the parameters plus one pad byte when their length is odd.
            i += laenge + (laenge & 1);
        }
        erstes = false;
        TDaten daten_el(parameter, laenge);
        // A damaged or refused element ends the loop; its message is in fehler_ or in the
        // collector.
        if (!element(klasse, id, daten_el, 0) || s_.voll())
            break;
    }
    // An input that reached no element is not a CGM file.
    if (erstes)
        fehler_ = QStringLiteral("Die Datei ist keine CGM-Datei.");
    // The collector's bound, then fehler_, then an empty result decide the message.
    return s_.uebergeben(z, fehler_, QStringLiteral("Die CGM-Datei enthält nichts Zeichenbares."), fehler);
}

} // namespace

bool cgm_lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler)
{
    // The size is checked and z emptied before a fresh reader parses the bytes.
    if (!cad_anfangen(daten, "CGM", z, fehler))
        return false;
    TCgmLeser leser;
    return leser.lesen(daten, z, fehler);
}
