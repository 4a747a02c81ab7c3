#include "shading/outline_coverage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "base/parallel_rows.h"
#include "base/simd_level.h"
#include "geometry/patch_grid.h"

namespace {

// How far apart in the sampling's cells a pixel's (u, v) and a point of the
// outline may be and still be one sheet of the patch. Next to a contour the
// surface turns away from the camera, and a pixel or two on the screen is
// several cells on the patch.
constexpr double kSheetCells = 8.0;

// Below this much work (triangles, pixels measured) a second thread costs
// more than it saves.
constexpr std::size_t kWorkPerThread = 1 << 13;
// The rows of the picture a thread measures at a time, and about the pixels
// it measures an edge.
constexpr std::int64_t kBandRows = 32;
constexpr std::size_t kPixelsPerEdge = 64;

// The edge nearest a pixel so far: its distance from the pixel's centre and
// its index. +inf where no edge has reached the pixel.
struct Nearest {
  double distance = HUGE_VAL;
  std::uint32_t edge = 0;
};

// A band's nearest edges, a slot a pixel of its rows, kept from one band and
// one frame to the next on each thread with every slot unreached between
// uses: a band reaches a small part of its pixels, and clearing them all
// would cost more than measuring.
class NearestSlots {
 public:
  // `slots` of them, every one unreached.
  Nearest* Take(std::size_t slots) {
    if (slots_.size() < slots) slots_.assign(slots, Nearest{});
    return slots_.data();
  }
  // A slot reached, and its pixel.
  struct Reached {
    std::size_t slot;
    std::int64_t x, y;
  };
  // Marks `slot`, pixel (x, y), reached; it is unreached again at Release.
  void Reach(std::size_t slot, std::int64_t x, std::int64_t y) { reached_.push_back({slot, x, y}); }
  const std::vector<Reached>& AllReached() const { return reached_; }
  void Release() {
    for (const Reached& r : reached_) slots_[r.slot] = Nearest{};
    reached_.clear();
  }

 private:
  std::vector<Nearest> slots_;
  std::vector<Reached> reached_;
};

// One edge of the outline: its ends on the screen (device pixels, rows
// down), their patch parameters and 1/w, and the unit normal toward the
// sheet it bounds.
struct Edge {
  double ax, ay, bx, by;
  double ua, va, ub, vb;
  double ia, ib;
  double nx, ny;
};

// A pixel within reach of an edge: its signed distance from the pixel's
// centre (inside positive), the edge's normal, and the edge's nearest point.
struct Near {
  std::int64_t x, y;
  double d, nx, ny, u, v, inverseDepth;
  bool end;  // the nearest point is an end of the edge
};

// The turns of the two triangles of each quad of one row of a sampling
// whose points are (x, y) with 1/w `inverse`, `columns` a row: A B C and A C
// D for the quad of corners A = [j], B = [columns + j], C = B + 1, D = A + 1,
// as Outline::Orient stores them. Branch-free, so that each vector unit's
// variant takes a vector of quads at a time with the same results.
VESKEL_INLINE void OrientRowBody(const double* __restrict x, const double* __restrict y,
                                 const double* __restrict inverse, std::size_t columns,
                                 signed char* __restrict facing) {
  const std::size_t quads = columns - 1;
  for (std::size_t j = 0; j < quads; ++j) {
    const std::size_t a = j, b = columns + j, c = b + 1, d = j + 1;
    const double abx = x[b] - x[a], aby = y[b] - y[a], acx = x[c] - x[a], acy = y[c] - y[a];
    const double adx = x[d] - x[a], ady = y[d] - y[a];
    const double first = abx * acy - aby * acx, second = acx * ady - acy * adx;
    const bool behindA = inverse[a] == 0.0, behindC = inverse[c] == 0.0;
    const bool behindFirst = behindA | behindC | (inverse[b] == 0.0);
    const bool behindSecond = behindA | behindC | (inverse[d] == 0.0);
    const int turnFirst = (first > 0.0) - (first < 0.0), turnSecond = (second > 0.0) - (second < 0.0);
    facing[2 * j] = static_cast<signed char>(behindFirst ? 2 : turnFirst);
    facing[2 * j + 1] = static_cast<signed char>(behindSecond ? 2 : turnSecond);
  }
}

#define VESKEL_ORIENT_PARAMETERS                                                                        \
  const double *__restrict x, const double *__restrict y, const double *__restrict inverse, std::size_t columns, \
      signed char *__restrict facing
VESKEL_SIMD_FUNCTIONS(, void, OrientRow, (VESKEL_ORIENT_PARAMETERS), OrientRowBody(x, y, inverse, columns, facing))
#undef VESKEL_ORIENT_PARAMETERS

class Outline {
 public:
  Outline(const ExactScreen& screen, GridCounts counts)
      : rows_(static_cast<std::size_t>(counts.rows)),
        columns_(static_cast<std::size_t>(counts.columns)),
        x_(screen.x),
        y_(screen.y),
        inverse_(screen.inverse) {
    us_ = GridParameters(static_cast<float>(counts.rows), rows_);
    vs_ = GridParameters(static_cast<float>(counts.columns), columns_);
    Orient();
  }

