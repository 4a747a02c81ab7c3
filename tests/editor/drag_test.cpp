// Dragging the selected point with Ctrl and the left button: under the
// pointer in the screen's plane, along one axis with Shift, cancelled by
// Escape or the right button, one undo step a drag, the surface evaluated at
// the paint; the fine steps with Alt; the pointer's shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/grid.h"
#include "model/point_drag.h"
#include "model/surface_limits.h"
#include "model/undo_history.h"
#include "platform/afxres.h"
#include "surface/bezier.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/printers.h"
#include "viewing/vertex_on_screen.h"

namespace {

constexpr UINT kDrag = MK_LBUTTON | MK_CONTROL;
constexpr UINT kAxisDrag = MK_LBUTTON | MK_CONTROL | MK_SHIFT;

class DragTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // A curved net whose surface is evaluated from it, so that any
    // evaluation of the same net gives the same bits.
    for (int k : {5, 6, 9, 10}) {
      Vector3 p = Point(k);
      p.y = 0.6f;
      State().controlMesh->GetVertices().SetPoint(k, p);
    }
    EvaluateSurface(State());
  }

  Vector3 Point(int index) { return State().controlMesh->GetVertices().GetPoint(index); }
  std::vector<std::uint32_t> Net() { return Bits(*State().controlMesh); }
  std::vector<std::uint32_t> Surface() { return Bits(*State().surfaceMesh); }
  std::vector<std::uint32_t> Evaluated() {
    std::unique_ptr<Mesh> expected = MakeGrid(State().surfaceCountX, State().surfaceCountZ);
    EvaluateBezierSurface(*expected, *State().controlMesh, State().surfaceCountX, State().surfaceCountZ);
    return Bits(*expected);
  }
  // Where the last paint drew point `index`.
  CPoint Drawn(int index) {
    const Vector3 p = State().controlScreen->GetPoint(index);
    return CPoint(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Turns the view, paints, and presses with Ctrl on point `index` as drawn.
  CPoint GrabPoint(int index, Vector3 turn) {
    State().viewParams = turn;
    Paint();
    const CPoint at = Drawn(index);
    Mouse(WM_LBUTTONDOWN, kDrag, at);
    EXPECT_TRUE(State().pointSelected);
    EXPECT_EQ(State().selectedIndex, index) << "the press picks the point";
    return at;
  }
  void SendKey(UINT message, UINT code) {
    MSG msg;
    msg.message = message;
    msg.wParam = code;
    view->SendMessage(msg);
  }
  // The menu item of `id` as the view's update handler leaves it.
  CCmdUI Item(UINT id) {
    CCmdUI ui(id);
    ui.Enable(false);
    view->OnCmdMsg(id, CommandCode::Update, &ui);
    return ui;
  }
  VertexOnScreen Screen(int index) {
    return VertexOnScreen(State().controlMesh->GetVertices().Points(), index, State().viewParams, 800, 600, 1);
  }
};

struct Turned {
  std::string name;
  Vector3 view;
};
const Turned kViews[] = {
    {"turned", {0.5f, 0.45f, -2.0f}},
    {"from below", {-0.9f, 2.2f, -2.5f}},
    {"steep and near", {1.25f, -0.6f, -1.7f}},
    {"far", {0.3f, -2.8f, -6.0f}},
};

// However the net is turned, the point ends exactly where the inverse of
// the projection at its depth puts the pointer, and the next paint draws it,
// and its circle, on the pointer's pixel.
TEST_F(DragTest, ACtrlDragKeepsThePointUnderThePointer) {
  const CPoint paths[][3] = {
      {{25, 0}, {40, -30}, {61, -47}},  // offsets from the press
      {{0, 9}, {-80, 20}, {-120, 95}},
      {{3, 3}, {-2, -70}, {150, -140}},
  };
  for (const Turned& t : kViews) {
    for (int index : {0, 5, 14}) {
      for (const auto& path : paths) {
        SCOPED_TRACE(t.name + ", point " + std::to_string(index) + ", to " + std::to_string(path[2].x) +
                     "," + std::to_string(path[2].y));
        const Vector3 start = Point(index);
        const CPoint press = GrabPoint(index, t.view);
        CPoint at = press;
        for (const CPoint& offset : path) {
          at = CPoint(press.x + offset.x, press.y + offset.y);
          Mouse(WM_MOUSEMOVE, kDrag, at);
        }
        ASSERT_TRUE(IsDraggingPoint(State()));
        const std::optional<Vector3> expected = Screen(index).InScreenPlane(start, at);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(Bits(std::span(&*expected, 1)), Bits(std::vector<Vector3>{Point(index)}));

        RecordingDC dc;
        Paint(dc);
        EXPECT_LE(std::abs(Drawn(index).x - at.x), 1);
        EXPECT_LE(std::abs(Drawn(index).y - at.y), 1);
        const auto circles = dc.Only(DrawCall::Kind::Ellipse);
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_LE(std::abs((circles[0].box.left + circles[0].box.right) / 2 - at.x), 1);
        EXPECT_LE(std::abs((circles[0].box.top + circles[0].box.bottom) / 2 - at.y), 1);

        Mouse(WM_LBUTTONUP, MK_CONTROL, at);
        EXPECT_FALSE(IsDraggingPoint(State()));
        Command(ID_EDIT_UNDO);  // each case from the same net
        EXPECT_EQ(Bits(std::vector<Vector3>{Point(index)}), Bits(std::vector<Vector3>{start}));
      }
    }
  }
}

// A press away from the point moves it as far as the pointer moves, from
// where it was, instead of making it jump to the pointer.
TEST_F(DragTest, APressOffThePointMovesItAsFarAsThePointer) {
  Select(6);
  State().viewParams = Vector3(0.5f, 0.45f, -2.0f);
  Paint();
  const CPoint before = Drawn(6);
  Mouse(WM_LBUTTONDOWN, kDrag, CPoint(450, 500));
  EXPECT_EQ(State().selectedIndex, 6) << "the press picked nothing";
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(480, 480));
  Paint();
  EXPECT_LE(std::abs(Drawn(6).x - (before.x + 30)), 1);
  EXPECT_LE(std::abs(Drawn(6).y - (before.y - 20)), 1);
}

