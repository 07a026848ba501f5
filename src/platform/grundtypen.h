// Basic value types of the drawing layer: colours as the files store them (0x00BBGGRR), points,
// rectangles with exclusive right and bottom, modifier and mouse-button sets, key codes.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <Qt>

#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Colours

// Red in the low byte, green in the second, blue in the third. Negative values (high byte 0xFF)
// are system colours, resolved through the application palette.
using TColor = int32_t;

constexpr TColor RGB(int r, int g, int b)
{
    return TColor(uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16));
}
constexpr uint8_t GetRValue(TColor c) { return uint8_t(uint32_t(c) & 0xFF); }
constexpr uint8_t GetGValue(TColor c) { return uint8_t((uint32_t(c) >> 8) & 0xFF); }
constexpr uint8_t GetBValue(TColor c) { return uint8_t((uint32_t(c) >> 16) & 0xFF); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
// What a pixel read outside the device or the clip area gives.
constexpr TColor CLR_INVALID = -1;

// System colours: 0xFF000000 plus the index of the system colour.
constexpr TColor systemfarbe(int index) { return TColor(0xFF000000u | uint32_t(index)); }
constexpr TColor clScrollBar = systemfarbe(0);
constexpr TColor clBackground = systemfarbe(1);
constexpr TColor clActiveCaption = systemfarbe(2);
constexpr TColor clInactiveCaption = systemfarbe(3);
constexpr TColor clMenu = systemfarbe(4);
constexpr TColor clWindow = systemfarbe(5);
constexpr TColor clWindowFrame = systemfarbe(6);
constexpr TColor clMenuText = systemfarbe(7);
constexpr TColor clWindowText = systemfarbe(8);
constexpr TColor clCaptionText = systemfarbe(9);
constexpr TColor clActiveBorder = systemfarbe(10);
constexpr TColor clInactiveBorder = systemfarbe(11);
constexpr TColor clAppWorkSpace = systemfarbe(12);
constexpr TColor clHighlight = systemfarbe(13);
constexpr TColor clHighlightText = systemfarbe(14);
constexpr TColor clBtnFace = systemfarbe(15);
constexpr TColor clBtnShadow = systemfarbe(16);
constexpr TColor clGrayText = systemfarbe(17);
constexpr TColor clBtnText = systemfarbe(18);
constexpr TColor clInactiveCaptionText = systemfarbe(19);
constexpr TColor clBtnHighlight = systemfarbe(20);
constexpr TColor cl3DDkShadow = systemfarbe(21);
constexpr TColor cl3DLight = systemfarbe(22);
constexpr TColor clInfoText = systemfarbe(23);
constexpr TColor clInfoBk = systemfarbe(24);

// Plain RGB value of a colour: system colours resolved through the application palette (fixed
// classic values when no application object exists); clNone and clDefault keep their low bytes.
TColor ColorToRGB(TColor farbe);

// 0xFFRRGGBB of the resolved colour, as QImage stores opaque pixels.
QRgb farbe_zu_qrgb(TColor farbe);
QColor farbe_zu_qcolor(TColor farbe);
// Alpha is dropped.
TColor qcolor_zu_farbe(const QColor &farbe);
constexpr TColor qrgb_zu_farbe(QRgb rgb) { return RGB(int(rgb >> 16), int(rgb >> 8), int(rgb)); }

// ---------------------------------------------------------------------------------------------
// Points and rectangles (device pixels)

struct TPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const TPoint &, const TPoint &) = default;
};

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    friend constexpr bool operator==(const TSize &, const TSize &) = default;
};

// Right and bottom lie outside, as in the platform's rectangles: Rect(0, 0, 10, 10) covers the
// pixels 0..9 in each direction.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    constexpr bool leer() const { return Right <= Left || Bottom <= Top; }
    friend constexpr bool operator==(const TRect &, const TRect &) = default;
};

constexpr TPoint Point(int32_t x, int32_t y) { return TPoint{x, y}; }
constexpr TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return TRect{l, t, r, b}; }
constexpr TRect Bounds(int32_t l, int32_t t, int32_t w, int32_t h) { return TRect{l, t, l + w, t + h}; }

inline QPoint zu_qpoint(TPoint p) { return QPoint(p.x, p.y); }
inline TPoint aus_qpoint(QPoint p) { return TPoint{p.x(), p.y()}; }
// The same pixels as a QRect (whose right and bottom lie inside).
inline QRect zu_qrect(const TRect &r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
inline TRect aus_qrect(const QRect &r) { return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// ---------------------------------------------------------------------------------------------
// Mouse and keyboard

// Bit set of modifier keys and mouse buttons held during an event.
enum TShiftStateBit : uint32_t {
    ssShift = 0x01, ssAlt = 0x02, ssCtrl = 0x04,
    ssLeft = 0x08, ssRight = 0x10, ssMiddle = 0x20, ssDouble = 0x40
};
using TShiftState = uint32_t;

// Separate from the message-box buttons mbYes, mbNo ... of dienste.h.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

TShiftState shiftzustand(Qt::KeyboardModifiers tasten, Qt::MouseButtons knoepfe);

// Virtual key codes, numbered as the platform's.
enum : uint16_t {
    VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_MBUTTON = 0x04,
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
    VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25,
    VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_PRINT = 0x2A, VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F,
    VK_NUMPAD0 = 0x60, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5,
    VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9,
    VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
    VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
    VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2
};

// Key code of a Qt key as a German keyboard reports it ('A'..'Z' and '0'..'9' as themselves,
// keypad keys as VK_NUMPAD0.. when the keypad modifier is set); 0 for keys without a code.
uint16_t tastencode(int qtTaste, Qt::KeyboardModifiers tasten);
