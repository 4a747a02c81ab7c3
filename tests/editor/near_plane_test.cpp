// Pictures with geometry at or behind the camera: every pixel drawn is the
// projection of a point in front of the near plane, by a projection of the
// test's own, and nothing behind the eye is drawn mirrored through it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/mesh.h"
#include "model/control_net_file.h"
#include "model/patch_model.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/pixel_dc.h"

namespace {

constexpr std::uint32_t kBluePixel = PixelOf(RGB(0, 0, 255));
// The near plane's depth, model units in front of the eye.
constexpr double kNear = 0.01;

// docs/example.off, with point 3 at (0, `spike`, 1).
std::string ExampleNet(double spike) {
  return "OFF\n16 9 0\n"
         "0 -0.3 0\n0 0 0.333333333\n0 0 0.666666667\n0 " + std::to_string(spike) + " 1\n"
         "0.333333333 0 0\n0.333333333 0.55 0.333333333\n0.333333333 0.55 0.666666667\n0.333333333 0 1\n"
         "0.666666667 0 0\n0.666666667 0.55 0.333333333\n0.666666667 0.55 0.666666667\n0.666666667 0 1\n"
         "1 0 0\n1 -0.2 0.333333333\n1 -0.2 0.666666667\n1 0.25 1\n"
         "4 0 4 5 1\n4 1 5 6 2\n4 2 6 7 3\n4 4 8 9 5\n4 5 9 10 6\n4 6 10 11 7\n"
         "4 8 12 13 9\n4 9 13 14 10\n4 10 14 15 11\n";
}

struct Point2 {
  double x, y;
};

// The camera written out again: centred on the centroid, y negated, turned
// about Y by view.y on (x, z) and about X by view.x on (z, y), each stage
// p' = c p + s q, q' = s p - c q; depth w = z - view.z; 5 units of x/w
// span min(W/2, H/2) pixels from the half's centre (W/4 + half W/2, H/4).
struct Camera {
  double cx, cy, cz, a, b, offset;
  double originX, originY, scale;

  Camera(const Mesh& mesh, Vector3 view, int width, int height, int half) {
    double sx = 0, sy = 0, sz = 0;
    const int n = mesh.GetVertices().GetCount();
    for (int k = 0; k < n; ++k) {
      const Vector3 p = mesh.GetVertices().GetPoint(k);
      sx += p.x;
      sy += p.y;
      sz += p.z;
    }
    cx = sx / n, cy = sy / n, cz = sz / n;
    a = view.x, b = view.y, offset = view.z;
    originX = width / 4 + width * half / 2;
    originY = height / 4;
    scale = std::min(width / 2, height / 2) / 5.0;
  }
  // (x', y', w) of a model point.
  void Eye(const Vector3& p, double e[3]) const {
    const double x = p.x - cx, y = -(p.y - cy), z = p.z - cz;
    const double x2 = std::cos(b) * x + std::sin(b) * z, z2 = std::sin(b) * x - std::cos(b) * z;
    const double z3 = std::cos(a) * z2 + std::sin(a) * y, y3 = std::sin(a) * z2 - std::cos(a) * y;
    e[0] = x2, e[1] = y3, e[2] = z3 - offset;
  }
  Point2 Screen(const double e[3]) const {
    return {originX + scale * 5.0 * e[0] / e[2], originY - scale * 5.0 * e[1] / e[2]};
  }
  // The part of the segment p-q in front of the near plane, on the screen.
  bool Visible(const Vector3& p, const Vector3& q, Point2& from, Point2& to) const {
    double e[3], f[3];
    Eye(p, e);
    Eye(q, f);
    if (e[2] <= kNear && f[2] <= kNear) return false;
    if (e[2] < f[2]) std::swap(e, f);  // e in front
    if (f[2] <= kNear) {
      const double t = (e[2] - kNear) / (e[2] - f[2]);
      for (int k = 0; k < 3; ++k) f[k] = e[k] + t * (f[k] - e[k]);
      f[2] = kNear;
    }
    from = Screen(e);
    to = Screen(f);
    return true;
  }
};

double DistanceToSegment(Point2 p, Point2 a, Point2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The visible parts of every edge of a mesh's faces.
std::vector<std::pair<Point2, Point2>> VisibleEdges(const Mesh& mesh, const Camera& camera) {
  std::vector<std::pair<Point2, Point2>> out;
  const FaceList& faces = mesh.GetFaces();
  for (int i = 0; i < faces.GetCount(); ++i) {
    const Face& f = *faces.GetFace(i);
    for (int j = 0; j < f.GetCount(); ++j) {
      Point2 a, b;
      if (camera.Visible(mesh.GetVertices().GetPoint(f.GetIndex(j)),
                         mesh.GetVertices().GetPoint(f.GetIndex((j + 1) % f.GetCount())), a, b)) {
        out.push_back({a, b});
      }
    }
  }
  return out;
}

struct Scene {
  std::string name;
  double spike;  // point 3's y
  Vector3 view;
  bool allBehind = false;  // nothing of either mesh in front of the camera
};

class NearPlaneTest : public ViewTest {
 protected:
  void OpenNet(double spike) {
    std::string why;
    std::unique_ptr<Mesh> net = ParseControlNet(ExampleNet(spike), "spike.off", why);
    ASSERT_NE(net, nullptr) << why;
    PutControlNet(State(), std::move(net));
    ResampleSurface(State(), 30, 30);
  }
  void PaintInto(PixelDC& dc) {
    window->client = CRect(0, 0, dc.Width(), dc.Height());
    view->OnPaint(dc);
  }
};

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"spike at y = 5", 5.0, {0.5f, 0.45f, -2.0f}},
      {"spike at y = 10: through the eye", 10.0, {0.5f, 0.45f, -2.0f}},
      {"camera at the centroid", 1.0, {0.0f, 0.0f, 0.0f}},
      {"camera inside the net", 1.0, {0.0f, 0.0f, -0.3f}},
      {"camera past the net", 1.0, {0.0f, 0.0f, 2.0f}, true},
      {"camera past the net, turned", 1.0, {0.4f, 0.9f, 0.2f}},
  };
  return scenes;
}

