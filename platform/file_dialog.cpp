/*
 * Gathers the dialog's settings into a request, lets the back end run it, and keeps the result for
 * the getters. The stored path and filter change only when a file was chosen.
 */
#include "platform/file_dialog.h"

#include <filesystem>

#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/resources.h"
#include "platform/win_app.h"

// Null strings become empty ones, as std::string cannot be built from a null pointer.
CFileDialog::CFileDialog(bool openFileDialog, const char* defaultExtension, const char* fileName,
                         UINT flags, const char* filter, CWnd* parent)
    : CDialog(0, parent),
      open_(openFileDialog),
      defaultExtension_(defaultExtension ? defaultExtension : ""),
      fileName_(fileName ? fileName : ""),
      flags_(flags),
      filter_(filter ? filter : "") {}

int CFileDialog::DoModal() {
  FileDialogRequest request;
  request.open = open_;
  request.title = !title_.empty() ? title_ : AfxLoadString(open_ ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE);
  request.defaultExtension = defaultExtension_;
  request.fileName = fileName_;
  // A name that brings its own folder, such as "models/a.off", leaves the request's folder unset.
  if (std::filesystem::path(fileName_).parent_path().empty()) {
    if (const CWinApp* app = AfxGetApp()) request.folder = app->GetLastFolder();
  }
  request.flags = flags_;
  request.filterIndex = filterIndex_;
  // "Description|patterns|Description|patterns|"
  std::size_t at = 0;
  // With "Mesh|*.off|All|*.*|" the first round finds bars at 4 and 10, adds "Mesh" with "*.off"
  // and goes on at 11; the second ends at 19, the string's length. A description with no bar after
  // it is dropped.
  while (at < filter_.size()) {
    const std::size_t bar = filter_.find('|', at);
    if (bar == std::string::npos || bar == at) break;  // "||" ends the list
    const std::size_t next = filter_.find('|', bar + 1);
    // The last pattern may lack its closing bar: it then runs to the end of the string.
    const std::size_t end = next == std::string::npos ? filter_.size() : next;
    request.filters.emplace_back(filter_.substr(at, bar - at), filter_.substr(bar + 1, end - bar - 1));
    at = end + 1;
  }
  auto chosen = AfxGetBackend().RunFileDialog(GetParentWnd(), request);
  if (!chosen) return IDCANCEL;
  path_ = *chosen;
  filterIndex_ = request.filterIndex;
  return IDOK;
}
