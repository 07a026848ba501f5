// The drawing surface on a real widget: drawing from mouse handlers, repaint, resizing, events.
#include "platform/zeichenflaeche.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QImage aufnahme(TZeichenflaeche &flaeche) { return flaeche.grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

TEST(TZeichenflaeche, ZeichnenAusDemMaushandlerErscheintNachUpdate)
{
    TZeichenflaeche flaeche;
    flaeche.resize(200, 150);
    flaeche.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flaeche));

    TMouseButton knopf = mbRight;
    TShiftState shift = 0;
    flaeche.OnMouseDown = [&](TMouseButton k, TShiftState s, int x, int y) {
        knopf = k;
        shift = s;
        TCanvas &c = flaeche.Canvas();
        c.Pen.Color = clRed;
        c.Brush.Color = clRed;
        c.Rectangle(x - 5, y - 5, x + 5, y + 5);
        flaeche.Invalidate(Rect(x - 5, y - 5, x + 5, y + 5));
    };
    QTest::mouseClick(&flaeche, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 40));
    EXPECT_EQ(knopf, mbLeft);
    EXPECT_EQ(shift, TShiftState(ssShift | ssLeft));

    const QImage bild = aufnahme(flaeche);
    EXPECT_EQ(bild.pixel(45, 35), farbe_zu_qrgb(clRed));
    EXPECT_EQ(bild.pixel(54, 44), farbe_zu_qrgb(clRed));
    EXPECT_EQ(bild.pixel(55, 45), qRgb(255, 255, 255));
    EXPECT_EQ(bild, flaeche.Bildschirm().convertToFormat(QImage::Format_RGB32));
}

// A rubber band drawn with XOR from mouse moves leaves no trace once it is taken away.
TEST(TZeichenflaeche, XorGummibandHinterlaesstNichts)
{
    TZeichenflaeche flaeche;
    flaeche.resize(160, 120);
    flaeche.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flaeche));
    TCanvas &c = flaeche.Canvas();
    c.Brush.Color = clSilver;
    c.Pen.Color = clNavy;
    c.Rectangle(10, 10, 150, 110);
    flaeche.update();
    const QImage vorher = aufnahme(flaeche);

    int gummibandx = -1, gummibandy = -1;
    auto band = [&](int x, int y) {
        TCanvas &k = flaeche.Canvas();
        k.Pen.Mode = pmXor;
        k.Pen.Color = clWhite;
        k.Brush.Style = bsClear;
        k.Rectangle(20, 20, x, y);
        flaeche.update();
    };
    flaeche.OnMouseMove = [&](TShiftState, int x, int y) {
        if (gummibandx != -1)
            band(gummibandx, gummibandy);
        band(x, y);
        gummibandx = x;
        gummibandy = y;
    };
    for (QPoint p : {QPoint(60, 50), QPoint(90, 70), QPoint(30, 100), QPoint(140, 25)})
        QTest::mouseMove(&flaeche, p);
    ASSERT_NE(gummibandx, -1);
    EXPECT_NE(aufnahme(flaeche), vorher);
    band(gummibandx, gummibandy);
    EXPECT_EQ(aufnahme(flaeche), vorher);
}

TEST(TZeichenflaeche, GroessenaenderungBehaeltInhalt)
{
    TZeichenflaeche flaeche;
    int groessen = 0;
    flaeche.OnResize = [&] { ++groessen; };
    flaeche.resize(100, 80);
    // Usable before the widget is shown.
    TCanvas &c = flaeche.Canvas();
    EXPECT_EQ(c.Breite(), 100);
    EXPECT_EQ(c.Hoehe(), 80);
    c.SetPixels(10, 10, clRed);
    c.SetPixels(99, 79, clBlue);
    flaeche.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flaeche));

    flaeche.resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(flaeche.Canvas().Breite(), 300);
    EXPECT_EQ(flaeche.Canvas().Pixels(10, 10), clRed);
    EXPECT_EQ(flaeche.Canvas().Pixels(99, 79), clBlue);
    EXPECT_EQ(flaeche.Canvas().Pixels(250, 150), clWhite);
    flaeche.resize(50, 50);
    QApplication::processEvents();
    flaeche.resize(120, 90);
    QApplication::processEvents();
    EXPECT_EQ(flaeche.Canvas().Pixels(10, 10), clRed);
    EXPECT_EQ(flaeche.Canvas().Pixels(99, 79), clWhite) << "cut off by the smaller size";
    EXPECT_GE(groessen, 3);
    EXPECT_EQ(aufnahme(flaeche).pixel(10, 10), farbe_zu_qrgb(clRed));
}

