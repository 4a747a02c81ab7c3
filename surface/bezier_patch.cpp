#include "surface/bezier_patch.h"

#include <algorithm>

#include "geometry/mesh.h"

namespace {

// See VanishedArea2: the fraction of the net's size squared below which
// dP/du x dP/dv is rounding.
constexpr double kVanishing = 1.0 / 65536.0;

// The coefficient of t^i in the cubic Bernstein polynomial B_r(t), row i. Each
// row past the first sums to zero, so a row or column of coinciding control
// points gives coefficients of exactly zero.
constexpr double kToPower[4][4] = {
    {1, 0, 0, 0}, {-3, 3, 0, 0}, {3, -6, 3, 0}, {-1, 3, -3, 1}};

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

Vec3d Sub(const Vec3d& a, const Vec3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

}  // namespace

BernsteinColumns MakeBernsteinColumns(const std::vector<float>& vs) {
  BernsteinColumns columns;
  columns.v = vs;
  const std::size_t n = vs.size();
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

BezierPatch::BezierPatch(const std::array<Vector3, kNetPoints>& points) {
  double net[4][4][3];
  double low[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
  double high[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
  for (int k = 0; k < kNetPoints; ++k) {
    const Vector3& p = points[static_cast<std::size_t>(k)];
    const double q[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
      net[k / 4][k % 4][a] = q[a];
      diff_[0][0][k / 4][k % 4][static_cast<std::size_t>(a)] = q[a];
      low[a] = std::min(low[a], q[a]);
      high[a] = std::max(high[a], q[a]);
    }
  }
  // The power basis: along v first (columns), then along u (rows). Every
  // product is a small whole number times a float, exact in double.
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
  // The differences: each from the table one order lower, along u where
  // there is an order of u, else along v.
  for (int p = 0; p < 4; ++p) {
    for (int q = 0; q < 4; ++q) {
      if (p == 0 && q == 0) continue;
      for (int r = 0; r < 4 - p; ++r) {
        for (int c = 0; c < 4 - q; ++c) {
          diff_[p][q][r][c] = p > 0 ? Sub(diff_[p - 1][q][r + 1][c], diff_[p - 1][q][r][c])
                                    : Sub(diff_[p][q - 1][r][c + 1], diff_[p][q - 1][r][c]);
        }
      }
    }
  }
  // CurvatureRounding: the float net's half ulps, and Horner's rule's
  // rounding of the derivatives' coefficients.
  double halfUlp2 = 0.0, coefficientSum2 = 0.0;
  for (int a = 0; a < 3; ++a) {
    const double half = std::ldexp(std::max(std::fabs(low[a]), std::fabs(high[a])), -24);
    halfUlp2 += half * half;
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        if (i + j > 0) sum += std::fabs(coefficient_[i][j][a]);
      }
    }
    coefficientSum2 += sum * sum;
  }
  const double horner = 16.0 * DBL_EPSILON * 9.0 * std::sqrt(coefficientSum2);
  rounding_.first = 6.0 * std::sqrt(halfUlp2) + horner;
  rounding_.second = 36.0 * std::sqrt(halfUlp2) + horner;
  double size2 = 0.0;
  for (int a = 0; a < 3; ++a) size2 += (high[a] - low[a]) * (high[a] - low[a]);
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
    double k[4][4];
    for (std::size_t i = 0; i < 4; ++i) {
      for (std::size_t j = 0; j < 4; ++j) k[i][j] = coefficient_[i][j][a];
    }
    EvaluateJetCoordinate<true>(k[0], k[1], k[2], k[3], u, v, jet.point[a], jet.du[a], jet.dv[a], jet.duu[a],
                                jet.duv[a], jet.dvv[a]);
  }
  return jet;
}

SurfaceCurvature BezierPatch::CurvatureAt(double u, double v) const {
  return CurvatureOf(Evaluate(u, v), vanished2_, rounding_);
}

SurfaceCurvature BezierPatch::CurvatureOf(const PatchJet& jet, double vanished2, const CurvatureRounding& rounding) {
  SurfaceCurvature out;
  out.E = Dot3(jet.du.data(), jet.du.data());
  out.F = Dot3(jet.du.data(), jet.dv.data());
  out.G = Dot3(jet.dv.data(), jet.dv.data());
  double area2 = 0.0;
  Vec3d n;
  TangentPlane(jet.du.data(), jet.dv.data(), area2, n.data());
  if (!IsRegular(area2, vanished2)) return out;
  double K = 0.0, H = 0.0, k1 = 0.0, k2 = 0.0;
  Curvatures(jet.du.data(), jet.dv.data(), jet.duu.data(), jet.duv.data(), jet.dvv.data(), n.data(), area2,
             rounding, K, H, k1, k2);
  if (!std::isfinite(K) || !std::isfinite(H) || !std::isfinite(k1) || !std::isfinite(k2)) return out;
  out.regular = true;
  out.normal = n;
  out.L = Dot3(jet.duu.data(), n.data());
  out.M = Dot3(jet.duv.data(), n.data());
  out.N = Dot3(jet.dvv.data(), n.data());
  out.gaussian = K;
  out.mean = H;
  out.maxPrincipal = k1;
  out.minPrincipal = k2;
  return out;
}

Vec3d BezierPatch::Partial(int p, int q, double u, double v) const {
  constexpr double kFalling[4] = {1.0, 3.0, 6.0, 6.0};  // 3! / (3-p)!
  const Row bu = Bernstein(3 - p, u);
  const Row bv = Bernstein(3 - q, v);
  Vec3d sum{};
  for (int r = 0; r < 4 - p; ++r) {
    for (int c = 0; c < 4 - q; ++c) {
      for (std::size_t k = 0; k < 3; ++k) sum[k] += bu.b[r] * bv.b[c] * diff_[p][q][r][c][k];
    }
  }
  for (std::size_t k = 0; k < 3; ++k) sum[k] = kFalling[p] * kFalling[q] * sum[k];
  return sum;
}

void BezierPatch::Tangents(double u, const BernsteinColumns& columns, std::size_t n, Vec3d* du,
                           Vec3d* dv) const {
  // dP/du = 3 sum_r sum_c B2_r(u) B3_c(v) (P[r+1][c] - P[r][c]) and
  // dP/dv = 3 sum_r sum_c B3_r(u) B2_c(v) (P[r][c+1] - P[r][c]): the sums over
  // r do not depend on v.
  const Row b2 = Bernstein(2, u);
  const Row b3 = Bernstein(3, u);
  double towardU[4][3] = {};
  double towardV[3][3] = {};
  for (int c = 0; c < 4; ++c) {
    for (std::size_t k = 0; k < 3; ++k) {
      double sum = 0.0;
      for (int r = 0; r < 3; ++r) sum += b2.b[r] * diff_[1][0][r][c][k];
      towardU[c][k] = 3.0 * sum;
    }
  }
  for (int c = 0; c < 3; ++c) {
    for (std::size_t k = 0; k < 3; ++k) {
      double sum = 0.0;
      for (int r = 0; r < 4; ++r) sum += b3.b[r] * diff_[0][1][r][c][k];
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
    for (std::size_t k = 0; k < 3; ++k) {
      du[j][k] = towardU[0][k] * c0[j] + towardU[1][k] * c1[j] + towardU[2][k] * c2[j] + towardU[3][k] * c3[j];
      dv[j][k] = towardV[0][k] * q0[j] + towardV[1][k] * q1[j] + towardV[2][k] * q2[j];
    }
  }
}
