/*
 * Chooses how finely a Bezier patch has to be sampled for the screen, evaluates that grid and
 * projects it in two ways, keeping each result until its inputs change. PixelFineCounts gets the
 * counts from the control net, Sample evaluates the surface at them, and Project and Exact work on
 * what Sample last made. When Sample evaluates again it drops the keys of both projections, since
 * those keys do not record the grid. Project needs a Sample before it, as it dereferences the
 * sampling.
 */
#include "shading/patch_sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "geometry/mesh.h"
#include "geometry/patch_grid.h"
#include "geometry/vertex_list.h"
#include "base/parallel_rows.h"
#include "base/simd_level.h"
#include "surface/bezier.h"
#include "viewing/near_clip.h"
#include "viewing/project.h"

namespace {

// Cells for a curve of `length` device pixels, rounded up to a multiple of
// 2^(floor(log2 cells) - 2): 8, 10, 12, 14, 16, 20, ...
// Below this many points a second thread costs more than it saves.
constexpr std::size_t kPointsPerThread = 1 << 13;

// Compares bytes, not values: NaNs with the same bits match, while 0.0 and -0.0 differ, which
// costs no more than a needless projection. Key must have no padding.
template <class Key>
bool SameBits(const std::optional<Key>& kept, const Key& key) {
  return kept && std::memcmp(&*kept, &key, sizeof key) == 0;
}

// The exact screen places of points [first, end): ExactScreen's x, y and
// 1 / w. Branch-free, so that each vector unit's variant runs it a vector of
// points at a time with the same bits.
VESKEL_INLINE void ProjectExactBody(const ViewTransform& transform, const Viewport& port, double scale,
                                    const Vector3* points, double* __restrict xs, double* __restrict ys,
                                    double* __restrict inverses, std::size_t first, std::size_t end) {
  for (std::size_t k = first; k < end; ++k) {
    float xp, yp, w;
    transform.Perspective(points[k], xp, yp, w);
    const double x = port.ExactX(xp) * scale, y = port.ExactY(yp) * scale;
    xs[k] = x;
    ys[k] = y;
    // Joined with & so that no comparison is skipped by a branch. NaN compares false, so it fails
    // like an infinity. x and y are stored regardless, so a reader has to check for an inverse of
    // 0 before using them.
    const bool seen = InFrontOfNearPlane(w) & (std::fabs(x) <= std::numeric_limits<double>::max()) &
                      (std::fabs(y) <= std::numeric_limits<double>::max());
    inverses[k] = seen ? 1.0 / static_cast<double>(w) : 0.0;
  }
}

#define VESKEL_EXACT_PARAMETERS                                                                            \
  const ViewTransform &transform, const Viewport &port, double scale, const Vector3 *points,                \
      double *__restrict xs, double *__restrict ys, double *__restrict inverses, std::size_t first, std::size_t end
VESKEL_SIMD_FUNCTIONS(, void, ProjectExact, (VESKEL_EXACT_PARAMETERS),
                      ProjectExactBody(transform, port, scale, points, xs, ys, inverses, first, end))
#undef VESKEL_EXACT_PARAMETERS

int CellsFor(double length) {
  if (!(length < kMostCells * kCellPixels)) return kMostCells;  // infinite or not a number too
  int cells = std::max(1, static_cast<int>(std::ceil(length / kCellPixels)));
  int step = 1;
  while (step * 8 <= cells) step *= 2;
  // From 8 cells up, the loop leaves step above an eighth and at most a quarter of cells. A length
  // of 70 pixels needs 17.5 cells, taken as 18; step becomes 4 and the result is 20.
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
  // Length on the screen of the control polygon that starts at vertex `from` and advances by
  // `step`: length(1, 4) joins vertices 1, 5, 9 and 13, length(4, 1) joins 4, 5, 6 and 7.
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

// Defaulted here rather than in the header, which only declares Mesh and VertexList: the
// unique_ptr members need the complete types to delete them.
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
  // Zero counts match no valid request, so if the evaluation throws, the next call evaluates again
  // instead of returning a half-written grid. The new counts and net are recorded only once it has
  // returned.
  counts_ = {};
  screenOf_.reset();
  exactOf_.reset();
  surface_->GetVertices().SetCount(n);
  screen_->SetCount(n);
  EvaluateBezierSurface(*surface_, net, static_cast<float>(counts.rows), static_cast<float>(counts.columns));
  counts_ = counts;
  net_ = points;
  return *surface_;
}

const VertexList& PatchSampling::Project(Vector3 view, int clientWidth, int clientHeight, Vector3 centroid) {
  const ScreenKey key{view, centroid, {static_cast<double>(clientWidth), static_cast<double>(clientHeight), 0.0, 0.0}};
  if (!SameBits(screenOf_, key)) {
    screenOf_.reset();
    ProjectMeshWithDepth(*surface_, *screen_, view, clientWidth, clientHeight, 0, centroid);
    screenOf_ = key;
  }
  return *screen_;
}

const ExactScreen& PatchSampling::Exact(Vector3 view, Vector3 centroid, const Viewport& port, double scale) {
  const ScreenKey key{view, centroid, {port.originX, port.originY, port.scale, scale}};
  if (SameBits(exactOf_, key)) return exact_;
  exactOf_.reset();
  const auto rows = static_cast<std::size_t>(counts_.rows), columns = static_cast<std::size_t>(counts_.columns);
  const std::size_t n = rows * columns;
  exact_.x.resize(n);
  exact_.y.resize(n);
  exact_.inverse.resize(n);
  // Before the first Sample the counts are 0 and surface_ is null, so this return has to precede
  // the dereference below.
  if (n == 0) return exact_;
  const ViewTransform transform(centroid, view);
  const auto points = std::as_const(*surface_).GetVertices().Points();
  const auto project = SimdVariant(ActiveSimdLevel(), ProjectExactBaseline, ProjectExactAvx2, ProjectExactAvx512);
  // Bands are given in rows and turned into point indices by the column count: with 65 columns,
  // rows 2 and 3 are the points from 130 up to, not including, 260.
  ForEachRowBand(rows, columns, kPointsPerThread, [&](std::size_t first, std::size_t end) {
    project(transform, port, scale, points.data(), exact_.x.data(), exact_.y.data(), exact_.inverse.data(),
            first * columns, end * columns);
  });
  exactOf_ = key;
  return exact_;
}
