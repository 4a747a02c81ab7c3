// The comforts beyond the editing keys: undo and redo, Page Up and Page Down,
// the mouse wheel, typed coordinates and the selected point's status pane.

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/resource_ids.h"
#include "model/undo_history.h"
#include "geometry/grid.h"
#include "platform/afxres.h"
#include "surface/bezier.h"
#include "model/camera.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/mesh_checks.h"

namespace {

class ComfortsTest : public ViewTest {
 protected:
  std::vector<std::uint32_t> Net() { return Bits(*State().controlMesh); }
  std::vector<std::uint32_t> Surface() { return Bits(*State().surfaceMesh); }
  // The surface the current net gives at the current counts.
  std::vector<std::uint32_t> Evaluated() {
    std::unique_ptr<Mesh> expected = MakeGrid(State().surfaceCountX, State().surfaceCountZ);
    EvaluateBezierSurface(*expected, *State().controlMesh, State().surfaceCountX,
                          State().surfaceCountZ);
    return Bits(*expected);
  }
  // The menu item of `id` as the view's update handler leaves it.
  CCmdUI Item(UINT id) {
    CCmdUI ui(id);
    ui.Enable(false);
    view->OnCmdMsg(id, CommandCode::Update, &ui);
    return ui;
  }
  void ChangePoints(const std::string& x, const std::string& z) {
    backend.dialogScripts.push_back([x, z](FakeDialog& d) {
      d.Type(IDC_EDIT_X, x);
      d.Type(IDC_EDIT_Z, z);
      d.Press(IDOK);
    });
    Command(ID_VIEW_CHANGEPOINTS);
  }
  void TypeCoordinates(const std::string& x, const std::string& y, const std::string& z) {
    backend.dialogScripts.push_back([x, y, z](FakeDialog& d) {
      d.Type(IDC_POINT_X, x);
      d.Type(IDC_POINT_Y, y);
      d.Type(IDC_POINT_Z, z);
      d.Press(IDOK);
    });
    Command(ID_EDIT_POINT_COORDINATES);
  }
};

// Each undoable action, alone and in runs: undo gives back the net and the
// counts before it bit for bit, with the surface evaluated from them; redo
// the state after it; the menu names the step.
TEST_F(ComfortsTest, UndoAndRedoEveryStep) {
  struct Case {
    std::string name;
    std::function<void()> act;
    std::string step;  // what the Undo item names
  };
  const Case cases[] = {
      {"a run of moves on one point is one step",
       [this] {
         Select(5);
         for (UINT key : {VK_UP, VK_UP, VK_LEFT, VK_PRIOR, VK_ADD}) Key(key);
       },
       "Move Point 5"},
      {"the counts", [this] { ChangePoints("7", "9"); }, "Change Points"},
      {"typed coordinates",
       [this] {
         Select(10);
         TypeCoordinates("0.25", "-1.5", "3e-2");
       },
       "Point 10 Coordinates"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto net = Net();
    const float countX = State().surfaceCountX;
    c.act();
    const auto netAfter = Net();
    const auto surfaceAfter = Surface();
    const float countXAfter = State().surfaceCountX;
    EXPECT_EQ(Item(ID_EDIT_UNDO).m_strText, "&Undo " + c.step + "\tCtrl+Z");
    EXPECT_TRUE(Item(ID_EDIT_UNDO).m_bEnabled);
    EXPECT_FALSE(Item(ID_EDIT_REDO).m_bEnabled);

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Net(), net);
    EXPECT_EQ(State().surfaceCountX, countX);
    EXPECT_EQ(Surface(), Evaluated()) << "the surface follows the net";
    EXPECT_EQ(Item(ID_EDIT_REDO).m_strText, "&Redo " + c.step + "\tCtrl+Y");
    EXPECT_TRUE(Item(ID_EDIT_REDO).m_bEnabled);

    Command(ID_EDIT_REDO);
    EXPECT_EQ(Net(), netAfter);
    EXPECT_EQ(State().surfaceCountX, countXAfter);
    EXPECT_EQ(Surface(), surfaceAfter);
    EXPECT_FALSE(Item(ID_EDIT_REDO).m_bEnabled);
  }
}

TEST_F(ComfortsTest, RunsEndWithAnyOtherActionAndNewStepsDropWhatWasUndone) {
  const auto start = Net();
  Select(5);
  Key(VK_UP);
  const auto afterFirst = Net();
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(10, 10));  // a press ends the run
  Key(VK_UP);
  Key(VK_UP);
  const auto afterRun = Net();
  Select(6);  // another point: a step of its own
  Key(VK_DOWN);

  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Net(), afterRun);
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Net(), afterFirst) << "the two presses after the click were one step";
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Net(), start);
  EXPECT_FALSE(Item(ID_EDIT_UNDO).m_bEnabled);
  EXPECT_EQ(Item(ID_EDIT_UNDO).m_strText, "&Undo\tCtrl+Z");
  Command(ID_EDIT_UNDO);  // nothing left: nothing happens
  EXPECT_EQ(Net(), start);

  Command(ID_EDIT_REDO);
  EXPECT_EQ(Net(), afterFirst);
  Select(2);
  Key(VK_RIGHT);  // a new step: what was undone cannot come back
  EXPECT_FALSE(Item(ID_EDIT_REDO).m_bEnabled);
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Net(), afterFirst);
}

