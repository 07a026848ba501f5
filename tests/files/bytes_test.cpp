// The fixed layouts, byte by byte, with small files built from the layout tables.
#include "dateitest.h"

#include "files/elementstrom.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bemassungselement.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "layers/ansichten.h"
#include "testhilfen.h"

#include <cstring>

namespace {

// The element stream of the current drawing: the bytes between the last settings record
// ('h' and its terminator) and the end tag.
QByteArray elementstrom()
{
    // Builds the whole file first; the slice is taken from its end, so the header and preview need
    // not be parsed.
    const QByteArray d = zeichnungsdaten_erzeugen();
    // 'h' holds 20 × (name + 14 doubles); find it from the known layout of 'n' before it.
    const qsizetype h = d.lastIndexOf(QByteArray("{|}h"));
    // Steps over the four bytes "{|}h" to the first entry of the 'h' record.
    qsizetype pos = h + 4;
    // Each entry is a length byte, that many name bytes and 14 doubles of 8 bytes; an entry named
    // "Ab" takes 1 + 2 + 112 = 115 bytes.
    for (int n = 0; n < 20; ++n)
        pos += 1 + uint8_t(d[pos]) + 14 * 8;
    // Skips the 3-byte terminator that closes the 'h' record, so the slice starts at the first
    // element tag.
    pos += 3;
    // The end tag is searched from the back because the printer name after it is short.
    const qsizetype ende = d.lastIndexOf('Z');
    // The slice stops before the 'Z', so the end tag is not part of the stream.
    return d.mid(pos, ende - pos);
}

// Each value is cut to one byte, so 0xC8 gives byte 200 and the character literals give their own
// codes.
QByteArray b(std::initializer_list<int> werte)
{
    QByteArray t;
    for (int w : werte)
        t.append(char(w));
    return t;
}

// Copies the double's eight bytes as they lie in memory, so the tests can compare a value against
// the raw bytes of the file.
QByteArray dbl(double v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 8);
}

} // namespace

// The fixture's SetUp and TearDown reset the global drawing, so each test starts from the same
// sheet and attributes.
class Bytes : public DateiTest {};

TEST_F(Bytes, HeaderFieldsSitAtTheirOffsets)
{
    blattbreite = 594;
    blatthoehe = 420;
    layoutmodus = 1;
    stiftbreiten[1] = 2500;
    stiftbreiten[24] = 20000;
    const QByteArray d = zeichnungsdaten_erzeugen();
    // A length byte of 6, the six signature characters and two zero bytes of padding make nine
    // bytes.
    EXPECT_EQ(d.left(9), QByteArray("\x06ZEI.01\0\0", 9));
    // The format word is read as a little-endian 16-bit value from bytes 9 and 10.
    EXPECT_EQ(uint8_t(d[9]) | uint8_t(d[10]) << 8, 8);
    EXPECT_EQ(uint8_t(d[11]), 1);
    // 594 is 0x0252 and 420 is 0x01A4, each stored low byte first.
    EXPECT_EQ(d.mid(12, 4), b({0x52, 0x02, 0xA4, 0x01}));
    EXPECT_EQ(uint8_t(d[16]), 24);
    // Pen widths are written as doubles at one ten-thousandth: 2500 becomes 0.25, and pen 24 at
    // 20000 becomes 2.0 at byte 17 + 23 × 8.
    EXPECT_EQ(d.mid(17, 8), dbl(0.25));
    EXPECT_EQ(d.mid(17 + 23 * 8, 8), dbl(2.0));
    uint32_t l = 0;
    // Byte 209 is 17 + 24 × 8, just after the last pen width, where the preview's length sits.
    std::memcpy(&l, d.constData() + 209, 4);
    EXPECT_EQ(l, 84726u);
    EXPECT_EQ(d.mid(213, 2), QByteArray("BM"));
    EXPECT_EQ(d.mid(213 + 84726, 3), QByteArray("{|}"));
    // Freehand section right behind it: 1 + 4 + 4 + 8 + 1 bytes and a terminator.
    EXPECT_EQ(d.mid(213 + 84726 + 3 + 18, 3), QByteArray("{|}"));
    // An empty drawing ends with 'Z' and the printer name.
    const qsizetype z = d.lastIndexOf('Z');
    // The byte after 'Z' is the name's length n, so a file that ends right after those n bytes has
    // size z + 2 + n.
    EXPECT_EQ(z + 2 + uint8_t(d[z + 1]), d.size());
}

