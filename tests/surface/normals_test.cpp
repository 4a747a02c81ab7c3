#include "surface/normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "surface/bezier.h"
#include "tests/support/printers.h"

namespace {

using Long = long double;

struct Dir {
  Long x, y, z;
};

Dir Cross(const Dir& a, const Dir& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Dir Unit(const Dir& a) {
  const Long length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return {a.x / length, a.y / length, a.z / length};
}

Long Distance(const Vector3& n, const Dir& d) {
  return std::sqrt((n.x - d.x) * (n.x - d.x) + (n.y - d.y) * (n.y - d.y) + (n.z - d.z) * (n.z - d.z));
}

// A net over the unit square with a height field on it, unevenly spaced and
// turned about two axes, so that every component of the normal varies and no
// point of the patch is singular.
std::unique_ptr<Mesh> CurvedNet() {
  const float heights[16] = {0.0f, 0.3f, -0.2f, 0.1f, 0.4f, 0.9f, 0.5f, -0.3f,
                             -0.1f, 0.6f, 1.0f, 0.2f, 0.2f, -0.4f, 0.3f, 0.0f};
  const float xs[4] = {0.0f, 0.3f, 0.7f, 1.0f};
  const float zs[4] = {0.0f, 0.4f, 0.6f, 1.0f};
  const double a = 0.6, b = -0.9;  // turns about z, then about x
  auto net = MakeGrid(4, 4);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const double x = xs[r], y = heights[4 * r + c], z = zs[c];
      const double x1 = x * std::cos(a) - y * std::sin(a), y1 = x * std::sin(a) + y * std::cos(a);
      const double y2 = y1 * std::cos(b) - z * std::sin(b), z2 = y1 * std::sin(b) + z * std::cos(b);
      net->GetVertices().SetPoint(4 * r + c, static_cast<float>(x1), static_cast<float>(y2),
                                  static_cast<float>(z2));
    }
  }
  return net;
}

// The patch's exact normal at (u, v), in long double, from the derivatives of
// the Bernstein polynomials themselves.
Dir ReferenceNormal(const Mesh& net, Long u, Long v) {
  auto basis = [](Long t, Long b[4], Long d[4]) {
    const Long s = 1 - t;
    b[0] = s * s * s, b[1] = 3 * s * s * t, b[2] = 3 * s * t * t, b[3] = t * t * t;
    d[0] = -3 * s * s, d[1] = 3 * s * s - 6 * s * t, d[2] = 6 * s * t - 3 * t * t, d[3] = 3 * t * t;
  };
  Long bu[4], du[4], bv[4], dv[4];
  basis(u, bu, du);
  basis(v, bv, dv);
  Dir pu{0, 0, 0}, pv{0, 0, 0};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const Vector3 p = net.GetVertices().GetPoint(4 * r + c);
      const Long wu = du[r] * bv[c], wv = bu[r] * dv[c];
      pu = {pu.x + wu * p.x, pu.y + wu * p.y, pu.z + wu * p.z};
      pv = {pv.x + wv * p.x, pv.y + wv * p.y, pv.z + wv * p.z};
    }
  }
  return Unit(Cross(pu, pv));
}

// The running float sums the surface is sampled at.
std::vector<float> Parameters(int count) {
  std::vector<float> t;
  float value = 0.0f;
  for (int k = 0; k < count; ++k) {
    t.push_back(value);
    value = static_cast<float>(static_cast<double>(value) + 1.0 / (count - 1.0));
  }
  return t;
}

std::vector<Vector3> Normals(const Mesh& net, int countX, int countZ) {
  std::vector<Vector3> normals(static_cast<std::size_t>(countX * countZ));
  EXPECT_TRUE(EvaluateBezierNormals(net, static_cast<float>(countX), static_cast<float>(countZ),
                                    normals));
  return normals;
}

void ExpectUnit(const std::vector<Vector3>& normals) {
  for (std::size_t k = 0; k < normals.size(); ++k) {
    const Vector3 n = normals[k];
    const double length = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
    ASSERT_NEAR(length, 1.0, 1e-6) << "sample " << k << ": " << testing::PrintToString(n);
  }
}

