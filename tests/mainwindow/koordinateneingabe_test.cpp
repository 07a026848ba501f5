// Typed points act like clicks: the coordinate panel opened from its tool button, values typed
// into its edits, OK; absolute, relative and polar, in a turned coordinate system and in other
// units and scales. Also the panel's layout per tool and phase, its limits and focus walk.
#include "oberflaechentest.h"

#include "kernel/eingabepunkte.h"
#include "kernel/objektzugriff.h"
#include "tools/figurwerkzeuge.h"

#include <QCheckBox>
#include <QGroupBox>

#include <cmath>

namespace {

// Fixture for the coordinate panel. Every test starts with the coordinate origin at drawing point
// (100, 500), so expected positions are the origin plus the typed values, with y taken downwards.
// For example, a typed (10, 20) lands at (110, 480).
class Koordinateneingabe : public OberflaechenTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the origin set below overrides whatever it left behind.
        OberflaechenTest::SetUp();
        koordinatenursprungx = 100;
        koordinatenursprungy = 500;
    }
    // Opens the panel the way a user does, through its tool button. The button toggles the panel,
    // so calling this while the panel is already open would close it again.
    void panel_oeffnen()
    {
        knopf("ToolButton83");
        ASSERT_TRUE(element("Koordinateneingabe")->isVisible());
    }
    // Clicks only when the state differs, so the box ends in the wanted state whatever it was
    // before. Using click rather than setChecked goes through the same signal path as a user's
    // click.
    void ankreuzen(const char *name, bool an)
    {
        auto *b = element<QCheckBox>(name);
        ASSERT_NE(b, nullptr) << name;
        if (b->isChecked() != an)
            b->click();
    }
    // Types one point's two values and confirms them with Button2, the panel's OK button.
    void punkt(const char *x, const char *y, const QString &a, const QString &b)
    {
        tippen(x, a);
        tippen(y, b);
        knopf("Button2");
    }
    // Reads back what the panel wrote into an edit, which is how the tests see a clamped value.
    QString text(const char *name) { return element<QLineEdit>(name)->text(); }
};

// The two endpoints of one line, as linienpunkte reports them.
struct Linie {
    double x1, y1, x2, y2;
};

// Expects exactly one live object. On an empty list it returns the zero-filled Linie, so the
// coordinate checks fail instead of reading past the vector.
Linie einzige_linie(const std::vector<int32_t> &v)
{
    Linie l{};
    EXPECT_EQ(v.size(), 1u);
    if (!v.empty())
        linienpunkte(v[0], l.x1, l.y1, l.x2, l.y2);
    return l;
}

// One typed case. drehung is the coordinate system angle in degrees, massstab the drawing scale
// and faktor the unit factor. relativ and polar are the check box states for the second point
// only. x1 to y2 are the texts typed into the edits.
struct Getippt {
    const char *name;
    float drehung;
    double massstab, faktor;
    bool relativ, polar;
    QString x1, y1, x2, y2;
    double ex1, ey1, ex2, ey2; // the line in drawing units
};

} // namespace

