// Moves of a set of points: each direction of Edit > Move Along against the
// patch's derivatives worked out here from the Bernstein form, the mirrored
// moves of Edit > Symmetry, and the selection commands that build the sets.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry/mesh.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/point_moves.h"
#include "model/point_selection.h"
#include "viewing/view_transform.h"

// The tables index coordinates and points by int, as the net's 4r + c reads.
#pragma GCC diagnostic ignored "-Wsign-conversion"

namespace {

using V = std::array<double, 3>;

// Widened to double, so that the expected values worked out here carry no float rounding of their
// own.
V Of(const Vector3& p) { return {p.x, p.y, p.z}; }
double Dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V Cross(const V& a, const V& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// The vector must not be zero: the division would give NaN, and no EXPECT_NEAR on it would pass.
V Unit(const V& a) {
  const double l = std::sqrt(Dot(a, a));
  return {a[0] / l, a[1] / l, a[2] / l};
}

// The cubic Bernstein values and their derivatives at t.
std::array<double, 4> B(double t) {
  const double s = 1 - t;
  return {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
}
// The four values sum to zero at each t, so shifting the whole net leaves the derivatives alone.
// At t = 0 they are -3, 3, 0, 0: on that edge only the first two rows or columns count.
std::array<double, 4> DB(double t) {
  const double s = 1 - t;
  return {-3 * s * s, 3 * s * s - 6 * t * s, 6 * t * s - 3 * t * t, 3 * t * t};
}

// dS/du, dS/dv and d2S/dudv of the net at (u, v), from the Bernstein form.
struct Derivatives {
  // The braces start the sums at zero, which the += in DerivativesAt needs.
  V du{}, dv{}, duv{};
};
Derivatives DerivativesAt(const VertexList& net, double u, double v) {
  Derivatives d;
  const auto bu = B(u), bv = B(v), dbu = DB(u), dbv = DB(v);
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      // Rows go with u and columns with v, so point 4r + c is weighted by the r-th value in u and
      // the c-th in v. Mixing them up would swap du and dv.
      const V p = Of(net.GetPoint(static_cast<std::int32_t>(4 * r + c)));
      for (std::size_t a = 0; a < 3; ++a) {
        d.du[a] += dbu[r] * bv[c] * p[a];
        d.dv[a] += bu[r] * dbv[c] * p[a];
        d.duv[a] += dbu[r] * dbv[c] * p[a];
      }
    }
  }
  return d;
}

// The start-up net raised in the middle, then turned about an axis that is
// none of the model's: a curved patch whose frames lie along no axis.
void MakeNet(EditorState& s, bool turned, bool collapseRow0 = false) {
  // The steps depend on their order. The slope adds to the raised heights, the collapse comes
  // after the slope because the slope would pull the joined points apart again, and the turn comes
  // last because the earlier steps work on the untilted y.
  BuildStartupModel(s);
  VertexList& net = s.controlMesh->GetVertices();
  // These are the four inner points, rows 1 and 2 by columns 1 and 2; the twelve on the border
  // keep their start-up height here.
  for (int k : {5, 6, 9, 10}) {
    Vector3 p = net.GetPoint(k);
    p.y = 0.6f;
    net.SetPoint(k, p);
  }
  // A slope across the net, so that no point is a flat spot.
  for (int k = 0; k < 16; ++k) {
    Vector3 p = net.GetPoint(k);
    p.y += 0.1f * static_cast<float>(k % 4) + 0.05f * static_cast<float>(k / 4);
    net.SetPoint(k, p);
  }
  if (collapseRow0) {
    // With the whole of row 0 on one point, the edge u = 0 has no length and dS/dv is zero all
    // along it.
    for (int k = 1; k < 4; ++k) net.SetPoint(k, net.GetPoint(0));
  }
  if (!turned) return;
  const double a = 0.7, c = std::cos(a), sn = std::sin(a);
  const V axis = Unit({1, 2, 3});
  for (int k = 0; k < 16; ++k) {
    const V p = Of(net.GetPoint(k));
    const V x = Cross(axis, p);
    const double d = Dot(axis, p);
    V q;
    // The rotation formula for a turn by a radians about a unit axis: p cos a + (axis x p) sin a +
    // axis (axis . p)(1 - cos a). It keeps lengths only if axis has length 1, hence the Unit
    // above.
    for (std::size_t i = 0; i < 3; ++i) q[i] = p[i] * c + x[i] * sn + axis[i] * d * (1 - c);
    net.SetPoint(k, Vector3(static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2])));
  }
}

