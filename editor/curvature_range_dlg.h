#pragma once
// View > Curvature Range: how the curvature view shown spans its colours.
// Auto fits them to the shape (the default); a typed range holds them at
// the user's numbers; "Hold the current range" keeps the range in use while
// the patch is shaped, until Auto is chosen again. The radius view's band
// (radii below a bound, in a colour of their own) is set here too. OK keeps
// the dialog open, with the focus in the field at fault, for a typed range
// that is not above 0 (or, in the radius view, a pale radius that is not 0
// and not above the strong one) and for a band below 0.

#include "platform/dialog.h"

class CCurvatureRangeDlg : public CDialog {
 public:
  // `radius`: the dialog is for the radius view (two radii, and the band).
  CCurvatureRangeDlg(bool radius, CWnd* pParent = nullptr);
  ~CCurvatureRangeDlg() override;

  enum Choice { kAuto = 0, kTyped = 1, kHold = 2 };
  int m_choice = kAuto;
  // Typed: the diverging views' A (the range -A to A), or the radius view's
  // strong radius A and pale radius B (0: white only where flat).
  float m_a = 1.0f;
  float m_b = 0.0f;
  float m_below = 0.0f;  // the radius view's band; 0: none

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  bool m_radius;
};
