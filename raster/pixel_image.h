#pragma once
// The picture that drawing sets pixels in.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "base/pixel_range.h"
#include "base/rect.h"

// Pixels of 32 bits (0xAARRGGBB) in rows of `stride` pixels: `width` by
// `height` of them, pixel (x, y) at pixels[y * stride + x]. Drawing gives its
// positions in logical pixels; `scale` device pixels make one (2 on a screen
// of twice the density), so that a line stays one device pixel wide there.
// Drawing sets only pixels inside `clip` (device pixels, right and bottom
// edges outside) and the image; by default that is the whole image.
struct PixelImage {
  static constexpr std::int32_t kNoEdge = std::numeric_limits<std::int32_t>::max();

  std::uint32_t* pixels = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;
  double scale = 1.0;
  CRect clip{0, 0, kNoEdge, kNoEdge};
};

// The pixels drawing may set: the clip within the image; of no width or no
// height when they do not meet.
inline CRect DrawingArea(const PixelImage& image) {
  const std::int32_t width = std::max(image.width, 0), height = std::max(image.height, 0);
  const std::int32_t left = std::clamp(image.clip.left, 0, width);
  const std::int32_t top = std::clamp(image.clip.top, 0, height);
  const std::int32_t right = std::clamp(image.clip.right, left, width);
  const std::int32_t bottom = std::clamp(image.clip.bottom, top, height);
  return CRect(left, top, right, bottom);
}

// A logical pixel position as a device pixel position: times the scale,
// rounded to the nearest whole pixel, kept within kPixelLimit.
inline std::int32_t DevicePixel(std::int32_t logical, double scale) {
  if (scale == 1.0) return logical;
  const double device = std::floor(static_cast<double>(logical) * scale + 0.5);
  return static_cast<std::int32_t>(std::clamp(device, -kPixelLimit, kPixelLimit));
}
// DevicePixel of n positions in place; nothing to do at scale 1.
inline void ToDevicePixels(std::int32_t* positions, std::size_t n, double scale) {
  if (scale == 1.0) return;
  for (std::size_t k = 0; k < n; ++k) positions[k] = DevicePixel(positions[k], scale);
}
inline CPoint DevicePoint(CPoint logical, double scale) {
  return CPoint(DevicePixel(logical.x, scale), DevicePixel(logical.y, scale));
}
