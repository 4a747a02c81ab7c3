#include "model/export_surface.h"

#include <new>
#include <optional>
#include <vector>

#include "base/atomic_file.h"
#include "base/work_progress.h"
#include "geometry/mesh.h"
#include "meshio/patch_export.h"
#include "model/cad_header.h"
#include "model/net_range.h"
#include "surface/normals.h"

namespace {

constexpr const char* kNoMemory = "There is not enough memory to export the surface.";

// Runs `write` with a sink into an AtomicFile at `path`, opened with the
// first bytes: a surface refused before any byte is written leaves no trace
// on disk. A cancel stops the writer at its next chunk, and the new file goes.
template <class Write>
std::string WriteAtomically(const std::string& path, Write write) {
  AtomicFile file;
  bool opened = false;
  const ExportResult result = write([&](std::string_view bytes) {
    if (const WorkProgress* work = CurrentWork(); work != nullptr && work->Cancelled()) return false;
    if (!opened && !(opened = file.Open(path))) return false;
    return file.Write(bytes);
  });
  CheckCancelled();
  if (result == ExportResult::kSinkFailed || (result == ExportResult::kOk && !file.Commit())) {
    return "Cannot write \"" + path + "\".\n" + file.Reason();
  }
  return std::string(ExportResultMessage(result));
}

std::string WriteSurfaceFile(const Mesh& control, const Mesh& surface, float countX, float countZ,
                             ExportFormat format, const std::string& path) {
  std::vector<Vector3> normals(static_cast<std::size_t>(surface.GetVertices().GetCount()));
  if (!normals.empty() && !EvaluateBezierNormals(control, countX, countZ, normals)) {
    return "The surface's normals cannot be computed from this control net.";
  }
  return WriteAtomically(path, [&](const ByteSink& sink) {
    return WriteSurface(format, surface, normals, sink);
  });
}

std::string WritePatchFile(const Mesh& control, ExportFormat format, const std::string& path) {
  const std::optional<PatchPoints> points = PatchPointsOf(control);
  if (!points) return "The control net does not have the 16 points of a patch.";
  const CadFileHeader header = CadHeaderFor(path);
  return WriteAtomically(path, [&](const ByteSink& sink) {
    return WritePatch(format, *points, header, sink);
  });
}

}  // namespace

std::uint64_t ExportWorkUnits(const Mesh& surface, ExportFormat format) {
  // The patch formats are a few kilobytes whatever the samples.
  if (IsPatchFormat(format)) return 0;
  // The normals, a sample each, then the records the writer reports.
  return static_cast<std::uint64_t>(surface.GetVertices().GetCount()) + ExportRecordCount(format, surface);
}

std::string ExportSurfaceFile(const Mesh& control, const Mesh& surface, float countX, float countZ,
                              ExportFormat format, const std::string& path) {
  // Memory can run out for the normals or, on any core, for the text being
  // formatted; the new file goes with the writer, the old one stays.
  try {
    // Refused alike in every format, before the normals are computed.
    if (const std::string why = WhyNetCannotBeComputed(control); !why.empty()) return why;
    // The patch itself needs no samples, nor their normals.
    if (IsPatchFormat(format)) return WritePatchFile(control, format, path);
    return WriteSurfaceFile(control, surface, countX, countZ, format, path);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}
