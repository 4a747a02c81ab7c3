#pragma once
// Writes the evaluated surface in one of four mesh file formats, streamed a
// bounded chunk at a time to a caller's sink. The exact patch goes to the CAD
// formats, STEP and IGES, through meshio/patch_export.h.
//
//   OBJ   text: "v x y z" per vertex, then "vn x y z" per vertex (its normal),
//         then "f a//a b//b ..." per face, 1-based, the normal of each corner
//         being its vertex's. Lines end in LF.
//   STL   binary: an 80-byte header naming this program (it never begins with
//         "solid", which would mark a text STL), the triangle count (uint32),
//         then per triangle its facet normal, its three corners (12 floats)
//         and a zero uint16. Each face is split into a fan from its corner 0,
//         so a quad (a, b, c, d) gives (a, b, c) and (a, c, d).
//   PLY   binary little-endian: a text header ("ply", the format, a comment
//         naming this program, the vertex element with float x y z nx ny nz,
//         the face element as "property list uchar int vertex_indices",
//         "end_header", each line ending in LF), then the vertices and faces.
//   OFF   exactly the text FormatOff writes (meshio/off_writer.h); no normals.
//
// Text numbers carry the fewest digits that read back as the same float
// (to_chars' shortest form), so every float reads back to the same bits
// under any locale. Binary numbers are
// little-endian on every host. Faces are written as the face list holds them,
// in its order, corners in boundary order.
//
// STL facet normals: the unit cross product (b - a) x (c - a) of the triangle,
// formed in double. A triangle with no direction of its own (its height above
// its longest edge within a few float ulps of its coordinates, as where an
// edge of the patch has collapsed to a point) gets the normalised sum of the
// normals of its three corners instead; if that sum vanishes too, (0, 0, 0),
// which STL readers take as "work it out yourself".

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "geometry/vector3.h"
#include "meshio/chunk_writer.h"

class Mesh;

enum class ExportFormat { kObj, kStl, kPly, kOff, kStep, kIges };

// The format a file name asks for by its suffix, in any case: ".obj", ".stl",
// ".ply", ".off", ".step" or ".stp", ".igs" or ".iges". Nothing for any other
// name, or one without a suffix. Only the part after the last '/' is looked
// at.
std::optional<ExportFormat> ExportFormatForPath(std::string_view path);

// The suffix with its dot (".obj", ".step"), the other suffix the format is
// known by (".stp", ".iges"; "" for the mesh formats) and a name for file
// dialogs ("Wavefront OBJ"), for each format.
std::string_view ExportFormatSuffix(ExportFormat format);
std::string_view ExportFormatOtherSuffix(ExportFormat format);
std::string_view ExportFormatName(ExportFormat format);

enum class ExportResult {
  kOk,
  kEmptySurface,     // no vertices or no faces: a 1-by-n surface has vertices but no faces
  kNormalsMismatch,  // OBJ, PLY and STL need exactly one normal per vertex
  kNotFinite,        // a coordinate or a normal is infinite or NaN
  kBadFace,          // a face with fewer than 3 or more than 255 corners, or an index outside the vertices
  kTooLarge,         // more triangles than an STL file can count (2^32 - 1)
  kSinkFailed,       // the sink refused a chunk
  kWrongFormat,      // a patch format (STEP, IGES) asked of WriteSurface, or a mesh format of WritePatch
  kCollapsedPatch,   // STEP, IGES: all 16 control points at one place, a face with no extent
  kPatchTooSmall,    // STEP, IGES: a net of less than kSmallestCadExtent (meshio/cad_patch.h)
};

// The records the writer of `format` writes for `surface` (vertices,
// normals, faces or triangles), in the units it reports as work done while
// it writes (base/work_progress.h).
std::uint64_t ExportRecordCount(ExportFormat format, const Mesh& surface);

// One sentence for a message box, "" for kOk.
std::string_view ExportResultMessage(ExportResult result);

// Writes `surface` in `format` through `sink`. `normals` holds the unit normal
// of each vertex, in vertex order (EvaluateBezierNormals gives them); OFF does
// not read it, and STL reads it only for triangles without a direction of
// their own.
//
// STEP and IGES are refused (kWrongFormat): they hold the patch itself.
//
// Every refusal except kSinkFailed is found before the first byte goes to the
// sink. kSinkFailed means the sink has taken part of the file: the caller
// discards what it stored. The writer holds at most ChunkWriter's default
// capacity (1 MiB) at a time, whatever the size of the surface.
ExportResult WriteSurface(ExportFormat format, const Mesh& surface,
                          std::span<const Vector3> normals, const ByteSink& sink);
