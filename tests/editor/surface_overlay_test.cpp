// View > Control Net on Surface and View > Isocurves: the net and the
// isocurves drawn over the surface in the left half's own projection, judged
// against the fill's depth; a pick and a Ctrl drag there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "editor/resource_ids.h"
#include "editor/surface_overlay.h"
#include "model/net_on_surface.h"
#include "model/point_drag.h"
#include "model/point_selection.h"
#include "platform/afxres.h"
#include "raster/pixel_image.h"
#include "surface/bezier_patch.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/pixel_dc.h"
#include "tests/support/recording_dc.h"
#include "viewing/project.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

namespace {

using Shown = SurfaceOverlay::Shown;

constexpr int kWidth = 800, kHeight = 600;
constexpr UINT kDrag = MK_LBUTTON | MK_CONTROL;

// Turns that show the dome from above and from below, and a few others.
const Vector3 kFromAbove(1.3f, 0.5f, -2.0f);
const Vector3 kFromBelow(-1.3f, 0.5f, -2.0f);
const Vector3 kTurns[] = {kFromAbove, kFromBelow, Vector3(1.2f, -0.9f, -2.5f), Vector3(0.3f, 2.6f, -1.6f)};

const char* ViewName(SurfaceView v) { return SurfaceViewName(v).data(); }

class SurfaceOverlayTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // A dome: the middle four points raised, the surface's middle below them.
    for (int k : {5, 6, 9, 10}) {
      Vector3 p = Point(k);
      p.y = 0.8f;
      State().controlMesh->GetVertices().SetPoint(k, p);
    }
    EvaluateSurface(State());
    State().overlay.net = true;
  }

  Vector3 Point(int k) { return State().controlMesh->GetVertices().GetPoint(k); }

  void PaintPixels(PixelDC& dc) { view->OnPaint(dc); }

  // Where the left half's projection (ProjectMesh about the surface's
  // centroid, half 0) puts control point k, in logical pixels.
  CPoint Projected(int k) {
    VertexList screen(kNetPoints);
    screen.SetCount(kNetPoints);
    ProjectMeshWithDepth(*State().controlMesh, screen, State().viewParams, kWidth, kHeight, 0,
                         State().surfaceMesh->Centroid());
    const Vector3 p = screen.GetPoint(k);
    return CPoint(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // How many pixels of `colour` lie within `reach` device pixels of (x, y).
  static int Near(const PixelDC& dc, int x, int y, int reach, std::uint32_t colour) {
    int n = 0;
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < dc.Width() && py < dc.Height() && dc.At(px, py) == colour) ++n;
      }
    }
    return n;
  }
};

TEST_F(SurfaceOverlayTest, TheNetLandsWhereTheLeftHalfProjectsItInEveryViewAtEitherDensity) {
  State().viewParams = kFromAbove;
  for (const SurfaceView mode : kSurfaceViews) {
    for (const int scale : {1, 2}) {
      SCOPED_TRACE(std::string(ViewName(mode)) + " at scale " + std::to_string(scale));
      State().surfaceView = mode;
      PixelDC dc(kWidth, kHeight, true, scale);
      PaintPixels(dc);
      for (int k = 0; k < kNetPoints; ++k) {
        SCOPED_TRACE("point " + std::to_string(k));
        const CPoint want = Projected(k);
        EXPECT_EQ(State().overlay.at[static_cast<std::size_t>(k)], want);
        ASSERT_EQ(State().overlay.shown[static_cast<std::size_t>(k)], Shown::kVisible) << "seen from above";
        EXPECT_GT(Near(dc, DevicePixel(want.x, scale), DevicePixel(want.y, scale), 1, PixelOf(kNetOnSurfaceColor)), 0)
            << "the net is drawn on the point's pixel";
      }
      // Nothing of the overlay in the right half.
      int right = 0;
      for (int y = 0; y < dc.Height(); ++y) {
        for (int x = dc.Width() / 2 + 1; x < dc.Width(); ++x) right += dc.At(x, y) == PixelOf(kNetOnSurfaceColor);
      }
      EXPECT_EQ(right, 0);
    }
  }
}

