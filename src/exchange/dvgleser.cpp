// DVG drawings and symbols: a text header of lines (sheet, scale, unit, pens, layers), then a
// binary record stream to the end of the file. The check pass reads the whole file as the
// reading pass does, without touching the drawing.
#include "exchange/altformate.h"
#include "exchange/altformate_intern.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/transformationen.h"
#include "files/binaerstrom.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/ansi.h"
#include "platform/dateidialog.h"
#include "platform/dateiinhalt.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "view/ansichtsbefehle.h"
#include "view/dateidialoge.h"

#include <QFile>

#include <cmath>
#include <numbers>
#include <utility>

using namespace altformat;

namespace {

// A header line or layer name longer than this is no header.
constexpr int zeilengrenze = 4096;

// One paper entry: the size code, then the short and the long side. The header's size value minus
// 100 is looked up by code.
struct TPapier {
    int code;
    double kurz, lang;
};
// Codes 0 to 5 and 12 to 16 have fixed sizes; codes 6 to 11 and 17 or more are not listed and read
// their long and short side from the next two header lines. For example, a header value of 104
// gives code 4, which is 210 by 297.
constexpr TPapier papiere[] = {{0, 841, 1189}, {1, 594, 841},  {2, 420, 594},  {3, 297, 420},
                               {4, 210, 297},  {5, 148, 210},  {12, 216, 279}, {13, 279, 432},
                               {14, 432, 559}, {15, 559, 864}, {16, 864, 1118}};

// Replaces a font name's stem, the part before its first dot, when it matches one of these names
// exactly. An unmatched stem stays as it is, and a name with no dot gives an empty QString.
const std::pair<const char *, const char *> schriftersatz[] = {
    {"STANDARD", "Arial"},          {"CHICAGO", "Arial"},
    {"HELVETIC", "Arial"},          {"REVUE", "Arial"},
    {"FUTURA", "Arial"},            {"ANTIQUA", "Times New Roman"},
    {"CASUAL", "Times New Roman"},  {"CELTIC", "Times New Roman"},
    {"KLARDON", "Times New Roman"}, {"LUBALIN", "Times New Roman"},
    {"QUADRATA", "Times New Roman"}, {"SCRIPT", "Times New Roman"},
    {"TEXAS", "Times New Roman"},   {"TIMES", "Times New Roman"},
    {"DRAFT", "Courier New"},       {"GREEK", "Symbol"}};

// Unit codes of the file into einheit; 0 stands for none of the units.
constexpr int einheitencodes[12] = {1, 2, 3, 3, 5, 6, 7, 7, 0, 4, 8, 9};

// The program's own number reading with "." as the only decimal point.
TFormatSettings punktzahlen()
{
    // Settings for the header's numbers, kept in punkt_ and used by zahl().
    TFormatSettings f;
    f.DecimalSeparator = QLatin1Char('.');
    f.ThousandSeparator = QChar(0x2009); // no thousands separator in these files
    return f;
}

// Reads one DVG byte array. With anwenden_ false it consumes exactly the same bytes but creates
// nothing and changes no program setting, so the check pass and the reading pass fail at the same
// place. The text, rotation and group fields carry state from one record to the next.
class TDvgLeser {
public:
    TDvgLeser(const QByteArray &daten, bool anwenden, bool symbol)
        : s_(daten), anwenden_(anwenden), symbol_(symbol)
    {
    }

