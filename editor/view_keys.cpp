// Keyboard editing: while a control point is selected, the arrows move it
// along X and Y and the keypad's plus and minus (or Page Up and Page Down)
// along Z, and the surface follows after every step.

#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/undo_history.h"

namespace {

constexpr double kStep = 0.05;
constexpr UINT kKeyN = 0x4E;

// The coordinate moved by one step: formed in double, stored as a float.
float Stepped(float coordinate, double direction) {
  return static_cast<float>(static_cast<double>(coordinate) + direction * kStep);
}

// Keys held with others, which on their own are no action of the user's.
bool IsModifierKey(UINT key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL ||
         key == VK_NUMLOCK || key == VK_SCROLL;
}

}  // namespace

void CVeskelView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  EditorState& s = GetEditorState();
  bool moved = false;
  if (s.pointSelected && s.controlMesh != nullptr) {
    VertexList& net = s.controlMesh->GetVertices();
    Vector3 p = net.GetPoint(s.selectedIndex);
    moved = true;
    switch (nChar) {
      case VK_LEFT: p.x = Stepped(p.x, -1); break;
      case VK_RIGHT: p.x = Stepped(p.x, +1); break;
      case VK_UP: p.y = Stepped(p.y, +1); break;
      case VK_DOWN: p.y = Stepped(p.y, -1); break;
      // Page Up and Page Down for keyboards without a keypad.
      case VK_ADD: case VK_PRIOR: p.z = Stepped(p.z, +1); break;
      case VK_SUBTRACT: case VK_NEXT: p.z = Stepped(p.z, -1); break;
      default: moved = false; break;
    }
    if (moved) {
      EditorSnapshot before = TakeSnapshot(s);
      net.SetPoint(s.selectedIndex, p.x, p.y, p.z);
      EvaluateSurface(s);
      if (UndoHistory* history = History()) {
        history->ExtendMove(s.selectedIndex, std::move(before), TakeSnapshot(s));
      }
      UpdateModifiedFlag();
    }
    Invalidate(true);
  }
  if (!moved && !IsModifierKey(nChar)) EndUndoRun();
  // After the repaint request: the next paint shows no selection.
  if (nChar == kKeyN || nChar == VK_DECIMAL) s.pointSelected = false;
  UpdateStatusPane();
  CView::OnKeyDown(nChar, nRepCnt, nFlags);
}
