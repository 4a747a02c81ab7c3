/*
 * Paints a legend bar row by row from a linear value scale, then computes tick values from that
 * same scale, so that the caller can put numbers beside the returned rows; the symmetric bar only
 * supplies its range and colour function.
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

std::vector<LegendTick> DrawLegendRamp(const PixelImage& image, const PixelArea& bar, double top, double bottom,
                                       const std::function<std::uint32_t(double)>& colour) {
  std::vector<LegendTick> ticks;
  if (bar.width < 3 || bar.height < 3) return ticks;
  const int last = bar.height - 1;
  // Row r of the bar shows mid + half (1 - 2r / last), linear from top to
  // bottom; a diverging bar (mid 0) shows range (1 - 2r / last), its ends
  // exactly.
  const double mid = 0.5 * (top + bottom), half = 0.5 * (top - bottom);
  // The size check above makes last at least 2, so the division by it is never by zero.
  for (int r = 0; r <= last; ++r) {
    const double value = mid + half * (1.0 - 2.0 * r / last);
    const std::uint32_t c = colour(value);
    for (int x = 0; x < bar.width; ++x) {
      const bool frame = r == 0 || r == last || x == 0 || x == bar.width - 1;
      Set(image, bar.left + x, bar.top + r, frame ? kBlack : c);
    }
  }
  const bool one = top == bottom;
  for (int k = one ? 2 : 0; k <= (one ? 2 : 4); ++k) {
    // Rounded to the nearest row, halves away from zero: with last = 9, ticks fall on rows 0, 2,
    // 5, 7 and 9.
    const int row = static_cast<int>(std::lround(last * k / 4.0));
    const int y = bar.top + row;
    // The exact quarter, not the rounded row's own value: over [-1, 1] with last = 9, k = 1 gives
    // 0.5 while row 2 is coloured for about 0.56.
    const double value = mid + half * (1.0 - 0.5 * k);
    ticks.push_back({value, y});
    for (int d = 1; d <= 3; ++d) Set(image, bar.left - d, y, kBlack);
  }
  return ticks;
}

std::vector<LegendTick> DrawLegendBar(const PixelImage& image, const PixelArea& bar, double range, ColourMap map) {
  return DrawLegendRamp(image, bar, range, -range, [&](double v) { return DivergingPixel(v, range, map); });
}
