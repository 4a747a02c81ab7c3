// The filled view modes as pictures: which side faces the camera and its
// tint, zebra stripes on a plane and on a cylinder against their formulas,
// grey where the patch has no tangent plane, and the legend's fitted range.

#include "shading/shaded_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/patch_grid.h"
#include "tests/shading/shade_fixture.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;
// Seen at angle 0 the camera sits on +Z looking toward -Z, x to the right and
// y up: a point (x, y, z) has the camera frame (x - cx, y - cy, cz - z) about
// the centroid c, and the depth w = cz - z + 2.
const Vector3 kFacing(0.0f, 0.0f, -2.0f);

// A flat net in the plane z = 0, rows along x; columns along +y (the normal
// x × y = +z faces the camera) or along -y (it faces away).
std::array<Vector3, 16> WallNet(bool facing) {
  std::array<Vector3, 16> net;
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      const float y = static_cast<float>(c) / 3.0f - 0.5f;
      net[4 * r + c] = Vector3(static_cast<float>(r) / 3.0f - 0.5f, facing ? y : -y, 0.0f);
    }
  }
  return net;
}

int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

TEST(ShadedSurfaceTest, FrontWarmBackCoolOnlyInTheLeftHalf) {
  for (bool facing : {true, false}) {
    SCOPED_TRACE(facing ? "front" : "back");
    ShadedScene scene(WallNet(facing), 20, 20);
    Picture picture(kWidth, kHeight);
    ShadedFrame frame;
    ASSERT_TRUE(DrawShadedSurface(picture.Image(), kWidth, kHeight, scene.Grid(), kFacing, SurfaceMode::kShaded, {},
                                  frame));
    int covered = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t p = picture.At(x, y);
        const auto readout = ReadoutAt(frame, x, y);
        // Round the outline a pixel may be blended with the background.
        if (!readout) {
          bool edge = false;
          for (int j = y - 3; j <= y + 3; ++j) {
            for (int i = x - 3; i <= x + 3; ++i) edge = edge || ReadoutAt(frame, i, j).has_value();
          }
          ASSERT_TRUE(p == Picture::kBackground || edge) << x << ", " << y;
          continue;
        }
        ++covered;
        ASSERT_LT(x, kWidth / 2);
        EXPECT_EQ(readout->side, facing ? Side::kFront : Side::kBack);
        EXPECT_EQ(Red(p) > Blue(p), facing) << x << ", " << y;
      }
    }
    // The wall is a square of 1 at depth 2: 5 * 0.5 / 2 * 30 pixels each way
    // from the middle.
    EXPECT_NEAR(covered, 75 * 75, 2 * 75 + 1);
    // Seen straight on, the middle is in full light on either side.
    const std::uint32_t middle = picture.At(kWidth / 4, kHeight / 4);
    const std::uint32_t full = ShadedPixel(1.0, facing ? Side::kFront : Side::kBack);
    EXPECT_NEAR(Red(middle), Red(full), 1);
    EXPECT_NEAR(Blue(middle), Blue(full), 1);

    // Twice the density: four times the pixels, in the same place.
    Picture dense(2 * kWidth, 2 * kHeight);
    ShadedFrame denseFrame;
    DrawShadedSurface(dense.Image(2.0), kWidth, kHeight, scene.Grid(), kFacing, SurfaceMode::kShaded, {}, denseFrame);
    int count = 0;
    for (int y = 0; y < 2 * kHeight; ++y) {
      for (int x = 0; x < 2 * kWidth; ++x) count += ReadoutAt(denseFrame, x, y).has_value();
    }
    EXPECT_NEAR(static_cast<double>(count), 4.0 * covered, 4.0 * (2 * 75 + 1));
    EXPECT_EQ(dense.At(kWidth / 2, kHeight / 2), middle);
  }
}

