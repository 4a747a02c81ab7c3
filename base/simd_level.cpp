/*
 * Picks the vector level for the hot loops from one atomic override and a cached probe of the
 * processor. ActiveSimdLevel reads the override on each call and falls back to Widest when it is
 * negative. ForceSimdLevel stores a level only after it passes both the built list and the
 * processor test, so the cast back from int yields a level that can run here.
 */
#include "base/simd_level.h"

#include <atomic>

namespace {

// -1: nothing forced; otherwise the forced level.
std::atomic<int> forced{-1};

SimdLevel Widest() {
  static const SimdLevel widest = [] {
    SimdLevel best = SimdLevel::kBaseline;
    for (SimdLevel level : BuiltSimdLevels()) {
      // The last match wins, so the list has to run from narrowest to widest: with AVX2 but no
      // AVX-512, best moves to kAvx2 and stays there.
      if (ProcessorRuns(level)) best = level;
    }
    return best;
  }();
  return widest;
}

}  // namespace

std::span<const SimdLevel> BuiltSimdLevels() {
#if VESKEL_SIMD_VARIANTS
  static constexpr SimdLevel levels[] = {SimdLevel::kBaseline, SimdLevel::kAvx2, SimdLevel::kAvx512};
#else
  static constexpr SimdLevel levels[] = {SimdLevel::kBaseline};
#endif
  return levels;
}

bool ProcessorRuns(SimdLevel level) {
  switch (level) {
    case SimdLevel::kBaseline: return true;
#if VESKEL_SIMD_VARIANTS
    case SimdLevel::kAvx2: return __builtin_cpu_supports("avx2");
    case SimdLevel::kAvx512: return __builtin_cpu_supports("avx512f");
#else
    default: return false;
#endif
  }
  return false;
}

SimdLevel ActiveSimdLevel() {
  const int level = forced.load(std::memory_order_relaxed);
  return level < 0 ? Widest() : static_cast<SimdLevel>(level);
}

bool ForceSimdLevel(std::optional<SimdLevel> level) {
  if (!level) {
    forced.store(-1, std::memory_order_relaxed);
    return true;
  }
  bool built = false;
  for (SimdLevel l : BuiltSimdLevels()) built = built || l == *level;
  if (!built || !ProcessorRuns(*level)) return false;
  forced.store(static_cast<int>(*level), std::memory_order_relaxed);
  return true;
}

const char* SimdLevelName(SimdLevel level) {
  switch (level) {
    case SimdLevel::kBaseline: return "baseline";
    case SimdLevel::kAvx2: return "avx2";
    case SimdLevel::kAvx512: return "avx512f";
  }
  return "?";
}
