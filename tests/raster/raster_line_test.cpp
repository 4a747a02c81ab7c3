#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "raster/raster_line.h"
#include "tests/support/previous_line.h"

// Found by argument lookup, so it lives beside CPoint.
std::ostream& operator<<(std::ostream& os, CPoint p) { return os << "(" << p.x << ", " << p.y << ")"; }

namespace {

using Pixels = std::vector<std::pair<int, int>>;
using PixelSet = std::set<std::pair<int, int>>;

// The pixels in the order they are plotted.
Pixels Line(CPoint from, CPoint to, int width = 100, int height = 100) {
  Pixels out;
  RasterizeLine(from, to, width, height, [&](int x, int y) { out.emplace_back(x, y); });
  return out;
}

PixelSet Sorted(const Pixels& pixels) { return PixelSet(pixels.begin(), pixels.end()); }

PixelSet Segment(CPoint a, CPoint b, int width, int height) {
  PixelSet out;
  RasterizeSegment(a, b, width, height, [&](int x, int y) {
    EXPECT_TRUE(out.emplace(x, y).second) << "pixel (" << x << ", " << y << ") plotted twice";
  });
  return out;
}

TEST(RasterizeLine, LeavesOutTheEndPixel) {
  struct Case {
    std::string name;
    CPoint from, to;
    Pixels expected;
  };
  const Case cases[] = {
      {"no length", {5, 5}, {5, 5}, {}},
      {"one pixel along", {5, 5}, {6, 5}, {{5, 5}}},
      {"right", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {"left", {6, 3}, {2, 3}, {{3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {"down", {1, 1}, {1, 4}, {{1, 1}, {1, 2}, {1, 3}}},
      {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {"shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {"partly outside", {-2, 0}, {2, 0}, {{0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order of plotting is the canonical end's, not the caller's.
    EXPECT_EQ(Sorted(Line(c.from, c.to)), Sorted(c.expected));
  }
}

TEST(RasterizeLine, ClipsFarEndsWithoutWalkingThem) {
  // Ends at the edge of the 32-bit range: only the pixels inside are visited.
  const Pixels across = Line({-2147483520, 50}, {2147483520, 50});
  ASSERT_EQ(across.size(), 100u);
  EXPECT_EQ(across.front(), std::make_pair(0, 50));
  EXPECT_EQ(across.back(), std::make_pair(99, 50));
  EXPECT_TRUE(Line({-2147483520, -2147483520}, {-1000, -5}).empty()) << "misses the area";
  const Pixels steep = Line({50, 10}, {51, 2147483520});
  EXPECT_EQ(steep.front(), std::make_pair(50, 10));
  EXPECT_EQ(steep.size(), 90u);
}

// Random segments of every slope and length, many of them short, with ends
// up to `reach` pixels outside a 64 by 48 area.
std::vector<std::pair<CPoint, CPoint>> RandomSegments(unsigned seed, int count, int reach) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> x(-reach, 63 + reach), y(-reach, 47 + reach), near(-3, 3);
  std::vector<std::pair<CPoint, CPoint>> out;
  for (int i = 0; i < count; ++i) {
    const CPoint a(x(rng), y(rng));
    const CPoint b = i % 2 == 0 ? CPoint(a.x + near(rng), a.y + near(rng)) : CPoint(x(rng), y(rng));
    out.emplace_back(a, b);
  }
  // Exact half-pixel ties in both axes and directions, and the diagonals.
  for (CPoint d : {CPoint(2, 1), CPoint(-2, 1), CPoint(1, 2), CPoint(1, -2), CPoint(6, 3),
                   CPoint(-10, 5), CPoint(3, 3), CPoint(-3, 3), CPoint(0, 5), CPoint(5, 0)}) {
    out.emplace_back(CPoint(20, 20), CPoint(20 + d.x, 20 + d.y));
  }
  return out;
}

TEST(RasterizeLine, ALineAndItsReverseDifferOnlyInTheLeftOutEnd) {
  constexpr int kWidth = 64, kHeight = 48;
  auto inside = [&](CPoint p) { return p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight; };
  for (auto [a, b] : RandomSegments(7, 4000, 40)) {
    SCOPED_TRACE(::testing::Message() << a << " to " << b);
    PixelSet forward = Sorted(Line(a, b, kWidth, kHeight));
    PixelSet backward = Sorted(Line(b, a, kWidth, kHeight));
    if (a == b) {
      EXPECT_TRUE(forward.empty());
      continue;
    }
    EXPECT_EQ(forward.count({b.x, b.y}), 0u) << "the end pixel is left out";
    if (inside(b)) forward.emplace(b.x, b.y);
    if (inside(a)) backward.emplace(a.x, a.y);
    ASSERT_EQ(forward, backward);
    EXPECT_EQ(forward, Segment(a, b, kWidth, kHeight));
  }
}

TEST(RasterizeSegment, ClippingKeepsExactlyThePixelsInside) {
  // The same segments in an area so large that nothing is clipped, moved by
  // `shift`, and cut to the small area afterwards.
  constexpr int kWidth = 64, kHeight = 48, kShift = 1000;
  for (int reach : {5, 200}) {
    for (auto [a, b] : RandomSegments(11 + static_cast<unsigned>(reach), 3000, reach)) {
      SCOPED_TRACE(::testing::Message() << a << " to " << b);
      PixelSet whole;
      for (auto [x, y] : Segment(CPoint(a.x + kShift, a.y + kShift), CPoint(b.x + kShift, b.y + kShift),
                                 kWidth + 2 * kShift, kHeight + 2 * kShift)) {
        if (x >= kShift && y >= kShift && x < kShift + kWidth && y < kShift + kHeight) {
          whole.emplace(x - kShift, y - kShift);
        }
      }
      ASSERT_EQ(Segment(a, b, kWidth, kHeight), whole);
    }
  }
}

// An area anywhere, not only from (0, 0): the pixels of the whole segment
// that lie inside it, for areas that start left of or above the origin too,
// and none for an empty one; the line setter keeps to the image's clip.
TEST(RasterizeSegment, AnAreaOffTheOriginKeepsExactlyThePixelsInside) {
  const CRect kAreas[] = {{10, 5, 40, 30}, {-20, -10, 15, 12}, {31, 0, 64, 48}, {0, 0, 32, 48}, {20, 20, 20, 30}};
  for (const CRect& area : kAreas) {
    for (auto [a, b] : RandomSegments(29, 1500, 60)) {
      SCOPED_TRACE(::testing::Message() << a << " to " << b << " in (" << area.left << ", " << area.top
                                        << ") to (" << area.right << ", " << area.bottom << ")");
      PixelSet inside;
      RasterizeSegment(a, b, CRect(-1000, -1000, 1000, 1000), [&](int x, int y) {
        if (x >= area.left && y >= area.top && x < area.right && y < area.bottom) inside.emplace(x, y);
      });
      PixelSet clipped;
      RasterizeSegment(a, b, area, [&](int x, int y) {
        EXPECT_TRUE(clipped.emplace(x, y).second) << "pixel (" << x << ", " << y << ") plotted twice";
      });
      ASSERT_EQ(clipped, inside);
    }
  }

  // The line setter: the image's clip, cut to the image.
  constexpr int kWidth = 64, kHeight = 48;
  for (const CRect& clip : kAreas) {
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0u), whole(kWidth * kHeight, 0u);
    PixelImage image{pixels.data(), kWidth, kWidth, kHeight};
    image.clip = clip;
    const PixelImage all{whole.data(), kWidth, kWidth, kHeight};
    for (auto [a, b] : RandomSegments(31, 300, 40)) {
      SetLinePixels(image, a, b, 1u);
      SetLinePixels(all, a, b, 1u);
    }
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool in = x >= clip.left && y >= clip.top && x < clip.right && y < clip.bottom;
        ASSERT_EQ(pixels[static_cast<std::size_t>(y * kWidth + x)], in ? whole[static_cast<std::size_t>(y * kWidth + x)] : 0u)
            << "pixel (" << x << ", " << y << ")";
      }
    }
  }
}

// The pixels of the line setter this program used before; ends inside the
// area only.
Pixels PreviousLineOf(CPoint from, CPoint to) {
  Pixels out;
  PreviousLine(from, to, [&](long long x, long long y) {
    out.emplace_back(static_cast<int>(x), static_cast<int>(y));
  });
  return out;
}

TEST(RasterizeLine, DiffersFromThePreviousSetterOnlyAtHalfPixelTies) {
  int ties = 0;
  for (auto [a, b] : RandomSegments(3, 6000, -8)) {  // ends well inside
    SCOPED_TRACE(::testing::Message() << a << " to " << b);
    const bool canonical = a.x < b.x || (a.x == b.x && a.y <= b.y);
    const PixelSet now = Sorted(Line(a, b, 64, 48));
    const PixelSet before = Sorted(PreviousLineOf(a, b));
    if (canonical) {
      // Drawn from its canonical end, a line is what it was.
      ASSERT_EQ(now, before);
      continue;
    }
    // Otherwise the two have one pixel per step along the longer axis, and
    // where they differ, by one pixel across it, the exact line passes
    // half-way between the two: 2 * rise * k is an odd multiple of steps.
    const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    const long long dy = std::llabs(static_cast<long long>(b.y) - a.y);
    const bool xMajor = dx >= dy;
    const long long steps = xMajor ? dx : dy, rise = xMajor ? dy : dx;
    auto across = [&](const PixelSet& pixels) {
      std::map<long long, int> out;  // step from `a` to the pixel's other coordinate
      for (auto [x, y] : pixels) {
        const long long k = xMajor ? std::llabs(x - static_cast<long long>(a.x))
                                   : std::llabs(y - static_cast<long long>(a.y));
        EXPECT_TRUE(out.emplace(k, xMajor ? y : x).second) << "two pixels at step " << k;
      }
      return out;
    };
    const auto nowAcross = across(now), beforeAcross = across(before);
    ASSERT_EQ(nowAcross.size(), beforeAcross.size());
    for (auto [k, c] : nowAcross) {
      ASSERT_EQ(beforeAcross.count(k), 1u) << "step " << k;
      const int previous = beforeAcross.at(k);
      if (previous == c) continue;
      EXPECT_EQ(std::abs(previous - c), 1) << "step " << k;
      EXPECT_EQ((2 * rise * k) % (2 * steps), steps) << "step " << k << " is not a tie";
      ++ties;
    }
  }
  EXPECT_GT(ties, 0) << "the table holds ties";
}

TEST(RasterizeSegment, StepArithmeticHoldsWithoutWideIntegers) {
  // Compilers without 128-bit integers take the portable arithmetic; it
  // must give the exact quotients for the largest segments too.
  std::mt19937_64 rng(5);
  std::uniform_int_distribution<std::int64_t> length(1, (std::int64_t{1} << 32) - 1);
  for (int trial = 0; trial < 20000; ++trial) {
    const std::int64_t b = std::max<std::int64_t>(1, trial < 10 ? length.max() - trial : length(rng) >> (trial % 32));
    const std::int64_t a = std::uniform_int_distribution<std::int64_t>(0, b)(rng);
    const std::int64_t k = trial % 3 == 0 ? b : std::uniform_int_distribution<std::int64_t>(0, b)(rng);
    const std::int64_t m = std::uniform_int_distribution<std::int64_t>(0, a)(rng);
    SCOPED_TRACE(::testing::Message() << "a " << a << ", b " << b << ", k " << k << ", m " << m);
    const auto exact = rasterize_detail::OffsetAt(a, b, k);
    const auto portable = rasterize_detail::OffsetAtPortable(a, b, k);
    ASSERT_EQ(portable.quotient, exact.quotient);
    ASSERT_EQ(portable.remainder, exact.remainder);
    ASSERT_EQ(rasterize_detail::FirstStepReachingPortable(a, b, m),
              rasterize_detail::FirstStepReaching(a, b, m));
  }
}

}  // namespace
