/*
 * Runs modal dialogs and moves values between their controls and members. OnInitDialog fills the
 * controls through UpdateData(false) and OnOK reads them back through UpdateData(true); both pass
 * a CDataExchange to DoDataExchange, whose overrides call DDX_Text for their controls. Controls
 * are reached through the DialogPeer, so DDX_Text does nothing without one, and once an exchange
 * has failed its later calls do nothing either.
 */
#include "platform/dialog.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/number_text.h"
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
  // Comes after the box has closed, so the focus ends on the control to be corrected.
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
  // A failed exchange leaves the dialog open. Members exchanged before the failing control already
  // hold their new values.
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.Failed();
}

// Does nothing while no peer is set, as there is then no modal loop to end.
void CDialog::EndDialog(int result) {
  if (dialogPeer_) dialogPeer_->End(result);
}

void CDialog::DoDataExchange(CDataExchange*) {}

namespace {

// Writes `value` into control `id` when the dialog opens; reads it back on OK,
// or shows the string `prompt` and fails the exchange at that control.
template <class T, class Parse, class Write>
void ExchangeNumber(CDataExchange* pDX, int id, T& value, UINT prompt, Parse parse, Write write) {
  // Keeps the first failure the only one reported, with the focus left on its control.
  if (pDX->Failed()) return;
  DialogPeer* peer = pDX->m_pDlgWnd->GetDialogPeer();
  if (peer == nullptr) return;
  if (!pDX->m_bSaveAndValidate) {
    peer->SetItemText(id, write(value));
  } else if (!parse(peer->GetItemText(id), value)) {
    pDX->Fail(id, AfxLoadString(prompt));
  }
}

// A range's end as people write it: whole numbers in full ("-1000000"),
// others as the fewest digits.
std::string BoundText(float bound) {
  // The limit keeps the cast within long long and sends infinities to FloatText, as does a
  // fraction such as 0.5, whose floor is 0.
  if (std::fabs(bound) < 1e15f && std::floor(bound) == bound) {
    return std::to_string(static_cast<long long>(bound));
  }
  return FloatText(bound);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, float& value) {
  ExchangeNumber(pDX, id, value, AFX_IDP_PARSE_REAL,
                 [](std::string_view text, float& v) { return ReadFloat(text, v) == NumberText::kOk; },
                 FloatText);
}

void DDX_Text(CDataExchange* pDX, int id, float& value, float lowest, float highest) {
  if (pDX->Failed()) return;
  DialogPeer* peer = pDX->m_pDlgWnd->GetDialogPeer();
  if (peer == nullptr) return;
  if (!pDX->m_bSaveAndValidate) {
    peer->SetItemText(id, FloatText(value));
    return;
  }
  // Read into a local first, so that a refused number leaves the member as it was.
  float read = 0.0f;
  const NumberText result = ReadFloat(peer->GetItemText(id), read);
  if (result == NumberText::kNotANumber) {
    pDX->Fail(id, AfxLoadString(AFX_IDP_PARSE_REAL));
  } else if (result == NumberText::kOutOfRange || !(read >= lowest && read <= highest)) {
    std::string text = AfxLoadString(AFX_IDP_PARSE_REAL_RANGE);
    // With ends 0 and 100, "%1 to %2" becomes "0 to 100". A mark missing from the string is passed
    // over.
    for (const auto& [mark, bound] : {std::pair{"%1", lowest}, std::pair{"%2", highest}}) {
      if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, 2, BoundText(bound));
    }
    pDX->Fail(id, text);
  } else {
    value = read;
  }
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
  ExchangeNumber(pDX, id, value, AFX_IDP_PARSE_INT,
                 [](std::string_view text, int& v) { return ReadInteger(text, v) == NumberText::kOk; },
                 [](int v) { return std::to_string(v); });
}
