// The readers of the earlier products' drawings and symbols: DVG and KVG files written by the
// formats' layouts, read by the real readers and open commands into the real store.
#include "altformatbau.h"
#include "dateidialoghilfen.h"
#include "elementauszug.h"
#include "testfenster.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "exchange/altformate.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dateidialog.h"
#include "windowfunctions/dateibefehle.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <type_traits>

namespace {

// The exact message the open commands show when a file is refused as unreadable; tests compare the
// whole message text against it, so any change to the wording must be made here too.
const QString unlesbar = QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!");

// Returns a copy of element i's record when that record has type T. Otherwise it returns a
// value-initialised T and records a non-fatal failure, so the caller goes on and compares against
// default values.
template <class T>
T satz(int32_t i)
{
    T r{};
    bool da = false;
    datensatz_anwenden(i, [&](const auto &s) {
        // datensatz_anwenden calls the lambda with each possible record type, so decay_t strips
        // the const reference before comparing. The `if constexpr` makes the assignment compile
        // only for the matching type.
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, T>) {
            r = s;
            da = true;
        }
    });
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void, and this one returns T.
    EXPECT_TRUE(da) << "element " << i << " has no record of the expected type";
    return r;
}

// Encodes a w×h image filled with one colour as PNG bytes in memory. Tests use it both for
// embedded picture records and for picture files placed beside a drawing.
QByteArray png(int w, int h, QRgb farbe)
{
    QImage b(w, h, QImage::Format_RGB32);
    b.fill(farbe);
    QByteArray d;
    QBuffer puffer(&d);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, "PNG");
    return d;
}

void schreiben(const QString &datei, const QByteArray &daten)
{
    QFile f(datei);
    // A failing ASSERT here returns only from this helper, not from the test; the failure is still
    // recorded, and the file may be missing or empty afterwards.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(daten);
}

// Lists the kinds of the living elements in store order, skipping deleted slots, so a test can
// compare a whole element sequence in one expectation.
std::vector<TObjektart> arten()
{
    std::vector<TObjektart> a;
    // Element numbers run from 1 to objektanzahl inclusive; slot 0 is not part of the drawing.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i))
            a.push_back(objektart(i));
    return a;
}

class Altformate : public ::testing::Test {
protected:
    // Each test starts from an empty new drawing and the same line style, pen, colour and
    // millimetre unit with factor 1. Tests that check which settings a reader changes or leaves
    // alone rely on these known starting values.
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        neuezeichnung();
        leere_zeichnung_fuer_test();
        linienstil = 1;
        zeichenstift = 1;
        zeichenfarbe = 0;
        einheit = 1;
        einheitenname = QStringLiteral("mm");
        einheitenfaktor = 1;
    }
    // Clearing the save name and starting a new drawing keeps a file name or elements from this
    // test from leaking into the next one.
    void TearDown() override
    {
        SaveDialog1().SetFileName(QString());
        neuezeichnung();
    }
    // All files go into the temporary folder, which is deleted together with the fixture.
    QString pfad(const QString &name) const { return ordner.filePath(name); }

    // The bytes checked and read as the open commands do, into an emptied drawing.
    void dvg(const QByteArray &d)
    {
        // The check runs first, as it does in the open commands, and the drawing is emptied before
        // loading. That way objektanzahl and arten() count only the elements this read made.
        ASSERT_TRUE(dvgdaten_lesbar(d));
        zeichnung_leeren();
        dvgladen(d);
    }
    void kvg(const QByteArray &d, const QString &datei = QString())
    {
        // The file name lets the reader resolve pictures named in the file against the drawing's
        // folder (see KvgBilderEingebettetUndBenannt); with an empty name there is no folder to
        // look in.
        ASSERT_TRUE(kvgdaten_lesbar(d, datei));
        zeichnung_leeren();
        kvgladen(d, datei);
    }

    // A small open drawing with a name, to see that refused files leave it alone.
    void offene_zeichnung()
    {
        // Each change here (a named layer 2, one line, an undo state, a file name, an unchanged
        // flag of 0) is captured by stand(). A refused open that touched any of them therefore
        // shows up as a difference.
        ebenennamen[2] = QStringLiteral("Offen");
        linie_anlegen(5, 1, 2, 3, 4);
        // Marks every existing element as belonging to the current undo step, as a normally
        // created drawing would have them.
        undozustand_setzen(objektanzahl, undostufe);
        SaveDialog1().SetFileName(pfad(QStringLiteral("offen.KDZ")));
        zeichnunggeaendert = 0;
    }
    // A snapshot of the drawing and the settings a reader could change: extracted elements, save
    // name, the name of layer 2, sheet size, scale, colour, style, pen, active layer, unit and the
    // width of pen 1.
    struct TStand {
        std::vector<std::string> elemente;
        QString name, ebene2;
        double breite, hoehe, massstab;
        int32_t farbe;
        int16_t stil;
        uint8_t stift, ebene, einheit;
        int64_t stift1;
        // The defaulted operator== (C++20) compares all members in declaration order, so adding a
        // member includes it in every comparison automatically.
        bool operator==(const TStand &) const = default;
    };
    // Aggregate initialisation fills the members in declaration order, so this list has to follow
    // the member order of TStand exactly.
    TStand stand() const
    {
        return {zeichnungsauszug(), SaveDialog1().FileName(), ebenennamen[2], blattbreite,
                blatthoehe, zeichnungsmassstab, zeichenfarbe, linienstil, zeichenstift,
                aktiveebene, einheit, stiftbreiten[1]};
    }

    QTemporaryDir ordner;
    // Tests hook fenster.beim.ringspeicher to collect the paths that a successful open passes on,
    // and check that a refused open passes none.
    TTestfenster fenster;
};

// ---- DVG header.

TEST_F(Altformate, DvgPapierformateUndAusrichtungen)
{
    // One header case: paper code, orientation, custom long and short side, four margins, and the
    // expected sheet width and height.
    struct Fall {
        double code, ausrichtung, lang, kurz;
        double raender[4];
        double breite, hoehe;
    };
    // Orientation 1 swaps width and height, for example code 104 gives 297×210 and 210×297. Codes
    // 106, 111 and 117 take their size from lang and kurz, so 106 gives 500×300 and 111 turned
    // gives 300×500.
    const Fall faelle[] = {
        {104, 0, 0, 0, {0, 0, 0, 0}, 297, 210},
        {104, 1, 0, 0, {0, 0, 0, 0}, 210, 297},
        {100, 0, 0, 0, {0, 0, 0, 0}, 1189, 841},
        {101, 1, 0, 0, {0, 0, 0, 0}, 594, 841},
        {102, 0, 0, 0, {0, 0, 0, 0}, 594, 420},
        {103, 0, 0, 0, {10, 20, 5, 15}, 400, 267},
        {105, 1, 0, 0, {0, 0, 0, 0}, 148, 210},
        {112, 0, 0, 0, {0, 0, 0, 0}, 279, 216},
        {113, 1, 0, 0, {0, 0, 0, 0}, 279, 432},
        {114, 0, 0, 0, {0, 0, 0, 0}, 559, 432},
        {115, 0, 0, 0, {0, 0, 0, 0}, 864, 559},
        {116, 1, 0, 0, {0, 0, 0, 0}, 864, 1118},
        {106, 0, 500, 300, {0, 0, 0, 0}, 500, 300},
        {111, 1, 500, 300, {0, 0, 0, 0}, 300, 500},
        {117, 0, 800, 600, {1.4, 0, 0, 2.6}, 797, 599},
        // Below 0 no size is read: A4.
        {99, 0, 0, 0, {0, 0, 0, 0}, 297, 210},
        {-5, 1, 0, 0, {0, 0, 0, 0}, 210, 297},
    };
    // Every case uses a fresh builder, and dvg() empties the drawing, so no sheet value carries
    // over from one case to the next.
    for (const Fall &f : faelle) {
        TDvgKopf k;
        k.papier = f.code;
        k.ausrichtung = f.ausrichtung;
        k.lang = f.lang;
        k.kurz = f.kurz;
        std::copy(f.raender, f.raender + 4, k.raender);
        TDvgBau b;
        b.kopf(k);
        dvg(b.d);
        EXPECT_EQ(blattbreite, f.breite) << f.code;
        EXPECT_EQ(blatthoehe, f.hoehe) << f.code;
        // The sheet is centred on x = 5000, and nearbyint rounds halves to even. For width 297
        // that is 5000 − 148.5 = 4851.5, which rounds to 4852.
        EXPECT_EQ(blattlinks, int32_t(std::nearbyint(5000 - f.breite / 2))) << f.code;
        // The coordinate origin lies 20 units in from the sheet's left edge and 20 units up from
        // its bottom edge, where bottom means blattoben + blatthoehe.
        EXPECT_EQ(koordinatenursprungx, blattlinks + 20) << f.code;
        EXPECT_EQ(koordinatenursprungy, blattoben + blatthoehe - 20) << f.code;
    }
}

