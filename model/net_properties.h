#pragma once
// The patch's numbers (surface/patch_properties.h) for a control net, and
// the three lines in which --properties prints them.

#include <string>

#include "surface/patch_properties.h"

class Mesh;

// The area, the box of the surface and the fairness of the patch of the
// first 16 points of `net`. The caller has checked the net: it has 16 points
// and WhyNetCannotBeComputed (model/net_range.h) finds nothing.
PatchProperties ComputeNetProperties(const Mesh& net);

// Three lines, each number the shortest text that reads back as the same
// double (DoubleText, base/number_text.h):
//   area: A
//   bounds: XMIN YMIN ZMIN XMAX YMAX ZMAX
//   fairness: F
// with F "inf" when the fairness is infinite.
std::string PropertiesLines(const PatchProperties& properties);
