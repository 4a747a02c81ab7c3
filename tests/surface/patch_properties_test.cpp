// The patch's area, fairness and box against a reference written here: the
// patch evaluated from its Bernstein form in long double, integrated by a
// composite Gauss-Legendre rule of high order, and searched by dense
// sampling refined by Newton's method. Nothing of it calls the program's
// evaluator.

#include "surface/patch_properties.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Net = std::array<Vector3, kNetPoints>;
using Real = long double;
using V3 = std::array<Real, 3>;

// The reference patch: the point and derivatives up to the second at (u, v)
// from the Bernstein polynomials and their derivatives.
struct Jet {
  V3 p{}, u{}, v{}, uu{}, uv{}, vv{};
};

void Bernstein3(Real t, Real b[3][4]) {  // values, first and second derivatives
  const Real s = 1 - t;
  const Real value[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
  const Real first[4] = {-3 * s * s, 3 * s * s - 6 * s * t, 6 * s * t - 3 * t * t, 3 * t * t};
  const Real second[4] = {6 * s, -12 * s + 6 * t, 6 * s - 12 * t, 6 * t};
  for (int i = 0; i < 4; ++i) b[0][i] = value[i], b[1][i] = first[i], b[2][i] = second[i];
}

Jet Reference(const Net& net, Real u, Real v) {
  Real bu[3][4], bv[3][4];
  Bernstein3(u, bu);
  Bernstein3(v, bv);
  Jet j;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const Vector3& q = net[static_cast<std::size_t>(4 * r + c)];
      const Real x[3] = {q.x, q.y, q.z};
      for (std::size_t k = 0; k < 3; ++k) {
        j.p[k] += bu[0][r] * bv[0][c] * x[k];
        j.u[k] += bu[1][r] * bv[0][c] * x[k];
        j.v[k] += bu[0][r] * bv[1][c] * x[k];
        j.uu[k] += bu[2][r] * bv[0][c] * x[k];
        j.uv[k] += bu[1][r] * bv[1][c] * x[k];
        j.vv[k] += bu[0][r] * bv[2][c] * x[k];
      }
    }
  }
  return j;
}

Real Dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 Cross(const V3& a, const V3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Real AreaElement(const Net& net, Real u, Real v) {
  const Jet j = Reference(net, u, v);
  const V3 w = Cross(j.u, j.v);
  return std::sqrt(Dot(w, w));
}

// (k1^2 + k2^2) |Su x Sv| from the fundamental forms.
Real FairnessElement(const Net& net, Real u, Real v) {
  const Jet j = Reference(net, u, v);
  const V3 w = Cross(j.u, j.v);
  const Real W2 = Dot(w, w), W = std::sqrt(W2);
  if (W == 0) return 0;
  const V3 n = {w[0] / W, w[1] / W, w[2] / W};
  const Real E = Dot(j.u, j.u), F = Dot(j.u, j.v), G = Dot(j.v, j.v);
  const Real L = Dot(j.uu, n), M = Dot(j.uv, n), N = Dot(j.vv, n);
  const Real K = (L * N - M * M) / W2, H = (E * N - 2 * F * M + G * L) / (2 * W2);
  return (4 * H * H - 2 * K) * W;
}

// The Gauss-Legendre rule of 32 nodes on [0, 1], by Golub-Welsch-free
// bisection-and-Newton on P_32 in long double.
struct Rule {
  std::vector<Real> x, w;
};
Rule Legendre(int n) {
  Rule r;
  for (int i = 1; i <= n; ++i) {
    Real t = std::cos(3.14159265358979323846264338327950288L * (i - 0.25L) / (n + 0.5L)), d = 0;
    for (int it = 0; it < 200; ++it) {
      Real a = 1, b = t;
      for (int k = 2; k <= n; ++k) {
        const Real c = ((2 * k - 1) * t * b - (k - 1) * a) / k;
        a = b;
        b = c;
      }
      d = n * (a - t * b) / (1 - t * t);
      const Real step = b / d;
      t -= step;
      if (std::fabs(step) < 1e-21L) break;
    }
    r.x.push_back((1 + t) / 2);
    r.w.push_back(1 / ((1 - t * t) * d * d));
  }
  return r;
}

// The integral over the unit square on `cells` by `cells` squares of the
// 32-node tensor rule.
Real Integrate(const std::function<Real(Real, Real)>& f, int cells) {
  static const Rule rule = Legendre(32);
  Real sum = 0;
  const Real h = Real(1) / cells;
  for (int a = 0; a < cells; ++a) {
    for (int b = 0; b < cells; ++b) {
      for (std::size_t i = 0; i < rule.x.size(); ++i) {
        for (std::size_t j = 0; j < rule.x.size(); ++j) {
          sum += rule.w[i] * rule.w[j] * f((a + rule.x[i]) * h, (b + rule.x[j]) * h);
        }
      }
    }
  }
  return sum * h * h;
}

// Nets ------------------------------------------------------------------

// -1, -1/3, 1/3, 1 as floats.
float Even(int i) { return -1.0f + 2.0f * static_cast<float>(i) / 3.0f; }

// x and z (or the first two coordinates) evenly spaced over [-1, 1] with
// y = height(r, c).
Net Graph(const std::function<float(int, int)>& height) {
  Net net;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      net[static_cast<std::size_t>(4 * r + c)] = Vector3(Even(r), height(r, c), Even(c));
    }
  }
  return net;
}

