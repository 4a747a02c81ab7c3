// The surface's view modes through the application on a window system
// without a display: the View menu's radio group and its accelerators, the
// pictures each mode paints, the zebra stripes' dialog, the settings that
// bring the view back, the legend's numbers and the status readout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/resource.h"
#include "app/resources.h"
#include "app/veskel.h"
#include "editor/resource_ids.h"
#include "editor/shading_text.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "platform/afxres.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "tests/app/app_run.h"
#include "tests/app/shaped_view.h"
#include "tests/support/fake_backend.h"
#include "tests/support/pixel_dc.h"
#include "tests/support/recording_dc.h"

namespace {

// Checks the surface's display modes by running the view commands and then looking at the editor
// state, the painted picture and the status bar's message pane. Application tests begin with
// Start; those that look at the surface shape the net, choose a mode and paint, since the legend
// and the readout are taken from the frame the last paint left in the state. Dialog scripts are
// queued before the command that opens the dialog. The texts of the legend and of the readout are
// also tested directly, on values made by hand and with no application running.
constexpr UINT kModeCommands[] = {ID_VIEW_WIREFRAME, ID_VIEW_SHADED, ID_VIEW_GAUSSIAN, ID_VIEW_MEAN,
                                  ID_VIEW_ZEBRA};
constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;

// Adds nothing to the shared fixture except a suite name for these tests.
class ViewModesTest : public ShapedViewTest {};

TEST_F(ViewModesTest, TheModesAreARadioGroupWithAcceleratorsOfTheirOwn) {
  const ResourceTable& resources = VeskelResources();
  const std::vector<Accelerator>& keys = resources.accelerators.at(IDR_MAINFRAME);
  // One entry is a key with its three modifier flags. A failed insert means two accelerators share
  // a combination, so a shortcut added anywhere in the main frame's table is checked too.
  std::set<std::tuple<UINT, bool, bool, bool>> combinations;
  for (const Accelerator& a : keys) {
    EXPECT_TRUE(combinations.insert({a.key, a.ctrl, a.shift, a.alt}).second)
        << "key " << a.key << " is taken twice (command " << a.command << ")";
  }
  // The position in kModeCommands gives the digit: index 0 is Ctrl+1 for the wireframe, index 4 is
  // Ctrl+5 for the zebra. kSurfaceViews has to keep the same order.
  for (std::size_t i = 0; i < std::size(kModeCommands); ++i) {
    const auto key = static_cast<UINT>('1' + i);
    SCOPED_TRACE(std::string(SurfaceViewName(kSurfaceViews[i])));
    EXPECT_TRUE(combinations.count({key, true, false, false}));
    const auto it = std::find_if(keys.begin(), keys.end(),
                                 [&](const Accelerator& a) { return a.key == key && a.ctrl && !a.shift && !a.alt; });
    // Stops the test here, as the iterator is dereferenced next.
    ASSERT_NE(it, keys.end());
    EXPECT_EQ(it->command, kModeCommands[i]);
    EXPECT_FALSE(AfxExtractSubString(AfxLoadString(kModeCommands[i]), 0).empty()) << "a prompt";
  }
  // The View menu lists them in order, each with its shortcut.
  const std::vector<MenuItem>& view = resources.menus.at(IDR_MAINFRAME)[2].popup;
  std::vector<std::string> shortcuts;
  for (const MenuItem& item : view) {
    // Picks the items by a range of ids, which relies on the mode commands being numbered in one
    // run from wireframe to zebra.
    if (item.id >= ID_VIEW_WIREFRAME && item.id <= ID_VIEW_ZEBRA) {
      // The shortcut is what follows the tab. With no tab, npos + 1 wraps to 0 and the whole text
      // is kept, so the comparison below fails instead of missing the item.
      shortcuts.push_back(item.text.substr(item.text.find('\t') + 1));
    }
  }
  EXPECT_EQ(shortcuts, (std::vector<std::string>{"Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+4", "Ctrl+5"}));

  Start();
  EXPECT_EQ(State().surfaceView, SurfaceView::kWireframe) << "the first run starts as before";
  // Each choice differs from the mode before it, starting from the wireframe, so each must repaint
  // exactly once. Ending on the wireframe sets up the repeated choice after the loop.
  for (UINT chosen : {ID_VIEW_ZEBRA, ID_VIEW_GAUSSIAN, ID_VIEW_SHADED, ID_VIEW_MEAN, ID_VIEW_WIREFRAME}) {
    const int before = backend.lastView->invalidations;
    Run(chosen);
    // The distance from the first id serves as the index, so the ids must follow one another in
    // the order of kSurfaceViews.
    EXPECT_EQ(State().surfaceView, kSurfaceViews[chosen - ID_VIEW_WIREFRAME]);
    EXPECT_EQ(backend.lastView->invalidations, before + 1);
    for (UINT id : kModeCommands) {
      const CCmdUI ui = Frame()->QueryCommand(id);
      EXPECT_TRUE(ui.m_bEnabled);
      EXPECT_TRUE(ui.m_bRadio);
      // Exactly one command of the group carries the mark, the one just run.
      EXPECT_EQ(ui.m_nCheck, id == chosen ? 1 : 0) << "command " << id << " after " << chosen;
    }
  }
  const int before = backend.lastView->invalidations;
  Run(ID_VIEW_WIREFRAME);
  EXPECT_EQ(backend.lastView->invalidations, before) << "the mode in force: nothing to repaint";
}

TEST_F(ViewModesTest, FilledModesChangeOnlyTheSurfaceAndWireframeIsThePictureOfBefore) {
  Start();
  ShapeTheNet();
  // A selected point puts its circle into the reference picture, so the comparison of the right
  // half covers it as well.
  State().pointSelected = true;
  State().selectedIndex = 5;
  State().showHint = false;
  // The reference for the rest of the test, as pixels and as a list of drawing calls. Both are
  // taken before any filled mode has run.
  const std::unique_ptr<PixelDC> wireframe = Paint();
  RecordingDC recordedWireframe;
  View()->OnPaint(recordedWireframe);
  // The surface is drawn in the left half and the net in the right, so differences are counted for
  // each half on its own.
  const int half = kWidth / 2;

  for (UINT id : {ID_VIEW_SHADED, ID_VIEW_GAUSSIAN, ID_VIEW_MEAN, ID_VIEW_ZEBRA}) {
    Run(id);
    SCOPED_TRACE(std::string(SurfaceViewName(State().surfaceView)));
    const std::unique_ptr<PixelDC> filled = Paint();
    int leftChanged = 0, rightChanged = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The conditional yields one of the two counters itself, and the increment acts on that
        // one.
        if (filled->At(x, y) != wireframe->At(x, y)) ++(x < half ? leftChanged : rightChanged);
      }
    }
    EXPECT_GT(leftChanged, 3000) << "the surface is filled (white stripes of the zebra look like the background)";
    EXPECT_EQ(rightChanged, 0) << "the net, the circle and the texts stay";
    // The texts of before, in the same places, after the legend's six of a
    // curvature mode (drawn with the surface).
    const std::size_t legend = IsCurvatureView(State().surfaceView) ? 6u : 0u;
    ASSERT_EQ(filled->texts.size(), wireframe->texts.size() + legend);
    // Skips the legend's texts: in a curvature mode, text 0 of the wireframe must turn up as text
    // 6.
    for (std::size_t t = 0; t < wireframe->texts.size(); ++t) {
      EXPECT_EQ(filled->texts[legend + t].text, wireframe->texts[t].text);
      EXPECT_EQ(filled->texts[legend + t].at, wireframe->texts[t].at);
    }

