// Edit > Patch Properties.

#include "editor/properties_dlg.h"
#include "editor/veskel_view.h"
#include "geometry/mesh.h"
#include "geometry/patch_grid.h"

// The numbers are computed here, when the command runs, never on a key's or
// a drag's path: a typical patch takes well under a millisecond.
void CVeskelView::OnPatchProperties() {
  const EditorState& s = GetEditorState();
  if (s.controlMesh == nullptr || s.controlMesh->GetVertices().GetCount() < kNetPoints) return;
  CPropertiesDlg dialog(PatchPropertiesText(*s.controlMesh));
  dialog.DoModal();
}
