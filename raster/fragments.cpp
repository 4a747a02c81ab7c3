#include "raster/fragments.h"

#include <algorithm>

void SurfaceFragments::Reset(const PixelArea& area) {
  area_ = area;
  area_.width = std::max(area.width, 0);
  area_.height = std::max(area.height, 0);
  const std::size_t count = static_cast<std::size_t>(area_.width) * static_cast<std::size_t>(area_.height);
  fragments_.assign(count, Fragment{});
}