    // A context without pixels gets the wireframe's calls.
    RecordingDC recorded;
    View()->OnPaint(recorded);
    EXPECT_EQ(recorded.calls, recordedWireframe.calls);
  }

  Run(ID_VIEW_WIREFRAME);
  const std::unique_ptr<PixelDC> again = Paint();
  // The whole buffer is compared, so a trace left by a filled mode shows wherever it is.
  EXPECT_EQ(again->buffer, wireframe->buffer);
  EXPECT_FALSE(State().shadedFrame.patch.has_value()) << "nothing of the filled frames is left";
}

TEST_F(ViewModesTest, TheZebraDialogTakesTwoToSixtyFourStripes) {
  Start();
  struct Case {
    const char* typed;
    bool accepted;
  };
  // Both limits are tried from either side: 1 and 65 are refused, 2 and 64 accepted. Spaces around
  // a number do no harm, so " 24 " counts as 24.
  const Case cases[] = {{"1", false}, {"65", false}, {"-16", false}, {"", false},
                        {"x", false}, {"2", true},   {"64", true},   {" 24 ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    // The values in force are kept for each case, as a refusal must leave them alone and an
    // accepted count changes what the next dialog opens with.
    const ZebraSettings before = State().zebra;
    const SurfaceView viewBefore = State().surfaceView;
    const std::size_t messages = backend.messages.size();
    std::string shown;
    bool horizontalChosen = false, stayedOpen = false;
    int focused = -1;
    // Capturing by reference works here because the script is played within the Run below, while
    // this case's variables still exist.
    backend.dialogScripts.push_back([&](FakeDialog& d) {
      shown = d.GetItemText(static_cast<int>(IDC_ZEBRA_STRIPES));
      horizontalChosen = d.IsItemChecked(static_cast<int>(IDC_ZEBRA_HORIZONTAL)) &&
                         !d.IsItemChecked(static_cast<int>(IDC_ZEBRA_VERTICAL));
      d.Type(static_cast<int>(IDC_ZEBRA_STRIPES), c.typed);
      // The direction is changed in the refused cases too, which shows that a bad count holds back
      // the whole dialog and not just its own field.
      d.Choose(static_cast<int>(IDC_ZEBRA_VERTICAL));
      d.Press(IDOK);
      // OK left no result, so the dialog is still open. The focus is read before Cancel closes it.
      stayedOpen = !d.result.has_value();
      focused = d.focused;
      if (stayedOpen) d.Press(IDCANCEL);
    });
    Run(ID_VIEW_ZEBRA_STRIPES);
    EXPECT_EQ(shown, std::to_string(before.stripes)) << "the dialog opens with the stripes in force";
    EXPECT_EQ(horizontalChosen, !before.vertical);
    EXPECT_EQ(stayedOpen, !c.accepted);
    if (c.accepted) {
      // std::stoi skips the leading space and stops at the trailing one, so it reads the typed
      // text as the dialog should.
      EXPECT_EQ(State().zebra.stripes, std::stoi(c.typed));
      EXPECT_TRUE(State().zebra.vertical);
      EXPECT_EQ(State().surfaceView, SurfaceView::kZebra) << "OK shows the stripes";
      EXPECT_EQ(backend.messages.size(), messages);
      // Back to horizontal for the next case, through the dialog too.
      backend.dialogScripts.push_back([](FakeDialog& d) {
        d.Choose(static_cast<int>(IDC_ZEBRA_HORIZONTAL));
        d.Press(IDOK);
      });
      Run(ID_VIEW_ZEBRA_STRIPES);
      EXPECT_FALSE(State().zebra.vertical);
      // Leaves the zebra view, so that the next OK has to switch to it again.
      Run(ID_VIEW_WIREFRAME);
    } else {
      EXPECT_EQ(focused, static_cast<int>(IDC_ZEBRA_STRIPES));
      // Counted from the number before the case, as messages of earlier refusals stay in the list.
      EXPECT_EQ(backend.messages.size(), messages + 1) << "the user is told why";
      EXPECT_EQ(State().zebra.stripes, before.stripes);
      EXPECT_EQ(State().zebra.vertical, before.vertical);
      EXPECT_EQ(State().surfaceView, viewBefore);
    }
  }
}

TEST_F(ViewModesTest, TheModeAndTheStripesComeBackInTheNextRun) {
  Start();
  backend.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(static_cast<int>(IDC_ZEBRA_STRIPES), "24");
    d.Choose(static_cast<int>(IDC_ZEBRA_VERTICAL));
    d.Press(IDOK);
  });
  Run(ID_VIEW_ZEBRA_STRIPES);
  // OK in the dialog has switched to the zebra view. Choosing another mode afterwards makes sure
  // that the last mode comes back, and not the one that belongs to the stripes.
  Run(ID_VIEW_MEAN);
  Stop();

  Start();
  EXPECT_EQ(State().surfaceView, SurfaceView::kMean);
  EXPECT_EQ(State().zebra.stripes, 24);
  EXPECT_TRUE(State().zebra.vertical);
  EXPECT_EQ(Frame()->QueryCommand(ID_VIEW_MEAN).m_nCheck, 1);
  Stop();

  // Settings this program did not write leave the start values.
  Setting("Surface View") = "plasma";
  Setting("Zebra Stripes") = "65";
  Setting("Zebra Direction") = "diagonal";
  Start();
  // The run before had the mean view with 24 vertical stripes, so these values show a fall back to
  // the defaults and not to what was in force last.
  EXPECT_EQ(State().surfaceView, SurfaceView::kWireframe);
  EXPECT_EQ(State().zebra.stripes, 16);
  EXPECT_FALSE(State().zebra.vertical);
}