// With the camera far away a pixel is a long way: a drag never takes the
// point beyond the coordinates that typing could give it.
TEST_F(DragTest, ADragStaysWithinTheCoordinatesTheEditorTakes) {
  Select(6);
  const Vector3 start = Point(6);
  State().viewParams = Vector3(0.5f, 0.45f, -4e6f);
  Paint();
  Mouse(WM_LBUTTONDOWN, kDrag, CPoint(450, 300));
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(460, 300));
  const Vector3 moved = Point(6);
  const float step = std::max({std::fabs(moved.x - start.x), std::fabs(moved.y - start.y),
                               std::fabs(moved.z - start.z)});
  ASSERT_GT(step, 0.0f) << "10 pixels move the point";
  ASSERT_GT(step * 30.0f, 2.0f * kLargestCoordinate) << "300 pixels would go beyond the limit";
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(760, 300));
  EXPECT_EQ(Point(6), moved) << "the point stays where the last move left it";
  Mouse(WM_LBUTTONUP, 0, CPoint(760, 300));
  for (float c : {Point(6).x, Point(6).y, Point(6).z}) EXPECT_LE(std::fabs(c), kLargestCoordinate);
}

// The drag begins 4 pixels from the press: a Ctrl+click only picks.
TEST_F(DragTest, ADragBeginsFourPixelsFromThePress) {
  const auto net = Net();
  const CPoint press = GrabPoint(9, kViews[0].view);
  for (const CPoint& offset : {CPoint(3, 0), CPoint(2, 2), CPoint(0, -3), CPoint(-2, 3)}) {
    Mouse(WM_MOUSEMOVE, kDrag, CPoint(press.x + offset.x, press.y + offset.y));
    EXPECT_FALSE(IsDraggingPoint(State()));
    EXPECT_EQ(Net(), net);
  }
  Mouse(WM_LBUTTONUP, MK_CONTROL, press);
  EXPECT_FALSE(Item(ID_EDIT_UNDO).m_strText.starts_with("&Undo Drag")) << "a click is no step";

  GrabPoint(9, kViews[0].view);
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(press.x + 4, press.y));
  EXPECT_TRUE(IsDraggingPoint(State()));
  EXPECT_NE(Net(), net);
}

