#include "editor/m_n_changer.h"

#include "editor/resource_ids.h"

BEGIN_MESSAGE_MAP(C_M_N_Changer, CDialog)
END_MESSAGE_MAP()

C_M_N_Changer::C_M_N_Changer(CWnd* pParent) : CDialog(IDD_CHANGE_POINTS, pParent) {}

C_M_N_Changer::~C_M_N_Changer() = default;

void C_M_N_Changer::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EDIT_X, m_x);
  DDX_Text(pDX, IDC_EDIT_Z, m_z);
}