TEST_F(Bytes, ViewRecordLayout)
{
    TAnsichtdaten a;
    a.links = 0x01020304;
    a.pixelgroesse = 0.5;
    a.flaechen = 1;
    a.platzhalter = 1;
    a.sichtbarkeit[0][4] = 1;  // layer 5: byte 26 + 5
    a.sichtbarkeit[2][6] = 1;  // sub-layer 7 of layer 2: byte 26 + 128 + 7
    a.ebenenanzeigemodus = 2;
    a.unterebenenanzeigemodi[0] = 1; // layer 1: byte 4188
    a.aktiveunterebenen[63] = 9;     // layer 64: byte 4315
    a.aktiveunterebene = 3;
    a.aktiveebene = 4;
    a.blatt = 2;
    a.heftrandlinks = 1;
    const QByteArray d = ansicht_als_bytes(a);
    // Checking the size first keeps the index reads below inside the 4320-byte record.
    ASSERT_EQ(d.size(), 4320);
    const struct { int offset; int wert; } erwartet[] = {
        {0, 4}, {3, 1}, {16, 1}, {26, 1}, {31, 1}, {161, 1}, {4187, 2}, {4188, 1}, {4315, 9},
        {4316, 3}, {4317, 4}, {4318, 2}, {4319, 1}};
    for (const auto &e : erwartet)
        EXPECT_EQ(uint8_t(d[e.offset]), e.wert) << e.offset;
    EXPECT_EQ(d.mid(8, 8), dbl(0.5));
}

TEST_F(Bytes, AttributeTagsOnlyWhenTheyChange)
{
    zeichenstift = 2;
    linienstil = 1;
    for (int k = 0; k < 3; ++k)
        neue_linie(k, 0, k, 1, 5);
    const QByteArray s = elementstrom();
    // All three lines share colour, pen and style, so each attribute tag appears once, before the
    // first element only.
    EXPECT_EQ(s.count('C'), 1);
    EXPECT_EQ(s.count('H'), 1);
    EXPECT_EQ(s.count('E'), 1);
    EXPECT_EQ(s.count('P'), 1);
    EXPECT_EQ(s.count('S'), 1);
    EXPECT_EQ(s.left(13), b({'C', 5, 0, 0, 0, 'H', 1, 'E', 1, 'P', 2, 'S', 1}));
    EXPECT_EQ(s.mid(13, 1), QByteArray("L"));
    // 13 attribute bytes, then three lines of 'L', 32 coordinate bytes and a 3-byte terminator: 13
    // + 3 × 36 = 121.
    EXPECT_EQ(s.size(), 13 + 3 * (1 + 32 + 3));
}

struct TStiltag {
    int16_t stil;
    QByteArray tag;
};

class Stiltags : public DateiTest, public ::testing::WithParamInterface<TStiltag> {};

TEST_P(Stiltags, StyleWordsAndTheirTags)
{
    linienstil = GetParam().stil;
    bogen_anlegen(0, 5, 5, 1, 1, 0, 360, 0);
    // Undo state 1 puts the arc into the saved stream, as the full drawing shows where state -1
    // keeps a line out.
    undozustand_setzen(objektanzahl, 1);
    EXPECT_TRUE(elementstrom().contains(GetParam().tag));
}

// 200 does not fit a signed byte and is written after 's' as the little-endian word 0x00C8, while
// -5 fits and is written after 'S' as 0xFB; 'B' is the arc's tag, which follows the style tag.
INSTANTIATE_TEST_SUITE_P(Faelle, Stiltags,
                         ::testing::Values(TStiltag{200, b({'s', 0xC8, 0x00, 'B'})},
                                           TStiltag{-5, b({'S', 0xFB, 'B'})},
                                           TStiltag{127, b({'S', 99, 'B'})},   // word 8
                                           TStiltag{95, b({'S', 95, 'B'})}));  // word 9

