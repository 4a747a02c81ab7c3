#pragma once
// The exact patch as the CAD formats (STEP, IGES) carry it, and the facts
// their headers name.

#include <array>
#include <string>

#include "geometry/vector3.h"

// The 16 control points of the bicubic patch, point 4r + c being row r
// (parameter u) and column c (parameter v), in millimetres.
using PatchPoints = std::array<Vector3, 16>;

// A civil time as the clock of the user shows it.
struct CadTime {
  int year = 1970;   // 1 .. 9999
  int month = 1;     // 1 .. 12
  int day = 1;       // 1 .. 31
  int hour = 0;      // 0 .. 23
  int minute = 0;    // 0 .. 59
  int second = 0;    // 0 .. 60
  int utcOffsetMinutes = 0;  // east of Greenwich; 0 for UTC
};

struct CadFileHeader {
  std::string fileName;        // the file's own name, without its folder (UTF-8)
  std::string partName;        // the product, or part, the file holds (UTF-8)
  CadTime time;                // when the file was written
  std::string programVersion;  // this program's version, "1.0.0.1"
};

// The tolerance both formats state, in millimetres: a distance below it is
// no distance. Far below the float spacing of any coordinate above 1 mm, so it
// merges nothing the patch keeps apart.
inline constexpr double kCadTolerance = 1e-7;
