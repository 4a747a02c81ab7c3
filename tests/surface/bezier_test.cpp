#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "base/parallel_rows.h"
#include "surface/bezier.h"
#include "tests/support/printers.h"
#include "tests/support/simd_levels.h"
#include "surface/matrix.h"
#include "tests/support/mesh_checks.h"

namespace {

// The evaluation written out one sample at a time, the plainest way: the
// Bernstein rows, then row u * net * column v through Matrix::Multiply. The
// fast evaluation must give its bits.
void Bernstein(float t, float row[4]) {
  const double d = 1.0 - double(t);
  const float s = float(d);
  row[0] = float(d * double(s) * double(s));
  row[1] = float(double(3.0f) * double(s) * double(s) * double(t));
  row[2] = float(double(3.0f) * double(s) * double(t) * double(t));
  row[3] = float(double(t) * double(t) * double(t));
}

void ReferenceEvaluation(Mesh& surface, const Mesh& control, float countX, float countZ) {
  const VertexList& cv = control.GetVertices();
  std::vector<float> x, y, z;
  for (int k = 0; k < cv.GetCount(); ++k) {
    x.push_back(cv.GetPoint(k).x);
    y.push_back(cv.GetPoint(k).y);
    z.push_back(cv.GetPoint(k).z);
  }
  Matrix m;
  float u = 0;
  for (int i = 0; double(i) < countX; ++i) {
    float urow[4];
    Bernstein(u, urow);
    float v = 0;
    for (int j = 0; double(j) < countZ; ++j) {
      float vrow[4];
      Bernstein(v, vrow);
      float c[3];
      const std::vector<float>* arrays[3] = {&x, &y, &z};
      for (int a = 0; a < 3; ++a) {
        float inter[4];
        m.Multiply(urow, 4, 1, arrays[a]->data(), 4, 4, inter);
        m.Multiply(inter, 4, 1, vrow, 1, 4, &c[a]);
      }
      surface.GetVertices().SetPoint(static_cast<int>(double(i) * double(countZ) + double(j)), c[0], c[1], c[2]);
      v = float(double(v) + 1.0 / (double(countZ) - 1.0));
    }
    u = float(double(u) + 1.0 / (double(countX) - 1.0));
  }
}

std::unique_ptr<Mesh> RandomNet(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
  auto net = MakeGrid(4, 4);
  for (int k = 0; k < 16; ++k) {
    Vector3 p(coordinate(rng), coordinate(rng), coordinate(rng));
    if (k == 6) p.y = -0.0f;  // the sums start at +0, which a -0 product must not keep
    net->GetVertices().SetPoint(k, p);
  }
  return net;
}

TEST(EvaluateBezierSurface, MatchesTheOneSampleLoopBitForBit) {
  struct Case {
    float countX, countZ;
    float gridX, gridZ;  // the surface mesh's own size
  };
  const Case cases[] = {
      {1, 1, 1, 1},      {1, 7, 1, 7},       {7, 1, 7, 1},     {2, 2, 2, 2},
      {4, 4, 4, 4},      {20, 20, 20, 20},   {37, 53, 37, 53}, {512, 300, 512, 300},
      {20, 20, 19, 20},  // a surface too small: the last row is dropped
      {20, 20, 10, 21},  // ends part way into a row
      {3, 5, 6, 6},      // a surface larger than the samples
      {2.5f, 3, 3, 3},   // not whole: the plain loop
  };
  ForEachSimdLevel([&] {
    for (unsigned seed : {1u, 2u, 3u}) {
      auto net = RandomNet(seed);
      for (const Case& c : cases) {
        SCOPED_TRACE("net " + std::to_string(seed) + ", " + std::to_string(c.countX) + " by " +
                     std::to_string(c.countZ) + " into " + std::to_string(c.gridX) + " by " +
                     std::to_string(c.gridZ));
        auto fast = MakeGrid(c.gridX, c.gridZ);
        auto reference = MakeGrid(c.gridX, c.gridZ);
        EvaluateBezierSurface(*fast, *net, c.countX, c.countZ);
        ReferenceEvaluation(*reference, *net, c.countX, c.countZ);
        ExpectSameBits(*fast, *reference);
      }
    }
  });
}

// An independent check of the bits above: the patch in its Bernstein form,
// sum B_r(u) B_c(v) P_rc, in long double at the samples' own parameters
// (the running float sums). Each stored float may differ from it only by
// the roundings of the float Bernstein values and of the stored result: a
// few units in the last place of the largest control coordinate.
TEST(EvaluateBezierSurface, AgreesWithTheBernsteinFormInLongDouble) {
  auto bernstein = [](long double t, int k) {
    const long double s = 1.0L - t;
    const long double terms[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
    return terms[k];
  };
  for (unsigned seed : {11u, 12u, 13u, 14u}) {
    auto net = RandomNet(seed);
    const VertexList& cv = net->GetVertices();
    float largest = 0;
    for (const Vector3& p : cv.Points()) largest = std::max({largest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    const long double tolerance = 8.0L * std::ldexp(1.0L, -24) * largest;
    for (int n : {2, 7, 33, 300}) {
      SCOPED_TRACE("net " + std::to_string(seed) + " at " + std::to_string(n));
      auto surface = MakeGrid(float(n), float(n));
      EvaluateBezierSurface(*surface, *net, float(n), float(n));
      const double step = 1.0 / (n - 1.0);
      float u = 0;
      for (int i = 0; i < n; ++i, u = float(double(u) + step)) {
        float v = 0;
        for (int j = 0; j < n; ++j, v = float(double(v) + step)) {
          long double exact[3] = {0, 0, 0};
          for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
              const long double w = bernstein(u, r) * bernstein(v, c);
              const Vector3 p = cv.GetPoint(4 * r + c);
              exact[0] += w * p.x;
              exact[1] += w * p.y;
              exact[2] += w * p.z;
            }
          }
          const Vector3 got = surface->GetVertices().GetPoint(i * n + j);
          ASSERT_LE(std::fabs(got.x - exact[0]), tolerance) << "at (" << i << ", " << j << ")";
          ASSERT_LE(std::fabs(got.y - exact[1]), tolerance) << "at (" << i << ", " << j << ")";
          ASSERT_LE(std::fabs(got.z - exact[2]), tolerance) << "at (" << i << ", " << j << ")";
        }
      }
    }
  }
}

TEST(EvaluateBezierSurface, WithoutThreadsTheSameBits) {
  // A grid large enough for several threads, evaluated by the calling thread
  // alone when none can be started.
  auto net = RandomNet(4);
  auto threaded = MakeGrid(700, 500);
  auto alone = MakeGrid(700, 500);
  EvaluateBezierSurface(*threaded, *net, 700, 500);
  {
    const ScopedThreadRefusal oneThread;
    EvaluateBezierSurface(*alone, *net, 700, 500);
  }
  ExpectSameBits(*threaded, *alone);
}

// The evaluation for a surface that is drawn next: the same bits, and the
// sum of the vertices noted on the way exactly as Mesh::Centroid sums them,
// on many threads or on one; none noted when the samples do not cover every
// vertex; and forgotten once the list is written to.
TEST(EvaluateBezierSurfaceAndSum, NotesTheSumTheCentroidWouldTake) {
  struct Case {
    std::string name;
    float countX, countZ, gridX, gridZ;
    bool threads;
    bool noted;
  };
  const Case cases[] = {
      {"small", 20, 20, 20, 20, true, true},
      {"on several threads", 700, 500, 700, 500, true, true},
      {"on the calling thread alone", 700, 500, 700, 500, false, true},
      {"a surface larger than the samples", 30, 30, 31, 30, true, false},
      {"ends part way into a row", 20, 20, 10, 21, true, false},
  };
  auto net = RandomNet(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto summed = MakeGrid(c.gridX, c.gridZ);
    auto plain = MakeGrid(c.gridX, c.gridZ);
    {
      std::optional<ScopedThreadRefusal> alone;
      if (!c.threads) alone.emplace();
      EvaluateBezierSurfaceAndSum(*summed, *net, c.countX, c.countZ);
    }
    EvaluateBezierSurface(*plain, *net, c.countX, c.countZ);
    ExpectSameBits(*summed, *plain);
    const VertexList& vertices = std::as_const(*summed).GetVertices();
    ASSERT_EQ(vertices.KnownSum() != nullptr, c.noted);
    using Bits = std::array<std::uint32_t, 3>;
    EXPECT_EQ(std::bit_cast<Bits>(summed->Centroid()), std::bit_cast<Bits>(plain->Centroid()));
  }

  auto surface = MakeGrid(40, 40);
  EvaluateBezierSurfaceAndSum(*surface, *net, 40, 40);
  surface->GetVertices().SetPoint(0, 100.0f, 0.0f, 0.0f);
  EXPECT_EQ(std::as_const(*surface).GetVertices().KnownSum(), nullptr) << "a point set";
  auto copy = MakeGrid(40, 40);
  for (int k = 0; k < 1600; ++k) copy->GetVertices().SetPoint(k, surface->GetVertices().GetPoint(k));
  EXPECT_EQ(surface->Centroid(), copy->Centroid());
  EvaluateBezierSurfaceAndSum(*surface, *net, 40, 40);
  surface->GetVertices().Points();
  EXPECT_EQ(std::as_const(*surface).GetVertices().KnownSum(), nullptr) << "the entries asked for to write";
}

TEST(EvaluateBezierSurface, CornersFollowTheCornerControlPoints) {
  auto net = RandomNet(7);
  const VertexList& cv = net->GetVertices();
  for (int n : {2, 4, 20, 101}) {
    SCOPED_TRACE(n);
    const auto count = static_cast<float>(n);
    auto surface = MakeGrid(count, count);
    EvaluateBezierSurface(*surface, *net, count, count);
    const VertexList& sv = surface->GetVertices();
    EXPECT_EQ(sv.GetPoint(0), cv.GetPoint(0)) << "u = v = 0 is exact";
    const std::pair<int, int> corners[] = {{n - 1, 3}, {(n - 1) * n, 12}, {n * n - 1, 15}};
    for (auto [vertex, point] : corners) {
      const Vector3 p = sv.GetPoint(vertex);
      const Vector3 q = cv.GetPoint(point);
      EXPECT_NEAR(p.x, q.x, 1e-4) << "vertex " << vertex;
      EXPECT_NEAR(p.y, q.y, 1e-4) << "vertex " << vertex;
      EXPECT_NEAR(p.z, q.z, 1e-4) << "vertex " << vertex;
    }
  }
}

TEST(EvaluateBezierSurface, EvenlySpacedFlatNetReproducesItsPlane) {
  auto net = MakeGrid(4, 4);
  net->Normalize();
  auto surface = MakeGrid(20, 20);
  EvaluateBezierSurface(*surface, *net, 20, 20);
  auto flat = MakeGrid(20, 20);
  for (int k = 0; k < 400; ++k) {
    const Vector3 p = surface->GetVertices().GetPoint(k);
    const Vector3 q = flat->GetVertices().GetPoint(k);
    EXPECT_NEAR(p.x, q.x, 1e-6) << "vertex " << k;
    EXPECT_EQ(p.y, 0.0f) << "vertex " << k;
    EXPECT_NEAR(p.z, q.z, 1e-6) << "vertex " << k;
  }
}

TEST(EvaluateBezierSurface, RaisingPointFiveLiftsTheSurfaceByItsBasisWeight) {
  auto net = MakeGrid(4, 4);
  const float h = 0.5f;
  Vector3 p5 = net->GetVertices().GetPoint(5);
  p5.y += h;
  net->GetVertices().SetPoint(5, p5);
  auto surface = MakeGrid(4, 4);
  EvaluateBezierSurface(*surface, *net, 4, 4);
  const VertexList& sv = surface->GetVertices();
  EXPECT_NEAR(sv.GetPoint(1 * 4 + 1).y, 16.0 / 81.0 * h, 1e-6);
  for (int corner : {0, 3, 12, 15}) EXPECT_EQ(sv.GetPoint(corner).y, 0.0f) << corner;
  // Everywhere else the rise is h * 9u(1-u)^2 * 9v(1-v)^2 / 9.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const double u = i / 3.0, v = j / 3.0;
      const double weight = 3 * u * (1 - u) * (1 - u) * 3 * v * (1 - v) * (1 - v);
      EXPECT_NEAR(sv.GetPoint(i * 4 + j).y, h * weight, 1e-6) << i << ", " << j;
    }
  }
}

