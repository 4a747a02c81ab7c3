// libFuzzer target for the OFF parser (fuzz/run.sh builds and runs it;
// tests/CMakeLists.txt replays the corpus through it without libFuzzer).
//
// Beyond what the sanitizers catch, the input fails when the parser breaks
// its contract:
//   - a refusal shows other than one notice, or touches the slot;
//   - an accepted text shows a notice, or gives a mesh whose lists are not
//     exactly as long as their counts, or a face index outside the vertices;
//   - the accepted mesh, written by FormatOff and parsed again, is not the
//     same mesh to the last bit.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "geometry/mesh.h"
#include "meshio/mesh_reader.h"
#include "meshio/off_writer.h"
#include "base/notice.h"

namespace {

int notices = 0;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// Parses `text`, counting the notices it shows.
bool Parse(std::string_view text, Mesh*& slot) {
  // Silent and counting: a fuzzer cannot close message boxes.
  static const bool installed = [] {
    SetMessageBoxHandler([](std::string_view, std::string_view) { ++notices; });
    return true;
  }();
  (void)installed;
  notices = 0;
  return MeshReader().Parse(text, slot);
}

bool SameBits(const Vector3& a, const Vector3& b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

void CheckMesh(const Mesh& mesh) {
  const VertexList& vertices = mesh.GetVertices();
  const FaceList& faces = mesh.GetFaces();
  Require(vertices.GetCount() == vertices.GetCapacity(), "vertex list not filled");
  Require(faces.GetCount() == faces.GetCapacity(), "face list not filled");
  for (std::int32_t i = 0; i < faces.GetCount(); ++i) {
    const Face& face = *faces.GetFace(i);
    Require(face.GetCount() == face.GetCapacity(), "face not filled");
    for (std::int32_t k = 0; k < face.GetCount(); ++k) {
      Require(face.GetIndex(k) >= 0 && face.GetIndex(k) < vertices.GetCount(),
              "face index outside the vertices");
    }
  }
}

void CheckSame(const Mesh& a, const Mesh& b) {
  Require(a.GetVertices().GetCount() == b.GetVertices().GetCount(), "vertex count changed");
  for (std::int32_t i = 0; i < a.GetVertices().GetCount(); ++i) {
    Require(SameBits(a.GetVertices().GetPoint(i), b.GetVertices().GetPoint(i)), "vertex changed");
  }
  Require(a.GetFaces().GetCount() == b.GetFaces().GetCount(), "face count changed");
  for (std::int32_t i = 0; i < a.GetFaces().GetCount(); ++i) {
    const Face& fa = *a.GetFaces().GetFace(i);
    const Face& fb = *b.GetFaces().GetFace(i);
    Require(fa.GetCount() == fb.GetCount(), "corner count changed");
    for (std::int32_t k = 0; k < fa.GetCount(); ++k) {
      Require(fa.GetIndex(k) == fb.GetIndex(k), "face index changed");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Mesh sentinel(0, 0);
  Mesh* slot = &sentinel;
  if (!Parse(text, slot)) {
    Require(notices == 1, "a refusal showed other than one notice");
    Require(slot == &sentinel, "a refusal touched the slot");
    return 0;
  }
  Require(notices == 0, "an accepted text showed a notice");
  Require(slot != &sentinel && slot != nullptr, "accepted without a mesh");
  const std::unique_ptr<Mesh> mesh(slot);
  CheckMesh(*mesh);

  Mesh* again = nullptr;
  Require(Parse(FormatOff(*mesh), again), "the written text was refused");
  const std::unique_ptr<Mesh> second(again);
  CheckSame(*mesh, *second);
  return 0;
}
