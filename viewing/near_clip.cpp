#include "viewing/near_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/pixel_range.h"

NearClip::NearClip(Vector3 centroid, Vector3 view, std::int32_t width, std::int32_t height,
                   std::int32_t half)
    : transform_(centroid, view), port_(MakeViewport(width, height, half)) {}

CPoint NearClip::PixelOf(const Vector3& vertex) const {
  float xp, yp, w;
  transform_.Perspective(vertex, xp, yp, w);
  const Vector3 p = port_.Map(xp, yp);
  return CPoint(Pixel(p.x), Pixel(p.y));
}

bool NearClip::Visible(const Vector3& a, const Vector3& b, CPoint& from, CPoint& to) const {
  const bool aIn = InFront(a), bIn = InFront(b);
  if (!aIn && !bIn) return false;
  if (aIn && bIn) {
    from = PixelOf(a);
    to = PixelOf(b);
    return true;
  }
  // One end in front (f), one behind (h): the plane cuts the segment at t
  // along f -> h, found in double in the camera's frame.
  const Vector3& f = aIn ? a : b;
  const Vector3& h = aIn ? b : a;
  const ViewTransform::Vec ef = transform_.EyePoint({f.x, f.y, f.z});
  const ViewTransform::Vec eh = transform_.EyePoint({h.x, h.y, h.z});
  const double near = kNearDepth;
  const double span = ef[2] - eh[2];
  if (!std::isfinite(span) || !(span > 0.0)) return false;
  const double t = std::clamp((ef[2] - near) / span, 0.0, 1.0);
  const double cx = ef[0] + t * (eh[0] - ef[0]);
  const double cy = ef[1] + t * (eh[1] - ef[1]);
  // The perspective and the viewport of ProjectMesh, at w = near.
  double sx = port_.originX + port_.scale * (5.0 * cx / near);
  double sy = port_.originY - port_.scale * (5.0 * cy / near);
  if (!std::isfinite(sx) || !std::isfinite(sy)) return false;
  const CPoint kept = PixelOf(f);
  // Pulled in along the segment from the end in front, which lies within the
  // pixel range: the direction of the line stays.
  const double fx = kept.x, fy = kept.y;
  double s = 1.0;
  const auto limit = [&s](double start, double end, double origin) {
    const double low = origin - kClipReach, high = origin + kClipReach;
    if (end > high && start < high) s = std::min(s, (high - start) / (end - start));
    if (end < low && start > low) s = std::min(s, (low - start) / (end - start));
    if ((end > high && start >= high) || (end < low && start <= low)) s = 0.0;
  };
  limit(fx, sx, port_.originX);
  limit(fy, sy, port_.originY);
  sx = fx + s * (sx - fx);
  sy = fy + s * (sy - fy);
  const CPoint cut(static_cast<std::int32_t>(std::trunc(sx)), static_cast<std::int32_t>(std::trunc(sy)));
  from = aIn ? kept : cut;
  to = aIn ? cut : kept;
  return true;
}
