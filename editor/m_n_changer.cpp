/*
 * Moves the two counts between fields and members, checking each right after it is read and the
 * pair only once both have passed.
 */
#include "editor/m_n_changer.h"

#include "editor/resource_ids.h"
#include "model/surface_limits.h"

BEGIN_MESSAGE_MAP(C_M_N_Changer, CDialog)
END_MESSAGE_MAP()

C_M_N_Changer::C_M_N_Changer(CWnd* pParent) : CDialog(IDD_CHANGE_POINTS, pParent) {}

C_M_N_Changer::~C_M_N_Changer() = default;

void C_M_N_Changer::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EDIT_X, m_x);
  CheckLimit(pDX, IDC_EDIT_X, m_x);
  DDX_Text(pDX, IDC_EDIT_Z, m_z);
  CheckLimit(pDX, IDC_EDIT_Z, m_z);
  // The count that asks the most is the one to lower.
  if (pDX->m_bSaveAndValidate && !pDX->Failed() && !SurfaceFitsInMemory(m_x, m_z)) {
    // Equal counts put the focus in X, as Z is blamed only when strictly larger.
    pDX->Fail(m_z > m_x ? IDC_EDIT_Z : IDC_EDIT_X, NotEnoughMemoryText(m_x, m_z));
  }
}

void C_M_N_Changer::CheckLimit(CDataExchange* pDX, int id, int count) {
  // Skipped when filling the fields, and after an earlier failure.
  if (pDX->m_bSaveAndValidate && !pDX->Failed() && count > kMaxSurfaceCount) {
    pDX->Fail(id, TooManyPointsText());
  }
}
