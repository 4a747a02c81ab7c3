#include "raster/grid_fill.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/parallel_rows.h"
#include "raster/pixel_image.h"
#include "base/simd_level.h"
#include "raster/triangle.h"

namespace {

// Quads along a grid row looked at together: a tile. Its screen bounds decide
// which bands of rows it reaches, and its corners are loaded once per band.
constexpr std::size_t kTileQuads = 128;

// Below this extent in pixels every edge value of a tile's triangles fits
// 32 bits, relative to the tile's corner: its quads are sorted out in one
// vector loop.
constexpr std::int32_t kSmallExtent = 1 << 14;

// Corners within this range keep 64-bit edge values exact; wider ones (the
// clamped positions of points next to the camera) take 128 bits.
constexpr std::int64_t kNarrow = std::int64_t{1} << 29;

#if defined(__SIZEOF_INT128__)
__extension__ using Wide = __int128;
#else
#error "the fill needs a 128-bit integer type for triangles with corners far outside"
#endif

struct TileBounds {
  std::int32_t minX, maxX, minY, maxY;
};

// The corners of a tile: grid rows i (near) and i+1 (far), columns
// j0 .. j0+n, as device pixels and depths.
struct TileCorners {
  std::int32_t x[2][kTileQuads + 1], y[2][kTileQuads + 1];
  float w[2][kTileQuads + 1];
  std::int32_t seen[2][kTileQuads + 1];  // -1 (all bits) where w > the near depth; else 0
  std::size_t n = 0;  // quads
};

// Positions n of a screen row as whole logical pixels and depths, with
// `seen` as TileCorners has it; a variant per vector unit. LoadRow then
// takes the positions to device pixels.
VESKEL_INLINE void LoadWholeRowBody(const Vector3* __restrict row, std::size_t n, float near,
                                    std::int32_t* __restrict x, std::int32_t* __restrict y,
                                    float* __restrict w, std::int32_t* __restrict seen) {
  for (std::size_t j = 0; j < n; ++j) {
    x[j] = static_cast<std::int32_t>(row[j].x);
    y[j] = static_cast<std::int32_t>(row[j].y);
    w[j] = row[j].z;
    seen[j] = -static_cast<std::int32_t>(row[j].z > near);
  }
}

#define VESKEL_LOAD_PARAMETERS                                                                         \
  const Vector3 *__restrict row, std::size_t n, float near, std::int32_t *__restrict x,          \
      std::int32_t *__restrict y, float *__restrict w, std::int32_t *__restrict seen

VESKEL_SIMD_FUNCTIONS(, void, LoadWholeRow, (VESKEL_LOAD_PARAMETERS), LoadWholeRowBody(row, n, near, x, y, w, seen))
using RowLoader = void (*)(VESKEL_LOAD_PARAMETERS);

#undef VESKEL_LOAD_PARAMETERS

void LoadRow(const Vector3* row, std::size_t n, double scale, float near, std::int32_t* __restrict x,
             std::int32_t* __restrict y, float* __restrict w, std::int32_t* __restrict seen) {
  const RowLoader load =
      SimdVariant<RowLoader>(ActiveSimdLevel(), LoadWholeRowBaseline, LoadWholeRowAvx2, LoadWholeRowAvx512);
  load(row, n, near, x, y, w, seen);
  ToDevicePixels(x, n, scale);
  ToDevicePixels(y, n, scale);
}

void LoadTile(const GridScreen& g, std::size_t i, std::size_t j0, TileCorners& t) {
  t.n = std::min(kTileQuads, g.columns - 1 - j0);
  for (std::size_t r = 0; r < 2; ++r) {
    LoadRow(g.screen.data() + (i + r) * g.columns + j0, t.n + 1, g.scale, g.nearDepth, t.x[r], t.y[r], t.w[r],
            t.seen[r]);
  }
}

// The clip rectangle of one band: picture pixels [left, right) x [top, bottom).
struct Clip {
  std::int64_t left, right, top, bottom;
};

// One corner's attributes for perspective-correct interpolation.
struct Attributes {
  double inverseDepth, u, v;  // 1/w, u/w, v/w
};

Attributes AttributesOf(float w, float u, float v) {
  const double inverse = 1.0 / static_cast<double>(w);
  return {inverse, u * inverse, v * inverse};
}

// Fills one triangle into the fragments: the nearer wins, the earlier on a tie.
template <class T>
void FillTriangle(PixelCorner p0, PixelCorner p1, PixelCorner p2, Attributes a0, Attributes a1, Attributes a2,
                  const Clip& clip, SurfaceFragments& out) {
  TriangleEdges<T> t;
  if (!SetUpTriangle(p0, p1, p2, t)) return;
  if (t.swapped) std::swap(a1, a2);
  // Counter-clockwise on the screen seen with rows growing upward is
  // clockwise with rows growing downward, which SetUpTriangle put right.
  const Side side = t.swapped ? Side::kFront : Side::kBack;
  const std::int64_t xMin = std::max(clip.left, std::min({p0.x, p1.x, p2.x}));
  const std::int64_t xMax = std::min(clip.right - 1, std::max({p0.x, p1.x, p2.x}));
  const std::int64_t yMin = std::max(clip.top, std::min({p0.y, p1.y, p2.y}));
  const std::int64_t yMax = std::min(clip.bottom - 1, std::max({p0.y, p1.y, p2.y}));
  if (xMin > xMax || yMin > yMax) return;
  const double toWeight = 1.0 / static_cast<double>(t.area2);
  const PixelArea& area = out.Area();
  ScanTriangle(t, xMin, xMax, yMin, yMax, [&](std::int64_t x, std::int64_t y, T e0, T e1, T e2) {
    const double l0 = static_cast<double>(e0) * toWeight, l1 = static_cast<double>(e1) * toWeight,
                 l2 = static_cast<double>(e2) * toWeight;
    const double inverse = l0 * a0.inverseDepth + l1 * a1.inverseDepth + l2 * a2.inverseDepth;
    Fragment& f = out.Row(static_cast<int>(y - area.top))[x - area.left];
    const auto nearness = static_cast<float>(inverse);
    if (!(nearness > f.inverseDepth)) return;
    f.inverseDepth = nearness;
    f.u = static_cast<float>((l0 * a0.u + l1 * a1.u + l2 * a2.u) / inverse);
    f.v = static_cast<float>((l0 * a0.v + l1 * a1.v + l2 * a2.v) / inverse);
    f.side = side;
  });
}

bool Narrow(PixelCorner p) { return p.x > -kNarrow && p.x < kNarrow && p.y > -kNarrow && p.y < kNarrow; }

// Triangle `which` (0 or 1) of quad q of a loaded tile at grid row i.
void FillQuadTriangle(const GridScreen& g, const TileCorners& c, std::size_t i, std::size_t j0, std::size_t q,
                      int which, const Clip& clip, SurfaceFragments& out) {
  // Corners as (row of the tile, column): A (0, q), B (1, q), C (1, q+1), D (0, q+1).
  const std::size_t rows[3] = {0, 1, which == 0 ? 1u : 0u};
  const std::size_t columns[3] = {q, which == 0 ? q : q + 1, q + 1};
  PixelCorner p[3];
  Attributes a[3];
  for (int k = 0; k < 3; ++k) {
    const std::size_t r = rows[k], j = columns[k];
    const float w = c.w[r][j];
    if (!(w > g.nearDepth)) return;
    p[k] = {c.x[r][j], c.y[r][j]};
    a[k] = AttributesOf(w, g.us[i + r], g.vs[j0 + j]);
  }
  if (Narrow(p[0]) && Narrow(p[1]) && Narrow(p[2])) {
    FillTriangle<std::int64_t>(p[0], p[1], p[2], a[0], a[1], a[2], clip, out);
  } else {
    FillTriangle<Wide>(p[0], p[1], p[2], a[0], a[1], a[2], clip, out);
  }
}

VESKEL_INLINE std::int32_t Min3(std::int32_t a, std::int32_t b, std::int32_t c) { return std::min(std::min(a, b), c); }
VESKEL_INLINE std::int32_t Max3(std::int32_t a, std::int32_t b, std::int32_t c) { return std::max(std::max(a, b), c); }

// The triangles of a small tile that may cover a pixel of the band: twice
// the quad index plus the triangle, in order, into `kept`; returns how many.
// In a grid much denser than the pixels nearly every triangle has no area:
// a first loop marks the triangles to keep, straight-line code over the tile
// that vectorises (the list's running count would keep it from that), and a
// second one lists them, skipping eight quads at a time where none is marked.
VESKEL_INLINE std::size_t SortQuadsBody(const TileCorners& c, std::int32_t originX, std::int32_t originY,
                                        std::int32_t left, std::int32_t right, std::int32_t top,
                                        std::int32_t bottom, std::uint16_t* __restrict kept) {
  alignas(32) std::int32_t first[kTileQuads + 8], second[kTileQuads + 8];
  for (std::size_t q = 0; q < c.n; ++q) {
    const std::int32_t ax = c.x[0][q] - originX, ay = c.y[0][q] - originY;
    const std::int32_t bx = c.x[1][q] - originX, by = c.y[1][q] - originY;
    const std::int32_t cx = c.x[1][q + 1] - originX, cy = c.y[1][q + 1] - originY;
    const std::int32_t dx = c.x[0][q + 1] - originX, dy = c.y[0][q + 1] - originY;
    // Everything in 32-bit integers, each condition a sign bit: a float, a
    // bool or a comparison among them keeps the loop from vectorising. The
    // differences stay far inside 32 bits in a small tile.
    const std::int32_t seenA = c.seen[0][q], seenB = c.seen[1][q];
    const std::int32_t seenC = c.seen[1][q + 1], seenD = c.seen[0][q + 1];
    const std::int32_t area0 = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    const std::int32_t area1 = (cx - ax) * (dy - ay) - (cy - ay) * (dx - ax);
    // Negative where the triangle's box reaches the band: min < right,
    // max >= left, and the same down.
    const std::int32_t inside0 = (Min3(ax, bx, cx) - right) & (left - 1 - Max3(ax, bx, cx)) &
                                 (Min3(ay, by, cy) - bottom) & (top - 1 - Max3(ay, by, cy));
    const std::int32_t inside1 = (Min3(ax, cx, dx) - right) & (left - 1 - Max3(ax, cx, dx)) &
                                 (Min3(ay, cy, dy) - bottom) & (top - 1 - Max3(ay, cy, dy));
    // Negative where the area is not zero.
    const std::int32_t some0 = area0 | -area0, some1 = area1 | -area1;
    first[q] = ((inside0 & some0) >> 31) & seenA & seenB & seenC & 1;
    second[q] = ((inside1 & some1) >> 31) & seenA & seenC & seenD & 1;
  }
  for (std::size_t q = c.n; q < c.n + 8; ++q) first[q] = second[q] = 0;
  std::size_t count = 0;
  for (std::size_t q0 = 0; q0 < c.n; q0 += 8) {
    std::int32_t any = 0;
    for (std::size_t q = q0; q < q0 + 8; ++q) any |= first[q] | second[q];
    if (any == 0) continue;
    for (std::size_t q = q0; q < q0 + 8; ++q) {
      kept[count] = static_cast<std::uint16_t>(2 * q);
      count += static_cast<std::size_t>(first[q]);
      kept[count] = static_cast<std::uint16_t>(2 * q + 1);
      count += static_cast<std::size_t>(second[q]);
    }
  }
  return count;
}

#define VESKEL_SORT_PARAMETERS                                                                       \
  const TileCorners &c, std::int32_t originX, std::int32_t originY, std::int32_t left, std::int32_t right, \
      std::int32_t top, std::int32_t bottom, std::uint16_t *__restrict kept
#define VESKEL_SORT_ARGUMENTS c, originX, originY, left, right, top, bottom, kept

VESKEL_SIMD_FUNCTIONS(, std::size_t, SortQuads, (VESKEL_SORT_PARAMETERS),
                      SortQuadsBody(VESKEL_SORT_ARGUMENTS))
using QuadSorter = std::size_t (*)(VESKEL_SORT_PARAMETERS);

#undef VESKEL_SORT_PARAMETERS
#undef VESKEL_SORT_ARGUMENTS

struct Tiles {
  std::size_t perRow = 0;  // tiles along a grid row
  std::vector<TileBounds> bounds;  // strip i, tile t at i*perRow + t
};

Tiles MeasureTiles(const GridScreen& g) {
  Tiles tiles;
  tiles.perRow = (g.columns - 1 + kTileQuads - 1) / kTileQuads;
  const std::size_t strips = g.rows - 1;
  tiles.bounds.resize(strips * tiles.perRow);
  // The bounds of each tile's columns in one grid row, for the rows of a
  // band and the one after it: a strip's tile spans two rows, and each row is
  // converted once.
  auto rowBounds = [&](std::size_t r, TileBounds* out, std::vector<std::int32_t>& x, std::vector<std::int32_t>& y,
                       std::vector<float>& w, std::vector<std::int32_t>& seen) {
    LoadRow(g.screen.data() + r * g.columns, g.columns, g.scale, g.nearDepth, x.data(), y.data(), w.data(),
            seen.data());
    for (std::size_t t = 0; t < tiles.perRow; ++t) {
      const std::size_t j0 = t * kTileQuads, j1 = std::min(j0 + kTileQuads, g.columns - 1);
      std::int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
      for (std::size_t j = j0; j <= j1; ++j) {
        minX = std::min(minX, x[j]);
        maxX = std::max(maxX, x[j]);
        minY = std::min(minY, y[j]);
        maxY = std::max(maxY, y[j]);
      }
      out[t] = {minX, maxX, minY, maxY};
    }
  };
  ForEachRowBand(strips, 2 * g.columns, std::size_t{1} << 16, [&](std::size_t first, std::size_t end) {
    std::vector<std::int32_t> x(g.columns), y(g.columns), seen(g.columns);
    std::vector<float> w(g.columns);
    std::vector<TileBounds> near(tiles.perRow), far(tiles.perRow);
    rowBounds(first, near.data(), x, y, w, seen);
    for (std::size_t i = first; i < end; ++i) {
      rowBounds(i + 1, far.data(), x, y, w, seen);
      for (std::size_t t = 0; t < tiles.perRow; ++t) {
        tiles.bounds[i * tiles.perRow + t] = {std::min(near[t].minX, far[t].minX), std::max(near[t].maxX, far[t].maxX),
                                              std::min(near[t].minY, far[t].minY), std::max(near[t].maxY, far[t].maxY)};
      }
      near.swap(far);
    }
  });
  return tiles;
}

void FillBand(const GridScreen& g, const Tiles& tiles, QuadSorter sort, const Clip& clip, SurfaceFragments& out) {
  TileCorners corners;
  std::uint16_t kept[2 * kTileQuads];
  for (std::size_t k = 0; k < tiles.bounds.size(); ++k) {
    const TileBounds& b = tiles.bounds[k];
    if (b.maxY < clip.top || b.minY >= clip.bottom || b.maxX < clip.left || b.minX >= clip.right) continue;
    const std::size_t i = k / tiles.perRow, j0 = (k % tiles.perRow) * kTileQuads;
    LoadTile(g, i, j0, corners);
    const bool small = std::int64_t{b.maxX} - b.minX < kSmallExtent && std::int64_t{b.maxY} - b.minY < kSmallExtent;
    if (!small) {
      for (std::size_t q = 0; q < corners.n; ++q) {
        FillQuadTriangle(g, corners, i, j0, q, 0, clip, out);
        FillQuadTriangle(g, corners, i, j0, q, 1, clip, out);
      }
      continue;
    }
    // The band's edges relative to the tile's corner, kept within the small
    // range so that the comparisons stay in 32 bits.
    auto relative = [](std::int64_t edge, std::int32_t origin) {
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(edge - origin, -1, kSmallExtent + 1));
    };
    const std::size_t count =
        sort(corners, b.minX, b.minY, relative(clip.left, b.minX), relative(clip.right, b.minX),
             relative(clip.top, b.minY), relative(clip.bottom, b.minY), kept);
    for (std::size_t n = 0; n < count; ++n) {
      FillQuadTriangle(g, corners, i, j0, kept[n] / 2u, kept[n] % 2, clip, out);
    }
  }
}