TEST(TZeichenflaeche, MausereignisseInDerReihenfolgeDerPlattform)
{
    TZeichenflaeche flaeche;
    flaeche.resize(100, 100);
    flaeche.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flaeche));
    std::vector<std::string> protokoll;
    flaeche.OnMouseDown = [&](TMouseButton k, TShiftState s, int x, int y) {
        protokoll.push_back("down " + std::to_string(k) + " " + std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    flaeche.OnMouseUp = [&](TMouseButton k, TShiftState s, int x, int y) {
        protokoll.push_back("up " + std::to_string(k) + " " + std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };

    // What the window system delivers for a double click: press, release, double click, release.
    QTest::mousePress(&flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    QTest::mouseRelease(&flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    QTest::mouseDClick(&flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    QTest::mouseRelease(&flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    const std::string links = std::to_string(mbLeft), ssl = std::to_string(ssLeft);
    const std::vector<std::string> erwartet = {
        "down " + links + " " + ssl + " 7,8", "up " + links + " 0 7,8",
        "down " + links + " " + std::to_string(ssLeft | ssDouble) + " 7,8", "up " + links + " 0 7,8"};
    EXPECT_EQ(protokoll, erwartet);

    protokoll.clear();
    QTest::mouseClick(&flaeche, Qt::RightButton, Qt::ControlModifier, QPoint(20, 30));
    ASSERT_EQ(protokoll.size(), size_t(2));
    EXPECT_EQ(protokoll[0], "down " + std::to_string(mbRight) + " " + std::to_string(ssRight | ssCtrl) + " 20,30");
}

// The form handles the wheel and the keys of the surface: the surface passes them on.
class TFormersatz : public QWidget {
public:
    int tasten = 0, loslassen = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        ++tasten;
        e->accept();
    }
    void keyReleaseEvent(QKeyEvent *e) override
    {
        ++loslassen;
        e->accept();
    }
};

TEST(TZeichenflaeche, MausradUndTastenGehenAnDieForm)
{
    TFormersatz form;
    auto *flaeche = new TZeichenflaeche(&form);
    form.resize(100, 100);
    flaeche->resize(100, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWheelEvent rad(QPointF(30, 40), flaeche->mapToGlobal(QPointF(30, 40)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(flaeche, &rad);
    // Left unaccepted, the window system hands it on to the form.
    EXPECT_FALSE(rad.isAccepted());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(flaeche, &esc);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(flaeche, &los);
    EXPECT_EQ(form.tasten, 1);
    EXPECT_EQ(form.loslassen, 1);
}

TEST(TZeichenflaeche, OnPaintDarfInsBildZeichnen)
{
    TZeichenflaeche flaeche;
    flaeche.resize(60, 40);
    TRect schmutzig;
    flaeche.OnPaint = [&](const TRect &r) {
        schmutzig = r;
        flaeche.Canvas().SetPixels(1, 1, clGreen);
    };
    flaeche.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flaeche));
    const QImage bild = aufnahme(flaeche);
    EXPECT_EQ(schmutzig, Rect(0, 0, 60, 40));
    EXPECT_EQ(bild.pixel(1, 1), farbe_zu_qrgb(clGreen));
}
