#pragma once
// A grid of screen positions drawn as lines one pixel wide, straight into a
// picture's pixels.

#include <cstddef>
#include <cstdint>

#include "geometry/vector3.h"
#include "raster/pixel_image.h"

// Sets to `value` the pixels of every edge of the grid of `rows` by `columns`
// screen positions in `points` (position (i, j) at points[i * columns + j],
// whole pixels as screen lists hold them): from each position to the next in
// its row and to the one below it. Each edge covers its pixels as the line
// setter draws them (raster/raster_line.h), both end pixels included, and
// nothing when both ends fall on one pixel: the pixels of drawing every face
// of the grid as a closed polyline, since a line covers the same pixels in
// both directions. Positions are logical pixels, scaled by the image's scale.
// Rows are spread over the cores; threads set shared pixels to the same value.
// Grids with fewer than two rows or columns draw nothing.
void DrawGridLines(const PixelImage& image, std::uint32_t value, const Vector3* points,
                   std::size_t rows, std::size_t columns);
