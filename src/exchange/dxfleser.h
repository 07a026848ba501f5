// DXF drawings read into a model: header values, layers, blocks and the entities in CAD
// coordinates (y upwards), as dxflib delivers them. The walker expands inserts (MINSERT grids
// too) with their composed transforms and hands each entity, in world coordinates and with
// its by-block attributes resolved, to a visitor. The DXF import and every other reader of
// DXF files build on these two steps.
//
// Outside input: the file is checked first (size, binary DXF, group structure, the end marker,
// the counts dxflib sizes arrays by against the bytes left, over-long lines cut), so dxflib
// never sees what could make it hang or allocate without bound; entities with coordinates
// that are not finite or beyond ±1e15 are left out by the walker.
#pragma once

#include "platform/grundtypen.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <locale>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// dxflib makes "C" the program's whole locale while it reads (the C++ global one, and with it
// every category of the C library) and leaves it so. This holds "C" for its lifetime, so
// dxflib's own switch changes nothing, also while several readers run at once, and puts the
// program's locale back after.
class TDxfZahlenlocale {
public:
    TDxfZahlenlocale()
    {
        const char *alt = std::setlocale(LC_ALL, nullptr);
        alt_ = alt ? alt : "C";
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    ~TDxfZahlenlocale()
    {
        std::locale::global(cpp_);
        std::setlocale(LC_ALL, alt_.c_str());
    }
    TDxfZahlenlocale(const TDxfZahlenlocale &) = delete;
    TDxfZahlenlocale &operator=(const TDxfZahlenlocale &) = delete;

private:
    std::string alt_;
    std::locale cpp_;
};

struct TDxfPunkt {
    double x = 0;
    double y = 0;
    double z = 0; // height; inserts keep it as it is
    friend bool operator==(const TDxfPunkt &, const TDxfPunkt &) = default;
};

// anderes: an entity of a kind no reader converts (an image, a solid body, a dimension without
// its block ...); zusatz().text names its kind as the file does, so imports can say what they
// left out.
enum class TDxfArt : uint8_t {
    punkt, linie, kreis, bogen, ellipse, polylinie, spline, text, flaeche, schraffur, einfuegung, anderes
};

// Colour, layer, line type and line weight as the entity names them.
struct TDxfAttribute {
    QString ebene = QStringLiteral("0");
    int farbe = 256;          // ACI; 0 by block, 256 by layer
    int32_t echtfarbe = -1;   // 0xRRGGBB, -1 none
    int linienstaerke = -1;   // 1/100 mm; -1 by layer, -2 by block, -3 the default
    QString linientyp;        // empty or "BYLAYER": the layer's
    friend bool operator==(const TDxfAttribute &, const TDxfAttribute &) = default;
};

// A line family of a hatch pattern as the file holds it (scaled and turned already): lines
// through basis + k·versatz in direction winkel (degrees), dashed after striche (positive a
// dash, negative a gap, 0 a dot; empty: solid).
struct TDxfMusterlinie {
    double winkel = 0;
    TDxfPunkt basis, versatz;
    std::vector<double> striche;
};

// The points of an entity. Points and lines, most of what large drawings hold, keep theirs
// in the record itself; longer lists live on the heap.
class TDxfPunkte {
public:
    using value_type = TDxfPunkt;
    using iterator = TDxfPunkt *;
    using const_iterator = const TDxfPunkt *;

    TDxfPunkte() = default;
    TDxfPunkte(std::initializer_list<TDxfPunkt> l) { assign(l.begin(), l.end()); }
    TDxfPunkte(const std::vector<TDxfPunkt> &v) { assign(v.begin(), v.end()); }
    TDxfPunkte(const TDxfPunkte &o) { assign(o.begin(), o.end()); }
    TDxfPunkte(TDxfPunkte &&o) noexcept { uebernehmen(o); }
    ~TDxfPunkte() { delete[] heap_; }
    TDxfPunkte &operator=(const TDxfPunkte &o)
    {
        if (this != &o)
            assign(o.begin(), o.end());
        return *this;
    }
    TDxfPunkte &operator=(TDxfPunkte &&o) noexcept
    {
        if (this != &o) {
            delete[] heap_;
            heap_ = nullptr;
            uebernehmen(o);
        }
        return *this;
    }
    TDxfPunkte &operator=(std::initializer_list<TDxfPunkt> l)
    {
        assign(l.begin(), l.end());
        return *this;
    }
    TDxfPunkte &operator=(const std::vector<TDxfPunkt> &v)
    {
        assign(v.begin(), v.end());
        return *this;
    }

