#include "raster/grid_lines.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/pixel_range.h"
#include "base/simd_level.h"
#include "raster/raster_line.h"

// A pixel of the grid's picture is set exactly when it is an end of an edge
// whose ends fall on different pixels, or lies on an edge between pixels that
// are not neighbours. The first kind is found per vertex: its pixel is set
// when any of its (up to four) edges leads to another pixel. In a grid much
// denser than the pixels nearly every edge is of that kind, so drawing costs
// one store per vertex, and only the rare longer edges go through the line
// setter.

namespace {

// Sets pixels that other threads may set too, always to the same value: a
// relaxed atomic store keeps that free of data races and costs a plain store.
struct SharedPlot {
  std::uint32_t* pixels;
  std::ptrdiff_t stride;
  std::uint32_t value;

  void operator()(int x, int y) const { Store(pixels + y * stride + x); }
  void Store(std::uint32_t* pixel) const {
    std::atomic_ref<std::uint32_t>(*pixel).store(value, std::memory_order_relaxed);
  }
};

// The pixels that may be set (the image's drawing area): from (left, top),
// width by height of them.
struct Area {
  std::uint32_t left, top, width, height, stride;
};

// The offset of a pixel that is not to be set.
constexpr std::uint32_t kNoPixel = ~std::uint32_t{0};

// Whether two positions are different pixels, and whether they are more
// than one pixel apart either way (not neighbours), as 0 or 1 in 32 bits,
// the width of the positions, so that loops of them vectorise. The
// arithmetic is unsigned, which wraps instead of overflowing for positions
// far outside; positions are within kPixelLimit, so no two that are far
// apart wrap to neighbours.
VESKEL_INLINE std::uint32_t Moves(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1) {
  return static_cast<std::uint32_t>(x0 != x1) | static_cast<std::uint32_t>(y0 != y1);
}
VESKEL_INLINE std::uint32_t Far(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1) {
  return static_cast<std::uint32_t>(x0 - x1 + 1u > 2u) | static_cast<std::uint32_t>(y0 - y1 + 1u > 2u);
}

// Bits of `longer`: the edge along the row to the next position, the edge
// down to the next row.
constexpr std::uint32_t kAlong = 1, kDown = 2;

// Marks the vertices of a row of n >= 2 positions (x, y), with the row above
// (ux, uy) and below (dx, dy), which are the row itself where there is none.
// at[j] is the offset of position j's pixel in the picture when it is to be
// set, else kNoPixel; longer[j] has the bits of position j's edges that go
// through the line setter. Returns the bits of all of them together: 0 when
// no edge of the row needs the line setter. Straight-line code over whole
// arrays, so that it vectorises; `step` (n + 1 entries) is scratch.
VESKEL_INLINE std::uint32_t MarkRowBody(const std::int32_t* __restrict ux, const std::int32_t* __restrict uy,
                                        const std::int32_t* __restrict x, const std::int32_t* __restrict y,
                                        const std::int32_t* __restrict dx, const std::int32_t* __restrict dy,
                                        std::size_t n, Area area, std::uint32_t* __restrict step,
                                        std::uint32_t* __restrict at, std::uint32_t* __restrict longer) {
  // step[j + 1]: the edge from position j to j + 1 leads to another pixel;
  // step[0] and step[n] stand for the edges the row's ends do not have.
  step[0] = 0;
  step[n] = 0;
  for (std::size_t j = 0; j + 1 < n; ++j) {
    const auto x0 = static_cast<std::uint32_t>(x[j]), y0 = static_cast<std::uint32_t>(y[j]);
    const auto x1 = static_cast<std::uint32_t>(x[j + 1]), y1 = static_cast<std::uint32_t>(y[j + 1]);
    step[j + 1] = Moves(x0, y0, x1, y1) | Far(x0, y0, x1, y1) << 1;
  }
  std::uint32_t general = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const auto x0 = static_cast<std::uint32_t>(x[j]), y0 = static_cast<std::uint32_t>(y[j]);
    const auto xu = static_cast<std::uint32_t>(ux[j]), yu = static_cast<std::uint32_t>(uy[j]);
    const auto xd = static_cast<std::uint32_t>(dx[j]), yd = static_cast<std::uint32_t>(dy[j]);
    const std::uint32_t moves = ((step[j] | step[j + 1]) & 1u) | Moves(xu, yu, x0, y0) | Moves(x0, y0, xd, yd);
    // One unsigned comparison a side: a position left of or above the area
    // wraps to a large number.
    const std::uint32_t inside = static_cast<std::uint32_t>(x0 - area.left < area.width) &
                                 static_cast<std::uint32_t>(y0 - area.top < area.height);
    // Pictures have fewer than 2^32 - 1 pixels; for a position outside the
    // product may wrap, but it is never used.
    at[j] = (moves & inside) != 0 ? y0 * area.stride + x0 : kNoPixel;
    const std::uint32_t flags = ((step[j + 1] >> 1) & kAlong) | Far(x0, y0, xd, yd) << 1;
    longer[j] = flags;
    general |= flags;
  }
  return general;
}