TEST_F(ViewModesTest, TheLegendShowsTheFittedRange) {
  Start();
  ShapeTheNet();
  for (UINT id : {ID_VIEW_GAUSSIAN, ID_VIEW_MEAN}) {
    Run(id);
    // Painted before the frame is looked at: range, ticks and bar belong to the picture just
    // drawn.
    const std::unique_ptr<PixelDC> dc = Paint();
    const ShadedFrame& frame = State().shadedFrame;
    SCOPED_TRACE(std::string(SurfaceViewName(State().surfaceView)));
    ASSERT_GT(frame.range, 0.0);
    ASSERT_EQ(frame.ticks.size(), 5u);
    // The five numbers, right-aligned left of the bar, top to bottom from
    // +range to -range, then the quantity's letter above the bar.
    ASSERT_EQ(dc->texts.size(), 8u) << "five numbers, one letter, the hint's two lines";
    // Halves of the range from top to bottom; a range of 2.5 gives 2.5, 1.25, 0, -1.25 and -2.5.
    const double expected[] = {frame.range, frame.range / 2, 0.0, -frame.range / 2, -frame.range};
    for (std::size_t t = 0; t < 5; ++t) {
      const PixelDC::Text& text = dc->texts[t];
      EXPECT_EQ(text.align, TA_RIGHT);
      // With right alignment the position is the text's right end, so this keeps the whole number
      // clear of the bar.
      EXPECT_LT(text.at.x, frame.legendBar.left - 3);
      // Each text is placed 7 pixels above its tick, with one pixel allowed for rounding.
      EXPECT_NEAR(text.at.y + 7, frame.ticks[t].y, 1);
      EXPECT_EQ(text.text, LegendNumber(expected[t], frame.range));
      // Reads the number back. Three significant digits are coarsest for a range such as 1.00,
      // where rounding is off by up to 0.005, or 0.5 % of the range; the tolerance lies just above
      // that.
      EXPECT_NEAR(std::stod(text.text), expected[t], 0.006 * frame.range) << text.text;
    }
    EXPECT_EQ(dc->texts[5].text, id == ID_VIEW_GAUSSIAN ? "K" : "H");
    EXPECT_EQ(dc->texts[5].align, TA_LEFT);
    EXPECT_EQ(dc->texts[6].align, TA_LEFT) << "the hint as before";
  }
}

