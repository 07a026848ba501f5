// The view on the real main form: the wheel zooms about the cursor or scrolls, the view menu
// commands, the running command's points across zoom and scroll, the overlays on the surface
// and the repaint that clears them, the rulers, the layer combos and the context menu.
#include "fenstertest.h"

#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/raster.h"
#include "kernel/startwerte.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichnungsinfo.h"
#include "kernel/darstellungsfarben.h"
#include "platform/dienste.h"
#include "platform/mauszeiger.h"
#include "platform/rundung.h"
#include "platform/zeichenflaeche.h"
#include "render/textbearbeitung.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "testfenster.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtshilfen.h"
#include "view/ansichtsziele.h"
#include "view/ebenenlisten.h"
#include "view/overlays.h"
#include "view/punktmarker.h"
#include "windowfunctions/startinit.h"
#include "view/zoom.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Fixture on the real main form. The mouse cursor and the clock are replaced by the members cursor
// and uhr, so the program's cursor reads and moves and its time gates run on values the test sets.
// The world is 10000 by 10000 units with a 420 by 297 sheet about its centre: 5000 - 420/2 = 4790
// and 5000 - 297/2 = 4851.5, rounded to 4852.
class AnsichtFenster : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // The setter stores into cursor, so the place where the program moves the cursor after a
        // wheel zoom can be read back.
        mauszeiger_ersetzen([this] { return cursor; }, [this](TPoint p) { cursor = p; });
        // The clock stands still; tests advance uhr by hand to pass or stay within time gates.
        uhr_setzen([this] { return uhr; });
        weltbreite = welthoehe = 10000;
        blattlinks = 4790, blattoben = 4852, blattbreite = 420, blatthoehe = 297;
        // Crosshair, pan and last-wheel state are reset so that state left by an earlier test
        // cannot block or alter the wheel.
        fadenkreuz = 0;
        fadenkreuzverdeckt = 0;
        panaktiv = 0;
        letztesmausrad = 0;
        koordinatensystemwinkel = 0;
    }
    void TearDown() override
    {
        mauszeiger_ersetzen(nullptr, nullptr);
        uhr_setzen(nullptr);
        // The sheet is set back to zero size so later fixtures do not inherit this one.
        blattlinks = blattoben = 0;
        blattbreite = blatthoehe = 0;
        FensterTest::TearDown();
    }
    QAction *punkt(const char *name) const
    {
        return fenster->findChild<QAction *>(QString::fromLatin1(name));
    }
    void cursor_auf(int x, int y)
    {
        // The program's cursor is in screen coordinates, so surface pixels are mapped to global
        // ones first.
        cursor = aus_qpoint(fenster->Zeichenflaeche->mapToGlobal(QPoint(x, y)));
    }
    TPoint cursor_auf_flaeche() const
    {
        return aus_qpoint(fenster->Zeichenflaeche->mapFromGlobal(zu_qpoint(cursor)));
    }
    // The drawing surface has the keyboard through the hidden edit.
    void dummy_fokus()
    {
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        auto *dummy = fenster->findChild<QLineEdit *>(QStringLiteral("dummy"));
        ASSERT_NE(dummy, nullptr);
        dummy->setFocus();
        ASSERT_TRUE(dummy->hasFocus());
    }
    void mauszoom(bool an)
    {
        auto *box = fenster->findChild<QCheckBox *>(QStringLiteral("Mauszoom"));
        ASSERT_NE(box, nullptr);
        // Checked, the wheel zooms; unchecked, it scrolls, as the two wheel tests show.
        box->setChecked(an);
    }
    // One wheel notch on the surface; away from the user for positive.
    void rad(int richtung)
    {
        // The event's position is fixed. The zoom test sets the replaced cursor to (250, 180) and
        // expects the zoom about that point, not about this one.
        const QPointF p(200, 150);
        // 120 is one notch in Qt's eighths of a degree; only the vertical angle is set.
        QWheelEvent e(p, fenster->Zeichenflaeche->mapToGlobal(p), QPoint(), QPoint(0, 120 * richtung),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fenster->Zeichenflaeche, &e);
    }
    TPoint cursor;
    uint32_t uhr = 100000;
};

} // namespace

