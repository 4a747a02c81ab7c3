/*
 * Sizes the per-pixel buffer to an area and empties it before a fill.
 */
#include "raster/fragments.h"

#include <algorithm>

#include "base/parallel_rows.h"

void SurfaceFragments::Reset(const PixelArea& area) {
  area_ = area;
  // Clamped before the casts below, where a negative size would become a huge count.
  area_.width = std::max(area.width, 0);
  area_.height = std::max(area.height, 0);
  const std::size_t count = static_cast<std::size_t>(area_.width) * static_cast<std::size_t>(area_.height);
  // A new frame of a dense view clears a few megabytes: rows on every core.
  fragments_.resize(count);
  const auto width = static_cast<std::size_t>(area_.width);
  // resize sets only the elements it adds, so fragments left from the last fill are cleared here.
  ForEachRowBand(static_cast<std::size_t>(area_.height), width, std::size_t{1} << 15,
                 [&](std::size_t first, std::size_t end) {
                   std::fill(fragments_.begin() + static_cast<std::ptrdiff_t>(first * width),
                             fragments_.begin() + static_cast<std::ptrdiff_t>(end * width), Fragment{});
                 });
}
