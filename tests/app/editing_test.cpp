// Editing on the real Qt window, end to end: only synthetic mouse and key
// events on the view, and the dialogs as the user would answer them; the
// checks read the grabbed picture.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>
#include <memory>

#include "model/control_net_file.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "model/point_selection.h"
#include "geometry/mesh.h"
#include "meshio/off_writer.h"
#include "tests/support/run_program.h"
#include "veskel_window.h"

namespace {

using EditingTest = VeskelWindowTest;

constexpr int kPicked = 5;  // an inner point of the net: row 1, column 1

QPoint ScreenPoint(int index) {
  const Vector3 p = GetEditorState().controlScreen->GetPoint(index);
  return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

// The 9 by 9 pixels around `p`, where the selection circle is drawn.
QRect Around(QPoint p) { return {p.x() - 4, p.y() - 4, 9, 9}; }

Vector3 NetPoint(int index) { return GetEditorState().controlMesh->GetVertices().GetPoint(index); }

// QTest::mouseMove drops the modifiers: the event is made here.
void MoveWith(QWidget* view, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, buttons, mods);
  QApplication::sendEvent(view, &move);
}

}  // namespace

TEST_F(EditingTest, TurnPickMoveReleaseAndResampleTheSurface) {
  const int w = view_->width();
  const QRect leftHalf(0, 0, w / 2, view_->height());

  // A right drag turns the view: down pitches, right yaws.
  const QImage start = view_->grab().toImage();
  QTest::mousePress(view_, Qt::RightButton, {}, QPoint(300, 150));
  QTest::mouseMove(view_, QPoint(315, 190));
  QTest::mouseRelease(view_, Qt::RightButton, {}, QPoint(315, 190));
  const QImage turned = view_->grab().toImage();
  ASSERT_GT(CountChanged(start, turned, turned.rect()), 0) << "the drag left the picture as it was";

  // The net is now seen from above: the points stand apart, and a click on
  // one selects it. Its pixel is where the last paint put it.
  const QPoint target = ScreenPoint(kPicked);
  ASSERT_GT(target.x(), w / 2) << "the net is drawn in the right half";
  for (int i = 0; i < 16; ++i) {
    const QPoint other = ScreenPoint(i);
    if (i != kPicked) {
      ASSERT_FALSE(std::abs(other.x() - target.x()) < 5 && std::abs(other.y() - target.y()) < 5)
          << "point " << i << " is within reach of point " << kPicked << ": the turn is too small";
    }
  }
  EXPECT_EQ(CountPixels(turned, turned.rect(), IsRed), 0);
  QTest::mouseClick(view_, Qt::LeftButton, {}, target);
  const QImage picked = view_->grab().toImage();
  EXPECT_GT(CountPixels(picked, Around(target), IsRed), 0) << "no circle at " << target.x() << ","
                                                           << target.y();
  EXPECT_EQ(CountPixels(picked, picked.rect(), IsRed), CountPixels(picked, Around(target), IsRed))
      << "red only around the picked point";
  EXPECT_EQ(GetEditorState().selectedIndex, kPicked);

  // Up raises the point one step at a time; the surface follows it.
  for (int i = 0; i < 10; ++i) QTest::keyClick(view_, Qt::Key_Up);
  const QImage raised = view_->grab().toImage();
  EXPECT_GT(CountChanged(picked, raised, leftHalf), 0) << "the surface did not move";
  const QPoint moved = ScreenPoint(kPicked);
  EXPECT_LT(moved.y(), target.y()) << "the point rises on screen";
  EXPECT_GT(CountPixels(raised, Around(moved), IsRed), 0) << "the circle follows the point";

  // N ends the selection.
  QTest::keyClick(view_, Qt::Key_N);
  const QImage released = view_->grab().toImage();
  EXPECT_EQ(CountPixels(released, released.rect(), IsRed), 0);

  // View > Change points: 30 by 40 samples instead of 20 by 20.
  const int blueBefore = CountPixels(released, leftHalf, IsBlue);
  QAction* changePoints = Item(Menu("&View"), "&Change points");
  ASSERT_NE(changePoints, nullptr);
  const QStringList seen = DriveModal([&] { changePoints->trigger(); },
                                      [&](QWidget* dialog) {
                                        const auto edits = dialog->findChildren<QLineEdit*>();
                                        if (edits.size() != 2) {
                                          ADD_FAILURE() << edits.size() << " fields";
                                          return;
                                        }
                                        edits[0]->selectAll();
                                        QTest::keyClicks(edits[0], "30");
                                        edits[1]->selectAll();
                                        QTest::keyClicks(edits[1], "40");
                                        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                                          if (b->text() == "OK") QTest::mouseClick(b, Qt::LeftButton);
                                        }
                                      });
  EXPECT_EQ(seen.join('|').toStdString(), "Change Number of Points");
  ASSERT_NE(GetEditorState().surfaceMesh.get(), nullptr);
  EXPECT_EQ(GetEditorState().surfaceMesh->GetVertices().GetCount(), 1200);
  const QImage denser = view_->grab().toImage();
  const int blueAfter = CountPixels(denser, leftHalf, IsBlue);
  // 30 by 40 lines instead of 20 by 20 over about the same area (measured:
  // some 66% more blue here); a margin for fonts that size the window's bars.
  EXPECT_GT(blueAfter, blueBefore + blueBefore * 3 / 10)
      << "blue pixels in the left half: " << blueBefore << " before, " << blueAfter << " after";

  // Opened again, the dialog shows the counts in force with the focus on OK:
  // Enter at once keeps the resolution.
  QString shownX, shownZ, focus;
  DriveModal([&] { changePoints->trigger(); },
             [&](QWidget* dialog) {
               const auto edits = dialog->findChildren<QLineEdit*>();
               if (edits.size() == 2) shownX = edits[0]->text(), shownZ = edits[1]->text();
               if (auto* b = qobject_cast<QPushButton*>(dialog->focusWidget())) focus = b->text();
               QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog, Qt::Key_Return);
             });
  EXPECT_EQ(shownX.toStdString(), "30");
  EXPECT_EQ(shownZ.toStdString(), "40");
  EXPECT_EQ(focus.toStdString(), "OK");
  EXPECT_EQ(GetEditorState().surfaceCountX, 30.0f);
  EXPECT_EQ(GetEditorState().surfaceCountZ, 40.0f);
  EXPECT_EQ(GetEditorState().surfaceMesh->GetVertices().GetCount(), 1200);

  // The edits made the document modified: closing asks first.
  EXPECT_EQ(CloseMainWindow().toStdString(), "Save changes to Untitled?");
  EXPECT_EQ(app_->m_pMainWnd, nullptr) << "\"No\" closes the window";
}

