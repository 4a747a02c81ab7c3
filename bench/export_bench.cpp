// Exporting a 1000 by 1000 surface in each format: its normals, then the file
// written to /tmp through a plain stdio sink (page cache, no fsync). Also the
// normals alone, up to the largest grid the editor allows, and the exact patch
// as STEP and IGES, written the same way.
//
//   build/bench/bench/export_bench --benchmark_repetitions=3 --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/curved_net.h"
#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "meshio/patch_export.h"
#include "meshio/surface_export.h"
#include "surface/bezier.h"
#include "surface/normals.h"

namespace {

// The curved net with one corner lifted as well.
std::unique_ptr<Mesh> ExportNet() {
  auto net = CurvedNet();
  net->GetVertices().SetPoint(15, Vector3(1.0f, -0.35f, 1.2f));
  return net;
}

constexpr int kSide = 1000;

const Mesh& Surface() {
  static const std::unique_ptr<Mesh> surface = [] {
    auto mesh = MakeGrid(kSide, kSide);
    EvaluateBezierSurface(*mesh, *ExportNet(), kSide, kSide);
    return mesh;
  }();
  return *surface;
}

// Writes a file in `format` to /tmp once an iteration, `write` (a function of
// the sink returning the ExportResult) making its bytes through a stdio sink;
// labels the run with the format and returns the bytes of one file. The file
// goes again at the end.
template <class Write>
std::size_t WriteEachIteration(benchmark::State& state, ExportFormat format, const Write& write) {
  const std::string name = "/tmp/veskel_export_bench_" + std::to_string(::getpid()) +
                           std::string(ExportFormatSuffix(format));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) {
      state.SkipWithError("cannot open the file in /tmp");
      break;
    }
    bytes = 0;
    const ByteSink sink = [file, &bytes](std::string_view chunk) {
      bytes += chunk.size();
      return std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
    };
    const ExportResult result = write(sink);
    const bool closed = std::fclose(file) == 0;
    if (result != ExportResult::kOk || !closed) {
      state.SkipWithError("the export failed");
      break;
    }
  }
  std::remove(name.c_str());
  state.SetLabel(std::string(ExportFormatName(format)));
  return bytes;
}

void BM_Export(benchmark::State& state) {
  const auto format = static_cast<ExportFormat>(state.range(0));
  const Mesh& surface = Surface();
  const auto net = ExportNet();
  const std::size_t bytes = WriteEachIteration(state, format, [&](const ByteSink& sink) {
    std::vector<Vector3> normals(static_cast<std::size_t>(surface.GetVertices().GetCount()));
    EvaluateBezierNormals(*net, kSide, kSide, normals);
    return WriteSurface(format, surface, normals, sink);
  });
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_Export)
    ->ArgName("format")
    ->Arg(static_cast<int>(ExportFormat::kObj))
    ->Arg(static_cast<int>(ExportFormat::kStl))
    ->Arg(static_cast<int>(ExportFormat::kPly))
    ->Arg(static_cast<int>(ExportFormat::kOff))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ExportPatch(benchmark::State& state) {
  const auto format = static_cast<ExportFormat>(state.range(0));
  const PatchPoints points = PatchPointsOf(*ExportNet()).value();
  const std::string suffix(ExportFormatSuffix(format));
  const CadFileHeader header{"patch" + suffix, "patch", CadTime{2024, 5, 1, 12, 0, 0, 0}, "1.0.0.1"};
  const std::size_t bytes = WriteEachIteration(
      state, format, [&](const ByteSink& sink) { return WritePatch(format, points, header, sink); });
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportPatch)
    ->ArgName("format")
    ->Arg(static_cast<int>(ExportFormat::kStep))
    ->Arg(static_cast<int>(ExportFormat::kIges))
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_EvaluateBezierNormals(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  const auto net = ExportNet();
  std::vector<Vector3> normals(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (auto _ : state) {
    EvaluateBezierNormals(*net, static_cast<float>(n), static_cast<float>(n), normals);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_EvaluateBezierNormals)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
