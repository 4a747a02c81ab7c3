#pragma once
// The patch's numbers: its area, the box of the surface itself and its
// fairness, all from the patch's exact point and derivatives
// (BezierPatch::Evaluate and CurvatureOf, surface/bezier_patch.h).
//
// Area: the integral of |dP/du x dP/dv| over the unit square, in model
// units squared, by tensor Gauss-Legendre quadrature on cells that are
// halved where the rule of 12 nodes and that of 8 disagree, until their
// summed disagreement is at most 1e-13 of the area (so the area is good to
// 1e-12 relative). The integrand is continuous even where the tangent plane
// vanishes, so this always settles; a net whose points all lie on a line
// has an area of rounding only.
//
// Fairness: the integral of k1^2 + k2^2 = 4H^2 - 2K over the surface's area,
// dimensionless (the same for a net scaled by any factor), good to 1e-9
// relative or 1e-20 absolute, whichever is larger (below that it is the
// rounding of a flat patch's curvature). Where the patch is regular the
// integrand is smooth. Where dP/du x dP/dv vanishes (a collapsed edge, two
// coinciding corner points, a fold) the curvature grows like 1/r or faster
// at distance r from the point of the surface, so k^2 dA grows like dr / r
// and the integral is infinite; the quadrature sees this as sums that never
// settle and reports `fairnessFinite` false, fairness +infinity. Points
// where CurvatureOf finds no tangent plane (within VanishedArea2) add 0: a
// flat patch with a collapsed edge has fairness 0, as it should.
//
// Bounds: the least and greatest value of each coordinate over the surface
// of u, v in [0, 1] (not the net's box, which may be larger). The extremes
// lie at the corners, at the roots of a boundary cubic's derivative (a
// quadratic), or at interior points where both partial derivatives vanish;
// the interior is searched by subdividing the Bernstein coefficients (the
// surface lies in their convex hull) and Newton's method on the gradient.
// Each side is a value the surface attains (up to the rounding of one
// evaluation) and within 16 ulps of the coordinate's scale (its largest
// magnitude among the 16 points) of the exact extreme. Where the extreme is
// reached along a whole curve inside the patch the search may stop at its
// budget; the side is then the hull's bound, never inside the surface.
//
// None of these throws; a net with a coordinate that is not finite gives
// NaN or infinities (the program refuses such nets before: model/net_range.h).

#include <array>
#include <optional>

#include "geometry/patch_grid.h"
#include "geometry/vector3.h"
#include "surface/bezier_patch.h"

struct PatchBounds {
  Vec3d min{}, max{};
};

struct PatchProperties {
  double area = 0.0;
  PatchBounds bounds;
  double fairness = 0.0;       // +infinity when !fairnessFinite
  bool fairnessFinite = true;  // false: the integral does not settle (see above)
};

// The three numbers of the patch of control points `points[4r + c]` (row r
// along u, column c along v, as BezierPatch takes them).
PatchProperties ComputePatchProperties(const std::array<Vector3, kNetPoints>& points);

// Each of them alone: `patch` is BezierPatch(points).
double PatchArea(const BezierPatch& patch);
// The fairness, or nothing when it is infinite.
std::optional<double> PatchFairness(const BezierPatch& patch);
PatchBounds PatchSurfaceBounds(const BezierPatch& patch, const std::array<Vector3, kNetPoints>& points);
