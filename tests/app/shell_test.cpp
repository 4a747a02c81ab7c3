// The application shell on the real Qt window: title, menus, accelerators,
// status bar, About box, Save As and the start-up picture.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "base/version.h"
#include "platform/frame_wnd.h"
#include "veskel_window.h"

namespace {

using ShellTest = VeskelWindowTest;

// One menu item as the user sees it once the menu has been opened.
struct ItemState {
  // Compared letter for letter with QAction::text(), so the ampersand of the mnemonic and the tab
  // before the key label belong to the string.
  const char* text;  // "-" for a separator
  // Separators carry true only to fill the field: the state check skips them before it compares
  // anything.
  bool enabled;
  // Only a checkable action can be checked, so false stands both for an unchecked item and for one
  // without a check mark.
  bool checked;
};

// One top-level menu with its rows in menu order. The tests pair rows and actions by position, so
// a new item or separator needs its row at the same place here.
struct MenuState {
  const char* title;
  std::vector<ItemState> items;
};

// The menu of a fresh start, after each popup's aboutToShow: nothing to undo
// or redo yet, no point selected, Cut, Copy and Paste with no handler anywhere
// on the route, and the recent-file list empty, so those are grayed.
const std::vector<MenuState> kStartMenus = {
    {"&File",
     {{"&New\tCtrl+N", true, false},
      {"&Open...\tCtrl+O", true, false},
      {"&Save\tCtrl+S", true, false},
      {"Save &As...\tCtrl+Shift+S", true, false},
      {"Export Sur&face...", true, false},
      {"-", true, false},
      {"Recent File", false, false},
      {"-", true, false},
      {"E&xit\tCtrl+Q", true, false}}},
    {"&Edit",
     {{"&Undo\tCtrl+Z", false, false},
      {"&Redo\tCtrl+Y", false, false},
      {"-", true, false},
      {"Cu&t\tCtrl+X", false, false},
      {"&Copy\tCtrl+C", false, false},
      {"&Paste\tCtrl+V", false, false},
      {"-", true, false},
      {"P&oint Coordinates...", false, false},
      {"Patch Propert&ies...", true, false},
      {"&Select", true, false},
      {"&Move Along", true, false},
      {"S&ymmetry", true, false},
      {"Trans&form Points...", false, false},
      {"St&eps...", true, false}}},
    {"&View",
     {{"&Status Bar", true, true},
      {"&Change points", true, false},
      {"&Reset View\tCtrl+0", true, false},
      {"&Frame the Patch\tHome", true, false},
      {"&Point Handles\tCtrl+H", true, false},
      {"Control &Net on Surface\tCtrl+Shift+H", true, false},
      {"&Isocurves\tCtrl+Shift+I", true, false},
      {"Isocurve C&ount...", true, false},
      {"-", true, false},
      {"&Wireframe\tCtrl+1", true, true},
      {"S&haded\tCtrl+2", true, false},
      {"&Gaussian Curvature\tCtrl+3", true, false},
      {"&Mean Curvature\tCtrl+4", true, false},
      {"&Zebra\tCtrl+5", true, false},
      {"Ma&ximum Curvature\tCtrl+6", true, false},
      {"Minimum Cur&vature\tCtrl+7", true, false},
      {"Smallest Radi&us\tCtrl+8", true, false},
      {"-", true, false},
      {"Zebra S&tripes...", true, false},
      {"Curvature Rang&e...", false, false},
      {"Colour M&ap", true, false},
      {"-", true, false},
      {"Isophotes\tCtrl+I", true, false},
      {"High&light Lines\tCtrl+L", true, false},
      {"&Draft Angle\tCtrl+D", true, false},
      {"Light and &Bands...", true, false},
      {"Draft...", true, false}}},
    {"&Help", {{"&Keys and Mouse\tF1", true, false}, {"&About Veskel...", true, false}}},
};

// Writes a separator as "-", the mark the table uses, so that its place is compared too. Hidden
// actions are listed as well, since actions() does not ask for visibility.
QStringList TextsOf(const QMenu* menu) {
  QStringList texts;
  for (const QAction* a : menu->actions()) texts << (a->isSeparator() ? "-" : a->text());
  return texts;
}

// Puts the table into the same form as TextsOf(), so that one comparison of the joined strings
// covers texts, order and separators, and a failure prints the whole menu.
QStringList ExpectedTexts(const MenuState& m) {
  QStringList texts;
  for (const ItemState& i : m.items) texts << i.text;
  return texts;
}

}  // namespace

