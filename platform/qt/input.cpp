#include "platform/qt/input.h"

#include <string>

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (buttons & Qt::BackButton) flags |= MK_XBUTTON1;
  if (buttons & Qt::ForwardButton) flags |= MK_XBUTTON2;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

namespace {

// The US layout's key for a character typed with or without Shift, which is
// how the window system names the keys of the main keyboard.
UINT KeyOfCharacter(char32_t c) {
  switch (c) {
    case U')': return '0';
    case U'!': return '1';
    case U'@': return '2';
    case U'#': return '3';
    case U'$': return '4';
    case U'%': return '5';
    case U'^': return '6';
    case U'&': return '7';
    case U'(': return '9';
    case U';': case U':': return VK_OEM_1;
    case U'\'': case U'"': return VK_OEM_7;
    case U'/': case U'?': return VK_OEM_2;
    case U'`': case U'~': return VK_OEM_3;
    case U'[': case U'{': return VK_OEM_4;
    case U'\\': case U'|': return VK_OEM_5;
    case U']': case U'}': return VK_OEM_6;
    case U'<': return VK_OEM_COMMA;
    case U'>': return VK_OEM_PERIOD;
    case U'_': return VK_OEM_MINUS;
    default: return 0;
  }
}

// Letters and digits by their place on the keyboard: X11 and Wayland key
// codes are the Linux input codes plus 8. A layout whose letters are not
// Latin still sends the Latin key's code, so N ends a selection whatever the
// layout.
UINT KeyAtPlace(quint32 scanCode) {
  static constexpr char kRows[][11] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr quint32 kFirst[] = {10, 24, 38, 52};  // key code of each row's first key
  for (std::size_t row = 0; row < 4; ++row) {
    const quint32 length = static_cast<quint32>(std::char_traits<char>::length(kRows[row]));
    if (scanCode >= kFirst[row] && scanCode < kFirst[row] + length) {
      return static_cast<UINT>(kRows[row][scanCode - kFirst[row]]);
    }
  }
  return 0;
}

// Every key has some code, so that any key reaches the view.
constexpr UINT kUnnamedKey = 0xFF;

UINT OtherKey(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.size() == 1 && text[0].unicode() < 0x80) {
    if (const UINT code = KeyOfCharacter(text[0].unicode())) return code;
  }
  if (const UINT code = KeyAtPlace(event.nativeScanCode())) return code;
  return kUnnamedKey;
}

}  // namespace

UINT VirtualKey(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>(key);  // same codes
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    // With Num Lock on the keypad's digits have codes of their own.
    return keypad ? VK_NUMPAD0 + static_cast<UINT>(key - Qt::Key_0) : static_cast<UINT>(key);
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  switch (key) {
    // With Num Lock off the keypad's 4, 8, 6 and 2 arrive as the arrows.
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Equal: return VK_OEM_PLUS;  // the main keyboard's plus key, unshifted
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : '8';  // Shift and 8
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : VK_OEM_2;
    // The keypad's decimal point with Num Lock on, whatever the locale's mark.
    case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Comma: return keypad ? VK_DECIMAL : VK_OEM_COMMA;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Clear: return VK_CLEAR;  // the keypad's 5 with Num Lock off
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return VK_LWIN;
    case Qt::Key_Super_R: return VK_RWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_AltGr: return VK_MENU;
    default: break;
  }
  return OtherKey(event);
}
