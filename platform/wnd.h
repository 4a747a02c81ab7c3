#pragma once
// Windows: the framework's CWnd and the peer that gives it a place on screen.
//
// A CWnd holds the state and the message map; its WindowPeer is the native
// window (a Qt widget in the application, a plain object in tests). Messages
// reach the CWnd through WindowProc, which calls the handler its message map
// names, or hands the message to the peer's default processing.
//
// Ownership: the CWnd owns its peer alone (a unique_ptr), and deletes it in
// DestroyWindow or with itself. A Qt peer also has a Qt parent (the view's
// widget is the main window's central widget, the status bar its bar), and a
// Qt parent deletes its children; so the children always go first: a frame
// destroys its view and its status bar, each of which deletes its own widget
// (which leaves its parent's list of children as it goes), before it deletes
// its own window. Detach tells a peer that its owner is going: from then on
// the peer sends nothing more to it, so an event that Qt delivers while the
// windows are being taken down never reaches a half-destroyed CWnd. Modal
// windows are not peers: the Qt back end owns and watches them (see
// Backend::InModalLoop for why nothing is destroyed under them).

#include <memory>
#include <string>
#include <string_view>

#include "platform/cmd_target.h"

class CCreateContext;
class CDC;
class CWnd;

// One window message. Mouse messages carry the flags word in wParam (for a
// release, the buttons still held after it) and the pointer in client pixels;
// key messages the virtual-key code in wParam (WM_SYSKEYDOWN and WM_SYSKEYUP
// for keys held with Alt); WM_COMMAND the command id in wParam.
struct MSG {
  UINT message = 0;
  UINT wParam = 0;
  CPoint pt;
  UINT repeat = 1;    // key messages: the repeat count
  UINT keyFlags = 0;  // key messages: the key-data flags
  int wheelDelta = 0;  // WM_MOUSEWHEEL: positive away from the user, WHEEL_DELTA a notch
  CREATESTRUCT* create = nullptr;
};

// What a window is made with: for a frame, what its view is made from.
struct CREATESTRUCT {
  CCreateContext* context = nullptr;
};

// The pointer's shape over a window.
enum class CursorShape {
  Arrow,
  PointingHand,  // a click here acts on what is under the pointer
  ClosedHand,    // something is being dragged
};

class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  // Asks for a repaint of the whole client area, later, with the background
  // erased first when `erase` is set.
  virtual void Invalidate(bool erase) = 0;
  // The client area: left and top are 0, right and bottom its size.
  virtual CRect ClientRect() const = 0;
  virtual void Show(int /*command*/) {}
  // Paints now if a repaint is pending.
  virtual void Update() {}
  virtual void SetText(std::string_view /*text*/) {}
  virtual void SetFocus() {}
  // The window system's own processing of a message no handler took.
  virtual void DefaultProc(const MSG& /*msg*/) {}
  // The owner is going away: the peer must not call it from now on.
  virtual void Detach() {}
  // The window's size and place on the screen as text to keep, and that
  // text put back, the window kept within the screen it lands on (which may
  // be smaller, or denser, than the one it was closed on); empty where the
  // window system keeps none.
  virtual std::string Placement() const { return {}; }
  virtual void SetPlacement(std::string_view /*placement*/) {}
  // The pointer's shape while it is over the window. The busy cursor
  // (CWaitCursor) shows instead for as long as it is on.
  virtual void SetCursorShape(CursorShape /*shape*/) {}
};

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd() = default;
  ~CWnd() override;

  void Invalidate(bool erase = true);
  void GetClientRect(CRect* rect) const;
  bool ShowWindow(int command);
  void UpdateWindow();
  void SetWindowText(std::string_view text);
  void SetFocus();
  void SetCursorShape(CursorShape shape);
  bool IsWindow() const { return peer_ != nullptr; }

  // Delivers a message to this window's handlers at once; returns the
  // handler's result (WM_CREATE: 0 or -1).
  int SendMessage(const MSG& msg);
  // Makes the window: gives it `peer` and sends WM_CREATE. On -1 from the
  // handler the peer is released again and the result is false.
  bool CreatePeer(std::unique_ptr<WindowPeer> peer, CREATESTRUCT& cs);
  // Releases the native window; the object itself lives on until deleted.
  virtual void DestroyWindow();

  virtual bool PreCreateWindow(CREATESTRUCT& cs);
  // Paints through `dc`; peers call it when the window needs painting.
  virtual void OnPaint(CDC& dc);

  WindowPeer* GetPeer() const { return peer_.get(); }

 protected:
  virtual int WindowProc(const MSG& msg);
  // A command from a menu, accelerator or button; returns whether it was handled.
  virtual bool OnCommand(UINT id);
  // Hands the message being handled to the default processing.
  void Default();

  // The base handlers: each hands the message on to the default processing.
  int OnCreate(CREATESTRUCT* cs);
  void OnClose();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseWheel(UINT flags, int delta, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSysKeyUp(UINT key, UINT repeat, UINT flags);

 private:
  std::unique_ptr<WindowPeer> peer_;
  const MSG* messageInHand_ = nullptr;
};
