// View > Curvature Range through the application on a window system without
// a display: the dialog's fields as it opens, its refusals, a held range
// across an edit, Auto's refit and the settings of the next run.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resources.h"
#include "app/veskel.h"
#include "editor/resource_ids.h"
#include "editor/shading_text.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "platform/afxres.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "raster/colors.h"
#include "tests/app/app_run.h"
#include "tests/app/shaped_view.h"
#include "tests/support/fake_backend.h"
#include "tests/support/pixel_dc.h"

namespace {

constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;
constexpr int kA = static_cast<int>(IDC_RANGE_A);
constexpr int kB = static_cast<int>(IDC_RANGE_B);
constexpr int kBelow = static_cast<int>(IDC_RANGE_BELOW);

// What the dialog showed as it opened.
struct Opened {
  int checked = -1;  // the radio button chosen: IDC_RANGE_AUTO, _TYPED or _HOLD
  std::string a, b, below;
};

class CurvatureRangeTest : public ShapedViewTest {
 protected:
  void Key(UINT code) {
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = code;
    Frame()->GetActiveView()->SendMessage(msg);
  }
  // Opens the dialog, notes its fields, lets `act` choose and type, presses
  // OK unless `act` closed it; whether it closed (it is cancelled when it
  // stays open).
  bool Dialog(Opened& opened, const std::function<void(FakeDialog&)>& act, int* focused = nullptr) {
    bool closed = false;
    backend.dialogScripts.push_back([&](FakeDialog& d) {
      for (UINT id : {IDC_RANGE_AUTO, IDC_RANGE_TYPED, IDC_RANGE_HOLD}) {
        if (d.IsItemChecked(static_cast<int>(id))) opened.checked = static_cast<int>(id);
      }
      opened.a = d.GetItemText(kA);
      opened.b = d.GetItemText(kB);
      opened.below = d.GetItemText(kBelow);
      act(d);
      if (!d.result) d.Press(IDOK);
      closed = d.result.has_value();
      if (focused != nullptr) *focused = d.focused;
      if (!closed) d.Press(IDCANCEL);
    });
    Run(ID_VIEW_CURVATURE_RANGE);
    return closed;
  }
  static std::function<void(FakeDialog&)> Choose(UINT id, std::optional<std::string> a = std::nullopt) {
    return [id, a](FakeDialog& d) {
      d.Choose(static_cast<int>(id));
      if (a) d.Type(kA, *a);
    };
  }
  // The legend's letter above the bar, as the last paint wrote it.
  static std::string Letter(const PixelDC& dc) {
    for (const PixelDC::Text& t : dc.texts) {
      if (t.text == "K" || t.text == "K held" || t.text == "H" || t.text == "H held") return t.text;
    }
    return {};
  }
};

TEST_F(CurvatureRangeTest, TheDialogOpensWithTheRangeInForceAndHowItIsChosen) {
  Start();
  ShapeTheNet();
  Run(ID_VIEW_GAUSSIAN);
  Paint();
  const double fitted = State().shadedFrame.range;
  ASSERT_GT(fitted, 0.0);

  Opened first;
  ASSERT_TRUE(Dialog(first, Choose(IDC_RANGE_TYPED, "0.5")));
  EXPECT_EQ(first.checked, static_cast<int>(IDC_RANGE_AUTO));
  EXPECT_FLOAT_EQ(std::stof(first.a), static_cast<float>(fitted)) << "the fitted range, to type from";
  ASSERT_TRUE(State().curvatureMaps.range.has_value());
  EXPECT_EQ(State().curvatureMaps.range->range, 0.5);
  EXPECT_FALSE(State().curvatureMaps.held);
  std::unique_ptr<PixelDC> typed = Paint();
  EXPECT_EQ(State().shadedFrame.range, 0.5);
  EXPECT_EQ(Letter(*typed), "K");

  Opened second;
  ASSERT_TRUE(Dialog(second, Choose(IDC_RANGE_HOLD)));
  EXPECT_EQ(second.checked, static_cast<int>(IDC_RANGE_TYPED));
  EXPECT_EQ(second.a, "0.5");
  EXPECT_TRUE(State().curvatureMaps.held);
  std::unique_ptr<PixelDC> held = Paint();
  EXPECT_EQ(State().shadedFrame.range, 0.5) << "the range in use is held";
  EXPECT_EQ(Letter(*held), "K held");

  Opened third;
  ASSERT_TRUE(Dialog(third, Choose(IDC_RANGE_AUTO)));
  EXPECT_EQ(third.checked, static_cast<int>(IDC_RANGE_HOLD));
  Paint();
  EXPECT_EQ(State().shadedFrame.range, fitted) << "Auto fits again";
  EXPECT_FALSE(State().curvatureMaps.range.has_value());

  // Another curvature view opens at Auto: the typed range was the other's.
  ASSERT_TRUE(Dialog(third, Choose(IDC_RANGE_TYPED, "2")));
  Run(ID_VIEW_MEAN);
  Paint();
  Opened other;
  ASSERT_TRUE(Dialog(other, [](FakeDialog& d) { d.Press(IDCANCEL); }));
  EXPECT_EQ(other.checked, static_cast<int>(IDC_RANGE_AUTO));
}

TEST_F(CurvatureRangeTest, ATypedRangeNotAboveZeroOrNotANumberIsRefusedAndTheDialogStaysOpen) {
  Start();
  ShapeTheNet();
  Run(ID_VIEW_GAUSSIAN);
  Paint();
  struct Case {
    const char* typed;
    bool radius;
  };
  const Case cases[] = {{"0", false}, {"-1", false}, {"x", false}, {"", false}, {"nan", false},
                        {"0", true},  {"-0.5", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'" + (c.radius ? " in the radius view" : ""));
    Run(c.radius ? ID_VIEW_RADIUS : ID_VIEW_GAUSSIAN);
    const std::size_t messages = backend.messages.size();
    Opened opened;
    int focused = -1;
    EXPECT_FALSE(Dialog(opened, Choose(IDC_RANGE_TYPED, c.typed), &focused));
    EXPECT_EQ(focused, kA) << "the field at fault";
    ASSERT_EQ(backend.messages.size(), messages + 1) << "the user is told why";
    EXPECT_FALSE(backend.messages.back().text.empty());
    EXPECT_FALSE(State().curvatureMaps.range.has_value()) << "nothing changes";
  }
  // A pale radius below the strong one, and a band below 0.
  Run(ID_VIEW_RADIUS);
  Opened opened;
  int focused = -1;
  EXPECT_FALSE(Dialog(opened, [](FakeDialog& d) {
    d.Choose(static_cast<int>(IDC_RANGE_TYPED));
    d.Type(kA, "2");
    d.Type(kB, "1");
  }, &focused));
  EXPECT_EQ(focused, kB);
  EXPECT_FALSE(Dialog(opened, [](FakeDialog& d) { d.Type(kBelow, "-1"); }, &focused));
  EXPECT_EQ(focused, kBelow);
  EXPECT_FALSE(State().curvatureMaps.range.has_value());
  EXPECT_EQ(State().curvatureMaps.radiusBelow, 0.0);
}

// Held: the key press that lifts a point changes the shape, and every pixel
// keeps the colour of its value on the held range, not on the range a fit
// of the new shape would give; Auto then refits.
TEST_F(CurvatureRangeTest, AHeldRangeKeepsThePicturesColoursAcrossAnEditUntilAuto) {
  Start();
  ShapeTheNet();
  Run(ID_VIEW_GAUSSIAN);
  Paint();
  const double heldRange = State().shadedFrame.range;
  Opened opened;
  ASSERT_TRUE(Dialog(opened, Choose(IDC_RANGE_HOLD)));

  State().pointSelected = true;
  State().selectedIndex = 5;
  Key(VK_UP);
  Key(VK_UP);
  std::unique_ptr<PixelDC> after = Paint();
  const ShadedFrame& frame = State().shadedFrame;
  EXPECT_EQ(frame.range, heldRange);
  EXPECT_TRUE(frame.held);
  EXPECT_EQ(Letter(*after), "K held");

  // The pixels well inside the surface, against the map on the held range.
  int matched = 0, sampled = 0;
  for (int y = 2; y < kHeight - 2; y += 7) {
    for (int x = 2; x < kWidth / 2 - 2; x += 7) {
      bool inside = true;
      for (int dy = -2; dy <= 2 && inside; ++dy) {
        for (int dx = -2; dx <= 2 && inside; ++dx) {
          const Fragment* f = frame.fragments.At(x + dx, y + dy);
          inside = f != nullptr && f->side != Side::kNone;
        }
      }
      if (!inside) continue;
      const auto at = ReadoutAt(frame, x, y);
      ASSERT_TRUE(at.has_value());
      ++sampled;
      if (after->At(x, y) == DivergingPixel(at->value, heldRange, frame.colours)) ++matched;
    }
  }
  ASSERT_GT(sampled, 100);
  EXPECT_GT(matched, sampled * 95 / 100) << matched << " of " << sampled;

  ASSERT_TRUE(Dialog(opened, Choose(IDC_RANGE_AUTO)));
  std::unique_ptr<PixelDC> refit = Paint();
  EXPECT_NE(State().shadedFrame.range, heldRange) << "the new shape's own range";
  EXPECT_FALSE(State().shadedFrame.held);
  EXPECT_EQ(Letter(*refit), "K");
}

TEST_F(CurvatureRangeTest, TheRangeAndTheBandComeBackInTheNextRun) {
  struct Case {
    const char* name;
    UINT view;
    std::function<void(FakeDialog&)> act;
    const char* setting;
  };
  const Case cases[] = {
      {"typed", ID_VIEW_MEAN, Choose(IDC_RANGE_TYPED, "0.25"), "typed mean 0.25 0"},
      {"held", ID_VIEW_GAUSSIAN, Choose(IDC_RANGE_HOLD), nullptr},
      {"radii and band", ID_VIEW_RADIUS,
       [](FakeDialog& d) {
         d.Choose(static_cast<int>(IDC_RANGE_TYPED));
         d.Type(kA, "0.5");
         d.Type(kB, "4");
         d.Type(kBelow, "0.125");
       },
       "typed radius 0.5 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    ShapeTheNet();
    Run(c.view);
    Paint();
    Opened opened;
    ASSERT_TRUE(Dialog(opened, c.act));
    const CurvatureMapSettings before = State().curvatureMaps;
    Stop();
    if (c.setting != nullptr) {
      EXPECT_EQ(Setting("Curvature Range"), c.setting);
    }
    Start();
    const CurvatureMapSettings& after = State().curvatureMaps;
    ASSERT_TRUE(after.range.has_value());
    EXPECT_EQ(after.rangeView, before.rangeView);
    EXPECT_EQ(after.held, before.held);
    // Each view keeps its own numbers: the range, or the two radii.
    if (c.view == ID_VIEW_RADIUS) {
      EXPECT_EQ(after.range->strongRadius, before.range->strongRadius);
      EXPECT_EQ(after.range->paleRadius, before.range->paleRadius);
    } else {
      EXPECT_FLOAT_EQ(static_cast<float>(after.range->range), static_cast<float>(before.range->range));
    }
    EXPECT_EQ(after.radiusBelow, before.radiusBelow);
    // The dialog of the next run opens as this one left it.
    Opened next;
    ASSERT_TRUE(Dialog(next, [](FakeDialog& d) { d.Press(IDCANCEL); }));
    EXPECT_EQ(next.checked, static_cast<int>(before.held ? IDC_RANGE_HOLD : IDC_RANGE_TYPED));
    // Back to Auto for the next case.
    ASSERT_TRUE(Dialog(next, Choose(IDC_RANGE_AUTO)));
    if (c.view == ID_VIEW_RADIUS) {
      ASSERT_TRUE(Dialog(next, [](FakeDialog& d) { d.Type(kBelow, "0"); }));
    }
    Stop();
    EXPECT_EQ(Setting("Curvature Range"), "auto");
  }
}

}  // namespace
