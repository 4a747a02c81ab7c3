// The selection set through the view's messages: clicks, Shift+clicks and
// rubber bands in the right half, Edit > Select and Tab, the circles and the
// status pane, and the keys and drags that move the whole set as one step.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/resource_ids.h"
#include "model/point_selection.h"
#include "model/undo_history.h"
#include "platform/afxres.h"
#include "tests/editor/view_fixture.h"

namespace {

// Plays mouse, key and command messages into a view that has no display, then reads the results
// back from the editor state, the net's points, the undo history and the recorded drawing calls.
// Painting comes first: it fills the screen list that the helpers turn into pointer positions, so
// a test that moves points must paint again before it aims at one. Expected sets are worked out
// from the same drawn positions, apart from the view's own picking. The later fixture adds a
// script that fills in the steps dialog while its command runs.
class SelectionTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Seen from above, so that every point lies well apart from the others.
    State().viewParams = Vector3(1.2f, 0.4f, -4.0f);
    Paint();  // the positions picks are made against
    // Visits each pair once. A failed ASSERT in SetUp keeps the test body from running, so a
    // camera change that crowds the points is reported here and not as a puzzling wrong pick
    // later.
    for (int a = 0; a < 16; ++a) {
      for (int b = 0; b < a; ++b) {
        ASSERT_GT(std::abs(At(a).x - At(b).x) + std::abs(At(a).y - At(b).y), 16) << a << " and " << b;
      }
    }
  }
  CPoint At(int k) {
    const Vector3 p = State().controlScreen->GetPoint(k);
    return CPoint(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Bit patterns rather than floats: 0.0f and -0.0f compare equal as floats but differ here, so an
  // undo has to restore the very same bits.
  std::vector<std::uint32_t> Net() {
    std::vector<std::uint32_t> bits;
    for (const Vector3& p : State().controlMesh->GetVertices().Points()) {
      for (float c : {p.x, p.y, p.z}) bits.push_back(std::bit_cast<std::uint32_t>(c));
    }
    return bits;
  }
  CCmdUI Item(UINT id) {
    CCmdUI ui(id);
    // The item starts disabled, so it is found enabled only if the update handling turned it on.
    ui.Enable(false);
    view->OnCmdMsg(id, CommandCode::Update, &ui);
    return ui;
  }
  void Click(int k, UINT flags = 0) {
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON | flags, At(k));
    // The left button is already up when its release is reported, so only the modifier flags
    // remain.
    Mouse(WM_LBUTTONUP, flags, At(k));
  }
  // A left drag from `from` to `to`, with `press` held at the press, `move`
  // during the move and `release` at the release.
  void Drag(CPoint from, CPoint to, UINT press, UINT move, UINT release) {
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON | press, from);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON | move, to);
    Mouse(WM_LBUTTONUP, release, to);
  }
  // The points drawn inside the box from `a` to `b`.
  std::vector<std::int32_t> Inside(CPoint a, CPoint b) {
    // The corners may come in either order and the edges count as inside. Indices come out
    // ascending, ready to compare with a set in net order.
    std::vector<std::int32_t> in;
    for (int k = 0; k < 16; ++k) {
      const CPoint p = At(k);
      if (p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
          p.y <= std::max(a.y, b.y)) {
        in.push_back(k);
      }
    }
    return in;
  }
  // A box just round points `a` and `b` (drawn from a's side).
  std::pair<CPoint, CPoint> Round(int a, int b) {
    const CPoint p = At(a), q = At(b);
    // The margin points away from the other corner on each axis. With a at (100, 80) and b at (60,
    // 120), dx is -3 and dy is 3, so the box runs from (103, 77) to (57, 123). Equal coordinates
    // take +3, which still leaves a box 6 pixels wide.
    const int dx = q.x >= p.x ? 3 : -3, dy = q.y >= p.y ? 3 : -3;
    return {CPoint(p.x - dx, p.y - dy), CPoint(q.x + dx, q.y + dy)};
  }
};

