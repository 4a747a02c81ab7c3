#pragma once
// Thin lines as the window system draws them, pixel by pixel.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/rect.h"

namespace rasterize_detail {

// Liang-Barsky: trims the segment to [lo, hi] in both axes; false when it
// misses the box. Works in double, as the ends may be 2^31 apart.
inline bool Clip(double& x0, double& y0, double& x1, double& y1, double lo, double hiX, double hiY) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - lo, hiX - x0, y0 - lo, hiY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
    } else {
      const double r = q[i] / p[i];
      if (p[i] < 0.0) {
        t0 = std::max(t0, r);
      } else {
        t1 = std::min(t1, r);
      }
      if (t0 > t1) return false;
    }
  }
  const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = nx0;
  y0 = ny0;
  return true;
}

}  // namespace rasterize_detail

// The pixels a line from `from` to `to` covers, leaving out the end pixel as
// the window system does, within a width by height area; `plot` gets each in
// order from the start. Segments reaching far outside are clipped first, so
// the work stays in proportion to the area.
template <class Plot>
void RasterizeLine(CPoint from, CPoint to, int width, int height, Plot plot) {
  long long x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
  bool keepEnd = false;  // a clipped end is not the real end
  constexpr long long kMargin = 2;
  const bool inside = std::min(x0, x1) >= -kMargin && std::min(y0, y1) >= -kMargin &&
                      std::max(x0, x1) < width + kMargin && std::max(y0, y1) < height + kMargin;
  if (!inside) {
    double fx0 = static_cast<double>(x0), fy0 = static_cast<double>(y0);
    double fx1 = static_cast<double>(x1), fy1 = static_cast<double>(y1);
    if (!rasterize_detail::Clip(fx0, fy0, fx1, fy1, -static_cast<double>(kMargin),
                                static_cast<double>(width + kMargin),
                                static_cast<double>(height + kMargin))) {
      return;
    }
    keepEnd = fx1 != static_cast<double>(x1) || fy1 != static_cast<double>(y1);
    x0 = std::llround(fx0);
    y0 = std::llround(fy0);
    x1 = std::llround(fx1);
    y1 = std::llround(fy1);
  }
  // Bresenham, stepping from the start toward the end.
  const long long dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
  const long long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  long long err = dx + dy;
  for (;;) {
    const bool last = x0 == x1 && y0 == y1;
    if (last && !keepEnd) return;
    if (x0 >= 0 && y0 >= 0 && x0 < width && y0 < height) {
      plot(static_cast<int>(x0), static_cast<int>(y0));
    }
    if (last) return;
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}
