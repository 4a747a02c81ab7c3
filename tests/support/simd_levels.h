#pragma once
// Runs a test body once per vector-unit variant that the build made, each
// forced in turn; variants this processor cannot run are skipped with a
// message.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "base/simd_level.h"

template <class Body>
void ForEachSimdLevel(Body body) {
  for (SimdLevel level : BuiltSimdLevels()) {
    const std::string name = SimdLevelName(level);
    if (!ForceSimdLevel(level)) {
      std::cout << "[  SKIPPED ] the " << name << " variant: this processor cannot run it\n";
      continue;
    }
    SCOPED_TRACE("the " + name + " variant");
    body();
    ForceSimdLevel(std::nullopt);
  }
  ForceSimdLevel(std::nullopt);
}
