// Edit > Transform Points through the application on a window system without
// a display: what the dialog shows, the numbers it refuses as the coordinate
// dialog does, the transform it refuses beyond the largest coordinate, and
// the one undo step each transform makes, undone to the bit.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resources.h"
#include "base/number_text.h"
#include "app/veskel.h"
#include "editor/resource_ids.h"
#include "editor/veskel_doc.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/point_selection.h"
#include "model/point_transform.h"
#include "model/undo_history.h"
#include "platform/afxres.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "tests/app/app_run.h"
#include "tests/support/fake_backend.h"

namespace {

// Drives the point transform command end to end: a test selects points, queues a script for the
// modal dialog, runs the command and compares the net before and after. The script has to be in
// the backend's queue before the command runs, because the dialog is played inside that call.
// Refused input shows in three places, the message list, the control with the focus and an
// unchanged net. Accepted input is judged by the net's bits, the undo name and the undo and redo
// commands.
class TransformTest : public AppRunTest {
 protected:
  void SetUp() override {
    AppRunTest::SetUp();
    Start();
  }

  UndoHistory& History() { return dynamic_cast<CVeskelDoc*>(Frame()->GetActiveDocument())->GetHistory(); }
  // Three words per point in x, y, z order. Comparing bits instead of floats makes 0 and -0
  // differ, so an undo that is only nearly right fails.
  std::vector<std::uint32_t> Net() {
    std::vector<std::uint32_t> bits;
    for (const Vector3& p : State().controlMesh->GetVertices().Points()) {
      for (float c : {p.x, p.y, p.z}) bits.push_back(std::bit_cast<std::uint32_t>(c));
    }
    return bits;
  }
  bool Enabled(UINT id) {
    // The update starts from disabled, so a true result can come only from the handler that
    // answered it.
    CCmdUI ui(id);
    ui.Enable(false);
    Frame()->GetActiveView()->OnCmdMsg(id, CommandCode::Update, &ui);
    return ui.m_bEnabled;
  }
  // Runs Edit > Transform Points with `fields` typed, `choices` made and OK
  // pressed; Cancel when OK left the dialog open.
  void Transform(std::vector<std::pair<unsigned, std::string>> fields, std::vector<unsigned> choices = {}) {
    // The script outlives this statement and runs inside RunCommand below, so it holds its own
    // copies of the fields and choices.
    backend.dialogScripts.push_back([this, fields, choices](FakeDialog& d) {
      for (const auto& [id, text] : fields) d.Type(static_cast<int>(id), text);
      for (const unsigned id : choices) {
        // Choose within its own group only.
        const bool about = id == IDC_TRANSFORM_CENTROID || id == IDC_TRANSFORM_TYPED;
        // The flags are written directly, so the rest of the group is cleared by hand. For
        // IDC_TRANSFORM_AXIS_Z the four axis flags go off and then Z comes on, while the choice of
        // centroid or typed point stays as it was.
        for (unsigned other : {IDC_TRANSFORM_CENTROID, IDC_TRANSFORM_TYPED}) {
          if (about) d.checked[static_cast<int>(other)] = false;
        }
        for (unsigned other : {IDC_TRANSFORM_AXIS_X, IDC_TRANSFORM_AXIS_Y, IDC_TRANSFORM_AXIS_Z, IDC_TRANSFORM_AXIS_N}) {
          if (!about) d.checked[static_cast<int>(other)] = false;
        }
        d.checked[static_cast<int>(id)] = true;
      }
      d.Press(IDOK);
      // No result after OK means the dialog refused and is still open. The focus is noted before
      // Cancel, while it still marks the refused field.
      if (!d.result) {
        focused = d.focused;
        d.Press(IDCANCEL);
      }
    });
    Frame()->RunCommand(ID_EDIT_TRANSFORM);
  }
  // Written only when OK was refused. An accepted transform leaves the old value, so a test that
  // relies on it resets it or expects a different control.
  int focused = -1;
};

TEST_F(TransformTest, TheDialogShowsTheSetAndStartsFromNothingToDo) {
  EXPECT_FALSE(Enabled(ID_EDIT_TRANSFORM)) << "only with a selection";
  SelectPoints(State(), {4, 5, 6, 7});
  EXPECT_TRUE(Enabled(ID_EDIT_TRANSFORM));
  const std::vector<std::uint32_t> start = Net();
  // The centroid is computed in wider numbers than the fields show, hence the narrowing to float
  // before the texts are compared.
  const Vec3 c = SelectionCentroid(State(), {4, 5, 6, 7});
  backend.dialogScripts.push_back([&](FakeDialog& d) {
    EXPECT_EQ(d.GetItemText(IDC_TRANSFORM_NAME), "4 points selected");
    for (unsigned id : {IDC_TRANSFORM_DX, IDC_TRANSFORM_DY, IDC_TRANSFORM_DZ, IDC_TRANSFORM_ANGLE}) {
      EXPECT_EQ(d.GetItemText(static_cast<int>(id)), "0") << id;
    }
    for (unsigned id : {IDC_TRANSFORM_SX, IDC_TRANSFORM_SY, IDC_TRANSFORM_SZ}) {
      EXPECT_EQ(d.GetItemText(static_cast<int>(id)), "1") << id;
    }
    // The typed point starts at the centroid, as the fields show a float.
    EXPECT_EQ(d.GetItemText(IDC_TRANSFORM_PX), FloatText(static_cast<float>(c[0])));
    EXPECT_EQ(d.GetItemText(IDC_TRANSFORM_PY), FloatText(static_cast<float>(c[1])));
    EXPECT_EQ(d.GetItemText(IDC_TRANSFORM_PZ), FloatText(static_cast<float>(c[2])));
    EXPECT_TRUE(d.IsItemChecked(IDC_TRANSFORM_CENTROID));
    EXPECT_TRUE(d.IsItemChecked(IDC_TRANSFORM_AXIS_X));
    // OK on the untouched fields means a move by 0, a scale by 1 and a turn by 0, which must leave
    // neither a changed bit nor an undo step.
    d.Press(IDOK);
  });
  Frame()->RunCommand(ID_EDIT_TRANSFORM);
  EXPECT_EQ(Net(), start) << "nothing to do";
  EXPECT_FALSE(History().CanUndo()) << "and no step";
}

TEST_F(TransformTest, NumbersAreReadAsTheCoordinateDialogReadsThem) {
  SelectPoints(State(), {0, 5});
  const std::vector<std::uint32_t> start = Net();
  struct Case {
    unsigned field;
    std::string text, message;
  };
  const std::string notANumber = "Please enter a number.";
  const std::string outOfRange = "The number is out of range: please enter one from -1000000 to 1000000.";
  // Covers text that is no number, an empty field, trailing letters and values past the limit.
  // -1000000.1 is only just outside, and 3e38 still fits in a float, so it is the range check that
  // has to refuse it.
  const Case refused[] = {
      {IDC_TRANSFORM_DX, "abc", notANumber},      {IDC_TRANSFORM_SY, "", notANumber},
      {IDC_TRANSFORM_PZ, "nan", notANumber},      {IDC_TRANSFORM_ANGLE, "45deg", notANumber},
      {IDC_TRANSFORM_DZ, "1e7", outOfRange},      {IDC_TRANSFORM_SX, "-1000000.1", outOfRange},
      {IDC_TRANSFORM_ANGLE, "3e38", outOfRange},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.text);
    backend.messages.clear();
    // Reset so that the focus check below cannot pass on the control left by the case before.
    focused = -1;
    Transform({{c.field, c.text}});
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, c.message);
    EXPECT_EQ(focused, static_cast<int>(c.field));
    EXPECT_EQ(Net(), start);
  }

  // A place beyond the largest coordinate: the dialog says so and stays open.
  backend.messages.clear();
  // The number itself is allowed, being exactly the limit; it is the moved point that is not.
  // 1000000 + 1/3 stays above the limit even as a float, where neighbouring values are 0.0625
  // apart there. The focus was last on the angle field, so finding it on DX proves this run set
  // it.
  Transform({{IDC_TRANSFORM_DX, "1000000"}});  // point 5 stands at x = 1/3
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_NE(backend.messages[0].text.find("outside -1000000 to 1000000"), std::string::npos)
      << backend.messages[0].text;
  EXPECT_EQ(focused, static_cast<int>(IDC_TRANSFORM_DX));
  EXPECT_EQ(Net(), start);
  EXPECT_FALSE(History().CanUndo());
}

