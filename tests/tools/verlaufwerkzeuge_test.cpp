// The colour-gradient tools driven on the real drawing surface: each button and its clicks make
// one gradient area of its kind from the two colour panels, with the options and transparency
// of the gradient panel, drawn at once and taken away by one undo; the rubber bands leave no
// trace.
#include "oberflaechentest.h"

#include "kernel/eingabepunkte.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektdaten.h"
#include "kernel/objektzugriff.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "tools/verlaufwerkzeuge.h"
#include "view/ebenenlisten.h"

#include <QSlider>

#include <cmath>
#include <functional>

namespace {

constexpr int32_t start_ = 0x0000FF; // red
constexpr int32_t ende_ = 0xFF0000;  // blue

// A right click at the point, after a move there.
struct Klick {
    QPoint p;
    bool rechts = false;
};

struct Fall {
    const char *name;
    const char *knopf;
    std::vector<Klick> klicks;
    uint8_t art;
    std::function<void(int32_t, const std::vector<std::pair<double, double>> &)> pruefen;
    bool sichtbar = true; // encloses some area
};

std::vector<std::pair<double, double>> punkte(int32_t i)
{
    uint16_t n = 0;
    polygonpunkte(i, n);
    std::vector<std::pair<double, double>> p;
    for (uint16_t k = 0; k < n; ++k)
        p.push_back({punktlistex[k], punktlistey[k]});
    return p;
}

using Punkte = std::vector<std::pair<double, double>>;

const std::vector<Fall> &faelle()
{
    static const std::vector<Fall> f = {
        {"Linear", "ToolButton86", {{{100, 100}}, {{300, 100}}, {{250, 180}}}, 1,
         [](int32_t, const Punkte &p) {
             EXPECT_EQ(p, (Punkte{{100, 100}, {300, 100}, {300, 180}, {100, 180}, {100, 100}}));
         }},
        {"Linear mit Punkt 3 auf der Linie", "ToolButton86", {{{100, 100}}, {{300, 100}}, {{200, 100}}}, 1,
         [](int32_t, const Punkte &p) {
             EXPECT_EQ(p, (Punkte{{100, 100}, {300, 100}, {300, 100}, {100, 100}, {100, 100}}));
         },
         false},
        {"Rechteckig", "ToolButton117", {{{100, 100}}, {{400, 300}}, {{200, 150}}, {{300, 250}}}, 2,
         [](int32_t, const Punkte &p) {
             EXPECT_EQ(p, (Punkte{{100, 100}, {400, 100}, {400, 300}, {100, 300},
                                  {200, 150}, {300, 150}, {300, 250}, {200, 250}}));
         }},
        {"Polygonförmig", "ToolButton141",
         {{{100, 100}}, {{300, 100}}, {{300, 300}}, {{350, 350}, true}, {{200, 200}}}, 3,
         [](int32_t, const Punkte &p) {
             // The outline, unclosed, then the centre.
             EXPECT_EQ(p, (Punkte{{100, 100}, {300, 100}, {300, 300}, {200, 200}}));
         }},
        {"Splineförmig", "ToolButton151",
         {{{100, 100}}, {{300, 100}}, {{300, 300}}, {{100, 300}}, {{350, 350}, true}, {{200, 200}}}, 4,
         [](int32_t, const Punkte &p) { EXPECT_EQ(p.size(), 5u); }},
        {"Kreisförmig", "ToolButton149", {{{200, 200}}, {{260, 280}}}, 5,
         [](int32_t, const Punkte &p) {
             ASSERT_EQ(p.size(), 37u);
             EXPECT_NEAR(p[0].first, 200, 1e-9); // straight below the centre
             EXPECT_NEAR(p[0].second, 300, 1e-9);
             EXPECT_NEAR(p[9].first, 300, 1e-9); // straight to its right
             EXPECT_NEAR(p[9].second, 200, 1e-9);
             EXPECT_EQ(p[36], (std::pair<double, double>{200, 200}));
         }},
        {"Radial", "ToolButton150", {{{300, 300}}, {{400, 300}}, {{320, 290}}, {{320, 320}}}, 6,
         [](int32_t, const Punkte &p) {
             ASSERT_EQ(p.size(), 72u);
             EXPECT_NEAR(p[0].second, 400, 1e-9);
             // The inner ring round point 3 with the radius of the last phase-4 preview.
             EXPECT_NEAR(p[36].first, 320, 1e-9);
             EXPECT_NEAR(p[36].second, 320, 1e-9);
         }},
        {"Mit n Ecken", "ToolButton13", {{{300, 300}}, {{400, 300}}}, 3,
         [](int32_t, const Punkte &p) {
             // Point 2, six corners, the centre; the sixth corner in the direction of point 2.
             ASSERT_EQ(p.size(), 8u);
             EXPECT_EQ(p[0], (std::pair<double, double>{400, 300}));
             EXPECT_NEAR(p[1].first, 350, 1e-4);
             EXPECT_NEAR(p[1].second, 300 - 100 * std::sin(M_PI / 3), 1e-4);
             EXPECT_NEAR(p[6].first, 400, 1e-4);
             EXPECT_NEAR(p[6].second, 300, 1e-4);
             EXPECT_EQ(p[7], (std::pair<double, double>{300, 300}));
         }},
        {"Über zwei Polygone", "ToolButton197",
         {{{100, 100}}, {{400, 100}}, {{250, 350}}, {{260, 360}, true}, {{200, 150}}, {{300, 150}},
          {{300, 250}}, {{320, 270}, true}},
         7,
         [](int32_t i, const Punkte &p) {
             // The right click that ends the second polygon adds the cursor position.
             ASSERT_EQ(p.size(), 7u);
             EXPECT_EQ(p[6], (std::pair<double, double>{320, 270}));
             uint16_t zweite = 0;
             polygonpunktzahl2(i, zweite);
             EXPECT_EQ(zweite, 3);
         }},
    };
    return f;
}

class Verlaufwerkzeuge : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // The two colours as the program holds them, shown by the gradient group's panels:
        // the state tick that a click starts repaints the panels from these.
        flaechenfarbe_vorher_ = flaechenfarbe;
        zeichenfarbe = start_;
        flaechenfarbe = ende_;
        knopf("Toolbutton164");
        ASSERT_EQ(panelfarbe("Primaerfarbe"), start_);
        ASSERT_EQ(panelfarbe("Sekundaerfarbe"), ende_);
        element<QSlider>("TrackBar3")->setRange(0, 20);
        element<QSlider>("TrackBar3")->setValue(0);
        verlaufhls = 0;
        verlaufgegenuhrzeiger = 0;
        gruppenwerkzeug_verlaeufe = 400;
    }
    void TearDown() override
    {
        verlaufhls = 0;
        verlaufgegenuhrzeiger = 0;
        flaechenfarbe = flaechenfarbe_vorher_;
        OberflaechenTest::TearDown();
    }

    int32_t panelfarbe(const char *name) const
    {
        int farbe = -1;
        element_eigenschaft(QString::fromLatin1(name), "Color", farbe);
        return farbe;
    }

    // The state tick may come between any two clicks (a click starts its timer; a busy
    // machine lets it run out): it comes after each here.
    void ausfuehren(const std::vector<Klick> &klicks)
    {
        for (const Klick &k : klicks) {
            if (k.rechts)
                rechtsklick(k.p.x(), k.p.y());
            else
                klick(k.p.x(), k.p.y());
            fenster->Timer6Timer();
        }
    }

    int32_t flaechenfarbe_vorher_ = 0;
};

