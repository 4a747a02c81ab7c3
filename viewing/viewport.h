#pragma once
// Where perspective coordinates land in one half of a client area: the
// viewport of ProjectMesh, shared with whatever must match its pixels to the
// bit (the point drag's inverse, viewing/vertex_on_screen.h).
//
// Half 0 is centred at (W/4, H/4), half 1 at (W/4 + W/2, H/4); 5 model
// units of x'/w span min(W/2, H/2) pixels. A pixel position is the origin
// plus the scaled coordinate (Y flipped), formed in double and truncated
// toward zero.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/pixel_range.h"
#include "base/simd_level.h"
#include "geometry/vector3.h"

struct Viewport {
  double originX, originY, scale;

  // origin + offset, truncated toward zero; clamped so that the conversion is
  // always defined, and a NaN (0 times an infinite coordinate) kept at origin.
  static VESKEL_INLINE float Pixel(double origin, double offset) {
    const double p = origin + offset;
    const double clamped = std::min(std::max(p, -kPixelLimit), kPixelLimit);
    return static_cast<float>(static_cast<std::int32_t>(std::isnan(p) ? origin : clamped));
  }
  VESKEL_INLINE Vector3 Map(float xp, float yp) const {
    return Vector3(Pixel(originX, scale * xp), Pixel(originY, -(scale * yp)), 0.0f);
  }
  // The position Map truncates, before it does: in pixels, Y down.
  double ExactX(float xp) const { return originX + scale * xp; }
  double ExactY(float yp) const { return originY + -(scale * yp); }
};

// The viewport of half `half` (0 or 1) of a client area w by h pixels.
inline Viewport MakeViewport(std::int32_t w, std::int32_t h, std::int32_t half) {
  const auto scaleX = static_cast<float>((w / 2) / 5.0);
  const auto scaleY = static_cast<float>((h / 2) / 5.0);
  const float scale = scaleX <= scaleY ? scaleX : scaleY;
  const std::int64_t originX = w / 4 + (static_cast<std::int64_t>(w) * half) / 2;
  return {static_cast<double>(originX), static_cast<double>(h / 4), static_cast<double>(scale)};
}
