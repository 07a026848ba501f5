// The CGM reader: each primitive and precision on a small metafile written here, damaged and
// other encodings refused; and one plotutils graph read alike from CGM (versions 1 and 3),
// HP-GL and SVG.
#include "cadlesertest.h"

#include "platform/canvas.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

// Binary CGM written element by element.
class CgmBau {
public:
    // Parameters in long form when they do not fit the short one; teilen splits them in two partitions.
    CgmBau &el(int klasse, int id, const QByteArray &p = {}, bool teilen = false)
    {
        // The short form has five length bits, and the value 31 announces the long form. That form
        // is used from 31 parameter bytes on, and always when splitting.
        const int kurz = p.size() < 31 && !teilen ? int(p.size()) : 31;
        // Class in bits 12–15, id in bits 5–11, length in bits 0–4. For example, class 4 id 1 with
        // 8 bytes gives 0x4028.
        wort((klasse << 12) | (id << 5) | kurz);
        if (kurz < 31) {
            d += p;
        } else if (teilen) {
            // Division binds before the mask, so the first partition is half the size rounded down
            // to even: 80 bytes give 40, and 82 bytes give 40 as well.
            const qsizetype h = p.size() / 2 & ~1;
            // The top bit flags that another partition follows; the second length word lacks it
            // and so ends the parameters.
            wort(0x8000 | int(h));
            d += p.left(h);
            wort(int(p.size() - h));
            d += p.mid(h);
        } else {
            wort(int(p.size()));
            d += p;
        }
        // Elements are padded to an even byte count. When splitting, the first partition is even,
        // so only the total's parity matters.
        if (p.size() % 2)
            d += char(0);
        return *this;
    }
    void wort(int w)
    {
        // High byte first.
        d += char((w >> 8) & 0xFF);
        d += char(w & 0xFF);
    }
    static QByteArray i16(int v)
    {
        const char b[2] = {char((v >> 8) & 0xFF), char(v & 0xFF)};
        return QByteArray(b, 2);
    }
    // The high 16 bits first, then the low 16.
    static QByteArray i32(int64_t v) { return i16(int(v >> 16)) + i16(int(v)); }
    static QByteArray fest32(double v) // fixed point 16.16
    {
        // The floor keeps the fraction non-negative: -1.5 becomes whole part -2 (0xFFFE) and
        // fraction 32768.
        const double g = std::floor(v);
        return i16(int(g)) + i16(int(std::lround((v - g) * 65536)));
    }
    // The float's IEEE bit pattern, written big-endian.
    static QByteArray f32(float v)
    {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        return i32(int64_t(b));
    }
    // A one-byte length prefix, so this suits only strings under 256 bytes.
    static QByteArray s(const QByteArray &t) { return char(t.size()) + t; }
    QByteArray d;
};

using B = CgmBau;

// Each value becomes one 16-bit integer, so coordinates are listed as x, y pairs.
QByteArray punkte16(std::initializer_list<int> v)
{
    QByteArray p;
    for (int x : v)
        p += B::i16(x);
    return p;
}

// A metafile of version 1 whose picture has the VDC extent (0,0)-(100,50) at 1 mm per VDC.
CgmBau kopf(int vdc_x2 = 100, int vdc_y2 = 50, int vdc_y1 = 0)
{
    // Writes the metafile begin, version, picture begin, scaling mode 1 with factor 1, and VDC
    // extent, then enters the picture body so primitives can follow.
    CgmBau b;
    b.el(0, 1, B::s("test")).el(1, 1, B::i16(1)).el(0, 3, B::s("bild"));
    b.el(2, 1, B::i16(1) + B::f32(1)).el(2, 6, punkte16({0, vdc_y1, vdc_x2, vdc_y2})).el(0, 4);
    return b;
}

// Closes the picture and then the metafile.
QByteArray fertig(CgmBau b) { return b.el(0, 5).el(0, 2).d; }


