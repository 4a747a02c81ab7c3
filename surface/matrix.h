#pragma once
// A small general matrix product on row-major float arrays.

#include <cstdint>

class Matrix {
 public:
  Matrix() = default;

  // result = a * b, where a is rowsA by colsA and b is colsA by colsB; result
  // gets rowsA by colsB entries, colsB per row, and its previous contents are
  // discarded. rowsB is not read (it equals colsA). Each partial sum is formed
  // in double and stored as a float, k ascending.
  void Multiply(const float* a, std::int32_t colsA, std::int32_t rowsA, const float* b,
                std::int32_t colsB, std::int32_t rowsB, float* result) const;
};
