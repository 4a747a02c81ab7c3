#pragma once
// The evaluated surface as a file for other tools: OBJ, STL, PLY or OFF
// (meshio/surface_export.h), with the patch's own normals; or the exact patch
// as STEP or IGES (meshio/patch_export.h).

#include <cstdint>
#include <string>

#include "meshio/surface_export.h"

class Mesh;

// Writes `surface`, sampled from the patch of `control` at countX by countZ
// (the counts it was evaluated at), to `path` in `format`; for STEP and IGES
// the patch of the first 16 points of `control` instead, with the header of
// CadHeaderFor(path) (model/cad_header.h), and `surface` is not read. The
// file is written beside its name and renamed into place
// (base/atomic_file.h), so a failed export leaves whatever stood there
// before. Returns "" when the file is written, else a sentence for the user
// saying why not; nothing is written for an empty surface, nor for a net
// beyond WhyNetCannotBeComputed (model/net_range.h), in any format.
//
// The export reports its work (ExportWorkUnits of it) to the thread's
// current work and stops when that is cancelled (base/work_progress.h): it
// then throws WorkCancelled, and the new file is gone, the old one as it was.
std::string ExportSurfaceFile(const Mesh& control, const Mesh& surface, float countX, float countZ,
                              ExportFormat format, const std::string& path);
std::uint64_t ExportWorkUnits(const Mesh& surface, ExportFormat format);