  // The edges between a triangle that faces one way and none, or one that
  // faces the other (each such pair once), in the order of the quads. Each
  // band of quad rows finds its own; they are joined in order.
  std::vector<Edge> Edges() const {
    const std::size_t quadRows = rows_ - 1, quads = columns_ - 1;
    std::vector<std::vector<Edge>> bands(quadRows);
    std::vector<Edge> edges;
    ForEachRowBandInOrder(
        quadRows, quads, kWorkPerThread, [&](std::size_t first, std::size_t end) { EdgesOf(first, end, bands[first]); },
        [&](std::size_t first, std::size_t) {
          if (edges.empty()) {
            edges = std::move(bands[first]);
          } else {
            edges.insert(edges.end(), bands[first].begin(), bands[first].end());
          }
          bands[first] = {};
        });
    return edges;
  }

 private:
  // The edges of quad rows [first, end).
  void EdgesOf(std::size_t top, std::size_t end, std::vector<Edge>& edges) const {
    const std::size_t quads = columns_ - 1;
    for (std::size_t i = top; i < end; ++i) {
      for (std::size_t j = 0; j < quads; ++j) {
        // Runs of kQuietRun quads that, with the quads above and below them
        // and the ones at either end, all face one way have no edge.
        while (i > 0 && i + 2 < rows_ && j > 0 && j + kQuietRun < quads && QuietRun(i, j)) j += kQuietRun;
        const std::size_t a = i * columns_ + j, b = a + columns_, c = b + 1, d = a + 1;
        const int first = Facing(i, j, 0), second = Facing(i, j, 1);
        // Most quads face the way all their neighbours across an edge face,
        // and have none.
        const bool inner = i > 0 && i + 2 < rows_ && j > 0 && j + 1 < quads;
        if (inner && first == second && first != 0 && first != 2 && Facing(i, j - 1, 1) == first &&
            Facing(i + 1, j, 1) == first && Facing(i, j + 1, 0) == first && Facing(i - 1, j, 0) == first) {
          continue;
        }
        // Triangle 0 (A, B, C): across AB quad (i, j-1)'s second, across BC
        // quad (i+1, j)'s second, across CA its own second.
        if (first != 0) {
          Consider(edges, first, a, b, c, j > 0 ? Facing(i, j - 1, 1) : 2);
          Consider(edges, first, b, c, a, i + 2 < rows_ ? Facing(i + 1, j, 1) : 2);
          Consider(edges, first, c, a, b, second);
        }
        // Triangle 1 (A, C, D): across CD quad (i, j+1)'s first, across DA
        // quad (i-1, j)'s first, across AC its own first.
        if (second != 0) {
          Consider(edges, second, c, d, a, j + 1 < quads ? Facing(i, j + 1, 0) : 2);
          Consider(edges, second, d, a, c, i > 0 ? Facing(i - 1, j, 0) : 2);
          Consider(edges, second, a, c, d, first);
        }
      }
    }
  }

