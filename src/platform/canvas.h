// The canvas: the platform's drawing semantics over QPainter.
//
// Pixel rules are those of the platform the drawings were made on: LineTo and Polyline leave
// out their last pixel; Rectangle, Ellipse, RoundRect, Arc, Chord and Pie take a box whose right
// and bottom lie outside; polygons fill alternately; pen modes are raster operations, so an XOR
// figure drawn twice restores the picture exactly. Antialiasing is always off.
//
// Pens of width 0 or 1 are cosmetic 1-pixel pens. On an image the canvas rasterises their
// straight lines itself (Bresenham, last pixel left out in the drawing direction, every pixel of
// a polyline once), so rubber bands and frames erase cleanly; on other devices (printer, PDF)
// QPainter draws them. Pens wider than 1 are geometric pens with round caps and joins, as the
// platform's CreatePen gives them; dashed styles are drawn solid at those widths, as there.
//
// While the brush is solid, the gaps of dashed pens and the cell behind TextOut are filled with
// the brush colour (the platform's opaque background mode); with any other brush they stay
// transparent. Text, FillRect, FrameRect and Pixels ignore the pen mode, as the platform does.
//
// The canvas holds the state (Pen, Brush, Font, PenPos, text alignment, clip) and draws through
// protected virtual primitives; TRecordingCanvas (canvas_aufzeichnung.h) logs them.
// The QPainter stays open from Begin to End; nothing is allocated per primitive on the QPainter
// path beyond what QPainter itself does.
#pragma once

#include "platform/grundtypen.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QPaintDevice;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Raster operations of the pen (and of the brush inside filled figures), in the platform's order.
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

enum TBrushStyle {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

struct TPen {
    TColor Color = clBlack;
    int32_t Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    friend bool operator==(const TPen &, const TPen &) = default;
};

// A brush bitmap (usually 8 x 8) is tiled from the device origin and replaces Style and Color
// while it is set. Its pixels are used as they are (colour pattern).
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    QImage Bitmap;
    friend bool operator==(const TBrush &a, const TBrush &b)
    {
        return a.Color == b.Color && a.Style == b.Style && a.Bitmap.isNull() == b.Bitmap.isNull() &&
               (a.Bitmap.isNull() || a.Bitmap.cacheKey() == b.Bitmap.cacheKey());
    }
};

enum TFontStyleBit : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;

// The platform's font description record.
struct TLogFont {
    int32_t lfHeight = 0;      // < 0: character height in pixels; > 0: cell height; 0: default
    int32_t lfWidth = 0;       // average character width; 0: the face's own proportions
    int32_t lfEscapement = 0;  // direction of the text line, 0.1 degree counter-clockwise
    int32_t lfOrientation = 0; // kept; the text line's escapement turns the characters too
    int32_t lfWeight = 0;      // 0 normal, 400 normal, 700 bold
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    QString lfFaceName;        // at most 31 characters are used
    friend bool operator==(const TLogFont &, const TLogFont &) = default;
};

struct TFont {
    QString Name = QStringLiteral("Arial"); // "Arial" resolves to Liberation Sans
    int32_t Height = -11;      // as lfHeight
    int32_t Width = 0;         // as lfWidth
    int32_t Orientation = 0;   // escapement, 0.1 degree counter-clockwise
    int32_t Weight = FW_NORMAL;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint8_t CharSet = 1;
    TColor Color = clBlack;    // text colour

    // Takes over a font record (creating the font and selecting it); the colour stays.
    void Assign(const TLogFont &lf);
    TLogFont LogFont() const;
    // Size in points at 96 pixels per inch; setting it sets a negative Height.
    int Size() const;
    void SetSize(int punkte);
    TFontStyles Style() const;
    void SetStyle(TFontStyles stil);

    friend bool operator==(const TFont &, const TFont &) = default;
};

// Text alignment (SetTextAlign), the platform's values.
enum : uint32_t {
    TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
    TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24
};

// Raster operations of the block transfers, the platform's codes.
enum : uint32_t {
    SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6,
    MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062
};

