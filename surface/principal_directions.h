#pragma once
// The principal directions of the patch at one (u, v): the directions in the
// tangent plane along which the normal curvature is greatest (k1) and least
// (k2), the eigenvectors of the shape operator.
//
// With the fundamental forms of SurfaceCurvature, a parameter direction
// (a, b) is principal for k when (II - k I)(a, b) = 0:
//   (L - k E) a + (M - k F) b = 0,
//   (M - k F) a + (N - k G) b = 0,
// and its direction on the surface is a dP/du + b dP/dv. At a principal k the
// two equations are one (the matrix is singular), so either gives (a, b);
// the one with the larger coefficients is taken, which also covers the case
// where the other vanishes (a principal direction along a parameter line).
// The direction of k2 is the normal times k1's, so the two are orthogonal to
// rounding.
//
// Where k1 and k2 agree (an umbilic: a sphere's point, a plane, the apex of
// a paraboloid of revolution) every direction is principal and none is given.

#include "surface/bezier_patch.h"

// The relative gap k1 - k2 <= kUmbilicGap * max(|k1|, |k2|) below which a
// point counts as an umbilic: well above the rounding of the square root that
// separates k1 from k2 (sqrt of a relative error near 1e-15, about 3e-8), so
// the directions given are those of the shape, not of the rounding.
inline constexpr double kUmbilicGap = 1e-6;

// Whether curvature `k` (regular) is an umbilic by kUmbilicGap; a plane is.
bool IsUmbilic(const SurfaceCurvature& k);

struct PrincipalFrame {
  // False where the patch has no tangent plane or the point is an umbilic:
  // then the directions are 0 and must not be used.
  bool defined = false;
  bool umbilic = false;  // regular, but every direction is principal
  Vec3d max{};  // unit, along k1's direction (maxPrincipal)
  Vec3d min{};  // unit, along k2's: normal x max
};

// The principal directions at the point of `jet` whose curvature (by
// BezierPatch::CurvatureOf of that jet) is `k`. Each is a line: its sign is
// whatever the solution gives.
PrincipalFrame PrincipalDirections(const PatchJet& jet, const SurfaceCurvature& k);
