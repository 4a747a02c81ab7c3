#include "viewing/project.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/pixel_range.h"
#include "geometry/mesh.h"
#include "base/parallel_rows.h"
#include "base/simd_level.h"

namespace {

constexpr std::size_t kVerticesPerThread = 1 << 17;

// One stage of the view transform: for an angle with cosine c and sine s,
//   p' = c p + s q,   q' = s p - c q,
// which at angle 0 keeps p and negates q (a reflection, not a rotation).
struct Stage {
  double c, s;
  explicit Stage(float angle)
      : c(std::cos(static_cast<double>(angle))), s(std::sin(static_cast<double>(angle))) {}
  VESKEL_INLINE float P(float p, float q) const { return static_cast<float>(c * p + s * q); }
  VESKEL_INLINE float Q(float p, float q) const { return static_cast<float>(s * p - c * q); }
};

struct Transform {
  Vector3 offset;  // minus the centroid
  Stage aboutZ{0.0f};
  Stage aboutY;
  Stage aboutX;
  double cameraOffset;

  // Centred coordinates to perspective coordinates (x', y').
  VESKEL_INLINE void Perspective(const Vector3& vertex, float& xp, float& yp) const {
    Vector3 v = vertex;
    v.Add(offset);
    const float x1 = aboutZ.P(v.x, v.y);
    const float y1 = aboutZ.Q(v.x, v.y);
    const float x2 = aboutY.P(x1, v.z);
    const float z2 = aboutY.Q(x1, v.z);
    const float z3 = aboutX.P(z2, y1);
    const float y3 = aboutX.Q(z2, y1);
    const auto w = static_cast<float>(z3 - cameraOffset);
    xp = static_cast<float>(5.0 * x2 / w);
    yp = static_cast<float>(5.0 * y3 / w);
  }
};

struct Viewport {
  double originX, originY, scale;

  // origin + offset, truncated toward zero; clamped so that the conversion is
  // always defined, and a NaN (0 times an infinite coordinate) kept at origin.
  static VESKEL_INLINE float Pixel(double origin, double offset) {
    const double p = origin + offset;
    const double clamped = std::min(std::max(p, -kPixelLimit), kPixelLimit);
    return static_cast<float>(static_cast<std::int32_t>(std::isnan(p) ? origin : clamped));
  }
  VESKEL_INLINE Vector3 Map(float xp, float yp) const {
    return Vector3(Pixel(originX, scale * xp), Pixel(originY, -(scale * yp)), 0.0f);
  }
};

Viewport MakeViewport(std::int32_t w, std::int32_t h, std::int32_t half) {
  const auto scaleX = static_cast<float>((w / 2) / 5.0);
  const auto scaleY = static_cast<float>((h / 2) / 5.0);
  const float scale = scaleX <= scaleY ? scaleX : scaleY;
  const std::int64_t originX = w / 4 + (static_cast<std::int64_t>(w) * half) / 2;
  return {static_cast<double>(originX), static_cast<double>(h / 4), static_cast<double>(scale)};
}

VESKEL_INLINE void ProjectRangeBody(const Transform& t, const Viewport& port, const Vector3* in,
                                    Vector3* out, std::size_t first, std::size_t end) {
  for (std::size_t k = first; k < end; ++k) {
    float xp, yp;
    t.Perspective(in[k], xp, yp);
    out[k] = port.Map(xp, yp);
  }
}

#define VESKEL_RANGE_PARAMETERS                                                              \
  const Transform &t, const Viewport &port, const Vector3 *in, Vector3 *out, std::size_t first, \
      std::size_t end
#define VESKEL_RANGE_ARGUMENTS t, port, in, out, first, end

void ProjectRangeBaseline(VESKEL_RANGE_PARAMETERS) { ProjectRangeBody(VESKEL_RANGE_ARGUMENTS); }
VESKEL_TARGET_AVX2 void ProjectRangeAvx2(VESKEL_RANGE_PARAMETERS) {
  ProjectRangeBody(VESKEL_RANGE_ARGUMENTS);
}
VESKEL_TARGET_AVX512 void ProjectRangeAvx512(VESKEL_RANGE_PARAMETERS) {
  ProjectRangeBody(VESKEL_RANGE_ARGUMENTS);
}

using RangeProjector = void (*)(VESKEL_RANGE_PARAMETERS);

RangeProjector RangeProjectorFor(SimdLevel level) {
  return SimdVariant<RangeProjector>(level, ProjectRangeBaseline, ProjectRangeAvx2, ProjectRangeAvx512);
}

#undef VESKEL_RANGE_PARAMETERS
#undef VESKEL_RANGE_ARGUMENTS

}  // namespace

void ProjectMesh(const Mesh& mesh, VertexList& screen, Vector3 view, std::int32_t width,
                 std::int32_t height, std::int32_t half) {
  const auto vertices = mesh.GetVertices().Points();
  const auto entries = screen.Points();
  const std::size_t n = std::min(vertices.size(), entries.size());
  const Viewport port = MakeViewport(width, height, half);

  if (n > 0) {
    Transform t{.offset = mesh.Centroid(),
                .aboutY = Stage(view.y),
                .aboutX = Stage(view.x),
                .cameraOffset = view.z};
    t.offset.Scale(-1.0f);

    const RangeProjector project = RangeProjectorFor(ActiveSimdLevel());
    ForEachRowBand(n, 1, kVerticesPerThread, [&](std::size_t first, std::size_t end) {
      project(t, port, vertices.data(), entries.data(), first, end);
    });
  }

  // Entries past the mesh's vertices were not given new perspective
  // coordinates; the viewport still maps whatever they hold.
  for (std::size_t k = n; k < entries.size(); ++k) entries[k] = port.Map(entries[k].x, entries[k].y);
}
