#include "platform/dialog.h"

#include <charconv>
#include <cmath>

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
  if (dialogPeer_) dialogPeer_->End(result);
}

void CDialog::DoDataExchange(CDataExchange*) {}

namespace {

// The text of a number field without the blanks around it and without one
// leading '+', which from_chars does not take; empty when a sign follows it.
std::string_view NumberText(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
  }
  return text;
}

// Writes `value` into control `id` when the dialog opens; reads it back on OK,
// or shows the string `prompt` and fails the exchange at that control.
template <class T, class Parse, class Write>
void ExchangeNumber(CDataExchange* pDX, int id, T& value, UINT prompt, Parse parse, Write write) {
  if (pDX->Failed()) return;
  DialogPeer* peer = pDX->m_pDlgWnd->GetDialogPeer();
  if (peer == nullptr) return;
  if (!pDX->m_bSaveAndValidate) {
    peer->SetItemText(id, write(value));
  } else if (!parse(peer->GetItemText(id), value)) {
    pDX->Fail(id, AfxLoadString(prompt));
  }
}

}  // namespace

bool ParseDialogInt(std::string_view text, int& value) {
  text = NumberText(text);
  if (text.empty()) return false;
  int parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

bool ParseDialogFloat(std::string_view text, float& value) {
  text = NumberText(text);
  // from_chars also takes "inf", "nan" and their kin: only digits, a point,
  // a sign and an exponent may stand here.
  if (text.empty() || text.find_first_not_of("0123456789.-+eE") != std::string_view::npos) return false;
  float parsed = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

void DDX_Text(CDataExchange* pDX, int id, float& value) {
  ExchangeNumber(pDX, id, value, AFX_IDP_PARSE_REAL, ParseDialogFloat, [](float v) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, v);  // the fewest digits
    return std::string(text, result.ptr);
  });
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
  ExchangeNumber(pDX, id, value, AFX_IDP_PARSE_INT, ParseDialogInt,
                 [](int v) { return std::to_string(v); });
}
