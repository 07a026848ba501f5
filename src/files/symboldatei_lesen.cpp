// The symbol reader. The bytes are read twice with the same code: a first pass without
// effects checks the whole file; only a file that passes is inserted, whole and as one undo
// step. A damaged file changes nothing.
#include "files/symboldatei.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "files/binaerstrom.h"
#include "platform/dateiinhalt.h"
#include "files/elementstrom.h"
#include "files/elementstrom_lesen.h"
#include "files/verlaufsumrisse.h"
#include "files/zeichnungsdatei.h"
#include "kernel/artentabelle.h"
#include "kernel/bemassungselement.h"
#include "kernel/bildaufbau.h"
#include "kernel/bildspeicher.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/werkzeugcodes.h"
#include "platform/dienste.h"
#include "render/renderer.h"
#include "render/ziehbild.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// A header text paired with the version it names; symbolversion compares it with the
// length-prefixed text at the start of the file.
struct TKopf {
    const char *text;
    TSymbolversion version;
};
// The 14-byte headers, oldest first. The 16-byte SKT97 header is not listed here: symbolversion
// checks it on its own when the header length is 16.
constexpr TKopf koepfe[] = {
    {"Tiroka Detail", TSymbolversion::tiroka},   {"palo Detail", TSymbolversion::paloDetail},
    {"KorvidaSymbol", TSymbolversion::korvida},  {"Korvida300Sym", TSymbolversion::v300},
    {"Korvida400Sym", TSymbolversion::v400},     {"Korvida450Sym", TSymbolversion::v450},
    {"Korvida500Sym", TSymbolversion::v500},     {"Korvida550Sym", TSymbolversion::v550},
    {"Korvida600Sym", TSymbolversion::v600},     {"Korvida650Sym", TSymbolversion::v650},
};

// Relies on the enum order: ">= korvida" covers korvida and v300 up to v650, so only tiroka and
// skt97 have no preview.
bool mit_vorschau(TSymbolversion v)
{
    return v == TSymbolversion::paloDetail || v >= TSymbolversion::korvida;
}

// The file is not a symbol of a known version.
struct EFalschesFormat {};

using TMustercodes = std::array<std::array<uint8_t, 13>, 21>;

// For each file pattern 1..20 the current pattern it stands for; 0 for none.
std::array<uint8_t, 21> linienmuster_abgleichen(const TMustercodes &datei)
{
    // karte[0] stays unused; file patterns and current patterns are both numbered 1..20, and each
    // has its codes at indices 1..12 of its 13 entries. Three passes, each filling only the
    // entries still 0: exact match, then turned match, then the best count of shared codes.
    std::array<uint8_t, 21> karte{};
    auto code = [](int k, int m) { return komplexemuster[size_t(k)].codes[size_t(m)]; };
    // Exact pass: the first current pattern k whose twelve codes all equal those of file pattern
    // j; the inner loop stops as soon as karte[j] is set.
    for (int j = 1; j <= 20; ++j)
        for (int k = 1; k <= 20 && karte[size_t(j)] == 0; ++k) {
            bool gleich = true;
            for (int m = 1; m <= 12 && gleich; ++m)
                gleich = datei[size_t(j)][size_t(m)] == code(k, m);
            if (gleich)
                karte[size_t(j)] = uint8_t(k);
        }
    // Turned: only the first pattern that matches turned is taken, by the last match found.
    for (int j = 1; j <= 20; ++j) {
        if (karte[size_t(j)] != 0)
            continue;
        int gefunden = 0;
        for (int k = 1; k <= 20; ++k)
            for (int r = 1; r <= 11; ++r) {
                bool gleich = true;
                for (int m = 1; m <= 12 && gleich; ++m)
                    gleich = datei[size_t(j)][size_t(m)] == code(k, (m - 1 + r) % 12 + 1);
                if (gleich)
                    gefunden = k;
            }
        // The break ends this pass, so any later file pattern that is still unmatched goes on to
        // the counting pass below.
        if (gefunden != 0) {
            karte[size_t(j)] = uint8_t(gefunden);
            break;
        }
    }
    // Counting pass: each byte value that occurs in both the file pattern and current pattern k
    // scores 3 when it occurs equally often in both, else 1. For example, twelve 5s against twelve
    // 5s scores 3; against six 5s and six 7s it scores 1. When every score is 0 the entry stays 0.
    for (int j = 1; j <= 20; ++j) {
        if (karte[size_t(j)] != 0)
            continue;
        // c counts how often each byte value occurs among the file pattern's twelve codes; n does
        // the same for current pattern k.
        std::array<int, 256> c{};
        for (int m = 1; m <= 12; ++m)
            ++c[datei[size_t(j)][size_t(m)]];
        int beste = 0;
        for (int k = 1; k <= 20; ++k) {
            std::array<int, 256> n{};
            for (int m = 1; m <= 12; ++m)
                ++n[code(k, m)];
            int wert = 0;
            for (int v = 0; v < 256; ++v)
                if (c[size_t(v)] > 0 && n[size_t(v)] > 0)
                    wert += c[size_t(v)] == n[size_t(v)] ? 3 : 1;
            // The comparison is strictly greater, so on equal scores the lower k is kept.
            if (wert > beste) {
                beste = wert;
                karte[size_t(j)] = uint8_t(k);
            }
        }
    }
    return karte;
}

