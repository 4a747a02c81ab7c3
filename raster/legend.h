#pragma once
// The legend of the curvature maps: a bar of the diverging colours with tick
// marks, drawn into the picture; its numbers are text, which the view draws
// at the rows returned.

#include <vector>

#include "raster/pixel_image.h"
#include "raster/fragments.h"

struct LegendTick {
  double value;  // what the colour at this row means
  int y;         // the row of the picture, in device pixels
};

// Fills `bar` (device pixels of the picture; parts outside it are left out)
// with DivergingPixel over [-range, range]: +range on the top row, -range on
// the bottom row, linear between, framed in black. Marks the five ticks
// (+range, +range/2, 0, -range/2, -range) by three black pixels left of the
// bar, and returns them top to bottom. A bar less than 3 pixels high or wide
// draws nothing and has no ticks.
std::vector<LegendTick> DrawLegendBar(const PixelImage& image, const PixelArea& bar, double range);
