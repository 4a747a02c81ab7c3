// The surface's view modes on the real Qt window: the accelerators and the
// View menu's radio marks, the zebra stripes' dialog with its radio buttons,
// the readout in the status bar, the mode kept between runs, and the
// headless --render --shade painting what the window shows.

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "app/controls.h"
#include "geometry/mesh.h"
#include "meshio/off_writer.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "tests/support/run_program.h"
#include "veskel_window.h"

namespace {

// The two helpers serve the render tests: one net file is written once, then read both by the
// window and by the headless program, so that both start from the same points.
class ShadingTest : public VeskelWindowTest {
 protected:
  // Writes to `path` the start-up net with its inner points raised to
  // `height`, point `peak` to `peakHeight`.
  static bool WriteRaisedNet(const QString& path, int peak, float peakHeight, float height) {
    // For a net four points wide, counted row by row, 5, 6, 9 and 10 are rows 1 and 2 at columns 1
    // and 2. A `peak` that is none of these raises nothing further, and all four get `height`.
    std::unique_ptr<Mesh> shaped = MakeStartupNet();
    for (int k : {5, 6, 9, 10}) {
      // Only y changes; x and z go back as they were read.
      Vector3 p = shaped->GetVertices().GetPoint(k);
      p.y = k == peak ? peakHeight : height;
      shaped->GetVertices().SetPoint(k, p);
    }
    QFile file(path);
    // A failed write gives -1 and an empty one 0, so both return false. The file closes as the
    // function returns, which puts the whole text on disk before a caller opens it.
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::fromStdString(FormatOff(*shaped))) > 0;
  }
  // The view made `size` and the net at `path` opened in it.
  bool OpenInAView(const QString& path, QSize size) {
    // Only the window can be resized from outside, so it grows by what the view lacks. With a view
    // of 500x300 in a window of 700x400, asking for 520x340 makes the window 720x440.
    window_->resize(window_->size() + size - view_->size());
    // The layout settles in the event loop, hence the wait. If the view never reaches the size,
    // the && stops here and the net is not opened.
    return QTest::qWaitFor([&] { return view_->size() == size; }) &&
           app_->OpenDocumentFile(path.toStdString().c_str()) != nullptr;
  }
};

// `item` is the menu text in full, with its mnemonic and the accelerator after the tab, since the
// tests look the action up by it.
struct Mode {
  Qt::Key key;
  const char* item;
  SurfaceView view;
};
// The order matters: tests pick entries by index, 0 for the wireframe, 1 for shaded and 3 for the
// mean curvature.
const Mode kModes[] = {
    {Qt::Key_1, "&Wireframe\tCtrl+1", SurfaceView::kWireframe},
    {Qt::Key_2, "S&haded\tCtrl+2", SurfaceView::kShaded},
    {Qt::Key_3, "&Gaussian Curvature\tCtrl+3", SurfaceView::kGaussian},
    {Qt::Key_4, "&Mean Curvature\tCtrl+4", SurfaceView::kMean},
    {Qt::Key_5, "&Zebra\tCtrl+5", SurfaceView::kZebra},
};

}  // namespace

