#include "surface/normals.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/parallel_rows.h"
#include "geometry/mesh.h"
#include "geometry/patch_grid.h"
#include "surface/bezier_patch.h"

namespace {

// Below this many samples a second thread costs more than it saves.
constexpr std::size_t kSamplesPerThread = std::size_t{1} << 16;

Vec3d Cross(const Vec3d& a, const Vec3d& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// n scaled to unit length and rounded to float, or nothing when n has
// vanished (or is not finite).
bool Normalize(const Vec3d& n, double vanished2, Vector3& out) {
  const double length2 = Dot(n, n);
  if (!(length2 > vanished2) || !(length2 <= DBL_MAX)) return false;
  const double length = std::sqrt(length2);
  out = Vector3(static_cast<float>(n[0] / length), static_cast<float>(n[1] / length),
                static_cast<float>(n[2] / length));
  return true;
}

// The normal where dP/du x dP/dv has vanished: a collapsed edge (one row or
// column of the net is one point), a corner where the two derivatives are
// parallel or both zero, or a net with no area at all.
//
// Walking into the patch along the diagonal (u + a t, v + b t), a and b = +-1
// pointing inward, the cross product is a polynomial in t,
//   f(t) = dP/du(t) x dP/dv(t) = f0 + f1 t + f2 t^2 + ... (degree at most 10),
// and for small t > 0 its direction tends to that of the first coefficient
// that does not vanish: the limit of the normals of the nearby samples, from
// the higher partial derivatives at the sample itself. Along a collapsed edge
// this is f1 = dP/du x d2P/dudv, the tangent plane the edge is the limit of.
// When every coefficient vanishes (all points on one line, or all equal) the
// patch has no normal anywhere, and it gets the fixed axis (0, -1, 0): the
// normal of the flat start-up net.
[[gnu::noinline, gnu::cold]] Vector3 FallbackNormal(const BezierPatch& patch, double u, double v) {
  const double a = u < 0.5 ? 1.0 : -1.0;
  const double b = v < 0.5 ? 1.0 : -1.0;
  Vec3d partial[4][4];
  for (int p = 0; p < 4; ++p) {
    for (int q = 0; q < 4; ++q) partial[p][q] = patch.Partial(p, q, u, v);
  }
  // Taylor coefficients along the diagonal: the t^k term of dP/du is
  // sum over m of a^m b^(k-m) / (m! (k-m)!) * d^(k+1) P / du^(m+1) dv^(k-m).
  constexpr double kFactorial[4] = {1.0, 1.0, 2.0, 6.0};
  Vec3d alongU[6] = {};
  Vec3d alongV[6] = {};
  for (int k = 0; k <= 5; ++k) {
    for (int m = 0; m <= k; ++m) {
      if (m > 3 || k - m > 3) continue;
      const double weight =
          std::pow(a, m) * std::pow(b, k - m) / (kFactorial[m] * kFactorial[k - m]);
      for (std::size_t c = 0; c < 3; ++c) {
        if (m + 1 <= 3) alongU[k][c] += weight * partial[m + 1][k - m][c];
        if (k - m + 1 <= 3) alongV[k][c] += weight * partial[m][k - m + 1][c];
      }
    }
  }
  for (int n = 1; n <= 10; ++n) {
    Vec3d coefficient{};
    for (int k = std::max(0, n - 5); k <= std::min(n, 5); ++k) {
      const Vec3d term = Cross(alongU[k], alongV[n - k]);
      for (std::size_t c = 0; c < 3; ++c) coefficient[c] += term[c];
    }
    Vector3 normal;
    if (Normalize(coefficient, patch.VanishedArea2(), normal)) return normal;
  }
  return Vector3(0.0f, -1.0f, 0.0f);
}

// Writes the normals of samples 0 .. n-1 of the grid row at u; `du` and `dv`
// have room for n.
void NormalRow(const BezierPatch& patch, const BernsteinColumns& columns, float u, std::size_t n, Vec3d* du,
               Vec3d* dv, Vector3* out) {
  patch.Tangents(u, columns, n, du, dv);
  for (std::size_t j = 0; j < n; ++j) {
    if (!Normalize(Cross(du[j], dv[j]), patch.VanishedArea2(), out[j])) {
      out[j] = FallbackNormal(patch, u, columns.v[j]);
    }
  }
}

void NormalRows(const BezierPatch& patch, const BernsteinColumns& columns, const std::vector<float>& us,
                std::size_t firstRow, std::size_t endRow, std::size_t total, Vector3* out) {
  const std::size_t rowLength = columns.v.size();
  std::vector<Vec3d> du(rowLength), dv(rowLength);
  for (std::size_t i = firstRow; i < endRow; ++i) {
    const std::size_t start = i * rowLength;
    NormalRow(patch, columns, us[i], std::min(rowLength, total - start), du.data(), dv.data(), out + start);
  }
}

}  // namespace

bool EvaluateBezierNormals(const Mesh& control, float countX, float countZ,
                           std::span<Vector3> out) {
  const VertexList& points = control.GetVertices();
  if (points.GetCount() < kNetPoints || !IsWholeCount(countX) || !IsWholeCount(countZ)) return false;

  const auto rowLength = static_cast<std::size_t>(countZ);
  const std::size_t total = std::min(static_cast<std::size_t>(countX) * rowLength, out.size());
  if (total == 0) return true;
  const std::size_t rows = (total + rowLength - 1) / rowLength;

  const std::optional<BezierPatch> patch = BezierPatch::FromNet(control);
  const BernsteinColumns columns = MakeBernsteinColumns(GridParameters(countZ, std::min(rowLength, total)));
  const std::vector<float> us = GridParameters(countX, rows);

  ForEachRowBand(rows, rowLength, kSamplesPerThread, [&](std::size_t first, std::size_t end) {
    NormalRows(*patch, columns, us, first, end, total, out.data());
    ReportWork((end - first) * rowLength);
  });
  return true;
}
