#pragma once
// Exact differential geometry of the bicubic Bezier patch at any (u, v): the
// point, its first and second partial derivatives, the unit normal, the
// fundamental forms and the Gaussian and mean curvature, all in double from
// the 16 float control points.
//
// The control net is read as EvaluateBezierSurface and EvaluateBezierNormals
// read it: vertex 4r + c is row r (parameter u) and column c (parameter v).
// The normal is dP/du x dP/dv normalised, the orientation of
// surface/normals.h; the mean curvature's sign follows it (a bowl whose
// normal points out of it has H < 0), the Gaussian curvature has none.

#include <array>
#include <optional>

#include "geometry/patch_grid.h"

class Mesh;
struct Vector3;

// A vector in double: x, y, z.
using Vec3d = std::array<double, 3>;

// The point and its partial derivatives at one (u, v).
struct PatchJet {
  Vec3d point;
  Vec3d du, dv;            // dP/du, dP/dv
  Vec3d duu, duv, dvv;     // the second partial derivatives
};

// The first (E, F, G) and second (L, M, N) fundamental forms at one (u, v),
// with the curvatures they give:
//   K = (LN - M^2) / (EG - F^2),  H = (EN - 2FM + GL) / (2 (EG - F^2)).
// EG - F^2 is formed as |dP/du x dP/dv|^2, which is the same quantity without
// the cancellation of the difference.
//
// `regular` is false where the patch has no tangent plane: EG - F^2 is at
// most the square of (size of the net)^2 / 65536 (the threshold of
// surface/normals.h, below which the cross product is the rounding of float
// control points that were meant to coincide), or a value is not finite. Then
// `normal`, L, M, N, K and H are 0 and must not be used; E, F, G are as found.
struct SurfaceCurvature {
  bool regular = false;
  Vec3d normal{};  // unit, dP/du x dP/dv
  double E = 0, F = 0, G = 0;
  double L = 0, M = 0, N = 0;
  double gaussian = 0;  // K, in 1 / (model units)^2
  double mean = 0;      // H, in 1 / model units
};

// The patch of one control net, prepared once (its coefficients in the power
// basis of u and v) for evaluation at many parameters. A plain value: copying
// it is cheap, and it keeps nothing of the mesh it came from.
class BezierPatch {
 public:
  // The patch of control points `points[4r + c]`.
  explicit BezierPatch(const std::array<Vector3, kNetPoints>& points);

  // The patch of vertices 0..15 of `control`; nothing when it has fewer.
  static std::optional<BezierPatch> FromNet(const Mesh& control);

  // The point and its derivatives at (u, v). Parameters outside [0, 1]
  // evaluate the polynomial's continuation; NaN gives NaN.
  PatchJet Evaluate(double u, double v) const;

  // The curvature at (u, v): Evaluate followed by CurvatureOf.
  SurfaceCurvature CurvatureAt(double u, double v) const;

  // EG - F^2 at or below this counts as no tangent plane (see above).
  double VanishedArea2() const { return vanished2_; }

  // The coefficient of u^i v^j of coordinate k at [i][j][k], for evaluating
  // many parameters at once the way Evaluate does one.
  using Coefficients = double[4][4][3];
  const Coefficients& PowerCoefficients() const { return coefficient_; }

  // The Gaussian and mean curvature of a jet, with `vanished2` the bound of
  // VanishedArea2.
  static SurfaceCurvature CurvatureOf(const PatchJet& jet, double vanished2);

 private:
  // coefficient_[i][j][k]: the coefficient of u^i v^j of coordinate k.
  Coefficients coefficient_;
  double vanished2_ = 0.0;
};
