// The selection panel's transform panels on the real form: opened, typed into, previewed and
// cancelled with the screen image as it was; executed with and without a copy as one undo
// step; the pivot and fixed-point grids, the scale panel's sizes and proportions, a turned
// coordinate system, switching panels, grouping, the help mode and the transparency byte.
#include "oberflaechentest.h"

#include "elementauszug.h"

#include "editing/auswahloptionen.h"
#include "editing/auswahlvorschau.h"
#include "kernel/eingabepunkte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektzugriff.h"
#include "platform/bedienelemente.h"
#include "palettes/transformpanels.h"
#include "platform/dienste.h"
#include "platform/tastenzustand.h"
#include "platform/fspinedit.h"

#include <QCheckBox>
#include <QRadioButton>

#include <cmath>

namespace {

class TransformpanelTest : public OberflaechenTest {
public:
    // Presses the group button that, per the group-button table below, shows pfeilpanel and starts
    // code 100, and only then builds the drawing, so every test begins with the selection panel
    // open and the two lines a and b.
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        knopf("Toolbutton158");
        neu_anlegen();
    }
    // A fresh drawing of two lines: a horizontal one (a) and a vertical one (b).
    void neu_anlegen()
    {
        // Empties the drawing and opens one undo step before the lines are created, so that a
        // later rueckgaengig() has a clean state to return to and earlier tests leave nothing
        // behind.
        leeren();
        undoschritt_beginnen();
        // Line a runs from (100,100) to (200,100) and line b from (100,100) to (100,160), so the
        // selection's extents are 100..200 by 100..160 and its middle is (150,130).
        linie_anlegen(0, 100, 100, 200, 100);
        a = stempeln();
        linie_anlegen(0, 100, 100, 100, 160);
        b = stempeln();
        fenster->Figurzeichnen();
    }
    // Registers the newest object with the undo state and returns its index; objects are numbered
    // up to objektanzahl, so the newest one has that index.
    static int32_t stempeln()
    {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    // Only sets marks and never clears them, so a call adds to whatever is already marked;
    // auswahl_aktualisieren must run before the redraw so the selection frame matches the marks.
    void waehlen(std::initializer_list<int32_t> elemente)
    {
        for (int32_t i : elemente)
            auswahlmarken[size_t(i)] = 1;
        auswahl_aktualisieren();
        fenster->Figurzeichnen();
    }
    Tliniendaten &linie(int32_t i) { return *objektsatz<Tliniendaten>(i); }
    bool zu_sehen(const char *name) const { return !element(name)->isHidden(); }
    // Focuses the field, lets the focus event be processed, selects all and then types, so the
    // text replaces the old value and the panel reacts to keystrokes as it would for a user.
    void typen(const char *feld, const QString &text)
    {
        auto *f = element<TFSpinEdit>(feld);
        ASSERT_NE(f, nullptr) << feld;
        f->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    // Positions inside the pivot and fixed-point images map to grid cells by lage_im_bild, so x
    // and y here pick a cell, not a drawing point.
    void bild_klicken(const char *name, int x, int y)
    {
        QTest::mouseClick(element(name), Qt::LeftButton, {}, QPoint(x, y));
    }
    int32_t a = 0, b = 0;
};

// Each of the four panels is opened, given input that shows a preview, and cancelled; the screen
// image and the drawing must then be exactly as before, the panel hidden and code 100 back.
TEST_F(TransformpanelTest, AbbrechenLaesstZeichnungUndBildschirmWieSieWaren)
{
    struct Fall {
        const char *oeffnen, *panel, *abbrechen;
        std::function<void(TransformpanelTest &)> eingabe;
    };
    const Fall faelle[] = {
        {"Toolbutton77", "Drehpanel", "SpeedButton24", [](TransformpanelTest &t) { t.typen("FSpinEdit11", "30"); }},
        {"Toolbutton36", "Verschiebenpanel", "SpeedButton26",
         [](TransformpanelTest &t) {
             t.typen("FSpinEdit12", "25");
             t.typen("FSpinEdit13", "-7");
         }},
        {"Toolbutton72", "Skalierenpanel", "SpeedButton28", [](TransformpanelTest &t) { t.typen("FSpinEdit14", "150"); }},
        {"Toolbutton146", "Spiegelnpanel", "SpeedButton30", [](TransformpanelTest &t) { t.bild_klicken("Image17", 14, 10); }},
    };
    // Runs every case once with outline preview off and once with it on, because the two preview
    // modes draw differently and each must restore the screen.
    for (uint8_t umriss : {uint8_t(0), uint8_t(1)}) {
        umrissvorschau = umrissvorschaudrehen = umrissvorschauspiegeln = umriss;
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.panel);
            waehlen({a, b});
            const auto vorher = zeichnungsauszug();
            const QImage bild = bildschirm();
            knopf(f.oeffnen);
            EXPECT_TRUE(zu_sehen(f.panel));
            // Toolbutton23 is the zoom group button; it stays disabled while a transform panel is
            // open and must be enabled again after cancelling.
            EXPECT_FALSE(element("Toolbutton23")->isEnabled()); // the window is locked
            f.eingabe(*this);
            EXPECT_NE(bildschirm(), bild) << "preview";
            knopf(f.abbrechen);
            EXPECT_EQ(bildschirm(), bild);
            EXPECT_EQ(zeichnungsauszug(), vorher);
            EXPECT_FALSE(zu_sehen(f.panel));
            EXPECT_EQ(werkzeugcode, 100);
            EXPECT_TRUE(element("Toolbutton23")->isEnabled());
        }
    }
    // These preview flags are globals shared with later tests, so they go back to 0 here.
    umrissvorschau = umrissvorschaudrehen = umrissvorschauspiegeln = 0;
}

