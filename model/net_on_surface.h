#pragma once
// View > Control Net on Surface and View > Isocurves: what the user chose,
// and what the last paint drew of the net in the left half, so that a click
// there picks the point drawn under it.

#include <array>
#include <cstdint>

#include "base/rect.h"
#include "geometry/patch_grid.h"
#include "shading/surface_overlay.h"

inline constexpr int kMinIsocurves = 1;
inline constexpr int kDefaultIsocurves = 4;

struct SurfaceOverlay {
  bool net = false;        // the net drawn over the surface too
  bool isocurves = false;  // u = i/count and v = j/count drawn over the surface
  int isoCount = kDefaultIsocurves;  // kMinIsocurves .. kMaxIsocurves (shading/)

  // The last paint: how control point k was drawn in the left half, at
  // logical pixel at[k]. Everything kNotDrawn while the net is not shown there.
  enum class Shown : std::uint8_t { kNotDrawn, kVisible, kHidden };
  std::array<Shown, kNetPoints> shown{};
  std::array<CPoint, kNetPoints> at{};
};

// How far from a point drawn in the left half a click picks it: within this
// many pixels each way.
inline constexpr std::int32_t kSurfacePickReach = 4;

// The control point a click at `point` picks in the left half: of the points
// drawn within reach, the nearest (of equally near ones the higher index, as
// in the right half); a point the surface hides only where no visible point
// is within reach. -1 for none.
int PickOnSurface(const SurfaceOverlay& overlay, CPoint point);

// How far the surface grid's centroid moves when control point `index` (4r + c)
// moves by one unit: the mean over the grid's countX by countZ samples of the
// point's Bernstein weight, the mean of B_r over the u samples times the mean
// of B_c over the v samples. 0 for an index outside the net or a count that
// is not whole.
double SurfaceCentroidWeight(float countX, float countZ, std::int32_t index);