TEST_F(TransformTest, EachTransformIsOneStepUndoneToTheBit) {
  // Four points are selected below but the step names say 8: with the symmetry on, the mirror
  // partners move in the same step.
  State().editing.symmetry = Symmetry::kAcrossV;
  struct Case {
    std::string name;
    std::vector<std::pair<unsigned, std::string>> fields;
    std::vector<unsigned> choices;
    std::string step;
  };
  // A transform of a single kind names its step after that kind with the count; the last case
  // mixes three kinds and gets the general name. The scale types only PX, so PY and PZ keep the
  // values the dialog opened with.
  const Case cases[] = {
      {"move", {{IDC_TRANSFORM_DY, "0.25"}}, {}, "Move 8 Points"},
      {"scale about a typed point",
       {{IDC_TRANSFORM_SX, "2"}, {IDC_TRANSFORM_SY, "2"}, {IDC_TRANSFORM_SZ, "2"}, {IDC_TRANSFORM_PX, "0.1"}},
       {IDC_TRANSFORM_TYPED},
       "Scale 8 Points"},
      {"turn about the normal", {{IDC_TRANSFORM_ANGLE, "33"}}, {IDC_TRANSFORM_AXIS_N}, "Rotate 8 Points"},
      {"all", {{IDC_TRANSFORM_DX, "-0.5"}, {IDC_TRANSFORM_SY, "3"}, {IDC_TRANSFORM_ANGLE, "-90"}},
       {IDC_TRANSFORM_AXIS_Z},
       "Transform Points"},
  };
  // nets[0] is the starting net and nets[k] the net after case k, which gives undo and redo a
  // picture to match at each step.
  std::vector<std::vector<std::uint32_t>> nets{Net()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectPoints(State(), {8, 9, 4, 5});
    Transform(c.fields, c.choices);
    EXPECT_NE(Net(), nets.back());
    EXPECT_EQ(History().UndoName(), c.step);
    // The surface must already be evaluated anew when the command returns.
    EXPECT_FALSE(State().surfaceStale);
    nets.push_back(Net());
  }
  // Walks back from the last net: with five nets, k = 4 is the first undo and must give nets[3].
  // The index is unsigned, so the loop ends before it would pass 0.
  for (std::size_t k = nets.size() - 1; k > 0; --k) {
    Frame()->RunCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Net(), nets[k - 1]) << "undo " << nets.size() - k;
  }
  // As many undos as transforms have emptied the history, so no case left a second step.
  EXPECT_FALSE(History().CanUndo());
  for (std::size_t k = 1; k < nets.size(); ++k) {
    Frame()->RunCommand(ID_EDIT_REDO);
    EXPECT_EQ(Net(), nets[k]) << "redo " << k;
  }
}

}  // namespace
