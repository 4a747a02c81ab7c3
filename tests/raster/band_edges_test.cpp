// The lines between bands: which pixel of a pair the crossing of a line's
// level falls in, from the points the two pixels show; the upper or left
// one where no crossing can be found.

#include "raster/band_edges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "raster/colors.h"

namespace {

constexpr std::uint32_t kA = 0xFF111111u, kB = 0xFF222222u, kLine = 0xFFFFFFFFu, kFill = 0xFF000000u;
constexpr int kLeft = 10, kTop = 5;  // the area's corner in the picture
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Two covered pixels at (kLeft, kTop) and the next one right (or below)
// coloured `colours`, their LevelPoints `points` (none: an empty list), the
// lines at whole levels first .. last. The pair's pixels afterwards: 'L'
// line, 'F' fill, 'N' left without a tangent plane.
std::string DrawPair(bool below, std::vector<std::uint32_t> colours, std::vector<LevelPoint> points, int first,
                     int last) {
  const int width = below ? 1 : 2, height = below ? 2 : 1;
  constexpr int kStride = 16;
  std::vector<std::uint32_t> pixels(kStride * 10, 0);
  for (int k = 0; k < 2; ++k) {
    pixels[static_cast<std::size_t>((kTop + (below ? k : 0)) * kStride + kLeft + (below ? 0 : k))] =
        colours[static_cast<std::size_t>(k)];
  }
  SurfaceFragments fragments;
  fragments.Reset({kLeft, kTop, width, height});
  for (int row = 0; row < height; ++row) {
    for (int c = 0; c < width; ++c) fragments.Row(row)[c] = {1.0f, 0.0f, 0.0f, Side::kFront};
  }
  const PixelImage image{pixels.data(), kStride, kStride, 10, 1.0};
  DrawBandEdges(image, fragments, {points, first, last}, kLine, kFill);
  std::string drawn;
  for (int k = 0; k < 2; ++k) {
    const std::uint32_t p =
        pixels[static_cast<std::size_t>((kTop + (below ? k : 0)) * kStride + kLeft + (below ? 0 : k))];
    drawn += p == kLine ? 'L' : p == kFill ? 'F' : p == kNoTangentPixel ? 'N' : '?';
  }
  return drawn;
}

TEST(BandEdgesTest, TheLinePixelIsTheOneTheCrossingFallsIn) {
  struct Case {
    const char* name;
    float levelP, levelQ;
    float p, q;  // the points along the pair's axis; across it both sit mid-pixel
    int first, last;
    const char* expected;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"crossing in the second pixel", 0.2f, 1.2f, 0.5f, 1.5f, 0, 5, "FL"},
      {"crossing in the first pixel", 0.8f, 1.8f, 0.5f, 1.5f, 0, 5, "LF"},
      {"falling levels", 1.8f, 0.8f, 0.5f, 1.5f, 0, 5, "FL"},
      // The fill's rounding moves both points left: the crossing, at 0.7 of
      // the way, is still in the first pixel's square.
      {"points off their centres", 0.3f, 1.3f, 0.2f, 1.2f, 0, 5, "LF"},
      {"a crossing on the shared edge", 0.5f, 1.5f, 0.5f, 1.5f, 0, 5, "FL"},
      {"two lines, one in each pixel", 0.9f, 3.1f, 0.5f, 1.5f, 0, 5, "LL"},
      {"two lines, both in the second", 0.1f, 2.2f, 0.9f, 1.9f, 0, 5, "FL"},
      {"no line level between: the first", 2.5f, 3.5f, 0.5f, 1.5f, 0, 2, "LF"},
      {"a level not a number: the first", kNaN, 1.2f, 0.5f, 1.5f, 0, 5, "LF"},
      {"an infinite level: the first", 0.2f, kInf, 0.5f, 1.5f, 0, 5, "LF"},
      {"a point not a number: the first", 0.2f, 1.2f, 0.5f, kNaN, 0, 5, "LF"},
      {"an infinite point: the first", 0.2f, 1.2f, 0.5f, kInf, 0, 5, "LF"},
  };
  for (const bool below : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (below ? ", one below the other" : ", side by side"));
      // Positions in the picture: the first pixel's square starts at the
      // area's corner.
      const float origin = below ? kTop : kLeft, across = (below ? kLeft : kTop) + 0.5f;
      std::vector<LevelPoint> points = {{c.levelP, origin + c.p, across}, {c.levelQ, origin + c.q, across}};
      if (below) {
        for (LevelPoint& p : points) std::swap(p.x, p.y);
      }
      EXPECT_EQ(DrawPair(below, {kA, kB}, points, c.first, c.last), c.expected);
    }
  }
}

TEST(BandEdgesTest, WithoutPointsOrAcrossNoTangentPlane) {
  for (const bool below : {false, true}) {
    SCOPED_TRACE(below ? "one below the other" : "side by side");
    // No points, or not one a pixel: the first pixel, wherever the crossing is.
    EXPECT_EQ(DrawPair(below, {kA, kB}, {}, 0, 5), "LF");
    EXPECT_EQ(DrawPair(below, {kA, kB}, {{0.2f, 0.0f, 0.0f}}, 0, 5), "LF");
    // One band: no line.
    const std::vector<LevelPoint> points = {{0.2f, kLeft + 0.5f, kTop + 0.5f}, {0.4f, kLeft + 1.5f, kTop + 1.5f}};
    EXPECT_EQ(DrawPair(below, {kA, kA}, points, 0, 5), "FF");
    // A pixel without a tangent plane keeps its grey and borders no line.
    EXPECT_EQ(DrawPair(below, {kA, kNoTangentPixel}, points, 0, 5), "FN");
    EXPECT_EQ(DrawPair(below, {kNoTangentPixel, kA}, points, 0, 5), "NF");
  }
}

}  // namespace