// Reads the element stream in one of two modes. With anwenden false it only consumes the bytes and
// throws where the file cannot be read. With anwenden true it also creates each element through
// the program's creators. Attribute tags change the reader's current state, which then applies to
// every element read after them.
class TSymbolleser {
public:
    // zweitzahl is given to verlaufsumrisse_, which decides whether a gradient carries the count
    // of its first outline.
    TSymbolleser(const QByteArray &daten, int kopflaenge, bool anwenden,
                 TZweitzahl zweitzahl = TZweitzahl::nie)
        : s_(daten), kopflaenge_(kopflaenge), anwenden_(anwenden), verlaufsumrisse_(zweitzahl)
    {
    }
    // Throws EFalschesFormat for an unknown header and ELesefehler for a stream without its end
    // tag, or with a point count or first-outline count that does not fit.
    void lesen();
    // Valid after lesen: the file's scale, or 100 when the stored one is 0, negative or not
    // finite.
    double massstab() const { return massstab_; }
    // The number of the first element created, or 0 when none was created.
    int32_t erstes() const { return erstes_; }
    // Where the bytes behind the end tag begin (-1 before it was read).
    qsizetype endtagende() const { return endtagende_; }

private:
    // Works because the versions are declared oldest first: ab(v400), for example, holds for v400
    // through v650.
    bool ab(TSymbolversion v) const { return version_ >= v; }
    void tag_lesen(uint8_t tag);
    void punkte_lesen(uint16_t n);
    void attribute_setzen();
    // Fill data of a filled element. Files older than korvida store no texture and no size, so
    // those keep 0 (no texture) and 100.
    struct TFuellblock {
        QString schraffur;
        uint8_t rand = 0;
        int32_t farbe = 0;
        uint16_t textur = 0;
        uint8_t groesse = 100;
    };
    TFuellblock fuellblock_lesen();
    void fuellung_anwenden(int32_t i, bool gefuellt, const TFuellblock &f, uint8_t transparenz);
    void linie_lesen(uint8_t tag);
    void bogen_lesen(bool gefuellt);
    void polygon_lesen(uint8_t tag);
    void bezier_lesen(bool gefuellt);
    void verlauf_lesen();
    void bemassung_lesen();
    void text_lesen();
    void fliesstext_lesen();
    void gruppenanfang_lesen();
    void gruppenende_lesen();
    void bitmap_lesen(bool gedreht);
    void bitmapmaske_lesen();
    void metafile_lesen(uint8_t tag);
    void textur_lesen(uint8_t tag);
    void ecken_lesen(bool gedreht, double (&e)[6]);

    TLesepuffer s_;
    // The number of header bytes skipped before the preview and pen table.
    int kopflaenge_;
    bool anwenden_;
    TSymbolversion version_ = TSymbolversion::unbekannt;
    double massstab_ = 100;
    int32_t erstes_ = 0;
    qsizetype endtagende_ = -1;
    // File pen number (1..stiftanzahl_) to current pen number, found from the pen values stored in
    // the file.
    std::array<uint8_t, 256> stiftkarte_{};
    int stiftanzahl_ = 0;
    // File line pattern (1..20) to current pattern; filled only for files from v400 on.
    std::array<uint8_t, 21> musterkarte_{};
    // Index 0 holds a placeholder, so the first embedded texture gets number 1.
    std::vector<int> texturkarte_{0}; // file texture number → index in the drawing's list, -1 none

    // The colour, pen and style start from the drawing's current values when lesen begins; later
    // tags replace them.
    int32_t farbe_ = 0;
    uint8_t stift_ = 1;
    int16_t stil_ = 1;
    // Line ends, applied only to plain lines.
    uint8_t anfang_ = 0, ende_ = 0;
    float schraffurdrehung_ = 0;
    int16_t texturdrehung_ = 0;
    TBemassungsstand bemassung_;
    // Attributes of flowing text, kept from their tag until the next flowing text.
    int32_t fliessfarbe2_ = 0;
    uint8_t fliess1_ = 0, fliess2_ = 0, fliess3_ = 0, fliessabstand_ = 100;
    // Groups opened and not yet closed; it is counted in both passes so that end tags balance, and
    // lesen closes the ones left open.
    int gruppen_ = 0;
    TVerlaufsumrisse verlaufsumrisse_; // where second outlines begin
    // Each group takes the extents of its members when it closes, as they are read.
    TGruppenrahmenstapel rahmen_;
    // The bitmap element just created, so that a mask tag applies only to the bitmap right before
    // it.
    int32_t letztesbitmap_ = 0;
};

void TSymbolleser::lesen()
{
    // fromRawData wraps the buffer's bytes without copying them.
    version_ = symbolversion(QByteArray::fromRawData(s_.zeiger(), s_.groesse()), kopflaenge_);
    if (version_ == TSymbolversion::unbekannt)
        throw EFalschesFormat();
    // Positions the buffer right after the header.
    s_.setzen(kopflaenge_);
    // The preview is a 32-bit length followed by that many bytes of picture and then one more
    // byte, all skipped.
    if (mit_vorschau(version_)) {
        const int32_t n = s_.long32();
        s_.ueberspringen(n);
        s_.ueberspringen(1);
    }
    // A count byte, then one double per pen; a value that is not finite maps to pen 1.
    stiftanzahl_ = s_.byte();
    for (int k = 1; k <= stiftanzahl_; ++k) {
        const double w = s_.dbl();
        stiftkarte_[size_t(k)] = std::isfinite(w) ? stiftnummer(w) : uint8_t(1);
    }
    // From v400 on: 20 patterns of 12 code bytes, stored at indices 1..12 so that they line up
    // with komplexemuster.
    if (ab(TSymbolversion::v400)) {
        TMustercodes codes{};
        for (int n = 1; n <= 20; ++n)
            for (int m = 1; m <= 12; ++m)
                codes[size_t(n)][size_t(m)] = s_.byte();
        musterkarte_ = linienmuster_abgleichen(codes);
    }
    // The scale 0, a negative one, NaN and infinity are all taken as 100.
    massstab_ = s_.dbl();
    if (massstab_ == 0 || !std::isfinite(massstab_) || massstab_ < 0)
        massstab_ = 100;

    farbe_ = zeichenfarbe;
    stift_ = zeichenstift;
    stil_ = linienstil;
    bemassung_ = TBemassungsstand::aktuell();
    bool endtag = false;
    // One tag byte per iteration; comparing objektanzahl before and after tells which elements
    // that tag created.
    while (!s_.ende()) {
        const int32_t vorher = objektanzahl;
        const uint8_t tag = s_.byte();
        if (tag == elementtag::ende) {
            endtag = true;
            endtagende_ = s_.position();
            break;
        }
        tag_lesen(tag);
        // Every new element gets the current undo step, no swap state, is unfixed and selected,
        // and joins the extents of the group it is in.
        if (anwenden_ && objektanzahl > vorher) {
            if (erstes_ == 0)
                erstes_ = vorher + 1;
            for (int32_t i = vorher + 1; i <= objektanzahl; ++i) {
                undozustand_setzen(i, undostufe);
                undotauschzustand_setzen(i, 0);
                fixiermarke_setzen(i, 0);
                auswahlmarke_setzen(i, 1);
                rahmen_.aufnehmen(i);
            }
        }
    }
    // Every writer ends the stream with its end tag: without it the file was cut off.
    if (!endtag)
        throw ELesefehler();
    // The checking pass ends here: the groups left open only matter when elements are created.
    if (!anwenden_)
        return;
    // Each group still open gets its end element, stamped and selected like the others;
    // rahmen_.ende closes its extents. When the symbol held nothing else, the first group end
    // becomes erstes_.
    for (; gruppen_ > 0; --gruppen_) {
        attribute_setzen();
        gruppenende_anlegen();
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        auswahlmarke_setzen(objektanzahl, 1);
        rahmen_.ende();
        if (erstes_ == 0)
            erstes_ = objektanzahl;
    }
}