TEST_F(DragTest, WithoutASelectionOrAPressACtrlDragDoesNothing) {
  const auto net = Net();
  const Vector3 camera = State().viewParams;
  Mouse(WM_LBUTTONDOWN, kDrag, CPoint(700, 500));  // on no point
  ASSERT_FALSE(State().pointSelected);
  window->invalidations = 0;
  for (UINT flags : {kDrag, kAxisDrag}) Mouse(WM_MOUSEMOVE, flags, CPoint(650, 450));
  EXPECT_EQ(Net(), net);
  EXPECT_EQ(State().viewParams, camera) << "nor the camera";
  EXPECT_EQ(window->invalidations, 0);

  // A press outside the window arms nothing: the move that comes in is ignored.
  Select(5);
  Mouse(WM_LBUTTONUP, 0, CPoint(650, 450));
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(600, 400));
  EXPECT_EQ(Net(), net);
}

// With Shift the point moves along the axis chosen from the pointer's first
// 4 pixels, and only that coordinate changes, however the pointer wanders.
TEST_F(DragTest, AnAxisLockedDragChangesOnlyTheLockedCoordinate) {
  const CPoint heads[] = {{5, 1}, {-1, -6}, {-4, 4}, {3, -3}};
  for (const Turned& t : kViews) {
    for (const CPoint& head : heads) {
      SCOPED_TRACE(t.name + ", heading " + std::to_string(head.x) + "," + std::to_string(head.y));
      const Vector3 start = Point(10);
      const CPoint press = GrabPoint(10, t.view);
      const int axis = NearestAxis(Screen(10), start, head.x, head.y);
      ASSERT_GE(axis, 0);
      for (const CPoint& offset : {head, CPoint(head.x * 9, head.y * 9), CPoint(-30, 44), CPoint(50, 12)}) {
        Mouse(WM_MOUSEMOVE, kAxisDrag, CPoint(press.x + offset.x, press.y + offset.y));
        EXPECT_EQ(State().drag.axis, axis) << "chosen once";
        const Vector3 p = Point(10);
        for (int other = 0; other < 3; ++other) {
          if (other == axis) continue;
          const float a = other == 0 ? p.x : other == 1 ? p.y : p.z;
          const float b = other == 0 ? start.x : other == 1 ? start.y : start.z;
          EXPECT_EQ(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b)) << "axis " << other;
        }
        const auto expected = Screen(10).AlongAxis(start, axis, offset.x, offset.y);
        if (expected) {
          EXPECT_EQ(Bits(std::span(&*expected, 1)), Bits(std::vector<Vector3>{p}));
        }
      }
      Mouse(WM_LBUTTONUP, MK_CONTROL | MK_SHIFT, press);
      Command(ID_EDIT_UNDO);
    }
  }
}

// Shift pressed and let go during a drag locks and frees it at once, from
// the same start: back without Shift, the point is under the pointer again.
TEST_F(DragTest, ShiftLocksAndFreesADragAsItGoes) {
  const Vector3 start = Point(5);
  const CPoint press = GrabPoint(5, kViews[0].view);
  const CPoint at(press.x + 40, press.y - 25);
  Mouse(WM_MOUSEMOVE, kDrag, at);
  const auto free = Net();
  SendKey(WM_KEYDOWN, VK_SHIFT);
  const int axis = State().drag.axis;
  EXPECT_EQ(axis, NearestAxis(Screen(5), start, 40, -25));
  EXPECT_EQ(Net().size(), free.size());
  EXPECT_NE(Net(), free) << "locked where the pointer is";
  SendKey(WM_KEYUP, VK_SHIFT);
  EXPECT_EQ(Net(), free);
  EXPECT_TRUE(IsDraggingPoint(State()));
}

