/*
 * Carries the stripe count and the direction between two members and the controls, both ways
 * through one exchange routine; the checks run only when the controls are read back.
 */
#include "editor/zebra_dlg.h"

#include <string>

#include "editor/resource_ids.h"
#include "model/surface_view.h"

BEGIN_MESSAGE_MAP(CZebraDlg, CDialog)
END_MESSAGE_MAP()

CZebraDlg::CZebraDlg(const ZebraSettings& settings, CWnd* pParent)
    : CDialog(IDD_ZEBRA_STRIPES, pParent), m_stripes(settings.stripes), m_direction(settings.vertical ? 1 : 0) {}

CZebraDlg::~CZebraDlg() = default;

void CZebraDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ZEBRA_STRIPES, m_stripes);
  // A field that already failed the exchange is not judged again, so one OK reports one problem.
  if (pDX->m_bSaveAndValidate && !pDX->Failed() &&
      (m_stripes < kMinZebraStripes || m_stripes > kMaxZebraStripes)) {
    pDX->Fail(IDC_ZEBRA_STRIPES, "The zebra view shows " + std::to_string(kMinZebraStripes) + " to " +
                                     std::to_string(kMaxZebraStripes) +
                                     " stripes.\nPlease choose a number in that range.");
  }
  // Index 0 is horizontal and 1 vertical, as the constructor maps them; negative means none
  // chosen.
  DDX_Radio(pDX, IDC_ZEBRA_HORIZONTAL, m_direction);
  if (pDX->m_bSaveAndValidate && !pDX->Failed() && m_direction < 0) {
    pDX->Fail(IDC_ZEBRA_HORIZONTAL, "Please choose the direction of the stripes.");
  }
}
