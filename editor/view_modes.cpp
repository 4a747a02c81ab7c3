// View > Wireframe, Shaded, Gaussian Curvature, Mean Curvature and Zebra:
// how the left half shows the surface; View > Zebra Stripes; View > Point
// Handles; the status readout of the curvature under the pointer; and the
// settings that bring the view back as the user left it.

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <system_error>

#include "editor/resource_ids.h"
#include "editor/shading_text.h"
#include "editor/steps_dlg.h"
#include "editor/veskel_view.h"
#include "editor/curvature_range_dlg.h"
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
// These names are the keys that LoadViewSettings and SaveViewSettings share; a renamed one no
// longer finds the value stored under the old name.
constexpr std::string_view kViewEntry = "Surface View";
constexpr std::string_view kStripesEntry = "Zebra Stripes";
constexpr std::string_view kDirectionEntry = "Zebra Direction";
constexpr std::string_view kHandlesEntry = "Point Handles";
constexpr std::string_view kColoursEntry = "Curvature Colours";
constexpr std::string_view kRangeEntry = "Curvature Range";
constexpr std::string_view kBandEntry = "Radius Band";
constexpr std::string_view kKeyStepEntry = "Key Step";
constexpr std::string_view kFineStepEntry = "Fine Step";

// A step from the settings, when it is one the Steps dialog would take.
void ReadStep(const std::string& text, double& step) {
  // The whole text has to be one number: "0.5x" stops short of the end and is refused. A parsed
  // NaN fails both comparisons, so it too leaves `step` as it was.
  double read = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  if (error == std::errc() && end == text.data() + text.size() && read >= kSmallestStep &&
      read <= kLargestStep) {
    step = read;
  }
}

// "auto", or "typed VIEW A B" / "held VIEW A B": the range (or the strong
// and pale radii, "inf" for flat) of that view.
std::string RangeText(const CurvatureMapSettings& maps) {
  if (!maps.range) return "auto";
  const CurvatureRange& r = *maps.range;
  const bool radius = maps.rangeView == SurfaceView::kRadius;
  const double a = radius ? r.strongRadius : r.range;
  // Views other than the radius have one number only; the 0 fills the fourth word, which
  // ReadRangeText insists on.
  const double b = radius ? r.paleRadius : 0.0;
  auto number = [](double x) { return std::isfinite(x) ? FloatText(static_cast<float>(x)) : std::string("inf"); };
  return std::string(maps.held ? "held " : "typed ") + std::string(SurfaceViewName(maps.rangeView)) + " " +
         number(a) + " " + number(b);
}

// Everything is parsed into locals and `maps` is written only at the end, so a text refused at any
// point changes nothing. "auto" is refused as well, having one word instead of four, and leaves
// the range as it stood.
void ReadRangeText(const std::string& text, CurvatureMapSettings& maps) {
  std::istringstream in(text);
  std::string how, view, a, b;
  // The words are split at white space, so a view's name has to be a single word to survive being
  // written and read back.
  if (!(in >> how >> view >> a >> b) || (how != "typed" && how != "held")) return;
  const auto named = SurfaceViewNamed(view);
  float x = 0.0f, y = 0.0f;
  if (!named || !IsCurvatureView(*named) || ReadFloat(a, x) != NumberText::kOk) return;
  const bool pale = b == "inf";
  if (!pale && ReadFloat(b, y) != NumberText::kOk) return;
  CurvatureRange range;
  if (*named == SurfaceView::kRadius) {
    range.strongRadius = x;
    range.paleRadius = pale ? HUGE_VAL : y;
    // Written as negations so that a NaN is refused too. Radii 2 and 5 pass; 5 and 2, or two equal
    // radii, do not.
    if (!(x >= 0.0f) || !(range.paleRadius > range.strongRadius)) return;
  } else {
    range.range = x;
    if (!(x >= 0.0f)) return;
  }
  maps.range = range;
  maps.rangeView = *named;
  maps.held = how == "held";
}

// The views after the zebra have commands of blocks of their own.
SurfaceView ViewOfCommand(UINT id) {
  // The blocks are tested from the highest id down, so this relies on the isophote block lying
  // above the maximum curvature block, and that above the wireframe one. Within a block, ids must
  // run in the order of kSurfaceViews: ID_VIEW_KMAX + 1 gives the entry after kMaxCurvature.
  if (id >= ID_VIEW_ISOPHOTE) {
    return kSurfaceViews[static_cast<std::size_t>(SurfaceView::kIsophote) + (id - ID_VIEW_ISOPHOTE)];
  }
  if (id >= ID_VIEW_KMAX) return kSurfaceViews[id - ID_VIEW_KMAX + static_cast<UINT>(SurfaceView::kMaxCurvature)];
  return kSurfaceViews[id - ID_VIEW_WIREFRAME];
}

}  // namespace