TEST_F(Altformate, DvgBlattOhneFlaecheOderJenseitsDerWeltIstKeinKopf)
{
    // Three headers the check refuses: a 300 margin on the default paper, a long side of 20000,
    // and a negative short side.
    for (auto [code, lang, kurz, rand] : {std::tuple{104.0, 0.0, 0.0, 300.0},
                                          std::tuple{106.0, 20000.0, 300.0, 0.0},
                                          std::tuple{106.0, 500.0, -1.0, 0.0}}) {
        TDvgKopf k;
        k.papier = code;
        k.lang = lang;
        k.kurz = kurz;
        k.raender[2] = rand;
        TDvgBau b;
        b.kopf(k);
        EXPECT_FALSE(dvgdaten_lesbar(b.d)) << code << " " << lang << " " << rand;
    }
}

// The unit is set to cm before each case. Codes that leave the unit untouched then read back as
// cm, and no case inherits the result of the case before it.
TEST_F(Altformate, DvgEinheiten)
{
    struct Fall {
        double code;
        uint8_t einheit;
        const char *name;
        double faktor;
    };
    // Codes whose unit is none of 1..8 (and unknown codes) leave the unit as it was: cm here.
    const Fall faelle[] = {{0, 1, "mm", 1.0},      {1, 2, "cm", 0.1},        {2, 3, "m", 0.001},
                           {3, 3, "m", 0.001},     {4, 5, "in", 0.03937},    {5, 6, "ft", 0.0032786},
                           {6, 7, "yd", 0.001094}, {7, 7, "yd", 0.001094},   {8, 2, "cm", 0.1},
                           {9, 4, "km", 0.000001}, {10, 8, "mls", 0.0000005399568},
                           {11, 2, "cm", 0.1},     {12, 2, "cm", 0.1},       {-1, 2, "cm", 0.1}};
    for (const Fall &f : faelle) {
        einheit = 2;
        einheitenname = QStringLiteral("cm");
        einheitenfaktor = 0.1;
        TDvgKopf k;
        k.einheit = f.code;
        TDvgBau b;
        b.kopf(k);
        dvg(b.d);
        EXPECT_EQ(einheit, f.einheit) << f.code;
        EXPECT_EQ(einheitenname, QString::fromLatin1(f.name)) << f.code;
        // EXPECT_DOUBLE_EQ allows four units in the last place, so factors like 0.0000005399568
        // must match the reader's constant almost exactly.
        EXPECT_DOUBLE_EQ(einheitenfaktor, f.faktor) << f.code;
    }
}

TEST_F(Altformate, DvgStiftblockMitUndOhnePruefwert)
{
    // A default header sets pen widths 2500, 10000 and 1800 for pens 1, 5 and 8, dimension heights
    // 3.5 and 2.5, and scale 100.
    TDvgKopf k;
    TDvgBau b;
    b.kopf(k);
    dvg(b.d);
    EXPECT_EQ(stiftbreiten[1], 2500);
    EXPECT_EQ(stiftbreiten[5], 10000);
    EXPECT_EQ(stiftbreiten[8], 1800);
    EXPECT_FLOAT_EQ(masstexthoehe, 3.5f);
    EXPECT_FLOAT_EQ(toleranzhoehe, 2.5f);
    EXPECT_DOUBLE_EQ(zeichnungsmassstab, 100);

    // The header's dimension text and tolerance heights are read as thousandths: 5000 becomes 5.0
    // and 3000 becomes 3.0. A massstab of 0.00005 gives a scale of 50.
    k.masstext = 5000;
    k.toleranz = 3000;
    k.massstab = 0.00005;
    TDvgBau b2;
    b2.kopf(k);
    dvg(b2.d);
    EXPECT_FLOAT_EQ(masstexthoehe, 5.0f);
    EXPECT_FLOAT_EQ(toleranzhoehe, 3.0f);
    EXPECT_DOUBLE_EQ(zeichnungsmassstab, 50);

    // Without the check value the dimension heights take their defaults.
    k.pruefwert = 1;
    // A check value of 1 does not match, so the header's height fields are ignored and the
    // defaults come back even though 5000 and 3000 are still written.
    TDvgBau b3;
    b3.kopf(k);
    dvg(b3.d);
    EXPECT_FLOAT_EQ(masstexthoehe, 3.5f);
    EXPECT_FLOAT_EQ(toleranzhoehe, 2.5f);

    // Another flag: fourteen numbers, and pens 1..4 get the standard widths.
    stiftbreiten.fill(9);
    // All widths were set to 9 first, so pen 5 still holding 9 shows that this flag changes only
    // pens 1 to 4.
    k.stiftflag = 3;
    k.massstab = 1e300;
    TDvgBau b4;
    b4.kopf(k);
    dvg(b4.d);
    EXPECT_EQ(stiftbreiten[1], 2500);
    EXPECT_EQ(stiftbreiten[2], 3500);
    EXPECT_EQ(stiftbreiten[3], 5000);
    EXPECT_EQ(stiftbreiten[4], 7000);
    EXPECT_EQ(stiftbreiten[5], 9);
    // A scale out of range takes the settings' fallback.
    EXPECT_DOUBLE_EQ(zeichnungsmassstab, 100);
}

TEST_F(Altformate, DvgZeileAchtNegativEndetNachDemBlatt)
{
    ebenennamen[3] = QStringLiteral("bleibt");
    TDvgKopf k;
    k.zeile8 = -1;
    TDvgBau b;
    b.kopf(k);
    // This record stands behind the cut-off point and must not become an element; objektanzahl 0
    // proves it.
    b.linie(1, 1, 2, 2); // never read
    dvg(b.d);
    // The sheet is still read before the stop, and layer 3 keeps its name, which shows the layer
    // block was never reached.
    EXPECT_EQ(blattbreite, 297);
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_EQ(ebenennamen[3], QStringLiteral("bleibt"));
}

TEST_F(Altformate, DvgEbenenUndEbenenbytes)
{
    TDvgBau b;
    b.kopf();
    // Before each line, op 69 with a layer byte: 0 becomes layer 1, 7 stays 7, and 64, 70 and 255
    // all become 64. Every line lands on sublayer 1.
    for (uint8_t e : {uint8_t(0), uint8_t(7), uint8_t(64), uint8_t(70), uint8_t(255)}) {
        b.op(69);
        b.byte(e);
        b.linie(0, 0, 1, 1);
    }
    dvg(b.d);
    // Reading a DVG renames all 64 layers and their first sublayer to the default names.
    for (int l = 1; l <= 64; ++l) {
        EXPECT_EQ(ebenennamen[size_t(l)], QStringLiteral("Ebene ") + QString::number(l));
        EXPECT_EQ(unterebenennamen[size_t(l)][1], QStringLiteral("Unterebene 1"));
    }
    EXPECT_EQ(ebenenanzeigemodus, 1);
    ASSERT_EQ(objektanzahl, 5);
    const uint8_t erwartet[] = {1, 7, 64, 64, 64};
    for (int32_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(satz<Tliniendaten>(i).ebene, erwartet[i - 1]) << i;
        EXPECT_EQ(satz<Tliniendaten>(i).unterebene, 1) << i;
    }
    EXPECT_EQ(aktiveunterebene, 1);
    // The active layer is the one the header made active, as the layer list shows it.
    EXPECT_EQ(aktiveebene, 1);
}

// ---- DVG records.