class JederVerlauf : public Verlaufwerkzeuge, public ::testing::WithParamInterface<size_t> {};

} // namespace

TEST_P(JederVerlauf, ErzeugtZeichnetUndEinUndoNimmtWeg)
{
    const Fall &f = faelle()[GetParam()];
    SCOPED_TRACE(f.name);
    aktiveebene = 2;
    aktiveunterebene = 3;
    knopf(f.knopf);
    ausfuehren(f.klicks);
    const std::vector<int32_t> neu = lebende();
    ASSERT_EQ(neu.size(), 1u);
    const int32_t i = neu[0];
    EXPECT_EQ(objektart(i), art_verlauf);
    uint8_t wert = 0, hls = 9, gegen = 9, e = 0, u = 0, t = 9;
    verlaufsoptionen(i, wert, hls, gegen);
    EXPECT_EQ(wert, f.art);
    EXPECT_EQ(hls, 0);
    int32_t a = 0, b = 0;
    verlaufsfarben(i, a, b);
    EXPECT_EQ(a, start_);
    EXPECT_EQ(b, ende_);
    ebene(i, e);
    unterebene(i, u);
    transparenz(i, t);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(u, 3);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(aktuelle_phase(), 1);
    f.pruefen(i, punkte(i));
    // Drawn at once: the surface shows colours of the run.
    const QImage bild = bildschirm();
    int farbig = 0;
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = 0; x < bild.width(); x += 3) {
            const QRgb p = bild.pixel(x, y);
            farbig += qRed(p) > 100 && qGreen(p) < 60;
        }
    if (f.sichtbar)
        EXPECT_GT(farbig, 0);

    rueckgaengig();
    fenster->Figurzeichnen();
    EXPECT_TRUE(lebende().empty());
}

