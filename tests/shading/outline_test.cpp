// The outline of the filled views: the patch's own silhouette at any
// resolution, checked against a dense exact sampling projected here, apart
// from the program's projection.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "shading/pixel_shader.h"
#include "shading/shaded_surface.h"
#include "tests/shading/shade_fixture.h"
#include "viewing/view_transform.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

double Bernstein(int k, double t) {
  const double s = 1.0 - t;
  switch (k) {
    case 0: return s * s * s;
    case 1: return 3.0 * s * s * t;
    case 2: return 3.0 * s * t * t;
    default: return t * t * t;
  }
}

// Which pixels of a picture the patch of `net` covers, seen as the left half
// of a client area kWidth by kHeight through `view` about `centroid`: the
// patch sampled densely in double, each sample taken through the camera
// (centred, turned about Y by view.y and about X by view.x, the depth less
// view.z, 5 x / w) into the half (centre (W/4, H/4), 5 units span
// min(W/2, H/2) pixels, rows down), and its pixel marked.
std::vector<char> ExactCoverage(const std::array<Vector3, 16>& net, Vector3 centroid, Vector3 view) {
  std::vector<char> covered(static_cast<std::size_t>(kWidth) * kHeight, 0);
  const double cy = std::cos(view.y), sy = std::sin(view.y), cx = std::cos(view.x), sx = std::sin(view.x);
  const double scale = std::min(kWidth / 2, kHeight / 2) / 5.0;
  constexpr int kSamples = 1200;
  for (int a = 0; a <= kSamples; ++a) {
    for (int b = 0; b <= kSamples; ++b) {
      const double u = a / static_cast<double>(kSamples), v = b / static_cast<double>(kSamples);
      double p[3] = {0.0, 0.0, 0.0};
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
          const double weight = Bernstein(r, u) * Bernstein(c, v);
          const Vector3& q = net[static_cast<std::size_t>(4 * r + c)];
          p[0] += weight * q.x;
          p[1] += weight * q.y;
          p[2] += weight * q.z;
        }
      }
      const double x = p[0] - centroid.x, y = -(p[1] - centroid.y), z = p[2] - centroid.z;
      const double x2 = cy * x + sy * z, z2 = sy * x - cy * z;
      const double z3 = cx * z2 + sx * y, y3 = sx * z2 - cx * y;
      const double w = z3 - view.z;
      const double px = kWidth / 4 + scale * 5.0 * x2 / w, py = kHeight / 4 - scale * 5.0 * y3 / w;
      const int i = static_cast<int>(std::floor(px)), j = static_cast<int>(std::floor(py));
      if (i >= 0 && i < kWidth && j >= 0 && j < kHeight) covered[static_cast<std::size_t>(j * kWidth + i)] = 1;
    }
  }
  return covered;
}

// Whether some pixel within `reach` (each way) of (x, y) is set.
bool Near(const std::vector<char>& set, int x, int y, int reach) {
  for (int j = std::max(0, y - reach); j <= std::min(kHeight - 1, y + reach); ++j) {
    for (int i = std::max(0, x - reach); i <= std::min(kWidth - 1, x + reach); ++i) {
      if (set[static_cast<std::size_t>(j * kWidth + i)]) return true;
    }
  }
  return false;
}

