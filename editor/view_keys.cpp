// Keyboard editing: while a control point is selected, the arrows move it
// along X and Y and the keypad's plus and minus (or Page Up and Page Down)
// along Z, and the surface follows after every step. With Alt the same keys
// take a tenth of the step.

#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/point_drag.h"
#include "model/undo_history.h"

namespace {

constexpr double kStep = 0.05;
constexpr double kFineStep = 0.005;  // with Alt
constexpr UINT kKeyN = 0x4E;

// The coordinate moved by one step: formed in double, stored as a float.
float Stepped(float coordinate, double direction, double step) {
  return static_cast<float>(static_cast<double>(coordinate) + direction * step);
}

// Keys held with others, which on their own are no action of the user's.
bool IsModifierKey(UINT key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL ||
         key == VK_NUMLOCK || key == VK_SCROLL;
}

}  // namespace

bool CVeskelView::StepSelectedPoint(UINT key, double step) {
  EditorState& s = GetEditorState();
  if (!s.pointSelected || s.controlMesh == nullptr) return false;
  VertexList& net = s.controlMesh->GetVertices();
  Vector3 p = net.GetPoint(s.selectedIndex);
  switch (key) {
    case VK_LEFT: p.x = Stepped(p.x, -1, step); break;
    case VK_RIGHT: p.x = Stepped(p.x, +1, step); break;
    case VK_UP: p.y = Stepped(p.y, +1, step); break;
    case VK_DOWN: p.y = Stepped(p.y, -1, step); break;
    // Page Up and Page Down for keyboards without a keypad.
    case VK_ADD: case VK_PRIOR: p.z = Stepped(p.z, +1, step); break;
    case VK_SUBTRACT: case VK_NEXT: p.z = Stepped(p.z, -1, step); break;
    default: return false;
  }
  EditorSnapshot before = TakeSnapshot(s);
  net.SetPoint(s.selectedIndex, p.x, p.y, p.z);
  EvaluateSurface(s);
  if (UndoHistory* history = History()) {
    history->ExtendMove(s.selectedIndex, std::move(before), TakeSnapshot(s));
  }
  UpdateModifiedFlag();
  return true;
}

void CVeskelView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!DragKey(nChar, true)) {
    EditorState& s = GetEditorState();
    bool moved = false;
    if (s.pointSelected && s.controlMesh != nullptr) {
      moved = StepSelectedPoint(nChar, kStep);
      Invalidate(true);
    }
    if (!moved && !IsModifierKey(nChar)) EndUndoRun();
    // After the repaint request: the next paint shows no selection.
    if (nChar == kKeyN || nChar == VK_DECIMAL) s.pointSelected = false;
    UpdateStatusPane();
  }
  CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Alt with the editing keys is the fine step, a run of undo like the plain
// keys (and one with them, on the same point). Every other key held with
// Alt is the menu's, as before.
void CVeskelView::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!DragKey(nChar, true) && StepSelectedPoint(nChar, kFineStep)) {
    Invalidate(true);
    UpdateStatusPane();
  }
  CView::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CVeskelView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  DragKey(nChar, false);
  CView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CVeskelView::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  DragKey(nChar, false);
  CView::OnSysKeyUp(nChar, nRepCnt, nFlags);
}