// A set picked with Shift, moved by a key, dragged and moved by the
// transform dialog, each one step; every point of it circled.
TEST_F(EditingTest, ASetMovesByAKeyADragAndTheTransformDialog) {
  GetEditorState().viewParams = Vector3(0.5f, 0.45f, -2.0f);
  view_->repaint();
  const std::vector<int> set = {5, 6, 9, 10};
  QTest::mouseClick(view_, Qt::LeftButton, {}, ScreenPoint(5));
  for (int k : {6, 9, 10}) QTest::mouseClick(view_, Qt::LeftButton, Qt::ShiftModifier, ScreenPoint(k));
  EXPECT_EQ(Panes()[1]->text().toStdString(), "Points 5, 6, 9, 10 selected");
  const QImage picked = view_->grab().toImage();
  for (int k : set) EXPECT_GT(CountPixels(picked, Around(ScreenPoint(k)), IsRed), 0) << "point " << k;

  std::vector<Vector3> start;
  for (int k = 0; k < 16; ++k) start.push_back(NetPoint(k));
  const auto at = [](const std::vector<Vector3>& points, int k) { return points[static_cast<std::size_t>(k)]; };
  QTest::keyClick(view_, Qt::Key_Up);
  for (int k = 0; k < 16; ++k) {
    const bool in = std::find(set.begin(), set.end(), k) != set.end();
    EXPECT_EQ(NetPoint(k).y, in ? static_cast<float>(double{at(start, k).y} + 0.05) : at(start, k).y) << "point " << k;
  }

  // A Ctrl drag on the primary takes the set along, and says so.
  const QPoint on = ScreenPoint(10);
  QTest::mousePress(view_, Qt::LeftButton, Qt::ControlModifier, on);
  for (int i = 1; i <= 5; ++i) MoveWith(view_, on + QPoint(6 * i, 4 * i), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(Panes()[0]->text().toStdString(), "Dragging 4 points");
  QTest::mouseRelease(view_, Qt::LeftButton, Qt::ControlModifier, on + QPoint(30, 20));
  std::vector<Vector3> dragged;
  for (int k = 0; k < 16; ++k) dragged.push_back(NetPoint(k));

  // Edit > Transform Points: 0.5 along X typed in the first field.
  QAction* transform = Item(Menu("&Edit"), "Trans&form Points...");
  ASSERT_NE(transform, nullptr);
  {
    ShownMenu shown(Menu("&Edit"));
    ASSERT_TRUE(transform->isEnabled());
  }
  const QStringList seen = DriveModal([&] { transform->trigger(); },
                                      [&](QWidget* dialog) {
                                        const auto edits = dialog->findChildren<QLineEdit*>();
                                        if (edits.size() != 10) {
                                          ADD_FAILURE() << edits.size() << " fields";
                                          return;
                                        }
                                        edits[0]->selectAll();
                                        QTest::keyClicks(edits[0], "0.5");
                                        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                                          if (b->text() == "OK") QTest::mouseClick(b, Qt::LeftButton);
                                        }
                                      });
  EXPECT_EQ(seen.join('|').toStdString(), "Transform Points");
  for (int k = 0; k < 16; ++k) {
    const bool in = std::find(set.begin(), set.end(), k) != set.end();
    EXPECT_EQ(NetPoint(k).x, in ? static_cast<float>(double{at(dragged, k).x} + 0.5) : at(dragged, k).x) << "point " << k;
  }
  {
    ShownMenu shown(Menu("&Edit"));
    EXPECT_NE(Item(Menu("&Edit"), "&Undo Move 4 Points\tCtrl+Z"), nullptr);
  }
  for (int steps = 0; steps < 3; ++steps) QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(NetPoint(k), at(start, k)) << "three steps undone, point " << k;
}

