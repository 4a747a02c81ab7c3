// Mouse input: a right drag turns both pictures, a left drag or the wheel
// moves the camera, a left press near a control point in the right half
// selects it, and a double-click on one opens its coordinates. A left drag
// with Ctrl (and Shift) moves the selected point (editor/view_drag.cpp).

#include "editor/veskel_view.h"
#include "model/camera.h"
#include "model/editor_state.h"
#include "model/net_on_surface.h"
#include "model/point_drag.h"
#include "model/point_selection.h"
#include "model/undo_history.h"

namespace {

constexpr double kPixelsPerRadian = 57.6;
constexpr float kPixelsPerCameraUnit = 20.0f;
constexpr double kPickHalfWidth = 5.0;  // pixels; the test is strict

// A pixel distance as a turn: divided in double, the quotient stored as float.
float Turn(int pixels) { return static_cast<float>(pixels / kPixelsPerRadian); }

// The camera step of a vertical drag `pixels` upward.
float CameraStep(int pixels) { return static_cast<float>(pixels) / kPixelsPerCameraUnit; }

}  // namespace

int CVeskelView::PointAt(CPoint point, const CRect& client) const {
  const EditorState& s = GetEditorState();
  if (s.controlScreen == nullptr) return -1;
  // The left half picks only where the last paint drew the net over the surface.
  if (point.x <= client.Width() / 2) return PickOnSurface(s.overlay, point);
  const double x = point.x;
  const double y = point.y;
  // No early exit: of several points within reach the last, the highest
  // index, is the one.
  int hit = -1;
  for (int i = 0; i < s.controlScreen->GetCount(); ++i) {
    const Vector3 p = s.controlScreen->GetPoint(i);
    if (p.x - kPickHalfWidth < x && x < p.x + kPickHalfWidth && p.y - kPickHalfWidth < y &&
        y < p.y + kPickHalfWidth) {
      hit = i;
    }
  }
  return hit;
}

// During a point drag the right button cancels it. The turn's anchor is set
// all the same: nothing turns while the left button is down too, and a turn
// after the left button's release starts from here rather than jumping.
void CVeskelView::OnRButtonDown(UINT nFlags, CPoint point) {
  NoteButtons(nFlags);
  CancelDrag();
  GetEditorState().rotateAnchor = point;
  EndUndoRun();
  CView::OnRButtonDown(nFlags, point);
}

void CVeskelView::OnMouseMove(UINT nFlags, CPoint point) {
  EditorState& s = GetEditorState();
  // The flags word is compared as a whole: a drag counts only with exactly
  // one button down and no Shift, Ctrl or other button; a point drag only
  // with the left button and Ctrl, or those and Shift. A drag that began
  // with Shift draws a rubber band, whatever is held on the way.
  if (s.band.armed) {
    if ((nFlags & MK_LBUTTON) == 0) {
      FinishBandHere((nFlags & MK_SHIFT) != 0);  // a release that never came
    } else if (MoveBand(s, point)) {
      Invalidate(true);
    }
  } else if ((nFlags & ~MK_SHIFT) == (MK_LBUTTON | MK_CONTROL)) {
    DragPoint(point, (nFlags & MK_SHIFT) != 0);
  } else {
    // A point drag whose release went unreported ends here, and the move
    // goes by the plain rules.
    if (IsDraggingPoint(s) && ((nFlags & MK_LBUTTON) == 0 || (nFlags & MK_CONTROL) == 0)) {
      EndPointDrag();
    }
    if (nFlags == MK_RBUTTON) {
      const float dx = Turn(point.x - s.rotateAnchor.x);
      const float dy = Turn(point.y - s.rotateAnchor.y);
      s.viewParams.Add(Vector3(dy, dx, 0.0f));  // vertical moves pitch, horizontal moves yaw
      s.rotateAnchor = point;
      Invalidate(true);
    } else if (nFlags == MK_LBUTTON) {
      s.viewParams.Add(Vector3(0.0f, 0.0f, CameraStep(s.cameraAnchor.y - point.y)));
      s.cameraAnchor = point;
      Invalidate(true);
    } else if (nFlags == MK_MBUTTON) {
      TurnLightTo(point);
    }
    if (nFlags != MK_MBUTTON) m_lightTurning = false;
  }
  m_buttons = nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
  UpdateReadout(point);
  UpdateProbe(nFlags == MK_SHIFT);
  UpdateCursor(nFlags, point);
  CView::OnMouseMove(nFlags, point);
}

// Only noted: the release goes on to the default processing as before.
void CVeskelView::OnRButtonUp(UINT nFlags, CPoint) {
  NoteButtons(nFlags);
  Default();
}

void CVeskelView::NoteButtons(UINT flags) {
  m_buttons = flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
  UpdateProbe(flags == MK_SHIFT);
}

void CVeskelView::OnLButtonDown(UINT nFlags, CPoint point) {
  EditorState& s = GetEditorState();
  if (IsDraggingPoint(s)) EndPointDrag();  // a release that never came
  NoteButtons(nFlags);
  s.cameraAnchor = point;
  GetClientRect(&s.clientRect);
  if (s.band.armed) FinishBandHere((nFlags & MK_SHIFT) != 0);
  const int hit = PointAt(point, s.clientRect);
  PressSelects(nFlags, point, hit);
  // A press on the surface's side drags in the left half's picture when the
  // net is drawn there.
  ArmPointDrag(s, point, hit >= 0, s.overlay.net && point.x <= s.clientRect.Width() / 2 ? 0 : 1);
  EndUndoRun();
  Invalidate(true);
  UpdateStatusPane();
  CView::OnLButtonDown(nFlags, point);
}

// A double-click is never a second press: the selection and the camera
// anchor stay as the first press left them.
void CVeskelView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  if (const int hit = PointAt(point, client); hit >= 0) EditPointCoordinates(hit);
  CView::OnLButtonDblClk(nFlags, point);
}

// Forward, away from the user, brings the camera nearer, as a drag upward
// does, by a constant factor a notch, so that it never reaches the model
// (model/camera.h); a fine wheel's part-notches zoom by their part.
void CVeskelView::OnMouseWheel(UINT nFlags, int delta, CPoint point) {
  EditorState& s = GetEditorState();
  const float before = s.viewParams.z;
  ZoomCamera(s, static_cast<double>(delta) / WHEEL_DELTA);
  if (s.viewParams.z != before) Invalidate(true);
  EndUndoRun();
  CView::OnMouseWheel(nFlags, delta, point);
}

void CVeskelView::OnViewReset() {
  ResetView(GetEditorState());
  Invalidate(true);
}

// A change of view, as Reset View is: no step to undo. The client area is
// fetched here, for a window resized since its last paint.
void CVeskelView::OnViewFrame() {
  EditorState& s = GetEditorState();
  GetClientRect(&s.clientRect);
  if (FramePatch(s)) Invalidate(true);
}