TEST_F(ShadingTest, AcceleratorsSwitchTheModeAndTheMenuMarksIt) {
  // Taken before any switch, this is the picture the last check compares with, so the window has
  // to start in the wireframe.
  const QImage start = view_->grab().toImage();
  QMenu* menu = Menu("&View");
  ASSERT_NE(menu, nullptr);
  // The menu item does what its accelerator does, after the menu has closed.
  Item(menu, kModes[1].item)->trigger();
  EXPECT_TRUE(QTest::qWaitFor([] { return GetEditorState().surfaceView == SurfaceView::kShaded; }));
  // The surface is drawn in the left half, so only changes there show that the mode reached the
  // picture.
  EXPECT_GT(CountChanged(start, view_->grab().toImage(), QRect(0, 0, view_->width() / 2, view_->height())), 0);

  // The second round adds the step from the last mode back to the first, and enters each mode
  // again after all the others have been on.
  for (int round = 0; round < 2; ++round) {
    for (const Mode& m : kModes) {
      SCOPED_TRACE(m.item);
      QTest::keyClick(view_, m.key, Qt::ControlModifier);
      EXPECT_EQ(GetEditorState().surfaceView, m.view);
      // Made anew in each pass, after the key, so that the marks are read for the new mode and
      // this object is gone before the next key is sent.
      ShownMenu shown(menu);
      for (const Mode& other : kModes) {
        QAction* item = Item(menu, other.item);
        ASSERT_NE(item, nullptr) << other.item;
        EXPECT_TRUE(item->isCheckable());
        ASSERT_NE(item->actionGroup(), nullptr) << "drawn with a radio mark";
        EXPECT_TRUE(item->actionGroup()->isExclusive());
        // Checks the absence of marks too: after Ctrl+2 the shaded item has to be checked and the
        // other four unchecked.
        EXPECT_EQ(item->isChecked(), other.view == m.view) << other.item;
      }
    }
  }
  QTest::keyClick(view_, Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(GetEditorState().surfaceView, SurfaceView::kWireframe);
  EXPECT_EQ(CountChanged(start, view_->grab().toImage(), start.rect()), 0) << "the wireframe as it was";
}

TEST_F(ShadingTest, TheZebraDialogSetsTheStripesAndShowsThem) {
  QAction* stripes = Item(Menu("&View"), "Zebra S&tripes...");
  ASSERT_NE(stripes, nullptr);
  QString shown;
  bool horizontal = false;
  // The dialog is modal, so trigger() does not return until it closes; the second function works
  // it meanwhile. What it reads goes into variables out here, as the dialog's widgets cannot be
  // relied on afterwards.
  const QStringList seen = DriveModal([&] { stripes->trigger(); },
                                      [&](QWidget* dialog) {
                                        const auto edits = dialog->findChildren<QLineEdit*>();
                                        const auto radios = dialog->findChildren<QRadioButton*>();
                                        QPushButton* ok = nullptr;
                                        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                                          if (b->text() == "OK") ok = b;
                                        }
                                        // The indexing below needs exactly these widgets. An
                                        // ASSERT would only leave the lambda with the dialog still
                                        // open, so the failure is added by hand and the dialog
                                        // closed to let trigger() return.
                                        if (edits.size() != 1 || radios.size() != 2 || ok == nullptr) {
                                          ADD_FAILURE() << edits.size() << " fields, " << radios.size()
                                                        << " radio buttons";
                                          dialog->close();
                                          return;
                                        }
                                        // Both start values are read before anything is typed or
                                        // clicked.
                                        shown = edits[0]->text();
                                        horizontal = radios[0]->isChecked() && !radios[1]->isChecked();
                                        // With the old number selected, the typed 8 replaces it;
                                        // otherwise it would join the digits of 16.
                                        edits[0]->selectAll();
                                        QTest::keyClicks(edits[0], "8");
                                        QTest::mouseClick(radios[1], Qt::LeftButton);
                                        QTest::mouseClick(ok, Qt::LeftButton);
                                      });
  // Joining the whole list also catches a second dialog, which would add a '|' and another name.
  EXPECT_EQ(seen.join('|').toStdString(), "Zebra Stripes");
  EXPECT_EQ(shown.toStdString(), "16");
  EXPECT_TRUE(horizontal);
  const EditorState& s = GetEditorState();
  EXPECT_EQ(s.zebra.stripes, 8);
  EXPECT_TRUE(s.zebra.vertical);
  // No mode key was pressed in this test, so it is the dialog's OK that switched the view to the
  // zebra.
  EXPECT_EQ(s.surfaceView, SurfaceView::kZebra);
}

TEST_F(ShadingTest, TheStatusBarReadsTheCurvatureUnderThePointer) {
  ShapeTheNet(view_);
  QTest::keyClick(view_, Qt::Key_3, Qt::ControlModifier);
  // Paints at once, because the search below reads the frame that painting the shaded surface
  // fills in.
  view_->repaint();
  QLabel* pane = Panes().at(0);
  const ShadedFrame& frame = GetEditorState().shadedFrame;
  // A negative x means not found yet; both loops run only while it lasts, so the first hit ends
  // them together.
  QPoint on(-1, -1);
  for (int y = 0; y < view_->height() && on.x() < 0; y += 4) {
    for (int x = 0; x < view_->width() / 2 && on.x() < 0; x += 4) {
      // A pixel may have no fragment or one that belongs to neither side; both count as
      // background.
      if (const Fragment* f = frame.fragments.At(x, y); f != nullptr && f->side != Side::kNone) on = {x, y};
    }
  }
  ASSERT_GE(on.x(), 0) << "the surface covers part of the left half";

  QTest::mouseMove(view_, on);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pane->text().startsWith("k1 "); }))
      << pane->text().toStdString();
  // Five pixels from the right edge the pointer is off the surface, and the readout has to give
  // way to the idle text.
  QTest::mouseMove(view_, QPoint(view_->width() - 5, view_->height() / 2));
  EXPECT_TRUE(QTest::qWaitFor([&] { return pane->text() == "Ready"; })) << pane->text().toStdString();

  // The readout is brought back first, so that the "Ready" checked next comes from the change of
  // mode and not from the move before.
  QTest::mouseMove(view_, on);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pane->text().startsWith("k1 "); }));
  QTest::keyClick(view_, Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(pane->text().toStdString(), "Ready") << "no readout in the shaded view";
  // A move of one pixel makes sure that the pointer really moves. The text should stay as it is,
  // so there is no change to wait for, and a short fixed wait gives a wrong readout time to
  // appear.
  QTest::mouseMove(view_, on + QPoint(1, 0));
  QTest::qWait(20);
  EXPECT_EQ(pane->text().toStdString(), "Ready");
}

