// The drawing as a raster picture: rendering into the export picture (PMultiImage1) with the
// view of the chosen size, encoding it with the settings of the export dialog, and the whole
// export from the file dialog to the written file. The user's view is the same afterwards,
// whatever fails on the way.
#pragma once

#include <QString>

#include <cstdint>

class QIODevice;

// The size chosen in the export dialog, in pixels; 0 × 0 is the drawing surface's size.
extern int32_t exportbreite, exporthoehe;
extern int32_t &bildbreite, &bildhoehe; // the same cells under their other names
// The chosen format: 0 BMP, 1 GIF, 2 JPG, 3 PNG, 4 TIF.
extern uint8_t bildformat;
// Pixels per inch of the drawing's paper in the export picture as last rendered; the files
// state it (0: none).
extern double exportaufloesung;

// Pictures above these are refused before anything is rendered (A0 at 600 DPI would need
// about 2.2 GB).
constexpr int64_t exportpixelgrenze = 250'000'000;
constexpr int64_t exportseitengrenze = 65'500;
bool exportgroesse_zulaessig(int64_t breite, int64_t hoehe);

enum class TBilddateiart { bmp, gif, jpg, png, tif, keine };
// By the file's extension: ".BMP", ".GIF", ".JPG" or ".JPEG", ".PNG", ".TIF" or ".TIFF" in any
// case; keine for any other.
TBilddateiart bilddateiart(const QString &datei);
// The format of the export dialog's format index (0 BMP .. 4 TIF; others BMP).
TBilddateiart bilddateiart(uint8_t format);

// Clears the export picture to white and renders every element into it with the current
// view transform (pixelgroesse, ansichtlinks, ansichtoben) at the picture's size.
void exportbilderzeugen();

// Sizes the export picture to exportbreite × exporthoehe (the surface's size for 0 × 0),
// sets the view for it, renders with exportbilderzeugen and restores the view. blatt: the
// sheet's width fills the picture's width from the sheet's top-left corner; otherwise a
// chosen size shows the part of the drawing visible on the surface, centred, and 0 × 0 the
// surface as it is. Sets exportaufloesung. False, with an empty picture, for a size out of
// bounds or a picture that memory cannot hold.
bool exportbild_rendern(bool blatt);

// Encodes the export picture with the dialog's settings: BMP by colour index 24, 8, 4 or 1
// bits; JPEG greyscale for a colour index other than 0, quality by quality index 100, 90, 80,
// 60, 30; PNG compression level by quality index 1, 5, 9; GIF and TIFF without options. An
// index outside its list counts as 0. The files but GIF state exportaufloesung. False when
// the encoder or the device fails.
bool exportbild_kodieren(QIODevice &ziel, TBilddateiart art, int farbindex, int qualitaetsindex);

// The whole export: asks for the file name in SaveDialog3 (filter of bildformat; it starts in
// the drawing's folder with the drawing's name until a name was chosen for this drawing), renders
// with the size and the choices of the export dialog and writes the file by its extension,
// through a temporary file in the target folder that replaces the target only when complete.
// A name of another format than the dialog's is written with that format's first colour and
// quality entries; an unknown extension writes nothing and says so; a refused size or lack of
// memory gives message 64003, a failed write its own message.
void bildspeichern();
