#include "platform/qt/frame_peer.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <utility>
#include <vector>

#include "platform/afxres.h"
#include "platform/frame_wnd.h"
#include "platform/screen_fit.h"

namespace {

constexpr const char* kCommandProperty = "veskelCommand";
// The menu item that stands for the recent-file list while it is empty.
constexpr const char* kPlaceholderProperty = "veskelRecentFilePlaceholder";

UINT CommandOf(const QAction* action) { return action->property(kCommandProperty).toUInt(); }

bool IsRecentFile(UINT id) { return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4; }

// The state of one menu item as the frame's command route gives it.
class MenuCmdUI : public CCmdUI {
 public:
  MenuCmdUI(UINT id, QMenu* menu, QAction* action) : CCmdUI(id), menu_(menu), action_(action) {}

  void Enable(bool on) override {
    CCmdUI::Enable(on);
    action_->setEnabled(on);
  }
  void SetCheck(int check) override {
    CCmdUI::SetCheck(check);
    action_->setCheckable(true);
    action_->setChecked(check != 0);
  }
  // The style draws a radio mark for an action of an exclusive group. The
  // menu keeps one group for its radio items; the frame's update handlers
  // decide which one is chosen, so the group chooses nothing by itself.
  void SetRadio(bool on) override {
    CCmdUI::SetRadio(on);
    if (action_->actionGroup() == nullptr) {
      auto* group = menu_->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
      if (group == nullptr) {
        group = new QActionGroup(menu_);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      }
      group->addAction(action_);
    }
    action_->setCheckable(true);
    action_->setChecked(on);
  }
  void SetText(std::string text) override {
    action_->setText(QString::fromStdString(text));
    CCmdUI::SetText(std::move(text));
  }
  // The recent-file list: its entries stand where the placeholder item is,
  // and the placeholder shows only while the list is empty.
  void SetItems(const std::vector<std::pair<UINT, std::string>>& items) override {
    for (QAction* a : menu_->actions()) {
      if (a != action_ && IsRecentFile(CommandOf(a))) {
        menu_->removeAction(a);
        a->deleteLater();
      }
    }
    action_->setVisible(items.empty());
    for (const auto& [id, text] : items) {
      auto* entry = new QAction(QString::fromStdString(text), menu_);
      entry->setProperty(kCommandProperty, id);
      menu_->insertAction(action_, entry);
      added_.push_back(entry);
    }
  }
  const std::vector<QAction*>& Added() const { return added_; }

 private:
  QMenu* menu_;
  QAction* action_;
  std::vector<QAction*> added_;
};

// Menus whose grayed items can be highlighted too, so that hovering one shows
// its prompt like any other; they still cannot be chosen.
class GrayedItemsHighlight : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == QStyle::SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

CRect ToCRect(const QRect& r) { return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }

int QtKey(UINT vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
  if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_HOME: return Qt::Key_Home;
    default: return 0;
  }
}

}  // namespace

FramePeer::FramePeer(CFrameWnd& owner, UINT resourceId) : owner_(&owner) {
  const ResourceTable& resources = AfxGetResources();
  if (auto menu = resources.menus.find(resourceId); menu != resources.menus.end()) {
    for (const MenuItem& popup : menu->second) {
      QMenu* m = menuBar()->addMenu(QString::fromStdString(popup.text));
      AddMenu(m, popup.popup);
    }
  }
  if (auto table = resources.accelerators.find(resourceId); table != resources.accelerators.end()) {
    AddAccelerators(table->second);
  }
  if (auto icon = resources.icons.find(resourceId); icon != resources.icons.end()) {
    QIcon qicon;
    for (const IconImage& image : icon->second) {
      QPixmap pixmap;
      pixmap.loadFromData(image.png.data(), static_cast<uint>(image.png.size()), "PNG");
      qicon.addPixmap(pixmap);
    }
    setWindowIcon(qicon);
  }
  resize(800, 600);

  // The lock-key indicators follow the keyboard, whoever has the focus.
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this] {
    if (owner_) owner_->UpdateIndicators();
  });
  timer->start(250);
}

FramePeer::~FramePeer() = default;

