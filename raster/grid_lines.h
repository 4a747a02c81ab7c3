#pragma once
// A grid of screen positions drawn as lines one pixel wide, straight into a
// picture's pixels.

#include <cstddef>
#include <cstdint>

#include "base/rect.h"
#include "raster/pixel_image.h"

// A grid of `rows` by `columns` screen positions, position (i, j) row i's
// entry j, is drawn by setting the pixels of every edge: from each position
// to the next in its row and to the one below it. Each edge covers its pixels
// as the line setter draws them (raster/raster_line.h), both end pixels
// included, and nothing when both ends fall on one pixel: the pixels of
// drawing every face of the grid as a closed polyline, since a line covers
// the same pixels in both directions. The grid is drawn in bands of rows,
// which may run on several threads at once: they set shared pixels to the
// same value. Only pixels in the image's drawing area (its clip within it,
// raster/pixel_image.h) are set, the edges cut at its sides as the line
// setter cuts them. Grids with fewer than two rows or columns draw nothing.

// Where a band of the grid gets its rows: fill(context, i, own, x, y) writes
// the positions of row i, in whole device pixels of the image, to x[0 ..
// columns) and y[0 .. columns). `own` is set for the rows of the band itself
// and clear for the row on either side of it, which the band only looks at:
// a caller that computes the positions may keep them for the rows it owns.
//
// fill returns true when some position of the row is not to be drawn as it
// stands (a point behind the camera). Each edge at such a row, or at a row
// next to it, is then asked of clip(context, i0, j0, i1, j1, from, to): the
// part of the edge from position (i0, j0) to (i1, j1) to draw, in device
// pixels, or false for none; the edge is drawn as any other from `from` to
// `to`. For an edge that the caller leaves as it is, clip gives the
// positions fill gives. clip may be null when fill never returns true.
struct GridRowSource {
  bool (*fill)(const void* context, std::size_t row, bool own, std::int32_t* x, std::int32_t* y);
  const void* context;
  bool (*clip)(const void* context, std::size_t i0, std::size_t j0, std::size_t i1, std::size_t j1,
               CPoint& from, CPoint& to) = nullptr;
};

// Sets to `value` the part of the grid's picture that rows [first, end)
// own: the end pixels of the edges that meet at their positions, the edges
// along them and those down to the next row. Bands that together cover [0, rows)
// draw the whole picture, each once, in any order and on any threads; rows
// first - 1 and end are asked for when they exist, and every row of a band
// once.
void DrawGridBand(const PixelImage& image, std::uint32_t value, std::size_t rows, std::size_t columns,
                  std::size_t first, std::size_t end, GridRowSource source);

// How many rows a band should have at least, so that the rows a band only
// looks at cost little beside those it owns.
inline constexpr std::size_t kGridBandRows = 32;