// Compares titles, texts and order without opening a menu; the enabled and checked columns of the
// table wait for the next test.
TEST_F(ShellTest, TitleAndMenuBarShowTheResourceMenuInOrder) {
  // GoogleTest has no printer of its own for QString, so strings are converted before they are
  // compared and a failure stays readable.
  EXPECT_EQ(window_->windowTitle().toStdString(), "Untitled - Veskel");

  QStringList titles;
  for (const QAction* a : window_->menuBar()->actions()) titles << a->text();
  // Ends the test on a mismatch, because the loop below looks the menus up by these titles.
  ASSERT_EQ(titles.join('|').toStdString(), "&File|&Edit|&View|&Help");

  for (const MenuState& m : kStartMenus) {
    SCOPED_TRACE(m.title);
    const QMenu* menu = Menu(m.title);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TextsOf(menu).join('|').toStdString(), ExpectedTexts(m).join('|').toStdString());
  }
  // Grayed in the resource, before any update has run.
  const QAction* recent = Item(Menu("&File"), "Recent File");
  ASSERT_NE(recent, nullptr);
  EXPECT_FALSE(recent->isEnabled());
}

// Item states are compared while the menu is open, since they are brought up to date as it opens.
// The second half follows one command through to the window and back to its check mark.
TEST_F(ShellTest, OpeningAMenuEnablesAndChecksItsItemsByTheCommandRoute) {
  for (const MenuState& m : kStartMenus) {
    SCOPED_TRACE(m.title);
    QMenu* menu = Menu(m.title);
    ASSERT_NE(menu, nullptr);
    // Lives to the end of this pass, so one menu is closed again before the next is opened.
    ShownMenu shown(menu);
    const QList<QAction*> actions = menu->actions();
    // Row i is used for action i below; were the table shorter than the menu, the index would run
    // past its end.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(m.items.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
      const ItemState& want = m.items[static_cast<std::size_t>(i)];
      if (actions[i]->isSeparator()) continue;
      SCOPED_TRACE(want.text);
      // Holds for the Recent File placeholder too, because no file is listed yet; once one is, the
      // placeholder is hidden, as the Save As test checks.
      EXPECT_TRUE(actions[i]->isVisible());
      EXPECT_EQ(actions[i]->isEnabled(), want.enabled);
      // At a fresh start two rows expect a check mark: the status bar and Wireframe.
      EXPECT_EQ(actions[i]->isChecked(), want.checked);
    }
  }

  // View > Status Bar hides the bar, and the check mark follows it.
  QMenu* view = Menu("&View");
  QAction* statusBar = Item(view, "&Status Bar");
  ASSERT_NE(statusBar, nullptr);
  // The bar starts out visible, so the first trigger must hide it and the second must bring it
  // back.
  for (const bool shownAfter : {false, true}) {
    SCOPED_TRACE(shownAfter ? "shown again" : "hidden");
    statusBar->trigger();
    // The command runs after the menu has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->statusBar()->isVisible() == shownAfter; }));
    // Opened only after the wait above: the check mark is refreshed on opening and would otherwise
    // show the state before the command ran.
    ShownMenu shown(view);
    EXPECT_EQ(statusBar->isChecked(), shownAfter);
  }
}

