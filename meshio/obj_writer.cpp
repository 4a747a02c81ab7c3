// Wavefront OBJ: positions, then normals, then faces whose corners name the
// vertex and its normal by the same 1-based index.

#include <cstddef>
#include <cstdint>

#include "geometry/mesh.h"
#include "meshio/chunk_writer.h"
#include "meshio/format_writers.h"
#include "meshio/parallel_text.h"

namespace {

// The 8 extra bytes cover the tag, two blanks and the line feed: "vn " needs 6 of them, and a tag
// longer than 5 characters would overrun the room.
void PutVectorLine(TextBlock& out, std::string_view tag, const Vector3& v) {
  char* p = out.Room(3 * kNumberRoom + 8);
  p = PutText(p, tag);
  p = PutFloat(p, v.x);
  *p++ = ' ';
  p = PutFloat(p, v.y);
  *p++ = ' ';
  p = PutFloat(p, v.z);
  *p++ = '\n';
  out.Commit(p);
}

// Room is taken corner by corner, so the request stays the same size however many corners the face
// has. Indices 0, 4, 2 give "f 1//1 5//5 3//3".
void PutFaceLine(TextBlock& out, const Face& face) {
  char* p = out.Room(1);
  *p++ = 'f';
  out.Commit(p);
  for (std::int32_t k = 0; k < face.GetCount(); ++k) {
    // Widened before adding 1, since index 2147483647 would overflow 32 bits.
    const std::int64_t index = std::int64_t{face.GetIndex(k)} + 1;
    p = out.Room(2 * kNumberRoom + 4);
    *p++ = ' ';
    p = PutInt(p, index);
    p = PutText(p, "//");
    p = PutInt(p, index);
    out.Commit(p);
  }
  p = out.Room(1);
  *p++ = '\n';
  out.Commit(p);
}

}  // namespace

void WriteObj(const Mesh& surface, std::span<const Vector3> normals, ChunkWriter& out) {
  const std::span<const Vector3> points = surface.GetVertices().Points();
  const FaceList& faces = surface.GetFaces();
  // The fixed text takes 51 of the 64 bytes; longer wording must still fit.
  char* p = out.Room(2 * kNumberRoom + 64);
  p = PutText(p, "# Veskel bicubic Bezier surface: ");
  p = PutInt(p, static_cast<std::int64_t>(points.size()));
  p = PutText(p, " vertices, ");
  p = PutInt(p, faces.GetCount());
  p = PutText(p, " faces\n");
  out.Commit(p);
  WriteRecords(out, points.size(),
               [&](std::size_t k, TextBlock& block) { PutVectorLine(block, "v ", points[k]); });
  // Normals keep the vertex order, because a face line uses one number for both.
  WriteRecords(out, normals.size(),
               [&](std::size_t k, TextBlock& block) { PutVectorLine(block, "vn ", normals[k]); });
  WriteRecords(out, static_cast<std::size_t>(faces.GetCount()),
               [&](std::size_t k, TextBlock& block) {
                 PutFaceLine(block, *faces.GetFace(static_cast<std::int32_t>(k)));
               });
}
