#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "viewing/project.h"

namespace {

const Vector3 kStartView(0.0f, 0.0f, -2.0f);

std::unique_ptr<Mesh> MeshOf(const std::vector<Vector3>& points) {
  auto mesh = std::make_unique<Mesh>(static_cast<int>(points.size()), 0);
  for (const Vector3& p : points) mesh->GetVertices().Append(p);
  return mesh;
}

std::unique_ptr<Mesh> StartNet() {
  Mesh* slot = nullptr;
  MakeGridMesh(slot, 4, 4);
  slot->Normalize();
  return std::unique_ptr<Mesh>(slot);
}

struct Pixel {
  int x, y;
  friend bool operator==(const Pixel&, const Pixel&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.x << ", " << p.y << ")";
  }
};

std::vector<Pixel> Project(const Mesh& mesh, Vector3 view, CRect rect, int half) {
  VertexList screen(mesh.GetVertices().GetCount());
  screen.SetCount(mesh.GetVertices().GetCount());
  ProjectMesh(mesh, screen, view, rect, half);
  std::vector<Pixel> out;
  for (int k = 0; k < screen.GetCount(); ++k) {
    const Vector3 p = screen.GetPoint(k);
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
    CRect rect;
    int half;
    std::vector<Pixel> expected;
  };
  // Centroid (0, 0, 0), so these are also the centred coordinates.
  const std::vector<Vector3> example = {{0.5f, 0.25f, -0.5f}, {-0.5f, -0.25f, 0.5f}};
  const std::vector<Case> cases = {
      // 60 * y' for y' = -5/6 as a float falls just short of 50, and
      // 60 * x' for x' = -5/3 just short of 100: truncation gives 199 and 100.
      {"worked example, left", example, kStartView, {0, 0, 800, 600}, 0, {{260, 120}, {100, 199}}},
      {"worked example, right", example, kStartView, {0, 0, 800, 600}, 1, {{660, 120}, {500, 199}}},
      {"wide window uses the height", example, kStartView, {0, 0, 1000, 300}, 0,
       {{280, 60}, {200, 99}}},
      {"tall window uses the width", example, kStartView, {0, 0, 300, 1000}, 1,
       {{255, 235}, {175, 274}}},
      {"odd sizes truncate", example, kStartView, {0, 0, 801, 601}, 1, {{660, 120}, {500, 199}}},
      {"odd sizes truncate, left", example, kStartView, {0, 0, 801, 601}, 0, {{260, 120}, {100, 199}}},
      {"minimised: width 0", example, kStartView, {0, 0, 0, 600}, 1, {{0, 150}, {0, 150}}},
      {"minimised: height 0", example, kStartView, {0, 0, 800, 0}, 1, {{600, 0}, {600, 0}}},
      {"empty mesh", {}, kStartView, {0, 0, 800, 600}, 0, {}},
      // A quarter turn about Y: x2 = z and z2 = x, so the first point sits at
      // depth 2.5 with x2 = -0.5, the second at 1.5 with x2 = 0.5.
      {"quarter turn about Y", example, {0.0f, float(M_PI / 2), -2.0f}, {0, 0, 800, 600}, 0,
       {{140, 120}, {299, 199}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = MeshOf(c.mesh);
    EXPECT_EQ(Project(*mesh, c.view, c.rect, c.half), c.expected);
  }
}

TEST(ProjectMesh, StartUpNetLiesOnAQuarterOfTheHeight) {
  auto net = StartNet();
  const auto right = Project(*net, kStartView, {0, 0, 800, 600}, 1);
  EXPECT_EQ(right[0], (Pixel{540, 150}));
  EXPECT_EQ(right[3], (Pixel{500, 150}));
  EXPECT_EQ(right[12], (Pixel{660, 150}));
  EXPECT_EQ(right[15], (Pixel{699, 150})) << "60 * (5/3 as a float) falls short of 100";
  for (const Pixel& p : right) EXPECT_EQ(p.y, 150);

  Mesh* surface = nullptr;
  MakeGridMesh(surface, 20, 20);
  surface->Normalize();
  for (const Pixel& p : Project(*surface, kStartView, {0, 0, 800, 600}, 0)) {
    EXPECT_EQ(p.y, 150);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 400);
  }
  delete surface;
}

TEST(ProjectMesh, MovingOnePointShiftsTheOthersThroughTheCentroid) {
  auto net = StartNet();
  const auto before = Project(*net, {0.3f, 0.4f, -2.0f}, {0, 0, 800, 600}, 1);
  Vector3 p = net->GetVertices().GetPoint(5);
  p.y += 1.6f;  // the centroid moves by 0.1
  net->GetVertices().SetPoint(5, p);
  const auto after = Project(*net, {0.3f, 0.4f, -2.0f}, {0, 0, 800, 600}, 1);
  EXPECT_NE(before[0], after[0]);
  EXPECT_NE(before[15], after[15]);
}

TEST(ProjectMesh, PointsAtTheCameraDepthAreClampedNotUndefined) {
  // Centred z = 2 gives z3 = -2 and w = -2 - (-2) = 0: x' is infinite, and
  // y' = 0/0 is not a number.
  auto mesh = MeshOf({{1.0f, 0.0f, 2.0f}, {-1.0f, 0.0f, -2.0f}});
  const auto pixels = Project(*mesh, kStartView, {0, 0, 800, 600}, 0);
  EXPECT_EQ(pixels[0].x, 2147483520) << "+infinity clamps to the largest kept pixel";
  EXPECT_EQ(pixels[0].y, 150) << "NaN stays on the origin";
  EXPECT_EQ(pixels[1], (Pixel{125, 150})) << "w = 4, x' = -5/4";

  // Behind the camera (w < 0) the point is mirrored through the origin.
  auto behind = MeshOf({{0.5f, 0.5f, 3.0f}, {-0.5f, -0.5f, -3.0f}});
  const auto mirrored = Project(*behind, kStartView, {0, 0, 800, 600}, 0);
  EXPECT_EQ(mirrored[0], (Pixel{50, 300})) << "w = -1: x' = y' = -2.5";
  EXPECT_EQ(mirrored[1], (Pixel{170, 180})) << "w = 5: x' = y' = -0.5";
}

}  // namespace