TEST_F(AnsichtFenster, MausradZoomtUmDenCursor)
{
    dummy_fokus();
    mauszoom(true);
    pixelgroesse = 0.5;
    ansichtlinks = 3000;
    ansichtoben = 3200;
    cursor_auf(250, 180);
    // The world point under the cursor: 250 * 0.5 + 3000 = 3125 and 180 * 0.5 + 3200 = 3290.
    const double px = 250 * 0.5 + 3000, py = 180 * 0.5 + 3200;
    // One notch away divides the pixel size by 1.414. It then moves the cursor to the surface
    // centre and sets the origin so that the centre still shows the same world point.
    rad(1);
    EXPECT_DOUBLE_EQ(pixelgroesse, 0.5 / 1.414);
    TPoint c = cursor_auf_flaeche();
    // The centre is rounded as the program rounds, halves to even.
    EXPECT_EQ(c, Point(int(Round(breite() / 2.0)), int(Round(hoehe() / 2.0))));
    // The view's origin is rounded to whole units and the centre pixel of an odd width or
    // height lies half a pixel off the middle.
    const double genau = 0.5 + 0.5 * pixelgroesse;
    EXPECT_NEAR(c.x * pixelgroesse + ansichtlinks, px, genau);
    EXPECT_NEAR(c.y * pixelgroesse + ansichtoben, py, genau);
    EXPECT_EQ(fadenkreuzverdeckt, 1);

    // A second notch within 5 ms does nothing; later it zooms out about the same point.
    rad(-1);
    // The clock has not moved since the first notch, so this one falls inside the 5 ms gate.
    EXPECT_DOUBLE_EQ(pixelgroesse, 0.5 / 1.414);
    uhr += 6;
    rad(-1);
    // Written the way the program computes it, so the exact double compare holds.
    EXPECT_DOUBLE_EQ(pixelgroesse, 0.5 / 1.414 * 1.414);
    c = cursor_auf_flaeche();
    EXPECT_NEAR(c.x * pixelgroesse + ansichtlinks, px, 1.0);
    EXPECT_NEAR(c.y * pixelgroesse + ansichtoben, py, 1.0);
    // The horizontal bar is kept at the origin's whole value.
    EXPECT_EQ(fenster->hscrollbar->value(), int(ansichtlinks));
}

TEST_F(AnsichtFenster, MausradRolltOhneZoomUndNurMitFokus)
{
    dummy_fokus();
    mauszoom(false);
    pixelgroesse = 0.5;
    ansichtlinks = 1000;
    ansichtoben = 2000;
    // Brings the scroll bars in line with the view set just above, before the wheel moves it.
    rollbalken_setzen(nullptr);
    // A notch scrolls an eighth of the visible height in units. For example, 600 pixels at 0.5
    // give 300 / 8 = 37.5, which nearbyint turns into 38.
    const int schritt = int(std::nearbyint(hoehe() * 0.5 / 8));
    rad(1);
    EXPECT_EQ(fenster->vscrollbar->value(), 2000 + schritt);
    EXPECT_EQ(ansichtoben, 2000 + schritt);
    // Each further notch comes 10 ms later, outside the gate.
    uhr += 10;
    rad(-1);
    EXPECT_EQ(fenster->vscrollbar->value(), 2000);
    // Scrolling leaves the zoom alone.
    EXPECT_DOUBLE_EQ(pixelgroesse, 0.5);

    // Panning or the keyboard elsewhere: the wheel does nothing.
    uhr += 10;
    // While panning, the notch is ignored.
    panaktiv = 1;
    rad(1);
    EXPECT_EQ(fenster->vscrollbar->value(), 2000);
    panaktiv = 0;
    // With the focus on the layer combo instead of the hidden edit, the notch is ignored as well.
    fenster->findChild<QComboBox *>(QStringLiteral("ComboBox5"))->setFocus();
    uhr += 10;
    rad(1);
    EXPECT_EQ(fenster->vscrollbar->value(), 2000);
}

TEST_F(AnsichtFenster, BefehlspunkteUeberZoomUndRollenAmSelbenOrt)
{
    // The running command's points are held in surface pixels. Each view change must shift and
    // scale them so that their world positions stay put.
    pixelgroesse = 1;
    ansichtlinks = 3000;
    ansichtoben = 3000;
    rollbalken_setzen(nullptr);
    werkzeugcode = 3;
    punktx1 = 120.5, punkty1 = 80.25, punktx2 = 300, punkty2 = 410;
    punktanzahl = 2;
    punktlistex[1] = 50, punktlistey[1] = 60;
    punktlistex[2] = 500.5, punktlistey[2] = 70;
    // World position of each point is pixel * pixelgroesse + origin. For example, 120.5 * 1 + 3000
    // = 3120.5 before the zoom.
    auto zeichnung = [] {
        return std::vector<double>{punktx1 * pixelgroesse + ansichtlinks, punkty1 * pixelgroesse + ansichtoben,
                                   punktx2 * pixelgroesse + ansichtlinks, punkty2 * pixelgroesse + ansichtoben,
                                   punktlistex[1] * pixelgroesse + ansichtlinks,
                                   punktlistey[1] * pixelgroesse + ansichtoben,
                                   punktlistex[2] * pixelgroesse + ansichtlinks,
                                   punktlistey[2] * pixelgroesse + ansichtoben};
    };
    const std::vector<double> vorher = zeichnung();
    // Every step is compared with the first state, not the previous one, so drift cannot build up
    // unseen.
    auto gleich = [&](const char *schritt) {
        const std::vector<double> jetzt = zeichnung();
        for (size_t k = 0; k < vorher.size(); ++k)
            EXPECT_NEAR(jetzt[k], vorher[k], 1e-9) << schritt << " " << k;
    };
    punkt("Vergrern1")->trigger();
    gleich("vergroessern");
    // setValue emits the bars' change signals, so the view moves as it would under a user's drag.
    fenster->hscrollbar->setValue(fenster->hscrollbar->value() + 137);
    gleich("rollen waagrecht");
    fenster->vscrollbar->setValue(fenster->vscrollbar->value() - 58);
    gleich("rollen senkrecht");
    cursor_auf(100, 100);
    cursorverkleinern(nullptr, 2);
    gleich("cursorverkleinern");
    punkt("GesamtesBlatt1")->trigger();
    gleich("gesamtes Blatt");
    // No view change adds or drops a point.
    EXPECT_EQ(punktanzahl, 2);
}

