#pragma once
// The native status bar: a stretching message pane, then sunken indicator
// panes sized to their text. An indicator pane that shows nothing gives its
// room to the message pane while the message needs it (a long menu prompt in
// a narrow window), nearest pane first, and takes it back once the message
// fits without it or the pane has something to show.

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

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Shows the text of `pane`, and lays the panes out again when it changed.
  void Display(std::size_t pane, const QString& text);
  void MakeRoomForMessage();

  std::vector<QLabel*> panes_;
  std::vector<QString> texts_;
};
