// The fill rule: triangles that share edges cover every pixel once, whatever
// their windings, and an edge's pixels go to the triangle on its top or left.

#include "raster/triangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Counts = std::map<std::pair<std::int64_t, std::int64_t>, int>;

template <class T = std::int64_t>
void Count(PixelCorner a, PixelCorner b, PixelCorner c, Counts& counts, std::int64_t limit = 1000) {
  bool swapped = false;
  RasterizeTriangle<T>(a, b, c, -limit, -limit, limit, limit, swapped,
                       [&](std::int64_t x, std::int64_t y, T, T, T) { ++counts[{x, y}]; });
}

// Whether (x, y) lies strictly inside the convex polygon (corners clockwise
// on the screen, rows down), and whether on or inside it.
int Inside(const std::vector<PixelCorner>& polygon, std::int64_t x, std::int64_t y) {
  bool strict = true, closed = true;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const PixelCorner p = polygon[k], q = polygon[(k + 1) % polygon.size()];
    const std::int64_t e = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    strict = strict && e > 0;
    closed = closed && e >= 0;
  }
  return strict ? 2 : (closed ? 1 : 0);
}

TEST(TriangleTest, FanAndGridCoverEveryInsidePixelOnce) {
  std::mt19937 rng(11);
  // A fan: a convex polygon of 24 corners round an inner point, as 24
  // triangles alternately wound both ways.
  std::vector<PixelCorner> polygon;
  for (int k = 0; k < 24; ++k) {
    const double angle = 2.0 * M_PI * k / 24.0;  // clockwise on a screen whose rows go down
    polygon.push_back({std::llround(60.0 * std::cos(angle)), std::llround(45.0 * std::sin(angle))});
  }
  Counts fan;
  const PixelCorner centre{3, -2};
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const PixelCorner p = polygon[k], q = polygon[(k + 1) % polygon.size()];
    if (k % 2 == 0) {
      Count(centre, p, q, fan);
    } else {
      Count(q, centre, p, fan);
    }
  }
  // A grid of 12 by 9 cells of 7 by 5 pixels, corners moved by a pixel or two
  // (never enough to fold a cell), each cell as two triangles.
  std::vector<std::vector<PixelCorner>> corners(13, std::vector<PixelCorner>(10));
  std::uniform_int_distribution<int> jitter(-2, 2);
  for (int i = 0; i <= 12; ++i) {
    for (int j = 0; j <= 9; ++j) {
      const bool border = i == 0 || i == 12 || j == 0 || j == 9;
      corners[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = {7 * i + (border ? 0 : jitter(rng)),
                                                                           5 * j + (border ? 0 : jitter(rng))};
    }
  }
  Counts grid;
  for (std::size_t i = 0; i < 12; ++i) {
    for (std::size_t j = 0; j < 9; ++j) {
      Count(corners[i][j], corners[i + 1][j], corners[i + 1][j + 1], grid);
      Count(corners[i][j], corners[i + 1][j + 1], corners[i][j + 1], grid);
    }
  }
  for (const auto& [pixel, n] : fan) {
    EXPECT_EQ(n, 1) << pixel.first << ", " << pixel.second;
  }
  for (const auto& [pixel, n] : grid) {
    EXPECT_EQ(n, 1) << pixel.first << ", " << pixel.second;
  }
  for (std::int64_t y = -50; y <= 50; ++y) {
    for (std::int64_t x = -65; x <= 65; ++x) {
      const int inside = Inside(polygon, x, y);
      if (inside == 2) {
        EXPECT_EQ(fan.count({x, y}), 1u) << "fan gap at " << x << ", " << y;
      } else if (inside == 0) {
        EXPECT_EQ(fan.count({x, y}), 0u) << "fan outside at " << x << ", " << y;
      }
    }
  }
  for (std::int64_t y = 1; y < 45; ++y) {
    for (std::int64_t x = 1; x < 84; ++x) EXPECT_EQ(grid.count({x, y}), 1u) << "grid gap at " << x << ", " << y;
  }
}

TEST(TriangleTest, EdgePixelsGoToTheTopAndLeft) {
  // A square of 4 by 4 pixels split along a diagonal: its top row and left
  // column are in, its bottom row and right column out, each diagonal pixel
  // once.
  Counts counts;
  Count({0, 0}, {4, 0}, {4, 4}, counts);
  Count({0, 0}, {4, 4}, {0, 4}, counts);
  for (std::int64_t y = 0; y <= 4; ++y) {
    for (std::int64_t x = 0; x <= 4; ++x) {
      const bool in = x < 4 && y < 4;
      EXPECT_EQ(counts.count({x, y}), in ? 1u : 0u) << x << ", " << y;
    }
  }
  // No area, no pixels.
  Counts none;
  Count({0, 0}, {3, 3}, {6, 6}, none);
  Count({2, 2}, {2, 2}, {2, 2}, none);
  EXPECT_TRUE(none.empty());
}

TEST(TriangleTest, CornersFarOutsideStayExact) {
  // Corners two billion pixels out (the clamped positions of points next to
  // the camera), whose edge values overflow 64 bits: in 128 bits the window
  // [-20, 20) x [-20, 20), well inside, is covered whole.
  const std::int64_t far = std::int64_t{1} << 31;
  __extension__ using Wide = __int128;
  Counts counts;
  bool swapped = false;
  RasterizeTriangle<Wide>({-far, -far}, {far - 1, 0}, {0, far - 1}, -20, -20, 20, 20, swapped,
                          [&](std::int64_t x, std::int64_t y, Wide, Wide, Wide) { ++counts[{x, y}]; });
  EXPECT_EQ(counts.size(), 40u * 40u);
}

}  // namespace