TEST(CgmLeser, ElementeErgebenDasModell)
{
    // Each key packs class and id as class × 100 + id, so 407 is class 4, id 7. Elements go after
    // kopf's header unless another builder is passed.
    auto mit = [](std::initializer_list<std::pair<int, QByteArray>> elemente, CgmBau b = kopf()) {
        for (const auto &[kid, p] : elemente)
            b.el(kid / 100, kid % 100, p);
        return fertig(b);
    };
    // Twenty points are 80 parameter bytes, too many for the short form. The split case cuts them
    // into two partitions of 40.
    const QByteArray zwanzig = [] {
        QByteArray p;
        for (int i = 0; i < 20; ++i)
            p += punkte16({i, i % 2});
        return p;
    }();
    // The three-point arc from 60,20 via 50,30 to 40,20 is a half circle about 50,20, written as
    // two quarters of tan(22.5°) ≈ 0.4142 each. The ellipse gives axis 20,0 and ratio 10/20 = 0.5.
    // Right-aligned ABCD at height 5 starts 4 × 0.8 × 5 = 16 left of 50, at 34; centred at half
    // height, it starts at 50 − 8 = 42, 10 − 2.5 = 7.5. With y running 50 to 0, y 10 becomes 40.
    const std::vector<TFall> faelle = {
        {"Polylinie", mit({{401, punkte16({0, 0, 10, 0, 10, 10})}}), "L 0,0 10,0 10,10"},
        {"getrennte Linien", mit({{402, punkte16({0, 0, 10, 0, 0, 5, 10, 5})}}), "G 0,0 10,0 | G 0,5 10,5"},
        {"Punktmarken", mit({{506, B::i16(1)}, {403, punkte16({5, 5, 6, 6})}}), "P 5,5 | P 6,6"},
        // Asterisks of the nominal size, 1/100 of the extent's longer side: 1 mm.
        {"Sternmarken", mit({{403, punkte16({5, 5})}}),
         "G 4.5,5 5.5,5 | G 5,4.5 5,5.5 | G 4.6464,4.6464 5.3536,5.3536 | G 4.6464,5.3536 5.3536,4.6464"},
        {"Plusmarke in VDC", mit({{204, B::i16(0)}, {506, B::i16(2)}, {507, B::i16(4)}, {403, punkte16({10, 10})}}),
         "G 8,10 12,10 | G 10,8 10,12"},
        {"Kreismarke skaliert", mit({{506, B::i16(4)}, {507, B::fest32(3)}, {403, punkte16({10, 10})}}), "K 10,10 1.5"},
        {"Kreuzmarke in mm", mit({{204, B::i16(3)}, {506, B::i16(5)}, {507, B::fest32(2)}, {403, punkte16({10, 10})}}),
         "G 9,9 11,11 | G 9,11 11,9"},
        {"hohles Polygon", mit({{407, punkte16({0, 0, 10, 0, 10, 10})}}), "L 0,0 10,0 10,10 zu"},
        {"gefuelltes Polygon", mit({{522, B::i16(1)}, {407, punkte16({0, 0, 10, 0, 10, 10})}}), "S 0,0 10,0 10,10"},
        {"gefuelltes Polygon mit Rand", mit({{522, B::i16(1)}, {530, B::i16(1)}, {407, punkte16({0, 0, 10, 0, 10, 10})}}),
         "S 0,0 10,0 10,10 | L 0,0 10,0 10,10 zu"},
        {"leeres Polygon", mit({{522, B::i16(4)}, {407, punkte16({0, 0, 10, 0, 10, 10})}, {401, punkte16({0, 0, 1, 1})}}),
         "L 0,0 1,1"},
        {"Polygonmenge mit Schlussflaggen",
         mit({{408, punkte16({0, 0, 1, 10, 0, 1, 10, 10, 3, 20, 20, 1, 30, 20, 1, 30, 30, 3})}}),
         "L 0,0 10,0 10,10 zu | L 20,20 30,20 30,30 zu"},
        {"Rechteck", mit({{411, punkte16({0, 0, 10, 5})}}), "L 0,0 10,0 10,5 0,5 zu"},
        {"Kreis", mit({{412, punkte16({50, 25, 10})}}), "K 50,25 10"},
        {"Dreipunktbogen", mit({{413, punkte16({60, 20, 50, 30, 40, 20})}}), "L 60,20 b0.4142 50,30 b0.4142 40,20"},
        {"Dreipunktbogen als Sehne geschlossen", mit({{414, punkte16({60, 20, 50, 30, 40, 20}) + B::i16(1)}}),
         "L 60,20 b0.4142 50,30 b0.4142 40,20 zu"},
        {"Mittelpunktbogen", mit({{415, punkte16({20, 20, 1, 0, 0, 1, 10})}}), "L 30,20 b0.4142 20,30"},
        {"Mittelpunktbogen rueckwaerts", mit({{420, punkte16({20, 20, 0, 1, 1, 0, 10})}}), "L 20,30 b-0.4142 30,20"},
        {"Ellipse", mit({{417, punkte16({50, 25, 70, 25, 50, 35})}}), "E 50,25 20,0 0.5"},
        {"gerade Bezierkurve", mit({{426, B::i16(1) + punkte16({0, 0, 1, 0, 2, 0, 3, 0})}}), "L 0,0 3,0"},
        {"Text", mit({{515, B::i16(5)}, {404, punkte16({10, 10}) + B::i16(1) + B::s("Hallo")}}), "T 10,10 h5 w0 'Hallo'"},
        // Aligned texts start where a width of 0.8 heights per character puts them.
        {"Text rechtsbuendig", mit({{515, B::i16(5)}, {518, B::i16(3) + B::i16(4) + B::fest32(0) + B::fest32(0)},
                                    {404, punkte16({50, 10}) + B::i16(1) + B::s("ABCD")}}),
         "T 34,10 h5 w0 'ABCD'"},
        {"Text mittig auf halber Hoehe", mit({{515, B::i16(5)}, {518, B::i16(2) + B::i16(3) + B::fest32(0) + B::fest32(0)},
                                              {404, punkte16({50, 10}) + B::i16(1) + B::s("ABCD")}}),
         "T 42,7.5 h5 w0 'ABCD'"},
        {"gedrehter Text", mit({{516, punkte16({-1, 0, 0, 1})}, {404, punkte16({10, 10}) + B::i16(1) + B::s("A")}}),
         "T 10,10 h0 w90 'A'"},
        {"y nach unten", mit({{401, punkte16({10, 10, 20, 10})}}, kopf(100, 0, 50)), "L 10,40 20,40"},
        {"lange Form", mit({{401, zwanzig}}),
         "L 0,0 1,1 2,0 3,1 4,0 5,1 6,0 7,1 8,0 9,1 10,0 11,1 12,0 13,1 14,0 15,1 16,0 17,1 18,0 19,1"},
        {"geteilte lange Form", fertig(kopf().el(4, 1, zwanzig, true)),
         "L 0,0 1,1 2,0 3,1 4,0 5,1 6,0 7,1 8,0 9,1 10,0 11,1 12,0 13,1 14,0 15,1 16,0 17,1 18,0 19,1"},
        {"Beschreibung und Vorgaben uebersprungen", mit({{701, B::i16(3) + B::s("x")}, {401, punkte16({0, 0, 1, 1})}}),
         "L 0,0 1,1"},
    };
    // Marker sizes span the whole mark: a plus of size 4 runs from 8 to 12, a cross of size 2 from
    // 9 to 11, and a circle of scaled size 3 gets radius 1.5.
    faelle_pruefen(cgm_lesen, faelle, QStringLiteral("0"));
}

