// The curvature views' probe: the status pane's words at points of closed
// form, and the principal directions that Shift draws over the surface.
//
// The nets are graphs y = a x^2 + b z^2 written exactly as bicubic nets (as
// in tests/surface/curvature_test.cpp), x running from 1.5 down to -1.5
// along u and z from -1.5 to 1.5 along v, so that the normal points up (+Y)
// and a bowl has positive curvatures. At the apex (u = v = 0.5) the
// principal curvatures are 2a along X and 2b along Z.

#include "editor/principal_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "editor/resource_ids.h"
#include "editor/shading_text.h"
#include "shading/surface_overlay.h"
#include "surface/principal_directions.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/pixel_dc.h"
#include "viewing/viewport.h"

namespace {

std::array<double, 4> CubicHeights(double a, double x0, double x1) {
  const double c0 = a * x0 * x0, c1 = a * x0 * x1, c2 = a * x1 * x1;
  return {c0, (c0 + 2.0 * c1) / 3.0, (2.0 * c1 + c2) / 3.0, c2};
}

std::array<Vector3, kNetPoints> GraphNet(double a, double b) {
  const auto f = CubicHeights(a, 1.5, -1.5), g = CubicHeights(b, -1.5, 1.5);
  std::array<Vector3, kNetPoints> net;
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      net[4 * r + c] = Vector3(static_cast<float>(1.5 - static_cast<double>(r)), static_cast<float>(f[r] + g[c]),
                               static_cast<float>(-1.5 + static_cast<double>(c)));
    }
  }
  return net;
}

