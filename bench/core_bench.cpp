// Grid construction, surface evaluation and projection at growing resolutions,
// with a naive evaluation as the yardstick for the surface.
//
//   build/bench/bench/core_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/curved_net.h"
#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "surface/bezier.h"
#include "surface/patch_properties.h"
#include "viewing/project.h"

namespace {

void Resolutions(benchmark::internal::Benchmark* b) {
  // The argument is the side of the grid, so the work grows with its square: 20 means 400 samples,
  // 2000 means 4000000.
  for (int n : {20, 200, 1000, 2000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_MakeGridMesh(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Mesh* slot = nullptr;
    MakeGridMesh(slot, static_cast<float>(n), static_cast<float>(n));
    benchmark::DoNotOptimize(slot);
    // Freed inside the timed loop, so the figure covers release as well as construction, and
    // meshes do not pile up over the iterations.
    delete slot;
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_MakeGridMesh)->Apply(Resolutions);

void BM_EvaluateBezierSurface(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  auto net = CurvedNet();
  // The net and the grid are built once before the loop, which leaves only the evaluation in the
  // measured time; each iteration overwrites the same surface.
  auto surface = MakeGrid(static_cast<float>(n), static_cast<float>(n));
  for (auto _ : state) {
    EvaluateBezierSurface(*surface, *net, static_cast<float>(n), static_cast<float>(n));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_EvaluateBezierSurface)->Apply(Resolutions);

// The yardstick: per sample, the four Bernstein values in each direction and
// the double sum over the sixteen control points, in plain float.
void NaiveEvaluation(Mesh& surface, const Mesh& control, int n) {
  Vector3 p[16];
  for (int k = 0; k < 16; ++k) p[k] = control.GetVertices().GetPoint(k);
  VertexList& out = surface.GetVertices();
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the first sample at 0 and the last at exactly 1 (19 / 19 for n = 20),
    // so n must be at least 2.
    const float u = static_cast<float>(i) / static_cast<float>(n - 1);
    // The weights add up to 1 apart from rounding: u = 0.5 gives 0.125, 0.375, 0.375 and 0.125.
    const float bu[4] = {(1 - u) * (1 - u) * (1 - u), 3 * u * (1 - u) * (1 - u),
                         3 * u * u * (1 - u), u * u * u};
    for (int j = 0; j < n; ++j) {
      const float v = static_cast<float>(j) / static_cast<float>(n - 1);
      const float bv[4] = {(1 - v) * (1 - v) * (1 - v), 3 * v * (1 - v) * (1 - v),
                           3 * v * v * (1 - v), v * v * v};
      Vector3 s;
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
          // Control points are read four to a row, so r = 2, c = 1 takes p[9]. The scaling is done
          // on a copy because p serves every later sample too.
          Vector3 q = p[4 * r + c];
          q.Scale(bu[r] * bv[c]);
          s.Add(q);
        }
      }
      // Samples go out with v running fastest: for n = 20, i = 1 and j = 3 land at 23. The surface
      // must already have n * n points.
      out.SetPoint(i * n + j, s);
    }
  }
}

void BM_NaiveEvaluation(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  auto net = CurvedNet();
  auto surface = MakeGrid(static_cast<float>(n), static_cast<float>(n));
  for (auto _ : state) {
    NaiveEvaluation(*surface, *net, n);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_NaiveEvaluation)->Apply(Resolutions);

void BM_ProjectMesh(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  auto surface = MakeGrid(static_cast<float>(n), static_cast<float>(n));
  // Gives the grid its curved shape before timing starts, so the loop measures projection alone.
  EvaluateBezierSurface(*surface, *CurvedNet(), static_cast<float>(n), static_cast<float>(n));
  VertexList screen(surface->GetVertices().GetCount());
  screen.SetCount(screen.GetCapacity());
  for (auto _ : state) {
    ProjectMesh(*surface, screen, Vector3(0.4f, 0.7f, -2.0f), 800, 600, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_ProjectMesh)->Apply(Resolutions);

}  // namespace

// Edit > Patch Properties and --properties: the area, the box and the
// fairness of a curved net, and of one with a random shape (target: 5 ms).
static void BM_PatchProperties(benchmark::State& state) {
  const std::unique_ptr<Mesh> net = CurvedNet();
  std::array<Vector3, kNetPoints> points;
  for (int k = 0; k < kNetPoints; ++k) points[static_cast<std::size_t>(k)] = net->GetVertices().GetPoint(k);
  if (state.range(0) == 1) {
    // Every point moved by a fixed pseudo-random amount up to 0.15.
    unsigned seed = 12345u;
    for (Vector3& p : points) {
      seed = seed * 1103515245u + 12345u;
      p.y += static_cast<float>(seed >> 16 & 0x7fff) / 32767.0f * 0.3f - 0.15f;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(ComputePatchProperties(points));
}
BENCHMARK(BM_PatchProperties)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
