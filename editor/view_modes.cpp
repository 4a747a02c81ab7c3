// View > Wireframe, Shaded, Gaussian Curvature, Mean Curvature and Zebra:
// how the left half shows the surface; View > Zebra Stripes; View > Point
// Handles; the status readout of the curvature under the pointer; and the
// settings that bring the view back as the user left it.

#include <charconv>
#include <string>
#include <system_error>

#include "editor/resource_ids.h"
#include "editor/shading_text.h"
#include "editor/steps_dlg.h"
#include "editor/veskel_view.h"
#include "editor/zebra_dlg.h"
#include "model/editor_state.h"
#include "platform/afxres.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "platform/win_app.h"
#include "base/number_text.h"
#include "raster/pixel_image.h"

namespace {

// Kept beside the window's placement.
constexpr std::string_view kSection = "Settings";
constexpr std::string_view kViewEntry = "Surface View";
constexpr std::string_view kStripesEntry = "Zebra Stripes";
constexpr std::string_view kDirectionEntry = "Zebra Direction";
constexpr std::string_view kHandlesEntry = "Point Handles";
constexpr std::string_view kKeyStepEntry = "Key Step";
constexpr std::string_view kFineStepEntry = "Fine Step";

// A step as the settings keep it: the shortest text that reads back as the
// same double, so that 0.05 stays 0.05 exactly.
std::string StepText(double step) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, step).ptr;
  return std::string(text, end);
}

// A step from the settings, when it is one the Steps dialog would take.
void ReadStep(const std::string& text, double& step) {
  double read = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  if (error == std::errc() && end == text.data() + text.size() && read >= kSmallestStep &&
      read <= kLargestStep) {
    step = read;
  }
}

SurfaceView ViewOfCommand(UINT id) { return kSurfaceViews[id - ID_VIEW_WIREFRAME]; }

}  // namespace

void CVeskelView::LoadViewSettings() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  EditorState& s = GetEditorState();
  // A value this program did not write (edited by hand, or from a later
  // version) leaves the start value in place.
  if (const auto view = SurfaceViewNamed(app->GetProfileString(kSection, kViewEntry))) s.surfaceView = *view;
  int stripes = 0;
  if (ReadInteger(app->GetProfileString(kSection, kStripesEntry), stripes) == NumberText::kOk &&
      stripes >= kMinZebraStripes && stripes <= kMaxZebraStripes) {
    s.zebra.stripes = stripes;
  }
  const std::string direction = app->GetProfileString(kSection, kDirectionEntry);
  if (direction == "horizontal" || direction == "vertical") s.zebra.vertical = direction == "vertical";
  const std::string handles = app->GetProfileString(kSection, kHandlesEntry);
  if (handles == "on" || handles == "off") s.showHandles = handles == "on";
  ReadStep(app->GetProfileString(kSection, kKeyStepEntry), s.editing.keyStep);
  ReadStep(app->GetProfileString(kSection, kFineStepEntry), s.editing.fineStep);
}

void CVeskelView::SaveViewSettings() const {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  const EditorState& s = GetEditorState();
  app->WriteProfileString(kSection, kViewEntry, SurfaceViewName(s.surfaceView));
  app->WriteProfileString(kSection, kStripesEntry, std::to_string(s.zebra.stripes));
  app->WriteProfileString(kSection, kDirectionEntry, s.zebra.vertical ? "vertical" : "horizontal");
  app->WriteProfileString(kSection, kHandlesEntry, s.showHandles ? "on" : "off");
  app->WriteProfileString(kSection, kKeyStepEntry, StepText(s.editing.keyStep));
  app->WriteProfileString(kSection, kFineStepEntry, StepText(s.editing.fineStep));
}

void CVeskelView::OnViewMode(UINT id) {
  EditorState& s = GetEditorState();
  const SurfaceView view = ViewOfCommand(id);
  if (view == s.surfaceView) return;
  s.surfaceView = view;
  SaveViewSettings();
  // The readout belongs to the picture it was read from.
  ClearReadout();
  Invalidate(true);
}

void CVeskelView::OnUpdateViewMode(CCmdUI* pCmdUI) {
  pCmdUI->SetRadio(ViewOfCommand(pCmdUI->m_nID) == GetEditorState().surfaceView);
}

void CVeskelView::OnViewHandles() {
  EditorState& s = GetEditorState();
  s.showHandles = !s.showHandles;
  SaveViewSettings();
  Invalidate(true);
}

void CVeskelView::OnUpdateViewHandles(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetEditorState().showHandles ? 1 : 0); }

// Setting the stripes is asking to see them: OK shows the zebra view.
void CVeskelView::OnZebraStripes() {
  EditorState& s = GetEditorState();
  CZebraDlg dialog(s.zebra);
  if (dialog.DoModal() != IDOK) return;
  s.zebra = dialog.Settings();
  s.surfaceView = SurfaceView::kZebra;
  SaveViewSettings();
  ClearReadout();
  Invalidate(true);
}

void CVeskelView::UpdateReadout(CPoint point) {
  const EditorState& s = GetEditorState();
  std::string text;
  if (IsCurvatureView(s.surfaceView)) {
    const double scale = s.shadedFrame.scale;
    if (const auto at = ReadoutAt(s.shadedFrame, DevicePixel(point.x, scale), DevicePixel(point.y, scale))) {
      text = ReadoutText(s.surfaceView, *at);
    }
  }
  if (text.empty()) {
    ClearReadout();
    return;
  }
  if (CFrameWnd* frame = GetParentFrame()) frame->SetMessageText(text);
  m_readoutShown = true;
  m_readoutPoint = point;
}

void CVeskelView::ClearReadout() {
  if (!m_readoutShown) return;
  m_readoutShown = false;
  if (CFrameWnd* frame = GetParentFrame()) frame->SetMessageText(AfxLoadString(AFX_IDS_IDLEMESSAGE));
}

void CVeskelView::OnMouseLeave() { ClearReadout(); }
