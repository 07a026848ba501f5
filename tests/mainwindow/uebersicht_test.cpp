// The overview window: opened and closed by its menu item, its picture, frame and rulers, the
// main view moved and zoomed from it, and what it leaves of the main window's state.
#include "fenstertest.h"
#include "testhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/werkzeug.h"
#include "layers/uebersicht.h"
#include "mainwindow/formulare.h"
#include "kernel/werkzeugzustand.h"

#include "kernel/anzeigeschalter.h"
#include "kernel/startwerte.h"
#include "platform/zeichenflaeche.h"
#include "render/textbearbeitung.h"
#include "render/textzustand.h"
#include "view/ansichtshilfen.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <cmath>

namespace {

// Each test starts with drawing scale 100, unit and unit factor 1 and the coordinate origin at
// zero, so the overview's scale and positions in the assertions depend only on the view and sheet
// values the test sets itself.
class Uebersichtsfenster : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // The forms are created only when no overview form exists yet, so a test may get the form
        // an earlier test already opened, closed and resized.
        if (!Uebersicht)
            formulare_anlegen();
        zeichnungsmassstab = 100;
        einheit = 1;
        einheitenfaktor = 1;
        koordinatenursprungx = koordinatenursprungy = 0;
    }
    void TearDown() override
    {
        // The window is closed only while uebersichtoffen is 1, so a test that already closed it
        // through its menu item is not closed a second time; this runs before
        // FensterTest::TearDown.
        if (Uebersicht && uebersichtoffen == 1)
            Uebersicht->close();
        FensterTest::TearDown();
    }
    void oeffnen()
    {
        // Opening goes through the menu action, the path a user takes; processEvents lets the
        // events from showing the window run before the flag is checked.
        fenster->findChild<QAction *>(QStringLiteral("GesamterPlan1"))->trigger();
        QApplication::processEvents();
        ASSERT_EQ(uebersichtoffen, 1);
    }
    // Counts the pixels whose red, green and blue match farbe, masking off alpha: an opaque
    // 0xFF0000FF pixel and qRgb(0, 0, 255) both give 0x0000FF and count.
    static int pixel(const QImage &bild, QRgb farbe)
    {
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                n += (bild.pixel(x, y) & 0xFFFFFF) == (farbe & 0xFFFFFF);
        return n;
    }
};

TEST_F(Uebersichtsfenster, MenuItemOpensAndClosesItAndPaintingLeavesTheMainRulersAndZoom)
{
    QAction *punkt = fenster->findChild<QAction *>(QStringLiteral("GesamterPlan1"));
    pixelgroesse = 2.5;
    linealteilung_berechnen();
    // The main view's ruler steps are saved before the overview paints at its own scale, so the
    // checks after the paint can show that pixelgroesse and both ruler steps are the main view's
    // again.
    const double teilung = linealteilung, halb = linealhalbteilung;
    linie(100, 100, 1500, 1500, 0xFF0000); // blue in TColor, drawn from (250, 250)
    oeffnen();
    EXPECT_TRUE(punkt->isChecked());
    EXPECT_TRUE(Uebersicht->isVisible());
    Uebersicht->PaintBox1Paint();
    EXPECT_DOUBLE_EQ(pixelgroesse, 2.5);
    EXPECT_DOUBLE_EQ(linealteilung, teilung);
    EXPECT_DOUBLE_EQ(linealhalbteilung, halb);
    const QImage bild = Uebersicht->PaintBox1->Bildschirm();
    EXPECT_GT(pixel(bild, qRgb(0, 0, 255)), 0);  // the line
    EXPECT_GT(pixel(bild, qRgb(255, 0, 0)), 10); // the frame of the main view
    // The world fits: one side is 10000 units plus the margin.
    EXPECT_GT(uebersichtsmassstab, 0);
    // The smaller side of the paint box times the overview scale is the world length shown on that
    // side; the tolerance is 5% of 10100, so anything from 9495 to 10505 passes.
    EXPECT_NEAR(std::min(Uebersicht->PaintBox1->width(), Uebersicht->PaintBox1->height()) * uebersichtsmassstab,
                10000, 10100 * 0.05);
    // A second trigger of the checked item closes the window, unchecks the item and clears
    // uebersichtoffen.
    punkt->trigger();
    EXPECT_EQ(uebersichtoffen, 0);
    EXPECT_FALSE(punkt->isChecked());
    EXPECT_FALSE(Uebersicht->isVisible());
}

TEST_F(Uebersichtsfenster, NothingIsDrawnForAnEmptyPaintBoxOrSheetAndTypedTextStays)
{
    oeffnen();
    const double massstab = uebersichtsmassstab;
    layoutmodus = 1;
    const double b = blattbreite, h = blatthoehe;
    // In sheet mode the overview fits the sheet; with a sheet width of 0 there is nothing to fit,
    // and an unchanged uebersichtsmassstab shows the paint stopped before computing a new scale.
    blattbreite = 0;
    Uebersicht->PaintBox1Paint();
    EXPECT_DOUBLE_EQ(uebersichtsmassstab, massstab);
    // The sheet is restored before the next case, so only the zero-size paint box is under test
    // there.
    blattbreite = b;
    blatthoehe = h;
    layoutmodus = 0;
    Uebersicht->PaintBox1->setGeometry(0, 0, 0, 0);
    Uebersicht->PaintBox1Paint();
    EXPECT_DOUBLE_EQ(uebersichtsmassstab, massstab);
    // After the stopped paint the main view's pixel size must read 1.
    EXPECT_DOUBLE_EQ(pixelgroesse, 1);
    // Text being typed keeps its lines, whatever the renderer does with the buffers.
    texteingabeaktiv = 1;
    textzeilen[1] = QStringLiteral("getippt");
    textzeilenanzahl = 1;
    // The odd size 319 by 279 and processEvents let the window take a new size before the direct
    // paint call.
    Uebersicht->resize(319, 279);
    QApplication::processEvents();
    Uebersicht->PaintBox1Paint();
    EXPECT_EQ(textzeilen[1], QStringLiteral("getippt"));
    EXPECT_EQ(textzeilenanzahl, 1);
    texteingabeaktiv = 0;
}

