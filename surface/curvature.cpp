#include "surface/curvature.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "geometry/mesh.h"

namespace {

// The threshold of surface/normals.cpp: dP/du x dP/dv has vanished when its
// length is at most this fraction of the square of the net's size.
constexpr double kVanishing = 1.0 / 65536.0;

// The coefficient of t^i in the cubic Bernstein polynomial B_r(t), row i. Each
// row past the first sums to zero, so a row or column of coinciding control
// points gives coefficients of exactly zero: the derivatives across a
// collapsed edge vanish exactly, as the normals' forward differences do.
constexpr double kToPower[4][4] = {
    {1, 0, 0, 0}, {-3, 3, 0, 0}, {3, -6, 3, 0}, {-1, 3, -3, 1}};

double Dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec3d Cross(const Vec3d& a, const Vec3d& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

BezierPatch::BezierPatch(const std::array<Vector3, kNetPoints>& points) {
  double net[4][4][3];
  double low[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
  double high[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
  for (int k = 0; k < kNetPoints; ++k) {
    const Vector3& p = points[static_cast<std::size_t>(k)];
    const double q[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
      net[k / 4][k % 4][a] = q[a];
      low[a] = std::min(low[a], q[a]);
      high[a] = std::max(high[a], q[a]);
    }
  }
  // Along v first (columns), then along u (rows). Every product is a small
  // whole number times a float, exact in double.
  double alongV[4][4][3];
  for (int r = 0; r < 4; ++r) {
    for (int j = 0; j < 4; ++j) {
      for (int a = 0; a < 3; ++a) {
        double sum = 0.0;
        for (int c = 0; c < 4; ++c) sum += kToPower[j][c] * net[r][c][a];
        alongV[r][j][a] = sum;
      }
    }
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int a = 0; a < 3; ++a) {
        double sum = 0.0;
        for (int r = 0; r < 4; ++r) sum += kToPower[i][r] * alongV[r][j][a];
        coefficient_[i][j][a] = sum;
      }
    }
  }
  double size2 = 0.0;
  for (int a = 0; a < 3; ++a) size2 += (high[a] - low[a]) * (high[a] - low[a]);
  // An infinite or NaN coordinate gives a bound that no area passes.
  if (!std::isfinite(size2)) size2 = NAN;
  vanished2_ = (kVanishing * size2) * (kVanishing * size2);
}

std::optional<BezierPatch> BezierPatch::FromNet(const Mesh& control) {
  const VertexList& vertices = control.GetVertices();
  if (vertices.GetCount() < kNetPoints) return std::nullopt;
  std::array<Vector3, kNetPoints> points;
  for (int k = 0; k < kNetPoints; ++k) points[static_cast<std::size_t>(k)] = vertices.GetPoint(k);
  return BezierPatch(points);
}

PatchJet BezierPatch::Evaluate(double u, double v) const {
  PatchJet jet;
  for (std::size_t a = 0; a < 3; ++a) {
    // The polynomials in v whose coefficients are the rows' values at u, and
    // their first and second derivatives in u: Horner's rule in u.
    double c[4], cu[4], cuu[4];
    for (int j = 0; j < 4; ++j) {
      const double a0 = coefficient_[0][j][a], a1 = coefficient_[1][j][a];
      const double a2 = coefficient_[2][j][a], a3 = coefficient_[3][j][a];
      c[j] = ((a3 * u + a2) * u + a1) * u + a0;
      cu[j] = (3.0 * a3 * u + 2.0 * a2) * u + a1;
      cuu[j] = 6.0 * a3 * u + 2.0 * a2;
    }
    jet.point[a] = ((c[3] * v + c[2]) * v + c[1]) * v + c[0];
    jet.du[a] = ((cu[3] * v + cu[2]) * v + cu[1]) * v + cu[0];
    jet.duu[a] = ((cuu[3] * v + cuu[2]) * v + cuu[1]) * v + cuu[0];
    jet.dv[a] = (3.0 * c[3] * v + 2.0 * c[2]) * v + c[1];
    jet.duv[a] = (3.0 * cu[3] * v + 2.0 * cu[2]) * v + cu[1];
    jet.dvv[a] = 6.0 * c[3] * v + 2.0 * c[2];
  }
  return jet;
}

SurfaceCurvature BezierPatch::CurvatureAt(double u, double v) const {
  return CurvatureOf(Evaluate(u, v), vanished2_);
}

SurfaceCurvature BezierPatch::CurvatureOf(const PatchJet& jet, double vanished2) {
  SurfaceCurvature out;
  out.E = Dot(jet.du, jet.du);
  out.F = Dot(jet.du, jet.dv);
  out.G = Dot(jet.dv, jet.dv);
  const Vec3d w = Cross(jet.du, jet.dv);
  const double area2 = Dot(w, w);  // EG - F^2 by Lagrange's identity
  if (!(area2 > vanished2) || !(area2 <= DBL_MAX)) return out;
  const double length = std::sqrt(area2);
  const Vec3d n = {w[0] / length, w[1] / length, w[2] / length};
  const double L = Dot(jet.duu, n), M = Dot(jet.duv, n), N = Dot(jet.dvv, n);
  const double K = (L * N - M * M) / area2;
  const double H = (out.E * N - 2.0 * out.F * M + out.G * L) / (2.0 * area2);
  if (!std::isfinite(K) || !std::isfinite(H)) return out;
  out.regular = true;
  out.normal = n;
  out.L = L;
  out.M = M;
  out.N = N;
  out.gaussian = K;
  out.mean = H;
  return out;
}
