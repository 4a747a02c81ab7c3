#pragma once
// A device context that paints lines into a plain pixel buffer, as the
// window's context does, without a window system: lines one pixel wide are
// set with the program's line setter, within the clip; outlines and text are
// left out of the pixels, and the texts are noted with where and how they
// were placed and the clip in force.
//
// With `direct` set the context also offers its pixels for drawing straight
// into them; without it every line arrives through LineTo.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "raster/raster_line.h"

class PixelDC : public CDC {
 public:
  static constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

  // `scale` device pixels to a logical one, as on a screen of that density:
  // the buffer is the device pixels, and lines arrive at scaled positions.
  PixelDC(int width, int height, bool direct, int scale = 1)
      : buffer(static_cast<std::size_t>(width * scale) * static_cast<std::size_t>(height * scale), kWhite),
        direct_(direct),
        image_{buffer.data(), width * scale, width * scale, height * scale, static_cast<double>(scale)} {}

  const PixelImage* GetPixelImage() const override { return direct_ ? &image_ : nullptr; }
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  std::uint32_t At(int x, int y) const {
    return buffer[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                  static_cast<std::size_t>(x)];
  }

  struct Text {
    CPoint at;
    UINT align;  // TA_LEFT or TA_RIGHT
    std::string text;
    std::optional<CRect> clip;  // logical pixels; none for the whole context
  };

  std::vector<std::uint32_t> buffer;
  std::vector<Text> texts;

 protected:
  void OnLineTo(CPoint from, CPoint to, const CPen& pen) override {
    SetLinePixels(image_, DevicePoint(from, image_.scale), DevicePoint(to, image_.scale),
                  PixelOf(pen.GetColor()));
  }
  void OnClip(const CRect* clip) override {
    const double s = image_.scale;
    image_.clip = clip == nullptr ? PixelImage{}.clip
                                  : CRect(DevicePixel(clip->left, s), DevicePixel(clip->top, s),
                                          DevicePixel(clip->right, s), DevicePixel(clip->bottom, s));
  }
  void OnEllipse(const CRect&, const CPen&) override {}
  void OnTextOut(CPoint at, std::string_view text) override {
    texts.push_back({at, GetTextAlign(), std::string(text), GetClip()});
  }

 private:
  bool direct_;
  PixelImage image_;
};
