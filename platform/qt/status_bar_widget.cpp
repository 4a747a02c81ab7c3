#include "platform/qt/status_bar_widget.h"

#include <QFontMetrics>
#include <QLabel>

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
  return true;
}

void StatusBarWidget::SetPaneText(int pane, std::string_view text) {
  if (pane < 0 || static_cast<std::size_t>(pane) >= panes_.size()) return;
  const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  texts_[static_cast<std::size_t>(pane)] = q;
  panes_[static_cast<std::size_t>(pane)]->setText(q);
}

void StatusBarWidget::EnablePane(int pane, bool enabled) {
  if (pane < 0 || static_cast<std::size_t>(pane) >= panes_.size()) return;
  const auto at = static_cast<std::size_t>(pane);
  panes_[at]->setText(enabled ? texts_[at] : QString());
}

void StatusBarWidget::Show(bool visible) { setVisible(visible); }

bool StatusBarWidget::IsVisible() const { return !isHidden(); }
