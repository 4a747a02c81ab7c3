#pragma once
// Runs a test body once per vector-unit variant that the build made, each
// forced in turn. A variant this processor cannot run is not tested: the test
// is then reported as skipped (after the variants that did run), never as a
// plain pass.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/simd_level.h"

// Forces `level` for as long as it lives; the widest level comes back after.
class ScopedSimdLevel {
 public:
  explicit ScopedSimdLevel(SimdLevel level) : forced_(ForceSimdLevel(level)) {}
  ~ScopedSimdLevel() { ForceSimdLevel(std::nullopt); }
  ScopedSimdLevel(const ScopedSimdLevel&) = delete;
  ScopedSimdLevel& operator=(const ScopedSimdLevel&) = delete;
  // False when the build did not make the level or the processor cannot run it.
  bool Forced() const { return forced_; }

 private:
  bool forced_;
};

template <class Body>
void ForEachSimdLevel(Body body) {
  std::string unrunnable;
  for (SimdLevel level : BuiltSimdLevels()) {
    const std::string name = SimdLevelName(level);
    const ScopedSimdLevel forced(level);
    if (!forced.Forced()) {
      unrunnable += (unrunnable.empty() ? "" : ", ") + name;
      continue;
    }
    SCOPED_TRACE("the " + name + " variant");
    body();
  }
  if (!unrunnable.empty()) GTEST_SKIP() << "not tested on this processor: the " << unrunnable << " variant";
}
