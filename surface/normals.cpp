#include "surface/normals.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/parallel_rows.h"
#include "geometry/mesh.h"
#include "geometry/patch_grid.h"

namespace {

// A vector in double, indexed by axis.
struct Vec {
  double e[3] = {0.0, 0.0, 0.0};
  double& operator[](int k) { return e[k]; }
  double operator[](int k) const { return e[k]; }
};

// Below this many samples a second thread costs more than it saves.
constexpr std::size_t kSamplesPerThread = std::size_t{1} << 16;

// dP/du x dP/dv has vanished when its length is at most this fraction of the
// square of the net's size (its bounding box's diagonal). Control points are
// floats: points meant to coincide, such as a collapsed edge built by key
// presses, may still lie an ulp or two apart, and the derivatives are three
// times such differences. Below this bound the direction is that rounding,
// not the surface's.
constexpr double kVanishing = 1.0 / 65536.0;

// What every normal is built from, prepared once per call.
struct Patch {
  // diff[p][q][r][c]: the control points differenced p times along u (rows)
  // and q times along v (columns); entries r < 4-p, c < 4-q are used.
  // Differences of points that coincide are exactly zero.
  Vec diff[4][4][4][4];
  // The square of the length below which a normal has vanished.
  double vanished2 = 0.0;
};

Vec Sub(const Vec& a, const Vec& b) { return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}}; }

Vec Cross(const Vec& a, const Vec& b) {
  return {{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}};
}

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The Bernstein values of the given degree (0 to 3) at t, in double; the
// entries past the degree are 0.
struct Row {
  double b[4];
};

Row Bernstein(int degree, double t) {
  const double s = 1.0 - t;
  switch (degree) {
    case 3: return {{s * s * s, 3.0 * s * s * t, 3.0 * s * t * t, t * t * t}};
    case 2: return {{s * s, 2.0 * s * t, t * t, 0.0}};
    case 1: return {{s, t, 0.0, 0.0}};
    default: return {{1.0, 0.0, 0.0, 0.0}};
  }
}