// Each entry is checked by itself, so one bad value does not keep the others from being read.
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
  if (const auto map = ColourMapNamed(app->GetProfileString(kSection, kColoursEntry))) s.curvatureMaps.colours = *map;
  ReadRangeText(app->GetProfileString(kSection, kRangeEntry), s.curvatureMaps);
  float band = 0.0f;
  if (ReadFloat(app->GetProfileString(kSection, kBandEntry), band) == NumberText::kOk && band >= 0.0f) {
    s.curvatureMaps.radiusBelow = band;
  }
  ReadStep(app->GetProfileString(kSection, kKeyStepEntry), s.editing.keyStep);
  ReadStep(app->GetProfileString(kSection, kFineStepEntry), s.editing.fineStep);
  LoadLightSettings();
}

// Writes all the entries whichever setting changed. The words and number formats here have to stay
// those that LoadViewSettings accepts, or a setting falls back to its start value at the next
// load.
void CVeskelView::SaveViewSettings() const {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  const EditorState& s = GetEditorState();
  app->WriteProfileString(kSection, kViewEntry, SurfaceViewName(s.surfaceView));
  app->WriteProfileString(kSection, kStripesEntry, std::to_string(s.zebra.stripes));
  app->WriteProfileString(kSection, kDirectionEntry, s.zebra.vertical ? "vertical" : "horizontal");
  app->WriteProfileString(kSection, kHandlesEntry, s.showHandles ? "on" : "off");
  app->WriteProfileString(kSection, kColoursEntry, ColourMapName(s.curvatureMaps.colours));
  app->WriteProfileString(kSection, kRangeEntry, RangeText(s.curvatureMaps));
  app->WriteProfileString(kSection, kBandEntry, FloatText(static_cast<float>(s.curvatureMaps.radiusBelow)));
  // The steps are written as doubles because ReadStep reads them as doubles; the band above goes
  // through float both ways.
  app->WriteProfileString(kSection, kKeyStepEntry, DoubleText(s.editing.keyStep));
  app->WriteProfileString(kSection, kFineStepEntry, DoubleText(s.editing.fineStep));
  SaveLightSettings();
}

// The range of the view shown: Auto, the typed numbers, or the range of the
// last paint held as it is.
void CVeskelView::OnCurvatureRange() {
  EditorState& s = GetEditorState();
  if (!IsCurvatureView(s.surfaceView)) return;
  const bool radius = s.surfaceView == SurfaceView::kRadius;
  CurvatureMapSettings& maps = s.curvatureMaps;
  CCurvatureRangeDlg dialog(radius);
  const ShadedFrame& frame = s.shadedFrame;
  // One range is kept for all the views, together with the view it was set for. In any other view
  // the dialog therefore opens on Auto.
  const bool mine = maps.range && maps.rangeView == s.surfaceView;
  dialog.m_choice = mine ? (maps.held ? CCurvatureRangeDlg::kHold : CCurvatureRangeDlg::kTyped) : CCurvatureRangeDlg::kAuto;
  // The numbers in use, to start typing from.
  const double a = radius ? (frame.range > 0.0 ? 1.0 / frame.range : 1.0) : frame.range;
  // The frame holds curvatures and the dialog shows radii, hence the reciprocals: a range of 0.5
  // appears as a strong radius of 2, a pale curvature of 0.1 as 10. A pale curvature of 0 is flat
  // and appears as 0, which is turned back into an infinite radius below.
  const double b = radius && frame.pale > 0.0 ? 1.0 / frame.pale : 0.0;
  dialog.m_a = static_cast<float>(a > 0.0 && std::isfinite(a) ? a : 1.0);
  dialog.m_b = static_cast<float>(std::isfinite(b) ? b : 0.0);
  dialog.m_below = static_cast<float>(maps.radiusBelow);
  if (dialog.DoModal() != IDOK) return;
  // The band is taken over only in the radius view, and whichever choice was made there, Auto
  // included.
  maps.radiusBelow = radius ? dialog.m_below : maps.radiusBelow;
  maps.held = false;
  if (dialog.m_choice == CCurvatureRangeDlg::kAuto) {
    // This drops the stored range even when it was set for another view.
    maps.range.reset();
  } else {
    CurvatureRange range;
    if (dialog.m_choice == CCurvatureRangeDlg::kHold) {
      // Hold copies the last paint's numbers in both forms, curvature and radii. A pale curvature
      // of 0 divides to infinity, the same value a typed 0 gets in the other branch.
      range.range = frame.range;
      range.strongRadius = 1.0 / frame.range;
      range.paleRadius = 1.0 / frame.pale;
      maps.held = true;
    } else {
      // The one typed number goes into both fields; the view decides which is meant, as RangeText
      // does when it picks the field to save.
      range.range = dialog.m_a;
      range.strongRadius = dialog.m_a;
      range.paleRadius = dialog.m_b > 0.0f ? dialog.m_b : HUGE_VAL;
    }
    maps.range = range;
    maps.rangeView = s.surfaceView;
  }
  SaveViewSettings();
  ClearReadout();
  Invalidate(true);
}

