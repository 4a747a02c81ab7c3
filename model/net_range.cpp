/*
 * Refuses a net at the first patch point with a coordinate beyond the limit, infinite or NaN.
 */
#include "model/net_range.h"

#include <algorithm>
#include <cmath>

#include "geometry/mesh.h"
#include "geometry/patch_grid.h"

namespace {

bool Within(float c) { return std::fabs(c) <= kLargestNetCoordinate; }  // false for NaN

}  // namespace

std::string WhyNetCannotBeComputed(const Mesh& net) {
  const VertexList& points = net.GetVertices();
  // Points past the sixteenth are not looked at; a shorter net is checked as far as it goes, so an
  // empty one passes.
  const std::int32_t count = std::min(points.GetCount(), kNetPoints);
  for (std::int32_t k = 0; k < count; ++k) {
    const Vector3 p = points.GetPoint(k);
    if (!Within(p.x) || !Within(p.y) || !Within(p.z)) {
      return "The control net's coordinates are too large to compute its surface: each must be "
             "within plus or minus 2^100 (about 1.27e30).";
    }
  }
  return {};
}
