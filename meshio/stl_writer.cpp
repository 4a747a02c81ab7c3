// Binary STL: every face as a fan of triangles from its corner 0, each with
// its own facet normal.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "geometry/mesh.h"
#include "meshio/chunk_writer.h"
#include "meshio/format_writers.h"

namespace {

// 80 bytes. Readers take a header that begins with "solid" for a text STL.
constexpr std::string_view kHeader =
    "Veskel bicubic Bezier surface, binary STL, little-endian                        ";
static_assert(kHeader.size() == 80);

struct Wide {
  double x, y, z;
};

Wide Minus(const Vector3& a, const Vector3& b) {
  return {double{a.x} - b.x, double{a.y} - b.y, double{a.z} - b.z};
}

double Length2(const Wide& a) { return a.x * a.x + a.y * a.y + a.z * a.z; }

double Largest(const Vector3& a) {
  return std::max({std::fabs(double{a.x}), std::fabs(double{a.y}), std::fabs(double{a.z})});
}

// A triangle is left without a direction of its own when its height above its
// longest edge is within this fraction of its largest coordinate: a few float
// ulps, the rounding that keeps the corners of a collapsed patch edge from
// coinciding exactly. Its cross product would point anywhere.
constexpr double kFlatHeight = 1.0 / (1 << 20);

Vector3 Unit(const Wide& n, double length2) {
  const double length = std::sqrt(length2);
  return Vector3(static_cast<float>(n.x / length), static_cast<float>(n.y / length),
                 static_cast<float>(n.z / length));
}

Vector3 FacetNormal(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& na,
                    const Vector3& nb, const Vector3& nc) {
  const Wide ab = Minus(b, a), ac = Minus(c, a), bc = Minus(c, b);
  const Wide n = {ab.y * ac.z - ab.z * ac.y, ab.z * ac.x - ab.x * ac.z, ab.x * ac.y - ab.y * ac.x};
  const double area2 = Length2(n);  // twice the area, squared
  const double longest2 = std::max({Length2(ab), Length2(ac), Length2(bc)});
  const double flat = kFlatHeight * std::max({Largest(a), Largest(b), Largest(c)});
  // The height above the longest edge is |n| / longest.
  if (area2 > flat * flat * longest2) return Unit(n, area2);
  const Wide sum = {double{na.x} + nb.x + nc.x, double{na.y} + nb.y + nc.y,
                    double{na.z} + nb.z + nc.z};
  const double sum2 = Length2(sum);
  return sum2 > 0.0 ? Unit(sum, sum2) : Vector3(0.0f, 0.0f, 0.0f);
}

char* PutPoint(char* p, const Vector3& v) {
  p = PutF32(p, v.x);
  p = PutF32(p, v.y);
  return PutF32(p, v.z);
}

}  // namespace

void WriteStl(const Mesh& surface, std::span<const Vector3> normals, std::uint32_t triangles,
              ChunkWriter& out) {
  const std::span<const Vector3> points = surface.GetVertices().Points();
  const FaceList& faces = surface.GetFaces();
  out.Write(kHeader);
  char* p = out.Room(4);
  p = PutU32(p, triangles);
  out.Commit(p);
  for (std::int32_t i = 0; i < faces.GetCount(); ++i) {
    if (i % kSinkCheckEvery == 0 && !StillWriting(out, i)) return;
    const Face& face = *faces.GetFace(i);
    const auto first = static_cast<std::size_t>(face.GetIndex(0));
    for (std::int32_t k = 1; k + 1 < face.GetCount(); ++k) {
      const auto second = static_cast<std::size_t>(face.GetIndex(k));
      const auto third = static_cast<std::size_t>(face.GetIndex(k + 1));
      const Vector3 a = points[first], b = points[second], c = points[third];
      p = out.Room(50);
      p = PutPoint(p, FacetNormal(a, b, c, normals[first], normals[second], normals[third]));
      p = PutPoint(p, a);
      p = PutPoint(p, b);
      p = PutPoint(p, c);
      p = PutU16(p, 0);
      out.Commit(p);
    }
  }
}
