/*
 * Edits two step lengths as floats while remembering the doubles they came from, so that a value
 * left alone comes back unrounded.
 */
#include "editor/steps_dlg.h"

#include "editor/resource_ids.h"

BEGIN_MESSAGE_MAP(CStepsDlg, CDialog)
END_MESSAGE_MAP()

CStepsDlg::CStepsDlg(double key, double fine, CWnd* pParent)
    : CDialog(IDD_STEPS, pParent),
      m_keyIn(key),
      m_fineIn(fine),
      m_key(static_cast<float>(key)),
      m_fine(static_cast<float>(fine)) {}

CStepsDlg::~CStepsDlg() = default;

// As a float, 0.05 would come back as about 0.0500000007, so a field still equal to the rounded
// start value yields the double.
double CStepsDlg::KeyStep() const { return m_key == static_cast<float>(m_keyIn) ? m_keyIn : m_key; }

double CStepsDlg::FineStep() const { return m_fine == static_cast<float>(m_fineIn) ? m_fineIn : m_fine; }

void CStepsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_STEPS_KEY, m_key, kSmallestStep, kLargestStep);
  DDX_Text(pDX, IDC_STEPS_FINE, m_fine, kSmallestStep, kLargestStep);
}