#define VESKEL_MARK_PARAMETERS                                                                       \
  const std::int32_t *__restrict ux, const std::int32_t *__restrict uy,                              \
      const std::int32_t *__restrict x, const std::int32_t *__restrict y,                            \
      const std::int32_t *__restrict dx, const std::int32_t *__restrict dy, std::size_t n, Area area, \
      std::uint32_t *__restrict step, std::uint32_t *__restrict at, std::uint32_t *__restrict longer

VESKEL_SIMD_FUNCTIONS(, std::uint32_t, MarkRow, (VESKEL_MARK_PARAMETERS),
                      MarkRowBody(ux, uy, x, y, dx, dy, n, area, step, at, longer))

using RowMarker = std::uint32_t (*)(VESKEL_MARK_PARAMETERS);

#undef VESKEL_MARK_PARAMETERS

// One row's positions, and whether some of them are not to be drawn.
struct Row {
  std::vector<std::int32_t> x, y;
  bool clipped = false;
  explicit Row(std::size_t columns) : x(columns), y(columns) {}
  void Fill(GridRowSource source, std::size_t row, bool own) {
    clipped = source.fill(source.context, row, own, x.data(), y.data());
  }
};

// Row i of a grid next to a row with positions not to be drawn: every edge
// that meets it (along it, down to row i + 1 and up to row i - 1) through
// the source's clip, drawn whole when its ends fall on different pixels.
// Drawing an edge that a neighbouring row draws too sets the same pixels,
// and each edge drawn whole covers both its end pixels, which the marks of
// the rows drawn the fast way leave to the row at the other end.
template <class Plot>
void DrawClippedRow(const CRect& drawing, GridRowSource source, std::size_t rows, std::size_t columns,
                    std::size_t i, Plot plot) {
  const auto edge = [&](std::size_t i0, std::size_t j0, std::size_t i1, std::size_t j1) {
    CPoint from, to;
    if (!source.clip(source.context, i0, j0, i1, j1, from, to) || from == to) return;
    RasterizeSegment(from, to, drawing, plot);
  };
  for (std::size_t j = 0; j < columns; ++j) {
    if (j + 1 < columns) edge(i, j, i, j + 1);
    if (i + 1 < rows) edge(i, j, i + 1, j);
    if (i > 0) edge(i - 1, j, i, j);
  }
}

