#include "model/point_transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>

#include "geometry/mesh.h"
#include "geometry/patch_grid.h"
#include "model/editor_state.h"
#include "model/point_selection.h"
#include "model/surface_limits.h"
#include "surface/bezier_patch.h"

namespace {

Vec3 Of(const Vector3& p) { return {p.x, p.y, p.z}; }

// sin and cos of `degrees`, exact at the whole quarter turns.
void SinCosDegrees(double degrees, double& sine, double& cosine) {
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0.0) turn += 360.0;
  if (turn == 0.0) {
    sine = 0.0, cosine = 1.0;
  } else if (turn == 90.0) {
    sine = 1.0, cosine = 0.0;
  } else if (turn == 180.0) {
    sine = 0.0, cosine = -1.0;
  } else if (turn == 270.0) {
    sine = -1.0, cosine = 0.0;
  } else {
    const double radians = turn * (std::numbers::pi / 180.0);
    sine = std::sin(radians), cosine = std::cos(radians);
  }
}

// `d` turned by the angle of (sine, cosine) about the unit `axis` through
// the origin (Rodrigues' formula); about a model axis only the other two
// coordinates are formed, so the one along it stays exactly as it is.
Vec3 Turned(const Vec3& d, RotationAxis which, const Vec3& axis, double sine, double cosine) {
  if (which != RotationAxis::kNormal) {
    // (i, j, axis) is a right-handed order: X turns Y toward Z, Y turns Z
    // toward X, Z turns X toward Y.
    const std::size_t k = static_cast<std::size_t>(which), i = (k + 1) % 3, j = (k + 2) % 3;
    Vec3 r = d;
    r[i] = cosine * d[i] - sine * d[j];
    r[j] = sine * d[i] + cosine * d[j];
    return r;
  }
  const double along = axis[0] * d[0] + axis[1] * d[1] + axis[2] * d[2];
  const Vec3 cross{axis[1] * d[2] - axis[2] * d[1], axis[2] * d[0] - axis[0] * d[2],
                   axis[0] * d[1] - axis[1] * d[0]};
  Vec3 r;
  for (std::size_t a = 0; a < 3; ++a) r[a] = cosine * d[a] + sine * cross[a] + (1.0 - cosine) * along * axis[a];
  return r;
}

struct Placed {
  std::int32_t index;
  Vector3 at;
};

// A float coordinate for the double `value` that came from `was`: `was`
// itself, to the bit, when the value is what it was.
float Rounded(double value, float was) {
  return value == static_cast<double>(was) ? was : static_cast<float>(value);
}

bool WithinLimits(const Vector3& p) {
  for (const float c : {p.x, p.y, p.z}) {
    if (!(std::fabs(c) <= kLargestCoordinate)) return false;
  }
  return true;
}

// Where the transform puts each point it moves, or nothing (with the
// refusal's text) when one of them would leave the coordinates' range.
std::optional<std::vector<Placed>> Places(const EditorState& s, const PointTransform& t, std::string& refusal) {
  std::vector<Placed> placed;
  if (s.controlMesh == nullptr || !s.pointSelected) return placed;
  const VertexList& net = s.controlMesh->GetVertices();
  std::vector<std::int32_t> points;
  for (const std::int32_t k : SelectedInNetOrder(s)) {
    if (k >= 0 && k < net.GetCount()) points.push_back(k);
  }
  if (points.empty()) return placed;

  const Vec3 centroid = SelectionCentroid(s, points);
  const Vec3 pivot = t.aboutTypedPoint ? t.pivot : centroid;
  Vec3 centre;  // the rotation's: the centroid as the scale left it
  for (std::size_t a = 0; a < 3; ++a) {
    centre[a] = t.scale[a] == 1.0 ? centroid[a] : pivot[a] + t.scale[a] * (centroid[a] - pivot[a]);
  }
  double sine = 0.0, cosine = 1.0;
  SinCosDegrees(t.degrees, sine, cosine);
  const bool rotates = Rotates(t);
  const Vec3 axis = rotates && t.axis == RotationAxis::kNormal ? SelectionNormal(s, points) : Vec3{0, 1, 0};

  std::map<std::int32_t, Vec3> targets;
  std::vector<PointShift> moves;
  for (const std::int32_t k : points) {
    const Vec3 p = Of(net.GetPoint(k));
    Vec3 q;
    for (std::size_t a = 0; a < 3; ++a) q[a] = t.scale[a] == 1.0 ? p[a] : pivot[a] + t.scale[a] * (p[a] - pivot[a]);
    if (rotates) {
      const Vec3 turned = Turned({q[0] - centre[0], q[1] - centre[1], q[2] - centre[2]}, t.axis, axis, sine, cosine);
      for (std::size_t a = 0; a < 3; ++a) {
        if (turned[a] != q[a] - centre[a]) q[a] = centre[a] + turned[a];
      }
    }
    for (std::size_t a = 0; a < 3; ++a) q[a] += t.move[a];
    targets[k] = q;
    moves.push_back({k, {q[0] - p[0], q[1] - p[1], q[2] - p[2]}});
  }

  // The partners, by the mirror images of the displacements; each selected
  // point that drives its own move lands on its place rounded once.
  const std::vector<PointShift> shifts = MirroredShifts(net, s.editing.symmetry, s.selectedIndex, moves);
  for (const PointShift& m : shifts) {
    const Vector3 was = net.GetPoint(m.index);
    Vector3 at = was;
    const auto own = targets.find(m.index);
    const auto ownMove = std::find_if(moves.begin(), moves.end(), [&](const PointShift& o) { return o.index == m.index; });
    if (own != targets.end() && ownMove != moves.end() && ownMove->by == m.by) {
      at = Vector3(Rounded(own->second[0], was.x), Rounded(own->second[1], was.y), Rounded(own->second[2], was.z));
    } else {
      float* c[3] = {&at.x, &at.y, &at.z};
      for (std::size_t a = 0; a < 3; ++a) {
        if (m.by[a] != 0.0) *c[a] = static_cast<float>(static_cast<double>(*c[a]) + m.by[a]);
      }
    }
    if (!WithinLimits(at)) {
      const std::string limit = std::to_string(static_cast<long long>(kLargestCoordinate));
      refusal = "The transform would put point " + std::to_string(m.index) + " outside -" + limit + " to " +
                limit + ".\nNothing was changed: please choose smaller values.";
      return std::nullopt;
    }
    placed.push_back({m.index, at});
  }
  return placed;
}

}  // namespace

