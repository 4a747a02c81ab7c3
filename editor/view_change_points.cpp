// View > Change points: rebuilds the surface grid at the counts the user
// chooses and evaluates the patch into it.

#include <new>
#include <optional>

#include "editor/m_n_changer.h"
#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/surface_limits.h"
#include "model/undo_history.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/wait_cursor.h"
#include "platform/win_app.h"

namespace {

// From about this many vertices the command can take longer than a user
// waits without a sign: the surface holds 44 bytes a vertex, and on a busy
// machine fresh memory can come as slowly as 0.4 GB/s.
constexpr double kBusyFromVertices = 2.0 * 1024 * 1024;

}  // namespace

void CVeskelView::OnChangePoints() {
  C_M_N_Changer dialog;
  // The dialog has refused counts over the limit or beyond memory.
  if (dialog.DoModal() != IDOK) return;
  bool built = true;
  {
    std::optional<CWaitCursor> busy;
    if (static_cast<double>(dialog.m_x) * dialog.m_z >= kBusyFromVertices) busy.emplace();
    EditorState& s = GetEditorState();
    EditorSnapshot before = TakeSnapshot(s);
    try {
      ResampleSurface(s, dialog.m_x, dialog.m_z);
    } catch (const std::bad_alloc&) {
      built = false;
    }
    // The counts are no part of the document: the step leaves it as it was.
    if (UndoHistory* history = History()) {
      history->Record("Change Points", std::move(before), TakeSnapshot(s), false);
    }
    Invalidate(true);
  }
  if (!built) AfxMessageBox(NotEnoughMemoryText(dialog.m_x, dialog.m_z), MB_OK | MB_ICONEXCLAMATION);
}
