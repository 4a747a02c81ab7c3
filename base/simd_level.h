#pragma once
// Variants of the hot loops for the processor's vector units.
//
// On x86-64 with GCC or Clang a hot loop is compiled three times: for the
// baseline instruction set, for AVX2 and for AVX-512; each call takes the
// widest variant this processor runs. Every variant gives the same bits.
// Other compilers and processors (aarch64, for one) build the baseline only,
// and so does a build with VESKEL_NO_SIMD_VARIANTS defined.
//
// A loop gets its variants by writing its body once, as an always-inlined
// function, and having VESKEL_SIMD_FUNCTIONS make one small function per level
// that calls it:
//
//   VESKEL_INLINE void RunBody(const float* in, std::size_t n) { ... }
//   VESKEL_SIMD_FUNCTIONS(, void, Run, (const float* in, std::size_t n), RunBody(in, n))
//
// defines RunBaseline, RunAvx2 and RunAvx512, and each call chooses among
// them with SimdVariant(ActiveSimdLevel(), RunBaseline, RunAvx2, RunAvx512).
// Where the variants are not built, the target attributes are empty and the
// other two functions are plain copies that are never chosen.

#include <optional>
#include <span>

#if !defined(VESKEL_NO_SIMD_VARIANTS) && (defined(__GNUC__) || defined(__clang__)) && \
    (defined(__x86_64__) || defined(__i386__))
#define VESKEL_SIMD_VARIANTS 1
#define VESKEL_TARGET_AVX2 __attribute__((target("avx2")))
#define VESKEL_TARGET_AVX512 __attribute__((target("avx512f")))
#else
#define VESKEL_SIMD_VARIANTS 0
#define VESKEL_TARGET_AVX2
#define VESKEL_TARGET_AVX512
#endif

#if defined(__GNUC__) || defined(__clang__)
#define VESKEL_INLINE inline __attribute__((always_inline))
#else
#define VESKEL_INLINE inline
#endif

// Defines NAME##Baseline, NAME##Avx2 and NAME##Avx512, functions returning
// RETURN with the parameter list PARAMETERS (in parentheses), each compiled
// for its level and returning CALL, the body's call. PREFIX goes before each
// (a template head, or nothing).
#define VESKEL_SIMD_FUNCTIONS(PREFIX, RETURN, NAME, PARAMETERS, CALL)           \
  PREFIX RETURN NAME##Baseline PARAMETERS { return CALL; }                      \
  PREFIX VESKEL_TARGET_AVX2 RETURN NAME##Avx2 PARAMETERS { return CALL; }       \
  PREFIX VESKEL_TARGET_AVX512 RETURN NAME##Avx512 PARAMETERS { return CALL; }

enum class SimdLevel { kBaseline, kAvx2, kAvx512 };

// The levels this build made, baseline first.
std::span<const SimdLevel> BuiltSimdLevels();

// Whether this processor runs the variant of `level`.
bool ProcessorRuns(SimdLevel level);

// The level the hot loops use: the one forced, else the widest built level
// this processor runs.
SimdLevel ActiveSimdLevel();

// Makes every hot loop use `level` until called again; nothing goes back to
// the widest level. For tests, which run every variant in turn; a level that
// was not built or that the processor does not run is refused (returns
// false, changes nothing).
bool ForceSimdLevel(std::optional<SimdLevel> level);

const char* SimdLevelName(SimdLevel level);

// The variant of a function for `level`, given one per level.
template <class Function>
Function SimdVariant(SimdLevel level, Function baseline, Function avx2, Function avx512) {
  if (VESKEL_SIMD_VARIANTS && level == SimdLevel::kAvx512) return avx512;
  if (VESKEL_SIMD_VARIANTS && level == SimdLevel::kAvx2) return avx2;
  return baseline;
}