Patch Prepare(const VertexList& points) {
  Patch patch;
  double low[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
  double high[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
  for (int k = 0; k < kNetPoints; ++k) {
    const Vector3 p = points.GetPoint(k);
    const Vec q = {{p.x, p.y, p.z}};
    patch.diff[0][0][k / 4][k % 4] = q;
    for (int a = 0; a < 3; ++a) {
      low[a] = std::min(low[a], q[a]);
      high[a] = std::max(high[a], q[a]);
    }
  }
  for (int p = 0; p < 4; ++p) {
    for (int q = 0; q < 4; ++q) {
      if (p == 0 && q == 0) continue;
      // Difference along u from the net one row order lower, else along v.
      for (int r = 0; r < 4 - p; ++r) {
        for (int c = 0; c < 4 - q; ++c) {
          patch.diff[p][q][r][c] =
              p > 0 ? Sub(patch.diff[p - 1][q][r + 1][c], patch.diff[p - 1][q][r][c])
                    : Sub(patch.diff[p][q - 1][r][c + 1], patch.diff[p][q - 1][r][c]);
        }
      }
    }
  }
  // The net's size: the diagonal of its bounding box. A net with an infinite
  // or NaN coordinate gets an infinite or NaN bound that no normal passes.
  double size2 = 0.0;
  for (int a = 0; a < 3; ++a) size2 += (high[a] - low[a]) * (high[a] - low[a]);
  if (!std::isfinite(size2)) size2 = NAN;
  patch.vanished2 = (kVanishing * size2) * (kVanishing * size2);
  return patch;
}

// n scaled to unit length and rounded to float, or nothing when n has
// vanished (or is not finite).
bool Normalize(const Vec& n, double vanished2, Vector3& out) {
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
[[gnu::noinline, gnu::cold]] Vector3 FallbackNormal(const Patch& patch, double u, double v) {
  const double a = u < 0.5 ? 1.0 : -1.0;
  const double b = v < 0.5 ? 1.0 : -1.0;
  // partial[p][q] = d^(p+q) P / du^p dv^q at (u, v).
  constexpr double kFalling[4] = {1.0, 3.0, 6.0, 6.0};  // 3! / (3-p)!
  Vec partial[4][4];
  for (int p = 0; p < 4; ++p) {
    const Row bu = Bernstein(3 - p, u);
    for (int q = 0; q < 4; ++q) {
      const Row bv = Bernstein(3 - q, v);
      Vec sum;
      for (int r = 0; r < 4 - p; ++r) {
        for (int c = 0; c < 4 - q; ++c) {
          for (int k = 0; k < 3; ++k) sum[k] += bu.b[r] * bv.b[c] * patch.diff[p][q][r][c][k];
        }
      }
      for (int k = 0; k < 3; ++k) partial[p][q][k] = kFalling[p] * kFalling[q] * sum[k];
    }
  }
  // Taylor coefficients along the diagonal: the t^k term of dP/du is
  // sum over m of a^m b^(k-m) / (m! (k-m)!) * d^(k+1) P / du^(m+1) dv^(k-m).
  constexpr double kFactorial[4] = {1.0, 1.0, 2.0, 6.0};
  Vec alongU[6] = {};
  Vec alongV[6] = {};
  for (int k = 0; k <= 5; ++k) {
    for (int m = 0; m <= k; ++m) {
      if (m > 3 || k - m > 3) continue;
      const double weight =
          std::pow(a, m) * std::pow(b, k - m) / (kFactorial[m] * kFactorial[k - m]);
      for (int c = 0; c < 3; ++c) {
        if (m + 1 <= 3) alongU[k][c] += weight * partial[m + 1][k - m][c];
        if (k - m + 1 <= 3) alongV[k][c] += weight * partial[m][k - m + 1][c];
      }
    }
  }
  for (int n = 1; n <= 10; ++n) {
    Vec coefficient;
    for (int k = std::max(0, n - 5); k <= std::min(n, 5); ++k) {
      const Vec term = Cross(alongU[k], alongV[n - k]);
      for (int c = 0; c < 3; ++c) coefficient[c] += term[c];
    }
    Vector3 normal;
    if (Normalize(coefficient, patch.vanished2, normal)) return normal;
  }
  return Vector3(0.0f, -1.0f, 0.0f);
}

// The running float sums 0, 0 + step, ... of EvaluateBezierSurface.
std::vector<float> Parameters(float count, std::size_t n) {
  const double step = ParameterStep(count);
  std::vector<float> t(n);
  float value = 0.0f;
  for (std::size_t k = 0; k < n; ++k) {
    t[k] = value;
    value = NextParameter(value, step);
  }
  return t;
}

// The Bernstein rows of the inner parameters, one array per entry so that the
// loop over a row vectorises: cubic[c][j] and quadratic[c][j] at v_j.
struct Columns {
  std::vector<float> v;
  std::vector<double> cubic[4];
  std::vector<double> quadratic[3];
};

Columns MakeColumns(float countZ, std::size_t n) {
  Columns columns;
  columns.v = Parameters(countZ, n);
  for (auto& row : columns.cubic) row.resize(n);
  for (auto& row : columns.quadratic) row.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    const double t = columns.v[j];
    const Row b3 = Bernstein(3, t);
    const Row b2 = Bernstein(2, t);
    for (int c = 0; c < 4; ++c) columns.cubic[c][j] = b3.b[c];
    for (int c = 0; c < 3; ++c) columns.quadratic[c][j] = b2.b[c];
  }
  return columns;
}

// Writes the normals of samples 0 .. n-1 of the grid row at u.
void NormalRow(const Patch& patch, const Columns& columns, float u, std::size_t n, Vector3* out) {
  // dP/du = 3 sum_r sum_c B2_r(u) B3_c(v) (P[r+1][c] - P[r][c]) and
  // dP/dv = 3 sum_r sum_c B3_r(u) B2_c(v) (P[r][c+1] - P[r][c]): the sums over
  // r do not depend on v.
  const Row b2 = Bernstein(2, u);
  const Row b3 = Bernstein(3, u);
  double towardU[4][3] = {};
  double towardV[3][3] = {};
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < 3; ++k) {
      double sum = 0.0;
      for (int r = 0; r < 3; ++r) sum += b2.b[r] * patch.diff[1][0][r][c][k];
      towardU[c][k] = 3.0 * sum;
    }
  }
  for (int c = 0; c < 3; ++c) {
    for (int k = 0; k < 3; ++k) {
      double sum = 0.0;
      for (int r = 0; r < 4; ++r) sum += b3.b[r] * patch.diff[0][1][r][c][k];
      towardV[c][k] = 3.0 * sum;
    }
  }
  const double* c0 = columns.cubic[0].data();
  const double* c1 = columns.cubic[1].data();
  const double* c2 = columns.cubic[2].data();
  const double* c3 = columns.cubic[3].data();
  const double* q0 = columns.quadratic[0].data();
  const double* q1 = columns.quadratic[1].data();
  const double* q2 = columns.quadratic[2].data();
  for (std::size_t j = 0; j < n; ++j) {
    Vec du, dv;
    for (int k = 0; k < 3; ++k) {
      du[k] = towardU[0][k] * c0[j] + towardU[1][k] * c1[j] + towardU[2][k] * c2[j] +
              towardU[3][k] * c3[j];
      dv[k] = towardV[0][k] * q0[j] + towardV[1][k] * q1[j] + towardV[2][k] * q2[j];
    }
    if (!Normalize(Cross(du, dv), patch.vanished2, out[j])) {
      out[j] = FallbackNormal(patch, u, columns.v[j]);
    }
  }
}

void NormalRows(const Patch& patch, const Columns& columns, const std::vector<float>& us,
                std::size_t firstRow, std::size_t endRow, std::size_t total, Vector3* out) {
  const std::size_t rowLength = columns.v.size();
  for (std::size_t i = firstRow; i < endRow; ++i) {
    const std::size_t start = i * rowLength;
    NormalRow(patch, columns, us[i], std::min(rowLength, total - start), out + start);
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

  const Patch patch = Prepare(points);
  const Columns columns = MakeColumns(countZ, std::min(rowLength, total));
  const std::vector<float> us = Parameters(countX, rows);

  ForEachRowBand(rows, rowLength, kSamplesPerThread, [&](std::size_t first, std::size_t end) {
    NormalRows(patch, columns, us, first, end, total, out.data());
    ReportWork((end - first) * rowLength);
  });
  return true;
}
