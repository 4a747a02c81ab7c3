// Reading a 1000 by 1000 grid as OFF text: 1,000,000 vertex lines with
// coordinates of every shape ("0.123456789 -1.5 2.25e-03") and 998,001
// quadrilaterals, with CR LF and with LF line ends. Parse reads from memory;
// Read adds opening and reading a file written once to /tmp. The bytes rate is
// the text's size over the time to a finished Mesh.
//
// BM_ParseMinimal is the yardstick for Parse: the least a reader of this text
// can do, in the same binary and run. It takes one pass over blank-separated
// tokens, converts coordinates with fast_float (to double, then float, as the
// reader does), and builds each face in place in a plain array of 20-byte
// faces; it checks no syntax, no line structure and no index.
//
//   build/bench/bench/meshio_bench --benchmark_counters_tabular=true
//       --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
//
// Interleaving the repetitions spreads the noise of a shared machine evenly
// over the reader and its yardstick.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fast_float/fast_float.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/mesh.h"
#include "meshio/mesh_reader.h"
#include "base/storage.h"

namespace {

constexpr int kSide = 1000;

void AppendNumber(std::string& out, double value, std::chars_format format, int precision) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  out.append(buffer, result.ptr);
}

void AppendInt(std::string& out, int value) {
  char buffer[16];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string GridText(const char* eol) {
  std::string text = std::string("OFF") + eol;
  text +=
      std::to_string(kSide * kSide) + " " + std::to_string((kSide - 1) * (kSide - 1)) + " 0" + eol;
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      // Nine decimals, a short value, and an exponent form.
      AppendNumber(text, static_cast<double>(i * kSide + j) / (kSide * kSide),
                   std::chars_format::fixed, 9);
      text += ' ';
      AppendNumber(text, -1.5 + 0.25 * (j % 8), std::chars_format::general, 6);
      text += ' ';
      AppendNumber(text, 1e-3 * (1 + (i * 7 + j * 13) % 900) / 4.0, std::chars_format::scientific,
                   2);
      text += eol;
    }
  }
  for (int i = 0; i + 1 < kSide; ++i) {
    for (int j = 0; j + 1 < kSide; ++j) {
      text += '4';
      for (int corner :
           {i * kSide + j, (i + 1) * kSide + j, (i + 1) * kSide + j + 1, i * kSide + j + 1}) {
        text += ' ';
        AppendInt(text, corner);
      }
      text += eol;
    }
  }
  return text;
}

const std::string& Text(bool crlf) {
  static const std::string withCrLf = GridText("\r\n");
  static const std::string withLf = GridText("\n");
  return crlf ? withCrLf : withLf;
}

// Written once per run and removed at exit.
const std::string& FileOf(bool crlf) {
  struct TempFile {
    std::string name;
    explicit TempFile(const std::string& text, const char* kind)
        : name("/tmp/veskel_meshio_bench_" + std::to_string(::getpid()) + kind + ".off") {
      std::ofstream(name, std::ios::binary) << text;
    }
    ~TempFile() { std::remove(name.c_str()); }
  };
  static const TempFile withCrLf(Text(true), "_crlf");
  static const TempFile withLf(Text(false), "_lf");
  return crlf ? withCrLf.name : withLf.name;
}