// The complete lists are compared, so a missing key, an extra one and one bound twice each fail.
TEST_F(ShellTest, AcceleratorsAreShortcutsOfTheMainWindow) {
  QStringList keys;
  // findChildren() searches the whole tree below the window, so a shortcut owned by a nested
  // widget is counted too.
  for (const QShortcut* s : window_->findChildren<QShortcut*>()) {
    // With this context a key works whichever child of the active window has the focus.
    EXPECT_EQ(s->context(), Qt::WindowShortcut) << s->key().toString().toStdString();
    keys << s->key().toString(QKeySequence::PortableText);
  }
  // Longer than the keys named in the menu texts: Alt+Backspace, Shift+Delete, F6 and Tab, for
  // example, appear in none of them.
  QStringList expected;
  for (const QKeyCombination k :
       {Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_S,
        Qt::CTRL | Qt::SHIFT | Qt::Key_S, Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::Key_Z,
        Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
        Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_0,
        Qt::ALT | Qt::Key_Backspace, Qt::SHIFT | Qt::Key_Delete, Qt::CTRL | Qt::Key_Insert,
        Qt::SHIFT | Qt::Key_Insert, QKeyCombination(Qt::Key_F6), Qt::SHIFT | Qt::Key_F6,
        Qt::CTRL | Qt::Key_1, Qt::CTRL | Qt::Key_2, Qt::CTRL | Qt::Key_3, Qt::CTRL | Qt::Key_4,
        Qt::CTRL | Qt::Key_5, Qt::CTRL | Qt::Key_6, Qt::CTRL | Qt::Key_7, Qt::CTRL | Qt::Key_8,
        QKeyCombination(Qt::Key_Home), Qt::CTRL | Qt::Key_H, Qt::CTRL | Qt::SHIFT | Qt::Key_H,
        Qt::CTRL | Qt::SHIFT | Qt::Key_I, QKeyCombination(Qt::Key_F1), Qt::CTRL | Qt::Key_A,
        QKeyCombination(Qt::Key_Tab), Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::Key_I, Qt::CTRL | Qt::Key_L,
        Qt::CTRL | Qt::Key_D}) {
    expected << QKeySequence(k).toString(QKeySequence::PortableText);
  }
  // The shortcuts come in the order of the object tree, which does not matter here, so both lists
  // are sorted first.
  keys.sort();
  expected.sort();
  EXPECT_EQ(keys.join(", ").toStdString(), expected.join(", ").toStdString());
}

TEST_F(ShellTest, StatusBarShowsReadyAndTheHoveredItemsPrompt) {
  // Fetched once and read to the end of the test, which relies on the window changing the texts of
  // these labels and not replacing the labels.
  QList<QLabel*> panes = Panes();
  // The offscreen platform cannot tell the lock keys: no panes for them.
  ASSERT_EQ(panes.size(), 2) << "the message pane and the selected point's";
  EXPECT_EQ(panes[0]->text().toStdString(), "Ready");
  // No point is selected: its pane stays blank.
  dynamic_cast<CFrameWnd*>(app_->m_pMainWnd)->UpdateIndicators();
  EXPECT_EQ(panes[1]->text().toStdString(), "");

  struct Hover {
    const char* menu;
    const char* item;
    const char* prompt;  // the first line of the item's string
  };
  const Hover cases[] = {
      {"&File", "&New\tCtrl+N", "Create a new document"},
      {"&File", "&Open...\tCtrl+O", "Open an existing document"},
      {"&File", "Save &As...\tCtrl+Shift+S", "Save the active document with a new name"},
      {"&File", "Export Sur&face...", "Export the surface as an OBJ, STL, PLY, OFF, STEP or IGES file for other programs"},
      {"&File", "E&xit\tCtrl+Q", "Quit the application; prompts to save documents"},
      {"&View", "&Status Bar", "Show or hide the status bar"},
      {"&View", "&Change points", "Change the number of points the surface is evaluated at"},
      {"&Help", "&About Veskel...", "Display program information, version number and copyright"},
  };
  for (const Hover& c : cases) {
    SCOPED_TRACE(c.item);
    QMenu* menu = Menu(c.menu);
    QAction* item = Item(menu, c.item);
    ASSERT_NE(item, nullptr);
    {
      // The inner braces end the life of this object and so close the menu; the check after them
      // needs it closed.
      ShownMenu shown(menu);
      HoverItem(menu, item);
      EXPECT_EQ(panes[0]->text().toStdString(), c.prompt);
    }
    EXPECT_EQ(panes[0]->text().toStdString(), "Ready") << "after the menu closed";
  }
}

// A grayed item is highlighted under the pointer like any other, and the
// message pane says what it would do; it must not keep the prompt of the
// item hovered before. The Edit prompts can only ever show this way.
TEST_F(ShellTest, HoveringAGrayedItemShowsItsPromptNotThePreviousOne) {
  // value(0) yields a null pointer when there are no panes, where indexing would be out of range;
  // the next line turns that into an ordinary failure.
  const QLabel* pane = Panes().value(0);
  ASSERT_NE(pane, nullptr);
  struct Hover {
    const char* menu;
    const char* before;  // an enabled item hovered first, or null
    const char* item;    // grayed at start-up
    const char* prompt;
  };
  const Hover cases[] = {
      {"&File", "Save &As...\tCtrl+Shift+S", "Recent File", "Open this document"},
      {"&Edit", nullptr, "&Undo\tCtrl+Z", "Undo the last action"},
      {"&Edit", nullptr, "&Paste\tCtrl+V", "Insert Clipboard contents"},
  };
  for (const Hover& c : cases) {
    SCOPED_TRACE(c.item);
    QMenu* menu = Menu(c.menu);
    ShownMenu shown(menu);
    // Leaves another prompt in the pane first. If hovering Recent File changed nothing, the pane
    // would still read "Save the active document with a new name" and the check below would fail.
    if (c.before != nullptr) HoverItem(menu, Item(menu, c.before));
    QAction* item = Item(menu, c.item);
    ASSERT_NE(item, nullptr);
    // Guards the premise: with an enabled item the test could pass and say nothing about grayed
    // ones.
    ASSERT_FALSE(item->isEnabled());
    HoverItem(menu, item);
    EXPECT_EQ(pane->text().toStdString(), c.prompt);
  }
}

