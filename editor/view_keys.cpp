// Keyboard editing: while control points are selected, the arrows move them
// along X and Y and the keypad's plus and minus (or Page Up and Page Down)
// along Z, or along the directions Edit > Move Along chooses, all by the
// same step, and the surface follows after every step. With Alt the same
// keys take the fine step (Edit > Steps).

#include <string>
#include <vector>

#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/point_drag.h"
#include "model/point_moves.h"
#include "model/undo_history.h"

namespace {

constexpr UINT kKeyN = 0x4E;

// Keys held with others, which on their own are no action of the user's.
bool IsModifierKey(UINT key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL ||
         key == VK_NUMLOCK || key == VK_SCROLL;
}

}  // namespace

bool CVeskelView::StepSelectedPoint(UINT key, double step) {
  EditorState& s = GetEditorState();
  if (!s.pointSelected || s.controlMesh == nullptr) return false;
  int slot = 0;
  double sign = 1.0;
  switch (key) {
    case VK_LEFT: slot = 0, sign = -1.0; break;
    case VK_RIGHT: slot = 0, sign = +1.0; break;
    case VK_UP: slot = 1, sign = +1.0; break;
    case VK_DOWN: slot = 1, sign = -1.0; break;
    // Page Up and Page Down for keyboards without a keypad.
    case VK_ADD: case VK_PRIOR: slot = 2, sign = +1.0; break;
    case VK_SUBTRACT: case VK_NEXT: slot = 2, sign = -1.0; break;
    default: return false;
  }
  EditorSnapshot before = TakeSnapshot(s);
  std::vector<std::int32_t> moved = StepSelection(s, slot, sign * step);
  EvaluateSurface(s);
  if (UndoHistory* history = History(); history != nullptr && !moved.empty()) {
    std::string name = "Move " + PointsName(moved);
    history->ExtendMove(std::vector<int>(moved.begin(), moved.end()), std::move(name), std::move(before),
                        TakeSnapshot(s));
  }
  UpdateModifiedFlag();
  return true;
}

void CVeskelView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!DragKey(nChar, true)) {
    EditorState& s = GetEditorState();
    bool moved = false;
    if (s.pointSelected && s.controlMesh != nullptr) {
      moved = StepSelectedPoint(nChar, s.editing.keyStep);
      Invalidate(true);
    }
    if (!moved && !IsModifierKey(nChar)) EndUndoRun();
    // After the repaint request: the next paint shows no selection.
    if (nChar == kKeyN || nChar == VK_DECIMAL) SelectNone(s);
    UpdateStatusPane();
    if (nChar == VK_SHIFT) UpdateProbe(true);
  }
  CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Alt with the editing keys is the fine step, a run of undo like the plain
// keys (and one with them, on the same point). Every other key held with
// Alt is the menu's, as before.
void CVeskelView::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!DragKey(nChar, true) && StepSelectedPoint(nChar, GetEditorState().editing.fineStep)) {
    Invalidate(true);
    UpdateStatusPane();
  }
  CView::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CVeskelView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!DragKey(nChar, false) && nChar == VK_SHIFT) UpdateProbe(false);
  CView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CVeskelView::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  DragKey(nChar, false);
  CView::OnSysKeyUp(nChar, nRepCnt, nFlags);
}
