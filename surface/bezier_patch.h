#pragma once
// The bicubic Bezier patch of one control net and every evaluation of its
// point and derivatives that the program makes in double: the normals of an
// export, the curvature of a pixel or of the range's lattice, the shading of
// a pixel, the readout. Each caller uses the functions here, one (u, v) or a
// batch at a time; none keeps a formula of its own. (The surface grid itself
// is evaluated in float by EvaluateBezierSurface, surface/bezier.h.)
//
// The control net is vertex 4r + c: row r (parameter u) and column c
// (parameter v). The normal is dP/du x dP/dv normalised: the quads of the
// surface grid run first along u and then along v, so by the right-hand rule
// this is their front. The mean curvature's sign follows the normal (a bowl
// whose normal points out of it has H < 0); the Gaussian curvature has none.
//
// The patch is held in two forms, made once from the 16 float points:
// - the power basis (the coefficient of u^i v^j), for jets at any (u, v) by
//   Horner's rule: Evaluate, EvaluateJets, and the curvature on them;
// - the forward differences of the net (the Bernstein form of each partial
//   derivative), for the normals of the surface's samples: Tangents, Partial.
// Both give derivatives of exactly zero across a row or column of points that
// coincide (each row of the power basis past the first sums to zero, and the
// differences of equal floats are zero), which the no-tangent-plane test
// below relies on. They round differently, and the normals an export writes
// have always come from the differences, so each keeps its use.
//
// Room for weights: a rational patch is the quotient of the polynomial patch
// of its homogeneous points (w x, w y, w z, w). EvaluateJet's loop runs over
// the coordinates of one coefficient table, so a fourth coordinate gives the
// homogeneous jet, and the quotient rule turns it into the Euclidean jet that
// TangentPlane and Curvatures take as they are.

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "base/simd_level.h"
#include "geometry/patch_grid.h"
#include "geometry/vector3.h"

class Mesh;

// A vector in double: x, y, z.
using Vec3d = std::array<double, 3>;

// The point and its partial derivatives at one (u, v).
struct PatchJet {
  Vec3d point;
  Vec3d du, dv;         // dP/du, dP/dv
  Vec3d duu, duv, dvv;  // the second partial derivatives
};

// The first (E, F, G) and second (L, M, N) fundamental forms at one (u, v),
// with the curvatures they give:
//   K = (LN - M^2) / (EG - F^2),  H = (EN - 2FM + GL) / (2 (EG - F^2)).
// EG - F^2 is formed as |dP/du x dP/dv|^2, which is the same quantity without
// the cancellation of the difference.
//
// `regular` is false where the patch has no tangent plane: EG - F^2 is at
// most BezierPatch::VanishedArea2 (below which the cross product is the
// rounding of float control points that were meant to coincide), or a value
// is not finite. Then `normal`, L, M, N, K and H are 0 and must not be used;
// E, F, G are as found.
//
// K and H are 0 exactly where their size is within the rounding bound of
// CurvatureRounding (below): a plane, however tilted and however unevenly its
// points lie, has K = H = 0, and a cylinder K = 0. The principal curvatures
// follow from those: maxPrincipal >= minPrincipal, in 1 / model units, with
// the normal's sign as H has it (K = k1 k2, H = (k1 + k2) / 2).
struct SurfaceCurvature {
  bool regular = false;
  Vec3d normal{};  // unit, dP/du x dP/dv
  double E = 0, F = 0, G = 0;
  double L = 0, M = 0, N = 0;
  double gaussian = 0;  // K, in 1 / (model units)^2
  double mean = 0;      // H, in 1 / model units
  double maxPrincipal = 0;  // k1 = H + sqrt(H^2 - K)
  double minPrincipal = 0;  // k2 = H - sqrt(H^2 - K)
};