// Band edges (rows of the area, 0 .. height) that share the tiles evenly:
// each row weighs the tiles that reach it plus a little for its pixels.
std::vector<std::int64_t> BandEdges(const Tiles& tiles, const PixelArea& area, std::size_t bands) {
  const auto height = static_cast<std::size_t>(area.height);
  std::vector<std::int64_t> weight(height + 1, 0);
  const std::int64_t right = std::int64_t{area.left} + area.width, bottom = std::int64_t{area.top} + area.height;
  for (const TileBounds& b : tiles.bounds) {
    if (b.maxY < area.top || b.minY >= bottom || b.maxX < area.left || b.minX >= right) continue;
    const std::int64_t from = std::max<std::int64_t>(b.minY, area.top) - area.top;
    const std::int64_t to = std::min<std::int64_t>(b.maxY, bottom - 1) - area.top + 1;
    weight[static_cast<std::size_t>(from)] += 16;
    weight[static_cast<std::size_t>(to)] -= 16;
  }
  std::int64_t running = 0, total = 0;
  for (std::size_t y = 0; y < height; ++y) {
    running += weight[y];
    weight[y] = running + area.width / 64 + 1;
    total += weight[y];
  }
  std::vector<std::int64_t> edges{0};
  std::int64_t sum = 0;
  for (std::size_t y = 0; y < height; ++y) {
    sum += weight[y];
    const auto next = static_cast<std::int64_t>(edges.size());
    if (sum * static_cast<std::int64_t>(bands) >= total * next && next < static_cast<std::int64_t>(bands)) {
      edges.push_back(static_cast<std::int64_t>(y) + 1);
    }
  }
  if (edges.back() != static_cast<std::int64_t>(height)) edges.push_back(static_cast<std::int64_t>(height));
  return edges;
}

}  // namespace

bool FillGrid(const GridScreen& g, SurfaceFragments& out) {
  if (g.screen.size() != g.rows * g.columns || g.us.size() != g.rows || g.vs.size() != g.columns) return false;
  const PixelArea& area = out.Area();
  if (g.rows < 2 || g.columns < 2 || area.width == 0 || area.height == 0) return true;

  const Tiles tiles = MeasureTiles(g);
  const QuadSorter sort = SimdVariant<QuadSorter>(ActiveSimdLevel(), SortQuadsBaseline, SortQuadsAvx2, SortQuadsAvx512);
  const std::vector<std::int64_t> edges = BandEdges(tiles, area, WorkerCount());
  const std::size_t bands = edges.size() - 1;
  // Every band is worth a thread: ForEachRowBand cuts the list of bands.
  ForEachRowBand(bands, 1, 1, [&](std::size_t first, std::size_t end) {
    for (std::size_t band = first; band < end; ++band) {
      const Clip clip{area.left, std::int64_t{area.left} + area.width, area.top + edges[band],
                      area.top + edges[band + 1]};
      FillBand(g, tiles, sort, clip, out);
    }
  });
  return true;
}