TEST_F(SelectionTest, ClicksShiftClicksAndBandsBuildTheSet) {
  Click(5);
  EXPECT_EQ(SelectedPoints(State()), (std::vector<std::int32_t>{5}));
  Click(6, MK_SHIFT);
  Click(9, MK_SHIFT);
  EXPECT_EQ(SelectedPoints(State()), (std::vector<std::int32_t>{5, 6, 9}));
  EXPECT_EQ(State().selectedIndex, 9) << "the primary is the one picked last";
  // Shift+click toggles: a member leaves the set, and the primary falls back to the point picked
  // before it.
  Click(9, MK_SHIFT);
  EXPECT_EQ(SelectedPoints(State()), (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(State().selectedIndex, 6);

  // A band from a Shift press: Shift still held at the release adds.
  auto [from, to] = Round(0, 1);
  Drag(from, to, MK_SHIFT, MK_SHIFT, MK_SHIFT);
  EXPECT_EQ(SelectedInNetOrder(State()), (std::vector<std::int32_t>{0, 1, 5, 6}));
  // Shift let go during the drag: the box is the set, and the camera stays.
  const Vector3 camera = State().viewParams;
  std::tie(from, to) = Round(10, 15);
  // Other points may be drawn between 10 and 15, so the expected set is computed from the picture
  // and not written out.
  const std::vector<std::int32_t> boxed = Inside(from, to);
  ASSERT_GE(boxed.size(), 2u);
  Drag(from, to, MK_SHIFT, 0, 0);
  EXPECT_EQ(SelectedInNetOrder(State()), boxed);
  EXPECT_EQ(State().viewParams, camera) << "a band is no camera drag";

  // A press without Shift is a camera drag whatever is held on the way.
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(700, 500));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, CPoint(700, 480));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, CPoint(700, 460));
  Mouse(WM_LBUTTONUP, 0, CPoint(700, 460));
  // The pointer ends 40 pixels above the press, and that gives 2.0. Had the Shift move taken y =
  // 480 as a new starting point, only 20 of them would have counted.
  EXPECT_EQ(State().viewParams.z, camera.z + 2.0f) << "the Shift move changed nothing, the next the whole 40";
  EXPECT_EQ(SelectedInNetOrder(State()), boxed);

  // A Shift press that never moves far is a click.
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(3));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, CPoint(At(3).x + 2, At(3).y));
  Mouse(WM_LBUTTONUP, MK_SHIFT, CPoint(At(3).x + 2, At(3).y));
  std::vector<std::int32_t> withThree = boxed;
  // Putting 3 in front gives net order only as long as the box round 10 and 15 holds no index of 3
  // or below.
  withThree.insert(withThree.begin(), 3);
  EXPECT_EQ(SelectedInNetOrder(State()), withThree);

  Click(2);
  EXPECT_EQ(SelectedPoints(State()), (std::vector<std::int32_t>{2})) << "a plain click: that point alone";
  Key(0x4E);
  EXPECT_FALSE(State().pointSelected);
}

TEST_F(SelectionTest, EditSelectAndTabWorkWithoutAMouse) {
  struct Case {
    UINT command;
    std::vector<std::int32_t> set;  // in the net's order
    std::int32_t primary;
  };
  // Each case starts from the set the one before it left, so their order matters. Previous wraps
  // from 0 to 15. The row of 14 is 14 / 4 = 3, hence 12 to 15. Inverting drops the primary 14 from
  // the set, so it passes to 11, whose column is 11 % 4 = 3.
  const Case cases[] = {
      {ID_EDIT_SELECT_NEXT, {0}, 0},         {ID_EDIT_SELECT_NEXT, {1}, 1},
      {ID_EDIT_SELECT_PREVIOUS, {0}, 0},     {ID_EDIT_SELECT_PREVIOUS, {15}, 15},
      {ID_EDIT_SELECT_PREVIOUS, {14}, 14},   {ID_EDIT_SELECT_ROW, {12, 13, 14, 15}, 14},
      {ID_EDIT_SELECT_INVERT, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 11},
      {ID_EDIT_SELECT_COLUMN, {3, 7, 11, 15}, 11},
      {ID_EDIT_SELECT_ALL, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Reset for each case, so that exactly one repaint request per command is checked, neither
    // none nor two.
    window->invalidations = 0;
    Command(c.command);
    EXPECT_EQ(SelectedInNetOrder(State()), c.set);
    EXPECT_EQ(State().selectedIndex, c.primary);
    EXPECT_EQ(window->invalidations, 1);
  }
  EXPECT_FALSE(document->GetHistory().CanUndo()) << "selection changes are no steps";
  Command(ID_EDIT_SELECT_NONE);
  EXPECT_FALSE(State().pointSelected);
  EXPECT_FALSE(Item(ID_EDIT_SELECT_ROW).m_bEnabled) << "a row needs a primary";
}

TEST_F(SelectionTest, EveryPointOfTheSetIsCircledAndThePaneNamesTheSet) {
  // The last point listed becomes the primary. Using 6 and not the highest index, 7, tells the
  // primary's place in the drawing order apart from plain net order.
  SelectPoints(State(), {4, 5, 7, 6});
  RecordingDC dc;
  Paint(dc);
  const std::vector<DrawCall> circles = dc.Only(DrawCall::Kind::Ellipse);
  ASSERT_EQ(circles.size(), 4u);
  const CPoint primary = At(6);
  EXPECT_EQ(circles.back().box, CRect(primary.x - 2, primary.y - 2, primary.x + 2, primary.y + 2))
      << "the primary's circle last";
  const std::vector<DrawCall> texts = dc.Only(DrawCall::Kind::TextOut);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "6") << "the painted text names the primary";
  EXPECT_EQ(Item(ID_INDICATOR_POINT).m_strText, "Points 4, 5, 6, 7 selected");
  Command(ID_EDIT_MOVE_SURFACE);
  Command(ID_EDIT_SYMMETRY_U);
  EXPECT_EQ(Item(ID_INDICATOR_POINT).m_strText,
            "Points 4, 5, 6, 7 selected, along Surface U/V/Normal, mirrored across u = 1/2");
  Command(ID_EDIT_SELECT_ALL);
  // Only the first 18 characters are compared, since the move and symmetry modes set above can add
  // their own clauses after them.
  EXPECT_EQ(Item(ID_INDICATOR_POINT).m_strText.substr(0, 18), "16 points selected");
}

