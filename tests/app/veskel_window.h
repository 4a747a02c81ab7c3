#pragma once
// Hosts the real application on the Qt window system for a test: the main
// window as the user sees it, with its menu, status bar and view, plus the
// helpers that drive modal windows and read the view's pixels.
//
// Every test gets a new application object and main window, and starts with
// no saved settings. TearDown closes the window (answering "No" if the
// program asks to save), so a failing check never leaves a window behind.

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/veskel.h"
#include "platform/backend.h"

class CFrameWnd;
class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QWidget;

class VeskelWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes a new application object and its main window, as a start of the
  // program does (SetUp calls it), and ends them again, answering "No" if
  // the program asks to save (TearDown calls it).
  void StartApplication();
  void StopApplication();

  // The frame's File, Edit, View or Help menu, by its text ("&File").
  QMenu* Menu(const QString& title) const;
  // The item of `menu` whose text is `text` exactly; null when there is none.
  static QAction* Item(const QMenu* menu, const QString& text);
  // The status bar's panes, left to right: the message pane, the selected
  // point's pane, then the CAP, NUM and SCRL indicators where the window
  // system reports the lock keys (not under the offscreen platform).
  QList<QLabel*> Panes() const;
  // Closes the main window as its close button would, answering "No" to a
  // "Save changes" question; returns the question's text, empty when none came.
  QString CloseMainWindow();

  // Where the settings of the program live in the test's configuration
  // folder, and where earlier versions kept them.
  static QString SettingsFile();
  static QString LegacySettingsFile();

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<CVeskelApp> app_;
  QPointer<QMainWindow> window_;
  QPointer<QWidget> view_;
};

// Runs `open`, which must bring up one modal window, and lets events run
// until that window has come and gone (at most 5 s). `answer` gets the window
// while its event loop runs and must close it. Whatever `answer` leaves open,
// and any further modal window (say, an error box), is rejected and reported,
// so that a failed check inside `answer` cannot leave the test waiting.
// The window active before is made active again afterwards, as a window
// manager would. Returns the titles of the modal windows seen, in order.
QStringList DriveModal(const std::function<void()>& open,
                       const std::function<void(QWidget*)>& answer);

// A shown popup menu for the life of the object: showing it runs its
// aboutToShow (the item update), hiding it its aboutToHide.
class ShownMenu {
 public:
  explicit ShownMenu(QMenu* menu);
  ~ShownMenu();
  ShownMenu(const ShownMenu&) = delete;
  ShownMenu& operator=(const ShownMenu&) = delete;

 private:
  QPointer<QMenu> menu_;
};

// Moves the pointer onto `item` of the shown popup `menu`, as the user
// hovering it would.
void HoverItem(QMenu* menu, QAction* item);

// Pixel tests on grabbed pictures. The view draws without antialiasing, so
// its lines are exactly the pen colours.
bool IsBlue(QRgb p);   // the wireframes' pen, (0, 0, 255)
bool IsRed(QRgb p);    // the selection circle's pen
bool IsDark(QRgb p);   // text
// The start-up net with its inner points raised and its surface evaluated,
// seen from above at an angle; `view` is asked to repaint.
void ShapeTheNet(QWidget* view);

int CountPixels(const QImage& image, const QRect& area, bool (*test)(QRgb));
// Pixels that differ between two pictures of one size, within `area`.
int CountChanged(const QImage& a, const QImage& b, const QRect& area);