// Copies the points, so a list taken before a step is still the old net once the step has moved
// the points.
std::vector<V> Positions(const EditorState& s) {
  std::vector<V> p;
  for (int k = 0; k < 16; ++k) p.push_back(Of(s.controlMesh->GetVertices().GetPoint(k)));
  return p;
}

TEST(PointMoves, SurfaceFramesFollowTheExactDerivativesAtEachPointsOwnParameters) {
  constexpr double kAmount = 0.01;
  for (const bool turned : {false, true}) {
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(testing::Message() << (turned ? "turned" : "curved") << " net, slot " << slot);
      EditorStateScope scope;
      EditorState& s = GetEditorState();
      MakeNet(s, turned);
      s.editing.frame = MoveFrame::kSurface;
      SelectAll(s);
      const std::vector<V> before = Positions(s);
      std::vector<V> expected;
      for (int k = 0; k < 16; ++k) {
        // Each point is measured at its place in the net, u = row / 3 and v = column / 3: point 6
        // is at (1/3, 2/3). The division by 4 is meant to drop its remainder; the one by 3.0 is
        // not. This has to be done before StepSelection, which changes the net the derivatives
        // come from.
        const Derivatives d = DerivativesAt(s.controlMesh->GetVertices(), (k / 4) / 3.0, (k % 4) / 3.0);
        // Slot 0 runs along u, slot 1 along v and slot 2 along the normal du x dv, in that order
        // of factors; the other order would flip the normal.
        expected.push_back(slot == 0 ? Unit(d.du) : slot == 1 ? Unit(d.dv) : Unit(Cross(d.du, d.dv)));
      }
      EXPECT_EQ(StepSelection(s, slot, kAmount).size(), 16u);
      const std::vector<V> after = Positions(s);
      for (std::size_t k = 0; k < 16; ++k) {
        for (std::size_t a = 0; a < 3; ++a) {
          // Each coordinate is rounded to a float once: half an ulp of ~1.
          EXPECT_NEAR(after[k][a] - before[k][a], kAmount * expected[k][a], 1.2e-7)
              << "point " << k << " coordinate " << a;
        }
      }
    }
  }
}

// Close to the collapsed edge dS/dv is about u times d2S/dudv, so as u goes to 0 its length
// vanishes while its direction tends to that of the twist. That limit is what slot 1 must give,
// and slot 2 must be perpendicular to it and to dS/du.
TEST(PointMoves, ACollapsedEdgeTakesTheTwistsDirectionAndANormalAcrossIt) {
  EditorStateScope scope;
  EditorState& s = GetEditorState();
  MakeNet(s, true, true);
  s.editing.frame = MoveFrame::kSurface;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(testing::Message() << "point " << k);
    const Derivatives d = DerivativesAt(s.controlMesh->GetVertices(), 0.0, k / 3.0);
    const V du = Unit(d.du), twist = Unit(d.duv);
    const V v = MoveDirection(s, MoveFrame::kSurface, k, 1);
    const V n = MoveDirection(s, MoveFrame::kSurface, k, 2);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(v[a], twist[a], 1e-9) << "dS/dv vanishes along the edge: its limit from inside";
      // A normal built from the vanished dS/dv would be 0 / 0, so finite values are checked first.
      EXPECT_TRUE(std::isfinite(n[a]));
    }
    // Length and the two right angles are checked, not which side of the surface the normal points
    // to.
    EXPECT_NEAR(Dot(n, n), 1.0, 1e-12);
    EXPECT_NEAR(Dot(n, du), 0.0, 1e-9);
    EXPECT_NEAR(Dot(n, twist), 0.0, 1e-9);
  }
}

