// The filled-area tools driven on the real drawing surface: each button and its clicks make
// one closed, filled element in the area colour with the attributes of the area panel, drawn
// at once and taken away by one undo; the rubber bands leave no trace.
#include "oberflaechentest.h"

#include "kernel/eingabepunkte.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "palettes/katalog.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "tools/figurwerkzeuge.h"
#include "tools/flaechenwerkzeuge.h"

#include <QComboBox>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <map>

namespace {

// The area colour is what objektfarbe returns for a new area element, and the drawing colour is
// what fuellfarbe returns for it; the main test checks both that way round.
constexpr int32_t fuellfarbe_ = 0x00C800;  // the area colour
constexpr int32_t randfarbe_ = 0x0000C8;   // the drawing colour: the outline

// How a case ends its figure: keins lets the last click finish it, rechts right-clicks 40 px right
// of and below the last click, esc moves 50 px right and 10 px down and then presses Esc.
enum TEnde { keins, rechts, esc };

// One tool run: the button, its clicks, how it ends, the one element kind it must leave and an
// optional check of that element by its number.
struct Fall {
    const char *name;
    const char *knopf;
    std::vector<QPoint> klicks;
    TEnde ende;
    TObjektart art;
    std::function<void(int32_t)> pruefen;
    // Defaults to empty, so only cases that must set a panel option before clicking list it;
    // ausfuehren and the rubber-band test run it after the tool button.
    std::function<void()> vorher = {};
};

// Copies the vertex list out of punktlistex/punktlistey, which polygonpunkte fills along with the
// count n, so a later read cannot overwrite the points being compared.
std::vector<std::pair<double, double>> punkte(int32_t i)
{
    uint16_t n = 0;
    polygonpunkte(i, n);
    std::vector<std::pair<double, double>> p;
    for (uint16_t k = 0; k < n; ++k)
        p.push_back({punktlistex[k], punktlistey[k]});
    return p;
}

struct Bogen {
    double mx, my, rx, ry;
    float start, ende, drehung;
};

// Reads the arc values into one struct so a case can compare single fields with the clicked
// geometry.
Bogen bogen_von(int32_t i)
{
    Bogen b{};
    bogendaten(i, b.mx, b.my, b.rx, b.ry, b.start, b.ende, b.drehung);
    return b;
}

// Built once on the first call and kept as a function-local static; the suite instantiation also
// reads it for the index range and the test names, so a case's position in this list is its
// parameter value.
const std::vector<Fall> &faelle()
{
    static const std::vector<Fall> f = {
        {"Polygon", "ToolButton62", {{100, 100}, {300, 120}, {200, 300}}, rechts, art_polygon,
         [](int32_t i) {
             // Three vertices (the cursor of the right click is not one), closed by the store.
             const auto p = punkte(i);
             // Three clicks plus the closing copy of the first vertex give 4 stored points.
             ASSERT_EQ(p.size(), 4u);
             EXPECT_EQ(p[2], (std::pair<double, double>{200, 300}));
             EXPECT_EQ(p[3], p[0]);
         }},
        {"Rechteck", "ToolButton63", {{10, 10}, {50, 30}}, keins, art_polygon,
         [](int32_t i) {
             // The corners run from point 1 along x to (50,10), down to point 2, back along x and
             // close on (10,10).
             EXPECT_EQ(punkte(i), (std::vector<std::pair<double, double>>{
                                      {10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 10}}));
         }},
        {"Vieleck über den Innenkreis", "ToolButton112", {{300, 300}, {310, 300}}, keins, art_polygon,
         [](int32_t i) {
             const auto p = punkte(i);
             // Six corners plus the closing point; an inner radius of 10 puts every corner at 10 /
             // cos 30° ≈ 11.547 from the centre.
             ASSERT_EQ(p.size(), 7u);
             for (const auto &[x, y] : p)
                 EXPECT_NEAR(std::hypot(x - 300, y - 300), 10 / std::cos(M_PI / 6), 1e-4);
             // The first corner 30° from the direction of point 2.
             EXPECT_NEAR(std::atan2(300 - p[0].second, p[0].first - 300) * 180 / M_PI, 30, 1e-3);
         },
         [] { Fenster->findChild<QAbstractButton *>(QStringLiteral("CheckBox29"))->setChecked(true); }},
        {"Vollkreis", "ToolButton64", {{200, 200}, {260, 280}}, keins, art_bogen,
         [](int32_t i) {
             const Bogen b = bogen_von(i);
             // The radius is the distance of click 2: hypot(60, 80) = 100.
             EXPECT_DOUBLE_EQ(b.rx, 100);
             EXPECT_FLOAT_EQ(b.ende - b.start, 360);
         }},
        {"Ellipse", "ToolButton68", {{200, 200}, {300, 250}}, keins, art_bogen,
         [](int32_t i) {
             const Bogen b = bogen_von(i);
             EXPECT_DOUBLE_EQ(b.rx, 100);
             EXPECT_DOUBLE_EQ(b.ry, 50);
         }},
        {"Kreis durch drei Punkte", "ToolButton66", {{100, 200}, {200, 100}, {300, 200}}, keins, art_bogen,
         [](int32_t i) {
             const Bogen b = bogen_von(i);
             // The points (100,200), (200,100) and (300,200) lie on the circle of radius 100 round
             // (200,200).
             EXPECT_NEAR(b.mx, 200, 1e-6);
             EXPECT_NEAR(b.my, 200, 1e-6);
             EXPECT_NEAR(b.rx, 100, 1e-6);
         }},
        {"Bogen", "ToolButton65", {{200, 200}, {300, 200}, {200, 100}, {100, 200}}, keins, art_bogen,
         [](int32_t i) {
             const Bogen b = bogen_von(i);
             EXPECT_DOUBLE_EQ(b.rx, 100);
             // Angles count with y upwards, so (200,100) above the centre is 90° and (100,200) to
             // the left of it is 180°.
             EXPECT_FLOAT_EQ(b.start, 90);
             EXPECT_FLOAT_EQ(b.ende, 180);
         }},
        {"Ellipsenbogen", "ToolButton79", {{200, 200}, {300, 250}, {300, 200}, {200, 100}}, keins, art_bogen,
         [](int32_t i) {
             const Bogen b = bogen_von(i);
             EXPECT_DOUBLE_EQ(b.rx, 100);
             EXPECT_DOUBLE_EQ(b.ry, 50);
             // Click 2 gives the radii 100 and 50; (300,200) right of the centre is 0°, and
             // (200,100) above it is 90°.
             EXPECT_FLOAT_EQ(b.start, 0);
             EXPECT_FLOAT_EQ(b.ende, 90);
         }},
        {"Bogen durch drei Punkte", "ToolButton67", {{100, 200}, {200, 100}, {300, 200}}, keins, art_bogen,
         [](int32_t i) {
             const Bogen b = bogen_von(i);
             EXPECT_NEAR(b.rx, 100, 1e-6);
             EXPECT_NEAR(b.ende - b.start, 180, 1e-3);
         }},
        {"Kreissegment durch drei Punkte", "ToolButton114", {{100, 200}, {300, 200}, {200, 100}}, keins,
         art_polygon,
         [](int32_t i) {
             // The upper half circle in 1° steps, closed along the chord.
             const auto p = punkte(i);
             // 183 points: p[0] at 0° on (300,200), p[90] at the top (200,100), then the far end
             // of the chord at x 100, and p[182] closing on p[0].
             ASSERT_EQ(p.size(), 183u);
             EXPECT_NEAR(p[0].first, 300, 1e-6);
             EXPECT_NEAR(p[90].second, 100, 1e-6);
             EXPECT_NEAR(p[181].first, 100, 1e-6);
             EXPECT_EQ(p[182], p[0]);
         }},
        {"Ring", "ToolButton113", {{200, 200}, {237, 216}, {211, 216}}, keins, art_polygon,
         [](int32_t i) {
             // Outer radius as clicked (40.31), inner one in whole pixels (19.4 → 19).
             const auto p = punkte(i);
             // 723 = 2 × 361 + 1: a closed outer and a closed inner circle in 1° steps plus the
             // closing point; hypot(11, 16) ≈ 19.42 is cut to 19 for the inner one.
             ASSERT_EQ(p.size(), 723u);
             EXPECT_NEAR(p[0].second - 200, std::hypot(37, 16), 1e-9); // the seam below the centre
             EXPECT_NEAR(p[361].second - 200, 19, 1e-9);
             EXPECT_EQ(p[722], p[0]);
         }},
        {"Ringsegment", "ToolButton115", {{200, 200}, {300, 200}, {298, 183}, {294, 166}}, keins, art_polygon,
         [](int32_t i) {
             // From about 10° to 20°: 11 outer points, the end again, 10 inner ones, the start
             // on the inner arc, the closing point.
             EXPECT_EQ(punkte(i).size(), 24u);
         }},
        {"Bézierkurve", "ToolButton126", {{100, 300}, {400, 300}, {150, 150}, {350, 120}}, keins, art_bezier,
         [](int32_t i) {
             double p[8] = {};
             // The clicks give the end points first and the two control points after them; the
             // element stores start, control 1, control 2, end.
             bezierpunkte(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
             const double erwartet[8] = {100, 300, 150, 150, 350, 120, 400, 300};
             for (int k = 0; k < 8; ++k)
                 EXPECT_DOUBLE_EQ(p[k], erwartet[k]) << k;
         }},
        {"Spline über Steuerungspunkte", "ToolButton127", {{100, 100}, {200, 150}, {300, 100}}, rechts,
         art_spline,
         [](int32_t i) {
             uint16_t n = 0;
             polygonpunkte(i, n);
             // Three clicks plus the cursor point of the right click, which lies 40 px away, make
             // 4; KettenGrenzfaelle shows that a right click on the last point adds none.
             EXPECT_EQ(n, 4);
             uint8_t art = 9;
             splineart(i, art);
             EXPECT_EQ(art, 0);
         }},
        {"Spline durch Punkte mit Esc", "ToolButton191", {{100, 100}, {200, 150}}, esc, art_spline,
         [](int32_t i) {
             uint8_t art = 9;
             splineart(i, art);
             EXPECT_EQ(art, 1);
         }},
    };
    return f;
}

// Every test here starts with plain fill: fill mode 1, box entry 0, slider 10 of 0–20, and the
// background and inner-circle check boxes off.
class Flaechenwerkzeuge : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        zeichenfarbe = randfarbe_;
        flaechenfarbe = fuellfarbe_;
        flaechenfuellart = 1;
        auto *modus = element<QComboBox>("ComboBox1");
        ASSERT_NE(modus, nullptr);
        // The fill-mode box as the area panel fills it.
        modus->clear();
        modus->addItems({"einfarbig gefüllt", "mit Schraffur", "mit Textur", "transparent"});
        modus->setCurrentIndex(0);
        element<QSlider>("TrackBar1")->setRange(0, 20);
        element<QSlider>("TrackBar1")->setValue(10);
        element<QAbstractButton>("CheckBox27")->setChecked(false);
        element<QAbstractButton>("CheckBox29")->setChecked(false);
        // Makes the area group button open tool 9 first, the tool KnoepfeUndGruppe expects from
        // Toolbutton163.
        gruppenwerkzeug_flaechen = 9;
    }
    void TearDown() override
    {
        // Clears the texture lists and counts TexturAusDerListe fills, so no later test starts
        // with its textures.
        flaechenfuellart = 1;
        texturbilder.clear();
        zeichnungstexturen.clear();
        bildtexturnamen.clear();
        zeichnungstexturanzahl = 0;
        OberflaechenTest::TearDown();
    }

