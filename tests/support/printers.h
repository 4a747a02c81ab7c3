#pragma once
// Readable failure messages for the geometry records.

#include <ostream>

#include "geometry/vector3.h"

inline void PrintTo(const Vector3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
