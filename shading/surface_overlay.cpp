/*
 * Turns points, segments and curves of the model into device-pixel positions with depths, for
 * lines laid over the filled surface. One camera object does all the projecting, either by way of
 * whole logical pixels or at the unrounded place. Isocurves take the unrounded way: each is
 * sampled on the patch, projected, halved until its chords lie close to the curve, and appended to
 * a shared list of polylines. The near plane cuts segments, whereas curves are broken there.
 */
#include "shading/surface_overlay.h"

#include <algorithm>
#include <cmath>

#include "base/pixel_range.h"
#include "raster/pixel_image.h"

LeftHalfView::LeftHalfView(Vector3 centroid, Vector3 view, std::int32_t clientWidth, std::int32_t clientHeight,
                           double scale)
    : transform_(centroid, view),
      port_(MakeViewport(clientWidth, clientHeight, 0)),
      near_(centroid, view, clientWidth, clientHeight, 0),
      scale_(scale) {}

// The depth is written before the near-plane test, so the caller's variable changes even when
// nothing is returned.
std::optional<CPoint> LeftHalfView::PixelOf(const Vector3& p, float& depth) const {
  float xp, yp;
  transform_.Perspective(p, xp, yp, depth);
  if (!InFrontOfNearPlane(depth)) return std::nullopt;
  const Vector3 at = port_.Map(xp, yp);
  return CPoint(Pixel(at.x), Pixel(at.y));
}

DepthPoint LeftHalfView::Device(CPoint logical, float depth) const {
  return {DevicePixel(logical.x, scale_) + 0.5, DevicePixel(logical.y, scale_) + 0.5, depth};
}

bool LeftHalfView::Segment(const Vector3& a, const Vector3& b, DepthPoint& from, DepthPoint& to) const {
  CPoint pa, pb;
  if (!near_.Visible(a, b, pa, pb)) return false;
  // The pixels come from the clipped segment but the depths from the whole one, so an end behind
  // the near plane takes the plane's depth to match its cut pixel.
  const float da = transform_.Depth(a), db = transform_.Depth(b);
  from = Device(pa, InFrontOfNearPlane(da) ? da : kNearDepth);
  to = Device(pb, InFrontOfNearPlane(db) ? db : kNearDepth);
  return true;
}

