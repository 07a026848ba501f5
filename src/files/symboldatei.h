// Symbol, detail and clipboard files: a piece of drawing saved from a selection, with its
// coordinates relative to the selection's top-left corner. The writer builds the file in
// memory; the reader checks the whole file before it inserts anything.
#pragma once

#include "files/verlaufsumrisse.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>

// The drawing scale stored in the symbol file read last; placing it scales by it.
extern double symbolmassstab;

// 1 from reading a symbol until its caller has placed it.
extern uint8_t symboleinfuegemodus;

// The 64 × 64 preview of the selection as a BMP file. The selection is not touched: it is
// rendered at the pixel size that fits it.
QByteArray symbolvorschau_erzeugen();
// The selected elements as a symbol file of the newest version. nichtgespeichert gets the
// number of elements that had to be left out, ungenau the number of two-outline gradients
// that no form of the file brings back as they are (the reader splits their outlines
// elsewhere). genau, when given, gets the same file with every two-outline gradient as it
// is, with the count of its first outline: the program's own clipboard content, read with
// TZweitzahl::immer.
QByteArray symboldaten_erzeugen(int32_t *nichtgespeichert = nullptr, int32_t *ungenau = nullptr,
                                QByteArray *genau = nullptr);
// Groups the selection (undoably) as one group named after the upper-cased file name and
// writes it to datei; the old file stays unless the new one was written whole. False, with
// a message shown, when nothing was written. Two-outline gradients the file cannot bring
// back as they are are written all the same and named in a message.
bool symboldatei_schreiben(const QString &datei);

// The header versions, oldest first.
enum class TSymbolversion : int8_t {
    unbekannt = -1,
    tiroka,       // "Tiroka Detail"
    paloDetail,   // "palo Detail"
    skt97,        // "SKT97 2D SYMBOL", 16-byte header of ".SY2" files
    korvida,      // "KorvidaSymbol"
    v300,
    v400,
    v450,
    v500,
    v550,
    v600,
    v650,
};
// The header's length by the file's extension (".KDS", ".DET", ".TMP", ".SY1": 14; ".SY2":
// 16); 0 for any other.
int symbolkopflaenge(const QString &datei);
// The version the header of daten names for a file of kopflaenge bytes of header.
TSymbolversion symbolversion(const QByteArray &daten, int kopflaenge);
// The preview picture of a symbol file as the catalogue shows it; a null picture when the
// header is not a symbol's with a preview or the picture cannot be read.
QImage symbolvorschau_lesen(const QByteArray &kopf);

// Reads the symbol bytes into the drawing as one undo step on the active layer and
// sub-layer: the new elements are selected, symbolmassstab is set and the first new element
// becomes gefundenesobjekt. kopflaenge as symbolkopflaenge gives it; zweitzahl immer for the
// program's own clipboard content. A wrong header says "Falsches Dateiformat", a damaged
// file says so; then nothing is inserted and false is returned. Placing the elements is the
// caller's.
bool symboldaten_lesen(const QByteArray &daten, int kopflaenge, TZweitzahl zweitzahl = TZweitzahl::nie);
// The same from a file.
bool symboldatei_lesen(const QString &datei);
// Whether the bytes can be read (the check symboldaten_lesen runs first), without messages.
bool symboldaten_lesbar(const QByteArray &daten, int kopflaenge, TZweitzahl zweitzahl = TZweitzahl::nie);
// The symbol of the file as inserting it would draw it, at pixel drawing units per pixel,
// scaled by its scale ÷ zielmassstab when zielmassstab is above 0 (the fitting of the
// insertion), on a transparent ground: for a picture that hangs on the cursor. Only what lies
// within grenze pixels of the point anteil of its extents (shares of their width and height
// from the top-left corner) is drawn; punkt gets that point in the picture. Nothing is said
// and the drawing stays as it was; a null picture when there is no symbol to draw.
QImage symbolbild_zeichnen(const QString &datei, double pixel, double zielmassstab, QPointF anteil, QSize grenze,
                           QPoint &punkt);
