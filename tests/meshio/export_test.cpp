/*
 * Checks the surface exporter by writing meshes in OBJ, STL, PLY and OFF and reading the result
 * back by independent means. Meshes come either from literal vertex and face lists or from a
 * Bezier net sampled on a grid, and most tests collect the writer's chunks into one string through
 * a sink. That string then goes through a temporary file to Assimp, through a small text parser
 * for exact bits, or is picked apart at fixed byte offsets. Further tests cover input that must be
 * refused, a sink that gives up, degenerate geometry and the choice of format from a path.
 */
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "meshio/mesh_reader.h"
#include "meshio/off_writer.h"
#include "meshio/surface_export.h"
#include "surface/bezier.h"
#include "surface/normals.h"
#include "tests/support/message_log.h"
#include "tests/support/printers.h"
#include "tests/support/mesh_checks.h"

namespace {

// Tests that must hold for all formats loop over this list, so a new format gets their coverage
// once it is added here. Tests that depend on normals name their formats themselves, because OFF
// carries none.
constexpr ExportFormat kAllFormats[] = {ExportFormat::kObj, ExportFormat::kStl, ExportFormat::kPly,
                                        ExportFormat::kOff};

std::string Name(ExportFormat format) { return std::string(ExportFormatName(format)); }

// Vertices keep the order given, so a face's indices are positions in that list, counted from 0.
// Nothing is validated here, which lets the refusal test build faces with too few corners or with
// indices out of range.
std::unique_ptr<Mesh> MakeMesh(const std::vector<Vector3>& vertices,
                               const std::vector<std::vector<int>>& faces) {
  auto mesh = std::make_unique<Mesh>(int(vertices.size()), int(faces.size()));
  for (const Vector3& v : vertices) mesh->GetVertices().Append(v);
  for (const std::vector<int>& corners : faces) {
    Face face(int(corners.size()));
    for (int index : corners) face.Append(index);
    mesh->GetFaces().AddCopy(face);
  }
  return mesh;
}

// A curved net, tilted so that every coordinate of every sample differs.
std::unique_ptr<Mesh> CurvedNet() {
  // One height per control point, in the order of the grid's vertices. The values rise and fall
  // without symmetry, so swapped axes or reordered samples show up as wrong positions.
  const float heights[16] = {0.0f, 0.3f, -0.2f, 0.1f, 0.4f, 0.9f, 0.5f, -0.3f,
                             -0.1f, 0.6f, 1.0f, 0.2f, 0.2f, -0.4f, 0.3f, 0.0f};
  auto net = MakeGrid(4, 4);
  for (int k = 0; k < 16; ++k) {
    // The point is taken out before it is overwritten, since the new x, y and z each mix in the
    // old x or z. With p = (1, 0, 1) and height 0.5 the result is (1.15, 0.7, 0.75).
    const Vector3 p = net->GetVertices().GetPoint(k);
    net->GetVertices().SetPoint(k, p.x + 0.3f * heights[k], heights[k] + 0.2f * p.z,
                                p.z - 0.25f * p.x);
  }
  return net;
}

// A surface with its normals, as the editor holds them.
struct Surface {
  // Vertices are laid out with z running fastest: sample (i, j) has index i * countZ + j. The
  // finite difference test relies on this to find neighbours.
  int countX, countZ;
  std::unique_ptr<Mesh> mesh;
  std::vector<Vector3> normals;
};

// Samples the net at countX by countZ points and computes one normal per sample. The mesh is first
// a plain grid that supplies the faces and the vertex count; the evaluation then sets the
// positions.
Surface Evaluate(const Mesh& net, int countX, int countZ) {
  Surface s{countX, countZ, MakeGrid(static_cast<float>(countX), static_cast<float>(countZ)), {}};
  EvaluateBezierSurface(*s.mesh, net, float(countX), float(countZ));
  // The normals are written into storage the caller provides, so the vector needs its full size
  // before the call.
  s.normals.resize(std::size_t(s.mesh->GetVertices().GetCount()));
  // EXPECT and not ASSERT, because GoogleTest's fatal assertions return from the function without
  // a value and so do not compile in one that returns something.
  EXPECT_TRUE(EvaluateBezierNormals(net, float(countX), float(countZ), s.normals));
  return s;
}

// The whole export as bytes, every chunk checked against the writer's bound.
std::string Export(ExportFormat format, const Mesh& mesh, std::span<const Vector3> normals) {
  // Runs a complete, successful export. The sink copies each chunk into the string and accepts it,
  // so the result does not depend on how the writer divides its output. Tests that expect a
  // refusal or a failing sink call WriteSurface directly instead.
  std::string bytes;
  const ByteSink sink = [&bytes](std::string_view chunk) {
    EXPECT_LE(chunk.size(), ChunkWriter::kDefaultCapacity);
    bytes.append(chunk);
    return true;
  };
  EXPECT_EQ(WriteSurface(format, mesh, normals, sink), ExportResult::kOk) << Name(format);
  return bytes;
}

// A sink passed straight to the writer is the writer's own: AddressSanitizer
// reports a use after scope if the writer only kept a reference.
TEST(ChunkWriter, KeepsASinkPassedStraightIn) {
  std::string out;
  ChunkWriter writer([&out](std::string_view bytes) {
    out.append(bytes);
    return true;
  }, ChunkWriter::kMinCapacity);
  // By this statement the lambda temporary is gone, so any call to the sink from here on goes
  // through whatever the writer stored.
  writer.Write(std::string(1000, 'a'));
  // The output is compared after Finish, since bytes may still sit in the writer's buffer until
  // then.
  EXPECT_TRUE(writer.Finish());
  EXPECT_EQ(out, std::string(1000, 'a'));
}

// A file of its own per test and format, removed when the test ends.
class TempFile {
 public:
  // The process id keeps test processes running side by side apart, and the suffix tells Assimp
  // which reader to try. Two objects alive at once in the same test with the same format would
  // share a path, so the tests create them inside the loop body, one at a time.
  TempFile(ExportFormat format, const std::string& bytes)
      : path_(testing::TempDir() + "veskel_export_" + std::to_string(::getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name() +
              std::string(ExportFormatSuffix(format))) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Assimp opens the file.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  // Runs on an early return from a failed ASSERT as well, so failing tests leave no files behind.
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The products are formed in double, so rounding in the measurement stays far below the 1e-6
// tolerance used on unit normals.
double Length(const aiVector3D& v) {
  return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
}

// The corners a face of the mesh turns into in the file: itself, or for STL
// the fan of triangles from its corner 0.
std::vector<std::vector<int>> FileFaces(ExportFormat format, const Mesh& mesh) {
  std::vector<std::vector<int>> faces;
  for (int f = 0; f < mesh.GetFaces().GetCount(); ++f) {
    const Face& face = *mesh.GetFaces().GetFace(f);
    if (format == ExportFormat::kStl) {
      // The pentagon (0, 3, 6, 5, 1) gives (0, 3, 6), (0, 6, 5) and (0, 5, 1), which keeps the
      // winding of the face. A face of n corners yields n - 2 triangles, and one with fewer than
      // three yields none.
      for (int k = 1; k + 1 < face.GetCount(); ++k) {
        faces.push_back({face.GetIndex(0), face.GetIndex(k), face.GetIndex(k + 1)});
      }
    } else {
      std::vector<int> corners;
      for (int k = 0; k < face.GetCount(); ++k) corners.push_back(face.GetIndex(k));
      faces.push_back(corners);
    }
  }
  return faces;
}

// Assimp reads the file back: the same faces with the same corners in the same
// order, at the same positions (to the bit in binary, within 1e-6 in text,
// where Assimp's own number parser may miss the last bit), and for OBJ and PLY
// the same unit normals at every corner.
TEST(WriteSurface, AssimpReadsEveryFormatBack) {
  // 131 by 160 samples: more lines than one block of parallel formatting.
  const auto net = CurvedNet();
  const Surface surface = Evaluate(*net, 131, 160);
  const Mesh& mesh = *surface.mesh;
  for (ExportFormat format : kAllFormats) {
    SCOPED_TRACE(Name(format));
    const TempFile file(format, Export(format, mesh, surface.normals));
    // The importer owns the scene it returns, so it has to outlive every use of the scene and its
    // meshes.
    Assimp::Importer importer;
    // Joining matters for the vertex counts below: readers may give each face corner a vertex of
    // its own, and this step merges those that agree in all attributes.
    const aiScene* scene = importer.ReadFile(file.path(), aiProcess_JoinIdenticalVertices);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 1u);
    const aiMesh& read = *scene->mMeshes[0];
    const bool binary = format == ExportFormat::kStl || format == ExportFormat::kPly;
    const bool hasVertexNormals = format == ExportFormat::kObj || format == ExportFormat::kPly;
    if (format == ExportFormat::kStl) {
      // A triangle soup: each corner keeps its facet's normal, so Assimp joins
      // only corners that agree in both. Every vertex is there all the same.
      std::set<std::tuple<float, float, float>> distinct;
      // Counting distinct positions works because the tilted net gives no two samples the same
      // point; on a surface with coinciding samples the set would come out smaller than the mesh.
      for (unsigned k = 0; k < read.mNumVertices; ++k) {
        distinct.insert({read.mVertices[k].x, read.mVertices[k].y, read.mVertices[k].z});
      }
      EXPECT_EQ(distinct.size(), std::size_t(mesh.GetVertices().GetCount()));
    } else {
      EXPECT_EQ(read.mNumVertices, unsigned(mesh.GetVertices().GetCount()));
    }
    const std::vector<std::vector<int>> faces = FileFaces(format, mesh);
    // A fatal check, because the loop below indexes Assimp's faces by the expected count and would
    // run past their end if fewer were read.
    ASSERT_EQ(read.mNumFaces, faces.size());
    for (std::size_t f = 0; f < faces.size(); ++f) {
      const aiFace& face = read.mFaces[f];
      ASSERT_EQ(face.mNumIndices, faces[f].size()) << "face " << f;
      for (std::size_t k = 0; k < faces[f].size(); ++k) {
        // Assimp may number the vertices differently from the mesh, so corners are compared by the
        // position they lead to and not by index.
        const aiVector3D p = read.mVertices[face.mIndices[k]];
        const Vector3 expected = mesh.GetVertices().GetPoint(faces[f][k]);
        if (binary) {
          ASSERT_EQ(Vector3(p.x, p.y, p.z), expected) << "face " << f << " corner " << k;
        } else {
          ASSERT_NEAR(p.x, expected.x, 1e-6) << "face " << f << " corner " << k;
          ASSERT_NEAR(p.y, expected.y, 1e-6) << "face " << f << " corner " << k;
          ASSERT_NEAR(p.z, expected.z, 1e-6) << "face " << f << " corner " << k;
        }
        // Positions are all there is to compare for OFF. STL goes on to the unit length check but
        // skips the comparison with vertex normals, as its normals belong to facets.
        if (format == ExportFormat::kOff) continue;
        ASSERT_TRUE(read.HasNormals());
        const aiVector3D n = read.mNormals[face.mIndices[k]];
        ASSERT_NEAR(Length(n), 1.0, 1e-6) << "face " << f << " corner " << k;
        if (hasVertexNormals) {
          const Vector3 m = surface.normals[std::size_t(faces[f][k])];
          // A tolerance of 0 asks for equality, which a binary format can deliver since the floats
          // are stored as they are.
          ASSERT_NEAR(n.x, m.x, binary ? 0 : 1e-6) << "face " << f << " corner " << k;
          ASSERT_NEAR(n.y, m.y, binary ? 0 : 1e-6) << "face " << f << " corner " << k;
          ASSERT_NEAR(n.z, m.z, binary ? 0 : 1e-6) << "face " << f << " corner " << k;
        }
      }
    }
  }
}

// The normals in the files against the surface itself, through central
// differences of the positions read back: for OBJ and PLY the normal of every
// inner vertex, for STL the facet normal of every triangle inside against the
// mean of its corners'.
TEST(WriteSurface, ReadBackNormalsAgreeWithFiniteDifferences) {
  const auto net = CurvedNet();
  const int countX = 61, countZ = 47;
  const Surface surface = Evaluate(*net, countX, countZ);
  // The sample spacing in the coarser direction, which gives the larger error. With 61 by 47
  // samples h is 1/46, about 0.022, so the limits below are about 0.087 for facet normals and
  // 0.0019 for vertex normals.
  const double h = 1.0 / (std::min(countX, countZ) - 1);
  // True when all four neighbours exist, as the central differences need. With countZ = 47, vertex
  // 48 is (1, 1) and qualifies, while 47 is (1, 0): its v - 1 would be the last sample of the
  // previous row and not a neighbour.
  auto inner = [&](int v) {
    const int i = v / countZ, j = v % countZ;
    return i > 0 && j > 0 && i + 1 < countX && j + 1 < countZ;
  };
  for (ExportFormat format : {ExportFormat::kObj, ExportFormat::kPly, ExportFormat::kStl}) {
    SCOPED_TRACE(Name(format));
    const TempFile file(format, Export(format, *surface.mesh, surface.normals));
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file.path(), aiProcess_JoinIdenticalVertices);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    const aiMesh& read = *scene->mMeshes[0];
    const std::vector<std::vector<int>> faces = FileFaces(format, *surface.mesh);
    // Where each grid vertex landed in Assimp's vertex list.
    std::vector<aiVector3D> position(std::size_t(countX * countZ));
    for (std::size_t f = 0; f < faces.size(); ++f) {
      for (std::size_t k = 0; k < faces[f].size(); ++k) {
        // A vertex shared by several faces is stored several times, each time with the same
        // position, so the last write is as good as the first.
        position[std::size_t(faces[f][k])] = read.mVertices[read.mFaces[f].mIndices[k]];
      }
    }
    auto differenced = [&](int v) {
      const auto at = [&](int w) { return position[std::size_t(w)]; };
      // Steps of countZ move along x and steps of 1 along z. The order of the product fixes the
      // sign: exchanging du and dv would flip the normal and fail the comparison. The length of
      // the steps drops out when the result is normalized.
      const aiVector3D du = at(v + countZ) - at(v - countZ);
      const aiVector3D dv = at(v + 1) - at(v - 1);
      return (du ^ dv).Normalize();  // ^ is the cross product
    };
    for (std::size_t f = 0; f < faces.size(); ++f) {
      const std::vector<int>& corners = faces[f];
      // Faces touching the border are left out, because a corner there has no neighbour on one
      // side to difference with.
      if (!std::all_of(corners.begin(), corners.end(), inner)) continue;
      if (format == ExportFormat::kStl) {
        aiVector3D mean(0, 0, 0);
        for (int v : corners) mean += differenced(v);
        // The three corners of an STL triangle carry the same facet normal, so looking at the
        // first is enough.
        const aiVector3D n = read.mNormals[read.mFaces[f].mIndices[0]];
        // A facet normal is that of a chord plane: it differs from the
        // surface's by h times the curvature.
        ASSERT_LT(Length(n - mean.Normalize()), 4 * h) << "triangle " << f;
        continue;
      }
      for (std::size_t k = 0; k < corners.size(); ++k) {
        const aiVector3D n = read.mNormals[read.mFaces[f].mIndices[k]];
        // Central differences err by h^2 times the curvature.
        ASSERT_LT(Length(n - differenced(corners[k])), 4 * h * h)
            << "vertex " << corners[k];
      }
    }
  }
}

// A reader of our own, for the text formats to the last bit: OBJ lines parsed
// with from_chars (correctly rounded to float), OFF through MeshReader.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

float ParseFloat(std::string_view word) {
  // from_chars leaves the value alone when it cannot parse, so a bad word yields NaN and not a
  // plausible number. Requiring the end of the word also catches leftovers such as "1.5x".
  float value = NAN;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  EXPECT_TRUE(error == std::errc() && end == word.data() + word.size()) << word;
  return value;
}

TEST(WriteSurface, TextFormatsReadBackToTheSameBits) {
  // Every kind of float, and a surface long enough to span several blocks.
  const auto odd = MakeMesh({{0.1f, -0.0f, 1.0f},
                             {FLT_MAX, -FLT_MIN, std::bit_cast<float>(std::uint32_t{1})},
                             {1234567.0f, -1.5e-7f, 16777217.0f},
                             {1.0f / 3.0f, -2.5e30f, 0.0f}},
                            {{0, 1, 2, 3}, {3, 2, 1}});
  const std::vector<Vector3> oddNormals = {
      {0, 0, 1}, {-0.0f, 1, 0}, {0.6f, -0.8f, 0}, {1.0f / 3.0f, 2.0f / 3.0f, -2.0f / 3.0f}};
  const Surface surface = Evaluate(*CurvedNet(), 150, 120);
  struct Case {
    const char* name;
    const Mesh* mesh;
    std::span<const Vector3> normals;
  };
  // The cases borrow their meshes and normals from the locals above, which therefore have to stay
  // in scope for the whole loop.
  const Case cases[] = {{"special floats", odd.get(), oddNormals},
                        {"150 by 120", surface.mesh.get(), surface.normals}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::span<const Vector3> points = c.mesh->GetVertices().Points();

    const std::string obj = Export(ExportFormat::kObj, *c.mesh, c.normals);
    // The line loop depends on this: without a final newline, find would return npos, end + 1
    // would wrap to 0 and the loop would start over from the beginning for ever.
    ASSERT_EQ(obj.back(), '\n');
    std::vector<Vector3> positions, normals;
    std::vector<std::vector<int>> faces;
    std::size_t start = 0;
    while (start < obj.size()) {
      const std::size_t end = obj.find('\n', start);
      const std::vector<std::string_view> w = Words(std::string_view(obj).substr(start, end - start));
      start = end + 1;
      if (w[0] == "#") continue;
      if (w[0] == "v" || w[0] == "vn") {
        ASSERT_EQ(w.size(), 4u);
        (w[0] == "v" ? positions : normals)
            .push_back({ParseFloat(w[1]), ParseFloat(w[2]), ParseFloat(w[3])});
        continue;
      }
      ASSERT_EQ(w[0], "f");
      std::vector<int> corners;
      for (std::size_t k = 1; k < w.size(); ++k) {
        // OBJ counts from 1 and writes a corner as vertex//normal, so "3//3" has its slashes at 1
        // and becomes index 2. Both numbers must agree because the mesh has one normal per vertex.
        const std::size_t slashes = w[k].find("//");
        ASSERT_EQ(w[k].substr(0, slashes), w[k].substr(slashes + 2)) << "vertex and normal differ";
        corners.push_back(std::stoi(std::string(w[k].substr(0, slashes))) - 1);
      }
      faces.push_back(corners);
    }
    // Compared by bits because == treats 0.0 and -0.0 as equal and would hide a lost sign.
    ExpectSameBits(positions, points, "OBJ position");
    ExpectSameBits(normals, c.normals, "OBJ normal");
    EXPECT_EQ(faces, FileFaces(ExportFormat::kObj, *c.mesh));

    const std::string off = Export(ExportFormat::kOff, *c.mesh, {});
    EXPECT_EQ(off, FormatOff(*c.mesh));
    MessageLog log;
    Mesh* slot = nullptr;
    ASSERT_TRUE(MeshReader().Parse(off, slot));
    // Takes ownership of the mesh that Parse handed back as a raw pointer, so it is freed even if
    // a later check ends the test.
    const std::unique_ptr<Mesh> back(slot);
    const std::span<const Vector3> backPoints = back->GetVertices().Points();
    ExpectSameBits(std::vector<Vector3>(backPoints.begin(), backPoints.end()), points,
                   "OFF position");
    EXPECT_EQ(FileFaces(ExportFormat::kOff, *back), FileFaces(ExportFormat::kOff, *c.mesh));
  }
}

// Little-endian readers for the byte layout checks.
std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  // Starts at the highest byte and shifts it up, so the result does not depend on the host's byte
  // order: the bytes 2C 01 00 00 give 1 << 8 | 0x2C = 300. The cast to uint8_t keeps a byte of
  // 0x80 or more from being sign-extended where char is signed.
  for (int k = 3; k >= 0; --k) v = v << 8 | std::uint8_t(b[at + std::size_t(k)]);
  return v;
}
float F32(const std::string& b, std::size_t at) { return std::bit_cast<float>(U32(b, at)); }
Vector3 Vec(const std::string& b, std::size_t at) {
  return {F32(b, at), F32(b, at + 4), F32(b, at + 8)};
}

