#include "model/patch_model.h"

#include <new>

#include "geometry/grid.h"
#include "model/camera.h"
#include "base/work_progress.h"
#include "surface/bezier.h"

std::unique_ptr<Mesh> MakeStartupNet() {
  std::unique_ptr<Mesh> net = MakeGrid(4, 4);
  net->Normalize();
  return net;
}

void BuildStartupModel(EditorState& s) {
  ResetView(s);
  s.controlMesh = MakeGrid(4, 4);
  s.surfaceMesh = MakeGrid(s.surfaceCountX, s.surfaceCountZ);
  s.meshesReady = true;
  s.controlMesh->Normalize();
  s.surfaceMesh->Normalize();
  s.controlScreen = MakeScreenList(*s.controlMesh);
  s.surfaceScreen = MakeScreenList(*s.surfaceMesh);
}

std::unique_ptr<VertexList> MakeScreenList(const Mesh& mesh) {
  const std::int32_t n = mesh.GetVertices().GetCount();
  auto screen = std::make_unique<VertexList>(n);
  screen->SetCount(n);
  return screen;
}

void ReplaceMesh(std::unique_ptr<Mesh>& meshSlot, std::unique_ptr<VertexList>& screenSlot,
                 std::unique_ptr<Mesh> mesh, std::unique_ptr<VertexList> screen) {
  // The old pair goes before the new one is stored: a mesh and a screen list
  // of different meshes never stand side by side.
  meshSlot.reset();
  screenSlot.reset();
  meshSlot = std::move(mesh);
  screenSlot = std::move(screen);
}

void EvaluateSurface(EditorState& state) {
  if (state.surfaceMesh == nullptr || state.controlMesh == nullptr) return;
  // The paint that follows centres the surface on its centroid.
  EvaluateBezierSurfaceAndSum(*state.surfaceMesh, *state.controlMesh, state.surfaceCountX,
                              state.surfaceCountZ);
  state.surfaceStale = false;
}

namespace {

// A new grid of c by d vertices. With a control net the grid's vertices are
// left for the evaluation, which writes every one of them at whole counts;
// the flat grid would be overwritten anyway.
std::unique_ptr<Mesh> MakeSurfaceGrid(bool forNet, float c, float d) {
  Mesh* built = nullptr;
  try {
    if (forNet) {
      MakeBlankGridMesh(built, c, d);
    } else {
      MakeGridMesh(built, c, d);
    }
  } catch (...) {
    delete built;
    throw;
  }
  return std::unique_ptr<Mesh>(built);
}

// A new surface of c by d vertices with its screen list.
void BuildSurface(const EditorState& s, float c, float d, std::unique_ptr<Mesh>& mesh,
                  std::unique_ptr<VertexList>& screen) {
  mesh = MakeSurfaceGrid(s.controlMesh != nullptr, c, d);
  screen = MakeScreenList(*mesh);
}

}  // namespace

SampledSurface SampleSurface(const Mesh* control, int countX, int countZ) {
  CheckCancelled();
  SampledSurface s;
  s.countX = countX;
  s.countZ = countZ;
  const auto c = static_cast<float>(countX), d = static_cast<float>(countZ);
  s.mesh = MakeSurfaceGrid(control != nullptr, c, d);
  s.screen = MakeScreenList(*s.mesh);
  if (control != nullptr) EvaluateBezierSurface(*s.mesh, *control, c, d);
  CheckCancelled();
  return s;
}

std::uint64_t SampleWorkUnits(int countX, int countZ) {
  if (countX < 1 || countZ < 1) return 0;
  const auto x = static_cast<std::uint64_t>(countX), z = static_cast<std::uint64_t>(countZ);
  return (x - 1) * (z - 1) + x * z;  // the faces, then the samples
}

void PutSurface(EditorState& state, SampledSurface surface) {
  ReplaceMesh(state.surfaceMesh, state.surfaceScreen, std::move(surface.mesh), std::move(surface.screen));
  state.surfaceCountX = static_cast<float>(surface.countX);
  state.surfaceCountZ = static_cast<float>(surface.countZ);
}

void ResampleSurface(EditorState& state, int countX, int countZ) {
  ReplaceMesh(state.surfaceMesh, state.surfaceScreen, nullptr, nullptr);
  state.surfaceCountX = 0.0f;
  state.surfaceCountZ = 0.0f;
  std::unique_ptr<Mesh> mesh;
  std::unique_ptr<VertexList> screen;
  try {
    BuildSurface(state, static_cast<float>(countX), static_cast<float>(countZ), mesh, screen);
    ReplaceMesh(state.surfaceMesh, state.surfaceScreen, std::move(mesh), std::move(screen));
    state.surfaceCountX = static_cast<float>(countX);
    state.surfaceCountZ = static_cast<float>(countZ);
    EvaluateSurface(state);
  } catch (const std::bad_alloc&) {
    // An empty surface keeps the editor whole until the user tries smaller
    // counts.
    ReplaceMesh(state.surfaceMesh, state.surfaceScreen, nullptr, nullptr);
    mesh.reset();
    screen.reset();
    state.surfaceCountX = 0.0f;
    state.surfaceCountZ = 0.0f;
    BuildSurface(state, 0.0f, 0.0f, mesh, screen);
    ReplaceMesh(state.surfaceMesh, state.surfaceScreen, std::move(mesh), std::move(screen));
    throw;
  }
}
