#pragma once
// The view transform of ProjectMesh as an object of its own, for whatever
// needs the same camera: the depth of a point, and points and directions in
// the camera's frame for lighting.
//
// A point p of the mesh is centred (p - centroid, in float) and taken through
// three stages, each for an angle with cosine c and sine s
//   p' = c p + s q,   q' = s p - c q,
// about Z at angle 0 (x, y) -> (x, -y), about Y by view.y on (x, z), about X
// by view.x on (z, y). At angle 0 a stage keeps p and negates q: each is a
// reflection, not a rotation, and so is their product (determinant -1). The
// screen then flips Y once more (rows grow downward), so the picture is not
// mirrored: a face whose corners run counter-clockwise seen from its front
// runs counter-clockwise on the screen too.
//
// The camera frame: x' to the right on the screen, y' up, w = z' - view.z
// the depth along the line of sight, larger farther away; the camera sits at
// w = 0 and sees what has w > 0. Perspective: x'/w and y'/w, times 5.

#include <array>
#include <cmath>

#include "geometry/vector3.h"
#include "base/simd_level.h"

class ViewTransform {
 public:
  // view = (angle about X, angle about Y, camera offset), radians and model
  // units, as ProjectMesh takes it; `centroid` the mesh's own (Mesh::Centroid).
  ViewTransform(Vector3 centroid, Vector3 view)
      : offset_(-centroid.x, -centroid.y, -centroid.z),
        aboutY_(view.y),
        aboutX_(view.x),
        cameraOffset_(view.z) {}

  // The perspective coordinates (x', y') and the depth w of a mesh vertex,
  // each rounded as ProjectMesh rounds it: the screen positions and depths of
  // one vertex always belong together. w <= 0 is at or behind the camera;
  // there x' and y' are whatever the division gives.
  VESKEL_INLINE void Perspective(const Vector3& vertex, float& xp, float& yp, float& w) const {
    Vector3 v = vertex;
    v.Add(offset_);
    // The stage about Z has the angle 0, whose cosine is 1 and sine 0: there
    // c p + s q and s p - c q are p + 0 q and 0 p - q, each exact, so float
    // arithmetic gives their bits (signed zeros and NaNs included) at a
    // fraction of the cost of the double products.
    const float x1 = v.x + 0.0f * v.y;
    const float y1 = 0.0f * v.x - v.y;
    const float x2 = aboutY_.P(x1, v.z);
    const float z2 = aboutY_.Q(x1, v.z);
    const float z3 = aboutX_.P(z2, y1);
    const float y3 = aboutX_.Q(z2, y1);
    w = static_cast<float>(z3 - cameraOffset_);
    xp = static_cast<float>(5.0 * x2 / w);
    yp = static_cast<float>(5.0 * y3 / w);
  }

  // The depth w of a mesh vertex, as Perspective gives it.
  float Depth(const Vector3& vertex) const {
    float xp, yp, w;
    Perspective(vertex, xp, yp, w);
    return w;
  }

  using Vec = std::array<double, 3>;

  // A point of the model in the camera frame (x', y', w), in double without
  // the float roundings of the vertices' path: for lighting the exact surface.
  Vec EyePoint(const Vec& p) const {
    const Vec e = EyeDirection({p[0] + offset_.x, p[1] + offset_.y, p[2] + offset_.z});
    return {e[0], e[1], e[2] - cameraOffset_};
  }

  // A direction (a normal, a tangent) in the camera frame, in double. The
  // stages are reflections, so lengths and angles are kept and a normal
  // goes through as any other direction does.
  Vec EyeDirection(const Vec& d) const {
    const double x1 = d[0], y1 = -d[1];
    const double x2 = aboutY_.c * x1 + aboutY_.s * d[2];
    const double z2 = aboutY_.s * x1 - aboutY_.c * d[2];
    const double z3 = aboutX_.c * z2 + aboutX_.s * y1;
    const double y3 = aboutX_.s * z2 - aboutX_.c * y1;
    return {x2, y3, z3};
  }

  // The model direction whose camera-frame direction is `e`: EyeDirection
  // undone. Each stage is its own inverse, so they run in reverse order.
  Vec WorldDirection(const Vec& e) const {
    const double z2 = aboutX_.c * e[2] + aboutX_.s * e[1];
    const double y1 = aboutX_.s * e[2] - aboutX_.c * e[1];
    const double x1 = aboutY_.c * e[0] + aboutY_.s * z2;
    const double z = aboutY_.s * e[0] - aboutY_.c * z2;
    return {x1, -y1, z};
  }

 private:
  struct Stage {
    double c, s;
    explicit Stage(float angle)
        : c(std::cos(static_cast<double>(angle))), s(std::sin(static_cast<double>(angle))) {}
    VESKEL_INLINE float P(float p, float q) const { return static_cast<float>(c * p + s * q); }
    VESKEL_INLINE float Q(float p, float q) const { return static_cast<float>(s * p - c * q); }
  };

  Vector3 offset_;  // minus the centroid
  Stage aboutY_;
  Stage aboutX_;
  double cameraOffset_;
};
