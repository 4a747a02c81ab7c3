// Whole pictures of the editor: the surface drawn as a grid, each shared edge
// once and straight into the pixels, against the plain face-by-face drawing
// through LineTo, and against the line setter the program had before.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editor/wireframe.h"
#include "geometry/grid.h"
#include "model/patch_model.h"
#include "raster/raster_line.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/pixel_dc.h"
#include "tests/support/previous_line.h"

namespace {

constexpr std::uint32_t kBluePixel = PixelOf(RGB(0, 0, 255));

struct Picture {
  int width, height;
  std::vector<std::uint32_t> pixels;
};

class WireframeTest : public ViewTest {
 protected:
  void SetSurface(int c, int d) {
    std::unique_ptr<Mesh> mesh = MakeGrid(static_cast<float>(c), static_cast<float>(d));
    auto screen = MakeScreenList(*mesh);
    ReplaceMesh(State().surfaceMesh, State().surfaceScreen, std::move(mesh), std::move(screen));
    State().surfaceCountX = static_cast<float>(c);
    State().surfaceCountZ = static_cast<float>(d);
    EvaluateSurface(State());
  }
  // The start-up net with every point moved at random by up to `spread`.
  void SetNet(unsigned seed, float spread) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> jitter(-spread, spread);
    std::unique_ptr<Mesh> flat = MakeStartupNet();
    VertexList& net = State().controlMesh->GetVertices();
    for (int k = 0; k < 16; ++k) {
      Vector3 p = flat->GetVertices().GetPoint(k);
      net.SetPoint(k, p.x + jitter(rng), p.y + 2 * jitter(rng), p.z + jitter(rng));
    }
    EvaluateSurface(State());
  }
  Picture PaintInto(int width, int height, bool direct, int scale = 1) {
    window->client = CRect(0, 0, width, height);
    PixelDC dc(width, height, direct, scale);
    view->OnPaint(dc);
    return {width * scale, height * scale, std::move(dc.buffer)};
  }
  std::vector<DrawCall> Record(int width, int height) {
    window->client = CRect(0, 0, width, height);
    RecordingDC dc;
    view->OnPaint(dc);
    return dc.calls;
  }
};

int CountBlue(const Picture& p) {
  int n = 0;
  for (std::uint32_t v : p.pixels) n += v == kBluePixel;
  return n;
}

struct Scene {
  std::string name;
  unsigned seed;
  float spread;  // how far the control points move from the flat net
  int c, d;
  int width, height;
  Vector3 view;
  int scale = 1;  // device pixels to a logical one
};

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"start-up net seen turned", 0, 0.0f, 20, 20, 800, 600, {0.5f, 0.6f, -2.0f}},
      {"curved, 2 by 2", 1, 0.3f, 2, 2, 800, 600, {0.4f, 0.7f, -2.0f}},
      {"curved, 3 by 7, odd window", 2, 0.4f, 3, 7, 301, 199, {-0.3f, 1.1f, -2.5f}},
      {"curved, 57 by 31", 3, 0.5f, 57, 31, 800, 600, {0.9f, -0.4f, -2.0f}},
      {"dense: rows on two threads", 4, 0.5f, 300, 300, 640, 480, {0.5f, 0.6f, -2.0f}},
      {"dense in a small window", 5, 0.6f, 120, 90, 90, 70, {0.2f, 2.0f, -3.0f}},
      {"near the camera: far ends clipped", 6, 0.8f, 40, 40, 800, 600, {0.3f, 0.2f, -0.6f}},
      {"a row of samples: no faces", 7, 0.5f, 1, 9, 800, 600, {0.5f, 0.6f, -2.0f}},
      // Far denser than the pixels, in bands on every core.
      {"dense: rows on every core", 8, 0.7f, 900, 700, 800, 600, {0.7f, 0.4f, -2.0f}},
      {"twice the density", 9, 0.5f, 60, 45, 400, 300, {0.5f, 0.6f, -2.0f}, 2},
      {"dense at twice the density", 10, 0.6f, 500, 400, 300, 200, {-0.4f, 2.5f, -2.5f}, 2},
      {"the camera inside the surface", 11, 0.8f, 300, 300, 640, 480, {0.3f, 0.2f, -0.05f}},
  };
  return scenes;
}

