#pragma once
// Edit > Patch Properties: the patch's area, the box of its surface and its
// fairness (surface/patch_properties.h) in a read-only text, and OK. The
// dialog is modal and the numbers are computed as it opens, so they are
// those of the net as it stands; the net cannot change while it is open.

#include <string>

#include "platform/dialog.h"

class Mesh;

// The dialog's text for `net`: the three numbers with what they mean, or
// why they cannot be computed (WhyNetCannotBeComputed, model/net_range.h).
std::string PatchPropertiesText(const Mesh& net);

class CPropertiesDlg : public CDialog {
 public:
  explicit CPropertiesDlg(std::string text, CWnd* pParent = nullptr);
  ~CPropertiesDlg() override;

  bool OnInitDialog() override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  std::string text_;
};
