// The CAD import: a DXF, DWG, HP-GL, SVG or CGM drawing read into the one CAD model and turned
// into elements of the current drawing, on a new layer named after the file with a sub-layer
// per CAD layer. The form "DWG/DXF-Importieren" asks which sheet to take when the file has
// several.
//
// A file that cannot be read gives a German message before anything changes. The whole
// import is one undo step; only what lies inside the chosen sheet's extents is taken. What it
// leaves out (kinds without an element, damaged entities, block inserts too deep or within
// themselves) is named after it; a file that yields nothing says so and adds no layer.
#pragma once

#include "exchange/dxfleser.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

extern TDxfZeichnung cadbild;        // the drawing being imported, kept until the next import
extern double punktzeichengroesse;   // height of importrahmen × 0.025 (view units)
extern int32_t punktdarstellung;     // $PDMODE of the drawing
extern int32_t importstartanzahl, importanzeigeanzahl;
extern QString cadschriftname;       // font of the last text converted
// The import layer (ebenenversatz) and the overflow layers the import named after it.
extern std::vector<uint8_t> importebenen;

// What an import's height filter left out: lines and polyline segments whose ends lie at
// different heights, solids and 3D faces without two corners at height 0, and those taken with
// their corners at height 0 only. Upright solids and faces (from above a line, their corners at
// different heights) are counted apart: those the filter touched, and those taken whole (with
// the option) as the line they are seen as.
struct THoehenfilter {
    int64_t linien = 0, segmente = 0, flaechen = 0, teilflaechen = 0;
    int64_t senkrecht = 0, senkrechtlinien = 0;
};

class TDWG2007Dialog : public QDialog {
    Q_OBJECT
public:
    explicit TDWG2007Dialog(QWidget *besitzer = nullptr);

    // Imports the file chosen in the main form's OpenPictureDialog1.
    void importieren();
    // Imports datei; false (after a German message) when nothing could be read. Leaves
    // importlaeuft at 1 for the caller, which clears it.
    bool importieren(const QString &datei);

    // The point (view units) lies in importrahmen, or the clip frame is switched off.
    static bool inviewport(double x, double y);
    // Converts one entity of the walk. The reader keeps no viewports, so every entity it hands
    // on is drawing content.
    void objektkonvertieren(const TDxfElement &e);
    // Makes the sub-layer for a CAD layer name active.
    void unterebenezuordnen(const QString &name);
    // The arc of the bulge of vertex a up to vertex b (one or, from 180 degrees, two arcs).
    void DrawBulge(const TDxfPunkt &a, double woelbung, const TDxfPunkt &b);
    // Every layout of cadbild into cbLayouts, the first chosen.
    void layoutsfuellen();

    QLabel *Label1, *Label2;
    QComboBox *cbLayouts;
    QPushButton *Button1;

private:
    void punkt(const TDxfElement &e);
    void linie(const TDxfElement &e);
    void flaeche(const TDxfElement &e);
    void kreis(const TDxfElement &e);
    void bogen(const TDxfElement &e);
    void ellipse(const TDxfElement &e);
    void polylinie(const TDxfElement &e);
    void spline(const TDxfElement &e);
    void text(const TDxfElement &e);
    // A line of text from its baseline's left end (CAD units), height h, angle w (degrees);
    // whether it was made.
    bool textzeile(const TDxfPunkt &grundlinie, const QString &zeile, double h, double w, bool imrahmenpruefen);
    // The width of a line of height h as drawn, and the box width its flowing text gets.
    std::pair<double, float> textbreite(const QString &zeile, double h);
    void schraffur(const TDxfElement &e);
    void stift_setzen();
    void fortschritt();

    QString importname_;
    QHash<QString, std::pair<uint8_t, uint8_t>> ebenenzuordnung_;
    QHash<QString, std::pair<double, float>> textbreiten_;
    // What the conversion itself could not take, by the file's kind.
    std::map<QString, int64_t> nichtumgesetzt_;
    int64_t schraffurarbeit_ = 200000000; // for all pattern hatches of the import together
    int64_t gesamt_ = 0, bearbeitet_ = 0;
    // What the height filter left out.
    THoehenfilter hoehengefiltert_;
    // The last entity's attributes as looked up.
    TDxfAttribute attribute_;
    bool aufgeloest_ = false;
    uint8_t ebene_ = 0, unterebene_ = 0, stift_ = 0;
    int stil_ = -1;
    int32_t farbe_ = 0;
    uint32_t letztepause_ = 0;
};

extern TDWG2007Dialog *DWG2007Dialog;

// What an import left out, as one German sentence ("Nicht übernommen: 12 Bemaßungen, 3 Bilder."):
// the entities by the kind the file names, what the walk left out (by TDxfAuslassung), and for
// a DWG file older than R13 what its reader loses; empty when nothing.
QString importauslassungen(const std::map<QString, int64_t> &arten, const std::array<int64_t, 4> &auslassungen,
                           bool altesdwg);
// A line of text as the import makes it, Arial at height h (CAD units): the width it is drawn
// with and the box width its flowing text gets.
std::pair<double, float> cad_textbreite(const QString &zeile, double h);
// What the height filter left out, as German sentences that name the option which keeps it all
// (upright faces it keeps as lines, and says so); empty when nothing.
QString hoehenfiltertext(const THoehenfilter &h);
// Whether a DWG version ("AC1009", "AC2.10" ...) is older than R13.
bool dwg_vor_r13(const QString &version);
// The form, created when there is none yet (runs without the main form).
TDWG2007Dialog &dwg2007dialog();