// The same polyline in every precision a metafile may declare.
// Solid interiors arrive as solid hatches in the fill colour, outlined only by a visible edge; a
// right-aligned text keeps its point; dashed line types name their dashes in the table.
TEST(CgmLeser, FuellungenAusrichtungUndLinientypen)
{
    // Every build here must read without error; the drawing is returned for element checks.
    auto lesen = [](CgmBau b) {
        TDxfZeichnung z;
        QString fehler;
        EXPECT_TRUE(cgm_lesen(fertig(std::move(b)), z, fehler)) << fehler.toStdString();
        return z;
    };
    // Fill colour red (index 2); a circle and a pie, then the same with a visible blue edge.
    CgmBau b = kopf();
    b.el(5, 22, B::i16(1)).el(5, 23, QByteArray(1, char(2)));
    // The pie is centred at 20,20 with start vector 1,0, end vector 0,1, radius 10, and closure 0.
    b.el(4, 12, punkte16({50, 25, 10})).el(4, 16, punkte16({20, 20, 1, 0, 0, 1, 10}) + B::i16(0));
    // Switches the edge on and sets the edge colour to index 4, for the second circle and pie.
    b.el(5, 30, B::i16(1)).el(5, 29, QByteArray(1, char(4)));
    b.el(4, 12, punkte16({50, 25, 10})).el(4, 16, punkte16({20, 20, 1, 0, 0, 1, 10}) + B::i16(0));
    const TDxfZeichnung z = lesen(b);
    // The elements are: circle fill, pie fill, then circle fill, blue circle edge, pie fill,
    // closed pie outline.
    ASSERT_EQ(z.elemente.size(), 6u);
    for (size_t i : {0u, 1u, 2u, 4u}) {
        SCOPED_TRACE(i);
        const TDxfElement &e = z.elemente[i];
        EXPECT_EQ(e.art, TDxfArt::schraffur);
        EXPECT_TRUE(e.zusatz().voll);
        EXPECT_EQ(e.attribute.echtfarbe, 0xFF0000);
        ASSERT_EQ(e.zusatz().schleifen.size(), 1u);
        EXPECT_GE(e.zusatz().schleifen[0], 8);
    }
    EXPECT_EQ(z.elemente[3].art, TDxfArt::kreis);
    EXPECT_EQ(z.elemente[3].attribute.echtfarbe, 0x0000FF);
    EXPECT_EQ(z.elemente[4].art, TDxfArt::schraffur);
    EXPECT_EQ(z.elemente[5].art, TDxfArt::polylinie);
    EXPECT_TRUE(z.elemente[5].geschlossen);
    // The pie's loop runs round the quarter and through the centre.
    const TDxfPunkte &kuchen = z.elemente[1].punkte;
    // The start vector 1,0 at radius 10 from 20,20 puts the first point at 30,20.
    EXPECT_EQ(punkttext(kuchen[0]), "30,20");
    EXPECT_EQ(punkttext(kuchen[kuchen.size() - 1]), "20,20");

    CgmBau t = kopf();
    // Height 5, with alignment codes 3 and 1, which the model stores as 2 and 3.
    t.el(5, 15, B::i16(5)).el(5, 18, B::i16(3) + B::i16(1) + B::fest32(0) + B::fest32(0));
    t.el(4, 4, punkte16({50, 10}) + B::i16(1) + B::s("ABCD"));
    const TDxfZeichnung tz = lesen(t);
    ASSERT_EQ(tz.elemente.size(), 1u);
    const TDxfZusatz &x = tz.elemente[0].zusatz();
    EXPECT_EQ(x.hausrichtung, 2);
    EXPECT_EQ(x.vausrichtung, 3);
    EXPECT_EQ(x.ausrichtpunkt, (TDxfPunkt{50, 10}));
    // The start is 16 left of 50, at 34, and one full height below the point, at y 5.
    EXPECT_EQ(punkttext(tz.elemente[0].mitte), "34,5");

    // Line types 1 to 5 map to these pen styles in order.
    const int stile[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot};
    for (int typ = 1; typ <= 5; ++typ) {
        SCOPED_TRACE(typ);
        CgmBau l = kopf();
        l.el(5, 2, B::i16(typ)).el(4, 1, punkte16({0, 0, 10, 0}));
        const TDxfZeichnung lz = lesen(l);
        ASSERT_EQ(lz.elemente.size(), 1u);
        EXPECT_EQ(dxf_stiftstil(lz, lz.elemente[0]), stile[typ - 1]);
        // The edge's own type.
        CgmBau r = kopf();
        // The rectangle is hollow with a visible edge, so its single outline takes the edge type.
        r.el(5, 30, B::i16(1)).el(5, 27, B::i16(typ)).el(4, 11, punkte16({0, 0, 10, 5}));
        const TDxfZeichnung rz = lesen(r);
        ASSERT_EQ(rz.elemente.size(), 1u);
        EXPECT_EQ(dxf_stiftstil(rz, rz.elemente[0]), stile[typ - 1]);
    }
}

