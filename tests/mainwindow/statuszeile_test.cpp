// The status line while tools run on the surface: the current point in the user's coordinate
// system, cartesian or polar, and the sizes of the figure per tool and phase.
#include "oberflaechentest.h"

#include "kernel/bruchtext.h"
#include "kernel/bemassungsstil.h"
#include "platform/fspinedit.h"
#include "view/statuszeile.h"

namespace {

class Statuszeile : public OberflaechenTest {
protected:
    // The origin sits at (100,100) with two decimals; the expected values below read one pixel as
    // one millimetre with screen y turned upward, so (110,95) gives X 10, Y 5.
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        koordinatenursprungx = 100;
        koordinatenursprungy = 100;
        nachkommastellen = 2;
        koordinatenanzeige = 1;
        groessenangaben = 1;
    }
};

struct Fall {
    const char *name;
    const char *knopf;
    std::vector<QPoint> klicks;
    QPoint maus;
    uint8_t anzeige;
    float drehung;
    std::vector<const char *> felder; // expected fields 1..n (exactly, without padding)
};

} // namespace

TEST_F(Statuszeile, ZeigtDieWerteDesWerkzeugs)
{
    // Worked: the line from (100,100) to (130,140) has dx 30 and dy -40, so length √(900+1600) =
    // 50 and angle atan2(-40,30) = -53.13°, shown as 306.87°; in the rotated case (100,90) is
    // (0,10) before the 90° turn of the axes and (10,0) after it; the arc's centre is (100,100)
    // and (150,100) sets radius 50; "Anfangswinkel: 90.00°" has 21 characters.
    const Fall faelle[] = {
        {"kartesisch", "ToolButton119", {}, {110, 95}, 1, 0, {"X: 10.00 mm", "Y: 5.00 mm"}},
        {"gedreht", "ToolButton119", {}, {100, 90}, 1, 90, {"X: 10.00 mm", "Y: 0.00 mm"}},
        {"polar unter dem Ursprung", "ToolButton119", {}, {100, 110}, 2, 0, {"Abstand: 10.00 mm", "Winkel: 270.00°"}},
        {"Linie", "ToolButton119", {{100, 100}}, {130, 140}, 1, 0,
         {"X: 30.00 mm", "Y: -40.00 mm", "Länge: 50.00 mm", "Winkel: 306.87°"}},
        {"Rechteck", "ToolButton125", {{100, 100}}, {130, 140}, 1, 0,
         {"X: 30.00 mm", "Y: -40.00 mm", "Breite: 30.00 mm", "Höhe: 40.00 mm"}},
        {"Kreis", "ToolButton28", {{100, 100}}, {130, 140}, 1, 0,
         {"X: 30.00 mm", "Y: -40.00 mm", "Radius: 50.00 mm"}},
        {"Ellipse", "ToolButton52", {{100, 100}}, {130, 140}, 1, 0,
         {"X: 30.00 mm", "Y: -40.00 mm", "X-Radius: 30.00 mm", "Y-Radius: 40.00 mm"}},
        {"Bogen Anfang", "ToolButton33", {{100, 100}, {150, 100}}, {100, 50}, 1, 0,
         // Every field keeps its first 20 characters: the degree sign falls off.
         {"X: 0.00 mm", "Y: 50.00 mm", "Anfangswinkel: 90.00"}},
        {"Bogen Ende", "ToolButton33", {{100, 100}, {150, 100}, {100, 50}}, {50, 100}, 1, 0,
         {"X: -50.00 mm", "Y: 0.00 mm", "Anfangswinkel: 90.00", "Endwinkel: 180.00°"}},
        {"ohne Koordinaten", "ToolButton119", {{100, 100}}, {130, 100}, 0, 0,
         {"", "", "Länge: 30.00 mm", "Winkel: 0.00°"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from an empty drawing and sets origin, display mode and system angle
        // anew, so no case sees what an earlier one left behind.
        leeren();
        koordinatenursprungx = 100;
        koordinatenursprungy = 100;
        koordinatenanzeige = f.anzeige;
        koordinatensystemwinkel = f.drehung;
        knopf(f.knopf);
        for (const QPoint &p : f.klicks)
            klick(p.x(), p.y());
        bewegen(f.maus.x(), f.maus.y());
        const QString *felder[5] = {&statusfeld1, &statusfeld2, &statusfeld3, &statusfeld4, &statusfeld5};
        // Only the fields a case lists are compared one by one; the fields past them are still
        // covered by the whole line compared below.
        for (size_t k = 0; k < f.felder.size(); ++k)
            EXPECT_EQ(*felder[k], QString::fromUtf8(f.felder[k])) << k + 1;
        // The line: two blanks, then the five fields three blanks apart.
        QString zeile = QStringLiteral("  ") + statusfeld1;
        for (const QString *feld : {&statusfeld2, &statusfeld3, &statusfeld4, &statusfeld5})
            zeile += QStringLiteral("   ") + *feld;
        EXPECT_EQ(statustext(), zeile);
        // Escape leaves the tool before the next case presses its button.
        taste(Qt::Key_Escape);
    }
}

TEST_F(Statuszeile, FelderHoechstensZwanzigZeichen)
{
    einheitenname = QStringLiteral("Millimeterchen");
    knopf("ToolButton119");
    klick(100, 100);
    // The line runs 800 pixels from (100,100); "Länge: 800.00 " already takes 14 characters, so
    // only six of the unit name fit in the 20.
    bewegen(900, 100);
    for (const QString *f : {&statusfeld1, &statusfeld2, &statusfeld3, &statusfeld4, &statusfeld5})
        EXPECT_LE(f->size(), 20);
    EXPECT_EQ(statusfeld3, QStringLiteral("Länge: 800.00 Millim"));
    // 114 = 2 leading blanks + five fields of 20 + four gaps of 3.
    EXPECT_LE(statustext().size(), 114);
}

TEST_F(Statuszeile, ZolleAlsBrueche)
{
    // Unit 5 with factor 0.03937 per millimetre and the name "in"; with objektenglischdezimal at 0
    // the checks below expect fractions.
    einheit = 5;
    einheitenfaktor = 0.03937;
    einheitenname = QStringLiteral("in");
    objektenglischdezimal = 0;
    nachkommastellen = 1; // sixteenths
    // 10 pixels are 3.175 mm, an eighth of an inch; 160 pixels two inches.
    pixelgroesse = 0.3175;
    knopf("ToolButton125");
    klick(100, 100);
    // From (100,100) to (110,260): width 10 px = 3.175 mm × 0.03937 ≈ 0.125 in, the 1/8 looked
    // for; height 160 px = 50.8 mm ≈ 2.0 in.
    bewegen(110, 260);
    EXPECT_TRUE(statusfeld3.startsWith(QStringLiteral("Breite: "))) << statusfeld3.toStdString();
    // Only "1/8" is looked for, so the whole-number part and spacing of the width are left open.
    EXPECT_TRUE(statusfeld3.contains(QStringLiteral("1/8"))) << statusfeld3.toStdString();
    EXPECT_TRUE(statusfeld4.startsWith(QStringLiteral("Höhe: 2 in"))) << statusfeld4.toStdString();
}

TEST_F(Statuszeile, KoordinatensystemDrehenZeigtDenWinkelImDrehfeld)
{
    knopf("ToolButton107");
    auto *feld = element<TFSpinEdit>("FSpinEdit4");
    ASSERT_NE(feld, nullptr);
    klick(300, 300);
    // From (300,300) to (300,400) the mouse goes 100 pixels straight down, 270° in a y-up system.
    bewegen(300, 400);
    // 270° is written as -90 without turning the system.
    EXPECT_DOUBLE_EQ(feld->GetValue(), -90);
    // Moving only shows the angle; the system itself turns at the second click, to 270.
    EXPECT_EQ(koordinatensystemwinkel, 0);
    EXPECT_EQ(statusfeld3, QString());
    klick(300, 400);
    EXPECT_FLOAT_EQ(koordinatensystemwinkel, 270);
}

TEST_F(Statuszeile, PanelZeigtDieMauswerteOhneGetipptesZuUeberschreiben)
{
    knopf("ToolButton119");
    knopf("ToolButton83");
    // (110,95) relative to the origin (100,100) gives 10 and 5, shown here with one decimal.
    bewegen(110, 95);
    EXPECT_EQ(element<QLineEdit>("x1eingabe")->text(), QStringLiteral("10.0"));
    EXPECT_EQ(element<QLineEdit>("y1eingabe")->text(), QStringLiteral("5.0"));
    tippen("x1eingabe", "7");
    // A refresh of the status line while the edit has the keyboard leaves the typing alone.
    fenster->koordinaten();
    EXPECT_EQ(element<QLineEdit>("x1eingabe")->text(), QStringLiteral("7"));
    // The field not typed into keeps its mouse value.
    EXPECT_EQ(element<QLineEdit>("y1eingabe")->text(), QStringLiteral("5.0"));
}
