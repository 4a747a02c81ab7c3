// View > Wireframe, Shaded, Gaussian Curvature, Mean Curvature and Zebra:
// how the left half shows the surface; View > Zebra Stripes; View > Point
// Handles; the status readout of the curvature under the pointer; and the
// settings that bring the view back as the user left it.

#include <string>

#include "editor/resource_ids.h"
#include "editor/shading_text.h"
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

SurfaceView ViewOfCommand(UINT id) {
  if (id >= ID_VIEW_ISOPHOTE) return kSurfaceViews[static_cast<std::size_t>(SurfaceView::kIsophote) + (id - ID_VIEW_ISOPHOTE)];
  return kSurfaceViews[id - ID_VIEW_WIREFRAME];
}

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
  LoadLightSettings();
}

void CVeskelView::SaveViewSettings() const {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  const EditorState& s = GetEditorState();
  app->WriteProfileString(kSection, kViewEntry, SurfaceViewName(s.surfaceView));
  app->WriteProfileString(kSection, kStripesEntry, std::to_string(s.zebra.stripes));
  app->WriteProfileString(kSection, kDirectionEntry, s.zebra.vertical ? "vertical" : "horizontal");
  app->WriteProfileString(kSection, kHandlesEntry, s.showHandles ? "on" : "off");
  SaveLightSettings();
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
  if (m_lightTurning) return;  // the pane shows the light's direction
  const EditorState& s = GetEditorState();
  std::string text;
  if (HasReadout(s.surfaceView)) {
    const double scale = s.shadedFrame.scale;
    if (const auto at = ReadoutAt(s.shadedFrame, DevicePixel(point.x, scale), DevicePixel(point.y, scale))) {
      text = ReadoutText(s.surfaceView, *at);
    }
  }
  // The draft view always tells the least draft of the whole patch.
  if (s.surfaceView == SurfaceView::kDraft) {
    const std::string least = SmallestDraftText(s.shadedFrame);
    if (!least.empty()) text = text.empty() ? least : text + "; " + least;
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
