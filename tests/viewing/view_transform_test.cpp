// The view transform as an object: the depths beside ProjectMesh's pixels,
// and the camera frame that lighting uses.

#include "viewing/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "geometry/mesh.h"
#include "tests/support/simd_levels.h"
#include "viewing/project.h"

namespace {

// Projects one random mesh both ways at each SIMD level. The x and y must be equal between the two
// lists, while z is compared by its bits with a separately computed Depth, so even a difference in
// the last place counts.
TEST(ViewTransformTest, DepthsComeWithTheSamePixels) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coordinate(-1.5f, 1.5f);
  Mesh mesh(300000, 0);  // enough for the projection to take several threads
  for (int k = 0; k < 300000; ++k) mesh.GetVertices().Append(Vector3(coordinate(rng), coordinate(rng), coordinate(rng)));
  const Vector3 views[] = {{0.0f, 0.0f, -2.0f}, {0.5f, 0.6f, -2.0f}, {-2.2f, 3.0f, -0.3f}};
  ForEachSimdLevel([&] {
    for (const Vector3& view : views) {
      VertexList plain(300000), deep(300000);
      // Projection stops at the shorter of the two counts, so both lists need their full count
      // before the calls.
      plain.SetCount(300000);
      deep.SetCount(300000);
      ProjectMesh(mesh, plain, view, 801, 599, 0);
      ProjectMeshWithDepth(mesh, deep, view, 801, 599, 0);
      const ViewTransform t(mesh.Centroid(), view);
      // Counted rather than expected one by one, so that a broken loop gives one failure per view
      // instead of up to 300000.
      int mismatches = 0;
      for (int k = 0; k < 300000; ++k) {
        const Vector3 a = plain.GetPoint(k), b = deep.GetPoint(k);
        const float w = t.Depth(mesh.GetVertices().GetPoint(k));
        mismatches += a.x != b.x || a.y != b.y || std::memcmp(&b.z, &w, sizeof w) != 0;
      }
      EXPECT_EQ(mismatches, 0);
    }
  });
}

TEST(ViewTransformTest, EyeFrameMatchesThePerspective) {
  const Vector3 centroid(0.25f, -0.5f, 0.125f);
  const Vector3 view(0.7f, -1.1f, -2.5f);
  const ViewTransform t(centroid, view);
  const Vector3 p(1.0f, 0.5f, -0.25f);
  float xp, yp, w;
  t.Perspective(p, xp, yp, w);
  // EyePoint works in double and Perspective returns floats, hence tolerances far wider than the
  // 1e-12 used for directions.
  const ViewTransform::Vec e = t.EyePoint({p.x, p.y, p.z});
  EXPECT_NEAR(e[2], w, 1e-6);
  EXPECT_NEAR(5.0 * e[0] / e[2], xp, 1e-5);
  EXPECT_NEAR(5.0 * e[1] / e[2], yp, 1e-5);
  // Directions keep their lengths and angles: the stages are reflections.
  const ViewTransform::Vec a = t.EyeDirection({1.0, 2.0, -2.0}), b = t.EyeDirection({0.0, 3.0, 4.0});
  // By hand: 1 + 4 + 4 = 9 for the squared length of a, and 0 + 6 - 8 = -2 for the product of a
  // and b.
  EXPECT_NEAR(a[0] * a[0] + a[1] * a[1] + a[2] * a[2], 9.0, 1e-12);
  EXPECT_NEAR(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -2.0, 1e-12);
}

// Unit axes test each coordinate's round trip alone, the last direction all three mixed. A
// tolerance of 1e-12 holds only if both ways stay in double.
TEST(ViewTransformTest, WorldDirectionUndoesEyeDirection) {
  for (const Vector3& view : {Vector3(0.0f, 0.0f, -2.0f), Vector3(0.7f, -1.1f, -2.5f), Vector3(3.0f, 2.0f, -1.0f)}) {
    const ViewTransform t(Vector3(0.25f, -0.5f, 0.125f), view);
    for (const ViewTransform::Vec& d : {ViewTransform::Vec{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3, -2.0, 1.5}}) {
      const ViewTransform::Vec back = t.WorldDirection(t.EyeDirection(d));
      for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(back[k], d[k], 1e-12);
    }
  }
}

}  // namespace
