#include "model/camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "viewing/view_transform.h"
#include "viewing/viewport.h"

namespace {

constexpr double kNotchFactor = 1.1;
// The model's farthest point stays this much farther than the camera's
// nearest distance, so that it is not cut at the camera itself.
constexpr double kMargin = 1.05;
// The farthest the wheel takes the camera: beyond it the model is a dot.
constexpr double kFarthest = 1e4;
// For a model whose nearest distance is beyond a hundredth of that, the
// farthest is this many nearest distances instead.
constexpr double kFarthestInNearest = 100.0;
// The most grid lines of the surface along each axis that framing measures.
constexpr int kFramedLines = 129;

double Radius(const Mesh& mesh) {
  const Vector3 centre = mesh.Centroid();
  double farthest = 0.0;
  for (const Vector3& p : mesh.GetVertices().Points()) {
    const double dx = double(p.x) - centre.x, dy = double(p.y) - centre.y, dz = double(p.z) - centre.z;
    farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
  }
  return std::sqrt(farthest);
}

using EyePoint = std::array<double, 3>;

// The points of `mesh` to measure, in the camera frame of the turn `view`
// with the camera at the centre (w = z'): the depth w at a distance d is z' + d.
// A grid of `rows` by `columns` (entry i*columns + j) is thinned to at most
// kFramedLines each way; any other mesh is taken whole.
std::vector<EyePoint> EyePoints(const Mesh& mesh, Vector3 view, int rows, int columns) {
  const ViewTransform transform(mesh.Centroid(), Vector3(view.x, view.y, 0.0f));
  const auto vertices = mesh.GetVertices().Points();
  std::vector<EyePoint> eye;
  auto add = [&](const Vector3& p) { eye.push_back(transform.EyePoint({p.x, p.y, p.z})); };
  if (rows < 1 || columns < 1 || static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) != vertices.size()) {
    for (const Vector3& p : vertices) add(p);
    return eye;
  }
  // Lines 0, then evenly on to the last, which is always one of them.
  auto lines = [](int count) {
    std::vector<std::size_t> picked;
    const int n = std::min(count, kFramedLines);
    for (int k = 0; k < n; ++k) {
      picked.push_back(n == 1 ? 0 : static_cast<std::size_t>((static_cast<long long>(k) * (count - 1)) / (n - 1)));
    }
    return picked;
  };
  const std::vector<std::size_t> is = lines(rows), js = lines(columns);
  for (const std::size_t i : is) {
    for (const std::size_t j : js) add(vertices[i * static_cast<std::size_t>(columns) + j]);
  }
  return eye;
}

// The picture's span across and down at distance d, in the perspective
// coordinates x'/w and y'/w.
std::array<double, 2> Spans(const std::vector<EyePoint>& eye, double d) {
  double lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
  for (const EyePoint& e : eye) {
    const double w = e[2] + d;
    lowX = std::min(lowX, e[0] / w);
    highX = std::max(highX, e[0] / w);
    lowY = std::min(lowY, e[1] / w);
    highY = std::max(highY, e[1] / w);
  }
  if (eye.empty()) return {0.0, 0.0};
  return {highX - lowX, highY - lowY};
}

}  // namespace

std::optional<double> FrameCameraDistance(const EditorState& s, int width, int height) {
  if (width < 2 || height < 2 || s.controlMesh == nullptr || s.surfaceMesh == nullptr) return std::nullopt;
  const double nearest = NearestCameraDistance(s);
  // A model whose points all lie at one place, to the float's precision at
  // its coordinates, has no picture to fill a half with.
  double magnitude = 0.0;
  for (const Vector3& p : s.controlMesh->GetVertices().Points()) {
    magnitude = std::max({magnitude, std::abs(double(p.x)), std::abs(double(p.y)), std::abs(double(p.z))});
  }
  if (!(nearest > 1e-6 * magnitude) || !std::isfinite(nearest)) return std::nullopt;
  const std::vector<EyePoint> pictures[] = {
      EyePoints(*s.surfaceMesh, s.viewParams, static_cast<int>(s.surfaceCountX),
                static_cast<int>(s.surfaceCountZ)),
      EyePoints(*s.controlMesh, s.viewParams, 0, 0)};
  // Both halves have one scale: 5 units of x'/w span it.
  const double pixels = 5.0 * MakeViewport(width, height, 0).scale;
  const double halfWidth = width / 2.0, halfHeight = height / 2.0;
  auto share = [&](double d) {
    double most = 0.0;
    for (const std::vector<EyePoint>& eye : pictures) {
      const auto [across, down] = Spans(eye, d);
      most = std::max({most, pixels * across / halfWidth, pixels * down / halfHeight});
    }
    return most;
  };
  // Nearer than `nearest` every point stays in front of the camera, and
  // each picture shrinks as the camera moves away: one crossing to find.
  if (!std::isfinite(share(nearest))) return std::nullopt;
  if (share(nearest) <= kFramedShare) return share(nearest) > 0.0 ? std::optional(nearest) : std::nullopt;
  double near = nearest, far = 2.0 * nearest;
  for (int k = 0; k < 64 && share(far) > kFramedShare; ++k) {
    near = far;
    far *= 2.0;
  }
  if (!(share(far) <= kFramedShare) || !std::isfinite(far)) return std::nullopt;
  // The bisection's bracket to a part in 10^9: well below a float's step.
  while (far - near > 1e-9 * far) {
    const double middle = 0.5 * (near + far);
    (share(middle) > kFramedShare ? near : far) = middle;
  }
  return far;
}

bool FramePatch(EditorState& s) {
  const std::optional<double> d = FrameCameraDistance(s, s.clientRect.right, s.clientRect.bottom);
  if (!d) return false;
  const float camera = static_cast<float>(-*d);
  if (!std::isfinite(camera) || camera == s.viewParams.z) return false;
  s.viewParams.z = camera;
  return true;
}

double NearestCameraDistance(const EditorState& s) {
  double radius = 0.0;
  for (const Mesh* mesh : {s.controlMesh.get(), s.surfaceMesh.get()}) {
    if (mesh != nullptr && mesh->GetVertices().GetCount() > 0) radius = std::max(radius, Radius(*mesh));
  }
  return std::isfinite(radius) ? radius * kMargin : 0.0;
}

void ZoomCamera(EditorState& s, double notches) {
  if (!std::isfinite(notches) || notches == 0.0) return;
  const double nearest = NearestCameraDistance(s);
  const double distance = -static_cast<double>(s.viewParams.z);
  if (notches > 0 && distance <= nearest) return;  // already as near as the wheel goes
  const double from = std::max(distance, nearest);
  const double farthest = std::max(kFarthest, kFarthestInNearest * nearest);
  const double to = std::clamp(from * std::pow(kNotchFactor, -notches), nearest, farthest);
  if (!std::isfinite(to)) return;
  s.viewParams.z = static_cast<float>(-to);
}

void ResetView(EditorState& s) { s.viewParams = Vector3(0.0f, 0.0f, kStartCamera); }
