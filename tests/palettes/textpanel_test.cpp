// The text panel's font box, the leader's style, pen and arrow boxes, the selection panel's
// style and pen boxes, and the gradient panel's preview strip and options, on the real form.
#include "oberflaechentest.h"

#include "elementauszug.h"

#include "kernel/architektureinstellungen.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektzugriff.h"
#include "palettes/stilauswahl.h"
#include "palettes/textpanel.h"
#include "render/verlaeufe.h"
#include "view/linienstile.h"
#include "view/bedienzustand.h"

#include <QComboBox>
#include <QSlider>

namespace {

class TextpanelTest : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        stiftlisten_fuellen();
        linienstillisten_fuellen();
        knopf("Toolbutton158");
    }
    // A choice in a box as the user makes it.
    void waehlen(const char *box, int position)
    {
        auto *k = element<QComboBox>(box);
        ASSERT_NE(k, nullptr) << box;
        ASSERT_LT(position, k->count()) << box;
        k->setCurrentIndex(position);
        emit k->activated(position);
    }
};

TEST_F(TextpanelTest, StilnummernDerListen)
{
    struct Fall {
        int position;
        int16_t stil;
    };
    for (const Fall &f : {Fall{0, 1}, Fall{30, 31}, Fall{31, 71}, Fall{79, 119}, Fall{80, 41}, Fall{81, 42},
                          Fall{82, 120}, Fall{-1, 0}})
        EXPECT_EQ(parameterstil_der_position(f.position), f.stil) << f.position;

    // The leader's outside-style box.
    for (const Fall &f : {Fall{40, 124}, Fall{35, 42}, Fall{2, 4}}) {
        waehlen("ComboBox32", f.position);
        EXPECT_EQ(hinweisstil, f.stil) << f.position;
    }
    waehlen("ComboBox30", 31);
    EXPECT_EQ(hinweisstil, 71);
    waehlen("ComboBox29", 5);
    EXPECT_EQ(hinweisstift, 5);
}

TEST_F(TextpanelTest, PfeilgroesseDesHinweises)
{
    struct Fall {
        int regler, pfeil;
        uint8_t ergebnis;
    };
    auto *regler = element<QSlider>("TrackBar6");
    for (const Fall &f : {Fall{-1, 3, 67}, Fall{0, 3, 3}, Fall{-2, 1, 33}, Fall{2, 0, 128}, Fall{1, 2, 98}}) {
        waehlen("ComboBox31", f.pfeil);
        regler->setValue(f.regler);
        EXPECT_EQ(hinweispfeil, f.ergebnis) << f.regler << " " << f.pfeil;
    }
    regler->setValue(-1);
    EXPECT_EQ(regler->toolTip(), QStringLiteral("Größe des Endsymbols 75%"));
}