TEST_F(WireframeTest, GridDrawingIsTheFaceByFacePicture) {
  for (const Scene& s : Scenes()) {
    SCOPED_TRACE(s.name);
    SetNet(s.seed, s.spread);
    SetSurface(s.c, s.d);
    State().viewParams = s.view;
    const Picture grid = PaintInto(s.width, s.height, true, s.scale);
    // The grid is projected band by band as it is drawn; its screen list
    // must still be ProjectMesh's own, which the faces are drawn from.
    const std::vector<Vector3> drawnFrom(State().surfaceScreen->Points().begin(),
                                         State().surfaceScreen->Points().end());
    const Picture faces = PaintInto(s.width, s.height, false, s.scale);
    const std::span<const Vector3> projected = State().surfaceScreen->Points();
    ASSERT_EQ(drawnFrom.size(), projected.size());
    EXPECT_EQ(std::memcmp(drawnFrom.data(), projected.data(), projected.size_bytes()), 0)
        << "screen lists differ";
    EXPECT_GT(CountBlue(faces), 0);
    int differing = 0;
    for (std::size_t k = 0; k < grid.pixels.size(); ++k) differing += grid.pixels[k] != faces.pixels[k];
    EXPECT_EQ(differing, 0) << "pixels that differ from the face-by-face picture";
  }
}

// The line setter the program had before (tests/support/previous_line.h)
// clipped ends more than two pixels outside in floating point first, not
// exactly; pictures with such lines are not compared.
bool NearTheArea(CPoint p, int width, int height) {
  return p.x >= -2 && p.y >= -2 && p.x < width + 2 && p.y < height + 2;
}

void PreviousLineInto(CPoint from, CPoint to, int width, int height, std::vector<std::uint32_t>& out,
                      std::uint32_t value) {
  PreviousLine(from, to, [&](long long x, long long y) {
    if (x >= 0 && y >= 0 && x < width && y < height) out[static_cast<std::size_t>(y * width + x)] = value;
  });
}

// The two pixels between which the exact line from a to b passes half-way,
// at every step along its longer axis where it does.
void AddTies(CPoint a, CPoint b, std::set<std::pair<int, int>>& ties) {
  const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
  const long long dy = std::llabs(static_cast<long long>(b.y) - a.y);
  const bool xMajor = dx >= dy;
  const long long steps = xMajor ? dx : dy, rise = xMajor ? dy : dx;
  const int sx = b.x < a.x ? -1 : 1, sy = b.y < a.y ? -1 : 1;
  for (long long k = 0; k <= steps; ++k) {
    if ((2 * rise * k) % (2 * steps) != steps) continue;
    const long long low = (2 * rise * k - steps) / (2 * steps);  // the nearer of the two
    for (long long m : {low, low + 1}) {
      const long long x = a.x + sx * (xMajor ? k : m);
      const long long y = a.y + sy * (xMajor ? m : k);
      ties.emplace(static_cast<int>(x), static_cast<int>(y));
    }
  }
}

TEST_F(WireframeTest, PicturesChangedOnlyWhereALineRunsHalfWayBetweenTwoPixels) {
  int changed = 0, compared = 0;
  for (const Scene& s : Scenes()) {
    if (s.scale != 1) continue;  // the calls are in logical pixels
    SCOPED_TRACE(s.name);
    SetNet(s.seed, s.spread);
    SetSurface(s.c, s.d);
    State().viewParams = s.view;
    const std::vector<DrawCall> calls = Record(s.width, s.height);
    bool near = true;
    for (const DrawCall& call : calls) {
      near = near && NearTheArea(CPoint(call.box.left, call.box.top), s.width, s.height);
    }
    if (!near) continue;
    ++compared;
    const Picture now = PaintInto(s.width, s.height, true);

    // Face by face through the previous setter, from the calls of a paint.
    std::vector<std::uint32_t> before(now.pixels.size(), PixelDC::kWhite);
    std::set<std::pair<int, int>> ties;
    CPoint at;
    for (const DrawCall& call : calls) {
      const CPoint to(call.box.left, call.box.top);
      if (call.kind == DrawCall::Kind::LineTo) {
        PreviousLineInto(at, to, s.width, s.height, before, PixelOf(call.pen));
        if (!(at == to)) AddTies(at, to, ties);
      }
      if (call.kind == DrawCall::Kind::MoveTo || call.kind == DrawCall::Kind::LineTo) at = to;
    }
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        const auto k = static_cast<std::size_t>(y * s.width + x);
        if (now.pixels[k] == before[k]) continue;
        ++changed;
        EXPECT_EQ(ties.count({x, y}), 1u) << "(" << x << ", " << y << ") changed but is no tie";
      }
    }
  }
  EXPECT_GE(compared, 4);
  EXPECT_GT(changed, 0) << "the scenes hold lines drawn against their canonical direction";
}

TEST_F(WireframeTest, ContextsWithoutPixelsGetTheFaceByFaceCalls) {
  SetSurface(3, 4);
  std::size_t moves = 0, lines = 0;
  for (const DrawCall& call : Record(800, 600)) {
    moves += call.kind == DrawCall::Kind::MoveTo;
    lines += call.kind == DrawCall::Kind::LineTo;
  }
  EXPECT_EQ(moves, 6u + 9u) << "one per face of both meshes";
  EXPECT_EQ(lines, 4 * (6u + 9u));
}

}  // namespace
