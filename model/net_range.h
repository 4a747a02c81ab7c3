#pragma once
// Which control nets the program can compute a surface of: one rule for
// every export format and the headless picture. A net beyond it may still
// be opened, viewed and changed; only what would be computed from it is
// refused.

#include <string>

class Mesh;

// The largest coordinate, either way, of a net whose surface is computed:
// 2^100, about 1.27e30 model units (millimetres in STEP and IGES).
//
// Why it is enough, with M = 2^100 and FLT_MAX just under 2^128, for grids of
// at most 4096 by 4096 = 2^24 samples (model/surface_limits.h):
//   - The surface's points, in float (surface/bezier.cpp), are combinations
//     of the control points whose float Bernstein weights sum to 1 within a
//     few ulps, each partial sum rounded: |S| <= M (1 + 2^-20).
//   - The centroid, a running float sum over at most 2^24 vertices
//     (Mesh::Centroid), is at most 2^24 |S| (1 + 2^-24)^(2^24) < e 2^124 <
//     2^126 before it is divided by the count; the centroid itself < 2^102.
//   - The view transform (viewing/view_transform.h), in float: a vertex less
//     the centroid < 2^103, and each of the two turning stages at most adds
//     its two inputs, so x', y', z' < 2^105; the depth adds the camera
//     (at most 1e6). The perspective division is clamped to the window for
//     every net, large or not.
//   - In double (surface/normals.cpp, surface/curvature.cpp, shading/): the
//     first derivatives are at most 3 max|dP| <= 6M < 2^103 per coordinate,
//     the second at most 6 max|d2P| <= 24M < 2^105; the normal's cross
//     product < 2 (2^103)^2 = 2^207, its squared length < 3 (2^207)^2 <
//     2^416; E, F, G < 2^208 and the curvature's numerators (E N, L N, ...)
//     < 2^315; the shading's eye point < 2^106 and its squared distance <
//     2^214; an STL facet's cross product < 2^206. All far below the double
//     limit of 2^1024, and every normal is unit length once rounded to float.
// So every point, normal and screen position of such a net is finite, with
// a margin of a factor of 4 at the tightest step (the centroid's sum). The
// CAD readers keep such nets too: OpenCASCADE takes 2e100 as infinite.
inline constexpr float kLargestNetCoordinate = 0x1p100f;

// "" when every coordinate of the first 16 points of `net` (the patch) is
// within +-kLargestNetCoordinate, else the one sentence every export and
// --render give: that the net is too large, naming the limit. An infinite or
// NaN coordinate is beyond the limit too.
std::string WhyNetCannotBeComputed(const Mesh& net);