TEST_F(Altformate, DvgGrenzfaelle)
{
    TDvgBau b;
    b.kopf();
    // Text angle 200 − 180 = 20, below 360: + 360.
    b.op(2);
    // op 2 carries the text angle as a big-endian 16-bit value; the resulting angle of 380 appears
    // in t.winkel below.
    b.be16(200);
    // Style 19: bold and italic; font 1 is DRAFT.
    b.op(1);
    // The format string below has one digit per character of the line, so "abc" with this style
    // comes out as "333".
    b.byte(19);
    b.op(4);
    b.byte(1);
    b.text(10, 20, "abc");
    // Two rotation records in a row: 50 tenths, then 300 + round(50 / 10).
    b.op(87);
    // The second rotation record builds on the first: 5 and then 30 give a drehung of 30.5, not
    // 30.
    b.be16(5);
    b.op(87);
    b.be16(30);
    // Arc angles in tenths, 0 to 900, come back as startwinkel 270 and endwinkel 360.
    b.bogen(50, 50, 10, 5, 0, 900);
    // Style byte 9 leaves the style; pen byte 9 gives pen 0.
    b.op(83);
    // Style byte 2 gives line style 3, and the following byte 9 keeps it at 3.
    b.byte(2);
    b.op(83);
    b.byte(9);
    b.op(66);
    b.byte(9);
    b.linie(0, 0, 5, 5);
    dvg(b.d);

    // Exactly three elements: the style, font, angle and rotation records make none of their own.
    ASSERT_EQ(arten(), (std::vector<TObjektart>{art_fliesstext, art_bogen, art_linie}));
    const auto t = satz<Tfliestextdaten>(1);
    EXPECT_FLOAT_EQ(t.winkel, 380);
    EXPECT_EQ(t.zeilenzahl, 1);
    EXPECT_EQ(t.zeilen[1], QStringLiteral("abc"));
    EXPECT_EQ(t.formatzeilen[1], QStringLiteral("333"));
    EXPECT_EQ(t.schrift, QStringLiteral("Courier New"));
    EXPECT_FLOAT_EQ(t.hoehe, 3.5f);
    EXPECT_EQ(t.zeilenabstand, 0);
    // The reader computes a box width for one-line text; the test only checks that it is positive.
    EXPECT_GT(t.boxbreite, 0);
    EXPECT_DOUBLE_EQ(t.x, blattlinks + 10);
    EXPECT_DOUBLE_EQ(t.y, blattoben + 20);
    const auto bo = satz<tbogendaten>(2);
    EXPECT_FLOAT_EQ(bo.drehung, 30.5f);
    EXPECT_FLOAT_EQ(bo.startwinkel, 270);
    EXPECT_FLOAT_EQ(bo.endwinkel, 360);
    const auto l = satz<Tliniendaten>(3);
    EXPECT_EQ(l.linienstil, 3);
    EXPECT_EQ(l.stift, 0);
}

TEST_F(Altformate, DvgSchriftnamen)
{
    struct Fall {
        QByteArray datei;
        QString schrift;
    };
    // The font file's name before its first dot selects the font, and matching is case-sensitive.
    // DRAFT.x and DRAFT.FNT both give Courier New, while "draft.fnt" keeps "draft". An unknown
    // name keeps its base, a name without a dot gives an empty font, and "SCRIPT.A.B" matches on
    // "SCRIPT".
    const Fall faelle[] = {{"DRAFT.FNT", "Courier New"},   {"DRAFT.x", "Courier New"},
                           {"FUTURA.FNT", "Arial"},        {"TIMES.F", "Times New Roman"},
                           {"GREEK.FNT", "Symbol"},        {"EIGENE.FNT", "EIGENE"},
                           {"draft.fnt", "draft"},         {"OHNEPUNKT", ""},
                           {"SCRIPT.A.B", "Times New Roman"}};
    for (const Fall &f : faelle) {
        TDvgKopf k;
        // The header's font table holds this single file, so font byte 0 selects it.
        k.schriften = {f.datei};
        TDvgBau b;
        b.kopf(k);
        b.op(4);
        b.byte(0);
        b.text(1, 1, "x");
        // A font number beyond the table: Arial.
        b.op(4);
        // Font byte 200 points past the one-entry table and falls back to Arial.
        b.byte(200);
        b.text(1, 1, "y");
        dvg(b.d);
        ASSERT_EQ(objektanzahl, 2);
        EXPECT_EQ(satz<Tfliestextdaten>(1).schrift, f.schrift) << f.datei.constData();
        EXPECT_EQ(satz<Tfliestextdaten>(2).schrift, QStringLiteral("Arial"));
    }
}

TEST_F(Altformate, DvgJederSatzUndDerBlattversatz)
{
    TDvgBau b;
    b.kopf();
    // Colours are packed with red in the low byte: red 255 reads back as 255 here, and blue 255
    // reads back as 0xff0000 in the gradient below.
    b.farbe(255, 0, 0);
    b.linie(10, 20, 30, 40);
    b.linie(1, 2, 3, 4, 70);
    b.linie(1, 2, 3, 4, 35);
    // The last argument turns the arc's line style negative. The expectations below check only the
    // sign of linienstil for each record kind.
    b.bogen(50, 60, 10, 10, 0, 3600, true);
    // Records 101 and 102 both become splines with opposite line-style signs, and 103 becomes a
    // polygon with a negative style.
    b.punktsatz(101, {{0, 0}, {10, 5}, {20, 0}});
    b.punktsatz(102, {{0, 0}, {10, 5}, {20, 0}});
    b.punktsatz(103, {{0, 0}, {10, 5}, {20, 0}});
    b.punktsatz(105, {{0, 0}, {10, 0}, {10, 10}}, -1, 0, 0, 255);
    std::vector<std::pair<double, double>> zwoelf;
    for (int k = 1; k <= 12; ++k)
        zwoelf.push_back({double(k), double(k * k)});
    // Twelve points (k, k²) for k = 1 to 12. Without points 5 and 10 there are ten left, and
    // 0-based index 4 is k = 6 while index 8 is k = 11.
    b.punktsatz(106, zwoelf);
    b.punktsatz(107, {{0, 0}, {10, 0}, {10, 10}});
    b.punktsatz(110, {{0, 0}, {10, 0}, {10, 10}});
    b.punktsatz(111, {{0, 0}, {10, 0}, {10, 10}});
    b.kurve(0, 0, 20, 0, 10, 10);
    // Records 3, 21, 26, 71, 109 and 108 are consumed with their operand bytes but make no
    // element; the kind list below has nothing for them.
    for (uint8_t o : {3, 21, 26})
        b.op(o), b.byte(0);
    b.op(71), b.byte(0), b.byte(0);
    b.op(109);
    for (int k = 0; k < 13; ++k)
        b.byte(0);
    b.op(108), b.byte(20), b.byte(0), b.byte(0), b.byte(0);
    // Three big-endian bytes 0x001388 give 5000 thousandths, which is the text height of 5 checked
    // on element 17.
    b.op(5), b.byte(0), b.byte(0x13), b.byte(0x88); // 5000 thousandths
    // The group name comes back as "Gruppe123" without the trailing X.
    b.gruppe(1, 2, 3, 4, 500, "Gruppe123X");
    b.linie(5, 5, 6, 6);
    b.gruppenende();
    b.text(7, 8, "u");
    // The unknown op 250 skips one byte and ends the file without damage.
    b.op(250); // unknown: one byte
    dvg(b.d);

    // Every stored coordinate is the file value plus the sheet's top-left corner.
    const double x0 = blattlinks, y0 = blattoben;
    ASSERT_EQ(arten(), (std::vector<TObjektart>{art_linie, art_linie, art_linie, art_bogen,
                                                 art_spline, art_spline, art_polygon, art_verlauf,
                                                 art_verlauf, art_verlauf, art_verlauf, art_verlauf,
                                                 art_spline, art_gruppenanfang, art_linie,
                                                 art_gruppenende, art_fliesstext}));
    const auto l = satz<Tliniendaten>(1);
    EXPECT_DOUBLE_EQ(l.x1, x0 + 10);
    EXPECT_DOUBLE_EQ(l.y2, y0 + 40);
    EXPECT_EQ(l.farbe, 255);
    EXPECT_LT(satz<tbogendaten>(4).linienstil, 0);
    EXPECT_GT(satz<Tpolygondaten>(5).linienstil, 0);
    EXPECT_LT(satz<Tpolygondaten>(6).linienstil, 0);
    EXPECT_LT(satz<Tpolygondaten>(7).linienstil, 0);
    const auto v = satz<Tpolygondaten>(8);
    EXPECT_EQ(v.farbe, 255);
    EXPECT_EQ(v.farbe2, 0xff0000);
    // Kind 2 leaves points 5 and 10 out.
    const auto v2 = satz<Tpolygondaten>(9);
    ASSERT_EQ(v2.punktzahl, 10);
    EXPECT_DOUBLE_EQ(v2.xwerte[4], x0 + 6);
    EXPECT_DOUBLE_EQ(v2.xwerte[8], x0 + 11);
    // The three-point curve runs through point 1, point 3, point 2.
    const auto k = satz<Tpolygondaten>(13);
    ASSERT_GE(k.punktzahl, 3);
    EXPECT_DOUBLE_EQ(k.xwerte[1], x0 + 10);
    EXPECT_DOUBLE_EQ(k.ywerte[1], y0 + 10);
    const auto g = satz<tgruppendaten>(14);
    EXPECT_EQ(g.name, QStringLiteral("Gruppe123"));
    const auto t = satz<Tfliestextdaten>(17);
    EXPECT_FLOAT_EQ(t.hoehe, 5);
    EXPECT_EQ(t.formatzeilen[1], QStringLiteral("4"));
}

