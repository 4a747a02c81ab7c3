/*
 * Turns mesh vertices into pixel positions through one ViewTransform and one Viewport, in loops
 * built once per instruction set and chosen at run time. The whole-mesh functions share one
 * template that hands bands of vertices to a range loop and writes into the caller's screen list.
 * RowProjector keeps its transform, viewport and chosen loops from construction, so a caller can
 * feed it row after row, and it also reports vertices at or behind the near plane. Both routes use
 * the same Perspective and Map calls, which keeps their positions alike when the centroid is the
 * same.
 */
#include "viewing/project.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "geometry/mesh.h"
#include "base/parallel_rows.h"
#include "base/simd_level.h"
#include "viewing/near_clip.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

namespace {

constexpr std::size_t kVerticesPerThread = 1 << 17;

// With `depth` set, each entry's z is the vertex's depth w instead of 0.
template <bool depth>
VESKEL_INLINE void ProjectRangeBody(const ViewTransform& t, const Viewport& port, const Vector3* in,
                                    Vector3* out, std::size_t first, std::size_t end) {
  // Entry k depends on vertex k alone, so separate bands write separate entries and need no
  // locking.
  for (std::size_t k = first; k < end; ++k) {
    float xp, yp, w;
    t.Perspective(in[k], xp, yp, w);
    out[k] = port.Map(xp, yp);
    // Must follow the Map assignment, which overwrites the whole entry, z included.
    if constexpr (depth) out[k].z = w;
  }
}

// The same positions as whole numbers, as a screen list's entries read back
// (base/pixel_range.h): the x and the y apart, for drawing. With `keep` set
// the entries are written to `out` as well.
// Returns 1 when some vertex is at or behind the near plane, else 0 (a
// 32-bit flag, so that the loop keeps its vector form).
template <bool keep>
VESKEL_INLINE std::uint32_t ProjectPixelsBody(const ViewTransform& t, const Viewport& port, const Vector3* in,
                                              std::size_t n, Vector3* __restrict out, std::int32_t* __restrict x,
                                              std::int32_t* __restrict y) {
  std::uint32_t hidden = 0;
  for (std::size_t k = 0; k < n; ++k) {
    float xp, yp, w;
    t.Perspective(in[k], xp, yp, w);
    // Negating the test makes a w that is not a number count as hidden: both NaN and exactly 0.01
    // fail w > 0.01 and set the flag. OR-ing it in avoids a branch, and every position is still
    // written.
    hidden |= static_cast<std::uint32_t>(!InFrontOfNearPlane(w));
    const Vector3 p = port.Map(xp, yp);
    // Member by member: a whole-struct store keeps the loop from vectorising.
    if constexpr (keep) {
      out[k].x = p.x;
      out[k].y = p.y;
      out[k].z = p.z;
    }
    x[k] = Pixel(p.x);
    y[k] = Pixel(p.y);
  }
  return hidden;
}

#define VESKEL_RANGE_PARAMETERS                                                              \
  const ViewTransform &t, const Viewport &port, const Vector3 *in, Vector3 *out, std::size_t first, \
      std::size_t end
#define VESKEL_RANGE_ARGUMENTS t, port, in, out, first, end
// __restrict is a promise by the caller that out, x and y do not overlap; the loop may give wrong
// results if they do.
#define VESKEL_PIXELS_PARAMETERS                                                                  \
  const ViewTransform &t, const Viewport &port, const Vector3 *in, std::size_t n,                 \
      Vector3 *__restrict out, std::int32_t *__restrict x, std::int32_t *__restrict y

// The parameter list is in parentheses so that its commas do not split it into several macro
// arguments.
VESKEL_SIMD_FUNCTIONS(template <bool depth>, void, ProjectRange, (VESKEL_RANGE_PARAMETERS),
                      ProjectRangeBody<depth>(VESKEL_RANGE_ARGUMENTS))
VESKEL_SIMD_FUNCTIONS(template <bool keep>, std::uint32_t, ProjectPixels, (VESKEL_PIXELS_PARAMETERS),
                      ProjectPixelsBody<keep>(t, port, in, n, out, x, y))

using RangeProjector = void (*)(VESKEL_RANGE_PARAMETERS);

template <bool depth>
RangeProjector RangeProjectorFor(SimdLevel level) {
  return SimdVariant<RangeProjector>(level, ProjectRangeBaseline<depth>, ProjectRangeAvx2<depth>,
                                     ProjectRangeAvx512<depth>);
}

#undef VESKEL_RANGE_PARAMETERS
#undef VESKEL_RANGE_ARGUMENTS

template <bool depth>
void Project(const Mesh& mesh, VertexList& screen, Vector3 view, std::int32_t width, std::int32_t height,
             std::int32_t half, std::optional<Vector3> centroid = std::nullopt) {
  const auto vertices = mesh.GetVertices().Points();
  const auto entries = screen.Points();
  // The shorter list sets the limit: 100 vertices and 80 entries project the first 80, though a
  // centroid computed here still covers the whole mesh.
  const std::size_t n = std::min(vertices.size(), entries.size());
  const Viewport port = MakeViewport(width, height, half);

  if (n > 0) {
    // Inside the n > 0 test, so the centroid is not summed when there is nothing to project.
    const ViewTransform t(centroid ? *centroid : mesh.Centroid(), view);
    const RangeProjector project = RangeProjectorFor<depth>(ActiveSimdLevel());
    ForEachRowBand(n, 1, kVerticesPerThread, [&](std::size_t first, std::size_t end) {
      project(t, port, vertices.data(), entries.data(), first, end);
    });
  }

  // Entries past the mesh's vertices were not given new perspective
  // coordinates; the viewport still maps whatever they hold.
  for (std::size_t k = n; k < entries.size(); ++k) entries[k] = port.Map(entries[k].x, entries[k].y);
}

}  // namespace

