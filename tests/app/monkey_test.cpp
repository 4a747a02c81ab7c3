// A long run of random user actions on the real main window: mouse presses,
// drags and moves with every button and modifier, point drags with Ctrl and
// Shift ended every way, the wheel, key presses of every kind (Alt's too),
// menu commands, accelerators and commands typed ahead, the resolution dialog
// with random text, the file dialogs, message boxes answered at random, and
// window sizes down to 1 by 1; sets of points built with Shift+clicks,
// Shift boxes, Ctrl+A and Tab, moved along the frames of Edit > Move Along
// with Edit > Symmetry's mirrors, and transformed with typed numbers. Modal windows are answered as they come, and
// while they are open the main window is pestered with commands and close
// requests. After every batch the program must be alive and its state whole.
//
// The run is the same for the same seed. VESKEL_MONKEY_SEED and
// VESKEL_MONKEY_ACTIONS choose another seed or length; a failure names the
// seed and the action it came after.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/editor_state.h"
#include "model/point_drag.h"
#include "model/point_selection.h"
#include "editor/resource_ids.h"
#include "geometry/mesh.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/frame_wnd.h"
#include "veskel_window.h"

namespace {

class MonkeyTest : public VeskelWindowTest {
 protected:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  template <class T>
  const T& OneOf(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
  }

  Qt::KeyboardModifiers Modifiers() {
    Qt::KeyboardModifiers m;
    if (Chance(0.15)) m |= Qt::ShiftModifier;
    if (Chance(0.1)) m |= Qt::ControlModifier;
    if (Chance(0.05)) m |= Qt::AltModifier;
    return m;
  }

  QPoint SomewhereInTheView() {
    const int w = std::max(1, view_->width());
    const int h = std::max(1, view_->height());
    return {Pick(w + 20) - 10, Pick(h + 20) - 10};
  }

  // One action of the user on the main window.
  void Act() {
    switch (Pick(13)) {
      case 0:
      case 1:
      case 2:
        return Drag();
      case 3:
        return Chance(0.7) ? Click() : Wheel();
      case 4:
      case 5:
      case 6:
        return PressKey();
      case 7:
        return MenuCommand();
      case 8:
        return Accelerator();
      case 9:
        return TypeAhead();
      case 10:
        return Resize();
      case 11:
        return ActOnASet();
      default:
        return Chance(0.5) ? SelectAPoint() : DragAPoint();
    }
  }

  void Drag() {
    const Qt::MouseButton button =
        OneOf(std::vector<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton, Qt::RightButton,
                                           Qt::MiddleButton, Qt::BackButton});
    const Qt::KeyboardModifiers mods = Chance(0.7) ? Qt::KeyboardModifiers() : Modifiers();
    QPoint at = SomewhereInTheView();
    QTest::mousePress(view_, button, mods, at);
    for (int i = Pick(6); i > 0 && view_; --i) {
      at += QPoint(Pick(81) - 40, Pick(81) - 40);
      QMouseEvent move(QEvent::MouseMove, at, view_->mapToGlobal(at), Qt::NoButton, button, mods);
      QApplication::sendEvent(view_, &move);
    }
    if (view_) QTest::mouseRelease(view_, button, mods, at);
  }

  void Click() {
    const QPoint at = SomewhereInTheView();
    if (Chance(0.3)) {
      QTest::mouseDClick(view_, Chance(0.7) ? Qt::LeftButton : Qt::RightButton, Modifiers(), at);
    } else {
      QTest::mouseClick(view_, Qt::LeftButton, Modifiers(), at);
    }
  }

  void Wheel() {
    const QPoint at = SomewhereInTheView();
    QWheelEvent wheel(at, view_->mapToGlobal(at), QPoint(), QPoint(0, (Pick(9) - 4) * 40),
                      Qt::NoButton, Chance(0.8) ? Qt::KeyboardModifiers() : Modifiers(),
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_, &wheel);
  }