    // Header: raises EUngueltig when it cannot be read. Then the stream up to the end or the
    // first damaged record (ladenschaeden.ohneende).
    void lesen();

private:
    QByteArray zeile();
    double zahl();
    int ganzzahl(int min, int max);
    void schriften_lesen();
    bool zeichnungskopf_lesen();
    void symbolkopf_lesen();
    void ebenenblock_lesen();
    void strom_lesen();
    void satz_lesen(uint8_t op);
    // Coordinate: three bytes, least significant first, divided by 1000. Bytes 10 27 00 (hex) give
    // 10000, so 10.0. A raw value above 8388608 loses that offset, so 8388609 gives 0.001, while
    // 8388608 itself stays.
    double c()
    {
        const uint8_t *p = reinterpret_cast<const uint8_t *>(s_.zeiger());
        s_.ueberspringen(3);
        uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        if (v > 8388608)
            v -= 8388608;
        return v / 1000.0;
    }
    // The same three little-endian bytes as c(), with no offset and no scaling.
    uint32_t roh3()
    {
        const uint8_t *p = reinterpret_cast<const uint8_t *>(s_.zeiger());
        s_.ueberspringen(3);
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    // Signed 16-bit value, high byte first: FF FE (hex) gives -2.
    int32_t be16()
    {
        const uint8_t hi = s_.byte(), lo = s_.byte();
        return int16_t(uint16_t(hi) << 8 | lo);
    }
    // Unsigned 16-bit value, high byte first.
    uint16_t ube16()
    {
        const uint8_t hi = s_.byte(), lo = s_.byte();
        return uint16_t(uint16_t(hi) << 8 | lo);
    }
    // Point count of the point records, checked against the list and the bytes left.
    int punktzahl(qsizetype danach);
    void punkte(int n, int auslassen1 = 0, int auslassen2 = 0);
    void bemassung(double x1, double y1, double x2, double y2, int k, double x3, double y3,
                   double x4);
    // vorher is objektanzahl before the record's objects were created; flaeche marks records whose
    // result loses its fill attributes.
    void neu(int32_t vorher, bool flaeche = false);

    TLesepuffer s_;
    bool anwenden_, symbol_;
    const TFormatSettings punkt_ = punktzahlen();
    QStringList schriften_;
    double vx_ = 0, vy_ = 0; // the sheet's corner: the file's origin
    // Text state.
    uint8_t fett_ = 0, kursiv_ = 0, unterstrichen_ = 0;
    // Text angle in degrees. 3.5 is also the height used when a height record gives 0.
    float textwinkel_ = 0, texthoehe_ = 3.5f;
    QString textschrift_ = QStringLiteral("Arial");
    // textgruppe_ is true from a group record of type 100 up to the next 201. textpunkt_ records
    // whether a character has already fixed the text's position and colour.
    bool textgruppe_ = false, textpunkt_ = false;
    QString text_;
    double textx_ = 0, texty_ = 0;
    // Drawing colour at the first character of the text group.
    int32_t textfarbe_ = 0;
    // Ellipse rotation in tenths of a degree, and whether the record before set it.
    int32_t drehung_ = 0;
    bool vorher87_ = false;
    // Groups opened by record 200 that created a group object and are not yet closed; any still
    // open at the end are closed in strom_lesen.
    int gruppen_ = 0;
    // Each group takes the extents of its members when it closes, as they are read.
    TGruppenrahmenstapel rahmen_;
};

// Reads bytes up to a carriage return (13). Line feeds and double quotes are dropped. The byte
// after the carriage return is skipped whatever it is, unless the stream has ended. More than 4096
// bytes without a carriage return raise EUngueltig.
QByteArray TDvgLeser::zeile()
{
    QByteArray z;
    int n = 0;
    while (true) {
        if (++n > zeilengrenze)
            throw EUngueltig();
        const uint8_t b = s_.byte();
        if (b == 13)
            break;
        if (b != 10 && b != 34)
            z.append(char(b));
    }
    if (!s_.ende())
        s_.ueberspringen(1);
    return z;
}

// A line that is not a number with "." as decimal point, after trimming, raises EUngueltig.
double TDvgLeser::zahl()
{
    double w = 0;
    if (!TryStrToFloat(QString::fromLatin1(zeile()).trimmed(), w, punkt_))
        throw EUngueltig();
    return w;
}

// The range is checked before rounding, and a NaN fails the negated comparison. With the range 0
// to 255, 2.6 gives 3 and 255.4 is refused.
int TDvgLeser::ganzzahl(int min, int max)
{
    const double w = zahl();
    if (!(w >= min && w <= max))
        throw EUngueltig();
    return int(Round(w));
}

// A count of 0 to 255, then that many font file names. Record 4 picks a font by its index in
// schriften_.
void TDvgLeser::schriften_lesen()
{
    const int n = ganzzahl(0, 255);
    schriften_.clear();
    for (int k = 0; k < n; ++k) {
        const QByteArray name = zeile();
        const qsizetype punkt = name.indexOf('.');
        QString stamm = punkt < 0 ? QString() : ansi_zu_text(name.left(punkt));
        for (const auto &[alt, neu] : schriftersatz)
            if (stamm == QLatin1String(alt))
                stamm = QString::fromLatin1(neu);
        schriften_.append(stamm);
    }
}

// The drawing's header; false when the file ends after the sheet (line 8 negative).
bool TDvgLeser::zeichnungskopf_lesen()
{
    const QByteArray signatur = zeile();
    if (signatur != "Strichkontor DVG" && signatur != "Strichkontor 2.0 DVG")
        throw EUngueltig();
    zeile();
    schriften_lesen();
    // Example: code 4, orientation 0 and margins 10, 10, 15, 15 give width 297 - 30 = 267 and
    // height 210 - 20 = 190. Margins 0 and 1 come off the height, 2 and 3 off the width.
    const int code = ganzzahl(-1000000, 1000000) - 100;
    const double ausrichtung = zahl();
    double kurz = 210, lang = 297; // no size for a code below 0: A4
    // A negative code keeps A4 and reads no extra size lines.
    bool gefunden = code < 0;
    for (const TPapier &p : papiere)
        if (p.code == code) {
            kurz = p.kurz;
            lang = p.lang;
            gefunden = true;
        }
    if (!gefunden && ((code >= 6 && code <= 11) || code >= 17)) {
        lang = zahl();
        kurz = zahl();
    }
    double rand[4];
    for (double &r : rand)
        r = Round(zahl());
    // Orientation 0 is landscape: the width comes from the long side.
    const bool quer = ausrichtung == 0;
    const double breite = (quer ? lang : kurz) - rand[2] - rand[3];
    const double hoehe = (quer ? kurz : lang) - rand[0] - rand[1];
    if (!blatt_moeglich(breite, hoehe))
        throw EUngueltig();
    if (anwenden_)
        blatt_einrichten(breite, hoehe);
    // Every coordinate read later is shifted by this corner, in both passes.
    vx_ = blattlinks;
    vy_ = blattoben;
    // On this early return the scale, unit, pens, layers and undo state are left untouched, and
    // lesen reads no stream.
    if (zahl() < 0)
        return false;

    zahl();
    const double massstab = zahl() * 1000000;
    zeile();
    zahl();
    const int einheitcode = ganzzahl(-1000000, 1000000);
    zahl();
    zahl();
    const double stiftflag = zahl();
    std::array<double, 9> breiten{};
    double pruefwert = 0, linie = 0, masstext = 0, toleranz = 0;
    // Both branches consume 14 lines, 8 + 4 + 2 against 14, so the layer block starts at the same
    // place either way.
    if (stiftflag == 8) {
        for (int i = 1; i <= 8; ++i)
            breiten[size_t(i)] = zahl();
        pruefwert = zahl();
        linie = zahl();
        masstext = zahl();
        toleranz = zahl();
        zahl();
        zahl();
    } else {
        for (int k = 0; k < 14; ++k)
            zahl();
    }
    (void)linie;
    // Read in the check pass too, before it returns, so a damaged layer block fails both passes.
    ebenenblock_lesen();
    if (!anwenden_)
        return true;

    zeichnungsmassstab = endlich_in(massstab, 1e-6, 1e9) ? massstab : 100;
    // Example: code 9 maps to unit 4. Codes outside 0 to 11, and codes that map to 0 or 9, leave
    // the unit unchanged.
    if (einheitcode >= 0 && einheitcode <= 11) {
        const int e = einheitencodes[einheitcode];
        if (e >= 1 && e <= 8)
            einheit_setzen(e, true);
    }
    if (stiftflag == 8) {
        for (int i = 1; i <= 8; ++i) {
            // The value divided by 1000, accepted from 0 to 100 and stored times 10000: 350
            // becomes 0.35 and then 3500. A width out of range leaves that pen as it was.
            const double mm = breiten[size_t(i)] / 1000;
            if (endlich_in(mm, 0, 100))
                stiftbreiten[size_t(i)] = Round(mm * 10000);
        }
        // The dimension heights count only when the check value is 123456789; otherwise they fall
        // back to 3.5 and 2.5.
        const bool mitwerten = pruefwert == 123456789;
        masstexthoehe = mitwerten && endlich_in(masstext / 1000, 0.01, 1000) ? float(masstext / 1000) : 3.5f;
        toleranzhoehe = mitwerten && endlich_in(toleranz / 1000, 0.01, 1000) ? float(toleranz / 1000) : 2.5f;
    } else {
        // Without a pen table only pens 1 to 4 are set; the others keep their widths.
        stiftbreiten[1] = 2500;
        stiftbreiten[2] = 3500;
        stiftbreiten[3] = 5000;
        stiftbreiten[4] = 7000;
    }
    // Runs only after the whole header has been read, so a header that fails leaves the layers and
    // undo state as they were.
    ebenen_einrichten({}, 1);
    undostufe = 0;
    hoechsteundostufe = 0;
    undoschritt_beginnen();
    return true;
}

// One number line, then 250 entries, each ending with byte 255. Their contents are skipped, and an
// entry longer than 4096 bytes raises EUngueltig.
void TDvgLeser::ebenenblock_lesen()
{
    zahl();
    for (int k = 0; k < 250; ++k) {
        int n = 0;
        while (s_.byte() != 255)
            if (++n > zeilengrenze)
                throw EUngueltig();
    }
}

// Signature, fonts, eight skipped numbers, then the symbol scale, which becomes 100 outside 1e-6
// to 1e9.
void TDvgLeser::symbolkopf_lesen()
{
    if (zeile() != "DESIGN SYMBOL")
        throw EUngueltig();
    schriften_lesen();
    for (int k = 0; k < 8; ++k)
        zahl();
    const double m = zahl();
    if (anwenden_)
        symbolmassstab = endlich_in(m, 1e-6, 1e9) ? m : 100;
}

// ladenschaeden is reset at each pass. A read error in the header becomes EUngueltig, while errors
// in the stream only mark damage and never leave lesen.
void TDvgLeser::lesen()
{
    ladenschaeden = TLadenschaeden{};
    bool strom = true;
    try {
        if (symbol_)
            symbolkopf_lesen();
        else
            strom = zeichnungskopf_lesen();
    } catch (const ELesefehler &) {
        throw EUngueltig();
    }
    if (strom)
        strom_lesen();
}

void TDvgLeser::strom_lesen()
{
    std::unique_ptr<TLadetakt> takt;
    // The progress tracker exists only when a drawing is being read, so only that case can be
    // stopped by the discard flags.
    if (anwenden_ && !symbol_)
        takt = std::make_unique<TLadetakt>(s_.groesse());
    if (anwenden_) {
        // Reset so that values left from an earlier load do not stop this one at once.
        allesverwerfen = 0;
        allesfolgendeverwerfen = 0;
    }
    // The layer records place the elements; the active layer stays the one it was before.
    const uint8_t aktiv = aktiveebene;
    while (!s_.ende()) {
        if (takt) {
            takt->pruefen(s_.position());
            if (allesverwerfen == 1 || allesfolgendeverwerfen == 1)
                break;
        }
        const uint8_t op = s_.byte();
        try {
            satz_lesen(op);
        } catch (const ELesefehler &) {
            ladenschaeden.ohneende = true;
            break;
        }
        // Record 87 uses this to tell whether the record just before it was also 87.
        vorher87_ = op == 87;
    }
    // Also runs after a damaged record, so groups left open are closed here as well.
    if (anwenden_) {
        gruppen_schliessen(gruppen_, rahmen_);
        aktiveebene = aktiv;
        aktiveunterebene = 1;
    }
}

void TDvgLeser::neu(int32_t vorher, bool flaeche)
{
    // Only the last object created gets ohne_fuellattribute, and only if the record created one.
    if (flaeche && objektanzahl > vorher)
        ohne_fuellattribute(objektanzahl);
    stempeln(vorher, symbol_);
    // Each new object is added to the frame stack, so the group it sits in takes its extents. If
    // nothing was created, the loop does nothing.
    for (int32_t i = vorher + 1; i <= objektanzahl; ++i)
        rahmen_.aufnehmen(i);
}

int TDvgLeser::punktzahl(qsizetype danach)
{
    // Count: two little-endian bytes plus 1, then one skipped byte. A raw 3 gives 4 points, which
    // need 32 + danach bytes. Too many points, or too few bytes, raises ELesefehler and so marks
    // damage.
    const uint8_t lo = s_.byte(), hi = s_.byte();
    const int n = int(uint16_t(lo | hi << 8)) + 1;
    s_.byte();
    if (n > maxpolygonpunkte || qsizetype(n) * 8 + danach > s_.rest())
        throw ELesefehler();
    return n;
}

// n points of (LE32 x, LE32 y) into the point list, leaving out the points numbered
// auslassen1 and auslassen2 (from 1).
void TDvgLeser::punkte(int n, int auslassen1, int auslassen2)
{
    if (!anwenden_) {
        s_.ueberspringen(qsizetype(n) * 8);
        return;
    }
    // Room for one more point than are read.
    punktliste_platz(size_t(n) + 1);
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        // Both coordinates are read before the skip test, so a skipped point still consumes its 8
        // bytes.
        const double x = s_.long32() / 1000.0, y = s_.long32() / 1000.0;
        if (i == auslassen1 || i == auslassen2)
            continue;
        punktlistex[size_t(k)] = x + vx_;
        punktlistey[size_t(k)] = y + vy_;
        ++k;
    }
    punktanzahl = uint16_t(k);
    punktanzahl2 = punktanzahl;
}

void TDvgLeser::satz_lesen(uint8_t op)
{
    // Each case consumes its operands in both passes before checking anwenden_. An unknown code
    // consumes only its own byte.
    switch (op) {
    case 1:
    case 108: {
        // Style byte: 17 bold, 18 italic, 19 bold and italic, 20 underlined, 21 bold and
        // underlined, 22 italic and underlined, 23 all three. Any other value clears all three.
        const uint8_t stil = s_.byte();
        if (op == 108)
            s_.ueberspringen(3);
        fett_ = stil == 17 || stil == 19 || stil == 21 || stil == 23;
        kursiv_ = stil == 18 || stil == 19 || stil == 22 || stil == 23;
        unterstrichen_ = stil >= 20 && stil <= 23;
        return;
    }
    case 2: {
        // Minus 180, plus 360 if the result is below 360: 90 gives 270, 200 gives 380, and 600
        // stays at 420.
        float w = float(ube16()) - 180;
        if (w < 360)
            w += 360;
        textwinkel_ = w;
        return;
    }
    case 3:
    case 21:
    case 26: s_.byte(); return;
    case 71: s_.ueberspringen(2); return;
    case 109: s_.ueberspringen(13); return;
    case 4: {
        const uint8_t n = s_.byte();
        // An index past the font list gives Arial.
        textschrift_ = n < schriften_.size() ? schriften_[n] : QStringLiteral("Arial");
        return;
    }
    case 5: {
        const uint8_t a = s_.byte(), b = s_.byte(), d = s_.byte();
        // Three bytes, high byte first, divided by 1000: 00 0D AC (hex) is 3500, so 3.5.
        const uint32_t h = uint32_t(a) << 16 | uint32_t(b) << 8 | d;
        texthoehe_ = h > 0 ? float(h / 1000.0) : 3.5f;
        return;
    }
    case 69: {
        const uint8_t e = s_.byte();
        // Only for the elements that follow; the layer active before reading is restored at the
        // end.
        if (anwenden_)
            aktiveebene = ebene_aus_datei(e);
        return;
    }
    case 83: {
        const uint8_t b = s_.byte();
        // File styles 0 to 8 become 1 to 9; other values are ignored.
        if (anwenden_ && b < 9)
            linienstil = int16_t(b + 1);
        return;
    }
    case 66: {
        const uint8_t b = s_.byte();
        // A pen above 8 becomes 0.
        if (anwenden_)
            zeichenstift = b > 8 ? 0 : b;
        return;
    }
    case 87: {
        const int32_t v = be16();
        // Tenths of a degree. When two 87 records come in a row, the second adds the first value
        // in degrees: 45 gives 450, and a following 2 gives 20 + 45 = 65.
        drehung_ = vorher87_ ? 10 * v + int32_t(Round(drehung_ / 10.0)) : 10 * v;
        return;
    }
    case 100: {
        const uint8_t r = s_.byte(), g = s_.byte(), b = s_.byte();
        // Red in the low byte, blue in the high one.
        if (anwenden_)
            zeichenfarbe = int32_t(r) | int32_t(g) << 8 | int32_t(b) << 16;
        return;
    }
    case 76:
    case 70:
    case 35: {
        const double x1 = c(), y1 = c(), x2 = c(), y2 = c();
        // Codes 70 and 35 carry three more bytes than 76.
        if (op != 76)
            s_.ueberspringen(3);
        if (!anwenden_)
            return;
        const int32_t vorher = objektanzahl;
        linie_anlegen(zeichenfarbe, x1 + vx_, y1 + vy_, x2 + vx_, y2 + vy_);
        neu(vorher);
        return;
    }
    case 84: {
        const double x = c(), y = c();
        const uint8_t z = s_.byte();
        // Characters outside a text group are read and dropped.
        if (!anwenden_ || !textgruppe_)
            return;
        // The first character fixes the text's position and colour; the positions of later
        // characters are ignored.
        if (!textpunkt_) {
            textpunkt_ = true;
            textx_ = x + vx_;
            texty_ = y + vy_;
            textfarbe_ = zeichenfarbe;
        }
        text_.append(ansi_zeichen(z));
        return;
    }
    case 75:
    case 22: {
        const double cx = c(), cy = c(), rx = c(), ry = c();
        const int32_t a1 = be16(), a2 = be16();
        if (!anwenden_)
            return;
        // Angles in tenths of a degree, counted from 3600 and swapped. For a1 = 0 and a2 = 900,
        // start is 270 and end is 360. end is raised by 360 until it is not below start.
        const float start = float(3600 - a2) / 10;
        float ende = float(3600 - a1) / 10;
        while (ende < start)
            ende += 360;
        const int32_t vorher = objektanzahl;
        const int16_t stil = linienstil;
        // The style is negated only for this arc and restored after it.
        if (op == 22)
            linienstil = int16_t(-linienstil);
        bogen_anlegen(zeichenfarbe, cx + vx_, cy + vy_, rx, ry, start, ende, float(drehung_) / 10);
        linienstil = stil;
        neu(vorher, true);
        return;
    }
    case 101:
    case 102:
    case 103: {
        s_.ueberspringen(12);
        const int n = punktzahl(0);
        punkte(n);
        if (!anwenden_)
            return;
        const int32_t vorher = objektanzahl;
        const int16_t stil = linienstil;
        // 102 and 103 use the negated absolute style, 101 the style as it is.
        if (op != 101)
            linienstil = int16_t(-std::abs(linienstil));
        if (op == 103)
            polygon_anlegen(zeichenfarbe);
        else
            spline_anlegen(zeichenfarbe);
        linienstil = stil;
        // The point list is emptied so no later record takes these points.
        punktanzahl = 0;
        neu(vorher, true);
        return;
    }
    case 105:
    case 106:
    case 107:
    case 110:
    case 111: {
        s_.ueberspringen(12);
        // The 6 covers the 3 skipped bytes and the second colour, which come before the points.
        const int n = punktzahl(6);
        s_.ueberspringen(3);
        const uint8_t r = s_.byte(), g = s_.byte(), b = s_.byte();
        const int32_t farbe2 = int32_t(r) | int32_t(g) << 8 | int32_t(b) << 16;
        // 106 leaves out its 5th and 10th points.
        if (op == 106)
            punkte(n, 5, 10);
        else
            punkte(n);
        if (!anwenden_)
            return;
        const uint8_t art = op == 105 ? 1 : op == 106 ? 2 : op == 107 ? 6 : op == 110 ? 3 : 4;
        const int32_t vorher = objektanzahl;
        verlauf_anlegen(art, zeichenfarbe, farbe2, 0, 0);
        neu(vorher, true);
        return;
    }
    case 6: {
        double p[6];
        for (double &v : p)
            v = c();
        if (!anwenden_)
            return;
        punktliste_platz(3);
        // The second point of the file goes last in the spline.
        const int folge[3] = {0, 2, 1};
        for (int k = 0; k < 3; ++k) {
            punktlistex[size_t(k)] = p[2 * folge[k]] + vx_;
            punktlistey[size_t(k)] = p[2 * folge[k] + 1] + vy_;
        }
        punktanzahl = 3;
        const int32_t vorher = objektanzahl;
        spline_anlegen(zeichenfarbe);
        punktanzahl = 0;
        neu(vorher, true);
        return;
    }
    case 77: {
        const double x1 = c(), y1 = c(), x2 = c(), y2 = c();
        // The dimension kind is the low four bits.
        const int k = int(roh3() & 15);
        const double x3 = c(), y3 = c(), x4 = c();
        // x4 is a distance, so it gets no origin shift.
        if (anwenden_)
            bemassung(x1 + vx_, y1 + vy_, x2 + vx_, y2 + vy_, k, x3 + vx_, y3 + vy_, x4);
        return;
    }
    case 200: {
        double e[4];
        for (double &v : e)
            v = c();
        const uint32_t g = roh3();
        const QByteArray name = s_.bytes(9);
        if (!anwenden_)
            return;
        // The extents go into the selection extents, for type 100 too.
        neuergruppenname.clear();
        auswahlminx = e[0] + vx_;
        auswahlminy = e[1] + vy_;
        auswahlmaxx = e[2] + vx_;
        auswahlmaxy = e[3] + vy_;
        // Type 100 opens a text group and creates no group object.
        if (g == 100) {
            textgruppe_ = true;
            textpunkt_ = false;
            text_.clear();
            return;
        }
        if (g == 500) {
            // Type 500 names the group with the 9 bytes up to the first zero byte.
            const qsizetype null = name.indexOf('\0');
            neuergruppenname = ansi_zu_text(null < 0 ? name : name.left(null));
        }
        const int32_t vorher = objektanzahl;
        gruppenanfang_anlegen();
        // Counts only when a group object was really created, so a later 201 closes only groups
        // that exist.
        if (objektanzahl > vorher)
            ++gruppen_;
        neu(vorher);
        return;
    }
    case 201: {
        if (!anwenden_)
            return;
        if (textgruppe_) {
            textgruppe_ = false;
            if (!textpunkt_)
                return;
            const int32_t vorher = objektanzahl;
            // Style digit: bold counts 1, italic 2, underlined 4. Bold and underlined give '5'.
            const QChar ziffer(QLatin1Char(char('0' + fett_ + 2 * kursiv_ + 4 * unterstrichen_)));
            einzeiliger_text(text_, ziffer, textschrift_, textx_, texty_, texthoehe_, textwinkel_,
                             textfarbe_);
            neu(vorher);
            return;
        }
        // A 201 with no open group is ignored.
        if (gruppen_ == 0)
            return;
        const int32_t vorher = objektanzahl;
        gruppenende_anlegen();
        if (objektanzahl > vorher) {
            --gruppen_;
            neu(vorher);
        }
        return;
    }
    default: return;
    }
}

void TDvgLeser::bemassung(double x1, double y1, double x2, double y2, int k, double x3, double y3,
                          double x4)
{
    // Puts the points in order so x1 is not greater than x2; for a vertical dimension, y1 becomes
    // the larger y.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    } else if (x1 == x2 && y2 > y1) {
        std::swap(y1, y2);
    }
    const double dx = x2 - x1, dy = y2 - y1;
    double w;
    if (dx == 0) {
        w = 270;
    } else if (dy == 0) {
        w = 180;
    } else {
        // Example: dx = dy = 10 with y1 < y2 gives atan(1) = 45, so w = 135. A falling line gives
        // 180 + 45.
        w = std::atan(std::abs(dy) / std::abs(dx)) * 180 / std::numbers::pi;
        if (y1 < y2)
            w = 180 - w;
        else if (y1 > y2)
            w = w + 180;
    }
    // Undoes the division by 1000 in c().
    const double d = x4 * 1000;
    const double sx = std::sin(w * std::numbers::pi / 180) * d;
    const double sy = std::cos(w * std::numbers::pi / 180) * d;
    uint8_t art = 0;
    double p[8];
    auto setzen = [&p](double ax, double ay, double bx, double by, double cx, double cy, double dx_,
                       double dy_) {
        const double q[8] = {ax, ay, bx, by, cx, cy, dx_, dy_};
        std::copy(q, q + 8, p);
    };
    switch (k) {
    // Kinds 0 and 1 offset the dimension line to one side or the other of the measured points.
    case 0: art = 1; setzen(x1 - sx, y1 - sy, x2 - sx, y2 - sy, x1, y1, x2, y2); break;
    case 1: art = 1; setzen(x1 + sx, y1 + sy, x2 + sx, y2 + sy, x1, y1, x2, y2); break;
    case 2: art = 5; setzen(x1, y1, x2, y2, x1, y1, x2, y2); break;
    case 5: art = 6; setzen(x1, y1, x2, y2, x1, y1, x2, y2); break;
    case 6: art = 3; setzen(x1, y3, x2, y3, x1, y1, x2, y2); break;
    case 7: art = 3; setzen(x3, y1, x3, y2, x1, y1, x2, y2); break;
    case 10: {
        art = 14;
        float w1 = 0, w2 = 0;
        koordinatenwinkel(w1, x3, y3, x1, y1);
        koordinatenwinkel(w2, x3, y3, x2, y2);
        // The arm order is chosen by whether the angle from the first arm to the second exceeds
        // 180.
        if (w2 < w1)
            w2 += 360;
        if (w2 - w1 > 180)
            setzen(x3, y3, x2, y2, x1, y1, x3 + x4, y3);
        else
            setzen(x3, y3, x1, y1, x2, y2, x3 + x4, y3);
        break;
    }
    case 11:
    case 12: {
        art = k == 11 ? 8 : 7;
        // The text point goes 10 / pixelgroesse to the left of x3 when x3 is at or left of the
        // middle of x1 and x2, otherwise to the right.
        const double x = x3 <= (x1 + x2) / 2 ? x3 - 10 / pixelgroesse : x3 + 10 / pixelgroesse;
        setzen(x1, y1, x2, y2, x3, y3, x, y3);
        break;
    }
    // Other kinds create nothing.
    default: return;
    }
    eingabetext.clear();
    const int32_t vorher = objektanzahl;
    bemassung_anlegen(art, zeichenfarbe, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 0, 0);
    neu(vorher);
}

