/*
 * Picks a screen for a saved window frame and fits the frame into an area, by plain rectangle
 * arithmetic with no window system calls.
 */
#include "platform/screen_fit.h"

#include <algorithm>
#include <cstdint>

namespace {

std::int64_t Overlap(const CRect& a, const CRect& b) {
  const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
  const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
  // Both sides must be positive: two negative ones, from rectangles apart on both axes, would
  // multiply to a positive area.
  return w > 0 && h > 0 ? w * h : 0;
}

// Right and bottom edges are outside, so a point on the border of two adjoining screens belongs to
// one of them.
bool Holds(const CRect& r, std::int64_t x, std::int64_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

int ScreenUnder(const CRect& frame, std::span<const CRect> screens) {
  // In 64 bits: a frame from a damaged settings file may lie anywhere.
  const std::int64_t cx = (std::int64_t{frame.left} + frame.right) / 2;
  const std::int64_t cy = (std::int64_t{frame.top} + frame.bottom) / 2;
  int best = -1;
  std::int64_t bestOverlap = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    // The centre decides at once, even if an earlier screen overlaps more.
    if (Holds(screens[i], cx, cy)) return static_cast<int>(i);
    // Strictly greater, so on a tie the earlier screen stays.
    if (const std::int64_t o = Overlap(frame, screens[i]); o > bestOverlap) {
      best = static_cast<int>(i);
      bestOverlap = o;
    }
  }
  return best;
}

CRect FitInside(const CRect& frame, const CRect& area) {
  if (area.Width() <= 0 || area.Height() <= 0) return frame;
  // Size is settled before position, which keeps the upper limits below from falling under the
  // lower ones. With an area from 0 to 1920, a frame 400 wide at left 1800 has the limit 1520 and
  // ends at 1920.
  const std::int32_t width = std::clamp(frame.Width(), 0, area.Width());
  const std::int32_t height = std::clamp(frame.Height(), 0, area.Height());
  const std::int32_t left = std::clamp(frame.left, area.left, area.right - width);
  const std::int32_t top = std::clamp(frame.top, area.top, area.bottom - height);
  return CRect(left, top, left + width, top + height);
}