// Executes each transform on a and b with the copy box off and on and checks where line a ends up,
// how many lines exist and that one undo restores the drawing.
TEST_F(TransformpanelTest, AusfuehrenMitUndOhneKopie)
{
    struct Fall {
        const char *oeffnen, *kopie, *ausfuehren;
        std::function<void(TransformpanelTest &)> eingabe;
        double x1, y1, x2, y2; // line a afterwards
    };
    const Fall faelle[] = {
        {"Toolbutton36", "CheckBox13", "SpeedButton25",
         [](TransformpanelTest &t) {
             // A vertical offset of 5 moves line a up on the screen: (100,100)-(200,100) becomes
             // (110,95)-(210,95).
             t.typen("FSpinEdit12", "10");
             t.typen("FSpinEdit13", "5");
         },
         110, 95, 210, 95},
        // 90° counter-clockwise on the screen about the middle (150, 130).
        {"Toolbutton77", "CheckBox12", "SpeedButton23", [](TransformpanelTest &t) { t.typen("FSpinEdit11", "90"); },
         120, 180, 120, 80},
        // 200 % about the top-left corner (position 1).
        {"Toolbutton72", "CheckBox14", "SpeedButton27",
         [](TransformpanelTest &t) {
             t.bild_klicken("Image16", 3, 3);
             t.typen("FSpinEdit14", "200");
         },
         100, 100, 300, 100},
        // About the horizontal axis through the bottom edge (y 160).
        {"Toolbutton146", "CheckBox8", "SpeedButton29", [](TransformpanelTest &t) { t.bild_klicken("Image17", 14, 22); },
         100, 220, 200, 220},
    };
    for (bool kopie : {false, true})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(f.oeffnen) + (kopie ? " Kopie" : ""));
            neu_anlegen();
            waehlen({a, b});
            const auto vorher = zeichnungsauszug();
            const int32_t anzahl = objektanzahl;
            knopf(f.oeffnen);
            element<QCheckBox>(f.kopie)->setChecked(kopie);
            f.eingabe(*this);
            knopf(f.ausfuehren);
            EXPECT_EQ(werkzeugcode, 100);
            // Accepts a line in either direction, since a transform may swap its end points, and
            // compares within 1e-6 to absorb rounding from the rotation.
            const auto hat = [this](double x1, double y1, double x2, double y2) {
                const auto nah = [](double u, double v) { return std::abs(u - v) < 1e-6; };
                for (int32_t i : lebende_der_art(art_linie)) {
                    const Tliniendaten &l = linie(i);
                    if ((nah(l.x1, x1) && nah(l.y1, y1) && nah(l.x2, x2) && nah(l.y2, y2)) ||
                        (nah(l.x1, x2) && nah(l.y1, y2) && nah(l.x2, x1) && nah(l.y2, y1)))
                        return true;
                }
                return false;
            };
            EXPECT_TRUE(hat(f.x1, f.y1, f.x2, f.y2));
            // The untouched original of line a survives only when a copy was made.
            EXPECT_EQ(hat(100, 100, 200, 100), kopie);
            // Two lines without the copy box and four with it, as both a and b are copied.
            EXPECT_EQ(lebende_der_art(art_linie).size(), kopie ? 4u : 2u);
            EXPECT_GE(objektanzahl, anzahl);
            rueckgaengig();
            EXPECT_EQ(zeichnungsauszug(), vorher);
        }
}