bool Moves(const PointTransform& t) { return t.move != Vec3{0, 0, 0}; }
bool Scales(const PointTransform& t) { return t.scale != Vec3{1, 1, 1}; }
bool Rotates(const PointTransform& t) { return std::fmod(t.degrees, 360.0) != 0.0; }

Vec3 SelectionCentroid(const EditorState& s, const std::vector<std::int32_t>& points) {
  Vec3 sum{0, 0, 0};
  if (s.controlMesh == nullptr || points.empty()) return sum;
  const VertexList& net = s.controlMesh->GetVertices();
  std::size_t n = 0;
  for (const std::int32_t k : points) {
    if (k < 0 || k >= net.GetCount()) continue;
    const Vec3 p = Of(net.GetPoint(k));
    for (std::size_t a = 0; a < 3; ++a) sum[a] += p[a];
    ++n;
  }
  if (n == 0) return sum;
  const double count = static_cast<double>(n);
  return {sum[0] / count, sum[1] / count, sum[2] / count};
}

Vec3 SelectionNormal(const EditorState& s, const std::vector<std::int32_t>& points) {
  if (s.controlMesh == nullptr || points.empty()) return {0, 1, 0};
  const std::optional<BezierPatch> patch = BezierPatch::FromNet(*s.controlMesh);
  if (!patch) return {0, 1, 0};
  double u = 0.0, v = 0.0;
  for (const std::int32_t k : points) {
    u += (k / kNetSide) / 3.0;
    v += (k % kNetSide) / 3.0;
  }
  const double count = static_cast<double>(points.size());
  Vec3 averageU, averageV;
  NetDirections(s.controlMesh->GetVertices(), averageU, averageV);
  return SurfaceFrameAtParameters(*patch, u / count, v / count, averageU, averageV).normal;
}

TransformOutcome TransformSelection(EditorState& s, const PointTransform& t) {
  TransformOutcome outcome;
  const std::optional<std::vector<Placed>> placed = Places(s, t, outcome.refusal);
  if (!placed) return outcome;
  VertexList& net = s.controlMesh->GetVertices();
  for (const Placed& p : *placed) {
    const Vector3 was = net.GetPoint(p.index);
    if (std::memcmp(&was, &p.at, sizeof was) != 0) outcome.changed = true;
    net.SetPoint(p.index, p.at);
    outcome.moved.push_back(p.index);
  }
  return outcome;
}

std::string TransformRefusal(const EditorState& s, const PointTransform& t) {
  std::string refusal;
  Places(s, t, refusal);
  return refusal;
}

std::string TransformStepName(const PointTransform& t, const std::vector<std::int32_t>& moved) {
  const int parts = int{Moves(t)} + int{Scales(t)} + int{Rotates(t)};
  if (parts > 1) return "Transform Points";
  const char* verb = Scales(t) ? "Scale " : Rotates(t) ? "Rotate " : "Move ";
  return verb + PointsName(moved);
}
