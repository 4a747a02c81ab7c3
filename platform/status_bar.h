#pragma once
// The status bar along the bottom of a frame: a message pane, then
// indicator panes whose text shows only while their state is on.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/wnd.h"

class CFrameWnd;
class StatusBarPeer;

class CStatusBar : public CWnd {
  DECLARE_DYNAMIC(CStatusBar)

 public:
  CStatusBar();
  ~CStatusBar() override;

  // Makes the bar inside `parent`, which must be a frame. False when the
  // window system cannot make it.
  bool Create(CWnd* parent, UINT style, UINT id);
  // One pane per id: ID_SEPARATOR is the message pane, any other id an
  // indicator showing the string of that id. The lock-key indicators
  // (ID_INDICATOR_CAPS, _NUM, _SCRL) get no pane where the window system
  // cannot report those keys. False without a bar.
  bool SetIndicators(const UINT* ids, int count);

  void SetPaneText(int pane, std::string_view text);
  // Enables each indicator pane, and sets its text, as its command's update
  // handlers say.
  void UpdatePanes(CFrameWnd& frame);
  void Show(bool visible);
  bool IsVisible() const;
  void DestroyWindow() override;


 private:
  std::unique_ptr<StatusBarPeer> peer_;
  std::vector<UINT> paneIds_;
  CFrameWnd* frame_ = nullptr;
};
