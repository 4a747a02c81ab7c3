// The desktop's conventions on the real Qt window: the title marks unsaved
// changes, Save As and Exit answer the platform's standard keys, message
// boxes sit over the main window with their icon, blank panes make room for
// a menu prompt, and the settings live in ~/.config/veskel.

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "model/editor_state.h"
#include "platform/document.h"
#include "platform/frame_wnd.h"
#include "base/notice.h"
#include "platform/win_app.h"
#include "veskel_window.h"

namespace {

using ConventionsTest = VeskelWindowTest;

// The title as the window system shows it, after Qt has read its "[*]" marks.
std::string ShownTitle(const QWidget* window) {
  return window->windowHandle() ? window->windowHandle()->title().toStdString() : std::string();
}

TEST_F(ConventionsTest, TheTitleMarksUnsavedChangesUntilUndoReachesTheSavedNet) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Qt's own mark in the name: the title must show it as it is.
  const QString path = folder.path() + "/draft[*].off";
  auto* frame = dynamic_cast<CFrameWnd*>(app_->m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->GetActiveDocument()->DoSave(path.toStdString()));
  EXPECT_EQ(ShownTitle(window_), "draft[*].off - Veskel");

  GetEditorState().pointSelected = true;
  GetEditorState().selectedIndex = 5;
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* title;
  };
  const Step steps[] = {
      {"a key moves the point", [this] { QTest::keyClick(view_, Qt::Key_Up); }, "draft[*].off* - Veskel"},
      {"undo", [this] { QTest::keyClick(window_, Qt::Key_Z, Qt::ControlModifier); }, "draft[*].off - Veskel"},
      {"redo", [this] { QTest::keyClick(window_, Qt::Key_Y, Qt::ControlModifier); }, "draft[*].off* - Veskel"},
      {"save", [this] { QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier); }, "draft[*].off - Veskel"},
      {"undo past the save", [this] { QTest::keyClick(window_, Qt::Key_Z, Qt::ControlModifier); },
       "draft[*].off* - Veskel"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_EQ(ShownTitle(window_), s.title);
  }
}

// Ctrl+Shift+S and Ctrl+Q are what GNOME and KDE bind Save As and Quit to;
// Qt's offscreen platform does not use those bindings, so Qt cannot be asked
// for them here.
TEST_F(ConventionsTest, SaveAsAndExitAnswerThePlatformsStandardKeys) {
  const auto saveAs = [this] { QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); };
  QStringList seen = DriveModal(saveAs, [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  EXPECT_EQ(seen.join('|').toStdString(), "Save As");

  // With an edit, Exit asks first: Cancel keeps the window.
  GetEditorState().pointSelected = true;
  GetEditorState().selectedIndex = 5;
  QTest::keyClick(view_, Qt::Key_Up);
  QString question;
  seen = DriveModal([this] { QTest::keyClick(window_, Qt::Key_Q, Qt::ControlModifier); },
                    [&](QWidget* w) {
                      auto* box = qobject_cast<QMessageBox*>(w);
                      if (box == nullptr) return;
                      question = box->text();
                      box->button(QMessageBox::Cancel)->click();
                    });
  EXPECT_EQ(question.toStdString(), "Save changes to Untitled?");
  ASSERT_NE(app_->m_pMainWnd, nullptr);

  // No closes it, as the close button would.
  QTimer answerNo;
  answerNo.setInterval(10);
  QObject::connect(&answerNo, &QTimer::timeout, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != nullptr && box->button(QMessageBox::No) != nullptr) box->button(QMessageBox::No)->click();
  });
  answerNo.start();
  QTest::keyClick(window_, Qt::Key_Q, Qt::ControlModifier);  // the question runs inside
  answerNo.stop();
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
}

// Plain code's notices as well as the framework's boxes: over the main
// window, which here stands away from the middle of the screen.
TEST_F(ConventionsTest, MessageBoxesAreCentredOnTheMainWindowWithTheirIcon) {
  window_->setGeometry(QRect(40, 60, 520, 420));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_->geometry() == QRect(40, 60, 520, 420); }));
  const QPoint middle = window_->geometry().center();
  ASSERT_GT((middle - window_->screen()->availableGeometry().center()).manhattanLength(), 100);

  struct Case {
    const char* name;
    std::function<void()> raise;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {"a notice of plain code", [] { ShowMessageBox("Veskel", "net.off: the file holds no control net."); },
       QMessageBox::Warning},
      {"an error", [] { AfxMessageBox("The window cannot be made.", MB_OK | MB_ICONERROR); },
       QMessageBox::Critical},
      {"a question that names no icon", [] { AfxMessageBox("Go on?", MB_YESNOCANCEL); },
       QMessageBox::Question},
      {"New asking about an edit",
       [this] {
         GetEditorState().pointSelected = true;
         GetEditorState().selectedIndex = 5;
         QTest::keyClick(view_, Qt::Key_Up);
         QTest::keyClick(window_, Qt::Key_N, Qt::ControlModifier);
       },
       QMessageBox::Warning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QPoint centre;
    const QStringList seen = DriveModal(c.raise, [&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box == nullptr) return;
      icon = box->icon();
      centre = box->geometry().center();
      QAbstractButton* close = box->button(QMessageBox::Cancel);
      (close != nullptr ? close : box->button(QMessageBox::Ok))->click();
    });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(icon, c.icon);
    EXPECT_LE((centre - middle).manhattanLength(), 4)
        << "box centred at " << centre.x() << "," << centre.y() << ", window at " << middle.x() << ","
        << middle.y();
  }
}