TEST_F(AnsichtFenster, UeberlagerungenLoeschenSichUndDasNeuzeichnenRaeumtAuf)
{
    pufferzeichnen = 1;
    linie(20, 30, 600, 400, RGB(0, 0, 255));
    teilneuzeichnen = 0;
    // A full repaint gives the reference image that every overlay is compared with.
    fenster->Figurzeichnen();
    const QImage sauber = bildschirm();
    // The reference point display is off so that the crosshair alone is drawn.
    referenzpunktanzeigen = 0;
    fadenkreuzzeichnen(200, 100);
    EXPECT_NE(bildschirm(), sauber);
    // Drawing the crosshair again at the same place removes it and leaves the image as before.
    fadenkreuzzeichnen(200, 100);
    EXPECT_EQ(bildschirm(), sauber);

    auswahlminx = 100, auswahlminy = 120, auswahlmaxx = 300, auswahlmaxy = 330;
    auswahlrahmengezeichnet = 0;
    rahmenzeichnen();
    EXPECT_NE(bildschirm(), sauber);
    // rahmenloeschen takes away exactly what rahmenzeichnen drew.
    rahmenloeschen();
    EXPECT_EQ(bildschirm(), sauber);

    marker(50, 60);
    fadenkreuzzeichnen(300, 300);
    auswahlrahmengezeichnet = 0;
    auswahlrahmenzeichnen();
    EXPECT_NE(bildschirm(), sauber);
    // A full repaint must clear every overlay at once and reset their state: the frame is marked
    // undrawn and the rubber band's x goes to -1.
    teilneuzeichnen = 0;
    fenster->Figurzeichnen();
    EXPECT_EQ(bildschirm(), sauber);
    EXPECT_EQ(auswahlrahmengezeichnet, 0);
    EXPECT_EQ(gummibandx, -1);
    // Selection bounds are set back to the empty box, with min above max, for later tests.
    auswahlminx = auswahlminy = 1e9;
    auswahlmaxx = auswahlmaxy = -1e9;
}

TEST_F(AnsichtFenster, ZoombefehleDesMenues)
{
    // Topic 10703 is what the help-mode trigger is expected to show.
    hilfeseiten({10703});
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 4000;
    // One zoom step is a factor of 1.414 either way.
    punkt("Vergrern1")->trigger();
    EXPECT_DOUBLE_EQ(pixelgroesse, 1 / 1.414);
    punkt("Verkleinern1")->trigger();
    EXPECT_DOUBLE_EQ(pixelgroesse, 1 / 1.414 * 1.414);
    // In help mode the command shows its topic instead.
    fenster->findChild<QAbstractButton *>(QStringLiteral("ToolButton50"))->click();
    punkt("Vergrern1")->trigger();
    EXPECT_EQ(gezeigte_themen, (std::vector<int>{10703}));
    EXPECT_DOUBLE_EQ(pixelgroesse, 1 / 1.414 * 1.414);
    EXPECT_FALSE(fenster->hilfemodus());

    // Enabled by hand, because the whole-sheet command is disabled outside the layout view.
    punkt("GesamtesBlatt1")->setEnabled(true);
    punkt("GesamtesBlatt1")->trigger();
    // The sheet is fitted as 450 by 317 units, and the larger of the two ratios wins so that both
    // fit. For example, a 900 by 500 surface gives max(0.5, 0.634) = 0.634.
    EXPECT_DOUBLE_EQ(pixelgroesse, std::max(450.0 / breite(), 317.0 / hoehe()));
    EXPECT_EQ(fenster->hscrollbar->value(), int(ansichtlinks));

    // Extents: an empty drawing shows the sheet, otherwise the elements.
    pixelgroesse = 3;
    // With no elements, the extents command falls back to the sheet.
    punkt("AllesZeigen1")->trigger();
    EXPECT_DOUBLE_EQ(pixelgroesse, std::max(450.0 / breite(), 317.0 / hoehe()));
    pixelgroesse = 1, ansichtlinks = ansichtoben = 0;
    linie(1000, 1000, 1400, 1100, RGB(0, 0, 0));
    pixelgroesse = 2;
    punkt("AllesZeigen1")->trigger();
    // The line spans 400 by 100 units and is fitted as 420 by 120. The origin lies at least 10
    // units before the line's start.
    EXPECT_DOUBLE_EQ(pixelgroesse, std::max(420.0 / breite(), 120.0 / hoehe()));
    EXPECT_LE(ansichtlinks, 990);
    EXPECT_LE(ansichtoben, 990);
}

