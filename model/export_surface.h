#pragma once
// The evaluated surface as a file for other tools: OBJ, STL, PLY or OFF
// (meshio/surface_export.h), with the patch's own normals; or the exact patch
// as STEP or IGES (meshio/patch_export.h).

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
// saying why not; nothing is written for an empty surface.
std::string ExportSurfaceFile(const Mesh& control, const Mesh& surface, float countX, float countZ,
                              ExportFormat format, const std::string& path);
