// The renderer: puts a range of elements of the store on a canvas (the screen back buffer, the
// drawing surface, the overview, the printer, pictures and exports), with every line style.
#pragma once

#include "platform/canvas.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The targets, told apart by the canvas identity (zeichenziele below).
enum class TZeichenziel {
    bildpuffer,      // the main window's back buffer
    zeichenflaeche,  // the drawing surface itself
    drucker,         // the printer
    vorschaubild,    // the preview picture of drawing files
    symbolbild,      // the preview picture of symbol files (selected elements only)
    metafile,        // the metafile of the export and the clipboard copy
    multiimage,      // the print job's rastering picture
    uebersichtpuffer, // the overview's back buffer
    sonstige
};

// The canvases the program owns; whoever creates one enters it here.
struct TZeichenziele {
    TCanvas *bildpuffer = nullptr;
    TCanvas *zeichenflaeche = nullptr;
    TCanvas *drucker = nullptr;
    TCanvas *vorschaubild = nullptr;
    TCanvas *symbolbild = nullptr;
    TCanvas *metafile = nullptr;
    TCanvas *multiimage = nullptr;
    TCanvas *uebersichtpuffer = nullptr;
};
extern TZeichenziele zeichenziele;

TZeichenziel zeichenziel(const TCanvas *canvas);
// Back buffer or drawing surface: display colours, painted marks.
bool bildschirmziel(const TCanvas *canvas);

// The call of one render.
struct TZeichenparameter {
    TCanvas *canvas = nullptr;
    int32_t erstes = 0;      // 0: from the start
    int32_t letztes = 0;     // objektanzahl for all; erstes = letztes draws that one element
    double ursprungx = 0;    // drawing position of the target's left edge
    double ursprungy = 0;    // ... and top edge
    int32_t clipbreite = 0;  // device pixels of the area really visible
    int32_t cliphoehe = 0;
    int32_t versatzx = 0;    // culling window: left, top, right, bottom in device pixels
    int32_t versatzy = 0;
    int32_t zielbreite = 0;
    int32_t zielhoehe = 0;
    double pixelgroesse = 1; // drawing units per device pixel
    double massstab = 100;   // drawing scale for dimensions on layers without their own
};

// Draws the elements erstes..letztes. A device position is (drawing position − origin) ÷
// pixel size. Nothing is drawn for a pixel size that is not a positive number.
void objekte_zeichnen(TCanvas &canvas, int32_t erstes, int32_t letztes, double ursprungx,
                      double ursprungy, int32_t clipbreite, int32_t cliphoehe, int32_t versatzx,
                      int32_t versatzy, int32_t zielbreite, int32_t zielhoehe,
                      double pixelgroesse, double massstab);
void objekte_zeichnen(const TZeichenparameter &p);
// The preview picture of drawing files: the whole sheet into the picture at the given pixel
// size, from the sheet's top-left corner.
void vorschau_zeichnen(QImage &bild, double pixel);

// State of the render in progress; it keeps the values of the last render in between.
extern std::array<int32_t, 25> stiftpixelbreiten; // pen widths in device pixels
extern double zeichenpixelgroesse;
extern int32_t schraffurvorschaubreite, schraffurvorschauhoehe; // the clip size
// 1 while the hatch list draws the preview of an item (dash lengths are then in pixels).
extern uint8_t schraffurlistenvorschau;
extern double schraffurteiler; // drawing units per device pixel, for hatch distances
// The scale of the layer of the element being drawn (0: the drawing scale), for hatches whose
// distances depend on it.
extern double elementmassstab;
extern int32_t gruppentiefe;
extern uint8_t gruppesichtbar;
// The scratch bitmap of transparent fills; only during a render that may need it.
extern TBitmap *transparenzpuffer;
// Texture of the closed shape being drawn (0 none), its rotation and scale percent.
extern uint16_t aktuelletexturnummer;
extern int16_t elementtexturdrehung;
extern uint8_t elementtexturgroesse;
// Hatch rotation of the closed shape being drawn (working copy).
extern float elementschraffurdrehung;
// Position of the flowing text being drawn, in drawing units (for its placeholders).
extern double fliesstextpositionx, fliesstextpositiony;
// Elements the last render visited and found shown; the spatial index leaves out most of
// those outside the culling window before they are visited.
extern int32_t gezeichneteobjekte;

// The drawing routines the renderer hands the kinds over to (render/fuellung.h, fliesstext.h,
// bitmaps.h, bemassung.h), one table filled once where it is defined. Tests put their own
// routines in to see what the renderer hands over.
struct TZeichenroutinen {
    void (*fuellung_zeichnen)(TCanvas &canvas, int32_t anzahl, int16_t stift, int16_t stil,
                              TColor farbe, const QString &schraffur, uint8_t mitrand,
                              TColor randfarbe, uint8_t transparenz);
    void (*verlauf_zeichnen)(TCanvas &canvas, uint8_t art, int32_t anzahl, int32_t anzahl2,
                             TColor farbe, TColor farbe2);
    void (*verlauf_einblenden)(TCanvas &canvas, uint8_t art, uint8_t deckung, TColor farbe,
                               TColor farbe2, int32_t anzahl2, int32_t anzahl);
    void (*bemassung_zeichnen)(TCanvas &canvas, int32_t i, uint8_t art, const double p[8],
                               uint8_t stift, TColor farbe, double massstab, double pixelgroesse);
    void (*bitmap_zeichnen)(TCanvas &canvas, int32_t i, double x1, double y1, double x2,
                            double y2, double x3, double y3, QImage &bild, uint8_t transparent,
                            TColor transparentfarbe);
    void (*metafile_zeichnen)(TCanvas &canvas, int32_t i, double x1, double y1, double x2,
                              double y2, double x3, double y3, const QByteArray &daten);
    void (*fliesstext_zeichnen)(TCanvas &canvas, uint8_t zeilen, double x, double y,
                                const double rahmen[8], double breite, uint8_t absatzformat,
                                const QString &schrift, float hoehe, float winkel, TColor farbe,
                                TColor farbe2, uint8_t verlauf);
};
extern TZeichenroutinen zeichenroutinen;
// The routines as the program has them (what a test puts back).
extern const TZeichenroutinen standardzeichenroutinen;

// Gradient flags of the gradient area being drawn.
extern uint8_t elementverlaufhls, elementverlaufgegenuhrzeiger;