template <typename ReadOnce>
void Measure(benchmark::State& state, std::size_t bytes, ReadOnce read) {
  for (auto _ : state) {
    Mesh* slot = nullptr;
    if (!read(slot)) {
      state.SkipWithError("the grid text was refused");
      break;
    }
    // Freeing the mesh is the caller's business, not the reader's.
    state.PauseTiming();
    delete slot;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ParseOff(benchmark::State& state) {
  const std::string& text = Text(state.range(0) != 0);
  Measure(state, text.size(), [&text](Mesh*& slot) { return MeshReader().Parse(text, slot); });
}
BENCHMARK(BM_ParseOff)
    ->ArgName("crlf")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The yardstick's mesh: vertices as a Mesh stores them, and faces of a Face's
// size that keep up to four indices inside, more in a side array. Both arrays
// come from the platform storage a Mesh's lists use, so that the two readers
// pay the same for fresh memory and differ in the reading alone: from
// std::vector the cost of first touching 32 MB swings by tens of milliseconds
// on a virtual machine, with whether malloc hands back pages used before.
struct PlainFace {
  // Up to four indices; beyond, local[0] is where they start in `spill`.
  std::int32_t local[4] = {};
  std::int32_t count = 0;
};
static_assert(sizeof(PlainFace) == sizeof(Face));

class PlainMesh {
 public:
  PlainMesh(std::int32_t vertexCount, std::int32_t faceCount)
      : vertexBytes(sizeof(Vector3) * static_cast<std::size_t>(vertexCount)),
        faceBytes(sizeof(PlainFace) * static_cast<std::size_t>(faceCount)),
        vertices(static_cast<Vector3*>(AllocateStorage(vertexBytes))),
        faces(static_cast<PlainFace*>(AllocateStorage(faceBytes))) {}
  ~PlainMesh() {
    FreeStorage(vertices, vertexBytes);
    FreeStorage(faces, faceBytes);
  }
  PlainMesh(const PlainMesh&) = delete;
  PlainMesh& operator=(const PlainMesh&) = delete;

  const std::size_t vertexBytes;
  const std::size_t faceBytes;
  Vector3* const vertices;
  PlainFace* const faces;
  std::vector<std::int32_t> spill;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Digits only, no range check: the minimum.
bool MinimalInt(const char*& p, const char* end, std::int32_t& value) {
  while (p != end && IsSpace(*p)) ++p;
  const char* first = p;
  std::uint32_t v = 0;
  for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p) {
    v = v * 10 + static_cast<std::uint32_t>(*p - '0');
  }
  value = static_cast<std::int32_t>(v);
  return p != first;
}

bool MinimalFloat(const char*& p, const char* end, float& value) {
  while (p != end && IsSpace(*p)) ++p;
  double d = 0;
  const auto result = fast_float::from_chars(p, end, d);
  if (result.ec != std::errc()) return false;
  p = result.ptr;
  value = static_cast<float>(d);
  return true;
}

std::unique_ptr<PlainMesh> MinimalParse(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && IsSpace(*p)) ++p;
  if (end - p >= 3 && std::string_view(p, 3) == "OFF") p += 3;
  std::int32_t vertexCount = 0;
  std::int32_t faceCount = 0;
  std::int32_t edgeCount = 0;
  if (!MinimalInt(p, end, vertexCount) || !MinimalInt(p, end, faceCount) ||
      !MinimalInt(p, end, edgeCount)) {
    return nullptr;
  }
  auto mesh = std::make_unique<PlainMesh>(vertexCount, faceCount);
  for (std::int32_t i = 0; i < vertexCount; ++i) {
    Vector3& v = mesh->vertices[i];
    if (!MinimalFloat(p, end, v.x) || !MinimalFloat(p, end, v.y) || !MinimalFloat(p, end, v.z)) {
      return nullptr;
    }
  }
  for (std::int32_t i = 0; i < faceCount; ++i) {
    PlainFace& face = *std::construct_at(mesh->faces + i);
    if (!MinimalInt(p, end, face.count)) return nullptr;
    std::int32_t* indices = face.local;
    if (face.count > 4) {
      face.local[0] = static_cast<std::int32_t>(mesh->spill.size());
      mesh->spill.resize(mesh->spill.size() + static_cast<std::size_t>(face.count));
      indices = mesh->spill.data() + face.local[0];
    }
    for (std::int32_t k = 0; k < face.count; ++k) {
      if (!MinimalInt(p, end, indices[k])) return nullptr;
    }
  }
  return mesh;
}

void BM_ParseMinimal(benchmark::State& state) {
  const std::string& text = Text(state.range(0) != 0);
  for (auto _ : state) {
    std::unique_ptr<PlainMesh> mesh = MinimalParse(text);
    if (mesh == nullptr) {
      state.SkipWithError("the grid text was refused");
      break;
    }
    state.PauseTiming();
    mesh.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ParseMinimal)
    ->ArgName("crlf")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReadOff(benchmark::State& state) {
  const bool crlf = state.range(0) != 0;
  const std::string& name = FileOf(crlf);
  Measure(state, Text(crlf).size(), [&name](Mesh*& slot) { return MeshReader().Read(name, slot); });
}
BENCHMARK(BM_ReadOff)
    ->ArgName("crlf")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
