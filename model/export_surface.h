#pragma once
// The evaluated surface as a file for other tools: OBJ, STL, PLY or OFF
// (meshio/surface_export.h), with the patch's own normals.

#include <string>

#include "meshio/surface_export.h"

class Mesh;

// Writes `surface`, sampled from the patch of `control` at countX by countZ
// (the counts it was evaluated at), to `path` in `format`. The file is
// written beside its name and renamed into place (base/atomic_file.h), so
// a failed export leaves whatever stood there before. Returns "" when the file
// is written, else a sentence for the user saying why not; nothing is written
// for an empty surface.
std::string ExportSurfaceFile(const Mesh& control, const Mesh& surface, float countX, float countZ,
                              ExportFormat format, const std::string& path);
