// The user's standard dimension style in the settings file (section "Vermassung").
// Conventions as in einstellungsdatei.h.
#pragma once

#include <QString>

#include <cstdint>

// The dimension style as stored, in the order of its fields.
struct TVermassOpt {
    int8_t nachkommastellen = 4;
    int8_t masszahlmanuell = 0;
    float masslinienueberstand = 1.5f;
    int8_t masslinienstift = 3;
    int8_t masshilfslinienstift = 3;
    float masshilfslinienlaenge = 2.5f;
    float masshilfslinienueberstand = 2.5f;
    float massbegrenzungsgroesse = 1.414f;
    int8_t massbegrenzungsstift = 3;
    double winkelsymbolgroesse = 20;
    float masstexthoehe = 3.5f;
    float toleranzhoehe = 2.5f;
    QString bemassungsfont = QStringLiteral("Arial");
    int32_t editiertemasszahlfarbe = 16711871;
    uint8_t editiertemasszahldrucken = 0;
    uint8_t texthoehenmassstabsabhaengig = 0;
    double masslinienabstand1 = 10;
    uint8_t masszahlposition = 0;
    uint8_t zeichenflags = 0;  // bit 0 unit .. bit 7 filled terminators
    uint8_t toleranzflags = 0; // bit 0 plus-minus, bit 1 not raised, bit 2 tilde
    QString toleranztextoben;
    QString toleranztextunten;
    double masslinienabstand2 = 10;
    uint8_t massbegrenzungsart = 0;
    double kotengroesse = 4;
};

// Reads the record and auchbeimmessen, fensterhoehe, messtexthoehe, masstextvoraktiv,
// masstextnachaktiv, masstextvor, masstextnach.
bool vermassung_lesen(TVermassOpt &stil);
// Writes the record and those variables but fensterhoehe.
bool vermassung_schreiben(const TVermassOpt &stil);

// The record into the dimension-style variables (the flag bytes bit by bit; the second
// spacing decides), and back for "als Standard".
void vermassung_anwenden(const TVermassOpt &stil);
TVermassOpt vermassung_sammeln();