TEST(OutlineTest, TheSilhouetteIsThePatchsAtAnyResolution) {
  const Vector3 view(0.3f, 0.5f, -2.0f);
  for (int n : {2, 20}) {
    SCOPED_TRACE(std::to_string(n) + " by " + std::to_string(n));
    for (SurfaceMode mode : {SurfaceMode::kShaded, SurfaceMode::kZebra, SurfaceMode::kIsophote,
                             SurfaceMode::kHighlight, SurfaceMode::kDraft}) {
      SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
      ShadedScene scene(DomeNet(), n, n);
      Picture picture(kWidth, kHeight);
      ShadedFrame frame;
      ASSERT_TRUE(DrawShadedSurface(picture.Image(), kWidth, kHeight, scene.Grid(), view, mode, {}, frame));
      // The picture is placed about the centroid of the grid shown.
      const std::vector<char> exact = ExactCoverage(DomeNet(), scene.surface->Centroid(), view);
      std::vector<char> drawn(exact.size(), 0);
      int exactPixels = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          // The draft legend's swatches are no part of the patch.
          const bool swatch = std::any_of(frame.swatches.begin(), frame.swatches.end(), [&](const PixelArea& a) {
            return x >= a.left && x < a.left + a.width && y >= a.top && y < a.top + a.height;
          });
          drawn[static_cast<std::size_t>(y * kWidth + x)] = picture.At(x, y) != Picture::kBackground && !swatch;
          exactPixels += exact[static_cast<std::size_t>(y * kWidth + x)];
        }
      }
      ASSERT_GT(exactPixels, 2000);
      int strays = 0, missing = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const auto k = static_cast<std::size_t>(y * kWidth + x);
          if (drawn[k] && !Near(exact, x, y, 1)) {
            if (++strays < 5) ADD_FAILURE() << "drawn off the patch at " << x << ", " << y;
          }
          if (exact[k] && !Near(drawn, x, y, 1)) {
            if (++missing < 5) ADD_FAILURE() << "the patch not drawn at " << x << ", " << y;
          }
        }
      }
      EXPECT_EQ(strays, 0);
      EXPECT_EQ(missing, 0);
    }
  }
}

// A square wall facing the camera, turned by `angle` in its own plane: its
// edges are slanted on the screen.
std::array<Vector3, 16> TurnedWall(double angle) {
  std::array<Vector3, 16> net;
  const double c = std::cos(angle), s = std::sin(angle);
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 4; ++k) {
      const double x = r / 3.0 - 0.5, y = k / 3.0 - 0.5;
      net[static_cast<std::size_t>(4 * r + k)] =
          Vector3(static_cast<float>(c * x - s * y), static_cast<float>(s * x + c * y), 0.0f);
    }
  }
  return net;
}

// Across a slanted edge each row's pixels cover more and more of the wall,
// and the edge's position that they add up to runs straight down the rows,
// not in steps of a pixel. Pixels away from the edge keep the colour of
// their own (u, v).
TEST(OutlineTest, SlantedEdgesAreSmoothAndInsidesExact) {
  constexpr int kW = 400, kH = 300;
  const Vector3 facing(0.0f, 0.0f, -2.0f);
  ShadedScene scene(TurnedWall(20.0 * std::acos(-1.0) / 180.0), 20, 20);
  Picture picture(kW, kH);
  ShadedFrame frame;
  ASSERT_TRUE(DrawShadedSurface(picture.Image(), kW, kH, scene.Grid(), facing, SurfaceMode::kShaded, {}, frame));
  auto red = [](std::uint32_t p) {  // the three channels' sum
    return static_cast<double>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
  };
  // The wall's corners at 155 and 245 degrees, 0.707 from its middle at
  // 75 pixels a unit: rows 53 to 123 run along one straight edge.
  std::vector<double> ys, edges;
  int partial = 0;
  for (int y = 60; y <= 116; ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    int first = -1;
    for (int x = 0; x < kW / 2 && first < 0; ++x) {
      if (picture.At(x, y) != Picture::kBackground) first = x;
    }
    ASSERT_GE(first, 2);
    const double outside = red(Picture::kBackground), inside = red(picture.At(first + 6, y));
    ASSERT_LT(inside, outside - 100);
    double previous = 0.0, position = 0.0;
    for (int x = 0; x <= first + 6; ++x) {
      const double coverage = (outside - red(picture.At(x, y))) / (outside - inside);
      EXPECT_GE(coverage, previous - 0.02) << "at " << x;
      previous = coverage;
      position += 1.0 - std::clamp(coverage, 0.0, 1.0);
      partial += coverage > 0.1 && coverage < 0.9;
    }
    ys.push_back(y);
    edges.push_back(position);
  }
  // A straight line through the positions, by least squares.
  const double n = static_cast<double>(ys.size());
  double sy = 0, se = 0, syy = 0, sye = 0;
  for (std::size_t k = 0; k < ys.size(); ++k) sy += ys[k], se += edges[k], syy += ys[k] * ys[k], sye += ys[k] * edges[k];
  const double slope = (n * sye - sy * se) / (n * syy - sy * sy), offset = (se - slope * sy) / n;
  EXPECT_NEAR(slope, std::tan(20.0 * std::acos(-1.0) / 180.0), 0.02);
  for (std::size_t k = 0; k < ys.size(); ++k) {
    EXPECT_NEAR(edges[k], offset + slope * ys[k], 0.2) << "row " << ys[k];
  }
  EXPECT_GT(partial, static_cast<int>(ys.size()) / 2);

  // Inside, each pixel is the shader's colour at its own (u, v).
  const BezierPatch patch = *BezierPatch::FromNet(*scene.net);
  const ViewTransform view(scene.surface->Centroid(), facing);
  const PixelShader shader(patch, view, SurfaceMode::kShaded, {}, 0.0);
  int inside = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW / 2; ++x) {
      if (!Interior(frame, x, y)) continue;
      std::uint32_t expected = 0;
      PixelBatch batch;
      batch.Add(*frame.fragments.At(x, y), &expected);
      shader.Shade(batch);
      ASSERT_EQ(picture.At(x, y), expected) << x << ", " << y;
      ++inside;
    }
  }
  EXPECT_GT(inside, 4000);
}