    // A live line in the drawing colour, in its own undo step.
    void linie(double x1, double y1, double x2, double y2)
    {
        // The step is opened before the line is made and the line is marked with the current
        // undostufe, so one undo later takes only what the tool made after it.
        undoschritt_beginnen();
        linie_anlegen(randfarbe_, x1, y1, x2, y2);
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
    }

    void ausfuehren(const Fall &f)
    {
        // The panel options in vorher are set after the button, because pressing the button can
        // reset the panel.
        knopf(f.knopf);
        if (f.vorher)
            f.vorher();
        for (const QPoint &p : f.klicks)
            klick(p.x(), p.y());
        if (f.ende == rechts) {
            rechtsklick(f.klicks.back().x() + 40, f.klicks.back().y() + 40);
        } else if (f.ende == esc) {
            bewegen(f.klicks.back().x() + 50, f.klicks.back().y() + 10);
            taste(Qt::Key_Escape);
        }
    }
};

class JedesWerkzeug : public Flaechenwerkzeuge, public ::testing::WithParamInterface<size_t> {};

} // namespace

TEST_P(JedesWerkzeug, ErzeugtGefuelltZeichnetUndEinUndoNimmtWeg)
{
    const Fall &f = faelle()[GetParam()];
    SCOPED_TRACE(f.name);
    aktiveebene = 2;
    aktiveunterebene = 3;
    linienstil = 3;
    zeichenstift = 5;
    ausfuehren(f);
    const std::vector<int32_t> neu = lebende();
    ASSERT_EQ(neu.size(), 1u);
    const int32_t i = neu[0];
    EXPECT_EQ(objektart(i), f.art);
    int32_t c = 0, rand_ = 0;
    objektfarbe(i, c);
    // Read into rand_ because, as checked below, this value is the outline (drawing) colour.
    fuellfarbe(i, rand_);
    int16_t stil = 0;
    objektlinienstil(i, stil);
    uint8_t s = 0, e = 0, u = 0, r = 9, t = 9;
    stift(i, s);
    ebene(i, e);
    unterebene(i, u);
    rand(i, r);
    transparenz(i, t);
    EXPECT_EQ(c, fuellfarbe_);
    EXPECT_EQ(rand_, randfarbe_);
    // The area element keeps the current style as its negative (3 gives -3), while the global
    // linienstil stays 3.
    EXPECT_EQ(stil, -3);
    EXPECT_EQ(linienstil, 3) << "the current style is left as it was";
    EXPECT_EQ(s, 5);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(u, 3);
    // Plain fill with the check boxes off gives no outline flag and no transparency.
    EXPECT_EQ(r, 0);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(aktuelle_phase(), 1);
    // Filled in the area colour on the surface.
    EXPECT_GT(pixel_mit_farbe(bildschirm(), fuellfarbe_), 20);
    if (f.pruefen)
        f.pruefen(i);

    // Figurzeichnen repaints after the undo, so the zero-pixel check sees the redrawn surface and
    // not stale pixels.
    rueckgaengig();
    fenster->Figurzeichnen();
    EXPECT_TRUE(lebende().empty());
    EXPECT_EQ(pixel_mit_farbe(bildschirm(), fuellfarbe_), 0);
}

