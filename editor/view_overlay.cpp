// View > Control Net on Surface, View > Isocurves and View > Isocurve
// Count: what is drawn over the surface in the left half, remembered for the
// next start beside the other view settings.

#include <string>

#include "editor/isocurve_dlg.h"
#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "platform/afxres.h"
#include "platform/win_app.h"
#include "base/number_text.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kNetEntry = "Net on Surface";
constexpr std::string_view kIsocurvesEntry = "Isocurves";
constexpr std::string_view kCountEntry = "Isocurve Count";

// "on" or "off" as written; anything else leaves `flag` as it is.
void ReadFlag(const std::string& text, bool& flag) {
  if (text == "on" || text == "off") flag = text == "on";
}

}  // namespace

void CVeskelView::LoadOverlaySettings() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  SurfaceOverlay& o = GetEditorState().overlay;
  ReadFlag(app->GetProfileString(kSection, kNetEntry), o.net);
  ReadFlag(app->GetProfileString(kSection, kIsocurvesEntry), o.isocurves);
  int count = 0;
  if (ReadInteger(app->GetProfileString(kSection, kCountEntry), count) == NumberText::kOk &&
      count >= kMinIsocurves && count <= kMaxIsocurves) {
    o.isoCount = count;
  }
}

void CVeskelView::SaveOverlaySettings() const {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  const SurfaceOverlay& o = GetEditorState().overlay;
  app->WriteProfileString(kSection, kNetEntry, o.net ? "on" : "off");
  app->WriteProfileString(kSection, kIsocurvesEntry, o.isocurves ? "on" : "off");
  app->WriteProfileString(kSection, kCountEntry, std::to_string(o.isoCount));
}

void CVeskelView::OnViewNetOnSurface() {
  SurfaceOverlay& o = GetEditorState().overlay;
  o.net = !o.net;
  // Until the next paint, a click in the left half picks nothing.
  if (!o.net) o.shown.fill(SurfaceOverlay::Shown::kNotDrawn);
  SaveOverlaySettings();
  Invalidate(true);
}

void CVeskelView::OnUpdateViewNetOnSurface(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(GetEditorState().overlay.net ? 1 : 0);
}

void CVeskelView::OnViewIsocurves() {
  SurfaceOverlay& o = GetEditorState().overlay;
  o.isocurves = !o.isocurves;
  SaveOverlaySettings();
  Invalidate(true);
}

void CVeskelView::OnUpdateViewIsocurves(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(GetEditorState().overlay.isocurves ? 1 : 0);
}

// Setting the count is asking to see the curves: OK shows them.
void CVeskelView::OnIsocurveCount() {
  SurfaceOverlay& o = GetEditorState().overlay;
  CIsocurveDlg dialog(o.isoCount);
  if (dialog.DoModal() != IDOK) return;
  o.isoCount = dialog.m_count;
  o.isocurves = true;
  SaveOverlaySettings();
  Invalidate(true);
}