TEST(CgmLeser, GenauigkeitenWieErklaert)
{
    struct Variante {
        const char *name;
        CgmBau b;
        TDxfPunkt papier; // mm
    };
    // Writes the metafile begin and version 2, then the given descriptor elements, before each
    // variant's picture.
    auto anfang = [](std::initializer_list<std::pair<int, QByteArray>> beschreibung) {
        CgmBau b;
        b.el(0, 1, B::s("t")).el(1, 1, B::i16(2));
        for (const auto &[kid, p] : beschreibung)
            b.el(kid / 100, kid % 100, p);
        return b;
    };
    std::vector<Variante> varianten;
    {
        // 32-bit integers: the scale factor stays a 32-bit float, VDC are 32-bit.
        CgmBau b = anfang({{104, B::i16(32)}});
        b.el(0, 3, B::s("b")).el(2, 1, B::i16(1) + B::f32(0.5)).el(3, 1, B::i32(32));
        b.el(2, 6, B::i32(0) + B::i32(0) + B::i32(200) + B::i32(100)).el(0, 4);
        b.el(4, 1, B::i32(20) + B::i32(20) + B::i32(40) + B::i32(20));
        varianten.push_back({"VDC 32 Bit", b, {100, 50}});
    }
    {
        // Real VDC in IEEE single precision; real precision floating too.
        CgmBau b = anfang({{103, B::i16(1)}, {105, B::i16(0) + B::i16(9) + B::i16(23)}});
        // Factor 10 on extent 10 × 5 gives 100 × 50 mm, and the points 1,1 and 2,1 become 10,10
        // and 20,10.
        b.el(0, 3, B::s("b")).el(2, 1, B::i16(1) + B::f32(10)).el(3, 2, B::i16(0) + B::i16(9) + B::i16(23));
        b.el(2, 6, B::f32(0) + B::f32(0) + B::f32(10) + B::f32(5)).el(0, 4);
        b.el(4, 1, B::f32(1) + B::f32(1) + B::f32(2) + B::f32(1));
        varianten.push_back({"VDC reell 32 Bit", b, {100, 50}});
    }
    {
        // Real VDC in fixed point; abstract scaling maps the longer side to 200 mm.
        CgmBau b = anfang({{103, B::i16(1)}});
        // The longer side, 20, maps to 200 mm, a factor of 10, so the line again ends up at
        // 10,10–20,10.
        b.el(0, 3, B::s("b")).el(2, 1, B::i16(0) + B::f32(0)).el(2, 6, B::fest32(0) + B::fest32(0) + B::fest32(20) + B::fest32(10));
        b.el(0, 4).el(4, 1, B::fest32(1) + B::fest32(1) + B::fest32(2) + B::fest32(1));
        varianten.push_back({"VDC fest, abstrakt", b, {200, 100}});
    }
    for (Variante &v : varianten) {
        SCOPED_TRACE(v.name);
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(cgm_lesen(fertig(v.b), z, fehler)) << fehler.toStdString();
        // All precisions must reduce to the same line and paper size.
        EXPECT_EQ(modelltext(z.elemente, QStringLiteral("0")), "L 10,10 20,10");
        EXPECT_TRUE(z.hatgrenzen);
        EXPECT_EQ(z.grenzenmax, v.papier);
    }
}