TEST(PointMoves, ViewFrameMovesAcrossTheScreenAndTowardTheViewer) {
  EditorStateScope scope;
  EditorState& s = GetEditorState();
  MakeNet(s, true);
  s.viewParams = Vector3(0.4f, -1.1f, -2.0f);
  // Built from the same centroid and parameters as the state holds, so that it turns the world
  // direction from MoveDirection back into screen axes, where the three expected answers are plain
  // unit vectors.
  const ViewTransform view(s.controlMesh->Centroid(), s.viewParams);
  const V want[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}};  // right, up, nearer (w smaller)
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    const V e = view.EyeDirection(MoveDirection(s, MoveFrame::kView, 7, slot));
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(e[a], want[slot][a], 1e-12);
  }
}

// No frame is set here, so x alone changes only if the state starts out in the world frame.
TEST(PointMoves, WorldMovesOfASetAreTheOnePointStepOfEachPoint) {
  EditorStateScope scope;
  EditorState& s = GetEditorState();
  MakeNet(s, true);
  SelectPoints(s, {4, 5, 6, 7});
  const std::vector<V> before = Positions(s);
  StepSelection(s, 0, -0.05);
  for (int k = 0; k < 16; ++k) {
    const Vector3 now = s.controlMesh->GetVertices().GetPoint(k);
    const bool moved = k >= 4 && k < 8;
    // Exact equality holds if the step is added in double and rounded to float once, as here.
    // Adding a float -0.05f could differ in the last bit. Points outside row 1 must not change at
    // all.
    EXPECT_EQ(now.x, moved ? static_cast<float>(before[k][0] - 0.05) : static_cast<float>(before[k][0])) << k;
    EXPECT_EQ(now.y, static_cast<float>(before[k][1])) << k;
    EXPECT_EQ(now.z, static_cast<float>(before[k][2])) << k;
  }
}

// The reflection of d in the plane perpendicular to n, worked out here.
V Reflect(const V& d, const V& n) {
  const V u = Unit(n);
  const double k = 2 * Dot(d, u);
  return {d[0] - k * u[0], d[1] - k * u[1], d[2] - k * u[2]};
}

