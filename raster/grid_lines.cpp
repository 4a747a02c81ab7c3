#include "raster/grid_lines.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/parallel_rows.h"
#include "base/pixel_range.h"
#include "base/simd_level.h"
#include "raster/raster_line.h"

namespace {

// Below this many edges a second thread costs more than it saves.
constexpr std::size_t kEdgesPerThread = 1 << 16;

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

// Edges are looked at this many at a time, so that their notes stay in the
// nearest cache.
constexpr std::size_t kChunk = 256;

// What each edge of a chunk does: most of a dense grid's edges join two
// neighbouring pixels inside the picture, or fall on one pixel and draw
// nothing. Those need only their end pixels: the addresses `a` and `b` to set,
// which are the area's `sink` when the edge draws nothing, so that drawing
// takes no branch that depends on the data (one that could not be predicted).
// The rest (`general` set) go through the line setter.
struct EdgeNotes {
  std::uintptr_t a[kChunk];
  std::uintptr_t b[kChunk];
  std::uint8_t general[kChunk];
};

struct Area {
  std::uint32_t width, height, stride;
  std::uintptr_t pixels;  // the address of pixel (0, 0)
  std::uintptr_t sink;    // a word of the drawing thread's own
};

// Notes the edges from (ax, ay)[j] to (bx, by)[j], j < n, and returns how
// many of them draw anything. Straight-line, branch-free code over whole
// arrays, so that it vectorises; the arithmetic is unsigned, which wraps
// instead of overflowing for ends far outside.
VESKEL_INLINE std::uint32_t NoteEdgesBody(const std::int32_t* __restrict ax, const std::int32_t* __restrict ay,
                                 const std::int32_t* __restrict bx, const std::int32_t* __restrict by,
                                 std::size_t n, Area area, EdgeNotes* __restrict notes) {
  std::uint32_t drawing = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const auto x0 = static_cast<std::uint32_t>(ax[j]), y0 = static_cast<std::uint32_t>(ay[j]);
    const auto x1 = static_cast<std::uint32_t>(bx[j]), y1 = static_cast<std::uint32_t>(by[j]);
    const bool same = (x0 == x1) & (y0 == y1);
    const bool near = (x0 - x1 + 1u <= 2u) & (y0 - y1 + 1u <= 2u) & (x0 < area.width) &
                      (y0 < area.height) & (x1 < area.width) & (y1 < area.height);
    const bool draw = near & !same;
    const std::uintptr_t at0 = area.pixels + 4 * std::uintptr_t{y0 * area.stride + x0};
    const std::uintptr_t at1 = area.pixels + 4 * std::uintptr_t{y1 * area.stride + x1};
    notes->a[j] = draw ? at0 : area.sink;
    notes->b[j] = draw ? at1 : area.sink;
    notes->general[j] = static_cast<std::uint8_t>(!near & !same);
    drawing += static_cast<std::uint32_t>(!same);
  }
  return drawing;
}

// The pixel positions of n screen entries as whole numbers, the x and the y
// apart, for the noting above.
VESKEL_INLINE void SplitPixelsBody(const Vector3* __restrict in, std::size_t n,
                                   std::int32_t* __restrict x, std::int32_t* __restrict y) {
  for (std::size_t j = 0; j < n; ++j) {
    x[j] = Pixel(in[j].x);
    y[j] = Pixel(in[j].y);
  }
}

#define VESKEL_NOTE_PARAMETERS                                                                 \
  const std::int32_t *__restrict ax, const std::int32_t *__restrict ay,                        \
      const std::int32_t *__restrict bx, const std::int32_t *__restrict by, std::size_t n,     \
      Area area, EdgeNotes *__restrict notes
#define VESKEL_NOTE_ARGUMENTS ax, ay, bx, by, n, area, notes

#define VESKEL_SPLIT_PARAMETERS \
  const Vector3 *__restrict in, std::size_t n, std::int32_t *__restrict x, std::int32_t *__restrict y

VESKEL_SIMD_FUNCTIONS(, std::uint32_t, NoteEdges, (VESKEL_NOTE_PARAMETERS),
                      NoteEdgesBody(VESKEL_NOTE_ARGUMENTS))
VESKEL_SIMD_FUNCTIONS(, void, SplitPixels, (VESKEL_SPLIT_PARAMETERS), SplitPixelsBody(in, n, x, y))

struct EdgeLoops {
  std::uint32_t (*note)(VESKEL_NOTE_PARAMETERS);
  void (*split)(VESKEL_SPLIT_PARAMETERS);
};

