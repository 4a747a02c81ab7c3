#pragma once
// Basic types, message numbers, flag words and key codes of the window
// system the application is written against.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/rect.h"

using UINT = std::uint32_t;
using COLORREF = std::uint32_t;

// A colour as red, green and blue, 0 to 255 each.
constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return COLORREF{r} | (COLORREF{g} << 8) | (COLORREF{b} << 16);
}
constexpr std::uint8_t GetRValue(COLORREF c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GetGValue(COLORREF c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(COLORREF c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
// The opaque pixel value (0xAARRGGBB) of a colour, as pictures hold it.
constexpr std::uint32_t PixelOf(COLORREF color) {
  return 0xFF000000u | (std::uint32_t{GetRValue(color)} << 16) |
         (std::uint32_t{GetGValue(color)} << 8) | GetBValue(color);
}

// Window messages.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
// The pointer has left the client area (sent once, after the last move over it).
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;

// One notch of a mouse wheel, in the units of a wheel message's delta.
inline constexpr int WHEEL_DELTA = 120;

// The flags word of mouse messages: the buttons and keys held, as a whole.
inline constexpr UINT MK_LBUTTON = 0x0001;
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;
inline constexpr UINT MK_MBUTTON = 0x0010;
inline constexpr UINT MK_XBUTTON1 = 0x0020;
inline constexpr UINT MK_XBUTTON2 = 0x0040;

// Virtual-key codes. Letters and digits are their upper-case character codes.
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_CLEAR = 0x0C;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_PAUSE = 0x13;
inline constexpr UINT VK_CAPITAL = 0x14;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_SNAPSHOT = 0x2C;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_LWIN = 0x5B;
inline constexpr UINT VK_RWIN = 0x5C;
inline constexpr UINT VK_APPS = 0x5D;
inline constexpr UINT VK_NUMPAD0 = 0x60;
inline constexpr UINT VK_MULTIPLY = 0x6A;
inline constexpr UINT VK_ADD = 0x6B;
inline constexpr UINT VK_SUBTRACT = 0x6D;
inline constexpr UINT VK_DECIMAL = 0x6E;
inline constexpr UINT VK_DIVIDE = 0x6F;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_NUMLOCK = 0x90;
inline constexpr UINT VK_SCROLL = 0x91;
// The main keyboard's punctuation, by the US layout's keys.
inline constexpr UINT VK_OEM_1 = 0xBA;  // ; :
inline constexpr UINT VK_OEM_PLUS = 0xBB;
inline constexpr UINT VK_OEM_COMMA = 0xBC;
inline constexpr UINT VK_OEM_MINUS = 0xBD;
inline constexpr UINT VK_OEM_PERIOD = 0xBE;
inline constexpr UINT VK_OEM_2 = 0xBF;  // / ?
inline constexpr UINT VK_OEM_3 = 0xC0;  // ` ~
inline constexpr UINT VK_OEM_4 = 0xDB;  // [ {
inline constexpr UINT VK_OEM_5 = 0xDC;  // \ |
inline constexpr UINT VK_OEM_6 = 0xDD;  // ] }
inline constexpr UINT VK_OEM_7 = 0xDE;  // ' "

// The key-data flags of key messages: the key was down before this message.
inline constexpr UINT KF_REPEAT = 0x4000;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// A text, held as UTF-8.
class CString {
 public:
  CString() = default;
  // Implicit, so that a text literal or a std::string passes where a CString is taken.
  CString(const char* text) : text_(text ? text : "") {}  // NOLINT
  CString(std::string text) : text_(std::move(text)) {}   // NOLINT

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT
  friend bool operator==(const CString&, const CString&) = default;

 private:
  std::string text_;
};