TEST_F(Koordinateneingabe, GetipptePunkteWirkenWieKlicks)
{
    // w is cos 45° = sin 45°, about 0.7071, used by the 45° case.
    const double w = std::sqrt(0.5);
    // Worked cases with origin (100, 500). Polar from the origin, length 50 at 90°, gives (100,
    // 450). Turned 90° relative: (10, 0) becomes (100, 490), and (100, 0) then goes 100 up to
    // (100, 390). With scale 100 and factor 0.001, a relative (1, 0.5) moves 10 right and 5 up to
    // (110, 495). "2*3" is read as 6, so y is 500 − 6 = 494.
    const Getippt faelle[] = {
        {"absolut", 0, 1, 1, false, false, "10", "20", "110", "20", 110, 480, 210, 480},
        {"relativ", 0, 1, 1, true, false, "10", "20", "100", "0", 110, 480, 210, 480},
        {"polar vom Ursprung", 0, 1, 1, false, true, "10", "20", "50", "90", 110, 480, 100, 450},
        {"polar vom letzten Punkt", 0, 1, 1, true, true, "10", "20", "50", "90", 110, 480, 110, 430},
        {"gedreht relativ", 90, 1, 1, true, false, "10", "0", "100", "0", 100, 490, 100, 390},
        {"gedreht absolut", 45, 1, 1, false, false, "0", "0", "10", "0", 100, 500, 100 + 10 * w, 500 - 10 * w},
        {"Maßstab und Meter", 0, 100, 0.001, true, false, "0", "0", "1", "0,5", 100, 500, 110, 495},
        {"Komma und Ausdruck", 0, 1, 1, true, false, "0", "0", "1,5", "2*3", 100, 500, 101.5, 494},
    };
    for (const Getippt &f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from an empty drawing and restores the origin, because the previous
        // case's angle, scale and factor are still set.
        leeren();
        koordinatenursprungx = 100;
        koordinatenursprungy = 500;
        koordinatensystemwinkel = f.drehung;
        zeichnungsmassstab = f.massstab;
        einheitenfaktor = f.faktor;
        // ToolButton119 is the line tool here: phase 2 after the first point, back to phase 1 once
        // the line exists.
        knopf("ToolButton119");
        panel_oeffnen();
        punkt("x1eingabe", "y1eingabe", f.x1, f.y1);
        EXPECT_EQ(aktuelle_phase(), 2);
        // The boxes are set only after the first point, so the first point is always absolute
        // Cartesian and only the second point follows relativ and polar.
        ankreuzen("CheckBox4", f.relativ);
        ankreuzen("CheckBox5", f.polar);
        punkt("x2eingabe", "y2eingabe", f.x2, f.y2);
        const Linie l = einzige_linie(lebende());
        EXPECT_NEAR(l.x1, f.ex1, 1e-4);
        EXPECT_NEAR(l.y1, f.ey1, 1e-4);
        EXPECT_NEAR(l.x2, f.ex2, 1e-4);
        EXPECT_NEAR(l.y2, f.ey2, 1e-4);
        EXPECT_EQ(aktuelle_phase(), 1);
        // The panel proposes the next first point, and its x edit has the keyboard.
        EXPECT_TRUE(element("x1eingabe")->hasFocus());
        // Closes the panel so that the next case's panel_oeffnen, which clicks the same button,
        // opens it again.
        knopf("ToolButton83");
    }
}

// Whatever the angle, unit factor and scale, (0, 0) must be the origin. punktx1 and punkty1 are
// converted to drawing units with pixelgroesse and the view's left and top edges before the
// comparison.
TEST_F(Koordinateneingabe, NullNullIstDerUrsprungBeiJederDrehungEinheitUndSkala)
{
    koordinatensystemwinkel = 33;
    einheitenfaktor = 0.1;
    zeichnungsmassstab = 50;
    knopf("ToolButton119");
    panel_oeffnen();
    punkt("x1eingabe", "y1eingabe", "0", "0");
    EXPECT_DOUBLE_EQ(punktx1 * pixelgroesse + ansichtlinks, 100);
    EXPECT_DOUBLE_EQ(punkty1 * pixelgroesse + ansichtoben, 500);
    EXPECT_DOUBLE_EQ(referenzpunktx, 100);
    EXPECT_DOUBLE_EQ(referenzpunkty, 500);
}

// On OK both values are held to ±10000 and the held value is written back into the edit. x then
// becomes origin 100 + 10000 = 10100.
TEST_F(Koordinateneingabe, ZuGrosseWerteWerdenBegrenztUndZurueckgeschrieben)
{
    knopf("ToolButton119");
    panel_oeffnen();
    punkt("x1eingabe", "y1eingabe", "20000", "-20000");
    EXPECT_EQ(text("x1eingabe"), QStringLiteral("10000"));
    EXPECT_EQ(text("y1eingabe"), QStringLiteral("-10000"));
    EXPECT_DOUBLE_EQ(punktx1, 10100);
}