  // +1 or -1 by each triangle's turn on the screen; 0 where it has no area,
  // and 2 (no triangle) where a corner is behind the near plane.
  void Orient() {
    const std::size_t quads = columns_ - 1;
    facing_.assign(2 * (rows_ - 1) * quads, 0);
    const auto orient = SimdVariant(ActiveSimdLevel(), OrientRowBaseline, OrientRowAvx2, OrientRowAvx512);
    ForEachRowBand(rows_ - 1, 2 * quads, kWorkPerThread, [&](std::size_t first, std::size_t end) {
      for (std::size_t i = first; i < end; ++i) {
        const std::size_t a = i * columns_;
        orient(x_.data() + a, y_.data() + a, inverse_.data() + a, columns_, facing_.data() + 2 * i * quads);
      }
    });
  }
  // Whether quads j .. j + kQuietRun - 1 of rows i - 1, i and i + 1, and the
  // second triangle of quad j - 1 and the first of quad j + kQuietRun of row
  // i, all face the one way +1 or -1 (the rows' 16 bytes compared at once).
  static constexpr std::size_t kQuietRun = 8;
  bool QuietRun(std::size_t i, std::size_t j) const {
    const std::size_t quads = columns_ - 1;
    const signed char* here = facing_.data() + 2 * (i * quads + j);
    const int way = here[0];
    if (way != 1 && way != -1) return false;
    if (here[-1] != way || here[2 * kQuietRun] != way) return false;
    std::uint64_t all = 0;
    std::memset(&all, way & 0xFF, sizeof all);
    for (const signed char* row : {here - 2 * quads, here, here + 2 * quads}) {
      std::uint64_t left, right;
      std::memcpy(&left, row, sizeof left);
      std::memcpy(&right, row + sizeof left, sizeof right);
      if (left != all || right != all) return false;
    }
    return true;
  }
  int Facing(std::size_t i, std::size_t j, int which) const {
    const int f = facing_[2 * (i * (columns_ - 1) + j) + static_cast<std::size_t>(which)];
    return f;
  }

  // Edge from vertex a to b of a triangle facing `own` whose third corner is
  // c, with `other` the facing of the triangle across it (2: none).
  void Consider(std::vector<Edge>& edges, int own, std::size_t a, std::size_t b, std::size_t c, int other) const {
    if (own == 2) return;
    const bool outline = other == 2 || (other == -own && own > 0);
    if (!outline) return;
    const double dx = x_[b] - x_[a], dy = y_[b] - y_[a];
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0)) return;
    double nx = -dy / length, ny = dx / length;
    if (nx * (x_[c] - x_[a]) + ny * (y_[c] - y_[a]) < 0.0) nx = -nx, ny = -ny;
    const std::size_t ia = a / columns_, ja = a % columns_, ib = b / columns_, jb = b % columns_;
    edges.push_back({x_[a], y_[a], x_[b], y_[b], us_[ia], vs_[ja], us_[ib], vs_[jb], inverse_[a], inverse_[b],
                     nx, ny});
  }

  std::size_t rows_, columns_;
  const std::vector<double>&x_, &y_, &inverse_;
  std::vector<float> us_, vs_;
  std::vector<signed char> facing_;
};

