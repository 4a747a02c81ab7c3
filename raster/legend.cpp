/*
 * Paints a framed colour bar pixel by pixel through a setter that drops positions outside the
 * picture, then marks and returns five evenly spaced ticks.
 */
#include "raster/legend.h"

#include <cmath>
#include <cstdint>

#include "raster/colors.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

void Set(const PixelImage& image, int x, int y, std::uint32_t value) {
  if (x >= 0 && y >= 0 && x < image.width && y < image.height) image.pixels[y * image.stride + x] = value;
}

}  // namespace

std::vector<LegendTick> DrawLegendBar(const PixelImage& image, const PixelArea& bar, double range) {
  std::vector<LegendTick> ticks;
  // This also keeps last at 2 or more, so the division by it below is sound.
  if (bar.width < 3 || bar.height < 3) return ticks;
  const int last = bar.height - 1;
  // Row r of the bar shows range * (1 - 2r / last): the ends exactly.
  for (int r = 0; r <= last; ++r) {
    const double value = range * (1.0 - 2.0 * r / last);
    const std::uint32_t colour = DivergingPixel(value, range);
    for (int c = 0; c < bar.width; ++c) {
      const bool frame = r == 0 || r == last || c == 0 || c == bar.width - 1;
      Set(image, bar.left + c, bar.top + r, frame ? kBlack : colour);
    }
  }
  for (int k = 0; k <= 4; ++k) {
    // Rounded to the nearest row: with height 100, last is 99 and k = 1 gives 24.75, so row 25.
    const int row = static_cast<int>(std::lround(last * k / 4.0));
    const int y = bar.top + row;
    // Returned even when the row lies outside the picture; only Set clips.
    ticks.push_back({range * (1.0 - 0.5 * k), y});
    for (int d = 1; d <= 3; ++d) Set(image, bar.left - d, y, kBlack);
  }
  return ticks;
}
