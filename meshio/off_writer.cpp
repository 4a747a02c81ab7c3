#include "meshio/off_writer.h"

#include <charconv>
#include <cstddef>
#include <cstdint>

#include "geometry/mesh.h"

namespace {

// Ample for "-1.17549435e-38" and for any 32-bit integer.
constexpr std::size_t kNumberRoom = 24;

void AppendInt(std::string& out, std::int32_t value) {
  char buffer[kNumberRoom];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// to_chars, unlike printf, ignores the locale: a German setting would
// otherwise write "0,5".
void AppendFloat(std::string& out, float value) {
  char buffer[kNumberRoom];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
  out.append(buffer, result.ptr);
}

}  // namespace

std::string FormatOff(const Mesh& mesh) {
  const VertexList& vertices = mesh.GetVertices();
  const FaceList& faces = mesh.GetFaces();
  std::string out = "OFF\r\n";
  // Room for typical lines up front, so a large mesh is not copied as it grows.
  out.reserve(static_cast<std::size_t>(vertices.GetCount()) * 40 +
              static_cast<std::size_t>(faces.GetCount()) * 32 + 32);
  AppendInt(out, vertices.GetCount());
  out += ' ';
  AppendInt(out, faces.GetCount());
  out += " 0\r\n";
  for (const Vector3& v : vertices.Points()) {
    AppendFloat(out, v.x);
    out += ' ';
    AppendFloat(out, v.y);
    out += ' ';
    AppendFloat(out, v.z);
    out += "\r\n";
  }
  for (std::int32_t i = 0; i < faces.GetCount(); ++i) {
    const Face& face = *faces.GetFace(i);
    AppendInt(out, face.GetCount());
    for (std::int32_t k = 0; k < face.GetCount(); ++k) {
      out += ' ';
      AppendInt(out, face.GetIndex(k));
    }
    out += "\r\n";
  }
  return out;
}
