#include "model/camera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNotchFactor = 1.1;
// The model's farthest point stays this much farther than the camera's
// nearest distance, so that it is not cut at the camera itself.
constexpr double kMargin = 1.05;
// The farthest the wheel takes the camera: beyond it the model is a dot.
constexpr double kFarthest = 1e4;

double Radius(const Mesh& mesh) {
  const Vector3 centre = mesh.Centroid();
  double farthest = 0.0;
  for (const Vector3& p : mesh.GetVertices().Points()) {
    const double dx = double(p.x) - centre.x, dy = double(p.y) - centre.y, dz = double(p.z) - centre.z;
    farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
  }
  return std::sqrt(farthest);
}

}  // namespace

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
  const double to = std::clamp(from * std::pow(kNotchFactor, -notches), nearest, kFarthest);
  if (!std::isfinite(to)) return;
  s.viewParams.z = static_cast<float>(-to);
}

void ResetView(EditorState& s) { s.viewParams = Vector3(0.0f, 0.0f, kStartCamera); }
