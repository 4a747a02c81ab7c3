#pragma once
// Edit > Transform Points: a move by (dx, dy, dz), a scale by (sx, sy, sz)
// about the set's centroid or a typed point (the same number thrice scales
// uniformly), and a turn by an angle in degrees about X, Y, Z or the surface
// normal at the set's centre, through its centroid; the parts left at 0, 1
// and 0 do nothing (model/point_transform.h says how they combine). Each
// number is shown and read as the coordinate dialog reads one (the float
// nearest to the text, from -kLargestCoordinate to kLargestCoordinate), with
// the same messages. OK keeps the dialog open, with a message and the focus
// in the move's first field, when the check given refuses the transform.

#include <functional>
#include <string>

#include "model/point_transform.h"
#include "platform/dialog.h"

class CTransformDlg : public CDialog {
 public:
  // The text why `t` cannot be done, or empty.
  using Check = std::function<std::string(const PointTransform& t)>;

  // For `count` selected points whose centroid is `centroid`: the typed
  // point starts there. `check` (may be empty) is asked on OK.
  CTransformDlg(int count, const Vec3& centroid, Check check, CWnd* pParent = nullptr);
  ~CTransformDlg() override;

  // What OK leaves.
  PointTransform Transform() const;

  float m_dx = 0, m_dy = 0, m_dz = 0;
  float m_sx = 1, m_sy = 1, m_sz = 1;
  int m_about = 0;  // 0 the centroid, 1 the typed point
  float m_px, m_py, m_pz;
  float m_angle = 0;
  int m_axis = 0;  // X, Y, Z, the normal

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  int m_count;
  Check m_check;
};