// Sets the pixels at `offset[0 .. n)` (kNoPixel: none) to `value`. A loop of
// its own, so that its few values stay in registers however much the row's
// drawing around it holds.
[[gnu::noinline]] void StoreMarks(std::uint32_t* pixels, const std::uint32_t* offset, std::size_t n,
                                  std::uint32_t value, std::uint32_t& sink) {
  for (std::size_t j = 0; j < n; ++j) {
    std::uint32_t* const pixel = offset[j] != kNoPixel ? pixels + offset[j] : &sink;
    std::atomic_ref<std::uint32_t>(*pixel).store(value, std::memory_order_relaxed);
  }
}

// Row `at` of a grid whose rows above and below (`up`, `down`) are all to be
// drawn as they stand: the marks of its vertices, then its longer edges.
void DrawRow(const PixelImage& image, const CRect& drawing, const SharedPlot& plot, RowMarker mark, Area area,
             const Row& up, const Row& at, const Row& down, std::size_t columns, std::vector<std::uint32_t>& step,
             std::vector<std::uint32_t>& offsets, std::vector<std::uint32_t>& longer, std::uint32_t& sink) {
  const std::uint32_t general = mark(up.x.data(), up.y.data(), at.x.data(), at.y.data(), down.x.data(),
                                     down.y.data(), columns, area, step.data(), offsets.data(),
                                     longer.data());
  StoreMarks(image.pixels, offsets.data(), columns, plot.value, sink);
  if (general > 0) {
    for (std::size_t j = 0; j < columns; ++j) {
      if (longer[j] == 0) continue;
      const CPoint from(at.x[j], at.y[j]);
      if (longer[j] & kAlong) {
        RasterizeSegment(from, CPoint(at.x[j + 1], at.y[j + 1]), drawing, plot);
      }
      if (longer[j] & kDown) {
        RasterizeSegment(from, CPoint(down.x[j], down.y[j]), drawing, plot);
      }
    }
  }
}

}  // namespace

void DrawGridBand(const PixelImage& image, std::uint32_t value, std::size_t rows, std::size_t columns,
                  std::size_t first, std::size_t end, GridRowSource source) {
  end = std::min(end, rows);
  if (rows < 2 || columns < 2 || first >= end) return;
  const SharedPlot plot{image.pixels, image.stride, value};
  const CRect drawing = DrawingArea(image);
  const Area area{static_cast<std::uint32_t>(drawing.left), static_cast<std::uint32_t>(drawing.top),
                  static_cast<std::uint32_t>(drawing.Width()), static_cast<std::uint32_t>(drawing.Height()),
                  static_cast<std::uint32_t>(image.stride)};
  // Where the pixels not to be set go, so that setting takes no branch that
  // depends on the data (one that could not be predicted).
  std::uint32_t sink = 0;
  const RowMarker mark =
      SimdVariant<RowMarker>(ActiveSimdLevel(), MarkRowBaseline, MarkRowAvx2, MarkRowAvx512);

  // The rows above, at and below the one being drawn, turned as the band
  // goes down; a row that does not exist is the row at, whose edges to it
  // then lead nowhere.
  Row a(columns), b(columns), c(columns);
  Row* above = first > 0 ? &a : nullptr;
  Row* at = &b;
  Row* below = &c;
  if (above != nullptr) above->Fill(source, first - 1, false);
  at->Fill(source, first, true);

  std::vector<std::uint32_t> step(columns + 1), longer(columns);
  std::vector<std::uint32_t> offsets(columns);
  for (std::size_t i = first; i < end; ++i) {
    const bool last = i + 1 == rows;
    if (!last) below->Fill(source, i + 1, i + 1 < end);
    const Row& up = above != nullptr ? *above : *at;
    const Row& down = last ? *at : *below;
    if (up.clipped || at->clipped || down.clipped) {
      DrawClippedRow(drawing, source, rows, columns, i, plot);
    } else {
      DrawRow(image, drawing, plot, mark, area, up, *at, down, columns, step, offsets, longer, sink);
    }
    // Turn the three rows: the one at becomes the one above.
    Row* spare = above != nullptr ? above : &a;
    above = at;
    at = below;
    below = spare;
  }
}