TEST_F(ComfortsTest, PageUpAndPageDownMoveAlongZLikeTheKeypad) {
  struct Case {
    UINT key;
    UINT keypad;
  };
  for (const Case& c : {Case{VK_PRIOR, VK_ADD}, Case{VK_NEXT, VK_SUBTRACT}}) {
    SCOPED_TRACE(c.key);
    Select(9);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(10, 10));  // each case a run of its own
    const auto start = Net();
    for (int i = 0; i < 7; ++i) Key(c.keypad);
    const auto byKeypad = Net();
    const auto surfaceByKeypad = Surface();
    Command(ID_EDIT_UNDO);  // the run is one step
    ASSERT_EQ(Net(), start);
    for (int i = 0; i < 7; ++i) Key(c.key);
    EXPECT_EQ(Net(), byKeypad);
    EXPECT_EQ(Surface(), surfaceByKeypad);
  }
}

// The wheel zooms by a constant factor a notch and never takes the camera to
// the model; View > Reset View puts back the start.
TEST_F(ComfortsTest, TheWheelZoomsByAFactorAndNeverReachesTheModel) {
  auto wheel = [&](int delta) {
    MSG message;
    message.message = WM_MOUSEWHEEL;
    message.wheelDelta = delta;
    message.pt = CPoint(100, 100);  // the left half works too
    view->SendMessage(message);
  };
  struct Case {
    std::vector<int> deltas;  // wheel messages, 120 a notch, forward positive
    double distance;          // from the camera to the model's centre after them
  };
  const Case cases[] = {
      {{120}, 2 / 1.1},         {{-120}, 2 * 1.1},  {{240}, 2 / 1.21},
      {{60, 60}, 2 / 1.1},      {{40, 40, 40}, 2 / 1.1}, {{30}, 2 / std::pow(1.1, 0.25)},
      {{-360, 120}, 2 * 1.21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    State().viewParams = Vector3(0.1f, 0.2f, -2.0f);
    window->invalidations = 0;
    for (int delta : c.deltas) wheel(delta);
    EXPECT_NEAR(-State().viewParams.z, c.distance, 1e-6);
    EXPECT_EQ(State().viewParams.x, 0.1f) << "the turn stays";
    EXPECT_EQ(State().viewParams.y, 0.2f);
    EXPECT_GE(window->invalidations, 1);
  }

  // However far it turns, the camera stays in front of every point of both
  // meshes: the start-up net reaches 0.7071 from its centre.
  const double nearest = NearestCameraDistance(State());
  EXPECT_NEAR(nearest, std::sqrt(0.5) * 1.05, 1e-6);
  State().viewParams = Vector3(0.0f, 0.0f, -2.0f);
  for (int i = 0; i < 200; ++i) wheel(120);
  EXPECT_NEAR(-State().viewParams.z, nearest, 1e-6);
  wheel(-120);
  EXPECT_NEAR(-State().viewParams.z, nearest * 1.1, 1e-6);

  // A left drag may still take the camera past the centre, as before; the
  // wheel then does not bring it nearer, and turning back starts from the
  // nearest distance.
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(500, 300));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, CPoint(500, 200));  // 5 units nearer
  const float dragged = State().viewParams.z;
  EXPECT_GT(dragged, 0.0f);
  wheel(120);
  EXPECT_EQ(State().viewParams.z, dragged);
  wheel(-120);
  EXPECT_NEAR(-State().viewParams.z, nearest * 1.1, 1e-6);

  // View > Reset View: the start-up turn and camera.
  State().viewParams = Vector3(0.3f, -1.2f, -7.5f);
  window->invalidations = 0;
  Command(ID_VIEW_RESET);
  EXPECT_EQ(State().viewParams, Vector3(0.0f, 0.0f, -2.0f));
  EXPECT_GE(window->invalidations, 1);
}