  void PressKey() {
    struct Key {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
    };
    static const std::vector<Key> keys = {
        {Qt::Key_Up, {}},          {Qt::Key_Down, {}},          {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},       {Qt::Key_Plus, Qt::KeypadModifier},
        {Qt::Key_Minus, Qt::KeypadModifier},                    {Qt::Key_Plus, {}},
        {Qt::Key_N, {}},           {Qt::Key_Period, Qt::KeypadModifier},
        {Qt::Key_Delete, Qt::KeypadModifier},                   {Qt::Key_PageUp, {}},
        {Qt::Key_PageDown, {}},    {Qt::Key_Escape, {}},        {Qt::Key_Return, {}},
        {Qt::Key_A, {}},           {Qt::Key_5, {}},             {Qt::Key_F6, {}},
        {Qt::Key_Space, {}},       {Qt::Key_Backspace, {}},     {Qt::Key_Tab, {}},
        {Qt::Key_Up, Qt::AltModifier},       {Qt::Key_Left, Qt::AltModifier},
        {Qt::Key_PageUp, Qt::AltModifier},   {Qt::Key_Minus, Qt::KeypadModifier | Qt::AltModifier},
    };
    const Key& k = OneOf(keys);
    const Qt::KeyboardModifiers mods = k.mods | (Chance(0.8) ? Qt::KeyboardModifiers() : Modifiers());
    for (int i = 1 + (Chance(0.3) ? Pick(8) : 0); i > 0 && view_; --i) {
      QTest::keyClick(view_, k.key, mods);
    }
  }

  // The items of every menu and submenu.
  std::vector<QAction*> MenuItems() {
    std::vector<QAction*> items;
    std::vector<QMenu*> menus;
    for (QAction* top : window_->menuBar()->actions()) {
      if (top->menu() != nullptr) menus.push_back(top->menu());
    }
    while (!menus.empty()) {
      QMenu* menu = menus.back();
      menus.pop_back();
      for (QAction* a : menu->actions()) {
        if (a->menu() != nullptr) {
          menus.push_back(a->menu());
        } else if (!a->isSeparator()) {
          items.push_back(a);
        }
      }
    }
    return items;
  }

  // The items of the Edit menu's submenu `title` ("&Symmetry").
  std::vector<QAction*> SubmenuItems(const QString& title) {
    std::vector<QAction*> items;
    for (QAction* top : window_->menuBar()->actions()) {
      if (top->menu() == nullptr) continue;
      for (QAction* a : top->menu()->actions()) {
        if (a->menu() == nullptr || a->text() != title) continue;
        for (QAction* item : a->menu()->actions()) {
          if (!item->isSeparator()) items.push_back(item);
        }
      }
    }
    return items;
  }

  void Trigger(QAction* item) {
    if (auto* menu = qobject_cast<QMenu*>(item->parent())) {
      ShownMenu shown(menu);
      if (item->isEnabled()) item->trigger();
    }
  }

  // Builds, changes or transforms a set of points, or changes how its moves run.
  void ActOnASet() {
    const EditorState& s = GetEditorState();
    const bool points = s.controlScreen != nullptr && s.controlScreen->GetCount() > 0;
    switch (Pick(8)) {
      case 0:
      case 1:
        if (points) {
          const Vector3 p = s.controlScreen->GetPoint(Pick(s.controlScreen->GetCount()));
          QTest::mouseClick(view_, Qt::LeftButton, Qt::ShiftModifier,
                            QPoint(static_cast<int>(p.x), static_cast<int>(p.y)));
        }
        return;
      case 2: {  // a Shift box in the right half, released with Shift or without
        const int w = std::max(2, view_->width()), h = std::max(1, view_->height());
        QPoint at(w / 2 + Pick(w / 2), Pick(h));
        QTest::mousePress(view_, Qt::LeftButton, Qt::ShiftModifier, at);
        for (int i = 1 + Pick(4); i > 0 && view_; --i) {
          at += QPoint(Pick(161) - 80, Pick(161) - 80);
          QMouseEvent move(QEvent::MouseMove, at, view_->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                           Qt::ShiftModifier);
          QApplication::sendEvent(view_, &move);
        }
        if (view_) QTest::mouseRelease(view_, Qt::LeftButton, Chance(0.5) ? Qt::ShiftModifier : Qt::NoModifier, at);
        return;
      }
      case 3: return QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
      case 4:
        return Chance(0.6) ? QTest::keyClick(view_, Qt::Key_Tab) : QTest::keyClick(view_, Qt::Key_Backtab, Qt::ShiftModifier);
      case 5: {
        const std::vector<QAction*> items = SubmenuItems("&Move Along");
        if (!items.empty()) Trigger(OneOf(items));
        return;
      }
      case 6: {
        const std::vector<QAction*> items = SubmenuItems("S&ymmetry");
        if (!items.empty()) Trigger(OneOf(items));
        return;
      }
      default:
        for (QAction* a : MenuItems()) {
          if (a->text() == "Trans&form Points...") return Trigger(a);
        }
        ADD_FAILURE() << "no Edit > Transform Points";
    }
  }

