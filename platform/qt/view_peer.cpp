#include "platform/qt/view_peer.h"

#include <QPainter>
#include <QWheelEvent>

#include "platform/backend.h"
#include "platform/qt/input.h"
#include "platform/qt/painter_dc.h"

ViewPeer::ViewPeer(CWnd& owner, QWidget* parent) : QWidget(parent), owner_(&owner) {
  setFocusPolicy(Qt::StrongFocus);
  // Moves arrive whether or not a button is down, as the window system sends them.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

ViewPeer::~ViewPeer() = default;

void ViewPeer::Invalidate(bool) {
  stale_ = true;
  update();
}

CRect ViewPeer::ClientRect() const { return CRect(0, 0, width(), height()); }

void ViewPeer::Show(int command) { setVisible(command != SW_HIDE); }

void ViewPeer::Update() {
  stale_ = true;
  repaint();
}

void ViewPeer::SetFocus() { setFocus(Qt::OtherFocusReason); }

// A widget's cursor gives way to the application's override cursor, which is
// how the busy cursor shows: it stays on top while it is on.
void ViewPeer::SetCursorShape(CursorShape shape) {
  if (shape == cursor_) return;
  cursor_ = shape;
  switch (shape) {
    case CursorShape::Arrow: return unsetCursor();
    case CursorShape::PointingHand: return setCursor(Qt::PointingHandCursor);
    case CursorShape::ClosedHand: return setCursor(Qt::ClosedHandCursor);
  }
}

void ViewPeer::Detach() {
  owner_ = nullptr;
  hide();
  setParent(nullptr);
  deleteLater();
}

void ViewPeer::Send(const MSG& msg) {
  if (owner_ != nullptr) owner_->SendMessage(msg);
}

void ViewPeer::paintEvent(QPaintEvent*) {
  // The picture is made in an image of our own, whose pixels the device
  // context can set directly, and then shown in one piece. It has the
  // screen's own pixels: on a dense screen lines stay one of them wide.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // While a modal window or long work runs, nothing the view paints from can
  // change (its handlers get no input), so a repaint the window system asks
  // for, as when the window is uncovered, shows the picture already made
  // instead of making it again: the window stays painted while the work
  // uses the processor.
  if (!stale_ && AfxGetBackend().InModalLoop() && buffer_.size() == pixels &&
      buffer_.devicePixelRatio() == ratio) {
    QPainter(this).drawImage(0, 0, buffer_);
    return;
  }
  stale_ = false;
  if (buffer_.size() != pixels || buffer_.devicePixelRatio() != ratio) {
    buffer_ = QImage(pixels, QImage::Format_RGB32);
    buffer_.setDevicePixelRatio(ratio);
  }
  // Every repaint the program asks for erases the background first.
  buffer_.fill(Qt::white);
  if (owner_ != nullptr) {
    QPainter painter(&buffer_);
    PainterDC dc(painter, buffer_);
    owner_->OnPaint(dc);
  }
  QPainter(this).drawImage(0, 0, buffer_);
}

void ViewPeer::SendMouse(UINT message, const QMouseEvent& event) {
  if (message == 0) return;
  MSG msg;
  msg.message = message;
  msg.wParam = MouseFlags(event.buttons(), event.modifiers());
  const QPoint p = event.position().toPoint();
  msg.pt = CPoint(p.x(), p.y());
  Send(msg);
}

void ViewPeer::mousePressEvent(QMouseEvent* event) {
  switch (event->button()) {
    case Qt::LeftButton: return SendMouse(WM_LBUTTONDOWN, *event);
    case Qt::RightButton: return SendMouse(WM_RBUTTONDOWN, *event);
    case Qt::MiddleButton: return SendMouse(WM_MBUTTONDOWN, *event);
    default: return;
  }
}

// A quick second press is a double-click message of its own, which views
// without a handler for it ignore: it must not count as a second press.
void ViewPeer::mouseDoubleClickEvent(QMouseEvent* event) {
  switch (event->button()) {
    case Qt::LeftButton: return SendMouse(WM_LBUTTONDBLCLK, *event);
    case Qt::RightButton: return SendMouse(WM_RBUTTONDBLCLK, *event);
    default: return;
  }
}

void ViewPeer::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Without a capture of their own, windows hear of moves only over their
  // client area; Qt's implicit grab would report the rest.
  if (!rect().contains(p)) return;
  SendMouse(WM_MOUSEMOVE, *event);
}

void ViewPeer::leaveEvent(QEvent*) {
  MSG msg;
  msg.message = WM_MOUSELEAVE;
  Send(msg);
}

// Releases are reported wherever the pointer is: a drag that ends outside
// the window still ends.
void ViewPeer::mouseReleaseEvent(QMouseEvent* event) {
  switch (event->button()) {
    case Qt::LeftButton: return SendMouse(WM_LBUTTONUP, *event);
    case Qt::RightButton: return SendMouse(WM_RBUTTONUP, *event);
    case Qt::MiddleButton: return SendMouse(WM_MBUTTONUP, *event);
    default: return;
  }
}

void ViewPeer::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return;  // a sideways wheel: nothing of the view's
  MSG msg;
  msg.message = WM_MOUSEWHEEL;
  msg.wParam = MouseFlags(event->buttons(), event->modifiers());
  const QPoint p = event->position().toPoint();
  msg.pt = CPoint(p.x(), p.y());
  msg.wheelDelta = delta;
  Send(msg);
}

// Keys held with Alt are system keys, which a window hands on to the
// menu's processing unless it has a use for them. Menu mnemonics (Alt+F) are
// Qt shortcuts and never arrive here.
void ViewPeer::SendKey(UINT message, UINT sysMessage, const QKeyEvent& event) {
  MSG msg;
  msg.message = (event.modifiers() & Qt::AltModifier) ? sysMessage : message;
  msg.wParam = VirtualKey(event);
  msg.repeat = 1;
  msg.keyFlags = event.isAutoRepeat() ? KF_REPEAT : 0u;
  Send(msg);
}

void ViewPeer::keyPressEvent(QKeyEvent* event) { SendKey(WM_KEYDOWN, WM_SYSKEYDOWN, *event); }

// A held key repeats as presses alone: the releases Qt reports between
// them are not the user's.
void ViewPeer::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) SendKey(WM_KEYUP, WM_SYSKEYUP, *event);
}
