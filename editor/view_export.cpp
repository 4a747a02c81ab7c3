// File > Export Surface: the surface as it is evaluated now, in a file other
// tools read. The document and its modified flag are not touched.

#include <filesystem>
#include <iterator>
#include <new>
#include <string>

#include "base/work_progress.h"
#include "editor/long_work.h"
#include "editor/veskel_doc.h"
#include "editor/veskel_view.h"
#include "geometry/mesh.h"
#include "meshio/patch_export.h"
#include "model/editor_state.h"
#include "model/export_surface.h"
#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/file_dialog.h"
#include "platform/win_app.h"

namespace {

constexpr ExportFormat kFormats[] = {ExportFormat::kObj, ExportFormat::kStl,  ExportFormat::kPly,
                                     ExportFormat::kOff, ExportFormat::kStep, ExportFormat::kIges};
constexpr int kFormatCount = static_cast<int>(std::size(kFormats));

// Where the format last chosen is kept, as its suffix.
constexpr const char* kSettings = "Settings";
constexpr const char* kLastFormat = "Export Format";

// The place among kFormats of the format chosen last time; OBJ at first.
int LastFormat() {
  CWinApp* app = AfxGetApp();
  const std::string kept = app != nullptr ? app->GetProfileString(kSettings, kLastFormat) : "";
  for (int k = 0; k < kFormatCount; ++k) {
    if (kept == ExportFormatSuffix(kFormats[k])) return k;
  }
  return 0;
}

// "Wavefront OBJ (*.obj)|*.obj|...|STEP AP214 (*.step;*.stp)|*.step;*.stp|...||",
// in the order of kFormats; a bare name takes the first suffix.
std::string Filters() {
  // Built by appending: GCC 12 at -O3 warns falsely about chained + here.
  std::string filters;
  for (ExportFormat f : kFormats) {
    std::string pattern = "*";
    pattern += ExportFormatSuffix(f);
    if (!ExportFormatOtherSuffix(f).empty()) {
      pattern += ";*";
      pattern += ExportFormatOtherSuffix(f);
    }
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
  const auto refuseEmpty = [] {
    AfxMessageBox(std::string(ExportResultMessage(ExportResult::kEmptySurface)),
                  MB_OK | MB_ICONEXCLAMATION);
  };
  if (s.surfaceMesh == nullptr || s.controlMesh == nullptr) return refuseEmpty();
  // A surface of one row of samples has no faces for the mesh formats, but
  // the patch formats take the net, not the samples: the dialog still opens
  // and the format chosen decides.
  const bool faceless = s.surfaceMesh->GetFaces().GetCount() == 0;
  // Named after the document's file, in the folder of the file last used.
  std::string name = "surface";
  if (const CDocument* doc = GetDocument(); doc != nullptr && !doc->GetPathName().empty()) {
    name = std::filesystem::path(doc->GetPathName()).stem().string();
  }
  // The dialog offers the format chosen last time first.
  const int last = LastFormat();
  CFileDialog dialog(false, ExportFormatSuffix(kFormats[last]).data(), name.c_str(),
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, Filters().c_str());
  dialog.SetTitle("Export Surface");
  dialog.SetFilterIndex(last);
  if (dialog.DoModal() != IDOK) return;

  // The file's suffix names the format. A name whose suffix names none of
  // them gets the chosen filter's added, so that a file never holds one
  // format under another's suffix ("surface.txt" becomes "surface.txt.obj").
  std::string path = dialog.GetPathName();
  const int filter = dialog.GetFilterIndex();
  ExportFormat format = kFormats[filter >= 0 && filter < kFormatCount ? filter : 0];
  if (const auto bySuffix = ExportFormatForPath(path)) {
    format = *bySuffix;
  } else {
    path += ExportFormatSuffix(format);
    // The dialog asked about replacing the name it was given; this one is new.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) &&
        AfxMessageBox("\"" + std::filesystem::path(path).filename().string() +
                          "\" already exists.\nDo you want to replace it?",
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
      return;
    }
  }
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileString(kSettings, kLastFormat, ExportFormatSuffix(format));
  }
  if (faceless && !IsPatchFormat(format)) return refuseEmpty();

  // A dense surface is written on a thread of its own, with progress and
  // Cancel; the windows keep being painted meanwhile.
  std::string error;
  try {
    // The patch formats take no samples: their work is the same at any count.
    const std::uint64_t samples =
        IsPatchFormat(format) ? 0 : static_cast<std::uint64_t>(s.surfaceMesh->GetVertices().GetCount());
    RunLongWork(this, "Export Surface", samples, ExportWorkUnits(*s.surfaceMesh, format), [&] {
      error = ExportSurfaceFile(*s.controlMesh, *s.surfaceMesh, s.surfaceCountX, s.surfaceCountZ,
                                format, path);
    });
  } catch (const WorkCancelled&) {
    return;  // no new file, the old one as it was
  } catch (const std::bad_alloc&) {
    error = "There is not enough memory to export the surface.";
  }
  if (!error.empty()) AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
}
