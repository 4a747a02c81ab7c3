// A window closed large on a wide screen comes back on a smaller screen of
// twice the density inside it, status bar and all. ctest runs the two tests as
// two programs sharing one configuration folder, each on an offscreen screen
// of its own (screens/*.json, whose sizes are in logical pixels: the second is
// 1920 by 1080 device pixels at 200 %); run in one program, on one screen, they must
// pass too.

#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "veskel_window.h"

namespace {

using PlacementTest = VeskelWindowTest;

// Starts with the settings the run before left.
class ReturningPlacementTest : public VeskelWindowTest {
 protected:
  void SetUp() override { StartApplication(); }
};

TEST_F(PlacementTest, ClosedLargeOnAWideScreen) {
  const QRect large(QPoint(300, 200), QSize(1200, 900));
  window_->setGeometry(large);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_->geometry() == large; }));
  // TearDown closes the window, which keeps its size and place.
}

TEST_F(ReturningPlacementTest, ComesBackInsideTheScreenItLandsOn) {
  const QScreen* screen = window_->screen();
  ASSERT_NE(screen, nullptr);
  const QRect room = screen->availableGeometry();
  SCOPED_TRACE(QString("a screen of %1 by %2 at density %3")
                   .arg(room.width())
                   .arg(room.height())
                   .arg(screen->devicePixelRatio())
                   .toStdString());
  const QRect frame = window_->frameGeometry();
  EXPECT_TRUE(room.contains(frame)) << "the window at " << frame.x() << "," << frame.y() << " "
                                    << frame.width() << "x" << frame.height();
  const QStatusBar* bar = window_->statusBar();
  EXPECT_TRUE(room.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()))) << "the status bar on screen";
}

}  // namespace