// How far the derivatives a jet gives may lie from those of the patch the
// user meant, in model units: `first` for dP/du and dP/dv, `second` for each
// second derivative (made by BezierPatch from its net, the same for every
// (u, v) in [0, 1]^2). Two causes, added:
// - The net is float. Each coordinate the user typed, dragged or rotated
//   into place lies within half an ulp of the value meant, 2^-24 |x| at
//   most; call the length of that vector d (each coordinate's largest half
//   ulp over the net). The derivatives are weighted sums of differences of
//   the points whose weights sum to 1: dP/du = 3 sum B2 (P[r+1] - P[r]) moves
//   by at most 3 * 2 d, duu = 6 sum B1 B3 (second differences) by 6 * 4 d,
//   duv = 9 sum B2 B2 (mixed differences) by 9 * 4 d. So first = 6 d and
//   second = 36 d.
// - The double evaluation: Horner's rule over the power basis rounds each of
//   its dozen steps, by at most 16 eps of the sum of |coefficient| times the
//   largest derivative factor (9) for u, v in [0, 1], the point's own
//   coefficient left out.
// A tilted plane of floats is then flat within `second`, and the rounding of
// a plane of exact floats (about 1e-17 for a patch of size 1) far below it.
struct CurvatureRounding {
  double first = 0.0;
  double second = 0.0;
};

// The Bernstein values of the cubic and the quadratic at each of a row's
// parameters v_j, one array per entry so that a loop over the row
// vectorises: cubic[c][j] and quadratic[c][j].
struct BernsteinColumns {
  std::vector<float> v;
  std::vector<double> cubic[4];
  std::vector<double> quadratic[3];
};
BernsteinColumns MakeBernsteinColumns(const std::vector<float>& vs);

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

  // The curvatures of a jet, with `vanished2` the bound of VanishedArea2 and
  // `rounding` that of Rounding.
  static SurfaceCurvature CurvatureOf(const PatchJet& jet, double vanished2, const CurvatureRounding& rounding);

  // EG - F^2 (the squared length of dP/du x dP/dv) at or below this counts
  // as no tangent plane: the square of (the diagonal of the net's bounding
  // box)^2 / 65536. Control points meant to coincide (a collapsed edge built
  // by key presses) may still lie an ulp or two apart, and the derivatives
  // are three times such differences; below this bound the direction is that
  // rounding, not the surface's. A net with a coordinate that is not finite
  // gets NaN, which no area passes.
  double VanishedArea2() const { return vanished2_; }

  // The uncertainty of this net's derivatives (see CurvatureRounding).
  const CurvatureRounding& Rounding() const { return rounding_; }

  // The coefficient of u^i v^j of coordinate k at [i][j][k].
  using Coefficients = double[4][4][3];
  const Coefficients& PowerCoefficients() const { return coefficient_; }

  // d^(p+q) P / du^p dv^q at (u, v), p and q from 0 to 3, from the
  // differences: the higher derivatives a vanished normal's limit needs.
  Vec3d Partial(int p, int q, double u, double v) const;

  // dP/du and dP/dv at (u, columns.v[j]) for j < n, from the differences:
  // the derivatives of the surface's samples, a grid row at a time.
  void Tangents(double u, const BernsteinColumns& columns, std::size_t n, Vec3d* du, Vec3d* dv) const;

 private:
  Coefficients coefficient_;
  // diff_[p][q][r][c]: the control points differenced p times along u (rows)
  // and q times along v (columns); entries r < 4-p, c < 4-q are used.
  Vec3d diff_[4][4][4][4];
  double vanished2_ = 0.0;
  CurvatureRounding rounding_;
};

// ---------------------------------------------------------------------------
// The kernels every evaluation runs, inline so that a batch loop compiled for
// any vector unit runs the same operations in the same order as one (u, v)
// does (floating-point contraction is off throughout): the same bits.

