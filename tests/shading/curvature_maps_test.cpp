// The curvature maps as pictures: nothing but rounding is coloured, a flat
// surface keeps its outline, the user's range and the radius band.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "shading/pixel_shader.h"
#include "shading/shaded_surface.h"
#include "tests/shading/shade_fixture.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;
const Vector3 kTurned(0.5f, 0.6f, -2.0f);
const Vector3 kFacing(0.0f, 0.0f, -2.0f);
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

constexpr SurfaceMode kCurvatureModes[] = {SurfaceMode::kGaussian, SurfaceMode::kMean, SurfaceMode::kMaxCurvature,
                                           SurfaceMode::kMinCurvature, SurfaceMode::kRadius};

std::string Name(SurfaceMode mode) { return "mode " + std::to_string(static_cast<int>(mode)); }

// A plane through the origin turned about two axes, its points unevenly
// spaced in it and rounded to float: flat only up to the floats' rounding.
std::array<Vector3, 16> TiltedPlane() {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> jitter(-0.1, 0.1);
  const double e[3] = {0.96, 0.0, 0.28}, f[3] = {0.168, 0.8, -0.576};  // orthonormal
  std::array<Vector3, 16> net;
  for (std::size_t k = 0; k < 16; ++k) {
    const double s = static_cast<double>(k / 4) / 3.0 - 0.5 + jitter(rng);
    const double t = static_cast<double>(k % 4) / 3.0 - 0.5 + jitter(rng);
    net[k] = Vector3(static_cast<float>(s * e[0] + t * f[0]), static_cast<float>(s * e[1] + t * f[1]),
                     static_cast<float>(s * e[2] + t * f[2]));
  }
  return net;
}

bool Covered(const ShadedFrame& frame, int x, int y) {
  const Fragment* f = frame.fragments.At(x, y);
  return f != nullptr && f->side != Side::kNone;
}

bool CoveredWithin(const ShadedFrame& frame, int x, int y, int reach) {
  for (int j = y - reach; j <= y + reach; ++j) {
    for (int i = x - reach; i <= x + reach; ++i) {
      if (Covered(frame, i, j)) return true;
    }
  }
  return false;
}

// Within `margin` of the legend bar, which is drawn in the left half too.
bool NearLegend(const ShadedFrame& frame, int x, int y, int margin = 0) {
  const PixelArea& bar = frame.legendBar;
  return x >= bar.left - 4 - margin && x <= bar.left + bar.width + margin && y >= bar.top - 1 - margin &&
         y <= bar.top + bar.height + margin;
}

bool Neutral(std::uint32_t p) { return ((p >> 16) & 0xFF) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF); }

// A pixel of the stroke round a white surface: grey, well below white.
bool Stroke(std::uint32_t p) { return Neutral(p) && (p & 0xFF) <= 0xE0; }

