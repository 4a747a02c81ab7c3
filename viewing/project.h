#pragma once
// Maps the vertices of a mesh to pixel positions in one half of a window.

#include <cstddef>
#include <cstdint>

#include "geometry/vector3.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

class Mesh;
class VertexList;

// Writes the pixel position of mesh vertex k to screen entry k, as (X, Y, 0)
// with X and Y whole numbers in window pixels (origin top left, Y down).
//
// view = (a, b, c): a the angle about X and b about Y, in radians; c the camera
// offset subtracted from the depth before the perspective division. W and H
// are the width and height of the window's client area in pixels.
// half 0 maps into the left half, centred at (W/4, H/4); half 1 into the right
// half, centred at (W/4 + W/2, H/4). The mesh is centred on its own centroid
// first; 5 model units of x'/w span min(W/2, H/2) pixels.
//
// The screen list's count must equal the mesh's vertex count; entries past
// either count are not projected. A vertex at the camera's depth (w = 0), or
// one whose position falls outside the 32-bit range, is clamped to that range;
// a position that is not a number lands on the origin of its half.
void ProjectMesh(const Mesh& mesh, VertexList& screen, Vector3 view, std::int32_t width,
                 std::int32_t height, std::int32_t half);

// ProjectMesh, with each entry's z the vertex's depth w (ViewTransform's, to
// the bit) instead of 0: (X, Y, w). The filled surface needs the depth of each
// screen position, and takes it from there without a list of its own.
void ProjectMeshWithDepth(const Mesh& mesh, VertexList& screen, Vector3 view, std::int32_t width,
                          std::int32_t height, std::int32_t half);
// The same with the mesh's centroid as Mesh::Centroid gives it, for a caller
// that needs it as well: a dense mesh is summed once instead of twice.
void ProjectMeshWithDepth(const Mesh& mesh, VertexList& screen, Vector3 view, std::int32_t width,
                          std::int32_t height, std::int32_t half, Vector3 centroid);

// ProjectMesh a row of vertices at a time, for a caller that draws each row
// as soon as it has its pixels instead of reading a whole screen list back.
// The positions are ProjectMesh's to the bit when `centroid` is the mesh's
// own (Mesh::Centroid): the caller sums it once for all its rows.
class RowProjector {
 public:
  RowProjector(Vector3 centroid, Vector3 view, std::int32_t width, std::int32_t height,
               std::int32_t half);

  // Vertices [0, n) of `vertices`: position k as whole pixels at x[k] and
  // y[k], the numbers a screen list entry reads back as (base/pixel_range.h),
  // and the entry itself, (X, Y, 0), at entries[k] unless `entries` is null.
  // Returns whether some vertex of them is at or behind the near plane
  // (viewing/near_clip.h): its position is written as any other, but is not
  // to be drawn.
  bool Project(const Vector3* vertices, std::size_t n, Vector3* entries, std::int32_t* x,
               std::int32_t* y) const;

 private:
  struct Loops;
  ViewTransform transform_;
  Viewport port_;
  const Loops* loops_;
};