TEST_F(EditingTest, CtrlOOpensTheOpenDialogAndCancelLeavesTheNet) {
  const std::string netBefore = FormatControlNet(GetEditorState());
  const Mesh* meshBefore = GetEditorState().controlMesh.get();
  const QImage before = view_->grab().toImage();

  bool openMode = false;
  const QStringList seen = DriveModal([&] { QTest::keyClick(view_, Qt::Key_O, Qt::ControlModifier); },
                                      [&](QWidget* w) {
                                        auto* d = qobject_cast<QFileDialog*>(w);
                                        openMode = d != nullptr && d->acceptMode() == QFileDialog::AcceptOpen;
                                        static_cast<QDialog*>(w)->reject();
                                      });
  EXPECT_EQ(seen.join('|').toStdString(), "Open");
  EXPECT_TRUE(openMode);
  EXPECT_EQ(GetEditorState().controlMesh.get(), meshBefore);
  EXPECT_EQ(FormatControlNet(GetEditorState()), netBefore);
  EXPECT_EQ(CountChanged(before, view_->grab().toImage(), before.rect()), 0);
  EXPECT_EQ(window_->windowTitle().toStdString(), "Untitled - Veskel");
}

// The headless --render paints the picture the window shows for the same net,
// counts and view.
TEST_F(EditingTest, RenderPaintsWhatTheWindowShows) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString net = folder.filePath("net.off");
  {
    std::unique_ptr<Mesh> shaped = MakeStartupNet();
    for (int k : {5, 10}) {
      Vector3 p = shaped->GetVertices().GetPoint(k);
      p.y = 0.7f;
      shaped->GetVertices().SetPoint(k, p);
    }
    QFile file(net);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(FormatOff(*shaped)));
  }
  // The window's view made 500 by 300, showing the same net, counts and view.
  const QSize wanted(500, 300);
  window_->resize(window_->size() + wanted - view_->size());
  ASSERT_TRUE(QTest::qWaitFor([&] { return view_->size() == wanted; }));
  ASSERT_NE(app_->OpenDocumentFile(net.toStdString().c_str()), nullptr);
  ResampleSurface(GetEditorState(), 17, 9);
  GetEditorState().viewParams = Vector3(0.35f, -0.8f, -2.5f);

  const QString png = folder.filePath("p.png");
  const ProgramRun run = RunWithoutDisplay(
      VESKEL_PROGRAM, {"--render", png.toStdString(), "--size", "500x300", "--turn", "-0.8,0.35",
                       "--camera", "-2.5", "--points", "17x9", net.toStdString()});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
  const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(rendered.size(), shown.size());
  EXPECT_GT(CountPixels(shown, shown.rect(), IsBlue), 500) << "both nets are drawn";
  EXPECT_EQ(CountChanged(rendered, shown, shown.rect()), 0);

  // --select: the set as the window holds it, the first listed the primary
  // (the one picked last, whose number the text shows).
  SelectPoints(GetEditorState(), {5, 6, 7, 4});
  GetEditorState().showHint = false;
  view_->repaint();
  const ProgramRun selected = RunWithoutDisplay(
      VESKEL_PROGRAM, {"--render", png.toStdString(), "--size", "500x300", "--turn", "-0.8,0.35",
                       "--camera", "-2.5", "--points", "17x9", "--select", "4,5,6,7", net.toStdString()});
  ASSERT_EQ(selected.status, 0) << selected.err;
  const QImage renderedSet = QImage(png).convertToFormat(QImage::Format_RGB32);
  const QImage shownSet = view_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int k : {4, 5, 6, 7}) EXPECT_GT(CountPixels(shownSet, Around(ScreenPoint(k)), IsRed), 0) << "point " << k;
  EXPECT_EQ(CountChanged(renderedSet, shownSet, shownSet.rect()), 0);
}