TEST_F(ShellTest, AboutBoxShowsNameAndVersionAndOkClosesIt) {
  QAction* about = Item(Menu("&Help"), "&About Veskel...");
  ASSERT_NE(about, nullptr);
  QStringList labels;
  bool closedByOk = false;
  // The box is modal, so DriveModal gets both the call that opens it and the work to do on it.
  // What the callback finds is kept in locals and checked afterwards.
  const QStringList seen = DriveModal([&] { about->trigger(); },
                                      [&](QWidget* w) {
                                        for (const QLabel* l : w->findChildren<QLabel*>()) {
                                          if (!l->text().isEmpty()) labels << l->text();
                                        }
                                        for (QPushButton* b : w->findChildren<QPushButton*>()) {
                                          if (b->text() == "OK") QTest::mouseClick(b, Qt::LeftButton);
                                        }
                                        // Read straight after the click: finishing a QDialog hides
                                        // it at once, so the flag shows that OK closed the box and
                                        // not something later.
                                        closedByOk = !w->isVisible();
                                      });
  // Equal only if exactly one dialog came up; a second would add a bar and its own title.
  EXPECT_EQ(seen.join('|').toStdString(), "About Veskel");
  EXPECT_EQ(labels.join('|').toStdString(), std::string("Veskel Version ") + kVeskelVersion);
  EXPECT_TRUE(closedByOk);
}

// Follows one saved file through the disk, the title, the settings, a second Save As and the menu.
// Each later step depends on the first save having worked.
TEST_F(ShellTest, SaveAsWritesTheNetAsOffAndListsTheFileUnderRecentFiles) {
  // Deletes the folder and its contents when the test ends, also when an ASSERT leaves it early.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Resolves symbolic links, which a temporary folder may lie behind. The path is compared as text
  // further down, so it must have one spelling. canonicalPath() is empty for a folder that does
  // not exist, hence the check before.
  const QString path = QDir(folder.path()).canonicalPath() + "/net.off";
  QAction* saveAs = Item(Menu("&File"), "Save &As...\tCtrl+Shift+S");
  ASSERT_NE(saveAs, nullptr);

  const QStringList seen = DriveModal([&] { saveAs->trigger(); },
                                      [&](QWidget* w) {
                                        auto* d = qobject_cast<QFileDialog*>(w);
                                        if (d == nullptr) return;
                                        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
                                        EXPECT_EQ(d->nameFilters().join('|').toStdString(),
                                                  "OFF files (*.off)|All files (*)");
                                        EXPECT_EQ(d->defaultSuffix().toStdString(), "off");
                                        // The name field keeps what the user is typing while it
                                        // has the focus, and it has the focus in a Save dialog.
                                        if (QWidget* f = d->focusWidget()) f->clearFocus();
                                        // Typed without its suffix: the dialog adds ".off".
                                        d->selectFile(path.chopped(4));
                                        // chopped(4) took away the four characters of ".off", so a
                                        // name ending in "/net" went in and one ending in
                                        // "/net.off" must come out.
                                        EXPECT_EQ(d->selectedFiles(), QStringList{path});
                                        // accept() is protected in QFileDialog but public in
                                        // QDialog, hence the cast. It is virtual, so the file
                                        // dialog's own version still runs.
                                        static_cast<QDialog*>(d)->accept();
                                      });
  EXPECT_EQ(seen.join('|').toStdString(), "Save As");

  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << path.toStdString();
  // The second line counts vertices, faces and edges: a net of 4 by 4 points has 16 vertices and 3
  // by 3 = 9 four-sided faces. The edge count is written as 0.
  EXPECT_TRUE(saved.readAll().startsWith("OFF\n16 9 0\n"));
  EXPECT_EQ(window_->windowTitle().toStdString(), "net.off - Veskel");

  // Written at once, not only when the program ends.
  QSettings settings(SettingsFile(), QSettings::IniFormat);
  // QSettings takes the part before the slash as the section of the INI file, so this reads File1
  // under Recent File List.
  EXPECT_EQ(settings.value("Recent File List/File1").toString().toStdString(), path.toStdString());

  // Save As again starts in the file's folder, with its name.
  DriveModal([&] { saveAs->trigger(); },
             [&](QWidget* w) {
               auto* d = qobject_cast<QFileDialog*>(w);
               if (d != nullptr) {
                 EXPECT_EQ(d->directory().path().toStdString(),
                           QDir(folder.path()).canonicalPath().toStdString());
                 EXPECT_EQ(d->selectedFiles(), QStringList{path});
               }
               // Outside the if, so that a dialog of another kind is dismissed too and not left
               // open. Rejecting also means that nothing is saved a second time.
               static_cast<QDialog*>(w)->reject();
             });

  QMenu* file = Menu("&File");
  ShownMenu shown(file);
  // The entry is a numbered mnemonic and the full path: for /tmp/a/net.off the text is "&1
  // /tmp/a/net.off".
  const QAction* entry = Item(file, "&1 " + path);
  ASSERT_NE(entry, nullptr) << TextsOf(file).join('|').toStdString();
  EXPECT_TRUE(entry->isEnabled());
  // The placeholder is hidden and not removed, so Item() must still find it here.
  EXPECT_FALSE(Item(file, "Recent File")->isVisible()) << "the placeholder goes while files are listed";
}

