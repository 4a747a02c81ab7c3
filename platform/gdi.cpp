/*
 * Tracks the selected pen and current position of a drawing context, and passes each primitive to
 * the virtual hooks that draw it.
 */
#include "platform/gdi.h"

CPen* CDC::SelectObject(CPen* pen) {
  if (pen == nullptr) return nullptr;
  CPen* previous = pen_;
  pen_ = pen;
  OnSelectPen(*pen);
  return previous;
}

CPoint CDC::MoveTo(int x, int y) {
  const CPoint previous = position_;
  position_ = CPoint(x, y);
  OnMoveTo(position_);
  return previous;
}

bool CDC::LineTo(int x, int y) {
  const CPoint from = position_;
  // Moved before the hook runs, so the hook gets the starting point separately.
  position_ = CPoint(x, y);
  OnLineTo(from, position_, *pen_);
  return true;
}

bool CDC::Ellipse(int left, int top, int right, int bottom) {
  OnEllipse(CRect(left, top, right, bottom), *pen_);
  return true;
}

bool CDC::TextOut(int x, int y, const CString& text) {
  OnTextOut(CPoint(x, y), text.str());
  return true;
}
