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

#include <cstdint>
#include <optional>

#include "geometry/vector3.h"
#include "raster/fragments.h"
#include "raster/pixel_image.h"
#include "shading/patch_sampling.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

class Mesh;

// A line drawn just outside the outline, for the views whose colours include
// the background's (the zebra's white stripes would run into it): `width`
// device pixels wide, in `colour`.
struct OutlineStroke {
  std::uint32_t colour = 0xFF808080u;
  double width = 1.0;
};

// The outline of `sampling` (the patch at `counts`, EvaluateBezierSurface's
// grid, at the running-sum parameters of patch_grid.h), seen through `view`
// and `port` with `scale` device pixels a logical one, smoothed into the
// picture's pixels of `fragments`' area. `fragments` is the fill that the
// picture's covered pixels were shaded from, and says which sheet of the
// patch each pixel shows: an outline hidden behind a nearer part of the patch
// changes nothing. The outline is the patch's boundary and its contour, the
// edges between the sampling's triangles (split as the fill splits them) that
// face the camera and those that face away; triangles with a corner at or
// behind the near plane have none. With `stroke` the line is drawn too.
void SmoothOutline(const PixelImage& image, const SurfaceFragments& fragments, const Mesh& sampling,
                   GridCounts counts, const ViewTransform& view, const Viewport& port, double scale,
                   const std::optional<OutlineStroke>& stroke);