// y = x^2 + z^2 over [-1, 1]^2 (x^2 in the cubic basis: 1, -1/3, -1/3, 1).
Net Paraboloid() {
  constexpr float e[4] = {1.0f, -1.0f / 3.0f, -1.0f / 3.0f, 1.0f};
  return Graph([&](int r, int c) { return e[r] + e[c]; });
}

// y = x z: the products of the evenly spaced coordinates.
Net Saddle() {
  return Graph([](int r, int c) { return Even(r) * Even(c); });
}

// A plane y = 0 with its points unevenly spaced, so that the parametrisation
// is not linear.
Net Plane() {
  Net net = Graph([](int, int) { return 0.0f; });
  net[5].x += 0.2f;
  net[6].z -= 0.15f;
  net[10].x -= 0.1f;
  return net;
}

// A grid with every point moved at random by up to `amount` each way.
Net Random(unsigned seed, float amount) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-amount, amount);
  Net net = Graph([&](int, int) { return d(rng); });
  for (Vector3& p : net) {
    p.x += d(rng) / 2.0f;
    p.z += d(rng) / 2.0f;
  }
  return net;
}

// The paraboloid with row 0 collapsed to one point: a cone-like tip.
Net Collapsed() {
  Net net = Paraboloid();
  for (int c = 0; c < 4; ++c) net[static_cast<std::size_t>(c)] = Vector3(-1.0f, 0.5f, 0.0f);
  return net;
}

// A flat square with row 0 collapsed to a point above it: a fan of straight
// lines whose tangent plane at the tip is the limit of the fan's, where the
// curvature stays bounded.
Net LinedFan() {
  Net net = Graph([](int, int) { return 0.0f; });
  for (int c = 0; c < 4; ++c) net[static_cast<std::size_t>(c)] = Vector3(-1.0f, 0.5f, 0.0f);
  return net;
}

// A flat fan: the plane with row 0 collapsed.
Net FlatCollapsed() {
  Net net = Plane();
  for (int c = 0; c < 4; ++c) net[static_cast<std::size_t>(c)] = Vector3(-1.0f, 0.0f, 0.0f);
  return net;
}

struct NamedNet {
  std::string name;
  Net net;
};

