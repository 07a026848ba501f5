// Settings sections of the pen table, the tool pens, the tool settings, the drawing aids,
// the construction-line, multiple-line and freehand-line options, and the line-style file.
// Conventions as in einstellungsdatei.h.
#pragma once

#include <array>
#include <cstdint>

class QObject;
class TIniFile;

// "Stifte": the tool pens and styles. Read with the pen widths, written at exit with the
// visibility buttons.
void stifte_lesen(TIniFile &ini);
void stifte_schreiben(TIniFile &ini);
// The four spin edits of the construction-line panel, kept under "Hilfslinien": read with the
// grey settings, written with the construction-line options.
void hilfslinienfelder_lesen(TIniFile &ini);

struct TWerkzeugeinstellungen {
    double abrundungsradius = 5; // drawing units
    double fasenlaenge = 5;      // drawing units
    uint8_t blinkend = 0;        // selection blinks
    int32_t markierungsfarbe = 65280;
};

// The drawing aids as stored, in the order of the file.
struct TZeichenhilfen {
    uint8_t koordinatenanzeige = 1;
    uint8_t groessenangaben = 1;
    uint8_t fadenkreuz = 1;
    uint8_t nullpunktanzeigen = 1;
    uint8_t blattrandanzeigen = 1;
    uint8_t heftrandlinks = 0;
    uint8_t layoutmodus = 1;
    double rasterabstand = 10;
    double yrasterabstand = 10;
    double rasterwinkel = 0;
    uint8_t rastermassstabsunabhaengig = 0;
    uint8_t winkelraster = 0;
    double winkelschritt = 15;
    uint8_t winkelrasterimmer = 0;
    uint8_t orthogonal = 0;
    uint8_t laengenraster = 0;
    uint8_t fangaktiv = 1;
    int8_t fangradius = 5;
    uint8_t fangaktiveunterebene = 1;
    uint8_t fangsichtbareunterebenen = 1;
    uint8_t fangalleebenen = 1;
    uint8_t auswahlaktiveunterebene = 1;
    uint8_t auswahlsichtbareunterebenen = 1;
    uint8_t auswahlalleebenen = 0;
    uint8_t auswahlebeneaktivieren = 1;
    uint8_t auswahlausnahmealles = 0;
    uint8_t editiertebemassunganzeigen = 1;
    uint8_t symboleanzeigen = 1;
    uint8_t platzhalteranzeigen = 0;
    int32_t zeichenfarbe = 0;
    int32_t flaechenfarbe = 16581375;
    uint8_t referenzpunktanzeigen = 1;
};

struct THilfslinienOptionen {
    int32_t art = 5;          // kind of construction line
    uint8_t verschiebbar = 1;
    int32_t farbe = 0;
    double teilung = 50;      // percent
    double winkel = 45;       // degrees
};

struct TFreihandOptionen {
    double ueberstandrelativ = 10;
    double ueberstandabsolut = 3; // mm
    double auslenkungen = 8;      // deflections per line
    double faktor = 3;            // deflection factor
    uint8_t relativ = 0;          // relative overhang chosen
    uint8_t beschleunigt = 1;     // accelerated display
};

// "Stiftbreiten" into the pen table, then "Stifte" into the tool pens and CheckBox25.
bool stiftbreiten_lesen(std::array<int64_t, 25> &breiten, std::array<int32_t, 25> &farben,
                        uint8_t &normbreite_wert);
bool stiftbreiten_schreiben(const std::array<int64_t, 25> &breiten,
                            const std::array<int32_t, 25> &farben, uint8_t normbreite_wert);

// "Werkzeugeinstellungen"; both also handle the main form's CheckBox15.
bool werkzeugeinstellungen_lesen(TWerkzeugeinstellungen &einstellungen);
bool werkzeugeinstellungen_schreiben(const TWerkzeugeinstellungen &einstellungen);

// "Zeichenhilfen" and "Updates" (updatesautomatisch). The writer writes the two colours
// from zeichenfarbe and flaechenfarbe.
bool zeichenhilfen_lesen(TZeichenhilfen &hilfen);
bool zeichenhilfen_schreiben(const TZeichenhilfen &hilfen);
// The start-up copies the record into the program-wide variables; the exit collects them
// (with orthogonal mode off, which is never kept).
void zeichenhilfen_anwenden(const TZeichenhilfen &hilfen);
TZeichenhilfen zeichenhilfen_sammeln();

// The first five keys of "Hilfslinien"; the writer writes all nine, the last four from the
// main form's spin edits FSpinEdit3, FSpinEdit5, FSpinEdit6, FSpinEdit7.
bool hilfslinien_lesen(THilfslinienOptionen &optionen);
bool hilfslinien_schreiben(const THilfslinienOptionen &optionen);

// "Mehrfachlinien" into the multiple-line arrays (the program never writes it).
bool mehrfachlinien_lesen();

// "FreihandLinien"; the reader also sets the freehand dialog's controls when one is given.
bool freihandlinien_lesen(TFreihandOptionen &optionen, QObject *dialog = nullptr);
bool freihandlinien_schreiben(const TFreihandOptionen &optionen);