// One coordinate of the jet at (u, v), from that coordinate's power
// coefficients k_i[j] of u^i v^j; the second derivatives only when asked for.
template <bool kSecond>
VESKEL_INLINE void EvaluateJetCoordinate(const double* k0, const double* k1, const double* k2, const double* k3,
                                         double u, double v, double& p, double& du, double& dv, double& duu,
                                         double& duv, double& dvv) {
  // The polynomials in v whose coefficients are the rows' values at u, and
  // their first and second derivatives in u: Horner's rule in u, then in v.
  double c[4], cu[4], cuu[4];
  for (int j = 0; j < 4; ++j) {
    c[j] = ((k3[j] * u + k2[j]) * u + k1[j]) * u + k0[j];
    cu[j] = (3.0 * k3[j] * u + 2.0 * k2[j]) * u + k1[j];
    if constexpr (kSecond) cuu[j] = 6.0 * k3[j] * u + 2.0 * k2[j];
  }
  p = ((c[3] * v + c[2]) * v + c[1]) * v + c[0];
  du = ((cu[3] * v + cu[2]) * v + cu[1]) * v + cu[0];
  dv = (3.0 * c[3] * v + 2.0 * c[2]) * v + c[1];
  if constexpr (kSecond) {
    duu = ((cuu[3] * v + cuu[2]) * v + cuu[1]) * v + cuu[0];
    duv = (3.0 * cu[3] * v + 2.0 * cu[2]) * v + cu[1];
    dvv = 6.0 * c[3] * v + 2.0 * c[2];
  }
}

// The jets of a batch of (u, v), coordinate by coordinate.
template <std::size_t kBatch>
struct JetBatch {
  double p[3][kBatch], du[3][kBatch], dv[3][kBatch];
  double duu[3][kBatch], duv[3][kBatch], dvv[3][kBatch];
};

// EvaluateJetCoordinate for every (u[i], v[i]), i < n <= kBatch.
template <bool kSecond, std::size_t kBatch>
VESKEL_INLINE void EvaluateJets(const BezierPatch::Coefficients& c, const double* __restrict u,
                                const double* __restrict v, std::size_t n, JetBatch<kBatch>& __restrict out) {
  for (std::size_t a = 0; a < 3; ++a) {
    double k0[4], k1[4], k2[4], k3[4];
    for (std::size_t j = 0; j < 4; ++j) {
      k0[j] = c[0][j][a];
      k1[j] = c[1][j][a];
      k2[j] = c[2][j][a];
      k3[j] = c[3][j][a];
    }
    for (std::size_t i = 0; i < n; ++i) {
      double unused = 0.0;
      EvaluateJetCoordinate<kSecond>(k0, k1, k2, k3, u[i], v[i], out.p[a][i], out.du[a][i], out.dv[a][i],
                                     kSecond ? out.duu[a][i] : unused, kSecond ? out.duv[a][i] : unused,
                                     kSecond ? out.dvv[a][i] : unused);
    }
  }
}

