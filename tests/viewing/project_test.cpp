/*
 * Checks ProjectMesh, which turns a mesh's vertices into whole pixels in one half of a client
 * area, in two independent ways. Hand-worked cases go through a helper that projects into a
 * scratch list and returns integer pixels, covering window shapes, turned views, empty meshes and
 * depths at or behind the camera. A second, scalar projection then recomputes random grids, and
 * the results must agree exactly at each SIMD level. Both rest on the same chain: centre on the
 * centroid, turn, divide by depth, scale, truncate.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "tests/support/printers.h"
#include "tests/support/simd_levels.h"
#include "viewing/project.h"

namespace {

// The first two components are turn angles in radians, about X and Y, and the third is the
// camera's depth. With no turn a centred point has w = 2 - z, so z = -0.5 gives w = 2.5.
const Vector3 kStartView(0.0f, 0.0f, -2.0f);

// Vertices keep the list's order, so entry k of the list is pixel k of the projected result.
std::unique_ptr<Mesh> MeshOf(const std::vector<Vector3>& points) {
  auto mesh = std::make_unique<Mesh>(static_cast<int>(points.size()), 0);
  for (const Vector3& p : points) mesh->GetVertices().Append(p);
  return mesh;
}

std::unique_ptr<Mesh> StartNet() {
  std::unique_ptr<Mesh> net = MakeGrid(4, 4);
  net->Normalize();
  return net;
}

// A client area's width and height in pixels.
struct Area {
  int width, height;
};

// Equality lets whole vectors of pixels be compared in one EXPECT_EQ, and the stream operator
// makes a mismatch readable.
struct Pixel {
  int x, y;
  friend bool operator==(const Pixel&, const Pixel&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.x << ", " << p.y << ")";
  }
};

// Projects into a list of its own, leaving the mesh untouched, and returns one pixel per vertex in
// vertex order. The count is set before the call because the results are read back by index up to
// it.
std::vector<Pixel> Project(const Mesh& mesh, Vector3 view, Area area, int half) {
  VertexList screen(mesh.GetVertices().GetCount());
  screen.SetCount(mesh.GetVertices().GetCount());
  ProjectMesh(mesh, screen, view, area.width, area.height, half);
  std::vector<Pixel> out;
  for (int k = 0; k < screen.GetCount(); ++k) {
    const Vector3 p = screen.GetPoint(k);
    // Checked before the cast to int below, which would silently drop a fraction.
    EXPECT_EQ(p.x, std::trunc(p.x)) << "whole pixels";
    EXPECT_EQ(p.z, 0.0f);
    out.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
  }
  return out;
}

TEST(ProjectMesh, KnownPointsLandOnKnownPixels) {
  struct Case {
    std::string name;
    std::vector<Vector3> mesh;
    Vector3 view;
    Area area;
    int half;
    std::vector<Pixel> expected;
  };
  // Centroid (0, 0, 0), so these are also the centred coordinates.
  const std::vector<Vector3> example = {{0.5f, 0.25f, -0.5f}, {-0.5f, -0.25f, 0.5f}};
  // For 800 by 600 the scale is min(400, 300) / 5 = 60 and the left origin is (200, 150). The
  // first point has w = 2.5, so x' = 1 and y' = 0.5, landing on (260, 120); the right half adds
  // 400 to x.
  const std::vector<Case> cases = {
      // 60 * y' for y' = -5/6 as a float falls just short of 50, and
      // 60 * x' for x' = -5/3 just short of 100: truncation gives 199 and 100.
      {"worked example, left", example, kStartView, {800, 600}, 0, {{260, 120}, {100, 199}}},
      {"worked example, right", example, kStartView, {800, 600}, 1, {{660, 120}, {500, 199}}},
      {"wide window uses the height", example, kStartView, {1000, 300}, 0,
       {{280, 60}, {200, 99}}},
      {"tall window uses the width", example, kStartView, {300, 1000}, 1,
       {{255, 235}, {175, 274}}},
      {"odd sizes truncate", example, kStartView, {801, 601}, 1, {{660, 120}, {500, 199}}},
      {"odd sizes truncate, left", example, kStartView, {801, 601}, 0, {{260, 120}, {100, 199}}},
      {"minimised: width 0", example, kStartView, {0, 600}, 1, {{0, 150}, {0, 150}}},
      {"minimised: height 0", example, kStartView, {800, 0}, 1, {{600, 0}, {600, 0}}},
      {"empty mesh", {}, kStartView, {800, 600}, 0, {}},
      // A quarter turn about Y: x2 = z and z2 = x, so the first point sits at
      // depth 2.5 with x2 = -0.5, the second at 1.5 with x2 = 0.5.
      {"quarter turn about Y", example, {0.0f, float(M_PI / 2), -2.0f}, {800, 600}, 0,
       {{140, 120}, {299, 199}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = MeshOf(c.mesh);
    EXPECT_EQ(Project(*mesh, c.view, c.area, c.half), c.expected);
  }
}

TEST(ProjectMesh, StartUpNetLiesOnAQuarterOfTheHeight) {
  auto net = StartNet();
  const auto right = Project(*net, kStartView, {800, 600}, 1);
  // Points 0 and 3 share x = -0.5 but differ in z, so their depths are 2.5 and 1.5. That makes x'
  // -1 and -5/3, hence 540 and 500 from the origin at 600.
  EXPECT_EQ(right[0], (Pixel{540, 150}));
  EXPECT_EQ(right[3], (Pixel{500, 150}));
  EXPECT_EQ(right[12], (Pixel{660, 150}));
  EXPECT_EQ(right[15], (Pixel{699, 150})) << "60 * (5/3 as a float) falls short of 100";
  for (const Pixel& p : right) EXPECT_EQ(p.y, 150);

  std::unique_ptr<Mesh> surface = MakeGrid(20, 20);
  surface->Normalize();
  for (const Pixel& p : Project(*surface, kStartView, {800, 600}, 0)) {
    EXPECT_EQ(p.y, 150);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 400);
  }
}

TEST(ProjectMesh, MovingOnePointShiftsTheOthersThroughTheCentroid) {
  auto net = StartNet();
  const auto before = Project(*net, kStartView, {800, 600}, 1);
  EXPECT_EQ(before[0], (Pixel{540, 150}));
  EXPECT_EQ(before[15], (Pixel{699, 150}));
  Vector3 p = net->GetVertices().GetPoint(5);
  p.y += 1.6f;  // the centroid rises by 0.1
  net->GetVertices().SetPoint(5, p);
  // Point 0, centred at y = -0.1 with w = 2.5: y' = -0.2, 12 pixels down.
  // Point 15 with w = 1.5: y' = -1/3 as a float, just over 20 pixels down.
  const auto after = Project(*net, kStartView, {800, 600}, 1);
  EXPECT_EQ(after[0], (Pixel{540, 162}));
  EXPECT_EQ(after[15], (Pixel{699, 170}));
}

TEST(ProjectMesh, PointsAtTheCameraDepthAreClampedNotUndefined) {
  // Centred z = 2 gives z3 = -2 and w = -2 - (-2) = 0: x' is infinite, and
  // y' = 0/0 is not a number.
  auto mesh = MeshOf({{1.0f, 0.0f, 2.0f}, {-1.0f, 0.0f, -2.0f}});
  const auto pixels = Project(*mesh, kStartView, {800, 600}, 0);
  // This is the largest float below 2^31, so the helper's cast to int stays in range.
  EXPECT_EQ(pixels[0].x, 2147483520) << "+infinity clamps to the largest kept pixel";
  EXPECT_EQ(pixels[0].y, 150) << "NaN stays on the origin";
  EXPECT_EQ(pixels[1], (Pixel{125, 150})) << "w = 4, x' = -5/4";

  // Behind the camera (w < 0) the point is mirrored through the origin.
  auto behind = MeshOf({{0.5f, 0.5f, 3.0f}, {-0.5f, -0.5f, -3.0f}});
  const auto mirrored = Project(*behind, kStartView, {800, 600}, 0);
  EXPECT_EQ(mirrored[0], (Pixel{50, 300})) << "w = -1: x' = y' = -2.5";
  EXPECT_EQ(mirrored[1], (Pixel{170, 180})) << "w = 5: x' = y' = -0.5";
}

// The projection written out pass by pass, one vertex at a time, kept out of
// the vectoriser's reach so that it stays a faithful yardstick.
__attribute__((optimize("no-tree-vectorize", "no-tree-slp-vectorize"))) void ReferenceProjection(
    const Mesh& mesh, VertexList& screen, Vector3 view, Area area, int half) {
  const VertexList& v = mesh.GetVertices();
  Vector3 offset = mesh.Centroid();
  offset.Scale(-1.0f);
  for (int k = 0; k < v.GetCount(); ++k) {
    Vector3 p = v.GetPoint(k);
    p.Add(offset);
    screen.SetPoint(k, p);
  }
  // One turn in the plane of p and q, computed in double and narrowed to float on storing. That
  // narrowing is part of the result, so keeping doubles between stages could change the last bit.
  // At angle 0 it keeps p and negates q.
  auto stage = [](double angle, float p, float q, float& pp, float& qq) {
    pp = static_cast<float>(std::cos(angle) * p + std::sin(angle) * q);
    qq = static_cast<float>(std::sin(angle) * p - std::cos(angle) * q);
  };
  for (int k = 0; k < v.GetCount(); ++k) {
    const Vector3 p = screen.GetPoint(k);
    float x1, y1, x2, z2, z3, y3;
    // The fixed zero angle only flips y, and the third stage flips it back when view.x is 0. The
    // order matters: the turn by view.y yields the z2 that the turn by view.x then mixes with y1.
    stage(0.0f, p.x, p.y, x1, y1);
    stage(view.y, x1, p.z, x2, z2);
    stage(view.x, z2, y1, z3, y3);
    const auto w = static_cast<float>(static_cast<double>(z3) - view.z);
    screen.SetPoint(k, static_cast<float>(5.0 * x2 / w), static_cast<float>(5.0 * y3 / w), p.z);
  }
  // The halving is integer division, so an odd 601 counts as 300. Taking the smaller scale fits
  // the model to the tighter side without stretching it.
  const auto scaleX = static_cast<float>((area.width / 2) / 5.0);
  const auto scaleY = static_cast<float>((area.height / 2) / 5.0);
  const float scale = scaleX <= scaleY ? scaleX : scaleY;
  // The origin is the centre of the chosen half across, but only a quarter of the way down.
  const int originX = area.width / 4 + (area.width * half) / 2;
  const int originY = area.height / 4;
  for (int k = 0; k < screen.GetCount(); ++k) {
    const Vector3 p = screen.GetPoint(k);
    const double x = originX + static_cast<double>(scale) * p.x;
    const double y = originY - static_cast<double>(scale) * p.y;
    // The cast truncates toward zero and has no clamp, so this yardstick serves only for points
    // whose pixels fit an int.
    screen.SetPoint(k, static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)),
                    0.0f);
  }
}

TEST(ProjectMesh, MatchesThePassByPassProjectionBitForBit) {
  // The fixed seed makes runs repeatable. The lambda captures the generator by reference, so a
  // further call carries on the sequence instead of repeating the same points.
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
  std::uniform_real_distribution<float> angle(-7.0f, 7.0f);
  std::uniform_real_distribution<float> camera(-6.0f, -2.5f);  // the model stays in front
  ForEachSimdLevel([&] {
    for (int n : {3, 40, 700}) {
      std::unique_ptr<Mesh> grid = MakeGrid(static_cast<float>(n), static_cast<float>(n));
      for (Vector3& p : grid->GetVertices().Points()) {
        p = Vector3(coordinate(rng), coordinate(rng), coordinate(rng));
      }
      for (int trial = 0; trial < 4; ++trial) {
        const Vector3 view(angle(rng), angle(rng), camera(rng));
        // Trials 0 to 2 are limited by height, while trial 3, at 591 by 593, is limited by width,
        // so both choices of scale are exercised, with odd sizes among them.
        const Area area{300 + 97 * trial, 200 + 131 * trial};
        for (int half : {0, 1}) {
          SCOPED_TRACE(std::to_string(n) + " by " + std::to_string(n) + ", trial " +
                       std::to_string(trial) + ", half " + std::to_string(half));
          const int count = grid->GetVertices().GetCount();
          VertexList fast(count), reference(count);
          fast.SetCount(count);
          reference.SetCount(count);
          ProjectMesh(*grid, fast, view, area.width, area.height, half);
          ReferenceProjection(*grid, reference, view, area, half);
          for (int k = 0; k < count; ++k) {
            ASSERT_EQ(fast.GetPoint(k), reference.GetPoint(k)) << "vertex " << k;
          }
        }
      }
    }
  });
}

}  // namespace
