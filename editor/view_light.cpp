// The light and the mould: a drag with the middle button alone turns the
// light (the status bar shows where it points), View > Light and Bands and
// View > Draft set the rest, and the settings bring them back at the next
// start.

#include <charconv>
#include <cmath>
#include <string>

#include "editor/draft_dlg.h"
#include "editor/light_dlg.h"
#include "editor/resource_ids.h"
#include "editor/shading_text.h"
#include "base/number_text.h"
#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "platform/afxres.h"
#include "platform/frame_wnd.h"
#include "platform/win_app.h"

namespace {

// As the right button turns the view: a drag across the light's own
// half-circle of the screen swings it about half a turn.
constexpr double kLightPixelsPerRadian = 57.6;

// SaveLightSettings and LoadLightSettings share these names: renaming an entry leaves the value
// stored under the old name unread.
constexpr std::string_view kSection = "Settings";
constexpr std::string_view kLightEntry = "Light";
constexpr std::string_view kBandsEntry = "Isophote Bands";
constexpr std::string_view kStyleEntry = "Isophote Style";
constexpr std::string_view kStepEntry = "Isophote Step";  // degrees, or "none" while the count rules
constexpr std::string_view kTubesEntry = "Highlight Tubes";
constexpr std::string_view kSpacingEntry = "Highlight Spacing";
constexpr std::string_view kPullEntry = "Pull";
constexpr std::string_view kDraftEntry = "Minimum Draft";

std::string DirectionText(const Vec3d& d) { return DoubleText(d[0]) + "," + DoubleText(d[1]) + "," + DoubleText(d[2]); }

// Numbers as DirectionText writes them, `count` of them, all finite.
bool ReadNumbers(const std::string& text, double* out, int count) {
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int k = 0; k < count; ++k) {
    const auto [next, error] = std::from_chars(at, end, out[k]);
    // from_chars accepts "inf" and "nan" as numbers, hence the separate test for a finite value.
    if (error != std::errc() || !std::isfinite(out[k])) return false;
    at = next;
    if (k + 1 < count) {
      if (at == end || *at != ',') return false;
      ++at;
    }
  }
  // The whole text must be used up. For three numbers "0,0,1" passes, while "0,0" fails at the
  // missing comma, "0,0,1,5" fails here and "0, 0,1" fails because from_chars skips no spaces. On
  // failure `out` may be partly written, so callers use it only after true.
  return at == end;
}

std::optional<Vec3d> ReadDirection(const std::string& text) {
  double d[3];
  if (!ReadNumbers(text, d, 3)) return std::nullopt;
  return UnitDirection(d[0], d[1], d[2]);
}

}  // namespace

void CVeskelView::OnMButtonDown(UINT nFlags, CPoint point) {
  NoteButtons(nFlags);
  // The press only sets the anchor. The turning flag waits for the first TurnLightTo, so a click
  // without a move changes no light.
  GetEditorState().lightAnchor = point;
  EndUndoRun();
}

void CVeskelView::OnMButtonUp(UINT nFlags, CPoint point) {
  NoteButtons(nFlags);
  // A release without a turn stops here and saves nothing. After a turn the settings are written
  // once, at the end of the drag, and the readout takes the pane back from the direction text.
  if (!m_lightTurning) return;
  m_lightTurning = false;
  SaveViewSettings();
  UpdateReadout(point);
}

void CVeskelView::TurnLightTo(CPoint point) {
  EditorState& s = GetEditorState();
  // An unset light follows the camera, so the first move starts from the camera's direction; from
  // then on the light is a fixed direction of its own.
  const Vec3d from = s.lighting.light.value_or(TowardCamera(s.viewParams));
  s.lighting.light = TurnLight(from, s.viewParams, point.x - s.lightAnchor.x, point.y - s.lightAnchor.y,
                               kLightPixelsPerRadian);
  // Each move turns the light by the distance since the last one, so the anchor must follow. From
  // x = 100, moves to 110 and 125 turn it by 10 and then 15 pixels; with a fixed anchor the second
  // would add 25.
  s.lightAnchor = point;
  m_lightTurning = true;
  if (CFrameWnd* frame = GetParentFrame()) frame->SetMessageText(LightDirectionText(*s.lighting.light));
  // The pane now holds the view's text and not the frame's, which is what this flag records.
  m_readoutShown = true;
  Invalidate(true);
}