// Escape or a right press during a drag puts the point and the surface back
// bit for bit and records nothing; the left button's further moves do
// nothing until the next press.
TEST_F(DragTest, EscapeOrTheRightButtonPutsEverythingBack) {
  struct Case {
    std::string name;
    bool paintBetween;  // the surface was shown from a moved point
    std::function<void()> cancel;
  };
  const Case cases[] = {
      {"Escape", false, [this] { Key(VK_ESCAPE); }},
      {"Escape after a paint", true, [this] { Key(VK_ESCAPE); }},
      {"right press", false, [this] { Mouse(WM_RBUTTONDOWN, kDrag | MK_RBUTTON, CPoint(640, 260)); }},
      {"right press after a paint, locked", true,
       [this] { Mouse(WM_RBUTTONDOWN, kAxisDrag | MK_RBUTTON, CPoint(640, 260)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Command(ID_EDIT_UNDO);  // nothing to undo: the history as it starts
    const auto net = Net();
    const auto surface = Surface();
    const std::string undo = Item(ID_EDIT_UNDO).m_strText;
    const CPoint press = GrabPoint(6, kViews[1].view);
    const UINT flags = c.name.ends_with("locked") ? kAxisDrag : kDrag;
    Mouse(WM_MOUSEMOVE, flags, CPoint(press.x + 30, press.y + 30));
    if (c.paintBetween) Paint();
    Mouse(WM_MOUSEMOVE, flags, CPoint(press.x + 50, press.y - 10));
    ASSERT_NE(Net(), net);

    c.cancel();
    EXPECT_FALSE(IsDraggingPoint(State()));
    EXPECT_EQ(Net(), net);
    EXPECT_EQ(Surface(), surface);
    EXPECT_EQ(Item(ID_EDIT_UNDO).m_strText, undo) << "nothing recorded";
    EXPECT_TRUE(State().pointSelected) << "the selection stays";
    Mouse(WM_MOUSEMOVE, flags, CPoint(press.x + 70, press.y));
    EXPECT_EQ(Net(), net) << "the left button's moves wait for the next press";
    Mouse(WM_LBUTTONUP, MK_CONTROL, press);
  }
  // The right press set the turn's anchor all the same: a turn after the
  // left button's release starts there.
  State().viewParams = Vector3(0.0f, 0.0f, -2.0f);
  Mouse(WM_MOUSEMOVE, MK_RBUTTON, CPoint(640 + 576, 260));
  EXPECT_EQ(State().viewParams, Vector3(0.0f, 10.0f, -2.0f));
}

// However a drag ends, it is one step named for its point, undone and
// redone bit for bit; a drag back to where it began records nothing.
TEST_F(DragTest, ADragIsOneUndoStep) {
  struct Case {
    std::string name;
    std::function<void(CPoint)> end;
  };
  const Case cases[] = {
      {"the button's release", [this](CPoint at) { Mouse(WM_LBUTTONUP, MK_CONTROL, at); }},
      {"Ctrl's release", [this](CPoint) { SendKey(WM_KEYUP, VK_CONTROL); }},
      {"Ctrl's release with Alt held", [this](CPoint) { SendKey(WM_SYSKEYUP, VK_CONTROL); }},
      {"a move without Ctrl", [this](CPoint at) { Mouse(WM_MOUSEMOVE, MK_LBUTTON, at); }},
      {"a command", [this](CPoint) { Command(ID_EDIT_REDO); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(3);
    Key(VK_UP);  // a step of its own before the drag
    const auto net = Net();
    const CPoint press = GrabPoint(13, kViews[2].view);
    for (int i = 1; i <= 12; ++i) Mouse(WM_MOUSEMOVE, kDrag, CPoint(press.x + 5 * i, press.y - 3 * i));
    const CPoint at(press.x + 60, press.y - 36);
    const auto dragged = Net();
    const CPoint anchor = State().cameraAnchor;
    EXPECT_EQ(anchor, press) << "a point drag leaves the camera alone";
    c.end(at);
    EXPECT_FALSE(IsDraggingPoint(State()));
    EXPECT_EQ(Net(), dragged);
    EXPECT_EQ(Surface(), Evaluated()) << "the surface follows the drag's end";
    EXPECT_EQ(Item(ID_EDIT_UNDO).m_strText, "&Undo Drag Point 13\tCtrl+Z");
    EXPECT_TRUE(document->IsModified());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Net(), net);
    EXPECT_EQ(Surface(), Evaluated());
    EXPECT_EQ(Item(ID_EDIT_UNDO).m_strText, "&Undo Move Point 3\tCtrl+Z");
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Net(), dragged);
    Command(ID_EDIT_UNDO);
  }

  const auto net = Net();
  const CPoint press = GrabPoint(13, kViews[2].view);
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(press.x + 40, press.y));
  Mouse(WM_MOUSEMOVE, kDrag, press);
  Mouse(WM_LBUTTONUP, MK_CONTROL, press);
  EXPECT_EQ(Net(), net);
  EXPECT_EQ(Item(ID_EDIT_UNDO).m_strText, "&Undo Move Point 3\tCtrl+Z") << "back where it began: no step";
}

// After Ctrl's release the left button drags the camera as before, from
// where the press left the anchor.
TEST_F(DragTest, AfterTheDragThePlainRulesApply) {
  const CPoint press = GrabPoint(5, kViews[0].view);
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(press.x, press.y - 30));
  SendKey(WM_KEYUP, VK_CONTROL);
  const auto net = Net();
  const Vector3 camera = State().viewParams;
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, CPoint(press.x, press.y - 40));
  EXPECT_EQ(State().viewParams, Vector3(camera.x, camera.y, camera.z + 2.0f)) << "40 pixels up from the press";
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(press.x, press.y - 80));
  EXPECT_EQ(Net(), net) << "one press, one drag";
}

