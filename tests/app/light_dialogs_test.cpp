// View > Light and Bands and View > Draft through the application on a window
// system without a display: the fields as they open, their refusals, what OK
// applies, and the settings of the next run.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/resources.h"
#include "base/number_text.h"
#include "app/veskel.h"
#include "editor/resource_ids.h"
#include "model/editor_state.h"
#include "platform/afxres.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "tests/app/app_run.h"
#include "tests/support/fake_backend.h"

namespace {

// Each test queues a script for a dialog before it runs the menu command that opens it. The script
// checks the fields as they opened, edits them and presses OK; the test then compares the
// application's light settings, view mode, repaint count, messages or stored entries with what it
// expects. A run lies between Start and Stop, and the settings kept by the fake backend outlast
// it, so a later Start in the same test reads them again. The defaults are written out here (12
// bands, 9 tubes, spacing 0.1, pull 0, 1, 0, minimum 3), so changing one means changing these
// expectations too.
int Id(unsigned id) { return static_cast<int>(id); }

// Turns radio button `on` on and `off` off, leaving the dialog's other group.
void Pick(FakeDialog& d, unsigned off, unsigned on) {
  // The checks are written straight into the dialog's map, so nothing here turns a group's other
  // buttons off. Naming both buttons of a pair gives the same end state whichever was on before.
  d.checked[Id(off)] = false;
  d.checked[Id(on)] = true;
}

// Gives a float, so a field showing 0.1 equals 0.1f exactly but not the double 0.1. std::stof
// throws on text that does not begin with a number, so an empty field ends the test with an
// exception.
float Number(const FakeDialog& d, unsigned id) { return std::stof(d.GetItemText(Id(id))); }

// Compares component by component within a tolerance, because directions are scaled to unit length
// and may pass through text, either of which can round the last digits.
void ExpectDirection(const Vec3d& got, const Vec3d& want, double tolerance = 1e-6) {
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tolerance) << "component " << k;
}

void ExpectSame(const LightSettings& a, const LightSettings& b) {
  // Both sides must agree on having a light before either is dereferenced. A fatal failure here
  // leaves this helper alone; the calling test goes on.
  ASSERT_EQ(a.light.has_value(), b.light.has_value());
  if (a.light) ExpectDirection(*a.light, *b.light);
  EXPECT_EQ(a.isophotes.bands, b.isophotes.bands);
  EXPECT_EQ(a.isophotes.lines, b.isophotes.lines);
  // The step is optional: two empty steps are equal, and an empty one never equals a number. The
  // comparison is exact, so a step that lost digits on its way through the settings would fail.
  EXPECT_EQ(a.isophotes.step, b.isophotes.step);
  EXPECT_EQ(a.highlights.tubes, b.highlights.tubes);
  EXPECT_EQ(a.highlights.spacing, b.highlights.spacing);
  ExpectDirection(a.draft.pull, b.draft.pull);
  EXPECT_EQ(a.draft.minimum, b.draft.minimum);
}

class LightDialogsTest : public AppRunTest {
 protected:
  // Runs `command`, lets `look` see the fields as they opened and `act`
  // type, presses OK unless `act` closed it; whether it closed (it is
  // cancelled when it stays open), and where the focus was left.
  bool Dialog(unsigned command, const std::function<void(FakeDialog&)>& act,
              const std::function<void(FakeDialog&)>& look = nullptr, int* focused = nullptr) {
    // Written by the script while RunCommand has the dialog open. The script holds references to
    // this function's locals and parameters, so it has to run before Dialog returns.
    bool closed = false;
    backend.dialogScripts.push_back([&](FakeDialog& d) {
      if (look) look(d);
      act(d);
      // An `act` that pressed Cancel has already set the result, and OK must not follow it. A
      // refused OK leaves the result empty, which is how a refusal is told from a close.
      if (!d.result) d.Press(IDOK);
      // True for a cancelled dialog as well as an accepted one, so a true return does not by
      // itself mean that the values were applied.
      closed = d.result.has_value();
      // Taken before the Cancel below, so it is the focus as the refusal left it.
      if (focused != nullptr) *focused = d.focused;
      if (!closed) d.Press(IDCANCEL);
    });
    Frame()->RunCommand(command);
    return closed;
  }
  // The `act` for openings where the fields are merely looked at: it closes the dialog without
  // applying anything.
  static void Cancel(FakeDialog& d) { d.Press(IDCANCEL); }
};

