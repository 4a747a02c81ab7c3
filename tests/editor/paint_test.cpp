/*
 * Paints the view into a recording context and checks the calls made, their order and the pen in
 * use. A paint projects the surface and the control net into their screen lists, draws both as
 * wireframes, face by face in this context, and adds the circle and texts that the selection and
 * hint flags ask for. Expected positions are read from those same lists after the paint, so they
 * are the ones it drew from. The last test does without the fixture, whose own view would already
 * hold the editor record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/view_fixture.h"

namespace {

using Kind = DrawCall::Kind;
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Puts position and wording in one string, so "0,15 Press..." is a text at x 0, y 15, and a single
// comparison also covers the order.
std::vector<std::string> Texts(const RecordingDC& dc) {
  std::vector<std::string> out;
  for (const DrawCall& c : dc.Only(Kind::TextOut)) {
    out.push_back(std::to_string(c.box.left) + "," + std::to_string(c.box.top) + " " + c.text);
  }
  return out;
}

using PaintTest = ViewTest;

TEST_F(PaintTest, StartUpShowsBothFlatGridsAndTheHint) {
  RecordingDC dc;
  Paint(dc);
  EXPECT_EQ(State().clientRect, CRect(0, 0, 800, 600));

  // Surface first, then the net: each face one MoveTo and four LineTo, in
  // face order, with the blue pen, which is put back afterwards.
  const Mesh* meshes[] = {State().surfaceMesh.get(), State().controlMesh.get()};
  const VertexList* screens[] = {State().surfaceScreen.get(), State().controlScreen.get()};
  // Index of the next recorded call; it runs on through both meshes, so an extra or missing call
  // shifts every later comparison.
  std::size_t at = 0;
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(m == 0 ? "surface" : "control net");
    ASSERT_LT(at, dc.calls.size());
    EXPECT_EQ(dc.calls[at++], (DrawCall{Kind::SelectPen, {}, kBlue, {}}));
    const FaceList& faces = meshes[m]->GetFaces();
    for (int i = 0; i < faces.GetCount(); ++i) {
      const Face& f = *faces.GetFace(i);
      // Runs one past the last corner, and the modulo brings it back to the first: corners 0, 1,
      // 2, 3, 0 close a four-sided face.
      for (int j = 0; j <= f.GetCount(); ++j) {
        const Vector3 p = screens[m]->GetPoint(f.GetIndex(j % f.GetCount()));
        const DrawCall expected{j == 0 ? Kind::MoveTo : Kind::LineTo,
                                CRect(static_cast<int>(p.x), static_cast<int>(p.y), 0, 0),
                                j == 0 ? 0u : kBlue,
                                {}};
        ASSERT_EQ(dc.calls.at(at++), expected) << "face " << i << ", corner " << j;
        EXPECT_EQ(expected.box.top, 150) << "a flat grid seen edge-on lies on H/4";
      }
    }
    EXPECT_EQ(dc.calls.at(at++), (DrawCall{Kind::SelectPen, {}, kBlack, {}}));
  }
  // A grid of 20 by 20 points has 19 * 19 = 361 faces, and the 4 by 4 net has 3 * 3 = 9.
  EXPECT_EQ(dc.Only(Kind::MoveTo).size(), 361u + 9u);
  EXPECT_EQ(dc.Only(Kind::MoveTo)[361].box.left, 540) << "the net's first face starts at point 0";

  const std::vector<std::string> hint = {"0,0 To edit control Matrix click on point.",
                                         "0,15 Press 'n' when finised"};
  EXPECT_EQ(Texts(dc), hint);
  EXPECT_TRUE(dc.Only(Kind::Ellipse).empty());
  EXPECT_EQ(at + 2, dc.calls.size()) << "the texts come last";
}

TEST_F(PaintTest, SelectedPointGetsARedCircleAndItsNumber) {
  // Index 0 is a valid selection; pointSelected, not the index, tells whether there is one.
  for (int index : {5, 12, 0, 15}) {
    SCOPED_TRACE(index);
    State().viewParams = Vector3(0.6f, 0.4f, -2.0f);  // turned, so the points stand apart
    Select(index);
    RecordingDC dc;
    Paint(dc);
    const Vector3 p = State().controlScreen->GetPoint(index);
    // Coordinates are cut to whole pixels before the box is built, so 540.9 gives 538 to 542.
    const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y);
    ASSERT_EQ(dc.Only(Kind::Ellipse).size(), 1u);
    EXPECT_EQ(dc.Only(Kind::Ellipse)[0],
              (DrawCall{Kind::Ellipse, CRect(cx - 2, cy - 2, cx + 2, cy + 2), kRed, {}}));
    // The red pen is selected around the circle only.
    const auto pens = dc.Only(Kind::SelectPen);
    // The sizes are unsigned, so with fewer than two pens the subtraction below would wrap round.
    ASSERT_GE(pens.size(), 2u);
    EXPECT_EQ(pens[pens.size() - 2].pen, kRed);
    EXPECT_EQ(pens.back().pen, kBlack);
    const std::vector<std::string> texts = {"0,0 Point selected: ",
                                            "100,0 " + std::to_string(index),
                                            "0,15 Press 'n' when finised"};
    EXPECT_EQ(Texts(dc), texts);
  }
}

TEST_F(PaintTest, AfterTheSelectionEndsNothingButTheWireframes) {
  Select(3);
  // Select has already turned the hint off, so ending the selection leaves no reason for a text or
  // a circle.
  Key(0x4E);
  RecordingDC dc;
  Paint(dc);
  EXPECT_TRUE(dc.Only(Kind::TextOut).empty());
  EXPECT_TRUE(dc.Only(Kind::Ellipse).empty());
  EXPECT_EQ(dc.Only(Kind::MoveTo).size(), 370u);
}

TEST_F(PaintTest, EachPaintUsesTheCurrentClientArea) {
  // No size message is sent, so the paint itself has to ask the window for its area.
  window->client = CRect(0, 0, 1000, 300);
  Paint();
  EXPECT_EQ(State().clientRect, CRect(0, 0, 1000, 300));
  // Scale 30 and the right half's origin (750, 75): point 0 of the net.
  EXPECT_EQ(State().controlScreen->GetPoint(0), Vector3(720, 75, 0));
}

TEST(ViewLifetime, TheRecordLivesAsLongAsTheView) {
  FakeBackend backend;
  ASSERT_EQ(FindEditorState(), nullptr);
  auto* view = dynamic_cast<CVeskelView*>(RUNTIME_CLASS(CVeskelView)->CreateObject());
  ASSERT_NE(view, nullptr);
  // Valid only while the view lives; after the delete, FindEditorState is asked instead, since it
  // can answer with null.
  const EditorState& s = GetEditorState();
  EXPECT_TRUE(s.meshesReady);
  EXPECT_EQ(s.viewParams, Vector3(0, 0, -2.0f));
  EXPECT_EQ(s.controlMesh->GetVertices().GetCount(), 16);
  EXPECT_EQ(s.surfaceMesh->GetVertices().GetCount(), 400);
  EXPECT_EQ(s.surfaceMesh->GetFaces().GetCount(), 361);
  EXPECT_EQ(s.surfaceScreen->GetCount(), 400);
  EXPECT_EQ(s.controlScreen->GetCount(), 16);
  EXPECT_EQ(s.surfaceMesh->GetVertices().GetPoint(399), Vector3(1, 0, 1)) << "normalised";
  delete view;  // the sanitizer build checks that nothing is left behind
  EXPECT_EQ(FindEditorState(), nullptr);
}

}  // namespace