std::vector<NamedNet> RegularNets() {
  return {{"plane", Plane()},
          {"paraboloid", Paraboloid()},
          {"saddle", Saddle()},
          {"random 1", Random(1, 0.4f)},
          {"random 2", Random(2, 0.4f)},
          {"random 3, large and far from the origin", [] {
             Net n = Random(3, 0.5f);
             for (Vector3& p : n) p = Vector3(p.x * 300.0f + 1000.0f, p.y * 300.0f, p.z * 300.0f - 500.0f);
             return n;
           }()}};
}

}  // namespace

TEST(PatchPropertiesTest, AreaAndFairnessMatchAHighOrderQuadrature) {
  for (const NamedNet& c : RegularNets()) {
    SCOPED_TRACE(c.name);
    const PatchProperties got = ComputePatchProperties(c.net);
    const Real area = Integrate([&](Real u, Real v) { return AreaElement(c.net, u, v); }, 8);
    const Real fairness = Integrate([&](Real u, Real v) { return FairnessElement(c.net, u, v); }, 8);
    EXPECT_NEAR(got.area, static_cast<double>(area), 1e-12 * static_cast<double>(area));
    ASSERT_TRUE(got.fairnessFinite);
    EXPECT_NEAR(got.fairness, static_cast<double>(fairness), 1e-9 * static_cast<double>(fairness) + 1e-20);
  }
}

TEST(PatchPropertiesTest, AFlatPatchHasNoFairness) {
  EXPECT_EQ(ComputePatchProperties(Plane()).fairness, 0.0) << "a plane of y = 0 bends nowhere, exactly";
  // Tilted to x + y + z = 0, with coordinates in sixteenths so that every
  // float point lies exactly on it: its curvature is rounding only.
  Net tilted;
  const int jitter[16] = {0, 1, -1, 2, 1, 0, 3, -2, 0, -1, 2, 1, -3, 0, 1, 2};
  for (int k = 0; k < 16; ++k) {
    const float x = static_cast<float>(k / 4 * 4 + jitter[k]) / 16.0f, z = static_cast<float>(k % 4 * 4 - jitter[15 - k]) / 16.0f;
    tilted[static_cast<std::size_t>(k)] = Vector3(x, -x - z, z);
  }
  const PatchProperties got = ComputePatchProperties(tilted);
  ASSERT_TRUE(got.fairnessFinite);
  EXPECT_LE(got.fairness, 1e-20);
}

TEST(PatchPropertiesTest, ACollapsedEdge) {
  for (const NamedNet& c : {NamedNet{"bent tip", Collapsed()}, NamedNet{"flat fan", FlatCollapsed()},
                            NamedNet{"fan of lines", LinedFan()}}) {
    SCOPED_TRACE(c.name);
    const PatchProperties got = ComputePatchProperties(c.net);
    const Real area = Integrate([&](Real u, Real v) { return AreaElement(c.net, u, v); }, 16);
    EXPECT_NEAR(got.area, static_cast<double>(area), 1e-12 * static_cast<double>(area));
    if (c.name == "bent tip") {
      EXPECT_FALSE(got.fairnessFinite);
      EXPECT_EQ(got.fairness, INFINITY);
    } else if (c.name == "flat fan") {
      ASSERT_TRUE(got.fairnessFinite);
      EXPECT_LE(got.fairness, 1e-20);
    } else {
      ASSERT_TRUE(got.fairnessFinite);
      const Real fairness = Integrate([&](Real u, Real v) { return FairnessElement(c.net, u, v); }, 16);
      EXPECT_NEAR(got.fairness, static_cast<double>(fairness), 1e-9 * static_cast<double>(fairness));
    }
  }
}

TEST(PatchPropertiesTest, TheAreaScalesAsTheSquareAndTheFairnessNotAtAll) {
  const Net net = Random(7, 0.4f);
  Net twice = net;
  for (Vector3& p : twice) p = Vector3(p.x * 2.0f, p.y * 2.0f, p.z * 2.0f);
  const PatchProperties a = ComputePatchProperties(net), b = ComputePatchProperties(twice);
  EXPECT_NEAR(b.area, 4.0 * a.area, 4e-12 * a.area);
  EXPECT_NEAR(b.fairness, a.fairness, 2e-9 * a.fairness);
}

