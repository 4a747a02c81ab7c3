#pragma once
// One vertex of a mesh on the screen as ProjectMesh draws it, and the way
// back: where the vertex must go to be drawn on a given pixel, in the plane
// through it parallel to the screen or along one model axis. The editor's
// point drag moves a control point with these.
//
// ProjectMesh centres a mesh on its centroid, so moving one vertex of n moves
// the centroid by 1/n of that, and the vertex's picture by (n - 1)/n of what
// it would be about a fixed centre. Everything here takes that into account:
// a position is the vertex's with the other vertices where they are, and the
// centroid summed as Mesh::Centroid sums it, so that At gives the pixel
// ProjectMesh writes to the bit. The way back solves in double and checks
// itself with At.
//
// Pixels are a client area's, origin top left, Y down; model units and
// radians as ProjectMesh takes them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/rect.h"
#include "geometry/vector3.h"
#include "viewing/viewport.h"

struct ScreenSpot {
  double x = 0, y = 0;  // the position ProjectMesh truncates, in pixels
  CPoint pixel;         // the pixel it writes
  float depth = 0;      // w: in front of the camera when > 0
  float xp = 0, yp = 0;  // the perspective coordinates x'/w and y'/w, times 5
};

class VertexOnScreen {
 public:
  // Vertex `index` of `vertices` under `view` (angle about X, angle about Y,
  // camera offset), in half `half` of a client area `width` by `height`, as
  // ProjectMesh(mesh, ..., view, width, height, half) draws it. `vertices`
  // must outlive the object; an index outside it leaves nothing to move.
  VertexOnScreen(std::span<const Vector3> vertices, std::int32_t index, Vector3 view,
                 std::int32_t width, std::int32_t height, std::int32_t half);

  // A vertex drawn centred on the centroid of another mesh that follows it,
  // as a surface's centroid follows one of its control points: `centroid` is
  // that centroid while the vertex stands at `at`, and it moves by `weight`
  // (below 1) times the vertex's move. The positions are ProjectMesh's of the
  // other mesh's centroid within its roundings.
  VertexOnScreen(Vector3 at, Vector3 centroid, double weight, Vector3 view, std::int32_t width,
                 std::int32_t height, std::int32_t half);

  // Where the vertex is drawn when it stands at `p`: ProjectMesh's pixel and
  // depth, to the bit.
  ScreenSpot At(Vector3 p) const;

  // The position in the plane through `from` parallel to the screen that is
  // drawn on `pixel`. When float positions near there all miss it (a vertex
  // far from the model's origin, a pixel far outside), the one found nearest.
  // Nothing when the vertex cannot be moved on screen: it is not in front of
  // the camera, it is the only vertex (it is always the centre), the index is
  // outside the list, the viewport has no size, or the answer is not finite.
  std::optional<Vector3> InScreenPlane(Vector3 from, CPoint pixel) const;

  // The direction in which the picture of the vertex at `from` moves when the
  // vertex moves along model axis `axis` (0 X, 1 Y, 2 Z), in pixels per
  // model unit, Y down; (0, 0) when it cannot be moved on screen.
  std::array<double, 2> AxisOnScreen(Vector3 from, int axis) const;

  // The position from `from` along model axis `axis` whose picture has moved
  // along the axis's line on screen by the part of (dx, dy) pixels that lies
  // along that line: only that one coordinate changes. Nothing when the axis
  // shows as a point, the target lies at or beyond the line's vanishing point
  // (the vertex would have to pass behind the camera), or for the reasons
  // InScreenPlane gives nothing.
  std::optional<Vector3> AlongAxis(Vector3 from, int axis, double dx, double dy) const;

 private:
  Vector3 CentroidWith(Vector3 p) const;
  // 1 - 1/n: how much of a vertex's move its picture shows; 0 when it cannot move.
  double Follow() const;

  std::span<const Vector3> vertices_;
  std::int32_t index_;
  // For a vertex whose picture is centred on another mesh's centroid.
  bool followed_ = false;
  Vector3 anchor_, centre_;
  double weight_ = 0.0;
  Vector3 view_;
  Viewport port_;
};

// Of the model axes X, Y and Z (0, 1, 2), the one whose direction on screen
// at `from` is nearest to the pointer's movement (dx, dy) pixels, either way
// along it; of equally near ones the first. An axis seen end-on (its picture
// under a twentieth as long as the longest's) is never chosen. -1 when the
// movement is zero or no axis shows.
int NearestAxis(const VertexOnScreen& screen, Vector3 from, double dx, double dy);
