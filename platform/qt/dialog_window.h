#pragma once
// A modal dialog built from a dialog template: controls placed in dialog
// units of the template's font, buttons sending their ids as commands.

#include <QDialog>
#include <map>

#include "platform/backend.h"
#include "platform/resources.h"

class CDialog;
class QWidget;

class DialogWindow : public QDialog, public DialogPeer {
 public:
  DialogWindow(CDialog& owner, const DialogTemplate& t, QWidget* parent);

  std::string GetItemText(int id) const override;
  void SetItemText(int id, std::string_view text) override;
  void FocusItem(int id) override;
  bool IsItemChecked(int id) const override;
  void CheckItem(int id, bool checked) override;
  void End(int result) override;

  QWidget* Item(int id) const;

 protected:
  // Escape and the close box are the Cancel command.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SendCommand(int id);

  CDialog& owner_;
  std::map<int, QWidget*> items_;
};

// Pixels per dialog unit come from the font: a quarter of its average
// character width across, an eighth of its height down.
struct DialogUnits {
  int baseX;
  int baseY;
  int X(int units) const { return units * baseX / 4; }
  int Y(int units) const { return units * baseY / 8; }
};
DialogUnits DialogUnitsFor(const QFont& font);
QFont DialogFont(const DialogTemplate& t);
