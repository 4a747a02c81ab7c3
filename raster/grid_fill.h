#pragma once
// The surface grid filled as triangles into a buffer of fragments: the
// nearest point's depth, patch parameters and side at every pixel.

#include <cstddef>
#include <span>

#include "geometry/vector3.h"
#include "raster/fragments.h"

// A grid of rows by columns vertices as the screen sees it. Vertex (i, j) is
// entry i*columns + j of `screen`, (X, Y, w): its position in whole logical
// pixels and its depth w along the line of sight (ProjectMeshWithDepth's
// entries), at patch parameters (us[i], vs[j]). `scale` device pixels make a
// logical one; positions map to device pixels as DevicePixel maps them.
struct GridScreen {
  std::span<const Vector3> screen;
  std::size_t rows = 0, columns = 0;
  std::span<const float> us, vs;
  double scale = 1.0;
  // Corners with w at or below this depth are not filled: the drawing's near
  // plane, in the same units as w.
  float nearDepth = 0.0f;
};

// Fills every quad (i, j) of the grid as the triangles
//   (i,j), (i+1,j), (i+1,j+1)   and   (i,j), (i+1,j+1), (i,j+1)
// into `out` (its area and fragments as they are: call Reset first for a new
// frame). Pixels follow the fill rule of raster/triangle.h; a pixel keeps the
// nearer (larger 1/w) of the fragments that cover it, and of fragments
// equally near the one of the earlier triangle in the order above, quads in
// grid order, so the buffer does not depend on how the work is shared.
// 1/w, u/w and v/w are interpolated linearly on the screen (perspective-
// correct u and v). The side is the front where the triangle runs
// counter-clockwise on the screen, seen as rows grow upward.
//
// Triangles with a corner at or behind the near plane (w <= nearDepth, or
// not a number) are left out. Returns false and fills nothing when the counts do not match
// the spans (screen.size() != rows*columns, us or vs of another length).
// Rows of the area are shared among the cores, each pixel written by one
// thread only.
bool FillGrid(const GridScreen& grid, SurfaceFragments& out);
