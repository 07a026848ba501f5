// Inside the metafile player: the device context the records change and the drawing
// operations they call, shared by the EMF and the WMF reader. Coordinates given to the
// operations are logical units of the metafile; the context maps them through the world
// transform, the window and viewport and the frame onto the target parallelogram.
#pragma once

#include "platform/canvas.h"
#include "render/metafile.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <queue>
#include <span>
#include <vector>

namespace metafilespiel {

enum : int {
    MM_TEXT = 1, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS, MM_ISOTROPIC,
    MM_ANISOTROPIC
};
enum : int { PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME };
enum : int { BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN, BS_DIBPATTERN = 5, BS_DIBPATTERNPT = 6 };
enum : uint32_t { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
enum : int { RGN_AND = 1, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY };
enum TBogenart : int { bogen_offen, bogen_sehne, bogen_torte };

// 32-bit colour reference: the low three bytes are the colour, the high byte is flags.
inline TColor farbreferenz(uint32_t wert) { return TColor(wert & 0x00FFFFFFu); }

struct TGdiStift {
    int stil = PS_SOLID;
    double breite = 0;        // logical units; 0 one pixel
    bool kosmetisch = true;   // one pixel whatever the transform
    TColor farbe = clBlack;
};

struct TGdiPinsel {
    int stil = BS_SOLID;
    TColor farbe = clWhite;
    int schraffur = 0;
    QImage muster;            // pattern brushes
};

struct TGdiObjekt {
    enum Art : uint8_t { frei, ist_stift, ist_pinsel, ist_schrift, anderes };
    Art art = frei;
    TGdiStift stift;
    TGdiPinsel pinsel;
    TLogFont schrift;
};

struct TDc {
    int abbildung = MM_TEXT;
    QPointF fensterursprung{0, 0};
    QSizeF fenstergroesse{1, 1};
    QPointF sichtursprung{0, 0};
    QSizeF sichtgroesse{1, 1};
    QTransform welt;
    TGdiStift stift;
    TGdiPinsel pinsel;
    TLogFont schrift;
    TColor textfarbe = clBlack;
    TColor hintergrundfarbe = clWhite;
    bool hintergrunddeckend = true;
    int rop2 = 13;            // copy
    bool gewunden = false;    // polygons filled by winding number
    uint32_t textausrichtung = 0;
    bool uhrzeigersinn = false;
    QPointF position;         // logical
    bool mitclip = false;     // clip beyond the frame's own, in target pixels
    QRegion clip;
};

class TSpieler {
public:
    // The canvas's state is put back when the player ends.
    explicit TSpieler(TCanvas &canvas);
    ~TSpieler();
    TSpieler(const TSpieler &) = delete;
    TSpieler &operator=(const TSpieler &) = delete;

    // The frame (device units of the metafile) onto the parallelogram of three corners (target
    // pixels: top-left, top-right, bottom-left). False when they make no finite mapping.
    bool ziel_setzen(const QRectF &rahmen, const double ecken[6]);
    // Pixels per millimetre of the device the metafile was made on (fixed map modes).
    void geraet_setzen(double proMmX, double proMmY);
    // A WMF: the window maps onto the frame, whatever the map mode says.
    void wmf_abbildung(const QRectF &rahmen);
    // Measuring: the operations widen a box in frame units instead of drawing.
    void messen_beginnen();
    QRectF gemessen() const { return gemessen_; }

    TMetafilebericht bericht;

    // Objects.
    void objekttabelle(uint32_t anzahl);
    void objekt_setzen(uint32_t index, TGdiObjekt objekt); // at the index the record names
    void objekt_anlegen(TGdiObjekt objekt);                // in the lowest free slot
    void objekt_waehlen(uint32_t index);
    void standardobjekt_waehlen(uint32_t nummer);
    void objekt_loeschen(uint32_t index);

    // State.
    TDc &dc() { return dc_; }
    void abbildungsmodus(int modus);
    void fensterursprung(double x, double y);
    void fenstergroesse(double x, double y);
    void sichtursprung(double x, double y);
    void sichtgroesse(double x, double y);
    void fenster_skalieren(double xz, double xn, double yz, double yn);
    void sicht_skalieren(double xz, double xn, double yz, double yn);
    void fenster_verschieben(double x, double y);
    void sicht_verschieben(double x, double y);
    void welt_setzen(const QTransform &t);
    void welt_aendern(const QTransform &t, int modus);
    void speichern();
    void wiederherstellen(int32_t stufe);

    // Clip.
    void clip_rechteck(const QRectF &logisch, bool ausschliessen);
    // Rectangles in device units of the metafile, combined by an RGN_ mode; none with
    // RGN_COPY clears the clip.
    void clip_region(const std::vector<QRectF> &geraet, int modus);

    // Paths.
    void pfad_beginnen();
    void pfad_beenden();
    void pfad_verwerfen();
    void figur_schliessen();
    void pfad_fuellen(bool fuellen, bool umranden);
    void pfad_clip(int modus);

