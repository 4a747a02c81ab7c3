// Edit > Transform Points on the record: each part and their combination
// against the arithmetic worked out here in double and rounded once, the
// normal at the set's centre from the Bernstein form, the mirrored partners,
// and the refusal of places beyond the coordinates' range.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/mesh.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/point_selection.h"
#include "model/point_transform.h"
#include "model/surface_limits.h"

// The tables index coordinates and points by int, as the net's 4r + c reads.
#pragma GCC diagnostic ignored "-Wsign-conversion"

namespace {

using V = std::array<double, 3>;

V Of(const Vector3& p) { return {p.x, p.y, p.z}; }

// The start-up net with a bump and a slope, so that no part of it is flat
// and no frame lies along an axis.
void MakeNet(EditorState& s) {
  BuildStartupModel(s);
  VertexList& net = s.controlMesh->GetVertices();
  for (int k = 0; k < 16; ++k) {
    Vector3 p = net.GetPoint(k);
    p.y = (k == 5 || k == 6 || k == 9 || k == 10 ? 0.6f : 0.0f) + 0.1f * static_cast<float>(k % 4) +
          0.05f * static_cast<float>(k / 4);
    p.x += 0.01f * static_cast<float>(k);
    net.SetPoint(k, p);
  }
}

std::vector<std::uint32_t> Bits(const EditorState& s) {
  std::vector<std::uint32_t> bits;
  for (const Vector3& p : s.controlMesh->GetVertices().Points()) {
    for (float c : {p.x, p.y, p.z}) bits.push_back(std::bit_cast<std::uint32_t>(c));
  }
  return bits;
}

// The transform of point p of a set with centroid c, as the dialog
// describes it: scale about the pivot, turn about the axis through the
// centroid as the scale left it, move.
V Expected(const V& p, const V& c, const PointTransform& t, const V& axis) {
  const V pivot = t.aboutTypedPoint ? t.pivot : c;
  V q, centre;
  for (int a = 0; a < 3; ++a) {
    q[a] = pivot[a] + t.scale[a] * (p[a] - pivot[a]);
    centre[a] = pivot[a] + t.scale[a] * (c[a] - pivot[a]);
  }
  const double angle = t.degrees * std::numbers::pi / 180.0, cs = std::cos(angle), sn = std::sin(angle);
  const V d{q[0] - centre[0], q[1] - centre[1], q[2] - centre[2]};
  // The rotation's matrix, by the axis and angle (Rodrigues).
  double m[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[i][j] = (i == j ? cs : 0.0) + (1 - cs) * axis[i] * axis[j];
  }
  m[0][1] -= sn * axis[2], m[0][2] += sn * axis[1];
  m[1][0] += sn * axis[2], m[1][2] -= sn * axis[0];
  m[2][0] -= sn * axis[1], m[2][1] += sn * axis[0];
  V r;
  for (int i = 0; i < 3; ++i) r[i] = centre[i] + m[i][0] * d[0] + m[i][1] * d[1] + m[i][2] * d[2] + t.move[i];
  return r;
}

// dS/du x dS/dv of the net at (u, v), from the Bernstein form, made unit.
V NormalAt(const VertexList& net, double u, double v) {
  const auto b = [](double t) {
    const double s = 1 - t;
    return std::array<double, 4>{s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
  };
  const auto db = [](double t) {
    const double s = 1 - t;
    return std::array<double, 4>{-3 * s * s, 3 * s * s - 6 * t * s, 6 * t * s - 3 * t * t, 3 * t * t};
  };
  V du{}, dv{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const V p = Of(net.GetPoint(4 * r + c));
      for (int a = 0; a < 3; ++a) {
        du[a] += db(u)[r] * b(v)[c] * p[a];
        dv[a] += b(u)[r] * db(v)[c] * p[a];
      }
    }
  }
  const V n{du[1] * dv[2] - du[2] * dv[1], du[2] * dv[0] - du[0] * dv[2], du[0] * dv[1] - du[1] * dv[0]};
  const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  return {n[0] / l, n[1] / l, n[2] / l};
}

TEST(PointTransform, EachPartAndTheirSumAreTheDoubleArithmeticRoundedOnce) {
  struct Case {
    std::string name;
    PointTransform t;
    std::vector<std::int32_t> selected;
  };
  PointTransform move, uniform, perAxis, turnX, turnNormal, all;
  move.move = {0.1, -0.25, 1e-3};
  uniform.scale = {1.5, 1.5, 1.5};
  perAxis.scale = {2, 0.5, -1};
  perAxis.aboutTypedPoint = true;
  perAxis.pivot = {0.3, -0.2, 0.7};
  turnX.degrees = 30;
  turnNormal.degrees = -47.5;
  turnNormal.axis = RotationAxis::kNormal;
  all = perAxis;
  all.move = {0.2, 0, -0.1};
  all.degrees = 120;
  all.axis = RotationAxis::kY;
  const Case cases[] = {
      {"move", move, {4, 5, 6, 7}},
      {"uniform scale about the centroid", uniform, {0, 5, 10, 15}},
      {"scale per axis about a typed point", perAxis, {1, 2, 6}},
      {"turn about X", turnX, {4, 5, 6, 7}},
      {"turn about the normal", turnNormal, {5, 6, 9, 10, 11}},
      {"all three", all, {3, 7, 8, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorStateScope scope;
    EditorState& s = GetEditorState();
    MakeNet(s);
    SelectPoints(s, c.selected);
    const VertexList& net = s.controlMesh->GetVertices();
    std::vector<V> before;
    for (int k = 0; k < 16; ++k) before.push_back(Of(net.GetPoint(k)));
    V centroid{0, 0, 0};
    double u = 0, v = 0;
    for (const std::int32_t k : c.selected) {
      for (int a = 0; a < 3; ++a) centroid[a] += before[k][a] / static_cast<double>(c.selected.size());
      u += (k / 4) / 3.0 / static_cast<double>(c.selected.size());
      v += (k % 4) / 3.0 / static_cast<double>(c.selected.size());
    }
    V axis{0, 0, 0};
    if (c.t.axis == RotationAxis::kNormal) {
      axis = NormalAt(net, u, v);
    } else {
      axis[static_cast<int>(c.t.axis)] = 1;
    }

    const TransformOutcome done = TransformSelection(s, c.t);
    EXPECT_TRUE(done.refusal.empty());
    EXPECT_TRUE(done.changed);
    EXPECT_EQ(done.moved, SelectedInNetOrder(s));
    for (int k = 0; k < 16; ++k) {
      const Vector3 now = net.GetPoint(k);
      const bool selected = IsSelected(s, k);
      const V want = selected ? Expected(before[k], centroid, c.t, axis) : before[k];
      // The sum of a centroid's few floats and the axis from derivatives
      // may round differently in the last bits of a double; once rounded to
      // a float they agree, but for the rare value next to a float's halfway
      // point: a float's step is the bound.
      const V got = Of(now);
      for (int a = 0; a < 3; ++a) {
        const float f = static_cast<float>(want[a]);
        if (!selected || c.t.axis != RotationAxis::kNormal) {
          EXPECT_EQ(got[a], f) << "point " << k << " coordinate " << a;
        } else {
          EXPECT_NEAR(got[a], f, std::fabs(f) * 1.2e-7 + 1e-12) << "point " << k << " coordinate " << a;
        }
      }
    }
  }
}

TEST(PointTransform, AQuarterTurnAndAUnitScaleLeaveCoordinatesToTheBit) {
  EditorStateScope scope;
  EditorState& s = GetEditorState();
  MakeNet(s);
  s.controlMesh->GetVertices().SetPoint(0, -0.0f, 0.5f, 1e-30f);
  SelectPoints(s, {0, 15});
  const std::vector<std::uint32_t> start = Bits(s);
  // A turn about Z keeps every Z; a whole turn and a scale of 1 do nothing.
  PointTransform quarter;
  quarter.degrees = 90;
  quarter.axis = RotationAxis::kZ;
  const Vector3 p0 = s.controlMesh->GetVertices().GetPoint(0), p15 = s.controlMesh->GetVertices().GetPoint(15);
  TransformSelection(s, quarter);
  const V c{(double{p0.x} + p15.x) / 2, (double{p0.y} + p15.y) / 2, 0};
  const Vector3 q0 = s.controlMesh->GetVertices().GetPoint(0);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(q0.z), std::bit_cast<std::uint32_t>(1e-30f));
  EXPECT_EQ(q0.x, static_cast<float>(c[0] - (p0.y - c[1])));
  EXPECT_EQ(q0.y, static_cast<float>(c[1] + (p0.x - c[0])));

  BuildStartupModel(s);
  MakeNet(s);
  s.controlMesh->GetVertices().SetPoint(0, -0.0f, 0.5f, 1e-30f);
  SelectPoints(s, {0, 15});
  PointTransform nothing;
  nothing.degrees = 360;
  const TransformOutcome done = TransformSelection(s, nothing);
  EXPECT_FALSE(done.changed);
  EXPECT_EQ(Bits(s), start) << "-0 and 1e-30 kept";
}

TEST(PointTransform, SymmetryMirrorsEachDisplacementOnTheSymmetricNet) {
  // The start-up net is symmetric across u = 1/2 and v = 1/2: the partner of
  // a moved, scaled or turned point lands on the mirror image of its place.
  struct Case {
    std::string name;
    PointTransform t;
  };
  PointTransform move, scale, turn;
  move.move = {0.1, 0.2, -0.05};
  scale.scale = {1.5, 2, 0.5};
  turn.degrees = 40;
  turn.axis = RotationAxis::kY;
  for (const Case& c : {Case{"move", move}, Case{"scale", scale}, Case{"turn", turn}}) {
    SCOPED_TRACE(c.name);
    EditorStateScope scope;
    EditorState& s = GetEditorState();
    BuildStartupModel(s);
    s.editing.symmetry = Symmetry::kAcrossU;
    SelectPoints(s, {1, 5, 6});  // rows 0 and 1; their partners are in rows 3 and 2
    const TransformOutcome done = TransformSelection(s, c.t);
    EXPECT_EQ(done.moved, (std::vector<std::int32_t>{1, 5, 6, 9, 10, 13}));
    const VertexList& net = s.controlMesh->GetVertices();
    // Across u the mirror is the plane perpendicular to the rows' direction,
    // through the net's middle: on the start-up net, X = 1/2.
    V rowDirection = Of(net.GetPoint(12));
    for (int a = 0; a < 3; ++a) rowDirection[a] -= Of(net.GetPoint(0))[a];
    ASSERT_EQ(rowDirection[1], 0.0);
    const int axis = rowDirection[0] != 0.0 ? 0 : 2;
    for (const auto& [k, partner] : {std::pair{1, 13}, std::pair{5, 9}, std::pair{6, 10}}) {
      const V a = Of(net.GetPoint(k)), b = Of(net.GetPoint(partner));
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b[i], i == axis ? 1 - a[i] : a[i], 1e-6) << k << " and " << partner << ", coordinate " << i;
      }
    }
  }
}