// Every point of a selection is circled in the left half too, as in the
// right half, and no other point is.
TEST_F(SurfaceOverlayTest, EverySelectedPointIsCircledOnTheSurface) {
  State().viewParams = kFromAbove;
  State().surfaceView = SurfaceView::kWireframe;
  SelectPoints(State(), {0, 12, 15});  // 15 the primary
  RecordingDC dc;
  view->OnPaint(dc);
  std::vector<CPoint> left;  // the centres of the circles in the left half
  for (const DrawCall& c : dc.Only(DrawCall::Kind::Ellipse)) {
    const CPoint centre((c.box.left + c.box.right) / 2, (c.box.top + c.box.bottom) / 2);
    if (centre.x < kWidth / 2) left.push_back(centre);
  }
  std::vector<CPoint> want;
  for (int k : {0, 12, 15}) want.push_back(State().overlay.at[static_cast<std::size_t>(k)]);
  EXPECT_EQ(left, want) << "the selection's circles on the surface, the primary's last";
}

// The middle of the net stands above the dome: seen from below, the surface
// lies between it and the eye, and only the filled views know it.
TEST_F(SurfaceOverlayTest, ADomeSeenFromBelowHidesTheMiddleOfTheNet) {
  State().viewParams = kFromBelow;
  for (const SurfaceView mode : kSurfaceViews) {
    SCOPED_TRACE(ViewName(mode));
    State().surfaceView = mode;
    PixelDC dc(kWidth, kHeight, true);
    PaintPixels(dc);
    const bool filled = mode != SurfaceView::kWireframe;
    for (int k = 0; k < kNetPoints; ++k) {
      SCOPED_TRACE("point " + std::to_string(k));
      const bool middle = k == 5 || k == 6 || k == 9 || k == 10;
      const Shown shown = State().overlay.shown[static_cast<std::size_t>(k)];
      EXPECT_EQ(shown, filled && middle ? Shown::kHidden : Shown::kVisible);
      if (!filled || !middle) continue;
      const CPoint at = State().overlay.at[static_cast<std::size_t>(k)];
      EXPECT_EQ(Near(dc, at.x, at.y, 2, PixelOf(kNetOnSurfaceColor)), 0) << "nothing solid over the hidden point";
    }
    // Between two hidden points the edge is dashed in the lighter colour.
    const CPoint a = State().overlay.at[5], b = State().overlay.at[6];
    int solid = 0, dashed = 0;
    for (int i = 1; i < 20; ++i) {
      const int x = a.x + (b.x - a.x) * i / 20, y = a.y + (b.y - a.y) * i / 20;
      solid += Near(dc, x, y, 1, PixelOf(kNetOnSurfaceColor));
      dashed += Near(dc, x, y, 1, PixelOf(kNetOnSurfaceHiddenColor));
    }
    EXPECT_EQ(solid > 0, !filled);
    EXPECT_EQ(dashed > 0, filled);
  }
}

