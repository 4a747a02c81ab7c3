#pragma once
// The picture that drawing sets pixels in.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "base/pixel_range.h"
#include "base/rect.h"

// Pixels of 32 bits (0xAARRGGBB) in rows of `stride` pixels: `width` by
// `height` of them, pixel (x, y) at pixels[y * stride + x]. Drawing gives its
// positions in logical pixels; `scale` device pixels make one (2 on a screen
// of twice the density), so that a line stays one device pixel wide there.
struct PixelImage {
  std::uint32_t* pixels = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;
  double scale = 1.0;
};

// A logical pixel position as a device pixel position: times the scale,
// rounded to the nearest whole pixel, kept within kPixelLimit.
inline std::int32_t DevicePixel(std::int32_t logical, double scale) {
  if (scale == 1.0) return logical;
  const double device = std::floor(static_cast<double>(logical) * scale + 0.5);
  return static_cast<std::int32_t>(std::clamp(device, -kPixelLimit, kPixelLimit));
}
inline CPoint DevicePoint(CPoint logical, double scale) {
  return CPoint(DevicePixel(logical.x, scale), DevicePixel(logical.y, scale));
}
