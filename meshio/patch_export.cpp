#include "meshio/patch_export.h"

#include <cmath>
#include <string>

#include "meshio/iges_writer.h"
#include "meshio/step_writer.h"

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
  // A few kilobytes: formed whole, handed over in one piece.
  const std::string text =
      format == ExportFormat::kStep ? FormatStep(points, header) : FormatIges(points, header);
  ChunkWriter out(sink);
  out.Write(text);
  return out.Finish() ? ExportResult::kOk : ExportResult::kSinkFailed;
}