// The box of the surface against the extremes of a dense sampling refined by
// Newton's method: it holds every sample and is within rounding of them.
TEST(PatchPropertiesTest, TheBoxIsTheSurfacesOwn) {
  std::vector<NamedNet> nets = RegularNets();
  nets.push_back({"collapsed", Collapsed()});
  // An edge that bulges past its corners, and a bump inside.
  Net bulge = Graph([](int r, int c) { return (r == 0 && (c == 1 || c == 2)) ? 2.0f : (r == 2 && c == 1) ? -1.5f : 0.0f; });
  nets.push_back({"bulging edge and a dip", bulge});
  for (int seed = 10; seed < 16; ++seed) nets.push_back({"random " + std::to_string(seed), Random(static_cast<unsigned>(seed), 1.0f)});

  constexpr int kSamples = 200;
  for (const NamedNet& c : nets) {
    SCOPED_TRACE(c.name);
    const PatchBounds box = ComputePatchProperties(c.net).bounds;
    std::vector<V3> samples;
    for (int i = 0; i <= kSamples; ++i) {
      for (int j = 0; j <= kSamples; ++j) samples.push_back(Reference(c.net, Real(i) / kSamples, Real(j) / kSamples).p);
    }
    for (std::size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE("coordinate " + std::to_string(k));
      Real scale = 0;
      for (const Vector3& p : c.net) scale = std::max(scale, std::fabs(Real(k == 0 ? p.x : k == 1 ? p.y : p.z)));
      const double slack = static_cast<double>(16 * DBL_EPSILON * scale);
      for (int sign : {1, -1}) {
        // The best sample, then Newton on the gradient (or on the one
        // derivative along an edge) from it.
        Real best = -INFINITY, bu = 0, bv = 0;
        for (std::size_t s = 0; s < samples.size(); ++s) {
          const Real f = sign * samples[s][k];
          if (f > best) best = f, bu = Real(s / (kSamples + 1)) / kSamples, bv = Real(s % (kSamples + 1)) / kSamples;
        }
        Real u = bu, v = bv;
        const bool onU = bu == 0 || bu == 1, onV = bv == 0 || bv == 1;
        for (int it = 0; it < 50 && !(onU && onV); ++it) {
          const Jet j = Reference(c.net, u, v);
          if (onU) {
            v -= j.v[k] / j.vv[k];
          } else if (onV) {
            u -= j.u[k] / j.uu[k];
          } else {
            const Real det = j.uu[k] * j.vv[k] - j.uv[k] * j.uv[k];
            u -= (j.vv[k] * j.u[k] - j.uv[k] * j.v[k]) / det;
            v -= (j.uu[k] * j.v[k] - j.uv[k] * j.u[k]) / det;
          }
        }
        if (u >= 0 && u <= 1 && v >= 0 && v <= 1) best = std::max(best, sign * Reference(c.net, u, v).p[k]);
        const double side = sign * (sign > 0 ? box.max[k] : box.min[k]);
        EXPECT_GE(side, static_cast<double>(best) - slack) << "a sample lies outside, sign " << sign;
        EXPECT_LE(side, static_cast<double>(best) + slack) << "the side is not the extreme, sign " << sign;
      }
    }
  }
}

TEST(PatchPropertiesTest, TheBoxOfTheSurfaceIsNotTheNets) {
  // The paraboloid's points dip to y = -2/3, its surface only to 0.
  const PatchBounds box = ComputePatchProperties(Paraboloid()).bounds;
  EXPECT_NEAR(box.min[1], 0.0, 1e-7) << "-1/3 as a float dips a little below 0";
  EXPECT_EQ(box.max[1], 2.0);
  EXPECT_EQ(box.min[0], -1.0);
  EXPECT_EQ(box.max[2], 1.0);
}