TEST(CgmLeser, FarbenBreitenUndBilder)
{
    CgmBau b = kopf();
    // Width 2 with colour index 2, on the first picture's first line.
    b.el(5, 3, B::fest32(2)).el(5, 4, QByteArray(1, char(2))).el(4, 1, punkte16({0, 0, 1, 0}));
    // Redefines table entry 9, then draws the second line in index 9.
    b.el(5, 34, QByteArray(1, char(9)) + QByteArray::fromHex("123456")).el(5, 4, QByteArray(1, char(9))).el(4, 1, punkte16({0, 0, 2, 0}));
    // Ends the first picture and starts a second picture that selects colours directly, so its
    // line colour is three bytes.
    b.el(0, 5).el(0, 3, B::s("zwei")).el(2, 2, B::i16(1)).el(2, 1, B::i16(1) + B::f32(1));
    b.el(2, 6, punkte16({0, 0, 100, 50})).el(0, 4).el(5, 4, QByteArray::fromHex("00ff80")).el(4, 1, punkte16({0, 0, 3, 0}));
    b.el(0, 5).el(0, 2);
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(cgm_lesen(b.d, z, fehler)) << fehler.toStdString();
    ASSERT_EQ(z.elemente.size(), 2u);
    // Scaled width: twice the nominal 0.25 mm; index 2 of the default table is red.
    EXPECT_EQ(z.elemente[0].attribute.linienstaerke, 50);
    EXPECT_EQ(z.elemente[0].attribute.echtfarbe, 0xFF0000);
    EXPECT_EQ(z.elemente[1].attribute.echtfarbe, 0x123456);
    // Each picture gives a layout, and the second picture's line lands in the one block rather
    // than among the drawing's elements.
    ASSERT_EQ(z.layouts.size(), 2u);
    ASSERT_EQ(z.bloecke.size(), 1u);
    ASSERT_EQ(z.bloecke[0].elemente.size(), 1u);
    EXPECT_EQ(z.bloecke[0].elemente[0].attribute.echtfarbe, 0x00FF80);
}