// With the circle tool, point 2 is a radius, so its y edit is hidden inside GroupBox2. The centre
// typed as (100, 100) lands at (200, 400).
TEST_F(Koordinateneingabe, KreisMitGetipptemRadius)
{
    zeichenfarbe = 0x0000C8;
    knopf("ToolButton28");
    panel_oeffnen();
    EXPECT_FALSE(element("y2eingabe")->isVisibleTo(element("GroupBox2")));
    punkt("x1eingabe", "y1eingabe", "100", "100");
    tippen("x2eingabe", "25");
    // The rubber band shows the typed circle before OK.
    EXPECT_GT(pixel_mit_farbe(bildschirm(), 0x000000), 0);
    // After OK the circle is drawn in zeichenfarbe; the rubber band before it was checked in
    // black.
    knopf("Button2");
    const auto boegen = lebende_der_art(art_bogen);
    ASSERT_EQ(boegen.size(), 1u);
    double mx = 0, my = 0, rx = 0, ry = 0;
    float s = 0, e = 0, d = 0;
    bogendaten(boegen[0], mx, my, rx, ry, s, e, d);
    EXPECT_DOUBLE_EQ(mx, 200);
    EXPECT_DOUBLE_EQ(my, 400);
    EXPECT_DOUBLE_EQ(rx, 25);
    EXPECT_DOUBLE_EQ(ry, 25);
    EXPECT_GT(pixel_mit_farbe(bildschirm(), 0x0000C8), 0);
}

// The arc tool takes centre, then radius, then start angle in phase 3, then end angle in phase 4.
// Only the edit for the current angle is enabled.
TEST_F(Koordinateneingabe, BogenMitGetipptenWinkeln)
{
    knopf("ToolButton33");
    panel_oeffnen();
    punkt("x1eingabe", "y1eingabe", "100", "100");
    tippen("x2eingabe", "50");
    knopf("Button2");
    ASSERT_EQ(aktuelle_phase(), 3);
    EXPECT_TRUE(element("x3eingabe")->isEnabled());
    EXPECT_FALSE(element("y3eingabe")->isEnabled());
    // A start angle above 360 is held to 360.
    tippen("x3eingabe", "400");
    knopf("Button2");
    EXPECT_EQ(text("x3eingabe"), QStringLiteral("360"));
    ASSERT_EQ(aktuelle_phase(), 4);
    EXPECT_FALSE(element("x3eingabe")->isEnabled());
    EXPECT_TRUE(element("y3eingabe")->hasFocus());
    // An end angle below the start gets a turn added.
    tippen("y3eingabe", "45");
    knopf("Button2");
    const auto boegen = lebende_der_art(art_bogen);
    ASSERT_EQ(boegen.size(), 1u);
    double mx = 0, my = 0, rx = 0, ry = 0;
    float s = 0, e = 0, d = 0;
    bogendaten(boegen[0], mx, my, rx, ry, s, e, d);
    EXPECT_DOUBLE_EQ(rx, 50);
    // The start angle of 360 may be stored as any whole turn, so it is compared modulo 360.
    EXPECT_FLOAT_EQ(std::fmod(s, 360.0f), 0);
    // The end angle of 45 is below the start of 360, so it becomes 405 and the difference is 45.
    EXPECT_FLOAT_EQ(e - s, 45);
}

// With the panel open, a click on the drawing does not make a point. It stays in phase 1 and only
// sets the reference point at the click, (300, 200). klickinbearbeitung stays 1 until a typed
// point is confirmed.
TEST_F(Koordinateneingabe, KlickMitOffenemPanelWirdNurBezug)
{
    knopf("ToolButton119");
    panel_oeffnen();
    klick(300, 200);
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(klickaktiv1, 1);
    EXPECT_EQ(klickinbearbeitung, 1);
    EXPECT_DOUBLE_EQ(referenzpunktx, 300);
    EXPECT_DOUBLE_EQ(referenzpunkty, 200);
    EXPECT_TRUE(element("x1eingabe")->hasFocus());
    // The next click on the surface is ignored until the typed point is confirmed.
    klick(50, 60);
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_DOUBLE_EQ(referenzpunktx, 300);
    // Relative to the clicked reference.
    ankreuzen("CheckBox1", true);
    punkt("x1eingabe", "y1eingabe", "10", "10");
    EXPECT_EQ(aktuelle_phase(), 2);
    EXPECT_DOUBLE_EQ(punktx1, 310);
    EXPECT_DOUBLE_EQ(punkty1, 190);
    EXPECT_EQ(klickinbearbeitung, 0);
}

