#pragma once
// The patch as an IGES 5.3 file: fixed records of 80 columns in the Start,
// Global, Directory Entry, Parameter Data and Terminate sections, each record
// ending in LF.
//
// Columns 73 to 80 of every record hold the section letter and the record's
// number in the section, right-justified. The Start section is one line
// naming the patch and the program. The Global section (columns 1 to 72)
// names ',' and ';' as the parameter and record delimiters, the part name as
// the product, the file name, this program and its version, 32-bit integers,
// float and double ranges, a model space scale of 1, millimetres (unit flag
// 2, "MM"), the time written (YYYYMMDD.HHNNSS, local time, twice), a
// resolution of CadUncertainty(points), the largest absolute coordinate of
// the points, no author or organisation, and version flag 11 (IGES 5.3).
// Strings there are Hollerith strings of at most 64 characters of printable
// ASCII.
//
// The only entity is a rational B-spline surface (type 128, form 0): degree 3
// by 3, knots 0,0,0,0,1,1,1,1 both ways, all 16 weights 1 with the polynomial
// flag set, open and not periodic, parameters [0, 1] x [0, 1], its first
// index (S) being our u, so that it equals the patch at every (u, v). The
// points are listed with the first index running fastest: point (i, j) is
// our point 4i + j. The Parameter Data records use columns 1 to 64, with the
// Directory Entry's number in columns 66 to 72; no number is broken across
// records. Reals are written by PutCadReal with a D exponent (double
// precision), so a reader gets each float's exact value.
//
// The points must be finite (the caller checks); nothing else can fail.

#include <string>

#include "meshio/cad_patch.h"

std::string FormatIges(const PatchPoints& points, const CadFileHeader& header);
