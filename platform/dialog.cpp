#include "platform/dialog.h"

#include <charconv>

#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/resources.h"
#include "platform/win_app.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

void CDataExchange::Fail(int id) {
  failed_ = true;
  if (DialogPeer* peer = m_pDlgWnd->GetDialogPeer()) peer->FocusItem(id);
}

void CDataExchange::Fail(int id, std::string_view why) {
  AfxGetBackend().MessageBox(m_pDlgWnd, why, AfxGetApp() ? AfxGetApp()->m_pszAppName : std::string(),
                             MB_OK | MB_ICONEXCLAMATION);
  Fail(id);
}

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() { return AfxGetBackend().RunModalDialog(*this); }

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.Failed();
}

void CDialog::EndDialog(int result) {
  if (peer_) peer_->End(result);
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool ParseDialogInt(std::string_view text, int& value) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  int parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
  if (pDX->Failed()) return;
  DialogPeer* peer = pDX->m_pDlgWnd->GetDialogPeer();
  if (peer == nullptr) return;
  if (!pDX->m_bSaveAndValidate) {
    peer->SetItemText(id, std::to_string(value));
    return;
  }
  if (!ParseDialogInt(peer->GetItemText(id), value)) pDX->Fail(id, AfxLoadString(AFX_IDP_PARSE_INT));
}
