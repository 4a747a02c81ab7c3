#pragma once
// Message maps and command routing.
//
// A class that handles messages or commands declares a message map: a table
// of (message or command id, handler) entries chained to its base class's
// table. A message goes to the first matching entry from the most derived
// class upwards. A command (a menu item, an accelerator) is offered along a
// route of targets (view, document, frame, application) until one handles it;
// a menu item whose command no target on the route handles is disabled.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"

class CCmdTarget;
struct CREATESTRUCT;

// Asks the targets on a command's route for the state of its menu item.
class CCmdUI {
 public:
  explicit CCmdUI(UINT id) : m_nID(id) {}
  virtual ~CCmdUI() = default;

  UINT m_nID;
  bool m_bEnabled = true;
  int m_nCheck = 0;
  bool m_bRadio = false;  // the check shows as a radio mark: one of a group

  std::string m_strText;      // what SetText gave
  bool m_bTextSet = false;

  virtual void Enable(bool on = true) { m_bEnabled = on; }
  virtual void SetCheck(int check = 1) { m_nCheck = check; }
  // Marks the item as one of a group of which one is chosen (a radio mark),
  // chosen or not.
  virtual void SetRadio(bool on = true) {
    m_bRadio = true;
    m_nCheck = on ? 1 : 0;
  }
  // The item's text (a menu item's, with "&" for its mnemonic and "\t"
  // before its shortcut; a status-bar pane's).
  virtual void SetText(std::string text) {
    m_strText = std::move(text);
    m_bTextSet = true;
  }
  // Shows one item per entry in place of this one; with no entries, this one
  // again. Used by the recent-file list.
  virtual void SetItems(const std::vector<std::pair<UINT, std::string>>& /*items*/) {}
};

// How a command is offered to a target.
enum class CommandCode {
  Execute,  // run its handler
  Update,   // run its update handler, if it has one
  Probe,    // only tell whether it has a handler
};

namespace afx_detail {
using Command = void (CCmdTarget::*)();
using CommandRange = void (CCmdTarget::*)(UINT);
using Update = void (CCmdTarget::*)(CCmdUI*);
using Mouse = void (CCmdTarget::*)(UINT, CPoint);
using Key = void (CCmdTarget::*)(UINT, UINT, UINT);
using Wheel = void (CCmdTarget::*)(UINT, int, CPoint);
using Create = int (CCmdTarget::*)(CREATESTRUCT*);
using Handler = std::variant<Command, CommandRange, Update, Mouse, Key, Wheel, Create>;

// Entries for command updates carry this in place of a message number.
inline constexpr UINT kUpdateCommandUI = 0xFFFF0001u;
}  // namespace afx_detail

struct MessageMapEntry {
  UINT message = 0;  // WM_COMMAND for commands
  UINT firstId = 0;  // commands only
  UINT lastId = 0;
  afx_detail::Handler handler;
};

struct MessageMap {
  const MessageMap* (*base)();  // null at the root
  std::span<const MessageMapEntry> entries;
};

// Entry makers: they accept a handler of any class derived from CCmdTarget.
template <class T>
MessageMapEntry CommandEntry(UINT id, void (T::*f)()) {
  return {WM_COMMAND, id, id, static_cast<afx_detail::Command>(f)};
}
template <class T>
MessageMapEntry CommandRangeEntry(UINT first, UINT last, void (T::*f)(UINT)) {
  return {WM_COMMAND, first, last, static_cast<afx_detail::CommandRange>(f)};
}
template <class T>
MessageMapEntry UpdateEntry(UINT first, UINT last, void (T::*f)(CCmdUI*)) {
  return {afx_detail::kUpdateCommandUI, first, last, static_cast<afx_detail::Update>(f)};
}
template <class T>
MessageMapEntry MessageEntry(UINT message, void (T::*f)()) {
  return {message, 0, 0, static_cast<afx_detail::Command>(f)};
}
template <class T>
MessageMapEntry MessageEntry(UINT message, void (T::*f)(UINT, CPoint)) {
  return {message, 0, 0, static_cast<afx_detail::Mouse>(f)};
}
template <class T>
MessageMapEntry MessageEntry(UINT message, void (T::*f)(UINT, UINT, UINT)) {
  return {message, 0, 0, static_cast<afx_detail::Key>(f)};
}
template <class T>
MessageMapEntry MessageEntry(UINT message, void (T::*f)(UINT, int, CPoint)) {
  return {message, 0, 0, static_cast<afx_detail::Wheel>(f)};
}
template <class T>
MessageMapEntry MessageEntry(UINT message, int (T::*f)(CREATESTRUCT*)) {
  return {message, 0, 0, static_cast<afx_detail::Create>(f)};
}

