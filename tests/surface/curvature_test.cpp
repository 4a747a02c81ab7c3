// Exact curvature against closed forms. Every surface here is written exactly
// as a bicubic net: "up" is Y (the program's nets lie in the XZ plane), rows
// (u) run along X and columns (v) along Z, and each height is a graph
// y = f(x) + g(z) whose parts are quadratics written in quadratic Bezier form
// and raised to degree 3. For f(x) = a x^2 over x = x0 + (x1 - x0) u:
//   quadratic control values  a x0^2,  a x0 x1,  a x1^2
//   cubic control values      c0, (c0 + 2 c1) / 3, (2 c1 + c2) / 3, c2
// and the net's height at row r, column c is f's value r plus g's value c
// (the Bernstein polynomials sum to one). The numbers are chosen so that every
// control coordinate is a float exactly.
//
// For a graph y = h(x, z) with p = h_x, q = h_z and the patch's normal
// dP/du x dP/dv = (x1 - x0)(z1 - z0) (p, -1, q) (pointing down, as the flat
// start-up net's (0, -1, 0) does, when both spans are positive):
//   K = (h_xx h_zz - h_xz^2) / (1 + p^2 + q^2)^2
//   H = -((1 + p^2) h_zz - 2 p q h_xz + (1 + q^2) h_xx) / (2 (1 + p^2 + q^2)^(3/2))
// and the parameters map linearly, x = x0 + (x1 - x0) u, z = z0 + (z1 - z0) v.

#include "surface/bezier_patch.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "geometry/vector3.h"

namespace {

// y = a x^2 over [x0, x1], as the four cubic control heights.
std::array<double, 4> CubicHeights(double a, double x0, double x1) {
  const double c0 = a * x0 * x0, c1 = a * x0 * x1, c2 = a * x1 * x1;
  return {c0, (c0 + 2.0 * c1) / 3.0, (2.0 * c1 + c2) / 3.0, c2};
}

struct Quadric {
  std::string name;
  double a, b;    // y = a x^2 + b z^2
  double x0, x1;  // the patch's span along X (u)
  double z0, z1;  // and along Z (v)
};

std::array<Vector3, 16> NetOf(const Quadric& q) {
  const auto f = CubicHeights(q.a, q.x0, q.x1);
  const auto g = CubicHeights(q.b, q.z0, q.z1);
  std::array<Vector3, 16> net;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const double x = q.x0 + (q.x1 - q.x0) * r / 3.0;
      const double z = q.z0 + (q.z1 - q.z0) * c / 3.0;
      const double y = f[static_cast<std::size_t>(r)] + g[static_cast<std::size_t>(c)];
      // Each must be a float exactly, or the test would measure the rounding.
      EXPECT_EQ(static_cast<double>(static_cast<float>(x)), x);
      EXPECT_EQ(static_cast<double>(static_cast<float>(y)), y);
      EXPECT_EQ(static_cast<double>(static_cast<float>(z)), z);
      net[static_cast<std::size_t>(4 * r + c)] =
          Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
  }
  return net;
}

struct Expected {
  double K, H;
};

Expected ClosedForm(const Quadric& q, double u, double v) {
  const double x = q.x0 + (q.x1 - q.x0) * u, z = q.z0 + (q.z1 - q.z0) * v;
  const double p = 2.0 * q.a * x, r = 2.0 * q.b * z;
  const double hxx = 2.0 * q.a, hzz = 2.0 * q.b;  // h_xz = 0
  const double g = 1.0 + p * p + r * r;
  return {hxx * hzz / (g * g), -((1.0 + p * p) * hzz + (1.0 + r * r) * hxx) / (2.0 * std::pow(g, 1.5))};
}