TEST_F(NearPlaneTest, EveryDrawnPixelIsAPointInFrontOfTheNearPlane) {
  constexpr int kWidth = 800, kHeight = 600;
  for (const Scene& s : Scenes()) {
    OpenNet(s.spike);
    State().viewParams = s.view;
    std::vector<std::pair<Point2, Point2>> edges =
        VisibleEdges(*State().surfaceMesh, Camera(*State().surfaceMesh, s.view, kWidth, kHeight, 0));
    const std::vector<std::pair<Point2, Point2>> net =
        VisibleEdges(*State().controlMesh, Camera(*State().controlMesh, s.view, kWidth, kHeight, 1));
    edges.insert(edges.end(), net.begin(), net.end());
    for (const bool direct : {true, false}) {
      SCOPED_TRACE(s.name + (direct ? ", the grid into the pixels" : ", face by face through LineTo"));
      PixelDC dc(kWidth, kHeight, direct);
      PaintInto(dc);
      int blue = 0, astray = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          if (dc.At(x, y) != kBluePixel) continue;
          ++blue;
          // Positions are truncated to whole pixels, and a line's pixel is
          // within half a pixel of it.
          const Point2 centre{x + 0.5, y + 0.5};
          const bool onEdge = std::any_of(edges.begin(), edges.end(), [&](const auto& e) {
            return DistanceToSegment(centre, e.first, e.second) < 2.5;
          });
          if (!onEdge && astray++ < 3) ADD_FAILURE() << "pixel (" << x << ", " << y << ") is on no visible edge";
        }
      }
      if (s.allBehind) {
        EXPECT_EQ(blue, 0);
      } else {
        EXPECT_GT(blue, 100);
      }
      EXPECT_EQ(astray, 0);
    }
  }
}

TEST_F(NearPlaneTest, ASelectedPointBehindTheCameraIsNotCircled) {
  OpenNet(10.0);
  State().viewParams = Vector3(0.5f, 0.45f, -2.0f);
  for (const int index : {3, 5}) {
    SCOPED_TRACE("point " + std::to_string(index));
    Select(index);
    RecordingDC dc;
    Paint(dc);
    EXPECT_EQ(dc.Only(DrawCall::Kind::Ellipse).size(), index == 3 ? 0u : 1u);
    EXPECT_EQ(dc.Only(DrawCall::Kind::TextOut).size(), 3u) << "the readout of the selection stays";
  }
}

}  // namespace
