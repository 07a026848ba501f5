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

// State of the render in progress; it keeps the values of the last render in between.
extern std::array<int32_t, 25> stiftpixelbreiten; // pen widths in device pixels
extern double zeichenpixelgroesse;
extern int32_t schraffurvorschaubreite, schraffurvorschauhoehe; // the clip size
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
// Elements drawn by the last render (culled ones count, as the back-buffer copies do).
extern int32_t gezeichneteobjekte;

// The drawing routines of the kinds other parts of the program build, and the main window's
// services during a render. An empty hook draws or does nothing.
struct TRenderhaken {
    // Area fill of the first anzahl points of the point list (device pixels).
    std::function<void(TCanvas &canvas, int32_t anzahl, int16_t stift, int16_t stil,
                       TColor farbe, const QString &schraffur, uint8_t mitrand,
                       TColor randfarbe, uint8_t transparenz)>
        fuellung_zeichnen;
    // Gradient area over the point list: kind 1..7 (anzahl2: points of the first outline of
    // kind 7), colours A and B; elementverlaufhls and elementverlaufgegenuhrzeiger are set.
    std::function<void(TCanvas &canvas, uint8_t art, int32_t anzahl, int32_t anzahl2,
                       TColor farbe, TColor farbe2)>
        verlauf_zeichnen;
    // Transparent gradient area: mixed in with the weight deckung.
    std::function<void(TCanvas &canvas, uint8_t art, uint8_t deckung, TColor farbe,
                       TColor farbe2, int32_t anzahl2, int32_t anzahl)>
        verlauf_einblenden;
    // Dimension i of sub-kind art with its four point pairs in device pixels (p[0..7]; for
    // sub-kind 10 the fourth pair is two lengths), its pen and colour, and the scale of its
    // layer. linienbreite holds the pen's width in millimetres.
    std::function<void(TCanvas &canvas, int32_t i, uint8_t art, const double p[8],
                       uint8_t stift, TColor farbe, double massstab, double pixelgroesse)>
        bemassung_zeichnen;
    // Bitmap or area fill i into the parallelogram of three corners (device pixels).
    std::function<void(TCanvas &canvas, int32_t i, double x1, double y1, double x2, double y2,
                       double x3, double y3, QImage &bild, uint8_t transparent,
                       TColor transparentfarbe)>
        bitmap_zeichnen;
    // Metafile i into the parallelogram of three corners (device pixels).
    std::function<void(TCanvas &canvas, int32_t i, double x1, double y1, double x2, double y2,
                       double x3, double y3, const QByteArray &daten)>
        metafile_zeichnen;
    // Flowing text: lines in textzeilen/textformatzeilen; positions in device pixels,
    // rahmen the four frame corners; height in device pixels, angle in degrees.
    std::function<void(TCanvas &canvas, uint8_t zeilen, double x, double y,
                       const double rahmen[8], double breite, uint8_t absatzformat,
                       const QString &schrift, float hoehe, float winkel, TColor farbe,
                       TColor farbe2, uint8_t verlauf)>
        fliesstext_zeichnen;
    // Copies the back buffer to the drawing surface (progressive display of long renders).
    std::function<void()> bildpuffer_zeigen;
    // Width and height of the drawing surface (the frame round the back buffer).
    std::function<TSize()> zeichenflaechengroesse;
    // Progress of a long render (Fortschrittsanzeige2) in whole percent; the first call
    // shows the gauge.
    std::function<void(int prozent)> fortschritt_zeigen;
    // End of a range: the status text cleared, the gauge hidden and set to 0.
    std::function<void()> fortschritt_beenden;
};
extern TRenderhaken renderhaken;

// Gradient flags of the gradient area being drawn.
extern uint8_t elementverlaufhls, elementverlaufgegenuhrzeiger;
