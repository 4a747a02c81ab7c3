#pragma once
// Thin lines one pixel wide, pixel by pixel.
//
// A segment covers the same pixels whichever way it is drawn: it is always
// walked from its canonical end (the one with the smaller x, then the smaller
// y), each step along the longer axis taking the pixel nearest to the exact
// line, a half-pixel tie going to the pixel farther from the canonical end.
// Pixels outside the area are left out exactly: a clipped segment covers the
// pixels of the whole segment that lie inside, whatever its length.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "base/rect.h"
#include "raster/pixel_image.h"

namespace rasterize_detail {

// floor((2 * a * k + b) / (2 * b)) and its remainder, for 0 <= a <= b < 2^32
// and 0 <= k <= b: the offset along the shorter axis after k steps.
struct Offset {
  std::int64_t quotient;
  std::int64_t remainder;
};

// Without 128-bit integers: a k split by b first, so that every product fits.
inline Offset OffsetAtPortable(std::int64_t a, std::int64_t b, std::int64_t k) {
  const std::int64_t q1 = k / b, r1 = k % b;  // a k = a q1 b + a r1
  const std::uint64_t ar = static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(r1);
  const std::uint64_t q2 = ar / static_cast<std::uint64_t>(b), r2 = ar % static_cast<std::uint64_t>(b);
  // 2ak + b = 2b (a q1 + q2) + 2 r2 + b, with 2 r2 + b < 3b.
  const std::int64_t rest = 2 * static_cast<std::int64_t>(r2) + b;
  const std::int64_t extra = rest / (2 * b);
  return {a * q1 + static_cast<std::int64_t>(q2) + extra, rest - extra * 2 * b};
}

// The first step k >= 0 whose offset is at least m (0 <= m <= a), for the
// offsets of OffsetAt: ceil((2bm - b) / 2a), or 0 for m = 0.
inline std::int64_t FirstStepReachingPortable(std::int64_t a, std::int64_t b, std::int64_t m) {
  if (m <= 0) return 0;
  // An estimate within a step or two, then made exact.
  const long double estimate = (2.0L * static_cast<long double>(b) * static_cast<long double>(m) -
                                static_cast<long double>(b)) /
                               (2.0L * static_cast<long double>(a));
  std::int64_t k = std::clamp<std::int64_t>(static_cast<std::int64_t>(estimate), 0, b);
  while (k > 0 && OffsetAtPortable(a, b, k - 1).quotient >= m) --k;
  while (k < b && OffsetAtPortable(a, b, k).quotient < m) ++k;
  return k;
}

#if defined(__SIZEOF_INT128__)
__extension__ using Wide = unsigned __int128;

inline Offset OffsetAt(std::int64_t a, std::int64_t b, std::int64_t k) {
  const Wide numerator = Wide(2) * Wide(static_cast<std::uint64_t>(a)) * Wide(static_cast<std::uint64_t>(k)) +
                         Wide(static_cast<std::uint64_t>(b));
  const Wide denominator = Wide(2) * Wide(static_cast<std::uint64_t>(b));
  return {static_cast<std::int64_t>(numerator / denominator),
          static_cast<std::int64_t>(numerator % denominator)};
}

inline std::int64_t FirstStepReaching(std::int64_t a, std::int64_t b, std::int64_t m) {
  if (m <= 0) return 0;  // m >= 1 implies a >= 1
  const Wide numerator = Wide(2) * Wide(static_cast<std::uint64_t>(b)) * Wide(static_cast<std::uint64_t>(m)) -
                         Wide(static_cast<std::uint64_t>(b));
  const Wide denominator = Wide(2) * Wide(static_cast<std::uint64_t>(a));
  return static_cast<std::int64_t>((numerator + denominator - 1) / denominator);
}
#else
inline Offset OffsetAt(std::int64_t a, std::int64_t b, std::int64_t k) { return OffsetAtPortable(a, b, k); }
inline std::int64_t FirstStepReaching(std::int64_t a, std::int64_t b, std::int64_t m) {
  return FirstStepReachingPortable(a, b, m);
}
#endif

// Narrows the steps [first, last] of a walk to those whose pixel lies inside
// the area; false when none does.
inline bool Clip(std::int64_t steps, std::int64_t rise, std::int64_t majorStart,
                 std::int64_t majorSign, std::int64_t majorExtent, std::int64_t minorStart,
                 std::int64_t minorSign, std::int64_t minorExtent, std::int64_t& first,
                 std::int64_t& last) {
  if (majorExtent <= 0 || minorExtent <= 0) return false;
  // Steps whose major coordinate lies inside.
  if (majorSign > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorExtent - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorExtent - 1));
    last = std::min(last, majorStart);
  }
  // Offsets whose minor coordinate lies inside, then the steps that reach them.
  std::int64_t low = 0, high = rise;
  if (minorSign > 0) {
    low = std::max(low, -minorStart);
    high = std::min(high, minorExtent - 1 - minorStart);
  } else {
    low = std::max(low, minorStart - (minorExtent - 1));
    high = std::min(high, minorStart);
  }
  if (low > high || first > last) return false;
  if (steps > 0) {
    first = std::max(first, FirstStepReaching(rise, steps, low));
    if (high < rise) last = std::min(last, FirstStepReaching(rise, steps, high + 1) - 1);
  }
  return first <= last;
}

}  // namespace rasterize_detail