struct Channels {
  double a, r, g, b;
};
Channels Split(std::uint32_t p) {
  return {static_cast<double>(p >> 24), static_cast<double>((p >> 16) & 0xFF), static_cast<double>((p >> 8) & 0xFF),
          static_cast<double>(p & 0xFF)};
}
std::uint32_t Mix(std::uint32_t inside, double c, std::uint32_t stroke, double s, std::uint32_t beyond) {
  const Channels n = Split(inside), g = Split(stroke), f = Split(beyond);
  const double rest = std::max(0.0, 1.0 - c - s);
  // std::lround of a value of at least 0, without the library's call: the
  // sum may round up past the nearest whole number once, never down.
  auto channel = [&](double x, double y, double z) {
    const double value = c * x + s * y + rest * z;
    auto whole = static_cast<std::int64_t>(value + 0.5);
    if (static_cast<double>(whole) - 0.5 > value) --whole;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(whole, 0, 255));
  };
  return channel(n.a, g.a, f.a) << 24 | channel(n.r, g.r, f.r) << 16 | channel(n.g, g.g, f.g) << 8 |
         channel(n.b, g.b, f.b);
}

std::int64_t Floor(double t) { return static_cast<std::int64_t>(std::floor(std::clamp(t, -1e15, 1e15))); }

// The rows of `area` that edge `e` can reach, first and last (the first past
// the last where it reaches none).
std::pair<std::int64_t, std::int64_t> RowsOf(const PixelArea& area, const Edge& e, double reach) {
  return {std::max<std::int64_t>(area.top, Floor(std::min(e.ay, e.by) - reach)),
          std::min<std::int64_t>(area.top + area.height - 1, Floor(std::max(e.ay, e.by) + reach))};
}

class Smoother {
 public:
  Smoother(const PixelImage& image, const SurfaceFragments& fragments, GridCounts counts)
      : image_(image), fragments_(fragments), cellsU_(counts.rows - 1.0), cellsV_(counts.columns - 1.0) {}

  // Whether pixel (x, y) shows the sheet of the patch about (u, v).
  bool Shows(std::int64_t x, std::int64_t y, double u, double v) const {
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
    const Fragment* f = fragments_.At(static_cast<int>(x), static_cast<int>(y));
    if (f == nullptr || f->side == Side::kNone) return false;
    return std::max(std::fabs(f->u - u) * cellsU_, std::fabs(f->v - v) * cellsV_) <= kSheetCells;
  }
  bool InImage(std::int64_t x, std::int64_t y) const {
    return x >= 0 && y >= 0 && x < image_.width && y < image_.height;
  }
  std::uint32_t& Pixel(std::int64_t x, std::int64_t y) const {
    return image_.pixels[y * static_cast<std::int64_t>(image_.stride) + x];
  }
  // A pixel that shows the sheet about (u, v) from (cx, cy) inward along
  // (nx, ny), or failing that the nearest within a few pixels each way: a
  // sliver of the patch thinner than a pixel may have no pixel of its own.
  std::optional<std::pair<std::int64_t, std::int64_t>> Inward(double cx, double cy, double nx, double ny, double u,
                                                              double v) const {
    for (double k : {0.5, 1.5, 2.5}) {
      const std::int64_t x = Floor(cx + k * nx), y = Floor(cy + k * ny);
      if (InImage(x, y) && Shows(x, y, u, v)) return std::pair{x, y};
    }
    // The rings about the centre's pixel, each row by row.
    const std::int64_t x0 = Floor(cx), y0 = Floor(cy);
    for (std::int64_t r = 1; r <= 3; ++r) {
      for (std::int64_t y = y0 - r; y <= y0 + r; ++y) {
        const std::int64_t step = y == y0 - r || y == y0 + r ? 1 : 2 * r;
        for (std::int64_t x = x0 - r; x <= x0 + r; x += step) {
          if (InImage(x, y) && Shows(x, y, u, v)) return std::pair{x, y};
        }
      }
    }
    return std::nullopt;
  }
  // Whether the edge shows: a pixel next to its middle shows its sheet.
  // Inward's answer, with its rings looked through as one box, row by row:
  // most edges that do not show are hidden by a nearer sheet, and every
  // pixel about them is looked at.
  bool Visible(const Edge& e) const {
    const double cx = 0.5 * (e.ax + e.bx), cy = 0.5 * (e.ay + e.by);
    const double u = 0.5 * (e.ua + e.ub), v = 0.5 * (e.va + e.vb);
    for (double k : {0.5, 1.5, 2.5}) {
      const std::int64_t x = Floor(cx + k * e.nx), y = Floor(cy + k * e.ny);
      if (InImage(x, y) && Shows(x, y, u, v)) return true;
    }
    const std::int64_t x0 = Floor(cx), y0 = Floor(cy);
    const PixelArea& area = fragments_.Area();
    const std::int64_t left = std::max<std::int64_t>({x0 - 3, 0, area.left});
    const std::int64_t right = std::min<std::int64_t>({x0 + 3, image_.width - 1, area.left + area.width - 1});
    const std::int64_t top = std::max<std::int64_t>({y0 - 3, 0, area.top});
    const std::int64_t bottom = std::min<std::int64_t>({y0 + 3, image_.height - 1, area.top + area.height - 1});
    for (std::int64_t y = top; y <= bottom; ++y) {
      const Fragment* row = fragments_.Row(static_cast<int>(y - area.top));
      for (std::int64_t x = left; x <= right; ++x) {
        if (x == x0 && y == y0) continue;
        const Fragment& f = row[x - area.left];
        if (f.side == Side::kNone) continue;
        if (std::max(std::fabs(f.u - u) * cellsU_, std::fabs(f.v - v) * cellsV_) <= kSheetCells) return true;
      }
    }
    return false;
  }