TEST(EvaluateBezierNormals, AgreeWithFiniteDifferencesOfTheEvaluatedSurface) {
  const auto net = CurvedNet();
  for (auto [countX, countZ] : {std::pair{41, 57}, std::pair{101, 101}}) {
    SCOPED_TRACE(std::to_string(countX) + " by " + std::to_string(countZ));
    auto surface = MakeGrid(float(countX), float(countZ));
    EvaluateBezierSurface(*surface, *net, float(countX), float(countZ));
    const std::vector<Vector3> normals = Normals(*net, countX, countZ);
    ExpectUnit(normals);
    auto at = [&](int i, int j) {
      const Vector3 p = surface->GetVertices().GetPoint(i * countZ + j);
      return Dir{p.x, p.y, p.z};
    };
    auto minus = [](Dir a, Dir b) { return Dir{a.x - b.x, a.y - b.y, a.z - b.z}; };
    // Central differences inside, one-sided ones along the border.
    const Long h = 1.0L / (std::min(countX, countZ) - 1);
    Long worst = 0;
    for (int i = 0; i < countX; ++i) {
      for (int j = 0; j < countZ; ++j) {
        const Dir alongU = minus(at(std::min(i + 1, countX - 1), j), at(std::max(i - 1, 0), j));
        const Dir alongV = minus(at(i, std::min(j + 1, countZ - 1)), at(i, std::max(j - 1, 0)));
        const Dir expected = Unit(Cross(alongU, alongV));
        const Long error = Distance(normals[std::size_t(i * countZ + j)], expected);
        const bool border = i == 0 || j == 0 || i == countX - 1 || j == countZ - 1;
        // Central differences err by h^2, one-sided ones by h, times the curvature.
        ASSERT_LT(error, border ? 4 * h : 4 * h * h) << "sample (" << i << ", " << j << ")";
        if (!border) worst = std::max(worst, error);
      }
    }
    EXPECT_GT(worst, h * h / 10);  // the comparison saw curvature, not a plane
  }
}

// The sign convention: on the front of the surface's quads as they are wound.
TEST(EvaluateBezierNormals, PointToTheFrontOfTheSurfaceQuads) {
  const auto curved = CurvedNet();
  auto mirrored = CurvedNet();  // mirroring the net turns its quads' winding over
  for (int k = 0; k < 16; ++k) {
    Vector3 p = mirrored->GetVertices().GetPoint(k);
    p.y = -p.y;
    mirrored->GetVertices().SetPoint(k, p);
  }
  for (const Mesh* net : {curved.get(), mirrored.get()}) {
    SCOPED_TRACE(net == curved.get() ? "curved" : "mirrored");
    const int n = 25;
    auto surface = MakeGrid(n, n);
    EvaluateBezierSurface(*surface, *net, n, n);
    const std::vector<Vector3> normals = Normals(*net, n, n);
    const FaceList& faces = surface->GetFaces();
    for (int f = 0; f < faces.GetCount(); ++f) {
      const Face& face = *faces.GetFace(f);
      Dir corner[4];
      for (int k = 0; k < 4; ++k) {
        const Vector3 p = surface->GetVertices().GetPoint(face.GetIndex(k));
        corner[k] = {p.x, p.y, p.z};
      }
      // The facet normal from the quad's diagonals, in its winding order.
      const Dir d1{corner[2].x - corner[0].x, corner[2].y - corner[0].y, corner[2].z - corner[0].z};
      const Dir d2{corner[3].x - corner[1].x, corner[3].y - corner[1].y, corner[3].z - corner[1].z};
      const Dir facet = Unit(Cross(d1, d2));
      for (int k = 0; k < 4; ++k) {
        const Vector3 m = normals[std::size_t(face.GetIndex(k))];
        ASSERT_GT(m.x * facet.x + m.y * facet.y + m.z * facet.z, 0.9) << "face " << f << " corner " << k;
      }
    }
  }
  // The flat start-up net faces down the y axis, as its grid quads do.
  auto flat = MakeGrid(4, 4);
  for (const Vector3& m : Normals(*flat, 5, 7)) {
    ASSERT_EQ(m, Vector3(0, -1, 0));
  }
}

// Grid order i*countZ + j, the running-sum parameters, and the counts.
TEST(EvaluateBezierNormals, FollowTheSurfaceSamplesAndTheOutputLength) {
  const auto net = CurvedNet();
  struct Case {
    int countX, countZ;
    std::size_t length;  // of the output
  };
  const Case cases[] = {
      {1, 1, 1}, {1, 9, 9}, {9, 1, 9}, {2, 2, 4}, {20, 20, 400}, {37, 11, 407},
      {20, 20, 390},  // ends part way into the last row
      {5, 4, 26},     // longer than the grid: the tail is left alone
      {600, 300, 180000},  // split across threads
  };
  const Vector3 untouched(7, 7, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.countX) + " by " + std::to_string(c.countZ) + " into " +
                 std::to_string(c.length));
    std::vector<Vector3> out(c.length, untouched);
    ASSERT_TRUE(EvaluateBezierNormals(*net, float(c.countX), float(c.countZ), out));
    const std::vector<float> us = Parameters(c.countX), vs = Parameters(c.countZ);
    for (std::size_t k = 0; k < c.length; ++k) {
      const std::size_t i = k / std::size_t(c.countZ), j = k % std::size_t(c.countZ);
      if (i >= std::size_t(c.countX)) {
        ASSERT_EQ(out[k], untouched) << "entry " << k;
        continue;
      }
      ASSERT_LT(Distance(out[k], ReferenceNormal(*net, us[i], vs[j])), 1e-6)
          << "sample (" << i << ", " << j << ")";
    }
  }
}