void ExpectClose(double actual, double expected, const char* what) {
  // Relative, with zero allowed to be met within the same bound of the
  // curvatures' scale, 1 here.
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(CurvatureTest, QuadricsMatchTheirClosedForms) {
  const Quadric cases[] = {
      // The apex at u = 1/3, v = 1/2: x from -0.5 to 1, z from -0.75 to 0.75.
      {"elliptic paraboloid", 1.0, 0.5, -0.5, 1.0, -0.75, 0.75},
      {"steep paraboloid", 2.0, 4.0, -0.25, 0.5, -0.5, 1.0},
      {"saddle", 1.0, -1.0, -0.5, 1.0, -0.75, 0.75},
      {"parabolic cylinder", 1.5, 0.0, -0.5, 1.0, 0.0, 3.0},
      {"plane", 0.0, 0.0, -0.5, 1.0, 0.0, 3.0},
      // Spans that run backwards turn the normal up: H changes sign.
      {"paraboloid, normal up", 1.0, 0.5, 1.0, -0.5, -0.75, 0.75},
  };
  const double samples[][2] = {{1.0 / 3.0, 0.5}, {0.0, 0.0}, {1.0, 1.0}, {0.1, 0.9}, {0.7, 0.25}};
  for (const Quadric& q : cases) {
    SCOPED_TRACE(q.name);
    const BezierPatch patch(NetOf(q));
    for (const auto& s : samples) {
      SCOPED_TRACE("u = " + std::to_string(s[0]) + ", v = " + std::to_string(s[1]));
      Expected e = ClosedForm(q, s[0], s[1]);
      if (q.x1 < q.x0) e.H = -e.H;
      const SurfaceCurvature k = patch.CurvatureAt(s[0], s[1]);
      ASSERT_TRUE(k.regular);
      ExpectClose(k.gaussian, e.K, "K");
      ExpectClose(k.mean, e.H, "H");
    }
  }
}

TEST(CurvatureTest, PrincipalCurvaturesMatchTheirClosedForms) {
  // At the apex (x = z = 0) of y = a x^2 + b z^2 the normal is
  // (0, -1, 0) for spans that run forward, so the principal curvatures
  // along X and Z are -2a and -2b; spans run backwards along X turn the
  // normal up and give 2a and 2b. Exact zeros are zeros, not rounding.
  struct Case {
    Quadric q;
    double u, v;  // the apex
    double k1, k2;
  };
  const Case cases[] = {
      {{"elliptic paraboloid", 1.0, 0.5, -0.5, 1.0, -0.75, 0.75}, 1.0 / 3.0, 0.5, -1.0, -2.0},
      {{"elliptic paraboloid, normal up", 1.0, 0.5, 1.0, -0.5, -0.75, 0.75}, 2.0 / 3.0, 0.5, 2.0, 1.0},
      {{"steep paraboloid", 2.0, 4.0, -0.25, 0.5, -0.5, 1.0}, 1.0 / 3.0, 1.0 / 3.0, -4.0, -8.0},
      {{"saddle", 1.0, -1.0, -0.5, 1.0, -0.75, 0.75}, 1.0 / 3.0, 0.5, 2.0, -2.0},
      {{"parabolic cylinder", 1.5, 0.0, -0.5, 1.0, -0.75, 0.75}, 1.0 / 3.0, 0.5, 0.0, -3.0},
      {{"parabolic cylinder, normal up", 1.5, 0.0, 1.0, -0.5, -0.75, 0.75}, 2.0 / 3.0, 0.5, 3.0, 0.0},
      {{"plane", 0.0, 0.0, -0.5, 1.0, -0.75, 0.75}, 1.0 / 3.0, 0.5, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q.name);
    const SurfaceCurvature k = BezierPatch(NetOf(c.q)).CurvatureAt(c.u, c.v);
    ASSERT_TRUE(k.regular);
    ExpectClose(k.maxPrincipal, c.k1, "k1");
    ExpectClose(k.minPrincipal, c.k2, "k2");
    if (c.k1 == 0.0) {
      EXPECT_EQ(k.maxPrincipal, 0.0);
    }
    if (c.k2 == 0.0) {
      EXPECT_EQ(k.minPrincipal, 0.0);
    }
    const double radius = SmallestRadius(k.maxPrincipal, k.minPrincipal);
    const double largest = std::max(std::fabs(c.k1), std::fabs(c.k2));
    if (largest == 0.0) {
      EXPECT_EQ(radius, HUGE_VAL) << "flat: no radius";
    } else {
      ExpectClose(radius, 1.0 / largest, "radius");
    }
  }
  // Away from the apex as well: k1 k2 = K, (k1 + k2) / 2 = H, k1 >= k2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q.name);
    const BezierPatch patch(NetOf(c.q));
    for (double u : {0.0, 0.3, 0.9}) {
      for (double v : {0.1, 0.6, 1.0}) {
        const SurfaceCurvature k = patch.CurvatureAt(u, v);
        Expected e = ClosedForm(c.q, u, v);
        if (c.q.x1 < c.q.x0) e.H = -e.H;
        EXPECT_GE(k.maxPrincipal, k.minPrincipal);
        ExpectClose(k.maxPrincipal * k.minPrincipal, e.K, "k1 k2");
        ExpectClose(0.5 * (k.maxPrincipal + k.minPrincipal), e.H, "(k1 + k2) / 2");
        if (c.q.b == 0.0) {
          EXPECT_EQ(k.gaussian, 0.0) << "a cylinder has K = 0 exactly";
          EXPECT_EQ(c.q.x1 < c.q.x0 ? k.minPrincipal : k.maxPrincipal, 0.0);
        }
      }
    }
  }
}

