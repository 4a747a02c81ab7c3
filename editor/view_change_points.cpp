// View > Change points: rebuilds the surface grid at the counts the user
// chooses and evaluates the patch into it.

#include <memory>
#include <new>
#include <string>

#include "editor/editor_state.h"
#include "editor/m_n_changer.h"
#include "editor/surface_limits.h"
#include "editor/veskel_view.h"
#include "geometry/grid.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/win_app.h"

void CVeskelView::OnChangePoints() {
  C_M_N_Changer dialog;
  // The dialog has refused counts over the limit or beyond memory.
  if (dialog.DoModal() != IDOK) return;

  const auto countX = static_cast<float>(dialog.m_x);
  const auto countZ = static_cast<float>(dialog.m_z);
  // Built before the old surface goes, so that the editor always keeps a
  // surface and a screen list of matching size, even when memory runs out
  // after all.
  std::unique_ptr<Mesh> mesh;
  std::unique_ptr<VertexList> screen;
  try {
    mesh = MakeGrid(countX, countZ);
    screen = MakeScreenList(*mesh);
  } catch (const std::bad_alloc&) {
    AfxMessageBox(NotEnoughMemoryText(dialog.m_x, dialog.m_z), MB_OK | MB_ICONEXCLAMATION);
    return;
  }

  EditorState& s = GetEditorState();
  ReplaceMesh(s.surfaceMesh, s.surfaceScreen, std::move(mesh), std::move(screen));
  s.surfaceCountX = countX;
  s.surfaceCountZ = countZ;
  EvaluateSurface(s);
  Invalidate(true);
}
