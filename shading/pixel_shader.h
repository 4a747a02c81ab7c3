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

#include <cstddef>
#include <cstdint>

#include "raster/colors.h"
#include "raster/fragments.h"
#include "surface/bezier_patch.h"
#include "viewing/view_transform.h"

enum class SurfaceMode;

// Pixels gathered for one call: their parameters and sides, and where each
// colour goes.
struct PixelBatch {
  static constexpr std::size_t kSize = 64;
  std::size_t count = 0;
  double u[kSize], v[kSize];
  Side side[kSize];
  std::uint32_t* target[kSize];

  bool Full() const { return count == kSize; }
  void Add(const Fragment& f, std::uint32_t* pixel) {
    u[count] = f.u;
    v[count] = f.v;
    side[count] = f.side;
    target[count] = pixel;
    ++count;
  }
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
  PixelShader(const BezierPatch& patch, const ViewTransform& view, SurfaceMode mode, const ZebraSettings& zebra,
              const CurvatureColours& colours);

  // Writes the colour of every pixel of `batch` to its target, and empties it.
  void Shade(PixelBatch& batch) const;

 private:
  const BezierPatch& patch_;
  const ViewTransform& view_;
  SurfaceMode mode_;
  ZebraSettings zebra_;
  CurvatureColours colours_;
};