// One quad, one triangle and one pentagon, with a normal per vertex.
struct Small {
  std::unique_ptr<Mesh> mesh = MakeMesh(
      {{0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {0, 0, 3}, {1, 5, 1}, {-1, 0, 1}, {0.5f, -1, 0.25f}},
      {{0, 1, 2, 3}, {0, 4, 1}, {0, 3, 6, 5, 1}});
  // The last three normals differ from each other and from the rest, so a shifted or shuffled
  // normal is noticed in PLY. They do not follow the geometry of the faces, which shows that STL
  // takes its normals from the triangles.
  std::vector<Vector3> normals = {{0, -1, 0}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0},
                                  {0, 1, 0},  {1, 0, 0},  {0, 0, 1}};
};

TEST(WriteSurface, BinaryStlLayout) {
  const Small small;
  const std::string stl = Export(ExportFormat::kStl, *small.mesh, small.normals);
  // 2 + 1 + 3 triangles of 50 bytes after the header and the count.
  ASSERT_EQ(stl.size(), 84u + 6 * 50);
  // Many readers take a file that begins with "solid" for the text variant of STL, so the binary
  // header must not start that way.
  EXPECT_NE(stl.substr(0, 5), "solid");
  EXPECT_NE(stl.substr(0, 80).find("Veskel"), std::string::npos);
  EXPECT_EQ(U32(stl, 80), 6u);
  // The quad (0, 1, 2, 3) splits into (0, 1, 2) and (0, 2, 3), both facing
  // down y as their winding says; the pentagon fans from its corner 0.
  const int corners[6][3] = {{0, 1, 2}, {0, 2, 3}, {0, 4, 1}, {0, 3, 6}, {0, 6, 5}, {0, 5, 1}};
  for (std::size_t t = 0; t < 6; ++t) {
    SCOPED_TRACE("triangle " + std::to_string(t));
    // Each record holds the normal at offset 0, the three corners at 12, 24 and 36, and two
    // attribute bytes at 48.
    const std::size_t at = 84 + 50 * t;
    const Vector3 a = small.mesh->GetVertices().GetPoint(corners[t][0]);
    const Vector3 b = small.mesh->GetVertices().GetPoint(corners[t][1]);
    const Vector3 c = small.mesh->GetVertices().GetPoint(corners[t][2]);
    EXPECT_EQ(Vec(stl, at + 12), a);
    EXPECT_EQ(Vec(stl, at + 24), b);
    EXPECT_EQ(Vec(stl, at + 36), c);
    EXPECT_EQ(stl.substr(at + 48, 2), std::string(2, '\0'));
    const double e[2][3] = {{double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z},
                            {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z}};
    // The cross product of the edges from corner a, worked out in double and rounded to float once
    // at the end. For the first triangle the edges are (2, 0, 0) and (2, 0, 3), the product is (0,
    // -6, 0), and dividing by its length 6 gives (0, -1, 0).
    const double n[3] = {e[0][1] * e[1][2] - e[0][2] * e[1][1],
                         e[0][2] * e[1][0] - e[0][0] * e[1][2],
                         e[0][0] * e[1][1] - e[0][1] * e[1][0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    EXPECT_EQ(Vec(stl, at), Vector3(float(n[0] / length), float(n[1] / length), float(n[2] / length)));
  }
  EXPECT_EQ(Vec(stl, 84), Vector3(0, -1, 0));
}

TEST(WriteSurface, BinaryPlyLayout) {
  const Small small;
  const std::string ply = Export(ExportFormat::kPly, *small.mesh, small.normals);
  const std::string header =
      "ply\n"
      "format binary_little_endian 1.0\n"
      "comment Veskel bicubic Bezier surface\n"
      "element vertex 7\n"
      "property float x\n"
      "property float y\n"
      "property float z\n"
      "property float nx\n"
      "property float ny\n"
      "property float nz\n"
      "element face 3\n"
      "property list uchar int vertex_indices\n"
      "end_header\n";
  ASSERT_EQ(ply.substr(0, header.size()), header);
  // A vertex takes six floats, 24 bytes. A face takes one count byte and four bytes per index, so
  // the quad, triangle and pentagon need 17, 13 and 21.
  ASSERT_EQ(ply.size(), header.size() + 7 * 24 + (1 + 16) + (1 + 12) + (1 + 20));
  std::size_t at = header.size();
  for (int v = 0; v < 7; ++v, at += 24) {
    EXPECT_EQ(Vec(ply, at), small.mesh->GetVertices().GetPoint(v)) << "vertex " << v;
    EXPECT_EQ(Vec(ply, at + 12), small.normals[std::size_t(v)]) << "vertex " << v;
  }
  for (const std::vector<int>& face : FileFaces(ExportFormat::kPly, *small.mesh)) {
    ASSERT_EQ(std::size_t(std::uint8_t(ply[at])), face.size());
    for (std::size_t k = 0; k < face.size(); ++k) {
      EXPECT_EQ(U32(ply, at + 1 + 4 * k), std::uint32_t(face[k]));
    }
    // Faces vary in length, so the start of the next one is known only from the corner count of
    // this one.
    at += 1 + 4 * face.size();
  }
}

// A triangle without a direction of its own takes its corners' normals; a
// true sliver keeps its facet normal.
TEST(WriteSurface, StlFacetNormalOfFlatTriangles) {
  // The neighbouring float above 0.7 is about 6e-8 away, the smallest step by which a corner can
  // leave the line x = 0.7 on that side.
  const float x = 0.7f, up = std::nextafter(x, 1.0f);
  struct Case {
    std::string name;
    Vector3 c;  // the third corner of (0.7, 0, 0), (0.7, 0, 1), c
    std::vector<Vector3> normals;
    Vector3 expected;
  };
  const Vector3 tilted(0.6f, 0.8f, 0.0f);
  // In the first case the corner normals add up to (1, 2, 0), hence the division by the root of 5.
  // An offset of one ulp has a nonzero cross product pointing along y, yet must count as flat and
  // give the tilted normal, while an offset of 1e-4 must keep (0, 1, 0). Normals that cancel give
  // a zero vector and not NaN.
  const Case cases[] = {
      {"two corners equal", {x, 0, 1}, {{0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
       {float(1 / std::sqrt(5.0)), float(2 / std::sqrt(5.0)), 0}},
      {"on one line", {x, 0, 0.5f}, {tilted, tilted, tilted}, tilted},
      {"an ulp off the line", {up, 0, 0.5f}, {tilted, tilted, tilted}, tilted},
      {"corner normals cancel", {x, 0, 0.5f}, {{0, 1, 0}, {0, -1, 0}, {0, 0, 0}}, {0, 0, 0}},
      {"thin but real", {x + 1e-4f, 0, 0.5f}, {tilted, tilted, tilted}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mesh = MakeMesh({{x, 0, 0}, {x, 0, 1}, c.c}, {{0, 1, 2}});
    const std::string stl = Export(ExportFormat::kStl, *mesh, c.normals);
    ASSERT_EQ(stl.size(), 84u + 50);
    const Vector3 n = Vec(stl, 84);
    EXPECT_NEAR(n.x, c.expected.x, 1e-7);
    EXPECT_NEAR(n.y, c.expected.y, 1e-7);
    EXPECT_NEAR(n.z, c.expected.z, 1e-7);
  }
}

TEST(WriteSurface, RefusesBeforeWritingAByte) {
  const Small small;
  // A shared_ptr carries its own deleter, so a case can either own its mesh or merely borrow one,
  // as the 1-by-9 surface does with a deleter that does nothing.
  auto with = [](const std::vector<Vector3>& vertices, const std::vector<std::vector<int>>& faces) {
    return std::shared_ptr<Mesh>(MakeMesh(vertices, faces));
  };
  const std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  const std::vector<Vector3> up(3, Vector3(0, 1, 0));
  const Surface row = Evaluate(*CurvedNet(), 1, 9);
  struct Case {
    std::string name;
    std::shared_ptr<const Mesh> mesh;
    std::vector<Vector3> normals;
    std::vector<ExportFormat> formats;
    ExportResult expected;
  };
  const std::vector<ExportFormat> all(std::begin(kAllFormats), std::end(kAllFormats));
  // Faulty normals are tried only on the formats that write them; OFF ignores them and would
  // succeed.
  const std::vector<ExportFormat> withNormals = {ExportFormat::kObj, ExportFormat::kStl,
                                                 ExportFormat::kPly};
  const Vector3 nan(0, std::nanf(""), 0);
  const Vector3 inf(0, 0, INFINITY);
  // Each case has one fault, with the rest of its input valid. The two-corner face comes after a
  // good one, so the faces have to be checked to the end before output starts. The face of 256
  // corners uses a valid index throughout, leaving its size as the fault, and is refused even by
  // formats without a one-byte count.
  const Case cases[] = {
      {"no vertices", with({}, {}), {}, all, ExportResult::kEmptySurface},
      {"a 1-by-9 surface", std::shared_ptr<const Mesh>(row.mesh.get(), [](const Mesh*) {}),
       row.normals, all, ExportResult::kEmptySurface},
      {"too few normals", with(three, {{0, 1, 2}}), {up[0], up[1]}, withNormals,
       ExportResult::kNormalsMismatch},
      {"no normals", with(three, {{0, 1, 2}}), {}, withNormals, ExportResult::kNormalsMismatch},
      {"a NaN coordinate", with({three[0], nan, three[2]}, {{0, 1, 2}}), up, all,
       ExportResult::kNotFinite},
      {"an infinite normal", with(three, {{0, 1, 2}}), {up[0], inf, up[2]}, withNormals,
       ExportResult::kNotFinite},
      {"a face of two corners", with(three, {{0, 1, 2}, {0, 1}}), up, all, ExportResult::kBadFace},
      {"an index past the vertices", with(three, {{0, 1, 3}}), up, all, ExportResult::kBadFace},
      {"a negative index", with(three, {{0, -1, 2}}), up, all, ExportResult::kBadFace},
      {"a face of 256 corners", with(three, {std::vector<int>(256, 1)}), up, all,
       ExportResult::kBadFace},
  };
  for (const Case& c : cases) {
    for (ExportFormat format : c.formats) {
      SCOPED_TRACE(c.name + " as " + Name(format));
      int calls = 0;
      // Accepts whatever it is given, so a writer that started too early would be caught by the
      // count and not stopped by the sink.
      const ByteSink sink = [&calls](std::string_view) { return ++calls > 0; };
      MessageLog log;
      EXPECT_EQ(WriteSurface(format, *c.mesh, c.normals, sink), c.expected);
      EXPECT_EQ(calls, 0);
      // A refusal is reported through the return value alone; turning it into a message for the
      // user is left to the caller, for which each result must have a text.
      EXPECT_TRUE(log.notices.empty());
      EXPECT_FALSE(ExportResultMessage(c.expected).empty());
    }
  }
  // OFF carries no normals and needs none; 255 corners is the most a PLY face holds.
  const auto widest = with(three, {std::vector<int>(255, 1)});
  for (ExportFormat format : all) {
    EXPECT_EQ(WriteSurface(format, *widest, up, [](std::string_view) { return true; }),
              ExportResult::kOk)
        << Name(format);
  }
  EXPECT_EQ(WriteSurface(ExportFormat::kOff, *small.mesh, {}, [](std::string_view) { return true; }),
            ExportResult::kOk);
}

TEST(WriteSurface, StopsAtTheFirstChunkTheSinkRefuses) {
  const Surface surface = Evaluate(*CurvedNet(), 300, 300);  // several chunks in every format
  for (ExportFormat format : kAllFormats) {
    SCOPED_TRACE(Name(format));
    int calls = 0;
    // Accepts the first chunk and refuses the second. A count of 2 then shows that the writer
    // stopped at once; a surface that fits in one chunk would never reach the refusal.
    const ByteSink sink = [&calls](std::string_view) { return ++calls < 2; };
    EXPECT_EQ(WriteSurface(format, *surface.mesh, surface.normals, sink), ExportResult::kSinkFailed);
    EXPECT_EQ(calls, 2);
  }
}

// Nets without a normal at some point, or anywhere, still export unit normals.
TEST(WriteSurface, DegenerateNetsExportUnitNormals) {
  auto collapsed = CurvedNet();
  // Puts the first four control points in one place, so the surface has no extent along that edge
  // and the cross product of its derivatives vanishes there.
  for (int k : {1, 2, 3}) collapsed->GetVertices().SetPoint(k, collapsed->GetVertices().GetPoint(0));
  auto line = CurvedNet();
  for (int k = 0; k < 16; ++k) {
    // All three coordinates are linear in k, so the points run straight from (0, -1, 0) to (1.5,
    // 2, 0.75) and no sample has a normal of its own.
    line->GetVertices().SetPoint(k, 0.1f * float(k), 0.2f * float(k) - 1, 0.05f * float(k));
  }
  for (const auto& [name, net] : {std::pair{"row 0 collapsed", collapsed.get()},
                                  std::pair{"all points on a line", line.get()}}) {
    const Surface surface = Evaluate(*net, 24, 19);
    for (ExportFormat format : {ExportFormat::kObj, ExportFormat::kStl, ExportFormat::kPly}) {
      SCOPED_TRACE(std::string(name) + " as " + Name(format));
      const TempFile file(format, Export(format, *surface.mesh, surface.normals));
      Assimp::Importer importer;
      // No joining here, so the vertices are checked just as the reader delivers them.
      const aiScene* scene = importer.ReadFile(file.path(), 0);
      ASSERT_NE(scene, nullptr) << importer.GetErrorString();
      const aiMesh& read = *scene->mMeshes[0];
      ASSERT_TRUE(read.HasNormals());
      for (unsigned k = 0; k < read.mNumVertices; ++k) {
        ASSERT_NEAR(Length(read.mNormals[k]), 1.0, 1e-6) << "vertex " << k;
      }
    }
  }
}

TEST(ExportFormatForPath, ReadsTheSuffixInAnyCase) {
  struct Case {
    std::string path;
    std::optional<ExportFormat> expected;
  };
  // The last dot of the file name decides, which is why "surface.obj.bak" has no format, and a dot
  // in a directory name does not count. A bare ".obj" is accepted, and the suffix must match as a
  // whole, so "objx" is not enough.
  const Case cases[] = {
      {"surface.obj", ExportFormat::kObj},
      {"/home/me/Surface.STL", ExportFormat::kStl},
      {"dir.obj/patch.Ply", ExportFormat::kPly},
      {"a.b.OFF", ExportFormat::kOff},
      {".obj", ExportFormat::kObj},
      {"surface.obj.bak", std::nullopt},
      {"surface", std::nullopt},
      {"dir.obj/surface", std::nullopt},
      {"surface.", std::nullopt},
      {"surface.objx", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportFormatForPath(c.path), c.expected) << c.path;
  for (ExportFormat format : kAllFormats) {
    // Ties the two functions together: the suffix includes its dot and leads back to the format it
    // came from, which the temporary files rely on too.
    EXPECT_EQ(ExportFormatForPath("x" + std::string(ExportFormatSuffix(format))), format);
  }
}

}  // namespace