TEST(PointTransform, PlacesBeyondTheLargestCoordinateRefuseTheWholeTransform) {
  struct Case {
    std::string name;
    PointTransform t;
  };
  PointTransform far, huge, farPivot;
  far.move = {0, 0, 1e6};  // the corner of the two with z above 0 goes over
  huge.scale = {3e6, 1, 1};  // the corners lie half a unit from the centroid
  farPivot.scale = {-1, 1, 1};
  farPivot.aboutTypedPoint = true;
  farPivot.pivot = {6e5, 0, 0};
  for (const Case& c : {Case{"move", far}, Case{"scale", huge}, Case{"about a far point", farPivot}}) {
    SCOPED_TRACE(c.name);
    EditorStateScope scope;
    EditorState& s = GetEditorState();
    BuildStartupModel(s);
    s.editing.symmetry = Symmetry::kBoth;
    SelectPoints(s, {0, 15});
    const std::vector<std::uint32_t> start = Bits(s);
    EXPECT_FALSE(TransformRefusal(s, c.t).empty());
    const TransformOutcome done = TransformSelection(s, c.t);
    EXPECT_NE(done.refusal.find("outside -1000000 to 1000000"), std::string::npos) << done.refusal;
    EXPECT_FALSE(done.changed);
    EXPECT_EQ(Bits(s), start) << "nothing moved";
  }
  // Right up to the limit is taken.
  EditorStateScope scope;
  EditorState& s = GetEditorState();
  BuildStartupModel(s);
  s.controlMesh->GetVertices().SetPoint(3, 0, 0, 0);
  SelectPoints(s, {3});
  PointTransform edge;
  edge.move = {kLargestCoordinate, -kLargestCoordinate, 0};
  EXPECT_TRUE(TransformRefusal(s, edge).empty());
  EXPECT_TRUE(TransformSelection(s, edge).changed);
  EXPECT_EQ(s.controlMesh->GetVertices().GetPoint(3), Vector3(kLargestCoordinate, -kLargestCoordinate, 0));
}

TEST(PointTransform, TheStepIsNamedAfterItsOnePartOrCalledATransform) {
  PointTransform move, scale, turn, two;
  move.move = {0, 0, 1};
  scale.scale = {1, 2, 1};
  turn.degrees = -5;
  two.move = {1, 0, 0};
  two.degrees = 10;
  EXPECT_EQ(TransformStepName(move, {4, 5, 6, 7}), "Move 4 Points");
  EXPECT_EQ(TransformStepName(scale, {5}), "Scale Point 5");
  EXPECT_EQ(TransformStepName(turn, {0, 1}), "Rotate 2 Points");
  EXPECT_EQ(TransformStepName(two, {0, 1}), "Transform Points");
}

}  // namespace
