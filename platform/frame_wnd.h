#pragma once
// Frame windows: the top-level window with the menu, accelerators and status
// bar, around one view.
//
// The frame routes commands: to the active view (and through it to its
// document) first, then to itself, then to the application. A menu item or
// accelerator whose command nobody on that route handles is disabled. While
// a modal window runs (Backend::InModalLoop), the frame runs no command and
// does not close.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/backend.h"
#include "platform/view.h"

class CStatusBar;

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd() = default;
  ~CFrameWnd() override;

  // Makes the window from resource `resourceId` (menu, accelerators, icon,
  // title) and, through WM_CREATE, the view that `context` names.
  bool LoadFrame(UINT resourceId, CCreateContext* context);

  CView* GetActiveView() const { return view_.get(); }
  CDocument* GetActiveDocument() const;
  void InitialUpdateFrame(CDocument* doc, bool makeVisible);
  // The title: the document's title, an asterisk while it has unsaved
  // changes, a dash, and the application's ("net.off* - Veskel").
  virtual void OnUpdateFrameTitle();

  // Runs command `id` if its route enables it and no modal window is
  // running; for menus and accelerators.
  void RunCommand(UINT id);
  // Whether command `id` is enabled, and its check state, as the route says.
  CCmdUI QueryCommand(UINT id);
  // Brings `ui` up to date: the route's update handler when there is one,
  // else enabled exactly when some target on the route handles the command.
  void UpdateCommand(CCmdUI& ui);
  bool OnCmdMsg(UINT id, CommandCode code, CCmdUI* ui) override;

  // The message pane: the highlighted menu item's prompt, and the idle
  // message when no menu is open.
  void SetMessageText(std::string_view text);
  void OnMenuSelect(UINT id);
  void OnExitMenuLoop();
  // The lock-key indicators follow the keyboard.
  void UpdateIndicators();

  void SetStatusBar(CStatusBar* bar) { statusBar_ = bar; }

  // Destroys the view, the status bar and the window; closing the main
  // window ends the message loop.
  void DestroyWindow() override;

 protected:
  int OnCreate(CREATESTRUCT* cs);
  void OnClose();
  virtual bool OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
  CView* CreateView(CCreateContext* context);

  void OnUpdateKeyIndicator(CCmdUI* ui);
  void OnBarCheck();
  void OnUpdateControlBarMenu(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

 private:
  UINT resourceId_ = 0;
  std::unique_ptr<CView> view_;
  CStatusBar* statusBar_ = nullptr;
  // The lock keys as read once for all the indicator panes of one update:
  // each read asks the window system and waits for its answer.
  std::optional<LockKeys> lockKeys_;
};
