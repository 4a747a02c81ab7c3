#pragma once
// Unit normals of the bicubic Bezier patch, at the samples of
// EvaluateBezierSurface.

#include <span>

#include "geometry/vector3.h"

class Mesh;

// Writes the unit normal of the patch of `control` (vertices 0..15, vertex
// 4r + c being row r, parameter u, and column c, parameter v) at sample (i, j)
// to out[i*countZ + j]: the same samples, in the same grid order and at the
// same parameters (running float sums of 1/(countX-1) and 1/(countZ-1)) as
// EvaluateBezierSurface writes into the surface's vertices.
//
// Orientation: the normal is dP/du x dP/dv. The surface's quads run
// (i,j), (i+1,j), (i+1,j+1), (i,j+1), first along u and then along v, so by the
// right-hand rule their facet normals point the same way, and a reader that
// takes a face's front from its winding sees these normals on the front side.
// The flat start-up net, row r at x = r/3 and column c at z = c/3, gives
// (0, -1, 0).
//
// The partial derivatives are sums over forward differences of control points,
// in double, so points that coincide give a derivative of exactly zero. Each
// normal is normalised in double and rounded once to float: unit length up to
// that rounding, never NaN or infinite. Where dP/du x dP/dv (nearly) vanishes,
// see normals.cpp for the fallbacks: the limit normal along the diagonal into
// the patch, else the fixed axis (0, -1, 0).
//
// Samples whose index is not below out.size() are dropped; entries beyond the
// last sample keep what they held. Dense grids are split across threads; the
// result does not depend on the split.
//
// Returns false and writes nothing when `control` has fewer than 16 vertices
// or a count is not a whole number from 1 to 16777216 (the editor's counts
// always are).
bool EvaluateBezierNormals(const Mesh& control, float countX, float countZ, std::span<Vector3> out);