  void MenuCommand() {
    QAction* item = OneOf(MenuItems());
    // Exit now and then: the program is started again below.
    if (item->text().startsWith("E&xit") && !Chance(0.2)) return;
    QMenu* menu = qobject_cast<QMenu*>(item->parent());
    if (menu != nullptr) {
      ShownMenu shown(menu);  // its items are brought up to date first
      if (item->isEnabled()) item->trigger();
    }
  }

  void Accelerator() {
    struct Key {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
    };
    static const std::vector<Key> keys = {
        {Qt::Key_N, Qt::ControlModifier},     {Qt::Key_O, Qt::ControlModifier},
        {Qt::Key_S, Qt::ControlModifier},     {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},     {Qt::Key_Backspace, Qt::AltModifier},
        {Qt::Key_Insert, Qt::ShiftModifier},  {Qt::Key_F6, Qt::ShiftModifier},
        // The surface's view modes, filled ones most of the time.
        {Qt::Key_1, Qt::ControlModifier},     {Qt::Key_2, Qt::ControlModifier},
        {Qt::Key_3, Qt::ControlModifier},     {Qt::Key_4, Qt::ControlModifier},
        {Qt::Key_5, Qt::ControlModifier},
    };
    const Key& k = OneOf(keys);
    QTest::keyClick(window_, k.key, k.mods);
  }

  // Several commands posted at once, as fast typing delivers them while the
  // program is still busy: the first may open a modal window, and the rest
  // then arrive while it runs.
  void TypeAhead() {
    static const std::vector<UINT> commands = {
        ID_VIEW_CHANGEPOINTS, ID_APP_ABOUT, ID_FILE_OPEN, ID_FILE_SAVE_AS, ID_FILE_NEW,
        ID_APP_EXIT,          ID_FILE_SAVE, ID_VIEW_STATUS_BAR, ID_FILE_EXPORT,
        ID_VIEW_ZEBRA_STRIPES, ID_VIEW_SHADED, ID_VIEW_GAUSSIAN, ID_VIEW_MEAN,
        ID_VIEW_ZEBRA,        ID_VIEW_WIREFRAME};
    auto* frame = dynamic_cast<CFrameWnd*>(app_->m_pMainWnd);
    for (int i = 2 + Pick(3); i > 0; --i) {
      const UINT id = OneOf(commands);
      QTimer::singleShot(0, window_, [this, frame, id] {
        if (app_ && app_->m_pMainWnd == frame) frame->RunCommand(id);
      });
    }
    if (Chance(0.3)) {
      QTimer::singleShot(0, window_, [this] {
        if (window_) window_->close();
      });
    }
  }

  void Resize() {
    if (Chance(0.2)) {
      window_->resize(1, 1);
    } else {
      window_->resize(1 + Pick(1000), 1 + Pick(800));
    }
  }

