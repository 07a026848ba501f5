// Reading and changing elements. Every part of the program goes through these routines,
// never through the records: they map the element number to its record and pick the field
// by kind; kinds without the field give a neutral answer.
// i is an element number; reference arguments are out arguments. Coordinates are drawing
// units unless marked "view"; angles are degrees.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// Out-holders some getters fill besides their out arguments.
extern uint8_t letzterlinienanfang, letzteslinienende; // linienpunkte, linienpunkte3d
extern uint16_t polygonkante;     // polygon edge k (point k to k+1) that linienpunkte reads
extern uint8_t letztermauerhintergrund;        // polygonpunkte
extern int32_t letztemauerhintergrundfarbe;
extern int32_t aktuellefarbe;                  // polygonpunkte_laden, polygonpunkte_holen
extern QString objektgruppenname;              // gruppenrahmen
extern uint8_t auswahlfarbe_aktiv;             // darstellungsfarbe delivered the highlight
extern uint8_t grauanzeige_aktiv;              // darstellungsfarbe delivered grey
extern uint8_t objektstift;                    // darstellungsfuellfarbe: the element's pen
// The second point buffer (read by the snap search), 32768 places like the point list.
extern std::vector<double> punktliste2x, punktliste2y;

// Geometry.
void linienpunkte(int32_t i, double &x1, double &y1, double &x2, double &y2);
void linienpunkte3d(int32_t i, double &x1, double &y1, double &z1, double &x2, double &y2,
                    double &z2);
void linienpunkte_setzen(int32_t i, double x1, double y1, double x2, double y2);
// z of a line-shaped element's end points as stored (0 for other kinds and lines without);
// linienpunkte3d reads them as the dialogs and files take them.
void linien_z(int32_t i, double &z1, double &z2);
void linien_z_setzen(int32_t i, double z1, double z2);
void linienenden_setzen(int32_t i, uint8_t anfang, uint8_t ende);
void bogendaten(int32_t i, double &mx, double &my, double &rx, double &ry, float &startwinkel,
                float &endwinkel, float &drehung);
void bogendrehung(int32_t i, float &drehung);
void bogendaten_setzen(int32_t i, double mx, double my, double rx, double ry, float startwinkel,
                       float endwinkel, float drehung);
void bogenwinkel_setzen(int32_t i, float startwinkel, float endwinkel, float drehung);
void bezierpunkte(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                  double &y3, double &x4, double &y4);
void bezierpunkte_setzen(int32_t i, double x1, double y1, double x2, double y2, double x3,
                         double y3, double x4, double y4);
void polygonpunkte(int32_t i, uint16_t &anzahl);
void polygonpunkte_laden(int32_t i, uint16_t &anzahl);
void polygonpunkte_holen(int32_t i, uint16_t &anzahl);
void polygonpunktzahl2(int32_t i, uint16_t &n);
void polygonpunkte_setzen(int32_t i, uint16_t anzahl);
void splineart(int32_t i, uint8_t &wert);
void splineart_setzen(int32_t i, uint8_t wert);
void bitmapecken(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                 double &y3);
void bitmapecken_setzen(int32_t i, double x1, double y1, double x2, double y2, double x3,
                        double y3);
void metafileecken(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                   double &y3);
void metafileecken_setzen(int32_t i, double x1, double y1, double x2, double y2, double x3,
                          double y3);
void gruppenrahmen(int32_t i, double &x1, double &y1, double &x2, double &y2);

// Common attributes.
void objektfarbe(int32_t i, int32_t &farbe);
void objektfarbe_setzen(int32_t i, int32_t farbe);
void objektfarbe_zuweisen(int32_t i, int32_t farbe);
void objektlinienstil(int32_t i, int16_t &stil);
void linienstil_setzen(int32_t i, int16_t stil);
bool isthilfslinie(int32_t i);
bool erweitertelinienstile_vorhanden();
// The pen; a stored number outside the pen table (0..24) reads as pen 0.
void stift(int32_t i, uint8_t &nr);
void stift_setzen(int32_t i, uint8_t nr);
void auswahlstift_setzen();
// Layer and sub-layer; a stored number outside 1..64 reads as 1; a group end gives the
// active layer and sub-layer.
void ebene(int32_t i, uint8_t &nr);
void unterebene(int32_t i, uint8_t &nr);
void ebene_setzen(int32_t i, uint8_t nr);
void unterebene_setzen(int32_t i, uint8_t nr);
void verlaufsfarben(int32_t i, int32_t &farbe, int32_t &farbe2);
void verlaufsfarben_setzen(int32_t i, int32_t farbe, int32_t farbe2);
void verlaufsoptionen(int32_t i, uint8_t &wert, uint8_t &hls, uint8_t &gegenuhrzeiger);
void verlaufsoptionen_setzen(int32_t i, uint8_t wert, uint8_t hls, uint8_t gegenuhrzeiger);
// The gradient option byte: wert, + 50 for HLS, + another 100 when the colour circle runs
// counter-clockwise as well (only together with HLS).
uint8_t verlaufsoption_kodieren(uint8_t wert, uint8_t hls, uint8_t gegenuhrzeiger);

