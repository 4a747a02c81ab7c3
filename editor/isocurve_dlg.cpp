/*
 * Moves the isocurve count between the member and its field, and refuses OK for a count outside
 * the range.
 */
#include "editor/isocurve_dlg.h"

#include <string>

#include "editor/resource_ids.h"
#include "model/net_on_surface.h"

BEGIN_MESSAGE_MAP(CIsocurveDlg, CDialog)
END_MESSAGE_MAP()

CIsocurveDlg::CIsocurveDlg(int count, CWnd* pParent) : CDialog(IDD_ISOCURVE_COUNT, pParent), m_count(count) {}

CIsocurveDlg::~CIsocurveDlg() = default;

void CIsocurveDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ISOCURVE_COUNT, m_count);
  // The range is tested only on the way out and only after a successful read, so a failed read
  // keeps its own message.
  if (pDX->m_bSaveAndValidate && !pDX->Failed() && (m_count < kMinIsocurves || m_count > kMaxIsocurves)) {
    pDX->Fail(IDC_ISOCURVE_COUNT, "The isocurves cut the patch into " + std::to_string(kMinIsocurves) + " to " +
                                      std::to_string(kMaxIsocurves) +
                                      " spans each way.\nPlease choose a number in that range.");
  }
}
