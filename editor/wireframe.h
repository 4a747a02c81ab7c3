#pragma once
// Drawing a mesh as a wireframe through its screen list.

#include <cstdint>

#include "geometry/vector3.h"
#include "platform/types.h"

class CDC;
class Mesh;
class NearClip;
class VertexList;

// The pen of both wireframes: solid, one pixel wide, blue.
inline constexpr COLORREF kWireframeColor = RGB(0, 0, 255);

// Draws every face of `mesh` as a closed polyline through the pixel positions
// of its vertices in `screen` (entry k for vertex k), with a solid blue pen
// of width 1; the pen selected before is selected again afterwards. Each face
// is drawn on its own: one MoveTo to its first corner, one LineTo per further
// corner and one back to the first. Every face index must be below the
// screen list's count.
//
// `near` is the near plane of the view the screen list was projected with
// (viewing/near_clip.h). A face with a corner at or behind it is drawn as
// the parts of its edges in front of the plane, each part that does not go
// on from where the last one ended starting with a MoveTo; a face with every
// corner in front is drawn as above.
void DrawWireframe(CDC* dc, const Mesh& mesh, const VertexList& screen, const NearClip& near);

// ProjectMesh of the surface grid of `rows` by `columns` vertices into the
// left half (half 0) of a client area `width` by `height`, and the picture
// DrawWireframe draws of its faces, in the same pen, in one pass: each band
// of rows is projected and drawn while its positions are still in the
// nearest caches, and `screen` ends up as ProjectMesh leaves it. Each edge
// that two faces share is drawn once, with both its end pixels (an edge whose
// ends fall on one pixel draws nothing), bands spread over the cores: the
// same pixels as face by face, since a line covers the same pixels in both
// directions (raster/grid_lines.h). Only for a context with pixels of its own
// and a grid that MakeGridMesh lays out for these counts, with `screen`
// parallel to it; returns false, having done nothing, for anything else.
bool ProjectAndDrawGridWireframe(CDC* dc, const Mesh& mesh, VertexList& screen, Vector3 view,
                                 std::int32_t width, std::int32_t height, int rows, int columns);
