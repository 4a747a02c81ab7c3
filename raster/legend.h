#pragma once
// The legend of the curvature maps: a bar of the diverging colours with tick
// marks, drawn into the picture; its numbers are text, which the view draws
// at the rows returned.

#include <cstdint>
#include <functional>
#include <vector>

#include "raster/pixel_image.h"
#include "raster/colors.h"
#include "raster/fragments.h"

struct LegendTick {
  double value;  // what the colour at this row means
  int y;         // the row of the picture, in device pixels
};

// Fills `bar` (device pixels of the picture; parts outside it are left out)
// with colour(value): `top` on the top row, `bottom` on the bottom row,
// linear between, framed in black. Marks the five ticks (top, the quarters,
// bottom) by three black pixels left of the bar, and returns them top to
// bottom; where top == bottom (a range that is all rounding) one tick, on
// the middle row. A bar less than 3 pixels high or wide draws nothing and
// has no ticks.
std::vector<LegendTick> DrawLegendRamp(const PixelImage& image, const PixelArea& bar, double top, double bottom,
                                       const std::function<std::uint32_t(double)>& colour);

// DrawLegendRamp of DivergingPixel over [-range, range] in `map`: +range on
// top, -range at the bottom.
std::vector<LegendTick> DrawLegendBar(const PixelImage& image, const PixelArea& bar, double range,
                                      ColourMap map = ColourMap::kDefault);
