#pragma once
// Help > Keys and Mouse: every key, gesture and menu accelerator of the
// window with what it does (app/controls.h), in a read-only text, and OK.

#include "platform/dialog.h"

class CKeysDlg : public CDialog {
 public:
  CKeysDlg();
  ~CKeysDlg() override;

  bool OnInitDialog() override;

 protected:
  DECLARE_MESSAGE_MAP()
};
