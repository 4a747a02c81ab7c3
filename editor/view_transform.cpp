// Edit > Transform Points: the typed move, scale and turn of the selected
// points (model/point_transform.h), one undo step.

#include <string>
#include <utility>
#include <vector>

#include "editor/transform_dlg.h"
#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/point_selection.h"
#include "model/point_transform.h"
#include "model/undo_history.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/win_app.h"

// Applies a transform typed in a modal dialog to the selected points, taken in net order. The
// dialog gets their count and centroid, and a callback that puts a transform to TransformRefusal
// against the current state. A cancel, a refusal or a transform that changes nothing returns
// early; only a real change evaluates the surface, records a step and repaints. The update handler
// enables the command on the same two conditions tested at the start here.
void CVeskelView::OnEditTransform() {
  EditorState& s = GetEditorState();
  if (!s.pointSelected || s.controlMesh == nullptr) return;
  const std::vector<std::int32_t> points = SelectedInNetOrder(s);
  CTransformDlg dialog(static_cast<int>(points.size()), SelectionCentroid(s, points),
                       [&s](const PointTransform& t) { return TransformRefusal(s, t); });
  if (dialog.DoModal() != IDOK) return;
  const PointTransform t = dialog.Transform();
  // Has to be taken before TransformSelection alters the points, as it becomes the step's earlier
  // state.
  EditorSnapshot before = TakeSnapshot(s);
  const TransformOutcome done = TransformSelection(s, t);
  EndUndoRun();
  if (!done.refusal.empty()) {
    AfxMessageBox(done.refusal, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!done.changed) return;
  EvaluateSurface(s);
  if (UndoHistory* history = History()) {
    history->Record(TransformStepName(t, done.moved), std::move(before), TakeSnapshot(s), true);
  }
  UpdateModifiedFlag();
  Invalidate(true);
  UpdateStatusPane();
}

void CVeskelView::OnUpdateEditTransform(CCmdUI* pCmdUI) {
  const EditorState& s = GetEditorState();
  pCmdUI->Enable(s.pointSelected && s.controlMesh != nullptr);
}
