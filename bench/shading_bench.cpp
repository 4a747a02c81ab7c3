// The filled view modes against the wireframe, as a key press pays for them:
// the point moves, the whole surface is evaluated again, projected, and the
// left half drawn into an 800 by 600 picture (a wireframe, or filled and
// shaded in one of the modes). Compare each mode with BM_WireframeFrame of
// the same run, and with its Unsmoothed frame: the same without the
// outline's smoothing (its sampling and projection of the patch included),
// which must add at most 15 %. BM_ShadedFrameMemory reports the peak memory of a shaded
// frame at 4096 by 4096 over the surface it draws, in bytes a vertex.
//
//   build/bench/bench/shading_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench/curved_net.h"
#include "editor/wireframe.h"
#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "shading/outline_coverage.h"
#include "shading/shaded_surface.h"
#include "surface/bezier.h"
#include "tests/support/pixel_dc.h"
#include "viewing/project.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
const Vector3 kView(0.5f, 0.6f, -2.0f);

// The surface of the curved net at n by n, its screen list and a picture.
struct Scene {
  std::unique_ptr<Mesh> net = CurvedNet();
  Mesh* surface = nullptr;
  std::unique_ptr<VertexList> screen;
  PixelDC dc{kWidth, kHeight, true};
  int n;
  bool up = true;

  explicit Scene(int count) : n(count) {
    MakeBlankGridMesh(surface, static_cast<float>(n), static_cast<float>(n));
    screen = std::make_unique<VertexList>(n * n);
    screen->SetCount(n * n);
    Evaluate();
  }
  ~Scene() { delete surface; }
  // The key press: control point 5 up or down by 0.05, the surface again.
  void KeyPress() {
    Vector3 p = net->GetVertices().GetPoint(5);
    p.y += up ? 0.05f : -0.05f;
    up = !up;
    net->GetVertices().SetPoint(5, p);
    Evaluate();
  }
  void Evaluate() { EvaluateBezierSurface(*surface, *net, static_cast<float>(n), static_cast<float>(n)); }
  void Clear() { std::fill(dc.buffer.begin(), dc.buffer.end(), PixelDC::kWhite); }
};

void Resolutions(benchmark::internal::Benchmark* b) {
  for (int n : {20, 200, 1000, 2000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_WireframeFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.KeyPress();
    scene.Clear();
    ProjectAndDrawGridWireframe(&scene.dc, *scene.surface, *scene.screen, kView, kWidth, kHeight, scene.n,
                                scene.n);
  }
}
BENCHMARK(BM_WireframeFrame)->Apply(Resolutions);

void ModeFrame(benchmark::State& state, SurfaceMode mode) {
  Scene scene(static_cast<int>(state.range(0)));
  ShadedFrame frame;
  const PixelImage image = *scene.dc.GetPixelImage();
  for (auto _ : state) {
    scene.KeyPress();
    scene.Clear();
    DrawShadedSurface(image, kWidth, kHeight, {scene.surface, scene.screen.get(), scene.net.get(), scene.n, scene.n},
                      kView, mode, {}, frame);
  }
}
void BM_ShadedFrame(benchmark::State& state) { ModeFrame(state, SurfaceMode::kShaded); }
void BM_GaussianFrame(benchmark::State& state) { ModeFrame(state, SurfaceMode::kGaussian); }
void BM_MeanFrame(benchmark::State& state) { ModeFrame(state, SurfaceMode::kMean); }
void BM_ZebraFrame(benchmark::State& state) { ModeFrame(state, SurfaceMode::kZebra); }
BENCHMARK(BM_ShadedFrame)->Apply(Resolutions);
BENCHMARK(BM_GaussianFrame)->Apply(Resolutions);
BENCHMARK(BM_MeanFrame)->Apply(Resolutions);
BENCHMARK(BM_ZebraFrame)->Apply(Resolutions);

void UnsmoothedFrame(benchmark::State& state, SurfaceMode mode) {
  const ScopedSmoothing none([](auto&&...) {});
  ModeFrame(state, mode);
}
void BM_ShadedFrameUnsmoothed(benchmark::State& state) { UnsmoothedFrame(state, SurfaceMode::kShaded); }
void BM_GaussianFrameUnsmoothed(benchmark::State& state) { UnsmoothedFrame(state, SurfaceMode::kGaussian); }
void BM_ZebraFrameUnsmoothed(benchmark::State& state) { UnsmoothedFrame(state, SurfaceMode::kZebra); }
BENCHMARK(BM_ShadedFrameUnsmoothed)->Apply(Resolutions);
BENCHMARK(BM_GaussianFrameUnsmoothed)->Apply(Resolutions);
BENCHMARK(BM_ZebraFrameUnsmoothed)->Apply(Resolutions);

double ResidentBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + line.find(':') + 1) * 1024.0;
  }
  return 0.0;
}

// Peak resident memory from before the surface is built to after its first
// shaded frame, a vertex; the surface itself is 44 bytes of it.
void BM_ShadedFrameMemory(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  double perVertex = 0.0;
  for (auto _ : state) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = ResidentBytes("VmRSS:");
    Scene scene(n);
    ShadedFrame frame;
    DrawShadedSurface(*scene.dc.GetPixelImage(), kWidth, kHeight,
                      {scene.surface, scene.screen.get(), scene.net.get(), n, n}, kView, SurfaceMode::kGaussian, {},
                      frame);
    perVertex = (ResidentBytes("VmHWM:") - before) / (static_cast<double>(n) * n);
  }
  state.counters["peak_B_per_vertex"] = perVertex;
}
BENCHMARK(BM_ShadedFrameMemory)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
