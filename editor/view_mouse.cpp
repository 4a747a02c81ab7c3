// Mouse input: a right drag turns both pictures, a left drag moves the
// camera, and a left press near a control point in the right half selects it.

#include "editor/editor_state.h"
#include "editor/veskel_view.h"

namespace {

constexpr double kPixelsPerRadian = 57.6;
constexpr float kPixelsPerCameraUnit = 20.0f;
constexpr double kPickHalfWidth = 5.0;  // pixels; the test is strict

// A pixel distance as a turn: divided in double, the quotient stored as float.
float Turn(int pixels) { return static_cast<float>(pixels / kPixelsPerRadian); }

}  // namespace

void CVeskelView::OnRButtonDown(UINT nFlags, CPoint point) {
  GetEditorState().rotateAnchor = point;
  CView::OnRButtonDown(nFlags, point);
}

void CVeskelView::OnMouseMove(UINT nFlags, CPoint point) {
  EditorState& s = GetEditorState();
  // The flags word is compared as a whole: a drag counts only with exactly
  // one button down and no Shift, Ctrl or other button.
  if (nFlags == MK_RBUTTON) {
    const float dx = Turn(point.x - s.rotateAnchor.x);
    const float dy = Turn(point.y - s.rotateAnchor.y);
    s.viewParams.Add(Vector3(dy, dx, 0.0f));  // vertical moves pitch, horizontal moves yaw
    s.rotateAnchor = point;
    Invalidate(true);
  } else if (nFlags == MK_LBUTTON) {
    const float dz = static_cast<float>(s.cameraAnchor.y - point.y) / kPixelsPerCameraUnit;
    s.viewParams.Add(Vector3(0.0f, 0.0f, dz));
    s.cameraAnchor = point;
    Invalidate(true);
  }
  CView::OnMouseMove(nFlags, point);
}

void CVeskelView::OnLButtonDown(UINT nFlags, CPoint point) {
  EditorState& s = GetEditorState();
  s.cameraAnchor = point;
  GetClientRect(&s.clientRect);
  if (point.x > s.clientRect.Width() / 2 && s.controlScreen != nullptr) {
    const double x = point.x;
    const double y = point.y;
    // No early exit: of several points within reach the last, the highest
    // index, is selected.
    for (int i = 0; i < s.controlScreen->GetCount(); ++i) {
      const Vector3 p = s.controlScreen->GetPoint(i);
      if (p.x - kPickHalfWidth < x && x < p.x + kPickHalfWidth && p.y - kPickHalfWidth < y &&
          y < p.y + kPickHalfWidth) {
        s.selectedIndex = i;
        s.pointSelected = true;
        s.showHint = false;
      }
    }
  }
  Invalidate(true);
  CView::OnLButtonDown(nFlags, point);
}
