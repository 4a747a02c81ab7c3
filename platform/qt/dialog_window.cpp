/*
 * Builds a live Qt dialog from a dialog template and carries text, radio choices and commands
 * between its controls and the owning CDialog. The constructor makes a widget for each template
 * entry, places it by the font's dialog units and files it in items_ under its id. The accessors
 * look a widget up there and act according to its actual Qt class. Button clicks, Escape and the
 * close box all reach the owner as WM_COMMAND messages, and End finishes the dialog with a result.
 */
#include "platform/qt/dialog_window.h"

#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>

#include "platform/afxres.h"
#include "platform/dialog.h"

// Dividing the width of 52 letters by 26 gives twice the average, so adding 1 before halving
// rounds to the nearest pixel. A width of 390 gives 15, then a baseX of 8; X(50) is then 50 * 8 /
// 4 = 100 pixels.
DialogUnits DialogUnitsFor(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(width / 26 + 1) / 2, metrics.height()};
}

QFont DialogFont(const DialogTemplate& t) {
  // A font this system lacks falls back to the desktop's sans-serif face.
  QFont font(QString::fromStdString(t.fontName), t.pointSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

namespace {

// An unknown id gives a null pixmap, which leaves the label blank. All stored images go into one
// QIcon, which picks the one that best suits the requested size.
QPixmap IconPixmap(UINT id, int size) {
  const auto& icons = AfxGetResources().icons;
  auto it = icons.find(id);
  if (it == icons.end()) return {};
  QIcon icon;
  for (const IconImage& image : it->second) {
    QPixmap pixmap;
    pixmap.loadFromData(image.png.data(), static_cast<uint>(image.png.size()), "PNG");
    icon.addPixmap(pixmap);
  }
  return icon.pixmap(size, size);
}

}  // namespace

// Each control is a child of the dialog, so Qt deletes it and items_ owns nothing. The owner is
// held by reference and must outlive the window.
DialogWindow::DialogWindow(CDialog& owner, const DialogTemplate& t, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      owner_(owner) {
  setWindowTitle(QString::fromStdString(t.caption));
  // The same font serves the controls and the unit calculation, so the layout scales with the text
  // it has to hold.
  const QFont font = DialogFont(t);
  setFont(font);
  const DialogUnits du = DialogUnitsFor(font);
  setFixedSize(du.X(t.cx), du.Y(t.cy));

  QWidget* previousTabStop = nullptr;
  QWidget* firstTabStop = nullptr;
  QButtonGroup* radioGroup = nullptr;
  for (const DialogControl& c : t.controls) {
    QWidget* w = nullptr;
    const QString text = QString::fromStdString(c.text);
    switch (c.kind) {
      case ControlKind::PushButton:
      case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, this);
        button->setDefault(c.kind == ControlKind::DefPushButton);
        // With auto-default on, Enter presses the button that has the focus, and the default
        // button when the focus is elsewhere.
        button->setAutoDefault(true);
        // Copied for the lambda, since the click comes long after the loop's reference is gone.
        const int id = c.id;
        connect(button, &QPushButton::clicked, this, [this, id] { SendCommand(id); });
        w = button;
        break;
      }
      case ControlKind::Edit: {
        // A text of many lines (Help > Keys and Mouse): wrapped at the
        // control's width, scrolled, and read-only when asked.
        if (c.style & ES_MULTILINE) {
          auto* lines = new QPlainTextEdit(this);
          lines->setReadOnly((c.style & ES_READONLY) != 0);
          lines->setFrameShape((c.style & WS_BORDER) != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
          w = lines;
          break;
        }
        auto* edit = new QLineEdit(this);
        edit->setFrame((c.style & WS_BORDER) != 0);
        // Digits only as typed; pasted text is not filtered, as with the
        // window system's number fields.
        if (c.style & ES_NUMBER) edit->installEventFilter(this);
        w = edit;
        break;
      }
      case ControlKind::LText: {
        auto* label = new QLabel(text, this);
        // Plain text keeps a caption containing angle brackets from being rendered as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = label;
        break;
      }
      case ControlKind::Icon: {
        auto* label = new QLabel(this);
        label->setPixmap(IconPixmap(c.icon, 32));
        w = label;
        break;
      }
      case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, this);
        // Buttons that follow one another are one group, until WS_GROUP
        // starts the next; every other control ends a group too.
        if (radioGroup == nullptr || (c.style & WS_GROUP) != 0) {
          radioGroup = new QButtonGroup(this);
        }
        // Without explicit groups, Qt would make all radio buttons under the same parent exclude
        // one another, and here the dialog is the parent of them all.
        radioGroup->addButton(radio);
        w = radio;
        break;
      }
    }
    if (c.kind != ControlKind::RadioButton) radioGroup = nullptr;
    if (c.kind == ControlKind::Icon) {
      w->setGeometry(du.X(c.x), du.Y(c.y), 32, 32);  // an icon keeps its own size
    } else {
      w->setGeometry(du.X(c.x), du.Y(c.y), du.X(c.cx), du.Y(c.cy));
    }
    if (c.style & WS_TABSTOP) {
      w->setFocusPolicy(Qt::StrongFocus);
      // Linking each tab stop to the one before makes Tab follow the template's order.
      if (previousTabStop) QWidget::setTabOrder(previousTabStop, w);
      previousTabStop = w;
      if (!firstTabStop) firstTabStop = w;
    } else {
      w->setFocusPolicy(Qt::NoFocus);
    }
    // Controls with a negative id cannot be looked up later. If an id repeats, the last control
    // takes the entry.
    if (c.id >= 0) items_[c.id] = w;
  }
  // The focus starts on the first control with a tab stop.
  if (firstTabStop) firstTabStop->setFocus(Qt::OtherFocusReason);
}