TEST_F(LightDialogsTest, LightAndBandsOpensWithTheValuesInForceAndOkAppliesThem) {
  Start();
  // A turned view gives the camera a direction off the axes, so a field showing a fixed axis
  // instead of the camera's direction would be noticed.
  State().viewParams = Vector3(0.5f, 0.6f, -2.0f);
  const Vec3d camera = TowardCamera(State().viewParams);
  // At the camera: the direction shown is the camera's, to type from.
  ASSERT_TRUE(Dialog(ID_VIEW_LIGHT, Cancel, [&](FakeDialog& d) {
    EXPECT_TRUE(d.IsItemChecked(Id(IDC_LIGHT_AT_CAMERA)));
    EXPECT_FALSE(d.IsItemChecked(Id(IDC_LIGHT_GIVEN)));
    EXPECT_NEAR(Number(d, IDC_LIGHT_X), camera[0], 1e-5);
    EXPECT_NEAR(Number(d, IDC_LIGHT_Y), camera[1], 1e-5);
    EXPECT_NEAR(Number(d, IDC_LIGHT_Z), camera[2], 1e-5);
    EXPECT_EQ(d.GetItemText(Id(IDC_ISOPHOTE_BANDS)), "12");
    EXPECT_TRUE(d.IsItemChecked(Id(IDC_ISOPHOTE_AS_BANDS)));
    EXPECT_FALSE(d.IsItemChecked(Id(IDC_ISOPHOTE_AS_LINES)));
    EXPECT_EQ(d.GetItemText(Id(IDC_HIGHLIGHT_TUBES)), "9");
    EXPECT_EQ(Number(d, IDC_HIGHLIGHT_SPACING), 0.1f);
  }));
  EXPECT_FALSE(State().lighting.light.has_value()) << "Cancel changes nothing";

  const SurfaceView view = State().surfaceView;
  // Counted after the cancelled dialog, so the increase checked below can come from the accepted
  // one alone.
  const int repaints = backend.lastView->invalidations;
  ASSERT_TRUE(Dialog(ID_VIEW_LIGHT, [](FakeDialog& d) {
    Pick(d, IDC_LIGHT_AT_CAMERA, IDC_LIGHT_GIVEN);
    d.Type(Id(IDC_LIGHT_X), "0");
    d.Type(Id(IDC_LIGHT_Y), "3");
    d.Type(Id(IDC_LIGHT_Z), "4");
    d.Type(Id(IDC_ISOPHOTE_BANDS), "24");
    Pick(d, IDC_ISOPHOTE_AS_BANDS, IDC_ISOPHOTE_AS_LINES);
    d.Type(Id(IDC_HIGHLIGHT_TUBES), "7");
    d.Type(Id(IDC_HIGHLIGHT_SPACING), "0.25");
  }));
  // A reference to the live settings, not a copy.
  const LightSettings& l = State().lighting;
  ASSERT_TRUE(l.light.has_value());
  // The typed 0, 3, 4 has length 5, so each component is divided by 5: 0, 0.6, 0.8.
  ExpectDirection(*l.light, {0.0, 0.6, 0.8});  // made a unit direction
  EXPECT_EQ(l.isophotes.bands, 24);
  EXPECT_TRUE(l.isophotes.lines);
  EXPECT_EQ(l.highlights.tubes, 7);
  EXPECT_FLOAT_EQ(static_cast<float>(l.highlights.spacing), 0.25f);
  EXPECT_GT(backend.lastView->invalidations, repaints) << "repainted";
  EXPECT_EQ(State().surfaceView, view) << "the view mode stays";

  // The next opening shows them; back at the camera keeps the rest.
  ASSERT_TRUE(Dialog(ID_VIEW_LIGHT, [](FakeDialog& d) { Pick(d, IDC_LIGHT_GIVEN, IDC_LIGHT_AT_CAMERA); },
                     [](FakeDialog& d) {
                       EXPECT_TRUE(d.IsItemChecked(Id(IDC_LIGHT_GIVEN)));
                       // The field opens with the unit direction that was stored, 0.6, and not
                       // with the 3 that was typed.
                       EXPECT_NEAR(Number(d, IDC_LIGHT_Y), 0.6f, 1e-6);
                       EXPECT_NEAR(Number(d, IDC_LIGHT_Z), 0.8f, 1e-6);
                       EXPECT_EQ(d.GetItemText(Id(IDC_ISOPHOTE_BANDS)), "24");
                       EXPECT_TRUE(d.IsItemChecked(Id(IDC_ISOPHOTE_AS_LINES)));
                       EXPECT_FALSE(d.IsItemChecked(Id(IDC_ISOPHOTE_AS_BANDS)));
                       EXPECT_EQ(d.GetItemText(Id(IDC_HIGHLIGHT_TUBES)), "7");
                       EXPECT_EQ(Number(d, IDC_HIGHLIGHT_SPACING), 0.25f);
                     }));
  // No light of its own is how the settings say "at the camera"; the typed direction is dropped
  // while bands and spacing stay.
  EXPECT_FALSE(State().lighting.light.has_value());
  EXPECT_EQ(State().lighting.isophotes.bands, 24);
  EXPECT_FLOAT_EQ(static_cast<float>(State().lighting.highlights.spacing), 0.25f);
}