TEST_F(Uebersichtsfenster, SheetViewFitsTheSheetShape)
{
    layoutmodus = 1;
    blattlinks = 1000;
    blattoben = 1000;
    blattbreite = 210;
    // 891 by 210 makes the sheet about 4.24 times as tall as wide, so a window fitted to its shape
    // is clearly upright.
    blatthoehe = 297 * 3; // tall
    oeffnen();
    Uebersicht->PaintBox1Paint();
    QApplication::processEvents();
    // Painting again after processEvents makes the checks see the state after any size change the
    // first paint left pending.
    Uebersicht->PaintBox1Paint();
    // In sheet mode the overview's top-left corner is the sheet's corner.
    EXPECT_DOUBLE_EQ(uebersichtlinks, 1000);
    EXPECT_DOUBLE_EQ(uebersichtoben, 1000);
    const double verhaeltnis = double(Uebersicht->PaintBox1->height()) / Uebersicht->PaintBox1->width();
    EXPECT_NEAR(verhaeltnis, blatthoehe / blattbreite, 0.2);
    layoutmodus = 0;
}

TEST_F(Uebersichtsfenster, RightDragMovesTheViewLeftDragZoomsTinyDragDoesNothing)
{
    pixelgroesse = 4;
    ansichtlinks = 2000;
    ansichtoben = 2000;
    oeffnen();
    Uebersicht->PaintBox1Paint();
    const double s = uebersichtsmassstab;
    // The view's world corner is turned into overview pixels by dividing by the scale; the +3 puts
    // the press just inside the frame. With s = 5 and uebersichtlinks 0, ansichtlinks 2000 gives
    // fx = 403.
    const int fx = int((ansichtlinks - uebersichtlinks) / s) + 3, fy = int((ansichtoben - uebersichtoben) / s) + 3;
    // A right press inside the frame and a release without moving leave the view.
    Uebersicht->PaintBox1MouseDown(int(mbRight), ssRight, fx, fy);
    Uebersicht->PaintBox1MouseUp(fx, fy);
    EXPECT_NEAR(ansichtlinks, 2000, 1);
    EXPECT_NEAR(ansichtoben, 2000, 1);
    // Dragged by 10 pixels: the view moves by 10 overview pixels.
    Uebersicht->PaintBox1MouseDown(int(mbRight), ssRight, fx, fy);
    Uebersicht->PaintBox1MouseMove(fx + 10, fy + 5);
    Uebersicht->PaintBox1MouseUp(fx + 10, fy + 5);
    // 10 overview pixels are 10 * s world units, held at weltbreite; the tolerance s + 1 covers
    // the rounding of the pixel positions. Only the horizontal shift is checked.
    EXPECT_NEAR(ansichtlinks, std::min(2000 + 10 * s, double(weltbreite)), s + 1);
    const double pixel_vorher = pixelgroesse;
    // A one-pixel drag does nothing.
    Uebersicht->PaintBox1MouseDown(int(mbLeft), ssLeft, 20, 20);
    Uebersicht->PaintBox1MouseMove(21, 21);
    Uebersicht->PaintBox1MouseUp(21, 21);
    EXPECT_DOUBLE_EQ(pixelgroesse, pixel_vorher);
    // A left drag zooms the main view to the rectangle.
    Uebersicht->PaintBox1MouseDown(int(mbLeft), ssLeft, 20, 20);
    Uebersicht->PaintBox1MouseMove(40, 40);
    Uebersicht->PaintBox1MouseUp(40, 40);
    EXPECT_LT(pixelgroesse, pixel_vorher);
    EXPECT_NEAR(ansichtlinks, uebersichtlinks + 20 * s, 20 * s);
}

TEST_F(Uebersichtsfenster, ThePressAfterLeavingTheOverviewDoesNotReachTheRunningTool)
{
    oeffnen();
    // Leaving the overview sets klickverwerfen, so the press that brings the main window back is
    // thrown away.
    Uebersicht->FormDeactivate();
    EXPECT_EQ(klickverwerfen, 1);
    fensteraktiv = 1;
    kontextmenuoffen = 0;
    werkzeugcode = 1;
    // A running tool in phase 1 on the active main window with no context menu open: any press
    // that reached the tool would change the phase or the object count.
    phase_setzen(1);
    const int32_t vorher = objektanzahl;
    // The first press is used up: the flag is cleared, and the phase and the object count stay.
    fenster->ZeichenflaecheMouseDown(fenster->Zeichenflaeche, mbLeft, ssLeft, 50, 50);
    EXPECT_EQ(klickverwerfen, 0);
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(objektanzahl, vorher);
    // The next press is the tool's.
    fenster->ZeichenflaecheMouseDown(fenster->Zeichenflaeche, mbLeft, ssLeft, 50, 50);
    EXPECT_EQ(aktuelle_phase(), 2);
    // The tool state is reset to phase 1 and werkzeugcode 100 before the close check.
    TFenster::clr();
    phase_setzen(1);
    werkzeugcode = 100;
    // Closing clears the flag.
    Uebersicht->FormDeactivate();
    Uebersicht->close();
    EXPECT_EQ(klickverwerfen, 0);
    fensteraktiv = 0;
}

} // namespace
