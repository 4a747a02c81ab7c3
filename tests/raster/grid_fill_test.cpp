// The depth buffer: the nearer of overlapping surfaces wins, ties go to the
// earlier triangle, corners behind the camera leave their triangles out, and
// the buffer is the same however many threads and whichever vector unit.

#include "raster/grid_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/parallel_rows.h"
#include "raster/triangle.h"
#include "tests/support/simd_levels.h"

namespace {

// A flat n by n grid on the screen from (x0, y0), `step` pixels apart, every
// vertex at depth w; parameters i/(n-1), j/(n-1).
struct FlatGrid {
  std::vector<Vector3> screen;
  std::vector<float> us, vs;
  std::size_t n;
  FlatGrid(std::size_t count, float x0, float y0, float step, float w) : n(count) {
    for (std::size_t i = 0; i < n; ++i) {
      us.push_back(static_cast<float>(i) / static_cast<float>(n - 1));
      vs.push_back(static_cast<float>(i) / static_cast<float>(n - 1));
      for (std::size_t j = 0; j < n; ++j) {
        screen.emplace_back(x0 + step * static_cast<float>(j), y0 + step * static_cast<float>(i), w);
      }
    }
  }
  GridScreen Grid() const { return {screen, n, n, us, vs, 1.0}; }
};

int Covered(const SurfaceFragments& f) {
  int n = 0;
  for (int y = 0; y < f.Area().height; ++y) {
    for (int x = 0; x < f.Area().width; ++x) n += f.Row(y)[x].side != Side::kNone;
  }
  return n;
}

TEST(GridFillTest, TheNearerWinsAndTiesGoToTheFirst) {
  const FlatGrid near(11, 10, 10, 5, 2.0f), far(11, 30, 30, 5, 3.0f), level(11, 30, 30, 5, 2.0f);
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near first" : "far first");
    SurfaceFragments f;
    f.Reset({0, 0, 100, 100});
    ASSERT_TRUE(FillGrid(nearFirst ? near.Grid() : far.Grid(), f));
    ASSERT_TRUE(FillGrid(nearFirst ? far.Grid() : near.Grid(), f));
    // (40, 40) is covered by both: the near grid's u there is 30/50.
    const Fragment* both = f.At(40, 40);
    EXPECT_FLOAT_EQ(both->inverseDepth, 0.5f);
    EXPECT_NEAR(both->u, 0.6, 1e-6);
    EXPECT_EQ(f.At(70, 70)->inverseDepth, 1.0f / 3.0f) << "only the far grid";
  }
  // Equally near: the earlier fill keeps the pixel.
  SurfaceFragments f;
  f.Reset({0, 0, 100, 100});
  FillGrid(near.Grid(), f);
  FillGrid(level.Grid(), f);
  EXPECT_NEAR(f.At(40, 40)->u, 0.6, 1e-6);
  EXPECT_NEAR(f.At(45, 45)->u, 0.7, 1e-6);
  EXPECT_NEAR(f.At(65, 65)->u, 0.7, 1e-6) << "the second grid's own pixels";
}

TEST(GridFillTest, CornersAtOrBehindTheCameraLeaveTheirTrianglesOut) {
  // One quad, 20 pixels a side: corners A (0, 0), B (0, 20), C (20, 20),
  // D (20, 0) as the grid orders them; its triangles are ABC and ACD.
  struct Case {
    std::string name;
    std::size_t vertex;  // A 0, D 1, B 2, C 3
    float w;
    int covered;  // pixels
  };
  bool swapped = false;
  int acd = 0;
  RasterizeTriangle<std::int64_t>({0, 0}, {20, 20}, {20, 0}, 0, 0, 40, 40, swapped,
                                  [&](std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t) { ++acd; });
  const Case cases[] = {
      {"A at the camera", 0, 0.0f, 0},
      {"C behind it", 3, -1.0f, 0},
      {"B not a number", 2, NAN, acd},
      {"all in front", 2, 1.0f, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatGrid g(2, 0, 0, 20, 1.0f);
    g.screen[c.vertex].z = c.w;
    SurfaceFragments f;
    f.Reset({0, 0, 40, 40});
    ASSERT_TRUE(FillGrid(g.Grid(), f));
    EXPECT_EQ(Covered(f), c.covered);
  }
  // Counts that do not match the spans fill nothing.
  const FlatGrid ok(3, 0, 0, 10, 1.0f);
  GridScreen bad = ok.Grid();
  bad.rows = 2;
  SurfaceFragments f;
  f.Reset({0, 0, 30, 30});
  EXPECT_FALSE(FillGrid(bad, f));
  EXPECT_EQ(Covered(f), 0);
}

TEST(GridFillTest, SameFragmentsOnAnyThreadsAndVectorUnit) {
  // A dense, folded grid: a wave over the screen whose depth varies, so that
  // overlaps and ties are many.
  const std::size_t n = 700;
  std::vector<Vector3> screen;
  std::vector<float> t;
  for (std::size_t i = 0; i < n; ++i) t.push_back(static_cast<float>(i) / static_cast<float>(n - 1));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      const double a = t[i] * 6.0, b = t[j] * 6.0;
      screen.emplace_back(std::floor(300.0 * t[j] + 40.0 * std::sin(a + b)), std::floor(250.0 * t[i] + 60.0 * std::sin(2 * b)),
                          static_cast<float>(2.0 + std::cos(a) * std::sin(b)));
    }
  }
  const GridScreen g{screen, n, n, t, t, 1.0};
  SurfaceFragments reference;
  reference.Reset({0, 0, 400, 300});
  {
    const ScopedThreadRefusal oneThread;
    const ScopedSimdLevel baseline(SimdLevel::kBaseline);
    FillGrid(g, reference);
  }
  ASSERT_GT(Covered(reference), 40000);
  ForEachSimdLevel([&] {
    SurfaceFragments f;
    f.Reset({0, 0, 400, 300});
    FillGrid(g, f);
    EXPECT_EQ(std::memcmp(f.Row(0), reference.Row(0), sizeof(Fragment) * 400 * 300), 0);
  });
}

}  // namespace
