// A canvas that logs every primitive with its integer coordinates and the pen, brush and font
// in force, for tests of the code that draws. With an image it also draws.
#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

struct TZeichenbefehl {
    // "LineTo", "Polyline", "PolyBezier", "Polygon", "PolyPolygon", "Rectangle", "Ellipse", "RoundRect", "Arc",
    // "Chord", "Pie", "FillRect", "FrameRect", "TextOut", "SetPixel", "BitBlt", "StretchDraw",
    // "PlgBlt", "ClipRect", "ClipRegion", "ClipClear"
    std::string art;
    // Lines and polygons: their points. Box figures: (Left, Top), (Right, Bottom), then the
    // corner ellipse size (RoundRect) or the two ray points (Arc, Chord, Pie). TextOut and
    // SetPixel: the point. PolyPolygon: all points; zahlen the count of each polygon. BitBlt: the target's corners, then the source's. PlgBlt: the three
    // corners, then the source's corners. Clip: the box's corners.
    std::vector<TPoint> punkte;
    TPen stift;
    TBrush pinsel;
    TFont schrift;
    QString text;
    uint32_t textausrichtung = 0;
    uint32_t rop = 0;         // BitBlt
    TColor farbe = clNone;    // SetPixel: the colour; StretchDraw: the transparent colour
    QSize bildgroesse;        // size of the picture of BitBlt, StretchDraw, PlgBlt
    std::vector<int> zahlen;  // PolyPolygon: the point count of each polygon
    bool gewunden = false;    // PolyPolygon: filled by winding number
    bool hatclip = false;     // a clip was in force
    TRect clip;               // its box
};

class TRecordingCanvas : public TCanvas {
public:
    TRecordingCanvas() = default;
    // Also draws every primitive on the image.
    explicit TRecordingCanvas(QImage *bild) { if (bild) Begin(bild); }

    const std::vector<TZeichenbefehl> &befehle() const { return befehle_; }
    // The records of one kind, in order.
    std::vector<TZeichenbefehl> befehle(const std::string &art) const;
    void leeren() { befehle_.clear(); }

protected:
    void linie_zeichnen(TPoint von, TPoint bis) override;
    void polylinie_zeichnen(std::span<const TPoint> punkte) override;
    void bezier_zeichnen(std::span<const TPoint> punkte) override;
    void polygon_zeichnen(std::span<const TPoint> punkte) override;
    void polypolygon_zeichnen(std::span<const TPoint> punkte, std::span<const int> anzahlen, bool gewunden) override;
    void rechteck_zeichnen(const TRect &r) override;
    void ellipse_zeichnen(const TRect &r) override;
    void ellipsen_zeichnen(std::span<const TPoint> ecken, int32_t d) override;
    void rundrechteck_zeichnen(const TRect &r, int32_t w, int32_t h) override;
    void bogen_zeichnen(TBogenart art, const TRect &r, TPoint start, TPoint ende) override;
    void flaeche_fuellen(const TRect &r) override;
    void rahmen_zeichnen(const TRect &r) override;
    void text_zeichnen(TPoint p, const QString &text) override;
    void pixel_setzen(TPoint p, TColor farbe) override;
    void bild_kopieren(const TRect &ziel, const QImage &quelle, const TRect &quellrechteck, uint32_t rop) override;
    void bild_strecken(const TRect &ziel, const QImage &bild, TColor transparent) override;
    void bild_parallelogramm(const TPoint ecken[3], const QImage &quelle, const TRect &quellrechteck, const QImage *maske) override;
    void clip_geaendert() override;

private:
    TZeichenbefehl &aufzeichnen(const char *art, std::initializer_list<TPoint> punkte = {});
    std::vector<TZeichenbefehl> befehle_;
};