// The creators read the program-wide colour, style and pen, so every element's creation is
// preceded by this copy of the reader's state.
void TSymbolleser::attribute_setzen()
{
    zeichenfarbe = farbe_;
    linienstil = stil_;
    zeichenstift = stift_;
}

// Fills the shared point lists at indices 0..n-1. The count is bounded by maxpolygonpunkte and by
// both lists' sizes.
void TSymbolleser::punkte_lesen(uint16_t n)
{
    if (n > maxpolygonpunkte || n > punktlistex.size() || n > punktlistey.size())
        throw ELesefehler();
    // Each point takes two doubles, 16 bytes: n = 100 needs 1600 bytes left, checked before
    // anything is read.
    if (s_.rest() < qsizetype(n) * 16)
        throw ELesefehler();
    // The checking pass skips the points and leaves the shared lists untouched.
    if (!anwenden_) {
        s_.ueberspringen(qsizetype(n) * 16);
        return;
    }
    for (uint16_t k = 0; k < n; ++k) {
        punktlistex[k] = s_.dbl();
        punktlistey[k] = s_.dbl();
    }
}

// Attribute tags only change the reader's state and return; element tags hand over to their own
// reader.
void TSymbolleser::tag_lesen(uint8_t tag)
{
    namespace et = elementtag;
    switch (tag) {
    case et::farbe: farbe_ = s_.long32(); return;
    // Only numbers inside the file's pen table are mapped. Any result above 24 becomes pen 1: for
    // example p = 30 with a table of 5 pens gives 1.
    case et::stift: {
        uint8_t p = s_.byte();
        if (p >= 1 && p <= stiftanzahl_)
            p = stiftkarte_[p];
        stift_ = p > 24 ? uint8_t(1) : p;
        return;
    }
    // From v450 the style is 16 bits, before that a signed byte. From v400, styles 12..31 stand
    // for file patterns 1..20: w = 12 becomes musterkarte_[1] + 11, and 11 when that pattern found
    // no match. Older files move 12..32 up by 59, so 12 becomes 71.
    case et::stil: {
        int16_t w = ab(TSymbolversion::v450) ? s_.sword() : int16_t(s_.sbyte());
        if (ab(TSymbolversion::v400)) {
            if (w >= 12 && w <= 31)
                w = int16_t(musterkarte_[size_t(w - 11)] + 11);
        } else if (w >= 12 && w <= 32) {
            w = int16_t(w + 59);
        }
        stil_ = w;
        return;
    }
    case et::linienenden:
        anfang_ = s_.byte();
        ende_ = s_.byte();
        return;
    // Both rotations apply to the hatches and textures of the filled elements that follow.
    case et::schraffurdrehung: schraffurdrehung_ = s_.single(); return;
    case et::texturdrehung: texturdrehung_ = s_.sword(); return;
    case et::linie:
    case et::linie14:
    case et::mauerkante:
    case et::mauerlinie: linie_lesen(tag); return;
    case et::bogen: bogen_lesen(false); return;
    case et::bogen_gefuellt: bogen_lesen(true); return;
    case et::polygon:
    case et::polygon_gefuellt:
    case et::spline:
    case et::spline_gefuellt: polygon_lesen(tag); return;
    case et::bezier: bezier_lesen(false); return;
    case et::bezier_gefuellt: bezier_lesen(true); return;
    case et::verlauf: verlauf_lesen(); return;
    case et::bemassung_alt: bemassung_lesen(); return;
    // These dimension settings are kept in bemassung_ and carried into the next dimension.
    case et::zeichenm: bemassung_.mitm = s_.byte(); return;
    case et::massstifte:
        bemassung_.linienstift = s_.byte();
        bemassung_.hilfslinienstift = s_.byte();
        return;
    case et::text: text_lesen(); return;
    case et::fliesstextattribute:
        fliessfarbe2_ = s_.long32();
        fliess1_ = s_.byte();
        fliess2_ = s_.byte();
        fliess3_ = s_.byte();
        fliessabstand_ = s_.byte();
        return;
    case et::fliesstext: fliesstext_lesen(); return;
    case et::gruppenanfang: gruppenanfang_lesen(); return;
    case et::gruppenende: gruppenende_lesen(); return;
    case et::bitmap: bitmap_lesen(false); return;
    case et::bitmap_gedreht: bitmap_lesen(true); return;
    case et::bitmapmaske: bitmapmaske_lesen(); return;
    case et::metafile:
    case et::metafile_gedreht: metafile_lesen(tag); return;
    // An embedded texture: 'X' holds a PNG picture, 'x' a JPG one.
    case 'X':
    case 'x': textur_lesen(tag); return;
    // Such a byte is consumed alone, and the next iteration of lesen reads the following byte as a
    // tag.
    default:
        // No tag: skipped byte by byte (the terminators the writer puts in as well).
        return;
    }
}

// The four coordinates are read in both passes so that the position stays right. A style below 1
// is raised to 1 for lines.
void TSymbolleser::linie_lesen(uint8_t tag)
{
    const double x1 = s_.dbl(), y1 = s_.dbl(), x2 = s_.dbl(), y2 = s_.dbl();
    if (!anwenden_)
        return;
    attribute_setzen();
    if (linienstil < 1)
        linienstil = 1;
    const int32_t vorher = objektanzahl;
    linie_anlegen(farbe_, x1, y1, x2, y2);
    // When the creator added no element, there is nothing to set the ends or kind on.
    if (objektanzahl == vorher)
        return;
    // Only linie takes line ends, and the two wall tags set the element kind; linie14 gets
    // neither.
    if (tag == elementtag::linie)
        linienenden_setzen(objektanzahl, anfang_, ende_);
    else if (tag == elementtag::mauerkante)
        objektart_setzen(objektanzahl, art_mauerkante);
    else if (tag == elementtag::mauerlinie)
        objektart_setzen(objektanzahl, art_mauerlinie);
}

