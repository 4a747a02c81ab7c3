/*
 * Forms a row-major matrix product entry by entry, storing each entry as soon as its sum is
 * complete, so `result` must not overlap `a` or `b`.
 */
#include "surface/matrix.h"

#include <cstddef>

void Matrix::Multiply(const float* a, std::int32_t colsA, std::int32_t rowsA, const float* b,
                      std::int32_t colsB, std::int32_t /*rowsB*/, float* result) const {
  const auto n = static_cast<std::ptrdiff_t>(colsA);
  const auto m = static_cast<std::ptrdiff_t>(colsB);
  for (std::ptrdiff_t i = 0; i < rowsA; ++i) {
    for (std::ptrdiff_t j = 0; j < m; ++j) {
      // With colsA at 0 nothing is added and the entry is stored as 0.
      float sum = 0.0f;
      for (std::ptrdiff_t k = 0; k < n; ++k) {
        sum = static_cast<float>(static_cast<double>(sum) +
                                 static_cast<double>(a[i * n + k]) * static_cast<double>(b[k * m + j]));
      }
      result[i * m + j] = sum;
    }
  }
}
