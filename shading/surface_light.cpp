#include "shading/surface_light.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "viewing/view_transform.h"

namespace {

constexpr int kLattice = 65;
// The search around the lattice's least stops once its step is this small:
// far below what the readout's two decimals show.
constexpr double kFinestStep = 1e-7;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// sin of the draft at (u, v), or nothing without a tangent plane.
std::optional<double> DraftSine(const BezierPatch& patch, const Vec3d& pull, double u, double v) {
  const SurfaceCurvature k = patch.CurvatureAt(u, v);
  if (!k.regular) return std::nullopt;
  return Dot3(k.normal.data(), pull.data());
}

}  // namespace

std::optional<Vec3d> UnitDirection(double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
  return Vec3d{x / length, y / length, z / length};
}

double IsophoteBandsPerHalfTurn(const IsophoteSettings& s) {
  if (s.step && std::isfinite(*s.step)) return 180.0 / std::clamp(*s.step, kMinIsophoteStep, kMaxIsophoteStep);
  return std::clamp(s.bands, kMinIsophoteBands, kMaxIsophoteBands);
}

Vec3d TowardCamera(Vector3 view) {
  // The camera looks along +w; toward it is -w.
  const ViewTransform transform(Vector3(0.0f, 0.0f, 0.0f), view);
  const ViewTransform::Vec d = transform.WorldDirection({0.0, 0.0, -1.0});
  return UnitDirection(d[0], d[1], d[2]).value_or(Vec3d{0.0, 0.0, 1.0});
}

Vec3d TurnLight(const Vec3d& light, Vector3 view, double dx, double dy, double pixelsPerRadian) {
  const ViewTransform transform(Vector3(0.0f, 0.0f, 0.0f), view);
  ViewTransform::Vec e = transform.EyeDirection({light[0], light[1], light[2]});
  // About the screen's vertical axis for a move right, then about its
  // horizontal axis for a move down: the light follows the pointer.
  const double a = dx / pixelsPerRadian, b = dy / pixelsPerRadian;
  const double x1 = e[0] * std::cos(a) - e[2] * std::sin(a);
  const double z1 = e[0] * std::sin(a) + e[2] * std::cos(a);
  const double y2 = e[1] * std::cos(b) + z1 * std::sin(b);
  const double z2 = -e[1] * std::sin(b) + z1 * std::cos(b);
  e = transform.WorldDirection({x1, y2, z2});
  return UnitDirection(e[0], e[1], e[2]).value_or(light);
}

double DraftDegrees(const Vec3d& normal, const Vec3d& pull) {
  return Degrees(std::asin(std::clamp(Dot3(normal.data(), pull.data()), -1.0, 1.0)));
}

SmallestDraft FindSmallestDraft(const BezierPatch& patch, const Vec3d& pull) {
  SmallestDraft best;
  double least = 2.0;
  for (int i = 0; i < kLattice; ++i) {
    for (int j = 0; j < kLattice; ++j) {
      const double u = i / double(kLattice - 1), v = j / double(kLattice - 1);
      const std::optional<double> s = DraftSine(patch, pull, u, v);
      if (s && *s < least) {
        least = *s;
        best = {true, 0.0, u, v};
      }
    }
  }
  if (!best.regular) return best;
  // A pattern search inside the patch: step to the least of the eight
  // neighbours while one is less, else halve the step.
  int moves = 0;
  for (double step = 1.0 / (kLattice - 1); step > kFinestStep && moves < 100000; ++moves) {
    bool moved = false;
    for (int du = -1; du <= 1; ++du) {
      for (int dv = -1; dv <= 1; ++dv) {
        const double u = std::clamp(best.u + du * step, 0.0, 1.0), v = std::clamp(best.v + dv * step, 0.0, 1.0);
        const std::optional<double> s = DraftSine(patch, pull, u, v);
        if (s && *s < least) {
          least = *s;
          best.u = u;
          best.v = v;
          moved = true;
        }
      }
    }
    if (!moved) step /= 2.0;
  }
  best.degrees = Degrees(std::asin(std::clamp(least, -1.0, 1.0)));
  return best;
}