// Runs the check pass; false for a file that cannot be read.
bool pruefen(const QByteArray &daten, bool symbol)
{
    // A damaged stream still returns true, with ladenschaeden set. Exceptions other than
    // EUngueltig are not caught here.
    try {
        TDvgLeser(daten, false, symbol).lesen();
    } catch (const EUngueltig &) {
        return false;
    }
    return true;
}

} // namespace

bool dvgdaten_lesbar(const QByteArray &daten) { return pruefen(daten, false); }

void dvgladen(const QByteArray &daten)
{
    // The reading pass, run inside zeichnung_einlesen.
    zeichnung_einlesen([&daten] { TDvgLeser(daten, true, false).lesen(); });
}

bool dvgsymboldaten_lesen(const QByteArray &daten)
{
    if (!pruefen(daten, true)) {
        MessageDlg(QStringLiteral("Falsches Dateiformat"), mtError, mbOK, 0);
        return false;
    }
    // The applying pass resets ladenschaeden, so the check pass's result is kept to decide the
    // warning.
    const TLadenschaeden schaeden = ladenschaeden;
    alles_abwaehlen();
    rahmenloeschen();
    undoschritt_beginnen();
    const TGesichert gesichert;
    zeichnungseinheiten();
    const int32_t vorher = objektanzahl;
    try {
        TDvgLeser(daten, true, true).lesen();
    } catch (...) {
        // Any exception removes every object created by this read and is not passed on.
        while (objektanzahl > vorher)
            objekt_entfernen(objektanzahl);
    }
    gesichert.zurueck();
    if (objektanzahl == vorher)
        return false;
    auswahl_aktualisieren();
    // The symbol is moved by the negative of the selection minimum, as it stands after
    // auswahl_aktualisieren.
    auswahl_verschieben(-auswahlminx, -auswahlminy);
    auswahl_aktualisieren();
    if (schaeden.vorhanden())
        MessageDlg(QStringLiteral("Das Symbol ist beschädigt. ") + ladenschaeden_text(), mtWarning,
                   mbOK, 0);
    return true;
}

bool dvgsignatur(const QByteArray &kopf, bool symbol)
{
    // "Strichkontor " covers both drawing signatures; zeichnungskopf_lesen checks the full line.
    return kopf.startsWith(symbol ? "DESIGN SYMBOL" : "Strichkontor ");
}

bool dvgsymboldatei_lesen(const QString &datei)
try {
    TDateiinhalt inhalt;
    // A symbol is far smaller than this; a larger file is none.
    if (!inhalt.oeffnen(datei, (qint64(1) << 31) - 64) || !inhalt.nachlesen(altsignaturlaenge) ||
        !dvgsignatur(inhalt.bytes(), true) || !inhalt.nachlesen(inhalt.groesse()) || !inhalt.vollstaendig()) {
        MessageDlg(QStringLiteral("Falsches Dateiformat"), mtError, mbOK, 0);
        return false;
    }
    return dvgsymboldaten_lesen(inhalt.bytes());
} catch (const std::bad_alloc &) {
    MessageDlg(TDateifehler{TDateifehler::speicher}.text(datei), mtError, mbOK, 0);
    return false;
}

bool dvgsymbolladen() { return dvgsymboldatei_lesen(OpenDialog2().FileName()); }