// Counts pixels by colour in chosen areas and needs no stored picture, so small differences in
// fonts or line drawing do not fail it.
TEST_F(ShellTest, StartupPictureIsBothNetsEdgeOnWithTheHintAndNoSelection) {
  ASSERT_TRUE(QFontMetrics(view_->font()).inFont(u'V'))
      << "no usable font: the hint would be drawn as boxes";
  const QImage image = view_->grab().toImage();
  const int w = image.width();
  const int h = image.height();
  // grab() makes a picture in device pixels. Equal sizes mean a pixel ratio of 1, which the areas
  // below rely on, as they use view coordinates as image coordinates.
  ASSERT_EQ(w, view_->width());
  ASSERT_EQ(h, view_->height());

  // The flat grid seen edge-on: a horizontal line through the centre of each
  // half, a quarter of the height down.
  EXPECT_GT(CountPixels(image, QRect(0, h / 4, w / 2, 1), IsBlue), 20) << "left half, y = " << h / 4;
  // Takes w - w / 2 columns so that an odd width loses none: at w = 801 the left half has columns
  // 0 to 399 and the right half the 401 from column 400 on.
  EXPECT_GT(CountPixels(image, QRect(w / 2, h / 4, w - w / 2, 1), IsBlue), 20)
      << "right half, y = " << h / 4;
  // The row is part of the picture, so the first count can only be equal or larger; a single blue
  // pixel elsewhere makes them differ.
  EXPECT_EQ(CountPixels(image, image.rect(), IsBlue), CountPixels(image, QRect(0, h / 4, w, 1), IsBlue))
      << "blue on that line only";
  EXPECT_EQ(CountPixels(image, image.rect(), IsRed), 0) << "no point is selected";
  // A lower bound only, since the number of dark pixels varies with the font.
  EXPECT_GT(CountPixels(image, QRect(0, 0, 200, 30), IsDark), 50) << "the two lines of the hint";
}

// The main window comes back at the size and place the user left it.
TEST_F(ShellTest, TheWindowKeepsItsSizeAndPlaceBetweenRuns) {
  // The default size shows only when no earlier placement is stored, so this test has to begin
  // without one.
  EXPECT_EQ(window_->size(), QSize(800, 600)) << "the first run";
  window_->setGeometry(QRect(QPoint(70, 90), QSize(640, 480)));
  // A window system may apply a new geometry later, so the test waits for it before taking the
  // reference.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_->size() == QSize(640, 480); }));
  // Read back and not copied from the request, because the window may have been placed elsewhere
  // than at 70, 90; what must return is the place it really had.
  const QRect before = window_->geometry();
  // Two runs within one test: the second start reads the settings that the first left on closing.
  StopApplication();
  StartApplication();
  // The restart must have set window_ to a new window before it is used again.
  ASSERT_FALSE(window_.isNull());
  EXPECT_EQ(window_->geometry(), before);
}
