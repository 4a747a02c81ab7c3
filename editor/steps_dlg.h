#pragma once
// Edit > Steps: how far a key moves the selected points, and how far the
// same key with Alt does, each from kSmallestStep to kLargestStep model
// units. Each value is shown and read as the coordinate dialog reads a
// number (the float nearest to the text), with the same messages.

#include "platform/dialog.h"

inline constexpr float kSmallestStep = 1e-6f;
inline constexpr float kLargestStep = 1000.0f;

class CStepsDlg : public CDialog {
 public:
  // Starts from the steps `key` and `fine`.
  CStepsDlg(double key, double fine, CWnd* pParent = nullptr);
  ~CStepsDlg() override;

  // What OK leaves. A value the user left as it was shown keeps its double
  // as it came in, so that the start values stay exactly 0.05 and 0.005.
  double KeyStep() const;
  double FineStep() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  double m_keyIn, m_fineIn;
  float m_key, m_fine;
};
