#include "model/export_surface.h"

#include <new>
#include <vector>

#include "base/atomic_file.h"
#include "geometry/mesh.h"
#include "surface/normals.h"

namespace {

constexpr const char* kNoMemory = "There is not enough memory to export the surface.";

std::string WriteSurfaceFile(const Mesh& control, const Mesh& surface, float countX, float countZ,
                             ExportFormat format, const std::string& path) {
  std::vector<Vector3> normals(static_cast<std::size_t>(surface.GetVertices().GetCount()));
  if (!normals.empty() && !EvaluateBezierNormals(control, countX, countZ, normals)) {
    return "The surface's normals cannot be computed from this control net.";
  }

  // Opened with the first bytes: a surface refused before any byte is
  // written leaves no trace on disk.
  AtomicFile file;
  bool opened = false;
  const ExportResult result =
      WriteSurface(format, surface, normals, [&](std::string_view bytes) {
        if (!opened && !(opened = file.Open(path))) return false;
        return file.Write(bytes);
      });
  if (result == ExportResult::kSinkFailed || (result == ExportResult::kOk && !file.Commit())) {
    return "Cannot write \"" + path + "\".\n" + file.Reason();
  }
  return std::string(ExportResultMessage(result));
}

}  // namespace

std::string ExportSurfaceFile(const Mesh& control, const Mesh& surface, float countX, float countZ,
                              ExportFormat format, const std::string& path) {
  // Memory can run out for the normals or, on any core, for the text being
  // formatted; the new file goes with the writer, the old one stays.
  try {
    return WriteSurfaceFile(control, surface, countX, countZ, format, path);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}
