// The grid's edges set straight into the pixels, against every edge drawn on
// its own with the line setter: on small grids whose positions crowd into a
// few pixels (where most edges join one pixel or two neighbours, and a vertex
// may differ from only one of its neighbours) and on grids that reach far
// outside the picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/parallel_rows.h"
#include "geometry/vector3.h"
#include "raster/grid_lines.h"
#include "raster/raster_line.h"

namespace {

constexpr std::uint32_t kLine = 0xFF0000FFu;

struct Canvas {
  int width, height;
  std::vector<std::uint32_t> pixels;
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u) {}
  PixelImage Image() { return {pixels.data(), width, width, height}; }
};

// The grid drawn as the editor draws it: bands of kGridBandRows rows on
// every core, each row's positions read from `points` (whole pixels, row by
// row). With `hiddenEvery` set, every such row says it has a point not to
// be drawn as it stands, so that the edges at it go through the clip
// callback, which gives them unchanged.
void DrawGridLines(const PixelImage& image, std::uint32_t value, const Vector3* points, std::size_t rows,
                   std::size_t columns, std::size_t hiddenEvery = 0) {
  struct Screen {
    const Vector3* points;
    std::size_t columns, hiddenEvery;
  } screen{points, columns, hiddenEvery};
  const GridRowSource source{[](const void* context, std::size_t row, bool, std::int32_t* x, std::int32_t* y) {
                               const auto& s = *static_cast<const Screen*>(context);
                               for (std::size_t j = 0; j < s.columns; ++j) {
                                 x[j] = static_cast<std::int32_t>(s.points[row * s.columns + j].x);
                                 y[j] = static_cast<std::int32_t>(s.points[row * s.columns + j].y);
                               }
                               return s.hiddenEvery > 0 && row % s.hiddenEvery == 0;
                             },
                             &screen,
                             [](const void* context, std::size_t i0, std::size_t j0, std::size_t i1, std::size_t j1,
                                CPoint& from, CPoint& to) {
                               const auto& s = *static_cast<const Screen*>(context);
                               const Vector3 a = s.points[i0 * s.columns + j0], b = s.points[i1 * s.columns + j1];
                               from = CPoint(static_cast<std::int32_t>(a.x), static_cast<std::int32_t>(a.y));
                               to = CPoint(static_cast<std::int32_t>(b.x), static_cast<std::int32_t>(b.y));
                               return true;
                             }};
  const std::size_t bands = (rows + kGridBandRows - 1) / kGridBandRows;
  ForEachRowBand(bands, 2 * columns * kGridBandRows, 1 << 14, [&](std::size_t first, std::size_t end) {
    DrawGridBand(image, value, rows, columns, first * kGridBandRows, end * kGridBandRows, source);
  });
}

// Every edge of the grid on its own, both end pixels included, and nothing
// for an edge whose ends are one pixel.
Canvas EdgeByEdge(const std::vector<Vector3>& points, std::size_t rows, std::size_t columns, int w, int h) {
  Canvas c(w, h);
  auto edge = [&](std::size_t a, std::size_t b) {
    const CPoint from(static_cast<int>(points[a].x), static_cast<int>(points[a].y));
    const CPoint to(static_cast<int>(points[b].x), static_cast<int>(points[b].y));
    if (from == to) return;
    RasterizeSegment(from, to, w, h, [&](int x, int y) { c.pixels[static_cast<std::size_t>(y * w + x)] = kLine; });
  };
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      const std::size_t k = i * columns + j;
      if (j + 1 < columns) edge(k, k + 1);
      if (i + 1 < rows) edge(k, k + columns);
    }
  }
  return c;
}

struct Case {
  std::string name;
  std::size_t rows, columns;
  int spread;  // positions from -spread / 4 to spread, so some lie outside
  int width, height;
};

std::vector<Vector3> RandomGrid(const Case& c, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> at(-c.spread / 4, c.spread);
  std::vector<Vector3> points(c.rows * c.columns);
  for (Vector3& p : points) p = Vector3(static_cast<float>(at(rng)), static_cast<float>(at(rng)), 0.0f);
  return points;
}

int Differing(const Canvas& a, const Canvas& b) {
  int n = 0;
  for (std::size_t k = 0; k < a.pixels.size(); ++k) n += a.pixels[k] != b.pixels[k];
  return n;
}

const Case kCases[] = {
    {"two by two, crowded", 2, 2, 2, 4, 4},
    {"crowded rows", 3, 40, 3, 5, 5},
    {"crowded columns", 40, 3, 3, 5, 5},
    {"crowded square", 30, 30, 4, 6, 6},
    {"sparse, long lines", 6, 7, 60, 50, 40},
    {"far outside", 5, 5, 100000, 64, 48},
    {"wide and dense: rows on several threads", 300, 400, 40, 41, 37},
};

TEST(DrawGridBand, TheGridIsEveryEdgeDrawnOnItsOwn) {
  for (const Case& c : kCases) {
    for (unsigned seed = 0; seed < 20; ++seed) {
      SCOPED_TRACE(c.name + ", seed " + std::to_string(seed));
      const std::vector<Vector3> points = RandomGrid(c, seed);
      Canvas grid(c.width, c.height);
      DrawGridLines(grid.Image(), kLine, points.data(), c.rows, c.columns);
      EXPECT_EQ(Differing(grid, EdgeByEdge(points, c.rows, c.columns, c.width, c.height)), 0);
    }
  }
}