  // Picks a control point where the last paint put it, so that the editing
  // keys have something to move.
  void SelectAPoint() {
    const EditorState& s = GetEditorState();
    if (s.controlScreen == nullptr || s.controlScreen->GetCount() == 0) return;
    const Vector3 p = s.controlScreen->GetPoint(Pick(s.controlScreen->GetCount()));
    QTest::mouseClick(view_, Qt::LeftButton, {},
                      QPoint(static_cast<int>(p.x), static_cast<int>(p.y)));
  }

  // Grabs a control point where the last paint put it with Ctrl (and Shift
  // now and then, pressed and let go along the way), drags it, and ends the
  // drag as a user may: the button's release, Ctrl's, Escape, the right
  // button, or Ctrl+Z with the drag's Ctrl.
  void DragAPoint() {
    const EditorState& s = GetEditorState();
    if (s.controlScreen == nullptr || s.controlScreen->GetCount() == 0) return;
    const Vector3 p = s.controlScreen->GetPoint(Pick(s.controlScreen->GetCount()));
    QPoint at(static_cast<int>(p.x), static_cast<int>(p.y));
    Qt::KeyboardModifiers mods = Qt::ControlModifier;
    if (Chance(0.4)) mods |= Qt::ShiftModifier;
    QTest::mousePress(view_, Qt::LeftButton, mods, at);
    for (int i = 1 + Pick(8); i > 0 && view_; --i) {
      at += QPoint(Pick(61) - 30, Pick(61) - 30);
      if (Chance(0.15)) mods ^= Qt::ShiftModifier;
      QMouseEvent move(QEvent::MouseMove, at, view_->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, mods);
      QApplication::sendEvent(view_, &move);
      if (Chance(0.2)) QTest::qWait(0);  // a paint between moves now and then
    }
    if (!view_) return;
    switch (Pick(6)) {
      case 0: QTest::keyClick(view_, Qt::Key_Escape, mods); break;
      case 1:
        QTest::mousePress(view_, Qt::RightButton, mods, at);
        if (view_) QTest::mouseRelease(view_, Qt::RightButton, mods, at);
        break;
      case 2:
        QTest::keyRelease(view_, Qt::Key_Control, mods);
        mods &= ~Qt::ControlModifier;
        break;
      case 3: QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier); break;
      default: break;
    }
    if (view_) QTest::mouseRelease(view_, Qt::LeftButton, mods, at);
  }

  // Looks for a modal window to answer. The answer runs from a slot of its
  // own: a timer does not fire again while its own slot runs, and the answer
  // may open a further modal window (an error box after OK) that needs one.
  void WatchForModal() {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || answering_) return;
    answering_ = true;
    QTimer::singleShot(0, qApp, [this, guard = QPointer<QWidget>(w)] {
      answering_ = false;
      if (guard && guard == QApplication::activeModalWidget()) AnswerModal(guard);
    });
  }

  // Answers a modal window at random.
  void AnswerModal(QWidget* w) {
    // Long work: Cancel at a random moment (each look a small chance), or
    // let it run to its end.
    if (auto* progress = qobject_cast<QProgressDialog*>(w)) {
      if (seenProgress_ != progress) {
        seenProgress_ = progress;
        ++progressShown_;
        letRun_ = Chance(0.3);
      }
      if (!letRun_ && Chance(0.05)) {
        ++progressCancelled_;
        if (auto* cancel = progress->findChild<QPushButton*>()) {
          cancel->click();
        } else {
          progress->reject();
        }
      }
      return;
    }
    ++modalsAnswered_;
    if (Chance(0.3)) Pester();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      const QList<QAbstractButton*> buttons = box->buttons();
      if (!buttons.isEmpty()) buttons[Pick(static_cast<int>(buttons.size()))]->click();
      return;
    }
    if (auto* files = qobject_cast<QFileDialog*>(w)) {
      // Now and then a file is really saved or opened, in a folder of the test's own.
      if (Chance(0.25)) {
        const QString name = files->acceptMode() == QFileDialog::AcceptSave
                                 ? folder_.filePath(OneOf(std::vector<QString>{"a", "b.off", "c.txt"}))
                                 : folder_.filePath(OneOf(std::vector<QString>{"b.off", "a.off", "c.txt", "missing.off"}));
        files->selectFile(name);
        static_cast<QDialog*>(files)->accept();
      }
      if (QApplication::activeModalWidget() == files) static_cast<QDialog*>(files)->reject();
      return;
    }
    const auto edits = w->findChildren<QLineEdit*>();
    // The transform's fields take numbers a user would type there, most of the time.
    if (w->windowTitle() == "Transform Points" && Chance(0.7)) {
      static const std::vector<QString> numbers = {"0", "0", "0", "1", "1", "0.1", "-0.25", "2",
                                                   "0.5", "-1", "45", "-90", "1e6", "3e5", "abc", ""};
      for (QLineEdit* e : edits) {
        if (Chance(0.3)) e->setText(OneOf(numbers));
      }
      const auto radios = w->findChildren<QRadioButton*>();
      if (!radios.isEmpty() && Chance(0.5)) radios[Pick(static_cast<int>(radios.size()))]->click();
      for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (b->text() == (Chance(0.8) ? "OK" : "Cancel")) return b->click();
      }
    }
    // 600 by 1200 and larger take long enough for the progress window.
    static const std::vector<QString> texts = {"",   "abc", "0",  "-3",   "1",    "2",
                                               "7",  "17",  "60", "600", "1200", "4097",
                                               "99999999999", " 12 ", "2147483647", "3x"};
    for (QLineEdit* e : edits) e->setText(OneOf(texts));
    const auto radios = w->findChildren<QRadioButton*>();
    if (!radios.isEmpty() && Chance(0.5)) radios[Pick(static_cast<int>(radios.size()))]->click();
    QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
    // Now and then counts large enough to take a while, confirmed.
    if (edits.size() == 2 && w->windowTitle() == "Change Number of Points" && Chance(0.25)) {
      for (QLineEdit* e : edits) e->setText(OneOf(std::vector<QString>{"600", "700", "1200"}));
      for (QPushButton* b : buttons) {
        if (b->text() == "OK") return b->click();
      }
    }
    if (!buttons.isEmpty() && Chance(0.8)) {
      buttons[Pick(static_cast<int>(buttons.size()))]->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
      dialog->reject();  // Escape, or the close box
    }
  }

  // What reaches the main window while a modal window runs.
  void Pester() {
    auto* frame = dynamic_cast<CFrameWnd*>(app_ ? app_->m_pMainWnd : nullptr);
    if (frame == nullptr) return;
    static const std::vector<UINT> commands = {ID_APP_EXIT, ID_VIEW_CHANGEPOINTS, ID_APP_ABOUT,
                                               ID_FILE_NEW, ID_FILE_OPEN};
    frame->RunCommand(OneOf(commands));
    if (window_ && Chance(0.5)) window_->close();
  }

  // The program is alive and its state hangs together.
  void CheckConsistent(const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_NE(app_->m_pMainWnd, nullptr);
    ASSERT_FALSE(window_.isNull());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->windowTitle().endsWith(" - Veskel")) << window_->windowTitle().toStdString();
    const EditorState& s = GetEditorState();
    ASSERT_TRUE(s.meshesReady);
    ASSERT_NE(s.controlMesh.get(), nullptr);
    ASSERT_NE(s.surfaceMesh.get(), nullptr);
    ASSERT_NE(s.controlScreen.get(), nullptr);
    ASSERT_NE(s.surfaceScreen.get(), nullptr);
    EXPECT_EQ(s.controlMesh->GetVertices().GetCount(), 16);
    EXPECT_EQ(s.controlScreen->GetCount(), s.controlMesh->GetVertices().GetCount());
    EXPECT_EQ(s.surfaceScreen->GetCount(), s.surfaceMesh->GetVertices().GetCount());
    const int x = static_cast<int>(s.surfaceCountX);
    const int z = static_cast<int>(s.surfaceCountZ);
    const int vertices = x > 0 && z > 0 ? x * z : 0;
    EXPECT_EQ(s.surfaceMesh->GetVertices().GetCount(), vertices) << x << " by " << z;
    EXPECT_EQ(s.surfaceMesh->GetFaces().GetCount(), x > 1 && z > 1 ? (x - 1) * (z - 1) : 0);
    EXPECT_GE(s.zebra.stripes, kMinZebraStripes);
    EXPECT_LE(s.zebra.stripes, kMaxZebraStripes);
    EXPECT_GE(s.selectedIndex, 0);
    EXPECT_LT(s.selectedIndex, 16);
    // The set: points of the net, each once, the primary among them.
    const std::vector<std::int32_t> set = SelectedPoints(s);
    std::vector<bool> seen(16, false);
    for (const std::int32_t k : set) {
      ASSERT_TRUE(k >= 0 && k < 16) << k;
      EXPECT_FALSE(seen[static_cast<std::size_t>(k)]) << "point " << k << " twice";
      seen[static_cast<std::size_t>(k)] = true;
    }
    EXPECT_EQ(set.empty(), !s.pointSelected);
    if (s.pointSelected) {
      EXPECT_TRUE(seen[static_cast<std::size_t>(s.selectedIndex)]);
    }
    for (const Vector3& p : s.controlMesh->GetVertices().Points()) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    // No point drag outlives its gesture, and none leaves the surface behind the net.
    EXPECT_FALSE(IsDraggingPoint(s));
    EXPECT_FALSE(s.surfaceStale);
  }

  // The program as the monkey drives it: long work shows its progress at
  // once, so that it can be cancelled at any moment.
  void StartProgram() {
    StartApplication();
    AfxGetBackend().SetProgressDelay(0);
  }

  std::mt19937 random_;
  QDir folder_;
  int modalsAnswered_ = 0;
  bool answering_ = false;
  QPointer<QProgressDialog> seenProgress_;
  bool letRun_ = false;
  int progressShown_ = 0;
  int progressCancelled_ = 0;
};