TEST(ProbeText, ReadsBothPrincipalCurvaturesTheirRadiiKAndHAtClosedForms) {
  struct Case {
    const char* name;
    double a, b;
    const char* text;
    int k1Axis;  // 0: X, 2: Z; -1: an umbilic, no directions
  };
  const Case cases[] = {
      {"elliptic paraboloid", 0.625, 0.25,
       "k1 1.25 (r 0.8)  k2 0.5 (r 2)  K 0.625  H 0.875  at u 0.500, v 0.500", 0},
      {"the same turned a quarter", 0.25, 0.625,
       "k1 1.25 (r 0.8)  k2 0.5 (r 2)  K 0.625  H 0.875  at u 0.500, v 0.500", 2},
      {"saddle", 0.5, -0.25, "k1 1 (r 1)  k2 -0.5 (r 2)  K -0.5  H 0.25  at u 0.500, v 0.500", 0},
      {"upside-down saddle", -0.25, 0.5, "k1 1 (r 1)  k2 -0.5 (r 2)  K -0.5  H 0.25  at u 0.500, v 0.500", 2},
      {"cylinder", 0.5, 0.0, "k1 1 (r 1)  k2 0 (r flat)  K 0  H 0.5  at u 0.500, v 0.500", 0},
      {"cylinder turned over", 0.0, -0.5, "k1 0 (r flat)  k2 -1 (r 1)  K 0  H -0.5  at u 0.500, v 0.500", 0},
      {"paraboloid of revolution", 0.5, 0.5, "k1 1 (r 1)  k2 1 (r 1)  K 1  H 1  umbilic  at u 0.500, v 0.500", -1},
      {"plane", 0.0, 0.0, "k1 0 (r flat)  k2 0 (r flat)  K 0  H 0  umbilic  at u 0.500, v 0.500", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BezierPatch patch(GraphNet(c.a, c.b));
    SurfaceReadout at;
    at.u = 0.5;
    at.v = 0.5;
    at.curvature = patch.CurvatureAt(0.5, 0.5);
    at.regular = at.curvature.regular;
    EXPECT_EQ(ProbeText(at), c.text);
    EXPECT_EQ(ReadoutText(SurfaceView::kRadius, at), c.text) << "every curvature view reads the probe";
    const PrincipalFrame frame = PrincipalDirections(patch.Evaluate(0.5, 0.5), at.curvature);
    EXPECT_EQ(frame.defined, c.k1Axis >= 0);
    EXPECT_EQ(frame.umbilic, c.k1Axis < 0);
    if (c.k1Axis < 0) continue;
    const auto k2Axis = static_cast<std::size_t>(2 - c.k1Axis);
    EXPECT_NEAR(std::abs(frame.max[static_cast<std::size_t>(c.k1Axis)]), 1.0, 1e-9) << "k1 along its axis";
    EXPECT_NEAR(std::abs(frame.min[k2Axis]), 1.0, 1e-9) << "k2 along the other";
  }
  SurfaceReadout none;
  none.u = 0.25;
  none.v = 0.7004;
  EXPECT_EQ(ProbeText(none), "No tangent plane at u = 0.250, v = 0.700");
}

double DistanceToSegment(double x, double y, const DepthPoint& a, const DepthPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

class ProbeTest : public ViewTest {
 protected:
  void Shape(double a, double b) {
    const auto net = GraphNet(a, b);
    for (int k = 0; k < kNetPoints; ++k) {
      State().controlMesh->GetVertices().SetPoint(k, net[static_cast<std::size_t>(k)]);
    }
    EvaluateSurface(State());
    State().viewParams = Vector3(0.6f, 0.4f, -4.0f);
  }
  void KeyUp(UINT code) {
    MSG msg;
    msg.message = WM_KEYUP;
    msg.wParam = code;
    view->SendMessage(msg);
  }
  // The covered pixel nearest the middle of the surface's picture, logical.
  CPoint Middle() {
    const ShadedFrame& frame = State().shadedFrame;
    const double scale = frame.scale;
    std::vector<CPoint> covered;
    for (int y = 0; y < 600; y += 2) {
      for (int x = 0; x < 400; x += 2) {
        const Fragment* f = frame.fragments.At(DevicePixel(x, scale), DevicePixel(y, scale));
        if (f != nullptr && f->side != Side::kNone) covered.push_back(CPoint(x, y));
      }
    }
    EXPECT_FALSE(covered.empty());
    if (covered.empty()) return {};
    double mx = 0, my = 0;
    for (CPoint p : covered) mx += p.x, my += p.y;
    mx /= static_cast<double>(covered.size());
    my /= static_cast<double>(covered.size());
    return *std::min_element(covered.begin(), covered.end(), [&](CPoint p, CPoint q) {
      return std::hypot(p.x - mx, p.y - my) < std::hypot(q.x - mx, q.y - my);
    });
  }
  // The pixels of `color` within 40 logical pixels of `at`, in device pixels.
  static std::vector<CPoint> PixelsNear(const PixelDC& dc, CPoint at, COLORREF color, double scale) {
    std::vector<CPoint> found;
    const int reach = static_cast<int>(40 * scale);
    const int cx = DevicePixel(at.x, scale), cy = DevicePixel(at.y, scale);
    for (int y = std::max(0, cy - reach); y < std::min(dc.Height(), cy + reach); ++y) {
      for (int x = std::max(0, cx - reach); x < std::min(dc.Width(), cx + reach); ++x) {
        if (dc.At(x, y) == PixelOf(color)) found.push_back(CPoint(x, y));
      }
    }
    return found;
  }
};

// Each line is checked against the segment the test works out from the
// surface point under the pointer: its ends p +- h d in the left half's
// camera, h the model length that spans 20 logical pixels square to the line
// of sight at p's depth.
TEST_F(ProbeTest, ShiftDrawsThePrincipalDirectionsThroughThePointUnderThePointer) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    Shape(0.625, 0.25);
    Command(ID_VIEW_GAUSSIAN);
    PixelDC first(800, 600, true, scale);
    view->OnPaint(first);
    const CPoint on = Middle();
    Mouse(WM_MOUSEMOVE, 0, on);
    EXPECT_FALSE(State().probeShown) << "not without Shift";
    const int before = window->invalidations;
    Key(VK_SHIFT);
    EXPECT_TRUE(State().probeShown);
    EXPECT_EQ(State().probeAt, on);
    EXPECT_EQ(window->invalidations, before + 1) << "the handler asks for a paint and draws nothing";
    Key(VK_SHIFT);  // the key's repeat
    EXPECT_EQ(window->invalidations, before + 1);

    PixelDC dc(800, 600, true, scale);
    view->OnPaint(dc);
    const ShadedFrame& frame = State().shadedFrame;
    const auto at = ReadoutAt(frame, DevicePixel(on.x, scale), DevicePixel(on.y, scale));
    ASSERT_TRUE(at.has_value());
    const PatchJet jet = frame.patch->Evaluate(at->u, at->v);
    const PrincipalFrame directions = PrincipalDirections(jet, at->curvature);
    ASSERT_TRUE(directions.defined);
    const LeftHalfView camera(State().surfaceMesh->Centroid(), State().viewParams, 800, 600, scale);
    DepthPoint p;
    ASSERT_TRUE(camera.Exact(jet.point, p));
    const double h = 20.0 * p.depth / (5.0 * MakeViewport(800, 600, 0).scale);
    for (const auto& [d, color] : {std::pair{directions.max, kMaxDirectionColor},
                                   std::pair{directions.min, kMinDirectionColor}}) {
      SCOPED_TRACE(color == kMaxDirectionColor ? "k1" : "k2");
      DepthPoint ends[2];
      for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? -1.0 : 1.0;
        ASSERT_TRUE(camera.Exact({jet.point[0] + sign * h * d[0], jet.point[1] + sign * h * d[1],
                                  jet.point[2] + sign * h * d[2]},
                                 ends[side]));
      }
      const std::vector<CPoint> pixels = PixelsNear(dc, on, color, scale);
      ASSERT_FALSE(pixels.empty());
      const double tolerance = 1.0 * scale + 1.0;  // a logical pixel, and the pixel's own extent
      for (CPoint q : pixels) {
        ASSERT_LT(DistanceToSegment(q.x + 0.5, q.y + 0.5, ends[0], ends[1]), tolerance)
            << "pixel " << q.x << ", " << q.y;
      }
      // Both ends, and the point itself: the line runs through it.
      for (const DepthPoint& end : {ends[0], ends[1], p}) {
        const bool reached = std::any_of(pixels.begin(), pixels.end(), [&](CPoint q) {
          return std::hypot(q.x + 0.5 - end.x, q.y + 0.5 - end.y) < tolerance;
        });
        EXPECT_TRUE(reached) << "no pixel at " << end.x << ", " << end.y;
      }
      EXPECT_GT(std::hypot(ends[1].x - ends[0].x, ends[1].y - ends[0].y), 10.0 * scale) << "a line to see";
    }

    // A move with Shift held carries the lines along; Shift's release takes
    // them away.
    const CPoint moved(on.x + 4, on.y + 2);
    Mouse(WM_MOUSEMOVE, MK_SHIFT, moved);
    EXPECT_TRUE(State().probeShown);
    EXPECT_EQ(State().probeAt, moved);
    const int held = window->invalidations;
    KeyUp(VK_SHIFT);
    EXPECT_FALSE(State().probeShown);
    EXPECT_EQ(window->invalidations, held + 1);
    PixelDC after(800, 600, true, scale);
    view->OnPaint(after);
    EXPECT_TRUE(PixelsNear(after, on, kMaxDirectionColor, scale).empty());
    EXPECT_TRUE(PixelsNear(after, on, kMinDirectionColor, scale).empty());
  }
}

