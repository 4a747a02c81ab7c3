#pragma once
// The native window of a view: a widget that paints through the view's
// OnPaint and turns Qt input into window messages.

#include <QImage>
#include <QWidget>

#include "platform/wnd.h"

class ViewPeer : public QWidget, public WindowPeer {
 public:
  ViewPeer(CWnd& owner, QWidget* parent);
  ~ViewPeer() override;

  void Invalidate(bool erase) override;
  CRect ClientRect() const override;
  void Show(int command) override;
  void Update() override;
  void SetFocus() override;
  void Detach() override;
  void SetCursorShape(CursorShape shape) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Send(const MSG& msg);
  void SendMouse(UINT message, const QMouseEvent& event);
  void SendKey(UINT message, UINT sysMessage, const QKeyEvent& event);
  CWnd* owner_;
  QImage buffer_;
  // The buffer no longer shows what the view would paint: the view asked
  // for a repaint since the buffer was made.
  bool stale_ = true;
  CursorShape cursor_ = CursorShape::Arrow;
};
