// Each half of the picture in its half: the surface's drawing stops at the
// middle and the net's (with its handles) starts there, whatever the zoom,
// the view mode and the screen's density. Each half is compared with its
// drawing alone, unclipped, made here with the editor's own drawing
// functions: the picture must have exactly that drawing's pixels inside the
// half and nothing of it outside.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/pixel_range.h"
#include "editor/wireframe.h"
#include "geometry/mesh.h"
#include "model/camera.h"
#include "model/control_net_file.h"
#include "model/patch_model.h"
#include "model/surface_view.h"
#include "shading/shaded_surface.h"
#include "tests/editor/view_fixture.h"
#include "tests/support/example_net.h"
#include "tests/support/pixel_dc.h"
#include "viewing/near_clip.h"
#include "viewing/project.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

struct Scene {
  std::string name;
  bool exampleNet;  // else the start-up net times `size`
  float size;
  double notches;  // wheel notches forward
  bool crosses;    // some of a half's own drawing lies beyond the middle
};

const Scene kScenes[] = {
    {"the start-up picture", false, 1.0f, 0.0, false},
    {"the example net zoomed 14 notches", true, 1.0f, 14.0, true},
    {"the example net zoomed 30 notches", true, 1.0f, 30.0, true},
    {"the start-up net three times its size", false, 3.0f, 0.0, true},
};

constexpr SurfaceView kViews[] = {SurfaceView::kWireframe, SurfaceView::kShaded, SurfaceView::kGaussian,
                                  SurfaceView::kMean, SurfaceView::kZebra};

using Pixels = std::vector<std::uint32_t>;

class HalvesTest : public ViewTest {
 protected:
  void SetScene(const Scene& scene) {
    if (scene.exampleNet) {
      std::string why;
      std::unique_ptr<Mesh> net = ParseControlNet(kExampleNet, "example.off", why);
      ASSERT_NE(net, nullptr) << why;
      PutControlNet(State(), std::move(net));
    } else {
      const std::unique_ptr<Mesh> start = MakeStartupNet();
      for (int k = 0; k < 16; ++k) {
        const Vector3 p = start->GetVertices().GetPoint(k);
        State().controlMesh->GetVertices().SetPoint(k, p.x * scene.size, p.y * scene.size, p.z * scene.size);
      }
      EvaluateSurface(State());
    }
    ResetView(State());
    ZoomCamera(State(), scene.notches);
    window->client = CRect(0, 0, kWidth, kHeight);
  }

  // The control point whose picture lies nearest the middle, at its handle's
  // left edge.
  int PointNearestTheMiddle() {
    PixelDC dc(kWidth, kHeight, true);
    view->OnPaint(dc);
    int best = 0;
    for (int k = 1; k < 16; ++k) {
      const auto off = [&](int i) { return std::abs(Pixel(State().controlScreen->GetPoint(i).x) - kWidth / 2); };
      if (off(k) < off(best)) best = k;
    }
    return best;
  }

  Pixels SurfaceAlone(bool direct, int scale) {
    EditorState& s = State();
    PixelDC dc(kWidth, kHeight, direct, scale);
    const std::optional<SurfaceMode> mode = FilledMode(s.surfaceView);
    const int rows = static_cast<int>(s.surfaceCountX), columns = static_cast<int>(s.surfaceCountZ);
    if (mode && direct) {
      ShadedFrame frame;
      const SurfaceToShade grid{s.surfaceMesh.get(), s.surfaceScreen.get(), s.controlMesh.get(), rows, columns};
      EXPECT_TRUE(DrawShadedSurface(*dc.GetPixelImage(), kWidth, kHeight, grid, s.viewParams, *mode,
                                    ShadingSettings{s.zebra, std::nullopt}, frame));
    } else if (!ProjectAndDrawGridWireframe(&dc, *s.surfaceMesh, *s.surfaceScreen, s.viewParams, kWidth, kHeight,
                                            rows, columns)) {
      ProjectMesh(*s.surfaceMesh, *s.surfaceScreen, s.viewParams, kWidth, kHeight, 0);
      const NearClip near(s.surfaceMesh->Centroid(), s.viewParams, kWidth, kHeight, 0);
      DrawWireframe(&dc, *s.surfaceMesh, *s.surfaceScreen, near);
    }
    return dc.buffer;
  }

