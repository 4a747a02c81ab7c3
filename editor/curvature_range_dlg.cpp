/*
 * Carries the choice and the three numbers between the controls and the members, and judges the
 * numbers only after all of them are read.
 */
#include "editor/curvature_range_dlg.h"

#include "editor/resource_ids.h"

BEGIN_MESSAGE_MAP(CCurvatureRangeDlg, CDialog)
END_MESSAGE_MAP()

CCurvatureRangeDlg::CCurvatureRangeDlg(bool radius, CWnd* pParent)
    : CDialog(IDD_CURVATURE_RANGE, pParent), m_radius(radius) {}

CCurvatureRangeDlg::~CCurvatureRangeDlg() = default;

void CCurvatureRangeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_RANGE_AUTO, m_choice);
  if (pDX->m_bSaveAndValidate && !pDX->Failed() && m_choice < 0) {
    pDX->Fail(IDC_RANGE_AUTO, "Please choose how the colours span the curvature.");
  }
  DDX_Text(pDX, IDC_RANGE_A, m_a);
  DDX_Text(pDX, IDC_RANGE_B, m_b);
  DDX_Text(pDX, IDC_RANGE_BELOW, m_below);
  if (!pDX->m_bSaveAndValidate || pDX->Failed()) return;
  // The negated comparisons refuse a NaN too, which `m_a <= 0.0f` would let through. With A = 5 in
  // the radius view, B = 2 fails and B = 0 passes. The band is checked whatever the choice.
  if (m_choice == kTyped && !(m_a > 0.0f)) {
    pDX->Fail(IDC_RANGE_A, "The range is a number above 0.");
  } else if (m_choice == kTyped && m_radius && m_b != 0.0f && !(m_b > m_a)) {
    pDX->Fail(IDC_RANGE_B, "The pale radius is 0 (white only where flat) or above the strong radius.");
  } else if (!(m_below >= 0.0f)) {
    pDX->Fail(IDC_RANGE_BELOW, "The band's radius is 0 (no band) or above.");
  }
}
