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
#include <QTransform>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

// dxflib reads and writes numbers through the C library, which follows LC_NUMERIC, and
// leaves LC_NUMERIC at "C" after reading. This holds "C" for its lifetime and puts the
// program's setting back after.
class TDxfZahlenlocale {
public:
    TDxfZahlenlocale()
    {
        const char *alt = std::setlocale(LC_NUMERIC, nullptr);
        alt_ = alt ? alt : "C";
        std::setlocale(LC_NUMERIC, "C");
    }
    ~TDxfZahlenlocale() { std::setlocale(LC_NUMERIC, alt_.c_str()); }
    TDxfZahlenlocale(const TDxfZahlenlocale &) = delete;
    TDxfZahlenlocale &operator=(const TDxfZahlenlocale &) = delete;

private:
    std::string alt_;
};

struct TDxfPunkt {
    double x = 0;
    double y = 0;
    double z = 0; // height; inserts keep it as it is
    friend bool operator==(const TDxfPunkt &, const TDxfPunkt &) = default;
};

enum class TDxfArt : uint8_t {
    punkt, linie, kreis, bogen, ellipse, polylinie, spline, text, flaeche, schraffur, einfuegung
};

// Colour, layer, line type and line weight as the entity names them.
struct TDxfAttribute {
    QString ebene = QStringLiteral("0");
    int farbe = 256;          // ACI; 0 by block, 256 by layer
    int32_t echtfarbe = -1;   // 0xRRGGBB, -1 none
    int linienstaerke = -1;   // 1/100 mm; -1 by layer, -2 by block, -3 the default
    QString linientyp;        // empty or "BYLAYER": the layer's
};

struct TDxfElement {
    TDxfArt art = TDxfArt::punkt;
    TDxfAttribute attribute;

    // punkt: 1; linie: 2; polylinie: its vertices; spline: the control points; flaeche: 3 or 4
    // corners; schraffur: the outlines of every loop, one after the other.
    std::vector<TDxfPunkt> punkte;
    std::vector<double> woelbungen;  // polylinie: the bulge of the segment after each vertex
    std::vector<int> schleifen;      // schraffur: points per loop
    bool geschlossen = false;        // polylinie, spline
    bool eben = true;                // bogen: the arc lies in the drawing plane (extrusion ±Z)

    // kreis, bogen, ellipse, einfuegung (insertion point), text (insertion point)
    TDxfPunkt mitte;
    double radius = 0;               // kreis, bogen
    double start = 0, ende = 0;      // bogen: degrees counter-clockwise; ellipse: parameters, radians
    TDxfPunkt achse;                 // ellipse: end of the major axis, relative to the centre
    double verhaeltnis = 1;          // ellipse: minor to major axis

    // spline
    int grad = 3;
    std::vector<double> knoten;
    std::vector<double> gewichte;    // empty: all 1
    std::vector<TDxfPunkt> passpunkte;

    // text (TEXT, ATTRIB, MTEXT): its characters with control codes resolved, lines
    // separated by '\n'
    QString text;
    bool mtext = false;
    double hoehe = 0;
    double winkel = 0;               // text, einfuegung: degrees
    double breitenfaktor = 1;
    int hausrichtung = 0;            // TEXT: 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
    int vausrichtung = 0;            // TEXT: 0 baseline, 1 bottom, 2 middle, 3 top
    int anhang = 1;                  // MTEXT: attachment point 1..9 (1 top left)
    double boxbreite = 0;            // MTEXT
    TDxfPunkt ausrichtpunkt;         // TEXT with an alignment other than left/baseline
    QString stil;

    // einfuegung
    QString block;
    double sx = 1, sy = 1;
    int spalten = 1, zeilen = 1;
    double spaltenabstand = 0, zeilenabstand = 0;

    // schraffur
    bool voll = false;
    QString muster;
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
};

constexpr int64_t dxf_hoechstgroesse = int64_t(512) * 1024 * 1024;
constexpr int dxf_hoechsteverschachtelung = 32;
constexpr int64_t dxf_hoechsteelemente = 10000000;
constexpr double dxf_hoechstkoordinate = 1e15;

// Reads the file into z. False with a German message in fehler when it cannot be read; z is
// then empty.
bool dxf_lesen(const QString &datei, TDxfZeichnung &z, QString &fehler);
bool dxf_lesen(const QByteArray &daten, TDxfZeichnung &z, QString &fehler);

// What the walker hands on.
class TDxfBesucher {
public:
    virtual ~TDxfBesucher() = default;
    virtual void element(const TDxfElement &e) = 0;
};

// Walks the entities outside every block, expanding inserts (at most dxf_hoechsteverschachtelung
// deep; an insert of a block within itself is left out). Entities on layer "0" inside a block
// take the insert's layer, by-block colour, line type and weight the insert's. False with a
// message, before anything is handed on, when the expansion would exceed dxf_hoechsteelemente.
// layout: the index into z.layouts (0 the model).
bool dxf_aufloesen(const TDxfZeichnung &z, TDxfBesucher &besucher, QString &fehler, size_t layout = 0);

// The box round what the walker hands on of a layout, in CAD units: the points of points,
// lines, faces, polylines (their bulge arcs whole) and splines (control and fit points), circles,
// arcs and ellipses whole, texts' insertion points and the points 1.05 heights above them.
// Multi-line texts and hatches count not, nor lines without an end (XLINE, RAY: never read).
// False when the layout has nothing that counts, or when it expands too far.
bool dxf_ausdehnung(const TDxfZeichnung &z, size_t layout, TDxfPunkt &min, TDxfPunkt &max);

// The platform pen style of the entity's line type (by layer resolved) from its dashes: solid,
// dash, dot, dash-dot, dash-dot-dot; -1 for a pattern of none of these kinds.
int dxf_stiftstil(const TDxfZeichnung &z, const TDxfElement &e);

// The entity moved by an affine map (a mirror reverses arcs; a non-uniform scale makes
// circles and arcs elliptic and flattens bulges).
void dxf_transformieren(TDxfElement &e, const QTransform &t);
// Whether every number of the entity is finite and within ±dxf_hoechstkoordinate.
bool dxf_element_gueltig(const TDxfElement &e);

// Points along a spline (NURBS from its control points and knots; through its fit points when
// it has no control points), schritte per span.
std::vector<TDxfPunkt> dxf_splinepunkte(const TDxfElement &e, int schritte = 16);
// The arc of a bulge from a to b: centre, radius, start angle and signed sweep (radians,
// counter-clockwise positive).
void dxf_woelbung_bogen(TDxfPunkt a, TDxfPunkt b, double woelbung, TDxfPunkt &mitte, double &radius,
                        double &start, double &spanne);
// Points along a polyline with its bulges resolved; sehne: the largest chord deviation.
std::vector<TDxfPunkt> dxf_polylinienpunkte(const TDxfElement &e, double sehne);

// The colour of ACI 1..255 (7 is black, as on paper).
TColor dxf_aci_farbe(int aci);
// The nearest ACI to a colour (1..255; black and white give 7).
int dxf_naechste_aci(TColor farbe);
// The entity's colour: its true colour, else its ACI, else its layer's.
TColor dxf_elementfarbe(const TDxfZeichnung &z, const TDxfElement &e);
// The layer by name (case-insensitive), nullptr when the table has none.
const TDxfEbene *dxf_ebene(const TDxfZeichnung &z, const QString &name);

// Control codes of TEXT (%%d, %%c, %%p, \U+xxxx) and MTEXT (also formatting groups, \P line
// breaks, stacked fractions) resolved.
QString dxf_text_bereinigen(const QString &roh, bool mtext);
