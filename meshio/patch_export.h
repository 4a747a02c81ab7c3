#pragma once
// The exact patch in the CAD formats (STEP, IGES), for a modeller that
// takes surfaces rather than meshes. The mesh formats are in
// meshio/surface_export.h.

#include <optional>

#include "geometry/mesh.h"
#include "meshio/cad_patch.h"
#include "meshio/chunk_writer.h"
#include "meshio/surface_export.h"

// The first 16 points of `net`, the patch's control points in the order the
// CAD writers take them; nothing when the net has fewer.
std::optional<PatchPoints> PatchPointsOf(const Mesh& net);

// Whether `format` holds the exact patch (STEP, IGES) rather than samples.
bool IsPatchFormat(ExportFormat format);

// Writes the patch of `points` in `format` (meshio/step_writer.h,
// meshio/iges_writer.h) through `sink`, `header` naming the file, the part,
// the time and the program. Refuses before the first byte a format that is
// not a patch format (kWrongFormat), a point that is infinite or NaN
// (kNotFinite), a net whose points are all one (kCollapsedPatch) and one
// smaller than kSmallestCadExtent (kPatchTooSmall); kSinkFailed means the
// sink has taken part of the file.
ExportResult WritePatch(ExportFormat format, const PatchPoints& points,
                        const CadFileHeader& header, const ByteSink& sink);