// a . b, in this order of terms everywhere.
VESKEL_INLINE double Dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The tangent plane of dP/du and dP/dv: `area2` = |dP/du x dP/dv|^2 (which is
// EG - F^2) and n the cross product divided by its length (meaningful only
// where IsRegular(area2, ...)).
VESKEL_INLINE void TangentPlane(const double* du, const double* dv, double& area2, double* n) {
  const double w[3] = {du[1] * dv[2] - du[2] * dv[1], du[2] * dv[0] - du[0] * dv[2], du[0] * dv[1] - du[1] * dv[0]};
  area2 = Dot3(w, w);
  const double length = std::sqrt(area2);
  n[0] = w[0] / length;
  n[1] = w[1] / length;
  n[2] = w[2] / length;
}

// Whether a tangent plane of squared area `area2` exists (see VanishedArea2).
VESKEL_INLINE bool IsRegular(double area2, double vanished2) { return area2 > vanished2 && area2 <= DBL_MAX; }

// The Gaussian curvature K and the mean curvature H of the jet's derivatives
// with the unit normal n and area2 = EG - F^2 of TangentPlane, each 0 where
// it is within rounding of 0 (CurvatureRounding), and the principal
// curvatures k1 >= k2 that they give.
//
// The bound, per (u, v): with e1, e2 the rounding's first and second and
// |w| = sqrt(area2), the normal turns by at most
//   dn = (e1 (|du| + |dv|) + 4 eps |du| |dv|) / |w|
// (the cross product's error over its length), so L = duu . n is off by at
// most dL = e2 + |duu| dn + 4 eps |duu|, and M, N likewise with |duv|, |dvv|.
// E, F, G are off by dE = (2 |du| + e1) e1, dF = (|du| + |dv| + e1) e1,
// dG = (2 |dv| + e1) e1. To first order in those (their products added to be
// safe), and with the rounding of the products themselves:
//   dK = (|L| dN + |N| dL + 2 |M| dM + dL dN + dM^2 + 4 eps (|L N| + M^2)) / area2
//   dH = (E dN + 2 |F| dM + G dL + dE |N| + 2 dF |M| + dG |L|
//         + 6 eps (E |N| + 2 |F M| + G |L|)) / (2 area2)
// |K| <= dK counts as K = 0, |H| <= dH as H = 0. (area2's own error scales K
// and H by a factor near 1, which moves no value across zero.)
//
// k1, k2 = H +- sqrt(H^2 - K): the root is 0 where rounding makes H^2 - K
// negative (an umbilic), and the one of the two that would cancel (H - root
// for H >= 0) is K over the other, so a zero K gives a zero principal
// curvature exactly and a small one keeps its digits.
VESKEL_INLINE void Curvatures(const double* du, const double* dv, const double* duu, const double* duv,
                              const double* dvv, const double* n, double area2, const CurvatureRounding& rounding,
                              double& K, double& H, double& k1, double& k2) {
  const double E = Dot3(du, du), F = Dot3(du, dv), G = Dot3(dv, dv);
  const double L = Dot3(duu, n), M = Dot3(duv, n), N = Dot3(dvv, n);
  K = (L * N - M * M) / area2;
  H = (E * N - 2.0 * F * M + G * L) / (2.0 * area2);

  constexpr double eps = DBL_EPSILON;
  const double e1 = rounding.first, e2 = rounding.second;
  const double su = std::sqrt(E), sv = std::sqrt(G);
  const double dn = (e1 * (su + sv) + 4.0 * eps * su * sv) / std::sqrt(area2);
  const double dL = e2 + std::sqrt(Dot3(duu, duu)) * (dn + 4.0 * eps);
  const double dM = e2 + std::sqrt(Dot3(duv, duv)) * (dn + 4.0 * eps);
  const double dN = e2 + std::sqrt(Dot3(dvv, dvv)) * (dn + 4.0 * eps);
  const double dE = (2.0 * su + e1) * e1, dF = (su + sv + e1) * e1, dG = (2.0 * sv + e1) * e1;
  const double aL = std::fabs(L), aM = std::fabs(M), aN = std::fabs(N), aF = std::fabs(F);
  const double dK = (aL * dN + aN * dL + 2.0 * aM * dM + dL * dN + dM * dM + 4.0 * eps * (aL * aN + aM * aM)) / area2;
  const double dH = (E * dN + 2.0 * aF * dM + G * dL + dE * aN + 2.0 * dF * aM + dG * aL +
                     6.0 * eps * (E * aN + 2.0 * aF * aM + G * aL)) /
                    (2.0 * area2);
  if (std::fabs(K) <= dK) K = 0.0;
  if (std::fabs(H) <= dH) H = 0.0;

  const double discriminant = H * H - K;
  const double root = discriminant > 0.0 ? std::sqrt(discriminant) : 0.0;
  if (H >= 0.0) {
    k1 = H + root;
    k2 = k1 != 0.0 ? K / k1 : 0.0;
  } else {
    k2 = H - root;
    k1 = K / k2;
  }
}

// The smallest radius of curvature of principal curvatures k1, k2:
// 1 / max(|k1|, |k2|), infinite where both are 0 (flat).
VESKEL_INLINE double SmallestRadius(double k1, double k2) {
  const double largest = std::fmax(std::fabs(k1), std::fabs(k2));
  return largest > 0.0 ? 1.0 / largest : HUGE_VAL;
}