// Cell layout in the 3×3 grid: x 0..8 left, 9..18 middle, 19 and up right, and the same for y;
// positions are 1 top-left, 3 top-middle, 2 top-right, 7 and 8 the middle row's sides, 0 the
// centre, and 4, 6, 5 the bottom row.
TEST_F(TransformpanelTest, DrehpunktUndFixpunktRaster)
{
    struct Fall {
        int x, y, lage;
    };
    for (const Fall &f : {Fall{0, 0, 1}, Fall{8, 8, 1}, Fall{9, 0, 3}, Fall{18, 8, 3}, Fall{19, 0, 2},
                          Fall{0, 9, 7}, Fall{13, 13, 0}, Fall{27, 18, 8}, Fall{0, 19, 4}, Fall{10, 27, 6},
                          Fall{27, 27, 5}})
        EXPECT_EQ(lage_im_bild(f.x, f.y, false), f.lage) << f.x << "," << f.y;
    // With the extra column enabled, x 30 gives position 9 for y 5 and 10 for y 14; without it the
    // same spot is -1.
    EXPECT_EQ(lage_im_bild(30, 5, true), 9);
    EXPECT_EQ(lage_im_bild(30, 14, true), 10);
    EXPECT_EQ(lage_im_bild(30, 14, false), -1);

    waehlen({a, b}); // extents 100..200 × 100..160
    koordinatenursprungx = 7;
    koordinatenursprungy = 9;
    referenzpunktx = 3;
    referenzpunkty = 4;
    pixelgroesse = 2;
    struct Punkt {
        uint8_t lage;
        double x, y;
    };
    // Positions 0..8 are the selection's corners, edge middles and centre; 9 is the coordinate
    // origin (7,9) as it stands, and 10 is the reference point times the pixel size, so (3,4)
    // becomes (6,8).
    for (const Punkt &p : {Punkt{0, 150, 130}, Punkt{1, 100, 100}, Punkt{2, 200, 100}, Punkt{3, 150, 100},
                           Punkt{4, 100, 160}, Punkt{5, 200, 160}, Punkt{6, 150, 160}, Punkt{7, 100, 130},
                           Punkt{8, 200, 130}, Punkt{9, 7, 9}, Punkt{10, 6, 8}}) {
        double x = 0, y = 0;
        ASSERT_TRUE(drehpunkt_der_lage(p.lage, x, y));
        EXPECT_EQ(x, p.x) << int(p.lage);
        EXPECT_EQ(y, p.y) << int(p.lage);
    }
    double x = 0, y = 0;
    EXPECT_FALSE(drehpunkt_der_lage(11, x, y));
    // pixelgroesse is shared state and goes back to 1 before the panel part.
    pixelgroesse = 1;

    // The rotate panel keeps the pivot chosen before; the angle starts at 0 without preview.
    knopf("Toolbutton77");
    // The cell at (3,22) is bottom-left, position 4, whose pivot is (100,160).
    bild_klicken("Image15", 3, 22);
    EXPECT_EQ(drehpunktlage, 4);
    // Cancelling and reopening must keep position 4 and its pivot, but the angle field starts at 0
    // and nothing is previewed.
    knopf("SpeedButton24");
    const QImage bild = bildschirm();
    knopf("Toolbutton77");
    EXPECT_EQ(drehpunktlage, 4);
    EXPECT_EQ(drehpunktx, 100);
    EXPECT_EQ(drehpunkty, 160);
    EXPECT_EQ(element<TFSpinEdit>("FSpinEdit11")->Value(), 0);
    EXPECT_EQ(bildschirm(), bild);
    knopf("SpeedButton24");
}

