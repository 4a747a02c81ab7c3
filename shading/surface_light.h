#pragma once
// The light and the mould that the reflection and draft views judge the
// surface against, in the model's own axes so that turning the view turns
// neither: the light's direction (and the highlight tubes' with it), the
// isophotes' bands, the tubes' count and spacing, and the pull direction
// with its minimum draft. What a frame needs of them is worked out once
// (LightFrame) and handed to the pixel shader.

#include <optional>

#include "geometry/vector3.h"
#include "surface/bezier_patch.h"

// Isophotes: bands of the angle between the normal and the light, the first
// starting at 0 (the normal along the light): `bands` of them over 0 to 180
// degrees (so 180 / bands degrees each), or, with a `step`, bands `step`
// degrees wide, the last narrower where the step does not divide 180. Drawn
// as alternating bands or as the single lines between them.
struct IsophoteSettings {
  int bands = 12;  // 2 .. 64
  bool lines = false;
  // Degrees, kMinIsophoteStep .. kMaxIsophoteStep. When set it rules, and
  // `bands` stays as the count to go back to.
  std::optional<double> step;
};
inline constexpr int kMinIsophoteBands = 2;
inline constexpr int kMaxIsophoteBands = 64;
// The step of the most bands there may be, and of the fewest.
inline constexpr double kMinIsophoteStep = 180.0 / kMaxIsophoteBands;  // 2.8125
inline constexpr double kMaxIsophoteStep = 90.0;

// How many bands of `s` fit in 180 degrees, as IsophoteBand takes it: the
// count (clamped to 2 .. 64), or 180 / step (the step clamped to its range),
// fractional where the step leaves a last, narrower band. A step that is not
// finite leaves the count.
double IsophoteBandsPerHalfTurn(const IsophoteSettings& s);

// Highlight lines: `tubes` parallel straight light tubes `spacing` model
// units apart, in the plane across the light direction at the patch's
// diagonal beyond its centre, the middle of the row on the light's axis.
struct HighlightSettings {
  int tubes = 9;         // 2 .. 64
  double spacing = 0.1;  // model units, > 0
};
inline constexpr int kMinHighlightTubes = 2;
inline constexpr int kMaxHighlightTubes = 64;

// Draft: the angle between the normal (dP/du x dP/dv, the front) and the
// plane across the pull direction. The front must face along `pull` by at
// least `minimum` degrees to leave the mould.
struct DraftSettings {
  Vec3d pull{0.0, 1.0, 0.0};  // unit, model axes
  double minimum = 3.0;       // degrees, kMinDraft .. kMaxDraft
};
inline constexpr double kMinDraft = 0.0;
inline constexpr double kMaxDraft = 45.0;

struct LightSettings {
  // Toward the light, unit, model axes; nothing: the light sits at the
  // camera, and the shaded and zebra views are lit as they always were.
  std::optional<Vec3d> light;
  IsophoteSettings isophotes;
  HighlightSettings highlights;
  DraftSettings draft;
};

// The unit vector of (x, y, z); nothing when it is zero or not finite.
std::optional<Vec3d> UnitDirection(double x, double y, double z);

// The direction toward the camera, in the model's axes, of the view
// `view` (ProjectMesh's angles and offset): where the light sits by default.
Vec3d TowardCamera(Vector3 view);

// `light` turned as a drag of (dx, dy) pixels turns it on the screen of view
// `view`: right and down move it right and down, `pixelsPerRadian` pixels a
// radian. Stays unit.
Vec3d TurnLight(const Vec3d& light, Vector3 view, double dx, double dy, double pixelsPerRadian);

// The smallest draft over the whole patch (not only what the view shows), in
// degrees, and where: the 65 by 65 lattice's least, refined by a search
// around it. `regular` false when no point of the lattice has a tangent plane.
struct SmallestDraft {
  bool regular = false;
  double degrees = 0.0;
  double u = 0.0, v = 0.0;
};
SmallestDraft FindSmallestDraft(const BezierPatch& patch, const Vec3d& pull);

// The draft in degrees, from -90 to 90, of a unit normal against a unit pull.
double DraftDegrees(const Vec3d& normal, const Vec3d& pull);
