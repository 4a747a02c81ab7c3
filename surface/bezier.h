#pragma once
// The bicubic Bezier patch of a 4 by 4 control net, sampled into a grid mesh.

#include <cstdint>

class Mesh;

// The four cubic Bernstein values at t, in the order (1-t)^3, 3(1-t)^2 t,
// 3(1-t) t^2, t^3: each product formed left to right in double and stored as a
// float, with s = 1-t stored as a float except for the first factor of the
// first value. At t = 0 the row is exactly (1, 0, 0, 0).
void BernsteinRow(float t, float row[4]);

// Rewrites the vertices of `surface` with the patch whose control points are
// vertices 0..15 of `control`, vertex 4r + c being row r (parameter u) and
// column c (parameter v).
//
// Sample (i, j), 0 <= i < countX along u and 0 <= j < countZ along v, goes to
// surface vertex i*countZ + j, at parameters that are running float sums of
// 1/(countX-1) and 1/(countZ-1). Samples whose index is not below the surface's
// vertex count are dropped; vertices beyond the last sample keep their
// coordinates. Counts of 0 or below write nothing. A control net with fewer
// than 16 vertices is refused: nothing is written.
//
// Dense grids are split across threads; every stored bit equals that of the
// one-sample-at-a-time loop, each coordinate being the row u * P * column v
// formed by Matrix::Multiply.
void EvaluateBezierSurface(Mesh& surface, const Mesh& control, float countX, float countZ);

// EvaluateBezierSurface, for a surface that is drawn next: when the samples
// are every vertex of the surface, their sum, as Mesh::Centroid forms it, is
// taken on the way and noted in the vertex list (VertexList::NoteSum), so
// that the projection's centroid costs nothing more. The vertices are the
// same bits either way.
void EvaluateBezierSurfaceAndSum(Mesh& surface, const Mesh& control, float countX, float countZ);