TEST(CurvatureTest, TiltedPlanesOfFloatsAreFlatExactly) {
  // A plane turned by a random rotation, its points unevenly spaced within
  // it and rounded to float: the rounding moves the points off the plane by
  // up to half an ulp, which the curvature does not show. Sizes from 1e-3
  // to 1e3, and a patch far from the origin.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int nets = 0;
  for (double size : {1e-3, 1.0, 1e3}) {
    for (double offset : {0.0, 100.0}) {
      for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("size " + std::to_string(size) + ", offset " + std::to_string(offset) + ", trial " +
                     std::to_string(trial));
        // An orthonormal pair (e, f) from two random vectors.
        double e[3] = {unit(rng), unit(rng), unit(rng)}, f[3] = {unit(rng), unit(rng), unit(rng)};
        const double le = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        for (double& x : e) x /= le;
        const double d = e[0] * f[0] + e[1] * f[1] + e[2] * f[2];
        for (int a = 0; a < 3; ++a) f[a] -= d * e[a];
        const double lf = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        for (double& x : f) x /= lf;
        std::array<Vector3, 16> net;
        for (int r = 0; r < 4; ++r) {
          for (int c = 0; c < 4; ++c) {
            const double s = size * (r / 3.0 + 0.1 * unit(rng)), t = size * (c / 3.0 + 0.1 * unit(rng));
            const double p[3] = {offset + s * e[0] + t * f[0], offset + s * e[1] + t * f[1], s * e[2] + t * f[2]};
            net[static_cast<std::size_t>(4 * r + c)] =
                Vector3(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
          }
        }
        const BezierPatch patch(net);
        ++nets;
        for (double u : {0.0, 0.25, 0.5, 0.8, 1.0}) {
          for (double v : {0.0, 0.4, 0.7, 1.0}) {
            const SurfaceCurvature k = patch.CurvatureAt(u, v);
            ASSERT_TRUE(k.regular);
            EXPECT_EQ(k.gaussian, 0.0);
            EXPECT_EQ(k.mean, 0.0);
            EXPECT_EQ(k.maxPrincipal, 0.0);
            EXPECT_EQ(k.minPrincipal, 0.0);
          }
        }
      }
    }
  }
  EXPECT_EQ(nets, 120);
}

TEST(CurvatureTest, ApexValuesAndNormal) {
  // y = x^2 + z^2 (normal down) at its apex: K = 4, H = -2, n = (0, -1, 0),
  // and the first form is that of the parameter spans alone.
  const Quadric q{"paraboloid", 1.0, 1.0, -0.5, 1.0, -0.75, 0.75};
  const SurfaceCurvature k = BezierPatch(NetOf(q)).CurvatureAt(1.0 / 3.0, 0.5);
  ASSERT_TRUE(k.regular);
  ExpectClose(k.gaussian, 4.0, "K");
  ExpectClose(k.mean, -2.0, "H");
  EXPECT_NEAR(k.normal[1], -1.0, 1e-12);
  ExpectClose(k.E, 1.5 * 1.5, "E");
  ExpectClose(k.G, 1.5 * 1.5, "G");
  EXPECT_NEAR(k.F, 0.0, 1e-12);
}

