// Colours, rectangles, modifier sets and key codes of the drawing layer.
#include "platform/dienste.h"
#include "platform/grundtypen.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <tuple>

TEST(TColor, KonstantenUndKanaele)
{
    const std::tuple<TColor, int, int, int> faelle[] = {
        {clBlack, 0, 0, 0},       {clWhite, 255, 255, 255}, {clRed, 255, 0, 0},
        {clLime, 0, 255, 0},      {clBlue, 0, 0, 255},      {clYellow, 255, 255, 0},
        {clAqua, 0, 255, 255},    {clFuchsia, 255, 0, 255}, {clMaroon, 128, 0, 0},
        {clGreen, 0, 128, 0},     {clNavy, 0, 0, 128},      {clOlive, 128, 128, 0},
        {clTeal, 0, 128, 128},    {clPurple, 128, 0, 128},  {clGray, 128, 128, 128},
        {clSilver, 192, 192, 192},
    };
    for (const auto &[farbe, r, g, b] : faelle) {
        SCOPED_TRACE(farbe);
        EXPECT_EQ(RGB(r, g, b), farbe);
        EXPECT_EQ(GetRValue(farbe), r);
        EXPECT_EQ(GetGValue(farbe), g);
        EXPECT_EQ(GetBValue(farbe), b);
        EXPECT_EQ(farbe_zu_qcolor(farbe), QColor(r, g, b));
        EXPECT_EQ(qcolor_zu_farbe(QColor(r, g, b)), farbe);
    }
    // Files store red in the low byte.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(clNone, 0x1FFFFFFF);
}

TEST(TColor, SystemfarbenKommenAusDerPalette)
{
    EXPECT_LT(clBtnFace, 0);
    EXPECT_EQ(ColorToRGB(clBtnFace), qcolor_zu_farbe(QGuiApplication::palette().color(QPalette::Button)));
    EXPECT_EQ(ColorToRGB(clWindow), qcolor_zu_farbe(QGuiApplication::palette().color(QPalette::Base)));
    EXPECT_EQ(farbe_zu_qrgb(clHighlight), QGuiApplication::palette().color(QPalette::Highlight).rgb());
    EXPECT_EQ(ColorToRGB(clRed), clRed);
}

TEST(TRect, BreiteHoeheUndQRect)
{
    const TRect r = Rect(2, 3, 12, 8);
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 5);
    EXPECT_EQ(zu_qrect(r), QRect(2, 3, 10, 5));
    EXPECT_EQ(aus_qrect(QRect(2, 3, 10, 5)), r);
    EXPECT_EQ(Bounds(2, 3, 10, 5), r);
    EXPECT_TRUE(Rect(5, 5, 5, 9).leer());
    EXPECT_EQ(Point(4, 5), (TPoint{4, 5}));
}

TEST(TShiftState, ModifikatorenUndKnoepfe)
{
    EXPECT_EQ(shiftzustand(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton), TShiftState(ssShift | ssCtrl | ssLeft));
    EXPECT_EQ(shiftzustand(Qt::AltModifier, Qt::RightButton | Qt::MiddleButton), TShiftState(ssAlt | ssRight | ssMiddle));
    EXPECT_EQ(shiftzustand(Qt::NoModifier, Qt::NoButton), TShiftState(0));
    // Mouse buttons and message-box buttons live side by side.
    const TMouseButton knopf = mbLeft;
    const TMsgDlgBtn antwort = mbYes;
    EXPECT_NE(int(knopf), int(mbRight));
    EXPECT_EQ(int(antwort), 1);
}

TEST(Tastencode, WieDiePlattform)
{
    const std::tuple<int, Qt::KeyboardModifiers, uint16_t> faelle[] = {
        {Qt::Key_A, Qt::NoModifier, 'A'},          {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
        {Qt::Key_5, Qt::NoModifier, '5'},          {Qt::Key_5, Qt::KeypadModifier, VK_NUMPAD5},
        {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE}, {Qt::Key_Return, Qt::NoModifier, VK_RETURN},
        {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN}, {Qt::Key_Delete, Qt::NoModifier, VK_DELETE},
        {Qt::Key_F1, Qt::NoModifier, VK_F1},       {Qt::Key_F12, Qt::NoModifier, VK_F12},
        {Qt::Key_Left, Qt::NoModifier, VK_LEFT},   {Qt::Key_PageDown, Qt::NoModifier, VK_NEXT},
        {Qt::Key_Plus, Qt::KeypadModifier, VK_ADD}, {Qt::Key_Minus, Qt::KeypadModifier, VK_SUBTRACT},
        {Qt::Key_Plus, Qt::NoModifier, VK_OEM_PLUS}, {Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
        {Qt::Key_Space, Qt::NoModifier, VK_SPACE}, {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const auto &[taste, mod, code] : faelle) {
        SCOPED_TRACE(taste);
        EXPECT_EQ(tastencode(taste, mod), code);
    }
}
