/*
 * Works out where points of the control net go when they are moved together, and writes the new
 * coordinates. For a key, StepSelection takes the selection in net order, asks MoveDirection for
 * each point's direction, lets MirroredShifts add the symmetric partners, and hands the result to
 * ApplyShifts. The directions of the whole selection are gathered before a coordinate is written,
 * because the view and surface frames are derived from the same net.
 */
#include "model/point_moves.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "geometry/patch_grid.h"
#include "geometry/vertex_list.h"
#include "model/editor_state.h"
#include "surface/bezier_patch.h"
#include "viewing/view_transform.h"

namespace {

double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// `v` made unit, when its squared length is above `tiny2` and finite.
bool MakeUnit(const Vec3& v, double tiny2, Vec3& unit) {
  const double length2 = Dot(v, v);
  // The negated comparison refuses a NaN length too. On refusal `unit` is left untouched, so
  // callers can chain fallbacks into the same variable.
  if (!(length2 > tiny2) || !std::isfinite(length2)) return false;
  const double length = std::sqrt(length2);
  unit = {v[0] / length, v[1] / length, v[2] / length};
  return true;
}

Vec3 Of(const Vector3& p) { return {p.x, p.y, p.z}; }

// The reflection of `d` in the plane perpendicular to `normal` (not unit);
// `d` itself when there is no such plane.
Vec3 Mirror(const Vec3& d, const Vec3& normal) {
  const double n2 = Dot(normal, normal);
  if (!(n2 > 0.0) || !std::isfinite(n2)) return d;
  // With d = (1, 2, 0) and normal = (2, 0, 0), n2 is 4 and k is 1, giving (-1, 2, 0): the part
  // along the normal flips and the rest stays.
  const double k = 2.0 * Dot(d, normal) / n2;
  return {d[0] - k * normal[0], d[1] - k * normal[1], d[2] - k * normal[2]};
}

}  // namespace

// Opposite differences can cancel in these sums, and a net with too few points leaves both at
// zero, so callers must be ready for a direction of no length.
void NetDirections(const VertexList& net, Vec3& averageU, Vec3& averageV) {
  averageU = {0, 0, 0};
  averageV = {0, 0, 0};
  if (net.GetCount() < kNetPoints) return;
  for (std::int32_t k = 0; k < kNetSide; ++k) {
    const Vec3 du = Of(net.GetPoint(3 * kNetSide + k)), u0 = Of(net.GetPoint(k));
    const Vec3 dv = Of(net.GetPoint(kNetSide * k + 3)), v0 = Of(net.GetPoint(kNetSide * k));
    for (std::size_t a = 0; a < 3; ++a) {
      averageU[a] += du[a] - u0[a];
      averageV[a] += dv[a] - v0[a];
    }
  }
}

SurfaceFrame SurfaceFrameAt(const BezierPatch& patch, std::int32_t index, const Vec3& averageU,
                            const Vec3& averageV) {
  // The integer division and remainder come first: index 7 is row 1, column 3, and is evaluated at
  // (1/3, 1).
  return SurfaceFrameAtParameters(patch, (index / kNetSide) / 3.0, (index % kNetSide) / 3.0, averageU, averageV);
}

SurfaceFrame SurfaceFrameAtParameters(const BezierPatch& patch, double u, double v, const Vec3& averageU,
                                      const Vec3& averageV) {
  const PatchJet jet = patch.Evaluate(u, v);
  // A tangent as short as the rounding of points meant to coincide is none:
  // the same bound, as a squared length, that the tangent plane's test uses
  // for a squared area.
  const double tiny2 = std::sqrt(patch.VanishedArea2());
  SurfaceFrame f;
  Vec3 twist;
  const bool hasTwist = MakeUnit(jet.duv, tiny2, twist);
  if (!MakeUnit(jet.du, tiny2, f.u)) {
    if (hasTwist) {
      f.u = twist;
    } else if (!MakeUnit(averageU, 0.0, f.u)) {
      f.u = {1, 0, 0};
    }
  }
  if (!MakeUnit(jet.dv, tiny2, f.v)) {
    if (hasTwist) {
      f.v = twist;
    } else if (!MakeUnit(averageV, 0.0, f.v)) {
      f.v = {0, 0, 1};
    }
  }
  const SurfaceCurvature c = BezierPatch::CurvatureOf(jet, patch.VanishedArea2(), patch.Rounding());
  // The fallbacks are tried left to right until one succeeds; their bound of 0 refuses only a
  // product that is exactly zero or not finite.
  if (c.regular) {
    f.normal = c.normal;
  } else if (!MakeUnit(Cross(f.u, f.v), 0.0, f.normal) &&
             !MakeUnit(Cross(averageU, averageV), 0.0, f.normal)) {
    f.normal = {0, 1, 0};
  }
  return f;
}

