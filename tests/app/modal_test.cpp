// Modal windows block the main window: commands and close requests that reach
// the frame while a dialog, message box or file dialog runs are dropped, and
// nothing the modal window or its caller uses goes away under it.

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <functional>
#include <string>

#include "model/editor_state.h"
#include "editor/resource_ids.h"
#include "platform/afxres.h"
#include "platform/frame_wnd.h"
#include "veskel_window.h"

namespace {

using ModalTest = VeskelWindowTest;

TEST_F(ModalTest, CommandsAndCloseRequestsAreDroppedWhileAModalWindowRuns) {
  struct Case {
    const char* name;
    const char* title;  // of the modal window the opener brings up
    std::function<void()> open;
  };
  const Case cases[] = {
      {"resolution dialog", "Change Number of Points",
       [this] { Item(Menu("&View"), "&Change points")->trigger(); }},
      {"About box", "About Veskel",
       [this] { Item(Menu("&Help"), "&About Veskel...")->trigger(); }},
      {"file dialog", "Open",
       [this] { QTest::keyClick(view_, Qt::Key_O, Qt::ControlModifier); }},
      {"save question", "Veskel",
       [this] {
         // An edit makes New ask first.
         GetEditorState().pointSelected = true;
         GetEditorState().selectedIndex = 5;
         QTest::keyClick(view_, Qt::Key_Up);
         Item(Menu("&File"), "&New\tCtrl+N")->trigger();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* frame = dynamic_cast<CFrameWnd*>(app_->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    std::string title;  // as the modal window comes up, after what opened it
    const QStringList seen = DriveModal(c.open,
                                        [&](QWidget* w) {
                                          title = window_->windowTitle().toStdString();
                                          // What a user typing ahead, or the window
                                          // manager, can deliver meanwhile.
                                          frame->RunCommand(ID_APP_EXIT);
                                          frame->RunCommand(ID_APP_ABOUT);
                                          frame->RunCommand(ID_VIEW_CHANGEPOINTS);
                                          if (window_) QTest::keyClick(window_, Qt::Key_N, Qt::ControlModifier);
                                          if (window_) window_->close();
                                          QCoreApplication::processEvents();  // posted ones too
                                          static_cast<QDialog*>(w)->reject();
                                        });
    EXPECT_EQ(seen.join('|').toStdString(), c.title) << "no second modal window";
    ASSERT_FALSE(window_.isNull()) << "the main window is still there";
    EXPECT_EQ(app_->m_pMainWnd, frame);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->windowTitle().toStdString(), title);
    EXPECT_TRUE(GetEditorState().meshesReady) << "the view and its model are still there";

    // Once the modal window is gone, the frame takes commands again.
    const QStringList after = DriveModal([&] { frame->RunCommand(ID_APP_ABOUT); },
                                         [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(after.join('|').toStdString(), "About Veskel");
  }
}

}  // namespace
