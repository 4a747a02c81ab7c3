#include "veskel_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "app/resources.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "platform/wnd.h"
#include "platform/qt/qt_platform.h"
#include "platform/resources.h"

namespace {

// Closes a modal window as Escape would; one whose own cancel handling
// fails to close it is ended all the same, so that its exec() returns.
void Dismiss(QWidget* w) {
  QPointer<QWidget> guard(w);
  if (auto* dialog = qobject_cast<QDialog*>(w)) {
    dialog->reject();
    if (guard && dialog->isVisible()) dialog->QDialog::done(QDialog::Rejected);
  } else {
    w->close();
    if (guard && w->isVisible()) w->hide();
  }
}

}  // namespace

QString VeskelWindowTest::SettingsFile() {
  return qEnvironmentVariable("XDG_CONFIG_HOME") + "/veskel/veskel.conf";
}

QString VeskelWindowTest::LegacySettingsFile() {
  return qEnvironmentVariable("XDG_CONFIG_HOME") +
         "/Local AppWizard-Generated Applications/Veskel.conf";
}

void VeskelWindowTest::SetUp() {
  // Each test starts as on a first run: no recent files, no file dialog
  // history, no settings of an earlier version to take over.
  QFile::remove(SettingsFile());
  QFile::remove(LegacySettingsFile());
  QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + "/QtProject.conf");
  StartApplication();
}

void VeskelWindowTest::StartApplication() {
  AfxSetResources(&VeskelResources());
  backend_ = CreateQtBackend();
  AfxSetBackend(backend_.get());
  app_ = std::make_unique<CVeskelApp>();
  app_->m_pszAppName = "Veskel";  // what AfxWinMain takes from AFX_IDS_APP_TITLE
  app_->SetCommandLine({});
  ASSERT_TRUE(app_->InitInstance());

  QList<QMainWindow*> shown;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) shown << main;
  }
  ASSERT_EQ(shown.size(), 1) << "one main window on screen";
  window_ = shown.front();
  view_ = window_->centralWidget();
  ASSERT_NE(view_, nullptr);
  // Accelerators are window shortcuts: they fire only in the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
}

void VeskelWindowTest::TearDown() { StopApplication(); }

void VeskelWindowTest::StopApplication() {
  if (app_ && app_->m_pMainWnd != nullptr) {
    CloseMainWindow();
    // A window that refused to close goes anyway: the next test needs a fresh one.
    if (app_->m_pMainWnd != nullptr) app_->m_pMainWnd->DestroyWindow();
  }
  if (app_) app_->ExitInstance();
  app_.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Destroying the main window ends the message loop through
  // QApplication::exit(), which with no loop running leaves the thread's
  // "quit now" mark set: every later modal exec() would return at once. A
  // loop of our own clears it again, as the application's loop would have.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  AfxSetBackend(nullptr);
  backend_.reset();
}

QString VeskelWindowTest::CloseMainWindow() {
  QString question;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return;
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box != nullptr && box->button(QMessageBox::No) != nullptr) {
      question = box->text();
      box->button(QMessageBox::No)->click();
    } else {
      ADD_FAILURE() << "unexpected window while closing: " << w->windowTitle().toStdString();
      Dismiss(w);
    }
  });
  poll.start();
  if (window_) window_->close();  // the close message runs at once, prompt included
  poll.stop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return question;
}

QMenu* VeskelWindowTest::Menu(const QString& title) const {
  for (QAction* a : window_->menuBar()->actions()) {
    if (a->text() == title) return a->menu();
  }
  return nullptr;
}

QAction* VeskelWindowTest::Item(const QMenu* menu, const QString& text) {
  if (menu == nullptr) return nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

QList<QLabel*> VeskelWindowTest::Panes() const {
  return window_->statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
}

QStringList DriveModal(const std::function<void()>& open,
                       const std::function<void(QWidget*)>& answer) {
  // The offscreen platform, unlike a window manager, gives the activation
  // back to no one when a modal window goes; window shortcuts need it.
  const QPointer<QWidget> active = QApplication::activeWindow();
  QStringList seen;
  QPointer<QWidget> first;
  bool answered = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return;
    if (first.isNull() && !answered) {
      first = w;
      seen << w->windowTitle();
      // Answered from a slot of its own, so that this timer keeps running in
      // any modal loop the answer starts (an error box after OK, say).
      QTimer::singleShot(0, w, [&, w] {
        answer(w);
        answered = true;
      });
    } else if (w != first) {
      seen << w->windowTitle();
      ADD_FAILURE() << "unexpected modal window \"" << w->windowTitle().toStdString() << "\"";
      Dismiss(w);
    } else if (answered) {
      ADD_FAILURE() << "the answer left \"" << w->windowTitle().toStdString() << "\" open";
      Dismiss(w);
    }
  });
  poll.start();
  open();
  const bool done =
      QTest::qWaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; }, 5000);
  poll.stop();
  if (!done) {
    ADD_FAILURE() << (seen.isEmpty() ? "no modal window came up" : "the modal window stayed");
    while (QWidget* w = QApplication::activeModalWidget()) Dismiss(w);
  }
  if (active && QApplication::activeWindow() != active) {
    active->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(active));
  }
  return seen;
}

ShownMenu::ShownMenu(QMenu* menu) : menu_(menu) {
  if (menu_) menu_->popup(QPoint(10, 10));
}

ShownMenu::~ShownMenu() {
  if (menu_) menu_->hide();
}

void HoverItem(QMenu* menu, QAction* item) {
  QTest::mouseMove(menu, menu->actionGeometry(item).center());
}

bool IsBlue(QRgb p) { return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 255; }

bool IsRed(QRgb p) { return qRed(p) >= 200 && qGreen(p) < 100 && qBlue(p) < 100; }

bool IsDark(QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }

int CountPixels(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
  const QRect r = area & image.rect();
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

int CountChanged(const QImage& a, const QImage& b, const QRect& area) {
  const QRect r = area & a.rect() & b.rect();
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return count;
}

void ShapeTheNet(QWidget* view) {
  EditorState& s = GetEditorState();
  for (int k : {5, 6, 9, 10}) {
    Vector3 p = s.controlMesh->GetVertices().GetPoint(k);
    p.y = 0.6f;
    s.controlMesh->GetVertices().SetPoint(k, p);
  }
  EvaluateSurface(s);
  s.viewParams = Vector3(0.5f, 0.6f, -2.0f);
  view->update();
}
