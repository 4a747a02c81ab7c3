#pragma once
// The "Point Coordinates" dialog: the X, Y and Z of one control point, shown
// with the fewest digits that give the same floats back, and typed anew.

#include "platform/dialog.h"

class CPointDlg : public CDialog {
 public:
  // For control point `index`, starting from its coordinates.
  CPointDlg(int index, float x, float y, float z);
  ~CPointDlg() override;

  bool OnInitDialog() override;

  int m_index;
  float m_x;
  float m_y;
  float m_z;

 protected:
  // Text that is not a number keeps the dialog open, with a message and the
  // focus in that field.
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