TEST_F(Altformate, DvgBemassungsarten)
{
    struct Fall {
        uint32_t typ;
        int unterart; // 0: none
        double p[8];  // relative to the sheet corner; x4 of the record is 0.001
    };
    // P1 (10, 50), P2 (40, 10), P3 (20, 30). Ordered already (x1 < x2); y1 > y2: w = atan(40/30) + 180.
    const double w = std::atan(40.0 / 30) * 180 / M_PI + 180;
    // w = atan(40/30) + 180 ≈ 233.13°, so sx ≈ −0.8 and sy ≈ −0.6. For type 0 the first two points
    // move by (+0.8, +0.6) off the measured points, and type 1 moves them the other way.
    const double sx = std::sin(w * M_PI / 180), sy = std::cos(w * M_PI / 180);
    // Type 6 puts both points on P3's y of 30, type 7 puts both on P3's x of 20, and types 3, 4
    // and 15 make no element at all.
    const Fall faelle[] = {
        {0, 1, {10 - sx, 50 - sy, 40 - sx, 10 - sy, 10, 50, 40, 10}},
        {16, 1, {10 - sx, 50 - sy, 40 - sx, 10 - sy, 10, 50, 40, 10}}, // type and 15
        {1, 1, {10 + sx, 50 + sy, 40 + sx, 10 + sy, 10, 50, 40, 10}},
        {2, 5, {10, 50, 40, 10, 10, 50, 40, 10}},
        {5, 6, {10, 50, 40, 10, 10, 50, 40, 10}},
        {6, 3, {10, 30, 40, 30, 10, 50, 40, 10}},
        {7, 3, {20, 50, 20, 10, 10, 50, 40, 10}},
        {11, 8, {10, 50, 40, 10, 20, 30, 10, 30}},
        {12, 7, {10, 50, 40, 10, 20, 30, 10, 30}},
        {3, 0, {}},
        {4, 0, {}},
        {15, 0, {}},
    };
    for (const Fall &f : faelle) {
        TDvgBau b;
        b.kopf();
        // The last argument of 0.001 is the x4 field of the record, as the Fall comment says; P3
        // is (20, 30).
        b.bemassung(40, 10, 10, 50, f.typ, 20, 30, 0.001);
        dvg(b.d);
        if (f.unterart == 0) {
            EXPECT_EQ(objektanzahl, 0) << f.typ;
            continue;
        }
        ASSERT_EQ(objektanzahl, 1) << f.typ;
        const auto m = satz<tmessdaten>(1);
        EXPECT_EQ(m.art, f.unterart) << f.typ;
        const double ist[8] = {m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4};
        // Even indices are x values and are offset by blattlinks; odd indices are y values and are
        // offset by blattoben.
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(ist[k], f.p[k] + (k % 2 ? blattoben : blattlinks), 1e-9) << f.typ << " " << k;
        EXPECT_EQ(m.zahlx, 0);
    }

    // The angle: arms in the order that keeps the sweep at most 180 degrees; P4 = (x3 + x4, y3).
    for (bool getauscht : {false, true}) {
        // Both argument orders must give the same arms: vertex at x = 20 and P4 five units to the
        // right of it.
        TDvgBau b;
        b.kopf();
        if (getauscht)
            b.bemassung(10, 10, 30, 30, 10, 20, 20, 5);
        else
            b.bemassung(30, 30, 10, 10, 10, 20, 20, 5);
        dvg(b.d);
        ASSERT_EQ(objektanzahl, 1);
        const auto m = satz<tmessdaten>(1);
        EXPECT_EQ(m.art, 14);
        EXPECT_DOUBLE_EQ(m.x1, blattlinks + 20);
        EXPECT_DOUBLE_EQ(m.x4 - m.x1, 5);
        // Ordered by x first, the arms are P1 = (10, 10) and P2 = (30, 30) in one order.
        EXPECT_NE(m.x2, m.x3);
    }
}

TEST_F(Altformate, DvgGruppenSindAusgeglichen)
{
    TDvgBau b;
    b.kopf();
    // A group end with no open group is dropped and does not count toward the defect total below.
    b.gruppenende(); // no group open: ignored
    // Two group starts followed by one end leave one group open. The reader reports one defect and
    // closes it, which is why the kind list ends with two group ends.
    b.gruppe(0, 0, 10, 10, 1);
    b.gruppe(0, 0, 10, 10, 1);
    b.linie(1, 1, 2, 2);
    b.gruppenende();
    // Group kind 100 with an empty box and no character records makes neither a group nor a text.
    b.gruppe(0, 0, 0, 0, 100); // a text group without characters makes nothing
    b.gruppenende();
    MeldungsRecorder meldungen;
    dvg(b.d);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text,
              QStringLiteral("Es sind defekte Gruppen enthalten!\r\nAnzahl: 1\r\nEs wird versucht, "
                             "die Zeichnung zu reparieren!"));
    EXPECT_EQ(arten(), (std::vector<TObjektart>{art_gruppenanfang, art_gruppenanfang, art_linie,
                                                 art_gruppenende, art_gruppenende}));
}

TEST_F(Altformate, DvgSymbolKommtAusgewaehltAmUrsprung)
{
    // A line already in the drawing on layer 0. It must stay unselected and unmoved after the
    // symbol is loaded.
    linie_anlegen(0, 500, 500, 600, 600);
    undozustand_setzen(objektanzahl, undostufe);
    TDvgBau b;
    b.symbolkopf(25);
    b.op(69);
    b.byte(5);
    b.linie(100, 200, 150, 260);
    b.bogen(130, 230, 10, 10, 0, 3600);
    const QString datei = pfad(QStringLiteral("teil.sym"));
    schreiben(datei, b.d);
    // dvgsymbolladen takes its file from OpenDialog2, not from an argument.
    OpenDialog2().SetFileName(datei);
    const int32_t stufe = undostufe;
    // Loading a symbol is one undo step, and each new element is stamped with that step.
    ASSERT_TRUE(dvgsymbolladen());
    EXPECT_EQ(undostufe, stufe + 1);
    EXPECT_DOUBLE_EQ(symbolmassstab, 25);
    // The existing line plus the symbol's two elements; only the two new ones are selected.
    ASSERT_EQ(objektanzahl, 3);
    EXPECT_EQ(auswahlmarke(1), 0);
    EXPECT_EQ(auswahlmarke(2), 1);
    EXPECT_EQ(auswahlmarke(3), 1);
    EXPECT_EQ(undozustaende[2], undostufe);
    const auto l = satz<Tliniendaten>(2);
    EXPECT_EQ(l.ebene, 5);
    // The symbol is moved so its selection starts at the origin. Its smallest corner was (100,
    // 200), so the line from (100, 200) to (150, 260) becomes (0, 0) to (50, 60).
    EXPECT_NEAR(l.x1, 0, 1e-9);
    EXPECT_NEAR(l.y1, 0, 1e-9);
    EXPECT_NEAR(l.x2, 50, 1e-9);
    EXPECT_NEAR(auswahlminx, 0, 1e-9);
    EXPECT_NEAR(auswahlminy, 0, 1e-9);
    // The layer byte 5 in the symbol sets the elements' layer but not the drawing's active layer.
    EXPECT_EQ(aktiveebene, 1);

    // A wrong header reads nothing and says so.
    TDvgBau falsch;
    // A drawing header instead of a symbol header: the load fails with a message, and the element
    // count stays 3.
    falsch.kopf();
    falsch.linie(1, 1, 2, 2);
    schreiben(datei, falsch.d);
    MeldungsRecorder meldungen;
    EXPECT_FALSE(dvgsymbolladen());
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, QStringLiteral("Falsches Dateiformat"));
    EXPECT_EQ(objektanzahl, 3);
}

