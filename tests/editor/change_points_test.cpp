#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/resource_ids.h"
#include "geometry/grid.h"
#include "platform/afxres.h"
#include "surface/bezier.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/printers.h"

namespace {

class ChangePointsTest : public ViewTest {
 protected:
  // Opens the dialog, checks that it shows the counts in force, and lets
  // `act` play the user.
  void Run(std::function<void(FakeDialog&)> act) {
    const std::string x = std::to_string(static_cast<int>(State().surfaceCountX));
    const std::string z = std::to_string(static_cast<int>(State().surfaceCountZ));
    backend.dialogScripts.push_back([act = std::move(act), x, z](FakeDialog& d) {
      EXPECT_EQ(d.GetItemText(IDC_EDIT_X), x) << "the dialog shows the counts in force";
      EXPECT_EQ(d.GetItemText(IDC_EDIT_Z), z);
      act(d);
    });
    Command(ID_VIEW_CHANGEPOINTS);
    EXPECT_EQ(backend.dialogsRun.back(), IDD_CHANGE_POINTS);
  }
  void RunWith(std::string x, std::string z) {
    Run([x, z](FakeDialog& d) {
      d.Type(IDC_EDIT_X, x);
      d.Type(IDC_EDIT_Z, z);
      d.Press(IDOK);
    });
  }
  int Vertices() { return State().surfaceMesh->GetVertices().GetCount(); }
  int Faces() { return State().surfaceMesh->GetFaces().GetCount(); }
};

TEST_F(ChangePointsTest, CancelChangesNothing) {
  // Cancel, Escape and the close box all end the dialog with the Cancel command.
  Select(6);
  const Mesh* surface = State().surfaceMesh.get();
  Run([](FakeDialog& d) {
    d.Type(IDC_EDIT_X, "7");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(State().surfaceMesh.get(), surface);
  EXPECT_EQ(State().surfaceCountX, 20.0f);
  EXPECT_EQ(window->invalidations, 0);
  EXPECT_TRUE(State().pointSelected);
}

TEST_F(ChangePointsTest, RebuildsAndEvaluatesTheSurface) {
  struct Case {
    std::string x, z;
    int vertices, faces;
  };
  const Case cases[] = {
      {"0", "0", 0, 0},    // typed zeros are taken as they stand
      {"2", "2", 4, 1},    // one quadrilateral through the corners
      {"1", "5", 5, 0},    // a boundary curve, no faces
      {"5", "1", 5, 0},
      {"0", "5", 0, 0},
      {"-3", "4", 0, 0},   // a pasted negative number is accepted
      {" 30 ", "40", 1200, 1131},
      {"20", "20", 400, 361},
  };
  // A curved net, so that the evaluation shows.
  Vector3 p = State().controlMesh->GetVertices().GetPoint(5);
  p.y = 0.8f;
  State().controlMesh->GetVertices().SetPoint(5, p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + " by " + c.z);
    window->invalidations = 0;
    RunWith(c.x, c.z);
    EXPECT_EQ(Vertices(), c.vertices);
    EXPECT_EQ(Faces(), c.faces);
    EXPECT_EQ(State().surfaceScreen->GetCount(), c.vertices);
    EXPECT_EQ(State().surfaceCountX, static_cast<float>(std::stoi(c.x)));
    EXPECT_EQ(State().surfaceCountZ, static_cast<float>(std::stoi(c.z)));
    EXPECT_EQ(window->invalidations, 1);

    std::unique_ptr<Mesh> expected = MakeGrid(State().surfaceCountX, State().surfaceCountZ);
    EvaluateBezierSurface(*expected, *State().controlMesh, State().surfaceCountX,
                          State().surfaceCountZ);
    for (int k = 0; k < c.vertices; ++k) {
      ASSERT_EQ(State().surfaceMesh->GetVertices().GetPoint(k), expected->GetVertices().GetPoint(k))
          << "vertex " << k;
    }
    Paint();  // the screen list matches the new surface
  }
}

// Enter at once, from start-up and after a change: the counts stay, the
// surface is the patch at those counts.
TEST_F(ChangePointsTest, OkAtOnceKeepsTheResolution) {
  for (const auto& [x, z] : {std::pair{20, 20}, std::pair{30, 7}}) {
    SCOPED_TRACE(std::to_string(x) + " by " + std::to_string(z));
    if (x != 20) RunWith(std::to_string(x), std::to_string(z));
    Run([](FakeDialog& d) { d.Press(IDOK); });
    EXPECT_EQ(State().surfaceCountX, static_cast<float>(x));
    EXPECT_EQ(State().surfaceCountZ, static_cast<float>(z));
    EXPECT_EQ(Vertices(), x * z);
    EXPECT_EQ(Faces(), (x - 1) * (z - 1));
  }
}

TEST_F(ChangePointsTest, LaterStepsEvaluateAtTheNewCounts) {
  RunWith("30", "40");
  Select(15);
  Key(VK_UP);
  // Vertex (29, 39) is the corner at point 15.
  EXPECT_NEAR(State().surfaceMesh->GetVertices().GetPoint(29 * 40 + 39).y, 0.05, 1e-6);
  RunWith("0", "0");
  Key(VK_UP);  // evaluates nothing, and nothing breaks
  EXPECT_EQ(Vertices(), 0);
}

TEST_F(ChangePointsTest, AFieldThatIsNotANumberKeepsTheDialogOpen) {
  struct Case {
    std::string x, z;
    int failing;
  };
  const Case cases[] = {{"", "4", IDC_EDIT_X}, {"abc", "4", IDC_EDIT_X}, {"4", "1x", IDC_EDIT_Z},
                        {"4", "99999999999", IDC_EDIT_Z}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + " by " + c.z);
    backend.messages.clear();
    const Mesh* surface = State().surfaceMesh.get();
    Run([&](FakeDialog& d) {
      d.Type(IDC_EDIT_X, c.x);
      d.Type(IDC_EDIT_Z, c.z);
      d.Press(IDOK);
      EXPECT_FALSE(d.result.has_value()) << "still open";
      EXPECT_EQ(d.focused, c.failing) << "the focus is back in the field that failed";
      EXPECT_EQ(State().surfaceMesh.get(), surface) << "nothing changes yet";
      d.Type(IDC_EDIT_X, "3");
      d.Type(IDC_EDIT_Z, "3");
      d.Press(IDOK);
    });
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, "Please enter an integer.");
    EXPECT_EQ(Vertices(), 9);
  }
}

