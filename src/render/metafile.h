// Metafiles as the drawing keeps them (the bytes of an EMF or a WMF, told apart by their
// signature) and the player that draws them onto any canvas: the screen, pictures, the
// printer, the recording canvas.
//
// The player keeps the device context of the format: map modes, window and viewport, the world
// transform, save and restore; pens, brushes, fonts and the stock objects; it draws lines,
// polylines, polygons and poly-polygons (16 and 32 bits), Béziers, rectangles, rounded
// rectangles, ellipses, arcs, chords, pies, paths, text and device-independent bitmaps, and
// keeps clip rectangles and regions. Other records are skipped. Damaged files draw what their
// intact records hold: records must lie within the bytes, at most metafile_hoechstdatensaetze
// are read, object indices stay within the header's count, saved states nest at most
// metafile_hoechstspeichertiefe deep, bitmaps have at most 40 million pixels, transforms must be
// finite and invertible, and coordinates are clamped.
#pragma once

#include "platform/canvas.h"

#include <QByteArray>
#include <QRectF>

#include <cstdint>

enum class TMetafileformat : uint8_t { keins, emf, wmf };

constexpr int64_t metafile_hoechstdatensaetze = 1000000;
constexpr int metafile_hoechstspeichertiefe = 1000;

// The format by its signature: EMF (record 1 with " EMF" at byte 40), placeable WMF (key
// 0x9AC6CDD7) or plain WMF (type 1 or 2, header size 9 words).
TMetafileformat metafileformat(const QByteArray &daten);

// Width and height of the picture in 0.01 mm from its header: the frame of an EMF, the bounds
// of a placeable WMF in its units per inch. False when the header tells none (a plain WMF).
bool metafilegroesse(const QByteArray &daten, double &breite, double &hoehe);

// The part of the metafile's own coordinates that fills the target: for an EMF its frame in
// the pixels of the device it was made on, for a WMF the placeable bounds, else the first
// window the records set, else the box of everything drawn. False when there is none.
bool metafilerahmen(const QByteArray &daten, QRectF &rahmen);

// What one playing did.
struct TMetafilebericht {
    int64_t datensaetze = 0;   // records read
    int64_t uebersprungen = 0; // records not played: unknown, damaged or beyond the bounds
    bool abgebrochen = false;  // the rest was left unread: damage or the record limit
    bool zielabhaengig = false; // a raster operation combined with what the target held
};

// Plays the metafile so that its frame fills the parallelogram whose top-left corner is
// (x1, y1), top-right (x2, y2) and bottom-left (x3, y3), in device pixels of the canvas. On a
// canvas with a device nothing is drawn outside the parallelogram or the canvas's own clip.
// The canvas's pen, brush, font, text alignment, pen position and clip are put back at the
// end. False when the bytes are no metafile or the corners are not finite (nothing drawn).
bool metafile_abspielen(TCanvas &canvas, const QByteArray &daten, double x1, double y1,
                        double x2, double y2, double x3, double y3,
                        TMetafilebericht *bericht = nullptr);
// How often metafile_abspielen has run (the screen's kept pictures are measured by it).
extern int64_t metafile_abspielungen;
