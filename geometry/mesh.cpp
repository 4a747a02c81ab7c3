#include "geometry/mesh.h"

#include <limits>
#include <utility>

Mesh::Mesh(std::int32_t vertexCapacity, std::int32_t faceCapacity)
    : vertices(std::make_unique<VertexList>(vertexCapacity)),
      faces(std::make_unique<FaceList>(faceCapacity)) {}

Mesh::~Mesh() {
  vertices.reset();
  faces.reset();
}

void Mesh::Normalize() {
  // The square of a float is exact in double, so comparing squares compares
  // magnitudes exactly; the strict test keeps the first of equal magnitudes.
  float m = 0.0f;
  auto consider = [&m](float c) {
    if (static_cast<double>(c) * c > static_cast<double>(m) * m) m = c;
  };
  for (const Vector3& p : vertices->Points()) {
    consider(p.x);
    consider(p.y);
    consider(p.z);
  }
  if (m < 0.0f) m = -m;
  if (m == 0.0f) m = 1.0f;
  const auto r = static_cast<float>(1.0 / static_cast<double>(m));
  for (Vector3& p : vertices->Points()) p.Scale(r);
}

Vector3 Mesh::Centroid() const {
  const std::int32_t n = vertices->GetCount();
  if (n == 0) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return Vector3(nan, nan, nan);
  }
  Vector3 s;
  if (const Vector3* known = std::as_const(*vertices).KnownSum()) {
    s = *known;
  } else {
    for (const Vector3& p : std::as_const(*vertices).Points()) s.Add(p);
  }
  s.Scale(static_cast<float>(1.0 / static_cast<double>(n)));
  return s;
}