// Angles of -360 and 0 must show no preview, and executing them must leave the drawing as it was
// and close the panel.
TEST_F(TransformpanelTest, WinkelOhneVorschauUndVolleDrehung)
{
    waehlen({a, b});
    const auto vorher = zeichnungsauszug();
    const QImage bild = bildschirm();
    for (const char *w : {"-360", "0"}) {
        knopf("Toolbutton77");
        typen("FSpinEdit11", QString::fromLatin1(w));
        EXPECT_EQ(bildschirm(), bild) << w;
        knopf("SpeedButton23");
        EXPECT_EQ(zeichnungsauszug(), vorher) << w;
        EXPECT_FALSE(zu_sehen("Drehpanel"));
    }
    // The angle buttons and the track bar set the field.
    knopf("Toolbutton77");
    // SpeedButton21 puts 90 into the field while drehwinkel holds -90, so the stored angle has the
    // opposite sign to the field.
    knopf("SpeedButton21");
    EXPECT_EQ(element<TFSpinEdit>("FSpinEdit11")->Value(), 90);
    EXPECT_EQ(drehwinkel, -90);
    typen("FSpinEdit11", "360");
    const int stufe = undostufe;
    knopf("SpeedButton23");
    // A full 360° turn still adds one undo step while line a stays in place within 1e-9.
    EXPECT_EQ(undostufe, stufe + 1); // a full turn is an edit all the same
    EXPECT_NEAR(linie(a).x1, 100, 1e-9);
    EXPECT_NEAR(linie(a).y2, 100, 1e-9);
}

// With the coordinate system turned 90° and scale 1, an x offset of 10 moves line a by -10 in
// screen y (100 to 90) and leaves its x values alone.
TEST_F(TransformpanelTest, VerschiebenImGedrehtenKoordinatensystem)
{
    koordinatensystemwinkel = 90;
    ebenenmassstaebe[size_t(aktiveebene)] = 1;
    waehlen({a});
    knopf("Toolbutton36");
    typen("FSpinEdit12", "10");
    knopf("SpeedButton25");
    // Reset before the asserts so a failing check cannot leave the turned system behind for other
    // tests.
    koordinatensystemwinkel = 0;
    EXPECT_NEAR(linie(a).x1, 100, 1e-9);
    EXPECT_NEAR(linie(a).y1, 90, 1e-9);
    EXPECT_NEAR(linie(a).x2, 200, 1e-9);
    // The stored offsets stay in the user's axes.
    EXPECT_EQ(verschiebungx, 10);
    EXPECT_EQ(verschiebungy, 0);
}

TEST_F(TransformpanelTest, SkalierenAbsolutUndProportionen)
{
    waehlen({a, b});
    // RadioButton4 switches the scale panel to absolute sizes, so its fields show the selection's
    // width 100 and height 60 rather than percentages.
    element<QRadioButton>("RadioButton4")->click();
    knopf("Toolbutton72");
    EXPECT_EQ(element<TFSpinEdit>("FSpinEdit14")->Value(), 100);
    EXPECT_EQ(element<TFSpinEdit>("FSpinEdit15")->Value(), 60);
    EXPECT_EQ(element<TFSpinEdit>("FSpinEdit14")->MinValue(), element<TFSpinEdit>("FSpinEdit14")->MaxValue());
    // SpeedButton31 toggles proportions: a width of 200 then gives both factors 2 and a height of
    // 120; it is pressed again later to turn proportions off.
    knopf("SpeedButton31");
    typen("FSpinEdit14", "200");
    EXPECT_EQ(skalierfaktorx, 2);
    EXPECT_EQ(skalierfaktory, 2);
    EXPECT_EQ(element<TFSpinEdit>("FSpinEdit15")->Value(), 120);
    knopf("SpeedButton28");
    knopf("SpeedButton31");

    // A selection of height 0 or width 0: that factor stays 1, typed 0 too, nothing is flattened.
    struct Fall {
        int element; // 1: the horizontal line, 2: the vertical one
        const char *feld, *wert;
        double fx, fy;
    };
    // In absolute mode a typed size divided by the old one gives the factor, e.g. b's height 30 of
    // 60 gives 0.5; for a line of zero width or height that factor stays 1, and a typed 0 leaves
    // it 1 too.
    for (const Fall &f : {Fall{1, "FSpinEdit14", "50", 0.5, 1}, Fall{1, "FSpinEdit15", "50", 1, 1},
                          Fall{2, "FSpinEdit14", "50", 1, 1}, Fall{2, "FSpinEdit15", "30", 1, 0.5},
                          Fall{1, "FSpinEdit14", "0", 1, 1}}) {
        neu_anlegen();
        waehlen({f.element == 1 ? a : b});
        knopf("Toolbutton72");
        typen(f.feld, QString::fromLatin1(f.wert));
        EXPECT_EQ(skalierfaktorx, f.fx) << f.feld << f.wert;
        EXPECT_EQ(skalierfaktory, f.fy) << f.feld << f.wert;
        knopf("SpeedButton27");
        for (int32_t i : lebende_der_art(art_linie)) {
            // After executing, every coordinate must be finite and no line may have shrunk to a
            // point.
            for (double w : {linie(i).x1, linie(i).y1, linie(i).x2, linie(i).y2})
                EXPECT_TRUE(std::isfinite(w));
            EXPECT_FALSE(linie(i).x1 == linie(i).x2 && linie(i).y1 == linie(i).y2);
        }
    }
    // Returns the size mode to RadioButton3, since the mode chosen with RadioButton4 would
    // otherwise carry into later tests.
    element<QRadioButton>("RadioButton3")->click();
}