TEST_F(AnsichtFenster, NormalUndBlattansicht)
{
    QAction *blatt = punkt("GesamtesBlatt1"), *zeichnung = punkt("GesamteZeichnung2");
    // In the layout view the sheet command, the sheets menu and ToolButton8 are enabled, and Home
    // belongs to the sheet command.
    punkt("Layoutansicht1")->trigger();
    EXPECT_EQ(layoutmodus, 1);
    EXPECT_TRUE(punkt("Layoutansicht1")->isChecked());
    EXPECT_TRUE(blatt->isEnabled());
    EXPECT_EQ(blatt->shortcut(), QKeySequence(Qt::Key_Home));
    EXPECT_TRUE(zeichnung->shortcut().isEmpty());
    EXPECT_TRUE(punkt("Bltter1")->isEnabled());
    EXPECT_TRUE(fenster->findChild<QWidget *>(QStringLiteral("ToolButton8"))->isEnabled());

    // The normal view moves Home to the drawing command, which stays hidden.
    punkt("Normalansicht1")->trigger();
    EXPECT_EQ(layoutmodus, 0);
    EXPECT_TRUE(punkt("Normalansicht1")->isChecked());
    EXPECT_FALSE(punkt("Layoutansicht1")->isChecked());
    EXPECT_FALSE(blatt->isEnabled());
    EXPECT_TRUE(blatt->shortcut().isEmpty());
    EXPECT_EQ(zeichnung->shortcut(), QKeySequence(Qt::Key_Home));
    EXPECT_FALSE(punkt("Bltter1")->isEnabled());
    EXPECT_FALSE(zeichnung->isVisible());

    // In the normal view Home zooms to the elements through the hidden item.
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    linie(1000, 1000, 1400, 1100, RGB(0, 0, 0));
    pixelgroesse = 2;
    // Home reaches the hidden drawing action through its shortcut alone.
    QTest::keyClick(fenster.get(), Qt::Key_Home);
    EXPECT_DOUBLE_EQ(pixelgroesse, std::max(420.0 / breite(), 120.0 / hoehe()));
}

TEST_F(AnsichtFenster, BlattrandUndHeftrand)
{
    struct Fall {
        double b, h;
        bool heftrand;
    };
    // Only the 297 by 210 sheet makes the Heftrand item visible.
    for (const Fall f : {Fall{297, 210, true}, Fall{420, 297, false}, Fall{210, 297, false}}) {
        blattbreite = f.b;
        blatthoehe = f.h;
        blattrandanzeigen = 0;
        aktivesblatt = 1;
        punkt("Blattrand1")->trigger();
        EXPECT_EQ(blattrandanzeigen, 1);
        // The sheet is centred on 5000 with halves rounded to even. 5000 - 297/2 = 4851.5 gives
        // 4852, while 5000 - 210/2 = 4895 is already whole.
        EXPECT_EQ(blattlinks, int32_t(std::nearbyint(5000 - f.b / 2)));
        EXPECT_EQ(blattoben, int32_t(std::nearbyint(5000 - f.h / 2)));
        // Row 1 of the sheet table, the active sheet set above, takes the width cut to whole
        // units.
        EXPECT_EQ(blatttabelle[1].breite, int32_t(f.b));
        EXPECT_EQ(punkt("Heftrand")->isVisible(), f.heftrand) << f.b;
        // Triggered again, the border goes off and the Heftrand item hides, whatever the size.
        punkt("Blattrand1")->trigger();
        EXPECT_FALSE(punkt("Heftrand")->isVisible());
    }
}

TEST_F(AnsichtFenster, AnzeigeschalterMitHakenUndKnopf)
{
    struct Schalter {
        const char *punkt, *knopf;
        uint8_t *wert;
    };
    // Each display switch is listed with its menu item and, where one exists, its toolbar button;
    // the last two have only a menu item.
    const Schalter schalter[] = {
        {"Vermaung1", "ToolButton17", &bemassungenanzeigen},
        {"Bitmaps1", "ToolButton18", &bitmapsanzeigen},
        {"Flchen1", "ToolButton14", &flaechenanzeigen},
        {"Schraffuren1", "ToolButton15", &schraffurenanzeigen},
        {"Beschriftungen1", "ToolButton16", &beschriftungenanzeigen},
        {"StiftbreitenFarben1", "ToolButton19", &stiftbreitenanzeigen},
        {"Nullpunkt1", nullptr, &nullpunktanzeigen},
        {"Grenangaben1", nullptr, &groessenangaben},
    };
    for (const Schalter &s : schalter) {
        // Both starting values are tried, so each switch is seen flipping each way.
        for (const uint8_t start : {uint8_t(1), uint8_t(0)}) {
            *s.wert = start;
            punkt(s.punkt)->trigger();
            EXPECT_EQ(*s.wert, start == 1 ? 0 : 1) << s.punkt;
            EXPECT_EQ(punkt(s.punkt)->isChecked(), *s.wert == 1) << s.punkt;
            if (s.knopf) {
                auto *k = fenster->findChild<QAbstractButton *>(QString::fromLatin1(s.knopf));
                ASSERT_NE(k, nullptr) << s.knopf;
                EXPECT_EQ(k->isChecked(), *s.wert == 1) << s.knopf;
            }
        }
    }
    // The origin symbol appears with the next repaint.
    nullpunktanzeigen = 0;
    // With the origin at (100, 100), pixel size 1 and the view at 0, the origin sits at surface
    // pixel (100, 100). The pixel 10 to its left must turn black with no separate repaint call.
    koordinatenursprungx = 100, koordinatenursprungy = 100;
    pixelgroesse = 1, ansichtlinks = ansichtoben = 0;
    punkt("Nullpunkt1")->trigger();
    EXPECT_TRUE(farbe_nahe(bildschirm(), 90, 100, RGB(0, 0, 0), 0));
    koordinatenursprungx = koordinatenursprungy = 0;
    nullpunktanzeigen = 0;
}