    template <class It> void assign(It anfang, It ende)
    {
        const size_t n = size_t(std::distance(anfang, ende));
        anzahl_ = 0;
        reserve(n);
        std::copy(anfang, ende, data());
        anzahl_ = n;
    }
    void reserve(size_t n)
    {
        if (n <= kapazitaet())
            return;
        auto *neu = new TDxfPunkt[n];
        std::copy(begin(), end(), neu);
        delete[] heap_;
        heap_ = neu;
        heapkapazitaet_ = n;
    }
    void push_back(const TDxfPunkt &p)
    {
        if (anzahl_ == kapazitaet()) {
            const TDxfPunkt kopie = p; // p may lie in this list
            reserve(std::max<size_t>(8, 2 * anzahl_));
            data()[anzahl_++] = kopie;
            return;
        }
        data()[anzahl_++] = p;
    }
    template <class It> iterator insert(const_iterator wo, It anfang, It ende)
    {
        const size_t vor = size_t(wo - begin()), n = size_t(std::distance(anfang, ende));
        if (anzahl_ + n > kapazitaet())
            reserve(std::max(anzahl_ + n, 2 * anzahl_));
        TDxfPunkt *d = data();
        std::move_backward(d + vor, d + anzahl_, d + anzahl_ + n);
        std::copy(anfang, ende, d + vor);
        anzahl_ += n;
        return d + vor;
    }
    void pop_back() { --anzahl_; }
    void clear() { anzahl_ = 0; }

    size_t size() const { return anzahl_; }
    bool empty() const { return anzahl_ == 0; }
    TDxfPunkt *data() { return heap_ ? heap_ : eigen_; }
    const TDxfPunkt *data() const { return heap_ ? heap_ : eigen_; }
    iterator begin() { return data(); }
    iterator end() { return data() + anzahl_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + anzahl_; }
    TDxfPunkt &operator[](size_t i) { return data()[i]; }
    const TDxfPunkt &operator[](size_t i) const { return data()[i]; }
    const TDxfPunkt &at(size_t i) const
    {
        if (i >= anzahl_)
            throw std::out_of_range("TDxfPunkte");
        return data()[i];
    }
    TDxfPunkt &front() { return data()[0]; }
    TDxfPunkt &back() { return data()[anzahl_ - 1]; }
    const TDxfPunkt &front() const { return data()[0]; }
    const TDxfPunkt &back() const { return data()[anzahl_ - 1]; }
    friend bool operator==(const TDxfPunkte &a, const TDxfPunkte &b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    size_t kapazitaet() const { return heap_ ? heapkapazitaet_ : std::size(eigen_); }
    void uebernehmen(TDxfPunkte &o)
    {
        anzahl_ = o.anzahl_;
        if (o.heap_) {
            heap_ = std::exchange(o.heap_, nullptr);
            heapkapazitaet_ = o.heapkapazitaet_;
        } else {
            std::copy(o.eigen_, o.eigen_ + o.anzahl_, eigen_);
        }
        o.anzahl_ = 0;
    }

    TDxfPunkt *heap_ = nullptr;
    size_t anzahl_ = 0, heapkapazitaet_ = 0;
    TDxfPunkt eigen_[2];
};

// What only splines, texts, inserts and hatches carry, held apart so the records of points,
// lines, arcs and polylines stay small.
struct TDxfZusatz {
    // spline
    int grad = 3;
    std::vector<double> knoten;
    std::vector<double> gewichte;    // empty: all 1
    std::vector<TDxfPunkt> passpunkte;