// Moving away and back leaves the same picture; a cancel leaves the surface as it was.
TEST_P(JederVerlauf, GummibandLoeschtSichGenau)
{
    const Fall &f = faelle()[GetParam()];
    SCOPED_TRACE(f.name);
    knopf(f.knopf);
    const QImage vorher = bildschirm();
    ausfuehren(std::vector<Klick>(f.klicks.begin(), f.klicks.end() - 1));
    const QPoint a = f.klicks.back().p;
    bewegen(a.x(), a.y());
    const QImage dort = bildschirm();
    bewegen(a.x() + 37, a.y() + 23);
    EXPECT_NE(bildschirm(), dort);
    bewegen(a.x(), a.y());
    EXPECT_EQ(bildschirm(), dort);
    // Cancelling (as a tool switch does) takes the rubber band away and makes nothing.
    TFenster::funktionsabbruch();
    if (werkzeugcode == 407 && aktuelle_phase() == 1) {
        // 407 ends its outlines on an abort: the gradient is made, undo it.
        rueckgaengig();
    }
    while (aktuelle_phase() != 1)
        TFenster::funktionsabbruch();
    if (!lebende().empty())
        rueckgaengig();
    fenster->Figurzeichnen();
    EXPECT_TRUE(lebende().empty());
    EXPECT_EQ(bildschirm(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Werkzeuge, JederVerlauf, ::testing::Range(size_t(0), faelle().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             std::string n;
                             for (const char c : std::string(faelle()[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     n += c;
                             return n;
                         });

TEST_F(Verlaufwerkzeuge, OptionenUndTransparenz)
{
    struct Fall {
        uint8_t hls, gegen;
        int regler;
        uint8_t byte, transparenz;
    };
    for (const Fall f : {Fall{0, 0, 0, 5, 0}, Fall{0, 1, 1, 5, 243}, Fall{1, 0, 2, 55, 230},
                         Fall{1, 1, 10, 155, 128}, Fall{1, 1, 20, 155, 1}}) {
        SCOPED_TRACE(int(f.byte) * 100 + f.regler);
        leeren();
        verlaufhls = f.hls;
        verlaufgegenuhrzeiger = f.gegen;
        element<QSlider>("TrackBar3")->setValue(f.regler);
        knopf("ToolButton149");
        klick(200, 200);
        klick(260, 200);
        ASSERT_EQ(lebende().size(), 1u);
        const int32_t i = lebende()[0];
        EXPECT_EQ(polygonliste[datensatznummern[size_t(i)]]->verlaufsart, f.byte);
        uint8_t t = 9;
        transparenz(i, t);
        EXPECT_EQ(t, f.transparenz);
    }
}

TEST_F(Verlaufwerkzeuge, ZweiterRechtsklickBrichtAb)
{
    knopf("ToolButton141");
    klick(100, 100);
    klick(300, 100);
    klick(300, 300);
    rechtsklick(350, 350);
    EXPECT_EQ(aktuelle_phase(), 3);
    rechtsklick(200, 200);
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(punktanzahl, 0);
    EXPECT_TRUE(lebende().empty());
    // An outline ended after its first point still gives a gradient.
    klick(100, 100);
    rechtsklick(150, 150);
    klick(200, 200);
    ASSERT_EQ(lebende().size(), 1u);
    EXPECT_EQ(punkte(lebende()[0]), (Punkte{{100, 100}, {200, 200}}));
}

TEST_F(Verlaufwerkzeuge, KnoepfeUndGruppe)
{
    knopf("Toolbutton164");
    EXPECT_EQ(werkzeugcode, 400);
    EXPECT_TRUE(element("Verlaufpanel")->isVisibleTo(fenster.get()));
    knopf("ToolButton13");
    EXPECT_EQ(werkzeugcode, 406);
    EXPECT_TRUE(element("Eckenpanel3")->isVisibleTo(fenster.get()));
    knopf("ToolButton150");
    EXPECT_FALSE(element("Eckenpanel3")->isVisibleTo(fenster.get()));
    EXPECT_EQ(gruppenwerkzeug_verlaeufe, 405);
    knopf("Toolbutton161");
    knopf("Toolbutton164");
    EXPECT_EQ(werkzeugcode, 405);
    for (const char *name : {"Toolbutton164", "ToolButton86", "ToolButton117", "ToolButton141", "ToolButton151",
                             "ToolButton149", "ToolButton150", "ToolButton13", "ToolButton197"})
        EXPECT_FALSE(element<QAbstractButton>(name)->icon().isNull()) << name;
}