TEST_F(Bytes, FirstElementOfStyle127CarriesItsTagUnderWord9)
{
    linienstil = 127;
    neue_linie(0, 0, 1, 1);
    // Style 100 needs format word 9, so the header switches and the first line's 127 is written as
    // 127, not as 99.
    linienstil = 100; // forces word 9
    neue_linie(0, 0, 1, 1);
    const QByteArray d = zeichnungsdaten_erzeugen();
    EXPECT_EQ(uint8_t(d[9]), 9);
    EXPECT_TRUE(elementstrom().contains(b({'S', 127, 'L'})));
}

TEST_F(Bytes, HatchedPolygonUnderWord8IsAnnouncedByStyleMinus100)
{
    linienstil = -1;
    punktanzahl = 3;
    punktlistex[1] = 1;
    punktlistey[2] = 1;
    polygon_anlegen(0);
    undozustand_setzen(objektanzahl, 1);
    schraffurname_setzen(objektanzahl, QStringLiteral("X()999999"));
    const QByteArray s = elementstrom();
    // The file holds 'S' -1 and then 'S' 0x9B, which is -101 as a signed byte, that is -1 - 100,
    // before the 'f' record; the hex dump is printed when the check fails.
    EXPECT_TRUE(s.contains(b({'S', 0xFF, 'S', 0x9B, 'f'}))) << s.toHex().toStdString();
}

TEST_F(Bytes, DimensionWithoutTextsHasNoTextTagAndKind15OnlyTags)
{
    bemassung_anlegen(3, 0, 0, 0, 10, 0, 0, 5, 10, 5, 0, 0);
    undozustand_setzen(objektanzahl, 1);
    QByteArray s = elementstrom();
    // With no texts no byte 0xFC occurs anywhere in the stream.
    EXPECT_FALSE(s.contains(char(0xFC)));
    EXPECT_TRUE(s.contains(b({0xE4, 0, '{', '|', '}', 0xC4, 0, '{', '|', '}', 'l'})));
    // Resets the drawing so the second stream holds only the kind 15 line.
    zeichnung_zuruecksetzen();
    linie15_anlegen(0, 0, 0, 1, 1);
    undozustand_setzen(objektanzahl, 1);
    s = elementstrom();
    // The stream ends with style 1 and its terminator, with no coordinate record after them.
    EXPECT_TRUE(s.endsWith(b({'S', 1, '{', '|', '}'})));
}

TEST_F(Bytes, MaskRecordFollowsItsBitmap)
{
    QImage bild(2, 2, QImage::Format_RGB888);
    bild.fill(Qt::red);
    bitmap_anlegen(0, bild, 0, 0, 4, 0, 0, 4, 0);
    undozustand_setzen(objektanzahl, 1);
    bitmapmaske_setzen(objektanzahl, &bild);
    const QByteArray s = elementstrom();
    // The mask record starts with tag 0xDC right after a terminator; its 4-byte length follows the
    // tag.
    const qsizetype m = s.indexOf(QByteArray("{|}\xDC"));
    ASSERT_GT(m, 0);
    int32_t laenge = 0;
    std::memcpy(&laenge, s.constData() + m + 4, 4);
    EXPECT_EQ(s.mid(m + 8, 2), QByteArray("BM"));
    // Mask bytes and one terminator close the stream, so the mask is the last record.
    EXPECT_EQ(s.size(), m + 8 + laenge + 3);
}

