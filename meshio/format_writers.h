#pragma once
// The format writers behind WriteSurface (meshio/surface_export.h), for its use
// only: they trust what WriteSurface has checked (a mesh with vertices and
// faces, finite numbers, one normal per vertex, faces of 3 to 255 corners with
// indices inside the vertex list, an STL triangle count within 32 bits), write
// through `out` and leave finishing it to the caller. Each stops early once
// the sink has failed.

#include <cstdint>
#include <span>

#include "geometry/vector3.h"

class ChunkWriter;
class Mesh;

// How often a long write looks whether the sink has failed, in records.
constexpr std::int32_t kSinkCheckEvery = 4096;

void WriteObj(const Mesh& surface, std::span<const Vector3> normals, ChunkWriter& out);
void WriteStl(const Mesh& surface, std::span<const Vector3> normals, std::uint32_t triangles,
              ChunkWriter& out);
void WritePly(const Mesh& surface, std::span<const Vector3> normals, ChunkWriter& out);
