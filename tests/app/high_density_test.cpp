// The picture on a screen of twice the density (run with QT_SCALE_FACTOR=2):
// painted in the screen's own pixels, lines one of them wide, at twice the
// logical positions, while the geometry stays in logical pixels.

#include <QImage>
#include <QPixmap>
#include <QTest>

#include "model/editor_state.h"
#include "geometry/mesh.h"
#include "veskel_window.h"

namespace {

using HighDensityTest = VeskelWindowTest;

TEST_F(HighDensityTest, LinesAreOneDevicePixelWideAtTwiceTheLogicalPositions) {
  const QPixmap grabbed = view_->grab();
  ASSERT_EQ(grabbed.devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
  const QImage image = grabbed.toImage();
  const int w = view_->width();
  const int h = view_->height();
  ASSERT_EQ(image.size(), QSize(2 * w, 2 * h));

  // At start both flat grids are seen edge-on: one line a quarter of the
  // height down, now on device row 2 * (h / 4) and on that row alone.
  const int row = 2 * (h / 4);
  EXPECT_GT(CountPixels(image, QRect(0, row, image.width(), 1), IsBlue), 40);
  EXPECT_EQ(CountPixels(image, image.rect(), IsBlue), CountPixels(image, QRect(0, row, image.width(), 1), IsBlue))
      << "one device pixel wide";
  EXPECT_EQ(GetEditorState().clientRect, CRect(0, 0, w, h)) << "the geometry is in logical pixels";
  EXPECT_GT(CountPixels(image, QRect(0, 0, 400, 60), IsDark), 100) << "the hint, at twice the size";

  // Turned: every point of the net sits at twice its logical position.
  GetEditorState().viewParams = Vector3(0.5f, 0.4f, -2.0f);
  const QImage turned = view_->grab().toImage();
  const VertexList& net = *GetEditorState().controlScreen;
  for (int k = 0; k < net.GetCount(); ++k) {
    const Vector3 p = net.GetPoint(k);
    const QPoint device(2 * static_cast<int>(p.x), 2 * static_cast<int>(p.y));
    EXPECT_TRUE(IsBlue(turned.pixel(device))) << "point " << k << " at " << p.x << "," << p.y;
  }
}

}  // namespace
