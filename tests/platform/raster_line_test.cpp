/*
 * Checks which pixels RasterizeLine plots and in what order, with Line collecting them as they
 * come. One test uses short lines with known pixels, the other ends far outside the area.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/raster_line.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;

Pixels Line(CPoint from, CPoint to, int width = 100, int height = 100) {
  Pixels out;
  RasterizeLine(from, to, width, height, [&](int x, int y) { out.emplace_back(x, y); });
  return out;
}

TEST(RasterizeLine, LeavesOutTheEndPixel) {
  struct Case {
    std::string name;
    CPoint from, to;
    Pixels expected;
  };
  // In "shallow" y is x / 3 rounded to nearest: 0.67 at x = 2 gives 1, and 1.67 at x = 5 gives 2.
  // "left" expects its pixels from the start point on, as order counts here.
  const Case cases[] = {
      {"no length", {5, 5}, {5, 5}, {}},
      {"one pixel along", {5, 5}, {6, 5}, {{5, 5}}},
      {"right", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {"left", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {"down", {1, 1}, {1, 4}, {{1, 1}, {1, 2}, {1, 3}}},
      {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {"shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {"partly outside", {-2, 0}, {2, 0}, {{0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Line(c.from, c.to), c.expected);
  }
}

TEST(RasterizeLine, ClipsFarEndsWithoutWalkingThem) {
  // Ends at the edge of the 32-bit range: only the pixels inside are visited.
  const Pixels across = Line({-2147483520, 50}, {2147483520, 50});
  // The ends are 4294967040 apart, more than an int holds. The ASSERT also keeps front() and
  // back() off an empty list.
  ASSERT_EQ(across.size(), 100u);
  EXPECT_EQ(across.front(), std::make_pair(0, 50));
  EXPECT_EQ(across.back(), std::make_pair(99, 50));
  EXPECT_TRUE(Line({-2147483520, -2147483520}, {-1000, -5}).empty()) << "misses the area";
  const Pixels steep = Line({50, 10}, {51, 2147483520});
  EXPECT_EQ(steep.front(), std::make_pair(50, 10));
  // Rows 10 to 99 are inside the area, which makes 90 pixels.
  EXPECT_EQ(steep.size(), 90u);
}

}  // namespace
