/*
 * Lets one control point's coordinates be typed, each limited to kLargestCoordinate on either side
 * of zero. The numbers travel through the data exchange both ways; the point's index is only
 * shown.
 */
#include "editor/point_dlg.h"

#include <string>

#include "editor/resource_ids.h"
#include "model/surface_limits.h"
#include "platform/backend.h"

BEGIN_MESSAGE_MAP(CPointDlg, CDialog)
END_MESSAGE_MAP()

CPointDlg::CPointDlg(int index, float x, float y, float z)
    : CDialog(IDD_POINT_COORDINATES), m_index(index), m_x(x), m_y(y), m_z(z) {}

CPointDlg::~CPointDlg() = default;

bool CPointDlg::OnInitDialog() {
  // The label is no exchanged field, so it is set here.
  if (DialogPeer* peer = GetDialogPeer()) {
    peer->SetItemText(IDC_POINT_NAME, "Point " + std::to_string(m_index));
  }
  return CDialog::OnInitDialog();
}

void CPointDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_POINT_X, m_x, -kLargestCoordinate, kLargestCoordinate);
  DDX_Text(pDX, IDC_POINT_Y, m_y, -kLargestCoordinate, kLargestCoordinate);
  DDX_Text(pDX, IDC_POINT_Z, m_z, -kLargestCoordinate, kLargestCoordinate);
}
