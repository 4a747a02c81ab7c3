#pragma once
// Drawing a mesh as a wireframe through its screen list.

class CDC;
class Mesh;
class VertexList;

// Draws every face of `mesh` as a closed polyline through the pixel positions
// of its vertices in `screen` (entry k for vertex k), with a solid blue pen
// of width 1; the pen selected before is selected again afterwards. Each face
// is drawn on its own: one MoveTo to its first corner, one LineTo per further
// corner and one back to the first. Every face index must be below the
// screen list's count.
void DrawWireframe(CDC* dc, const Mesh& mesh, const VertexList& screen);