TEST_F(TextpanelTest, SchriftwechselDerAusgewaehltenTexte)
{
    text_anlegen(QStringLiteral("Probe"), QStringLiteral("DejaVu Sans"), 10, 10, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const int32_t t = objektanzahl;
    undozustand_setzen(t, undostufe);
    const auto vorher = zeichnungsauszug();
    auto *schriften = element<QComboBox>("FontlistCL");
    if (schriften->findText(QStringLiteral("Liberation Sans")) < 0)
        schriften->addItems({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    const int neu = schriften->findText(QStringLiteral("Liberation Sans"));
    ASSERT_GE(neu, 0);
    // Without a selection nothing changes.
    waehlen("FontlistCL", neu);
    EXPECT_EQ(objektsatz<Ttextdaten>(t)->schrift, QStringLiteral("DejaVu Sans"));
    auswahlmarken[size_t(t)] = 1;
    auswahlvorhanden = 1;
    waehlen("FontlistCL", neu);
    EXPECT_EQ(objektsatz<Ttextdaten>(t)->schrift, QStringLiteral("Liberation Sans"));
    rueckgaengig();
    EXPECT_EQ(zeichnungsauszug(), vorher);
}

TEST_F(TextpanelTest, StilUndStiftDerAuswahl)
{
    linie_anlegen(0, 0, 0, 50, 50);
    const int32_t l = objektanzahl;
    undozustand_setzen(l, undostufe);
    // Nothing selected: the current style stays as it was.
    linienstil = 3;
    waehlen("ComboBox13", 31);
    EXPECT_EQ(linienstil, 3);
    auswahlmarken[size_t(l)] = 1;
    auswahlvorhanden = 1;
    waehlen("ComboBox13", 82);
    int16_t stil = 0;
    objektlinienstil(l, stil);
    EXPECT_EQ(stil, 120);
    EXPECT_EQ(linienstil, 3);
    zeichenstift = 0;
    waehlen("ComboBox12", 7);
    uint8_t s = 0;
    stift(l, s);
    EXPECT_EQ(s, 7);
    EXPECT_EQ(zeichenstift, 0);
    EXPECT_EQ(werkzeugcode, 100);
}

// Gradient strips.
QRgb rgb_von(TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST_F(TextpanelTest, VerlaufsstreifenPixel)
{
    const uint8_t hls = verlaufhls, gegen = verlaufgegenuhrzeiger;
    // Equal colours: one colour throughout.
    verlaufhls = 0;
    QImage gleich = verlaufsbild(50, 4, 0x336699, 0x336699, false);
    for (int x = 0; x < 50; ++x)
        EXPECT_EQ(gleich.pixel(x, 3) & 0xffffff, rgb_von(0x336699) & 0xffffff);

    // RGB: black to white over 256 pixels rises by single-precision steps of 255/256.
    QImage grau = verlaufsbild(256, 2, 0, 0xffffff, false);
    float w = 0;
    for (int x = 0; x < 256; ++x) {
        const int erwartet = int(std::nearbyint(w));
        EXPECT_EQ(qRed(grau.pixel(x, 1)), erwartet) << x;
        w += 255.0f / 256.0f;
    }
    // Top to bottom in the text editor's orientation.
    QImage senkrecht = verlaufsbild(3, 10, 0x0000ff, 0xff0000, true);
    EXPECT_EQ(senkrecht.pixel(0, 0), senkrecht.pixel(2, 0));
    EXPECT_EQ(qRed(senkrecht.pixel(1, 0)), 255);
    EXPECT_LT(qRed(senkrecht.pixel(1, 9)), 30);

    // HLS red to blue as the renderer's colour circle runs (blue 0, red 120, green 240): the
    // short way through magenta, counter-clockwise the long way through green and cyan.
    verlaufhls = 1;
    for (uint8_t ccw : {uint8_t(0), uint8_t(1)}) {
        verlaufgegenuhrzeiger = ccw;
        QImage hlsbild = verlaufsbild(240, 1, 0x0000ff, 0xff0000, false);
        EXPECT_GT(qRed(hlsbild.pixel(0, 0)), 250) << int(ccw);
        const QRgb mitte = hlsbild.pixel(120, 0);
        if (ccw) {
            EXPECT_GT(qGreen(mitte), 240);
            EXPECT_LT(qRed(mitte), 10);
            EXPECT_LT(qBlue(mitte), 10);
            EXPECT_GT(qBlue(hlsbild.pixel(200, 0)), 200); // cyan on the way
        } else {
            EXPECT_LT(qGreen(mitte), 10);
            EXPECT_GT(qRed(mitte), 240);
            EXPECT_GT(qBlue(mitte), 240);
        }
        EXPECT_GT(qBlue(hlsbild.pixel(239, 0)), 240) << int(ccw);
    }
    // A system colour shows as its RGB value.
    verlaufhls = 0;
    QImage system = verlaufsbild(10, 1, clBtnFace, clBtnFace, false);
    EXPECT_EQ(system.pixel(5, 0) & 0xffffff, rgb_von(ColorToRGB(clBtnFace)) & 0xffffff);
    verlaufhls = hls;
    verlaufgegenuhrzeiger = gegen;
}

TEST_F(TextpanelTest, RgbOderHlsImVerlaufpanel)
{
    knopf("Toolbutton164");
    knopf("vHLS");
    EXPECT_EQ(verlaufhls, 1);
    EXPECT_FALSE(element("CheckBox9")->isHidden());
    knopf("CheckBox9");
    EXPECT_EQ(verlaufgegenuhrzeiger, 1);
    knopf("vRGB");
    EXPECT_EQ(verlaufhls, 0);
    EXPECT_TRUE(element("CheckBox9")->isHidden());
    knopf("CheckBox9");
    auto *regler = element<QSlider>("TrackBar3");
    regler->setValue(7);
    EXPECT_EQ(regler->toolTip(), QStringLiteral("Transparenz 35%"));

    // The strip in the panel shows the current colours.
    zeichenfarbe = 0x0000ff;
    flaechenfarbe = 0x0000ff;
    QWidget *streifen = element("verlaufpaintbox");
    const QImage bild = streifen->grab().toImage();
    EXPECT_EQ(bild.pixel(bild.width() / 2, bild.height() / 2) & 0xffffff, 0xff0000u);
}

} // namespace
