#pragma once
// The header facts of a STEP or IGES file written now (meshio/cad_patch.h).

#include <string>

#include "meshio/cad_patch.h"

// For the file at `path`: its name without the folder, the part named by
// that name without its suffix ("surface" when nothing is left), this
// program's version, and the local time now, with its offset from UTC. When
// the environment sets SOURCE_DATE_EPOCH to whole seconds since 1970 (up to
// the year 9999), that time in UTC instead, so that a build or a test can
// write the same bytes twice; any other value of it is ignored.
CadFileHeader CadHeaderFor(const std::string& path);