// ---- KVG.

TEST_F(Altformate, KvgKopf)
{
    TKvgKopf k;
    k.ausrichtung = 1;
    k.raender[0] = 10;
    k.raender[2] = 7;
    // The fifth name is empty and there is no seventh, so both layers take the default name "Ebene
    // n".
    k.ebenen = {"A", "B", "C", "D", "", "F"};
    k.aktiv = 3;
    k.einheit = 3;
    k.faktor = 0.002;
    TKvgBau b;
    b.kopf(k);
    // This line comes before any 'E' tag and lands on the active layer 3 from the header; after
    // 'E' 70 the next line lands on 64.
    b.linie('L', 1, 2, 3, 4);
    b.tag('E');
    b.p.byte(70);
    b.linie('L', 1, 2, 3, 4);
    b.ende();
    kvg(b.p.daten);
    EXPECT_EQ(blattbreite, 210 - 7);
    // Margin 0 comes off the height and margin 2 off the width of the turned sheet: 297 − 10 and
    // 210 − 7.
    EXPECT_EQ(blatthoehe, 297 - 10);
    EXPECT_EQ(stiftbreiten[1], 2500);
    EXPECT_EQ(stiftbreiten[8], 1800);
    EXPECT_EQ(ebenennamen[1], QStringLiteral("A"));
    EXPECT_EQ(ebenennamen[5], QStringLiteral("Ebene 5"));
    EXPECT_EQ(ebenennamen[7], QStringLiteral("Ebene 7"));
    EXPECT_EQ(einheit, 3);
    EXPECT_EQ(einheitenname, QStringLiteral("m"));
    // Unit 3 is named "m", but the factor comes from the file's 0.002, not from the unit table.
    EXPECT_DOUBLE_EQ(einheitenfaktor, 0.002);
    EXPECT_DOUBLE_EQ(zeichnungsmassstab, 50);
    EXPECT_EQ(massbegrenzungsart, 1);
    EXPECT_EQ(nachkommastellen, 2);
    EXPECT_EQ(aktiveebene, 3);
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_EQ(satz<Tliniendaten>(1).ebene, 3);
    EXPECT_EQ(satz<Tliniendaten>(2).ebene, 64);
    EXPECT_DOUBLE_EQ(satz<Tliniendaten>(1).x1, blattlinks + 1);
    EXPECT_DOUBLE_EQ(satz<Tliniendaten>(1).y2, blattoben + 4);
}

TEST_F(Altformate, KvgJedesKennzeichen)
{
    TKvgBau b;
    b.kopf();
    b.tag('C');
    // 'C' sets the colour as a 32-bit value, and the line that follows stores it unchanged.
    b.p.long32(0x00ff00);
    b.tag('P');
    // Pen bytes above 24 give pen 0, and so does 255 in FeindlicheDateien.
    b.p.byte(30); // above 24: pen 0
    b.linie('R', 0, 0, 1, 1);
    b.linie('W', 0, 0, 1, 1);
    b.linie('O', 0, 0, 1, 1);
    b.tag('S');
    b.p.byte(255);
    // Style byte 255 makes the curve's and the first polygon's line style negative. 'K' then reads
    // eight doubles as four points.
    b.tag('K');
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0})
        b.p.dbl(v);
    b.punkte('F', {{0, 0}, {10, 0}, {10, 10}});
    // A later 'S' 2 replaces the style for the next polygon only, which reads back as line style
    // 2.
    b.tag('S');
    b.p.byte(2);
    b.punkte('F', {{0, 0}, {10, 0}, {10, 10}});
    b.punkte('A', {{0, 0}, {10, 5}, {20, 0}});
    // A gradient stores its two colours the other way round: given 0x111111 then 0x222222, farbe
    // is 0x222222 and farbe2 is 0x111111.
    b.verlauf(1, 0x111111, 0x222222, {{0, 0}, {10, 0}, {10, 10}});
    b.verlauf(7, 0x111111, 0x222222, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    b.bogen(50, 50, 20, 10, 0, 90, 30);
    const double pu[8] = {10, 10, 40, 10, 10, 10, 40, 10};
    // Sub-kind 10 becomes measure kind 14 and keeps its extra value of 7 and its text "12".
    b.bemassung(pu, 10, 7, QStringLiteral("12"));
    b.bemassung(pu, 1, 0, QString());
    b.bemassung(pu, 40, 0, QString()); // unknown sub-kind: skipped
    // A one-line text stores one format digit per character, so "Hallo" has "55555".
    b.text(5, 6, 4, 30, 1, 0, 1, QStringLiteral("Hallo"), QStringLiteral("Arial"));
    // A 'D' text keeps its lines, a line spacing of 100 and its own box width of 40; 'd' with no
    // lines gives zero lines.
    b.fliesstext('D', 5, 6, 3, 40, 0, 1, QStringLiteral("Arial"), {"eins", "zwei"}, {"00", ""});
    b.fliesstext('d', 5, 6, 3, 40, 0, 0, QStringLiteral("Arial"), {}, {});
    b.tag('X'); // unknown: ignored
    b.ende();
    kvg(b.p.daten);

    ASSERT_EQ(arten(), (std::vector<TObjektart>{art_linie14, art_mauerkante, art_mauerlinie,
                                                 art_bezier, art_polygon, art_polygon, art_spline,
                                                 art_verlauf, art_verlauf, art_bogen, art_bemassung,
                                                 art_bemassung, art_fliesstext, art_fliesstext,
                                                 art_fliesstext}));
    const auto r = satz<Tliniendaten>(1);
    EXPECT_EQ(r.farbe, 0x00ff00);
    EXPECT_EQ(r.stift, 0);
    // Bézier points in the order P1, P3, P4, P2.
    const auto k = satz<Tbezierdaten>(4);
    // With the values 1 to 8 the points are (1, 2), (3, 4), (5, 6) and (7, 8). The stored order
    // P1, P3, P4, P2 puts x2 = 5, x3 = 7 and x4 = 3.
    EXPECT_DOUBLE_EQ(k.x2 - blattlinks, 5);
    EXPECT_DOUBLE_EQ(k.x3 - blattlinks, 7);
    EXPECT_DOUBLE_EQ(k.x4 - blattlinks, 3);
    EXPECT_LT(k.linienstil, 0);
    EXPECT_LT(satz<Tpolygondaten>(5).linienstil, 0);
    EXPECT_EQ(satz<Tpolygondaten>(6).linienstil, 2);
    const auto v = satz<Tpolygondaten>(8);
    EXPECT_EQ(v.farbe, 0x222222);
    EXPECT_EQ(v.farbe2, 0x111111);
    // Two outlines: the count the record gives, not one left from before.
    EXPECT_EQ(satz<Tpolygondaten>(9).punktzahl, 4);
    const auto bo = satz<tbogendaten>(10);
    EXPECT_DOUBLE_EQ(bo.rx, 20);
    EXPECT_FLOAT_EQ(bo.drehung, 30);
    const auto m = satz<tmessdaten>(11);
    EXPECT_EQ(m.art, 14);
    EXPECT_DOUBLE_EQ(m.zusatzwert, 7);
    EXPECT_EQ(m.masstext, QStringLiteral("12"));
    EXPECT_EQ(satz<tmessdaten>(12).masstext, QString());
    const auto t = satz<Tfliestextdaten>(13);
    EXPECT_EQ(t.zeilen[1], QStringLiteral("Hallo"));
    EXPECT_EQ(t.formatzeilen[1], QStringLiteral("55555"));
    EXPECT_FLOAT_EQ(t.winkel, 30);
    EXPECT_GT(t.boxbreite, 0);
    const auto d = satz<Tfliestextdaten>(14);
    EXPECT_EQ(d.zeilenzahl, 2);
    EXPECT_EQ(d.zeilen[2], QStringLiteral("zwei"));
    EXPECT_EQ(d.zeilenabstand, 100);
    EXPECT_FLOAT_EQ(d.boxbreite, 40);
    EXPECT_EQ(satz<Tfliestextdaten>(15).zeilenzahl, 0);
}