    // text (TEXT, ATTRIB, MTEXT): its characters with control codes resolved, lines
    // separated by '\n', MTEXT columns by '\f'
    QString text;
    bool mtext = false;
    double hoehe = 0;
    double winkel = 0;               // text, einfuegung: degrees
    double breitenfaktor = 1;
    int hausrichtung = 0;            // TEXT: 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
    int vausrichtung = 0;            // TEXT: 0 baseline, 1 bottom, 2 middle, 3 top
    int anhang = 1;                  // MTEXT: attachment point 1..9 (1 top left)
    double boxbreite = 0;            // MTEXT: where it wraps (with columns: a column's width)
    double zeilenfaktor = 1;         // MTEXT: line spacing, 1 for 5/3 of the height
    double spaltenabstand_text = 0;  // MTEXT: from one column's left edge to the next's; 0: boxbreite
    // MTEXT with columns that fill by height: each column spaltenhoehe high, or the heights
    // one by one (the last column takes the rest). Without either a column ends at '\f' only.
    bool spaltenfluss = false;
    double spaltenhoehe = 0;
    std::vector<double> spaltenhoehen;
    TDxfPunkt ausrichtpunkt;         // TEXT with an alignment other than left/baseline
    QString stil;

    // einfuegung
    QString block;
    double sx = 1, sy = 1;
    // Where the block's x and y axes point seen from above: those of the insert's object
    // coordinate system, the drawing's own unless the insert lies in another plane.
    TDxfPunkt achsex{1, 0}, achsey{0, 1};
    int spalten = 1, zeilen = 1;
    double spaltenabstand = 0, zeilenabstand = 0;

    // schraffur
    bool voll = false;
    QString muster;
    std::vector<TDxfMusterlinie> musterlinien;
    std::vector<int> schleifen;      // points per loop
};

struct TDxfElement {
    TDxfArt art = TDxfArt::punkt;
    bool pfeil = false;              // polylinie of a leader: an arrowhead at its first point
    bool geschlossen = false;        // polylinie, spline
    bool nurkante = false;           // flaeche of a 3D face: a wire frame, never filled
    bool attribut = false;           // text: an attribute of the insert before it
    uint8_t verdeckt = 0;            // flaeche of a 3D face: its hidden edges, bit k the one from corner k on
    TDxfAttribute attribute;

    // punkt: 1; linie: 2; polylinie: its vertices; spline: the control points; flaeche: its four
    // corners in the order they are drawn (a solid's file gives them as 1, 2, 4, 3; a triangle
    // repeats its third);
    // schraffur: the outlines of every loop, one after the other.
    TDxfPunkte punkte;
    std::vector<double> woelbungen;  // polylinie: the bulge of the segment after each vertex

    // kreis, bogen, ellipse, einfuegung (insertion point), text (insertion point)
    TDxfPunkt mitte;
    double radius = 0;               // kreis, bogen
    double start = 0, ende = 0;      // bogen: degrees counter-clockwise; ellipse: parameters, radians
    TDxfPunkt achse;                 // ellipse: end of the major axis, relative to the centre
    double verhaeltnis = 1;          // ellipse: minor to major axis