  // The rows of the fragments' area that edge `e` can reach, first and last.
  std::pair<std::int64_t, std::int64_t> Rows(const Edge& e, double reach) const {
    return RowsOf(fragments_.Area(), e, reach);
  }

  // Edge `index` made the nearest of each pixel of rows [top, bottom) of the
  // fragments' area within `reach` of it that no nearer edge, nor one as
  // near of a smaller index, has reached: each pixel within a box about the
  // edge, as far across each row as the edge can reach. `slots` holds a
  // slot a pixel of those rows.
  void Gather(const Edge& e, std::uint32_t index, double reach, std::int64_t top, std::int64_t bottom,
              Nearest* slots, NearestSlots& reached) const {
    const PixelArea& area = fragments_.Area();
    const std::int64_t x0 = std::max<std::int64_t>(area.left, Floor(std::min(e.ax, e.bx) - reach));
    const std::int64_t x1 = std::min<std::int64_t>(area.left + area.width - 1, Floor(std::max(e.ax, e.bx) + reach));
    const auto [rowFirst, rowLast] = Rows(e, reach);
    const std::int64_t y0 = std::max(rowFirst, top), y1 = std::min(rowLast, bottom - 1);
    const double dx = e.bx - e.ax, dy = e.by - e.ay, length2 = dx * dx + dy * dy;
    // A point farther than reach from the edge by more than any rounding
    // needs no root to be told so.
    const double beyond = reach * reach * (1.0 + 1e-9);
    const double length = std::sqrt(length2), ux = dx / length, uy = dy / length;
    // Far out on the screen the spans' arithmetic would round by pixels:
    // there each row is measured across the whole box.
    constexpr double kSpanLimit = 1e7, kSpanSlack = 1e-3;
    const bool spans = std::max({std::fabs(e.ax), std::fabs(e.ay), std::fabs(e.bx), std::fabs(e.by)}) < kSpanLimit;
    // The row's centre line crosses the edge's strip (within reach of its
    // line) and its extent (within reach of its ends along it) over an
    // interval each; a pixel whose centre lies outside either is out of
    // reach. Below kSpanLimit the intervals' ends, taken through the slopes'
    // reciprocals, are off by far less than kSpanSlack. A slope under 1e-3
    // cuts nothing.
    struct Cut {
      bool cuts;
      double inverse, across, low, high;
    };
    const Cut cuts[2] = {{std::fabs(e.nx) >= 1e-3, 1.0 / e.nx, e.ny, -reach, reach},
                         {std::fabs(ux) >= 1e-3, 1.0 / ux, uy, -reach, length + reach}};
    for (std::int64_t y = y0; y <= y1; ++y) {
      std::int64_t from = x0, to = x1;
      if (spans) {
        const double rowY = static_cast<double>(y) + 0.5 - e.ay;
        double lo = -HUGE_VAL, hi = HUGE_VAL;
        for (const Cut& c : cuts) {
          if (!c.cuts) continue;
          const double offset = rowY * c.across;
          const double a = (c.low - offset) * c.inverse, b = (c.high - offset) * c.inverse;
          lo = std::max(lo, std::min(a, b));
          hi = std::min(hi, std::max(a, b));
        }
        if (lo > hi) continue;
        from = std::max(from, Floor(e.ax + lo - 0.5 - kSpanSlack) + 1);
        to = std::min(to, Floor(e.ax + hi - 0.5 + kSpanSlack));
      }
      const std::int64_t rowStart = (y - top) * area.width - area.left;
      for (std::int64_t x = from; x <= to; ++x) {
        const double px = static_cast<double>(x) + 0.5 - e.ax, py = static_cast<double>(y) + 0.5 - e.ay;
        const double along = (px * dx + py * dy) / length2;
        const double t = std::clamp(along, 0.0, 1.0);
        const double qx = px - t * dx, qy = py - t * dy;
        const double square = qx * qx + qy * qy;
        if (square > beyond) continue;
        const double distance = std::sqrt(square);
        if (distance > reach) continue;
        const auto slot = static_cast<std::size_t>(rowStart + x);
        Nearest& nearest = slots[slot];
        // The edges come in the order of their indices: one as near as the
        // pixel's nearest so far does not replace it.
        if (!(distance < nearest.distance)) continue;
        if (nearest.distance == HUGE_VAL) reached.Reach(slot, x, y);
        nearest = {distance, index};
      }
    }
  }