// Null for an unknown id. The accessors rely on qobject_cast passing null through, so such an id
// reads as empty or unchecked and writes do nothing.
QWidget* DialogWindow::Item(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

std::string DialogWindow::GetItemText(int id) const {
  if (auto* edit = qobject_cast<QLineEdit*>(Item(id))) return edit->text().toStdString();
  if (auto* lines = qobject_cast<QPlainTextEdit*>(Item(id))) return lines->toPlainText().toStdString();
  if (auto* label = qobject_cast<QLabel*>(Item(id))) return label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(Item(id))) return button->text().toStdString();
  return {};
}

bool DialogWindow::IsItemChecked(int id) const {
  const auto* radio = qobject_cast<QRadioButton*>(Item(id));
  return radio != nullptr && radio->isChecked();
}

void DialogWindow::CheckItem(int id, bool checked) {
  auto* radio = qobject_cast<QRadioButton*>(Item(id));
  if (radio == nullptr) return;
  // An exclusive group keeps one button chosen: unchoosing the chosen one
  // needs the group's exclusion off for the moment.
  QButtonGroup* group = radio->group();
  const bool exclusive = group != nullptr && group->exclusive();
  if (exclusive && !checked) group->setExclusive(false);
  // Choosing a button in an exclusive group makes Qt clear the previous choice by itself.
  radio->setChecked(checked);
  if (exclusive && !checked) group->setExclusive(true);
}

void DialogWindow::SetItemText(int id, std::string_view text) {
  // The length is passed because a string_view need not end in a null character.
  const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (auto* edit = qobject_cast<QLineEdit*>(Item(id))) edit->setText(q);
  else if (auto* lines = qobject_cast<QPlainTextEdit*>(Item(id))) lines->setPlainText(q);
  else if (auto* label = qobject_cast<QLabel*>(Item(id))) label->setText(q);
  else if (auto* button = qobject_cast<QAbstractButton*>(Item(id))) button->setText(q);
}

void DialogWindow::FocusItem(int id) {
  QWidget* w = Item(id);
  if (!w) return;
  w->setFocus(Qt::OtherFocusReason);
  // Selecting the whole text lets the next keystroke replace it.
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

// done() does not pass through reject(), so ending the dialog while handling Cancel sends no
// second IDCANCEL.
void DialogWindow::End(int result) { done(result); }

// The base class is not called, so the dialog stays open until the owner calls End.
void DialogWindow::reject() { SendCommand(IDCANCEL); }

void DialogWindow::SendCommand(int id) {
  MSG command;
  command.message = WM_COMMAND;
  command.wParam = static_cast<UINT>(id);
  owner_.SendMessage(command);
}

// Watches the ES_NUMBER edits; returning true swallows the key. Typing "a" or "-" is refused, "7"
// passes, and so do Backspace, which is not printable, and Ctrl+V, which has a command modifier.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool printable = text.size() == 1 && text[0].isPrint();
    const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
    if (printable && !command && !digit) return true;  // refused, as typed
  }
  return QDialog::eventFilter(watched, event);
}
