// The picture that hangs on the cursor while something is dragged onto the drawing: what will
// land, at the size it will land, on a transparent ground, so that the drawing shows around it.
#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>

class TZiehbild {
public:
    // Extents of breite × hoehe pixels, their point anteil (shares of width and height from the
    // top-left corner) under the cursor: a white canvas of them and a margin for the lines,
    // cut to grenze pixels on each side of that point.
    TZiehbild(double breite, double hoehe, QPointF anteil, QSize grenze);
    bool gueltig() const { return !bitmap_.Bild().isNull(); }
    TCanvas &canvas() { return bitmap_.Canvas(); }
    QSize groesse() const { return bitmap_.Bild().size(); }
    // Where the extents' top-left corner lies on the canvas, in pixels.
    QPointF ursprung() const { return ursprung_; }
    // The point under the cursor, in the picture.
    QPoint punkt() const { return punkt_; }
    // What was drawn, its white transparent.
    QImage bild() const;

private:
    TBitmap bitmap_;
    QPointF ursprung_;
    QPoint punkt_;
};
