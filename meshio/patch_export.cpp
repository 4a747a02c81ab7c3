#include "meshio/patch_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "meshio/iges_writer.h"
#include "meshio/step_writer.h"

std::optional<PatchPoints> PatchPointsOf(const Mesh& net) {
  const VertexList& vertices = net.GetVertices();
  if (vertices.GetCount() < kNetPoints) return std::nullopt;
  PatchPoints points;
  for (std::size_t k = 0; k < points.size(); ++k) {
    points[k] = vertices.GetPoint(static_cast<std::int32_t>(k));
  }
  return points;
}

bool IsPatchFormat(ExportFormat format) {
  return format == ExportFormat::kStep || format == ExportFormat::kIges;
}

ExportResult WritePatch(ExportFormat format, const PatchPoints& points,
                        const CadFileHeader& header, const ByteSink& sink) {
  if (!IsPatchFormat(format)) return ExportResult::kWrongFormat;
  for (const Vector3& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return ExportResult::kNotFinite;
    }
  }
  // Every boundary edge would have no length and the face no area: CAD
  // readers take such a face as broken, so it is refused rather than written.
  if (std::all_of(points.begin(), points.end(), [&](const Vector3& p) { return p == points[0]; })) {
    return ExportResult::kCollapsedPatch;
  }
  // Scaled up, the patch would be written at a size that is not the user's:
  // refused, so that nothing of another size reaches a model.
  if (CadExtent(points) < kSmallestCadExtent) return ExportResult::kPatchTooSmall;
  // A few kilobytes: formed whole, handed over in one piece.
  const std::string text =
      format == ExportFormat::kStep ? FormatStep(points, header) : FormatIges(points, header);
  ChunkWriter out(sink);
  out.Write(text);
  return out.Finish() ? ExportResult::kOk : ExportResult::kSinkFailed;
}
