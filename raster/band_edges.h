#pragma once
// Single lines between the bands of a picture: the isophotes drawn as lines,
// and the highlight lines, whose bands are only the means of finding them.

#include <cstdint>
#include <span>

#include "raster/fragments.h"
#include "raster/pixel_image.h"

// What a covered pixel's own surface point says about the lines: `level`, the
// value whose whole numbers are the lines, and where the point lies on the
// screen (x, y: device pixels, not rounded, rows down; pixel (i, j) is the
// square [i, i+1) x [j, j+1)). The fill rounds triangle corners to whole
// pixels, so this is not the pixel's centre.
struct LevelPoint {
  float level = 0.0f;
  float x = 0.0f, y = 0.0f;
};

// The lines: where the level is a whole number from `first` to `last`, and
// each pixel's LevelPoint, row by row over the fragments' area.
struct LineLevels {
  std::span<const LevelPoint> points;
  int first = 0, last = 0;
};

// Over the covered pixels of `fragments` (device pixels of `image`): where a
// pixel and its right or lower covered neighbour have different colours,
// the line between their bands crosses the segment between their points.
// The crossing is found by linear interpolation of the level along it, and
// whichever of the two pixels it falls in becomes `line` (both, where two
// or more lines cross between them and the outer two fall in different
// pixels); every other pixel becomes `fill`. Where no crossing can be found
// (a level or a point not finite, no line level between the two, or
// `levels.points` not one a pixel) the upper or left pixel of the pair is the
// line's. Pixels of kNoTangentPixel stay as they are and border no line.
void DrawBandEdges(const PixelImage& image, const SurfaceFragments& fragments, const LineLevels& levels,
                   std::uint32_t line, std::uint32_t fill);