TEST(CurvatureTest, PlaneWithUnevenControlPointsIsFlat) {
  // Control points moved about within a tilted plane: a curved
  // parametrisation of a flat surface, so the second derivatives are not
  // zero but lie in the plane.
  // Sixteenths, and a plane whose coefficients are halves and quarters: every
  // coordinate is a float exactly, so the net is flat exactly.
  const int offsets[16][2] = {{0, 0},  {1, 5},   {0, 11},  {3, 16}, {6, 2},   {3, 8},  {8, 10},  {5, 14},
                              {10, 0}, {13, 6},  {10, 8},  {11, 18}, {16, 2}, {14, 6}, {18, 10}, {16, 16}};
  std::array<Vector3, 16> net;
  for (int k = 0; k < 16; ++k) {
    const double s = offsets[k][0] / 16.0, t = offsets[k][1] / 16.0;
    net[static_cast<std::size_t>(k)] = Vector3(static_cast<float>(s + 0.5 * t), static_cast<float>(0.25 * s - t),
                                               static_cast<float>(t - 0.5 * s));
  }
  const BezierPatch patch(net);
  for (double u : {0.0, 0.3, 1.0}) {
    for (double v : {0.0, 0.6, 1.0}) {
      const SurfaceCurvature k = patch.CurvatureAt(u, v);
      ASSERT_TRUE(k.regular);
      EXPECT_EQ(k.gaussian, 0.0);
      EXPECT_EQ(k.mean, 0.0);
    }
  }
}

TEST(CurvatureTest, NoTangentPlaneIsReportedNotComputed) {
  // A collapsed edge (row 0 one point), a net on one line, a net of one
  // point, and a net with an infinite coordinate.
  struct Case {
    std::string name;
    double u, v;
    void (*edit)(std::array<Vector3, 16>&);
  };
  const Case cases[] = {
      {"collapsed edge", 0.0, 0.4,
       [](std::array<Vector3, 16>& n) {
         for (int c = 0; c < 4; ++c) n[static_cast<std::size_t>(c)] = Vector3(0.0f, 0.5f, 0.0f);
       }},
      {"on one line", 0.5, 0.5,
       [](std::array<Vector3, 16>& n) {
         for (int k = 0; k < 16; ++k) n[static_cast<std::size_t>(k)] = Vector3(0.1f * static_cast<float>(k), 0.2f * static_cast<float>(k), 0.0f);
       }},
      {"one point", 0.5, 0.5, [](std::array<Vector3, 16>& n) { n.fill(Vector3(1.0f, 2.0f, 3.0f)); }},
      {"infinite", 0.5, 0.5, [](std::array<Vector3, 16>& n) { n[5].y = INFINITY; }},
      {"not a number", 0.5, 0.5, [](std::array<Vector3, 16>& n) { n[9].x = NAN; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<Vector3, 16> net = NetOf({"paraboloid", 1.0, 1.0, -0.5, 1.0, -0.75, 0.75});
    c.edit(net);
    const SurfaceCurvature k = BezierPatch(net).CurvatureAt(c.u, c.v);
    EXPECT_FALSE(k.regular);
    EXPECT_EQ(k.gaussian, 0.0);
    EXPECT_EQ(k.mean, 0.0);
  }
}

TEST(CurvatureTest, FromNetNeedsSixteenPoints) {
  EXPECT_FALSE(BezierPatch::FromNet(*MakeGrid(3, 4)).has_value());
  const std::unique_ptr<Mesh> net = MakeGrid(4, 4);
  const auto patch = BezierPatch::FromNet(*net);
  ASSERT_TRUE(patch.has_value());
  // The grid's last vertex is the patch's corner (1, 0, 1), up to the grid's
  // running sums.
  const PatchJet jet = patch->Evaluate(1.0, 1.0);
  EXPECT_NEAR(jet.point[0], 1.0, 1e-6);
  EXPECT_NEAR(jet.point[2], 1.0, 1e-6);
}

}  // namespace
