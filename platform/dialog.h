#pragma once
// Modal dialogs built from a dialog template, with data exchange between
// their controls and member variables.

#include <string>

#include "platform/wnd.h"

class CDialog;
class DialogPeer;

// One exchange between a dialog's controls and its members: into the
// controls when the dialog opens, out of them when the user chooses OK.
class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, bool saveAndValidate)
      : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

  CDialog* m_pDlgWnd;
  bool m_bSaveAndValidate;

  // Stops the exchange at control `id`: the focus goes back to it with its
  // text selected, and no later control is exchanged.
  void Fail(int id);
  // The same, after telling the user why in a message box over the dialog.
  void Fail(int id, std::string_view why);
  bool Failed() const { return failed_; }

 private:
  bool failed_ = false;
};

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Runs the dialog until it ends; returns IDOK, IDCANCEL or EndDialog's code.
  virtual int DoModal();
  UINT GetTemplateId() const { return templateId_; }
  CWnd* GetParentWnd() const { return parent_; }

  // Called by the window system once the controls exist: fills them.
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Exchanges every control with its member; false when a control's text
  // could not be read (the user has been told).
  bool UpdateData(bool saveAndValidate = true);
  void EndDialog(int result);

  DialogPeer* GetDialogPeer() const { return dialogPeer_; }
  void SetDialogPeer(DialogPeer* peer) { dialogPeer_ = peer; }

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  DECLARE_MESSAGE_MAP()

 private:
  UINT templateId_;
  CWnd* parent_;
  DialogPeer* dialogPeer_ = nullptr;
};

// An integer control: written as decimal, read back as an optionally signed
// decimal integer between blanks (ReadInteger, base/number_text.h).
// Anything else shows "Please enter an integer." and fails the exchange.
void DDX_Text(CDataExchange* pDX, int id, int& value);

// A number control: written with the fewest digits that read back as the
// same float, read back as the float nearest to a decimal number between
// blanks (FloatText and ReadFloat, base/number_text.h). Anything else (an
// infinity, NaN, a number beyond a float's range) shows "Please enter a
// number." and fails the exchange.
void DDX_Text(CDataExchange* pDX, int id, float& value);
// The same, for numbers from `lowest` to `highest`: a number outside them, or
// beyond a float's range, shows "The number is out of range: please enter
// one from <lowest> to <highest>." and fails the exchange.
void DDX_Text(CDataExchange* pDX, int id, float& value, float lowest, float highest);

