// View > Change points: rebuilds the surface grid at the counts the user
// chooses and evaluates the patch into it.

#include <memory>
#include <new>
#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/m_n_changer.h"
#include "editor/veskel_view.h"
#include "geometry/grid.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/wait_cursor.h"
#include "platform/win_app.h"

namespace {

// From about this many vertices the command can take longer than a user
// waits without a sign: the surface holds 44 bytes a vertex, and on a busy
// machine fresh memory can come as slowly as 0.4 GB/s.
constexpr double kBusyFromVertices = 2.0 * 1024 * 1024;

// A new surface of c by d vertices with its screen list. With a control net
// the grid's vertices are left for the evaluation, which writes every one of
// them at whole counts; the flat grid would be overwritten anyway.
void BuildSurface(const EditorState& s, float c, float d, std::unique_ptr<Mesh>& mesh,
                  std::unique_ptr<VertexList>& screen) {
  Mesh* built = nullptr;
  try {
    if (s.controlMesh != nullptr) {
      MakeBlankGridMesh(built, c, d);
    } else {
      MakeGridMesh(built, c, d);
    }
  } catch (...) {
    delete built;
    throw;
  }
  mesh.reset(built);
  screen = MakeScreenList(*mesh);
}

}  // namespace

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
  std::optional<CWaitCursor> busy;
  if (static_cast<double>(countX) * countZ >= kBusyFromVertices) busy.emplace();

  // The old surface goes first: two surfaces of the largest size need not
  // fit at once.
  EditorState& s = GetEditorState();
  ReplaceMesh(s.surfaceMesh, s.surfaceScreen, nullptr, nullptr);
  std::unique_ptr<Mesh> mesh;
  std::unique_ptr<VertexList> screen;
  bool built = true;
  try {
    BuildSurface(s, countX, countZ, mesh, screen);
  } catch (const std::bad_alloc&) {
    // An empty surface keeps the editor whole until the user tries smaller
    // counts.
    built = false;
    mesh.reset();
    screen.reset();
    BuildSurface(s, 0.0f, 0.0f, mesh, screen);
  }
  ReplaceMesh(s.surfaceMesh, s.surfaceScreen, std::move(mesh), std::move(screen));
  s.surfaceCountX = built ? countX : 0.0f;
  s.surfaceCountZ = built ? countZ : 0.0f;
  EvaluateSurface(s);
  Invalidate(true);
  busy.reset();
  if (!built) {
    AfxMessageBox("There is not enough memory for a surface of " + std::to_string(dialog.m_x) +
                      " by " + std::to_string(dialog.m_z) + " points.",
                  MB_OK | MB_ICONEXCLAMATION);
  }
}