class TCanvas {
public:
    TCanvas();
    // Draws on the device (a QImage gets the image fast paths, Pixels and ScanLine).
    explicit TCanvas(QPaintDevice *geraet);
    virtual ~TCanvas();

    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    // Opens the QPainter on a device; it stays open until End or the next Begin. Pen, brush,
    // font and pen position are kept; the clip is cleared. False when the device cannot be
    // painted on (e.g. an empty image).
    bool Begin(QPaintDevice *geraet);
    void End();
    bool Aktiv() const { return maler_.isActive(); }
    QPaintDevice *Geraet() const { return geraet_; }
    QImage *Bild() const { return bild_; }
    int Breite() const;
    int Hoehe() const;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;
    uint32_t CopyMode = SRCCOPY;  // raster operation of CopyRect
    // The platform draws text unaffected by the pen mode. Set this to draw text with the
    // pen's raster operation (e.g. XOR text that erases itself when drawn again).
    bool TextMitStiftmodus = false;

    // No threads draw here; kept for the callers that bracket a render.
    void Lock() { ++sperren_; }
    void Unlock() { if (sperren_ > 0) --sperren_; }
    int LockCount() const { return sperren_; }

    // Lines
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void Polyline(std::span<const TPoint> punkte);
    void Polyline(const TPoint *punkte, int anzahl) { Polyline(std::span(punkte, size_t(anzahl > 0 ? anzahl : 0))); }
    // Several polylines; anzahlen holds the point count of each. Counts that run past the
    // points end the call.
    void PolyPolyline(std::span<const TPoint> punkte, std::span<const int> anzahlen);
    // 1 + 3n points: start, then two control points and an end point per curve.
    void PolyBezier(std::span<const TPoint> punkte);

    // Filled figures: brush inside, pen outline.
    void Polygon(std::span<const TPoint> punkte);
    void Polygon(const TPoint *punkte, int anzahl) { Polygon(std::span(punkte, size_t(anzahl > 0 ? anzahl : 0))); }
    // Several polygons filled as one shape (alternately, so overlaps are holes, or by winding
    // number), each outlined with the pen. anzahlen holds the point count of each; counts that
    // run past the points end the list.
    void PolyPolygon(std::span<const TPoint> punkte, std::span<const int> anzahlen, bool gewunden = false);
    void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) { Rectangle(Rect(l, t, r, b)); }
    void Rectangle(const TRect &r);
    void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) { Ellipse(Rect(l, t, r, b)); }
    void Ellipse(const TRect &r);
    // Equal ellipses, each in the box (x, y)..(x + d, y + d) of its corner, one after the
    // other as Ellipse draws them. Filled with a colour pattern brush and no pen on a 32- or
    // 24-bit image, they are stamped from one dot the painter drew once: the same pixels.
    void Ellipsen(std::span<const TPoint> ecken, int32_t d);
    // w, h: width and height of the ellipse that rounds the corners.
    void RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h);
    // The ellipse of the box, from the ray centre -> (x3, y3) counter-clockwise to the ray
    // centre -> (x4, y4); the same ray twice gives the whole ellipse.
    void Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    void Chord(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    void Pie(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4);

    // Brush only, no pen, copy mode.
    void FillRect(const TRect &r);
    // A 1-pixel frame in the brush colour.
    void FrameRect(const TRect &r);

    // Text at (x, y): the reference point is the top-left of the text cell unless the text
    // alignment says otherwise; the font's escapement turns the line about that point.
    void TextOut(int32_t x, int32_t y, const QString &text);
    int32_t TextWidth(const QString &text);
    int32_t TextHeight(const QString &text);
    TSize TextExtent(const QString &text);
    // Returns the previous alignment.
    uint32_t SetTextAlign(uint32_t ausrichtung);
    uint32_t TextAlign() const { return textausrichtung_; }
    // The QFont the canvas draws with for the current Font (for measuring elsewhere).
    const QFont &QtSchrift();

    // Pixels of the device; reading gives CLR_INVALID outside the device or the clip, or where
    // the device cannot be read (anything but an image).
    TColor Pixels(int32_t x, int32_t y) const;
    void SetPixels(int32_t x, int32_t y, TColor farbe);

    // Clip region (replaces the previous one). The polygon fills alternately.
    void SetClipRect(const TRect &r);
    void SetClipPolygon(std::span<const TPoint> punkte);
    void SetClipRegion(const QRegion &region);
    void ClearClip();
    bool HatClip() const { return clipart_ != 0; }
    // The clip in force, to be put back later with SetClip.
    struct TClip {
        int art = 0; // 0 none, 1 rectangle, 2 region
        TRect rechteck;
        QRegion region;
    };
    TClip Clip() const { return TClip{clipart_, cliprechteck_, clipregion_}; }
    void SetClip(const TClip &clip);
    // The clip as a region; an empty region when nothing clips.
    QRegion ClipRegion() const;
    // The box of the clip region, or the device when nothing clips.
    TRect ClipRect() const;

    // Block transfers. The source may be this canvas's own image.
    void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const QImage &quelle, int32_t qx, int32_t qy, uint32_t rop = SRCCOPY);
    // The source canvas must draw on an image; otherwise nothing happens.
    void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const TCanvas &quelle, int32_t qx, int32_t qy, uint32_t rop = SRCCOPY);
    // Negative widths or heights mirror.
    void StretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const QImage &quelle, int32_t qx, int32_t qy, int32_t qw, int32_t qh, uint32_t rop = SRCCOPY);
    void CopyRect(const TRect &ziel, const TCanvas &quelle, const TRect &quellrechteck);
    // Stretches the whole picture into the box; pixels of the transparent colour are left out
    // (clNone: none).
    void StretchDraw(const TRect &ziel, const QImage &bild, TColor transparent = clNone);
    void Draw(int32_t x, int32_t y, const QImage &bild, TColor transparent = clNone);
    // Parallelogram blit: the source rectangle's top-left goes to ecken[0], its top-right to
    // ecken[1], its bottom-left to ecken[2]. Where the optional mask is black the target stays.
    void PlgBlt(const TPoint ecken[3], const QImage &quelle, int32_t qx, int32_t qy, int32_t qw, int32_t qh, const QImage *maske = nullptr);

    // Row y of the image (bytes as the image's format stores them: 24-bit images are
    // blue, green, red per pixel, 32-bit ones blue, green, red, unused); nullptr outside the
    // image or when the canvas draws on no image.
    uchar *ScanLine(int32_t y);

