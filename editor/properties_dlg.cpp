/*
 * Words a control net's area, bounds and fairness as text and shows that text in a dialog.
 * PatchPropertiesText does the computing; CPropertiesDlg only keeps the finished string, so it
 * needs no mesh while open.
 */
#include "editor/properties_dlg.h"

#include <utility>

#include "base/number_text.h"
#include "editor/resource_ids.h"
#include "model/net_properties.h"
#include "model/net_range.h"
#include "platform/backend.h"

std::string PatchPropertiesText(const Mesh& net) {
  // Asked before computing: a reason that is not empty becomes the whole text.
  if (const std::string why = WhyNetCannotBeComputed(net); !why.empty()) return why;
  const PatchProperties p = ComputeNetProperties(net);
  std::string text = "Area: " + DoubleText(p.area) + " square units\n\nBounds of the surface (not of its net):\n";
  const char* axes[] = {"x", "y", "z"};
  for (std::size_t k = 0; k < 3; ++k) {
    text += std::string("    ") + axes[k] + " from " + DoubleText(p.bounds.min[k]) + " to " +
            DoubleText(p.bounds.max[k]) + "\n";
  }
  text += "\nFairness, the integral of k1\u00b2 + k2\u00b2 over the area: ";
  // Area and bounds are reported either way; only the ending changes when the integral is
  // infinite.
  if (p.fairnessFinite) return text + DoubleText(p.fairness);
  return text + "infinite.\nThe patch has no tangent plane at a point or along an edge (points that "
                "coincide), and its curvature grows without bound there.";
}

BEGIN_MESSAGE_MAP(CPropertiesDlg, CDialog)
END_MESSAGE_MAP()

CPropertiesDlg::CPropertiesDlg(std::string text, CWnd* pParent)
    : CDialog(IDD_PATCH_PROPERTIES, pParent), text_(std::move(text)) {}

CPropertiesDlg::~CPropertiesDlg() = default;

bool CPropertiesDlg::OnInitDialog() {
  // The text is set directly, not through data exchange; without a peer it is skipped and the base
  // class still initialises.
  if (DialogPeer* peer = GetDialogPeer()) peer->SetItemText(static_cast<int>(IDC_PROPERTIES_TEXT), text_);
  return CDialog::OnInitDialog();
}
