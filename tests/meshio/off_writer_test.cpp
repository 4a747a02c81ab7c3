/*
 * Pins down the text FormatOff makes of a mesh, then checks that nothing is lost on the way back.
 * MakeMesh builds the input for both tests. The first test compares against literal text, the
 * second feeds the text to MeshReader and compares vertices by bits and faces by index.
 */
#include "meshio/off_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "geometry/mesh.h"
#include "meshio/mesh_reader.h"
#include "tests/support/message_log.h"

namespace {

std::unique_ptr<Mesh> MakeMesh(const std::vector<Vector3>& vertices,
                               const std::vector<std::vector<int>>& faces) {
  auto mesh =
      std::make_unique<Mesh>(static_cast<int>(vertices.size()), static_cast<int>(faces.size()));
  for (const Vector3& v : vertices) mesh->GetVertices().Append(v);
  for (const std::vector<int>& corners : faces) {
    // An empty corner list makes a Face of size 0, which the first test expects to be written as
    // the lone record "0".
    Face face(static_cast<int>(corners.size()));
    for (int index : corners) face.Append(index);
    mesh->GetFaces().AddCopy(face);
  }
  return mesh;
}

TEST(FormatOff, WritesHeaderCountsAndOneLinePerRecord) {
  const auto mesh = MakeMesh({{0.1f, -0.0f, 1}, {-1.5e-7f, 3e38f, 1234567.0f}, {0, 0, 0}},
                             {{0, 1, 2}, {}, {2, 1, 0, 2, 1}});
  // Each float with the fewest digits that read back as it, as the program
  // shows it everywhere (0.1f is "0.1", not "0.100000001"); LF line ends.
  EXPECT_EQ(FormatOff(*mesh),
            "OFF\n"
            "3 3 0\n"
            "0.1 -0 1\n"
            "-1.5e-07 3e+38 1234567\n"
            "0 0 0\n"
            "3 0 1 2\n"
            "0\n"
            "5 2 1 0 2 1\n");
  EXPECT_EQ(FormatOff(*MakeMesh({}, {})), "OFF\n0 0 0\n");
  // 0.3333333 would be about 4.3e-8 away from the float nearest 1/3, more than half the gap of
  // 3e-8 between floats there, so the eighth digit is needed.
  const auto thirds = MakeMesh({{1.0f / 3, 0.55f, 16777216.0f}}, {});
  EXPECT_EQ(FormatOff(*thirds), "OFF\n1 0 0\n0.33333334 0.55 16777216\n");
}

// Every float must come back with the same bits: the edges of the range, the
// subnormals, both zeros, and a spread of bit patterns.
TEST(FormatOff, ParsedBackGivesEveryBit) {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               -1.0f,
                               0.1f,
                               1.0f / 3.0f,
                               FLT_MAX,
                               -FLT_MAX,
                               FLT_MIN,
                               -FLT_MIN,
                               FLT_EPSILON,
                               std::bit_cast<float>(std::uint32_t{1}),
                               std::bit_cast<float>(std::uint32_t{0x807fffff}),
                               16777217.0f,
                               123456789.0f,
                               1e-10f};
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937 random(7);
  while (values.size() < 3 * 20000) {
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // Infinities and NaNs are dropped and drawn again, so the loop ends with 60000 finite values,
    // which make 20000 vertices.
    if (std::isfinite(f)) values.push_back(f);
  }
  while (values.size() % 3 != 0) values.push_back(0.5f);
  std::vector<Vector3> vertices;
  for (std::size_t i = 0; i < values.size(); i += 3) {
    vertices.push_back({values[i], values[i + 1], values[i + 2]});
  }
  const int n = static_cast<int>(vertices.size());
  // The faces use the first and the last vertex index, and have three, one and eight corners.
  const auto mesh = MakeMesh(vertices, {{0, n - 1, 1}, {n - 1}, {0, 1, 2, 3, 4, 5, 6, 7}});

  MessageLog log;
  Mesh* slot = nullptr;
  ASSERT_TRUE(MeshReader().Parse(FormatOff(*mesh), slot));
  // Parse hands the mesh over as a raw pointer; the unique_ptr frees it even when a later ASSERT
  // leaves the test early.
  const std::unique_ptr<Mesh> back(slot);
  EXPECT_TRUE(log.notices.empty());
  ASSERT_EQ(back->GetVertices().GetCount(), n);
  for (int i = 0; i < n; ++i) {
    const Vector3 a = mesh->GetVertices().GetPoint(i);
    const Vector3 b = back->GetVertices().GetPoint(i);
    for (auto [x, y] : {std::pair{a.x, b.x}, std::pair{a.y, b.y}, std::pair{a.z, b.z}}) {
      // Compared as integers because 0.0f == -0.0f holds, so a lost sign of zero would pass a
      // float comparison.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y))
          << "vertex " << i << ": " << x << " came back as " << y;
    }
  }
  ASSERT_EQ(back->GetFaces().GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const Face& a = *mesh->GetFaces().GetFace(i);
    const Face& b = *back->GetFaces().GetFace(i);
    // Must stop the test on a mismatch, since the loop below indexes both faces up to a's count.
    ASSERT_EQ(b.GetCount(), a.GetCount()) << "face " << i;
    for (int k = 0; k < a.GetCount(); ++k) EXPECT_EQ(b.GetIndex(k), a.GetIndex(k));
  }
}

}  // namespace
