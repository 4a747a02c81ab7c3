#pragma once
// View > Draft: the pull direction, typed in the model's axes or taken from
// the view (toward the camera), and the minimum draft in degrees. OK keeps
// the dialog open, with the focus in the field at fault, for a direction of
// 0,0,0 or a minimum outside kMinDraft .. kMaxDraft.

#include "platform/dialog.h"
#include "shading/surface_light.h"

class CDraftDlg : public CDialog {
 public:
  // Starts from `settings`; `view` is the pull the view direction gives.
  CDraftDlg(const DraftSettings& settings, const Vec3d& view, CWnd* pParent = nullptr);
  ~CDraftDlg() override;

  // What OK leaves.
  DraftSettings Settings() const;

  int m_from;  // 0 typed, 1 the view direction
  float m_x, m_y, m_z;
  float m_minimum;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  Vec3d m_view;
};