    // Spline, text, insert and hatch data; an entity without reads the defaults.
    const TDxfZusatz &zusatz() const { return zusatz_.p ? *zusatz_.p : leer(); }
    TDxfZusatz &zusatz_aendern()
    {
        if (!zusatz_.p)
            zusatz_.p = std::make_unique<TDxfZusatz>();
        return *zusatz_.p;
    }

private:
    static const TDxfZusatz &leer()
    {
        static const TDxfZusatz z;
        return z;
    }
    // Copies with the element.
    struct TZeiger {
        std::unique_ptr<TDxfZusatz> p;
        TZeiger() = default;
        TZeiger(const TZeiger &o) : p(o.p ? std::make_unique<TDxfZusatz>(*o.p) : nullptr) {}
        TZeiger(TZeiger &&) noexcept = default;
        TZeiger &operator=(const TZeiger &o)
        {
            if (this != &o)
                p = o.p ? std::make_unique<TDxfZusatz>(*o.p) : nullptr;
            return *this;
        }
        TZeiger &operator=(TZeiger &&) noexcept = default;
    } zusatz_;
};

struct TDxfEbene {
    QString name;
    int farbe = 7;            // ACI; negative: the layer is off
    int32_t echtfarbe = -1;
    int linienstaerke = -3;
    QString linientyp;
    int flags = 0;            // 1 frozen, 4 locked
};

// A line type of the table: its dashes as the file gives them (positive a dash, negative a
// gap, 0 a dot).
struct TDxfLinientyp {
    QString name;
    std::vector<double> striche;
};

struct TDxfBlock {
    QString name;
    TDxfPunkt basis;
    std::vector<TDxfElement> elemente;
};

// A sheet of the drawing: the model (block empty) or a paper space held in a block.
struct TDxfLayout {
    QString name;
    QString block;
};

struct TDxfZeichnung {
    QString version;          // $ACADVER
    QString codeseite;        // $DWGCODEPAGE
    int einheiten = 0;        // $INSUNITS
    bool hatgrenzen = false;  // $LIMMIN, $LIMMAX
    TDxfPunkt grenzenmin, grenzenmax;
    bool hatausdehnung = false; // $EXTMIN, $EXTMAX
    TDxfPunkt ausdehnungmin, ausdehnungmax;
    std::vector<TDxfEbene> ebenen;
    std::vector<TDxfLinientyp> linientypen;
    std::vector<TDxfBlock> bloecke;
    std::vector<TDxfElement> elemente; // outside every block
    // Empty: the model only. Else the model first, then each paper space with entities (those
    // of the entities section marked for paper space are in the block "*Paper_Space").
    std::vector<TDxfLayout> layouts;
    int punktdarstellung = 0;          // $PDMODE
    double pfeilgroesse = 2.5;         // $DIMASZ × $DIMSCALE: leaders' arrowheads
    // What a reader left out that has no entity of its own (an SVG's style sheets, gradients
    // taken as one colour ...), by kind, counted; the import names it with the rest.
    std::map<QString, int64_t> auslassungen;
};

constexpr int64_t dxf_hoechstgroesse = int64_t(512) * 1024 * 1024;
constexpr int dxf_hoechsteverschachtelung = 32;
constexpr int64_t dxf_hoechsteelemente = 10000000;
constexpr double dxf_hoechstkoordinate = 1e15;
// Files are read and handed to dxflib in pieces of this size.
constexpr size_t dxf_lesestueck = size_t(1) << 20;
// An entities section of at least dxf_teilungsschwelle bytes is read in parts at once, in
// dxf_teile parts (0: one per processor thread, at most four). Tests set both to cut small files.
extern int64_t dxf_teilungsschwelle;
extern int dxf_teile;

// Reads the file into z. False with a German message in fehler when it cannot be read; z is
// then empty.
bool dxf_lesen(const QString &datei, TDxfZeichnung &z, QString &fehler);
bool dxf_lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler);

// What the walker leaves out: an entity with a number that is damaged, not finite or beyond
// ±dxf_hoechstkoordinate; an insert nested deeper than dxf_hoechsteverschachtelung; an insert
// of a block within itself; an insert of a block the file does not hold.
enum class TDxfAuslassung : uint8_t { beschaedigt, zutief, zyklus, ohneblock };

// What the walker hands on.
class TDxfBesucher {
public:
    virtual ~TDxfBesucher() = default;
    virtual void element(const TDxfElement &e) = 0;
    virtual void ausgelassen(TDxfAuslassung) {}
};

// Walks the entities outside every block, expanding inserts (at most dxf_hoechsteverschachtelung
// deep; an insert of a block within itself is left out; the attributes after a MINSERT in each
// of its cells). What is left out the visitor hears of. Entities on layer "0" inside a block
// take the insert's layer, by-block colour, line type and weight the insert's. False with a
// message, before anything is handed on, when the expansion would exceed dxf_hoechsteelemente.
// layout: the index into z.layouts (0 the model).
bool dxf_aufloesen(const TDxfZeichnung &z, TDxfBesucher &besucher, QString &fehler, size_t layout = 0);

// The box round what the walker hands on of a layout, in CAD units: the points of points,
// lines, faces, polylines (their bulge arcs whole) and splines (control and fit points), circles,
// arcs and ellipses whole, texts' insertion points and the points 1.05 heights above them,
// multi-line texts' insertion points, the outlines of hatches. Lines without an end (XLINE,
// RAY) count not.
// False when the layout has nothing that counts, or when it expands too far. auch, when given,
// sees every entity of the same walk.
bool dxf_ausdehnung(const TDxfZeichnung &z, size_t layout, TDxfPunkt &min, TDxfPunkt &max,
                    TDxfBesucher *auch = nullptr);

// The platform pen style of the entity's line type (by layer resolved) from its dashes: solid,
// dash, dot, dash-dot, dash-dot-dot; -1 for a pattern of none of these kinds.
int dxf_stiftstil(const TDxfZeichnung &z, const TDxfElement &e);

// The entity moved by an affine map (a mirror reverses arcs; a non-uniform scale makes
// circles and arcs elliptic and flattens bulges).
void dxf_transformieren(TDxfElement &e, const QTransform &t);
// Whether every number of the entity is finite and within ±dxf_hoechstkoordinate.
bool dxf_element_gueltig(const TDxfElement &e);

// The lines of a pattern hatch over its loops (even-odd), dashes applied, at most hoechstens;
// pairs of start and end (a dot is a line of length 0). Families denser than 1/10000 of the
// hatch's extent are left out. arbeit, when given, is a budget of steps shared by several
// calls: the lines end where it runs out.
std::vector<std::pair<TDxfPunkt, TDxfPunkt>> dxf_schraffurlinien(const TDxfElement &e,
                                                                 size_t hoechstens = 200000,
                                                                 int64_t *arbeit = nullptr);

// Points along a spline (NURBS from its control points and knots; through its fit points when
// it has no control points), schritte per span.
std::vector<TDxfPunkt> dxf_splinepunkte(const TDxfElement &e, int schritte = 16);
// The arc of a bulge from a to b: centre, radius, start angle and signed sweep (radians,
// counter-clockwise positive).
void dxf_woelbung_bogen(TDxfPunkt a, TDxfPunkt b, double woelbung, TDxfPunkt &mitte, double &radius,
                        double &start, double &spanne);
// Points along a polyline with its bulges resolved; sehne: the largest chord deviation, each
// bulge in at most hoechstschritte chords.
std::vector<TDxfPunkt> dxf_polylinienpunkte(const TDxfElement &e, double sehne, int hoechstschritte = 1024);

// What a solid or 3D face shows seen from above, its corners given round the outline (their
// heights left out). A solid with an area: its outline, filled, in the order its file gives
// (four corners that cross over fill two triangles, as every reader draws them). A 3D face with an area: its
// edges but the hidden ones (verdeckt, bit k the edge from corner k to the next), all of them
// as the one closed outline, else each run between hidden ones. Either without an area (an
// upright face seen edge-on, or one with all corners on a line): each stretch of the line
// that its visible edges cover, a lone point as a line of length 0. Edges of length 0 (a
// triangle repeats its third corner) add nothing. A closed zug repeats its first point.
struct TDxfFlaechenbild {
    bool gefuellt = false; // zuege holds the one outline to fill
    bool kante = false;    // no area: seen edge-on
    std::vector<std::vector<TDxfPunkt>> zuege;
};
TDxfFlaechenbild dxf_flaechenbild(const std::vector<TDxfPunkt> &ecken, bool fuellen, uint8_t verdeckt);

// The object coordinate system of the plane with normal n (a 2-D entity's extrusion), by the
// arbitrary axis algorithm of the DXF format: its axes in world coordinates. A normal without a
// length or with a number that is not finite counts as the drawing's own, (0, 0, 1).
struct TDxfOcs {
    TDxfPunkt x{1, 0, 0}, y{0, 1, 0}, n{0, 0, 1};
    bool eigen = false; // another than the drawing's own
    // A point of the system in world coordinates.
    TDxfPunkt wcs(TDxfPunkt p) const
    {
        return {p.x * x.x + p.y * y.x + p.z * n.x, p.x * x.y + p.y * y.y + p.z * n.y, p.x * x.z + p.y * y.z + p.z * n.z};
    }
};
TDxfOcs dxf_ocs(TDxfPunkt normale);

// A 2-D entity read in the object coordinate system of the plane with this normal (the heights
// of its points and centre those in that system) put into world coordinates, where ezdxf
// places it. In a plane parallel to the drawing's it stays what it is, mirrored in x for a
// normal of -z. In any other plane a circle, arc, ellipse or polyline becomes a polyline
// through its points in space (its curves within 0.01 units); a solid, trace or hatch takes
// its corners in space; a text its insertion point, keeping its height and turned along its
// direction seen from above; an insert its point, the block's axes going to achsex and achsey.
// An ellipse and a multi-line text are in world coordinates already: the normal only turns
// the ellipse's minor axis, and leaves the text as it is.
void dxf_ocs_anwenden(TDxfElement &e, TDxfPunkt normale);

// Millimetres per drawing unit of a $INSUNITS code; 0 for a drawing without unit or with one
// not known here.
double dxf_einheit_mm(int einheiten);

// The colour of ACI 1..255 (7 is black, as on paper).
TColor dxf_aci_farbe(int aci);
// The nearest ACI to a colour (1..255; black and white give 7).
int dxf_naechste_aci(TColor farbe);
// The entity's colour: its true colour, else its ACI, else its layer's.
TColor dxf_elementfarbe(const TDxfZeichnung &z, const TDxfElement &e);
// The layer by name (case-insensitive), nullptr when the table has none.
const TDxfEbene *dxf_ebene(const TDxfZeichnung &z, const QString &name);

// Control codes of TEXT and MTEXT (%%d, %%c, %%p, \U+xxxx, caret codes: ^I a tab as spacing,
// ^J a line break, "^ " a caret) resolved; of MTEXT also formatting groups, \P line breaks, \N
// column breaks ('\f'), \~ a space no line breaks at (U+00A0), stacked fractions.
QString dxf_text_bereinigen(const QString &roh, bool mtext);

// The lines of a multi-line text: its breaks kept, each paragraph wrapped between words where
// it grows wider than breite (0 or less: no wrap). A word wider than breite stays whole on a
// line of its own; blanks where a line wraps go, a space no line breaks at (U+00A0) joins. The
// line width is the sum of its pieces' widths as mass gives them.
class TTextmass {
public:
    virtual ~TTextmass() = default;
    // The width of a piece of a line as the text is drawn.
    virtual double breite(const QString &stueck) const = 0;
};
QStringList dxf_mtext_umbrechen(const QString &text, double breite, const TTextmass &mass);

// One line of a text where it is drawn: its characters, the left end of its baseline (CAD
// units) and its width along the baseline.
struct TDxfTextzeile {
    QString text;
    TDxfPunkt anfang;
    double breite = 0;
};
// The lines of a text laid out, mass measuring at its height and width factor. MTEXT: each
// paragraph wrapped at the box (a column's width), the lines 5/3 heights apart times the
// spacing factor, hung at the attachment point, each line aligned left, centred or right on
// it; columns side by side, a column ending at a column break or, where the columns fill by
// height, where the next line would reach below the column (one of height 0 has no end);
// lines without a visible character left out. TEXT: its lines (a caret line break makes several) down from the insertion point
// at 5/3 heights, left aligned.
std::vector<TDxfTextzeile> dxf_textzeilen(const TDxfElement &e, const TTextmass &mass);
