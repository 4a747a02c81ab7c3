// View > Change points: rebuilds the surface grid at the counts the user
// chooses and evaluates the patch into it.

#include <new>

#include "editor/editor_state.h"
#include "editor/m_n_changer.h"
#include "editor/surface_limits.h"
#include "editor/veskel_view.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/win_app.h"

void CVeskelView::OnChangePoints() {
  C_M_N_Changer dialog;
  // The dialog has refused counts over the limit or beyond memory.
  if (dialog.DoModal() != IDOK) return;
  try {
    ResampleSurface(GetEditorState(), dialog.m_x, dialog.m_z);
  } catch (const std::bad_alloc&) {
    AfxMessageBox(NotEnoughMemoryText(dialog.m_x, dialog.m_z), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  Invalidate(true);
}
