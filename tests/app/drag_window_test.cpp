// Point drags and the fine keys on the real Qt window: Ctrl and Shift with
// the left button, Escape, Ctrl's release, the pointer's shapes and the
// status bar, and Alt left to the menus but for the editing keys.

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <cmath>

#include "geometry/mesh.h"
#include "model/editor_state.h"
#include "platform/backend.h"
#include "veskel_window.h"

namespace {

using EditingTest = VeskelWindowTest;

// The expected texts below spell out "point 5", so another index here means changing those strings
// too.
constexpr int kPoint = 5;

// Reads the positions left by the last paint, so the view must be painted after a change to the
// net or the turn before this is called. The casts drop the fraction: 120.8 gives 120.
QPoint ScreenPoint(int index) {
  const Vector3 p = GetEditorState().controlScreen->GetPoint(index);
  return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

// Returns a copy in the net's own coordinates, so a saved start value stays put while the point
// moves.
Vector3 NetPoint(int index) { return GetEditorState().controlMesh->GetVertices().GetPoint(index); }

QRect Around(QPoint p) { return {p.x() - 4, p.y() - 4, 9, 9}; }

// QTest::mouseMove drops the modifiers: the event is made here.
void Move(QWidget* view, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  // A move has no button that caused it, hence NoButton; the held ones go in `buttons`. sendEvent
  // delivers at once, so the handlers have run when Move returns and the event may live on the
  // stack.
  QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, buttons, mods);
  QApplication::sendEvent(view, &move);
}

// Turns the net so that its points stand apart, and paints it.
void TurnTheNet(QWidget* view) {
  GetEditorState().viewParams = Vector3(0.5f, 0.45f, -2.0f);
  // repaint() paints immediately, where update() would only queue it and ScreenPoint would still
  // give the old positions.
  view->repaint();
}

// Ten moves make one drag; a single Ctrl+Z must then bring back the exact starting coordinates,
// which shows that the moves were not recorded one by one.
TEST_F(EditingTest, CtrlDragMovesThePointUnderThePointerAsOneStep) {
  TurnTheNet(view_);
  const QPoint on = ScreenPoint(kPoint);
  const Vector3 start = NetPoint(kPoint);
  Move(view_, on, Qt::NoButton, {});
  EXPECT_EQ(view_->cursor().shape(), Qt::PointingHandCursor) << "a click here would pick";

  QTest::mousePress(view_, Qt::LeftButton, Qt::ControlModifier, on);
  const QPoint to = on + QPoint(-70, 45);
  // Multiplying before dividing makes the last step land exactly on `to`: for i = 10 the offset is
  // (-700, 450) / 10 = (-70, 45).
  for (int i = 1; i <= 10; ++i) Move(view_, on + (to - on) * i / 10, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(view_->cursor().shape(), Qt::ClosedHandCursor);
  EXPECT_EQ(Panes()[0]->text().toStdString(), "Dragging point 5");
  // The grab paints the view, which also refreshes the positions that the next two checks read.
  const QImage dragged = view_->grab().toImage();
  EXPECT_LE(std::abs(ScreenPoint(kPoint).x() - to.x()), 1);
  EXPECT_LE(std::abs(ScreenPoint(kPoint).y() - to.y()), 1);
  EXPECT_GT(CountPixels(dragged, Around(to), IsRed), 0) << "the circle is drawn at the pointer";
  // Equal counts mean that no red is left outside the square, such as a circle at an earlier
  // position.
  EXPECT_EQ(CountPixels(dragged, dragged.rect(), IsRed), CountPixels(dragged, Around(to), IsRed));

  QTest::mouseRelease(view_, Qt::LeftButton, Qt::ControlModifier, to);
  EXPECT_EQ(Panes()[0]->text().toStdString(), "Ready");
  EXPECT_EQ(view_->cursor().shape(), Qt::PointingHandCursor) << "released over the point";
  {
    ShownMenu shown(Menu("&Edit"));
    EXPECT_NE(Item(Menu("&Edit"), "&Undo Drag Point 5\tCtrl+Z"), nullptr);
  }
  QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(NetPoint(kPoint), start);
  view_->repaint();
  EXPECT_EQ(ScreenPoint(kPoint), on) << "undone: drawn where it was";
}

// With Shift too the status bar names the axis; Escape puts the point back
// and releasing Ctrl ends a drag without the button's release.
TEST_F(EditingTest, AxisLockEscapeAndCtrlsRelease) {
  TurnTheNet(view_);
  const QPoint on = ScreenPoint(kPoint);
  const Vector3 start = NetPoint(kPoint);
  const auto both = Qt::ControlModifier | Qt::ShiftModifier;
  QTest::mousePress(view_, Qt::LeftButton, both, on);
  // The button stays down through both moves. Whichever axis is taken passes, as long as the
  // status bar names one.
  Move(view_, on + QPoint(0, -6), Qt::LeftButton, both);
  Move(view_, on + QPoint(10, -50), Qt::LeftButton, both);
  const QString text = Panes()[0]->text();
  EXPECT_TRUE(text == "Dragging point 5 along X" || text == "Dragging point 5 along Y" ||
              text == "Dragging point 5 along Z")
      << text.toStdString();
  const Vector3 p = NetPoint(kPoint);
  // Each comparison adds 0 or 1, so a change in y alone gives 0 + 1 + 0 = 1. The other two
  // coordinates must stay exactly equal, not just close.
  EXPECT_EQ((p.x != start.x) + (p.y != start.y) + (p.z != start.z), 1) << "one coordinate";

  QTest::keyClick(view_, Qt::Key_Escape, both);
  EXPECT_EQ(NetPoint(kPoint), start);
  EXPECT_EQ(Panes()[0]->text().toStdString(), "Ready");
  EXPECT_EQ(view_->cursor().shape(), Qt::ArrowCursor);
  // Escape ended the drag with the button still down; this release completes the first press
  // before the next one begins.
  QTest::mouseRelease(view_, Qt::LeftButton, both, on + QPoint(10, -50));

  QTest::mousePress(view_, Qt::LeftButton, Qt::ControlModifier, on);
  Move(view_, on + QPoint(30, 30), Qt::LeftButton, Qt::ControlModifier);
  QTest::keyRelease(view_, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(Panes()[0]->text().toStdString(), "Ready") << "the drag is over";
  // Unlike Escape, releasing Ctrl keeps the point where the drag left it.
  const Vector3 ended = NetPoint(kPoint);
  EXPECT_NE(ended, start);
  Move(view_, on + QPoint(60, 30), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(NetPoint(kPoint), ended) << "Ctrl again: one press, one drag";
  QTest::mouseRelease(view_, Qt::LeftButton, {}, on + QPoint(60, 30));
}

// Alt with the arrows, Page Up and Down and the keypad's plus and minus is
// the fine step; Alt with a menu's letter still opens the menu.
TEST_F(EditingTest, AltMovesByATenthAndStillOpensTheMenus) {
  TurnTheNet(view_);
  QTest::mouseClick(view_, Qt::LeftButton, {}, ScreenPoint(kPoint));
  // The keys below act on the selected point, so without a selection the remaining checks would
  // mean nothing.
  ASSERT_TRUE(GetEditorState().pointSelected);
  const Vector3 start = NetPoint(kPoint);
  QTest::keyClick(view_, Qt::Key_Up, Qt::AltModifier);
  // The sum is made in double and rounded once to float, because the comparison is exact.
  EXPECT_EQ(NetPoint(kPoint).y, static_cast<float>(start.y + 0.005));
  QTest::keyClick(view_, Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
  EXPECT_EQ(NetPoint(kPoint).z, static_cast<float>(start.z + 0.005));
  QTest::keyClick(view_, Qt::Key_PageDown, Qt::AltModifier);
  // Up and down again rounds twice, so the result may differ from start.z in the last bit; the
  // nested casts follow both steps.
  EXPECT_EQ(NetPoint(kPoint).z, static_cast<float>(static_cast<float>(start.z + 0.005) - 0.005));
  QTest::keyClick(view_, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(NetPoint(kPoint).x, static_cast<float>(start.x - 0.005));
  {
    ShownMenu shown(Menu("&Edit"));
    EXPECT_NE(Item(Menu("&Edit"), "&Undo Move Point 5\tCtrl+Z"), nullptr) << "one run";
  }

  QMenu* file = Menu("&File");
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(file->isVisible());
  QTest::keyClick(view_, Qt::Key_F, Qt::AltModifier);
  // Polls for up to two seconds while events are processed, since the menu need not be visible as
  // soon as the key is sent.
  EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000)) << "Alt+F opens the File menu";
  QTest::keyClick(file, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }, 2000));
}

TEST_F(EditingTest, TheBusyCursorWinsOverTheHands) {
  TurnTheNet(view_);
  Move(view_, ScreenPoint(kPoint), Qt::NoButton, {});
  ASSERT_EQ(view_->cursor().shape(), Qt::PointingHandCursor);
  AfxGetBackend().BeginWaitCursor();
  // One pixel aside is still over the point, so the view handles a hover while the wait cursor is
  // up.
  Move(view_, ScreenPoint(kPoint) + QPoint(1, 0), Qt::NoButton, {});
  // Stops the test here if there is no override cursor, as the next line dereferences it.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "shown over every widget's own";
  AfxGetBackend().EndWaitCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(view_->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
