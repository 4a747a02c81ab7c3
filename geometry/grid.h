#pragma once
// Regular grid meshes over the unit square of the XZ plane.

#include <memory>

class Mesh;

// Creates a grid of c by d vertices and (c-1) by (d-1) quadrilaterals, stores
// it in `slot` and fills it. Whatever `slot` held is neither read nor deleted:
// the caller deletes the old mesh first and owns the new one.
//
// c and d are whole numbers carried as floats. Vertex (i, j), i along X and j
// along Z, is entry i*d + j, at (x_i, 0, z_j) where x and z are running float
// sums of 1/(c-1) and 1/(d-1); the last row and column may miss 1 by a few ulp.
// Face (i, j) is entry i*(d-1) + j, with the corners
//   [i*d + j, (i+1)*d + j, (i+1)*d + j+1, i*d + j+1].
// c or d below 1 give a mesh with no vertices and no faces; so do counts whose
// vertex count would not fit a 32-bit signed integer.
void MakeGridMesh(Mesh*& slot, float c, float d);

// The same grid, owned by the caller from the start.
std::unique_ptr<Mesh> MakeGrid(float c, float d);

// The grid of MakeGridMesh with its faces but not its vertex positions, for a
// caller that writes every vertex itself (the Bezier evaluation at these
// counts does): the vertex list holds c*d vertices at once, each (0, 0, 0),
// in storage that nothing has touched yet. Counts that are not whole numbers
// of at least 1 get MakeGridMesh's grid.
void MakeBlankGridMesh(Mesh*& slot, float c, float d);
