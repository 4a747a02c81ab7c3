#pragma once
// The format writers behind WriteSurface (meshio/surface_export.h), for its use
// only: they trust what WriteSurface has checked (a mesh with vertices and
// faces, finite numbers, one normal per vertex, faces of 3 to 255 corners with
// indices inside the vertex list, an STL triangle count within 32 bits), write
// through `out` and leave finishing it to the caller. Each stops early once
// the sink has failed.

#include <cstdint>
#include <span>

#include "base/work_progress.h"
#include "geometry/vector3.h"
#include "meshio/chunk_writer.h"

class Mesh;

// How often a long write looks whether the sink has failed, in records.
constexpr std::int32_t kSinkCheckEvery = 4096;

// Called at record `i` of a loop, every kSinkCheckEvery records: reports the
// records since the last call as work done (base/work_progress.h) and tells
// whether to go on, that is whether the sink still takes what is written.
inline bool StillWriting(const ChunkWriter& out, std::int64_t i) {
  if (i > 0) ReportWork(kSinkCheckEvery);
  return !out.Failed();
}

void WriteObj(const Mesh& surface, std::span<const Vector3> normals, ChunkWriter& out);
void WriteStl(const Mesh& surface, std::span<const Vector3> normals, std::uint32_t triangles,
              ChunkWriter& out);
void WritePly(const Mesh& surface, std::span<const Vector3> normals, ChunkWriter& out);