// A long menu prompt in a narrow window: the blank point pane gives it its
// room, and takes it back when the menu closes; a pane with something to
// show keeps its place.
TEST_F(ConventionsTest, EmptyPanesMakeRoomForTheMenuPrompt) {
  const QList<QLabel*> panes = Panes();
  ASSERT_EQ(panes.size(), 2);
  QLabel* message = panes[0];
  QLabel* point = panes[1];
  const QString prompt = "Export the surface as an OBJ, STL, PLY, OFF, STEP or IGES file for other programs";
  const int promptWidth = QFontMetrics(message->font()).horizontalAdvance(prompt);
  ASSERT_GT(point->width(), 100);
  // Room for the prompt beside the window's edges, not for the point pane too.
  window_->resize(promptWidth + 80, 400);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_->width() == promptWidth + 80; }));
  auto* frame = dynamic_cast<CFrameWnd*>(app_->m_pMainWnd);

  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "a point selected" : "no point selected");
    GetEditorState().pointSelected = selected;
    GetEditorState().selectedIndex = 5;
    frame->UpdateIndicators();
    ASSERT_EQ(point->text().isEmpty(), !selected);
    QMenu* file = Menu("&File");
    // A menu takes no hover at the place the pointer was when it opened.
    QCursor::setPos(0, 0);
    {
      ShownMenu shown(file);
      HoverItem(file, Item(file, "Export Sur&face..."));
      ASSERT_EQ(message->text().toStdString(), prompt.toStdString());
      EXPECT_EQ(point->isVisible(), selected);
      if (!selected) {
        EXPECT_GE(message->width(), message->sizeHint().width()) << "the whole prompt shows";
      }
    }
    EXPECT_EQ(message->text().toStdString(), "Ready");
    EXPECT_TRUE(point->isVisible()) << "the pane is back once the menu has closed";
  }
}

// A file's name is bytes: one that is not UTF-8 comes back from the
// settings as it went in, after a restart too, while text stays plain text.
TEST_F(ConventionsTest, SettingsKeepNamesThatAreNotUtf8ByteForByte) {
  const std::string bytes = "/tmp/nets/x\xff\xfe.off";
  AfxGetApp()->WriteProfileString("Names", "Bytes", bytes);
  AfxGetApp()->WriteProfileString("Names", "Text", "/tmp/nets/plain.off");
  EXPECT_EQ(AfxGetApp()->GetProfileString("Names", "Bytes"), bytes);
  StopApplication();
  EXPECT_EQ(QSettings(SettingsFile(), QSettings::IniFormat).value("Names/Text").toString(),
            "/tmp/nets/plain.off");
  StartApplication();
  EXPECT_EQ(AfxGetApp()->GetProfileString("Names", "Bytes"), bytes);
}

TEST_F(ConventionsTest, SettingsOfAnEarlierVersionAreTakenOverOnce) {
  StopApplication();
  QFile::remove(SettingsFile());
  const QString old = "/home/someone/nets/old.off";
  {
    QSettings legacy(LegacySettingsFile(), QSettings::IniFormat);
    legacy.setValue("Recent File List/File1", old);
  }
  ASSERT_TRUE(QFile::exists(LegacySettingsFile()));

  StartApplication();
  {
    QMenu* file = Menu("&File");
    ShownMenu shown(file);
    EXPECT_NE(Item(file, "&1 " + old), nullptr) << "the recent file of the earlier version";
  }
  EXPECT_FALSE(QFile::exists(LegacySettingsFile())) << "moved, not copied";
  EXPECT_FALSE(QFileInfo(LegacySettingsFile()).dir().exists()) << "and its folder, left empty, gone";
  EXPECT_EQ(QSettings(SettingsFile(), QSettings::IniFormat).value("Recent File List/File1").toString(), old);

  // An earlier version run again writes the old place anew: the program's
  // own file wins, and the old one is left as it is.
  StopApplication();
  {
    QSettings legacy(LegacySettingsFile(), QSettings::IniFormat);
    legacy.setValue("Recent File List/File1", "/home/someone/nets/older.off");
  }
  StartApplication();
  QMenu* file = Menu("&File");
  ShownMenu shown(file);
  EXPECT_NE(Item(file, "&1 " + old), nullptr);
  EXPECT_TRUE(QFile::exists(LegacySettingsFile()));
}

}  // namespace