TEST_F(ShadingTest, TheModeAndTheStripesComeBackInTheNextRun) {
  // 40 vertical stripes differ from the 16 horizontal ones a fresh dialog shows, so defaults
  // cannot pass for restored values.
  GetEditorState().zebra = {40, true};
  QTest::keyClick(view_, Qt::Key_5, Qt::ControlModifier);
  // Leaving the zebra again shows that the last mode is the one kept, and that the stripes are
  // kept though their view is not on.
  QTest::keyClick(view_, Qt::Key_4, Qt::ControlModifier);
  StopApplication();
  StartApplication();
  EXPECT_EQ(GetEditorState().surfaceView, SurfaceView::kMean);
  EXPECT_EQ(GetEditorState().zebra.stripes, 40);
  EXPECT_TRUE(GetEditorState().zebra.vertical);
  // Looked up after the restart, since a menu pointer from the earlier run would be stale.
  QMenu* menu = Menu("&View");
  ShownMenu shown(menu);
  EXPECT_TRUE(Item(menu, kModes[3].item)->isChecked());
  EXPECT_FALSE(Item(menu, kModes[0].item)->isChecked());
}

// Home frames the patch, Ctrl+H draws the handles (its item checked, and so
// again after a restart), F1 opens the keys' window with the table's text.
TEST_F(ShadingTest, HomeCtrlHAndF1ReachTheirCommandsOnTheRealWindow) {
  // The camera starts far out at z = -40, so framing the patch has to bring z up towards zero.
  GetEditorState().viewParams = Vector3(0.5f, 0.45f, -40.0f);
  QTest::keyClick(view_, Qt::Key_Home);
  EXPECT_GT(GetEditorState().viewParams.z, -40.0f) << "framed: nearer";
  // The turn about x is left alone by the framing, so an exact comparison holds.
  EXPECT_EQ(GetEditorState().viewParams.x, 0.5f);

  view_->repaint();
  const QImage plain = view_->grab().toImage();
  // The width is what the left half leaves over: for 521 pixels the left half has 260 and this one
  // 261, so no column is missed.
  const QRect right(view_->width() / 2, 0, view_->width() - view_->width() / 2, view_->height());
  QTest::keyClick(view_, Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(GetEditorState().showHandles);
  view_->repaint();
  EXPECT_GT(CountChanged(plain, view_->grab().toImage(), right), 16) << "a square at each point";
  // The handles belong to the net on the right; the surface's half must not change by a pixel.
  EXPECT_EQ(CountChanged(plain, view_->grab().toImage(), QRect(0, 0, view_->width() / 2, view_->height())), 0);
  StopApplication();
  StartApplication();
  EXPECT_TRUE(GetEditorState().showHandles);
  {
    // The block ends the shown menu before F1 is sent to the view.
    QMenu* menu = Menu("&View");
    ShownMenu shown(menu);
    QAction* handles = Item(menu, "&Point Handles\tCtrl+H");
    ASSERT_NE(handles, nullptr);
    EXPECT_TRUE(handles->isCheckable());
    EXPECT_TRUE(handles->isChecked());
  }

  QString text;
  const QStringList seen = DriveModal([&] { QTest::keyClick(view_, Qt::Key_F1); },
                                      [&](QWidget* dialog) {
                                        const auto texts = dialog->findChildren<QPlainTextEdit*>();
                                        if (texts.size() == 1) {
                                          text = texts[0]->toPlainText();
                                          EXPECT_TRUE(texts[0]->isReadOnly());
                                        }
                                        // Closed whatever was found, since the key click that
                                        // opened the dialog waits for it.
                                        dialog->close();
                                      });
  EXPECT_EQ(seen.join('|').toStdString(), "Keys and Mouse");
  EXPECT_EQ(text.toStdString(), ControlsText());
}

// The headless --render --shade paints, in each mode, the picture the
// window shows for the same net, counts, view and stripes.
TEST_F(ShadingTest, RenderShadePaintsWhatTheWindowShowsInEveryMode) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString net = folder.filePath("net.off");
  // One point higher than the other three makes the surface lopsided, so a mirrored or wrongly
  // turned picture would not match.
  ASSERT_TRUE(WriteRaisedNet(net, 6, 0.9f, 0.5f));
  ASSERT_TRUE(OpenInAView(net, QSize(520, 340)));
  ResampleSurface(GetEditorState(), 37, 23);
  // The program takes the same numbers in another order: --turn gets y then x, "-0.7,0.45", and
  // --camera gets z, -2.2. Change them in both places, as with the size, the counts and the
  // stripes.
  GetEditorState().viewParams = Vector3(0.45f, -0.7f, -2.2f);
  GetEditorState().zebra = {9, true};

  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.item);
    QTest::keyClick(view_, m.key, Qt::ControlModifier);
    const QString png = folder.filePath("p.png");
    const ProgramRun run = RunWithoutDisplay(
        VESKEL_PROGRAM, {"--render", png.toStdString(), "--size", "520x340", "--turn", "-0.7,0.45", "--camera",
                         "-2.2", "--points", "37x23", "--shade", std::string(SurfaceViewName(m.view)), "--zebra",
                         "9,vertical", net.toStdString()});
    // Every mode writes to the same p.png, so a failed run must stop the test here, or the picture
    // of the mode before would be compared.
    ASSERT_EQ(run.status, 0) << run.err;
    // Both pictures are brought to one pixel format, so that only colours are compared.
    const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
    const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rendered.size(), shown.size());
    EXPECT_EQ(CountChanged(rendered, shown, shown.rect()), 0);
  }
}