// Primitives the model has no kind for are counted for the import's report.
TEST(CgmLeser, AusgelassenesWirdGezaehlt)
{
    CgmBau b = kopf();
    // Six primitives follow the polyline, none of them becoming an element. They are tallied by
    // kind, and the repeated one counts 2.
    const QByteArray zelle = punkte16({0, 0, 10, 10, 10, 0}) + B::i16(1) + B::i16(1) + B::i16(8) + B::i16(1) + B::i16(0);
    b.el(4, 1, punkte16({0, 0, 10, 10})).el(4, 9, zelle).el(4, 10, B::i16(1) + B::i16(0)).el(4, 22, punkte16({0, 0, 1, 1}));
    b.el(4, 25, B::i16(0)).el(4, 27, B::i16(1) + punkte16({5, 5})).el(4, 27, B::i16(1) + punkte16({6, 6}));
    TDxfZeichnung z;
    QString fehler;
    ASSERT_TRUE(cgm_lesen(fertig(b), z, fehler)) << fehler.toStdString();
    EXPECT_EQ(modelltext(z.elemente, QStringLiteral("0")), "L 0,0 10,10");
    EXPECT_EQ(z.auslassungen, (std::map<QString, int64_t>{{QStringLiteral("IMAGE"), 1},
                                                          {QStringLiteral("CGM_GDP"), 1},
                                                          {QStringLiteral("CGM_KEGELSCHNITT"), 1},
                                                          {QStringLiteral("CGM_NURBS"), 1},
                                                          {QStringLiteral("CGM_SYMBOL"), 2}}));
}

