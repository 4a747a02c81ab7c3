#pragma once
// View > Zebra Stripes: how many light stripes the zebra view shows and
// which way they run. OK keeps the dialog open, with the user's text and the
// focus in the field, when the count is no integer or lies outside
// kMinZebraStripes .. kMaxZebraStripes (model/surface_view.h), or when no
// direction is chosen.

#include "platform/dialog.h"
#include "raster/colors.h"

class CZebraDlg : public CDialog {
 public:
  // Starts from `settings`.
  explicit CZebraDlg(const ZebraSettings& settings, CWnd* pParent = nullptr);
  ~CZebraDlg() override;

  // What OK leaves: the count and the direction.
  ZebraSettings Settings() const { return {m_stripes, m_direction == 1}; }

  int m_stripes;
  int m_direction;  // 0 horizontal, 1 vertical

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
