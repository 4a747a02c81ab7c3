// View > Change points: rebuilds the surface grid at the counts the user
// chooses and evaluates the patch into it.

#include <memory>
#include <new>
#include <string>

#include "editor/editor_state.h"
#include "editor/m_n_changer.h"
#include "editor/veskel_view.h"
#include "geometry/grid.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/win_app.h"

void CVeskelView::OnChangePoints() {
  C_M_N_Changer dialog;
  if (dialog.DoModal() != IDOK) return;

  // Refused before anything is deleted, so the editor always keeps a surface
  // and a screen list of matching size.
  if (dialog.m_x > kMaxSurfaceCount || dialog.m_z > kMaxSurfaceCount) {
    const std::string limit = std::to_string(kMaxSurfaceCount);
    AfxMessageBox("The surface can have at most " + limit + " by " + limit +
                      " points.\nPlease choose smaller numbers.",
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const auto countX = static_cast<float>(dialog.m_x);
  const auto countZ = static_cast<float>(dialog.m_z);
  Mesh* built = nullptr;
  std::unique_ptr<Mesh> mesh;
  std::unique_ptr<VertexList> screen;
  try {
    MakeGridMesh(built, countX, countZ);
    mesh.reset(built);
    screen = MakeScreenList(*mesh);
  } catch (const std::bad_alloc&) {
    if (!mesh) delete built;
    AfxMessageBox("There is not enough memory for a surface of " + std::to_string(dialog.m_x) +
                      " by " + std::to_string(dialog.m_z) + " points.",
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }

  EditorState& s = GetEditorState();
  ReplaceMesh(s.surfaceMesh, s.surfaceScreen, std::move(mesh), std::move(screen));
  s.surfaceCountX = countX;
  s.surfaceCountZ = countZ;
  EvaluateSurface(s);
  Invalidate(true);
}
