/*
 * Takes draft settings apart into float fields for editing and puts them together again. Settings
 * reads the members alone, so it follows the controls only after DoDataExchange has saved them.
 */
#include "editor/draft_dlg.h"

#include "editor/resource_ids.h"

BEGIN_MESSAGE_MAP(CDraftDlg, CDialog)
END_MESSAGE_MAP()

CDraftDlg::CDraftDlg(const DraftSettings& settings, const Vec3d& view, CWnd* pParent)
    : CDialog(IDD_DRAFT, pParent),
      m_from(0),
      m_x(static_cast<float>(settings.pull[0])),
      m_y(static_cast<float>(settings.pull[1])),
      m_z(static_cast<float>(settings.pull[2])),
      m_minimum(static_cast<float>(settings.minimum)),
      m_view(view) {}

CDraftDlg::~CDraftDlg() = default;

DraftSettings CDraftDlg::Settings() const {
  DraftSettings d;
  // Where UnitDirection gives nothing, as for 0, 0, 0, the pull stays at the default of
  // DraftSettings, not at the one the dialog opened with.
  d.pull = m_from == 1 ? m_view : UnitDirection(m_x, m_y, m_z).value_or(d.pull);
  d.minimum = m_minimum;
  return d;
}

void CDraftDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  const bool checking = pDX->m_bSaveAndValidate;
  DDX_Radio(pDX, IDC_PULL_GIVEN, m_from);
  // No button chosen counts as typed, so the zero check below still applies.
  if (checking && !pDX->Failed() && m_from < 0) m_from = 0;
  DDX_Text(pDX, IDC_PULL_X, m_x);
  DDX_Text(pDX, IDC_PULL_Y, m_y);
  DDX_Text(pDX, IDC_PULL_Z, m_z);
  if (checking && !pDX->Failed() && m_from == 0 && !UnitDirection(m_x, m_y, m_z)) {
    pDX->Fail(IDC_PULL_X, "The pull direction cannot be 0, 0, 0.\nPlease type a direction.");
  }
  DDX_Text(pDX, IDC_DRAFT_MINIMUM, m_minimum, static_cast<float>(kMinDraft), static_cast<float>(kMaxDraft));
}