TEST(CurvatureMapsTest, FlatNetsAreWhiteWithTheirOutlineAndALegendOfOneZero) {
  struct Case {
    const char* name;
    std::array<Vector3, 16> net;
    Vector3 view;
  };
  const Case cases[] = {
      {"evenly spaced plane", QuadricNet(0.0, 0.0, -0.5, 1.0, -0.75, 0.75), kTurned},
      {"tilted, uneven plane of floats", TiltedPlane(), kFacing},
  };
  for (const Case& c : cases) {
    ShadedScene scene(c.net, 30, 30);
    for (SurfaceMode mode : kCurvatureModes) {
      SCOPED_TRACE(std::string(c.name) + ", " + Name(mode));
      Picture picture(kWidth, kHeight);
      // The background the outline must stand out against is white.
      std::fill(picture.pixels.begin(), picture.pixels.end(), kWhite);
      ShadedFrame frame;
      ASSERT_TRUE(DrawShadedSurface(picture.Image(), kWidth, kHeight, scene.Grid(), c.view, mode, {}, frame));
      // Inside the surface is exactly white; nowhere, the outline's blend
      // included, is there a coloured pixel; the stroke lies just outside.
      int covered = 0, interior = 0, notWhite = 0, coloured = 0, stroke = 0, strayStroke = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth / 2; ++x) {
          if (NearLegend(frame, x, y)) continue;
          const std::uint32_t p = picture.At(x, y);
          coloured += !Neutral(p);
          if (Covered(frame, x, y)) ++covered;
          if (Interior(frame, x, y)) {
            ++interior;
            notWhite += p != kWhite;
          } else if (!Covered(frame, x, y) && Stroke(p)) {
            ++stroke;
            strayStroke += !CoveredWithin(frame, x, y, 3);
          }
        }
      }
      EXPECT_GT(covered, 1000);
      EXPECT_GT(interior, covered / 2);
      EXPECT_EQ(notWhite, 0);
      EXPECT_EQ(coloured, 0);
      EXPECT_GT(stroke, 100) << "the edge of a white surface is drawn";
      EXPECT_EQ(strayStroke, 0) << "the stroke runs along the outline, nowhere else";
      // All round: within 3 pixels of each pixel on the fill's edge (away
      // from the legend) the stroke shows.
      int edge = 0, unstroked = 0;
      for (int y = 1; y + 1 < kHeight; ++y) {
        for (int x = 1; x + 1 < kWidth / 2; ++x) {
          if (!Covered(frame, x, y) || NearLegend(frame, x, y, 4)) continue;
          if (Covered(frame, x - 1, y) && Covered(frame, x + 1, y) && Covered(frame, x, y - 1) &&
              Covered(frame, x, y + 1)) {
            continue;
          }
          ++edge;
          bool near = false;
          for (int j = y - 3; j <= y + 3; ++j) {
            for (int i = x - 3; i <= x + 3; ++i) {
              near = near || (i >= 0 && j >= 0 && i < kWidth && j < kHeight && Stroke(picture.At(i, j)));
            }
          }
          unstroked += !near;
        }
      }
      EXPECT_GT(edge, 100);
      EXPECT_EQ(unstroked, 0);
      EXPECT_EQ(frame.range, 0.0);
      const PixelArea bar = frame.legendBar;
      ASSERT_EQ(frame.ticks.size(), 1u) << "one tick: 0";
      EXPECT_EQ(frame.ticks[0].value, 0.0);
      EXPECT_EQ(frame.ticks[0].y, bar.top + std::lround((bar.height - 1) / 2.0)) << "the middle row";
    }
  }
}

TEST(CurvatureMapsTest, ACylinderIsWhiteInKAndInItsZeroPrincipalCurvature) {
  // y = 1.5 x^2, its normal down: k1 = 0, k2 = -3 at every point; with the
  // spans run backwards the normal is up and k2 = 0.
  struct Case {
    const char* name;
    std::array<Vector3, 16> net;
    SurfaceMode white;
  };
  const Case cases[] = {
      {"normal down", QuadricNet(1.5, 0.0, -0.5, 1.0, -0.75, 0.75), SurfaceMode::kMaxCurvature},
      {"normal up", QuadricNet(1.5, 0.0, 1.0, -0.5, -0.75, 0.75), SurfaceMode::kMinCurvature},
  };
  for (const Case& c : cases) {
    ShadedScene scene(c.net, 30, 30);
    for (SurfaceMode mode : kCurvatureModes) {
      SCOPED_TRACE(std::string(c.name) + ", " + Name(mode));
      Picture picture(kWidth, kHeight);
      ShadedFrame frame;
      ASSERT_TRUE(DrawShadedSurface(picture.Image(), kWidth, kHeight, scene.Grid(), kTurned, mode, {}, frame));
      // Away from the outline, whose pixels are blended with the stroke and
      // the background, and from the legend.
      int coloured = 0, surface = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth / 2; ++x) {
          if (!Interior(frame, x, y) || NearLegend(frame, x, y)) continue;
          ++surface;
          coloured += picture.At(x, y) != kWhite;
        }
      }
      ASSERT_GT(surface, 1000);
      const bool flat = mode == SurfaceMode::kGaussian || mode == c.white;
      if (flat) {
        EXPECT_EQ(coloured, 0);
      } else {
        EXPECT_GT(coloured, surface * 9 / 10);
      }
    }
  }
}

