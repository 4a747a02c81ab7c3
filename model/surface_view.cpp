#include "model/surface_view.h"

namespace {

constexpr std::string_view kNames[] = {"wireframe", "shaded", "gaussian", "mean", "zebra",
                                      "isophote", "highlight", "draft"};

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
    case SurfaceView::kIsophote: return SurfaceMode::kIsophote;
    case SurfaceView::kHighlight: return SurfaceMode::kHighlight;
    case SurfaceView::kDraft: return SurfaceMode::kDraft;
    case SurfaceView::kWireframe: break;
  }
  return std::nullopt;
}

bool IsCurvatureView(SurfaceView view) { return view == SurfaceView::kGaussian || view == SurfaceView::kMean; }

bool HasReadout(SurfaceView view) {
  return IsCurvatureView(view) || view == SurfaceView::kIsophote || view == SurfaceView::kDraft;
}
