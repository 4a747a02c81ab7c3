#pragma once
// View > Isocurve Count: how many spans the isocurves cut the patch into
// each way. OK keeps the dialog open, with the user's text and the focus in
// the field, when the count is no integer or lies outside kMinIsocurves ..
// kMaxIsocurves.

#include "platform/dialog.h"

class CIsocurveDlg : public CDialog {
 public:
  explicit CIsocurveDlg(int count, CWnd* pParent = nullptr);
  ~CIsocurveDlg() override;

  int m_count;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