// Places at or beyond kPixelLimit are refused too. `out` may already be overwritten when this
// returns false.
bool LeftHalfView::Exact(const Vec3d& p, DepthPoint& out) const {
  float xp, yp, w;
  const Vector3 v(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
  transform_.Perspective(v, xp, yp, w);
  if (!InFrontOfNearPlane(w)) return false;
  out = {port_.ExactX(xp) * scale_, port_.ExactY(yp) * scale_, w};
  return std::isfinite(out.x) && std::isfinite(out.y) && std::abs(out.x) < kPixelLimit &&
         std::abs(out.y) < kPixelLimit;
}

// The last column has no right neighbour and the last row none below, giving 12 + 12 edges; point
// 5 adds {5, 6} and {5, 9}.
std::array<std::array<std::int32_t, 2>, 24> NetEdges() {
  std::array<std::array<std::int32_t, 2>, 24> edges{};
  std::size_t n = 0;
  for (std::int32_t r = 0; r < kNetSide; ++r) {
    for (std::int32_t c = 0; c < kNetSide; ++c) {
      const std::int32_t k = r * kNetSide + c;
      if (c + 1 < kNetSide) edges[n++] = {k, k + 1};
      if (r + 1 < kNetSide) edges[n++] = {k, k + kNetSide};
    }
  }
  return edges;
}

namespace {

// How far a chord may stray from the curve's picture, in device pixels.
constexpr double kChordTolerance = 0.25;
// The pieces a curve starts with, and how many times a piece may be halved.
constexpr int kStartPieces = 16;
// Caps a curve at 16 * 256 = 4096 pieces.
constexpr int kMaxHalvings = 8;

struct Sample {
  double t;
  DepthPoint at;
  bool shown;
};

// Clamping measures to the segment, not its endless line: from (0, 0) to (10, 0), the point (13,
// 4) is 5 away, not 4. A chord of no length measures to `a`.
double DistanceToChord(const DepthPoint& p, const DepthPoint& a, const DepthPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double s = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  s = std::clamp(s, 0.0, 1.0);
  return std::hypot(p.x - (a.x + s * dx), p.y - (a.y + s * dy));
}

// One isocurve: `fixed` is u (along v) or v (along u).
class Curve {
 public:
  Curve(const BezierPatch& patch, const LeftHalfView& view, bool alongV, double fixed, int width, int height,
        std::vector<std::vector<DepthPoint>>& out)
      : patch_(patch), view_(view), alongV_(alongV), fixed_(fixed), width_(width), height_(height), out_(out) {}

  void Draw() {
    Sample a = At(0.0);
    Begin(a);
    for (int k = 1; k <= kStartPieces; ++k) {
      const Sample b = At(static_cast<double>(k) / kStartPieces);
      Refine(a, b, 0);
      a = b;
    }
    End();
  }

 private:
  Sample At(double t) const {
    const Vec3d p = alongV_ ? patch_.Evaluate(fixed_, t).point : patch_.Evaluate(t, fixed_).point;
    Sample s{t, {}, false};
    s.shown = view_.Exact(p, s.at);
    return s;
  }

  // All three samples must lie beyond the same side, since a piece between different sides may
  // still cross the picture.
  bool Outside(const Sample& a, const Sample& m, const Sample& b) const {
    const auto left = [](const Sample& s) { return s.at.x < -1.0; };
    const auto right = [this](const Sample& s) { return s.at.x > width_ + 1.0; };
    const auto above = [](const Sample& s) { return s.at.y < -1.0; };
    const auto below = [this](const Sample& s) { return s.at.y > height_ + 1.0; };
    return (left(a) && left(m) && left(b)) || (right(a) && right(m) && right(b)) ||
           (above(a) && above(m) && above(b)) || (below(a) && below(m) && below(b));
  }

  // Adds only the end of each piece, its start being in the line already, and takes the earlier
  // half first to keep the points in order of t. A piece with one hidden end is halved to the
  // limit, which brings the break within 1/4096 of the parameter from the near plane.
  void Refine(const Sample& a, const Sample& b, int level) {
    if (level < kMaxHalvings && (a.shown || b.shown)) {
      const Sample m = At(0.5 * (a.t + b.t));
      // The hidden tests come first because a hidden sample's place is not usable for the
      // distance.
      const bool split = !a.shown || !b.shown || !m.shown ||
                         (!Outside(a, m, b) && DistanceToChord(m.at, a.at, b.at) > kChordTolerance);
      if (split) {
        Refine(a, m, level + 1);
        Refine(m, b, level + 1);
        return;
      }
    }
    // A piece with an end behind the near plane is left out, and breaks the line.
    if (a.shown && b.shown) {
      line_.push_back(b.at);
    } else {
      End();
      Begin(b);
    }
  }

  void Begin(const Sample& s) {
    if (s.shown) line_.push_back(s.at);
  }
  // A lone point makes no line and is dropped. The clear makes the moved-from vector empty for the
  // next run.
  void End() {
    if (line_.size() >= 2) out_.push_back(std::move(line_));
    line_.clear();
  }

  const BezierPatch& patch_;
  const LeftHalfView& view_;
  bool alongV_;
  double fixed_;
  int width_, height_;
  std::vector<std::vector<DepthPoint>>& out_;
  std::vector<DepthPoint> line_;
};

}  // namespace

std::vector<std::vector<DepthPoint>> IsocurvePolylines(const BezierPatch& patch, const LeftHalfView& view,
                                                       int count, int width, int height) {
  std::vector<std::vector<DepthPoint>> lines;
  if (count < 1) return lines;
  count = std::min(count, kMaxIsocurves);
  // Both borders are included, so a count of 4 draws 5 curves each way, at 0, 0.25, 0.5, 0.75 and
  // 1.
  for (int along = 0; along < 2; ++along) {
    for (int i = 0; i <= count; ++i) {
      Curve(patch, view, along == 0, static_cast<double>(i) / count, width, height, lines).Draw();
    }
  }
  return lines;
}
