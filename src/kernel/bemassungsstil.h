// The dimension style in force: new dimensions copy it, the settings file keeps the user's
// standard style and the dimension dialog edits it.
#pragma once

#include <QString>

#include <cstdint>

extern uint8_t nachkommastellen;        // 0..3 decimals, 4 architect style
extern uint8_t masszahlmanuell;         // the value is placed by hand
extern float masslinienueberstand;      // mm
extern uint8_t masslinienstift;
extern uint8_t masshilfslinienstift;
extern float masshilfslinienlaenge;     // mm
extern float masshilfslinienueberstand; // mm
extern float massbegrenzungsgroesse;    // mm
extern uint8_t massbegrenzungsstift;
extern double winkelsymbolgroesse;      // mm
extern float masstexthoehe;             // mm
extern float toleranzhoehe;             // mm
extern QString bemassungsfont;
extern int32_t editiertemasszahlfarbe;  // colour of edited values
extern uint8_t editiertemasszahldrucken; // edited values printed in that colour
extern uint8_t texthoehenmassstabsabhaengig;
extern uint8_t masszahlposition;        // 0 above, 1 on, 2 below the dimension line
// Sign flags (one bit each in the settings file).
extern uint8_t masseinheitanzeigen, englischdezimal, radiuszeichen, durchmesserzeichend,
    durchmesserzeichen, gradzeichen, zeichenm, begrenzunggefuellt;
// Tolerance flags.
extern uint8_t toleranzplusminus, toleranznichthochgestellt, zeichentilde;
extern QString toleranztextoben, toleranztextunten;
extern uint8_t massbegrenzungsart;      // 0 arrow, 1 slash, 2 circle, 3 none
extern uint8_t auchbeimmessen;          // the measuring tool uses the style too
extern uint8_t &begrenzungbeimmessen;   // the same flag under its other name
extern int16_t messtexthoehe;           // text height of the measuring tool
extern uint8_t masstextvoraktiv, masstextnachaktiv;
extern uint8_t &vortextaktiv, &nachtextaktiv; // the same flags under their other names
extern QString masstextvor, masstextnach;
extern double fensterhoehe;             // read by the dimension tool
// Further style values that new dimensions copy.
extern uint8_t platzmangelrechts;       // "bei Platzmangel nach rechts"
extern uint8_t keinenullen;             // "Keine Nullen anhängen"
extern uint8_t ohnemasslinie;           // no dimension line, extension lines or terminators
extern uint8_t kotendarstellung;        // level marks: 0 triangle, 1 cross hair
extern double kotenbezugswert;          // reference value of level marks
extern double kotensymbolgroesse;       // level symbol size, mm
extern double &kotengroesse;            // the same size under its other name
extern uint8_t masstextstil;            // 1 bold, 2 italic, 4 underlined, 16 white background
extern uint8_t masszahlwaagerecht;      // horizontal dimension number where possible
extern double mehrfachmassabstand;      // spacing of multiple dimensions, mm
// The same spacing under its other name: the settings file keeps it twice.
extern double &masslinienabstand;
