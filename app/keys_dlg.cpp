/*
 * Puts ControlsText() into the dialog's text control first, then lets the base class finish
 * setting the dialog up.
 */
#include "app/keys_dlg.h"

#include "app/controls.h"
#include "app/resource.h"
#include "platform/backend.h"

BEGIN_MESSAGE_MAP(CKeysDlg, CDialog)
END_MESSAGE_MAP()

CKeysDlg::CKeysDlg() : CDialog(IDD_KEYS) {}

CKeysDlg::~CKeysDlg() = default;

bool CKeysDlg::OnInitDialog() {
  if (DialogPeer* peer = GetDialogPeer()) peer->SetItemText(static_cast<int>(IDC_KEYS_TEXT), ControlsText());
  return CDialog::OnInitDialog();
}