  // The edge's nearest point to pixel (x, y), measured as Gather measures it.
  Near Measure(const Edge& e, std::int64_t x, std::int64_t y) const {
    const double dx = e.bx - e.ax, dy = e.by - e.ay, length2 = dx * dx + dy * dy;
    const double px = static_cast<double>(x) + 0.5 - e.ax, py = static_cast<double>(y) + 0.5 - e.ay;
    const double along = (px * dx + py * dy) / length2;
    const double t = std::clamp(along, 0.0, 1.0);
    const double qx = px - t * dx, qy = py - t * dy;
    const double distance = std::sqrt(qx * qx + qy * qy);
    const double d = px * e.nx + py * e.ny >= 0.0 ? distance : -distance;
    return {x, y, d, e.nx, e.ny, e.ua + t * (e.ub - e.ua), e.va + t * (e.vb - e.va), e.ia + t * (e.ib - e.ia),
            along != t};
  }

  // The blended colour of the pixel of `n`, or nothing to change.
  std::optional<std::uint32_t> Blend(const Near& n, const std::optional<OutlineStroke>& stroke) const {
    const std::int64_t x = n.x, y = n.y;
    const double cx = static_cast<double>(x) + 0.5, cy = static_cast<double>(y) + 0.5;
    // The share of the pixel's square inside the edge, the square taken
    // across the edge as wide as its shadow on the normal.
    const double spread = std::fabs(n.nx) + std::fabs(n.ny);
    const bool shows = Shows(x, y, n.u, n.v);
    // Past an end of its nearest edge a pixel lies inside by the side of the
    // edge's line only where the outline turns inward there (the fill covers
    // it); beyond a corner or a tip of the outline it is outside. The fill
    // tells the two apart, and keeps an edge whose neighbour was not found
    // visible from reaching past its end.
    const double d = n.end && !shows ? -std::fabs(n.d) : n.d;
    const double inside = std::clamp(0.5 + d / spread, 0.0, 1.0);
    const double band = stroke ? std::clamp(0.5 + (d + stroke->width) / spread, 0.0, 1.0) - inside : 0.0;
    // Wholly its own sheet, or wholly what lies beyond: the mix would give
    // the pixel's own colour back.
    if (band == 0.0 && inside == (shows ? 1.0 : 0.0)) return std::nullopt;
    std::uint32_t near = 0, beyond = 0;
    if (shows) {
      near = Pixel(x, y);
      beyond = near;
      for (double k : {1.0, 2.0, 3.0}) {
        const std::int64_t bx = Floor(cx - k * n.nx), by = Floor(cy - k * n.ny);
        if (!InImage(bx, by)) break;
        if (!Shows(bx, by, n.u, n.v)) {
          beyond = Pixel(bx, by);
          break;
        }
      }
    } else {
      const Fragment* f = fragments_.At(static_cast<int>(x), static_cast<int>(y));
      // A nearer part of the patch hides the edge here.
      if (f != nullptr && f->side != Side::kNone && f->inverseDepth > n.inverseDepth) return std::nullopt;
      beyond = Pixel(x, y);
      const auto from = Inward(cx, cy, n.nx, n.ny, n.u, n.v);
      if (!from) return std::nullopt;
      near = Pixel(from->first, from->second);
    }
    const std::uint32_t blended = Mix(near, inside, stroke ? stroke->colour : 0u, band, beyond);
    if (blended == Pixel(x, y)) return std::nullopt;
    return blended;
  }

