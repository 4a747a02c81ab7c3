/*
 * Sends mouse messages to the editor's view and checks their effect on the shared State(): the
 * view parameters, one anchor for each kind of drag, the light and the selected control point. A
 * test sets anchors or the screen positions of control points, sends its messages through the
 * fixture's Mouse, then reads the state back along with the window's count of repaint requests and
 * its list of messages passed to the default handler. Most picking tests write the screen
 * positions by hand; the last takes them from a real paint, which has to come before the press.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/resource_ids.h"
#include "platform/afxres.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/printers.h"

namespace {

// A press is compared with the pixel positions held in controlScreen, so writing these directly
// lets a test choose exact distances without a paint.
class MouseTest : public ViewTest {
 protected:
  // Places control point `index` at a pixel, as a paint would have.
  void PutPoint(int index, float x, float y) { State().controlScreen->SetPoint(index, x, y, 0); }
  // Moves every control point out of reach.
  void ClearPoints() {
    // Covers all 16 points of the net, so that a position left by the fixture or by an earlier
    // case cannot be hit by accident.
    for (int i = 0; i < 16; ++i) PutPoint(i, -100, -100);
  }
};

TEST_F(MouseTest, OnlyOneButtonAloneDrags) {
  struct Case {
    UINT flags;
    bool turns;
    bool zooms;
    bool lights = false;  // the middle button alone turns the light
  };
  // One extra bit is enough to stop a drag, be it Shift, Control or a second button, even
  // MK_XBUTTON1. The first row is a plain hover, with nothing held.
  const Case cases[] = {
      {0, false, false},
      {MK_LBUTTON, false, true},
      {MK_RBUTTON, true, false},
      {MK_LBUTTON | MK_RBUTTON, false, false},
      {MK_RBUTTON | MK_SHIFT, false, false},
      {MK_RBUTTON | MK_CONTROL, false, false},
      {MK_LBUTTON | MK_SHIFT, false, false},
      {MK_LBUTTON | MK_CONTROL, false, false},
      {MK_MBUTTON, false, false, true},
      {MK_MBUTTON | MK_SHIFT, false, false},
      {MK_MBUTTON | MK_CONTROL, false, false},
      {MK_RBUTTON | MK_MBUTTON, false, false},
      {MK_LBUTTON | MK_MBUTTON, false, false},
      {MK_MBUTTON | MK_XBUTTON1, false, false},
      {MK_MBUTTON | MK_SHIFT | MK_CONTROL, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("flags " + std::to_string(c.flags));
    // The state outlives a case, so everything a drag can change is put back first. Otherwise the
    // yaw from the MK_RBUTTON row would still be there in the rows that expect no turn.
    State().viewParams = Vector3(0, 0, -2.0f);
    State().rotateAnchor = CPoint(100, 100);
    State().cameraAnchor = CPoint(100, 100);
    State().lightAnchor = CPoint(100, 100);
    State().lighting.light.reset();
    window->invalidations = 0;
    // Both distances are nonzero so that a turn shows in pitch and yaw alike. The same move with
    // the left button zooms by 20 / 20 = 1, from -2 to -1.
    Mouse(WM_MOUSEMOVE, c.flags, CPoint(157, 80));  // 57 right, 20 up

    const Vector3 v = State().viewParams;
    EXPECT_EQ(v.y != 0.0f, c.turns);
    EXPECT_EQ(v.x != 0.0f, c.turns);
    EXPECT_EQ(v.z != -2.0f, c.zooms);
    // Only the drag that ran moves its anchor to the pointer. An ignored move leaves all three
    // anchors at (100, 100).
    EXPECT_EQ(State().rotateAnchor, c.turns ? CPoint(157, 80) : CPoint(100, 100));
    EXPECT_EQ(State().cameraAnchor, c.zooms ? CPoint(157, 80) : CPoint(100, 100));
    EXPECT_EQ(State().lighting.light.has_value(), c.lights);
    EXPECT_EQ(State().lightAnchor, c.lights ? CPoint(157, 80) : CPoint(100, 100));
    EXPECT_EQ(window->invalidations, c.turns || c.zooms || c.lights ? 1 : 0);
    ASSERT_FALSE(window->defaults.empty());
    EXPECT_EQ(window->defaults.back(), WM_MOUSEMOVE) << "the base handler runs on every path";
  }
}

// A turn is the distance in pixels over 57.6, a zoom the distance over 20 with up positive: 30 up
// gives -2 + 30 / 20 = -0.5. The one-pixel rows divide in double and round once to float, and the
// result is compared for equality, with no tolerance.
TEST_F(MouseTest, DragStepsAreExactFloats) {
  struct Case {
    std::string name;
    UINT flags;
    CPoint from, to;
    Vector3 start, end;
  };
  const Case cases[] = {
      {"576 pixels right: a yaw of 10", MK_RBUTTON, {0, 0}, {576, 0}, {0, 0, -2}, {0, 10.0f, -2}},
      {"one pixel right", MK_RBUTTON, {5, 5}, {6, 5}, {0, 0, -2},
       {0, static_cast<float>(1 / 57.6), -2}},
      {"one pixel down: pitch", MK_RBUTTON, {5, 5}, {5, 6}, {0, 0, -2},
       {static_cast<float>(1 / 57.6), 0, -2}},
      {"20 pixels up adds 1", MK_LBUTTON, {0, 100}, {0, 80}, {0, 0, -2}, {0, 0, -1}},
      {"20 pixels down takes 1", MK_LBUTTON, {0, 100}, {0, 120}, {0, 0, -2}, {0, 0, -3}},
      {"30 up from -2 reaches -0.5", MK_LBUTTON, {0, 100}, {0, 70}, {0, 0, -2}, {0, 0, -0.5f}},
      {"sideways camera drag does nothing", MK_LBUTTON, {0, 100}, {50, 100}, {0.25f, 1, -2},
       {0.25f, 1, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().viewParams = c.start;
    State().rotateAnchor = c.from;
    State().cameraAnchor = c.from;
    window->invalidations = 0;
    Mouse(WM_MOUSEMOVE, c.flags, c.to);
    EXPECT_EQ(State().viewParams, c.end);
    EXPECT_EQ(c.flags == MK_RBUTTON ? State().rotateAnchor : State().cameraAnchor, c.to);
    // Holds for the sideways drag too: the view stays as it was, yet the anchor follows the
    // pointer and a repaint is asked for.
    EXPECT_EQ(window->invalidations, 1);
  }
}

TEST_F(MouseTest, ADragResumesFromItsLastAnchor) {
  Mouse(WM_RBUTTONDOWN, MK_RBUTTON, CPoint(100, 100));
  EXPECT_EQ(window->invalidations, 0) << "a right press alone does not repaint";
  // The ignored move must leave the anchor at x = 100. Had it moved to 130, the next move would
  // turn by 27 pixels instead of 57.
  Mouse(WM_MOUSEMOVE, MK_RBUTTON | MK_SHIFT, CPoint(130, 100));  // held: no turn
  Mouse(WM_MOUSEMOVE, MK_RBUTTON, CPoint(157, 100));  // the whole 57 pixels at once
  EXPECT_EQ(State().viewParams.y, static_cast<float>(57 / 57.6));
}

// The reach is a square, tested on each axis by itself with 4 included: (604, 196) picks although
// it lies about 5.7 pixels from the point.
TEST_F(MouseTest, PickingNeedsAPressWithinFourPixelsRightOfTheMiddle) {
  struct Case {
    std::string name;
    CPoint press;
    bool picks;
  };
  // Point 7 at (600, 200) in an 800-pixel-wide window.
  const Case cases[] = {
      {"on it", {600, 200}, true},        {"4 right", {604, 200}, true},
      {"4 left", {596, 200}, true},       {"4 down", {600, 204}, true},
      {"4 up", {600, 196}, true},         {"4 both ways", {604, 196}, true},
      {"5 right", {605, 200}, false},     {"5 left", {595, 200}, false},
      {"5 down", {600, 205}, false},      {"5 up", {600, 195}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearPoints();
    PutPoint(7, 600, 200);
    State().pointSelected = false;
    State().selectedIndex = 0;
    window->invalidations = 0;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, c.press);
    EXPECT_EQ(State().pointSelected, c.picks);
    EXPECT_EQ(State().selectedIndex, c.picks ? 7 : 0);
    EXPECT_EQ(State().cameraAnchor, c.press) << "every left press starts a camera drag";
    EXPECT_EQ(window->invalidations, 1) << "every left press repaints";
    EXPECT_EQ(window->defaults.back(), WM_LBUTTONDOWN);
  }
}

TEST_F(MouseTest, OnlyPressesRightOfTheMiddleColumnAreTested) {
  // The point at x = 402 is in reach of both presses, 2 pixels from 400 and 1 from 401, so only
  // the column rule can tell them apart.
  window->client = CRect(0, 0, 801, 600);
  ClearPoints();
  PutPoint(2, 402, 100);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(400, 100));  // the middle column: 801 / 2
  EXPECT_FALSE(State().pointSelected);
  EXPECT_EQ(State().clientRect, CRect(0, 0, 801, 600)) << "refreshed by the press";
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(401, 100));
  EXPECT_TRUE(State().pointSelected);
  EXPECT_EQ(State().selectedIndex, 2);
}

TEST_F(MouseTest, SelectionRules) {
  ClearPoints();
  PutPoint(3, 600, 200);
  PutPoint(9, 603, 202);
  EXPECT_TRUE(State().showHint);
  // Point 3 is nearer, 1 pixel off on each axis against 2 and 1 for point 9, so the index decides
  // and not the distance.
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(601, 201));
  EXPECT_EQ(State().selectedIndex, 9) << "of two points in reach, the higher index";
  EXPECT_FALSE(State().showHint);

  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(700, 400));
  EXPECT_TRUE(State().pointSelected) << "a miss keeps the selection";
  EXPECT_EQ(State().selectedIndex, 9);

  // This key drops the selection, and the miss after it does not bring it back.
  Key(0x4E);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(700, 400));
  EXPECT_FALSE(State().pointSelected);
  EXPECT_FALSE(State().showHint) << "the hint never comes back";

  // A double-click is a message of its own and never a second press: on a
  // point it opens that point's coordinates (here cancelled), and it
  // neither selects nor moves the camera anchor; off a point it does nothing.
  const CPoint anchor = State().cameraAnchor;
  // Queued ahead of the double-click, because the dialog runs while that message is being handled.
  backend.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.GetItemText(IDC_POINT_NAME), "Point 9") << "the higher index of the two in reach";
    d.Press(IDCANCEL);
  });
  Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, CPoint(601, 201));
  EXPECT_EQ(backend.dialogsRun.back(), IDD_POINT_COORDINATES);
  Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, CPoint(700, 400));
  EXPECT_EQ(backend.dialogsRun.size(), 1u) << "no dialog off a point";
  EXPECT_FALSE(State().pointSelected);
  EXPECT_EQ(State().cameraAnchor, anchor);
  EXPECT_EQ(window->defaults.back(), WM_LBUTTONDBLCLK);
}

TEST_F(MouseTest, PicksThePointsOfThePaintedNet) {
  State().viewParams = Vector3(0.5f, 0.3f, -2.0f);
  Paint();
  const Vector3 p = State().controlScreen->GetPoint(5);
  // Truncation and the one-pixel shifts put the press at most 1 pixel off in x and less than 2 in
  // y, inside the reach of 4.
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(static_cast<int>(p.x) + 1, static_cast<int>(p.y) - 1));
  EXPECT_TRUE(State().pointSelected);
  EXPECT_EQ(State().selectedIndex, 5);
}

}  // namespace
