/*
 * Turns a surface view into what other code needs of it: its word, its filled mode, its shading
 * settings and whether a readout goes with it. The lookup by name searches the results of the
 * lookup by view, so the two directions share one table. The curvature and readout questions both
 * start from the filled mode, and nothing here keeps state.
 */
#include "model/surface_view.h"

namespace {

// Indexed by the enum's value, so the order must be that of SurfaceView: kMaxCurvature is 5 and
// finds "kmax". A view put in the middle of the enum needs its word at the same place here.
constexpr std::string_view kNames[] = {"wireframe", "shaded", "gaussian", "mean", "zebra", "kmax",
                                      "kmin",      "radius", "isophote", "highlight", "draft"};

}  // namespace

std::string_view SurfaceViewName(SurfaceView view) { return kNames[static_cast<int>(view)]; }

std::optional<SurfaceView> SurfaceViewNamed(std::string_view name) {
  for (SurfaceView view : kSurfaceViews) {
    if (SurfaceViewName(view) == name) return view;
  }
  return std::nullopt;
}

std::optional<SurfaceMode> FilledMode(SurfaceView view) {
  switch (view) {
    case SurfaceView::kShaded: return SurfaceMode::kShaded;
    case SurfaceView::kGaussian: return SurfaceMode::kGaussian;
    case SurfaceView::kMean: return SurfaceMode::kMean;
    case SurfaceView::kZebra: return SurfaceMode::kZebra;
    case SurfaceView::kMaxCurvature: return SurfaceMode::kMaxCurvature;
    case SurfaceView::kMinCurvature: return SurfaceMode::kMinCurvature;
    case SurfaceView::kRadius: return SurfaceMode::kRadius;
    case SurfaceView::kIsophote: return SurfaceMode::kIsophote;
    case SurfaceView::kHighlight: return SurfaceMode::kHighlight;
    case SurfaceView::kDraft: return SurfaceMode::kDraft;
    case SurfaceView::kWireframe: break;
  }
  return std::nullopt;
}

bool IsCurvatureView(SurfaceView view) {
  const std::optional<SurfaceMode> mode = FilledMode(view);
  return mode && IsCurvatureMode(*mode);
}

ShadingSettings ShadingFor(SurfaceView view, const ZebraSettings& zebra, const CurvatureMapSettings& maps,
                           const LightSettings& lighting) {
  ShadingSettings settings;
  settings.zebra = zebra;
  settings.lighting = lighting;
  settings.colours = maps.colours;
  settings.radiusBelow = maps.radiusBelow;
  // A range set for one view is not passed to another: with rangeView at kGaussian, the kMean view
  // keeps the range and held that ShadingSettings starts with.
  if (maps.range && maps.rangeView == view) {
    settings.range = maps.range;
    settings.held = maps.held;
  }
  return settings;
}

std::string_view ColourMapName(ColourMap map) { return map == ColourMap::kAccessible ? "accessible" : "default"; }

std::optional<ColourMap> ColourMapNamed(std::string_view name) {
  if (name == "default") return ColourMap::kDefault;
  if (name == "accessible") return ColourMap::kAccessible;
  return std::nullopt;
}

bool HasReadout(SurfaceView view) {
  return IsCurvatureView(view) || view == SurfaceView::kIsophote || view == SurfaceView::kDraft;
}