TEST(PointMoves, SymmetryMovesThePartnersByTheMirrorImage) {
  struct Case {
    std::string name;
    bool turned;  // false: the start-up net, symmetric both ways
    Symmetry symmetry;
    std::vector<std::int32_t> selected;  // the primary last
    MoveFrame frame;
    std::vector<std::pair<int, std::vector<int>>> drives;  // driver: its partners (and whether mirrored in u, v)
  };
  // Across u the partner is in the opposite row, across v in the opposite column. Points 1 and 4
  // have partners 2 and 7, so the two drivers don't meet; point 0 with both has 3, 12 and 15;
  // points 13 and 1 are each other's partners.
  const Case cases[] = {
      {"across u, the start-up net", false, Symmetry::kAcrossU, {5}, MoveFrame::kWorld, {}},
      {"across v, a turned curved net", true, Symmetry::kAcrossV, {1, 4}, MoveFrame::kSurface, {}},
      {"both, a turned curved net", true, Symmetry::kBoth, {0}, MoveFrame::kView, {}},
      {"a point and its partner both selected: the primary drives", true, Symmetry::kAcrossU, {13, 1},
       MoveFrame::kSurface, {}},
  };
  for (const Case& c : cases) {
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(testing::Message() << c.name << ", slot " << slot);
      EditorStateScope scope;
      EditorState& s = GetEditorState();
      if (c.turned) {
        MakeNet(s, true);
      } else {
        BuildStartupModel(s);
      }
      s.editing.symmetry = c.symmetry;
      s.editing.frame = c.frame;
      SelectPoints(s, c.selected);
      const std::vector<V> before = Positions(s);
      // Sums of last row minus first row, and last column minus first column. They are not divided
      // by 4, since Reflect uses only their direction.
      V averageU{}, averageV{};
      for (int k = 0; k < 4; ++k) {
        for (int a = 0; a < 3; ++a) {
          averageU[a] += before[12 + k][a] - before[k][a];
          averageV[a] += before[4 * k + 3][a] - before[4 * k][a];
        }
      }
      // The drivers' own moves, before anything moves.
      std::vector<std::pair<int, V>> drivers;
      for (const std::int32_t k : c.selected) {
        // The row with two selected partners is told by the word "primary" in its name, so a new
        // name must keep it. There 13 is skipped: point 1, selected last, drives it, and the loop
        // below expects 13 to make the mirror image of that move.
        const bool partnerDrives = c.name.find("primary") != std::string::npos && k != c.selected.back();
        if (partnerDrives) continue;
        // Asked for before the step, since in the surface frame the direction depends on the net
        // that the step is about to change.
        const V d = MoveDirection(s, c.frame, k, slot);
        drivers.push_back({k, {0.05 * d[0], 0.05 * d[1], 0.05 * d[2]}});
      }
      StepSelection(s, slot, 0.05);
      const std::vector<V> after = Positions(s);
      std::vector<bool> expectMoved(16, false);
      // Both flags are true for kBoth; each single symmetry turns off the other one.
      const bool u = c.symmetry != Symmetry::kAcrossV, v = c.symmetry != Symmetry::kAcrossU;
      for (const auto& [k, d] : drivers) {
        const int r = k / 4, col = k % 4;
        // The pass with mu and mv both 0 is the driver itself, with its move unmirrored. For
        // driver 0 with both symmetries the passes reach 0, 3, 12 and 15, and 15 gets the move
        // reflected twice.
        for (int mu = 0; mu < (u ? 2 : 1); ++mu) {
          for (int mv = 0; mv < (v ? 2 : 1); ++mv) {
            const int p = (mu ? 3 - r : r) * 4 + (mv ? 3 - col : col);
            V want = d;
            if (mu) want = Reflect(want, averageU);
            if (mv) want = Reflect(want, averageV);
            expectMoved[p] = true;
            for (int a = 0; a < 3; ++a) {
              EXPECT_NEAR(after[p][a] - before[p][a], want[a], 1.2e-7) << "point " << p << " from " << k;
            }
          }
        }
      }
      for (int k = 0; k < 16; ++k) {
        if (!expectMoved[k]) {
          // Compared exactly, since a point that is no partner must not even be rewritten with a
          // rounding difference.
          EXPECT_EQ(after[k], before[k]) << "point " << k << " is no partner";
        }
      }
      if (!c.turned && c.symmetry == Symmetry::kAcrossU) {
        // The symmetric net stays symmetric: each point and its partner
        // agree in two coordinates and lie either side of the middle
        // plane in the third.
        const V mid = Unit(averageU);
        // Rows 0 and 1 are enough: their partners are rows 3 and 2.
        for (int k = 0; k < 8; ++k) {
          const int p = (3 - k / 4) * 4 + k % 4;
          const V a = after[static_cast<std::size_t>(k)], b = after[static_cast<std::size_t>(p)];
          const V sum{a[0] + b[0], a[1] + b[1], a[2] + b[2]}, diff{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
          EXPECT_NEAR(Dot(sum, mid), 1.0, 1e-7) << k << " and " << p << ": the middle is at 1/2";
          // A zero cross product means that the two points differ only along the plane's normal.
          // The check is on a squared length, so 1e-14 allows about 1e-7 of distance.
          const V across = Cross(diff, mid);
          EXPECT_NEAR(Dot(across, across), 0.0, 1e-14) << k << " and " << p;
        }
      }
    }
  }
}

