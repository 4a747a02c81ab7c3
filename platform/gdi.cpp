/*
 * Keeps the context's pen, position and clip up to date, then passes each change or primitive to a
 * virtual hook that does the drawing. State is stored before the hook runs, so a hook that reads
 * the context sees the new values.
 */
#include "platform/gdi.h"

#include <algorithm>

CPen* CDC::SelectObject(CPen* pen) {
  if (pen == nullptr) return nullptr;
  CPen* previous = pen_;
  // Only the pointer is kept, so the pen must outlive its selection; callers can put back the
  // returned one first.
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

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  CRect clip(left, top, right, bottom);
  if (clip_) {
    // Clips only shrink: 0 to 10 met by 5 to 20 leaves 5 to 10.
    clip = CRect(std::max(clip.left, clip_->left), std::max(clip.top, clip_->top),
                 std::min(clip.right, clip_->right), std::min(clip.bottom, clip_->bottom));
  }
  // Every empty rectangle clips alike; kept as one, so that no back end
  // meets a rectangle whose sides are the wrong way round.
  if (clip.left >= clip.right || clip.top >= clip.bottom) clip = CRect();
  clip_ = clip;
  // The pointer leads into clip_, so a hook must copy the rectangle to keep it past the next clip
  // change.
  OnClip(&*clip_);
  return clip.left < clip.right ? SIMPLEREGION : NULLREGION;
}

int CDC::SelectClipRgn(std::nullptr_t) {
  clip_.reset();
  OnClip(nullptr);
  return SIMPLEREGION;
}
