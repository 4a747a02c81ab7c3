#pragma once
// Lines drawn over the filled surface, straight into the picture's pixels,
// each pixel judged against the fill's depth there: the part in front of the
// surface (or where nothing is filled) solid, the part behind it dashed in a
// lighter colour. The control net and the isocurves shown on the surface
// are drawn with these.

#include <cstdint>

#include "raster/fragments.h"
#include "raster/pixel_image.h"

// A point of an overlay line: its position in device pixels, continuous (pixel
// (i, j) covers [i, i + 1) by [j, j + 1), so a whole pixel's middle is
// (i + 0.5, j + 0.5)), and its depth w along the line of sight (> 0, larger
// farther, as raster/fragments.h has it).
struct DepthPoint {
  double x = 0, y = 0;
  float depth = 1;
};

struct OverlayPen {
  std::uint32_t visible = 0;  // 0xAARRGGBB, solid
  std::uint32_t hidden = 0;   // dashed
  int dash = 4;               // device pixels on, as many off, along the longer axis
};

// How much farther than the fill a pixel of a line may be and still count as
// in front: a fraction of the depth. A line on the surface (a corner of the
// net, an isocurve) lies between the fill's flat triangles and the patch they
// stand for; what lies behind a fold of the surface is far beyond this.
inline constexpr float kDepthSlack = 0.01f;

// Whether a point at depth `depth` on device pixel (x, y) lies behind the
// surface filled into `surface`: false where the pixel has no fragment or is
// outside the buffer.
bool BehindSurface(const SurfaceFragments& surface, int x, int y, float depth);

// Sets the pixels of the segment from a to b, both end pixels included: one
// pixel per column (per row where the segment is steeper than 45 degrees), the
// one holding the exact line at that column's middle, within the columns
// [0, areaWidth) and the rows of the image. Each pixel takes pen.visible, or
// pen.hidden on the dashes where BehindSurface holds at the depth the segment
// has there (1/w interpolated along the screen, as the fill interpolates it).
// Ends that are not finite draw nothing.
void DrawOverlaySegment(const PixelImage& image, int areaWidth, const SurfaceFragments& surface, DepthPoint a,
                        DepthPoint b, const OverlayPen& pen);