// In Qt's own save dialog, a bare name takes the first suffix of the filter
// chosen, also where the filter names two ("*.step *.stp"), and the file
// holds that format.
TEST_F(EditingTest, ExportDialogGivesABareNameTheFiltersFirstSuffix) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    QString filterStart;
    QString bare;
    QString written;
    QByteArray begins;
  };
  const Case cases[] = {
      {"STEP", "a", "a.step", "ISO-10303-21;\nHEADER;\n"},
      {"IGES", "b", "b.igs", "Bicubic Bezier patch"},
      {"PLY", "c", "c.ply", "ply\n"},
  };
  QAction* exportItem = Item(Menu("&File"), "Export Sur&face...");
  ASSERT_NE(exportItem, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bare.toStdString());
    QString chosen;
    DriveModal([&] { exportItem->trigger(); },
               [&](QWidget* w) {
                 // As the user would: the filter picked with the arrow keys,
                 // the name typed.
                 auto* types = w->findChild<QComboBox*>("fileTypeCombo");
                 auto* name = w->findChild<QLineEdit*>("fileNameEdit");
                 if (types == nullptr || name == nullptr) return;
                 // The dialog offers the format chosen last: from the top.
                 QTest::keyClick(types, Qt::Key_Home);
                 for (int k = 0; k < types->count() && !types->currentText().startsWith(c.filterStart); ++k) {
                   QTest::keyClick(types, Qt::Key_Down);
                 }
                 chosen = types->currentText();
                 qobject_cast<QFileDialog*>(w)->setDirectory(folder.path());
                 name->selectAll();
                 QTest::keyClicks(name, c.bare);
                 static_cast<QDialog*>(w)->accept();
               });
    EXPECT_TRUE(chosen.startsWith(c.filterStart)) << chosen.toStdString();
    QFile file(folder.filePath(c.written));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << "no " << c.written.toStdString() << " but " << QDir(folder.path()).entryList().join(' ').toStdString();
    EXPECT_TRUE(file.readAll().startsWith(c.begins));
  }
}