// Hand-built files of the older layouts.
TEST_F(Bytes, OldSignatureWithoutTerminatorsAndSheetRelativeCoordinates)
{
    for (const char *sig : {"tI1.02", "Tiroka"}) {
        zeichnung_zuruecksetzen();
        TDateibau f;
        f.signatur = sig;
        // rahmen writes a format word only for "tI1.02" or a layout with terminators, so "Tiroka"
        // gets none.
        f.formatwort = std::strcmp(sig, "tI1.02") == 0 ? 4 : 0;
        f.rahmen();
        f.p.byte('C');
        f.p.long32(9);
        for (int k = 0; k < 2; ++k) {
            // Without terminators the reader has to know each record's size to find the next tag.
            f.p.byte('L'); // 32 bytes, directly followed by the next tag
            for (double v : {1.0 + k, 2.0, 3.0, 4.0})
                f.p.dbl(v);
        }
        f.ende();
        MeldungsRecorder m;
        zeichnungsdaten_lesen(f.p.daten);
        EXPECT_TRUE(m.meldungen().empty()) << sig;
        ASSERT_EQ(objektanzahl, 2) << sig;
        double x1, y1, x2, y2;
        linienpunkte(2, x1, y1, x2, y2);
        // These layouts store coordinates relative to the sheet, so the second line's x1 of 1 + 1
        // = 2 is moved by blattlinks and y2 = 4 by blattoben.
        EXPECT_EQ(x1, 2.0 + blattlinks) << sig;
        EXPECT_EQ(y2, 4.0 + blattoben) << sig;
    }
}

TEST_F(Bytes, StreamRulesOfTheReader)
{
    TDateibau f;
    f.rahmen();
    // 'N' 2 is no mark: the 2 is read as the next tag and resynchronised over.
    f.p.bytes(b({'N', 1}));
    f.p.byte('L');
    for (double v : {0.0, 0.0, 1.0, 1.0})
        f.p.dbl(v);
    f.p.trenner();
    // A 'Y' without an open group creates nothing.
    f.p.bytes(b({'Y', '{', '|', '}'}));
    // A damaged terminator: the record is lost, the next one read.
    f.p.byte('L');
    for (double v : {5.0, 5.0, 6.0, 6.0})
        f.p.dbl(v);
    // "{|X" is not a terminator, so the line at 5,5 is dropped and reading goes on at the next
    // "{|}".
    f.p.bytes("{|X{|}");
    f.p.bytes(b({'N', 0}));
    f.p.byte('L');
    for (double v : {7.0, 7.0, 8.0, 8.0})
        f.p.dbl(v);
    f.p.trenner();
    // Format word 8: "S" 99 is style 127.
    f.p.bytes(b({'S', 99}));
    f.p.byte('L');
    for (double v : {9.0, 9.0, 10.0, 10.0})
        f.p.dbl(v);
    f.p.trenner();
    f.ende();
    MeldungsRecorder m;
    zeichnungsdaten_lesen(f.p.daten);
    EXPECT_TRUE(m.meldungen().empty());
    // Three lines survive: 0,0 with its mark, 7,7 and 9,9; the 'Y' and the damaged record add
    // nothing.
    ASSERT_EQ(objektanzahl, 3);
    EXPECT_EQ(fixiermarke(1), 1);
    // 'N' 0 clears the mark, so the second element is not fixed.
    EXPECT_EQ(fixiermarke(2), 0);
    double x1, y1, x2, y2;
    linienpunkte(2, x1, y1, x2, y2);
    EXPECT_EQ(x1, 7.0);
    int16_t stil = 0;
    objektlinienstil(3, stil);
    EXPECT_EQ(stil, 127);
}

TEST_F(Bytes, EarlierProductFormatWord2ReadsAsWord1)
{
    TDateibau f;
    f.signatur = "PA1.00";
    f.formatwort = 2;
    f.rahmen();
    f.p.bytes(b({'S', 95})); // earlier products keep 91 and more
    f.p.byte('F');
    f.p.word(2);
    for (double v : {0.0, 0.0, 1.0, 1.0})
        f.p.dbl(v);
    // Word 2 files carry one more byte per shape, read here as transparency 1.
    f.p.byte(1); // the earlier product's transparency byte
    f.p.trenner();
    f.ende();
    MeldungsRecorder m;
    zeichnungsdaten_lesen(f.p.daten);
    ASSERT_EQ(objektanzahl, 1);
    int16_t stil = 0;
    uint8_t tr = 0;
    objektlinienstil(1, stil);
    transparenz(1, tr);
    // Word 2 is read as word 1, which keeps style 95 as 95.
    EXPECT_EQ(stil, 95);
    EXPECT_EQ(tr, 1);
}