 private:
  const PixelImage& image_;
  const SurfaceFragments& fragments_;
  double cellsU_, cellsV_;
};

}  // namespace

// What PlanOutline finds: the edges, each listed under every band of
// kBandRows rows of the area it reaches, in the edges' order.
struct OutlinePlan::Found {
  GridCounts counts;
  PixelArea area;
  double reach = 0.0;
  std::vector<Edge> edges;
  std::vector<std::size_t> starts;    // band b's edges are listed[starts[b] .. starts[b + 1])
  std::vector<std::uint32_t> listed;
};

OutlinePlan::OutlinePlan() = default;
OutlinePlan::~OutlinePlan() = default;
OutlinePlan::OutlinePlan(OutlinePlan&&) noexcept = default;
OutlinePlan& OutlinePlan::operator=(OutlinePlan&&) noexcept = default;

OutlinePlan PlanOutline(const ExactScreen& screen, GridCounts counts, const PixelArea& area, double scale,
                        const std::optional<OutlineStroke>& stroke) {
  OutlinePlan plan;
  if (counts.rows < 2 || counts.columns < 2 || area.width <= 0 || area.height <= 0) return plan;
  const std::size_t n = static_cast<std::size_t>(counts.rows) * static_cast<std::size_t>(counts.columns);
  if (screen.x.size() != n || screen.y.size() != n || screen.inverse.size() != n) return plan;
  auto found = std::make_unique<OutlinePlan::Found>();
  found->counts = counts;
  found->area = area;
  // The fill's corners are rounded to whole logical pixels: its edge may lie
  // a logical pixel off the outline, and every pixel between is blended.
  found->reach = 1.5 + std::max(1.0, scale) + (stroke ? stroke->width : 0.0);
  found->edges = Outline(screen, counts).Edges();
  const std::vector<Edge>& edges = found->edges;
  if (edges.size() > std::numeric_limits<std::uint32_t>::max()) return plan;
  const auto bands = static_cast<std::size_t>((area.height + kBandRows - 1) / kBandRows);
  auto bandsOf = [&](const Edge& e) {
    const auto [first, last] = RowsOf(area, e, found->reach);
    if (first > last) return std::pair<std::size_t, std::size_t>{0, 0};  // above or below the area
    return std::pair{static_cast<std::size_t>((first - area.top) / kBandRows),
                     static_cast<std::size_t>((last - area.top) / kBandRows) + 1};
  };
  std::vector<std::size_t>& starts = found->starts;
  starts.assign(bands + 1, 0);
  for (const Edge& e : edges) {
    const auto [first, end] = bandsOf(e);
    for (std::size_t b = first; b < end; ++b) ++starts[b + 1];
  }
  for (std::size_t b = 0; b < bands; ++b) starts[b + 1] += starts[b];
  found->listed.resize(starts[bands]);
  std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
  for (std::size_t k = 0; k < edges.size(); ++k) {
    const auto [first, end] = bandsOf(edges[k]);
    for (std::size_t b = first; b < end; ++b) found->listed[next[b]++] = static_cast<std::uint32_t>(k);
  }
  plan.found = std::move(found);
  return plan;
}

