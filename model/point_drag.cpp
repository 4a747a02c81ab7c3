#include "model/point_drag.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/editor_state.h"
#include "model/net_on_surface.h"
#include "model/patch_model.h"
#include "model/point_moves.h"
#include "model/surface_limits.h"
#include "viewing/vertex_on_screen.h"

namespace {

// How far the pointer goes from the press before a drag begins, in pixels.
constexpr std::int64_t kDragStart = 4;

// The net is drawn in the right half, and over the surface in the left.
constexpr std::int32_t kNetHalf = 1;
constexpr std::int32_t kSurfaceHalf = 0;

bool FarEnough(CPoint pointer, CPoint press) {
  const std::int64_t dx = std::int64_t{pointer.x} - press.x;
  const std::int64_t dy = std::int64_t{pointer.y} - press.y;
  return dx * dx + dy * dy >= kDragStart * kDragStart;
}

std::int32_t ClampedSum(std::int32_t a, std::int64_t b) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

bool Begin(EditorState& s, CPoint pointer) {
  PointDrag& d = s.drag;
  const std::int32_t count = s.controlMesh->GetVertices().GetCount();
  if (!s.pointSelected || s.selectedIndex < 0 || s.selectedIndex >= count || !FarEnough(pointer, d.press)) {
    return false;
  }
  d.phase = PointDrag::Phase::Dragging;
  d.index = s.selectedIndex;
  d.start = s.controlMesh->GetVertices().GetPoint(d.index);
  d.axis = -1;
  d.surfaceFollowed = false;
  const VertexList& vertices = s.controlMesh->GetVertices();
  const std::span<const Vector3> net = vertices.Points();
  d.netStart.assign(net.begin(), net.end());
  if (d.half == kSurfaceHalf) {
    // The surface as it stands with the point where it was: its centroid is
    // the centre the left half is drawn about.
    EvaluateSurfaceIfStale(s);
    d.surfaceFollowed = false;
    d.centroid = s.surfaceMesh->Centroid();
    d.weight = SurfaceCentroidWeight(s.surfaceCountX, s.surfaceCountZ, d.index);
  }
  return true;
}

// The selected points other than the dragged one, and the partners that
// the symmetry gives, moved from where they were when the drag began by
// the dragged point's displacement to `to`.
void MoveTogether(EditorState& s, Vector3 to) {
  const PointDrag& d = s.drag;
  VertexList& net = s.controlMesh->GetVertices();
  if (d.netStart.size() != static_cast<std::size_t>(net.GetCount())) return;
  const Vec3 by{static_cast<double>(to.x) - d.start.x, static_cast<double>(to.y) - d.start.y,
                static_cast<double>(to.z) - d.start.z};
  std::vector<PointShift> moves{{d.index, by}};
  for (const std::int32_t k : SelectedInNetOrder(s)) {
    if (k != d.index) moves.push_back({k, by});
  }
  if (moves.size() == 1 && s.editing.symmetry == Symmetry::kNone) return;
  VertexList start(static_cast<std::int32_t>(d.netStart.size()));
  for (const Vector3& p : d.netStart) start.Append(p);
  ApplyShifts(net, MirroredShifts(start, s.editing.symmetry, d.index, moves), &start);
}

}  // namespace

void ArmPointDrag(EditorState& s, CPoint press, bool onPoint, std::int32_t half) {
  s.drag = PointDrag();
  s.drag.half = half == kSurfaceHalf ? kSurfaceHalf : kNetHalf;
  s.drag.phase = PointDrag::Phase::Pressed;
  s.drag.press = press;
  s.drag.last = press;
  s.drag.grabbed = onPoint;
}

bool IsDraggingPoint(const EditorState& s) { return s.drag.phase == PointDrag::Phase::Dragging; }

bool MovePointDrag(EditorState& s, CPoint pointer, bool lockAxis, const CRect& client) {
  PointDrag& d = s.drag;
  if (d.phase == PointDrag::Phase::None || s.controlMesh == nullptr) return false;
  if (d.phase == PointDrag::Phase::Pressed && !Begin(s, pointer)) return false;
  VertexList& net = s.controlMesh->GetVertices();
  if (d.index >= net.GetCount()) return false;
  d.last = pointer;
  d.locked = lockAxis;

  const VertexOnScreen screen =
      d.half == kSurfaceHalf
          ? VertexOnScreen(d.start, d.centroid, d.weight, s.viewParams, client.right, client.bottom, kSurfaceHalf)
          : VertexOnScreen(net.Points(), d.index, s.viewParams, client.right, client.bottom, kNetHalf);
  const std::int64_t dx = std::int64_t{pointer.x} - d.press.x;
  const std::int64_t dy = std::int64_t{pointer.y} - d.press.y;
  std::optional<Vector3> to;
  if (!lockAxis) {
    CPoint aim = pointer;
    if (!d.grabbed) {
      const CPoint from = screen.At(d.start).pixel;
      aim = CPoint(ClampedSum(from.x, dx), ClampedSum(from.y, dy));
    }
    to = screen.InScreenPlane(d.start, aim);
  } else {
    if (d.axis < 0) d.axis = NearestAxis(screen, d.start, static_cast<double>(dx), static_cast<double>(dy));
    to = d.axis < 0 ? d.start
                    : screen.AlongAxis(d.start, d.axis, static_cast<double>(dx), static_cast<double>(dy));
  }
  // A place beyond the coordinates the editor takes (a far camera, an axis
  // near its vanishing point) is one the point cannot be put at by any other
  // way either: it stays where the last move left it.
  if (to && !(std::fabs(to->x) <= kLargestCoordinate && std::fabs(to->y) <= kLargestCoordinate &&
              std::fabs(to->z) <= kLargestCoordinate)) {
    to.reset();
  }
  if (!to || *to == net.GetPoint(d.index)) return false;
  MoveTogether(s, *to);
  net.SetPoint(d.index, *to);
  s.surfaceStale = true;
  return true;
}

std::optional<FinishedDrag> FinishPointDrag(EditorState& s) {
  const PointDrag d = s.drag;
  s.drag = PointDrag();
  if (d.phase != PointDrag::Phase::Dragging) return std::nullopt;
  EvaluateSurfaceIfStale(s);
  return FinishedDrag{d.index, d.start, d.netStart};
}

bool CancelPointDrag(EditorState& s) {
  const PointDrag d = s.drag;
  s.drag = PointDrag();
  if (d.phase != PointDrag::Phase::Dragging) return false;
  if (s.controlMesh != nullptr) {
    VertexList& net = s.controlMesh->GetVertices();
    for (std::size_t k = 0; k < d.netStart.size() && k < static_cast<std::size_t>(net.GetCount()); ++k) {
      net.SetPoint(static_cast<std::int32_t>(k), d.netStart[k]);
    }
    net.SetPoint(d.index, d.start);
  }
  // Until a paint evaluated it, the surface still holds the net from before
  // the drag, to the bit.
  if (d.surfaceFollowed) {
    EvaluateSurface(s);
  }
  s.surfaceStale = false;
  return true;
}

void EvaluateSurfaceIfStale(EditorState& s) {
  if (!s.surfaceStale) return;
  EvaluateSurface(s);
  if (IsDraggingPoint(s)) s.drag.surfaceFollowed = true;
}
