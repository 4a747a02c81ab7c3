#pragma once
// The native status bar: a stretching message pane, then sunken indicator
// panes sized to their text.

#include <QStatusBar>
#include <QString>
#include <vector>

#include "platform/backend.h"

class QLabel;

class StatusBarWidget : public QStatusBar, public StatusBarPeer {
 public:
  explicit StatusBarWidget(QWidget* parent);

  bool SetPanes(const std::vector<std::string>& texts) override;
  void SetPaneText(int pane, std::string_view text) override;
  void EnablePane(int pane, bool enabled) override;
  void Show(bool visible) override;
  bool IsVisible() const override;

 private:
  std::vector<QLabel*> panes_;
  std::vector<QString> texts_;
};
