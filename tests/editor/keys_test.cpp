/*
 * Sends key-down messages to the view and checks what they do to the control net, the surface
 * evaluated from it, the selection and the repaint count. Select writes the shared editor state
 * directly, then Key sends the message through the view. SurfaceIs compares the view's surface
 * with one that ExpectedSurface evaluates afresh from the current net, so a surface left stale
 * after a step is noticed. Passes of a loop share one editor record, so points and counters that a
 * check relies on are put back first.
 */
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>

#include "geometry/grid.h"
#include "surface/bezier.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/printers.h"

namespace {

class KeysTest : public ViewTest {
 protected:
  Vector3 Point(int index) { return State().controlMesh->GetVertices().GetPoint(index); }

  // The surface the current net gives at the current counts.
  std::unique_ptr<Mesh> ExpectedSurface() {
    // Reads the net as it stands now, so call this after the key and not before.
    std::unique_ptr<Mesh> expected = MakeGrid(State().surfaceCountX, State().surfaceCountZ);
    EvaluateBezierSurface(*expected, *State().controlMesh, State().surfaceCountX,
                          State().surfaceCountZ);
    return expected;
  }
  bool SurfaceIs(const Mesh& expected) {
    const VertexList& a = State().surfaceMesh->GetVertices();
    const VertexList& b = expected.GetVertices();
    if (a.GetCount() != b.GetCount()) return false;
    for (int k = 0; k < a.GetCount(); ++k) {
      if (!(a.GetPoint(k) == b.GetPoint(k))) return false;
    }
    return true;
  }
};

TEST_F(KeysTest, EditingKeysMoveTheSelectedPointAndTheSurfaceFollows) {
  const float step = 0.05f;  // the float nearest to 0.05
  struct Case {
    std::string name;
    UINT key;
    Vector3 delta;
  };
  const Case cases[] = {
      {"Left", VK_LEFT, {-step, 0, 0}},     {"Right", VK_RIGHT, {step, 0, 0}},
      {"Up", VK_UP, {0, step, 0}},          {"Down", VK_DOWN, {0, -step, 0}},
      {"keypad +", VK_ADD, {0, 0, step}},   {"keypad -", VK_SUBTRACT, {0, 0, -step}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(0);  // at the origin, so one step from 0 is exactly the step
    // Each case moves the same point; without this, Right would start from Left's -0.05 and end at
    // 0 instead of 0.05.
    State().controlMesh->GetVertices().SetPoint(0, 0, 0, 0);
    window->invalidations = 0;
    Key(c.key);
    EXPECT_EQ(Point(0), c.delta);
    EXPECT_TRUE(SurfaceIs(*ExpectedSurface())) << "evaluated after the step";
    EXPECT_EQ(State().surfaceMesh->GetVertices().GetPoint(0), c.delta) << "vertex 0 is point 0";
    EXPECT_EQ(window->invalidations, 1);
    EXPECT_TRUE(State().pointSelected);
    EXPECT_EQ(window->defaults.back(), WM_KEYDOWN);
  }
}

TEST_F(KeysTest, WithoutASelectionNoKeyDoesAnything) {
  const Vector3 before = Point(5);
  const Vector3 surfaceVertex = State().surfaceMesh->GetVertices().GetPoint(21);
  for (UINT key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_ADD, VK_SUBTRACT, 0x4Eu, VK_DECIMAL}) {
    SCOPED_TRACE(key);
    Key(key);
    EXPECT_EQ(Point(5), before);
    // The count is not cleared between keys, so 0 here covers all the keys sent so far.
    EXPECT_EQ(window->invalidations, 0);
    EXPECT_FALSE(State().pointSelected);
    EXPECT_EQ(window->defaults.back(), WM_KEYDOWN);
  }
  EXPECT_EQ(State().surfaceMesh->GetVertices().GetPoint(21), surfaceVertex)
      << "the start-up grid is not evaluated";
}

TEST_F(KeysTest, OtherKeysOnlyRepaint) {
  // A letter, a digit, Shift, Ctrl, Delete, the main keyboard's + and -, and
  // the keypad's decimal point with Num Lock off (it sends Delete).
  for (UINT key : {0x41u, 0x35u, VK_SHIFT, VK_CONTROL, VK_DELETE, VK_OEM_PLUS, VK_OEM_MINUS}) {
    SCOPED_TRACE(key);
    Select(5);
    const Vector3 before = Point(5);
    window->invalidations = 0;
    Key(key);
    EXPECT_EQ(Point(5), before);
    EXPECT_EQ(window->invalidations, 1);
    EXPECT_TRUE(State().pointSelected);
  }
}

TEST_F(KeysTest, FinishKeysEndTheSelectionAfterTheRepaintRequest) {
  for (UINT key : {0x4Eu, VK_DECIMAL}) {
    SCOPED_TRACE(key);
    Select(5);
    State().controlMesh->GetVertices().SetPoint(5, 0.25f, 0.5f, 0.75f);
    bool selectedAtRepaint = false;
    // Samples the flag while the repaint is being requested; once Key returns, only the final
    // false can be seen.
    window->onInvalidate = [&] { selectedAtRepaint = State().pointSelected; };
    Key(key);
    EXPECT_TRUE(selectedAtRepaint);
    EXPECT_FALSE(State().pointSelected);
    EXPECT_EQ(State().selectedIndex, 5) << "the index stays";
    EXPECT_EQ(Point(5), Vector3(0.25f, 0.5f, 0.75f)) << "the point keeps its place";
    // The lambda refers to a local of this pass, so it must not outlive the pass.
    window->onInvalidate = nullptr;
  }
}

TEST_F(KeysTest, StepsAccumulateInFloat) {
  Select(0);
  State().controlMesh->GetVertices().SetPoint(0, 1, 0, 0);
  // Each sum is rounded to float before the next step, and that error is what is expected; 20 *
  // 0.05f as one product would round to exactly 1.
  for (int i = 0; i < 20; ++i) Key(VK_UP);
  EXPECT_EQ(Point(0).y, 1.0000001f) << "1 + 2^-23, not 1";
  for (int i = 0; i < 20; ++i) Key(VK_LEFT);
  EXPECT_EQ(Point(0).x, -0x1.4e6666p-23f) << "about -1.56e-7, not 0";
  EXPECT_TRUE(SurfaceIs(*ExpectedSurface()));
}

TEST_F(KeysTest, MovingACornerMovesTheSurfaceCorner) {
  for (int corner : {0, 3, 12, 15}) {
    SCOPED_TRACE(corner);
    Select(corner);
    Key(VK_UP);
    // The net has 4 points to a row and the surface 20, so corner 12 = 3 * 4 matches vertex 380 =
    // 19 * 20, and 15 matches 380 + 19 = 399.
    const int vertex = corner == 0 ? 0 : corner == 3 ? 19 : corner == 12 ? 380 : 399;
    EXPECT_NEAR(State().surfaceMesh->GetVertices().GetPoint(vertex).y, Point(corner).y, 1e-6);
  }
}

}  // namespace