EdgeLoops EdgeLoopsFor(SimdLevel level) {
  return SimdVariant<EdgeLoops>(level, {NoteEdgesBaseline, SplitPixelsBaseline},
                                {NoteEdgesAvx2, SplitPixelsAvx2}, {NoteEdgesAvx512, SplitPixelsAvx512});
}

#undef VESKEL_NOTE_PARAMETERS
#undef VESKEL_NOTE_ARGUMENTS
#undef VESKEL_SPLIT_PARAMETERS

// Draws the noted edges of a chunk, whose ends are (ax, ay)[j] and (bx, by)[j],
// `drawing` of which draw anything. Where few do, as in a grid much denser
// than the pixels, a branch that skips the rest is well predicted and cheaper.
void DrawNoted(const EdgeNotes& notes, std::size_t n, std::uint32_t drawing, const Area& area,
               const SharedPlot& plot, int width, int height, const std::int32_t* ax,
               const std::int32_t* ay, const std::int32_t* bx, const std::int32_t* by) {
  if (drawing == 0) return;
  const bool sparse = drawing * 8 < n;
  for (std::size_t j = 0; j < n; ++j) {
    if (sparse && notes.a[j] == area.sink && notes.general[j] == 0) continue;
    plot.Store(reinterpret_cast<std::uint32_t*>(notes.a[j]));
    plot.Store(reinterpret_cast<std::uint32_t*>(notes.b[j]));
    if (notes.general[j] != 0) [[unlikely]] {
      RasterizeSegment(CPoint(ax[j], ay[j]), CPoint(bx[j], by[j]), width, height, plot);
    }
  }
}

// The edges along and across grid rows [first, end): from each vertex to the
// next in its row and to the one below it, each with both its end pixels and
// nothing when they are one pixel.
void DrawRows(const PixelImage& image, std::uint32_t value, const Vector3* points, std::size_t rows,
              std::size_t columns, std::size_t first, std::size_t end) {
  const SharedPlot plot{image.pixels, image.stride, value};
  std::uint32_t sink = 0;
  const Area area{static_cast<std::uint32_t>(image.width), static_cast<std::uint32_t>(image.height),
                  static_cast<std::uint32_t>(image.stride),
                  reinterpret_cast<std::uintptr_t>(image.pixels),
                  reinterpret_cast<std::uintptr_t>(&sink)};
  const EdgeLoops loops = EdgeLoopsFor(ActiveSimdLevel());
  const auto note = loops.note;
  // The pixel positions of this row and the next, as whole numbers.
  std::vector<std::int32_t> x(columns), y(columns), nextX(columns), nextY(columns);
  auto convert = [&](std::size_t i, std::vector<std::int32_t>& px, std::vector<std::int32_t>& py) {
    loops.split(points + i * columns, columns, px.data(), py.data());
    if (image.scale != 1.0) {
      for (std::size_t j = 0; j < columns; ++j) {
        px[j] = DevicePixel(px[j], image.scale);
        py[j] = DevicePixel(py[j], image.scale);
      }
    }
  };
  auto notes = std::make_unique<EdgeNotes>();
  convert(first, x, y);
  for (std::size_t i = first; i < end; ++i) {
    const bool last = i + 1 == rows;
    if (!last) convert(i + 1, nextX, nextY);
    for (std::size_t j0 = 0; j0 < columns; j0 += kChunk) {
      const std::size_t n = std::min(kChunk, columns - j0);
      if (!last) {
        const std::uint32_t drawing = note(&x[j0], &y[j0], &nextX[j0], &nextY[j0], n, area, notes.get());
        DrawNoted(*notes, n, drawing, area, plot, image.width, image.height, &x[j0], &y[j0],
                  &nextX[j0], &nextY[j0]);
      }
      const std::size_t along = std::min(n, columns - 1 - j0);
      const std::uint32_t drawing = note(&x[j0], &y[j0], &x[j0 + 1], &y[j0 + 1], along, area, notes.get());
      DrawNoted(*notes, along, drawing, area, plot, image.width, image.height, &x[j0], &y[j0],
                &x[j0 + 1], &y[j0 + 1]);
    }
    x.swap(nextX);
    y.swap(nextY);
  }
}

}  // namespace

void DrawGridLines(const PixelImage& image, std::uint32_t value, const Vector3* points,
                   std::size_t rows, std::size_t columns) {
  if (rows < 2 || columns < 2) return;
  ForEachRowBand(rows, 2 * columns, kEdgesPerThread, [&](std::size_t first, std::size_t end) {
    DrawRows(image, value, points, rows, columns, first, end);
  });
}
