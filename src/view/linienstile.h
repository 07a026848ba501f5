// The line-style tables the renderer draws from, and the line-pattern library that fills them.
//
// Dash rows are numbered by line-style code: rows 2..9 hold the builtin dash patterns, rows
// 12..31 the user's simple patterns 1..20 (code 70 + n draws row 11 + n); rows 10 and 11 stay
// empty. strichpaar[row] holds {unused, sum, count}, strichfolge[row][1..12] the lengths
// (odd entries dashes, even entries gaps; builtin rows in pen widths, user rows in
// millimetres). The user's complex patterns are komplexemuster (kernel/global.h).
#pragma once

#include "kernel/global.h"
#include "kernel/linienstiltabellen.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

// The builtin extended glyph patterns, rows 91..124, entries 1..12 (section codes; every row
// ends with the end code 0x8000). Filled when the program starts; nothing changes them.
extern std::array<std::array<uint16_t, 13>, 125> erweitertemuster;

// Puts the builtin and default patterns into the tables, reads the user line styles
// (linienini_lesen) and the library "standard.klm" over them, and sets linienstil to 1.
// The library is the user's copy in the configuration folder when there is one, else the
// one shipped with the program.
void linienstile_init();
// The user line styles from "Linien.ini": the one beside the settings file when there is
// one, else the one shipped with the program.
void linienini_lesen();
// Fills erweitertemuster with the builtin rows.
void erweitertemuster_fuellen();
// Picture 1..20: complex pattern n (code 11 + n); picture 21..74: code n + 50 (71..124).
// 112 × 12 pixels each; a null picture is painted when it is asked for.
extern std::array<QImage, 75> linienbilder;

// Drops all 74 pictures, to be painted from the current tables when a list asks for them,
// then lets the main window's style lists and the open line-style form take them. Called when
// the tables changed: at start, after the line-style form's Cancel and loading, and after a
// drawing brought its own styles.
void RenderLines();

// Reads a line-pattern library file into the tables. False when the file cannot be opened
// or does not start with "KLM" (the tables are then unchanged); a damaged entry ends the
// reading there, keeping what was read before it.
bool linienmusterdatei_lesen(const QString &pfad);
// Path of the "standard.klm" that linienstile_init reads; empty when there is none.
QString standardlinienmusterdatei();
// Brings every dash row and complex pattern into the range the renderer can draw: counts
// 0..12, lengths finite and not negative, fixed section lengths finite and positive. Run
// after anything read from a file filled the tables.
void linienmuster_begrenzen();

// The part of the tables a line-pattern library holds: the 40 names, the complex patterns and
// the simple patterns (dash rows 12..31 as kopf and laengen 1..20).
struct TLinienmustertabellen {
    std::array<QString, 41> namen;
    std::array<TKomplexesmuster, 21> komplex{};
    std::array<std::array<double, 3>, 21> kopf{};
    std::array<std::array<double, 13>, 21> laengen{};
};
TLinienmustertabellen linienmuster_sichern();
void linienmuster_zuruecksetzen(const TLinienmustertabellen &tabellen);
// A library's text read into t, entry by entry, until the first damaged entry. False when it
// does not start with "KLM" (t unchanged); vollstaendig tells whether every entry was read.
bool linienmuster_aus_text(const QByteArray &inhalt, TLinienmustertabellen &t, bool &vollstaendig);
// Reads a library only whole: a damaged or short file changes nothing and gives false.
bool linienmusterdatei_ganz_lesen(const QString &pfad);
// The tables as a library: 601 lines, Windows-1252, CR LF, numbers with the decimal comma,
// line breaks in names written as blanks.
QByteArray linienmusterinhalt();
// Written through a temporary file; false when it could not be.
bool linienmusterdatei_schreiben(const QString &pfad);