// Every pixel of the segment between a and b, both ends included, that lies
// within `area` (its right and bottom edges outside); `plot(x, y)` gets each
// once, in order from the canonical end. The same pixels for (a, b) and
// (b, a), and for any area the pixels of the whole segment that lie inside
// it. The work is in proportion to the pixels inside, however far outside
// the ends lie.
template <class Plot>
void RasterizeSegment(CPoint a, CPoint b, const CRect& area, Plot plot) {
  if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
  const std::int64_t dx = std::int64_t{b.x} - a.x;  // >= 0
  const std::int64_t dy = std::int64_t{b.y} - a.y;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const bool xMajor = dx >= ady;
  // Steps run along the major axis; the minor axis moves by the offset.
  // The clipping works from the area's corner, which the walk adds back.
  const std::int64_t steps = xMajor ? dx : ady;
  const std::int64_t rise = xMajor ? ady : dx;
  const std::int64_t majorOrigin = xMajor ? area.left : area.top;
  const std::int64_t minorOrigin = xMajor ? area.top : area.left;
  const std::int64_t majorStart = xMajor ? a.x : a.y;
  const std::int64_t majorSign = xMajor ? 1 : (dy < 0 ? -1 : 1);
  const std::int64_t minorStart = xMajor ? a.y : a.x;
  const std::int64_t minorSign = xMajor ? (dy < 0 ? -1 : 1) : 1;
  const std::int64_t width = std::int64_t{area.right} - area.left;
  const std::int64_t height = std::int64_t{area.bottom} - area.top;
  const std::int64_t majorExtent = xMajor ? width : height;
  const std::int64_t minorExtent = xMajor ? height : width;

  std::int64_t first = 0, last = steps;
  const bool inside = a.x >= area.left && b.x < area.right && std::min(a.y, b.y) >= area.top &&
                      std::max(a.y, b.y) < area.bottom;
  if (!inside && !rasterize_detail::Clip(steps, rise, majorStart - majorOrigin, majorSign, majorExtent,
                                         minorStart - minorOrigin, minorSign, minorExtent, first, last)) {
    return;
  }

  // Bresenham from step `first`: the offset and its remainder over 2 * steps.
  const std::int64_t twoSteps = 2 * (steps > 0 ? steps : 1);
  const rasterize_detail::Offset start = first == 0 ? rasterize_detail::Offset{0, steps}
                                                    : rasterize_detail::OffsetAt(rise, steps, first);
  std::int64_t offset = start.quotient, remainder = start.remainder;
  std::int64_t major = majorStart + majorSign * first;
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t minor = minorStart + minorSign * offset;
    if (xMajor) {
      plot(static_cast<int>(major), static_cast<int>(minor));
    } else {
      plot(static_cast<int>(minor), static_cast<int>(major));
    }
    major += majorSign;
    remainder += 2 * rise;
    if (remainder >= twoSteps) {
      remainder -= twoSteps;
      ++offset;
    }
  }
}

// The same within the area from (0, 0) to (width, height).
template <class Plot>
void RasterizeSegment(CPoint a, CPoint b, int width, int height, Plot plot) {
  RasterizeSegment(a, b, CRect(0, 0, width, height), plot);
}

// The pixels a line from `from` to `to` covers, leaving out the end pixel as
// the window system does: the segment's pixels less `to`. A line that ends
// where it starts covers nothing.
template <class Plot>
void RasterizeLine(CPoint from, CPoint to, const CRect& area, Plot plot) {
  if (from == to) return;
  RasterizeSegment(from, to, area, [&](int x, int y) {
    if (x != to.x || y != to.y) plot(x, y);
  });
}

template <class Plot>
void RasterizeLine(CPoint from, CPoint to, int width, int height, Plot plot) {
  RasterizeLine(from, to, CRect(0, 0, width, height), plot);
}

// Sets the pixels of the line from `from` to `to`, end pixel left out, that
// lie in the image's drawing area (its clip) to `value`.
inline void SetLinePixels(const PixelImage& image, CPoint from, CPoint to, std::uint32_t value) {
  std::uint32_t* pixels = image.pixels;
  const std::ptrdiff_t stride = image.stride;
  RasterizeLine(from, to, DrawingArea(image),
                [=](int x, int y) { pixels[y * stride + x] = value; });
}
