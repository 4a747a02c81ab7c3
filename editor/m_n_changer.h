#pragma once
// The "Change Number of Points" dialog: the surface grid's vertex counts
// along X and along Z. OK keeps the dialog open, with the user's numbers and
// the focus in the field at fault, when a field holds no integer, when a
// count is above kMaxSurfaceCount, or when the surface would not fit in
// memory (model/surface_limits.h). Counts of 0 or below are let through.

#include "platform/dialog.h"

class C_M_N_Changer : public CDialog {
 public:
  // Both counts start at 0; the command sets them to the counts in force
  // before the dialog opens, so that OK at once keeps the resolution.
  explicit C_M_N_Changer(CWnd* pParent = nullptr);
  ~C_M_N_Changer() override;

  int m_x = 0;
  int m_z = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Refuses a count above the limit, after it has been read.
  static void CheckLimit(CDataExchange* pDX, int id, int count);
  DECLARE_MESSAGE_MAP()
};