    // Drawing.
    void bewegen(QPointF p);
    void linie(QPointF p);
    // Lines through the points; ab_position: from the current position, which moves to the
    // last point.
    void polylinie(std::span<const QPointF> p, bool ab_position);
    void bezier(std::span<const QPointF> p, bool ab_position);
    void polypolylinie(std::span<const QPointF> p, std::span<const int> anzahlen);
    void polypolygon(std::span<const QPointF> p, std::span<const int> anzahlen);
    void rechteck(const QRectF &box);
    void rundrechteck(const QRectF &box, double eckbreite, double eckhoehe);
    void ellipse(const QRectF &box);
    // An arc of the ellipse in box from the ray through start to the ray through ende.
    // bis_position: a line from the current position to its start, which moves to its end.
    void bogen(TBogenart art, const QRectF &box, QPointF start, QPointF ende, bool bis_position);
    void winkelbogen(QPointF mitte, double radius, double start, double spanne);
    void text(QPointF p, const QString &text, uint32_t optionen, const QRectF *rechteck);
    void pixel(QPointF p, TColor farbe);
    // The picture's part quelle into the logical rectangle ziel; a null picture fills with
    // the brush by the raster operation.
    void bild(const QRectF &ziel, const QImage &bild, const QRect &quelle, uint32_t rop);
    // Rectangles filled with a pinsel (nullptr: the current brush).
    void rechtecke_fuellen(const std::vector<QRectF> &logisch, const TGdiPinsel *pinsel);

private:
    bool abbildung();
    QPointF ziel(QPointF p) const;
    TPoint zielpunkt(QPointF p) const;
    double pixelbreite(double logisch) const;
    void stift_anwenden();
    void pinsel_anwenden(const TGdiPinsel &pinsel);
    void hintergrund_anwenden();
    void clip_anwenden();
    QRegion region_aus(const QPolygonF &ziel) const;
    // A figure given as its logical outline: drawn through the canvas's own primitive (nativ)
    // where the mapping keeps axes, else as polygons; added to an open path; measured.
    void figur(const QPainterPath &logisch, bool fuellen, const std::function<void()> &nativ);
    void pfad_zeichnen(const QPainterPath &zielpfad, bool fuellen, bool umranden);
    void pfad_anschliessen();
    void messen(const QPainterPath &logisch);
    QPainterPath bogenpfad(TBogenart art, const QRectF &box, QPointF start, QPointF ende,
                           bool uhrzeigersinn) const;

    TCanvas &canvas_;
    // What is put back at the end.
    TPen altstift_;
    TBrush altpinsel_;
    TFont altschrift_;
    TPoint altposition_;
    uint32_t altausrichtung_ = 0;
    TCanvas::TClip altclip_;

    TDc dc_;
    std::vector<TDc> gespeichert_;
    std::vector<TGdiObjekt> objekte_;
    // Free slots below unberuehrt_, lowest first (entries may have been taken since; those
    // are skipped); from unberuehrt_ on no slot has been handed out yet.
    std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<uint32_t>> freie_;
    uint32_t unberuehrt_ = 0;

    QTransform rahmen_;       // device units onto the target
    QTransform gesamt_;       // logical units onto the target
    bool abbildungalt_ = true;
    bool abbildungok_ = false;
    bool achsentreu_ = false; // no turn or shear: the canvas's box figures serve
    bool wmf_ = false;
    QRectF wmfrahmen_;
    double proMmX_ = 96 / 25.4, proMmY_ = 96 / 25.4;

    bool clippen_ = false;    // the canvas has a device: clip to the parallelogram
    QRegion basis_;           // the parallelogram within the canvas and its old clip
    QRectF geraeterechteck_;

    bool pfadaktiv_ = false;
    bool pfadoffen_ = false;  // a figure of the path is open at the current position
    QPainterPath pfad_;       // target pixels
    QPainterPath fertigpfad_; // the path after its end, for filling, stroking or clipping

    bool messen_ = false;
    QRectF gemessen_;

    std::vector<TPoint> punkte_; // scratch
    std::vector<int> zahlen_;
};

// The readers. They return false when the bytes are not of their format.
bool emf_abspielen(TSpieler &spieler, const QByteArray &daten, const double ecken[6]);
bool wmf_abspielen(TSpieler &spieler, const QByteArray &daten, const double ecken[6]);
bool emf_rahmen(const QByteArray &daten, QRectF &rahmen, double &proMmX, double &proMmY);
bool wmf_rahmen(const QByteArray &daten, QRectF &rahmen);

// Little-endian reading within bounds: every read outside the bytes gives 0.
struct TLeser {
    const uchar *d = nullptr;
    size_t n = 0;
    bool da(size_t pos, size_t laenge) const { return pos <= n && laenge <= n - pos; }
    uint8_t u8(size_t p) const { return da(p, 1) ? d[p] : 0; }
    uint16_t u16(size_t p) const { return da(p, 2) ? uint16_t(d[p] | (d[p + 1] << 8)) : 0; }
    int16_t i16(size_t p) const { return int16_t(u16(p)); }
    uint32_t u32(size_t p) const
    {
        return da(p, 4) ? uint32_t(d[p]) | (uint32_t(d[p + 1]) << 8) |
                              (uint32_t(d[p + 2]) << 16) | (uint32_t(d[p + 3]) << 24)
                        : 0;
    }
    int32_t i32(size_t p) const { return int32_t(u32(p)); }
    float f32(size_t p) const;
};

} // namespace metafilespiel
