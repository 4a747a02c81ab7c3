#pragma once
// The outline's smoothing written plainly: the whole sampling projected and
// its triangles oriented on one thread, every pixel in a box about each
// visible edge measured, and all of them sorted once by pixel and distance,
// the edges' order kept between equals. SmoothOutline does the same work
// faster and must give the same pixels, bit for bit.

#include <optional>

#include "geometry/mesh.h"
#include "raster/fragments.h"
#include "raster/pixel_image.h"
#include "shading/outline_coverage.h"
#include "shading/patch_sampling.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

void ReferenceSmoothOutline(const PixelImage& image, const SurfaceFragments& fragments, const Mesh& sampling,
                            GridCounts counts, const ViewTransform& view, const Viewport& port, double scale,
                            const std::optional<OutlineStroke>& stroke);
