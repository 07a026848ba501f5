#include "platform/grundtypen.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Classic values of the system colours, used when no application object exists.
constexpr QRgb klassische_systemfarben[25] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1};

QRgb systemfarbe_aufloesen(int index)
{
    if (index < 0 || index >= 25)
        return 0x000000;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return klassische_systemfarben[index];
    const QPalette pal = QGuiApplication::palette();
    auto f = [&](QPalette::ColorRole rolle) { return pal.color(QPalette::Active, rolle).rgb(); };
    switch (index) {
    case 0: return f(QPalette::Button);               // scroll bar
    case 1: return f(QPalette::Dark);                 // desktop
    case 2: return f(QPalette::Highlight);            // active caption
    case 3: return f(QPalette::Mid);                  // inactive caption
    case 4: return f(QPalette::Window);               // menu
    case 5: return f(QPalette::Base);                 // window
    case 6: return f(QPalette::Shadow);               // window frame
    case 7: return f(QPalette::WindowText);           // menu text
    case 8: return f(QPalette::Text);                 // window text
    case 9: return f(QPalette::HighlightedText);      // caption text
    case 10: return f(QPalette::Mid);                 // active border
    case 11: return f(QPalette::Midlight);            // inactive border
    case 12: return f(QPalette::Mid);                 // application workspace
    case 13: return f(QPalette::Highlight);
    case 14: return f(QPalette::HighlightedText);
    case 15: return f(QPalette::Button);              // button face
    case 16: return f(QPalette::Dark);                // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text).rgb();
    case 18: return f(QPalette::ButtonText);
    case 19: return f(QPalette::WindowText);          // inactive caption text
    case 20: return f(QPalette::Light);               // button highlight
    case 21: return f(QPalette::Shadow);              // 3-D dark shadow
    case 22: return f(QPalette::Midlight);            // 3-D light
    case 23: return f(QPalette::ToolTipText);
    case 24: return f(QPalette::ToolTipBase);
    }
    return 0x000000;
}

} // namespace

TColor ColorToRGB(TColor farbe)
{
    if (farbe < 0) {
        const QRgb rgb = systemfarbe_aufloesen(int(uint32_t(farbe) & 0xFF));
        return qrgb_zu_farbe(rgb);
    }
    return farbe;
}

QRgb farbe_zu_qrgb(TColor farbe)
{
    const TColor c = ColorToRGB(farbe);
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) |
           uint32_t(GetBValue(c));
}

QColor farbe_zu_qcolor(TColor farbe) { return QColor::fromRgb(farbe_zu_qrgb(farbe)); }

TColor qcolor_zu_farbe(const QColor &farbe) { return qrgb_zu_farbe(farbe.rgb()); }

TShiftState shiftzustand(Qt::KeyboardModifiers tasten, Qt::MouseButtons knoepfe)
{
    TShiftState s = 0;
    if (tasten & Qt::ShiftModifier)
        s |= ssShift;
    if (tasten & Qt::AltModifier)
        s |= ssAlt;
    if (tasten & Qt::ControlModifier)
        s |= ssCtrl;
    if (knoepfe & Qt::LeftButton)
        s |= ssLeft;
    if (knoepfe & Qt::RightButton)
        s |= ssRight;
    if (knoepfe & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

uint16_t tastencode(int qtTaste, Qt::KeyboardModifiers tasten)
{
    const bool ziffernblock = tasten & Qt::KeypadModifier;
    if (qtTaste >= Qt::Key_0 && qtTaste <= Qt::Key_9)
        return uint16_t(ziffernblock ? VK_NUMPAD0 + (qtTaste - Qt::Key_0) : qtTaste);
    if (qtTaste >= Qt::Key_A && qtTaste <= Qt::Key_Z)
        return uint16_t(qtTaste);
    if (qtTaste >= Qt::Key_F1 && qtTaste <= Qt::Key_F12)
        return uint16_t(VK_F1 + (qtTaste - Qt::Key_F1));
    switch (qtTaste) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Asterisk: return ziffernblock ? VK_MULTIPLY : VK_OEM_PLUS; // Shift + "+"
    case Qt::Key_Plus: return ziffernblock ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return ziffernblock ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Slash: return ziffernblock ? uint16_t(VK_DIVIDE) : uint16_t('7');   // Shift + "7"
    case Qt::Key_Comma: return ziffernblock ? VK_DECIMAL : VK_OEM_COMMA;
    case Qt::Key_Semicolon: return VK_OEM_COMMA;
    case Qt::Key_Period: return ziffernblock ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Colon: return VK_OEM_PERIOD;
    case Qt::Key_NumberSign:
    case Qt::Key_Apostrophe: return VK_OEM_2;
    case Qt::Key_Odiaeresis: return VK_OEM_3;
    case Qt::Key_ssharp:
    case Qt::Key_Question: return VK_OEM_4;
    case Qt::Key_AsciiCircum:
    case Qt::Key_Dead_Circumflex: return VK_OEM_5;
    case Qt::Key_Dead_Acute:
    case Qt::Key_Dead_Grave: return VK_OEM_6;
    case Qt::Key_Adiaeresis: return VK_OEM_7;
    case Qt::Key_Udiaeresis: return VK_OEM_1;
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Bar: return VK_OEM_102;
    }
    return 0;
}