void CVeskelView::OnViewLight() {
  EditorState& s = GetEditorState();
  CLightDlg dialog(s.lighting, TowardCamera(s.viewParams));
  if (dialog.DoModal() != IDOK) return;
  s.lighting = dialog.Settings(s.lighting);
  SaveViewSettings();
  ClearReadout();
  Invalidate(true);
}

// Setting the pull is asking to see the draft.
void CVeskelView::OnViewDraft() {
  EditorState& s = GetEditorState();
  CDraftDlg dialog(s.lighting.draft, TowardCamera(s.viewParams));
  if (dialog.DoModal() != IDOK) return;
  s.lighting.draft = dialog.Settings();
  s.surfaceView = SurfaceView::kDraft;
  SaveViewSettings();
  ClearReadout();
  Invalidate(true);
}

// Each entry is read on its own: one that is absent, malformed or out of range leaves its field as
// it was and does not stop the others.
void CVeskelView::LoadLightSettings() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  LightSettings& l = GetEditorState().lighting;
  const std::string light = app->GetProfileString(kSection, kLightEntry);
  // The word resets the light to following the camera. It does not parse as a direction, so the
  // next line then does nothing.
  if (light == "camera") l.light.reset();
  if (const auto d = ReadDirection(light)) l.light = *d;
  double n = 0.0;
  // `n` is shared by the entries, but is tested only after a full parse. The range comes before
  // the cast, because converting a double beyond int's range is undefined; the cast then refuses
  // fractions, as 7.5 becomes 7 and differs.
  if (ReadNumbers(app->GetProfileString(kSection, kBandsEntry), &n, 1) && n >= kMinIsophoteBands &&
      n <= kMaxIsophoteBands && n == static_cast<int>(n)) {
    l.isophotes.bands = static_cast<int>(n);
  }
  // A file from before the step, or a step out of range, leaves the count.
  const std::string step = app->GetProfileString(kSection, kStepEntry);
  if (step == "none") l.isophotes.step.reset();
  if (ReadNumbers(step, &n, 1) && n >= kMinIsophoteStep && n <= kMaxIsophoteStep) l.isophotes.step = n;
  const std::string style = app->GetProfileString(kSection, kStyleEntry);
  // Any other word, or none, keeps the current style.
  if (style == "bands" || style == "lines") l.isophotes.lines = style == "lines";
  if (ReadNumbers(app->GetProfileString(kSection, kTubesEntry), &n, 1) && n >= kMinHighlightTubes &&
      n <= kMaxHighlightTubes && n == static_cast<int>(n)) {
    l.highlights.tubes = static_cast<int>(n);
  }
  // Spacing has no upper limit here; ReadNumbers has already refused infinity.
  if (ReadNumbers(app->GetProfileString(kSection, kSpacingEntry), &n, 1) && n > 0.0) l.highlights.spacing = n;
  if (const auto d = ReadDirection(app->GetProfileString(kSection, kPullEntry))) l.draft.pull = *d;
  if (ReadNumbers(app->GetProfileString(kSection, kDraftEntry), &n, 1) && n >= kMinDraft && n <= kMaxDraft) {
    l.draft.minimum = n;
  }
}

void CVeskelView::SaveLightSettings() const {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  const LightSettings& l = GetEditorState().lighting;
  // An unset light is written as a word, not left out, because an empty entry would make the load
  // keep whatever value it finds in place. The step's "none" serves the same purpose.
  app->WriteProfileString(kSection, kLightEntry, l.light ? DirectionText(*l.light) : "camera");
  app->WriteProfileString(kSection, kBandsEntry, std::to_string(l.isophotes.bands));
  app->WriteProfileString(kSection, kStyleEntry, l.isophotes.lines ? "lines" : "bands");
  app->WriteProfileString(kSection, kStepEntry, l.isophotes.step ? DoubleText(*l.isophotes.step) : "none");
  app->WriteProfileString(kSection, kTubesEntry, std::to_string(l.highlights.tubes));
  app->WriteProfileString(kSection, kSpacingEntry, DoubleText(l.highlights.spacing));
  app->WriteProfileString(kSection, kPullEntry, DirectionText(l.draft.pull));
  app->WriteProfileString(kSection, kDraftEntry, DoubleText(l.draft.minimum));
}
