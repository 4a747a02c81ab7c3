// View > Frame the Patch and View > Point Handles on a view without a
// display: the camera that frames nets of any size at any turn, measured on
// the screen lists the paint leaves; the wheel and the drag afterwards; the
// handles' squares in the recorded paint.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/resource_ids.h"
#include "model/camera.h"
#include "tests/editor/view_fixture.h"

namespace {

using Kind = DrawCall::Kind;

// How much of its half a screen list's picture fills: the larger of its
// width against W/2 and its height against H/2.
double Share(const VertexList& screen, int width, int height) {
  float lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
  for (const Vector3& p : screen.Points()) {
    lowX = std::min(lowX, p.x);
    highX = std::max(highX, p.x);
    lowY = std::min(lowY, p.y);
    highY = std::max(highY, p.y);
  }
  return std::max((highX - lowX) / (width / 2.0), (highY - lowY) / (height / 2.0));
}

class FrameTest : public ViewTest {
 protected:
  // The start-up net with its inner points raised and point 15 lifted,
  // scaled by `scale` about the origin, its surface evaluated.
  void ShapeTheNet(double scale) {
    const std::unique_ptr<Mesh> start = MakeStartupNet();
    VertexList& net = State().controlMesh->GetVertices();
    for (int k = 0; k < 16; ++k) {
      Vector3 p = start->GetVertices().GetPoint(k);
      if (k == 5 || k == 6 || k == 9 || k == 10) p.y = 0.6f;
      if (k == 15) p.y = 0.3f;
      net.SetPoint(k, static_cast<float>(p.x * scale), static_cast<float>(p.y * scale),
                   static_cast<float>(p.z * scale));
    }
    EvaluateSurface(State());
  }
  void Wheel(int delta) {
    MSG message;
    message.message = WM_MOUSEWHEEL;
    message.wheelDelta = delta;
    message.pt = CPoint(100, 100);
    view->SendMessage(message);
  }
};

TEST_F(FrameTest, FramesNetsOfEverySizeAtEveryTurnInEitherShapeOfWindow) {
  struct Window {
    int width, height;
  };
  const Window windows[] = {{800, 600}, {500, 900}, {1200, 300}};
  const Vector3 turns[] = {{0.5f, 0.45f, -2.0f}, {0.0f, 0.0f, -2.0f}, {-1.2f, 2.5f, 40.0f},
                           {1.5707964f, 0.0f, -2.0f}, {0.3f, -0.8f, -1e5f}};
  for (const double scale : {1e-3, 1.0, 1e3, 1e6}) {
    ShapeTheNet(scale);
    for (const Window& w : windows) {
      window->client = CRect(0, 0, w.width, w.height);
      for (const Vector3& turn : turns) {
        SCOPED_TRACE("scale " + std::to_string(scale) + ", " + std::to_string(w.width) + "x" +
                     std::to_string(w.height) + ", turn " + std::to_string(turn.x) + "," +
                     std::to_string(turn.y) + " camera " + std::to_string(turn.z));
        State().viewParams = turn;
        Command(ID_VIEW_FRAME);
        EXPECT_EQ(State().viewParams.x, turn.x) << "the turn stays";
        EXPECT_EQ(State().viewParams.y, turn.y);
        EXPECT_LT(State().viewParams.z, 0.0f) << "in front of the model";
        EXPECT_GE(-State().viewParams.z, NearestCameraDistance(State()) * (1 - 1e-6));
        Paint();
        const double surface = Share(*State().surfaceScreen, w.width, w.height);
        const double net = Share(*State().controlScreen, w.width, w.height);
        const double larger = std::max(surface, net);
        EXPECT_GE(larger, 0.7) << "surface " << surface << ", net " << net;
        EXPECT_LE(larger, 0.9) << "surface " << surface << ", net " << net;
        // Again: the same camera, a view change and nothing else.
        const float framed = State().viewParams.z;
        Command(ID_VIEW_FRAME);
        EXPECT_EQ(State().viewParams.z, framed);
      }
    }
  }
  EXPECT_FALSE(document->IsModified()) << "a view change: nothing to save or undo";
  EXPECT_FALSE(document->GetHistory().CanUndo());
}

// A net seen edge-on at the start-up turn: the height is nothing, the width
// frames it; a net whose points are all at one place has no picture to frame.
TEST_F(FrameTest, AFlatPictureFramesByItsWidthAndAPointLeavesTheCamera) {
  Command(ID_VIEW_FRAME);
  Paint();
  EXPECT_NEAR(Share(*State().controlScreen, 800, 600), 0.8, 0.05);

  VertexList& net = State().controlMesh->GetVertices();
  for (int k = 0; k < 16; ++k) net.SetPoint(k, 3.0f, 3.0f, 3.0f);
  EvaluateSurface(State());
  State().viewParams = Vector3(0.2f, 0.1f, -2.0f);
  window->invalidations = 0;
  Command(ID_VIEW_FRAME);
  EXPECT_EQ(State().viewParams, Vector3(0.2f, 0.1f, -2.0f));
  EXPECT_EQ(window->invalidations, 0);
}

// Framed, the wheel still moves by 1.1 a notch and a left drag by 1/20 of a
// unit a pixel, for the largest net too.
TEST_F(FrameTest, TheWheelAndTheDragKeepTheirRulesAfterwards) {
  for (const double scale : {1e-3, 1.0, 1e6}) {
    SCOPED_TRACE(scale);
    ShapeTheNet(scale);
    State().viewParams = Vector3(0.5f, 0.45f, -2.0f);
    Command(ID_VIEW_FRAME);
    const double framed = -static_cast<double>(State().viewParams.z);
    Wheel(-120);
    EXPECT_NEAR(-State().viewParams.z, framed * 1.1, framed * 1e-6) << "back a notch";
    Wheel(120);
    Wheel(120);
    EXPECT_NEAR(-State().viewParams.z, framed / 1.1, framed * 1e-6) << "forward two";
    const float before = State().viewParams.z;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(100, 300));
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, CPoint(100, 260));
    EXPECT_EQ(State().viewParams.z, before + 2.0f) << "40 pixels up: 2 units nearer";
    Mouse(WM_LBUTTONUP, 0, CPoint(100, 260));
  }
}

