// Placing symbols on the drawing and the clipboard copy of the selection.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

// Loads the symbol file symboldatei, scaled from its own to the active layer's scale when
// symbolmassstabanpassen asks for it, so that it follows the mouse by the reference point
// einfuegepunktart chooses until it is placed, turned by einfuegewinkel.
void katalogsymbol_einfuegen();

// How a dropped or picked symbol hangs on the cursor: the reference point of its extents
// (1 centre, 2 top left, 3 top right, 4 bottom left, 5 bottom right) and its turn in degrees.
extern uint8_t einfuegepunktart;
extern float einfuegewinkel;

// Places a symbol just read (it is the selection): scaled by symbolmassstab / the active
// scale when anpassen and the two differ, then its origin moved to the reference point when
// that is set (both coordinates not 0), else to the sheet's top-left corner.
void symbol_platzieren(bool anpassen);

// The clipboard's own format; "KVG-Format" of the earlier product is read alike.
inline constexpr const char *kdcmimetyp = "KDC-Format";
inline constexpr const char *kvgmimetyp = "KVG-Format";
// Beside "KDC-Format" the same selection for this program only, which a paste reads first:
// its two-outline gradients come back exactly (symboldaten_erzeugen's genau).
inline constexpr const char *kdcgenaumimetyp = "application/x-korvida-auswahl";

// Pictures on the clipboard are refused above this many pixels (message 64003).
constexpr int64_t ablagepixelgrenze = 40'000'000;

// The selection as a picture of its extents plus 5 pixels on each side at the current zoom,
// rendered from its place (the selection is not moved). A null picture when it would be too
// large.
QImage auswahlbild_erzeugen();
// The selection as a placeable Windows metafile of its extents plus 2 units on each side,
// the longer side 32000 logical units, drawn from its place. Empty for an empty selection.
QByteArray auswahlmetafile_erzeugen();
// Copies the selection to the clipboard in the format zwischenablageformat names (0 and any
// other value: own format, 1 metafile, 2 bitmap). False, with a message shown, when nothing
// was put on the clipboard.
bool zwischenablagekopieren();
