// PLY, binary little-endian: a text header, then one record of six floats per
// vertex and one corner count (uchar) with its indices (int) per face.

#include <cstddef>
#include <cstdint>

#include "geometry/mesh.h"
#include "meshio/chunk_writer.h"
#include "meshio/format_writers.h"

// normals[i] belongs to vertex i, so the span must be at least as long as the vertex list; its
// length is not checked here.
void WritePly(const Mesh& surface, std::span<const Vector3> normals, ChunkWriter& out) {
  const VertexList& vertices = surface.GetVertices();
  const FaceList& faces = surface.GetFaces();
  char* p = out.Room(2 * kNumberRoom + 32);
  p = PutText(p,
              "ply\n"
              "format binary_little_endian 1.0\n"
              "comment Veskel bicubic Bezier surface\n"
              "element vertex ");
  p = PutInt(p, vertices.GetCount());
  out.Commit(p);
  // The order and types of these properties fix the byte layout of the vertex loop below, so both
  // must change together.
  out.Write(
      "\nproperty float x\n"
      "property float y\n"
      "property float z\n"
      "property float nx\n"
      "property float ny\n"
      "property float nz\n"
      "element face ");
  p = out.Room(kNumberRoom);
  p = PutInt(p, faces.GetCount());
  out.Commit(p);
  // Binary data starts right after the line feed of end_header, so nothing may be written in
  // between.
  out.Write(
      "\nproperty list uchar int vertex_indices\n"
      "end_header\n");

  const std::span<const Vector3> points = vertices.Points();
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Asked at i = 0 and then once every kSinkCheckEvery vertices; a false answer leaves the file
    // cut short.
    if (i % kSinkCheckEvery == 0 && !StillWriting(out, i)) return;
    // Six floats of 4 bytes each.
    p = out.Room(24);
    p = PutF32(p, points[i].x);
    p = PutF32(p, points[i].y);
    p = PutF32(p, points[i].z);
    p = PutF32(p, normals[i].x);
    p = PutF32(p, normals[i].y);
    p = PutF32(p, normals[i].z);
    out.Commit(p);
  }
  for (std::int32_t i = 0; i < faces.GetCount(); ++i) {
    if (i % kSinkCheckEvery == 0 && !StillWriting(out, i)) return;
    const Face& face = *faces.GetFace(i);
    p = out.Room(1);
    *p++ = static_cast<char>(static_cast<std::uint8_t>(face.GetCount()));
    out.Commit(p);
    for (std::int32_t k = 0; k < face.GetCount(); ++k) {
      // Four bytes per index, matching "int" in the header: a triangle takes 1 + 3 * 4 = 13 bytes.
      p = out.Room(4);
      p = PutI32(p, face.GetIndex(k));
      out.Commit(p);
    }
  }
}