// With a light of its own, bands by a step or a count, tubes and a mould's
// pull, --render paints what the window shows for the same settings.
TEST_F(ShadingTest, RenderWithTheLightAndMouldOptionsPaintsWhatTheWindowShows) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString net = folder.filePath("net.off");
  ASSERT_TRUE(WriteRaisedNet(net, 9, 0.8f, 0.45f));
  ASSERT_TRUE(OpenInAView(net, QSize(520, 340)));
  ResampleSurface(GetEditorState(), 41, 29);
  GetEditorState().viewParams = Vector3(0.45f, -0.7f, -2.2f);

  // Each case states one setting twice, as program options and as the window's `lighting`; the two
  // have to agree for the pictures to match.
  struct Case {
    Qt::Key key;
    SurfaceView view;
    std::vector<std::string> options;
    LightSettings lighting;
  };
  LightSettings steps;
  steps.light = UnitDirection(0.3, 1.0, 0.4);
  // The options pass the step of 7.5 degrees and the lines, but not the 12, so the picture has to
  // follow the step.
  steps.isophotes = {12, true, 7.5};
  LightSettings count;
  count.light = UnitDirection(-0.5, 0.2, 1.0);
  // Without a step the bands go by their count, which the plain "10" in the options stands for.
  count.isophotes = {10, false, std::nullopt};
  LightSettings tubes;
  tubes.light = UnitDirection(0.0, 1.0, 0.3);
  tubes.highlights = {15, 0.15};
  LightSettings mould;
  // The pull is a plain direction, not an optional one like the light, so it is unwrapped; that
  // needs a vector that is not zero.
  mould.draft = {*UnitDirection(1.0, -0.6, 0.0), 10.0};
  LightSettings moved;
  moved.light = UnitDirection(0.6, 0.5, 0.2);
  const Case cases[] = {
      {Qt::Key_I, SurfaceView::kIsophote, {"--light", "0.3,1,0.4", "--isophotes", "7.5deg,lines"}, steps},
      {Qt::Key_I, SurfaceView::kIsophote, {"--light", "-0.5,0.2,1", "--isophotes", "10"}, count},
      {Qt::Key_L, SurfaceView::kHighlight, {"--light", "0,1,0.3", "--tubes", "15,0.15"}, tubes},
      {Qt::Key_D, SurfaceView::kDraft, {"--pull", "1,-0.6,0", "--draft", "10"}, mould},
      {Qt::Key_2, SurfaceView::kShaded, {"--light", "0.6,0.5,0.2"}, moved},
      {Qt::Key_5, SurfaceView::kZebra, {"--light", "0.6,0.5,0.2"}, moved},
  };
  for (const Case& c : cases) {
    // options[1] is the first option's value, which tells the two isophote cases apart. Every case
    // therefore needs at least one option with a value.
    SCOPED_TRACE(std::string(SurfaceViewName(c.view)) + " " + c.options[1]);
    GetEditorState().lighting = c.lighting;
    // Through the wireframe, so that the view's key paints afresh.
    QTest::keyClick(view_, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(view_, c.key, Qt::ControlModifier);
    ASSERT_EQ(GetEditorState().surfaceView, c.view);
    const QString png = folder.filePath("p.png");
    std::vector<std::string> arguments{"--render", png.toStdString(), "--size", "520x340", "--turn", "-0.7,0.45",
                                       "--camera", "-2.2", "--points", "41x29", "--shade",
                                       std::string(SurfaceViewName(c.view))};
    // The case's options go in before the net's path, which stays the last argument.
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(net.toStdString());
    const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
    const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rendered.size(), shown.size());
    EXPECT_EQ(CountChanged(rendered, shown, shown.rect()), 0);
  }
}
