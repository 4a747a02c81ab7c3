// Reading a 1000 by 1000 grid as OFF text: 1,000,000 vertex lines with
// coordinates of every shape ("0.123456789 -1.5 2.25e-03") and 998,001
// quadrilaterals, with CR LF and with LF line ends. Parse reads from memory;
// Read adds opening and reading a file written once to /tmp. The bytes rate is
// the text's size over the time to a finished Mesh.
//
//   build/meshio-bench/bench/meshio_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "geometry/mesh.h"
#include "meshio/mesh_reader.h"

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
