// One vertex on the screen and the way back: At gives ProjectMesh's pixels
// with the vertex anywhere, InScreenPlane puts the vertex on a pixel without
// changing its depth, AlongAxis moves one coordinate only, and NearestAxis
// picks the axis whose picture runs with the pointer.

#include "viewing/vertex_on_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "tests/support/printers.h"
#include "viewing/project.h"
#include "viewing/view_transform.h"

namespace {

// The start-up net with four inner points raised and one corner pulled
// about: no symmetry hides a wrong centroid.
std::unique_ptr<Mesh> Net() {
  std::unique_ptr<Mesh> net = MakeGrid(4, 4);
  net->Normalize();
  for (int k : {5, 6, 9, 10}) {
    Vector3 p = net->GetVertices().GetPoint(k);
    p.y = 0.6f;
    net->GetVertices().SetPoint(k, p);
  }
  net->GetVertices().SetPoint(15, Vector3(0.7f, -0.3f, 0.45f));
  return net;
}

std::unique_ptr<Mesh> WithVertex(const Mesh& mesh, int index, Vector3 p) {
  auto copy = std::make_unique<Mesh>(mesh.GetVertices().GetCount(), 0);
  for (const Vector3& v : mesh.GetVertices().Points()) copy->GetVertices().Append(v);
  copy->GetVertices().SetPoint(index, p);
  return copy;
}

struct Drawn {
  CPoint pixel;
  float depth;
};

// What ProjectMesh itself draws for vertex `index` of `mesh` with the vertex at `p`.
Drawn ProjectMeshDraws(const Mesh& mesh, int index, Vector3 p, Vector3 view, int w, int h, int half) {
  auto moved = WithVertex(mesh, index, p);
  VertexList screen(moved->GetVertices().GetCount());
  screen.SetCount(moved->GetVertices().GetCount());
  ProjectMeshWithDepth(*moved, screen, view, w, h, half);
  const Vector3 s = screen.GetPoint(index);
  return {CPoint(static_cast<int>(s.x), static_cast<int>(s.y)), s.z};
}

struct View {
  std::string name;
  Vector3 view;
};

// Nets turned in several ways, from the start (edge-on) to steep and near.
const std::vector<View> kViews = {
    {"start, edge-on", {0.0f, 0.0f, -2.0f}},
    {"turned", {0.5f, 0.6f, -2.0f}},
    {"from below, far", {-1.1f, 2.4f, -5.5f}},
    {"steep and near", {1.3f, -0.7f, -1.6f}},
    {"upside down", {3.0f, 0.2f, -2.5f}},
};

std::string Where(const View& v, int index, CPoint pixel) {
  return v.name + ", point " + std::to_string(index) + " to (" + std::to_string(pixel.x) + ", " +
         std::to_string(pixel.y) + ")";
}

TEST(VertexOnScreenTest, AtGivesProjectMeshsPixelAndDepthWithTheVertexAnywhere) {
  const auto net = Net();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> coordinate(-0.9f, 0.9f);
  struct Area {
    int w, h, half;
  };
  for (const View& v : kViews) {
    for (const Area a : {Area{800, 600, 1}, Area{801, 599, 0}, Area{333, 1000, 1}}) {
      for (int index : {0, 5, 15}) {
        const VertexOnScreen screen(net->GetVertices().Points(), index, v.view, a.w, a.h, a.half);
        for (int trial = 0; trial < 20; ++trial) {
          const Vector3 p(coordinate(rng), coordinate(rng), coordinate(rng));
          const ScreenSpot spot = screen.At(p);
          const Drawn drawn = ProjectMeshDraws(*net, index, p, v.view, a.w, a.h, a.half);
          SCOPED_TRACE(v.name + ", point " + std::to_string(index));
          EXPECT_EQ(spot.pixel, drawn.pixel);
          EXPECT_EQ(std::memcmp(&spot.depth, &drawn.depth, sizeof(float)), 0);
          EXPECT_EQ(static_cast<int>(spot.x), spot.pixel.x) << "the position truncated is the pixel";
        }
      }
    }
  }
}

// Every pixel of a grid over the whole client area, both halves, for points
// near and far: the vertex found is drawn on that very pixel and lies in the
// plane through its old place parallel to the screen.
TEST(VertexOnScreenTest, InScreenPlaneDrawsTheVertexOnThePixelAtItsDepth) {
  const auto net = Net();
  for (const View& v : kViews) {
    for (int index : {0, 6, 15}) {
      const VertexOnScreen screen(net->GetVertices().Points(), index, v.view, 800, 600, 1);
      const Vector3 from = net->GetVertices().GetPoint(index);
      const ViewTransform rotation(Vector3(), v.view);
      int misses = 0;
      for (int y = 3; y < 600; y += 37) {
        for (int x = 2; x < 800; x += 41) {
          const CPoint pixel(x, y);
          const std::optional<Vector3> to = screen.InScreenPlane(from, pixel);
          ASSERT_TRUE(to.has_value()) << Where(v, index, pixel);
          const Drawn drawn = ProjectMeshDraws(*net, index, *to, v.view, 800, 600, 1);
          if (drawn.pixel != pixel) {
            ++misses;
            ADD_FAILURE() << Where(v, index, pixel) << " drawn at (" << drawn.pixel.x << ", "
                          << drawn.pixel.y << ")";
          }
          const ViewTransform::Vec moved =
              rotation.EyeDirection({double(to->x) - from.x, double(to->y) - from.y, double(to->z) - from.z});
          EXPECT_NEAR(moved[2], 0.0, 1e-6 * (1 + std::hypot(moved[0], moved[1])))
              << Where(v, index, pixel) << ": the depth changed";
        }
      }
      EXPECT_EQ(misses, 0) << v.name;
    }
  }
}

TEST(VertexOnScreenTest, NothingWhereTheVertexCannotMoveOnScreen) {
  const auto net = Net();
  const auto single = std::make_unique<Mesh>(1, 0);
  single->GetVertices().Append(Vector3(0.2f, 0.3f, 0.4f));
  struct Case {
    std::string name;
    const Mesh* mesh;
    int index;
    Vector3 view;
    int width, height;
  };
  const Case cases[] = {
      {"behind the camera", net.get(), 5, {0.0f, 0.0f, 4.0f}, 800, 600},
      {"the only vertex is always the centre", single.get(), 0, {0.3f, 0.2f, -2.0f}, 800, 600},
      {"a minimised window", net.get(), 5, {0.3f, 0.2f, -2.0f}, 0, 600},
      {"no such vertex", net.get(), 16, {0.3f, 0.2f, -2.0f}, 800, 600},
      {"a negative index", net.get(), -1, {0.3f, 0.2f, -2.0f}, 800, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VertexOnScreen screen(c.mesh->GetVertices().Points(), c.index, c.view, c.width, c.height, 1);
    const Vector3 from(0.1f, 0.1f, 0.1f);
    EXPECT_FALSE(screen.InScreenPlane(from, CPoint(500, 200)).has_value());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_FALSE(screen.AlongAxis(from, axis, 30.0, -20.0).has_value());
    }
    EXPECT_EQ(NearestAxis(screen, from, 30.0, -20.0), -1);
  }
}

// The picture of a vertex moved along an axis runs along that axis's line on
// screen, as far as the movement's part along the line.
TEST(VertexOnScreenTest, AlongAxisChangesOneCoordinateAndFollowsTheAxissLine) {
  const auto net = Net();
  const double movements[][2] = {{25, 0}, {0, -40}, {-17, 31}, {60, 45}, {-3, -90}};
  for (const View& v : kViews) {
    for (int index : {3, 9}) {
      const VertexOnScreen screen(net->GetVertices().Points(), index, v.view, 800, 600, 1);
      const Vector3 from = net->GetVertices().GetPoint(index);
      const ScreenSpot start = screen.At(from);
      for (int axis = 0; axis < 3; ++axis) {
        const auto d = screen.AxisOnScreen(from, axis);
        const double length = std::hypot(d[0], d[1]);
        if (length < 5.0) continue;  // seen nearly end-on: tested below
        for (const auto& m : movements) {
          SCOPED_TRACE(v.name + ", point " + std::to_string(index) + ", axis " + std::to_string(axis) +
                       ", moved " + std::to_string(m[0]) + ", " + std::to_string(m[1]));
          const std::optional<Vector3> to = screen.AlongAxis(from, axis, m[0], m[1]);
          if (!to) {
            // Only a target at or beyond the line's vanishing point has none.
            ADD_FAILURE() << "no position";
            continue;
          }
          for (int other = 0; other < 3; ++other) {
            if (other == axis) continue;
            const float a = other == 0 ? to->x : other == 1 ? to->y : to->z;
            const float b = other == 0 ? from.x : other == 1 ? from.y : from.z;
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "coordinate " << other << " changed";
          }
          const double along = (m[0] * d[0] + m[1] * d[1]) / length;
          const ScreenSpot spot = screen.At(*to);
          EXPECT_NEAR(spot.x, start.x + along * d[0] / length, 0.01);
          EXPECT_NEAR(spot.y, start.y + along * d[1] / length, 0.01);
          const Drawn drawn = ProjectMeshDraws(*net, index, *to, v.view, 800, 600, 1);
          EXPECT_LE(std::abs(drawn.pixel.x - static_cast<int>(start.x + along * d[0] / length)), 1);
          EXPECT_LE(std::abs(drawn.pixel.y - static_cast<int>(start.y + along * d[1] / length)), 1);
        }
      }
    }
  }
}

// Seen from the start, Z runs into the screen: its picture from a point
// right of the middle runs toward the middle, and ends there, at the line's
// vanishing point.
TEST(VertexOnScreenTest, NoPositionAtOrBeyondTheAxissVanishingPoint) {
  const auto net = Net();
  const Vector3 view(0.0f, 0.0f, -2.0f);
  const VertexOnScreen screen(net->GetVertices().Points(), 15, view, 800, 600, 1);
  const Vector3 from = net->GetVertices().GetPoint(15);
  const ScreenSpot start = screen.At(from);
  const auto d = screen.AxisOnScreen(from, 2);
  const double length = std::hypot(d[0], d[1]);
  ASSERT_GT(length, 0.0);
  // The middle of the right half, (600, 150), is where Z's line vanishes;
  // toward the camera (+Z) the picture runs away from it.
  const double mx = 600.0 - start.x, my = 150.0 - start.y;
  ASSERT_NEAR(std::abs(mx * d[1] - my * d[0]) / length, 0.0, 1e-6) << "Z's line runs through the middle";
  ASSERT_LT(mx * d[0] + my * d[1], 0.0);
  EXPECT_TRUE(screen.AlongAxis(from, 2, 0.5 * mx, 0.5 * my).has_value()) << "half way there";
  EXPECT_FALSE(screen.AlongAxis(from, 2, mx, my).has_value()) << "at the vanishing point";
  EXPECT_FALSE(screen.AlongAxis(from, 2, 1.5 * mx, 1.5 * my).has_value()) << "beyond it";
}

TEST(VertexOnScreenTest, NearestAxisRunsWithThePointer) {
  const auto net = Net();
  for (const View& v : kViews) {
    for (int index : {0, 5, 12}) {
      const VertexOnScreen screen(net->GetVertices().Points(), index, v.view, 800, 600, 1);
      const Vector3 from = net->GetVertices().GetPoint(index);
      std::array<double, 3> lengths{};
      for (int axis = 0; axis < 3; ++axis) {
        const auto d = screen.AxisOnScreen(from, axis);
        lengths[static_cast<std::size_t>(axis)] = std::hypot(d[0], d[1]);
      }
      const double longest = std::max({lengths[0], lengths[1], lengths[2]});
      for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(v.name + ", point " + std::to_string(index) + ", axis " + std::to_string(axis));
        const auto d = screen.AxisOnScreen(from, axis);
        const double length = lengths[static_cast<std::size_t>(axis)];
        const int forward = NearestAxis(screen, from, 7 * d[0] / length, 7 * d[1] / length);
        const int backward = NearestAxis(screen, from, -7 * d[0] / length, -7 * d[1] / length);
        EXPECT_EQ(forward, backward) << "either way along the line";
        if (length >= longest / 20) {
          // Another axis may share the line exactly (seen edge-on); then the first of them.
          const auto f = screen.AxisOnScreen(from, forward);
          EXPECT_NEAR(std::abs(f[0] * d[1] - f[1] * d[0]) / (std::hypot(f[0], f[1]) * length), 0.0, 1e-9);
          EXPECT_LE(forward, axis);
        } else {
          EXPECT_NE(forward, axis) << "seen end-on";
        }
      }
      EXPECT_EQ(NearestAxis(screen, from, 0.0, 0.0), -1) << "no movement, no axis";
    }
  }
  // Seen from the start, X runs across the screen and Y up it; Z runs from
  // the middle of the half through the point, so a point above and left of
  // the middle takes a move up and left along Z.
  const VertexOnScreen start(net->GetVertices().Points(), 5, Vector3(0.0f, 0.0f, -2.0f), 800, 600, 1);
  const Vector3 p = net->GetVertices().GetPoint(5);
  const ScreenSpot spot = start.At(p);
  ASSERT_LT(spot.x, 600);
  ASSERT_LT(spot.y, 150);
  EXPECT_EQ(NearestAxis(start, p, 10.0, 0.0), 0);
  EXPECT_EQ(NearestAxis(start, p, 0.0, -9.0), 1);
  EXPECT_EQ(NearestAxis(start, p, spot.x - 600, spot.y - 150), 2);
}

}  // namespace