protected:
    enum TBogenart { bgArc, bgChord, bgPie };

    // The primitives. Coordinates are device pixels, state is read from the members.
    virtual void linie_zeichnen(TPoint von, TPoint bis);
    virtual void polylinie_zeichnen(std::span<const TPoint> punkte);
    virtual void bezier_zeichnen(std::span<const TPoint> punkte);
    virtual void polygon_zeichnen(std::span<const TPoint> punkte);
    virtual void polypolygon_zeichnen(std::span<const TPoint> punkte, std::span<const int> anzahlen, bool gewunden);
    virtual void rechteck_zeichnen(const TRect &r);
    virtual void ellipse_zeichnen(const TRect &r);
    // Equal ellipses (Ellipsen): stamped where tupfen_stempeln can, else ellipse_zeichnen per
    // ellipse. A canvas that logs or records ellipses overrides it with ellipse_zeichnen per
    // ellipse, so that it sees every one.
    virtual void ellipsen_zeichnen(std::span<const TPoint> ecken, int32_t d);
    void ellipsen_einzeln(std::span<const TPoint> ecken, int32_t d);
    virtual void rundrechteck_zeichnen(const TRect &r, int32_t w, int32_t h);
    virtual void bogen_zeichnen(TBogenart art, const TRect &r, TPoint start, TPoint ende);
    virtual void flaeche_fuellen(const TRect &r);
    virtual void rahmen_zeichnen(const TRect &r);
    virtual void text_zeichnen(TPoint p, const QString &text);
    virtual void pixel_setzen(TPoint p, TColor farbe);
    // ziel and quelle may have negative widths and heights (mirroring).
    virtual void bild_kopieren(const TRect &ziel, const QImage &quelle, const TRect &quellrechteck, uint32_t rop);
    virtual void bild_strecken(const TRect &ziel, const QImage &bild, TColor transparent);
    virtual void bild_parallelogramm(const TPoint ecken[3], const QImage &quelle, const TRect &quellrechteck, const QImage *maske);
    // Called after the clip changed (the new state is in clipart/cliprechteck/clipregion).
    virtual void clip_geaendert() {}

    int clipart() const { return clipart_; } // 0 none, 1 rectangle, 2 region
    const QRegion &clipregion() const { return clipregion_; }

    // Text geometry: advance of the text and the cell's ascent and descent.
    void text_masse(const QString &text, double &breite, double &oben, double &unten);