TEST_F(Altformate, KvgBilderEingebettetUndBenannt)
{
    const QByteArray rot = png(4, 3, qRgb(255, 0, 0));
    const QByteArray blau = png(2, 2, qRgb(0, 0, 255));
    QDir(ordner.path()).mkdir(QStringLiteral("zeichnungen"));
    schreiben(pfad(QStringLiteral("zeichnungen/x.png")), blau);
    // A red picture with the same file name one level up. Loading blue shows that "../x.png" is
    // looked up only by its last path part, inside the drawing's folder.
    schreiben(pfad(QStringLiteral("x.png")), rot); // beside the folder: never read
    TKvgBau b;
    b.kopf();
    // An embedded picture: its corners come from the record, and its bytes are the PNG itself.
    b.bild(10, 20, 50, 60, QString(), rot);
    // A named picture comes by its own name from the drawing's folder; the size bytes follow.
    b.bild(0, 0, 5, 5, QStringLiteral("../x.png"), QByteArray("abc"));
    // A named picture that does not exist: one damaged record, and no element made for it.
    b.bild(0, 0, 5, 5, QStringLiteral("fehlt.png"), QByteArray());
    b.ende();
    const QString datei = pfad(QStringLiteral("zeichnungen/bild.kvg"));
    // The check alone fills ladenschaeden; kvg() below checks again before loading.
    ASSERT_TRUE(kvgdaten_lesbar(b.p.daten, datei));
    // The missing picture is the one record lost.
    EXPECT_EQ(ladenschaeden.datensaetze, 1);
    // Two pictures come out of three records, and the named one is the blue file from the folder.
    kvg(b.p.daten, datei);
    ASSERT_EQ(arten(), (std::vector<TObjektart>{art_bitmap, art_bitmap}));
    const auto e = satz<Tbitmapdaten>(1);
    EXPECT_DOUBLE_EQ(e.x1, blattlinks + 10);
    EXPECT_DOUBLE_EQ(e.x2, blattlinks + 50);
    EXPECT_DOUBLE_EQ(e.y2, blattoben + 20);
    EXPECT_DOUBLE_EQ(e.y3, blattoben + 60);
    QImage bild;
    ASSERT_TRUE(bild.loadFromData(e.bilddaten));
    EXPECT_EQ(bild.size(), QSize(4, 3));
    QImage benannt;
    ASSERT_TRUE(benannt.loadFromData(satz<Tbitmapdaten>(2).bilddaten));
    EXPECT_EQ(benannt.pixel(0, 0), qRgb(0, 0, 255));
}

// A picture named beside the drawing that is a link to a device or a FIFO gives no picture:
// nothing blocks and nothing is read without end; the rest of the file reads on.
TEST_F(Altformate, KvgBildNebenanNurAlsGewoehnlicheDatei)
{
    const QByteArray blau = png(2, 2, qRgb(0, 0, 255));
    schreiben(pfad(QStringLiteral("echt.png")), blau);
    // A symbolic link to a device and a FIFO made with mkfifo, both named like pictures beside the
    // drawing.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), pfad(QStringLiteral("null.png"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad(QStringLiteral("rohr.png"))).constData(), 0600), 0);
    TKvgBau b;
    b.kopf();
    b.bild(0, 0, 5, 5, QStringLiteral("null.png"), QByteArray());
    b.bild(0, 0, 5, 5, QStringLiteral("rohr.png"), QByteArray());
    b.bild(0, 0, 5, 5, QStringLiteral("echt.png"), QByteArray());
    b.ende();
    const QString datei = pfad(QStringLiteral("bild.kvg"));
    ASSERT_TRUE(kvgdaten_lesbar(b.p.daten, datei));
    // Each of the two special files counts as one lost record; only echt.png becomes a picture.
    EXPECT_EQ(ladenschaeden.datensaetze, 2);
    kvg(b.p.daten, datei);
    ASSERT_EQ(arten(), (std::vector<TObjektart>{art_bitmap}));
    QImage bild;
    ASSERT_TRUE(bild.loadFromData(satz<Tbitmapdaten>(1).bilddaten));
    EXPECT_EQ(bild.pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(Altformate, KvgGruppen)
{
    TKvgBau b;
    b.kopf();
    // An end tag with no open group is ignored, as in the DVG case.
    b.tag('Y'); // no group open: ignored
    b.gruppe('G', 0, 0, 10, 10, QStringLiteral("aussen"));
    // An outer 'G' and an inner 'g' with a single closing 'Y' leave one group open; the reader
    // reports it and closes it.
    b.gruppe('g', 0, 0, 10, 10, QStringLiteral("innen"));
    b.linie('L', 1, 1, 2, 2);
    b.tag('Y');
    b.ende();
    MeldungsRecorder meldungen;
    kvg(b.p.daten);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(QStringLiteral("Es sind defekte Gruppen enthalten!")));
    EXPECT_EQ(arten(), (std::vector<TObjektart>{art_gruppenanfang, art_gruppenanfang, art_linie,
                                                 art_gruppenende, art_gruppenende}));
    EXPECT_EQ(satz<tgruppendaten>(1).name, QStringLiteral("aussen"));
}

// ---- Open commands and hostile files.

// A DVG and a KVG with every element kind, and where their records end.
struct TVorlage {
    QByteArray daten;
    // The offset behind each record that makes an element. A cut at satzenden[s] must open exactly
    // s + 1 elements.
    QList<qsizetype> satzenden; // behind each element-making record
    // Every record boundary, starting at the end of the header. A cut anywhere else falls inside a
    // record and is reported as damage.
    QList<qsizetype> grenzen;   // behind each record
    qsizetype kopfende = 0;
};

TVorlage dvg_vorlage()
{
    TDvgBau b;
    b.kopf();
    TVorlage v;
    // The header end is also the first boundary, since cutting there leaves a readable header with
    // nothing behind it.
    v.kopfende = b.d.size();
    v.grenzen.append(b.d.size());
    auto grenze = [&] { v.grenzen.append(b.d.size()); };
    // Records that make an element are both boundaries and element ends; the setting records
    // before the line are boundaries only.
    auto merken = [&] {
        grenze();
        v.satzenden.append(b.d.size());
    };
    b.farbe(0, 0, 200);
    grenze();
    b.op(69);
    b.byte(3);
    grenze();
    b.op(66);
    b.byte(2);
    grenze();
    b.linie(10, 20, 30, 40);
    merken();
    b.bogen(50, 60, 10, 5, 0, 900);
    merken();
    b.punktsatz(103, {{0, 0}, {10, 5}, {20, 0}});
    merken();
    b.punktsatz(101, {{0, 0}, {10, 5}, {20, 0}});
    merken();
    b.punktsatz(105, {{0, 0}, {10, 0}, {10, 10}}, -1, 255, 0, 0);
    merken();
    b.bemassung(10, 100, 60, 100, 0, 0, 0, 0.01);
    merken();
    b.gruppe(0, 0, 0, 0, 100);
    grenze();
    // The text group is filled with one op 84 record per character. Each is a boundary, but the
    // text element only exists once the group end is read, which is why only gruppenende calls
    // merken.
    for (char z : QByteArray("Text")) {
        b.op(84);
        b.c(20);
        b.c(30);
        b.byte(uint8_t(z));
        grenze();
    }
    b.gruppenende();
    merken();
    b.kurve(0, 0, 20, 0, 10, 10);
    merken();
    // Eight element-making records: line, arc, two point records, gradient, dimension, text group
    // and curve.
    v.daten = b.d;
    return v;
}

QByteArray kvg_vorlage(const QByteArray &bild)
{
    TKvgBau b;
    b.kopf();
    // Layer, colour and style tags come first so the elements below carry non-default values
    // through a save and reload.
    b.tag('E');
    b.p.byte(2);
    b.tag('C');
    b.p.long32(0x123456);
    b.tag('S');
    b.p.byte(3);
    b.linie('L', 10, 20, 30, 40);
    b.bogen(50, 50, 10, 10, 0, 360, 0);
    b.punkte('F', {{0, 0}, {10, 0}, {10, 10}});
    b.verlauf(2, 0xff, 0xff00, {{0, 0}, {10, 0}, {10, 10}});
    const double pu[8] = {10, 100, 60, 100, 10, 90, 60, 90};
    b.bemassung(pu, 1, 0, QString());
    b.text(20, 30, 3.5f, 0, 0, 0, 0, QStringLiteral("Text"), QStringLiteral("Arial"));
    b.gruppe('G', 0, 0, 10, 10, QStringLiteral("G"));
    b.linie('L', 1, 1, 2, 2);
    b.tag('Y');
    // The picture is the last record before the end mark. Cutting the final byte still yields ten
    // elements, as BeschaedigteDateiNurNachFrage expects.
    b.bild(0, 0, 10, 10, QString(), bild);
    b.ende();
    return b.p.daten;
}

TEST_F(Altformate, FalscheSignaturLaesstDieOffeneZeichnung)
{
    for (const QString &name : {QStringLiteral("a.dvg"), QStringLiteral("a.KVG")}) {
        TDvgKopf k;
        // A signature the reader does not accept. The second case writes bytes that do not start
        // like a KVG at all.
        k.signatur = "Strichkontor 3.0 DVG";
        TDvgBau b;
        b.kopf(k);
        const QString datei = pfad(name);
        schreiben(datei, name.endsWith(QLatin1String("KVG")) ? QByteArray("\x03KVX.....") : b.d);
        offene_zeichnung();
        const TStand vorher = stand();
        MeldungsRecorder meldungen;
        QStringList liste;
        // The ringspeicher callback must stay silent: a refused file is never passed on.
        fenster.beim.ringspeicher = [&](const QString &d) { liste << d; };
        EXPECT_FALSE(dateioeffnen(datei));
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].text, unlesbar);
        EXPECT_TRUE(stand() == vorher) << name.toStdString();
        EXPECT_TRUE(liste.isEmpty());
    }
}

