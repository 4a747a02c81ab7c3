// The Edit menu's commands on the control net: Undo, Redo and the typed
// coordinates of a point; and the status-bar pane of the selected point.

#include <new>
#include <optional>
#include <string>

#include "base/number_text.h"
#include "editor/point_dlg.h"
#include "editor/veskel_doc.h"
#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/point_selection.h"
#include "model/surface_limits.h"
#include "model/undo_history.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/frame_wnd.h"
#include "platform/win_app.h"

namespace {

// "Point 5: 0.33333334, 0.05, 0.33333334": each coordinate as the dialog
// shows it and the file keeps it.
std::string PointText(int index, const Vector3& p) {
  std::string text = "Point " + std::to_string(index) + ":";
  for (float c : {p.x, p.y, p.z}) {
    // The text ends in a colon only before the first coordinate, which gets a plain space; the
    // later ones get a comma. For index 5 it grows from "Point 5:" to "Point 5: 0.5" and then
    // "Point 5: 0.5, 0.05".
    text += text.back() == ':' ? " " : ", ";
    text += FloatText(c);
  }
  return text;
}

}  // namespace

void CVeskelView::UpdateModifiedFlag() {
  if (CVeskelDoc* doc = GetDocument()) doc->UpdateModifiedFlag();
}

void CVeskelView::UpdateStatusPane() {
  if (CFrameWnd* frame = GetParentFrame()) frame->UpdateIndicators();
}

void CVeskelView::OnUpdatePointPane(CCmdUI* pCmdUI) {
  const EditorState& s = GetEditorState();
  const bool shown = s.pointSelected && s.controlMesh != nullptr;
  pCmdUI->Enable(shown);
  if (shown && SelectedPoints(s).size() > 1) {
    pCmdUI->SetText(SetPaneText());
  } else if (shown) {
    // With one point selected its coordinates are read from the net at each update, so a caller
    // that moves a point has only to call UpdateStatusPane afterwards.
    pCmdUI->SetText(PointText(s.selectedIndex, s.controlMesh->GetVertices().GetPoint(s.selectedIndex)) +
                    ModePaneText());
  }
}

void CVeskelView::StepHistory(bool forward) {
  UndoHistory* history = History();
  if (history == nullptr || !(forward ? history->CanRedo() : history->CanUndo())) return;
  EditorState& s = GetEditorState();
  const EditorSnapshot& target = forward ? history->PeekRedo() : history->PeekUndo();
  // The counts are copied out and captured by value, so the message needs nothing of the target
  // once the history has moved.
  const int x = static_cast<int>(target.countX), z = static_cast<int>(target.countZ);
  const auto refuse = [x, z] {
    AfxMessageBox(NotEnoughMemoryText(x, z), MB_OK | MB_ICONEXCLAMATION);
  };
  // Refused as Change points refuses it, before anything is freed.
  if (SnapshotTooLarge(s, target)) return refuse();
  std::optional<SampledSurface> surface;
  // A step that keeps the sampling leaves `surface` empty, and RestoreSnapshot is told so. When
  // SampleApart returns nothing it has already shown any message, and the history has not moved
  // yet, so a plain return is enough.
  if (SnapshotResamples(s, target)) {
    surface = SampleApart(forward ? "Redo" : "Undo", target.net.get(), x, z);
    if (!surface) return;
  }
  std::optional<DocumentName> name;
  const EditorSnapshot snapshot = forward ? history->Redo(name) : history->Undo(name);
  try {
    RestoreSnapshot(s, snapshot, std::move(surface));
  } catch (const std::bad_alloc&) {
    refuse();
  }
  // The name is set only when the history fills it in; otherwise the document keeps the one it
  // has.
  if (CVeskelDoc* doc = GetDocument(); doc != nullptr && name) doc->PutName(*name);
  UpdateModifiedFlag();
  Invalidate(true);
  UpdateStatusPane();
}

void CVeskelView::OnEditUndo() { StepHistory(false); }

void CVeskelView::OnEditRedo() { StepHistory(true); }

void CVeskelView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
  const UndoHistory* history = History();
  const bool can = history != nullptr && history->CanUndo();
  pCmdUI->Enable(can);
  // `can` is false for a null history too, so UndoName is asked for only when there is a step to
  // name. A step called "Change Points" reads "Undo Change Points", with the shortcut after the
  // tab.
  pCmdUI->SetText(can ? "&Undo " + history->UndoName() + "\tCtrl+Z" : "&Undo\tCtrl+Z");
}

void CVeskelView::OnUpdateEditRedo(CCmdUI* pCmdUI) {
  const UndoHistory* history = History();
  const bool can = history != nullptr && history->CanRedo();
  pCmdUI->Enable(can);
  pCmdUI->SetText(can ? "&Redo " + history->RedoName() + "\tCtrl+Y" : "&Redo\tCtrl+Y");
}

void CVeskelView::OnEditPointCoordinates() {
  const EditorState& s = GetEditorState();
  if (s.pointSelected) EditPointCoordinates(s.selectedIndex);
}

void CVeskelView::OnUpdateEditPointCoordinates(CCmdUI* pCmdUI) {
  const EditorState& s = GetEditorState();
  pCmdUI->Enable(s.pointSelected && s.controlMesh != nullptr);
}

void CVeskelView::EditPointCoordinates(int index) {
  EditorState& s = GetEditorState();
  // The index is checked against the net before GetPoint uses it, so -1 for no point opens no
  // dialog.
  if (s.controlMesh == nullptr || index < 0 || index >= s.controlMesh->GetVertices().GetCount()) return;
  const Vector3 p = s.controlMesh->GetVertices().GetPoint(index);
  CPointDlg dialog(index, p.x, p.y, p.z);
  if (dialog.DoModal() != IDOK) return;
  // The snapshot is taken after OK, so Cancel records nothing, and before SetPoint, so that it
  // holds the old coordinates. The `true` passed to Record marks a change of the document, where
  // Change Points passes false.
  EditorSnapshot before = TakeSnapshot(s);
  s.controlMesh->GetVertices().SetPoint(index, dialog.m_x, dialog.m_y, dialog.m_z);
  EvaluateSurface(s);
  if (UndoHistory* history = History()) {
    history->Record("Point " + std::to_string(index) + " Coordinates", std::move(before),
                    TakeSnapshot(s), true);
  }
  UpdateModifiedFlag();
  Invalidate(true);
  UpdateStatusPane();
}
