#include "shading/patch_sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/mesh.h"
#include "geometry/patch_grid.h"
#include "geometry/vertex_list.h"
#include "surface/bezier.h"
#include "viewing/near_clip.h"

namespace {

// Cells for a curve of `length` device pixels, rounded up to a multiple of
// 2^(floor(log2 cells) - 2): 8, 10, 12, 14, 16, 20, ...
int CellsFor(double length) {
  if (!(length < kMostCells * kCellPixels)) return kMostCells;  // infinite or not a number too
  int cells = std::max(1, static_cast<int>(std::ceil(length / kCellPixels)));
  int step = 1;
  while (step * 8 <= cells) step *= 2;
  cells = (cells + step - 1) / step * step;
  return std::min(cells, kMostCells);
}

}  // namespace

GridCounts PixelFineCounts(const Mesh& net, const ViewTransform& view, const Viewport& port, double scale) {
  double x[kNetPoints], y[kNetPoints];
  for (int k = 0; k < kNetPoints; ++k) {
    float xp, yp, w;
    view.Perspective(net.GetVertices().GetPoint(k), xp, yp, w);
    if (!InFrontOfNearPlane(w)) return {kMostCells + 1, kMostCells + 1};
    x[k] = port.ExactX(xp) * scale;
    y[k] = port.ExactY(yp) * scale;
  }
  auto length = [&](int from, int step) {
    double sum = 0.0;
    for (int s = 0; s + 1 < kNetSide; ++s) {
      const int a = from + s * step, b = a + step;
      sum += std::hypot(x[b] - x[a], y[b] - y[a]);
    }
    return sum;
  };
  double alongU = 0.0, alongV = 0.0;
  for (int k = 0; k < kNetSide; ++k) {
    alongU = std::max(alongU, length(k, kNetSide));  // column k: rows 0..3, parameter u
    alongV = std::max(alongV, length(k * kNetSide, 1));
  }
  return {CellsFor(alongU) + 1, CellsFor(alongV) + 1};
}

PatchSampling::PatchSampling() = default;
PatchSampling::~PatchSampling() = default;
PatchSampling::PatchSampling(PatchSampling&&) noexcept = default;
PatchSampling& PatchSampling::operator=(PatchSampling&&) noexcept = default;

const Mesh& PatchSampling::Sample(const Mesh& net, GridCounts counts) {
  std::array<Vector3, 16> points;
  for (int k = 0; k < kNetPoints; ++k) points[static_cast<std::size_t>(k)] = net.GetVertices().GetPoint(k);
  const bool same = surface_ != nullptr && counts.rows == counts_.rows && counts.columns == counts_.columns &&
                    std::memcmp(points.data(), net_.data(), sizeof points) == 0;
  if (same) return *surface_;
  const int n = counts.rows * counts.columns;
  if (surface_ == nullptr || surface_->GetVertices().GetCapacity() < n) {
    // Forgotten first: the old sampling's memory is free for the new one.
    surface_.reset();
    screen_.reset();
    surface_ = std::make_unique<Mesh>(n, 0);
    screen_ = std::make_unique<VertexList>(n);
  }
  counts_ = {};
  surface_->GetVertices().SetCount(n);
  screen_->SetCount(n);
  EvaluateBezierSurface(*surface_, net, static_cast<float>(counts.rows), static_cast<float>(counts.columns));
  counts_ = counts;
  net_ = points;
  return *surface_;
}
