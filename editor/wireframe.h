#pragma once
// Drawing a mesh as a wireframe through its screen list.

#include "platform/types.h"

class CDC;
class Mesh;
class VertexList;

// The pen of both wireframes: solid, one pixel wide, blue.
inline constexpr COLORREF kWireframeColor = RGB(0, 0, 255);

// Draws every face of `mesh` as a closed polyline through the pixel positions
// of its vertices in `screen` (entry k for vertex k), with a solid blue pen
// of width 1; the pen selected before is selected again afterwards. Each face
// is drawn on its own: one MoveTo to its first corner, one LineTo per further
// corner and one back to the first. Every face index must be below the
// screen list's count.
void DrawWireframe(CDC* dc, const Mesh& mesh, const VertexList& screen);

// Draws the surface grid of `rows` by `columns` vertices, the picture that
// DrawWireframe draws of its faces, in the same pen. `mesh` must be the grid
// that MakeGridMesh lays out for these counts, with `screen` parallel to it.
//
// A context with pixels of its own gets each edge that two faces share drawn
// once, with both its end pixels (an edge whose ends fall on one pixel draws
// nothing), rows spread over the cores: the same pixels as face by face, since
// a line covers the same pixels in both directions. Any other context, or a
// mesh whose counts do not match, gets DrawWireframe's calls.
void DrawGridWireframe(CDC* dc, const Mesh& mesh, const VertexList& screen, int rows, int columns);