void FramePeer::AddMenu(QMenu* menu, const std::vector<MenuItem>& items) {
  auto* style = new GrayedItemsHighlight();
  style->setParent(menu);  // setStyle does not take it over
  menu->setStyle(style);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
  connect(menu, &QMenu::aboutToHide, this, [this] {
    if (owner_) owner_->OnExitMenuLoop();
  });
  connect(menu, &QMenu::hovered, this, [this](QAction* action) {
    if (owner_) owner_->OnMenuSelect(CommandOf(action));
  });
  connect(menu, &QMenu::triggered, this, [this](QAction* action) {
    const UINT id = CommandOf(action);
    // After the menu has closed, as the window system delivers it.
    if (id != 0) {
      QTimer::singleShot(0, this, [this, id] {
        if (owner_) owner_->RunCommand(id);
      });
    }
  });
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) {
      menu->addSeparator();
    } else if (!item.popup.empty()) {
      AddMenu(menu->addMenu(QString::fromStdString(item.text)), item.popup);
    } else {
      QAction* action = menu->addAction(QString::fromStdString(item.text));
      action->setProperty(kCommandProperty, item.id);
      action->setProperty(kPlaceholderProperty, IsRecentFile(item.id));
      action->setEnabled(!item.grayed);
    }
  }
}

void FramePeer::AddAccelerators(const std::vector<Accelerator>& table) {
  for (const Accelerator& a : table) {
    const int key = QtKey(a.key);
    if (key == 0) continue;
    Qt::KeyboardModifiers modifiers;
    if (a.ctrl) modifiers |= Qt::ControlModifier;
    if (a.shift) modifiers |= Qt::ShiftModifier;
    if (a.alt) modifiers |= Qt::AltModifier;
    auto* shortcut =
        new QShortcut(QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key))), this);
    shortcut->setContext(Qt::WindowShortcut);
    const UINT command = a.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] {
      if (owner_) owner_->RunCommand(command);
    });
  }
}

void FramePeer::UpdateMenu(QMenu* menu) {
  if (!owner_) return;
  const QList<QAction*> actions = menu->actions();
  for (QAction* action : actions) {
    const UINT id = CommandOf(action);
    if (id == 0) continue;
    // Entries of the recent-file list are remade by the placeholder's update.
    if (IsRecentFile(id) && !action->property(kPlaceholderProperty).toBool()) continue;
    MenuCmdUI ui(id, menu, action);
    owner_->UpdateCommand(ui);
  }
}

void FramePeer::Invalidate(bool) { update(); }

CRect FramePeer::ClientRect() const { return CRect(0, 0, width(), height()); }

void FramePeer::Show(int command) {
  if (command == SW_HIDE) {
    hide();
  } else {
    show();
    if (std::exchange(fitWhenShown_, false)) KeepOnScreen();
    raise();
    activateWindow();
  }
}

void FramePeer::Update() { repaint(); }

void FramePeer::SetText(std::string_view text) {
  // Qt reads "[*]" in a title as the place of its modified mark and drops it;
  // doubled, it stands for itself (a file may be called "draft[*].off").
  QString title = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(title);
}

void FramePeer::Detach() {
  owner_ = nullptr;
  hide();
  deleteLater();
}

std::string FramePeer::Placement() const { return saveGeometry().toBase64().toStdString(); }

void FramePeer::SetPlacement(std::string_view placement) {
  restoreGeometry(QByteArray::fromBase64(
      QByteArray(placement.data(), static_cast<qsizetype>(placement.size()))));
  KeepOnScreen();
  // Once shown, the window's frame is known, or better guessed: once more then.
  fitWhenShown_ = true;
}

void FramePeer::KeepOnScreen() {
  // A maximized or full-screen window is the window manager's to place.
  if (isMaximized() || isFullScreen()) return;
  const QRect client = geometry();
  QRect frame = frameGeometry();
  // Before the window is shown no window manager has framed it yet: allow for
  // a title bar, as Qt itself does when it checks a restored geometry.
  if (frame == client) frame.setTop(client.top() - style()->pixelMetric(QStyle::PM_TitleBarHeight));

  const QList<QScreen*> screens = QGuiApplication::screens();
  std::vector<CRect> areas;
  for (const QScreen* s : screens) areas.push_back(ToCRect(s->geometry()));
  const int at = ScreenUnder(ToCRect(frame), areas);
  const QScreen* screen = at >= 0 ? screens[at] : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;

  const CRect fitted = FitInside(ToCRect(frame), ToCRect(screen->availableGeometry()));
  const QRect placed(fitted.left + client.left() - frame.left(), fitted.top + client.top() - frame.top(),
                     fitted.Width() - (frame.width() - client.width()),
                     fitted.Height() - (frame.height() - client.height()));
  if (placed != client) setGeometry(placed);
}

void FramePeer::closeEvent(QCloseEvent* event) {
  // The frame decides: it may ask to save changes first, and destroys the
  // window itself when it closes.
  event->ignore();
  if (owner_) {
    MSG close;
    close.message = WM_CLOSE;
    owner_->SendMessage(close);
  }
}

bool FramePeer::event(QEvent* event) {
  // The frame shows menu prompts in its own message pane.
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}