TEST_F(Altformate, OeffnenMitNamenUndBeideSignaturen)
{
    // Both accepted signatures open without a message, set the save name to the path, and leave
    // the drawing marked unchanged.
    for (const QByteArray &signatur : {QByteArray("Strichkontor DVG"), QByteArray("Strichkontor 2.0 DVG")}) {
        TDvgKopf k;
        k.signatur = signatur;
        TDvgBau b;
        b.kopf(k);
        b.linie(1, 2, 3, 4);
        const QString datei = pfad(QStringLiteral("plan.DVG"));
        schreiben(datei, b.d);
        QStringList liste;
        fenster.beim.ringspeicher = [&](const QString &d) { liste << d; };
        MeldungsRecorder meldungen;
        EXPECT_TRUE(dateioeffnen(datei));
        EXPECT_TRUE(meldungen.meldungen().empty());
        EXPECT_EQ(objektanzahl, 1);
        EXPECT_EQ(liste, QStringList{datei});
        EXPECT_EQ(SaveDialog1().FileName(), datei);
        EXPECT_EQ(zeichnunggeaendert, 0);
    }
}

TEST_F(Altformate, ZuladenNimmtDieAltenFormateNicht)
{
    for (const QString &name : {QStringLiteral("z.kvg"), QStringLiteral("z.dvg")}) {
        const QString datei = pfad(name);
        schreiben(datei, name.endsWith(QLatin1String("kvg")) ? kvg_vorlage(png(2, 2, 0)) : dvg_vorlage().daten);
        offene_zeichnung();
        const TStand vorher = stand();
        // With zuladen set, opening means adding to the open drawing. Both old formats are refused
        // with the unreadable message, and the drawing stays as it was.
        zuladen = 1;
        MeldungsRecorder meldungen;
        {
            // The recorder answers the file dialog with this path; it goes out of scope before
            // zuladen is reset.
            DateidialogRecorder dialog;
            dialog.waehlen(datei);
            zeichnungoeffnen();
        }
        zuladen = 0;
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].text, unlesbar);
        EXPECT_TRUE(stand() == vorher) << name.toStdString();
    }
}

TEST_F(Altformate, JederAnfangDerVorlagen)
{
    const TVorlage d = dvg_vorlage();
    const QByteArray k = kvg_vorlage(png(3, 3, qRgb(1, 2, 3)));
    // The check of every prefix: a header cut off cannot be read; a DVG cut between records
    // reads exactly the records before the cut, one cut inside a record loses it; a KVG
    // without its end is damaged.
    for (qsizetype n = 0; n < d.daten.size(); ++n) {
        // Cuts shorter than the header are refused outright. Readable cuts report damage unless n
        // is a recorded boundary.
        const QByteArray teil = d.daten.left(n);
        const bool lesbar = dvgdaten_lesbar(teil);
        EXPECT_EQ(lesbar, n >= d.kopfende) << n;
        if (!lesbar)
            continue;
        EXPECT_EQ(ladenschaeden.vorhanden(), !d.grenzen.contains(n)) << n;
    }
    // This loop includes the full file (n = size), the only KVG prefix expected to load without
    // damage.
    for (qsizetype n = 0; n <= k.size(); ++n) {
        const QByteArray teil = k.left(n);
        if (kvgdaten_lesbar(teil, QString()))
            EXPECT_EQ(ladenschaeden.vorhanden(), n < k.size()) << n;
    }
    // Read, a cut between records opens exactly what came before.
    for (int s = 0; s < d.satzenden.size(); ++s) {
        // Loading a cut at satzenden[s] must give s + 1 elements, neither dropping a finished
        // record nor inventing a half one.
        dvg(d.daten.left(d.satzenden[s]));
        EXPECT_EQ(int(arten().size()), s + 1) << s;
    }
}

TEST_F(Altformate, BeschaedigteDateiNurNachFrage)
{
    const TVorlage d = dvg_vorlage();
    const QByteArray k = kvg_vorlage(png(3, 3, qRgb(1, 2, 3)));
    struct Fall {
        QString name;
        QByteArray daten;
        int elemente;
    };
    // The DVG cut lies five bytes into the fourth element record and opens three elements. The KVG
    // without its last byte opens all ten.
    const Fall faelle[] = {
        {QStringLiteral("cut.dvg"), d.daten.left(d.satzenden[2] + 5), 3},
        {QStringLiteral("cut.kvg"), k.left(k.size() - 1), 10},
    };
    for (const Fall &f : faelle) {
        const QString datei = pfad(f.name);
        schreiben(datei, f.daten);
        offene_zeichnung();
        const TStand vorher = stand();
        {
            // Answering No to the damage question refuses the file and leaves the open drawing
            // exactly as stand() recorded it.
            MeldungsRecorder nein(mrNo);
            EXPECT_FALSE(dateioeffnen(datei));
            ASSERT_EQ(nein.meldungen().size(), 1u) << f.name.toStdString();
            EXPECT_TRUE(nein.meldungen()[0].text.contains(QStringLiteral("ist beschädigt.")));
            EXPECT_TRUE(nein.meldungen()[0].text.contains(QStringLiteral("endet vorzeitig")));
            EXPECT_TRUE(stand() == vorher) << f.name.toStdString();
        }
        // Answering Yes opens what could be read, but without a save name and with the drawing
        // marked changed.
        MeldungsRecorder ja(mrYes);
        EXPECT_TRUE(dateioeffnen(datei));
        EXPECT_EQ(int(arten().size()), f.elemente) << f.name.toStdString();
        EXPECT_TRUE(SaveDialog1().FileName().isEmpty());
        EXPECT_EQ(zeichnunggeaendert, 1);
    }
}