// Colours to draw with.
void darstellungsfarbe(int32_t i, int32_t &farbe);
void darstellungsverlaufsfarben(int32_t i, int32_t &farbe, int32_t &farbe2);

// Texts (kind 10) and flowing texts (kind 17).
void textposition(int32_t i, double &x, double &y, QString &text);
void textformat(int32_t i, QString &schrift, float &hoehe, float &textwert, float &winkel,
                uint8_t &fett, uint8_t &kursiv, uint8_t &unterstrichen, uint8_t &textbyte1,
                uint8_t &textbyte2, uint8_t &textbyte3);
void textrahmen(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                double &y3, double &x4, double &y4);
void fliesstextzeilen(int32_t i, double &x, double &y, uint8_t &zeilenzahl);
void fliesstextzeilen_sichern(int32_t i, double &x, double &y, uint8_t &zeilenzahl);
void fliesstextformat(int32_t i, QString &schrift, float &hoehe, float &boxbreite, float &winkel,
                      uint8_t &absatzformat, uint8_t &textverlauf, uint8_t &schattenrichtung,
                      uint8_t &schattengroesse, uint8_t &zeilenabstand);
void fliesstextformat_setzen(int32_t i, const QString &schrift, float hoehe, float boxbreite,
                             float winkel, uint8_t absatzformat, uint8_t textverlauf,
                             uint8_t schattenrichtung, uint8_t schattengroesse,
                             uint8_t zeilenabstand);
// x and y × pixelgroesse without the view origin.
void fliesstext_setzen(int32_t i, const QString &schrift, double x, double y, float breite,
                       float hoehe, float winkel, uint8_t zeilenzahl, uint8_t absatzformat,
                       int32_t farbe, int32_t farbe2, uint8_t textverlauf,
                       uint8_t schattenrichtung, uint8_t schattengroesse,
                       uint8_t zeilenabstand);
void fliesstextbreite_setzen(int32_t i, float breite);
// Both widths of a flowing text: the box width and the signed width.
void fliesstextbreiten_setzen(int32_t i, float breite);
// Its format lines 1..zeilenzahl from textformatzeilen, each cut or padded with "0" to the
// length of its line.
void fliesstextformatzeilen_setzen(int32_t i);
void fliesstextrahmen(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                      double &y3, double &x4, double &y4);

// Bitmaps (kinds 16, 39) and metafiles (kind 38). Pictures come back in 24-bit format.
void bitmapdaten(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                 double &y3, QImage &bild, uint8_t &transparent);
void bitmapbild(int32_t i, QImage &bild, uint8_t &transparent);
void bitmapstrom(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                 double &y3, QByteArray &strom, uint8_t &transparent);
void bitmapmaskenstrom(int32_t i, QByteArray &strom, uint8_t &vorhanden);
bool bitmapmaske_vorhanden(int32_t i);
void bitmapmaske(int32_t i, QImage &maske);
// Stores the picture as PNG with compression level 9.
void bitmapbild_setzen(int32_t i, QImage bild);
// With a picture: stored as the mask, maskevorhanden and transparent := 1. With nullptr:
// maskevorhanden and transparent := 0.
void bitmapmaske_setzen(int32_t i, const QImage *maske);
void bitmaptransparenz_setzen(int32_t i, uint8_t wert);
void metafiledaten(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                   double &y3, QByteArray &bild);

// Groups.
void gruppenname_lesen(int32_t i, QString &name);
void gruppenname_setzen(int32_t i, const QString &name);
bool gruppenteil_ausgewaehlt();

// Every point of element i, of any kind, moved by (dx, dy).
void objekt_verschieben(int32_t i, double dx, double dy);
// After layer l or sub-layer s of the active layer was deleted: the numbers above it move
// down by 1, in every entry.
void ebenennummern_nachruecken(uint8_t l);
void unterebenennummern_nachruecken(uint8_t s);

// Marks the selection's extents ± 10 pixels for the next partial repaint (after erasing a
// shown cursor cross).
void auswahlbereich_neuzeichnen_markieren();
