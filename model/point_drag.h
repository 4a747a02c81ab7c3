#pragma once
// Dragging the selected control point with the mouse. With Ctrl and the left
// button the point moves in the plane through it parallel to the screen and
// stays under the pointer; with Shift as well, along the one model axis whose
// picture runs nearest the pointer's movement. The view calls these from its
// mouse and key handlers; they work on the record alone (the net in the
// right half, as the paint projects it), so they test without a window.
//
// The other selected points move with the dragged one, by the same
// displacement, and with Edit > Symmetry their partners by its mirror image
// (model/point_moves.h); the axis lock locks them all. The dragged point
// stays under the pointer as it would alone: the centroid the picture is
// centred on is taken to move with the dragged point only.
//
// A left press arms a drag; it begins once the pointer, with the left button
// and Ctrl held and a point selected, is 4 pixels from the press, so that a
// Ctrl+click only picks. A press on the point itself grabs it: the point is
// then drawn on the pointer's pixel. A press elsewhere moves it as far as the
// pointer moves, from where it was. An axis is chosen, once a drag, at the
// first move with Shift, from the movement since the press. Every position
// is worked out from the point's place when the drag began and the pointer,
// so moves with and without Shift can follow each other in any order.
//
// The surface does not follow each move: a move marks it stale, and the
// paint evaluates it once (EvaluateSurfaceIfStale), however many moves came
// in between.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/rect.h"
#include "geometry/vector3.h"

struct EditorState;

struct PointDrag {
  enum class Phase { None, Pressed, Dragging };
  Phase phase = Phase::None;
  CPoint press;          // where the left button went down
  bool grabbed = false;  // that press picked the point
  std::int32_t index = 0;         // the point dragged, once the drag began
  Vector3 start;                  // and where it was then
  int axis = -1;                  // the locked axis once chosen: 0 X, 1 Y, 2 Z
  bool locked = false;            // the last move was with Shift
  CPoint last;                    // the pointer at the last move
  bool surfaceFollowed = false;   // the surface was evaluated from a moved point
  // The half the press was in: 1 the net's own, 0 the surface's, where the
  // net is drawn centred on the surface's centroid (View > Control Net on
  // Surface); there the centroid with the point at `start`, and how far it
  // follows the point (SurfaceCentroidWeight).
  std::int32_t half = 1;
  Vector3 centroid;
  double weight = 0.0;
  // The whole net when the drag began: the other selected points (and their
  // mirror partners) move by the dragged point's displacement from there.
  std::vector<Vector3> netStart;
};

// A left press at `press`, which picked a point when `onPoint`: arms a drag
// (a drag still going on, which a lost release may leave, is finished first
// by the caller). `half` is the half of the picture whose projection the
// point follows: 1, the net's, or 0, the surface's, for a press on the net
// drawn over the surface.
void ArmPointDrag(EditorState& state, CPoint press, bool onPoint, std::int32_t half = 1);

// A move to `pointer` with the left button and Ctrl held (and Shift when
// `lockAxis`), in a client area `client` as the paint will have it. Begins
// the drag when it is due, and puts the point where the rules above say.
// Returns whether the point moved. Nothing happens without an armed drag, a
// selected point or a net; where no position is drawn under the pointer (the
// point at or behind the camera, an axis seen end-on, a target beyond an
// axis's vanishing point) or the position lies beyond ±kLargestCoordinate
// (model/surface_limits.h), the point stays where the last move left it.
bool MovePointDrag(EditorState& state, CPoint pointer, bool lockAxis, const CRect& client);

bool IsDraggingPoint(const EditorState& state);

struct FinishedDrag {
  std::int32_t index;
  Vector3 start;  // where the point was before the drag
  std::vector<Vector3> netStart;  // and the whole net
};

// Ends the drag where the point is, with the surface evaluated from it; what
// the caller records as one step. Nothing when no drag had begun (an armed
// one is disarmed).
std::optional<FinishedDrag> FinishPointDrag(EditorState& state);

// Ends the drag with the point back where it was, bit for bit, and the
// surface with it: the surface is evaluated again only when a paint showed
// it from a moved point. Returns whether a drag had begun (an armed one is
// disarmed either way).
bool CancelPointDrag(EditorState& state);

// Evaluates the surface when moves have left it behind the net.
void EvaluateSurfaceIfStale(EditorState& state);
