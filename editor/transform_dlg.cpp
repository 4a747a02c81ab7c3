/*
 * Collects a move, a scale and a turn for the selected points and lets the caller's check veto
 * them. The fields live in public members, which DoDataExchange fills and Transform packs into a
 * PointTransform. On OK the check runs last, because it judges the transform built from the
 * members just read.
 */
#include "editor/transform_dlg.h"

#include <utility>

#include "editor/resource_ids.h"
#include "model/surface_limits.h"
#include "platform/backend.h"

BEGIN_MESSAGE_MAP(CTransformDlg, CDialog)
END_MESSAGE_MAP()

CTransformDlg::CTransformDlg(int count, const Vec3& centroid, Check check, CWnd* pParent)
    : CDialog(IDD_TRANSFORM, pParent),
      m_px(static_cast<float>(centroid[0])),
      m_py(static_cast<float>(centroid[1])),
      m_pz(static_cast<float>(centroid[2])),
      m_count(count),
      m_check(std::move(check)) {}

CTransformDlg::~CTransformDlg() = default;

PointTransform CTransformDlg::Transform() const {
  PointTransform t;
  t.move = {m_dx, m_dy, m_dz};
  t.scale = {m_sx, m_sy, m_sz};
  t.aboutTypedPoint = m_about == 1;
  t.pivot = {m_px, m_py, m_pz};
  t.degrees = m_angle;
  constexpr RotationAxis axes[] = {RotationAxis::kX, RotationAxis::kY, RotationAxis::kZ, RotationAxis::kNormal};
  // An axis index outside the table falls back to X, so the lookup stays in bounds whatever
  // `m_axis` holds.
  t.axis = axes[m_axis >= 0 && m_axis < 4 ? m_axis : 0];
  return t;
}

bool CTransformDlg::OnInitDialog() {
  // The count is written only if the dialog has a peer to show it; the base call runs either way.
  if (DialogPeer* peer = GetDialogPeer()) {
    peer->SetItemText(IDC_TRANSFORM_NAME,
                      m_count == 1 ? std::string("1 point selected") : std::to_string(m_count) + " points selected");
  }
  return CDialog::OnInitDialog();
}

void CTransformDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  const bool checking = pDX->m_bSaveAndValidate;
  // The pairs carry pointers to the members, so the copies made by the loop still read and write
  // the dialog's own fields.
  for (auto [id, value] : {std::pair{IDC_TRANSFORM_DX, &m_dx}, std::pair{IDC_TRANSFORM_DY, &m_dy},
                           std::pair{IDC_TRANSFORM_DZ, &m_dz}, std::pair{IDC_TRANSFORM_SX, &m_sx},
                           std::pair{IDC_TRANSFORM_SY, &m_sy}, std::pair{IDC_TRANSFORM_SZ, &m_sz}}) {
    DDX_Text(pDX, static_cast<int>(id), *value, -kLargestCoordinate, kLargestCoordinate);
  }
  DDX_Radio(pDX, IDC_TRANSFORM_CENTROID, m_about);
  // A radio group with no button chosen yields -1, which becomes the first choice. This is done
  // only when reading the controls, and not after a field has already failed.
  if (checking && !pDX->Failed() && m_about < 0) m_about = 0;
  DDX_Text(pDX, IDC_TRANSFORM_PX, m_px, -kLargestCoordinate, kLargestCoordinate);
  DDX_Text(pDX, IDC_TRANSFORM_PY, m_py, -kLargestCoordinate, kLargestCoordinate);
  DDX_Text(pDX, IDC_TRANSFORM_PZ, m_pz, -kLargestCoordinate, kLargestCoordinate);
  DDX_Text(pDX, IDC_TRANSFORM_ANGLE, m_angle, -kLargestCoordinate, kLargestCoordinate);
  DDX_Radio(pDX, IDC_TRANSFORM_AXIS_X, m_axis);
  if (checking && !pDX->Failed() && m_axis < 0) m_axis = 0;
  // Asked only once every field has been read without failure, so the check never sees half-read
  // numbers. A non-empty answer fails the exchange, which keeps the dialog open.
  if (checking && !pDX->Failed() && m_check) {
    if (const std::string why = m_check(Transform()); !why.empty()) pDX->Fail(IDC_TRANSFORM_DX, why);
  }
}
