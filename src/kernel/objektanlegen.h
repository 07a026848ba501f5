// Creating elements. Every creator finds a free record slot, places the new element at
// objektanzahl + 1 (appending, or inserting in insert mode), fills the record from its
// arguments and the current drawing settings, and sets zeichnunggeaendert. The new element
// is element objektanzahl afterwards. The caller stamps its undo state.
//
// "View" values are surface pixels (fractions allowed): drawing = view × pixelgroesse +
// ansichtlinks (x) or ansichtoben (y). Radii, z values and the bitmap and metafile corners
// are multiplied by pixelgroesse only.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

// Line of kind 1 from view points; style linienstil (raised to 1 when below 1, the global
// too), pen zeichenstift, the active layer pair, no end markers.
void linie_anlegen(int32_t farbe, double x1, double y1, double x2, double y2);
// As linie_anlegen with z (× pixelgroesse) and the end markers linienanfang/linienende.
void linie3d_anlegen(int32_t farbe, double x1, double y1, double z1, double x2, double y2,
                     double z2);
void mauerlinie_anlegen(int32_t farbe, double x1, double y1, double x2, double y2); // kind 11
void mauerkante_anlegen(int32_t farbe, double x1, double y1, double x2, double y2); // kind 12
void linie14_anlegen(int32_t farbe, double x1, double y1, double x2, double y2);
void linie15_anlegen(int32_t farbe, double x1, double y1, double x2, double y2);
// A kind-1 element with an all-zero record (copy-on-modify fills it).
void leerlinie_anlegen();
// Arc, circle or ellipse; angles normalised (bogenwinkel_normieren). Nothing is created
// when rx or ry is 0 (zeichnunggeaendert is set anyway).
void bogen_anlegen(int32_t farbe, double mx, double my, double rx, double ry, float startwinkel,
                   float endwinkel, float drehung);
void bezier_anlegen(int32_t farbe, double x1, double y1, double x2, double y2, double x3,
                    double y3, double x4, double y4);
// Polygon from the first punktanzahl points of the point list (view); a filled one
// (linienstil <= 0) is closed when its last point differs from the first; punktanzahl := 0.
void polygon_anlegen(int32_t farbe);
// Spline from the point list; a last point equal to the one before is dropped from the count
// (punktanzahl too); punktanzahl is not reset.
void spline_anlegen(int32_t farbe);
// Gradient area from the point list, its option byte wert + 50 with hls, + another 100 with
// gegenuhrzeiger as well; wert 7, 57 or 107 takes punktanzahl2 points with
// punktanzahl as the first outline's count. punktanzahl := 0.
void verlauf_anlegen(uint8_t wert, int32_t farbe, int32_t farbe2, uint8_t hls,
                     uint8_t gegenuhrzeiger);
void text_anlegen(const QString &text, const QString &schrift, double x, double y, float hoehe,
                  float textwert, float winkel, uint8_t fett, uint8_t kursiv,
                  uint8_t unterstrichen, uint8_t textbyte1, uint8_t textbyte2,
                  uint8_t textbyte3, int32_t farbe);
// Flowing text with lines 1..zeilenzahl from textzeilen/textformatzeilen.
void fliesstext_anlegen(const QString &schrift, uint8_t zeilenzahl, double x, double y,
                        float breite, float hoehe, float winkel, uint8_t absatzformat,
                        int32_t farbe, int32_t farbe2, uint8_t textverlauf,
                        uint8_t schattenrichtung, uint8_t schattengroesse,
                        uint8_t zeilenabstand);
// Bitmap (kind 16) or area fill (kind 39: tool 141 or flaechenfuellungaktiv, which is then
// cleared); the picture is stored as PNG with compression level 1.
void bitmap_anlegen(int32_t farbe, QImage bild, double x1, double y1, double x2, double y2,
                    double x3, double y3, uint8_t transparent);
// As bitmap_anlegen with the PNG bytes taken as they are; kind 39 only by
// flaechenfuellungaktiv, which stays as it is.
void bitmapstrom_anlegen(int32_t farbe, QByteArray png, double x1, double y1, double x2,
                         double y2, double x3, double y3, uint8_t transparent);
// Metafile element; the bytes are kept as given.
void metafile_anlegen(int32_t farbe, QByteArray bild, double x1, double y1, double x2,
                      double y2, double x3, double y3);
// A new metafile element with the corners and an independent copy of the bytes of metafile
// i, on the active layer pair with colour 0. With eigenschaftenbehalten (the undo copy of
// copy-on-modify) the copy keeps i's colour, layer and sub-layer instead, so that undoing
// a change of a metafile brings it back where it was.
void metafile_kopieren(int32_t i, bool eigenschaftenbehalten = false);

// The angle rule of the arc creator and bogendaten_setzen: equal angles become 0..360,
// then end raised above start, both lowered below 360, span at most 360.
void bogenwinkel_normieren(float &startwinkel, float &endwinkel);