// Every pixel of an isocurve lies within a pixel of the exact curve's
// picture, and (where nothing hides it) the exact curve is drawn all along.
TEST_F(SurfaceOverlayTest, TheIsocurvesLieOnTheExactCurves) {
  State().overlay.net = false;
  State().overlay.isocurves = true;
  // A twisted net, so that the curves bend on the screen.
  for (const auto& [k, y] : std::vector<std::pair<int, float>>{{0, 0.9f}, {3, -0.6f}, {5, 2.2f}, {10, -1.6f}, {15, 0.8f}}) {
    Vector3 p = Point(k);
    p.y = y;
    State().controlMesh->GetVertices().SetPoint(k, p);
  }
  EvaluateSurface(State());
  const BezierPatch patch = *BezierPatch::FromNet(*State().controlMesh);
  for (const int count : {1, 4, 7}) {
    for (const SurfaceView mode : {SurfaceView::kWireframe, SurfaceView::kShaded, SurfaceView::kZebra}) {
      for (const int scale : {1, 2}) {
        SCOPED_TRACE(std::string(ViewName(mode)) + ", " + std::to_string(count) + " spans, scale " +
                     std::to_string(scale));
        State().overlay.isoCount = count;
        State().surfaceView = mode;
        State().viewParams = Vector3(1.2f, -0.9f, -1.4f);  // near: the curves bend on the screen
        PixelDC dc(kWidth, kHeight, true, scale);
        PaintPixels(dc);
        // The exact curves, densely, in device pixels.
        const ViewTransform t(State().surfaceMesh->Centroid(), State().viewParams);
        const Viewport port = MakeViewport(kWidth, kHeight, 0);
        std::vector<std::array<double, 2>> exact;
        for (int i = 0; i <= count; ++i) {
          for (int s = 0; s <= 4000; ++s) {
            const double fixed = static_cast<double>(i) / count, along = s / 4000.0;
            for (const Vec3d& p : {patch.Evaluate(fixed, along).point, patch.Evaluate(along, fixed).point}) {
              float xp, yp, w;
              t.Perspective(Vector3(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])),
                            xp, yp, w);
              exact.push_back({port.ExactX(xp) * scale, port.ExactY(yp) * scale});
            }
          }
        }
        // The exact points by the 4-pixel cell they fall in, so that a pixel
        // looks only at the cells round it.
        constexpr int kCell = 4;
        const int columns = dc.Width() / kCell + 1, rows = dc.Height() / kCell + 1;
        std::vector<std::vector<std::array<double, 2>>> cells(static_cast<std::size_t>(columns * rows));
        for (const auto& e : exact) {
          const int cx = static_cast<int>(std::floor(e[0] / kCell)), cy = static_cast<int>(std::floor(e[1] / kCell));
          if (cx >= 0 && cy >= 0 && cx < columns && cy < rows) cells[static_cast<std::size_t>(cy * columns + cx)].push_back(e);
        }
        const auto distance = [&](double x, double y) {
          double best = std::numeric_limits<double>::infinity();
          const int cx = static_cast<int>(x) / kCell, cy = static_cast<int>(y) / kCell;
          for (int j = std::max(cy - 1, 0); j <= std::min(cy + 1, rows - 1); ++j) {
            for (int i = std::max(cx - 1, 0); i <= std::min(cx + 1, columns - 1); ++i) {
              for (const auto& e : cells[static_cast<std::size_t>(j * columns + i)]) {
                best = std::min(best, std::hypot(e[0] - x, e[1] - y));
              }
            }
          }
          return best;
        };
        int drawn = 0;
        double worst = 0.0;
        for (int y = 0; y < dc.Height(); ++y) {
          for (int x = 0; x < dc.Width() / 2; ++x) {
            const std::uint32_t c = dc.At(x, y);
            if (c != PixelOf(kIsocurveColor) && c != PixelOf(kIsocurveHiddenColor)) continue;
            ++drawn;
            worst = std::max(worst, distance(x + 0.5, y + 0.5));
          }
        }
        EXPECT_GT(drawn, 100 * scale);
        EXPECT_LE(worst, 1.0) << "every drawn pixel within a pixel of the exact curve";
        if (mode != SurfaceView::kWireframe) continue;
        // With nothing to hide them, the curves run unbroken: every 50th
        // exact point has a pixel of the curve within a pixel and a half.
        for (std::size_t k = 0; k < exact.size(); k += 50) {
          const int x = static_cast<int>(std::floor(exact[k][0])), y = static_cast<int>(std::floor(exact[k][1]));
          if (x < 1 || y < 1 || x >= dc.Width() / 2 - 1 || y >= dc.Height() - 1) continue;  // off the left half
          ASSERT_GT(Near(dc, x, y, 1, PixelOf(kIsocurveColor)), 0) << "exact point " << k << " at " << x << ", " << y;
        }
      }
    }
  }
}

