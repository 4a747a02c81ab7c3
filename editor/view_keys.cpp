// Keyboard editing: while a control point is selected, the arrows and the
// keypad's plus and minus move it, and the surface follows after every step.

#include "editor/editor_state.h"
#include "editor/veskel_view.h"
#include "platform/document.h"

namespace {

constexpr double kStep = 0.05;
constexpr UINT kKeyN = 0x4E;

// The coordinate moved by one step: formed in double, stored as a float.
float Stepped(float coordinate, double direction) {
  return static_cast<float>(static_cast<double>(coordinate) + direction * kStep);
}

}  // namespace

void CVeskelView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  EditorState& s = GetEditorState();
  if (s.pointSelected && s.controlMesh != nullptr) {
    VertexList& net = s.controlMesh->GetVertices();
    Vector3 p = net.GetPoint(s.selectedIndex);
    bool moved = true;
    switch (nChar) {
      case VK_LEFT: p.x = Stepped(p.x, -1); break;
      case VK_RIGHT: p.x = Stepped(p.x, +1); break;
      case VK_UP: p.y = Stepped(p.y, +1); break;
      case VK_DOWN: p.y = Stepped(p.y, -1); break;
      case VK_ADD: p.z = Stepped(p.z, +1); break;
      case VK_SUBTRACT: p.z = Stepped(p.z, -1); break;
      default: moved = false; break;
    }
    if (moved) {
      net.SetPoint(s.selectedIndex, p.x, p.y, p.z);
      EvaluateSurface(s);
      if (CDocument* doc = GetDocument()) doc->SetModifiedFlag(true);
    }
    Invalidate(true);
  }
  // After the repaint request: the next paint shows no selection.
  if (nChar == kKeyN || nChar == VK_DECIMAL) s.pointSelected = false;
  CView::OnKeyDown(nChar, nRepCnt, nFlags);
}
