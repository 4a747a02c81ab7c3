#pragma once
// The numbers every part of the program that samples the patch agrees on:
// the size of the control net, which counts are whole, and the running
// parameter sums of a grid (the flat grid's coordinates, the evaluation's
// parameters and the normals' parameters are the same floats).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The control net: 4 by 4 points, point 4r + c in row r and column c.
inline constexpr std::int32_t kNetSide = 4;
inline constexpr std::int32_t kNetPoints = kNetSide * kNetSide;

// The largest count taken as a whole number of samples: beyond 2^24 a float
// no longer holds every whole number, so a running sum of 1 / (n - 1) could
// not count its samples.
inline constexpr float kLargestWholeCount = 16777216.0f;

// Whether `count` is a whole number of samples, 1 to kLargestWholeCount.
inline bool IsWholeCount(float count) {
  return count >= 1.0f && count <= kLargestWholeCount && std::floor(count) == count;
}

// The step of a running parameter sum over `count` samples, 1 / (count - 1)
// in double. With a single sample the step is never applied, so it is 0.
inline double ParameterStep(float count) {
  return count > 1.0f ? 1.0 / (static_cast<double>(count) - 1.0) : 0.0;
}

// The parameter after `t`: the step added in double, the sum stored as a
// float. Sample k's parameter is this applied k times to 0: a running sum,
// not k / (count - 1), so that the last sample rounds as the sums give it.
inline float NextParameter(float t, double step) {
  return static_cast<float>(static_cast<double>(t) + step);
}

// The parameters of the first `n` samples of a grid side of `count` samples:
// 0, then NextParameter over and over. Every sampler of the patch that
// follows the grid (the surface, its normals, the filled views) takes its
// parameters from here.
inline std::vector<float> GridParameters(float count, std::size_t n) {
  const double step = ParameterStep(count);
  std::vector<float> t(n);
  float value = 0.0f;
  for (std::size_t k = 0; k < n; ++k) {
    t[k] = value;
    value = NextParameter(value, step);
  }
  return t;
}