// Hatch name, border byte and fill colour; from korvida on also a 16-bit texture number and a size
// byte.
TSymbolleser::TFuellblock TSymbolleser::fuellblock_lesen()
{
    TFuellblock f;
    f.schraffur = s_.kurztext();
    f.rand = s_.byte();
    f.farbe = s_.long32();
    if (ab(TSymbolversion::korvida)) {
        f.textur = s_.word();
        f.groesse = s_.byte();
    }
    return f;
}

// An unfilled element gets only the transparency.
void TSymbolleser::fuellung_anwenden(int32_t i, bool gefuellt, const TFuellblock &f,
                                     uint8_t transparenz)
{
    if (gefuellt) {
        QString name = f.schraffur;
        // "Alpha" and a number: a transparency, no hatch.
        if (name.startsWith(QLatin1String("Alpha"))) {
            bool zahl = false;
            const int wert = name.mid(5).trimmed().toInt(&zahl);
            transparenz = zahl && wert >= 0 && wert <= 255 ? uint8_t(wert) : uint8_t(0);
            name.clear();
        }
        if (!name.isEmpty()) {
            schraffurname_setzen(i, name);
            schraffurdrehung_setzen(i, schraffurdrehung_);
        }
        rand_setzen(i, f.rand);
        fuellfarbe_setzen(i, f.farbe);
        int16_t nummer = 0;
        // The file texture number is mapped through texturkarte_ and stored plus 1, with 0 meaning
        // none: file texture 1 mapped to list index 3 is stored as 4. Numbers out of range, and
        // textures that were dropped, give 0.
        if (f.textur >= 1 && f.textur < texturkarte_.size() && texturkarte_[f.textur] >= 0)
            nummer = int16_t(texturkarte_[f.textur] + 1);
        textur_setzen(i, nummer, f.groesse, texturdrehung_);
    }
    transparenz_setzen(i, transparenz);
}

// Four doubles (mx, my, rx, ry) and three floats (sw, ew, dr), then the fill block when filled,
// then the transparency from korvida on.
void TSymbolleser::bogen_lesen(bool gefuellt)
{
    const double mx = s_.dbl(), my = s_.dbl(), rx = s_.dbl(), ry = s_.dbl();
    const float sw = s_.single(), ew = s_.single(), dr = s_.single();
    TFuellblock f;
    if (gefuellt)
        f = fuellblock_lesen();
    const uint8_t tr = ab(TSymbolversion::korvida) ? s_.byte() : 0;
    if (!anwenden_)
        return;
    attribute_setzen();
    const int32_t vorher = objektanzahl;
    bogen_anlegen(farbe_, mx, my, rx, ry, sw, ew, dr);
    if (objektanzahl != vorher)
        fuellung_anwenden(objektanzahl, gefuellt, f, tr);
}

// Order in the file: count, points, fill block, wall background colour and byte (filled polygons
// from v650 only), transparency (from korvida), spline kind (splines from v450).
void TSymbolleser::polygon_lesen(uint8_t tag)
{
    const bool spline = tag == elementtag::spline || tag == elementtag::spline_gefuellt;
    const bool gefuellt = tag == elementtag::polygon_gefuellt || tag == elementtag::spline_gefuellt;
    const uint16_t n = s_.word();
    punkte_lesen(n);
    TFuellblock f;
    if (gefuellt)
        f = fuellblock_lesen();
    int32_t mauerfarbe = 0;
    uint8_t mauer = 0;
    if (tag == elementtag::polygon_gefuellt && ab(TSymbolversion::v650)) {
        mauerfarbe = s_.long32();
        mauer = s_.byte();
    }
    const uint8_t tr = ab(TSymbolversion::korvida) ? s_.byte() : 0;
    const uint8_t art = spline && ab(TSymbolversion::v450) ? s_.byte() : 0;
    if (!anwenden_)
        return;
    attribute_setzen();
    // The wall background and point count are program-wide values the creators read; they are
    // reset afterwards so that later creations do not take them over.
    mauerhintergrundfarbe = mauerfarbe;
    mauerhintergrund = mauer;
    punktanzahl = n;
    const int32_t vorher = objektanzahl;
    if (spline)
        spline_anlegen(farbe_);
    else
        polygon_anlegen(farbe_);
    punktanzahl = 0;
    mauerhintergrundfarbe = 0;
    mauerhintergrund = 0;
    if (objektanzahl == vorher)
        return;
    if (spline)
        splineart_setzen(objektanzahl, art);
    fuellung_anwenden(objektanzahl, gefuellt, f, tr);
}

// Four points of two doubles each.
void TSymbolleser::bezier_lesen(bool gefuellt)
{
    double v[8];
    for (double &w : v)
        w = s_.dbl();
    TFuellblock f;
    if (gefuellt)
        f = fuellblock_lesen();
    const uint8_t tr = ab(TSymbolversion::korvida) ? s_.byte() : 0;
    if (!anwenden_)
        return;
    attribute_setzen();
    const int32_t vorher = objektanzahl;
    // The file holds points 1, 4, 2, 3.
    bezier_anlegen(farbe_, v[0], v[1], v[4], v[5], v[6], v[7], v[2], v[3]);
    if (objektanzahl != vorher)
        fuellung_anwenden(objektanzahl, gefuellt, f, tr);
}

