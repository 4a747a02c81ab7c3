#pragma once
// The exact patch as the CAD formats (STEP, IGES) carry it, and the facts
// their headers name.

#include <array>
#include <cmath>
#include <string>

#include "geometry/patch_grid.h"
#include "geometry/vector3.h"

// The 16 control points of the bicubic patch, point 4r + c being row r
// (parameter u) and column c (parameter v), in millimetres.
using PatchPoints = std::array<Vector3, kNetPoints>;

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

// The tolerance both formats state for a net of 1 mm and more, in
// millimetres: a distance below it is no distance. Far below the float
// spacing of any coordinate above 1 mm, so it merges nothing the patch keeps
// apart.
inline constexpr double kCadTolerance = 1e-7;

// The smallest extent (CadExtent) of a net the CAD formats are written for,
// in millimetres: 1e-6 mm, ten times kCadTolerance. Readers heal what they
// read with a tolerance of their own that the file cannot lower
// (OpenCASCADE's is kCadTolerance whatever the file states): a patch not
// much larger than that has its opposite sides within it, and is read back
// as closed on itself, with fewer poles than it has.
inline constexpr double kSmallestCadExtent = 1e-6;

// The diagonal of the bounding box of the points, in double; the points must
// be finite.
inline double CadExtent(const PatchPoints& points) {
  double low[3] = {points[0].x, points[0].y, points[0].z};
  double high[3] = {low[0], low[1], low[2]};
  for (const Vector3& p : points) {
    const double c[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
      low[a] = c[a] < low[a] ? c[a] : low[a];
      high[a] = c[a] > high[a] ? c[a] : high[a];
    }
  }
  double sum = 0.0;
  for (int a = 0; a < 3; ++a) sum += (high[a] - low[a]) * (high[a] - low[a]);
  return std::sqrt(sum);
}

// The tolerance both formats state for the net of `points` (STEP's
// uncertainty, IGES's minimum resolution): kCadTolerance for a net of 1 mm
// and more, the same fraction of its extent, 1e-7, for a smaller one, so
// that a reader that honours it keeps apart what the net keeps apart.
inline double CadUncertainty(const PatchPoints& points) {
  const double relative = kCadTolerance * CadExtent(points);
  return relative < kCadTolerance ? relative : kCadTolerance;
}
