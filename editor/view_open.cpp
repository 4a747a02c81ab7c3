// File > Open: a control net read from an OFF file replaces the current one,
// through the document, so that the file becomes the document.

#include "editor/veskel_view.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/file_dialog.h"
#include "platform/win_app.h"

void CVeskelView::OnFileOpen() {
  // The dialog comes first and nothing is discarded: a cancelled Open leaves
  // the editor exactly as it was.
  CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "OFF files (*.off)|*.off|All files (*)|*||");
  if (dialog.DoModal() != IDOK) return;
  if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(dialog.GetPathName().c_str());
}