// For each tool, the table lists the group titles, whether groups 2 and 3 and the y2 edit are
// visible, and the caption of the first edit of point 2.
TEST_F(Koordinateneingabe, PanelNachWerkzeugUndPhase)
{
    struct Fall {
        const char *knopf;
        const char *gruppe1, *gruppe2;
        bool zweite, dritte, y2;
        const char *label19;
    };
    const Fall faelle[] = {
        {"ToolButton119", "1.) Startpunkt", "2.) Endpunkt", true, false, true, "x:"},
        {"ToolButton125", "1.) Erster Eckpunkt", "2.) Zweiter Eckpunkt", true, false, true, "x:"},
        {"ToolButton28", "1.) Mittelpunkt", "2.) Radius", true, false, false, "r:"},
        {"ToolButton33", "1.) Mittelpunkt", "2.) Radius", true, true, false, "r:"},
        {"ToolButton34", "1.) Erster Punkt", "2.) Zweiter Punkt", true, true, true, "x:"},
        {"ToolButton52", "1.) Mittelpunkt", "2.) Radius", true, false, true, "xr:"},
        {"ToolButton81", "1.) Mittelpunkt", "2.) Radien", true, true, true, "xr:"},
        {"ToolButton82", "1.) Startpunkt", "2.) Endpunkt", true, true, true, "x:"},
        {"ToolButton85", "1.) Startpunkt", "2.) Stützpunkt", true, false, true, "x:"},
        {"ToolButton48", "1.) Mittelpunkt", "2.) Zweiter Punkt", true, false, true, "x:"},
    };
    panel_oeffnen();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.knopf);
        knopf(f.knopf);
        EXPECT_EQ(element<QGroupBox>("GroupBox1")->title(), QString::fromUtf8(f.gruppe1));
        EXPECT_EQ(element<QGroupBox>("GroupBox2")->title(), QString::fromUtf8(f.gruppe2));
        EXPECT_EQ(element("GroupBox2")->isVisible(), f.zweite);
        EXPECT_EQ(element("GroupBox3")->isVisible(), f.dritte);
        EXPECT_EQ(element("y2eingabe")->isVisible(), f.y2);
        EXPECT_EQ(element<QLabel>("Label19")->text(), QString::fromLatin1(f.label19));
        // In phase 1 only point 1 can be typed into; point 2's edit is disabled and coloured
        // clBtnFace.
        EXPECT_TRUE(element("x1eingabe")->isEnabled());
        EXPECT_FALSE(element("x2eingabe")->isEnabled());
        EXPECT_EQ(element("x2eingabe")->property("Color").toInt(), int(clBtnFace));
    }
    // A tool without typed points: only "Funktion ausführen", no OK in phase 1.
    knopf("ToolButton20");
    // ToolButton20 sits between the table and ToolButton39, and its title shows the panel still
    // follows a typed-point tool at that step.
    EXPECT_EQ(element<QGroupBox>("GroupBox1")->title(), QStringLiteral("1.) Startpunkt"));
    knopf("ToolButton39");
    EXPECT_EQ(element<QGroupBox>("GroupBox1")->title(), QStringLiteral("Funktion ausführen"));
    EXPECT_FALSE(element("GroupBox2")->isVisible());
    EXPECT_FALSE(element("Button2")->isVisible());
    EXPECT_TRUE(element("Label3")->isVisible());
    // Button2 keeps its left position of 168 even while hidden.
    EXPECT_EQ(element("Button2")->property("Left").toInt(), 168);
}