private:
    struct Stiftschluessel {
        TColor farbe = 0;
        int32_t breite = -1;
        TPenStyle stil = psSolid;
        TPenMode modus = pmCopy;
        bool gueltig = false;
        friend bool operator==(const Stiftschluessel &, const Stiftschluessel &) = default;
    };
    struct Rasterziel;

    void zustand_zuruecksetzen();
    bool kosmetisch() const { return Pen.Width <= 1; }
    bool stift_zeichnet() const { return Pen.Style != psClear && Pen.Mode != pmNop; }
    bool hintergrund_opak() const { return Brush.Style == bsSolid && Brush.Bitmap.isNull(); }
    void modus_setzen(QPainter::CompositionMode modus);
    void stiftmodus_anwenden(TPenMode modus);
    void stift_anwenden();
    void hintergrund_anwenden();
    void kein_stift();
    void pinsel_anwenden(bool fuellen, bool mitStiftmodus);
    void schrift_anwenden();
    void schrift_bauen();
    QColor modusfarbe(TColor farbe, TPenMode modus) const;

    // The raster target of the current pen, brush and clip; kept between calls while they
    // stay (nullptr when the canvas draws on no image).
    const Rasterziel *raster_vorbereiten();
    void raster_linie(const Rasterziel &z, TPoint a, TPoint b, uint32_t &musterpos);
    void raster_spanne(const Rasterziel &z, int x, int y, int laenge, bool waagrecht, bool stift);
    void umriss_zeichnen(std::span<const TPoint> punkte, bool geschlossen);
    bool tupfen_stempeln(std::span<const TPoint> ecken, int32_t d);
    // The points moved to their pixel centres, into qpunktef_ (strokes drawn by QPainter).
    void mittelpunkte(std::span<const TPoint> punkte);
    QRectF figurbox(const TRect &r, bool innen) const;
    void bogenpfad(TBogenart art, const TRect &r, TPoint start, TPoint ende);

    QPainter maler_;
    QPaintDevice *geraet_ = nullptr;
    QImage *bild_ = nullptr;
    int sperren_ = 0;
    uint32_t textausrichtung_ = TA_LEFT | TA_TOP;
    uint32_t linienmuster_ = 0; // dash position carried over consecutive LineTo calls

    int clipart_ = 0;
    TRect cliprechteck_;
    QRegion clipregion_;

    // What the QPainter currently has, so unchanged state is not set again.
    QPainter::CompositionMode modus_ = QPainter::CompositionMode_SourceOver;
    Stiftschluessel stift_;
    bool hintergrund_gueltig_ = false;
    bool hintergrund_opak_ = false;
    QRgb hintergrundfarbe_ = 0;
    bool stift_leer_ = false;
    TBrush pinsel_;
    TPenMode pinselmodus_ = pmCopy;
    bool pinsel_gueltig_ = false;
    bool pinsel_leer_ = false;
    TFont schrift_;
    bool schrift_gueltig_ = false;
    QFont qschrift_;
    bool maler_schrift_gueltig_ = false;
    double schrift_oben_ = 0, schrift_unten_ = 0;

    std::unique_ptr<Rasterziel> raster_;
    bool raster_gueltig_ = false;

    QPainterPath pfad_;
    std::vector<QPoint> qpunkte_;
    std::vector<QPointF> qpunktef_;
};

// A picture with a canvas on it, 24 or 32 bits per pixel, as the back buffers and scratch
// bitmaps use it. Resizing keeps the picture's top-left content (new area white) and the
// canvas state but for the clip.
enum TPixelFormat { pf24bit, pf32bit };

class TBitmap {
public:
    explicit TBitmap(int breite = 0, int hoehe = 0, TPixelFormat format = pf24bit);
    int Width() const { return bild_.width(); }
    int Height() const { return bild_.height(); }
    void SetSize(int breite, int hoehe);
    void SetWidth(int breite) { SetSize(breite, Height()); }
    void SetHeight(int hoehe) { SetSize(Width(), hoehe); }
    TPixelFormat PixelFormat() const { return format_; }
    void SetPixelFormat(TPixelFormat format);
    TCanvas &Canvas() { return canvas_; }
    uchar *ScanLine(int y) { return canvas_.ScanLine(y); }
    const QImage &Bild() const { return bild_; }
    // Takes over a picture (converted to this bitmap's pixel format).
    void Assign(const QImage &bild);

    // Drawn leaving out the transparent colour (the bottom-left pixel unless set).
    bool Transparent = false;
    TColor TransparentColor = clDefault;
    TColor Transparenzfarbe() const;

private:
    void neu_anlegen(int breite, int hoehe, TPixelFormat format);
    QImage bild_;
    TPixelFormat format_;
    TCanvas canvas_;
};

QImage::Format qbildformat(TPixelFormat format);