void CVeskelView::OnUpdateCurvatureRange(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCurvatureView(GetEditorState().surfaceView)); }

// Choosing the map already in use neither saves nor repaints. The id for the accessible colours
// selects that map, and any other id the default.
void CVeskelView::OnColourMap(UINT id) {
  EditorState& s = GetEditorState();
  const ColourMap map = id == ID_VIEW_COLOURS_ACCESSIBLE ? ColourMap::kAccessible : ColourMap::kDefault;
  if (map == s.curvatureMaps.colours) return;
  s.curvatureMaps.colours = map;
  SaveViewSettings();
  Invalidate(true);
}

void CVeskelView::OnUpdateColourMap(CCmdUI* pCmdUI) {
  const ColourMap map = pCmdUI->m_nID == ID_VIEW_COLOURS_ACCESSIBLE ? ColourMap::kAccessible : ColourMap::kDefault;
  pCmdUI->SetRadio(map == GetEditorState().curvatureMaps.colours);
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
  // Reached only after OK, so a cancelled dialog leaves both the stripes and the view as they
  // were.
  s.zebra = dialog.Settings();
  s.surfaceView = SurfaceView::kZebra;
  SaveViewSettings();
  ClearReadout();
  Invalidate(true);
}

// Looks the value up in the last shaded frame instead of computing it anew. OnMouseMove calls this
// before UpdateProbe, which depends on the m_readoutShown and m_readoutPoint left here.
void CVeskelView::UpdateReadout(CPoint point) {
  if (m_lightTurning) return;  // the pane shows the light's direction
  const EditorState& s = GetEditorState();
  std::string text;
  if (HasReadout(s.surfaceView)) {
    // The pointer's position is converted with the scale stored in the frame, so that it addresses
    // that frame's pixels.
    const double scale = s.shadedFrame.scale;
    if (const auto at = ReadoutAt(s.shadedFrame, DevicePixel(point.x, scale), DevicePixel(point.y, scale))) {
      text = ReadoutText(s.surfaceView, *at);
    }
  }
  // The draft view always tells the least draft of the whole patch.
  if (s.surfaceView == SurfaceView::kDraft) {
    // With a reading under the pointer the two texts are joined by "; ". Without one the least
    // draft stands alone, so the pane keeps it while the pointer is off the surface.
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

// Hides the probe before testing m_readoutShown, since the early return there would otherwise
// leave its lines drawn.
void CVeskelView::ClearReadout() {
  // The probe's lines belong to the readout.
  if (EditorState& s = GetEditorState(); s.probeShown) {
    s.probeShown = false;
    Invalidate(true);
  }
  // The idle message is restored only when a readout was shown; without this test, each move over
  // empty ground would overwrite whatever message the pane holds.
  if (!m_readoutShown) return;
  m_readoutShown = false;
  if (CFrameWnd* frame = GetParentFrame()) frame->SetMessageText(AfxLoadString(AFX_IDS_IDLEMESSAGE));
}

void CVeskelView::OnMouseLeave() { ClearReadout(); }

// The callers pass true only when Shift is the sole flag set. They also update m_buttons first,
// since a held button rules the probe out, as do a point drag, an armed band and a missing
// readout.
void CVeskelView::UpdateProbe(bool shift) {
  EditorState& s = GetEditorState();
  const bool show = shift && m_buttons == 0 && m_readoutShown && IsCurvatureView(s.surfaceView) &&
                    !IsDraggingPoint(s) && !s.band.armed;
  // Nothing is repainted while the probe stays hidden, or stays shown at the same point; otherwise
  // every mouse move would redraw the window.
  if (show == s.probeShown && (!show || s.probeAt == m_readoutPoint)) return;
  s.probeShown = show;
  s.probeAt = m_readoutPoint;
  Invalidate(true);
}
