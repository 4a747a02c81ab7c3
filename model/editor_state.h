#pragma once
// The editor's whole state: one record, shared by the view's construction,
// painting and input handlers and by the model functions (model/patch_model.h,
// model/control_net_file.h).
//
// The record lives while an EditorStateScope does: the view holds one, so the
// record is built with the view and freed with it; code without a view (the
// headless commands, tests) holds one of its own. It owns the two meshes and
// their screen lists (each screen list holds one pixel position per vertex of
// its mesh, as the last paint left them).

#include <cstdint>
#include <memory>

#include "base/rect.h"
#include "geometry/mesh.h"
#include "geometry/vector3.h"
#include "model/net_on_surface.h"
#include "model/surface_view.h"
#include "model/point_drag.h"
#include "model/point_selection.h"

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
  CRect clientRect;     // as fetched at the last paint or left-button press
  CPoint rotateAnchor;  // pointer at the last right press or rotating move
  CPoint cameraAnchor;  // pointer at the last left press or camera move
  CPoint lightAnchor;   // pointer at the last middle press or light move
  bool meshesReady = false;
  bool pointSelected = false;
  std::int32_t selectedIndex = 0;
  bool showHint = true;  // the start-up hint, until the first pick
  bool showHandles = false;  // View > Point Handles: a square at each control point
  // View > Control Net on Surface and View > Isocurves, and where the last
  // paint drew the net over the surface.
  SurfaceOverlay overlay;
  float surfaceCountX = 20.0f;
  float surfaceCountZ = 20.0f;
  // How the left half shows the surface, and the zebra view's stripes.
  SurfaceView surfaceView = SurfaceView::kWireframe;
  ZebraSettings zebra;
  CurvatureMapSettings curvatureMaps;
  // The light, the isophotes' bands, the highlight tubes and the mould.
  LightSettings lighting;
  // What the last paint of a filled view left for the legend and the
  // pointer's readout; empty after a wireframe paint.
  ShadedFrame shadedFrame;
  // A drag of the selected point, armed by a left press (model/point_drag.h).
  PointDrag drag;
  // The net has moved since the surface was last evaluated: a drag's moves
  // leave the evaluation to the next paint.
  bool surfaceStale = false;
  // The set of selected points beyond the primary, the frame and the
  // symmetry of moves and the steps of the keys (model/point_selection.h),
  // and a rubber band being drawn.
  PointEditing editing;
  SelectionBand band;
  // Shift held over the surface in a curvature view: the paint draws the
  // principal directions at the surface under this client position.
  bool probeShown = false;
  CPoint probeAt;
};

// Makes the one record, with the start values above, for as long as the
// scope lives; the record it hides (a scope made inside another) comes back
// when it ends. Everything the record owns is freed with it.
class EditorStateScope {
 public:
  EditorStateScope();
  ~EditorStateScope();
  EditorStateScope(const EditorStateScope&) = delete;
  EditorStateScope& operator=(const EditorStateScope&) = delete;

 private:
  std::unique_ptr<EditorState> state_;
  EditorState* hidden_;
};

// The one record; there must be one (a view, or a scope of the caller's).
EditorState& GetEditorState();
// The one record, or null while no scope lives.
EditorState* FindEditorState();
