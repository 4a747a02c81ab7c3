// View > Change points: rebuilds the surface grid at the counts the user
// chooses and evaluates the patch into it, with progress and Cancel when
// the grid is large.

#include <cstdint>
#include <new>
#include <optional>

#include "base/work_progress.h"
#include "editor/long_work.h"
#include "editor/m_n_changer.h"
#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/surface_limits.h"
#include "model/undo_history.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/win_app.h"

std::optional<SampledSurface> CVeskelView::SampleApart(const char* title, const Mesh* control, int x,
                                                       int z) {
  try {
    SampledSurface sampled;
    const std::uint64_t samples = x > 0 && z > 0 ? std::uint64_t(x) * std::uint64_t(z) : 0;
    RunLongWork(this, title, samples, SampleWorkUnits(x, z),
                [&] { sampled = SampleSurface(control, x, z); });
    return sampled;
  } catch (const WorkCancelled&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    AfxMessageBox(NotEnoughMemoryText(x, z), MB_OK | MB_ICONEXCLAMATION);
    return std::nullopt;
  }
}

void CVeskelView::OnChangePoints() {
  EditorState& s = GetEditorState();
  C_M_N_Changer dialog;
  // The fields show the resolution in force: a dialog showing 0 and 0 would
  // empty the surface on an Enter pressed at once.
  dialog.m_x = static_cast<int>(s.surfaceCountX);
  dialog.m_z = static_cast<int>(s.surfaceCountZ);
  // The dialog has refused counts over the limit or beyond memory.
  if (dialog.DoModal() != IDOK) return;
  const int x = dialog.m_x, z = dialog.m_z;
  // The new surface is made beside the one shown, which stays in place (and
  // is painted) until the new one is whole: a cancelled or failed command
  // leaves the surface and the counts as they were.
  std::optional<SampledSurface> sampled = SampleApart("Change points", s.controlMesh.get(), x, z);
  if (!sampled) return;
  EditorSnapshot before = TakeSnapshot(s);
  PutSurface(s, std::move(*sampled));
  // The counts are no part of the document: the step leaves it as it was.
  if (UndoHistory* history = History()) {
    history->Record("Change Points", std::move(before), TakeSnapshot(s), false);
  }
  Invalidate(true);
}
