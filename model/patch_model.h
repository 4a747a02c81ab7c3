#pragma once
// Building the editor's model and keeping its surface in step with its
// control net: the functions the view, the document, the headless commands
// and the tests share. Each works on the record it is given
// (model/editor_state.h).

#include <cstdint>
#include <memory>

#include "model/editor_state.h"

// The control net the program starts with: a 4 by 4 grid over the unit
// square of the XZ plane, normalised (vertex 4r + c at (r/3, 0, c/3)).
std::unique_ptr<Mesh> MakeStartupNet();

// The model a new view starts with: the camera at its start, the start-up
// net and the surface grid of the record's counts, both normalised, and a
// screen list for each. The surface is not evaluated: the flat grid already
// matches the flat net up to float rounding.
void BuildStartupModel(EditorState& state);

// A screen list for `mesh`: one entry per vertex, every one writable.
std::unique_ptr<VertexList> MakeScreenList(const Mesh& mesh);

// Puts `mesh` and its screen list where the old pair was, deleting the old.
void ReplaceMesh(std::unique_ptr<Mesh>& meshSlot, std::unique_ptr<VertexList>& screenSlot,
                 std::unique_ptr<Mesh> mesh, std::unique_ptr<VertexList> screen);

// Evaluates the surface from the control net at the current counts, and it
// is no longer stale; nothing while either is missing.
void EvaluateSurface(EditorState& state);

// A surface sampled apart from the record, to be put in place later.
struct SampledSurface {
  std::unique_ptr<Mesh> mesh;
  std::unique_ptr<VertexList> screen;
  int countX = 0;
  int countZ = 0;
};

// The patch of `control` (none: the flat grid) sampled at countX by countZ
// into a new grid with its screen list, without touching any record: work
// that may run on another thread while the old surface is still shown. It
// reports its work (SampleWorkUnits of it) and stops when the work is
// cancelled (base/work_progress.h: throws WorkCancelled); it throws
// std::bad_alloc when memory runs out. Nothing is left behind either way.
SampledSurface SampleSurface(const Mesh* control, int countX, int countZ);
std::uint64_t SampleWorkUnits(int countX, int countZ);

// Puts `surface` in place of the record's surface, with its counts.
void PutSurface(EditorState& state, SampledSurface surface);

// The surface rebuilt as a grid of countX by countZ vertices (none for a
// count below 1), with its screen list, the counts recorded and the patch
// evaluated into it. The old surface goes first, so that two surfaces of the
// largest size never need to fit at once: callers check that the new one
// fits (SurfaceFitsInMemory, model/surface_limits.h). Should memory run out
// all the same, the surface is left empty, with counts of 0, and
// std::bad_alloc is thrown.
void ResampleSurface(EditorState& state, int countX, int countZ);
