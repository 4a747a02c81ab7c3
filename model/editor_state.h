#pragma once
// The editor's whole state: one record for the run of the program, shared by
// the view's construction, painting and input handlers.
//
// It owns the two meshes and their screen lists (each screen list holds one
// pixel position per vertex of its mesh, as the last paint left them). The
// view's construction creates them and its destruction deletes them.

#include <cstdint>
#include <memory>

#include "geometry/mesh.h"
#include "geometry/vector3.h"
#include "base/rect.h"

struct EditorState {
  std::unique_ptr<Mesh> controlMesh;  // the 4 by 4 control net; vertex k is control point k
  // surfaceCountX by surfaceCountZ samples of the patch: always a grid the
  // editor built itself, with the faces of MakeGridMesh, which painting
  // draws as a grid.
  std::unique_ptr<Mesh> surfaceMesh;
  std::unique_ptr<VertexList> controlScreen;
  std::unique_ptr<VertexList> surfaceScreen;
  // x: angle about the X axis (pitch), y: angle about the Y axis (yaw), both
  // in radians; z: the camera offset.
  Vector3 viewParams;
  CRect clientRect;    // as fetched at the last paint or left-button press
  CPoint rotateAnchor;  // pointer at the last right press or rotating move
  CPoint cameraAnchor;  // pointer at the last left press or camera move
  bool meshesReady = false;
  bool pointSelected = false;
  std::int32_t selectedIndex = 0;
  bool showHint = true;  // the start-up hint, until the first pick
  float surfaceCountX = 20.0f;
  float surfaceCountZ = 20.0f;
  // Wheel turns not yet worth a whole pixel of camera drag, in wheel units.
  int wheelRemainder = 0;
};

// The one editor state, with the values above at program start.
EditorState& GetEditorState();

// The control net the program starts with: a 4 by 4 grid over the unit
// square of the XZ plane, normalised (vertex 4r + c at (r/3, 0, c/3)).
std::unique_ptr<Mesh> MakeStartupNet();

// A screen list for `mesh`: one entry per vertex, every one writable.
std::unique_ptr<VertexList> MakeScreenList(const Mesh& mesh);

// Puts `mesh` and its screen list where the old pair was, deleting the old.
void ReplaceMesh(std::unique_ptr<Mesh>& meshSlot, std::unique_ptr<VertexList>& screenSlot,
                 std::unique_ptr<Mesh> mesh, std::unique_ptr<VertexList> screen);

// Evaluates the surface from the control net at the current counts; nothing
// while either is missing.
void EvaluateSurface(EditorState& state);

// The surface rebuilt as a grid of countX by countZ vertices (none for a
// count below 1), with its screen list, the counts recorded and the patch
// evaluated into it. The old surface goes first, so that two surfaces of the
// largest size never need to fit at once: callers check that the new one
// fits (SurfaceFitsInMemory). Should memory run out all the same, the surface
// is left empty, with counts of 0, and std::bad_alloc is thrown.
void ResampleSurface(EditorState& state, int countX, int countZ);