TEST(CurvatureMapsTest, TheRadiusBandIsExactlyThePixelsOfSmallerRadius) {
  // A saddle whose smallest radius grows from 0.5 at its middle outwards.
  ShadedScene scene(QuadricNet(1.0, -1.0, -0.5, 1.0, -0.75, 0.75), 40, 40);
  for (ColourMap map : {ColourMap::kDefault, ColourMap::kAccessible}) {
    SCOPED_TRACE(map == ColourMap::kDefault ? "default" : "accessible");
    ShadingSettings settings;
    settings.radiusBelow = 0.7;
    settings.colours = map;
    Picture picture(kWidth, kHeight);
    ShadedFrame frame;
    ASSERT_TRUE(
        DrawShadedSurface(picture.Image(), kWidth, kHeight, scene.Grid(), kTurned, SurfaceMode::kRadius, settings, frame));
    // Each pixel away from the outline (whose pixels are blended) is in the
    // band exactly when its own (u, v)'s radius is below the bound.
    int band = 0, other = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth / 2; ++x) {
        const auto at = ReadoutAt(frame, x, y);
        if (!at || !at->regular || !Interior(frame, x, y)) continue;
        const bool below = at->value < 0.7;
        EXPECT_EQ(picture.At(x, y) == BandPixel(map), below) << x << ", " << y << ": r = " << at->value;
        (below ? band : other) += 1;
      }
    }
    EXPECT_GT(band, 500);
    EXPECT_GT(other, 500);
    EXPECT_GT(frame.bandSwatch.width, 0);
    EXPECT_EQ(picture.At(frame.bandSwatch.left + 2, frame.bandSwatch.top + 2), BandPixel(map));
  }
}

TEST(CurvatureMapsTest, AUsersRangeIsTheOneInUseWhateverTheShape) {
  // The same range on two shapes: each pixel's colour is that of its own
  // value on that range, so colours of two states compare; the fit would
  // have given each shape a range of its own.
  const CurvatureRange range{0.75, 0.5, 2.0};
  for (SurfaceMode mode : kCurvatureModes) {
    SCOPED_TRACE(Name(mode));
    for (double a : {1.0, 2.0}) {
      ShadedScene scene(QuadricNet(a, 0.5 * a, -0.5, 1.0, -0.75, 0.75), 30, 30);
      ShadingSettings settings;
      settings.range = range;
      settings.held = true;
      Picture picture(kWidth, kHeight);
      ShadedFrame frame;
      ASSERT_TRUE(DrawShadedSurface(picture.Image(), kWidth, kHeight, scene.Grid(), kTurned, mode, settings, frame));
      EXPECT_TRUE(frame.held);
      const CurvatureColours colours{frame.range, frame.pale, ColourMap::kDefault, 0.0};
      if (mode == SurfaceMode::kRadius) {
        EXPECT_EQ(frame.range, 1.0 / 0.5);
        EXPECT_EQ(frame.pale, 1.0 / 2.0);
      } else {
        EXPECT_EQ(frame.range, 0.75);
      }
      int checked = 0;
      const PixelArea& bar = frame.legendBar;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth / 2; ++x) {
          const auto at = ReadoutAt(frame, x, y);
          const bool legend = x >= bar.left - 4 && y <= bar.top + bar.height;
          if (!at || legend || !Interior(frame, x, y)) continue;  // the outline's pixels are blended
          ASSERT_EQ(picture.At(x, y), CurvaturePixel(mode, at->value, colours)) << x << ", " << y;
          ++checked;
        }
      }
      EXPECT_GT(checked, 5000);
      ASSERT_EQ(frame.ticks.size(), 5u);
      EXPECT_EQ(frame.ticks.front().value, frame.range);
      EXPECT_EQ(frame.ticks.back().value, mode == SurfaceMode::kRadius ? frame.pale : -frame.range);
    }
  }
}

}  // namespace