void ProjectMesh(const Mesh& mesh, VertexList& screen, Vector3 view, std::int32_t width,
                 std::int32_t height, std::int32_t half) {
  Project<false>(mesh, screen, view, width, height, half);
}

void ProjectMeshWithDepth(const Mesh& mesh, VertexList& screen, Vector3 view, std::int32_t width,
                          std::int32_t height, std::int32_t half) {
  Project<true>(mesh, screen, view, width, height, half);
}

void ProjectMeshWithDepth(const Mesh& mesh, VertexList& screen, Vector3 view, std::int32_t width,
                          std::int32_t height, std::int32_t half, Vector3 centroid) {
  Project<true>(mesh, screen, view, width, height, half, centroid);
}

// The two loops of one instruction set: keep also writes the screen entries, look leaves them out.
struct RowProjector::Loops {
  using Function = std::uint32_t (*)(VESKEL_PIXELS_PARAMETERS);
  Function keep, look;
};

RowProjector::RowProjector(Vector3 centroid, Vector3 view, std::int32_t width, std::int32_t height,
                           std::int32_t half)
    : transform_(centroid, view), port_(MakeViewport(width, height, half)) {
  // Static, because loops_ keeps a pointer into this table after the constructor returns. The rows
  // must stay in the order baseline, AVX2, AVX-512 that the SimdVariant call below relies on.
  static const Loops loops[] = {
      {ProjectPixelsBaseline<true>, ProjectPixelsBaseline<false>},
      {ProjectPixelsAvx2<true>, ProjectPixelsAvx2<false>},
      {ProjectPixelsAvx512<true>, ProjectPixelsAvx512<false>},
  };
  loops_ = SimdVariant(ActiveSimdLevel(), &loops[0], &loops[1], &loops[2]);
}

bool RowProjector::Project(const Vector3* vertices, std::size_t n, Vector3* entries, std::int32_t* x,
                           std::int32_t* y) const {
  // The null test picks the loop once per call rather than per vertex; look never touches its out
  // pointer, so null can be passed there.
  if (entries != nullptr) return loops_->keep(transform_, port_, vertices, n, entries, x, y) != 0;
  return loops_->look(transform_, port_, vertices, n, nullptr, x, y) != 0;
}

#undef VESKEL_PIXELS_PARAMETERS