TEST_F(AnsichtFenster, RasterSchaltetWinkelrasterAusUndErscheintSofort)
{
    pixelgroesse = 1, ansichtlinks = ansichtoben = 0;
    // A grid of 10 units at pixel size 1 puts pixel (100, 100) on a grid point and (105, 100)
    // halfway between two.
    rasterabstand = yrasterabstand = 10;
    rasterursprungx = rasterursprungy = 0;
    rasterwinkel = 0;
    winkelraster = 1;
    rasteranzeigen = 0;
    punkt("Raster3")->trigger();
    EXPECT_EQ(rasteranzeigen, 1);
    // Showing the grid turns the angle grid off; hiding the grid does not turn it back on.
    EXPECT_EQ(winkelraster, 0);
    EXPECT_TRUE(punkt("Raster3")->isChecked());
    EXPECT_TRUE(farbe_nahe(bildschirm(), 100, 100, RGB(0, 0, 0), 0));
    EXPECT_FALSE(farbe_nahe(bildschirm(), 105, 100, RGB(0, 0, 0), 0));
    punkt("Raster3")->trigger();
    EXPECT_EQ(rasteranzeigen, 0);
    EXPECT_EQ(winkelraster, 0);
    EXPECT_FALSE(farbe_nahe(bildschirm(), 100, 100, RGB(0, 0, 0), 0));
}

TEST_F(AnsichtFenster, LinealeEinUndAus)
{
    QWidget *oben = fenster->findChild<QWidget *>(QStringLiteral("linealobenpanel"));
    QWidget *links = fenster->findChild<QWidget *>(QStringLiteral("lineallinkspanel"));
    // The flag starts set, so the first trigger hides both rulers.
    linealanzeigen = 1;
    punkt("Lineal1")->trigger();
    EXPECT_FALSE(oben->isVisible());
    punkt("Lineal1")->trigger();
    EXPECT_EQ(linealanzeigen, 1);
    EXPECT_TRUE(oben->isVisible());
    EXPECT_TRUE(links->isVisible());
    EXPECT_TRUE(punkt("Lineal1")->isChecked());
    // The top ruler shows its scale: labelled ticks reach 12 pixels up from the bottom.
    einheit = 1, einheitenfaktor = 1, zeichnungsmassstab = 1;
    pixelgroesse = 1, ansichtlinks = ansichtoben = 0;
    koordinatenursprungx = koordinatenursprungy = 0;
    // Lets the shown rulers lay out and paint before they are grabbed.
    QApplication::processEvents();
    const QImage bild = fenster->Linealoben->grab().toImage();
    // The ruler and the surface start at different x, so versatz maps surface pixel x into the
    // ruler image.
    const int versatz = fenster->Zeichenflaeche->mapToGlobal(QPoint()).x() -
                        fenster->Linealoben->mapToGlobal(QPoint()).x();
    const int h = bild.height();
    // At pixel size 1 with all unit factors at 1, the labels are 100 units apart.
    EXPECT_NEAR(linealbeschriftungsabstand, 100, 1e-9);
    EXPECT_EQ(QColor(bild.pixel(versatz + 100, h - 10)), QColor(Qt::black));
    // At 150 the unlabelled middle tick reaches row h - 6 but not h - 10, where the ruler's
    // background colour shows.
    EXPECT_EQ(QColor(bild.pixel(versatz + 150, h - 6)), QColor(Qt::black));
    EXPECT_EQ(QColor(bild.pixel(versatz + 150, h - 10)), QColor(0xEE, 0xFF, 0xFF));
    punkt("Lineal1")->trigger();
    EXPECT_FALSE(oben->isVisible());
    EXPECT_FALSE(links->isVisible());
}

