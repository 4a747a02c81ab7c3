#include "raster/band_edges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "raster/colors.h"

namespace {

// Two neighbouring pixels of different bands: p, the upper or left one, and
// q, right of it (`along` 0, x) or below it (`along` 1, y). `edge` is where
// q's square begins along that axis, in device pixels.
struct Pair {
  const LevelPoint& p;
  const LevelPoint& q;
  double edge;
  int along;
};

// Whether the line at `level` crosses the segment between the pair's points
// in q's square: the level is linear along the segment to first order, so
// the crossing is where the interpolated level meets it. False where the
// crossing cannot be found, so that p keeps the line as a pair without
// points does.
bool CrossesInQ(const Pair& pair, double level) {
  const double a = pair.p.level, b = pair.q.level;
  if (!(a != b)) return false;
  const double t = std::clamp((level - a) / (b - a), 0.0, 1.0);
  const double from = pair.along == 0 ? pair.p.x : pair.p.y;
  const double to = pair.along == 0 ? pair.q.x : pair.q.y;
  const double crossing = from + t * (to - from);
  return crossing >= pair.edge && std::isfinite(crossing);
}

// Marks the pixels of the pair that hold its lines: that of the one line
// between them, or those of the first and the last where several cross
// (every line between lies between those two pixels).
void MarkPair(const Pair& pair, const LineLevels& levels, unsigned char& p, unsigned char& q) {
  const double a = pair.p.level, b = pair.q.level;
  const double first = std::max(std::ceil(std::min(a, b)), static_cast<double>(levels.first));
  const double last = std::min(std::floor(std::max(a, b)), static_cast<double>(levels.last));
  if (!(first <= last)) {
    p = 1;
    return;
  }
  (CrossesInQ(pair, first) ? q : p) = 1;
  if (last != first) (CrossesInQ(pair, last) ? q : p) = 1;
}

}  // namespace

void DrawBandEdges(const PixelImage& image, const SurfaceFragments& fragments, const LineLevels& levels,
                   std::uint32_t line, std::uint32_t fill) {
  const PixelArea& area = fragments.Area();
  const auto width = static_cast<std::size_t>(area.width);
  const bool placed = levels.points.size() == width * static_cast<std::size_t>(area.height);
  // The marks of this row and of the next: a pair marks only its own two
  // pixels, so a row is settled once its own pairs and those above it are
  // looked at, and is written while the row below keeps its bands' colours.
  std::vector<unsigned char> here(width, 0), next(width, 0);
  for (int row = 0; row < area.height; ++row) {
    const Fragment* fragment = fragments.Row(row);
    const Fragment* below = row + 1 < area.height ? fragments.Row(row + 1) : nullptr;
    std::uint32_t* out = image.pixels + static_cast<std::ptrdiff_t>(area.top + row) * image.stride + area.left;
    const LevelPoint* point = placed ? levels.points.data() + static_cast<std::size_t>(row) * width : nullptr;
    const double right = static_cast<double>(area.left) + 1.0, down = static_cast<double>(area.top + row) + 1.0;
    for (std::size_t c = 0; c < width; ++c) {
      const std::uint32_t colour = out[c];
      if (fragment[c].side == Side::kNone || colour == kNoTangentPixel) continue;
      const auto differs = [&](std::uint32_t neighbour) {
        return neighbour != kNoTangentPixel && neighbour != colour;
      };
      if (c + 1 < width && fragment[c + 1].side != Side::kNone && differs(out[c + 1])) {
        if (point == nullptr) {
          here[c] = 1;
        } else {
          MarkPair({point[c], point[c + 1], right + static_cast<double>(c), 0}, levels, here[c], here[c + 1]);
        }
      }
      if (below != nullptr && below[c].side != Side::kNone &&
          differs(out[static_cast<std::ptrdiff_t>(c) + image.stride])) {
        if (point == nullptr) {
          here[c] = 1;
        } else {
          MarkPair({point[c], point[c + width], down, 1}, levels, here[c], next[c]);
        }
      }
    }
    for (std::size_t c = 0; c < width; ++c) {
      if (fragment[c].side != Side::kNone && out[c] != kNoTangentPixel) out[c] = here[c] != 0 ? line : fill;
    }
    here.swap(next);
    std::fill(next.begin(), next.end(), 0);
  }
}