TEST_F(LightDialogsTest, BadValuesAreRefusedWithTheFocusOnTheFieldAndTheDialogStaysOpen) {
  Start();
  struct Case {
    const char* name;
    unsigned command;
    std::function<void(FakeDialog&)> act;
    unsigned field;
  };
  // Changes one field and leaves the radio buttons as they opened, so the value is judged under
  // the choice in force.
  const auto typed = [](unsigned id, const char* text) {
    return [id, text](FakeDialog& d) { d.Type(Id(id), text); };
  };
  // Types zeros into three fields, relying on the ids of the x, y and z fields being consecutive.
  // Equal `off` and `on` leave the radio buttons alone.
  const auto zero = [](unsigned off, unsigned on, unsigned x) {
    return [=](FakeDialog& d) {
      if (off != on) Pick(d, off, on);
      for (unsigned id : {x, x + 1, x + 2}) d.Type(Id(id), "0");
    };
  };
  // Chooses the step first, because the step field is not read while the count is in force.
  const auto stepped = [](const char* text) {
    return [text](FakeDialog& d) {
      Pick(d, IDC_ISOPHOTE_BY_COUNT, IDC_ISOPHOTE_BY_STEP);
      d.Type(Id(IDC_ISOPHOTE_STEP), text);
    };
  };
  // All rows share one run, and each expects the defaults on opening, which holds because a
  // refusal changes nothing. The row typing "up" leaves the light at the camera and is still
  // refused: text that is not a number is an error there even though a zero direction is not. The
  // step limits match the band limits, as 180 / 64 is 2.8125 and 180 / 2 is 90.
  const Case cases[] = {
      {"a light of 0, 0, 0", ID_VIEW_LIGHT, zero(IDC_LIGHT_AT_CAMERA, IDC_LIGHT_GIVEN, IDC_LIGHT_X), IDC_LIGHT_X},
      {"a light that is not a number", ID_VIEW_LIGHT, typed(IDC_LIGHT_Y, "up"), IDC_LIGHT_Y},
      {"one band", ID_VIEW_LIGHT, typed(IDC_ISOPHOTE_BANDS, "1"), IDC_ISOPHOTE_BANDS},
      {"65 bands", ID_VIEW_LIGHT, typed(IDC_ISOPHOTE_BANDS, "65"), IDC_ISOPHOTE_BANDS},
      {"bands not a number", ID_VIEW_LIGHT, typed(IDC_ISOPHOTE_BANDS, "many"), IDC_ISOPHOTE_BANDS},
      {"a step below 2.8125", ID_VIEW_LIGHT, stepped("2.8"), IDC_ISOPHOTE_STEP},
      {"a step above 90", ID_VIEW_LIGHT, stepped("90.5"), IDC_ISOPHOTE_STEP},
      {"a step of 0", ID_VIEW_LIGHT, stepped("0"), IDC_ISOPHOTE_STEP},
      {"a step not a number", ID_VIEW_LIGHT, stepped("wide"), IDC_ISOPHOTE_STEP},
      {"one tube", ID_VIEW_LIGHT, typed(IDC_HIGHLIGHT_TUBES, "1"), IDC_HIGHLIGHT_TUBES},
      {"65 tubes", ID_VIEW_LIGHT, typed(IDC_HIGHLIGHT_TUBES, "65"), IDC_HIGHLIGHT_TUBES},
      {"a spacing of 0", ID_VIEW_LIGHT, typed(IDC_HIGHLIGHT_SPACING, "0"), IDC_HIGHLIGHT_SPACING},
      {"a spacing below 0", ID_VIEW_LIGHT, typed(IDC_HIGHLIGHT_SPACING, "-0.1"), IDC_HIGHLIGHT_SPACING},
      {"a spacing not a number", ID_VIEW_LIGHT, typed(IDC_HIGHLIGHT_SPACING, ""), IDC_HIGHLIGHT_SPACING},
      {"a pull of 0, 0, 0", ID_VIEW_DRAFT, zero(IDC_PULL_GIVEN, IDC_PULL_GIVEN, IDC_PULL_X), IDC_PULL_X},
      {"a pull not a number", ID_VIEW_DRAFT, typed(IDC_PULL_Z, "z"), IDC_PULL_Z},
      {"a minimum below 0", ID_VIEW_DRAFT, typed(IDC_DRAFT_MINIMUM, "-1"), IDC_DRAFT_MINIMUM},
      {"a minimum above 45", ID_VIEW_DRAFT, typed(IDC_DRAFT_MINIMUM, "45.5"), IDC_DRAFT_MINIMUM},
      {"a minimum not a number", ID_VIEW_DRAFT, typed(IDC_DRAFT_MINIMUM, "steep"), IDC_DRAFT_MINIMUM},
  };
  // A copy, since the live settings are what a wrongly accepted value would change.
  const LightSettings before = State().lighting;
  const SurfaceView view = State().surfaceView;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t messages = backend.messages.size();
    int focused = -1;
    EXPECT_FALSE(Dialog(c.command, c.act, nullptr, &focused));
    EXPECT_EQ(focused, Id(c.field)) << "the field at fault";
    // Exactly one new message for each refusal; the check is fatal because the next line reads the
    // last message.
    ASSERT_EQ(backend.messages.size(), messages + 1) << "the user is told why";
    EXPECT_FALSE(backend.messages.back().text.empty());
    ExpectSame(State().lighting, before);
    EXPECT_EQ(State().surfaceView, view);
  }
  // A zero direction with the light at the camera, or the pull taken from
  // the view, is not in use: nothing to refuse.
  EXPECT_TRUE(Dialog(ID_VIEW_LIGHT, zero(IDC_LIGHT_AT_CAMERA, IDC_LIGHT_AT_CAMERA, IDC_LIGHT_X)));
  EXPECT_TRUE(Dialog(ID_VIEW_DRAFT, zero(IDC_PULL_GIVEN, IDC_PULL_FROM_VIEW, IDC_PULL_X)));
  // The ends of the ranges are allowed.
  EXPECT_TRUE(Dialog(ID_VIEW_LIGHT, [](FakeDialog& d) {
    d.Type(Id(IDC_ISOPHOTE_BANDS), "64");
    d.Type(Id(IDC_HIGHLIGHT_TUBES), "2");
  }));
  EXPECT_EQ(State().lighting.isophotes.bands, 64);
  EXPECT_EQ(State().lighting.highlights.tubes, 2);
  // Both ends are exact in binary, so the text and back gives the same double and the step can be
  // compared with equality.
  for (const double step : {2.8125, 90.0}) {
    EXPECT_TRUE(Dialog(ID_VIEW_LIGHT, stepped(DoubleText(step).c_str())));
    EXPECT_EQ(State().lighting.isophotes.step, step);
  }
  EXPECT_TRUE(Dialog(ID_VIEW_DRAFT, [](FakeDialog& d) { d.Type(Id(IDC_DRAFT_MINIMUM), "45"); }));
  EXPECT_EQ(State().lighting.draft.minimum, 45.0);
}

