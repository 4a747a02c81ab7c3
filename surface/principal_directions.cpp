#include "surface/principal_directions.h"

#include <cmath>
#include <cstddef>

namespace {

// The solution (a, b) of the two equations at principal curvature k, taken
// from the equation with the larger coefficients; `size2` their squared size.
struct ParameterDirection {
  double a = 0.0, b = 0.0;
  double size2 = 0.0;
};

ParameterDirection Solve(const SurfaceCurvature& c, double k) {
  const double p = c.L - k * c.E, q = c.M - k * c.F, r = c.N - k * c.G;
  // (p, q) . (a, b) = 0 gives (a, b) = (-q, p); (q, r) . (a, b) = 0 gives (r, -q).
  const double first = p * p + q * q, second = q * q + r * r;
  if (first >= second) return {-q, p, first};
  return {r, -q, second};
}

// a dP/du + b dP/dv, unit; false when it has no length.
bool OnSurface(const PatchJet& jet, const ParameterDirection& d, Vec3d& out) {
  Vec3d t{};
  for (std::size_t i = 0; i < 3; ++i) t[i] = d.a * jet.du[i] + d.b * jet.dv[i];
  const double length = std::sqrt(Dot3(t.data(), t.data()));
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  for (std::size_t i = 0; i < 3; ++i) out[i] = t[i] / length;
  return true;
}

Vec3d Cross(const Vec3d& a, const Vec3d& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

bool IsUmbilic(const SurfaceCurvature& k) {
  const double largest = std::fmax(std::fabs(k.maxPrincipal), std::fabs(k.minPrincipal));
  return k.maxPrincipal - k.minPrincipal <= kUmbilicGap * largest;
}

PrincipalFrame PrincipalDirections(const PatchJet& jet, const SurfaceCurvature& k) {
  PrincipalFrame frame;
  if (!k.regular) return frame;
  if (IsUmbilic(k)) {
    frame.umbilic = true;
    return frame;
  }
  // Each curvature's equations are singular at it; the one whose remaining
  // equation is the larger gives the better solution, and the other
  // direction is square to it in the tangent plane.
  const ParameterDirection d1 = Solve(k, k.maxPrincipal);
  const ParameterDirection d2 = Solve(k, k.minPrincipal);
  Vec3d t1{}, t2{};
  if (d1.size2 >= d2.size2) {
    if (!OnSurface(jet, d1, t1)) return frame;
    t2 = Cross(k.normal, t1);
  } else {
    if (!OnSurface(jet, d2, t2)) return frame;
    t1 = Cross(t2, k.normal);
  }
  frame.defined = true;
  frame.max = t1;
  frame.min = t2;
  return frame;
}
