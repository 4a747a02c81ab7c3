#pragma once
// Clean edges for the filled views. The fill takes one sample a pixel, at
// corners rounded to whole pixels, so its edges are stair steps a pixel
// high. Here the outline is found again at sub-pixel precision, from a
// sampling of the patch fine enough for the pixels projected without
// rounding, and only the pixels within a few of it are blended: each gets the
// share of its square that lies inside the outline, in the colour of the
// sheet the outline bounds, the rest in what lies beyond (the background,
// or a farther part of the patch). Pixels farther inside keep their own
// exact colour.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "geometry/vector3.h"
#include "raster/fragments.h"
#include "raster/pixel_image.h"
#include "shading/patch_sampling.h"

// A line drawn just outside the outline, for the views whose colours include
// the background's (the zebra's white stripes would run into it): `width`
// device pixels wide, in `colour`.
struct OutlineStroke {
  std::uint32_t colour = 0xFF808080u;
  double width = 1.0;
};

// The outline of a sampling of the patch, smoothed into a picture in two
// steps. The first needs neither the picture nor the fill, only the area
// they cover, so that it can run while the picture is being shaded.
class OutlinePlan {
 public:
  OutlinePlan();
  ~OutlinePlan();
  OutlinePlan(OutlinePlan&&) noexcept;
  OutlinePlan& operator=(OutlinePlan&&) noexcept;

  struct Found;
  std::unique_ptr<Found> found;  // none: no outline to smooth
};

// The outline of a sampling of the patch at `counts` (EvaluateBezierSurface's
// grid, at the running-sum parameters of patch_grid.h) whose points are
// `screen` (PatchSampling::Exact, in a picture of `scale` device pixels a
// logical one), for a picture whose filled pixels lie in `area`: the
// patch's boundary and its contour, the edges between the sampling's
// triangles (split as the fill splits them) that face the camera and those
// that face away, each listed under the rows it can reach. Triangles with a
// corner at or behind the near plane have none. `stroke` is the line
// SmoothOutline will draw with it, which widens its reach.
OutlinePlan PlanOutline(const ExactScreen& screen, GridCounts counts, const PixelArea& area, double scale,
                        const std::optional<OutlineStroke>& stroke);

// The outline of `plan` smoothed into the picture's pixels of `fragments`'
// area, once the picture is shaded. `fragments` is the fill that the
// picture's covered pixels were shaded from, and says which sheet of the
// patch each pixel shows: an outline hidden behind a nearer part of the
// patch changes nothing. It must cover the area the plan was made for (else
// nothing is done), and `stroke` be the plan's; with it the line is drawn
// too. Where a pixel is as near to two edges as can be told, the first in
// the order of the quads decides it.
void SmoothOutline(const PixelImage& image, const SurfaceFragments& fragments, const OutlinePlan& plan,
                   const std::optional<OutlineStroke>& stroke);

// A smoothing put in the place of the filled views' (ScopedSmoothing): none,
// for a benchmark's frame without it, or a plain one for a test to compare
// with. It is handed the counts of the sampling the outline is to be found
// on; the sampling and its projection are its own to make.
using OutlineSmoothing = std::function<void(const PixelImage& image, const SurfaceFragments& fragments,
                                            GridCounts counts, double scale,
                                            const std::optional<OutlineStroke>& stroke)>;

namespace outline_detail {
inline std::atomic<const OutlineSmoothing*> replacement{nullptr};
}  // namespace outline_detail

// While one of these lives, DrawShadedSurface calls `smoothing` where it
// would sample the patch for the outline, project it, plan it and call
// SmoothOutline.
class ScopedSmoothing {
 public:
  explicit ScopedSmoothing(OutlineSmoothing smoothing) : smoothing_(std::move(smoothing)) {
    outline_detail::replacement = &smoothing_;
  }
  ~ScopedSmoothing() { outline_detail::replacement = nullptr; }
  ScopedSmoothing(const ScopedSmoothing&) = delete;
  ScopedSmoothing& operator=(const ScopedSmoothing&) = delete;

 private:
  OutlineSmoothing smoothing_;
};