TEST(CgmLeser, BeschaedigtesUndAndereKodierungenGebenMeldung)
{
    // A minimal valid file: its tail is the 10-byte polyline followed by two 2-byte end elements.
    const QByteArray gut = fertig(kopf().el(4, 1, punkte16({0, 0, 10, 0})));
    CgmBau v5;
    // A header declaring version 5 and nothing else.
    v5.el(0, 1, B::s("t")).el(1, 1, B::i16(5));
    CgmBau genau;
    // Declares an integer precision of 12.
    genau.el(0, 1, B::s("t")).el(1, 4, B::i16(12));
    // The header is followed by a long-form length far beyond the 100 bytes that actually follow.
    QByteArray riesig = kopf().d;
    riesig += QByteArray::fromHex("403f7fff"); // a polyline announcing 32767 bytes
    riesig += QByteArray(100, 'x');
    // Cutting 9 bytes from gut leaves the polyline's header and 3 of its 8 bytes; cutting 4
    // removes exactly both end elements. The short text declares 40 characters but holds 2.
    const std::vector<TSchlecht> faelle = {
        {"leer", "", "keine CGM-Datei"},
        {"Klartext", "BEGMF 'plot';\nMFVERSION 1;\n", "Klartext"},
        {"Klartext mit Leerraum klein", "\n  begmf 'plot';", "Klartext"},
        {"Zeichenkodierung", QByteArray("0 plot"), "Zeichenkodierte"},
        {"anderes Format", "%PDF-1.4\n", "keine CGM-Datei"},
        {"Version 5", v5.d, "Version 5"},
        {"unbekannte Genauigkeit", genau.d, "Ganzzahlgenauigkeit"},
        {"abgeschnitten", gut.left(gut.size() - 9), "endet vorzeitig"},
        {"Laenge ueber das Ende", riesig, "endet vorzeitig"},
        {"Text zu kurz", fertig(kopf().el(4, 4, punkte16({1, 1}) + B::i16(1) + QByteArray(1, char(40)) + "ab")), "Text"},
        {"nichts Zeichenbares", fertig(kopf()), "nichts Zeichenbares"},
        {"ohne Ende", gut.left(gut.size() - 4), ""},
        {"ungueltige Zahlen", [] {
             CgmBau b;
             // Declares real VDC, then in the picture a floating real precision, so the
             // coordinates are read as 32-bit floats.
             b.el(0, 1, B::s("t")).el(1, 1, B::i16(1)).el(1, 3, B::i16(1)).el(0, 3, B::s("b"));
             b.el(3, 2, B::i16(0) + B::i16(9) + B::i16(23)).el(0, 4);
             // One polyline with a NaN coordinate and one with 1e30, followed by a valid one.
             b.el(4, 1, B::f32(NAN) + B::f32(0) + B::f32(1) + B::f32(1)).el(4, 1, B::f32(1e30f) + B::f32(0) + B::f32(1) + B::f32(1));
             b.el(4, 1, B::f32(0) + B::f32(0) + B::f32(1) + B::f32(1));
             return fertig(b);
         }(), ""},
    };
    schlechtes_pruefen(cgm_lesen, faelle);
}