// The isophotes by their count or by their angle step: the dialog opens on
// the one in force, with the other's field showing what it would be; only
// the chosen field is read, and the count waits while the step rules.
TEST_F(LightDialogsTest, TheIsophotesGoByTheirCountOrByTheirAngleStep) {
  Start();
  ASSERT_TRUE(Dialog(
      ID_VIEW_LIGHT,
      [](FakeDialog& d) {
        Pick(d, IDC_ISOPHOTE_BY_COUNT, IDC_ISOPHOTE_BY_STEP);
        d.Type(Id(IDC_ISOPHOTE_STEP), "7.3");
        d.Type(Id(IDC_ISOPHOTE_BANDS), "many");  // not in use: not read
      },
      [](FakeDialog& d) {
        EXPECT_TRUE(d.IsItemChecked(Id(IDC_ISOPHOTE_BY_COUNT)));
        EXPECT_FALSE(d.IsItemChecked(Id(IDC_ISOPHOTE_BY_STEP)));
        EXPECT_EQ(d.GetItemText(Id(IDC_ISOPHOTE_BANDS)), "12");
        EXPECT_EQ(d.GetItemText(Id(IDC_ISOPHOTE_STEP)), "15");
      }));
  // Equality with the double 7.3 fails if the value passes through a float on the way, as the
  // nearest float to 7.3 is a different number.
  EXPECT_EQ(State().lighting.isophotes.step, 7.3) << "the decimal typed, not its float";
  // The count keeps its 12 although "many" was typed, so returning to the count later has a valid
  // number to return to.
  EXPECT_EQ(State().lighting.isophotes.bands, 12);
  EXPECT_FALSE(State().lighting.isophotes.lines);

  ASSERT_TRUE(Dialog(
      ID_VIEW_LIGHT,
      [](FakeDialog& d) {
        Pick(d, IDC_ISOPHOTE_BY_STEP, IDC_ISOPHOTE_BY_COUNT);
        d.Type(Id(IDC_ISOPHOTE_BANDS), "20");
        d.Type(Id(IDC_ISOPHOTE_STEP), "500");  // not in use: not refused
      },
      [](FakeDialog& d) {
        EXPECT_TRUE(d.IsItemChecked(Id(IDC_ISOPHOTE_BY_STEP)));
        EXPECT_FALSE(d.IsItemChecked(Id(IDC_ISOPHOTE_BY_COUNT)));
        EXPECT_EQ(d.GetItemText(Id(IDC_ISOPHOTE_STEP)), "7.3");
        EXPECT_EQ(d.GetItemText(Id(IDC_ISOPHOTE_BANDS)), "12");
      }));
  // Choosing the count clears the step; an empty step is what puts the count in force.
  EXPECT_FALSE(State().lighting.isophotes.step.has_value());
  EXPECT_EQ(State().lighting.isophotes.bands, 20);

  ASSERT_TRUE(Dialog(ID_VIEW_LIGHT, Cancel, [](FakeDialog& d) {
    EXPECT_TRUE(d.IsItemChecked(Id(IDC_ISOPHOTE_BY_COUNT)));
    // The unused step field is worked out from the count: 180 / 20 is 9, as 180 / 12 was 15 at the
    // first opening.
    EXPECT_EQ(d.GetItemText(Id(IDC_ISOPHOTE_STEP)), "9");
  }));

  // A settings file from before the step brings back the count as it was.
  ASSERT_TRUE(Dialog(ID_VIEW_LIGHT, [](FakeDialog& d) {
    Pick(d, IDC_ISOPHOTE_BY_COUNT, IDC_ISOPHOTE_BY_STEP);
    d.Type(Id(IDC_ISOPHOTE_STEP), "7.5");
  }));
  Stop();
  EXPECT_EQ(Setting("Isophote Step"), "7.5");
  // Removes the step's entry between the runs, while the count's entry stays. The 20 found after
  // Start shows that the count was stored even while the step ruled.
  backend.settings.erase("Local AppWizard-Generated Applications/Veskel/Settings/Isophote Step");
  Start();
  EXPECT_FALSE(State().lighting.isophotes.step.has_value());
  EXPECT_EQ(State().lighting.isophotes.bands, 20);
}

