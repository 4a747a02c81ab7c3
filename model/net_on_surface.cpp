/*
 * Picks a control point from the positions the last paint left in the overlay, and separately
 * averages Bernstein weights to tell how far the surface's centroid follows one point.
 */
#include "model/net_on_surface.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "surface/bezier.h"

int PickOnSurface(const SurfaceOverlay& overlay, CPoint point) {
  int best[2] = {-1, -1};  // visible, hidden
  std::int64_t bestDistance[2] = {std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::max()};
  for (int k = 0; k < kNetPoints; ++k) {
    const SurfaceOverlay::Shown shown = overlay.shown[static_cast<std::size_t>(k)];
    if (shown == SurfaceOverlay::Shown::kNotDrawn) continue;
    const CPoint at = overlay.at[static_cast<std::size_t>(k)];
    // Widened before subtracting, as the difference of two far-apart coordinates may overflow 32
    // bits.
    const std::int64_t dx = std::int64_t{point.x} - at.x, dy = std::int64_t{point.y} - at.y;
    if (std::llabs(dx) > kSurfacePickReach || std::llabs(dy) > kSurfacePickReach) continue;
    const int layer = shown == SurfaceOverlay::Shown::kVisible ? 0 : 1;
    const std::int64_t distance = dx * dx + dy * dy;
    // With <= a later k replaces an equally near one: offsets (3, 0) at k = 2 and (0, 3) at k = 5
    // both give 9, so 5 wins.
    if (distance <= bestDistance[layer]) {
      best[layer] = k;
      bestDistance[layer] = distance;
    }
  }
  return best[0] >= 0 ? best[0] : best[1];
}

namespace {

// The mean of the cubic Bernstein value `which` over a grid side's samples.
double MeanWeight(float count, int which) {
  const auto n = static_cast<std::size_t>(count);
  double sum = 0.0;
  for (const float t : GridParameters(count, n)) {
    float row[4];
    BernsteinRow(t, row);
    sum += row[which];
  }
  return sum / static_cast<double>(n);
}

}  // namespace

double SurfaceCentroidWeight(float countX, float countZ, std::int32_t index) {
  if (index < 0 || index >= kNetPoints || !IsWholeCount(countX) || !IsWholeCount(countZ)) return 0.0;
  // The grid mean of B_r(u) B_c(v) splits into the product of the sides' means; index 6 gives r =
  // 1, c = 2.
  return MeanWeight(countX, index / kNetSide) * MeanWeight(countZ, index % kNetSide);
}
