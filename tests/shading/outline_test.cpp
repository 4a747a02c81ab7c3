// The outline of the filled views: the patch's own silhouette at any
// resolution, checked against a dense exact sampling projected here, apart
// from the program's projection.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "shading/shaded_surface.h"
#include "tests/shading/shade_fixture.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;

// A dome, higher in the middle than at its rim, with one corner dipped: seen
// from the side, its silhouette is curved where a coarse grid's is straight.
std::array<Vector3, 16> DomeNet() {
  std::array<Vector3, 16> net;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const bool inner = (r == 1 || r == 2) && (c == 1 || c == 2);
      const float y = inner ? 0.9f : (r == 0 && c == 0 ? -0.3f : 0.0f);
      net[static_cast<std::size_t>(4 * r + c)] = Vector3(static_cast<float>(r) / 3.0f, y, static_cast<float>(c) / 3.0f);
    }
  }
  return net;
}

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
    for (SurfaceMode mode : {SurfaceMode::kShaded, SurfaceMode::kZebra}) {
      SCOPED_TRACE(mode == SurfaceMode::kShaded ? "shaded" : "zebra");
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
          drawn[static_cast<std::size_t>(y * kWidth + x)] = picture.At(x, y) != Picture::kBackground;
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

}  // namespace