TEST_F(LightDialogsTest, DraftOpensWithThePullInForceAndOkShowsTheDraft) {
  Start();
  State().viewParams = Vector3(0.5f, 0.6f, -2.0f);
  const Vec3d camera = TowardCamera(State().viewParams);
  const int repaints = backend.lastView->invalidations;
  ASSERT_TRUE(Dialog(ID_VIEW_DRAFT,
                     [](FakeDialog& d) {
                       d.Type(Id(IDC_PULL_X), "2");
                       d.Type(Id(IDC_PULL_Y), "0");
                       d.Type(Id(IDC_PULL_Z), "0");
                       d.Type(Id(IDC_DRAFT_MINIMUM), "7.5");
                     },
                     [](FakeDialog& d) {
                       EXPECT_TRUE(d.IsItemChecked(Id(IDC_PULL_GIVEN)));
                       EXPECT_FALSE(d.IsItemChecked(Id(IDC_PULL_FROM_VIEW)));
                       EXPECT_EQ(Number(d, IDC_PULL_X), 0.0f);
                       EXPECT_EQ(Number(d, IDC_PULL_Y), 1.0f);
                       EXPECT_EQ(Number(d, IDC_PULL_Z), 0.0f);
                       EXPECT_EQ(Number(d, IDC_DRAFT_MINIMUM), 3.0f);
                     }));
  // The typed 2, 0, 0 is stored at unit length.
  ExpectDirection(State().lighting.draft.pull, {1.0, 0.0, 0.0});
  EXPECT_EQ(State().lighting.draft.minimum, 7.5);
  EXPECT_EQ(State().surfaceView, SurfaceView::kDraft) << "setting the pull shows the draft";
  EXPECT_GT(backend.lastView->invalidations, repaints);

  // Toward the viewer: the view's direction as it is now, whatever is typed.
  ASSERT_TRUE(Dialog(ID_VIEW_DRAFT, [](FakeDialog& d) { Pick(d, IDC_PULL_GIVEN, IDC_PULL_FROM_VIEW); },
                     [](FakeDialog& d) {
                       EXPECT_EQ(Number(d, IDC_PULL_X), 1.0f);
                       EXPECT_EQ(Number(d, IDC_DRAFT_MINIMUM), 7.5f);
                     }));
  // The view has not been turned since `camera` was computed, so the two must agree. The pull is
  // stored as a plain direction, where a light at the camera is stored as no direction at all.
  ExpectDirection(State().lighting.draft.pull, camera, 1e-6);
  EXPECT_EQ(State().lighting.draft.minimum, 7.5);
}