TEST(LegendNumber, GivesTheRangeThreeSignificantDigits) {
  struct Case {
    double value, range;
    const char* text;
  };
  // The decimals follow the range and not the value. A range of 0.0625 needs four for its three
  // digits, so -0.03125 is cut to four as well; it lies exactly halfway and goes to the even
  // digit, -0.0312. Zero is a bare "0" whatever its sign, and very small or large ranges change to
  // exponents, while 0.001 is still written out.
  const Case cases[] = {
      {2.5, 2.5, "2.50"},           {1.25, 2.5, "1.25"},           {0.0, 2.5, "0"},
      {-0.0, 2.5, "0"},             {-2.5, 2.5, "-2.50"},          {0.0625, 0.0625, "0.0625"},
      {-0.03125, 0.0625, "-0.0312"}, {300.0, 300.0, "300"},        {-150.0, 300.0, "-150"},
      {2.5e-5, 2.5e-5, "2.50e-05"}, {12345.0, 12345.0, "1.23e+04"}, {0.001, 0.001, "0.00100"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LegendNumber(c.value, c.range), c.text) << c.value << " of " << c.range;
  }
}

// The isophotes' legend says how wide the bands are: the count's 180 / N, or
// the step, and the last band where the step leaves a narrower one.
TEST(IsophoteLegend, SaysTheBandsWidthAndTheLastWhereItIsNarrower) {
  struct Case {
    int bands;
    // A step takes the place of the count: 5 bands would be 36 degrees wide, but with a step of 15
    // the legend says 15.
    std::optional<double> step;
    const char* text;
  };
  // Without a step the width is 180 / N, so 7 bands give 25.714 and print as 25.71. With a step of
  // 7, 25 bands fill 175 degrees and leave 5 for the last; 7.3 fills 175.2 with 24 bands and
  // leaves 4.8. A step of 2.8125 goes into 180 exactly 64 times, so no last band is named.
  const Case cases[] = {
      {12, std::nullopt, "Isophotes every 15\u00B0"},
      {7, std::nullopt, "Isophotes every 25.71\u00B0"},
      {64, std::nullopt, "Isophotes every 2.81\u00B0"},
      {5, 15.0, "Isophotes every 15\u00B0"},
      {12, 7.0, "Isophotes every 7\u00B0, the last 5\u00B0"},
      {12, 7.3, "Isophotes every 7.3\u00B0, the last 4.8\u00B0"},
      {12, 50.0, "Isophotes every 50\u00B0, the last 30\u00B0"},
      {12, 2.8125, "Isophotes every 2.81\u00B0"},
      // 180 / 25.714285 is a hair above 7: no last band of 0 degrees.
      {12, 25.714285, "Isophotes every 25.71\u00B0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Only the mode and the light's bands are set, which is enough for this legend; nothing is
    // painted first.
    ShadedFrame frame;
    frame.mode = SurfaceMode::kIsophote;
    frame.light.isophoteBands = IsophoteBandsPerHalfTurn({c.bands, false, c.step});
    PixelDC dc(400, 300, false);
    DrawLegendNumbers(&dc, frame);
    // One text in all: this mode has no numbers along a bar.
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].text, c.text);
  }
}