// A click in the left half picks the point drawn there, on turned nets; of
// two points a few pixels apart on the screen, the nearer.
TEST_F(SurfaceOverlayTest, AClickInTheLeftHalfPicksThePointDrawnThere) {
  for (const Vector3 turn : kTurns) {
    SCOPED_TRACE(testing::Message() << "turn " << turn.x << ", " << turn.y);
    State().viewParams = turn;
    Paint();
    for (int k = 0; k < kNetPoints; ++k) {
      const CPoint at = State().overlay.at[static_cast<std::size_t>(k)];
      if (State().overlay.shown[static_cast<std::size_t>(k)] == Shown::kNotDrawn) continue;
      bool shared = false;  // another point on the same pixel: the higher index wins there
      for (int j = k + 1; j < kNetPoints; ++j) shared |= State().overlay.at[static_cast<std::size_t>(j)] == at;
      if (shared) continue;
      Mouse(WM_LBUTTONDOWN, MK_LBUTTON, at);
      Mouse(WM_LBUTTONUP, 0, at);
      EXPECT_TRUE(State().pointSelected);
      EXPECT_EQ(State().selectedIndex, k);
    }
  }

  // Point 6 brought next to point 5: a few pixels apart in the left half.
  State().viewParams = kFromAbove;
  Vector3 p = Point(5);
  p.x += 0.02f;
  State().controlMesh->GetVertices().SetPoint(6, p);
  EvaluateSurface(State());
  Paint();
  const CPoint five = State().overlay.at[5], six = State().overlay.at[6];
  const int apart = std::max(std::abs(five.x - six.x), std::abs(five.y - six.y));
  ASSERT_GE(apart, 2);
  ASSERT_LE(apart, kSurfacePickReach);
  for (const auto& [at, want] : {std::pair{five, 5}, std::pair{six, 6}}) {
    Select(0);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Mouse(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(State().selectedIndex, want) << "the nearer point wins";
  }

  // Without the net on the surface the left half picks nothing.
  State().overlay.net = false;
  Paint();
  Select(0);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, five);
  Mouse(WM_LBUTTONUP, 0, five);
  EXPECT_EQ(State().selectedIndex, 0);
}

// A Ctrl drag in the left half keeps the point under the pointer in the left
// half's picture, which is centred on the surface that follows the point,
// and is one step to undo.
TEST_F(SurfaceOverlayTest, ACtrlDragInTheLeftHalfKeepsThePointUnderThePointer) {
  for (const SurfaceView mode : {SurfaceView::kWireframe, SurfaceView::kShaded}) {
    for (const int index : {0, 5, 10, 14}) {
      SCOPED_TRACE(std::string(ViewName(mode)) + ", point " + std::to_string(index));
      State().surfaceView = mode;
      State().viewParams = kTurns[2];
      const std::vector<std::uint32_t> before = Bits(*State().controlMesh);
      PixelDC dc(kWidth, kHeight, true);
      PaintPixels(dc);
      const CPoint press = State().overlay.at[static_cast<std::size_t>(index)];
      Mouse(WM_LBUTTONDOWN, kDrag, press);
      ASSERT_EQ(State().selectedIndex, index);
      CPoint at = press;
      for (int i = 1; i <= 8; ++i) {
        at = CPoint(press.x + 6 * i, press.y - 4 * i);
        Mouse(WM_MOUSEMOVE, kDrag, at);
        if (i % 3 == 0) PaintPixels(dc);  // the surface, and with it the centre, follows at a paint
      }
      ASSERT_TRUE(IsDraggingPoint(State()));
      PixelDC after(kWidth, kHeight, true);
      PaintPixels(after);
      const CPoint drawn = State().overlay.at[static_cast<std::size_t>(index)];
      EXPECT_LE(std::abs(drawn.x - at.x), 1) << "drawn at " << drawn.x << " for " << at.x;
      EXPECT_LE(std::abs(drawn.y - at.y), 1) << "drawn at " << drawn.y << " for " << at.y;
      Mouse(WM_LBUTTONUP, 0, at);
      EXPECT_NE(Bits(*State().controlMesh), before);
      Command(ID_EDIT_UNDO);
      EXPECT_EQ(Bits(*State().controlMesh), before) << "one undo puts the whole drag back";
    }
  }
}

}  // namespace
