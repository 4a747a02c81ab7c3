// The pixel-fine sampling's exact projection: every vector unit's variant
// gives each point the places and depth that projecting it alone gives, bit
// for bit, behind the near plane and far off the screen too.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "geometry/mesh.h"
#include "shading/patch_sampling.h"
#include "tests/support/simd_levels.h"
#include "viewing/near_clip.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

namespace {

// A saddle with one corner pulled behind the camera and another far beyond
// the picture's edge.
std::unique_ptr<Mesh> ReachingNet() {
  auto net = std::make_unique<Mesh>(16, 0);
  net->GetVertices().SetCount(16);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const float x = static_cast<float>(c) - 1.5f, z = static_cast<float>(r) - 1.5f;
      net->GetVertices().SetPoint(4 * r + c, Vector3(x, 0.3f * x * z, z));
    }
  }
  net->GetVertices().SetPoint(15, Vector3(1.5f, 0.2f, 6.0f));
  net->GetVertices().SetPoint(0, Vector3(-40.0f, 12.0f, 1.5f));
  return net;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PatchSamplingTest, TheExactProjectionIsEachPointsOwnOnEveryVectorUnit) {
  const std::unique_ptr<Mesh> net = ReachingNet();
  const Vector3 view(0.4f, -0.3f, -2.0f);
  const Viewport port = MakeViewport(800, 600, 0);
  ForEachSimdLevel([&] {
    for (const GridCounts counts : {GridCounts{2, 2}, GridCounts{37, 53}}) {
      SCOPED_TRACE(std::to_string(counts.rows) + " by " + std::to_string(counts.columns));
      PatchSampling sampling;
      const Mesh& sampled = sampling.Sample(*net, counts);
      const Vector3 centroid = sampled.Centroid();
      const ExactScreen& exact = sampling.Exact(view, centroid, port, 1.5);
      const ViewTransform transform(centroid, view);
      const auto points = sampled.GetVertices().Points();
      ASSERT_EQ(exact.x.size(), points.size());
      int behind = 0, justBehind = 0;
      for (std::size_t k = 0; k < points.size(); ++k) {
        float xp, yp, w;
        transform.Perspective(points[k], xp, yp, w);
        const double x = port.ExactX(xp) * 1.5, y = port.ExactY(yp) * 1.5;
        const bool seen = InFrontOfNearPlane(w) && std::isfinite(x) && std::isfinite(y);
        behind += !seen;
        justBehind += w > -1.0f && !InFrontOfNearPlane(w);
        ASSERT_TRUE(SameBits(exact.x[k], x)) << "point " << k;
        ASSERT_TRUE(SameBits(exact.y[k], y)) << "point " << k;
        ASSERT_TRUE(SameBits(exact.inverse[k], seen ? 1.0 / static_cast<double>(w) : 0.0)) << "point " << k;
      }
      EXPECT_GT(behind, 0) << "some of the patch lies behind the near plane";
      if (counts.rows > 2) {
        EXPECT_GT(justBehind, 0) << "and some just behind it";
      }
    }
  });
}

}  // namespace
