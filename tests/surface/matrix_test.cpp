#include <gtest/gtest.h>

#include "surface/matrix.h"

namespace {

TEST(Matrix, MultiplyLaysOutColsBEntriesPerRow) {
  const float a[6] = {1, 2, 3,
                      4, 5, 6};  // 2 by 3
  const float b[6] = {7, 8,
                      9, 10,
                      11, 12};  // 3 by 2
  float result[5] = {-1, -1, -1, -1, 99};
  Matrix().Multiply(a, 3, 2, b, 2, 3, result);
  EXPECT_EQ(result[0], 58);
  EXPECT_EQ(result[1], 64);
  EXPECT_EQ(result[2], 139);
  EXPECT_EQ(result[3], 154);
  EXPECT_EQ(result[4], 99) << "nothing past rowsA * colsB is written";
}

TEST(Matrix, EachPartialSumIsStoredAsAFloat) {
  // 1 + 2^-30 is lost when stored, so the later -1 leaves 0; a sum kept in
  // double to the end would leave 2^-30.
  const float a[3] = {1, 1, 1};
  const float b[3] = {1, 0x1p-30f, -1};
  float result = 5;
  Matrix().Multiply(a, 3, 1, b, 1, 3, &result);
  EXPECT_EQ(result, 0.0f);
}

}  // namespace
