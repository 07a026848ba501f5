// Pattern glyphs: the line styles 12..31 (the user's complex patterns) and 91..124 (the
// builtin extended patterns) repeat up to 12 small symbols, the sections, along a line.
// The straight segments, arcs and curves share the symbols and differ only in placement.
#pragma once

#include "platform/canvas.h"

#include <array>
#include <cstdint>

// The end code of a pattern row: the next section starts the period again.
constexpr uint16_t glyphe_ende = 0x8000;

inline bool ist_glyphenstil(int stil) { return (stil >= 12 && stil <= 31) || (stil >= 91 && stil <= 124); }

// The offsets O1..O37 of one section direction (index k holds Ok), whole pixels.
struct TGlyphenversatz {
    std::array<TPoint, 38> o{};
};

// Offsets for the direction angle a (radians; the line runs along (sin a, cos a)) and the
// section unit U. O17..O37 only for the styles 120 and 121.
void glyphenversatz_berechnen(TGlyphenversatz &v, double a, float U, int stil);

// The section unit U (half a section) in pixels for the style, pen and pen width W;
// gerade: on a straight segment (the preview pen 99 has its own units there). Never below 1.
float abschnittseinheit(int stil, int stift, int32_t W, bool gerade);

// Entry e (1..12) of the style's row; the following entry (entry 1 after 12) for extended
// rows, 0 for the user's rows.
uint16_t glyphencode(int stil, int e);
uint16_t naechster_glyphencode(int stil, int e);
// Iterations of one period of the row (sections and the end code) and the sections among
// them; 0 sections: the row draws nothing.
void glyphenperiode(int stil, int &schritte, int &abschnitte);

// The section centre moved by the style's centre offset (not with the preview pen 99).
TPoint glyphenmitte(TPoint p, int stil, int stift, const TGlyphenversatz &v);

// Draws the symbol of section code c at centre p with the canvas's pen; filled shapes take
// the brush colour farbe.
void glyphe_zeichnen(TCanvas &canvas, uint16_t c, uint16_t vorher, uint16_t naechster, TPoint p,
                     const TGlyphenversatz &v, float U, TColor farbe);