  // The net and its handles (5 pixels across, all but the selected point's).
  Pixels NetAlone(int scale) {
    EditorState& s = State();
    PixelDC dc(kWidth, kHeight, true, scale);
    ProjectMesh(*s.controlMesh, *s.controlScreen, s.viewParams, kWidth, kHeight, 1);
    const NearClip near(s.controlMesh->Centroid(), s.viewParams, kWidth, kHeight, 1);
    DrawWireframe(&dc, *s.controlMesh, *s.controlScreen, near);
    CPen pen(PS_SOLID, 1, kWireframeColor);
    dc.SelectObject(&pen);
    for (int k = 0; k < 16 && s.showHandles; ++k) {
      if (s.pointSelected && k == s.selectedIndex) continue;
      const Vector3 p = s.controlScreen->GetPoint(k);
      const int x = Pixel(p.x), y = Pixel(p.y);
      dc.MoveTo(x - 2, y - 2);
      dc.LineTo(x + 2, y - 2);
      dc.LineTo(x + 2, y + 2);
      dc.LineTo(x - 2, y + 2);
      dc.LineTo(x - 2, y - 2);
    }
    return dc.buffer;
  }
};

// How many pixels of `picture` differ from `expected` in device columns
// [from, to); `drawn` counts those set in `expected`.
int Differing(const Pixels& picture, const Pixels& expected, int width, int from, int to, int* drawn = nullptr) {
  int n = 0;
  for (std::size_t k = 0; k < picture.size(); ++k) {
    const int x = static_cast<int>(k % static_cast<std::size_t>(width));
    if (x < from || x >= to) continue;
    n += picture[k] != expected[k];
    if (drawn != nullptr) *drawn += expected[k] != PixelDC::kWhite;
  }
  return n;
}

TEST_F(HalvesTest, EachHalfHasExactlyItsOwnDrawingAtAnyZoomModeAndDensity) {
  for (const Scene& scene : kScenes) {
    SetScene(scene);
    int crossings = 0;
    for (const bool selected : {false, true}) {
      State().showHandles = true;
      State().pointSelected = false;
      State().showHint = !selected;
      if (selected) Select(PointNearestTheMiddle());
      for (const SurfaceView mode : kViews) {
        State().surfaceView = mode;
        for (const int scale : {1, 2}) {
          for (const bool direct : {true, false}) {
            if (!direct && mode != SurfaceView::kWireframe) continue;
            SCOPED_TRACE(scene.name + ", " + std::string(SurfaceViewName(mode)) + ", scale " + std::to_string(scale) +
                         (selected ? ", a point selected" : "") + (direct ? "" : ", face by face through LineTo"));
            PixelDC dc(kWidth, kHeight, direct, scale);
            view->OnPaint(dc);
            for (const PixelDC::Text& t : dc.texts) EXPECT_FALSE(t.clip) << "\"" << t.text << "\" is clipped";
            const int middle = kWidth / 2 * scale, right = kWidth * scale;
            const Pixels surface = SurfaceAlone(direct, scale);
            const Pixels net = NetAlone(scale);
            int surfaceInside = 0, netInside = 0, surfaceBeyond = 0, netBeyond = 0;
            EXPECT_EQ(Differing(dc.buffer, surface, right, 0, middle, &surfaceInside), 0) << "the left half";
            EXPECT_EQ(Differing(dc.buffer, net, right, middle, right, &netInside), 0) << "the right half";
            // The start-up net is flat and seen edge on: nothing to fill.
            if (mode == SurfaceView::kWireframe || scene.exampleNet) {
              EXPECT_GT(surfaceInside, 100);
            }
            EXPECT_GT(netInside, 100);
            Differing(surface, surface, right, middle, right, &surfaceBeyond);
            Differing(net, net, right, 0, middle, &netBeyond);
            crossings += surfaceBeyond + netBeyond;
            if (!scene.crosses) {
              // Nothing reaches the other half: the picture is both drawings
              // as they were, the net's over the surface's.
              EXPECT_EQ(surfaceBeyond + netBeyond, 0);
            }
          }
        }
      }
    }
    if (scene.crosses) {
      EXPECT_GT(crossings, 0) << scene.name << ": nothing crossed the middle to clip";
    }
  }
}

}  // namespace
