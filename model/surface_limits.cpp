/*
 * Weighs the cost of a surface grid: the bytes its vertices, screen list and faces need are added
 * to a fixed headroom and compared with the memory the system reports, and two message functions
 * word a refusal.
 */
#include "model/surface_limits.h"

#include <algorithm>

#include "geometry/face.h"
#include "geometry/vector3.h"
#include "base/system_memory.h"

namespace {
// Painting, dialogs and the window system need some memory besides.
constexpr std::uint64_t kHeadroom = std::uint64_t{64} << 20;
}  // namespace

std::uint64_t SurfaceBytes(std::int64_t x, std::int64_t z) {
  if (x < 1 || z < 1) return 0;
  const auto vertices = static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(z);
  const auto faces = static_cast<std::uint64_t>(x - 1) * static_cast<std::uint64_t>(z - 1);
  // Each vertex counts twice, once in the mesh and once in the screen list: 4 by 4 gives 32
  // vectors and 9 faces.
  return vertices * 2 * sizeof(Vector3) + faces * sizeof(Face);
}

bool SurfaceFitsInMemory(int x, int z) {
  const std::optional<std::uint64_t> available = AvailableMemory();
  return !available || SurfaceBytes(x, z) + kHeadroom <= *available;
}

std::string TooManyPointsText() {
  const std::string limit = std::to_string(kMaxSurfaceCount);
  return "The surface can have at most " + limit + " by " + limit +
         " points.\nPlease choose smaller numbers.";
}

std::string NotEnoughMemoryText(int x, int z) {
  return "There is not enough memory for a surface of " + std::to_string(x) + " by " +
         std::to_string(z) + " points.";
}
