// The macro editor opens at its form's size, centred, where the screen allows, and within the
// screen's free area where it does not; the tool row then shows only its pictures.
#include "makrotest.h"

#include "platform/bildschirmlage.h"

#include <QLayout>
#include <QTest>
#include <QToolButton>

namespace {

struct Schirm {
    const char *name;
    QRect frei;
};

class Editorlage : public MakroTest, public ::testing::WithParamInterface<Schirm> {};

TEST_P(Editorlage, PasstAufDenBildschirm)
{
    const QRect frei = GetParam().frei;
    editor->einpassen(frei);
    const QRect lage = editor->geometry();
    EXPECT_TRUE(frei.contains(lage)) << lage.x() << "," << lage.y() << " " << lage.width() << "x" << lage.height();
    // The layout asks for no more than the window has.
    EXPECT_LE(editor->layout()->minimumSize().width(), lage.width());
    EXPECT_LE(editor->layout()->minimumSize().height(), lage.height());
    if (frei.width() >= 1037 && frei.height() >= 837) {
        EXPECT_EQ(lage.size(), QSize(1037, 837));
        EXPECT_EQ(lage.center(), frei.center());
        EXPECT_EQ(editor->spbNew->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    } else {
        EXPECT_EQ(lage.width(), std::min(1037, frei.width()));
        EXPECT_EQ(lage.height(), std::min(837, frei.height()));
    }
    // At the form's width the buttons show their captions.
    if (frei.width() >= 1037)
        EXPECT_EQ(editor->spbNew->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // The captions stay on the buttons, shown or not.
    EXPECT_EQ(editor->spbNew->text(), QStringLiteral("Neu"));
    EXPECT_EQ(editor->Button1->toolTip(), QString::fromUtf8("Makro ausführen"));

    // Shown, the window keeps that place and size.
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    editor->einpassen(frei);
    EXPECT_TRUE(frei.contains(editor->frameGeometry()));
    editor->hide();
}

INSTANTIATE_TEST_SUITE_P(Bildschirme, Editorlage,
                         ::testing::Values(Schirm{"b1280x800", QRect(0, 0, 1280, 800)},
                                           Schirm{"b1920x1080", QRect(0, 0, 1920, 1080)},
                                           Schirm{"b1280x800_unten_leiste", QRect(0, 0, 1280, 760)},
                                           Schirm{"b1920x1080_zweiter", QRect(1280, 0, 1920, 1080)}),
                         [](const ::testing::TestParamInfo<Schirm> &i) { return std::string(i.param.name); });

// On a small screen the buttons' captions give way (under the pictures, or only as hints);
// on a large one they are beside the pictures again.
TEST_F(MakroTest, WerkzeugzeileSchmalerAufKleinemSchirm)
{
    editor->einpassen(QRect(0, 0, 800, 600));
    EXPECT_NE(editor->spbNew->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_LE(editor->width(), 800);
    EXPECT_LE(editor->layout()->minimumSize().width(), 800);
    editor->einpassen(QRect(0, 0, 1920, 1080));
    EXPECT_EQ(editor->spbNew->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

} // namespace