// A clip keeps the grid to a part of the picture: exactly the whole grid's
// pixels inside it, whether the rows are drawn the fast way or edge by edge
// through the clip callback.
TEST(DrawGridBand, TheClipKeepsExactlyTheWholeGridsPixelsInside) {
  for (const Case& c : kCases) {
    const CRect kClips[] = {{0, 0, c.width / 2, c.height},
                            {c.width / 2, 0, c.width, c.height},
                            {1, c.height / 3, c.width - 1, c.height / 3 + 2},
                            {-5, -5, c.width + 5, c.height / 2}};
    for (const CRect& clip : kClips) {
      for (const std::size_t hiddenEvery : {std::size_t{0}, std::size_t{3}}) {
        for (unsigned seed = 0; seed < 3; ++seed) {
          SCOPED_TRACE(c.name + ", seed " + std::to_string(seed) + ", clip from x " + std::to_string(clip.left) +
                       " to " + std::to_string(clip.right) + ", y " + std::to_string(clip.top) + " to " +
                       std::to_string(clip.bottom) + (hiddenEvery > 0 ? ", rows edge by edge" : ""));
          const std::vector<Vector3> points = RandomGrid(c, seed);
          Canvas clipped(c.width, c.height);
          PixelImage image = clipped.Image();
          image.clip = clip;
          DrawGridLines(image, kLine, points.data(), c.rows, c.columns, hiddenEvery);
          Canvas expected = EdgeByEdge(points, c.rows, c.columns, c.width, c.height);
          for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
              if (x < clip.left || y < clip.top || x >= clip.right || y >= clip.bottom) {
                expected.pixels[static_cast<std::size_t>(y * c.width + x)] = 0u;
              }
            }
          }
          EXPECT_EQ(Differing(clipped, expected), 0);
        }
      }
    }
  }
}

// Grids on two neighbouring pixels, A = (1, 1) and B = (2, 1), where the
// vertices on one of them are reached by edges of one direction alone: each
// of the four directions must set the end pixels of its edges.
TEST(DrawGridBand, EachDirectionOfEdgeSetsItsEnds) {
  struct Split {
    std::string name;
    std::size_t rows, columns;
    std::string pixels;  // A or B per vertex, row by row
  };
  const Split cases[] = {
      {"rows: A above B, reached only up and down", 2, 3, "AAA" "BBB"},
      {"rows: the last one alone", 3, 2, "AA" "AA" "BB"},
      {"columns: A left of B, reached only along", 3, 2, "AB" "AB" "AB"},
      {"columns: the first one alone", 2, 3, "BAA" "BAA"},
  };
  for (const Split& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vector3> points;
    for (char p : c.pixels) points.emplace_back(p == 'A' ? 1.0f : 2.0f, 1.0f, 0.0f);
    Canvas grid(4, 3);
    DrawGridLines(grid.Image(), kLine, points.data(), c.rows, c.columns);
    EXPECT_EQ(grid.pixels[1 * 4 + 1], kLine) << "A";
    EXPECT_EQ(grid.pixels[1 * 4 + 2], kLine) << "B";
    EXPECT_EQ(Differing(grid, EdgeByEdge(points, c.rows, c.columns, 4, 3)), 0);
  }
}

// Bands of any size, in any order, on one thread: together the whole picture.
TEST(DrawGridBand, BandsOfAnySizeTogetherDrawTheWholeGrid) {
  const Case c{"crowded", 23, 17, 6, 8, 7};
  const std::vector<Vector3> points = RandomGrid(c, 7);
  const Canvas whole = EdgeByEdge(points, c.rows, c.columns, c.width, c.height);
  struct Rows {
    const std::vector<Vector3>* points;
    std::size_t columns;
    std::vector<int> asked;  // how often each row was asked for as own
  } rows{&points, c.columns, std::vector<int>(c.rows, 0)};
  const GridRowSource source{[](const void* context, std::size_t row, bool own, std::int32_t* x, std::int32_t* y) {
                               auto& r = *static_cast<Rows*>(const_cast<void*>(context));
                               r.asked[row] += own;
                               for (std::size_t j = 0; j < r.columns; ++j) {
                                 x[j] = static_cast<std::int32_t>((*r.points)[row * r.columns + j].x);
                                 y[j] = static_cast<std::int32_t>((*r.points)[row * r.columns + j].y);
                               }
                               return false;
                             },
                             &rows};
  for (const std::size_t band : {std::size_t{1}, std::size_t{2}, std::size_t{5}, c.rows}) {
    SCOPED_TRACE("bands of " + std::to_string(band) + " rows, last first");
    rows.asked.assign(c.rows, 0);
    Canvas drawn(c.width, c.height);
    for (std::size_t first = (c.rows - 1) / band * band;; first -= band) {
      DrawGridBand(drawn.Image(), kLine, c.rows, c.columns, first, first + band, source);
      if (first == 0) break;
    }
    EXPECT_EQ(Differing(drawn, whole), 0);
    EXPECT_EQ(rows.asked, std::vector<int>(c.rows, 1)) << "each row owned once";
  }
}

}  // namespace