TEST_F(MonkeyTest, ThousandsOfRandomActionsLeaveTheProgramWhole) {
  const unsigned seed = qEnvironmentVariableIsSet("VESKEL_MONKEY_SEED")
                            ? qEnvironmentVariable("VESKEL_MONKEY_SEED").toUInt()
                            : 20261216u;
  const int actions = qEnvironmentVariableIsSet("VESKEL_MONKEY_ACTIONS")
                          ? qEnvironmentVariable("VESKEL_MONKEY_ACTIONS").toInt()
                          : 3000;
  random_.seed(seed);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  folder_ = QDir(folder.path());

  AfxGetBackend().SetProgressDelay(0);
  QTimer answerer;
  answerer.setInterval(2);
  QObject::connect(&answerer, &QTimer::timeout, [this] { WatchForModal(); });
  answerer.start();

  const auto started = std::chrono::steady_clock::now();
  int restarts = 0;
  constexpr int kBatch = 25;
  for (int i = 0; i < actions; ++i) {
    if (app_->m_pMainWnd == nullptr || window_.isNull()) {  // an Exit that was not cancelled
      ++restarts;
      StopApplication();
      StartProgram();
      if (HasFatalFailure()) return;
    }
    Act();
    QTest::qWait(0);
    // Whatever modal window the action opened is answered before the next one.
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000)) {
      ADD_FAILURE() << "a modal window stayed open after action " << i + 1;
    }
    if (i % kBatch != kBatch - 1 || app_->m_pMainWnd == nullptr) continue;
    CheckConsistent("seed " + std::to_string(seed) + ", after action " + std::to_string(i + 1));
    if (HasFatalFailure()) return;
  }
  answerer.stop();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%d actions in %.1f s, %d modal windows answered, %d restarts after Exit, "
              "%d long works shown, %d of them cancelled\n",
              actions, seconds, modalsAnswered_, restarts, progressShown_, progressCancelled_);
}

}  // namespace