// Order in the file: point count, option, the first outline's count when mit_zahl says so, two
// colours, the points, transparency. A first-outline count above the total marks the file as
// damaged.
void TSymbolleser::verlauf_lesen()
{
    const uint16_t n = s_.word();
    const uint8_t option = s_.byte();
    const bool mitzahl = verlaufsumrisse_.mit_zahl(option);
    const uint16_t zahl = mitzahl ? s_.word() : 0;
    const int32_t f1 = s_.long32(), f2 = s_.long32();
    punkte_lesen(n);
    const uint8_t tr = ab(TSymbolversion::korvida) ? s_.byte() : 0;
    if (zahl > n)
        throw ELesefehler();
    if (!anwenden_)
        return;
    attribute_setzen();
    // A two-outline gradient takes the total in punktanzahl2 and the count of its first outline,
    // as erster_umriss works it out, in punktanzahl.
    if (verlauf_zweiumrisse(option)) {
        punktanzahl2 = n;
        punktanzahl =
            verlaufsumrisse_.erster_umriss(option, mitzahl, zahl, punktlistex.data(), punktlistey.data(), n);
    } else {
        punktanzahl = n;
    }
    const int32_t vorher = objektanzahl;
    verlauf_anlegen(option, f1, f2, 0, 0);
    punktanzahl = 0;
    punktanzahl2 = 0;
    if (objektanzahl != vorher)
        transparenz_setzen(objektanzahl, tr);
}

// Starts from the last dimension's values; fields that only newer versions store are reset to 0
// for older files instead of being carried over.
void TSymbolleser::bemassung_lesen()
{
    double p[8];
    for (double &w : p)
        w = s_.dbl();
    const uint8_t art = s_.byte();
    const double zx = s_.dbl(), zy = s_.dbl();
    TBemassungsstand b = bemassung_;
    b.masstext = s_.kurztext();
    b.begrenzungsart = s_.byte();
    b.zahlposition = s_.byte();
    b.schrift = s_.kurztext();
    // An empty font name becomes "Arial".
    if (b.schrift.isEmpty())
        b.schrift = QStringLiteral("Arial");
    b.texthoehe = s_.single();
    b.zahlformat = s_.byte();
    b.begrenzungsgroesse = s_.single();
    b.begrenzungsstift = s_.byte();
    b.linienueberstand = s_.single();
    b.hilfslinienueberstand = s_.single();
    b.hilfslinienlaenge = s_.single();
    uint8_t kotenbyte = 0;
    b.ohnenullen = 0;
    b.ohnelinie = 0;
    if (ab(TSymbolversion::v500)) {
        b.ohnenullen = s_.byte();
        b.ohnelinie = s_.byte();
        kotenbyte = s_.byte();
    }
    QString vor, nach;
    if (ab(TSymbolversion::v450)) {
        vor = s_.kurztext();
        nach = s_.kurztext();
    }
    b.bezugswert = 0;
    b.textstil = 0;
    if (ab(TSymbolversion::v600)) {
        b.bezugswert = s_.dbl();
        b.textstil = s_.byte();
        b.obertoleranz = s_.kurztext();
        b.untertoleranz = s_.kurztext();
    }
    // Read only to keep the position in the stream.
    if (ab(TSymbolversion::v650))
        s_.dbl(); // the symbol size: the current one is kept
    // The kotenbyte sets the representation only for kinds above 11; with kind 2 and kotenbyte 1
    // it sets the opening height instead.
    if (art > 11)
        b.kotendarstellung = kotenbyte;
    b.oeffnungshoehe = (art == 2 && kotenbyte == 1) ? 1 : 0;
    // Stored in both passes, so the next dimension starts from these values in each pass alike.
    bemassung_ = b;
    if (!anwenden_)
        return;
    attribute_setzen();
    b.setzen();
    // The angle spacing and tool code are cleared before creating so that nothing left by a tool
    // affects the dimension; the opening height value is cleared afterwards.
    winkelmassabstand = 0;
    werkzeugcode = wz_kein;
    const int32_t vorher = objektanzahl;
    bemassung_anlegen(art, farbe_, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], zx, zy);
    oeffnungshoehenmass = 0;
    // Prefix and suffix texts are set only when at least one of them is non-empty.
    if (objektanzahl != vorher && (!vor.isEmpty() || !nach.isEmpty()))
        masszahltexte_setzen(objektanzahl, vor, 1, 1, nach);
}

// Position, three floats, six attribute bytes, then the text and the font, handed over to
// text_anlegen in the same order.
void TSymbolleser::text_lesen()
{
    const double x = s_.dbl(), y = s_.dbl();
    const float h = s_.single(), w = s_.single(), winkel = s_.single();
    uint8_t b[6];
    for (uint8_t &v : b)
        v = s_.byte();
    const QString text = s_.kurztext();
    const QString schrift = s_.kurztext();
    if (!anwenden_)
        return;
    attribute_setzen();
    text_anlegen(text, schrift, x, y, h, w, winkel, b[0], b[1], b[2], b[3], b[4], b[5], farbe_);
}

// The line count is a byte, so at most 255 lines at indices 1..m; both arrays have 256 entries.
void TSymbolleser::fliesstext_lesen()
{
    const double x = s_.dbl(), y = s_.dbl();
    const float h = s_.single(), breite = s_.single(), winkel = s_.single();
    const uint8_t absatz = s_.byte();
    const uint8_t m = s_.byte();
    const QString schrift = s_.kurztext();
    std::array<QString, 256> zeilen, formate;
    for (int k = 1; k <= m; ++k) {
        zeilen[size_t(k)] = s_.kurztext();
        formate[size_t(k)] = s_.kurztext();
    }
    if (!anwenden_)
        return;
    // The text editor's lines are borrowed for the creation and given back.
    const auto altezeilen = textzeilen;
    const auto alteformate = textformatzeilen;
    for (int k = 1; k <= m; ++k) {
        textzeilen[size_t(k)] = zeilen[size_t(k)];
        textformatzeilen[size_t(k)] = formate[size_t(k)];
    }
    attribute_setzen();
    fliesstext_anlegen(schrift, m, x, y, breite, h, winkel, absatz, farbe_, fliessfarbe2_,
                       fliess1_, fliess2_, fliess3_, fliessabstand_);
    textzeilen = altezeilen;
    textformatzeilen = alteformate;
}

// Name and extents are stored where gruppenanfang_anlegen reads them; the group count rises in
// both passes.
void TSymbolleser::gruppenanfang_lesen()
{
    const double x1 = s_.dbl(), y1 = s_.dbl(), x2 = s_.dbl(), y2 = s_.dbl();
    const QString name = s_.kurztext();
    ++gruppen_;
    if (!anwenden_)
        return;
    auswahlminx = x1;
    auswahlminy = y1;
    auswahlmaxx = x2;
    auswahlmaxy = y2;
    neuergruppenname = name;
    attribute_setzen();
    gruppenanfang_anlegen();
}

