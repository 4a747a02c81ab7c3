#pragma once
// The colours of covered pixels, many at a time: the patch evaluated at each
// pixel's (u, v) and the mode's colour worked out from it, in loops over the
// pixels that the vector unit runs several lanes at a time. Each pixel gets
// the colour that BezierPatch::Evaluate and CurvatureOf, followed by the
// mode's colour function, give it one at a time: the same operations in the
// same order, so the same bits. The shaded and zebra views leave out the
// second derivatives, which only the curvature needs; where the tangent
// plane exists they cannot make the curvature infinite, so the grey pixels
// are the same too.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "raster/band_edges.h"
#include "raster/colors.h"
#include "raster/fragments.h"
#include "surface/bezier_patch.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

enum class SurfaceMode;

// What the light and the mould views need of the settings for one frame,
// worked out once (MakeLightFrame, shading/shaded_surface.h): every
// direction unit, in the model's axes unless named for the camera's.
struct LightFrame {
  // A light of the user's: the shaded and zebra views are lit from `light`
  // rather than from the camera.
  bool set = false;
  Vec3d light{0.0, 0.0, 1.0};  // toward the light (toward the camera when not set)
  // The zebra's axes about a set light, camera frame: the stripes' planes
  // hold `right` (horizontal stripes) or `up` (vertical ones).
  Vec3d lightEye{0.0, 0.0, -1.0}, upEye{0.0, 1.0, 0.0}, rightEye{1.0, 0.0, 0.0};
  // How many isophote bands fit in 180 degrees (IsophoteBand's `bands`):
  // fractional where the step leaves a last, narrower band.
  double isophoteBands = 12.0;
  // The tubes: a point of the middle tube, their plane's normal is `light`,
  // `across` is in the plane across the tubes, and tube k (0 .. tubes-1)
  // lies at (k - (tubes-1)/2) spacing along it.
  Vec3d tubeOrigin{0.0, 0.0, 0.0}, tubeAcross{1.0, 0.0, 0.0};
  double tubeSpacing = 1.0;
  int tubes = 9;
  Vec3d pull{0.0, 1.0, 0.0};
  double minimumSine = 0.0;  // sin of the minimum draft
};

// The highlight-line coordinate of the surface point p with unit normal n:
// where the line through p along n meets the tubes' plane, in spacings along
// `across` with tube k at k, so that the point lies on a highlight line where
// the coordinate is a tube's whole number. +infinity where the line runs
// along the plane and meets no tube.
VESKEL_INLINE double HighlightCoordinate(const LightFrame& f, double px, double py, double pz, const double* n) {
  const double* o = f.tubeOrigin.data();
  const double* l = f.light.data();
  const double q[3] = {o[0] - px, o[1] - py, o[2] - pz};
  const double t = Dot3(q, l) / Dot3(n, l);
  const double x[3] = {px + t * n[0] - o[0], py + t * n[1] - o[1], pz + t * n[2] - o[2]};
  const double c = Dot3(x, f.tubeAcross.data()) / f.tubeSpacing + 0.5 * static_cast<double>(f.tubes - 1);
  return std::fabs(c) <= DBL_MAX ? c : std::numeric_limits<double>::infinity();
}

// Pixels gathered for one call: their parameters and sides, where each
// colour goes, and in the line views where each pixel's LevelPoint goes
// (nullptr: nowhere).
struct PixelBatch {
  static constexpr std::size_t kSize = 64;
  std::size_t count = 0;
  double u[kSize], v[kSize];
  Side side[kSize];
  std::uint32_t* target[kSize];
  LevelPoint* level[kSize];

  bool Full() const { return count == kSize; }
  void Add(const Fragment& f, std::uint32_t* pixel, LevelPoint* point = nullptr) {
    u[count] = f.u;
    v[count] = f.v;
    side[count] = f.side;
    target[count] = pixel;
    level[count] = point;
    ++count;
  }
};

// Where the line views place each pixel's surface point: the camera's
// viewport (that of the fill's projection) and the device pixels a logical
// one.
struct LinePlacement {
  Viewport port;
  double scale = 1.0;
};

// How a curvature mode's value becomes a colour: the frame's range
// (ShadedFrame's range and pale), the map, the radius mode's band.
struct CurvatureColours {
  double range = 0.0;
  double pale = 0.0;
  ColourMap map = ColourMap::kDefault;
  double radiusBelow = 0.0;
};

// The colour of CurvatureValue `value` in curvature mode `mode`; NaN (no
// tangent plane) gives kNoTangentPixel. Diverging modes: DivergingPixel.
// The radius mode: BandPixel below radiusBelow, else SequentialPixel of
// (1 / value - pale) / (range - pale), or where range <= pale (all flat)
// white for a flat point and full colour for any other.
std::uint32_t CurvaturePixel(SurfaceMode mode, double value, const CurvatureColours& colours);

class PixelShader {
 public:
  // `range` is the curvature modes' symmetric range (DivergingPixel's).
  PixelShader(const BezierPatch& patch, const ViewTransform& view, SurfaceMode mode, const ZebraSettings& zebra,
              double range);
  // The same, with the light and the mould of `light`.
  PixelShader(const BezierPatch& patch, const ViewTransform& view, SurfaceMode mode, const ZebraSettings& zebra,
              double range, const LightFrame& light);
  // The curvature modes' colours of `colours`, and the light and the mould
  // of `light`.
  PixelShader(const BezierPatch& patch, const ViewTransform& view, SurfaceMode mode, const ZebraSettings& zebra,
              const CurvatureColours& colours, const LightFrame& light = LightFrame{});

  // Makes the isophote and highlight views write, for each pixel of a batch
  // with a level target, its LevelPoint: the level of its band's lines
  // (IsophoteLevel of its angle; its HighlightCoordinate) and where its
  // surface point projects through `placement`, not rounded. The other
  // views write none.
  void PlaceLines(const LinePlacement& placement) { lines_ = placement; }

  // Writes the colour of every pixel of `batch` to its target, and empties it.
  void Shade(PixelBatch& batch) const;

 private:
  const BezierPatch& patch_;
  const ViewTransform& view_;
  SurfaceMode mode_;
  ZebraSettings zebra_;
  CurvatureColours colours_;
  LightFrame light_;
  std::optional<LinePlacement> lines_;
};
