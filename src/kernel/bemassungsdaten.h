// Reading a dimension back: its points, and its whole style into the values of the dimension
// being handled (the names beginning with objekt), which the renderer, the number boxes and the
// dialogs read until the next dimension is read.
#pragma once

#include <QString>

#include <cstdint>

// Style of the dimension read last.
extern uint8_t objektmassbegrenzungsart;   // 0 arrow, 1 slash, 2 circle, 3 none
extern uint8_t objektmasszahlposition;     // 0 above, 1 on, 2 below the line
extern QString objektmassschrift;
extern float objekttoleranztexthoehe;      // mm
extern uint8_t massnachkommastellen;       // 0..3 decimals, 4 architectural, 5..9 centimetres
// The dimension line's pen is the element's pen (objektstift, kernel/objektzugriff.h).
extern uint8_t &objektmasslinienstift;
extern uint8_t objektmasshilfslinienstift, objektbegrenzungsstift;
extern float objektmassueberstand, objekthilfslinienueberstand, objekthilfslinienlaenge; // mm
extern uint8_t objektplatzmangelrechts, objektkeinenullen, objektohnemasslinie;
extern uint8_t objektkotendarstellung;     // level marks: 0 triangle, 1 cross hair
extern uint8_t objektradiusbuchstabe, objektdurchmesserbuchstabe, objektzeichenm,
    objektdurchmessersymbol, objektmasseinheitanzeigen, objektgradzeichen,
    objekttoleranzplusminus, objekttoleranznichthochstellen, objekttildezeichen,
    objektenglischdezimal;
extern QString textvormasszahl, texthintermasszahl;
extern double objektkotenbezugswert;
extern uint8_t objektmasstextstil;         // 1 bold, 2 italic, 4 underlined, 16 white ground
extern double objektkotensymbolgroesse;    // mm
extern QString toleranzoben, toleranzunten;

// Manual number position of the dimension read last (0, 0 = automatic), relative to the
// origin handed to bemassungsdaten; the second names are the same cells.
extern double masszahlortx, masszahlorty;
extern double &objektmasszahlx, &objektmasszahly, &masszahlpositionx, &masszahlpositiony;
extern QString editiertemasszahl;     // the stored edited value (drawing millimetres)
extern QString editiertemasszahltext; // the edited value in the user's unit and scale
extern QString &masszahlwerttext;     // the same text under its other name
extern uint8_t masstextvorhanden;     // eingabetext holds a value text
extern uint8_t masszahleditiert;      // the value shown is an edited one
extern uint8_t bemassung_rohlesen;    // 1: values as stored, no architectural notation

// The element bemassung_lesen (kernel/bemassungslesen.h) read last.
extern int32_t gelesenebemassung;

// Reads dimension i: its stored points and sub-kind, and its style into the values above
// (eingabetext holds the value text to show, empty when it is to be computed). A manual number
// position is given relative to (ursprungx, ursprungy). False, and nothing changed, when i is
// no dimension. Stored bytes outside their range read as their defaults (position 0, no
// terminator, format 2); the record keeps them.
bool bemassungsdaten(int32_t i, double ursprungx, double ursprungy, double &x1, double &y1,
                     double &x2, double &y2, double &x3, double &y3, double &x4, double &y4,
                     uint8_t &art);
// Architectural notation of the value text wert (metres, with a level's reference in mm and
// the sign of its side): whole centimetres (below one metre) or metres with two decimals; the
// half centimetre goes into hochgestellt as "5". For the read-back and its tests.
QString architektentext(double meter, bool kote, bool unterhalb, double bezugswert,
                        QString &hochgestellt);

// Pick-up tool: the style of dimension i kept, and given to another dimension.
void bemassungseigenschaften_merken(int32_t i);
void bemassungseigenschaften_uebertragen(int32_t i);
// The font name picked up last (empty: nothing picked up from a dimension).
extern QString gemerktebemassungsschrift;
