// What the light and mould views tell through the application on a window
// system without a display: the status pane following the light while a
// middle drag turns it, the draft view's smallest draft over the whole patch,
// and the draft legend's words beside their swatches.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editor/resource_ids.h"
#include "editor/shading_text.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "platform/afxres.h"
#include "tests/app/app_run.h"
#include "tests/app/shaped_view.h"
#include "tests/support/fake_backend.h"
#include "tests/support/pixel_dc.h"

namespace {

constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;

class LightReadoutTest : public ShapedViewTest {
 protected:
  // A covered pixel of the left half near the middle of the surface.
  CPoint OnTheSurface() {
    const ShadedFrame& frame = State().shadedFrame;
    for (int r = 0; r < kHeight / 2; r += 2) {
      for (const CPoint p : {CPoint(kWidth / 4 + r, kHeight / 2), CPoint(kWidth / 4 - r, kHeight / 2),
                             CPoint(kWidth / 4, kHeight / 2 + r), CPoint(kWidth / 4, kHeight / 2 - r)}) {
        const auto at = ReadoutAt(frame, p.x, p.y);
        if (at && at->regular) return p;
      }
    }
    ADD_FAILURE() << "no covered pixel";
    return CPoint(-1, -1);
  }
  // A pixel of the left half that the surface leaves out.
  CPoint OffTheSurface() {
    const ShadedFrame& frame = State().shadedFrame;
    for (int y = 0; y < kHeight; y += 5) {
      for (int x = 0; x < kWidth / 2; x += 5) {
        if (!ReadoutAt(frame, x, y)) return CPoint(x, y);
      }
    }
    ADD_FAILURE() << "the surface covers the whole left half";
    return CPoint(-1, -1);
  }
};

TEST_F(LightReadoutTest, TheStatusPaneShowsTheLightWhileTheMiddleButtonTurnsIt) {
  Start();
  ShapeTheNet();
  Run(ID_VIEW_ISOPHOTE);
  Paint();
  const CPoint on = OnTheSurface();
  ASSERT_FALSE(State().lighting.light.has_value()) << "the light starts at the camera";

  Mouse(WM_MOUSEMOVE, 0, on);
  const std::string over = MessagePane();
  EXPECT_EQ(over.rfind("Angle to the light ", 0), 0u) << over;

  // Each move of the drag shows where the light points now, over the surface
  // too, in place of the readout.
  Mouse(WM_MBUTTONDOWN, MK_MBUTTON, on);
  std::vector<Vec3d> seen;
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE("move " + std::to_string(step));
    Mouse(WM_MOUSEMOVE, MK_MBUTTON, CPoint(on.x + 12 * step, on.y - 5 * step));
    ASSERT_TRUE(State().lighting.light.has_value());
    const Vec3d light = *State().lighting.light;
    EXPECT_EQ(MessagePane(), LightDirectionText(light));
    EXPECT_NEAR(std::hypot(light[0], light[1], light[2]), 1.0, 1e-12);
    for (const Vec3d& earlier : seen) EXPECT_NE(light, earlier) << "the light turns with every move";
    seen.push_back(light);
    Paint();
  }
  // The numbers shown are the direction's, three decimals each.
  const Vec3d light = seen.back();
  const std::string text = MessagePane();
  ASSERT_EQ(text.rfind("Light toward ", 0), 0u) << text;
  double shown[3];
  ASSERT_EQ(std::sscanf(text.c_str(), "Light toward %lf, %lf, %lf", &shown[0], &shown[1], &shown[2]), 3) << text;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(shown[k], light[static_cast<std::size_t>(k)], 0.0005) << k;

  // Released, the pane reads the surface under the pointer again, in the new
  // light; the light stays where the drag left it and is kept.
  const CPoint end(on.x + 36, on.y - 15);
  Mouse(WM_MBUTTONUP, 0, end);
  EXPECT_EQ(*State().lighting.light, light);
  if (const auto at = ReadoutAt(State().shadedFrame, end.x, end.y)) {
    EXPECT_EQ(MessagePane(), ReadoutText(SurfaceView::kIsophote, *at));
  } else {
    EXPECT_EQ(MessagePane(), "Ready");
  }
  EXPECT_NE(Setting("Light"), "camera");

  // A move with another key held as well turns nothing, and the pane goes
  // back to the readout.
  Mouse(WM_MBUTTONDOWN, MK_MBUTTON, on);
  Mouse(WM_MOUSEMOVE, MK_MBUTTON | MK_SHIFT, CPoint(on.x + 40, on.y));
  EXPECT_EQ(*State().lighting.light, light);
  EXPECT_EQ(MessagePane().rfind("Light toward ", 0), std::string::npos) << MessagePane();
}

