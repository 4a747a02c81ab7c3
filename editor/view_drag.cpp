// Dragging the selected control point: Ctrl and the left button move it in
// the screen's plane under the pointer, Shift locks it to one model axis;
// Escape or the right button puts it back. A drag is one undo step. The
// pointer shows what a click or a drag does: a pointing hand over a point a
// click would pick, a closed hand while a point is dragged. The arithmetic
// is the model's (model/point_drag.h); here it is tied to the messages.

#include <cstring>
#include <string>
#include <vector>

#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "model/point_drag.h"
#include "model/point_moves.h"
#include "model/point_selection.h"
#include "model/undo_history.h"
#include "platform/afxres.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"

namespace {

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// "Dragging point 5 along Y", or without the axis while none is locked;
// "Dragging 4 points" for a set.
std::string DragText(const EditorState& s) {
  const PointDrag& drag = s.drag;
  const std::size_t count = SelectedPoints(s).size();
  std::string text = count > 1 ? "Dragging " + std::to_string(count) + " points"
                               : "Dragging point " + std::to_string(drag.index);
  if (drag.locked && drag.axis >= 0) {
    text += " along ";
    text += "XYZ"[drag.axis];
  }
  return text;
}

}  // namespace

void CVeskelView::DragPoint(CPoint point, bool lockAxis) {
  EditorState& s = GetEditorState();
  const bool was = IsDraggingPoint(s);
  const std::string before = was ? DragText(s) : std::string();
  CRect client;
  GetClientRect(&client);
  const bool moved = MovePointDrag(s, point, lockAxis, client);
  if (!IsDraggingPoint(s)) return;
  if (!was || DragText(s) != before) ShowDragMessage();
  if (moved) {
    Invalidate(true);
    UpdateStatusPane();
  }
}

bool CVeskelView::DragKey(UINT key, bool down) {
  EditorState& s = GetEditorState();
  if (!IsDraggingPoint(s)) return false;
  if (down && key == VK_ESCAPE) {
    CancelDrag();
  } else if (!down && key == VK_CONTROL) {
    EndPointDrag();
  } else if (key == VK_SHIFT) {
    DragPoint(s.drag.last, down);
  }
  return true;
}

void CVeskelView::EndPointDrag() {
  EditorState& s = GetEditorState();
  const std::optional<FinishedDrag> done = FinishPointDrag(s);
  if (!done || s.controlMesh == nullptr) return;
  // Nothing but the dragged points change during a drag: the net before it
  // is the net now with those put back.
  const VertexList& net = s.controlMesh->GetVertices();
  std::vector<std::int32_t> moved;
  for (std::int32_t k = 0; k < net.GetCount(); ++k) {
    const Vector3 start = k == done->index ? done->start
                          : static_cast<std::size_t>(k) < done->netStart.size()
                              ? done->netStart[static_cast<std::size_t>(k)]
                              : net.GetPoint(k);
    if (!SameBits(net.GetPoint(k), start)) moved.push_back(k);
  }
  if (!moved.empty()) {
    EditorSnapshot after = TakeSnapshot(s);
    std::unique_ptr<Mesh> earlier = CopyMesh(*after.net);
    for (const std::int32_t k : moved) {
      earlier->GetVertices().SetPoint(k, k == done->index ? done->start
                                                          : done->netStart[static_cast<std::size_t>(k)]);
    }
    EditorSnapshot before{std::move(earlier), after.countX, after.countZ};
    // One point is named as it always was, whichever it is.
    const std::string name = moved.size() == 1 ? "Drag Point " + std::to_string(moved.front())
                                               : "Drag " + PointsName(moved);
    if (UndoHistory* history = History()) history->Record(name, std::move(before), std::move(after), true);
    UpdateModifiedFlag();
  }
  ShowDragMessage();
  SetCursorShape(CursorShape::Arrow);
  Invalidate(true);
  UpdateStatusPane();
}

void CVeskelView::CancelDrag() {
  if (!CancelPointDrag(GetEditorState())) return;
  ShowDragMessage();
  SetCursorShape(CursorShape::Arrow);
  Invalidate(true);
  UpdateStatusPane();
}

void CVeskelView::ShowDragMessage() {
  CFrameWnd* frame = GetParentFrame();
  if (frame == nullptr) return;
  const EditorState& s = GetEditorState();
  frame->SetMessageText(IsDraggingPoint(s) ? DragText(s) : AfxLoadString(AFX_IDS_IDLEMESSAGE));
}

void CVeskelView::UpdateCursor(UINT flags, CPoint point) {
  CursorShape shape = CursorShape::Arrow;
  if (IsDraggingPoint(GetEditorState())) {
    shape = CursorShape::ClosedHand;
  } else if ((flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) {
    CRect client;
    GetClientRect(&client);
    if (PointAt(point, client) >= 0) shape = CursorShape::PointingHand;
  }
  SetCursorShape(shape);
}

void CVeskelView::OnLButtonUp(UINT nFlags, CPoint point) {
  EditorState& s = GetEditorState();
  if (s.band.armed) FinishBandHere((nFlags & MK_SHIFT) != 0);
  if (IsDraggingPoint(s)) {
    EndPointDrag();
  } else {
    FinishPointDrag(s);  // disarms
  }
  UpdateCursor(nFlags, point);
  NoteButtons(nFlags);
  CView::OnLButtonUp(nFlags, point);
}

bool CVeskelView::OnCmdMsg(UINT id, CommandCode code, CCmdUI* ui) {
  if (code == CommandCode::Execute) {
    EditorState& s = GetEditorState();
    if (IsDraggingPoint(s)) EndPointDrag();
    EvaluateSurfaceIfStale(s);
  }
  return CView::OnCmdMsg(id, code, ui);
}
