/*
 * Keeps the pane labels and, in step with them by index, the text each was last given, so that a
 * disabled pane can go blank and later get its words back. New panes, changed text, resizing and
 * showing all lead to the same layout pass, which decides which blank indicators give up their
 * room.
 */
#include "platform/qt/status_bar_widget.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>

StatusBarWidget::StatusBarWidget(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(true); }

bool StatusBarWidget::SetPanes(const std::vector<std::string>& texts) {
  for (QLabel* pane : panes_) {
    removeWidget(pane);
    delete pane;
  }
  panes_.clear();
  texts_.clear();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QString text = QString::fromStdString(texts[i]);
    auto* pane = new QLabel(text, this);
    texts_.push_back(text);
    if (i == 0) {
      // Overrides the label's own text-wide minimum, so a long message cannot force the window
      // wider.
      pane->setMinimumWidth(1);
      addWidget(pane, 1);
    } else {
      pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      pane->setAlignment(Qt::AlignCenter);
      // Sized for its text even while the text is hidden.
      pane->setMinimumWidth(QFontMetrics(pane->font()).horizontalAdvance(text) + 12);
      addPermanentWidget(pane);
    }
    panes_.push_back(pane);
  }
  MakeRoomForMessage();
  return true;
}

void StatusBarWidget::SetPaneText(int pane, std::string_view text) {
  if (pane < 0 || static_cast<std::size_t>(pane) >= panes_.size()) return;
  const auto at = static_cast<std::size_t>(pane);
  texts_[at] = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  Display(at, texts_[at]);
}

void StatusBarWidget::EnablePane(int pane, bool enabled) {
  if (pane < 0 || static_cast<std::size_t>(pane) >= panes_.size()) return;
  const auto at = static_cast<std::size_t>(pane);
  Display(at, enabled ? texts_[at] : QString());
}

void StatusBarWidget::Display(std::size_t pane, const QString& text) {
  // The indicators are updated four times a second: only a change lays out.
  if (panes_[pane]->text() == text) return;
  panes_[pane]->setText(text);
  MakeRoomForMessage();
}

void StatusBarWidget::MakeRoomForMessage() {
  if (panes_.empty()) return;
  // Start from every pane shown, so that one hidden for an earlier, longer message returns.
  for (std::size_t i = 1; i < panes_.size(); ++i) panes_[i]->setVisible(true);
  if (!isVisible() || layout() == nullptr) return;
  QLabel* message = panes_.front();
  layout()->activate();
  // If the message needs 300 pixels and has 250, hiding a blank pane of 40 gives about 290, so the
  // next blank one goes too. Widths change only once the layout is activated, hence the call after
  // each hiding.
  for (std::size_t i = 1; i < panes_.size() && message->width() < message->sizeHint().width(); ++i) {
    if (!panes_[i]->text().isEmpty()) continue;
    panes_[i]->setVisible(false);
    layout()->activate();
  }
}

void StatusBarWidget::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  MakeRoomForMessage();
}

void StatusBarWidget::Show(bool visible) {
  setVisible(visible);
  MakeRoomForMessage();
}

// Unlike isVisible, this stays true for a shown bar while its window is hidden.
bool StatusBarWidget::IsVisible() const { return !isHidden(); }
