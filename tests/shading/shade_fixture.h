#pragma once
// A surface evaluated from a net and drawn by DrawShadedSurface into a plain
// picture, for the tests of the filled view modes.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "raster/pixel_image.h"
#include "shading/shaded_surface.h"
#include "surface/bezier.h"

// A dome, higher in the middle than at its rim, with one corner dipped: a
// curved boundary and, seen from the side, a curved contour where a coarse
// grid's silhouette is straight.
inline std::array<Vector3, 16> DomeNet() {
  std::array<Vector3, 16> net;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const bool inner = (r == 1 || r == 2) && (c == 1 || c == 2);
      const float y = inner ? 0.9f : (r == 0 && c == 0 ? -0.3f : 0.0f);
      net[static_cast<std::size_t>(4 * r + c)] = Vector3(static_cast<float>(r) / 3.0f, y, static_cast<float>(c) / 3.0f);
    }
  }
  return net;
}

struct ShadedScene {
  std::unique_ptr<Mesh> net = MakeGrid(4, 4);
  std::unique_ptr<Mesh> surface;
  std::unique_ptr<VertexList> screen;
  int rows = 0, columns = 0;

  ShadedScene(const std::array<Vector3, 16>& points, int r, int c) : rows(r), columns(c) {
    for (int k = 0; k < 16; ++k) net->GetVertices().SetPoint(k, points[static_cast<std::size_t>(k)]);
    surface = MakeGrid(static_cast<float>(r), static_cast<float>(c));
    EvaluateBezierSurface(*surface, *net, static_cast<float>(r), static_cast<float>(c));
    screen = std::make_unique<VertexList>(r * c);
    screen->SetCount(r * c);
  }
  SurfaceToShade Grid() const { return {surface.get(), screen.get(), net.get(), rows, columns}; }
};

struct Picture {
  static constexpr std::uint32_t kBackground = 0xFFFFFFFEu;  // not a colour any mode draws
  int width, height;
  std::vector<std::uint32_t> pixels;
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), kBackground) {}
  PixelImage Image(double scale = 1.0) { return {pixels.data(), width, width, height, scale}; }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// Whether every pixel within `reach` of (x, y) shows the same sheet of the
// surface as (x, y): covered, on the same side, and with no jump in (u, v)
// between neighbours, where a nearer part of the patch ends at its contour in
// front of a farther one. There the outline's smoothing changes nothing, and
// a pixel's colour is its own (u, v)'s.
inline bool Interior(const ShadedFrame& frame, int x, int y, int reach = 4) {
  constexpr float kJump = 0.1f;  // of u or v between neighbouring pixels
  const Fragment* centre = frame.fragments.At(x, y);
  if (centre == nullptr || centre->side == Side::kNone) return false;
  for (int j = y - reach; j <= y + reach; ++j) {
    for (int i = x - reach; i <= x + reach; ++i) {
      const Fragment* f = frame.fragments.At(i, j);
      if (f == nullptr || f->side != centre->side) return false;
      for (const Fragment* n : {i > x - reach ? frame.fragments.At(i - 1, j) : f,
                                j > y - reach ? frame.fragments.At(i, j - 1) : f}) {
        if (std::fabs(n->u - f->u) > kJump || std::fabs(n->v - f->v) > kJump) return false;
      }
    }
  }
  return true;
}

// The net of y = a x^2 + b z^2 over x in [x0, x1], z in [z0, z1] (rows along
// x), exact as in tests/surface/curvature_test.cpp.
inline std::array<Vector3, 16> QuadricNet(double a, double b, double x0, double x1, double z0, double z1) {
  auto heights = [](double k, double t0, double t1) {
    const double c0 = k * t0 * t0, c1 = k * t0 * t1, c2 = k * t1 * t1;
    return std::array<double, 4>{c0, (c0 + 2.0 * c1) / 3.0, (2.0 * c1 + c2) / 3.0, c2};
  };
  const auto f = heights(a, x0, x1), g = heights(b, z0, z1);
  std::array<Vector3, 16> net;
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      net[4 * r + c] = Vector3(static_cast<float>(x0 + (x1 - x0) * static_cast<double>(r) / 3.0),
                               static_cast<float>(f[r] + g[c]),
                               static_cast<float>(z0 + (z1 - z0) * static_cast<double>(c) / 3.0));
    }
  }
  return net;
}
