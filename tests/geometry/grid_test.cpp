/*
 * Checks the grid builders and the mesh operations that work on their output, mostly by exact
 * float comparison. The grid tests pin the order of vertices and faces, the rounding of the
 * coordinates and what happens to sizes that yield nothing. The blank variant is compared with the
 * ordinary grid, which serves as its reference. Normalize and Centroid are then run on grids and
 * on small hand-made meshes, including ones without vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "tests/support/printers.h"
#include "tests/support/message_log.h"
#include "tests/support/mesh_checks.h"

namespace {

TEST(MakeGridMesh, LaysOutVerticesAndFacesInGridOrder) {
  constexpr float third = 0.33333334f;
  constexpr float twoThirds = 0.6666667f;
  struct Case {
    std::string name;
    // The builders take their sizes as floats, negative ones included.
    float c, d;
    std::vector<Vector3> vertices;
    std::vector<std::vector<int>> faces;
  };
  // Z runs fastest: in the 2 by 3 grid, vertices 0 to 2 share x = 0 and vertex 3 starts the next
  // row. The sizes below one guard the counts: multiplied unchecked, -3 by -3 would ask for 9
  // vertices, and 0 by 0 for (-1) * (-1) = 1 face.
  const std::vector<Case> cases = {
      {"2 by 3", 2, 3,
       {{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0.5f}, {1, 0, 1}},
       {{0, 3, 4, 1}, {1, 4, 5, 2}}},
      {"4 by 4", 4, 4,
       {{0, 0, 0}, {0, 0, third}, {0, 0, twoThirds}, {0, 0, 1},
        {third, 0, 0}, {third, 0, third}, {third, 0, twoThirds}, {third, 0, 1},
        {twoThirds, 0, 0}, {twoThirds, 0, third}, {twoThirds, 0, twoThirds}, {twoThirds, 0, 1},
        {1, 0, 0}, {1, 0, third}, {1, 0, twoThirds}, {1, 0, 1}},
       {{0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3},
        {4, 8, 9, 5}, {5, 9, 10, 6}, {6, 10, 11, 7},
        {8, 12, 13, 9}, {9, 13, 14, 10}, {10, 14, 15, 11}}},
      {"1 by 3: a line along Z, no faces", 1, 3, {{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1}}, {}},
      {"3 by 1: a line along X", 3, 1, {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}}, {}},
      {"1 by 1", 1, 1, {{0, 0, 0}}, {}},
      {"0 by 0", 0, 0, {}, {}},
      {"0 by 3", 0, 3, {}, {}},
      {"-2 by 5", -2, 5, {}, {}},
      {"-3 by -3", -3, -3, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog log;
    auto mesh = MakeGrid(c.c, c.d);
    const VertexList& v = mesh->GetVertices();
    // Stops on a mismatch, because the loop below uses the mesh's count to index the expected
    // vertices.
    ASSERT_EQ(v.GetCount(), static_cast<int>(c.vertices.size()));
    EXPECT_EQ(v.GetCapacity(), v.GetCount()) << "capacity is exactly what is generated";
    for (int k = 0; k < v.GetCount(); ++k) {
      EXPECT_EQ(v.GetPoint(k), c.vertices[static_cast<size_t>(k)]) << "vertex " << k;
    }
    const FaceList& f = mesh->GetFaces();
    ASSERT_EQ(f.GetCount(), static_cast<int>(c.faces.size()));
    EXPECT_EQ(f.GetCapacity(), f.GetCount());
    for (int k = 0; k < f.GetCount(); ++k) {
      EXPECT_EQ(Corners(*f.GetFace(k)), c.faces[static_cast<size_t>(k)]) << "face " << k;
    }
    EXPECT_TRUE(log.notices.empty()) << "no container overflows";
  }
}

TEST(MakeGridMesh, CoordinatesAreRunningSumsThatMissOne) {
  auto mesh = MakeGrid(20, 20);
  const VertexList& v = mesh->GetVertices();
  ASSERT_EQ(v.GetCount(), 400);
  EXPECT_EQ(mesh->GetFaces().GetCount(), 361);
  // Adding the rounded step 1/19 nineteen times ends three units of 2^-24 short of one. Computing
  // i / 19 directly would give exactly 1 and fail here.
  const float last = 1.0f - 3.0f * std::ldexp(1.0f, -24);
  EXPECT_EQ(last, 0.99999982f);
  EXPECT_EQ(v.GetPoint(19), Vector3(0, 0, last));
  EXPECT_EQ(v.GetPoint(380), Vector3(last, 0, 0));
  EXPECT_EQ(v.GetPoint(399), Vector3(last, 0, last));
  // Vertex (i, j) at i*d + j, with the same running sum on both axes.
  EXPECT_EQ(v.GetPoint(7 * 20 + 3).x, v.GetPoint(3 * 20 + 7).z);

  // A 30 by 40 grid keeps the order i*40 + j.
  auto wide = MakeGrid(30, 40);
  EXPECT_EQ(wide->GetVertices().GetCount(), 1200);
  // 29 * 39 cells. The last is i = 28, j = 38, at 28 * 39 + 38 = 1130.
  EXPECT_EQ(wide->GetFaces().GetCount(), 1131);
  EXPECT_EQ(Corners(*wide->GetFaces().GetFace(1130)),
            (std::vector<int>{28 * 40 + 38, 29 * 40 + 38, 29 * 40 + 39, 28 * 40 + 39}));
}

// The builder overwrites the pointer without deleting the old mesh, which here lives on the stack
// and must not be deleted. A caller whose slot owns a mesh has to release it first; the new mesh
// is the caller's to delete.
TEST(MakeGridMesh, DoesNotTouchWhatTheSlotHeld) {
  Mesh held(1, 1);
  Mesh* slot = &held;
  MakeGridMesh(slot, 2, 2);
  EXPECT_NE(slot, &held);
  EXPECT_EQ(held.GetVertices().GetCapacity(), 1);
  delete slot;
}

TEST(MakeBlankGridMesh, HasTheGridsFacesAndVerticesLeftAtTheOrigin) {
  struct Case {
    float c, d;
  };
  // 400 by 400 builds its faces on several threads.
  const Case cases[] = {{2, 3}, {4, 4}, {1, 5}, {5, 1}, {0, 0}, {-2, 5}, {400, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.c) + " by " + std::to_string(c.d));
    MessageLog log;
    auto grid = MakeGrid(c.c, c.d);
    Mesh* slot = nullptr;
    MakeBlankGridMesh(slot, c.c, c.d);
    std::unique_ptr<Mesh> blank(slot);
    const VertexList& v = blank->GetVertices();
    EXPECT_EQ(v.GetCount(), grid->GetVertices().GetCount());
    EXPECT_EQ(v.GetCapacity(), grid->GetVertices().GetCapacity());
    // Stops at the first wrong point instead of reporting up to 160000 of them.
    for (const Vector3& p : v.Points()) ASSERT_EQ(p, Vector3());
    const FaceList& f = blank->GetFaces();
    ASSERT_EQ(f.GetCount(), grid->GetFaces().GetCount());
    EXPECT_EQ(f.GetCapacity(), grid->GetFaces().GetCapacity());
    for (int k = 0; k < f.GetCount(); ++k) {
      ASSERT_EQ(Corners(*f.GetFace(k)), Corners(*grid->GetFaces().GetFace(k))) << "face " << k;
      ASSERT_EQ(f.GetFace(k)->GetCapacity(), 4);
    }
    EXPECT_TRUE(log.notices.empty());
  }
}

TEST(Normalize, ScalesByTheFirstLargestMagnitude) {
  struct Case {
    std::string name;
    std::vector<Vector3> in;
    std::vector<Vector3> out;
  };
  // The magnitude is the divisor, so signs survive: with -2 as the largest, 1 becomes 0.5 and -2
  // becomes -1. An all-zero mesh stays at zero instead of turning into NaN through a division by
  // zero.
  const std::vector<Case> cases = {
      {"largest is negative", {{1, -2, 0.5f}, {0, 1, 0}}, {{0.5f, -1, 0.25f}, {0, 0.5f, 0}}},
      {"2 and -2 both present", {{2, 0, 0}, {0, -2, 1}}, {{1, 0, 0}, {0, -1, 0.5f}}},
      {"all zero", {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}},
      {"no vertices", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh(static_cast<int>(c.in.size()), 0);
    for (const Vector3& p : c.in) mesh.GetVertices().Append(p);
    mesh.Normalize();
    for (int k = 0; k < static_cast<int>(c.out.size()); ++k) {
      EXPECT_EQ(mesh.GetVertices().GetPoint(k), c.out[static_cast<size_t>(k)]) << "vertex " << k;
    }
  }
}

TEST(Normalize, LiftsTheRunningSumGridOntoOne) {
  auto mesh = MakeGrid(20, 20);
  mesh->Normalize();
  // The reciprocal of the grid's largest coordinate, 1 - 3 * 2^-24, rounds to this float.
  // Multiplying the two rounds to exactly 1, which is why vertex 399 lands on the corner.
  const float factor = 1.0f + std::ldexp(1.0f, -22);
  EXPECT_EQ(factor, 1.0000002f);
  const VertexList& v = mesh->GetVertices();
  EXPECT_EQ(v.GetPoint(399), Vector3(1, 0, 1));
  EXPECT_EQ(v.GetPoint(1).z, static_cast<float>(1.0 / 19.0) * factor);
  // A 4 by 4 grid already reaches 1, so normalizing leaves its inner vertices as they were.
  auto net = MakeGrid(4, 4);
  net->Normalize();
  EXPECT_EQ(net->GetVertices().GetPoint(5), Vector3(0.33333334f, 0, 0.33333334f));
}

TEST(Centroid, AveragesInFloat) {
  auto net = MakeGrid(4, 4);
  EXPECT_EQ(net->Centroid(), Vector3(0.5f, 0, 0.5f));

  Mesh triangle(3, 0);
  for (const Vector3& p : {Vector3(1, 2, 3), Vector3(2, 2, 3), Vector3(3, 5, 3)}) {
    triangle.GetVertices().Append(p);
  }
  // The sum scaled by the float reciprocal of 3, not divided by 3.
  const float third = static_cast<float>(1.0 / 3.0);
  EXPECT_EQ(triangle.Centroid(), Vector3(6.0f * third, 9.0f * third, 9.0f * third));

  // Without vertices the average is NaN in each component, not the origin, so callers must check
  // for an empty mesh. NaN never equals itself, hence isnan in place of EXPECT_EQ.
  Mesh empty(0, 0);
  const Vector3 none = empty.Centroid();
  EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y) && std::isnan(none.z));
}

}  // namespace
