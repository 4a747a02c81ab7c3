/*
 * Forwards window operations to the native peer, if there is one, and routes messages to the
 * handlers of the message map. CreatePeer stores the peer before it sends WM_CREATE, so a handler
 * can already use the window. WindowProc records the message in hand while its handler runs; the
 * base handlers, and messages without an entry, end in Default, which passes that recorded message
 * to the peer.
 */
#include "platform/wnd.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd() {
  // The member is deleted only after this body, so the peer is cut off before its own destruction
  // can raise events.
  if (peer_) peer_->Detach();
}

void CWnd::Invalidate(bool erase) {
  if (peer_) peer_->Invalidate(erase);
}

void CWnd::GetClientRect(CRect* rect) const { *rect = peer_ ? peer_->ClientRect() : CRect(); }

bool CWnd::ShowWindow(int command) {
  // The result tells whether there is a window, not whether it was visible before.
  if (peer_) peer_->Show(command);
  return peer_ != nullptr;
}

void CWnd::UpdateWindow() {
  if (peer_) peer_->Update();
}

void CWnd::SetWindowText(std::string_view text) {
  if (peer_) peer_->SetText(text);
}

void CWnd::SetFocus() {
  if (peer_) peer_->SetFocus();
}

void CWnd::SetCursorShape(CursorShape shape) {
  if (peer_) peer_->SetCursorShape(shape);
}

int CWnd::SendMessage(const MSG& msg) { return WindowProc(msg); }

bool CWnd::CreatePeer(std::unique_ptr<WindowPeer> peer, CREATESTRUCT& cs) {
  if (!peer) return false;
  peer_ = std::move(peer);
  MSG create;
  create.message = WM_CREATE;
  create.create = &cs;
  // Only -1 refuses: without a mapped WM_CREATE handler the result stays 0 and the window is kept.
  if (SendMessage(create) == -1) {
    DestroyWindow();
    return false;
  }
  return true;
}

void CWnd::DestroyWindow() {
  if (!peer_) return;
  peer_->Detach();
  peer_.reset();
}

bool CWnd::PreCreateWindow(CREATESTRUCT&) { return true; }

void CWnd::OnPaint(CDC&) {}

int CWnd::WindowProc(const MSG& msg) {
  // A handler may send this window another message; the outer one is put back at the end, so that
  // a later Default still passes on the right message.
  const MSG* outer = messageInHand_;
  messageInHand_ = &msg;
  int result = 0;
  if (msg.message == WM_COMMAND) {
    if (!OnCommand(msg.wParam)) Default();
  } else if (const MessageMapEntry* e = FindEntry(msg.message, 0)) {
    using namespace afx_detail;
    if (const auto* mouse = std::get_if<Mouse>(&e->handler)) {
      (this->*(*mouse))(msg.wParam, msg.pt);
    } else if (const auto* wheel = std::get_if<Wheel>(&e->handler)) {
      (this->*(*wheel))(msg.wParam, msg.wheelDelta, msg.pt);
    } else if (const auto* key = std::get_if<Key>(&e->handler)) {
      (this->*(*key))(msg.wParam, msg.repeat, msg.keyFlags);
    } else if (const auto* create = std::get_if<Create>(&e->handler)) {
      result = (this->*(*create))(msg.create);
    } else if (const auto* plain = std::get_if<Command>(&e->handler)) {
      (this->*(*plain))();
    }
  } else if (msg.message == WM_CLOSE) {
    OnClose();
  } else {
    Default();
  }
  messageInHand_ = outer;
  return result;
}

bool CWnd::OnCommand(UINT id) { return OnCmdMsg(id, CommandCode::Execute, nullptr); }

void CWnd::Default() {
  if (peer_ && messageInHand_) peer_->DefaultProc(*messageInHand_);
}

int CWnd::OnCreate(CREATESTRUCT*) {
  Default();
  return 0;
}

// Without a handler of its own, closing a window destroys it.
void CWnd::OnClose() { DestroyWindow(); }

// The arguments go unused: Default sends the recorded message, so values changed by a derived
// handler do not reach the peer.
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseWheel(UINT, int, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
