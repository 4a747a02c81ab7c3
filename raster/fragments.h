#pragma once
// What the filled surface leaves at each pixel of its area: the nearest
// surface point's depth, its patch parameters (u, v) and the side of the
// surface that faces the camera there. Shading reads it, and so does a
// readout of the point under the pointer until the next fill.

#include <cstddef>
#include <cstdint>
#include <vector>

// Which side of the surface a pixel shows. The front is the side that
// dP/du x dP/dv points to (surface/normals.h): the grid's quads
// (i,j), (i+1,j), (i+1,j+1), (i,j+1) run counter-clockwise seen from it.
enum class Side : std::uint32_t { kNone = 0, kFront = 1, kBack = 2 };

// One pixel. `inverseDepth` is 1/w (w the depth along the line of sight,
// larger farther), 0 where nothing was drawn: the larger is the nearer.
struct Fragment {
  float inverseDepth = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  Side side = Side::kNone;
};

// A rectangle of device pixels of the picture: columns left .. left+width-1,
// rows top .. top+height-1.
struct PixelArea {
  int left = 0, top = 0, width = 0, height = 0;
};

// The fragments of one area, one per pixel, row by row.
class SurfaceFragments {
 public:
  // Makes the buffer cover `area` (a negative size is taken as 0), every
  // fragment empty. Memory is kept from one fill to the next.
  void Reset(const PixelArea& area);

  const PixelArea& Area() const { return area_; }

  // The fragment of picture pixel (x, y), or nullptr outside the area.
  const Fragment* At(int x, int y) const {
    if (x < area_.left || y < area_.top || x - area_.left >= area_.width || y - area_.top >= area_.height) {
      return nullptr;
    }
    return &fragments_[Index(x - area_.left, y - area_.top)];
  }

  // Row `row` of the area (0 = its top), `width` fragments.
  Fragment* Row(int row) { return fragments_.data() + Index(0, row); }
  const Fragment* Row(int row) const { return fragments_.data() + Index(0, row); }

 private:
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(area_.width) + static_cast<std::size_t>(column);
  }

  PixelArea area_;
  std::vector<Fragment> fragments_;
};