TEST_F(LightDialogsTest, TheLightAndTheMouldComeBackInTheNextRun) {
  struct Case {
    const char* name;
    std::function<void(FakeDialog&)> light, draft;
  };
  // The cases run in order on the same stored settings, so each starts from what the one before it
  // left. The second therefore also shows that a stored light is replaced by the camera, and keeps
  // the 33 tubes it does not type; the third presses OK on the draft dialog untouched.
  const Case cases[] = {
      {"a typed light, lines, a typed pull",
       [](FakeDialog& d) {
         Pick(d, IDC_LIGHT_AT_CAMERA, IDC_LIGHT_GIVEN);
         d.Type(Id(IDC_LIGHT_X), "1");
         d.Type(Id(IDC_LIGHT_Y), "-2");
         d.Type(Id(IDC_LIGHT_Z), "0.5");
         d.Type(Id(IDC_ISOPHOTE_BANDS), "5");
         Pick(d, IDC_ISOPHOTE_AS_BANDS, IDC_ISOPHOTE_AS_LINES);
         d.Type(Id(IDC_HIGHLIGHT_TUBES), "33");
         d.Type(Id(IDC_HIGHLIGHT_SPACING), "0.0625");
       },
       [](FakeDialog& d) {
         d.Type(Id(IDC_PULL_X), "0.3");
         d.Type(Id(IDC_PULL_Y), "0");
         d.Type(Id(IDC_PULL_Z), "-1");
         d.Type(Id(IDC_DRAFT_MINIMUM), "12.25");
       }},
      {"back at the camera, bands, the pull from the view",
       [](FakeDialog& d) {
         Pick(d, IDC_LIGHT_GIVEN, IDC_LIGHT_AT_CAMERA);
         d.Type(Id(IDC_ISOPHOTE_BANDS), "64");
         Pick(d, IDC_ISOPHOTE_AS_LINES, IDC_ISOPHOTE_AS_BANDS);
         d.Type(Id(IDC_HIGHLIGHT_SPACING), "3");
       },
       [](FakeDialog& d) {
         Pick(d, IDC_PULL_GIVEN, IDC_PULL_FROM_VIEW);
         d.Type(Id(IDC_DRAFT_MINIMUM), "0");
       }},
      {"an angle step, lines",
       [](FakeDialog& d) {
         Pick(d, IDC_ISOPHOTE_BY_COUNT, IDC_ISOPHOTE_BY_STEP);
         d.Type(Id(IDC_ISOPHOTE_STEP), "7.3");
         Pick(d, IDC_ISOPHOTE_AS_BANDS, IDC_ISOPHOTE_AS_LINES);
       },
       [](FakeDialog&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    State().viewParams = Vector3(-0.4f, 0.9f, -1.5f);
    ASSERT_TRUE(Dialog(ID_VIEW_LIGHT, c.light));
    ASSERT_TRUE(Dialog(ID_VIEW_DRAFT, c.draft));
    // Copied before Stop, to be held against what the next run reads back.
    const LightSettings before = State().lighting;
    Stop();
    // Checks the stored form itself: the entry reads "camera" exactly when the settings hold no
    // light.
    EXPECT_EQ(Setting("Light") == "camera", !before.light.has_value());
    Start();
    ExpectSame(State().lighting, before);
    Stop();
  }
  // What cannot be read leaves the defaults.
  for (const char* entry : {"Light", "Isophote Bands", "Isophote Style", "Isophote Step", "Highlight Tubes",
                            "Highlight Spacing", "Pull", "Minimum Draft"}) {
    // For the light and the pull this is three readable numbers but no direction; for a count, a
    // step or a spacing it is not a single number. It is written after the last Stop, so the Start
    // below is the first to read it.
    Setting(entry) = "0,0,0";
  }
  Start();
  ExpectSame(State().lighting, LightSettings());
}

}  // namespace