// Moves leave the surface to the paint, which evaluates it once from the
// net as the last move left it; keys still evaluate at once.
TEST_F(DragTest, TheSurfaceFollowsAtThePaint) {
  const auto surface = Surface();
  const CPoint press = GrabPoint(9, kViews[0].view);
  for (int i = 1; i <= 20; ++i) Mouse(WM_MOUSEMOVE, kDrag, CPoint(press.x - 4 * i, press.y + 2 * i));
  EXPECT_EQ(Surface(), surface) << "no move evaluated it";
  EXPECT_TRUE(State().surfaceStale);
  Paint();
  EXPECT_EQ(Surface(), Evaluated());
  EXPECT_FALSE(State().surfaceStale);
}

// A command during a drag (Ctrl+Z, with the drag's Ctrl held) ends it as a
// step first, so undo takes back the drag.
TEST_F(DragTest, UndoDuringADragTakesItBack) {
  const auto net = Net();
  const CPoint press = GrabPoint(9, kViews[3].view);
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(press.x + 30, press.y + 30));
  Command(ID_EDIT_UNDO);
  EXPECT_FALSE(IsDraggingPoint(State()));
  EXPECT_EQ(Net(), net);
  EXPECT_EQ(Surface(), Evaluated());
  EXPECT_EQ(Item(ID_EDIT_REDO).m_strText, "&Redo Drag Point 9\tCtrl+Y");
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(press.x + 60, press.y + 30));
  EXPECT_EQ(Net(), net) << "the drag is over";
}

TEST_F(DragTest, KeysWaitForTheDragsEnd) {
  const CPoint press = GrabPoint(5, kViews[0].view);
  Mouse(WM_MOUSEMOVE, kDrag, CPoint(press.x + 20, press.y));
  const auto net = Net();
  for (UINT key : {VK_UP, VK_ADD, 0x4Eu, VK_DECIMAL, VK_CONTROL}) Key(key);
  SendKey(WM_SYSKEYDOWN, VK_LEFT);
  EXPECT_EQ(Net(), net);
  EXPECT_TRUE(State().pointSelected);
  EXPECT_TRUE(IsDraggingPoint(State()));
  EXPECT_EQ(window->defaults.back(), WM_SYSKEYDOWN) << "the base handler still runs";
}