#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const MessageMap* GetThisMessageMap();   \
  const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(the_class, base_class)                                       \
  const MessageMap* the_class::GetMessageMap() const { return GetThisMessageMap(); }  \
  const MessageMap* the_class::GetThisMessageMap() {                                   \
    using ThisClass [[maybe_unused]] = the_class;                                      \
    using TheBaseClass = base_class;                                                   \
    static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                         \
  MessageMapEntry{} };                                                            \
  static const MessageMap map{&TheBaseClass::GetThisMessageMap,                   \
                              std::span(entries, std::size(entries) - 1)};        \
  return &map;                                                                    \
  }

#define ON_COMMAND(id, handler) CommandEntry(id, &ThisClass::handler),
#define ON_COMMAND_RANGE(first, last, handler) CommandRangeEntry(first, last, &ThisClass::handler),
#define ON_UPDATE_COMMAND_UI(id, handler) UpdateEntry(id, id, &ThisClass::handler),
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, handler) \
  UpdateEntry(first, last, &ThisClass::handler),
#define ON_WM_CREATE() MessageEntry(WM_CREATE, &ThisClass::OnCreate),
#define ON_WM_CLOSE() MessageEntry(WM_CLOSE, &ThisClass::OnClose),
#define ON_WM_MOUSEMOVE() MessageEntry(WM_MOUSEMOVE, &ThisClass::OnMouseMove),
#define ON_WM_LBUTTONDOWN() MessageEntry(WM_LBUTTONDOWN, &ThisClass::OnLButtonDown),
#define ON_WM_LBUTTONUP() MessageEntry(WM_LBUTTONUP, &ThisClass::OnLButtonUp),
#define ON_WM_LBUTTONDBLCLK() MessageEntry(WM_LBUTTONDBLCLK, &ThisClass::OnLButtonDblClk),
#define ON_WM_MOUSEWHEEL() MessageEntry(WM_MOUSEWHEEL, &ThisClass::OnMouseWheel),
#define ON_WM_RBUTTONDOWN() MessageEntry(WM_RBUTTONDOWN, &ThisClass::OnRButtonDown),
#define ON_WM_KEYDOWN() MessageEntry(WM_KEYDOWN, &ThisClass::OnKeyDown),
#define ON_WM_MOUSELEAVE() MessageEntry(WM_MOUSELEAVE, &ThisClass::OnMouseLeave),
#define ON_WM_KEYUP() MessageEntry(WM_KEYUP, &ThisClass::OnKeyUp),
#define ON_WM_SYSKEYDOWN() MessageEntry(WM_SYSKEYDOWN, &ThisClass::OnSysKeyDown),
#define ON_WM_SYSKEYUP() MessageEntry(WM_SYSKEYUP, &ThisClass::OnSysKeyUp),

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  // Offers command `id` to this target alone; routing classes override it to
  // offer the command along their route. Returns whether it was handled (for
  // Update, whether an update handler ran; for Probe, whether a handler exists).
  virtual bool OnCmdMsg(UINT id, CommandCode code, CCmdUI* ui);

  virtual const MessageMap* GetMessageMap() const { return GetThisMessageMap(); }

 protected:
  static const MessageMap* GetThisMessageMap();
  // The first entry for `message` (and, for commands and updates, `id`) in
  // this object's map chain.
  const MessageMapEntry* FindEntry(UINT message, UINT id) const;
};
