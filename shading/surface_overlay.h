#pragma once
// What is drawn over the surface in the left half: the control net and the
// patch's isocurves, in the camera the surface is drawn with (centred on the
// surface's centroid, half 0) and judged against the fill's depth there
// (raster/overlay_lines.h).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/rect.h"
#include "geometry/patch_grid.h"
#include "geometry/vector3.h"
#include "raster/overlay_lines.h"
#include "surface/bezier_patch.h"
#include "viewing/near_clip.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

// The left half's camera. `centroid` is the surface's (Mesh::Centroid of the
// surface grid), `view` and the client size as ProjectMesh takes them, and
// `scale` device pixels make a logical one.
class LeftHalfView {
 public:
  LeftHalfView(Vector3 centroid, Vector3 view, std::int32_t clientWidth, std::int32_t clientHeight, double scale);

  // The logical pixel ProjectMesh(..., 0) gives a vertex at `p` with the
  // surface's centroid, and its depth; nothing when `p` is at or behind the
  // near plane.
  std::optional<CPoint> PixelOf(const Vector3& p, float& depth) const;

  // The middle of the device pixel that logical pixel `logical` begins with.
  DepthPoint Device(CPoint logical, float depth) const;

  // The part of the segment from vertex a to b in front of the near plane, its
  // ends as Device gives them (an end cut by the plane at the plane's depth);
  // false when none is.
  bool Segment(const Vector3& a, const Vector3& b, DepthPoint& from, DepthPoint& to) const;

  // A point of the model at its exact place on the screen, in device pixels,
  // without the truncation to whole pixels; false when it is not in front of
  // the near plane or its place is not finite.
  bool Exact(const Vec3d& p, DepthPoint& out) const;

  double Scale() const { return scale_; }

 private:
  ViewTransform transform_;
  Viewport port_;
  NearClip near_;
  double scale_;
};

// The 24 edges of the net's polygon: each row's and each column's neighbours,
// as pairs of indices 4r + c.
std::array<std::array<std::int32_t, 2>, 24> NetEdges();

// The isocurves u = i/count and v = j/count, i, j = 0 .. count, of `patch` as
// polylines in device pixels, each vertex the projected exact point of the
// patch (BezierPatch::Evaluate), the curve cut into pieces short enough that
// no chord strays more than a quarter of a device pixel from the curve's
// picture. Parts at or behind the near plane are left out, each break
// starting a new polyline. `count` below 1 gives none; over kMaxIsocurves is
// taken as kMaxIsocurves. `width` and `height` bound the area in device
// pixels: pieces wholly outside it are not refined.
inline constexpr int kMaxIsocurves = 32;
std::vector<std::vector<DepthPoint>> IsocurvePolylines(const BezierPatch& patch, const LeftHalfView& view,
                                                       int count, int width, int height);