// An end without an open group is ignored in both passes and creates nothing.
void TSymbolleser::gruppenende_lesen()
{
    if (gruppen_ <= 0)
        return;
    --gruppen_;
    if (!anwenden_)
        return;
    attribute_setzen();
    const int32_t vorher = objektanzahl;
    gruppenende_anlegen();
    if (objektanzahl != vorher) {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
    }
}

// A rotated picture stores six corner values in order. An unrotated one stores three and e[5]:
// from a, b, c, d comes e = {a, b, c, b, a, d}.
void TSymbolleser::ecken_lesen(bool gedreht, double (&e)[6])
{
    e[0] = s_.dbl();
    e[1] = s_.dbl();
    e[2] = s_.dbl();
    if (gedreht) {
        e[3] = s_.dbl();
        e[4] = s_.dbl();
        e[5] = s_.dbl();
    } else {
        e[5] = s_.dbl();
        e[3] = e[1];
        e[4] = e[0];
    }
}

// The raw pixels take 3 bytes each: w = 10, h = 4 needs 120 bytes. The transparency byte exists
// from korvida on, the area-fill byte from v400 on. letztesbitmap_ is cleared first, so a mask
// after a bitmap that was not created is dropped.
void TSymbolleser::bitmap_lesen(bool gedreht)
{
    double e[6];
    ecken_lesen(gedreht, e);
    const int w = s_.word(), h = s_.word();
    const QByteArray roh = s_.bytes(qsizetype(w) * 3 * h);
    const uint8_t transparent = ab(TSymbolversion::korvida) ? s_.byte() : 0;
    const uint8_t flaeche = ab(TSymbolversion::v400) ? s_.byte() : 0;
    letztesbitmap_ = 0;
    if (!anwenden_ || w == 0 || h == 0)
        return;
    const QImage bild = rohpixel_zu_bild(w, h, roh);
    if (bild.isNull())
        return;
    attribute_setzen();
    // Area fill is switched on only for a byte of 1, and switched off again right after creation.
    flaechenfuellungaktiv = flaeche == 1 ? 1 : 0;
    werkzeugcode = wz_kein;
    const int32_t vorher = objektanzahl;
    bitmap_anlegen(0, bild, e[0], e[1], e[2], e[3], e[4], e[5], transparent);
    flaechenfuellungaktiv = 0;
    if (objektanzahl != vorher)
        letztesbitmap_ = objektanzahl;
}

// A 32-bit length and that many bytes of BMP data, read in both passes; applied only while the
// last element is still the bitmap just read.
void TSymbolleser::bitmapmaske_lesen()
{
    const int32_t n = s_.long32();
    const QByteArray bmp = s_.bytes(n);
    if (!anwenden_ || letztesbitmap_ == 0 || letztesbitmap_ != objektanzahl)
        return;
    const QImage maske = bild_aus_daten(bmp);
    if (!maske.isNull())
        bitmapmaske_setzen(letztesbitmap_, &maske);
}

// Corners as for bitmaps, then a 32-bit length and the metafile bytes, passed on unchanged.
void TSymbolleser::metafile_lesen(uint8_t tag)
{
    double e[6];
    ecken_lesen(tag == elementtag::metafile_gedreht, e);
    const int32_t n = s_.long32();
    const QByteArray daten = s_.bytes(n);
    if (!anwenden_)
        return;
    attribute_setzen();
    metafile_anlegen(0, daten, e[0], e[1], e[2], e[3], e[4], e[5]);
}

// Name, 32-bit length, picture bytes. Every texture adds an entry to texturkarte_, -1 until it is
// taken, so file numbers stay in step in both passes. Pictures from 8 to 1024 pixels wide are
// taken.
void TSymbolleser::textur_lesen(uint8_t tag)
{
    QString name = s_.kurztext();
    const int32_t n = s_.long32();
    const QByteArray daten = s_.bytes(n);
    // Every embedded texture takes its number, also one that is dropped.
    texturkarte_.push_back(-1);
    if (!anwenden_)
        return;
    const QImage bild = QImage::fromData(daten, tag == 'x' ? "JPG" : "PNG");
    if (bild.isNull() || bild.width() < 8 || bild.width() > 1024)
        return;
    // A PNG texture is renamed by its last four characters: "BRICK.BMP" becomes "BRICK.PNG".
    if (tag == 'X')
        name = name.left(std::max<qsizetype>(name.size() - 4, 0)) + QStringLiteral(".PNG");
    // Names are compared without case, and the last match in the drawing's list is taken; a name
    // not yet in the list is added with its picture.
    int gefunden = -1;
    for (int k = 0; k < bildtexturnamen.size(); ++k)
        if (bildtexturnamen[k].compare(name, Qt::CaseInsensitive) == 0)
            gefunden = k;
    if (gefunden < 0) {
        bildtexturnamen.append(name);
        zeichnungstexturen.append(bild);
        zeichnungstexturanzahl = int32_t(bildtexturnamen.size());
        gefunden = int(bildtexturnamen.size()) - 1;
    }
    texturkarte_.back() = gefunden;
}

} // namespace

// The suffix is upper-cased, so ".kds" counts like ".KDS".
int symbolkopflaenge(const QString &datei)
{
    const QString endung = QFileInfo(datei).suffix().toUpper();
    if (endung == QLatin1String("KDS") || endung == QLatin1String("DET") ||
        endung == QLatin1String("TMP") || endung == QLatin1String("SY1"))
        return 14;
    if (endung == QLatin1String("SY2"))
        return 16;
    return 0;
}

// The first byte gives the text's length n, which must be below the header length; the text is
// bytes 1..n. "KorvidaSymbol" has 13 characters, so n = 13 < 14. A header length of 0 always gives
// unbekannt.
TSymbolversion symbolversion(const QByteArray &daten, int kopflaenge)
{
    if (kopflaenge <= 0 || daten.size() < kopflaenge)
        return TSymbolversion::unbekannt;
    const int n = uint8_t(daten[0]);
    if (n >= kopflaenge)
        return TSymbolversion::unbekannt;
    const QByteArray text = daten.mid(1, n);
    if (kopflaenge == 16)
        return text == "SKT97 2D SYMBOL" ? TSymbolversion::skt97 : TSymbolversion::unbekannt;
    for (const TKopf &k : koepfe)
        if (text == k.text)
            return k.version;
    return TSymbolversion::unbekannt;
}

