#pragma once
// The line setter this program used before: Bresenham stepping from the
// start toward the end, so that a half-pixel tie fell to one side or the
// other by the direction of drawing. The end pixel is left out. Kept as the
// yardstick that shows pictures changed only at such ties.

#include <cstdlib>

#include "base/rect.h"

// Calls plot(x, y) for each pixel of the line from `from` to `to`, in order
// from the start, unclipped.
template <class Plot>
void PreviousLine(CPoint from, CPoint to, Plot plot) {
  long long x0 = from.x, y0 = from.y;
  const long long x1 = to.x, y1 = to.y;
  const long long dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
  const long long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  long long err = dx + dy;
  while (!(x0 == x1 && y0 == y1)) {
    plot(x0, y0);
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
