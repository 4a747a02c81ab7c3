#pragma once
// The pixels of one triangle whose corners are whole pixel positions, by a
// fixed fill rule, with the weights that interpolate across it.
//
// A pixel (x, y) is its centre, the point (x, y); corners lie on pixel
// centres. A pixel is covered when its centre lies inside the triangle, or on
// an edge that is a top edge (horizontal, with the inside below it; rows grow
// downward) or a left edge (the inside to its right). Triangles that share an
// edge, with the same orientation of their shared edge's neighbours, so leave
// no gap along it and cover no pixel twice; a triangle without area covers
// nothing. Both windings are covered alike; the caller learns which it was.

#include <algorithm>
#include <cstdint>

// A corner in device pixels.
struct PixelCorner {
  std::int64_t x = 0, y = 0;
};

// The pixels of a triangle, as the integer type T measures them: int64 holds
// the edge values exactly while every coordinate (corners and the clip area)
// lies within +-2^30; wider corners need a 128-bit type.
template <class T>
struct TriangleEdges {
  // e_k(x, y) = a_k x + b_k y + c_k, the weight of corner k (twice the area of
  // the triangle the pixel makes with the opposite edge), and bias_k: 0 on a
  // top or left edge, 1 elsewhere, so that e_k >= bias_k decides coverage.
  T a[3], b[3], c[3];
  T bias[3];
  T area2;  // twice the area, > 0 after the corners were put clockwise
  bool swapped;  // corners 1 and 2 were exchanged: the winding was counter-clockwise
};

// Sets up the edges of corners p0, p1, p2; false for a triangle without area.
// Clockwise on the screen (rows down) is the positive orientation; a
// counter-clockwise triangle has p1 and p2 exchanged (`swapped`).
template <class T>
bool SetUpTriangle(PixelCorner p0, PixelCorner p1, PixelCorner p2, TriangleEdges<T>& t) {
  auto cross = [](PixelCorner p, PixelCorner q, PixelCorner r) {
    return T(q.x - p.x) * T(r.y - p.y) - T(q.y - p.y) * T(r.x - p.x);
  };
  T area2 = cross(p0, p1, p2);
  if (area2 == T(0)) return false;
  t.swapped = area2 < T(0);
  if (t.swapped) {
    std::swap(p1, p2);
    area2 = -area2;
  }
  t.area2 = area2;
  const PixelCorner corners[3] = {p0, p1, p2};
  for (int k = 0; k < 3; ++k) {
    // The edge opposite corner k, from p to q.
    const PixelCorner p = corners[(k + 1) % 3], q = corners[(k + 2) % 3];
    const T dx = T(q.x - p.x), dy = T(q.y - p.y);
    // e(x, y) = dx (y - p.y) - dy (x - p.x)
    t.a[k] = -dy;
    t.b[k] = dx;
    t.c[k] = dy * T(p.x) - dx * T(p.y);
    const bool topLeft = dy < T(0) || (dy == T(0) && dx > T(0));
    t.bias[k] = topLeft ? T(0) : T(1);
  }
  return true;
}

// Calls plot(x, y, e0, e1, e2) for every covered pixel with left <= x < right
// and top <= y < bottom, row by row, left to right; e_k are the corners'
// weights (as T), summing to area2. The same pixels and weights whatever the
// clip rectangle cuts off.
template <class T, class Plot>
void ScanTriangle(const TriangleEdges<T>& t, std::int64_t xMin, std::int64_t xMax, std::int64_t yMin,
                  std::int64_t yMax, Plot plot) {
  for (std::int64_t y = yMin; y <= yMax; ++y) {
    T e[3];
    for (int k = 0; k < 3; ++k) e[k] = t.a[k] * T(xMin) + t.b[k] * T(y) + t.c[k];
    bool entered = false;
    for (std::int64_t x = xMin; x <= xMax; ++x) {
      if (e[0] >= t.bias[0] && e[1] >= t.bias[1] && e[2] >= t.bias[2]) {
        entered = true;
        plot(x, y, e[0], e[1], e[2]);
      } else if (entered) {
        break;  // a triangle's row is one run of pixels
      }
      for (int k = 0; k < 3; ++k) e[k] += t.a[k];
    }
  }
}

// The covered pixels of the triangle p0, p1, p2 inside the rectangle
// [left, right) x [top, bottom): plot(x, y, e0, e1, e2) as for ScanTriangle.
// Returns false (and plots nothing) for a triangle without area; `swapped` as
// SetUpTriangle sets it.
template <class T, class Plot>
bool RasterizeTriangle(PixelCorner p0, PixelCorner p1, PixelCorner p2, std::int64_t left, std::int64_t top,
                       std::int64_t right, std::int64_t bottom, bool& swapped, Plot plot) {
  TriangleEdges<T> t;
  if (!SetUpTriangle(p0, p1, p2, t)) return false;
  swapped = t.swapped;
  const std::int64_t xMin = std::max(left, std::min({p0.x, p1.x, p2.x}));
  const std::int64_t xMax = std::min(right - 1, std::max({p0.x, p1.x, p2.x}));
  const std::int64_t yMin = std::max(top, std::min({p0.y, p1.y, p2.y}));
  const std::int64_t yMax = std::min(bottom - 1, std::max({p0.y, p1.y, p2.y}));
  if (xMin <= xMax && yMin <= yMax) ScanTriangle(t, xMin, xMax, yMin, yMax, plot);
  return true;
}