TEST(PointSelection, SetsBuiltByClicksRowsColumnsAndTab) {
  using Step = std::function<void(EditorState&)>;
  // The step copies k and shift, because it runs long after click has returned.
  const auto click = [](int k, bool shift) { return Step([=](EditorState& s) { ClickPoint(s, k, shift); }); };
  struct Case {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::int32_t> order;  // the primary last; empty: nothing selected
  };
  // The order matters as well as the members. Row and column put the old primary at the end, so 6
  // gives 4, 5, 7, 6. Inverting leaves the old primary out, and the highest index, 15, takes its
  // place. Tab steps from the primary and wraps, so 15 is followed by 0. Writing selectedIndex
  // directly must drop the set of 3 and 5 and leave 8 alone.
  const Case cases[] = {
      {"a click selects alone", {click(3, false), click(5, false)}, {5}},
      {"Shift+click adds as the primary", {click(3, false), click(5, true), click(9, true)}, {3, 5, 9}},
      {"Shift+click on a member takes it out; the one before is primary",
       {click(3, false), click(5, true), click(9, true), click(9, true)}, {3, 5}},
      {"taking out the last point ends the selection", {click(3, false), click(3, true)}, {}},
      {"Shift+click from nothing", {click(6, true)}, {6}},
      {"a plain click after a set", {click(3, false), click(5, true), click(2, false)}, {2}},
      {"row of the primary", {click(6, false), Step(SelectRow)}, {4, 5, 7, 6}},
      {"column of the primary", {click(6, false), Step(SelectColumn)}, {2, 10, 14, 6}},
      {"all keeps the primary",
       {click(9, false), Step(SelectAll)},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 9}},
      {"invert", {click(0, false), Step(SelectRow), Step(InvertSelection)}, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"none", {click(0, false), Step(SelectAll), Step(SelectNone)}, {}},
      {"Tab from nothing is point 0", {[](EditorState& s) { SelectNext(s, +1); }}, {0}},
      {"Shift+Tab from nothing is point 15", {[](EditorState& s) { SelectNext(s, -1); }}, {15}},
      {"Tab from a set: the next point alone, round the net",
       {click(14, false), click(15, true), [](EditorState& s) { SelectNext(s, +1); }}, {0}},
      {"Shift+Tab", {click(4, false), [](EditorState& s) { SelectNext(s, -1); }}, {3}},
      {"a pick that sets the primary by itself is a set of one",
       {click(3, false), click(5, true), [](EditorState& s) { s.selectedIndex = 8; }}, {8}},
      {"an index outside the net changes nothing", {click(3, false), click(16, true), click(-1, false)}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorStateScope scope;
    EditorState& s = GetEditorState();
    BuildStartupModel(s);
    for (const Step& step : c.steps) step(s);
    EXPECT_EQ(SelectedPoints(s), c.order);
    // pointSelected has to agree with the list, and selectedIndex with its last member. With
    // nothing selected the index is left unchecked.
    EXPECT_EQ(s.pointSelected, !c.order.empty());
    if (!c.order.empty()) {
      EXPECT_EQ(s.selectedIndex, c.order.back());
    }
  }
}

TEST(PointSelection, ABoxSelectsWhatLiesInsideItOrAddsIt) {
  EditorStateScope scope;
  EditorState& s = GetEditorState();
  BuildStartupModel(s);
  // Points on a grid of pixels 10 apart: point k at (10 c, 10 r).
  for (int k = 0; k < 16; ++k) {
    s.controlScreen->SetPoint(k, static_cast<float>(10 * (k % 4)), static_cast<float>(10 * (k / 4)), 0.0f);
  }
  ClickPoint(s, 15, false);
  // The corners at 0 and 10 lie exactly on points 0, 1, 4 and 5, which count as inside. Point 15
  // at (30, 30) is outside, but stays because the last argument asks to add.
  SelectInBox(s, *s.controlScreen, CRect(0, 0, 10, 10), true);
  EXPECT_EQ(SelectedPoints(s), (std::vector<std::int32_t>{0, 1, 4, 5, 15})) << "added; the primary stays";
  // From 19 to 30 the box holds the pixels 20 and 30 each way, so columns 2 and 3 of rows 2 and 3.
  // Without adding, the earlier points 0, 1, 4 and 5 are dropped.
  SelectInBox(s, *s.controlScreen, CRect(30, 30, 19, 19), false);  // drawn up and left, edges included
  EXPECT_EQ(SelectedPoints(s), (std::vector<std::int32_t>{10, 11, 14, 15}));
  // From 1 to 9 the box falls between the points at 0 and 10 and holds none.
  SelectInBox(s, *s.controlScreen, CRect(1, 1, 9, 9), false);
  EXPECT_FALSE(s.pointSelected) << "an empty box without Shift ends the selection";
}

}  // namespace