// The fill's parameters are the grid's: at the pixel of a grid vertex the
// readout gives that sample's (u, v), the running sums every sampler uses.
// A grid fine enough for the pixels is filled as it is; a coarser one gives
// way to a finer sampling of the patch, whose parameters are its own grid's.
// The counts are chosen so that k / (n - 1) differs from the sums somewhere.
TEST(ShadedSurfaceTest, TheFillSamplesTheGridsParameters) {
  struct Case {
    const char* name;
    int rows, columns;
    bool finer;
  };
  for (const Case& c : {Case{"the surface's grid", 30, 23, false}, Case{"a finer sampling", 4, 3, true}}) {
    SCOPED_TRACE(c.name);
    ShadedScene scene(WallNet(true), c.rows, c.columns);
    Picture picture(kWidth, kHeight);
    ShadedFrame frame;
    ASSERT_TRUE(DrawShadedSurface(picture.Image(), kWidth, kHeight, scene.Grid(), kFacing, SurfaceMode::kShaded, {},
                                  frame));
    ASSERT_EQ(frame.filledFine, c.finer);
    const int rows = frame.filled.rows, columns = frame.filled.columns;
    if (c.finer) {
      // The wall spans 75 pixels each way: cells of at most 4 pixels.
      EXPECT_GE(rows, 75 / 4 + 1);
      EXPECT_GE(columns, 75 / 4 + 1);
    } else {
      EXPECT_EQ(rows, c.rows);
      EXPECT_EQ(columns, c.columns);
    }
    const VertexList& screen = c.finer ? frame.fine.Screen() : *scene.screen;
    ASSERT_EQ(screen.GetCount(), rows * columns);
    const std::vector<float> us = GridParameters(static_cast<float>(rows), static_cast<std::size_t>(rows));
    const std::vector<float> vs = GridParameters(static_cast<float>(columns), static_cast<std::size_t>(columns));
    auto differs = [](const std::vector<float>& t, int k) {
      return t[static_cast<std::size_t>(k)] != static_cast<float>(k / (static_cast<double>(t.size()) - 1.0));
    };
    int checked = 0, telling = 0;
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < columns; ++j) {
        const Vector3 p = screen.GetPoint(i * columns + j);
        const auto readout = ReadoutAt(frame, static_cast<int>(p.x), static_cast<int>(p.y));
        if (!readout) continue;  // a right or bottom edge's pixel belongs to no triangle
        SCOPED_TRACE(std::to_string(i) + ", " + std::to_string(j));
        EXPECT_EQ(readout->u, us[static_cast<std::size_t>(i)]);
        EXPECT_EQ(readout->v, vs[static_cast<std::size_t>(j)]);
        ++checked;
        if (differs(us, i) || differs(vs, j)) ++telling;
      }
    }
    EXPECT_GT(checked, (rows - 1) * (columns - 1) / 2);
    EXPECT_GT(telling, 0) << "no vertex tells the running sums from k / (n - 1)";
  }
}

// The zebra's colour at a surface point from its position and normal in the
// camera frame, written out from the formula.
std::uint32_t ExpectedZebra(const double eye[3], const double normal[3], const ZebraSettings& z) {
  const double length = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
  const double nl = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  double d[3], n[3];
  for (int k = 0; k < 3; ++k) d[k] = eye[k] / length, n[k] = normal[k] / nl;
  const double dn = d[0] * n[0] + d[1] * n[1] + d[2] * n[2];
  double r[3];
  for (int k = 0; k < 3; ++k) r[k] = d[k] - 2 * dn * n[k];
  const double angle = std::atan2(z.vertical ? r[0] : r[1], -r[2]);
  const auto stripe = static_cast<long>(std::floor(angle * z.stripes / std::numbers::pi));
  return stripe % 2 == 0 ? 0xFFFFFFFFu : 0xFF000000u;
}

TEST(ShadedSurfaceTest, ZebraOnAPlaneIsStraightAndEvenlySpaced) {
  ShadedScene scene(WallNet(true), 30, 30);
  Picture picture(kWidth, kHeight);
  ShadedFrame frame;
  const ShadingSettings settings{{64, false}, std::nullopt};
  DrawShadedSurface(picture.Image(), kWidth, kHeight, scene.Grid(), kFacing, SurfaceMode::kZebra, settings, frame);
  // On a plane facing the camera the reflected direction's angle about the
  // horizontal axis is the view direction's own, atan(yp / 5) with yp the
  // row's perspective height: each row is one colour, and a stripe changes
  // every pi/64 of it.
  int rows = 0, changes = 0;
  std::uint32_t previous = 0;
  for (int y = 0; y < kHeight; ++y) {
    std::uint32_t colour = 0;
    for (int x = 0; x < kWidth / 2; ++x) {
      const std::uint32_t p = picture.At(x, y);
      if (!Interior(frame, x, y)) continue;  // the outline's pixels are blended
      if (colour == 0) colour = p;
      ASSERT_EQ(p, colour) << "row " << y << " is not one colour";
    }
    if (colour == 0) continue;
    const double angle = std::atan((kHeight / 4 - y) / (5.0 * 30.0));
    const double eye[3] = {0.0, std::tan(angle), 1.0}, normal[3] = {0.0, 0.0, -1.0};
    // The pixel shows the surface point of its fragment, within a pixel of
    // its centre's ray: the row next to a stripe's edge may fall either way.
    const double edge = std::remainder(angle * 64 / std::numbers::pi, 1.0);
    if (std::fabs(edge) > 0.15) {
      EXPECT_EQ(colour, ExpectedZebra(eye, normal, settings.zebra)) << "row " << y;
    }
    changes += rows > 0 && colour != previous;
    previous = colour;
    ++rows;
  }
  // The wall's 75 rows but the 4 at its top and at its bottom that the
  // outline blends: atan(33.5 / 150) on each side, 2 * 0.22 rad, a stripe
  // every pi/64.
  EXPECT_GT(rows, 62);
  EXPECT_NEAR(changes, 2 * std::atan(33.5 / 150.0) / (std::numbers::pi / 64), 1.5);
}