// Counts the editor cannot build are refused while the dialog is still open,
// with the user's numbers kept and the focus in the field at fault.
TEST_F(ChangePointsTest, CountsOverTheLimitOrBeyondMemoryKeepTheDialogOpen) {
  struct Case {
    std::string x, z;
    std::uint64_t memory;  // what the system can still give
    int failing;
    std::string message;
  };
  const std::uint64_t plenty = std::uint64_t{1} << 40;
  const std::string limit = "The surface can have at most 4096 by 4096 points.\nPlease choose smaller numbers.";
  const Case cases[] = {
      {"4097", "10", plenty, IDC_EDIT_X, limit},
      {"10", "100000", plenty, IDC_EDIT_Z, limit},
      {"5000", "abc", plenty, IDC_EDIT_X, limit},  // the first fault is the one reported
      {"2000", "1500", 100 << 20, IDC_EDIT_X, "There is not enough memory for a surface of 2000 by 1500 points."},
      {"1500", "2000", 100 << 20, IDC_EDIT_Z, "There is not enough memory for a surface of 1500 by 2000 points."},
  };
  Select(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + " by " + c.z);
    const ScopedAvailableMemory memory(c.memory);
    backend.messages.clear();
    window->invalidations = 0;
    const Mesh* surface = State().surfaceMesh.get();
    Run([&](FakeDialog& d) {
      d.Type(IDC_EDIT_X, c.x);
      d.Type(IDC_EDIT_Z, c.z);
      d.Press(IDOK);
      EXPECT_FALSE(d.result.has_value()) << "still open";
      EXPECT_EQ(d.focused, c.failing) << "the focus is in the field at fault";
      EXPECT_EQ(d.GetItemText(IDC_EDIT_X), c.x) << "what was typed stays";
      EXPECT_EQ(d.GetItemText(IDC_EDIT_Z), c.z);
      EXPECT_EQ(State().surfaceMesh.get(), surface) << "nothing changes yet";
      d.Press(IDCANCEL);
    });
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, c.message);
    EXPECT_EQ(State().surfaceMesh.get(), surface);
    EXPECT_EQ(State().surfaceCountX, 20.0f);
    EXPECT_EQ(window->invalidations, 0);
  }
  {
    const ScopedAvailableMemory memory(100 << 20);
    RunWith("300", "300");  // fits
    EXPECT_EQ(Vertices(), 90000);
  }
  {
    const ScopedAvailableMemory memory(std::uint64_t{1} << 40);
    RunWith("4096", "1");  // the limit itself is allowed
    EXPECT_EQ(Vertices(), 4096);
  }
  EXPECT_TRUE(State().pointSelected) << "the selection is not touched";
}

// Undo and Redo of Change points check memory as the command does: a
// surface that does not fit is refused with the same message, and the
// history stays where it is.
TEST_F(ChangePointsTest, UndoAndRedoRefuseASurfaceBeyondMemory) {
  RunWith("300", "200");
  Command(ID_EDIT_UNDO);
  ASSERT_EQ(Vertices(), 400);
  {
    const ScopedAvailableMemory memory(65 << 20);  // room for the headroom and 20 by 20
    backend.messages.clear();
    Command(ID_EDIT_REDO);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, "There is not enough memory for a surface of 300 by 200 points.");
    EXPECT_EQ(Vertices(), 400) << "the surface as it was";
    EXPECT_TRUE(document->GetHistory().CanRedo()) << "the history where it was";
    EXPECT_EQ(document->GetHistory().RedoName(), "Change Points");
  }
  Command(ID_EDIT_REDO);
  EXPECT_EQ(Vertices(), 60000);
  {
    // Back to fewer points: nothing to refuse.
    const ScopedAvailableMemory memory(65 << 20);  // room for the headroom and 20 by 20
    backend.messages.clear();
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(Vertices(), 400);
  }
}

// From 2^18 samples the surface is sampled on a thread of its own, with the
// progress shown (after half a second, by the window system); the new
// surface takes the old one's place only when it is whole.
TEST_F(ChangePointsTest, LargeSurfacesAreBuiltWithProgress) {
  struct Case {
    std::string x, z;
    bool progress;
  };
  const Case cases[] = {{"100", "100", false}, {"512", "511", false}, {"512", "512", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + " by " + c.z);
    backend.progressWindows.clear();
    const Mesh* before = State().surfaceMesh.get();
    const Mesh* atRepaint = nullptr;
    window->onInvalidate = [&] { atRepaint = State().surfaceMesh.get(); };
    RunWith(c.x, c.z);
    window->onInvalidate = nullptr;
    EXPECT_EQ(backend.progressWindows, c.progress ? std::vector<std::string>{"Change points"}
                                                  : std::vector<std::string>{});
    EXPECT_NE(atRepaint, before) << "the new surface is in place before the repaint";
    EXPECT_EQ(Vertices(), std::stoi(c.x) * std::stoi(c.z));
  }
}

}  // namespace