void SmoothOutline(const PixelImage& image, const SurfaceFragments& fragments, const OutlinePlan& plan,
                   const std::optional<OutlineStroke>& stroke) {
  if (!plan.found) return;
  const OutlinePlan::Found& found = *plan.found;
  const PixelArea& area = fragments.Area();
  if (area.left != found.area.left || area.top != found.area.top || area.width != found.area.width ||
      area.height != found.area.height) {
    return;
  }
  const Smoother smoother(image, fragments, found.counts);
  const std::vector<Edge>& edges = found.edges;
  const std::vector<std::size_t>& starts = found.starts;
  const std::vector<std::uint32_t>& listed = found.listed;
  const double reach = found.reach;
  const std::size_t bands = starts.size() - 1;
  // Whether each edge shows (1) or not (-1), found by the first band that
  // lists it; 0 until then. Two bands may both find it, alike.
  const std::unique_ptr<std::atomic<signed char>[]> shows(new std::atomic<signed char>[edges.size()]());
  const auto areaWidth = static_cast<std::size_t>(area.width);
  // The nearest edge of each pixel decides it, and between edges as near the
  // first. Every pixel reads its neighbours' colours as shaded, and is
  // written after all have been read.
  std::vector<std::vector<std::pair<std::size_t, std::uint32_t>>> blended(bands);
  const std::size_t workPerBand = kPixelsPerEdge * (starts[bands] / std::max<std::size_t>(bands, 1) + 1);
  ForEachRowBand(bands, workPerBand, kWorkPerThread, [&](std::size_t first, std::size_t end) {
    thread_local NearestSlots kept;
    struct Released {
      NearestSlots& slots;
      ~Released() { slots.Release(); }
    };
    for (std::size_t b = first; b < end; ++b) {
      const std::int64_t top = area.top + static_cast<std::int64_t>(b) * kBandRows;
      const std::int64_t bottom = std::min<std::int64_t>(top + kBandRows, area.top + area.height);
      Nearest* slots = kept.Take(static_cast<std::size_t>(bottom - top) * areaWidth);
      const Released release{kept};
      for (std::size_t k = starts[b]; k < starts[b + 1]; ++k) {
        const std::uint32_t edge = listed[k];
        signed char shown = shows[edge].load(std::memory_order_relaxed);
        if (shown == 0) {
          shown = smoother.Visible(edges[edge]) ? 1 : -1;
          shows[edge].store(shown, std::memory_order_relaxed);
        }
        if (shown > 0) smoother.Gather(edges[edge], edge, reach, top, bottom, slots, kept);
      }
      blended[b].reserve(kept.AllReached().size());
      for (const NearestSlots::Reached& r : kept.AllReached()) {
        const Near measured = smoother.Measure(edges[slots[r.slot].edge], r.x, r.y);
        if (const auto colour = smoother.Blend(measured, stroke)) {
          blended[b].emplace_back(static_cast<std::size_t>(r.y * image.stride + r.x), *colour);
        }
      }
    }
  });
  for (const auto& band : blended) {
    for (const auto& [offset, colour] : band) image.pixels[offset] = colour;
  }
}