TEST_F(SelectionTest, AKeyRunAndADragOfTheSetAreOneStepEachUndoneToTheBit) {
  const std::vector<std::uint32_t> start = Net();
  Command(ID_EDIT_SELECT_ROW);  // nothing selected: nothing happens
  Select(5);
  Command(ID_EDIT_SELECT_ROW);
  // Two different keys, four presses in all, must still merge into one step. The 4 in its name
  // counts the points of row 4 to 7, not the presses.
  for (int i = 0; i < 3; ++i) Key(VK_UP);
  Key(VK_PRIOR);
  UndoHistory& history = document->GetHistory();
  EXPECT_EQ(history.UndoName(), "Move 4 Points");
  const std::vector<std::uint32_t> moved = Net();
  for (int k = 0; k < 16; ++k) {
    const Vector3 p = State().controlMesh->GetVertices().GetPoint(k);
    EXPECT_EQ(p.y != 0.0f, k >= 4 && k < 8) << "point " << k;
  }

  // A Ctrl drag from the primary moves them all by its displacement.
  Paint();
  const Vector3 before4 = State().controlMesh->GetVertices().GetPoint(4);
  const Vector3 before5 = State().controlMesh->GetVertices().GetPoint(5);
  // The keys have moved point 5 since the paint in SetUp; without the repaint above, this press
  // would aim at its old place.
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, At(5));
  EXPECT_EQ(SelectedPoints(State()).size(), 4u) << "a Ctrl press on a member keeps the set";
  Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, CPoint(At(5).x + 20, At(5).y - 15));
  Mouse(WM_LBUTTONUP, MK_CONTROL, CPoint(At(5).x + 20, At(5).y - 15));
  const Vector3 after4 = State().controlMesh->GetVertices().GetPoint(4);
  const Vector3 after5 = State().controlMesh->GetVertices().GetPoint(5);
  EXPECT_NE(after5, before5);
  // Each coordinate is rounded to float on its own, so equal displacements can differ in the last
  // bits.
  EXPECT_NEAR(after4.x - before4.x, after5.x - before5.x, 1e-6);
  EXPECT_NEAR(after4.y - before4.y, after5.y - before5.y, 1e-6);
  EXPECT_NEAR(after4.z - before4.z, after5.z - before5.z, 1e-6);
  EXPECT_EQ(history.UndoName(), "Drag 4 Points");

  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Net(), moved) << "the drag, one step";
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Net(), start) << "the key run, one step";
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(SelectionTest, SymmetryMovesThePartnerOfAOnePointSelection) {
  Command(ID_EDIT_SYMMETRY_BOTH);
  Select(5);
  Key(VK_UP);
  for (int k = 0; k < 16; ++k) {
    // Point 5 is row 1, column 1 of the 4 by 4 net. Mirroring both ways swaps 1 and 2 in either
    // place, which gives 6, 9 and 10.
    const bool partner = k == 5 || k == 6 || k == 9 || k == 10;
    EXPECT_EQ(State().controlMesh->GetVertices().GetPoint(k).y, partner ? 0.05f : 0.0f) << "point " << k;
  }
  EXPECT_EQ(document->GetHistory().UndoName(), "Move 4 Points");
}

}  // namespace

