#pragma once
// A polygon mesh: one vertex list and one face list, both owned by the mesh and
// deleted with it (the face list deletes its faces).

#include <cstdint>
#include <memory>

#include "geometry/face_list.h"
#include "geometry/vector3.h"
#include "geometry/vertex_list.h"

class Mesh {
 public:
  Mesh(std::int32_t vertexCapacity, std::int32_t faceCapacity);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  VertexList& GetVertices() { return *vertices; }
  const VertexList& GetVertices() const { return *vertices; }
  FaceList& GetFaces() { return *faces; }
  const FaceList& GetFaces() const { return *faces; }

  // Scales every vertex by one factor so that the coordinate of largest
  // magnitude becomes 1. A mesh with no vertices, or only zero coordinates, is
  // left as it is.
  void Normalize();

  // The average of the vertices, summed in float in list order. A mesh without
  // vertices has no average: every coordinate is NaN.
  Vector3 Centroid() const;

  void SetTag(std::int32_t t) { tag = t; }
  std::int32_t GetTag() const { return tag; }

 private:
  std::unique_ptr<VertexList> vertices;
  std::unique_ptr<FaceList> faces;
  std::int32_t tag = 0;
};
