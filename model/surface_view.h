#pragma once
// How the left half shows the surface: the wireframe, or one of the filled
// modes the shading room paints. The names are the words the command line
// and the settings file use.

#include <optional>
#include <string_view>

#include "raster/colors.h"
#include "shading/shaded_surface.h"

enum class SurfaceView {
  kWireframe,
  kShaded,
  kGaussian,
  kMean,
  kZebra,
  kMaxCurvature,
  kMinCurvature,
  kRadius,
  // Against the light and the mould.
  kIsophote,
  kHighlight,
  kDraft,
};

inline constexpr SurfaceView kSurfaceViews[] = {
    SurfaceView::kWireframe,    SurfaceView::kShaded,       SurfaceView::kGaussian, SurfaceView::kMean,
    SurfaceView::kZebra,        SurfaceView::kMaxCurvature, SurfaceView::kMinCurvature, SurfaceView::kRadius,
    SurfaceView::kIsophote,     SurfaceView::kHighlight,    SurfaceView::kDraft,
};

// "wireframe", "shaded", "gaussian", "mean", "zebra", "kmax", "kmin",
// "radius", "isophote", "highlight" or "draft".
std::string_view SurfaceViewName(SurfaceView view);
// The view of one of those names, exactly as written; nothing for any other text.
std::optional<SurfaceView> SurfaceViewNamed(std::string_view name);
// The shading room's mode of a filled view; nothing for the wireframe.
std::optional<SurfaceMode> FilledMode(SurfaceView view);
// Whether the view colours the surface by a value the readout can show.
bool IsCurvatureView(SurfaceView view);
// Whether the pointer's readout shows a value of the view: the curvature
// views, the isophotes (the angle to the light) and the draft.
bool HasReadout(SurfaceView view);

// The stripe counts the zebra view offers.
inline constexpr int kMinZebraStripes = 2;
inline constexpr int kMaxZebraStripes = 64;

// The curvature views' colours and range, as View > Colour Map and the
// command line leave them: the map, a range of the user's for view
// `rangeView` (nothing: every view fits its own), whether that range is
// held, and the radius view's band (radii below radiusBelow; 0: none).
struct CurvatureMapSettings {
  ColourMap colours = ColourMap::kDefault;
  std::optional<CurvatureRange> range;
  SurfaceView rangeView = SurfaceView::kGaussian;
  bool held = false;
  double radiusBelow = 0.0;
};

// The shading settings of `view`: the zebra stripes, the light and the
// mould, and the range only where it belongs to that view.
ShadingSettings ShadingFor(SurfaceView view, const ZebraSettings& zebra, const CurvatureMapSettings& maps,
                           const LightSettings& lighting);

// "default" or "accessible".
std::string_view ColourMapName(ColourMap map);
std::optional<ColourMap> ColourMapNamed(std::string_view name);
