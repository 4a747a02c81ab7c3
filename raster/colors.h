#pragma once
// The colours of the filled surface's view modes, pixel by pixel, from
// values that the caller works out at the pixel's exact surface point.

#include <cstdint>
#include <span>
#include <vector>

#include "raster/fragments.h"

// Opaque 0xAARRGGBB from channels in [0, 1] (clamped; NaN gives 0).
std::uint32_t PixelFromRgb(double r, double g, double b);

// Shaded: a light at the camera. `cosine` is the cosine between the unit
// normal and the direction to the camera, either sign: both sides are lit
// alike (Lambert on |cosine|, a little ambient light). The front is warm, the
// back cool, so that the user tells them apart at any brightness.
std::uint32_t ShadedPixel(double cosine, Side side);

// Where the patch has no tangent plane (or a value is not finite).
inline constexpr std::uint32_t kNoTangentPixel = 0xFF808080u;

// The curvature maps' colours. kDefault: the diverging map from blue through
// white to red, and a sequential map from white to red. kAccessible: maps
// that readers with a red-green colour-vision deficiency tell apart as well
// as anyone: blue through white to orange, and white to dark blue.
enum class ColourMap { kDefault, kAccessible };

// The diverging map: blue for value <= -range, white at 0, red for value >=
// range, linear in value/range between. A value that is not finite gets
// kNoTangentPixel; a range of 0 (a flat patch) shows 0 white and any other
// value at the full colour of its sign.
std::uint32_t DivergingPixel(double value, double range, ColourMap map = ColourMap::kDefault);

// The sequential map: white at t <= 0, the map's strong colour at t >= 1,
// linear between; NaN gives kNoTangentPixel.
std::uint32_t SequentialPixel(double t, ColourMap map = ColourMap::kDefault);

// The band of the radius view (radii below a bound): a colour of neither of
// the map's ramps (cyan with the default map, yellow with the accessible one).
std::uint32_t BandPixel(ColourMap map);

// Where a white (flat) pixel meets the background: the surface's outline,
// so that a flat surface does not vanish into the white around it.
inline constexpr std::uint32_t kOutlinePixel = 0xFFA8A8A8u;

// The symmetric range of a set of values: the `fraction` quantile of |value|
// over the finite ones (the smallest r with at least that share of |value| <=
// r), so that a few spikes do not wash out the map. 0 when no value is
// finite; `fraction` is clamped to [0, 1].
double FitSymmetricRange(std::span<const double> values, double fraction);

// Zebra: light lines parallel to an axis of the screen (horizontal: along the
// screen's x; vertical: along its y), seen in a mirror surface.
struct ZebraSettings {
  int stripes = 16;  // stripes a half-turn of the reflected direction spans: 2 .. 64
  bool vertical = false;
};

// The angle, in radians within (-pi, pi], of the direction `r` (camera frame:
// x right, y up, z away from the camera) about the light lines' axis: 0 back
// toward the camera (-z), growing toward +y (horizontal lines) or +x
// (vertical lines).
double ZebraAngle(const double r[3], bool vertical);

// White or black: stripe k spans angles [k pi / stripes, (k+1) pi / stripes),
// even k white. `stripes` is clamped to 2 .. 64.
std::uint32_t ZebraPixel(double angle, int stripes);

// The reflection of the view direction d (unit, camera to point) in the unit
// normal n: d - 2 (d . n) n. The normal's sign does not matter.
void Reflect(const double d[3], const double n[3], double r[3]);

// Isophotes: the angle in radians, from 0 to pi, whose cosine is `cosine`
// (the unit normal against the unit light; clamped to [-1, 1]). NaN stays NaN.
double IsophoteAngle(double cosine);

// The band of `angle` (radians, 0 to pi), with `bands` of pi / bands each
// fitting in a half turn (clamped to 2 .. 64): band k spans [k pi / bands,
// (k+1) pi / bands), pi in the last. Where `bands` is not whole the last band,
// IsophoteBandCount(bands) - 1, is the narrower rest up to pi.
// Even bands light, odd ones dark; NaN gives kNoTangentPixel.
int IsophoteBand(double angle, double bands);
// `angle` in bands of IsophoteBand's width: band k spans [k, k+1), so the
// lines between bands lie where it is a whole number from 1 to
// IsophoteBandCount(bands) - 1.
double IsophoteLevel(double angle, double bands);
std::uint32_t IsophotePixel(double angle, double bands);
// How many bands IsophoteBand makes of `bands`: the whole number at or above
// it (clamped to 2 .. 64), except that a last band narrower than a millionth
// of pi (bands less than a millionth above a whole number) joins the one
// before it, so that no sliver of a band is left at pi. NaN gives 2.
int IsophoteBandCount(double bands);
inline constexpr std::uint32_t kIsophoteLight = 0xFFF2F2EAu;
inline constexpr std::uint32_t kIsophoteDark = 0xFF2E4A7Au;

// Highlight lines, before DrawBandEdges draws them: the interval between two
// tubes of HighlightCoordinate `c` (tubes at 0 .. tubes-1), even intervals
// kIsophoteLight and odd ones kIsophoteDark, kHighlightOutside beyond the
// first and the last tube (on both sides alike, so that the jump of `c` where
// the normal runs along the tubes' plane draws no line). NaN gives
// kNoTangentPixel.
std::uint32_t HighlightCodePixel(double c, int tubes);
inline constexpr std::uint32_t kHighlightOutside = 0xFF7A2E4Au;
// The glossy dark surface the tubes' lines are seen on, and the lines.
inline constexpr std::uint32_t kHighlightSurface = 0xFF2A2F38u;
inline constexpr std::uint32_t kHighlightLine = 0xFFFFFFFFu;
// The isophotes' single lines and what lies between them.
inline constexpr std::uint32_t kIsophoteLine = 0xFF1A1A1Au;
inline constexpr std::uint32_t kIsophoteSurface = 0xFFF2F2EAu;

// Draft against a minimum: the sine of the draft angle (unit normal . unit
// pull) in classes. Vertical within kVerticalDraftSine either side; the
// minimum is met within the same rounding.
enum class DraftClass { kDrafted, kShallow, kVertical, kUndercut, kNone };
inline constexpr double kVerticalDraftSine = 1e-6;
DraftClass ClassifyDraft(double sine, double minimumSine);
// Green drafted, yellow shallow, blue vertical, red undercut; kNone (NaN:
// no tangent plane) kNoTangentPixel.
std::uint32_t DraftPixel(DraftClass c);
