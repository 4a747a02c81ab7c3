#pragma once
// The application's resources as plain data: menus, accelerator tables,
// strings, dialog templates and icons, looked up by id. The application
// registers its table once at start; the framework adds strings of its own.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

// Window and control styles that templates use.
inline constexpr UINT WS_POPUP = 0x80000000u;
inline constexpr UINT WS_CHILD = 0x40000000u;
inline constexpr UINT WS_VISIBLE = 0x10000000u;
inline constexpr UINT WS_CAPTION = 0x00C00000u;
inline constexpr UINT WS_BORDER = 0x00800000u;
inline constexpr UINT WS_SYSMENU = 0x00080000u;
inline constexpr UINT WS_GROUP = 0x00020000u;
inline constexpr UINT WS_TABSTOP = 0x00010000u;
inline constexpr UINT DS_SETFONT = 0x40u;
inline constexpr UINT DS_MODALFRAME = 0x80u;
inline constexpr UINT WS_VSCROLL = 0x00200000u;
inline constexpr UINT ES_MULTILINE = 0x0004u;
inline constexpr UINT ES_AUTOHSCROLL = 0x0080u;
inline constexpr UINT ES_READONLY = 0x0800u;
inline constexpr UINT ES_NUMBER = 0x2000u;
inline constexpr UINT SS_ICON = 0x0003u;
inline constexpr UINT SS_NOPREFIX = 0x0080u;
inline constexpr UINT CBRS_BOTTOM = 0x8000u;

struct MenuItem {
  std::string text;  // "&" marks the mnemonic, "\t" starts the shortcut text
  UINT id = 0;       // 0 for a separator or a popup
  bool grayed = false;
  std::vector<MenuItem> popup;  // a popup's items

  bool IsSeparator() const { return text.empty() && id == 0 && popup.empty(); }
};

struct Accelerator {
  UINT key;  // virtual-key code
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  UINT command = 0;
};

// A RadioButton is one choice of a group: the radio buttons that follow one
// another in the template, a new group starting at one with WS_GROUP.
enum class ControlKind { PushButton, DefPushButton, Edit, LText, Icon, RadioButton };

struct DialogControl {
  ControlKind kind;
  int id;  // -1 for controls without one
  std::string text;
  int x, y, cx, cy;  // dialog units
  UINT style;
  UINT icon = 0;  // Icon controls: the icon's id
};

struct DialogTemplate {
  std::string caption;
  std::string fontName;
  int pointSize;
  int cx, cy;  // dialog units
  UINT style;
  std::vector<DialogControl> controls;  // in tab order
};

struct IconImage {
  int size;  // pixels, square
  std::span<const unsigned char> png;
};

struct ResourceTable {
  std::map<UINT, std::vector<MenuItem>> menus;  // a menu bar: its popups
  std::map<UINT, std::vector<Accelerator>> accelerators;
  std::map<UINT, std::string> strings;
  std::map<UINT, DialogTemplate> dialogs;
  std::map<UINT, std::vector<IconImage>> icons;
};

void AfxSetResources(const ResourceTable* table);
const ResourceTable& AfxGetResources();

// The string with `id`: the application's, else the framework's own; empty
// when neither has one.
std::string AfxLoadString(UINT id);
// Field `index` of a string of fields separated by "\n"; empty when missing.
std::string AfxExtractSubString(const std::string& text, int index);
