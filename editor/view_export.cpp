// File > Export Surface: the surface as it is evaluated now, in a file other
// tools read. The document and its modified flag are not touched.

#include <filesystem>
#include <optional>
#include <string>

#include "model/editor_state.h"
#include "model/export_surface.h"
#include "editor/veskel_view.h"
#include "geometry/mesh.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "editor/veskel_doc.h"
#include "platform/file_dialog.h"
#include "platform/wait_cursor.h"
#include "platform/win_app.h"

namespace {

// From about this many vertices an export can take longer than a second.
constexpr int kBusyFromVertices = 1 << 19;

constexpr ExportFormat kFormats[] = {ExportFormat::kObj, ExportFormat::kStl, ExportFormat::kPly,
                                     ExportFormat::kOff};

// "Wavefront OBJ (*.obj)|*.obj|...||", in the order of kFormats.
std::string Filters() {
  // Built by appending: GCC 12 at -O3 warns falsely about chained + here.
  std::string filters;
  for (ExportFormat f : kFormats) {
    std::string pattern = "*";
    pattern += ExportFormatSuffix(f);
    filters += ExportFormatName(f);
    filters += " (";
    filters += pattern;
    filters += ")|";
    filters += pattern;
    filters += "|";
  }
  filters += "|";
  return filters;
}

}  // namespace

void CVeskelView::OnFileExport() {
  const EditorState& s = GetEditorState();
  if (s.surfaceMesh == nullptr || s.controlMesh == nullptr || s.surfaceMesh->GetFaces().GetCount() == 0) {
    AfxMessageBox(std::string(ExportResultMessage(ExportResult::kEmptySurface)),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Named after the document's file, in the folder of the file last used.
  std::string name = "surface";
  if (const CDocument* doc = GetDocument(); doc != nullptr && !doc->GetPathName().empty()) {
    name = std::filesystem::path(doc->GetPathName()).stem().string();
  }
  CFileDialog dialog(false, ExportFormatSuffix(kFormats[0]).data(), name.c_str(),
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, Filters().c_str());
  dialog.SetTitle("Export Surface");
  if (dialog.DoModal() != IDOK) return;

  // The file's suffix names the format; a name without a known one takes
  // the filter chosen.
  const std::string& path = dialog.GetPathName();
  const int filter = dialog.GetFilterIndex();
  ExportFormat format = kFormats[filter >= 0 && filter < 4 ? filter : 0];
  if (const auto bySuffix = ExportFormatForPath(path)) format = *bySuffix;

  std::string error;
  {
    // Text formats of a dense surface take seconds: the user sees why.
    std::optional<CWaitCursor> busy;
    if (s.surfaceMesh->GetVertices().GetCount() >= kBusyFromVertices) busy.emplace();
    error = ExportSurfaceFile(*s.controlMesh, *s.surfaceMesh, s.surfaceCountX, s.surfaceCountZ,
                              format, path);
  }
  if (!error.empty()) AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
}