TEST_F(AnsichtFenster, EbenenlistenUndMassstab)
{
    // Only named layers go into the combo, so two names give two entries and layer 2 sits at index
    // 1.
    ebenennamen_loeschen();
    ebenennamen[1] = QStringLiteral("Grundriss");
    ebenennamen[2] = QStringLiteral("Möblierung");
    ebenenmassstaebe[1] = 0;
    ebenenmassstaebe[2] = 50;
    zeichnungsmassstab = 100;
    unterebenennamen[2][1] = QStringLiteral("Unterebene 1");
    aktiveebene = 2;
    aktiveunterebene = 1;
    int ein = 0, aus = 0;
    // TTestfenster counts the calls that enable or disable the sublayer controls.
    TTestfenster dienste;
    dienste.beim.unterebenen_ein = [&] { ++ein; };
    dienste.beim.unterebenen_aus = [&] { ++aus; };

    auto *ebenen = fenster->findChild<QComboBox *>(QStringLiteral("ComboBox5"));
    int wechsel = 0;
    QObject::connect(ebenen, &QComboBox::currentIndexChanged, [&] { ++wechsel; });
    ebenenlistefuellen();
    EXPECT_EQ(ebenen->count(), 2);
    EXPECT_EQ(ebenen->currentIndex(), 1);
    // Refilling the combo does not emit currentIndexChanged, so the fill itself raises no layer
    // change.
    EXPECT_EQ(wechsel, 0);
    // Layer 2 has scale 50. Layer 1 has 0 and falls back to the drawing scale of 100.
    EXPECT_EQ(fenster->findChild<QLabel *>(QStringLiteral("Panel1"))->text(), QStringLiteral("M 1:50"));
    aktiveebene = 1;
    ebenenlistefuellen();
    EXPECT_EQ(fenster->findChild<QLabel *>(QStringLiteral("Panel1"))->text(), QStringLiteral("M 1:100"));
    // The drawing information follows the active layer.
    EXPECT_EQ(zeichnungsinfo.wert(28), QString());
    EXPECT_EQ(zeichnungsinfo.wert(30), QStringLiteral("M 1:100"));
    EXPECT_EQ(zeichnungsinfo.wert(29), QStringLiteral("Grundriss"));
    EXPECT_EQ(zeichnungsinfo.wert(47), QStringLiteral("1"));
    EXPECT_EQ(zeichnungsinfo.wert(48), QStringLiteral("1"));

    aktiveebene = 2;
    unterebenenlistefuellen();
    // A single sublayer fills the list with one entry and disables the controls; a second name
    // enables them.
    EXPECT_EQ(fenster->findChild<QComboBox *>(QStringLiteral("ComboBox8"))->count(), 1);
    EXPECT_EQ(aus, 1);
    unterebenennamen[2][2] = QStringLiteral("Unterebene 2");
    unterebenenlistefuellen();
    EXPECT_EQ(ein, 1);

    // Without an active layer the combo is emptied and nothing else changes.
    aktiveebene = 0;
    zeichnungsinfo.wert(29) = QStringLiteral("unberührt");
    ebenenlistefuellen();
    EXPECT_EQ(ebenen->count(), 0);
    EXPECT_EQ(zeichnungsinfo.wert(29), QStringLiteral("unberührt"));
    zeichnungsinfo.clear();

    // Restored for later tests. Clearing the names also hides the layer menu items.
    aktiveebene = 1;
    ebenenmassstaebe[2] = 0;
    zeichnungsmassstab = 1;
    ebenennamen_loeschen();
    EXPECT_TRUE(ebenennamen[1].isEmpty());
    EXPECT_FALSE(fenster->ebenenmenue[1]->isVisible());
}

TEST_F(AnsichtFenster, SichtbarkeitEinesElements)
{
    const int32_t l = linie(10, 10, 100, 10, 0);
    const int32_t hilfslinie = linie(10, 20, 100, 20, 0, 55);
    ebene_setzen(l, 2);
    ebene_setzen(hilfslinie, 2);
    // In mode 0 the line on layer 2 is hidden. The guide line, tied to no layer, shows as long as
    // guide lines are switched on.
    ebenenanzeigemodus = 0;
    EXPECT_FALSE(objekt_sichtbar(l));
    EXPECT_TRUE(objekt_sichtbar(hilfslinie)); // guide lines belong to no layer
    hilfslinienanzeigen = 0;
    EXPECT_FALSE(objekt_sichtbar(hilfslinie));
    hilfslinienanzeigen = 1;
    ebenenanzeigemodus = 2;
    // Mode 2 follows the flag in ebenensichtbarkeit[0][layer]; mode 1 shows the line regardless of
    // it.
    ebenensichtbarkeit[0][2] = 1;
    EXPECT_TRUE(objekt_sichtbar(l));
    ebenensichtbarkeit[0][2] = 0;
    EXPECT_FALSE(objekt_sichtbar(l));
    ebenenanzeigemodus = 1;
    EXPECT_TRUE(objekt_sichtbar(l));
    // The switch for lines hides the line even in mode 1.
    linienanzeigen = 0;
    EXPECT_FALSE(objekt_sichtbar(l));
    linienanzeigen = 1;
    // Deleted, or created in an undone step: never visible.
    undozustand_setzen(l, -1);
    EXPECT_FALSE(objekt_sichtbar(l));
    undozustand_setzen(l, 2);
    EXPECT_FALSE(objekt_sichtbar(l));
    EXPECT_FALSE(objekt_sichtbar(0));
    EXPECT_FALSE(objekt_sichtbar(objektanzahl + 5));

    // A filled polygon without outline and with a hatch follows the hatch switch.
    const int32_t p = polygon({{0, 0}, {50, 0}, {50, 50}}, 0, -1);
    schraffurname_setzen(p, QStringLiteral("ANSI31"));
    flaechenanzeigen = 0;
    EXPECT_TRUE(objekt_sichtbar(p));
    schraffurenanzeigen = 0;
    EXPECT_FALSE(objekt_sichtbar(p));
    flaechenanzeigen = schraffurenanzeigen = 1;
}

