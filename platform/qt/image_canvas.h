#pragma once
// An off-screen image with a device context that paints into it exactly as
// a window's paint does: for benchmarks, tests and screenshots.

#include <memory>
#include <optional>
#include <string>

#include "platform/gdi.h"

class ImageCanvas {
 public:
  // A white image of `width` by `height` logical pixels, `scale` device
  // pixels to each (2 as on a screen of twice the density); an invalid one
  // (no pixels, nothing drawn) when its memory cannot be had. Pixel and the
  // PNG are in device pixels.
  ImageCanvas(int width, int height, int scale = 1);
  ~ImageCanvas();
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  // The context to paint with; painting ends when it is released by Finish.
  CDC& BeginPaint();
  void Finish();

  bool IsValid() const;
  COLORREF Pixel(int x, int y) const;
  // The picture as the bytes of a PNG file; nothing when it cannot be
  // encoded (an invalid image, or no memory for the file's bytes).
  std::optional<std::string> EncodePng() const;
  // Fills the image white again.
  void Clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