TEST_F(ComfortsTest, TypedCoordinatesGiveExactFloatsAndRefuseWhatIsNoNumber) {
  Select(5);
  Key(VK_UP);  // 0.0500000007
  backend.dialogScripts.push_back([](FakeDialog& d) {
    // The fewest digits that give the same floats back.
    EXPECT_EQ(d.GetItemText(IDC_POINT_NAME), "Point 5");
    EXPECT_EQ(d.GetItemText(IDC_POINT_X), "0.33333334");
    EXPECT_EQ(d.GetItemText(IDC_POINT_Y), "0.05");
    EXPECT_EQ(d.GetItemText(IDC_POINT_Z), "0.33333334");
    d.Press(IDCANCEL);
  });
  const auto before = Net();
  Command(ID_EDIT_POINT_COORDINATES);
  EXPECT_EQ(Net(), before) << "Cancel changes nothing";

  struct Case {
    std::string x, y, z;
    int failing;
    std::string message;
  };
  const std::string notANumber = "Please enter a number.";
  const std::string outOfRange = "The number is out of range: please enter one from -1000000 to 1000000.";
  const Case refused[] = {
      {"abc", "0", "0", IDC_POINT_X, notANumber},     {"1", "", "0", IDC_POINT_Y, notANumber},
      {"1", "2", "inf", IDC_POINT_Z, notANumber},     {"nan", "0", "0", IDC_POINT_X, notANumber},
      {"0x1p3", "0", "0", IDC_POINT_X, notANumber},   {"1", "2", "3 4", IDC_POINT_Z, notANumber},
      {"1", "1e40", "0", IDC_POINT_Y, outOfRange},    {"1e999", "0", "0", IDC_POINT_X, outOfRange},
      {"0", "3e38", "0", IDC_POINT_Y, outOfRange},    {"0", "0", "-1000000.1", IDC_POINT_Z, outOfRange},
      {"16777217", "0", "0", IDC_POINT_X, outOfRange},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.x + " " + c.y + " " + c.z);
    backend.messages.clear();
    backend.dialogScripts.push_back([&c](FakeDialog& d) {
      d.Type(IDC_POINT_X, c.x);
      d.Type(IDC_POINT_Y, c.y);
      d.Type(IDC_POINT_Z, c.z);
      d.Press(IDOK);
      EXPECT_FALSE(d.result.has_value()) << "still open";
      EXPECT_EQ(d.focused, c.failing);
      d.Press(IDCANCEL);
    });
    Command(ID_EDIT_POINT_COORDINATES);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, c.message);
    EXPECT_EQ(Net(), before);
  }

  TypeCoordinates(" 0.1 ", "-2.5e-3", "+1000000");  // the range's end itself is taken
  const Vector3 p = State().controlMesh->GetVertices().GetPoint(5);
  EXPECT_EQ(Bits(std::span(&p, 1)), Bits(std::vector<Vector3>{{0.1f, -2.5e-3f, 1000000.0f}}));
  EXPECT_EQ(Surface(), Evaluated()) << "the surface follows";
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Net(), before) << "one step";

  State().pointSelected = false;
  EXPECT_FALSE(Item(ID_EDIT_POINT_COORDINATES).m_bEnabled) << "only while a point is selected";
}

TEST_F(ComfortsTest, TheStatusPaneShowsTheSelectedPointAndFollowsItsMoves) {
  EXPECT_FALSE(Item(ID_INDICATOR_POINT).m_bEnabled) << "blank while nothing is selected";
  Select(5);
  EXPECT_TRUE(Item(ID_INDICATOR_POINT).m_bEnabled);
  // The shortest text that reads back as each float, as the dialog and the
  // saved file show it.
  EXPECT_EQ(Item(ID_INDICATOR_POINT).m_strText, "Point 5: 0.33333334, 0, 0.33333334");
  Key(VK_UP);
  Key(VK_LEFT);
  EXPECT_EQ(Item(ID_INDICATOR_POINT).m_strText, "Point 5: 0.28333333, 0.05, 0.33333334");
  Key(0x4E);
  EXPECT_FALSE(Item(ID_INDICATOR_POINT).m_bEnabled);
}

}  // namespace