Vec3 MoveDirection(const EditorState& s, MoveFrame frame, std::int32_t index, int slot) {
  // `slot` is not checked and must be 0, 1 or 2. This world axis is also the answer when there is
  // no net or no patch can be built from it.
  Vec3 axis{0, 0, 0};
  axis[static_cast<std::size_t>(slot)] = 1.0;
  if (frame == MoveFrame::kWorld || s.controlMesh == nullptr) return axis;
  const Mesh& net = *s.controlMesh;
  if (frame == MoveFrame::kView) {
    // The camera's stages are reflections: the inverse of its matrix is its
    // transpose, whose columns are the camera's axes in the model.
    const ViewTransform view(net.Centroid(), s.viewParams);
    const double sign = slot == 2 ? -1.0 : 1.0;  // the depth grows away from the viewer
    Vec3 d;
    for (int k = 0; k < 3; ++k) {
      Vec3 e{0, 0, 0};
      e[static_cast<std::size_t>(k)] = 1.0;
      // Component `slot` of model axis k, as the camera sees it, is entry k of the wanted camera
      // axis, so the loop reads one row of the matrix.
      d[static_cast<std::size_t>(k)] = sign * view.EyeDirection(e)[static_cast<std::size_t>(slot)];
    }
    return d;
  }
  const std::optional<BezierPatch> patch = BezierPatch::FromNet(net);
  if (!patch) return axis;
  Vec3 averageU, averageV;
  NetDirections(net.GetVertices(), averageU, averageV);
  const SurfaceFrame f = SurfaceFrameAt(*patch, index, averageU, averageV);
  return slot == 0 ? f.u : slot == 1 ? f.v : f.normal;
}

std::vector<PointShift> MirroredShifts(const VertexList& net, Symmetry symmetry, std::int32_t primary,
                                       const std::vector<PointShift>& moves) {
  const auto inNet = [&net](std::int32_t k) { return k >= 0 && k < net.GetCount(); };
  std::vector<PointShift> result;
  if (symmetry == Symmetry::kNone || net.GetCount() < kNetPoints) {
    for (const PointShift& m : moves) {
      if (inNet(m.index)) result.push_back(m);
    }
  } else {
    Vec3 averageU, averageV;
    NetDirections(net, averageU, averageV);
    const bool acrossU = symmetry == Symmetry::kAcrossU || symmetry == Symmetry::kBoth;
    const bool acrossV = symmetry == Symmetry::kAcrossV || symmetry == Symmetry::kBoth;
    std::vector<bool> done(kNetPoints, false);
    // Drivers in order: the primary first, then the net's order.
    std::vector<PointShift> drivers = moves;
    std::stable_sort(drivers.begin(), drivers.end(), [primary](const PointShift& a, const PointShift& b) {
      if ((a.index == primary) != (b.index == primary)) return a.index == primary;
      return a.index < b.index;
    });
    for (const PointShift& m : drivers) {
      // With symmetry across u and points 13 (primary) and 1 selected, 13 drives first and gives 1
      // its mirrored move; point 1's own move is then skipped here, so it does not move twice.
      if (!inNet(m.index) || m.index >= kNetPoints || done[static_cast<std::size_t>(m.index)]) continue;
      const std::int32_t r = m.index / kNetSide, c = m.index % kNetSide;
      // Pass (0, 0) is the driver itself, its displacement unchanged. With both symmetries point 1
      // (row 0, column 1) yields 1, 2, 13 and 14 in turn.
      for (int mu = 0; mu < (acrossU ? 2 : 1); ++mu) {
        for (int mv = 0; mv < (acrossV ? 2 : 1); ++mv) {
          const std::int32_t k = (mu ? 3 - r : r) * kNetSide + (mv ? 3 - c : c);
          if (done[static_cast<std::size_t>(k)]) continue;
          Vec3 by = m.by;
          // The mirrors are applied u before v; the order can matter when the two average
          // directions are not perpendicular.
          if (mu) by = Mirror(by, averageU);
          if (mv) by = Mirror(by, averageV);
          done[static_cast<std::size_t>(k)] = true;
          result.push_back({k, by});
        }
      }
    }
  }
  std::sort(result.begin(), result.end(), [](const PointShift& a, const PointShift& b) { return a.index < b.index; });
  return result;
}

// With `from` the result replaces what the net holds, so repeating a call does not add up; without
// it each call moves the points further. The range test looks at `net` alone, so `from` must hold
// every index that is shifted.
void ApplyShifts(VertexList& net, const std::vector<PointShift>& shifts, const VertexList* from) {
  for (const PointShift& m : shifts) {
    if (m.index < 0 || m.index >= net.GetCount()) continue;
    Vector3 p = (from != nullptr ? *from : net).GetPoint(m.index);
    float* c[3] = {&p.x, &p.y, &p.z};
    for (std::size_t a = 0; a < 3; ++a) {
      // Skipping a zero keeps the stored bits: adding it could turn -0 into +0.
      if (m.by[a] != 0.0) *c[a] = static_cast<float>(static_cast<double>(*c[a]) + m.by[a]);
    }
    net.SetPoint(m.index, p);
  }
}

std::vector<std::int32_t> StepSelection(EditorState& s, int slot, double amount) {
  if (s.controlMesh == nullptr) return {};
  const std::vector<std::int32_t> selected = SelectedInNetOrder(s);
  std::vector<PointShift> moves;
  for (const std::int32_t k : selected) {
    if (k < 0 || k >= s.controlMesh->GetVertices().GetCount()) continue;
    const Vec3 d = MoveDirection(s, s.editing.frame, k, slot);
    // The direction has unit length, so `amount` is the distance moved; a negative one goes the
    // opposite way.
    moves.push_back({k, {amount * d[0], amount * d[1], amount * d[2]}});
  }
  VertexList& net = s.controlMesh->GetVertices();
  const std::vector<PointShift> shifts = MirroredShifts(net, s.editing.symmetry, s.selectedIndex, moves);
  ApplyShifts(net, shifts);
  // Partners added by the symmetry are reported too: one selected point can give four entries.
  std::vector<std::int32_t> moved;
  for (const PointShift& m : shifts) moved.push_back(m.index);
  return moved;
}

std::string PointsName(const std::vector<std::int32_t>& points) {
  if (points.size() == 1) return "Point " + std::to_string(points.front());
  return std::to_string(points.size()) + " Points";
}