TEST(EvaluateBezierSurface, SingleRowOrColumnIsABoundaryCurve) {
  auto net = RandomNet(11);
  const VertexList& cv = net->GetVertices();
  auto row = MakeGrid(1, 5);
  EvaluateBezierSurface(*row, *net, 1, 5);
  auto column = MakeGrid(5, 1);
  EvaluateBezierSurface(*column, *net, 5, 1);
  // At v = 1/2 (the middle of five samples) the curve is (P0 + 3P1 + 3P2 + P3)/8.
  auto middle = [&](int a, int b, int c, int d) {
    const Vector3 p = cv.GetPoint(a), q = cv.GetPoint(b), r = cv.GetPoint(c), s = cv.GetPoint(d);
    return Vector3((p.x + 3 * q.x + 3 * r.x + s.x) / 8, (p.y + 3 * q.y + 3 * r.y + s.y) / 8,
                   (p.z + 3 * q.z + 3 * r.z + s.z) / 8);
  };
  for (auto [mesh, expected] : {std::pair{row.get(), middle(0, 1, 2, 3)},
                                std::pair{column.get(), middle(0, 4, 8, 12)}}) {
    const Vector3 p = mesh->GetVertices().GetPoint(2);
    EXPECT_NEAR(p.x, expected.x, 1e-5);
    EXPECT_NEAR(p.y, expected.y, 1e-5);
    EXPECT_NEAR(p.z, expected.z, 1e-5);
    EXPECT_EQ(mesh->GetVertices().GetPoint(0), cv.GetPoint(0));
  }
}

TEST(EvaluateBezierSurface, WritesNothingWithoutSamplesOrWithoutANet) {
  auto net = RandomNet(5);
  Mesh small(15, 0);
  for (int k = 0; k < 15; ++k) small.GetVertices().Append(Vector3(1, 1, 1));
  struct Case {
    std::string name;
    const Mesh* control;
    float countX, countZ;
  };
  const Case cases[] = {
      {"zero rows", net.get(), 0, 4},
      {"negative columns", net.get(), 4, -3},
      {"not a number", net.get(), std::nanf(""), 4},
      {"a net of 15 points", &small, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto surface = MakeGrid(4, 4);
    auto untouched = MakeGrid(4, 4);
    EvaluateBezierSurface(*surface, *c.control, c.countX, c.countZ);
    ExpectSameBits(*surface, *untouched);
  }
}

}  // namespace
