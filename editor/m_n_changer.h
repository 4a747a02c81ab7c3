#pragma once
// The "Change Number of Points" dialog: the surface grid's vertex counts
// along X and along Z.

#include "platform/dialog.h"

class C_M_N_Changer : public CDialog {
 public:
  // Both counts start at 0: the dialog never shows the counts in force.
  explicit C_M_N_Changer(CWnd* pParent = nullptr);
  ~C_M_N_Changer() override;

  int m_x = 0;
  int m_z = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
