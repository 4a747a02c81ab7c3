/*
 * Spreads the light settings over plain dialog fields, checks what is typed, and gathers the
 * fields into settings again. The constructor fills the members, DoDataExchange carries them to
 * the controls and, on OK, back again with checks, and Settings builds the result from them.
 * Settings reports no errors itself, so it should be called only after an exchange that passed.
 * Each check waits on Failed(), so the first fault is the one reported.
 */
#include "editor/light_dlg.h"

#include <algorithm>

#include "base/number_text.h"
#include "editor/resource_ids.h"

BEGIN_MESSAGE_MAP(CLightDlg, CDialog)
END_MESSAGE_MAP()

CLightDlg::CLightDlg(const LightSettings& settings, const Vec3d& camera, CWnd* pParent)
    : CDialog(IDD_LIGHT, pParent),
      m_where(settings.light ? 1 : 0),
      m_x(static_cast<float>(settings.light.value_or(camera)[0])),
      m_y(static_cast<float>(settings.light.value_or(camera)[1])),
      m_z(static_cast<float>(settings.light.value_or(camera)[2])),
      m_by(settings.isophotes.step ? 1 : 0),
      m_bands(settings.isophotes.bands),
      m_step(static_cast<float>(settings.isophotes.step.value_or(
          180.0 / std::clamp(settings.isophotes.bands, kMinIsophoteBands, kMaxIsophoteBands)))),
      m_style(settings.isophotes.lines ? 1 : 0),
      m_tubes(settings.highlights.tubes),
      m_spacing(static_cast<float>(settings.highlights.spacing)) {}

CLightDlg::~CLightDlg() = default;

LightSettings CLightDlg::Settings(LightSettings settings) const {
  settings.light.reset();
  // A direction of 0, 0, 0 has no unit vector; the exchange refuses it, as an empty light means
  // the camera.
  if (m_where == 1) settings.light = UnitDirection(m_x, m_y, m_z);
  // The step starts empty, which leaves the band count in charge; the count is kept even when a
  // step is set.
  settings.isophotes = {m_bands, m_style == 1, std::nullopt};
  // As typed: 7.3 is 7.3 degrees, and 3.6 leaves no sliver of a band that a
  // float's rounding would.
  if (m_by == 1) settings.isophotes.step = TypedDouble(m_step);
  settings.highlights = {m_tubes, m_spacing};
  return settings;
}

void CLightDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  const bool checking = pDX->m_bSaveAndValidate;
  DDX_Radio(pDX, IDC_LIGHT_AT_CAMERA, m_where);
  // A negative index means that no button of the group was chosen, and the first choice stands in.
  if (checking && !pDX->Failed() && m_where < 0) m_where = 0;
  DDX_Text(pDX, IDC_LIGHT_X, m_x);
  DDX_Text(pDX, IDC_LIGHT_Y, m_y);
  DDX_Text(pDX, IDC_LIGHT_Z, m_z);
  // The three numbers are read wherever the light is, but 0, 0, 0 is refused only when the
  // direction counts.
  if (checking && !pDX->Failed() && m_where == 1 && !UnitDirection(m_x, m_y, m_z)) {
    pDX->Fail(IDC_LIGHT_X, "The light's direction cannot be 0, 0, 0.\nPlease type a direction.");
  }
  DDX_Radio(pDX, IDC_ISOPHOTE_BY_COUNT, m_by);
  if (checking && !pDX->Failed() && m_by < 0) m_by = 0;
  // The field not chosen is not read: what stands in it neither counts nor
  // stops OK, and its setting stays as it was.
  if (!checking || m_by == 0) DDX_Text(pDX, IDC_ISOPHOTE_BANDS, m_bands);
  if (checking && !pDX->Failed() && m_by == 0 && (m_bands < kMinIsophoteBands || m_bands > kMaxIsophoteBands)) {
    pDX->Fail(IDC_ISOPHOTE_BANDS, "The isophote view shows 2 to 64 bands.\nPlease choose a number in that range.");
  }
  if (!checking || m_by == 1) DDX_Text(pDX, IDC_ISOPHOTE_STEP, m_step);
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  // The limits match those of the count: 180 / 64 is 2.8125 and 180 / 2 is 90.
  if (checking && !pDX->Failed() && m_by == 1 && !(m_step >= kMinIsophoteStep && m_step <= kMaxIsophoteStep)) {
    pDX->Fail(IDC_ISOPHOTE_STEP,
              "The isophotes' angle step is 2.8125 to 90 degrees.\nPlease choose an angle in that range.");
  }
  DDX_Radio(pDX, IDC_ISOPHOTE_AS_BANDS, m_style);
  if (checking && !pDX->Failed() && m_style < 0) m_style = 0;
  DDX_Text(pDX, IDC_HIGHLIGHT_TUBES, m_tubes);
  if (checking && !pDX->Failed() && (m_tubes < kMinHighlightTubes || m_tubes > kMaxHighlightTubes)) {
    pDX->Fail(IDC_HIGHLIGHT_TUBES, "The highlight view has 2 to 64 tubes.\nPlease choose a number in that range.");
  }
  DDX_Text(pDX, IDC_HIGHLIGHT_SPACING, m_spacing);
  // Negated for the same reason: a NaN is not above 0.
  if (checking && !pDX->Failed() && !(m_spacing > 0.0f)) {
    pDX->Fail(IDC_HIGHLIGHT_SPACING, "The tubes' spacing is a length above 0.\nPlease type one.");
  }
}
