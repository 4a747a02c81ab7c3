#pragma once
// The native window of a frame: a main window with the menu bar, the
// accelerators and the status bar of the frame's resources.

#include <QMainWindow>
#include <vector>

#include "platform/resources.h"
#include "platform/wnd.h"

class CFrameWnd;
class QAction;
class QMenu;

class FramePeer : public QMainWindow, public WindowPeer {
 public:
  FramePeer(CFrameWnd& owner, UINT resourceId);
  ~FramePeer() override;

  void Invalidate(bool erase) override;
  CRect ClientRect() const override;
  void Show(int command) override;
  void Update() override;
  void SetText(std::string_view text) override;
  void Detach() override;
  std::string Placement() const override;
  void SetPlacement(std::string_view placement) override;


 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void AddMenu(QMenu* menu, const std::vector<MenuItem>& items);
  void AddAccelerators(const std::vector<Accelerator>& table);
  void UpdateMenu(QMenu* menu);
  // Shrinks and moves the window as needed to lie within the room for
  // windows on the screen it lands on.
  void KeepOnScreen();

  CFrameWnd* owner_;
  bool fitWhenShown_ = false;
};