namespace {

class StepsTest : public SelectionTest {
 protected:
  void TypeSteps(const std::string& key, const std::string& fine, bool cancelAfterRefusal = false) {
    // Queued before the command, because the dialog opens and is driven while the command runs. A
    // refused OK leaves the dialog open, so such a script has to press Cancel as well.
    backend.dialogScripts.push_back([=](FakeDialog& d) {
      d.Type(IDC_STEPS_KEY, key);
      d.Type(IDC_STEPS_FINE, fine);
      d.Press(IDOK);
      if (cancelAfterRefusal) d.Press(IDCANCEL);
    });
    Command(ID_EDIT_STEPS);
  }
};

TEST_F(StepsTest, TheStepsMoveBothKeysAndTheStartValuesAreTodaysToTheBit) {
  Select(0);
  // At the origin, a coordinate after one key press is simply the step itself.
  State().controlMesh->GetVertices().SetPoint(0, 0, 0, 0);
  TypeSteps("0.05", "0.005");  // shown as they are, taken as they were
  // Compared with the double 0.05. A value that had passed through float would be about
  // 0.0500000007 and fail, so confirming the shown text must leave the stored step alone.
  EXPECT_EQ(State().editing.keyStep, 0.05);
  EXPECT_EQ(State().editing.fineStep, 0.005);
  Key(VK_UP);
  EXPECT_EQ(State().controlMesh->GetVertices().GetPoint(0).y, static_cast<float>(0.05));

  TypeSteps("0.25", "1e-6");
  Key(VK_RIGHT);
  EXPECT_EQ(State().controlMesh->GetVertices().GetPoint(0).x, 0.25f);
  // Alt with an arrow arrives as WM_SYSKEYDOWN, which Key() does not send, so the message is built
  // by hand.
  MSG alt;
  alt.message = WM_SYSKEYDOWN;
  alt.wParam = VK_DOWN;
  view->SendMessage(alt);
  // The y left by the first key press is a float; the fine step is taken from it in double and the
  // result rounded once.
  EXPECT_EQ(State().controlMesh->GetVertices().GetPoint(0).y,
            static_cast<float>(static_cast<double>(static_cast<float>(0.05)) - static_cast<double>(1e-6f)));

  // Out of range: refused with the coordinate dialog's message, nothing kept.
  backend.messages.clear();
  TypeSteps("0", "0.1", true);
  ASSERT_FALSE(backend.messages.empty());
  EXPECT_NE(backend.messages.back().text.find("out of range"), std::string::npos) << backend.messages.back().text;
  EXPECT_EQ(State().editing.keyStep, static_cast<double>(0.25f));
}

}  // namespace

namespace {

TEST_F(SelectionTest, ACtrlShiftPressIsTheAxisDragNotABand) {
  Select(5);
  const Vector3 before = State().controlMesh->GetVertices().GetPoint(5);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL | MK_SHIFT, At(5));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL | MK_SHIFT, CPoint(At(5).x + 30, At(5).y));
  // Checked while the button is still down, when a band would be in progress.
  EXPECT_FALSE(State().band.drawing);
  Mouse(WM_LBUTTONUP, MK_CONTROL | MK_SHIFT, CPoint(At(5).x + 30, At(5).y));
  const Vector3 after = State().controlMesh->GetVertices().GetPoint(5);
  EXPECT_NE(after, before);
  // Each comparison counts as 0 or 1, so the sum demands exactly one changed coordinate, whichever
  // axis the drag chose.
  EXPECT_EQ((after.x != before.x) + (after.y != before.y) + (after.z != before.z), 1) << "along one axis";
  // Unlike a Shift+click, this press on a member does not take it out of the set.
  EXPECT_EQ(SelectedPoints(State()), (std::vector<std::int32_t>{5}));
}

}  // namespace