TEST(ShadedSurfaceTest, ZebraOnACylinderBendsAsTheFormulaSays) {
  // z = -a x^2 facing the camera, bent about the vertical: x from -0.5 to 1,
  // y (columns) from -0.5 to 0.5, exactly as a bicubic net.
  const double a = 0.75;
  std::array<Vector3, 16> net = QuadricNet(-a, 0.0, -0.5, 1.0, -0.5, 0.5);
  for (Vector3& p : net) p = Vector3(p.x, p.z, p.y);  // height to z, columns to y
  ShadedScene scene(net, 40, 40);
  const Vector3 centroid = scene.surface->Centroid();
  for (bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    const ShadingSettings settings{{16, vertical}, std::nullopt};
    Picture picture(kWidth, kHeight);
    ShadedFrame frame;
    DrawShadedSurface(picture.Image(), kWidth, kHeight, scene.Grid(), kFacing, SurfaceMode::kZebra, settings, frame);
    int covered = 0, wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth / 2; ++x) {
        const auto readout = ReadoutAt(frame, x, y);
        if (!readout || !Interior(frame, x, y)) continue;
        ++covered;
        const double px = -0.5 + 1.5 * readout->u, py = -0.5 + readout->v, pz = -a * px * px;
        // The normal (2 a x, 0, 1), up to its length, in the camera frame.
        const double eye[3] = {px - centroid.x, py - centroid.y, centroid.z - pz + 2.0};
        const double normal[3] = {2.0 * a * px, 0.0, -1.0};
        wrong += picture.At(x, y) != ExpectedZebra(eye, normal, settings.zebra);
      }
    }
    EXPECT_GT(covered, 5000);
    EXPECT_LT(wrong, covered / 200) << "only pixels on a stripe's edge may differ";
  }
}

TEST(ShadedSurfaceTest, NoTangentPlaneIsGreyInEveryMode) {
  // Row 0 of the net collapsed into one point: along it the patch has no
  // tangent plane. Grey pixels are exactly those the readout finds singular.
  std::array<Vector3, 16> net = WallNet(true);
  for (std::size_t c = 0; c < 4; ++c) net[c] = Vector3(-0.5f, 0.0f, 0.0f);
  ShadedScene scene(net, 4, 4);
  for (SurfaceMode mode : {SurfaceMode::kShaded, SurfaceMode::kGaussian, SurfaceMode::kMean, SurfaceMode::kZebra}) {
    Picture picture(kWidth, kHeight);
    ShadedFrame frame;
    DrawShadedSurface(picture.Image(), kWidth, kHeight, scene.Grid(), kFacing, mode, {}, frame);
    int singular = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth / 2; ++x) {
        const auto readout = ReadoutAt(frame, x, y);
        if (!readout) continue;
        singular += !readout->regular;
        if (!Interior(frame, x, y, 3)) continue;  // the outline's pixels are blended
        EXPECT_EQ(picture.At(x, y) == kNoTangentPixel, !readout->regular) << x << ", " << y;
      }
    }
    EXPECT_GT(singular, 0) << "the collapsed corner's own pixel, at u = 0 exactly";
  }
  EXPECT_EQ(DivergingPixel(NAN, 1.0), kNoTangentPixel);
  EXPECT_EQ(DivergingPixel(INFINITY, 1.0), kNoTangentPixel);
}

TEST(ShadedSurfaceTest, LegendRangeIsTheFittedPercentile) {
  ShadedScene scene(QuadricNet(1.0, -0.5, -0.5, 1.0, -0.75, 0.75), 50, 50);
  const BezierPatch patch = *BezierPatch::FromNet(*scene.net);
  for (SurfaceMode mode : {SurfaceMode::kGaussian, SurfaceMode::kMean}) {
    std::vector<double> magnitudes;
    for (int i = 0; i <= 64; ++i) {
      for (int j = 0; j <= 64; ++j) {
        const SurfaceCurvature k = patch.CurvatureAt(i / 64.0, j / 64.0);
        magnitudes.push_back(std::fabs(mode == SurfaceMode::kGaussian ? k.gaussian : k.mean));
      }
    }
    std::sort(magnitudes.begin(), magnitudes.end());
    const double expected = magnitudes[static_cast<std::size_t>(std::ceil(0.98 * 65 * 65)) - 1];
    Picture picture(800, 600);
    ShadedFrame frame;
    DrawShadedSurface(picture.Image(), 800, 600, scene.Grid(), Vector3(0.5f, 0.6f, -2.0f), mode, {}, frame);
    EXPECT_EQ(frame.range, expected);
    ASSERT_EQ(frame.ticks.size(), 5u);
    EXPECT_EQ(frame.ticks.front().value, expected);
    EXPECT_EQ(frame.ticks[2].value, 0.0);
    EXPECT_EQ(frame.ticks.back().value, -expected);
    const PixelArea& bar = frame.legendBar;
    const int middle = bar.left + bar.width / 2;
    EXPECT_EQ(frame.ticks.front().y, bar.top);
    EXPECT_EQ(frame.ticks.back().y, bar.top + bar.height - 1);
    EXPECT_GT(Red(picture.At(middle, bar.top + 1)), 180);
    EXPECT_GT(Blue(picture.At(middle, bar.top + bar.height - 2)), 180);
    EXPECT_LT(Red(picture.At(middle, bar.top + bar.height - 2)), 80);
    EXPECT_LE(bar.left + bar.width, 400) << "inside the left half";
  }
}

}  // namespace
