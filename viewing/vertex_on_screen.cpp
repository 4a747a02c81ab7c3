#include "viewing/vertex_on_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "viewing/view_transform.h"

namespace {

// The end-on rule of NearestAxis.
constexpr double kEndOnRatio = 1.0 / 20.0;

float& Coordinate(Vector3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

bool IsFinite(const Vector3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Where in pixel `pixel` to aim: its middle. Truncation toward zero gives
// pixel X to [X, X + 1) on the right of the origin, to (X - 1, X] on the
// left, and to (-1, 1) at 0.
double Aim(std::int32_t pixel) {
  if (pixel > 0) return pixel + 0.5;
  if (pixel < 0) return pixel - 0.5;
  return 0.0;
}

std::int64_t Miss(CPoint a, CPoint b) {
  return std::max(std::llabs(std::int64_t{a.x} - b.x), std::llabs(std::int64_t{a.y} - b.y));
}

}  // namespace

VertexOnScreen::VertexOnScreen(std::span<const Vector3> vertices, std::int32_t index, Vector3 view,
                               std::int32_t width, std::int32_t height, std::int32_t half)
    : vertices_(vertices), index_(index), view_(view), port_(MakeViewport(width, height, half)) {}

VertexOnScreen::VertexOnScreen(Vector3 at, Vector3 centroid, double weight, Vector3 view, std::int32_t width,
                               std::int32_t height, std::int32_t half)
    : index_(0),
      followed_(true),
      anchor_(at),
      centre_(centroid),
      weight_(weight),
      view_(view),
      port_(MakeViewport(width, height, half)) {}

// Summed in the order of Mesh::Centroid, vertex by vertex in float, so that
// the centre, and with it every pixel, is ProjectMesh's own.
Vector3 VertexOnScreen::CentroidWith(Vector3 p) const {
  if (followed_) {
    const auto at = [this](double c, double p0, double p1) { return static_cast<float>(c + weight_ * (p1 - p0)); };
    return Vector3(at(centre_.x, anchor_.x, p.x), at(centre_.y, anchor_.y, p.y), at(centre_.z, anchor_.z, p.z));
  }
  Vector3 sum;
  for (std::size_t k = 0; k < vertices_.size(); ++k) {
    sum.Add(k == static_cast<std::size_t>(index_) ? p : vertices_[k]);
  }
  sum.Scale(static_cast<float>(1.0 / static_cast<double>(vertices_.size())));
  return sum;
}

double VertexOnScreen::Follow() const {
  if (followed_) return std::isfinite(weight_) && weight_ < 1.0 && port_.scale > 0 ? 1.0 - weight_ : 0.0;
  const bool movable = index_ >= 0 && static_cast<std::size_t>(index_) < vertices_.size() &&
                       vertices_.size() > 1 && port_.scale > 0;
  return movable ? 1.0 - 1.0 / static_cast<double>(vertices_.size()) : 0.0;
}

ScreenSpot VertexOnScreen::At(Vector3 p) const {
  const ViewTransform t(CentroidWith(p), view_);
  ScreenSpot spot;
  t.Perspective(p, spot.xp, spot.yp, spot.depth);
  const Vector3 pixel = port_.Map(spot.xp, spot.yp);
  spot.pixel = CPoint(static_cast<std::int32_t>(pixel.x), static_cast<std::int32_t>(pixel.y));
  spot.x = port_.ExactX(spot.xp);
  spot.y = port_.ExactY(spot.yp);
  return spot;
}

// The move that would put the picture on the aim in real arithmetic keeps the
// depth, so the first step lands but for roundings; the next ones take up
// what the roundings left, measured by At itself.
std::optional<Vector3> VertexOnScreen::InScreenPlane(Vector3 from, CPoint pixel) const {
  const double follow = Follow();
  ScreenSpot spot = At(from);
  if (follow == 0.0 || !(spot.depth > 0.0f) || !std::isfinite(spot.depth)) return std::nullopt;
  const double xpAim = (Aim(pixel.x) - port_.originX) / port_.scale;
  const double ypAim = (port_.originY - Aim(pixel.y)) / port_.scale;
  const ViewTransform rotation(Vector3(), view_);

  Vector3 best = from;
  std::int64_t bestMiss = Miss(spot.pixel, pixel);
  Vector3 p = from;
  for (int round = 0; round < 4 && bestMiss > 0; ++round) {
    // x' = xp w / 5 in the camera frame; the vertex moves 1/follow of its picture.
    const double perUnit = spot.depth / 5.0 / follow;
    const ViewTransform::Vec d =
        rotation.WorldDirection({(xpAim - spot.xp) * perUnit, (ypAim - spot.yp) * perUnit, 0.0});
    p = Vector3(static_cast<float>(p.x + d[0]), static_cast<float>(p.y + d[1]),
                static_cast<float>(p.z + d[2]));
    if (!IsFinite(p)) break;
    spot = At(p);
    if (!(spot.depth > 0.0f) || !std::isfinite(spot.depth)) break;
    if (const std::int64_t miss = Miss(spot.pixel, pixel); miss < bestMiss) {
      best = p;
      bestMiss = miss;
    }
  }
  return best;
}

// The picture of from + t e is 5 (x' + t f a) / (w + t f a_w) for the axis's
// camera direction a and f = Follow(): its derivative at t = 0, scaled.
std::array<double, 2> VertexOnScreen::AxisOnScreen(Vector3 from, int axis) const {
  const double follow = Follow();
  const ScreenSpot spot = At(from);
  const double w = spot.depth;
  if (follow == 0.0 || !(w > 0.0) || !std::isfinite(w) || axis < 0 || axis > 2) return {0.0, 0.0};
  ViewTransform::Vec unit{0.0, 0.0, 0.0};
  unit[static_cast<std::size_t>(axis)] = 1.0;
  const ViewTransform::Vec a = ViewTransform(Vector3(), view_).EyeDirection(unit);
  const double x = spot.xp * w / 5.0;
  const double y = spot.yp * w / 5.0;
  const double k = 5.0 * follow / (w * w) * port_.scale;
  return {k * (a[0] * w - x * a[2]), -k * (a[1] * w - y * a[2])};
}

// The picture moves along a straight line, so one screen coordinate fixes
// the step t: the one along which the line runs farther, for precision.
std::optional<Vector3> VertexOnScreen::AlongAxis(Vector3 from, int axis, double dx, double dy) const {
  const std::array<double, 2> direction = AxisOnScreen(from, axis);
  const double length = std::hypot(direction[0], direction[1]);
  if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
  const double ux = direction[0] / length;
  const double uy = direction[1] / length;
  const double along = dx * ux + dy * uy;

  const ScreenSpot spot = At(from);
  const double w = spot.depth;
  const double x = spot.xp * w / 5.0;
  const double y = spot.yp * w / 5.0;
  ViewTransform::Vec unit{0.0, 0.0, 0.0};
  unit[static_cast<std::size_t>(axis)] = 1.0;
  const ViewTransform::Vec a = ViewTransform(Vector3(), view_).EyeDirection(unit);
  const double follow = Follow();

  double t;
  if (std::abs(ux) >= std::abs(uy)) {
    const double xpAim = (spot.x + along * ux - port_.originX) / port_.scale;
    t = (xpAim * w - 5.0 * x) / (follow * (5.0 * a[0] - xpAim * a[2]));
  } else {
    const double ypAim = (port_.originY - (spot.y + along * uy)) / port_.scale;
    t = (ypAim * w - 5.0 * y) / (follow * (5.0 * a[1] - ypAim * a[2]));
  }
  if (!std::isfinite(t) || !(w + t * follow * a[2] > 0.0)) return std::nullopt;
  Vector3 p = from;
  float& c = Coordinate(p, axis);
  c = static_cast<float>(c + t);
  if (!IsFinite(p)) return std::nullopt;
  return p;
}

int NearestAxis(const VertexOnScreen& screen, Vector3 from, double dx, double dy) {
  const double moved = std::hypot(dx, dy);
  if (!(moved > 0.0) || !std::isfinite(moved)) return -1;
  std::array<std::array<double, 2>, 3> directions;
  std::array<double, 3> lengths;
  double longest = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const auto k = static_cast<std::size_t>(axis);
    directions[k] = screen.AxisOnScreen(from, axis);
    lengths[k] = std::hypot(directions[k][0], directions[k][1]);
    if (std::isfinite(lengths[k])) longest = std::max(longest, lengths[k]);
  }
  int best = -1;
  double bestCosine = -1.0;
  for (int axis = 0; axis < 3; ++axis) {
    const auto k = static_cast<std::size_t>(axis);
    if (!(lengths[k] > 0.0) || !std::isfinite(lengths[k]) || lengths[k] < kEndOnRatio * longest) continue;
    const double cosine = std::abs(dx * directions[k][0] + dy * directions[k][1]) / (lengths[k] * moved);
    if (cosine > bestCosine) {
      best = axis;
      bestCosine = cosine;
    }
  }
  return best;
}