TEST(EvaluateBezierNormals, RefusesWhatIsNotASampleGrid) {
  const auto net = CurvedNet();
  Mesh small(15, 0);
  for (int k = 0; k < 15; ++k) small.GetVertices().Append(Vector3(float(k), 1, float(k * k)));
  struct Case {
    std::string name;
    const Mesh* control;
    float countX, countZ;
  };
  const Case cases[] = {
      {"zero rows", net.get(), 0, 4},
      {"negative columns", net.get(), 4, -3},
      {"not a number", net.get(), std::nanf(""), 4},
      {"not whole", net.get(), 2.5f, 4},
      {"past 2^24", net.get(), 4, 16777218.0f},
      {"a net of 15 points", &small, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vector3> out(16, Vector3(7, 7, 7));
    EXPECT_FALSE(EvaluateBezierNormals(*c.control, c.countX, c.countZ, out));
    for (const Vector3& n : out) ASSERT_EQ(n, Vector3(7, 7, 7));
  }
}

// Where dP/du x dP/dv vanishes the normal is the limit of its neighbours'
// along the diagonal into the patch; a net without area anywhere gets the
// fixed axis. Every normal stays of unit length.
TEST(EvaluateBezierNormals, DegenerateNetsStillGiveUnitNormals) {
  const auto curved = CurvedNet();
  auto with = [&](const std::function<void(VertexList&)>& change) {
    auto net = CurvedNet();
    change(net->GetVertices());
    return net;
  };
  auto same = [](VertexList& p, std::initializer_list<int> indices) {
    for (int k : indices) p.SetPoint(k, p.GetPoint(*indices.begin()));
  };
  struct Case {
    std::string name;
    std::shared_ptr<Mesh> net;
    bool hasNormals;  // whether the patch has a tangent plane anywhere
  };
  const Case cases[] = {
      {"row 0 collapsed (u = 0)", with([&](VertexList& p) { same(p, {0, 1, 2, 3}); }), true},
      {"column 3 collapsed (v = 1)", with([&](VertexList& p) { same(p, {3, 7, 11, 15}); }), true},
      {"row 0 collapsed to within an ulp", with([&](VertexList& p) {
         for (int k = 1; k < 4; ++k) {
           const Vector3 q = p.GetPoint(0);
           p.SetPoint(k, std::nextafter(q.x, 2.0f), q.y, k == 2 ? std::nextafter(q.z, -2.0f) : q.z);
         }
       }),
       true},
      {"corner with both derivatives zero", with([&](VertexList& p) { same(p, {0, 1, 4}); }), true},
      {"corner with parallel derivatives", with([&](VertexList& p) {
         const Vector3 o = p.GetPoint(0), a = p.GetPoint(1);
         p.SetPoint(4, o.x + 2 * (a.x - o.x), o.y + 2 * (a.y - o.y), o.z + 2 * (a.z - o.z));
       }),
       true},
      {"all points on a line", with([&](VertexList& p) {
         for (int k = 0; k < 16; ++k) p.SetPoint(k, 0.1f * float(k), 0.2f * float(k) - 1, 0.05f * float(k));
       }),
       false},
      {"all points equal", with([&](VertexList& p) {
         for (int k = 0; k < 16; ++k) p.SetPoint(k, 0.5f, -0.25f, 2);
       }),
       false},
  };
  for (const Case& c : cases) {
    for (int n : {20, 33}) {  // the last parameter a few ulps below 1, then exactly 1
      SCOPED_TRACE(c.name + ", " + std::to_string(n) + " by " + std::to_string(n));
      const std::vector<Vector3> normals = Normals(*c.net, n, n);
      ExpectUnit(normals);
      if (!c.hasNormals) continue;
      // Every sample, singular or not, against the exact normal a short step
      // along the diagonal into the patch.
      const std::vector<float> t = Parameters(n);
      const Long step = 1e-5L;
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
          const Long u = t[std::size_t(i)] + (t[std::size_t(i)] < 0.5f ? step : -step);
          const Long v = t[std::size_t(j)] + (t[std::size_t(j)] < 0.5f ? step : -step);
          ASSERT_LT(Distance(normals[std::size_t(i * n + j)], ReferenceNormal(*c.net, u, v)), 1e-3)
              << "sample (" << i << ", " << j << ")";
        }
      }
    }
  }
  for (const Vector3& m : Normals(*cases[6].net, 9, 9)) ASSERT_EQ(m, Vector3(0, -1, 0));
}

}  // namespace
