// Every fill and gradient kind made through the tools, for a look at the real window: the
// main window is grabbed into fuellungsbild.png.
#include "fotoziel.h"
#include "oberflaechentest.h"

#include "kernel/fuellattribute.h"
#include "palettes/katalog.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "view/ebenenlisten.h"
#include "platform/fspinedit.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QSlider>

TEST_F(OberflaechenTest, BildAllerFuellungenUndVerlaeufe)
{
    const QString datei = fotodatei(QStringLiteral("fuellungsbild.png"));
    fenster->move(0, 0);
    schraffurordner_einrichten(); // the starter hatches, as the program's start makes them
    // The mode box is refilled so that indices 0 to 3 mean solid, hatch, texture and transparent.
    // Every later setCurrentIndex relies on this order.
    auto *modus = element<QComboBox>("ComboBox1");
    modus->clear();
    modus->addItems({"einfarbig gefüllt", "mit Schraffur", "mit Textur", "transparent"});
    // The transparency slider runs from 0 to 20. The transparent areas below use 4, 10 and 16 on
    // that scale.
    element<QSlider>("TrackBar1")->setRange(0, 20);
    // Red goes in the low byte: rgb(230, 120, 40) gives 0x2878E6.
    const auto rgb = [](int r, int g, int b) { return int32_t(r | (g << 8) | (b << 16)); };
    zeichenfarbe = rgb(0, 0, 0);
    zeichenstift = 2;

    // Solid areas of the area tools.
    knopf("Toolbutton163");
    // Picks the tool, clicks each point in order, and when rechts is set right-clicks 5 px below
    // and to the right of the last point. With last point (30, 90) the right click lands at (35,
    // 95).
    const auto flaeche = [&](const char *knopf_, std::initializer_list<QPoint> punkte, bool rechts = false) {
        knopf(knopf_);
        for (const QPoint &p : punkte)
            klick(p.x(), p.y());
        if (rechts)
            rechtsklick(punkte.end()[-1].x() + 5, punkte.end()[-1].y() + 5);
    };
    // The fill kind and the mode box are set together before each group of areas, here kind 1 with
    // index 0.
    flaechenfuellart = 1;
    modus->setCurrentIndex(0);
    flaechenfarbe = rgb(230, 120, 40);
    flaeche("ToolButton62", {{20, 20}, {120, 30}, {90, 110}, {30, 90}}, true);
    flaechenfarbe = rgb(60, 160, 60);
    flaeche("ToolButton64", {{190, 70}, {230, 70}});
    flaechenfarbe = rgb(60, 90, 200);
    flaeche("ToolButton115", {{320, 80}, {370, 80}, {345, 70}, {320, 40}});
    flaechenfarbe = rgb(200, 60, 160);
    flaeche("ToolButton113", {{430, 70}, {475, 70}, {450, 70}});
    flaechenfarbe = rgb(120, 120, 20);
    flaeche("ToolButton126", {{520, 100}, {640, 100}, {540, 20}, {620, 20}});
    flaechenfarbe = rgb(20, 150, 150);
    flaeche("ToolButton191", {{680, 30}, {760, 60}, {720, 110}}, true);

    // Hatched areas with their outline: every starter hatch.
    flaechenfuellart = 2;
    // The hatches are drawn in black with a red outline; zeichenfarbe goes back to black after the
    // loop.
    modus->setCurrentIndex(1);
    flaechenfarbe = rgb(0, 0, 0);
    zeichenfarbe = rgb(200, 0, 0);
    int x = 20;
    // Each starter hatch is loaded by name, and a missing one stops the test with its name. The
    // rectangles are 120 wide and 150 apart, so they start at x = 20, 170, 320, 470 and 620.
    for (const char *name : {"Windows-Standard 1", "Windows-Standard 2", "Kreuzschraffur", "Doppellinie", "Raster"}) {
        ASSERT_TRUE(aktuelleschraffur()->laden(QString::fromLatin1(name))) << name;
        flaeche("ToolButton63", {{x, 140}, {x + 120, 230}});
        x += 150;
    }
    zeichenfarbe = rgb(0, 0, 0);

    // Textured areas.
    flaechenfuellart = 6;
    modus->setCurrentIndex(2);
    // A 32 by 16 brick tile. Joint lines run at rows 0 and 8; the vertical joint sits at x 0 in
    // the upper course and at x 16 in the lower one, so the courses are offset.
    QImage ziegel(32, 16, QImage::Format_RGB32);
    ziegel.fill(QColor(180, 70, 40));
    QPainter p(&ziegel);
    p.setPen(QColor(230, 230, 220));
    p.drawLine(0, 0, 31, 0);
    p.drawLine(0, 8, 31, 8);
    p.drawLine(0, 0, 0, 8);
    p.drawLine(16, 8, 16, 15);
    // The painter is ended before the image is copied into texturbilder.
    p.end();
    // The texture image and the list entry are set together; the entry text is only a label.
    texturbilder = {ziegel};
    element<QListWidget>("texturListBox")->clear();
    element<QListWidget>("texturListBox")->addItem(QStringLiteral("ziegel.png"));
    element<QListWidget>("texturListBox")->setCurrentRow(0);
    pixelgroesse = 1;
    flaeche("ToolButton112", {{100, 330}, {170, 330}});
    // The second textured area is the same texture turned by 90.
    texturdrehung = 90;
    flaeche("ToolButton68", {{290, 330}, {370, 290}});

    // Transparent areas over a line and another area.
    flaechenfuellart = 1;
    modus->setCurrentIndex(0);
    flaechenfarbe = rgb(0, 0, 0);
    // A black bar from (450, 260) to (760, 280). The three transparent areas below cover part of
    // it, so the bar shows through them.
    flaeche("ToolButton63", {{450, 260}, {760, 280}});
    modus->setCurrentIndex(3);
    // Three transparent areas at slider positions 4, 10 and 16 of 20. Their left edges are at 460,
    // 560 and 660, each 120 wide, so neighbours overlap by 20.
    for (const auto &[stellung, farbe, links] : {std::tuple{4, rgb(255, 0, 0), 460}, std::tuple{10, rgb(0, 0, 255), 560},
                                                 std::tuple{16, rgb(0, 160, 0), 660}}) {
        element<QSlider>("TrackBar1")->setValue(stellung);
        flaechenfarbe = farbe;
        flaeche("ToolButton63", {{links, 240}, {links + 120, 400}});
    }

    // The gradient tools: red to blue in RGB, in HLS, in HLS counter-clockwise.
    knopf("Toolbutton164");
    // Every gradient below runs from the red primary colour to the blue secondary one.
    panelfarbe_setzen(element("Primaerfarbe"), rgb(255, 0, 0));
    panelfarbe_setzen(element("Sekundaerfarbe"), rgb(0, 0, 255));
    // After the k-th point, counted from 1, it right-clicks 3 px off that point for each k listed
    // in rechts. With {4} and fourth point (440, 560), the right click lands at (443, 563).
    const auto verlauf = [&](const char *knopf_, std::initializer_list<QPoint> punkte,
                             std::initializer_list<int> rechts = {}) {
        knopf(knopf_);
        int k = 0;
        for (const QPoint &q : punkte) {
            klick(q.x(), q.y());
            ++k;
            for (int r : rechts)
                if (r == k)
                    rechtsklick(q.x() + 3, q.y() + 3);
        }
    };
    // The same three-point gradient at y 440, 500 and 560: RGB, HLS, and HLS counter-clockwise.
    for (const auto &[hls, gegen, oben] : {std::tuple{0, 0, 440}, std::tuple{1, 0, 500}, std::tuple{1, 1, 560}}) {
        verlaufhls = uint8_t(hls);
        verlaufgegenuhrzeiger = uint8_t(gegen);
        verlauf("ToolButton86", {{20, oben}, {220, oben}, {120, oben + 45}});
    }
    // Both flags go back to RGB clockwise before the other gradient tools.
    verlaufhls = 0;
    verlaufgegenuhrzeiger = 0;
    verlauf("ToolButton117", {{250, 440}, {400, 600}, {300, 490}, {350, 550}});
    verlauf("ToolButton141", {{430, 440}, {540, 450}, {520, 600}, {440, 560}, {480, 510}}, {4});
    verlauf("ToolButton151", {{570, 440}, {680, 450}, {660, 600}, {580, 560}, {620, 510}}, {4});
    verlauf("ToolButton149", {{770, 500}, {770, 560}});
    verlauf("ToolButton150", {{110, 670}, {170, 670}, {90, 660}, {90, 680}});
    // FSpinEdit19 is set to 5 before ToolButton13 is used.
    element<TFSpinEdit>("FSpinEdit19")->SetValue(5);
    verlauf("ToolButton13", {{300, 670}, {360, 670}});
    // This tool is fed by hand with two outlines, each closed by a right click on its last point.
    // The square from (515, 625) to (555, 665) lies inside the triangle.
    knopf("ToolButton197");
    for (const QPoint &q : {QPoint(430, 600), QPoint(640, 600), QPoint(535, 695)})
        klick(q.x(), q.y());
    rechtsklick(535, 695);
    for (const QPoint &q : {QPoint(515, 625), QPoint(555, 625), QPoint(555, 665), QPoint(515, 665)})
        klick(q.x(), q.y());
    rechtsklick(515, 665);
    // A transparent gradient over the transparent areas.
    element<QSlider>("TrackBar3")->setRange(0, 20);
    element<QSlider>("TrackBar3")->setValue(10);
    verlauf("ToolButton86", {{450, 300}, {780, 300}, {615, 380}});

    printf("DBG objekte %d lebend %zu undostufe %d ps %g\n", objektanzahl, lebende().size(), int(undostufe), pixelgroesse);
    // The panels settle (the corner field came and went) before the last repaint.
    QApplication::processEvents();
    QTest::qWait(300);
    // teilneuzeichnen is cleared just before the Figurzeichnen call whose result is grabbed.
    teilneuzeichnen = 0;
    fenster->Figurzeichnen();
    QApplication::processEvents();
    QTest::qWait(200);
    // The test fails if the picture cannot be written.
    ASSERT_TRUE(fenster->grab().save(datei));
}
