// A canvas that writes what is drawn on it as a Windows metafile, the picture other programs
// take as a drawing: WMF with the placeable header (the metafile export and the clipboard's
// metafile copy draw through the renderer into it) or EMF (imported CAD drawings as pictures,
// whose frames need more than 16 bits).
//
// Coordinates are the metafile's logical units (WMF: 16 bits, values are clamped to ±32767;
// EMF: 32 bits, at 96 pixels per inch). Pen,
// brush and font are written as objects only when they change; the raster operation, text
// colour, background and alignment likewise. Béziers are written as polylines (the format has
// no curve record), pictures as 24-bit device-independent bitmaps of at most
// metafile_hoechstbildpunkte pixels (larger ones are scaled down). A region clip is written as
// its bounding box.
#pragma once

#include "platform/canvas.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

constexpr int64_t metafile_hoechstbildpunkte = 4000000;
// Largest EMF frame side in logical units.
constexpr int32_t metafile_hoechstrahmen = 50000000;

enum class TMetafileart : uint8_t { wmf, emf };

class TMetafileCanvas : public TCanvas {
public:
    // breite x hoehe logical units form the picture's frame (the placeable header's bounds, the
    // EMF's bounds); mmbreite x mmhoehe is its physical size in 0.01 mm.
    TMetafileCanvas(int32_t breite, int32_t hoehe, int32_t mmbreite, int32_t mmhoehe);
    // A metafile of breite x hoehe pixels at 96 dpi. An EMF is always made this way: its frame
    // in 0.01 mm is what maps onto the logical units.
    TMetafileCanvas(TMetafileart art, int32_t breite, int32_t hoehe);

    // Map mode (7 isotropic, 8 anisotropic), window origin (0, 0) with the extent fenster,
    // viewport origin (0, 0) with the extent sicht.
    void abbildung_setzen(int modus, TSize fenster, TSize sicht);

    // The finished metafile (end record, header counts). Drawing afterwards goes on from there.
    QByteArray Daten() const;
    // Writes Daten() to the file through a temporary file in its folder.
    bool Speichern(const QString &datei) const;

    int32_t LogischeBreite() const { return breite_; }
    int32_t LogischeHoehe() const { return hoehe_; }
    TMetafileart Art() const { return art_; }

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
    bool emf() const { return art_ == TMetafileart::emf; }
    // One WMF record: function number and 16-bit parameters.
    void satz(uint16_t funktion, std::initializer_list<int16_t> werte);
    void satz_beginnen(uint16_t funktion, size_t worte);
    // One EMF record: type and 32-bit parameters; emf_beginnen takes the bytes that follow.
    void emf_satz(uint32_t typ, std::initializer_list<int32_t> werte);
    void emf_beginnen(uint32_t typ, size_t bytes);
    void emf_grenzen();
    void wort(int16_t w);
    void doppelwort(uint32_t w);
    void punkte_schreiben(std::span<const TPoint> punkte);
    // Records both formats have, written in the one in use.
    void wertsatz(uint16_t funktion, uint32_t typ, int32_t wert);
    void farbsatz(uint16_t funktion, uint32_t typ, TColor farbe);
    void rechtecksatz(uint16_t funktion, uint32_t typ, const TRect &r);
    void objekt_waehlen(int slot);
    void objekt_loeschen(int slot);
    void emf_poly(uint32_t typ, std::span<const TPoint> punkte);
    QByteArray wmf_daten() const;
    QByteArray emf_daten() const;

    // Selecting objects: index of the lowest free slot, as the format's reader assigns them.
    int objekt_anlegen();
    void objekt_ersetzen(int &slot, int neu);
    void stift_waehlen(bool leer);
    void pinsel_waehlen(bool leer);
    void schrift_waehlen();
    void rop_setzen(int rop2);
    void figur_vorbereiten(bool fuellen);
    void textfarben_setzen();
    void hintergrund_setzen();
    void bild_schreiben(const TRect &ziel, const QImage &bild, uint32_t rop);

    TMetafileart art_;
    int32_t breite_, hoehe_, mmbreite_, mmhoehe_;
    QByteArray saetze_;
    uint32_t emfsaetze_ = 0;
    size_t groesster_satz_ = 3; // words
    size_t satzanfang_ = 0;

    std::vector<bool> belegt_;
    int stiftslot_ = -1, pinselslot_ = -1, schriftslot_ = -1;
    bool stiftgueltig_ = false, pinselgueltig_ = false, schriftgueltig_ = false;
    TPen stift_;
    bool stiftleer_ = false;
    TBrush pinsel_;
    bool pinselleer_ = false;
    TFont schrift_;
    int rop_ = 13;
    TColor textfarbe_ = -1, hintergrund_ = -1;
    int hintergrundmodus_ = 0;
    uint32_t ausrichtung_ = 0xFFFFFFFF;
    int fuellmodus_ = 0;
    bool position_gueltig_ = false;
    TPoint position_;
    bool clip_gespeichert_ = false;
};