// Layout: 14-byte header, a 4-byte picture length at bytes 14..17, the BMP from byte 18. 54 is the
// least a BMP can hold: a 14-byte file header and a 40-byte info header.
QImage symbolvorschau_lesen(const QByteArray &kopf)
{
    const TSymbolversion v = symbolversion(kopf, 14);
    if (v == TSymbolversion::unbekannt || !mit_vorschau(v) || kopf.size() < 18)
        return QImage();
    TLesepuffer s(kopf);
    s.setzen(14);
    const int32_t n = s.long32();
    // A picture's header is checked before the picture is decoded.
    if (n < 54 || n > s.rest() || kopf.mid(18, 2) != "BM")
        return QImage();
    return QImage::fromData(kopf.mid(18, n), "BMP");
}

namespace {

// The state the elements are created in: the view at the origin 1:1, so that they keep the
// stored coordinates, and no wall background or area fill left from a tool.
void lesezustand_setzen()
{
    pixelgroesse = 1;
    ansichtlinks = 0;
    ansichtoben = 0;
    mauerhintergrund = 0;
    mauerhintergrundfarbe = 0;
    flaechenfuellungaktiv = 0;
}

} // namespace

// Runs only the checking pass; any exception means false.
bool symboldaten_lesbar(const QByteArray &daten, int kopflaenge, TZweitzahl zweitzahl)
{
    try {
        TSymbolleser pruefung(daten, kopflaenge, false, zweitzahl);
        pruefung.lesen();
    } catch (...) {
        return false;
    }
    return true;
}

// The checking pass runs first, so a wrong or damaged file shows its message before the drawing is
// touched.
bool symboldaten_lesen(const QByteArray &daten, int kopflaenge, TZweitzahl zweitzahl)
{
    try {
        TSymbolleser pruefung(daten, kopflaenge, false, zweitzahl);
        pruefung.lesen();
    } catch (const EFalschesFormat &) {
        MessageDlg(QStringLiteral("Falsches Dateiformat"), mtError, mbOK, 0);
        return false;
    } catch (...) {
        MessageDlg(QStringLiteral("Das Symbol ist beschädigt oder unvollständig und wurde nicht "
                                  "eingefügt."),
                   mtError, mbOK, 0);
        return false;
    }
    // Only the new elements are selected afterwards.
    auswahl_aufheben();
    // Clears zaunaktiv before the new elements are read in.
    zaunaktiv = 0;
    // Saves what the element stream changes; restored on success and failure alike.
    const TLesegesichert gesichert;
    lesezustand_setzen();
    undoschritt_beginnen();
    // After the step: it frees what was undone and closes the gaps.
    const int32_t vorher = objektanzahl;
    // dateizugriff is 1 only while the elements are created.
    dateizugriff = 1;
    bool gelesen = true;
    // The same bytes read a second time, now creating the elements.
    TSymbolleser leser(daten, kopflaenge, true, zweitzahl);
    try {
        leser.lesen();
    } catch (...) {
        // The check passed, so only memory can fail here: nothing of the file stays.
        while (objektanzahl > vorher)
            objekt_entfernen(objektanzahl);
        gelesen = false;
    }
    dateizugriff = 0;
    gesichert.zurueck();
    if (!gelesen) {
        MessageDlg(QStringLiteral("Das Symbol konnte nicht eingefügt werden."), mtError, mbOK, 0);
        return false;
    }
    // The scale and the first element are given only after a successful insertion.
    symbolmassstab = leser.massstab();
    gefundenesobjekt = leser.erstes();
    // The symbol's hatch names are checked against those known; the missing ones are shown.
    schraffuren_pruefen();
    fensterdienste().fehlendeschraffuren_zeigen();
    return true;
}

namespace {

// Where the end tag of the symbol in daten ends: -1 when the bytes end before it, or hold no
// symbol that can be read.
qsizetype symbolende(const QByteArray &daten, int kopflaenge)
{
    // A checking pass that reports where the end tag ends; any exception gives -1.
    try {
        TSymbolleser pruefung(daten, kopflaenge, false);
        pruefung.lesen();
        return pruefung.endtagende();
    } catch (...) {
        return -1;
    }
}

// Reads the symbol file into inhalt, up to its end tag: "" when there is something to read,
// else the message that says why not.
QString symbolbytes_lesen(const QString &datei, TDateiinhalt &inhalt, int kopflaenge)
{
    // At most 2^31 − 64 bytes of the file are opened.
    const QString nichtlesbar = QStringLiteral("Die Symboldatei kann nicht gelesen werden:\r\n") + datei;
    if (!inhalt.anfang_oeffnen(datei, (qint64(1) << 31) - 64))
        return inhalt.fehler().art == TDateifehler::unlesbarername ? inhalt.fehler().text(datei) : nichtlesbar;
    // The header decides before the rest is read.
    if (!inhalt.nachlesen(kopflaenge) ||
        (kopflaenge > 0 && symbolversion(inhalt.bytes(), kopflaenge) == TSymbolversion::unbekannt))
        return QStringLiteral("Falsches Dateiformat");
    // Zeros that pad the file are not read, and of a large file no more than up to the end tag.
    qsizetype ende = -1;
    // The callback checks the bytes it is given for a complete symbol and keeps where its end tag
    // ends.
    if (!inhalt.auf_daten_begrenzen() || !inhalt.stueckweise_lesen([&](const QByteArray &bytes) {
            ende = symbolende(bytes, kopflaenge);
            return ende >= 0;
        }))
        return nichtlesbar;
    // When no piece showed an end, the bytes read as a whole are checked once more.
    if (ende < 0)
        ende = symbolende(inhalt.bytes(), kopflaenge);
    // The symbol ends at its end tag: what follows it (padding, a stray byte a copy left) is
    // no part of it and is not read.
    if (!inhalt.vollstaendig() && ende < 0)
        return nichtlesbar;
    return QString();
}

// The header length comes from the extension; the bytes are read up to the end tag before they are
// inserted.
bool symboldatei_einlesen(const QString &datei)
{
    const int kopflaenge = symbolkopflaenge(datei);
    TDateiinhalt inhalt;
    if (const QString fehler = symbolbytes_lesen(datei, inhalt, kopflaenge); !fehler.isEmpty()) {
        MessageDlg(fehler, mtError, mbOK, 0);
        return false;
    }
    return symboldaten_lesen(inhalt.bytes(), kopflaenge);
}

} // namespace

