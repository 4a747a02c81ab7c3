#include "raster/band_edges.h"

#include <cstddef>

#include "raster/colors.h"

void DrawBandEdges(const PixelImage& image, const SurfaceFragments& fragments, std::uint32_t line,
                   std::uint32_t fill) {
  const PixelArea& area = fragments.Area();
  // In place, left to right and top to bottom: each pixel looks right and
  // down only, at pixels not yet overwritten.
  for (int row = 0; row < area.height; ++row) {
    const Fragment* here = fragments.Row(row);
    const Fragment* below = row + 1 < area.height ? fragments.Row(row + 1) : nullptr;
    std::uint32_t* out = image.pixels + static_cast<std::ptrdiff_t>(area.top + row) * image.stride + area.left;
    for (int c = 0; c < area.width; ++c) {
      if (here[c].side == Side::kNone || out[c] == kNoTangentPixel) continue;
      const std::uint32_t colour = out[c];
      bool edge = false;
      if (c + 1 < area.width && here[c + 1].side != Side::kNone) {
        const std::uint32_t right = out[c + 1];
        edge = right != kNoTangentPixel && right != colour;
      }
      if (!edge && below != nullptr && below[c].side != Side::kNone) {
        const std::uint32_t down = out[c + image.stride];
        edge = down != kNoTangentPixel && down != colour;
      }
      out[c] = edge ? line : fill;
    }
  }
}