// Handles: four lines round each point but the selected one, in the net's
// pen, after the net; the paint with them off is the paint of before.
TEST_F(FrameTest, HandlesAreSquaresRoundEveryPointButTheSelectedOne) {
  State().viewParams = Vector3(0.5f, 0.45f, -2.0f);
  RecordingDC off;
  Paint(off);
  window->invalidations = 0;
  Command(ID_VIEW_HANDLES);
  EXPECT_TRUE(State().showHandles);
  EXPECT_GE(window->invalidations, 1);
  for (const int selected : {-1, 0, 15}) {
    SCOPED_TRACE(selected);
    State().pointSelected = selected >= 0;
    State().selectedIndex = std::max(selected, 0);
    RecordingDC without;
    State().showHandles = false;
    Paint(without);
    State().showHandles = true;
    RecordingDC with;
    Paint(with);
    // The paint without them, and after the net (its pen put back) the squares.
    // A pen, a MoveTo and four LineTo a handle, the pen of before.
    const std::size_t extra = 5 * (selected >= 0 ? 15 : 16) + 2;
    ASSERT_EQ(with.calls.size(), without.calls.size() + extra);
    std::size_t at = 0;
    while (at < without.calls.size() && with.calls[at] == without.calls[at]) ++at;
    // The net's pen goes back at its end; the handles start there.
    ASSERT_GT(at, 0u);
    EXPECT_EQ(with.calls[at].kind, Kind::SelectPen);
    EXPECT_EQ(with.calls[at].pen, RGB(0, 0, 255));
    ++at;
    for (int k = 0; k < 16; ++k) {
      if (k == selected) continue;
      const Vector3 p = State().controlScreen->GetPoint(k);
      const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
      const CPoint corners[] = {{x - 2, y - 2}, {x + 2, y - 2}, {x + 2, y + 2}, {x - 2, y + 2}, {x - 2, y - 2}};
      for (int c = 0; c < 5; ++c) {
        const DrawCall& call = with.calls.at(at++);
        EXPECT_EQ(call.kind, c == 0 ? Kind::MoveTo : Kind::LineTo) << "point " << k;
        EXPECT_EQ(CPoint(call.box.left, call.box.top), corners[c]) << "point " << k << ", corner " << c;
      }
    }
    EXPECT_EQ(with.calls.at(at++).kind, Kind::SelectPen) << "the pen before is back";
    for (std::size_t rest = at; rest < with.calls.size(); ++rest) {
      EXPECT_EQ(with.calls[rest], without.calls[rest - extra]);
    }
  }
  State().pointSelected = false;
  Command(ID_VIEW_HANDLES);
  EXPECT_FALSE(State().showHandles);
  RecordingDC again;
  Paint(again);
  EXPECT_EQ(again.calls, off.calls);
}

}  // namespace
