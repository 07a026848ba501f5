// The drawing file ("KDZ"): the writer builds the whole file in memory and stores it through a
// temporary file renamed over the target; the reader checks the whole file first and changes
// the drawing only when the file can be read.
#pragma once

#include "kernel/schraffurordner.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class TDateiinhalt;

// Load state the file commands read and clear.
extern uint8_t zuladen;                // 1 = merge the file into the open drawing
extern uint8_t ebenenversatz;          // layer offset while merging
extern uint8_t ladenfehlgeschlagen;    // 1 = the file was not read (damaged or discarded)
extern uint8_t allesverwerfen;         // "Alles verwerfen" was chosen
extern uint8_t allesfolgendeverwerfen; // "Alles Folgende verwerfen" was chosen
extern uint8_t ladevorgang;            // 1 while a drawing is read
// What the last reading (or check) of a drawing could not take from the file.
struct TLadenschaeden {
    int32_t datensaetze = 0;   // damaged sections and records skipped
    bool ohneende = false;     // the data ends before the end tag: what followed is missing
    int32_t offenegruppen = 0; // groups without their end, closed by the reader
    bool vorhanden() const { return datensaetze > 0 || ohneende || offenegruppen > 0; }
};
extern TLadenschaeden ladenschaeden;
// The losses in words, for the question before a damaged drawing is opened.
QString ladenschaeden_text();
extern std::array<uint8_t, 25> stiftumsetzung; // pen map while merging

// Builds the file of the current drawing; nichtgespeichert gets the number of elements that
// could not be written (they are left out whole).
QByteArray zeichnungsdaten_erzeugen(int32_t *nichtgespeichert = nullptr);
// Writes the drawing to datei: the old file stays as it was unless the new one was written
// completely. Reports failures; returns whether the file was written. The drawing is not
// marked unchanged here (the save command does that after success).
bool zeichnungsdatei_schreiben(const QString &datei);

// Drops the hatch names no element uses from the drawing's list and lists in
// fehlendeschraffuren those whose definition file is missing.
void schraffuren_pruefen();

// Reads a drawing file (zuladen selects merging). A file that cannot be read is reported
// and leaves the drawing as it was, with ladenfehlgeschlagen and allesverwerfen set. A damaged
// file is read as far as it can be: damaged records are skipped, groups left open are closed,
// and ladenschaeden tells what was lost (the file commands ask before they take such a file).
void zeichnungsdatei_lesen(const QString &datei);
// Reads what a drawing file holds into inhalt without changing the drawing: the signature
// first, then growing pieces until the end tag; the zeros or other bytes after it are not
// read, nor zeros that pad the file. False for a file that is no drawing, cannot be read or has no end within the bound
// (inhalt.fehler() tells a file that could not be opened).
bool zeichnungsdatei_einlesen(const QString &datei, TDateiinhalt &inhalt);
// The same from bytes; dateiname locates pictures that the oldest formats keep beside it.
void zeichnungsdaten_lesen(const QByteArray &daten, const QString &dateiname = QString());
// Whether the bytes can be read as a drawing (the check zeichnungsdaten_lesen runs first):
// false only when nothing can be read (no known signature, a header or leading section that
// cannot be placed). Sets ladenschaeden to what a reading would lose.
bool zeichnungsdaten_lesbar(const QByteArray &daten);

// Limits of the file: a drawing has at most this many sheets; a stored polygon, spline or
// gradient holds at most maxpolygonpunkte points (kernel/punktliste.h); a hatch definition
// travels with the drawing only below schraffurdateigrenze bytes (kernel/schraffur.h).
constexpr int32_t maxblaetter = 64;
// Why the current drawing cannot be saved as it is (empty when it can): a sheet count or an
// element beyond the file's limits, a hatch definition too large to travel with it.
QString speicherhindernis();

// The pen 1..24 whose width is nearest to breite (millimetres); 0 for width 0.
uint8_t stiftnummer(double breite);