TEST_F(ProbeTest, NoLinesWhereEveryDirectionIsPrincipalOffTheSurfaceOrOutsideTheCurvatureViews) {
  Shape(0.0, 0.0);  // a plane: every point an umbilic
  Command(ID_VIEW_MEAN);
  PixelDC first(800, 600, true);
  view->OnPaint(first);
  const CPoint on = Middle();
  Mouse(WM_MOUSEMOVE, MK_SHIFT, on);
  EXPECT_TRUE(State().probeShown) << "Shift was held as the pointer came";
  PixelDC flat(800, 600, true);
  view->OnPaint(flat);
  EXPECT_FALSE(PrincipalProbeLines(State()).has_value());
  EXPECT_TRUE(PixelsNear(flat, on, kMaxDirectionColor, 1).empty());
  EXPECT_TRUE(PixelsNear(flat, on, kMinDirectionColor, 1).empty());

  Shape(0.625, 0.25);
  PixelDC curved(800, 600, true);
  view->OnPaint(curved);
  EXPECT_TRUE(PrincipalProbeLines(State()).has_value()) << "the next paint of a curved patch";
  Mouse(WM_MOUSEMOVE, MK_SHIFT, CPoint(2, 2));
  EXPECT_FALSE(State().probeShown) << "off the surface";
  Mouse(WM_MOUSEMOVE, MK_SHIFT, on);
  EXPECT_TRUE(State().probeShown);
  Mouse(WM_MOUSELEAVE, 0, CPoint());
  EXPECT_FALSE(State().probeShown) << "the pointer left the window";

  // Shift during a drag is the drag's: a turn with the right button.
  Mouse(WM_MOUSEMOVE, 0, on);
  Mouse(WM_RBUTTONDOWN, MK_RBUTTON, on);
  Key(VK_SHIFT);
  EXPECT_FALSE(State().probeShown);
  Mouse(WM_MOUSEMOVE, MK_RBUTTON | MK_SHIFT, CPoint(on.x + 1, on.y));
  EXPECT_FALSE(State().probeShown);
  Mouse(WM_RBUTTONUP, 0, CPoint(on.x + 1, on.y));
  Key(VK_SHIFT);
  EXPECT_TRUE(State().probeShown) << "the button is up again";
  KeyUp(VK_SHIFT);

  Command(ID_VIEW_SHADED);
  PixelDC shaded(800, 600, true);
  view->OnPaint(shaded);
  Mouse(WM_MOUSEMOVE, 0, on);
  Key(VK_SHIFT);
  EXPECT_FALSE(State().probeShown) << "no probe outside the curvature views";
}

}  // namespace
