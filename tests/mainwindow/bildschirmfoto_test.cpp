// A drawing made through the tools, for a look at the real window: runs only when
// KORVIDA_BILDSCHIRMFOTO names the picture to write (under a display server, e.g.
// xvfb-run with a window manager), and then takes it with ImageMagick's "import".
#include "oberflaechentest.h"

#include "tools/mehrfachlinien.h"

#include <QProcess>

TEST_F(OberflaechenTest, BildschirmfotoEinerZeichnung)
{
    const QString datei = qEnvironmentVariable("KORVIDA_BILDSCHIRMFOTO");
    if (datei.isEmpty())
        GTEST_SKIP() << "KORVIDA_BILDSCHIRMFOTO is not set";
    fenster->move(0, 0);
    knopf("Toolbutton161");
    const auto farbe = [](int r, int g, int b) { zeichenfarbe = r | (g << 8) | (b << 16); };
    zeichenstift = 3;

    farbe(200, 0, 0);
    knopf("ToolButton119");
    klick(40, 40);
    klick(260, 120);
    farbe(0, 120, 0);
    knopf("ToolButton125");
    klick(300, 40);
    klick(460, 150);
    farbe(0, 0, 200);
    knopf("ToolButton28");
    klick(580, 100);
    klick(640, 100);
    farbe(160, 0, 160);
    knopf("ToolButton33");
    klick(120, 300);
    klick(200, 300);
    klick(200, 250);
    klick(40, 320);
    farbe(0, 140, 140);
    knopf("ToolButton52");
    klick(360, 290);
    klick(450, 240);
    farbe(120, 60, 0);
    knopf("ToolButton48");
    klick(580, 280);
    klick(640, 250);
    farbe(0, 0, 0);
    knopf("ToolButton122");
    for (const QPoint &p : {QPoint(40, 420), QPoint(120, 380), QPoint(200, 460), QPoint(280, 400)})
        klick(p.x(), p.y());
    rechtsklick(300, 500);
    farbe(200, 100, 0);
    knopf("ToolButton184");
    for (const QPoint &p : {QPoint(330, 420), QPoint(400, 370), QPoint(470, 470)})
        klick(p.x(), p.y());
    bewegen(540, 400);
    rechtsklick(540, 400);
    farbe(0, 0, 0);
    knopf("ToolButton82");
    for (const QPoint &p : {QPoint(580, 460), QPoint(760, 460), QPoint(620, 360), QPoint(740, 540)})
        klick(p.x(), p.y());
    mehrfachlinienfarben = {0, 0, 0x0000C0, 0x00A000, 0xC00000, 0x008080, 0x800080};
    knopf("ToolButton123");
    for (const QPoint &p : {QPoint(80, 540), QPoint(300, 540), QPoint(200, 620)})
        klick(p.x(), p.y());
    rechtsklick(400, 620);

    // A line being drawn: its first point typed into the coordinate panel, the rubber band
    // following the mouse, the status line showing length and angle.
    farbe(0, 0, 0);
    knopf("ToolButton119");
    knopf("ToolButton83");
    tippen("x1eingabe", QStringLiteral("420"));
    tippen("y1eingabe", QStringLiteral("-560"));
    knopf("Button2");
    bewegen(560, 610);
    QApplication::processEvents();
    QTest::qWait(300);
    ASSERT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), datei}), 0);
}