// Running out of memory while reading is shown as the file error for memory.
bool symboldatei_lesen(const QString &datei)
{
    try {
        return symboldatei_einlesen(datei);
    } catch (const std::bad_alloc &) {
        MessageDlg(TDateifehler{TDateifehler::speicher}.text(datei), mtError, mbOK, 0);
        return false;
    }
}

namespace {

// Everything reading a symbol changes beside the elements it adds, in one place, for a look
// at a symbol that leaves the drawing as it was: the values the element stream works with,
// the drawing's hatch and texture lists (the symbol's hatch names and textures join them),
// and what the creators leave behind in program-wide values. The store's change counters
// only grow: what compares them must see that the store changed meanwhile.
struct TAnsichtgesichert {
    // Every member is taken from the program-wide values when the object is made, so making it is
    // the save and zurueck is the restore.
    TLesegesichert lesen;
    // The hatch and texture lists, so textures the symbol added leave again.
    TZeichnungslisten listen = TZeichnungslisten::aktuell();
    uint8_t geaendert = zeichnunggeaendert;
    uint8_t zugriff = dateizugriff;
    double grenzen[4] = {auswahlminx, auswahlminy, auswahlmaxx, auswahlmaxy};
    QString gruppenname = neuergruppenname;
    uint16_t punkte = punktanzahl, punkte2 = punktanzahl2;
    uint8_t begrenzt = hilfslinie_begrenzt;
    TUndomarke stufe = undostufe;
    int32_t aenderungscode = letzteaenderungscode;
    uint8_t anfang = letzterlinienanfang, ende = letzteslinienende;
    double winkelabstand = winkelmassabstand;

    void zurueck() const
    {
        lesen.zurueck();
        listen.setzen();
        zeichnunggeaendert = geaendert;
        dateizugriff = zugriff;
        auswahlminx = grenzen[0];
        auswahlminy = grenzen[1];
        auswahlmaxx = grenzen[2];
        auswahlmaxy = grenzen[3];
        neuergruppenname = gruppenname;
        punktanzahl = punkte;
        punktanzahl2 = punkte2;
        hilfslinie_begrenzt = begrenzt;
        undostufe = stufe;
        letzteaenderungscode = aenderungscode;
        letzterlinienanfang = anfang;
        letzteslinienende = ende;
        winkelmassabstand = winkelabstand;
    }
};

// The elements a look at a symbol added leave the store again, however the look ends.
struct TAnsichtelemente {
    int32_t vorher = objektanzahl;
    const TAnsichtgesichert &gesichert;
    // Removes every element numbered after vorher up to the count now, then restores the saved
    // values; this runs on normal return and on exception alike.
    ~TAnsichtelemente()
    {
        const int32_t nachher = objektanzahl;
        if (nachher > vorher)
            objekte_entfernen_wenn([this, nachher](int32_t k) { return k > vorher && k <= nachher; });
        gesichert.zurueck();
    }
};

} // namespace

// The pixel size must be positive and finite, and the file must pass the check before anything is
// created.
QImage symbolbild_zeichnen(const QString &datei, double pixel, double zielmassstab, QPointF anteil, QSize grenze,
                           QPoint &punkt)
{
    const int kopflaenge = symbolkopflaenge(datei);
    TDateiinhalt inhalt;
    if (!(pixel > 0) || !std::isfinite(pixel) || !symbolbytes_lesen(datei, inhalt, kopflaenge).isEmpty() ||
        !symboldaten_lesbar(inhalt.bytes(), kopflaenge))
        return QImage();
    try {
        // Declared before elemente, so it is destroyed after elemente's destructor has used it.
        const TAnsichtgesichert gesichert;
        const TAnsichtelemente elemente{objektanzahl, gesichert};
        // Read as symboldaten_lesen reads, without an undo step and leaving the selection alone.
        lesezustand_setzen();
        dateizugriff = 1;
        // The elements are stamped with the current step: before the drawing's first step
        // they would not be alive and not be drawn.
        undostufe = std::max<TUndomarke>(undostufe, 1);
        TSymbolleser leser(inhalt.bytes(), kopflaenge, true);
        leser.lesen();
        // The view as it is for the drawing, as the insertion measures and draws; the symbol's
        // textures stay until it is drawn.
        gesichert.lesen.zurueck();
        // Extents start inverted, so the first element with valid extents sets them; elements
        // whose min lies above their max are left out.
        double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
        for (int32_t i = elemente.vorher + 1; i <= objektanzahl; ++i) {
            // Drawn as they will stand, not as the selection they become.
            auswahlmarken[size_t(i)] = 0;
            objektgrenzen_berechnen(i);
            if (auswahlminx <= auswahlmaxx && auswahlminy <= auswahlmaxy) {
                minx = std::min(minx, auswahlminx);
                miny = std::min(miny, auswahlminy);
                maxx = std::max(maxx, auswahlmaxx);
                maxy = std::max(maxy, auswahlmaxy);
            }
        }
        // No element with extents: nothing to draw.
        if (!(minx <= maxx && miny <= maxy))
            return QImage();
        // Scaled as the insertion fits it to the target scale.
        const double faktor = zielmassstab > 0 ? leser.massstab() / zielmassstab : 1;
        const double p = pixel / faktor;
        if (!(p > 0) || !std::isfinite(p))
            return QImage();
        // The symbol's size in picture pixels; TZiehbild limits it to the part around anteil
        // within grenze.
        TZiehbild bild((maxx - minx) / p, (maxy - miny) / p, anteil, grenze);
        if (!bild.gueltig())
            return QImage();
        const int w = bild.groesse().width(), h = bild.groesse().height();
        // The view's top-left corner is moved back by the picture's origin, converted to drawing
        // units, so that the part TZiehbild kept lands on the canvas.
        objekte_zeichnen(bild.canvas(), elemente.vorher + 1, objektanzahl, minx - bild.ursprung().x() * p,
                         miny - bild.ursprung().y() * p, w, h, 0, 0, w, h, p, zeichnungsmassstab);
        punkt = bild.punkt();
        return bild.bild();
    } catch (...) {
        return QImage();
    }
}
