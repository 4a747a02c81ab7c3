#include "raster/overlay_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/pixel_range.h"

bool BehindSurface(const SurfaceFragments& surface, int x, int y, float depth) {
  const Fragment* f = surface.At(x, y);
  if (f == nullptr || f->side == Side::kNone) return false;
  // 1/depth below the fill's 1/w by more than the slack: farther away.
  return 1.0f / depth < f->inverseDepth * (1.0f - kDepthSlack);
}

namespace {

// A coordinate brought within the pixel range, so that the loops below count
// in 64 bits without overflow.
double Clamped(double c) { return std::clamp(c, -kPixelLimit, kPixelLimit); }

}  // namespace

void DrawOverlaySegment(const PixelImage& image, int areaWidth, const SurfaceFragments& surface, DepthPoint a,
                        DepthPoint b, const OverlayPen& pen) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
  const int width = std::min(areaWidth, image.width);
  if (width <= 0 || image.height <= 0) return;
  a.x = Clamped(a.x);
  a.y = Clamped(a.y);
  b.x = Clamped(b.x);
  b.y = Clamped(b.y);
  const double dx = b.x - a.x, dy = b.y - a.y;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  // Along the major axis from the end with the smaller coordinate, so that the
  // segment covers the same pixels whichever way it is given.
  const double majorA = xMajor ? a.x : a.y, majorB = xMajor ? b.x : b.y;
  const double minorA = xMajor ? a.y : a.x, minorB = xMajor ? b.y : b.x;
  const bool forward = majorA <= majorB;
  const double m0 = forward ? majorA : majorB, m1 = forward ? majorB : majorA;
  const double n0 = forward ? minorA : minorB, n1 = forward ? minorB : minorA;
  const double inv0 = 1.0 / (forward ? a.depth : b.depth), inv1 = 1.0 / (forward ? b.depth : a.depth);
  const std::int64_t majorExtent = xMajor ? width : image.height;
  const std::int64_t minorExtent = xMajor ? image.height : width;
  const std::int64_t first = std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(m0)), 0);
  const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(std::floor(m1)), majorExtent - 1);
  const double span = m1 - m0;
  const int dash = std::max(pen.dash, 1);
  for (std::int64_t k = first; k <= last; ++k) {
    // The line at the middle of this column, or at the end within it.
    const double at = std::clamp(static_cast<double>(k) + 0.5, m0, m1);
    const double s = span > 0.0 ? (at - m0) / span : 0.0;
    const auto minor = static_cast<std::int64_t>(std::floor(n0 + s * (n1 - n0)));
    if (minor < 0 || minor >= minorExtent) continue;
    const int x = static_cast<int>(xMajor ? k : minor), y = static_cast<int>(xMajor ? minor : k);
    const auto depth = static_cast<float>(1.0 / (inv0 + s * (inv1 - inv0)));
    std::uint32_t value = pen.visible;
    if (BehindSurface(surface, x, y, depth)) {
      if ((k / dash) % 2 != 0) continue;
      value = pen.hidden;
    }
    image.pixels[static_cast<std::ptrdiff_t>(y) * image.stride + x] = value;
  }
}
