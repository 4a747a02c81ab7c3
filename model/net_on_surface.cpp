#include "model/net_on_surface.h"

#include <cstdlib>
#include <limits>

int PickOnSurface(const SurfaceOverlay& overlay, CPoint point) {
  int best[2] = {-1, -1};  // visible, hidden
  std::int64_t bestDistance[2] = {std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::max()};
  for (int k = 0; k < kNetPoints; ++k) {
    const SurfaceOverlay::Shown shown = overlay.shown[static_cast<std::size_t>(k)];
    if (shown == SurfaceOverlay::Shown::kNotDrawn) continue;
    const CPoint at = overlay.at[static_cast<std::size_t>(k)];
    const std::int64_t dx = std::int64_t{point.x} - at.x, dy = std::int64_t{point.y} - at.y;
    if (std::llabs(dx) > kSurfacePickReach || std::llabs(dy) > kSurfacePickReach) continue;
    const int layer = shown == SurfaceOverlay::Shown::kVisible ? 0 : 1;
    const std::int64_t distance = dx * dx + dy * dy;
    if (distance <= bestDistance[layer]) {
      best[layer] = k;
      bestDistance[layer] = distance;
    }
  }
  return best[0] >= 0 ? best[0] : best[1];
}