// Moving away and back leaves the same picture; Esc leaves the surface as before the first
// click.
TEST_P(JedesWerkzeug, GummibandLoeschtSichGenau)
{
    const Fall &f = faelle()[GetParam()];
    SCOPED_TRACE(f.name);
    knopf(f.knopf);
    if (f.vorher)
        f.vorher();
    const QImage vorher = bildschirm();
    for (size_t k = 0; k + 1 < f.klicks.size(); ++k)
        klick(f.klicks[k].x(), f.klicks[k].y());
    const QPoint a = f.klicks.back();
    bewegen(a.x(), a.y());
    const QImage dort = bildschirm();
    bewegen(a.x() + 37, a.y() + 23);
    EXPECT_NE(bildschirm(), dort);
    bewegen(a.x(), a.y());
    EXPECT_EQ(bildschirm(), dort);
    // Code 35 is the spline through points (ToolButton191, see KnoepfeUndGruppe), where Esc
    // completes the figure, so the empty-drawing check would not hold for it.
    if (werkzeugcode == 35)
        return; // Esc finishes a spline
    taste(Qt::Key_Escape);
    EXPECT_TRUE(lebende().empty());
    EXPECT_EQ(bildschirm(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Werkzeuge, JedesWerkzeug, ::testing::Range(size_t(0), faelle().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             // Keeps only ASCII letters and digits, because gtest accepts no other
                             // characters in parameter names; the bytes of a non-ASCII letter such
                             // as é are dropped as well.
                             std::string n;
                             for (const char c : std::string(faelle()[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     n += c;
                             return n;
                         });

TEST_F(Flaechenwerkzeuge, FuellmodiGebenRandSchraffurUndTransparenz)
{
    QTemporaryDir ordner;
    // The three hatch globals are saved here and written back at the end of the test; only the
    // path and the identity number are changed before the loop.
    const std::array<QString, 3> alt{schraffurpfad, zeichnungsschraffurverzeichnis, schraffurkennzahl};
    schraffurpfad = ordner.path() + QStringLiteral("/");
    // Saved hatches are loaded by name, "()" and this number, which gives the "Ziegel()12345678"
    // the table expects.
    schraffurkennzahl = QStringLiteral("12345678");
    TRWSchraffur s;
    s.zuruecksetzen(QStringLiteral("Ziegel"));
    s.muster[0].linien[0].aktiv = 1;
    ASSERT_TRUE(s.speichern());
    const TRWSchraffur vorher = dialogschraffur;
    // The hatch rotation the area takes: 30 in both hatch rows of the table.
    element<QSpinBox>("SpinEdit4")->setValue(30);
    struct Modus {
        uint8_t fuellart;
        int box;
        int regler;
        bool gewaehlt; // a hatch is chosen in the hatch dialog
        const char *schraffur;
        float drehung;
        uint8_t rand, transparenz;
    };
    // Each row sets fill mode, box entry and slider and expects hatch name, rotation, outline flag
    // and transparency: mode 4 and mode 2 set the outline flag, box 1 gives the loaded hatch
    // unless none was chosen, box 3 turns the slider value into transparency (0 → 0, 10 → 128, 1 →
    // 243).
    for (const Modus m : {Modus{1, 0, 10, true, "", 0, 0, 0}, Modus{4, 0, 10, true, "", 0, 1, 0},
                          Modus{3, 1, 10, true, "Ziegel()12345678", 30, 0, 0},
                          Modus{2, 1, 10, true, "Ziegel()12345678", 30, 1, 0},
                          Modus{3, 1, 10, false, "", 0, 0, 0}, // nothing chosen: plain fill
                          Modus{1, 3, 0, true, "", 0, 0, 0}, Modus{1, 3, 10, true, "", 0, 0, 128},
                          Modus{4, 3, 20, true, "", 0, 1, 1}, Modus{1, 3, 1, true, "", 0, 0, 243}}) {
        // Trace key, e.g. mode 4, box 3, slider 20 → 400 + 30 + 20 = 450.
        SCOPED_TRACE(int(m.fuellart) * 100 + m.box * 10 + m.regler);
        leeren();
        // Reset on every row so a row without a chosen hatch really finds none; leeren above
        // empties the drawing so one live element remains.
        dialogschraffur = TRWSchraffur();
        if (m.gewaehlt)
            ASSERT_TRUE(aktuelleschraffur()->laden(QStringLiteral("Ziegel()12345678")));
        flaechenfuellart = m.fuellart;
        element<QComboBox>("ComboBox1")->setCurrentIndex(m.box);
        element<QSlider>("TrackBar1")->setValue(m.regler);
        knopf("ToolButton63");
        klick(100, 100);
        klick(300, 200);
        ASSERT_EQ(lebende().size(), 1u);
        const int32_t i = lebende()[0];
        QString name;
        float drehung = -1;
        uint8_t r = 9, t = 9;
        schraffurname(i, name);
        schraffurdrehung(i, drehung);
        rand(i, r);
        transparenz(i, t);
        EXPECT_EQ(name, QString::fromLatin1(m.schraffur));
        if (*m.schraffur)
            EXPECT_FLOAT_EQ(drehung, m.drehung);
        EXPECT_EQ(r, m.rand);
        EXPECT_EQ(t, m.transparenz);
    }
    dialogschraffur = vorher;
    schraffurpfad = alt[0];
    zeichnungsschraffurverzeichnis = alt[1];
    schraffurkennzahl = alt[2];
}

TEST_F(Flaechenwerkzeuge, TexturAusDerListe)
{
    auto *liste = element<QListWidget>("texturListBox");
    ASSERT_NE(liste, nullptr);
    liste->clear();
    liste->addItems({"/texturen/stein.png", "/texturen/holz.jpg"});
    QImage stein(8, 8, QImage::Format_RGB32), holz(6, 4, QImage::Format_RGB32);
    stein.fill(Qt::gray);
    holz.fill(Qt::darkYellow);
    // Parallel to the list rows: row 0 is the grey stone image, row 1 the wood one.
    texturbilder = {stein, holz};
    // The drawing already holds HOLZ.BMP: holz.jpg takes it (names compared without their
    // last four characters).
    bildtexturnamen = {QStringLiteral("HOLZ.BMP")};
    zeichnungstexturen = {holz};
    zeichnungstexturanzahl = 1;
    texturfaktor = 150;
    texturdrehung = -90;
    flaechenfuellart = 5;
    liste->setCurrentRow(1);
    knopf("ToolButton63");
    klick(100, 100);
    klick(300, 200);
    liste->setCurrentRow(0);
    klick(400, 100);
    klick(500, 200);
    const auto neu = lebende();
    ASSERT_EQ(neu.size(), 2u);
    int16_t nummer = 0, drehung = 0;
    uint8_t groesse = 0;
    textur(neu[0], nummer, groesse, drehung);
    // The wood rectangle reuses the drawing's texture 1 and takes the current factor 150 and
    // rotation -90.
    EXPECT_EQ(nummer, 1);
    EXPECT_EQ(groesse, 150);
    EXPECT_EQ(drehung, -90);
    textur(neu[1], nummer, groesse, drehung);
    // Stone is new, so it is appended as texture 2 under its upper-case file name.
    EXPECT_EQ(nummer, 2);
    EXPECT_EQ(bildtexturnamen, (QStringList{"HOLZ.BMP", "STEIN.PNG"}));
    EXPECT_EQ(zeichnungstexturanzahl, 2);
    EXPECT_EQ(zeichnungstexturen.size(), 2);
    // Nothing chosen: no texture. Another fill mode: the texture goes.
    liste->setCurrentRow(-1);
    // With no row selected texturzuweisen clears the texture; with fill mode 1 it clears it even
    // when a row is selected.
    texturzuweisen(neu[1]);
    textur(neu[1], nummer, groesse, drehung);
    EXPECT_EQ(nummer, 0);
    liste->setCurrentRow(0);
    flaechenfuellart = 1;
    texturzuweisen(neu[0]);
    textur(neu[0], nummer, groesse, drehung);
    EXPECT_EQ(nummer, 0);
}

TEST_F(Flaechenwerkzeuge, HintergrundMachtElementEins)
{
    linie(50, 50, 400, 50);
    linie(50, 60, 400, 60);
    element<QAbstractButton>("CheckBox27")->setChecked(true);
    knopf("ToolButton63");
    klick(100, 40);
    klick(300, 200);
    // With the background box on, the new area becomes element 1 and the two older lines move to 2
    // and 3; (250,50) lies on the first line inside the rectangle, (250,100) on the area alone.
    ASSERT_EQ(objektanzahl, 3);
    EXPECT_EQ(objektart(1), art_polygon);
    EXPECT_EQ(objektart(2), art_linie);
    EXPECT_EQ(objektart(3), art_linie);
    // The line lies on top of the area, drawn after it.
    EXPECT_EQ(bildschirm().pixel(250, 50) & 0xFFFFFF, farbe_zu_qrgb(randfarbe_) & 0xFFFFFF);
    EXPECT_EQ(bildschirm().pixel(250, 100) & 0xFFFFFF, farbe_zu_qrgb(fuellfarbe_) & 0xFFFFFF);
    // The lines have their own undo steps, so one undo removes only the area and leaves both lines
    // live.
    rueckgaengig();
    EXPECT_EQ(lebende().size(), 2u);
    EXPECT_EQ(objektart(lebende()[0]), art_linie);
}

TEST_F(Flaechenwerkzeuge, KettenGrenzfaelle)
{
    // A polygon ended after two clicks makes nothing; a click on the last vertex adds none.
    knopf("ToolButton62");
    klick(100, 100);
    klick(200, 100);
    // Two vertices make no area, and the tool waits for a new chain, so the next clicks start
    // afresh.
    rechtsklick(250, 250);
    EXPECT_TRUE(lebende().empty());
    klick(100, 100);
    klick(200, 100);
    klick(200, 100);
    EXPECT_EQ(punktanzahl, 2);
    klick(200, 200);
    rechtsklick(250, 250);
    ASSERT_EQ(lebende().size(), 1u);
    EXPECT_EQ(punkte(lebende()[0]).size(), 4u);
    // A spline ended by a right click without moving gets no doubled last point.
    leeren();
    knopf("ToolButton127");
    klick(100, 100);
    klick(200, 150);
    klick(300, 100);
    // The right click falls on the current mouse position, the last vertex, so no cursor point is
    // added and the spline keeps 3 points.
    QTest::mousePress(flaeche, Qt::RightButton, {}, maus);
    QTest::mouseRelease(flaeche, Qt::RightButton, {}, maus);
    ASSERT_EQ(lebende().size(), 1u);
    uint16_t n = 0;
    polygonpunkte(lebende()[0], n);
    EXPECT_EQ(n, 3);
    // A tool switch drops an open polygon.
    leeren();
    knopf("ToolButton62");
    klick(100, 100);
    klick(200, 100);
    klick(200, 200);
    knopf("ToolButton63");
    EXPECT_TRUE(lebende().empty());
}

TEST_F(Flaechenwerkzeuge, KeineEllipseOhneRadius)
{
    knopf("ToolButton68");
    klick(200, 200);
    klick(300, 200); // point 2 on the row of point 1: radius y 0
    EXPECT_TRUE(lebende().empty());
    // objektanzahl 0 shows that no element was made and then removed; the run made none at all.
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_EQ(aktuelle_phase(), 1);
}

TEST_F(Flaechenwerkzeuge, KnoepfeUndGruppe)
{
    // The group button is spelt with a lower-case b, unlike the single tool buttons.
    knopf("Toolbutton163");
    EXPECT_EQ(werkzeugcode, 9);
    EXPECT_TRUE(element("Flaechen1panel")->isVisibleTo(fenster.get()));
    knopf("ToolButton112");
    EXPECT_EQ(werkzeugcode, 37);
    EXPECT_TRUE(element("Eckenpanel2")->isVisibleTo(fenster.get()));
    EXPECT_TRUE(element("CheckBox29")->isVisibleTo(fenster.get()));
    knopf("ToolButton113");
    EXPECT_FALSE(element("Eckenpanel2")->isVisibleTo(fenster.get()));
    EXPECT_TRUE(element("CheckBox29")->isVisibleTo(fenster.get())) << "the ring leaves the check box";
    knopf("ToolButton191");
    EXPECT_EQ(werkzeugcode, 35);
    EXPECT_EQ(aktuellesplineart, 1);
    EXPECT_FALSE(element("CheckBox29")->isVisibleTo(fenster.get()));
    // Picking a tool inside the group stores its code, so switching to group 161 and back reopens
    // tool 35.
    EXPECT_EQ(gruppenwerkzeug_flaechen, 35);
    // The group remembers the tool.
    knopf("Toolbutton161");
    knopf("Toolbutton163");
    EXPECT_EQ(werkzeugcode, 35);
    // The texture fill mode shows the texture panel.
    element<QComboBox>("ComboBox1")->setCurrentIndex(2);
    knopf("Toolbutton161");
    knopf("Toolbutton163");
    EXPECT_TRUE(element("Texturpanel")->isVisibleTo(fenster.get()));
    // Every button shows its icon.
    for (const char *name : {"Toolbutton163", "ToolButton62", "ToolButton63", "ToolButton112", "ToolButton64",
                             "ToolButton66", "ToolButton65", "ToolButton67", "ToolButton114", "ToolButton68",
                             "ToolButton79", "ToolButton113", "ToolButton115", "ToolButton126",
                             "ToolButton127", "ToolButton191"})
        EXPECT_FALSE(element<QAbstractButton>(name)->icon().isNull()) << name;
}