TEST_F(Koordinateneingabe, RelativUndPolarBeschriftenDieAchsen)
{
    knopf("ToolButton119");
    panel_oeffnen();
    struct Fall {
        bool relativ, polar;
        const char *x, *y;
    };
    // The relative captions carry a trailing space, and they are compared exactly as written.
    for (const Fall &f : {Fall{false, false, "x:", "y:"}, Fall{true, false, "dx: ", "dy: "},
                          Fall{false, true, "D:", "Phi:"}, Fall{true, true, "d:", "phi:"}}) {
        ankreuzen("CheckBox4", f.relativ);
        ankreuzen("CheckBox5", f.polar);
        EXPECT_EQ(element<QLabel>("Label19")->text(), QString::fromLatin1(f.x));
        EXPECT_EQ(element<QLabel>("Label20")->text(), QString::fromLatin1(f.y));
    }
}

// Leaving an edit holds its value to 10000000. This is a wider limit than the ±10000 applied on
// OK.
TEST_F(Koordinateneingabe, FeldgrenzenUndFokusweg)
{
    knopf("ToolButton119");
    panel_oeffnen();
    tippen("x1eingabe", "20000000");
    // Leaving for the y edit holds the value to the field limit.
    element("y1eingabe")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text("x1eingabe"), QStringLiteral("10000000"));
    // Tab from y1 comes back to x1, never to the disabled fields of point 2.
    QTest::keyClick(element("y1eingabe"), Qt::Key_Tab);
    EXPECT_TRUE(element("x1eingabe")->hasFocus());
    // The edit with the focus is aqua, the one left behind window-coloured again.
    EXPECT_EQ(element("x1eingabe")->property("Color").toInt(), int(clAqua));
    EXPECT_EQ(element("y1eingabe")->property("Color").toInt(), int(clWindow));
}

// Return in the last edit of a point confirms it exactly as Button2 does. Two Returns give one
// line.
TEST_F(Koordinateneingabe, EnterBestaetigtWieOk)
{
    knopf("ToolButton119");
    panel_oeffnen();
    tippen("x1eingabe", "10");
    tippen("y1eingabe", "10");
    QTest::keyClick(element("y1eingabe"), Qt::Key_Return);
    EXPECT_EQ(aktuelle_phase(), 2);
    tippen("x2eingabe", "50");
    tippen("y2eingabe", "10");
    QTest::keyClick(element("y2eingabe"), Qt::Key_Return);
    EXPECT_EQ(lebende().size(), 1u);
}

// With the polygon tool (ToolButton122), confirmed vertices make no object yet. BitBtn2 ends the
// polygon and builds its lines from the vertices typed so far.
TEST_F(Koordinateneingabe, AbbrechenBeendetDenPolygonzug)
{
    knopf("ToolButton122");
    panel_oeffnen();
    punkt("x1eingabe", "y1eingabe", "0", "0");
    punkt("x2eingabe", "y2eingabe", "100", "0");
    punkt("x2eingabe", "y2eingabe", "100", "100");
    EXPECT_TRUE(lebende().empty());
    knopf("BitBtn2");
    // Three typed vertices, grouped into two lines.
    EXPECT_EQ(lebende_der_art(art_linie).size(), 2u);
    EXPECT_EQ(aktuelle_phase(), 1);
}

// The F2 handler is called directly with a null sender. Each call toggles the panel, and
// ToolButton83's check state follows it.
TEST_F(Koordinateneingabe, F2SchaltetDasPanel)
{
    auto *panel = element("Koordinateneingabe");
    EXPECT_FALSE(panel->isVisible());
    fenster->Tastatureingabanaus1Click(nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(element<QAbstractButton>("ToolButton83")->isChecked());
    fenster->Tastatureingabanaus1Click(nullptr);
    EXPECT_FALSE(panel->isVisible());
    // Closing the panel resets klickinbearbeitung, so a later click on the drawing is handled as a
    // normal point again.
    EXPECT_EQ(klickinbearbeitung, 0);
}
