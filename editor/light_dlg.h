#pragma once
// View > Light and Bands: where the light is (at the camera, or toward a
// direction typed in the model's axes), the isophotes' bands and style, and
// the highlight tubes' count and spacing. The isophotes are given by their
// count or by their angle step; only the chosen one's field is read. OK keeps
// the dialog open, with the focus in the field at fault, for a direction of
// 0,0,0, a count outside 2 to 64, a step outside 2.8125 to 90 degrees or a
// spacing that is not above 0.

#include "platform/dialog.h"
#include "shading/surface_light.h"

class CLightDlg : public CDialog {
 public:
  // Starts from `settings`; a light at the camera shows `camera` as its
  // direction, the one it would have if given.
  CLightDlg(const LightSettings& settings, const Vec3d& camera, CWnd* pParent = nullptr);
  ~CLightDlg() override;

  // `settings` with what OK leaves.
  LightSettings Settings(LightSettings settings) const;

  int m_where;  // 0 at the camera, 1 toward m_x, m_y, m_z
  float m_x, m_y, m_z;
  int m_by;  // 0 the isophotes by m_bands, 1 by m_step
  int m_bands;
  float m_step;  // degrees; opens as 180 / m_bands while the count rules
  int m_style;  // 0 bands, 1 lines
  int m_tubes;
  float m_spacing;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