// Alt with an editing key moves the point by 0.005, a tenth of the step; a
// run of them, with plain keys too, is one step.
TEST_F(DragTest, AltKeysTakeATenthOfTheStep) {
  const float fine = 0.005f;
  struct Case {
    UINT key;
    Vector3 delta;
  };
  const Case cases[] = {
      {VK_LEFT, {-fine, 0, 0}}, {VK_RIGHT, {fine, 0, 0}}, {VK_UP, {0, fine, 0}},
      {VK_DOWN, {0, -fine, 0}}, {VK_ADD, {0, 0, fine}},   {VK_SUBTRACT, {0, 0, -fine}},
      {VK_PRIOR, {0, 0, fine}}, {VK_NEXT, {0, 0, -fine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Select(0);
    State().controlMesh->GetVertices().SetPoint(0, 0, 0, 0);
    window->invalidations = 0;
    SendKey(WM_SYSKEYDOWN, c.key);
    EXPECT_EQ(Point(0), c.delta);
    EXPECT_EQ(Surface(), Evaluated()) << "evaluated after the step, as a plain key does";
    EXPECT_EQ(window->invalidations, 1);
  }
  // Each press adds 0.005 in double to the float before it.
  Select(5);
  float y = Point(5).y;
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(10, 10));  // a run of its own
  const auto net = Net();
  for (int i = 0; i < 7; ++i) {
    SendKey(WM_SYSKEYDOWN, VK_UP);
    y = static_cast<float>(static_cast<double>(y) + 0.005);
    EXPECT_EQ(Point(5).y, y);
  }
  Key(VK_UP);
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Net(), net) << "Alt presses and a plain one on one point: one step";
}

// Alt with any other key is the menu's, as it was: nothing moves, nothing
// repaints, no run ends.
TEST_F(DragTest, OtherAltKeysAreLeftToTheMenus) {
  Select(5);
  Key(VK_UP);
  const auto net = Net();
  window->invalidations = 0;
  for (UINT key : {0x46u, 0x4Eu, VK_DECIMAL, VK_ESCAPE, VK_OEM_PLUS, VK_HOME}) {
    SCOPED_TRACE(key);
    SendKey(WM_SYSKEYDOWN, key);
    EXPECT_EQ(Net(), net);
    EXPECT_TRUE(State().pointSelected);
    EXPECT_EQ(window->defaults.back(), WM_SYSKEYDOWN);
  }
  EXPECT_EQ(window->invalidations, 0);
  Key(VK_UP);
  Command(ID_EDIT_UNDO);
  Command(ID_EDIT_UNDO);
  EXPECT_FALSE(Item(ID_EDIT_UNDO).m_bEnabled) << "the two Ups were one run";
}

TEST_F(DragTest, ThePointerShowsWhatAClickOrADragDoes) {
  State().viewParams = kViews[0].view;
  Paint();
  const CPoint on = Drawn(5);
  struct Step {
    std::string name;
    UINT message, flags;
    CPoint at;
    CursorShape shape;
  };
  const Step steps[] = {
      {"over a point", WM_MOUSEMOVE, 0, {on.x + 4, on.y - 4}, CursorShape::PointingHand},
      {"just out of reach", WM_MOUSEMOVE, 0, {on.x + 5, on.y}, CursorShape::Arrow},
      {"with Ctrl, over it", WM_MOUSEMOVE, MK_CONTROL, on, CursorShape::PointingHand},
      {"the press keeps the hand", WM_LBUTTONDOWN, kDrag, on, CursorShape::PointingHand},
      {"a drag closes it", WM_MOUSEMOVE, kDrag, {on.x + 30, on.y}, CursorShape::ClosedHand},
      {"Shift keeps it closed", WM_MOUSEMOVE, kAxisDrag, {on.x + 40, on.y + 20}, CursorShape::ClosedHand},
      {"and so does its release", WM_MOUSEMOVE, kDrag, {on.x + 40, on.y}, CursorShape::ClosedHand},
      {"released over the point", WM_LBUTTONUP, MK_CONTROL, {on.x + 40, on.y}, CursorShape::PointingHand},
      {"a camera drag over a point", WM_MOUSEMOVE, MK_LBUTTON, on, CursorShape::Arrow},
      {"a turn over a point", WM_MOUSEMOVE, MK_RBUTTON, on, CursorShape::Arrow},
      {"in the left half", WM_MOUSEMOVE, 0, {100, 150}, CursorShape::Arrow},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.name == "released over the point") Paint();  // the point is drawn where it went
    Mouse(s.message, s.flags, s.at);
    EXPECT_EQ(window->cursor, s.shape);
  }
  Key(VK_ESCAPE);
  EXPECT_EQ(backend.waitCursorsShown, 0) << "the shapes are the view's own, not the busy cursor";
}

}  // namespace
