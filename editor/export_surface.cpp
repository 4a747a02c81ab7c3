/*
 * Exports the surface to a file and returns the outcome as text. Patch formats are written from
 * the control net's 16 points, other formats from the sampled mesh with normals computed here.
 * Both ways end in one helper that commits the file only after the writer reports success.
 */
#include "editor/export_surface.h"

#include <new>
#include <vector>

#include "editor/cad_header.h"
#include "geometry/mesh.h"
#include "meshio/patch_export.h"
#include "platform/atomic_file.h"
#include "surface/normals.h"

namespace {

// Runs `write` with a sink into an AtomicFile at `path`, opened with the
// first bytes: a surface refused before any byte is written leaves no trace
// on disk.
template <class Write>
std::string WriteAtomically(const std::string& path, Write write) {
  AtomicFile file;
  bool opened = false;
  const ExportResult result = write([&](std::string_view bytes) {
    // A failed open leaves `opened` false and refuses the bytes, so nothing is written to an
    // unopened file.
    if (!opened && !(opened = file.Open(path))) return false;
    return file.Write(bytes);
  });
  // Commit runs only when the writer returned kOk; a failed commit is reported like a failed
  // write.
  if (result == ExportResult::kSinkFailed || (result == ExportResult::kOk && !file.Commit())) {
    return "Cannot write \"" + path + "\".\n" + file.Reason();
  }
  return std::string(ExportResultMessage(result));
}

std::string ExportPatchFile(const Mesh& control, ExportFormat format, const std::string& path) {
  const VertexList& net = control.GetVertices();
  if (net.GetCount() < 16) return "The control net does not have the 16 points of a patch.";
  PatchPoints points;
  for (std::size_t k = 0; k < points.size(); ++k) {
    points[k] = net.GetPoint(static_cast<std::int32_t>(k));
  }
  const CadFileHeader header = CadHeaderFor(path);
  return WriteAtomically(path, [&](const ByteSink& sink) {
    return WritePatch(format, points, header, sink);
  });
}

}  // namespace

std::string ExportSurfaceFile(const Mesh& control, const Mesh& surface, float countX, float countZ,
                              ExportFormat format, const std::string& path) {
  // The patch itself needs no samples, nor their normals.
  if (IsPatchFormat(format)) return ExportPatchFile(control, format, path);

  std::vector<Vector3> normals;
  // One normal per vertex: a 4096 by 4096 surface needs 16,777,216 of them, about 201 MB at 12
  // bytes each.
  try {
    normals.resize(static_cast<std::size_t>(surface.GetVertices().GetCount()));
  } catch (const std::bad_alloc&) {
    return "There is not enough memory to export the surface.";
  }
  // A surface without vertices skips the evaluation and goes to the writer with no normals.
  if (!normals.empty() && !EvaluateBezierNormals(control, countX, countZ, normals)) {
    return "The surface's normals cannot be computed from this control net.";
  }
  return WriteAtomically(path, [&](const ByteSink& sink) {
    return WriteSurface(format, surface, normals, sink);
  });
}