TEST_F(AnsichtFenster, KontextmenueFuerWandFliesstextUndMetafile)
{
    neuergruppenname = QStringLiteral("Mauerlinien");
    auswahlminx = 0, auswahlminy = 0, auswahlmaxx = 10, auswahlmaxy = 10;
    // Creates a group start named Mauerlinien as the newest element; the menu then calls it a
    // wall.
    gruppenanfang_anlegen();
    const int32_t wand = objektanzahl;
    undozustand_setzen(wand, 1);
    gefundenesobjekt = wand;
    auswahleinheiten = 1;
    kontextmenu_anpassen();
    EXPECT_TRUE(punkt("Gruppeauflsen1")->isEnabled());
    EXPECT_EQ(punkt("Gruppeauflsen1")->text(), QStringLiteral("Wand auflösen"));
    EXPECT_TRUE(punkt("Information1")->isEnabled());
    EXPECT_FALSE(punkt("Texteditieren1")->isVisible());
    // Several items with the wall first: extra information only for named groups but walls.
    auswahleinheiten = 2;
    kontextmenu_anpassen();
    EXPECT_TRUE(punkt("Zusatzinformationen1")->isVisible());
    EXPECT_FALSE(punkt("Zusatzinformationen1")->isEnabled());
    EXPECT_TRUE(punkt("Gruppieren1")->isEnabled());

    // A flowing text or a metafile (only the kind is read here).
    const int32_t l = linie(0, 0, 10, 10, 0);
    gefundenesobjekt = l;
    auswahleinheiten = 1;
    // The kind is set only for the menu update and put back at once, since here only
    // kontextmenu_anpassen reads it.
    objektart_setzen(l, art_fliesstext);
    kontextmenu_anpassen();
    objektart_setzen(l, art_linie);
    // For a flowing text the mirror items speak of its position, and the text edit items appear.
    EXPECT_EQ(punkt("SpiegelnmitKopie1")->text(), QStringLiteral("Position spiegeln mit Kopie"));
    EXPECT_EQ(punkt("SpiegelnohneKopie1")->text(), QStringLiteral("Position spiegeln ohne Kopie"));
    EXPECT_TRUE(punkt("Texteditieren1")->isVisible());
    EXPECT_TRUE(punkt("N34")->isVisible());
    // Its information is there as for every element found.
    EXPECT_TRUE(punkt("Information1")->isEnabled());
    EXPECT_EQ(punkt("Gruppeauflsen1")->text(), QStringLiteral("Gruppe auflösen"));
    EXPECT_FALSE(punkt("Gruppeauflsen1")->isEnabled());

    // A metafile can be mirrored with a copy but not rotated or mirrored in place.
    objektart_setzen(l, art_metafile);
    kontextmenu_anpassen();
    objektart_setzen(l, art_linie);
    EXPECT_EQ(punkt("SpiegelnmitKopie1")->text(), QStringLiteral("Spiegeln mit Kopie"));
    EXPECT_FALSE(punkt("Drehen3")->isEnabled());
    EXPECT_FALSE(punkt("SpiegelnohneKopie1")->isEnabled());
    EXPECT_FALSE(punkt("Texteditieren1")->isVisible());

    // Nothing picked: the special selection disables rotating and mirroring.
    gefundenesobjekt = 0;
    auswahleinheiten = 0;
    // With nothing found, the special-selection flag alone disables rotating, mirroring and
    // information; once it is cleared, rotating comes back.
    auswahlsonderfall = 1;
    kontextmenu_anpassen();
    EXPECT_FALSE(punkt("Drehen3")->isEnabled());
    EXPECT_FALSE(punkt("Spiegeln1")->isEnabled());
    EXPECT_FALSE(punkt("Information1")->isEnabled());
    auswahlsonderfall = 0;
    kontextmenu_anpassen();
    EXPECT_TRUE(punkt("Drehen3")->isEnabled());
    neuergruppenname.clear();
}