// The zebra's white stripes are as light as the background: the outline
// still shows, a line of its own between them, so that no path of light
// pixels leads from the background onto the patch.
TEST(OutlineTest, TheLightStripesNeverRunIntoTheBackground) {
  constexpr int kW = 400, kH = 300;
  const Vector3 facing(0.0f, 0.0f, -2.0f);
  // White, or near enough to pass for it beside the background.
  const auto light = [](std::uint32_t p) {
    return ((p >> 16) & 0xFF) >= 0xE0 && ((p >> 8) & 0xFF) >= 0xE0 && (p & 0xFF) >= 0xE0;
  };
  for (const int n : {2, 20}) {
    struct Case {
      SurfaceMode mode;
      bool lines;  // the isophotes as lines
      const char* name;
    };
    for (const Case c : {Case{SurfaceMode::kZebra, false, "zebra"}, Case{SurfaceMode::kHighlight, false, "highlight lines"},
                         Case{SurfaceMode::kIsophote, false, "isophote bands"},
                         Case{SurfaceMode::kIsophote, true, "isophote lines"}}) {
      const SurfaceMode mode = c.mode;
      SCOPED_TRACE(std::to_string(n) + " by " + std::to_string(n) + ", " + c.name);
      ShadedScene scene(TurnedWall(20.0 * std::acos(-1.0) / 180.0), n, n);
      ShadingSettings settings;
      settings.zebra = {32, true};
      settings.lighting.highlights.tubes = 24;
      settings.lighting.isophotes = {24, c.lines, std::nullopt};
      Picture picture(kW, kH);
      ShadedFrame frame;
      ASSERT_TRUE(DrawShadedSurface(picture.Image(), kW, kH, scene.Grid(), facing, mode, settings, frame));
      // Light pixels over the patch touch the outline, or the test shows nothing.
      int lightCovered = 0;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW / 2; ++x) {
          const Fragment* f = frame.fragments.At(x, y);
          lightCovered += f != nullptr && f->side != Side::kNone && light(picture.At(x, y));
        }
      }
      ASSERT_GT(lightCovered, mode == SurfaceMode::kHighlight ? 200 : 1000);
      // Flood the light pixels from the left half's corner, four ways.
      std::vector<char> seen(static_cast<std::size_t>(kW) * kH, 0);
      std::vector<std::pair<int, int>> todo{{0, 0}};
      seen[0] = 1;
      int reached = 0;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        const Fragment* f = frame.fragments.At(x, y);
        if (f != nullptr && f->side != Side::kNone && ++reached <= 5) {
          ADD_FAILURE() << "the background runs onto the patch at " << x << ", " << y;
        }
        for (const auto& [i, j] : {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
          if (i < 0 || j < 0 || i >= kW / 2 || j >= kH) continue;
          const auto k = static_cast<std::size_t>(j * kW + i);
          if (seen[k] || !light(picture.At(i, j))) continue;
          seen[k] = 1;
          todo.push_back({i, j});
        }
      }
      EXPECT_EQ(reached, 0);
    }
  }
}

}  // namespace
