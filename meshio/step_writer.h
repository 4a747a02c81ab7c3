#pragma once
// The patch as a STEP file: ISO 10303-21 text of the AP214 schema
// (AUTOMOTIVE_DESIGN), which CAD systems open as a part holding one face.
//
// The DATA section holds, top down: the product records that name the part
// (APPLICATION_CONTEXT, APPLICATION_PROTOCOL_DEFINITION, PRODUCT_CONTEXT,
// PRODUCT and its 'part' category, PRODUCT_DEFINITION_FORMATION,
// PRODUCT_DEFINITION_CONTEXT, PRODUCT_DEFINITION, PRODUCT_DEFINITION_SHAPE,
// SHAPE_DEFINITION_REPRESENTATION); a MANIFOLD_SURFACE_SHAPE_REPRESENTATION
// of an AXIS2_PLACEMENT_3D at the origin and a SHELL_BASED_SURFACE_MODEL of one
// OPEN_SHELL of one ADVANCED_FACE. The face is the B_SPLINE_SURFACE_WITH_KNOTS
// of degree 3 by 3 whose control points are the 16 points, the outer list
// being the rows (u), so that it equals the patch at every (u, v) in
// [0, 1] x [0, 1]; knots (0, 1) of multiplicity 4 both ways,
// .PIECEWISE_BEZIER_KNOTS.; the face's sense is the surface's (normal
// Su x Sv). Its FACE_OUTER_BOUND is an EDGE_LOOP of ORIENTED_EDGEs on the
// four sides counter-clockwise in (u, v): v = 0, u = 1, v = 1 reversed, u = 0
// reversed. Each is an EDGE_CURVE between VERTEX_POINTs at the corners on a
// SURFACE_CURVE: the cubic B_SPLINE_CURVE_WITH_KNOTS through the boundary row
// or column of control points, knots as the surface's, and its PCURVE on the
// surface, a LINE in the parameter plane (DEFINITIONAL_REPRESENTATION in a 2D
// PARAMETRIC_REPRESENTATION_CONTEXT) with the curve's own parameter, so that
// a reader takes the boundary as it is instead of projecting it. The 3D
// context states millimetres, radians and steradians and an uncertainty of
// CadUncertainty(points). Every control point is one CARTESIAN_POINT that the
// surface, the curves and the vertices share.
//
// Coordinates are written by PutCadReal, so a reader in double gets each
// float's exact value. Lines end in LF; an entity longer than a line is
// broken after a comma outside its strings. The points must be finite (the
// caller checks); nothing else can fail.

#include <string>

#include "meshio/cad_patch.h"

std::string FormatStep(const PatchPoints& points, const CadFileHeader& header);