TEST_F(AnsichtFenster, ClrRuftDieLoeschroutineDerFamilie)
{
    // Static so that the capture-free lambdas below can record into it.
    static std::vector<std::string> gerufen;
    gerufen.clear();
    // The family table is copied and restored after the text case, so the recording lambdas do not
    // outlive this test.
    const auto familien_vorher = werkzeugfamilien;
    werkzeugfamilien[wf_figur].vorschau_loeschen = [] { gerufen.emplace_back("figur"); };
    werkzeugfamilien[wf_flaechen].vorschau_loeschen = [] { gerufen.emplace_back("flaeche"); };
    werkzeugfamilien[wf_auswahl].vorschau_loeschen = [] { gerufen.emplace_back("auswahl"); };
    werkzeugfamilien[wf_trimm].vorschau_loeschen = [] { gerufen.emplace_back("trimm"); };
    werkzeugfamilien[wf_konstruktion].vorschau_loeschen = [] { gerufen.emplace_back("konstruktion"); };
    werkzeugfamilien[wf_bemassung].vorschau_loeschen = [] { gerufen.emplace_back("bemassung"); };
    werkzeugfamilien[wf_verlauf].vorschau_loeschen = [] { gerufen.emplace_back("verlauf"); };
    werkzeugfamilien[wf_text].vorschau_loeschen = [] { gerufen.emplace_back("text"); };
    werkzeugfamilien[wf_wand].vorschau_loeschen = [] { gerufen.emplace_back("wand"); };
    struct Fall {
        uint16_t code;
        const char *familie;
    };
    // Tool codes paired with the family whose preview eraser clr must call; codes paired with
    // nullptr must call none.
    const Fall faelle[] = {{1, "figur"},       {8, "figur"},        {135, "figur"},
                           {810, "figur"},     {9, "flaeche"},      {24, "flaeche"},
                           {38, "flaeche"},    {100, "auswahl"},    {119, "auswahl"},
                           {606, "auswahl"},   {101, "trimm"},      {138, "trimm"},
                           {200, "konstruktion"}, {812, "konstruktion"}, {300, "bemassung"},
                           {319, "bemassung"}, {407, "verlauf"},    {504, "text"},
                           {700, "wand"},      {13, nullptr},       {27, nullptr},
                           {113, nullptr},     {603, nullptr},      {0, nullptr}};
    for (const Fall &f : faelle) {
        gerufen.clear();
        werkzeugcode = f.code;
        // Whatever the code, clr must clear the three click flags and set the rubber band to -1.
        klickaktiv1 = klickaktiv3 = klickaktiv5 = 1;
        gummibandx = 10, gummibandy = 20;
        TFenster::clr();
        if (f.familie)
            EXPECT_EQ(gerufen, (std::vector<std::string>{f.familie})) << f.code;
        else
            EXPECT_TRUE(gerufen.empty()) << f.code;
        EXPECT_EQ(klickaktiv1 + klickaktiv3 + klickaktiv5, 0);
        EXPECT_EQ(gummibandx, -1);
        EXPECT_EQ(gummibandy, -1);
    }
    // While an existing text is edited nothing happens.
    textobjekt = 5;
    werkzeugcode = 1;
    gerufen.clear();
    gummibandx = 10;
    TFenster::clr();
    EXPECT_TRUE(gerufen.empty());
    EXPECT_EQ(gummibandx, 10);
    textobjekt = 0;

    // A text being typed is ended, the menu keys come back and the select tool returns.
    punkt("MarkiertenBereich1")->setShortcut(QKeySequence());
    texteingabeaktiv = 1;
    nachtextpfeil = 1;
    werkzeugcode = 500;
    gerufen.clear();
    TFenster::clr();
    // The text's band goes first, once; the return to the select tool runs the edit group,
    // which then erases the select tool's band as every group start does.
    ASSERT_FALSE(gerufen.empty());
    EXPECT_EQ(gerufen.front(), "text");
    EXPECT_EQ(std::count(gerufen.begin(), gerufen.end(), std::string("text")), 1);
    EXPECT_EQ(punkt("MarkiertenBereich1")->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(texteingabeaktiv, 0);
    // Ending the text leaves the select tool, code 100, active.
    EXPECT_EQ(werkzeugcode, 100);
    nachtextpfeil = 0;
    werkzeugfamilien = familien_vorher;

    // Ending a layer move deselects unless the fence is to be kept.
    ebenenverschiebemodus = 1;
    auswahlvorhanden = 1;
    TFenster::clr();
    EXPECT_EQ(ebenenverschiebemodus, 0);
    EXPECT_EQ(auswahlvorhanden, 0);
    ebenenverschiebemodus = 1;
    zaunbehalten = 1;
    auswahlvorhanden = 1;
    TFenster::clr();
    EXPECT_EQ(ebenenverschiebemodus, 0);
    EXPECT_EQ(auswahlvorhanden, 1);
    zaunbehalten = 0;
    auswahlvorhanden = 0;
}

TEST_F(AnsichtFenster, CursorbegrenzungUndVerstecken)
{
    // The screen rect that the clip falls back to when released.
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    fadenkreuz = 1;
    werkzeugcode = 1;
    cursorbegrenzt = 0;
    klickinbearbeitung = 0;
    // With the crosshair on and tool 1, clipping confines the cursor to the surface and blanks it
    // through an override cursor.
    cursorclip(1);
    const QPoint lo = fenster->Zeichenflaeche->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(cursorbereich, Rect(lo.x(), lo.y(), lo.x() + breite(), lo.y() + hoehe()));
    EXPECT_EQ(cursorbegrenzt, 1);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // Twice hides it once: one release shows it again.
    cursorclip(1);
    cursorclip(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(cursorbegrenzt, 0);
    EXPECT_EQ(cursorbereich, aus_qrect(schirm));
    // While a click is handled the whole screen is free.
    klickinbearbeitung = 1;
    cursorclip(1);
    EXPECT_EQ(cursorbereich, aus_qrect(schirm));
    cursorclip(0);
    klickinbearbeitung = 0;
    // The text tool keeps its cursor.
    werkzeugcode = 501;
    cursorclip(1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    cursorclip(0);
    fadenkreuz = 0;
}

TEST_F(AnsichtFenster, PauseEndetAuchMitStehenderUhr)
{
    int gelaufen = 0;
    // The pause must end although the clock never moves, and it must run this pending timer
    // meanwhile.
    QTimer::singleShot(0, [&] { ++gelaufen; });
    TFenster::pause(5); // the fake clock stands still
    EXPECT_EQ(gelaufen, 1);
    // A negative pause must return as well.
    TFenster::pause(-3);
}

TEST_F(AnsichtFenster, StartansichtFolgtDerFlaecheBisSieGeaendertWird)
{
    // The start view is the whole sheet, and as long as the user has not zoomed, a resize refits
    // it.
    gesamtesblattzeigen();
    TFenster::startansicht_merken();
    const double p0 = pixelgroesse;
    EXPECT_DOUBLE_EQ(p0, std::max(450.0 / breite(), 317.0 / hoehe()));
    fenster->resize(fenster->width() - 300, fenster->height() - 200);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(pixelgroesse, std::max(450.0 / breite(), 317.0 / hoehe()));
    EXPECT_NE(pixelgroesse, p0);
    // After a zoom the view is the user's own, and a resize keeps its pixel size.
    punkt("Vergrern1")->trigger();
    const double gezoomt = pixelgroesse;
    fenster->resize(fenster->width() + 300, fenster->height() + 200);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(pixelgroesse, gezoomt);
}
