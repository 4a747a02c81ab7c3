/*
 * Maps export formats to and from file names, and writes a mesh in one of the four mesh formats.
 * The name lookups all read one constant table, so a suffix recognised in a path is also the one
 * reported for its format. WriteSurface refuses the patch formats, runs every check on the mesh
 * and normals, and only then builds the ChunkWriter and hands it to the writer for the format.
 * That order keeps a refusal from leaving a partial file in the sink.
 */
#include "meshio/surface_export.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "geometry/mesh.h"
#include "meshio/format_writers.h"
#include "meshio/off_writer.h"

namespace {

struct FormatInfo {
  ExportFormat format;
  std::string_view suffix;
  // Empty when the format goes by one suffix only.
  std::string_view otherSuffix;
  std::string_view name;
};

// Suffixes are stored in lower case with their dot. The views point at string literals, so those
// the lookups return stay valid for the whole run.
constexpr FormatInfo kFormats[] = {
    {ExportFormat::kObj, ".obj", "", "Wavefront OBJ"},
    {ExportFormat::kStl, ".stl", "", "STL (binary)"},
    {ExportFormat::kPly, ".ply", "", "PLY (binary)"},
    {ExportFormat::kOff, ".off", "", "OFF"},
    {ExportFormat::kStep, ".step", ".stp", "STEP AP214"},
    {ExportFormat::kIges, ".igs", ".iges", "IGES"},
};

const FormatInfo& Info(ExportFormat format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return info;
  }
  // Reached only by a value outside the table; the first entry, OBJ, then stands in, so the
  // reference is always valid.
  return kFormats[0];
}

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
  // Equal lengths are what keep b[k] in range below.
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (Lower(a[k]) != Lower(b[k])) return false;
  }
  return true;
}

bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The checks that let the format writers trust their input; `triangles` gets
// the number of triangles the faces split into.
ExportResult Check(ExportFormat format, const Mesh& surface, std::span<const Vector3> normals,
                   std::uint64_t& triangles) {
  const VertexList& vertices = surface.GetVertices();
  const FaceList& faces = surface.GetFaces();
  if (vertices.GetCount() == 0 || faces.GetCount() == 0) return ExportResult::kEmptySurface;
  // OFF stores no normals, so for it the span may have any length or content, even none.
  const bool readsNormals = format != ExportFormat::kOff;
  if (readsNormals && normals.size() != static_cast<std::size_t>(vertices.GetCount())) {
    return ExportResult::kNormalsMismatch;
  }
  for (const Vector3& v : vertices.Points()) {
    if (!IsFinite(v)) return ExportResult::kNotFinite;
  }
  if (readsNormals) {
    for (const Vector3& n : normals) {
      if (!IsFinite(n)) return ExportResult::kNotFinite;
    }
  }
  triangles = 0;
  for (std::int32_t i = 0; i < faces.GetCount(); ++i) {
    const Face& face = *faces.GetFace(i);
    // The lower bound also keeps the count minus 2 below positive, so its cast to unsigned cannot
    // wrap. The limits hold for every mesh format, not only for those that store a small corner
    // count.
    if (face.GetCount() < 3 || face.GetCount() > 255) return ExportResult::kBadFace;
    for (std::int32_t k = 0; k < face.GetCount(); ++k) {
      const std::int32_t index = face.GetIndex(k);
      // WriteStl indexes points and normals with these values without testing them again.
      if (index < 0 || index >= vertices.GetCount()) return ExportResult::kBadFace;
    }
    // A fan from corner 0 gives two triangles fewer than... corners: a quad adds 2, a pentagon 3.
    triangles += static_cast<std::uint64_t>(face.GetCount() - 2);
  }
  // The STL header counts triangles in 32 bits; this test makes the narrowing cast in WriteSurface
  // lossless.
  if (format == ExportFormat::kStl && triangles > UINT32_MAX) return ExportResult::kTooLarge;
  return ExportResult::kOk;
}

}  // namespace