TEST(ReadoutText, NamesTheQuantityItsValueAndWhere) {
  // The numbers are chosen for the rounding: v = 0.7004 shows as 0.700, 0.123456 as 0.1235 with
  // the radius 1 / 0.123456 = 8.1, and the curvature -0.1 gives the positive radius 10. The mean
  // of -0.0 tests that the sign of zero is dropped.
  SurfaceReadout at;
  at.u = 0.25f;
  at.v = 0.7004f;
  at.regular = true;
  at.value = -0.0123456;
  at.curvature.maxPrincipal = 0.123456;
  at.curvature.minPrincipal = -0.1;
  at.curvature.gaussian = -0.0123456;
  at.curvature.mean = -0.0;
  // Every curvature view reads the probe, four significant digits, no "-0".
  for (SurfaceView view : {SurfaceView::kGaussian, SurfaceView::kMean, SurfaceView::kMaxCurvature,
                           SurfaceView::kMinCurvature, SurfaceView::kRadius}) {
    EXPECT_EQ(ReadoutText(view, at), "k1 0.1235 (r 8.1)  k2 -0.1 (r 10)  K -0.01235  H 0  at u 0.250, v 0.700");
  }
  // Without a tangent plane the curvatures left in the struct must not be shown; only the place is
  // still named.
  at.regular = false;
  EXPECT_EQ(ReadoutText(SurfaceView::kGaussian, at), "No tangent plane at u = 0.250, v = 0.700");
  for (SurfaceView other : {SurfaceView::kWireframe, SurfaceView::kShaded, SurfaceView::kZebra}) {
    EXPECT_EQ(ReadoutText(other, at), "");
  }
}