TEST_F(LightReadoutTest, TheDraftViewTellsTheSmallestDraftOfTheWholePatch) {
  Start();
  ShapeTheNet();
  State().lighting.draft = {{0.0, 1.0, 0.0}, 3.0};
  Run(ID_VIEW_DRAFT_ANGLE);
  Paint();
  const ShadedFrame& frame = State().shadedFrame;
  ASSERT_TRUE(frame.patch.has_value());
  // The whole patch's least, not the view's: the same as a search of the patch.
  const SmallestDraft least = FindSmallestDraft(*frame.patch, {0.0, 1.0, 0.0});
  ASSERT_TRUE(least.regular);
  EXPECT_NEAR(frame.smallestDraft.degrees, least.degrees, 1e-9);
  const std::string smallest = SmallestDraftText(frame);
  char degrees[32];
  ASSERT_EQ(std::sscanf(smallest.c_str(), "Smallest draft %31s", degrees), 1) << smallest;
  EXPECT_NEAR(std::stod(degrees), least.degrees, 0.006) << smallest;
  EXPECT_NE(smallest.find("(minimum 3\u00B0)"), std::string::npos) << smallest;

  // Over the surface: the draft under the pointer, then the least.
  const CPoint on = OnTheSurface();
  const auto at = ReadoutAt(frame, on.x, on.y);
  ASSERT_TRUE(at.has_value());
  Mouse(WM_MOUSEMOVE, 0, on);
  EXPECT_EQ(MessagePane(), ReadoutText(SurfaceView::kDraft, *at) + "; " + smallest);
  // Off it, the least alone; it stays the whole patch's when the view turns.
  Mouse(WM_MOUSEMOVE, 0, OffTheSurface());
  EXPECT_EQ(MessagePane(), smallest);
  State().viewParams = Vector3(-0.4f, 2.0f, -2.5f);
  Paint();
  Mouse(WM_MOUSEMOVE, 0, OffTheSurface());
  EXPECT_EQ(MessagePane(), smallest);

  // A steeper minimum: the pane names it.
  State().lighting.draft.minimum = 12.5;
  Paint();
  Mouse(WM_MOUSEMOVE, 0, OffTheSurface());
  EXPECT_NE(MessagePane().find("(minimum 12.5\u00B0)"), std::string::npos) << MessagePane();

  // Other views do not tell it.
  Run(ID_VIEW_ISOPHOTE);
  Paint();
  Mouse(WM_MOUSEMOVE, 0, OffTheSurface());
  EXPECT_EQ(MessagePane(), "Ready");
}

TEST_F(LightReadoutTest, TheDraftLegendNamesEachClassAndTheMinimumBesideItsSwatch) {
  Start();
  ShapeTheNet();
  for (const double minimum : {3.0, 7.25}) {
    SCOPED_TRACE("minimum " + std::to_string(minimum));
    State().lighting.draft = {{0.0, 1.0, 0.0}, minimum};
    Run(ID_VIEW_DRAFT_ANGLE);
    const std::unique_ptr<PixelDC> dc = Paint();
    const ShadedFrame& frame = State().shadedFrame;
    ASSERT_EQ(frame.swatches.size(), 4u);
    const std::string m = minimum == 3.0 ? "3\u00B0" : "7.25\u00B0";
    const std::string words[4] = {"drafted, " + m + " or more", "under " + m, "vertical", "undercut"};
    const DraftClass classes[4] = {DraftClass::kDrafted, DraftClass::kShallow, DraftClass::kVertical,
                                   DraftClass::kUndercut};
    for (std::size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(words[k]);
      const PixelArea& a = frame.swatches[k];
      // The swatch is the class's colour.
      EXPECT_EQ(dc->buffer[static_cast<std::size_t>((a.top + a.height / 2) * kWidth + a.left + a.width / 2)],
                DraftPixel(classes[k]));
      int found = 0;
      for (const PixelDC::Text& t : dc->texts) {
        if (t.text != words[k]) continue;
        ++found;
        EXPECT_EQ(t.align, TA_RIGHT);
        EXPECT_LT(t.at.x, a.left) << "left of its swatch";
        EXPECT_NEAR(t.at.y + 7, a.top + a.height / 2, 1) << "on its swatch's row";
      }
      EXPECT_EQ(found, 1);
    }
  }
}

}  // namespace
