/*
 * Copies the properties of one element to others through a single file-scope store:
 * eigenschaften_aufnehmen fills it from an element, and each later eigenschaften_uebertragen
 * writes it into another element. Both ignore numbers outside 1..objektanzahl. Before a transfer
 * does anything useful, a pick-up must have run.
 */
#include "editing/eigenschaftsuebertragung.h"

#include "kernel/bemassungselement.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"

#include <QString>

#include <optional>

namespace {

// eigenschaftenspeicher: what the last pick-up found.
struct TEigenschaftenspeicher {
    int32_t farbe = 0;
    int16_t linienstil = 1;
    uint8_t stift = 0;
    QString schraffur;
    int16_t textur = 0;
    uint8_t texturgroesse = 0;
    int16_t texturdrehung = 0;
    uint8_t mitrand = 0;
    int32_t fuellfarbe = 0;
    uint8_t transparenz = 0;
    int32_t verlauf1 = 0, verlauf2 = 0;
    float schraffurdrehung = 0;
    QString schrift;
    float hoehe = 0, breite = 0, winkel = 0;
    uint8_t absatzformat = 0, textverlauf = 0, schattenrichtung = 0, schattengroesse = 0;
    uint8_t zeilenabstand = 0;
    // Kept from the last line picked up, whatever was picked up since.
    uint8_t linienanfang = 0, linienende = 0;
    // Left empty when the last element picked up had no dimension record; the transfer then leaves
    // dimension styles alone.
    std::optional<tmessdaten> massstil;
};

// Lives between calls, so one pick-up can serve any number of transfers.
TEigenschaftenspeicher speicher;

} // namespace

void eigenschaften_aufnehmen(int32_t i)
{
    if (i < 1 || i > objektanzahl)
        return;
    TEigenschaftenspeicher &s = speicher;
    // The hatch, texture, font, dimension style and hatch rotation are reset first, so the values
    // filled below come from this element only and not from an earlier pick-up.
    s.schraffur.clear();
    s.textur = 0;
    s.schrift.clear();
    s.massstil.reset();
    s.schraffurdrehung = 0;
    objektfarbe(i, s.farbe);
    stift(i, s.stift);
    objektlinienstil(i, s.linienstil);
    textur(i, s.textur, s.texturgroesse, s.texturdrehung);
    schraffurname(i, s.schraffur);
    schraffurdrehung(i, s.schraffurdrehung);
    rand(i, s.mitrand);
    fuellfarbe(i, s.fuellfarbe);
    transparenz(i, s.transparenz);
    // The line ends are taken from letzterlinienanfang and letzteslinienende after linienpunkte
    // has run. The coordinates themselves are not stored.
    if (objektart(i) == art_linie) {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        s.linienanfang = letzterlinienanfang;
        s.linienende = letzteslinienende;
    }
    verlaufsfarben(i, s.verlauf1, s.verlauf2);
    fliesstextformat(i, s.schrift, s.hoehe, s.breite, s.winkel, s.absatzformat, s.textverlauf,
                     s.schattenrichtung, s.schattengroesse, s.zeilenabstand);
    if (const tmessdaten *m = bemassungsdatensatz(i))
        s.massstil = *m;
}

void eigenschaften_uebertragen(int32_t i)
{
    if (i < 1 || i > objektanzahl)
        return;
    const TEigenschaftenspeicher &s = speicher;
    objektfarbe_setzen(i, s.farbe);
    stift_setzen(i, s.stift);
    textur_setzen(i, s.textur, s.texturgroesse, s.texturdrehung);
    schraffurname_setzen(i, s.schraffur);
    schraffurdrehung_setzen(i, s.schraffurdrehung);
    linienstil_setzen(i, s.linienstil);
    // Line ends are written only into lines.
    if (objektart(i) == art_linie)
        linienenden_setzen(i, s.linienanfang, s.linienende);
    rand_setzen(i, s.mitrand);
    fuellfarbe_setzen(i, s.fuellfarbe);
    transparenz_setzen(i, s.transparenz);
    verlaufsfarben_setzen(i, s.verlauf1, s.verlauf2);
    // A font name still empty after the pick-up means no flowing-text format was found, so none is
    // written.
    if (!s.schrift.isEmpty())
        fliesstextformat_setzen(i, s.schrift, s.hoehe, s.breite, s.winkel, s.absatzformat, s.textverlauf,
                                s.schattenrichtung, s.schattengroesse, s.zeilenabstand);
    if (s.massstil)
        bemassungsstil_setzen(i, *s.massstil);
}