// One data set drawn by plotutils' graph into CGM (versions 1 and 3), HP-GL and SVG: the data
// curve, the polyline with the most vertices, is the same in all four, relative to the plot's
// frame (its first rectangle), within 0.2 % of the frame.
TEST(CgmLeser, PlotutilsGraphGleichInAllenFormaten)
{
    if (QStandardPaths::findExecutable(QStringLiteral("graph")).isEmpty())
        GTEST_SKIP() << "plotutils fehlt";
    QByteArray werte;
    // 41 samples, x from 0 to 10 in steps of 0.25, y = 3 sin x + 0.1 x.
    for (int i = 0; i <= 40; ++i)
        werte += QByteArray::number(i * 0.25) + " " + QByteArray::number(std::sin(i * 0.25) * 3 + i * 0.1) + "\n";
    struct Format {
        const char *name;
        const char *art;
        const char *version;
        bool (*lesen)(const QByteArray &, TDxfZeichnung &, QString &);
    };
    const Format formate[] = {
        {"CGM 1", "cgm", "1", cgm_lesen},
        {"CGM 3", "cgm", "3", cgm_lesen},
        {"HP-GL", "hpgl", nullptr, hpgl_lesen},
        {"SVG", "svg", nullptr, svg_lesen},
    };
    std::vector<std::vector<TDxfPunkt>> kurven;
    for (const Format &f : formate) {
        SCOPED_TRACE(f.name);
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // Limits which CGM version graph writes, giving one version 1 file and one version 3 file.
        if (f.version)
            umgebung.insert(QStringLiteral("CGM_MAX_VERSION"), QString::fromLatin1(f.version));
        const QByteArray plot = programm(QStringLiteral("graph"), {QStringLiteral("-T"), QString::fromLatin1(f.art)}, werte, umgebung, false);
        ASSERT_FALSE(plot.isEmpty());
        TDxfZeichnung z;
        QString fehler;
        ASSERT_TRUE(f.lesen(plot, z, fehler)) << fehler.toStdString();
        // The curve: the longest open polyline; the frame: the smallest closed four-point
        // outline around it (SVG has a background rectangle as well).
        const TDxfElement *kurve = nullptr;
        for (const TDxfElement &e : z.elemente)
            if (e.art == TDxfArt::polylinie && !e.geschlossen && (!kurve || e.punkte.size() > kurve->punkte.size()))
                kurve = &e;
        ASSERT_TRUE(kurve);
        // The bounds start infinite, so the first enclosing outline has a finite area and replaces
        // them.
        TDxfPunkt a{HUGE_VAL, HUGE_VAL}, b{-HUGE_VAL, -HUGE_VAL};
        for (const TDxfElement &e : z.elemente) {
            if (e.art != TDxfArt::polylinie || !e.geschlossen || e.punkte.size() != 4)
                continue;
            TDxfPunkt ea{HUGE_VAL, HUGE_VAL}, eb{-HUGE_VAL, -HUGE_VAL};
            for (const TDxfPunkt &p : e.punkte) {
                ea = {std::min(ea.x, p.x), std::min(ea.y, p.y)};
                eb = {std::max(eb.x, p.x), std::max(eb.y, p.y)};
            }
            // A rectangle counts only if it contains every curve vertex, within 1e-6.
            const bool umfasst = std::all_of(kurve->punkte.begin(), kurve->punkte.end(), [&](const TDxfPunkt &p) {
                return p.x >= ea.x - 1e-6 && p.x <= eb.x + 1e-6 && p.y >= ea.y - 1e-6 && p.y <= eb.y + 1e-6;
            });
            // Keeping the smallest enclosing rectangle passes over larger ones such as SVG's
            // background.
            if (umfasst && (eb.x - ea.x) * (eb.y - ea.y) < (b.x - a.x) * (b.y - a.y)) {
                a = ea;
                b = eb;
            }
        }
        // If no rectangle enclosed the curve, a.x is still infinite and the format fails here.
        ASSERT_TRUE(std::isfinite(a.x));
        std::vector<TDxfPunkt> relativ;
        for (const TDxfPunkt &p : kurve->punkte)
            relativ.push_back({(p.x - a.x) / (b.x - a.x), (p.y - a.y) / (b.y - a.y)});
        kurven.push_back(relativ);
    }
    // One vertex per sample, in the first format.
    ASSERT_EQ(kurven[0].size(), 41u);
    for (size_t f = 1; f < kurven.size(); ++f) {
        SCOPED_TRACE(formate[f].name);
        ASSERT_EQ(kurven[f].size(), kurven[0].size());
        for (size_t i = 0; i < kurven[0].size(); ++i) {
            // A tolerance of 0.002 is 0.2 % of the frame's width and height.
            EXPECT_NEAR(kurven[f][i].x, kurven[0][i].x, 0.002);
            EXPECT_NEAR(kurven[f][i].y, kurven[0][i].y, 0.002);
        }
    }
}

} // namespace
