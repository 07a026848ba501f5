// The texts of a dimension: its number with prefixes, the tolerance texts and the text after
// the tolerance column. One builder for the renderer, the number boxes and the dialogs; the
// sub-kind chooses the variant.
#pragma once

#include <QString>

#include <cstdint>

// Families of sub-kinds that build their texts alike.
enum class TMassvariante : uint8_t { linear, masspfeil, winkel, bogen, kote };
TMassvariante massvariante(uint8_t art);

struct TMasstexte {
    QString zahl;        // the number with its prefixes (angles: with degree sign and text after)
    QString oben, unten; // tolerance texts; "±" in front of a lone upper one when switched on
    QString nachsatz;    // written after the tolerance column; empty when there is nothing
    uint8_t stellen = 0; // the decimals code after the centimetre codes were applied
};

// Builds the texts of the dimension read last (bemassungsdaten) of sub-kind art, with its
// points p in target pixels (p[6], p[7] of sub-kind 10 are lengths), the target's pixel size
// and the scale of the element's layer.
void masstexte_bauen(uint8_t art, const double p[8], double pixelgroesse, double massstab,
                     TMasstexte &t);

// The value v × 10000 as a text: with n = 0..3 decimals; kurz: rounded to n decimals and
// without trailing zeros, with the program's separator (n > 3: unrounded); otherwise with
// exactly n decimals and a point.
QString massdezimaltext(int64_t v, uint8_t n, bool kurz);
