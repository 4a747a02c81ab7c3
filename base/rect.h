#pragma once
// Integer points and rectangles in window pixels: origin at the top left,
// y growing downwards. A rectangle's right and bottom edges are exclusive.

#include <cstdint>

struct CPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  CPoint() = default;
  CPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
  friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  CRect() = default;
  CRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
      : left(l), top(t), right(r), bottom(b) {}

  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  friend bool operator==(const CRect&, const CRect&) = default;
};
