/*
 * Turns a mesh into OFF text. WriteOff puts the header straight into the writer, then passes first
 * the vertices and then the faces to WriteRecords, which calls the two line functions on blocks of
 * records. Those calls run on several threads, so they only read the mesh and write to the block
 * they are given. FormatOff takes the same path with a string as the sink.
 */
#include "meshio/off_writer.h"

#include <cstddef>
#include <cstdint>

#include "geometry/mesh.h"
#include "meshio/chunk_writer.h"
#include "meshio/parallel_text.h"

namespace {

void PutVertexLine(TextBlock& out, const Vector3& v) {
  char* p = out.Room(3 * kNumberRoom + 4);
  p = PutFloat(p, v.x);
  *p++ = ' ';
  p = PutFloat(p, v.y);
  *p++ = ' ';
  p = PutFloat(p, v.z);
  p = PutText(p, "\n");
  out.Commit(p);
}

// A triangle on vertices 0, 1 and 2 becomes "3 0 1 2".
void PutFaceLine(TextBlock& out, const Face& face) {
  char* p = out.Room(kNumberRoom);
  p = PutInt(p, face.GetCount());
  out.Commit(p);
  // A face may have any number of corners: room is asked for each one.
  for (std::int32_t k = 0; k < face.GetCount(); ++k) {
    // The pointer is fetched anew each time, since Room may move the block's storage.
    p = out.Room(kNumberRoom + 1);
    *p++ = ' ';
    p = PutInt(p, face.GetIndex(k));
    out.Commit(p);
  }
  p = out.Room(1);
  p = PutText(p, "\n");
  out.Commit(p);
}

}  // namespace

void WriteOff(const Mesh& mesh, ChunkWriter& out) {
  const std::span<const Vector3> points = mesh.GetVertices().Points();
  const FaceList& faces = mesh.GetFaces();
  // Two shares for the counts, the third for the eight fixed characters around them.
  char* p = out.Room(3 * kNumberRoom);
  p = PutText(p, "OFF\n");
  p = PutInt(p, static_cast<std::int64_t>(points.size()));
  *p++ = ' ';
  p = PutInt(p, faces.GetCount());
  p = PutText(p, " 0\n");
  out.Commit(p);
  WriteRecords(out, points.size(),
               [&](std::size_t k, TextBlock& block) { PutVertexLine(block, points[k]); });
  WriteRecords(out, static_cast<std::size_t>(faces.GetCount()),
               [&](std::size_t k, TextBlock& block) {
                 PutFaceLine(block, *faces.GetFace(static_cast<std::int32_t>(k)));
               });
}

std::string FormatOff(const Mesh& mesh) {
  std::string text;
  // Room for typical lines up front, so a large mesh is not copied as it grows.
  text.reserve(static_cast<std::size_t>(mesh.GetVertices().GetCount()) * 40 +
               static_cast<std::size_t>(mesh.GetFaces().GetCount()) * 32 + 32);
  const ByteSink append = [&text](std::string_view bytes) {
    text.append(bytes);
    return true;
  };
  ChunkWriter out(append);
  WriteOff(mesh, out);
  // The writer may still hold text, so the string is complete only after this.
  out.Finish();
  return text;
}
