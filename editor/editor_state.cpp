/*
 * Holds the one editor state and keeps each mesh in it paired with a screen list of the same
 * vertex count. A replacement mesh and its list are built first and swapped in together; the
 * surface is then evaluated again from the control net.
 */
#include "editor/editor_state.h"

#include "geometry/grid.h"
#include "surface/bezier.h"

EditorState& GetEditorState() {
  static EditorState state;
  return state;
}

std::unique_ptr<Mesh> MakeStartupNet() {
  std::unique_ptr<Mesh> net = MakeGrid(4, 4);
  net->Normalize();
  return net;
}

std::unique_ptr<VertexList> MakeScreenList(const Mesh& mesh) {
  const std::int32_t n = mesh.GetVertices().GetCount();
  auto screen = std::make_unique<VertexList>(n);
  screen->SetCount(n);
  return screen;
}

// Takes over both new objects and deletes the old ones, so pointers to those dangle afterwards.
void ReplaceMesh(Mesh*& meshSlot, VertexList*& screenSlot, std::unique_ptr<Mesh> mesh,
                 std::unique_ptr<VertexList> screen) {
  delete meshSlot;
  meshSlot = mesh.release();
  delete screenSlot;
  screenSlot = screen.release();
}

void EvaluateSurface(EditorState& state) {
  if (state.surfaceMesh == nullptr || state.controlMesh == nullptr) return;
  EvaluateBezierSurface(*state.surfaceMesh, *state.controlMesh, state.surfaceCountX,
                        state.surfaceCountZ);
}

void ResampleSurface(EditorState& state, int countX, int countZ) {
  const auto x = static_cast<float>(countX);
  const auto z = static_cast<float>(countZ);
  // Built before the old surface goes, so that the editor always keeps a
  // surface and a screen list of matching size.
  std::unique_ptr<Mesh> mesh = MakeGrid(x, z);
  std::unique_ptr<VertexList> screen = MakeScreenList(*mesh);
  ReplaceMesh(state.surfaceMesh, state.surfaceScreen, std::move(mesh), std::move(screen));
  // The counts must be stored before the evaluation, which reads them from the state.
  state.surfaceCountX = x;
  state.surfaceCountZ = z;
  EvaluateSurface(state);
}