TEST_F(ViewModesTest, TheReadoutShowsTheValueUnderThePointerOverTheSurfaceOnly) {
  Start();
  ShapeTheNet();
  Run(ID_VIEW_GAUSSIAN);
  Paint();
  // A reference, so after a later paint the same name gives the new frame.
  const ShadedFrame& frame = State().shadedFrame;
  // A covered pixel of the left half well inside the surface (the one
  // nearest the middle of them all), and one the surface leaves out.
  std::vector<CPoint> covered;
  // Minus one stands for not found and is checked after the loops. Otherwise it ends as the last
  // sampled pixel that the surface leaves free.
  CPoint off(-1, -1);
  for (int y = 0; y < kHeight; y += 3) {
    for (int x = 0; x < kWidth / 2; x += 3) {
      const Fragment* f = frame.fragments.At(x, y);
      ASSERT_NE(f, nullptr);
      // A fragment without a side is a pixel the surface does not cover.
      if (f->side == Side::kNone) {
        off = CPoint(x, y);
      } else {
        covered.push_back(CPoint(x, y));
      }
    }
  }
  ASSERT_GE(off.x, 0);
  ASSERT_FALSE(covered.empty());
  double mx = 0, my = 0;
  for (CPoint p : covered) {
    mx += p.x;
    my += p.y;
  }
  mx /= static_cast<double>(covered.size());
  my /= static_cast<double>(covered.size());
  // The average position need not be a covered sample itself, so the covered one nearest to it is
  // taken. That keeps the pointer away from the surface's edge.
  const CPoint on = *std::min_element(covered.begin(), covered.end(), [&](CPoint a, CPoint b) {
    return std::hypot(a.x - mx, a.y - my) < std::hypot(b.x - mx, b.y - my);
  });
  const std::optional<SurfaceReadout> under = ReadoutAt(frame, on.x, on.y);
  ASSERT_TRUE(under.has_value());
  // Computed from the patch at the same u and v, as a check on the readout that does not go
  // through its text.
  const SurfaceCurvature exact = frame.patch->CurvatureAt(under->u, under->v);

  Mouse(WM_MOUSEMOVE, 0, on);
  EXPECT_EQ(MessagePane(), ReadoutText(SurfaceView::kGaussian, *under));
  const std::string shown = MessagePane();
  // The capital K between spaces is found once, past k1 and k2; adding 4 skips those four
  // characters, and std::stod stops at the space after the number.
  const double value = std::stod(shown.substr(shown.find("  K ") + 4));
  // Four significant digits are off by at most 0.05 %, so a tolerance of 0.1 % covers the
  // rounding.
  EXPECT_NEAR(value, exact.gaussian, 1e-3 * std::abs(exact.gaussian)) << shown;

  // The point moves under a pointer that stays: the next paint reads anew.
  const Vector3 lifted = State().controlMesh->GetVertices().GetPoint(6);
  State().controlMesh->GetVertices().SetPoint(6, Vector3(lifted.x, lifted.y + 0.2f, lifted.z));
  // The point was written straight into the net, so the surface has to be evaluated here before
  // the paint can show the change.
  EvaluateSurface(State());
  Paint();
  const std::optional<SurfaceReadout> after = ReadoutAt(frame, on.x, on.y);
  ASSERT_TRUE(after.has_value());
  // Makes sure the value did change; otherwise the pane could pass the next check with its old
  // text.
  EXPECT_NE(after->value, under->value);
  EXPECT_EQ(MessagePane(), ReadoutText(SurfaceView::kGaussian, *after));

  Mouse(WM_MOUSEMOVE, 0, off);
  EXPECT_EQ(MessagePane(), "Ready");
  // Back onto the surface first, so that "Ready" after the next move is a change and not left
  // over. The same is done before the pointer leaves the window.
  Mouse(WM_MOUSEMOVE, 0, on);
  Mouse(WM_MOUSEMOVE, 0, CPoint(kWidth - 10, kHeight / 2));
  EXPECT_EQ(MessagePane(), "Ready") << "the right half";
  Mouse(WM_MOUSEMOVE, 0, on);
  Mouse(WM_MOUSELEAVE, 0, CPoint());
  EXPECT_EQ(MessagePane(), "Ready") << "the pointer left the window";

  // A drag over the surface turns the view as it always has.
  const Vector3 turned = State().viewParams;
  Mouse(WM_RBUTTONDOWN, MK_RBUTTON, on);
  // One pixel to the right is enough to turn the view.
  Mouse(WM_MOUSEMOVE, MK_RBUTTON, CPoint(on.x + 1, on.y));
  EXPECT_NE(State().viewParams.y, turned.y);
  // rfind with position 0 matches only at the start of the text, so the readout is still in the
  // pane during the drag.
  EXPECT_EQ(MessagePane().rfind("k1 ", 0), 0u);

  Run(ID_VIEW_MEAN);
  EXPECT_EQ(MessagePane(), "Ready") << "a new mode: the readout is of the old picture";
  Paint();
  Mouse(WM_MOUSEMOVE, 0, on);
  EXPECT_EQ(MessagePane().rfind("k1 ", 0), 0u) << MessagePane();

  // These modes have no curvature to report, so the pane stays at "Ready" even with the pointer on
  // the surface after a fresh paint.
  for (UINT id : {ID_VIEW_SHADED, ID_VIEW_ZEBRA, ID_VIEW_WIREFRAME}) {
    Run(id);
    Paint();
    Mouse(WM_MOUSEMOVE, 0, on);
    EXPECT_EQ(MessagePane(), "Ready") << "command " << id;
  }
}

}  // namespace
