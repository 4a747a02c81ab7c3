// The principal directions against an eigen-solve of the test's own: the
// second fundamental form written in an orthonormal frame of the tangent
// plane and turned to diagonal by the Jacobi angle, on random nets at random
// (u, v).

#include "surface/principal_directions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace {

Vec3d Cross(const Vec3d& a, const Vec3d& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3d Unit(const Vec3d& a) {
  const double l = std::sqrt(Dot(a, a));
  return {a[0] / l, a[1] / l, a[2] / l};
}
// The sine of the angle between two lines through unit vectors.
double LineAngle(const Vec3d& a, const Vec3d& b) {
  const Vec3d c = Cross(a, b);
  return std::sqrt(Dot(c, c));
}

struct Eigen {
  double k1, k2;
  Vec3d d1, d2;
};

// e1 along dP/du, e2 = n x e1; each as a parameter vector (p, q) with
// p dP/du + q dP/dv = e, from the first fundamental form; II in that frame is
// symmetric, and its Jacobi rotation gives the eigenvectors.
Eigen SolveShapeOperator(const PatchJet& j) {
  const Vec3d n = Unit(Cross(j.du, j.dv));
  const Vec3d e1 = Unit(j.du), e2 = Cross(n, e1);
  const double E = Dot(j.du, j.du), F = Dot(j.du, j.dv), G = Dot(j.dv, j.dv);
  const double L = Dot(j.duu, n), M = Dot(j.duv, n), N = Dot(j.dvv, n);
  const double det = E * G - F * F;
  const auto parameters = [&](const Vec3d& e) {
    const double x = Dot(e, j.du), y = Dot(e, j.dv);
    return std::array<double, 2>{(G * x - F * y) / det, (E * y - F * x) / det};
  };
  const auto second = [&](const std::array<double, 2>& s, const std::array<double, 2>& t) {
    return L * s[0] * t[0] + M * (s[0] * t[1] + s[1] * t[0]) + N * s[1] * t[1];
  };
  const auto p1 = parameters(e1), p2 = parameters(e2);
  const double a11 = second(p1, p1), a12 = second(p1, p2), a22 = second(p2, p2);
  const double theta = 0.5 * std::atan2(2.0 * a12, a11 - a22);
  const double c = std::cos(theta), s = std::sin(theta);
  Eigen out;
  // The angle puts the larger eigenvalue first.
  out.k1 = c * c * a11 + 2.0 * c * s * a12 + s * s * a22;
  out.k2 = s * s * a11 - 2.0 * c * s * a12 + c * c * a22;
  for (std::size_t i = 0; i < 3; ++i) {
    out.d1[i] = c * e1[i] + s * e2[i];
    out.d2[i] = -s * e1[i] + c * e2[i];
  }
  return out;
}

TEST(PrincipalDirections, AgreeWithAnEigenSolveAndAreSquareInTheTangentPlane) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
  std::uniform_real_distribution<double> parameter(0.0, 1.0);
  int compared = 0;
  for (int net = 0; net < 200; ++net) {
    std::array<Vector3, kNetPoints> points;
    for (Vector3& p : points) p = Vector3(coordinate(random), coordinate(random), coordinate(random));
    const BezierPatch patch(points);
    for (int sample = 0; sample < 10; ++sample) {
      const double u = parameter(random), v = parameter(random);
      const PatchJet jet = patch.Evaluate(u, v);
      const SurfaceCurvature k = patch.CurvatureAt(u, v);
      const PrincipalFrame frame = PrincipalDirections(jet, k);
      SCOPED_TRACE(testing::Message() << "net " << net << " @ u = " << u << ", v = " << v);
      if (!k.regular) {
        EXPECT_FALSE(frame.defined);
        continue;
      }
      const double largest = std::fmax(std::fabs(k.maxPrincipal), std::fabs(k.minPrincipal));
      if (k.maxPrincipal - k.minPrincipal < 1e-2 * largest) continue;
      ASSERT_TRUE(frame.defined);
      EXPECT_NEAR(Dot(frame.max, frame.max), 1.0, 1e-12);
      EXPECT_NEAR(Dot(frame.min, frame.min), 1.0, 1e-12);
      EXPECT_NEAR(Dot(frame.max, frame.min), 0.0, 1e-12) << "square to each other";
      EXPECT_NEAR(Dot(frame.max, k.normal), 0.0, 1e-12) << "in the tangent plane";
      EXPECT_NEAR(Dot(frame.min, k.normal), 0.0, 1e-12) << "in the tangent plane";
      const Eigen expected = SolveShapeOperator(jet);
      EXPECT_NEAR(expected.k1, k.maxPrincipal, 1e-9 * largest);
      EXPECT_NEAR(expected.k2, k.minPrincipal, 1e-9 * largest);
      EXPECT_LT(LineAngle(frame.max, expected.d1), 1e-9) << "k1's direction";
      EXPECT_LT(LineAngle(frame.min, expected.d2), 1e-9) << "k2's direction";
      ++compared;
    }
  }
  EXPECT_GT(compared, 1500) << "most samples are compared";
}

// A patch whose v parameter runs backward, and one whose parameter lines
// cross at a slant: the equations' coefficients mix E, F and G.
TEST(PrincipalDirections, HoldOnSlantedAndMirroredParameters) {
  std::array<Vector3, kNetPoints> points;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const float x = static_cast<float>(r) + 0.5f * static_cast<float>(c), z = -static_cast<float>(c);
      points[static_cast<std::size_t>(4 * r + c)] = Vector3(x, 0.1f * x * x - 0.3f * z * z + 0.05f * x * z, z);
    }
  }
  const BezierPatch patch(points);
  for (const double u : {0.1, 0.5, 0.9}) {
    for (const double v : {0.2, 0.7}) {
      SCOPED_TRACE(testing::Message() << "u = " << u << ", v = " << v);
      const PatchJet jet = patch.Evaluate(u, v);
      const PrincipalFrame frame = PrincipalDirections(jet, patch.CurvatureAt(u, v));
      ASSERT_TRUE(frame.defined);
      const Eigen expected = SolveShapeOperator(jet);
      EXPECT_LT(LineAngle(frame.max, expected.d1), 1e-9);
      EXPECT_LT(LineAngle(frame.min, expected.d2), 1e-9);
    }
  }
}

TEST(PrincipalDirections, NoneWithoutATangentPlaneNorAtAnUmbilic) {
  // The first row collapsed into one point: no tangent plane at u = 0.
  std::array<Vector3, kNetPoints> points;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      points[static_cast<std::size_t>(4 * r + c)] =
          r == 0 ? Vector3(0, 0, 0) : Vector3(static_cast<float>(c), 0.2f * static_cast<float>(r * c), static_cast<float>(r));
    }
  }
  const BezierPatch collapsed(points);
  const PrincipalFrame none = PrincipalDirections(collapsed.Evaluate(0.0, 0.5), collapsed.CurvatureAt(0.0, 0.5));
  EXPECT_FALSE(none.defined);
  EXPECT_FALSE(none.umbilic);

  // A plane: every point is an umbilic (k1 = k2 = 0).
  for (std::size_t k = 0; k < kNetPoints; ++k) {
    points[k] = Vector3(static_cast<float>(k % 4), 0.5f * static_cast<float>(k / 4), static_cast<float>(k / 4));
  }
  const BezierPatch plane(points);
  const PrincipalFrame flat = PrincipalDirections(plane.Evaluate(0.3, 0.6), plane.CurvatureAt(0.3, 0.6));
  EXPECT_FALSE(flat.defined);
  EXPECT_TRUE(flat.umbilic);
}

}  // namespace
