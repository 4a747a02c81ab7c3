// Qt's input as the handlers receive it: the mouse flags word and the
// virtual-key codes.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <string>

#include "platform/qt/input.h"

namespace {

// Checks two translations from Qt input to Windows-style values, each by a table of cases run
// through one loop. MouseFlags takes held buttons and modifiers and must return exactly the OR of
// their MK_ bits, so a stray extra bit fails as surely as a missing one. VirtualKey takes a whole
// QKeyEvent, first with only key and modifiers filled in, then with text and scan code too. The
// tests share no state and open no window.
TEST(InputTest, MouseFlagsNameEveryButtonAndModifierHeld) {
  struct Case {
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    UINT flags;
  };
  const Case cases[] = {
      {Qt::NoButton, Qt::NoModifier, 0},
      {Qt::LeftButton, Qt::NoModifier, MK_LBUTTON},
      {Qt::RightButton, Qt::NoModifier, MK_RBUTTON},
      {Qt::RightButton, Qt::ShiftModifier, MK_RBUTTON | MK_SHIFT},
      {Qt::LeftButton, Qt::ControlModifier, MK_LBUTTON | MK_CONTROL},
      {Qt::LeftButton | Qt::RightButton, Qt::NoModifier, MK_LBUTTON | MK_RBUTTON},
      {Qt::MiddleButton, Qt::NoModifier, MK_MBUTTON},
      {Qt::RightButton, Qt::AltModifier, MK_RBUTTON},  // Alt has no flag
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MouseFlags(c.buttons, c.modifiers), c.flags) << "expected " << c.flags;
  }
}

// KeypadModifier tells twin keys apart: Key_Plus with it is VK_ADD, without it VK_OEM_PLUS. Shift
// must not change the code, so n and N both give 0x4E, and + and = on the main block share
// VK_OEM_PLUS.
TEST(InputTest, KeysArriveAsVirtualKeyCodes) {
  struct Case {
    std::string name;
    int key;
    Qt::KeyboardModifiers modifiers;
    UINT code;
  };
  const Case cases[] = {
      {"Left", Qt::Key_Left, Qt::NoModifier, VK_LEFT},
      {"Up", Qt::Key_Up, Qt::NoModifier, VK_UP},
      {"Right", Qt::Key_Right, Qt::NoModifier, VK_RIGHT},
      {"Down", Qt::Key_Down, Qt::NoModifier, VK_DOWN},
      {"keypad 8, Num Lock off", Qt::Key_Up, Qt::KeypadModifier, VK_UP},
      {"keypad 4, Num Lock off", Qt::Key_Left, Qt::KeypadModifier, VK_LEFT},
      {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, VK_ADD},
      {"keypad -", Qt::Key_Minus, Qt::KeypadModifier, VK_SUBTRACT},
      {"main +", Qt::Key_Plus, Qt::ShiftModifier, VK_OEM_PLUS},
      {"main =", Qt::Key_Equal, Qt::NoModifier, VK_OEM_PLUS},
      {"main -", Qt::Key_Minus, Qt::NoModifier, VK_OEM_MINUS},
      {"n", Qt::Key_N, Qt::NoModifier, 0x4E},
      {"N", Qt::Key_N, Qt::ShiftModifier, 0x4E},
      {"keypad point, Num Lock on", Qt::Key_Period, Qt::KeypadModifier, VK_DECIMAL},
      {"keypad comma, Num Lock on", Qt::Key_Comma, Qt::KeypadModifier, VK_DECIMAL},
      {"keypad point, Num Lock off", Qt::Key_Delete, Qt::KeypadModifier, VK_DELETE},
      {"main period", Qt::Key_Period, Qt::NoModifier, VK_OEM_PERIOD},
      {"keypad 5, Num Lock on", Qt::Key_5, Qt::KeypadModifier, VK_NUMPAD0 + 5},
      {"digit 5", Qt::Key_5, Qt::NoModifier, 0x35},
      {"Shift", Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
      {"Ctrl", Qt::Key_Control, Qt::ControlModifier, VK_CONTROL},
      {"F6", Qt::Key_F6, Qt::NoModifier, VK_F1 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This constructor leaves the text empty and the native scan code 0, so these codes must
    // follow from key and modifiers alone.
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(VirtualKey(event), c.code);
  }
}

TEST(InputTest, EveryKeyHasACode) {
  struct Case {
    std::string name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    quint32 scanCode;  // X11 key code: Linux input code + 8
    UINT code;
  };
  // The Cyrillic row's scan code 57 is input code 49 after subtracting 8, the N key, hence 0x4E
  // although Qt reports key 0x0422. The last row has neither text nor scan code to go by and still
  // expects a nonzero code, 0xFF.
  const Case cases[] = {
      {"keypad 5, Num Lock off", Qt::Key_Clear, Qt::KeypadModifier, "", 84, 0x0C},
      {"Shift+1", Qt::Key_Exclam, Qt::ShiftModifier, "!", 10, '1'},
      {"semicolon", Qt::Key_Semicolon, Qt::NoModifier, ";", 47, 0xBA},
      {"Cyrillic te, the N key", 0x0422, Qt::NoModifier, QString(QChar(0x0442)), 57, 0x4E},
      {"Greek alpha, the A key", 0x0391, Qt::NoModifier, QString(QChar(0x03B1)), 38, 'A'},
      {"a key with no name", Qt::Key_Launch0, Qt::NoModifier, "", 0, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two zeros are the native virtual key and native modifiers, so no row can pass by reading
    // its code from there.
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0, c.text);
    EXPECT_EQ(VirtualKey(event), c.code);
  }
}

}  // namespace