TEST_F(Altformate, FeindlicheDateien)
{
    // 65535 points, more than a polygon holds: damage; what came before opens.
    {
        TDvgBau b;
        b.kopf();
        b.linie(1, 1, 2, 2);
        // The point count of 65535 is more than a polygon holds. The check marks damage, and only
        // the line in front is loaded.
        b.punktsatz(103, {{0, 0}, {1, 1}}, 65535);
        ASSERT_TRUE(dvgdaten_lesbar(b.d));
        EXPECT_TRUE(ladenschaeden.ohneende);
        dvg(b.d);
        EXPECT_EQ(objektanzahl, 1);
    }
    {
        TKvgBau b;
        b.kopf();
        b.linie('L', 1, 1, 2, 2);
        b.tag('F');
        // The same oversized count in a KVG 'F' record, followed by a single point.
        b.p.word(65535);
        b.punkt(0, 0);
        b.ende();
        ASSERT_TRUE(kvgdaten_lesbar(b.p.daten, QString()));
        EXPECT_TRUE(ladenschaeden.ohneende);
    }
    // Layer 0 and 255, pen 255, font 200 of 3.
    {
        TKvgBau b;
        b.kopf();
        // Layer 0 becomes 1, layer 255 becomes 64, and pen 255 becomes 0.
        for (uint8_t e : {uint8_t(0), uint8_t(255)}) {
            b.tag('E');
            b.p.byte(e);
            b.tag('P');
            b.p.byte(255);
            b.linie('L', 1, 1, 2, 2);
        }
        b.ende();
        kvg(b.p.daten);
        ASSERT_EQ(objektanzahl, 2);
        EXPECT_EQ(satz<Tliniendaten>(1).ebene, 1);
        EXPECT_EQ(satz<Tliniendaten>(2).ebene, 64);
        EXPECT_EQ(satz<Tliniendaten>(2).stift, 0);
    }
    // Not finite: coordinates are damage; heights and angles take their fallbacks.
    for (double schlecht : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        TKvgBau b;
        b.kopf();
        // The height and angle arguments take the non-finite value; the text still loads with
        // height 3.5 and angle 0.
        b.text(1, 1, float(schlecht), float(schlecht), 0, 0, 0, QStringLiteral("a"), QStringLiteral("Arial"));
        b.bogen(10, 10, 5, 5, float(schlecht), 90, float(schlecht));
        // A non-finite coordinate loses the whole line, which is why the kind list has only the
        // text and the arc.
        b.linie('L', schlecht, 1, 2, 2);
        b.ende();
        ASSERT_TRUE(kvgdaten_lesbar(b.p.daten, QString()));
        EXPECT_TRUE(ladenschaeden.ohneende);
        kvg(b.p.daten);
        ASSERT_EQ(arten(), (std::vector<TObjektart>{art_fliesstext, art_bogen}));
        EXPECT_FLOAT_EQ(satz<Tfliestextdaten>(1).hoehe, 3.5f);
        EXPECT_FLOAT_EQ(satz<Tfliestextdaten>(1).winkel, 0);
        EXPECT_TRUE(std::isfinite(satz<tbogendaten>(2).startwinkel));
    }
    {
        TKvgKopf k;
        // A NaN scale falls back to 100, an infinite unit factor to 1.0, and a NaN first pen width
        // leaves the previous 1234. The valid 0.5 for pen 2 is read as 5000.
        k.massstab = std::nan("");
        k.faktor = INFINITY;
        k.stifte = {std::nan(""), 0.5};
        stiftbreiten[1] = 1234;
        TKvgBau b;
        b.kopf(k);
        b.ende();
        kvg(b.p.daten);
        EXPECT_DOUBLE_EQ(zeichnungsmassstab, 100);
        EXPECT_DOUBLE_EQ(einheitenfaktor, 1.0);
        EXPECT_EQ(stiftbreiten[1], 1234);
        EXPECT_EQ(stiftbreiten[2], 5000);
    }
    // A million unknown opcodes are skipped one by one.
    {
        TDvgBau b;
        b.kopf();
        // Each unknown byte is skipped on its own, so a million of them still lead to the line at
        // the end.
        b.d.append(QByteArray(1000000, char(250)));
        b.linie(1, 1, 2, 2);
        dvg(b.d);
        EXPECT_EQ(objektanzahl, 1);
    }
    // Header lines and layer names without their end.
    {
        TDvgBau b;
        // A signature followed by 5000 bytes with no line end is refused rather than read as one
        // long header line.
        b.zeile("Strichkontor DVG");
        b.d.append(QByteArray(5000, 'x'));
        EXPECT_FALSE(dvgdaten_lesbar(b.d));
        TDvgKopf k;
        k.ebenenblock = false;
        TDvgBau e;
        e.kopf(k);
        // Without the layer block, a number followed by 5000 name bytes with no end is likewise
        // refused.
        e.zahl(250);
        e.d.append(QByteArray(5000, 'n'));
        EXPECT_FALSE(dvgdaten_lesbar(e.d));
    }
}

TEST_F(Altformate, GekippteBytes)
{
    const TVorlage d = dvg_vorlage();
    const QByteArray k = kvg_vorlage(png(3, 3, qRgb(1, 2, 3)));
    // The fixed seed makes every run corrupt the same bytes, so a failure can be repeated.
    QRandomGenerator zufall(39);
    for (int runde = 0; runde < 300; ++runde) {
        // Odd rounds use the DVG template, even rounds the KVG template; each gets three random
        // bytes overwritten.
        QByteArray a = runde % 2 ? d.daten : k;
        for (int n = 0; n < 3; ++n)
            a[zufall.bounded(int(a.size()))] = char(zufall.bounded(256));
        const bool lesbar = runde % 2 ? dvgdaten_lesbar(a) : kvgdaten_lesbar(a, QString());
        if (!lesbar)
            continue;
        zeichnung_leeren();
        // Catches any message the load shows, such as a group repair.
        MeldungsRecorder meldungen;
        if (runde % 2)
            dvgladen(a);
        else
            kvgladen(a, QString());
        // Damaged data may read differently, but it must never make more than 40 elements from
        // templates that hold about ten.
        EXPECT_LE(objektanzahl, 40) << runde;
    }
}

TEST_F(Altformate, VorlagenUeberlebenDasSpeichern)
{
    const TVorlage d = dvg_vorlage();
    const QByteArray k = kvg_vorlage(png(3, 3, qRgb(1, 2, 3)));
    for (int f = 0; f < 2; ++f) {
        if (f == 0)
            dvg(d.daten);
        else
            kvg(k);
        // A line spacing of 0 means 100; the file says so.
        for (int32_t i = 1; i <= objektanzahl; ++i)
            datensatz_anwenden(i, [](auto &s) {
                // The native file always stores a line spacing of 100 where the old readers left
                // 0. Normalising first lets the extract before and after the round trip match.
                if constexpr (std::is_same_v<std::decay_t<decltype(s)>, Tfliestextdaten>)
                    if (s.zeilenabstand == 0)
                        s.zeilenabstand = 100;
            });
        // At least eight elements must survive the read, so the round trip compares more than an
        // empty drawing.
        const std::vector<std::string> gelesen = zeichnungsauszug();
        ASSERT_GE(gelesen.size(), 8u);
        // Writes the drawing in the native format, empties the store, checks and reads the bytes
        // back, and compares the element extracts.
        const QByteArray kdz = zeichnungsdaten_erzeugen();
        zeichnung_leeren();
        ASSERT_TRUE(zeichnungsdaten_lesbar(kdz));
        zeichnungsdaten_lesen(kdz);
        EXPECT_EQ(zeichnungsauszug(), gelesen) << f;
    }
}

// The fixtures as seeds of the fuzz targets, written when KORVIDA_FUZZSAMEN names a folder:
// KORVIDA_FUZZSAMEN=/tmp/samen build/test_exchange --gtest_filter='*Fuzzsamen*'
TEST_F(Altformate, Fuzzsamen)
{
    const QString ziel = qEnvironmentVariable("KORVIDA_FUZZSAMEN");
    // Without the variable the test does nothing and passes.
    if (ziel.isEmpty())
        return;
    const TVorlage d = dvg_vorlage();
    TDvgBau symbol;
    symbol.symbolkopf(50);
    // The symbol seed is a symbol header with scale 50, followed by the template's records after
    // its own header.
    symbol.d += d.daten.mid(d.kopfende);
    symbol.d += char(1); // the last byte chooses the symbol reader
    const QList<std::pair<QString, QByteArray>> samen = {
        {QStringLiteral("dvg/zeichnung.dvg"), d.daten},
        {QStringLiteral("dvg/symbol.sym"), symbol.d},
        {QStringLiteral("kvg/zeichnung.kvg"), kvg_vorlage(png(3, 3, qRgb(1, 2, 3)))},
    };
    for (const auto &[name, daten] : samen) {
        const QString datei = QDir(ziel).filePath(name);
        // Creates the dvg and kvg subfolders in the target folder before writing the seeds.
        QDir().mkpath(QFileInfo(datei).absolutePath());
        schreiben(datei, daten);
    }
}

} // namespace
