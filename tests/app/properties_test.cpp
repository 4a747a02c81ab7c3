// Edit > Patch Properties through the application on a window system without
// a display: the dialog's text, computed as it opens, and computed again for
// the net as an edit leaves it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/resources.h"
#include "app/veskel.h"
#include "editor/properties_dlg.h"
#include "editor/resource_ids.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "platform/afxres.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "tests/app/app_run.h"
#include "tests/support/fake_backend.h"

namespace {

class PropertiesTest : public AppRunTest {
 protected:
  void SetUp() override {
    AppRunTest::SetUp();
    Start();
  }

  void Key(UINT code) {
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = code;
    Frame()->GetActiveView()->SendMessage(msg);
  }
  // Runs Edit > Patch Properties and hands back the text it showed; the
  // script presses OK.
  std::string Shown() {
    std::string text;
    backend.dialogScripts.push_back([&](FakeDialog& d) {
      text = d.GetItemText(static_cast<int>(IDC_PROPERTIES_TEXT));
      d.Press(IDOK);
    });
    Frame()->RunCommand(ID_EDIT_PATCH_PROPERTIES);
    return text;
  }
};

TEST_F(PropertiesTest, TheDialogShowsTheNumbersOfTheNetAsItStands) {
  EXPECT_EQ(Shown(),
            "Area: 0.9999999999999999 square units\n"
            "\n"
            "Bounds of the surface (not of its net):\n"
            "    x from 0 to 1\n"
            "    y from 0 to 0\n"
            "    z from 0 to 1\n"
            "\n"
            "Fairness, the integral of k1\u00b2 + k2\u00b2 over the area: 0")
      << "the start-up net is a flat unit square";
  ASSERT_EQ(backend.dialogsRun.size(), 1u);
  EXPECT_EQ(backend.dialogsRun.back(), IDD_PATCH_PROPERTIES);

  // An edit: point 5 raised by the Up key. The key computes nothing of the
  // dialog's; the next opening shows the new numbers.
  State().pointSelected = true;
  State().selectedIndex = 5;
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(backend.dialogsRun.size(), 1u);
  const float raised = State().controlMesh->GetVertices().GetPoint(5).y;
  ASSERT_GT(raised, 0.0f);
  const std::string after = Shown();
  EXPECT_EQ(after, PatchPropertiesText(*State().controlMesh));
  EXPECT_EQ(after.find("    y from 0 to 0\n"), std::string::npos) << after;
  EXPECT_NE(after.find("    y from 0 to 0."), std::string::npos) << "the surface rises, less than its point";
  EXPECT_EQ(after.find("over the area: 0\n"), std::string::npos);
}

TEST_F(PropertiesTest, TheDialogSaysWhatCannotBeComputed) {
  // A row of points collapsed into one that stands above the others, and a
  // point beside it raised: a bent tip, where the curvature grows without
  // bound.
  for (int c = 0; c < 4; ++c) State().controlMesh->GetVertices().SetPoint(c, {0.0f, 0.5f, 0.5f});
  State().controlMesh->GetVertices().SetPoint(5, {1.0f / 3.0f, 0.6f, 1.0f / 3.0f});
  EvaluateSurface(State());
  const std::string tip = Shown();
  EXPECT_NE(tip.find("over the area: infinite.\nThe patch has no tangent plane"), std::string::npos) << tip;
  EXPECT_NE(tip.find("Area: "), std::string::npos) << "the area is still had";

  // Beyond the rule of every computation: its sentence, and no numbers.
  State().controlMesh->GetVertices().SetPoint(15, {0.0f, 0.0f, 0x1p101f});
  EXPECT_EQ(Shown(),
            "The control net's coordinates are too large to compute its surface: each must be within plus or "
            "minus 2^100 (about 1.27e30).");
}

}  // namespace
