// Pixel operations on bitmap elements (kinds 16 and 39): the commands of the menu "B&itmaps"
// on the selected picture (auswahlbild), the colour shifts of the selection ("Farben
// bearbeiten"), and the two tint helpers the renderer applies before it draws a picture.
//
// The long operations show TBitmapstatus and can be aborted there; an abort or a failure
// stores nothing, and every completed operation is one undo step. Pictures are processed in
// 24 bits per pixel; masks are grey pictures whose value is the opacity (255 opaque).
#pragma once

#include "kernel/bildpixel.h"
#include "platform/grundtypen.h"

#include <QImage>

#include <cstdint>

// "Umwandeln in &Graustufen": every pixel becomes its luma.
void graustufenumwandeln();
// "Farbanzahl &reduzieren": each channel to 0, 16, 32, ..., 240, 255.
void farbanzahlreduzieren();
// "Farben &invertieren": each channel c to 255 - c.
void farbeninvertieren();
// "&Flächen in Umrisse umwandeln": uniform areas keep a one-pixel outline, the rest is white.
void flaecheninumrisse();
// "Einzelpixel &entfernen": a pixel whose eight neighbours share one other colour takes it.
void einzelpixelentfernen();
// "Auflösung reduzieren": the picture (and mask) shrunk to prozent percent, at least 1 pixel;
// the element keeps its corners.
void aufloesungreduzieren(int prozent);
// "Alphatransparenz bearbeiten": every mask value plus d, clamped (a new mask starts white).
void alphatransparenzbearbeiten(float d);
// "Weicher Rand": an opacity ramp of band pixels from the edge inwards. Pictures under two
// pixels across are left as they are.
void weicherrand(int band);
// "Farben bearbeiten": the colours of the selected elements and the pixels of selected
// bitmaps shifted in hue (degrees), lightness and saturation (0..255 scale), or per channel.
void farbenbearbeitenhsl(float dh, float dl, float ds);
void farbenbearbeitenrgb(float dr, float dg, float db);
// One colour shifted in place by the same rules.
void farbe_hslverschieben(TColor &farbe, float dh, float dl, float ds);
void farbe_rgbverschieben(TColor &farbe, float dr, float dg, float db);

// The pixel rules alone, on a picture in place (24-bit or 32-bit; other formats are converted
// to 24 bits). What the commands above run row by row.
void graustufen(QImage &bild);
void farbstufen(QImage &bild);
void invertieren(QImage &bild);
void umrisse(QImage &bild);
void einzelpixel(QImage &bild);
void hslverschieben(QImage &bild, float dh, float dl, float ds);
void rgbverschieben(QImage &bild, float dr, float dg, float db);
// The mask picture of the soft edge: rings k = 0..band of grey Round(255 / band * k); band is
// first limited to a third of the width and of the height. False (mask unchanged) when the
// band comes to 0.
bool weicher_rand(QImage &maske, int band);