// Cutting the folders off first keeps a dot in a folder name from counting: "a.obj/part" gives
// nothing, while "out/Part.STP" leaves ".STP", which matches STEP's other suffix.
std::optional<ExportFormat> ExportFormatForPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  for (const FormatInfo& info : kFormats) {
    const std::string_view suffix = name.substr(dot);
    if (SameLetters(suffix, info.suffix) ||
        (!info.otherSuffix.empty() && SameLetters(suffix, info.otherSuffix))) {
      return info.format;
    }
  }
  return std::nullopt;
}

std::string_view ExportFormatSuffix(ExportFormat format) { return Info(format).suffix; }

std::string_view ExportFormatOtherSuffix(ExportFormat format) { return Info(format).otherSuffix; }

std::string_view ExportFormatName(ExportFormat format) { return Info(format).name; }

// For one quad on 4 vertices this gives 9 for OBJ, 1 for STL and 5 for PLY or OFF. The counts are
// widened to 64 bits before the doubling, so it cannot overflow.
std::uint64_t ExportRecordCount(ExportFormat format, const Mesh& surface) {
  const auto vertices = static_cast<std::uint64_t>(surface.GetVertices().GetCount());
  const auto faces = static_cast<std::uint64_t>(surface.GetFaces().GetCount());
  switch (format) {
    case ExportFormat::kObj: return 2 * vertices + faces;  // v, vn, f
    // Faces rather than triangles, because WriteStl passes its face index to StillWriting.
    case ExportFormat::kStl: return faces;
    case ExportFormat::kPly:
    case ExportFormat::kOff: return vertices + faces;
    case ExportFormat::kStep:
    case ExportFormat::kIges: return 0;  // the patch, not the samples
  }
  return vertices + faces;
}

std::string_view ExportResultMessage(ExportResult result) {
  switch (result) {
    case ExportResult::kOk: return "";
    case ExportResult::kEmptySurface:
      return "The surface has no faces to export: it needs at least 2 by 2 points.";
    case ExportResult::kNormalsMismatch:
      return "The surface's normals do not match its vertices.";
    case ExportResult::kCollapsedPatch:
      return "The patch has collapsed to one point: there is no surface to export.";
    // The limit is typed into the text, not taken from kSmallestCadExtent, so the two have to be
    // changed together.
    case ExportResult::kPatchTooSmall:
      return "The control net is too small for STEP and IGES: a CAD program would merge its "
             "points. Its bounding box must be at least 1e-06 mm across; please scale it up.";
    case ExportResult::kNotFinite:
      return "The surface has a coordinate or a normal that is not a finite number.";
    case ExportResult::kBadFace:
      return "The surface has a face with fewer than 3 or more than 255 corners, or a corner "
             "that is not one of its vertices.";
    case ExportResult::kTooLarge:
      return "The surface has more triangles than an STL file can hold.";
    case ExportResult::kSinkFailed: return "The file could not be written.";
    case ExportResult::kWrongFormat:
      return "This file format cannot hold what was to be exported.";
  }
  return "";
}

ExportResult WriteSurface(ExportFormat format, const Mesh& surface,
                          std::span<const Vector3> normals, const ByteSink& sink) {
  if (format == ExportFormat::kStep || format == ExportFormat::kIges) {
    return ExportResult::kWrongFormat;
  }
  std::uint64_t triangles = 0;
  if (const ExportResult refusal = Check(format, surface, normals, triangles);
      refusal != ExportResult::kOk) {
    return refusal;
  }
  ChunkWriter out(sink);
  switch (format) {
    case ExportFormat::kObj: WriteObj(surface, normals, out); break;
    case ExportFormat::kStl:
      WriteStl(surface, normals, static_cast<std::uint32_t>(triangles), out);
      break;
    case ExportFormat::kPly: WritePly(surface, normals, out); break;
    case ExportFormat::kOff: WriteOff(surface, out); break;
    case ExportFormat::kStep:
    case ExportFormat::kIges: break;  // refused above
  }
  // The writers return nothing, and WriteStl simply stops early when StillWriting says so; Finish
  // alone decides between success and a failed sink.
  return out.Finish() ? ExportResult::kOk : ExportResult::kSinkFailed;
}
