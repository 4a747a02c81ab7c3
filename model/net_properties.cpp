/*
 * Gathers a net's first 16 points into a fixed array for the patch computation, and formats the
 * results as labelled lines.
 */
#include "model/net_properties.h"

#include <array>

#include "base/number_text.h"
#include "geometry/mesh.h"

PatchProperties ComputeNetProperties(const Mesh& net) {
  std::array<Vector3, kNetPoints> points;
  for (int k = 0; k < kNetPoints; ++k) points[static_cast<std::size_t>(k)] = net.GetVertices().GetPoint(k);
  return ComputePatchProperties(points);
}

std::string PropertiesLines(const PatchProperties& p) {
  std::string bounds;
  // Each number brings its own leading space, so the label stops at its colon.
  for (const Vec3d* side : {&p.bounds.min, &p.bounds.max}) {
    for (double x : *side) bounds += " " + DoubleText(x);
  }
  return "area: " + DoubleText(p.area) + "\nbounds:" + bounds + "\nfairness: " + DoubleText(p.fairness) + "\n";
}
