#pragma once
// What drawing leaves out: everything at or behind a near plane a little in
// front of the camera, cut off in the camera's frame before the perspective
// division. A vertex there has a screen position (ProjectMesh gives one), but
// the division mirrors it through the eye, so an edge drawn to it would run
// the wrong way across the picture.

#include <cstdint>

#include "base/rect.h"
#include "geometry/vector3.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

// The near plane's depth: w = 0.01 model units in ViewTransform's camera
// frame (the camera at w = 0, looking toward larger w), 1/200 of the start-up
// camera's distance. A vertex is drawn when w > kNearDepth, as ViewTransform
// rounds w; a w that is not a number is not drawn either.
inline constexpr float kNearDepth = 0.01f;

// Whether a depth w lies in front of the near plane.
inline bool InFrontOfNearPlane(float w) { return w > kNearDepth; }

// The near plane for one half of the window, as ProjectMesh sees it: the
// same centroid, view and client size.
class NearClip {
 public:
  NearClip(Vector3 centroid, Vector3 view, std::int32_t width, std::int32_t height, std::int32_t half);

  bool InFront(const Vector3& vertex) const { return InFrontOfNearPlane(transform_.Depth(vertex)); }

  // The part of the segment from mesh vertex a to b in front of the near
  // plane, as whole pixel positions of the window (origin top left): an end
  // in front is its screen list entry to the bit (ProjectMesh's), an end
  // behind is replaced by the point where the segment meets the plane,
  // projected and, should that lie very far outside, moved along the segment
  // to within kClipReach pixels of the origin of the half. False, with
  // nothing written, when neither end is in front.
  bool Visible(const Vector3& a, const Vector3& b, CPoint& from, CPoint& to) const;

  // How far from its half's origin the end at the near plane may lie, in
  // pixels: far enough outside any picture, and near enough that a device
  // scale of 16 keeps it within the pixel range.
  static constexpr double kClipReach = 1 << 26;

 private:
  CPoint PixelOf(const Vector3& vertex) const;

  ViewTransform transform_;
  Viewport port_;
};
