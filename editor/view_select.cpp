// The selection set and how its moves run: a press's part in the set
// (Shift+click, the rubber band, Ctrl on a point of the set), Edit > Select,
// Edit > Move Along, Edit > Symmetry, and the status pane that names them.
// Selection changes are not undo steps; they end a run of moves.

#include <string>
#include <vector>

#include "editor/resource_ids.h"
#include "editor/steps_dlg.h"
#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "model/point_selection.h"
#include "platform/afxres.h"
#include "platform/cmd_target.h"
#include "platform/win_app.h"

namespace {

// More than this many points are counted, not listed: the pane has the
// width of one point's coordinates.
constexpr std::size_t kListedPoints = 8;

MoveFrame FrameOfCommand(UINT id) {
  constexpr MoveFrame frames[] = {MoveFrame::kWorld, MoveFrame::kView, MoveFrame::kSurface};
  return frames[id - ID_EDIT_MOVE_WORLD];
}

Symmetry SymmetryOfCommand(UINT id) {
  constexpr Symmetry symmetries[] = {Symmetry::kNone, Symmetry::kAcrossU, Symmetry::kAcrossV, Symmetry::kBoth};
  return symmetries[id - ID_EDIT_SYMMETRY_NONE];
}

// ", along View, mirrored across u = 1/2": what differs from the start.
std::string ModeText(const PointEditing& e) {
  std::string text;
  if (e.frame == MoveFrame::kView) text += ", along View";
  if (e.frame == MoveFrame::kSurface) text += ", along Surface U/V/Normal";
  switch (e.symmetry) {
    case Symmetry::kNone: break;
    case Symmetry::kAcrossU: text += ", mirrored across u = 1/2"; break;
    case Symmetry::kAcrossV: text += ", mirrored across v = 1/2"; break;
    case Symmetry::kBoth: text += ", mirrored across u and v = 1/2"; break;
  }
  return text;
}

}  // namespace

void CVeskelView::PressSelects(UINT flags, CPoint point, int hit) {
  EditorState& s = GetEditorState();
  const bool shift = (flags & MK_SHIFT) != 0, ctrl = (flags & MK_CONTROL) != 0;
  const std::vector<std::int32_t> before = SelectedPoints(s);
  if (hit >= 0) {
    if (ctrl && IsSelected(s, hit)) {
      std::vector<std::int32_t> order = before;
      order.push_back(hit);  // the primary, the rest kept
      SelectPoints(s, std::move(order));
    } else {
      ClickPoint(s, hit, shift && !ctrl);
    }
  }
  if (shift && !ctrl && point.x > s.clientRect.Width() / 2) ArmBand(s, point, before);
}

void CVeskelView::FinishBandHere(bool add) {
  if (FinishBand(GetEditorState(), add)) EndUndoRun();
  Invalidate(true);
  UpdateStatusPane();
}

std::string CVeskelView::SetPaneText() const {
  const EditorState& s = GetEditorState();
  const std::vector<std::int32_t> points = SelectedInNetOrder(s);
  std::string text;
  if (points.size() > kListedPoints) {
    text = std::to_string(points.size()) + " points selected";
  } else {
    text = "Points";
    for (const std::int32_t k : points) text += (text.back() == 's' ? " " : ", ") + std::to_string(k);
    text += " selected";
  }
  return text + ModeText(s.editing);
}

std::string CVeskelView::ModePaneText() const { return ModeText(GetEditorState().editing); }

void CVeskelView::OnEditSelect(UINT id) {
  EditorState& s = GetEditorState();
  switch (id) {
    case ID_EDIT_SELECT_ALL: SelectAll(s); break;
    case ID_EDIT_SELECT_ROW: SelectRow(s); break;
    case ID_EDIT_SELECT_COLUMN: SelectColumn(s); break;
    case ID_EDIT_SELECT_INVERT: InvertSelection(s); break;
    case ID_EDIT_SELECT_NONE: SelectNone(s); break;
    case ID_EDIT_SELECT_NEXT: SelectNext(s, +1); break;
    case ID_EDIT_SELECT_PREVIOUS: SelectNext(s, -1); break;
    default: return;
  }
  EndUndoRun();
  Invalidate(true);
  UpdateStatusPane();
}

void CVeskelView::OnUpdateEditSelect(CCmdUI* pCmdUI) {
  const EditorState& s = GetEditorState();
  const UINT id = pCmdUI->m_nID;
  const bool needsOne = id == ID_EDIT_SELECT_ROW || id == ID_EDIT_SELECT_COLUMN || id == ID_EDIT_SELECT_NONE;
  pCmdUI->Enable(s.controlMesh != nullptr && (!needsOne || s.pointSelected));
}

void CVeskelView::OnMoveAlong(UINT id) {
  GetEditorState().editing.frame = FrameOfCommand(id);
  EndUndoRun();
  UpdateStatusPane();
}

void CVeskelView::OnUpdateMoveAlong(CCmdUI* pCmdUI) {
  pCmdUI->SetRadio(FrameOfCommand(pCmdUI->m_nID) == GetEditorState().editing.frame);
}

void CVeskelView::OnSymmetry(UINT id) {
  GetEditorState().editing.symmetry = SymmetryOfCommand(id);
  EndUndoRun();
  UpdateStatusPane();
}

void CVeskelView::OnUpdateSymmetry(CCmdUI* pCmdUI) {
  pCmdUI->SetRadio(SymmetryOfCommand(pCmdUI->m_nID) == GetEditorState().editing.symmetry);
}

void CVeskelView::OnEditSteps() {
  EditorState& s = GetEditorState();
  CStepsDlg dialog(s.editing.keyStep, s.editing.fineStep);
  if (dialog.DoModal() != IDOK) return;
  s.editing.keyStep = dialog.KeyStep();
  s.editing.fineStep = dialog.FineStep();
  SaveViewSettings();
  EndUndoRun();
}