// Opening another transform panel cancels the open one: its preview goes, the screen is restored
// and the code becomes the new panel's, 608 for move and 609 for scale.
TEST_F(TransformpanelTest, PanelwechselBrichtDasOffeneAb)
{
    waehlen({a, b});
    const QImage bild = bildschirm();
    knopf("Toolbutton77");
    typen("FSpinEdit11", "45");
    knopf("Toolbutton36");
    EXPECT_FALSE(zu_sehen("Drehpanel"));
    EXPECT_TRUE(zu_sehen("Verschiebenpanel"));
    EXPECT_EQ(werkzeugcode, 608);
    EXPECT_EQ(bildschirm(), bild);
    typen("FSpinEdit12", "5");
    knopf("Toolbutton72");
    EXPECT_FALSE(zu_sehen("Verschiebenpanel"));
    EXPECT_EQ(werkzeugcode, 609);
    EXPECT_EQ(bildschirm(), bild);
    knopf("Toolbutton36");
    // The move panel reopened after the cancel shows 0 and verschiebungx is 0 again, so typed
    // values are not kept.
    EXPECT_EQ(element<TFSpinEdit>("FSpinEdit12")->Value(), 0);
    EXPECT_EQ(verschiebungx, 0);
    // Toolbutton9 closes the open panel and returns to code 100 with the zoom button enabled
    // again.
    knopf("Toolbutton9");
    EXPECT_FALSE(zu_sehen("Verschiebenpanel"));
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(bildschirm(), bild);
    EXPECT_TRUE(element("Toolbutton23")->isEnabled());
}

TEST_F(TransformpanelTest, HilfemodusAufLoeschen)
{
    waehlen({a, b});
    const auto vorher = zeichnungsauszug();
    knopf("Toolbutton36");
    // With help mode on, Toolbutton144 only sets help topic 10209; the drawing and the open move
    // panel stay as they were.
    element<QAbstractButton>("ToolButton50")->setChecked(true);
    knopf("Toolbutton144");
    EXPECT_EQ(hilfekontext, 10209);
    EXPECT_EQ(zeichnungsauszug(), vorher);
    EXPECT_TRUE(zu_sehen("Verschiebenpanel"));
    EXPECT_TRUE(fenster->hilfemodus());
    // Leaves help mode first and then cancels the move panel so the next test starts clean.
    element<QAbstractButton>("ToolButton50")->setChecked(false);
    knopf("SpeedButton26");
}

TEST_F(TransformpanelTest, GruppierenMitStrg)
{
    // With CheckBox18 pressed and the control-key flag set, Toolbutton136 groups the selection,
    // and the last object written is a group end.
    element_druecken(QStringLiteral("CheckBox18"), true);
    waehlen({a, b});
    // strgtaste is global and is cleared right after the click so the ctrl state does not reach
    // other tests.
    strgtaste = 1;
    knopf("Toolbutton136");
    strgtaste = 0;
    EXPECT_EQ(objektart(objektanzahl), art_gruppenende);
}

TEST(Transparenz, ProzentZuByte)
{
    struct Fall {
        double prozent;
        uint8_t byte;
    };
    // Maps percent to a transparency byte: 0 gives 0, 1 gives 253, 50 gives 128, 99 gives 4 and
    // 100 gives 1, values below 0 give 0, values above 100 give 1, and NaN gives 0.
    for (const Fall &f : {Fall{0, 0}, Fall{1, 253}, Fall{100, 1}, Fall{50, 128}, Fall{99, 4}, Fall{-5, 0},
                          Fall{250, 1}, Fall{NAN, 0}})
        EXPECT_EQ(transparenzbyte(f.prozent), f.byte) << f.prozent;
}

} // namespace
