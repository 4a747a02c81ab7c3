#pragma once
// Single lines between the bands of a picture: the isophotes drawn as lines,
// and the highlight lines, whose bands are only the means of finding them.

#include <cstdint>

#include "raster/fragments.h"
#include "raster/pixel_image.h"

// Over the covered pixels of `fragments` (device pixels of `image`): a pixel
// whose right or lower covered neighbour has another colour becomes `line`,
// any other becomes `fill`. Pixels of kNoTangentPixel stay as they are and
// border no line. So each line runs within one pixel of the boundary between
// two bands, on its upper or left side.
void DrawBandEdges(const PixelImage& image, const SurfaceFragments& fragments, std::uint32_t line,
                   std::uint32_t fill);
