// The picture on a screen of twice the density (run with QT_SCALE_FACTOR=2):
// painted in the screen's own pixels, lines one of them wide, at twice the
// logical positions, while the geometry stays in logical pixels; the filled
// views in device pixels too.

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>
#include <QLabel>
#include <QPixmap>
#include <QTest>

#include "editor/shading_text.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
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

namespace {

// A curvature view at twice the density: the fragments and the legend bar in
// device pixels, the legend's numbers beside the bar's ticks, and the readout
// of the point under a logical pointer position.
TEST_F(HighDensityTest, FilledViewsFillDevicePixelsAndReadTheLogicalPointer) {
  ShapeTheNet(view_);
  EditorState& s = GetEditorState();
  QTest::keyClick(view_, Qt::Key_3, Qt::ControlModifier);
  const QImage image = view_->grab().toImage();
  const ShadedFrame& frame = s.shadedFrame;
  ASSERT_EQ(frame.scale, 2.0);
  EXPECT_EQ(frame.fragments.Area().width, 2 * (view_->width() / 2));
  EXPECT_EQ(frame.fragments.Area().height, image.height());
  ASSERT_EQ(frame.ticks.size(), 5u);
  // The bar's frame is black at its device corner; its numbers' text left of it.
  EXPECT_TRUE(IsDark(image.pixel(frame.legendBar.left, frame.legendBar.top)));
  EXPECT_GT(CountPixels(image, QRect(frame.legendBar.left - 90, frame.legendBar.top - 20, 84,
                                     frame.legendBar.height + 40),
                        IsDark),
            100)
      << "the numbers";

  // A logical pointer position over the surface reads the fragment of its
  // device pixel. (The test's synthetic pointer may land a logical pixel off
  // at this scale: any of the neighbours' readouts will do.)
  QPoint on(-1, -1);
  for (int y = 0; y < view_->height() && on.x() < 0; y += 2) {
    for (int x = 0; x < view_->width() / 2 && on.x() < 0; x += 2) {
      const Fragment* f = frame.fragments.At(2 * x, 2 * y);
      if (f != nullptr && f->side != Side::kNone) on = {x + 4, y + 4};
    }
  }
  ASSERT_GE(on.x(), 0);
  std::vector<std::string> expected;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const auto r = ReadoutAt(frame, 2 * (on.x() + dx), 2 * (on.y() + dy));
      if (r) expected.push_back(ReadoutText(SurfaceView::kGaussian, *r));
    }
  }
  ASSERT_FALSE(expected.empty());
  QTest::mouseMove(view_, on);
  auto shown = [&] {
    const std::string text = Panes().at(0)->text().toStdString();
    return std::find(expected.begin(), expected.end(), text) != expected.end();
  };
  EXPECT_TRUE(QTest::qWaitFor(shown)) << Panes().at(0)->text().toStdString();
}

}  // namespace
