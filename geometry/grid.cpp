#include "geometry/grid.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "geometry/face.h"
#include "geometry/mesh.h"
#include "geometry/patch_grid.h"

namespace {

// A capacity product, truncated toward zero. Negative products (a count below
// 1) and products beyond the 32-bit range never reach the containers.
std::int32_t Capacity(double product) {
  if (!(product > 0.0)) return 0;
  if (product >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(product);
}

// The faces of step 3 of a grid. Whole counts, whose index expressions are
// exact in integers, are built in place; others one temporary face at a time,
// each index formed in double and truncated.
void AddFaces(Mesh& mesh, float c, float d) {
  FaceList& faces = mesh.GetFaces();
  if (IsWholeCount(c) && IsWholeCount(d)) {
    faces.AddGridQuads(static_cast<std::int32_t>(c), static_cast<std::int32_t>(d));
    return;
  }
  const double cd = static_cast<double>(c);
  const double dd = static_cast<double>(d);
  auto index = [dd](std::int32_t i, std::int32_t j) {
    return static_cast<std::int32_t>(static_cast<double>(i) * dd + static_cast<double>(j));
  };
  for (std::int32_t i = 0; i < cd - 1.0; ++i) {
    for (std::int32_t j = 0; j < dd - 1.0; ++j) {
      Face quad(4);
      quad.Append(index(i, j));
      quad.Append(index(i + 1, j));
      quad.Append(index(i + 1, j + 1));
      quad.Append(index(i, j + 1));
      faces.AddCopy(quad);
    }
  }
}

}  // namespace

void MakeGridMesh(Mesh*& slot, float c, float d) {
  const double cd = static_cast<double>(c);
  const double dd = static_cast<double>(d);
  const double vertexProduct = cd * dd;
  const bool fits = vertexProduct < static_cast<double>(std::numeric_limits<std::int32_t>::max());
  if (!fits || c < 1.0f || d < 1.0f) {
    slot = new Mesh(0, 0);
    return;
  }

  auto* mesh = new Mesh(Capacity(vertexProduct), Capacity((cd - 1.0) * (dd - 1.0)));
  slot = mesh;

  // Running sums of 1/(n-1), not i/(n-1): the last row and column round as the
  // sums give them, which the Bezier evaluation's parameters match.
  const double stepX = ParameterStep(c);
  const double stepZ = ParameterStep(d);
  VertexList& vertices = mesh->GetVertices();
  float x = 0.0f;
  for (std::int32_t i = 0; i < cd; ++i) {
    float z = 0.0f;
    for (std::int32_t j = 0; j < dd; ++j) {
      vertices.Append(Vector3(x, 0.0f, z));
      z = NextParameter(z, stepZ);
    }
    x = NextParameter(x, stepX);
  }

  AddFaces(*mesh, c, d);
}

void MakeBlankGridMesh(Mesh*& slot, float c, float d) {
  const double cd = static_cast<double>(c);
  const double dd = static_cast<double>(d);
  const double vertexProduct = cd * dd;
  if (!IsWholeCount(c) || !IsWholeCount(d) ||
      !(vertexProduct < static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
    MakeGridMesh(slot, c, d);
    return;
  }
  auto* mesh = new Mesh(Capacity(vertexProduct), Capacity((cd - 1.0) * (dd - 1.0)));
  slot = mesh;
  // Zero-filled storage: every vertex is (0, 0, 0) without a write, and the
  // caller's writes are the first touch of its pages.
  mesh->GetVertices().SetCount(mesh->GetVertices().GetCapacity());
  AddFaces(*mesh, c, d);
}

std::unique_ptr<Mesh> MakeGrid(float c, float d) {
  Mesh* mesh = nullptr;
  MakeGridMesh(mesh, c, d);
  return std::unique_ptr<Mesh>(mesh);
}
