// The element stream of drawing files: one tagged record per element, with the attribute
// tags (colour, layer, pen, style ...) written only when they change.
#pragma once

#include "files/binaerstrom.h"
#include "files/verlaufsumrisse.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Tags of the element stream.
namespace elementtag {
constexpr uint8_t fixiert = 'N', farbe = 'C', ebene = 'H', unterebene = 'E', stift = 'P',
                  stil = 'S', stilwort = 's', linienenden = 'q', schraffurdrehung = 'w',
                  texturdrehung = 'y', mauerhintergrund = '%', kotenwerte = '6',
                  masszahltexte = 0xFC, zeichenm = 0xE4, nachrechts = 0xC4, massstifte = 'l',
                  fliesstextattribute = 'd', ignoriert = 'm', trenner = '{';
constexpr uint8_t linie = 'L', linie3d = '3', linie14 = 'R', mauerkante = 'W', mauerlinie = 'O',
                  bogen = 'B', bogen_gefuellt = 'b', polygon = 'F', polygon_gefuellt = 'f',
                  spline = 'A', spline_gefuellt = 'a', bezier = 'K', bezier_gefuellt = 'k',
                  verlauf = 'V', bemassung = 'e', bemassung_alt = 'M', text = 'T',
                  fliesstext = 'D', gruppenanfang = 'G', gruppenende = 'Y', metafile = 'J',
                  metafile_gedreht = 'j', bitmap = 'I', bitmap_gedreht = 0xD6,
                  bitmapmaske = 0xDC, rohbitmap = 'i', rohbitmap_gedreht = 0xF6, ende = 'Z';
} // namespace elementtag

// What the writer last wrote of each delta-coded attribute. Values a reader cannot be
// assumed to hold yet are empty, so that the first element writes them.
struct TElementschreibstand {
    uint8_t fixiermarke = 0;
    std::optional<int32_t> farbe;
    std::optional<uint8_t> ebene, unterebene, stift;
    std::optional<int16_t> stil;
    uint8_t linienanfang = 0, linienende = 0;
    float schraffurdrehung = 0;
    int16_t texturdrehung = 0;
    int32_t mauerhintergrundfarbe = 0;
    uint8_t mauerhintergrund = 0;
    bool kotenwerte_geschrieben = false;
    double kotenbezugswert = 0;
    uint8_t kotentextstil = 0;
    double kotensymbolgroesse = 0;
    // Two-outline gradients: where the second outline begins, for the reader and its work.
    TVerlaufsumrisse verlaufsumrisse{TZweitzahl::notfalls};
};

class TElementschreiber {
public:
    explicit TElementschreiber(uint16_t formatwort) : formatwort_(formatwort) {}
    // Appends element i (tags, record, terminator) to ziel whole, or nothing when it cannot
    // be written; false then.
    bool element_schreiben(int32_t i, TSchreibpuffer &ziel);
    const TElementschreibstand &stand() const { return stand_; }

private:
    uint16_t formatwort_;
    TElementschreibstand stand_;
};

// A gradient record: the option byte, the count of the first outline where the record
// carries it, the two colours, the points and the transparency.
struct TVerlaufssatz {
    uint8_t option = 0;
    bool mitzahl = false;
    uint16_t zahl = 0;
    int32_t farbe1 = 0, farbe2 = 0;
    std::vector<double> x, y;
    uint8_t transparenz = 0;
    // The tag and the record.
    void schreiben(TSchreibpuffer &p) const;
};
// Gradient i as a record, its points moved by (-x0, -y0); false when the store cannot give
// its points. Whether the record carries the count is the writer's to decide
// (TVerlaufsumrisse::schreiben).
bool verlaufssatz_laden(int32_t i, TVerlaufssatz &v, double x0 = 0, double y0 = 0);

// The fill of a closed shape as the stream carries it.
struct TFuellung {
    QString schraffur;
    float drehung = 0;
    uint8_t rand = 0;
    int32_t farbe = 0;
    int16_t textur = 0;
    uint8_t groesse = 100;
    int16_t texturdrehung = 0;
    uint8_t transparenz = 0;
    bool gefuellt() const { return !schraffur.isEmpty() || rand != 0 || textur != 0; }
};
TFuellung fuellung_lesen(int32_t i);
// The fill block: hatch name, outline flag, fill colour, texture number and scale.
void fuellblock_schreiben(TSchreibpuffer &p, const TFuellung &f);

// Whether element i is written (live, or every element during an emergency save at step 0).
bool element_zu_speichern(int32_t i);
// The format word: 9 when a live element's style would not survive the older encoding.
uint16_t formatwort_bestimmen();
