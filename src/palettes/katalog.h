// The symbol catalogue's files and tiles, and the texture panel's pictures read from their folder
// (their state: kernel/katalogzustand.h).
#pragma once

#include "kernel/katalogzustand.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

// Both lists texturbilder and texturdateien read anew from texturverzeichnis: its .bmp, .png
// and .jpg pictures by name; a picture wider than 1024 or narrower than 8 pixels is left out
// before it is decoded, one that cannot be read is left out; a folder that cannot be read
// leaves both lists empty.
void texturen_lesen();
// The MIME type of a tile dragged from the symbol catalogue (those of the texture and hatch
// lists: palettes/texturliste.h).
inline constexpr const char *katalogmimetyp = "application/x-korvida-symbol";
// The symbol files and metafiles of a catalogue folder (".KDS", ".WMF", ".DET", ".SY1" in any
// case), by name.
QStringList katalogdateien(const QString &ordner);
// The tile's picture: a symbol's stored preview (its header checked first), or a metafile
// drawn into 64 × 64 pixels. A null picture for a file that cannot be shown.
QImage katalogvorschau(const QString &datei);
// The picture that hangs on the cursor while a tile is dragged: the symbol or metafile at the
// size a drop gives it at the current zoom (a symbol fitted to the active layer's scale while
// "Anpassen" is on), on a transparent ground, cut to grenze pixels on each side of the point
// anteil of its extents (shares of their width and height), which punkt gets. A null picture
// for a file that cannot be drawn.
QImage katalogziehbild(const QString &datei, QPointF anteil, QSize grenze, QPoint &punkt);
