// A pick in the left half among the points drawn there, and how far the
// surface's centroid follows one control point.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "model/net_on_surface.h"
#include "surface/bezier.h"

namespace {

using Shown = SurfaceOverlay::Shown;

// One entry for the overlay: index picks the slot in both its at and shown arrays. Slots without
// an entry stay as a new SurfaceOverlay has them, and the "none drawn" row expects those to be
// unpickable.
struct Drawn {
  int index;
  CPoint at;
  Shown shown;
};

TEST(PickOnSurfaceTest, TheNearestVisiblePointWithinReachThenAHiddenOne) {
  struct Case {
    const char* name;
    std::vector<Drawn> points;
    CPoint click;
    int want;
  };
  // Reach is judged on each axis by itself. A click at (104, 96) is about 5.7 pixels from (100,
  // 100) in a straight line and still hits, being 4 off each way, while (105, 100) is 5 off in x
  // and misses.
  const std::vector<Case> cases = {
      {"none drawn", {}, {100, 100}, -1},
      {"on the point", {{3, {100, 100}, Shown::kVisible}}, {100, 100}, 3},
      {"4 pixels each way is within reach", {{3, {100, 100}, Shown::kVisible}}, {104, 96}, 3},
      {"5 pixels is not", {{3, {100, 100}, Shown::kVisible}}, {105, 100}, -1},
      {"a point not drawn is not picked", {{3, {100, 100}, Shown::kNotDrawn}}, {100, 100}, -1},
      {"the nearer of two, whatever the order",
       {{2, {100, 100}, Shown::kVisible}, {9, {103, 100}, Shown::kVisible}}, {101, 100}, 2},
      {"the nearer of two, the other way",
       {{2, {100, 100}, Shown::kVisible}, {9, {103, 100}, Shown::kVisible}}, {102, 100}, 9},
      {"of equally near ones the higher index",
       {{2, {100, 100}, Shown::kVisible}, {9, {102, 100}, Shown::kVisible}}, {101, 100}, 9},
      {"a visible point before a nearer hidden one",
       {{2, {100, 100}, Shown::kHidden}, {9, {104, 100}, Shown::kVisible}}, {100, 100}, 9},
      {"a hidden point where no visible one is near",
       {{2, {100, 100}, Shown::kHidden}, {9, {110, 100}, Shown::kVisible}}, {100, 100}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new overlay for each case, so that no point of an earlier row can be picked.
    SurfaceOverlay overlay;
    for (const Drawn& d : c.points) {
      overlay.at[static_cast<std::size_t>(d.index)] = d.at;
      overlay.shown[static_cast<std::size_t>(d.index)] = d.shown;
    }
    EXPECT_EQ(PickOnSurface(overlay, c.click), c.want);
  }
}

// The weight is the centroid's move for a unit move of the point: the
// surface evaluated from a net with that point alone at 1 has it as its
// centroid.
TEST(SurfaceCentroidWeightTest, IsTheCentroidOfTheSurfaceOfThatPointAlone) {
  // The unequal pair 7 by 31 would show x and z being swapped, which the square sizes can't.
  for (const auto& [x, z] : std::vector<std::pair<float, float>>{{20, 20}, {7, 31}, {2, 2}}) {
    for (int k = 0; k < kNetPoints; ++k) {
      SCOPED_TRACE(std::to_string(static_cast<int>(x)) + " by " + std::to_string(static_cast<int>(z)) +
                   ", point " + std::to_string(k));
      std::unique_ptr<Mesh> net = MakeGrid(4.0f, 4.0f);
      // The 1 sits in x alone, so each surface vertex's x is the share point k has in it, and the
      // centroid's x is the mean of those shares.
      for (int j = 0; j < kNetPoints; ++j) net->GetVertices().SetPoint(j, Vector3(j == k ? 1.0f : 0.0f, 0, 0));
      std::unique_ptr<Mesh> surface = MakeGrid(x, z);
      EvaluateBezierSurface(*surface, *net, x, z);
      EXPECT_NEAR(SurfaceCentroidWeight(x, z, k), surface->Centroid().x, 1e-6);
    }
  }
  // Indices just outside 0 to 15 give exactly zero, hence no tolerance.
  EXPECT_EQ(SurfaceCentroidWeight(20, 20, 16), 0.0);
  EXPECT_EQ(SurfaceCentroidWeight(20, 20, -1), 0.0);
}

}  // namespace
