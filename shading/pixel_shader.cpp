/*
 * Turns batches of patch parameters (u, v) into pixel colours for each surface mode. Shade works
 * in two passes: a numeric one, compiled for several vector units, reduces each pixel to at most
 * three numbers a, b and c, and a scalar one maps those to a colour and writes it through the
 * batch's target pointers. The passes agree on one signal, a NaN in a, which means that the pixel
 * has no usable value. What b and c hold depends on the mode, and in some modes they are not
 * written at all.
 */
#include "shading/pixel_shader.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "base/simd_level.h"
#include "shading/shaded_surface.h"

namespace {

constexpr std::size_t kSize = PixelBatch::kSize;

// What the numeric loops need, fixed for a frame.
struct Inputs {
  const BezierPatch::Coefficients* coefficients;
  const ViewTransform* view;
  double vanished2;
  CurvatureRounding rounding;
  SurfaceMode mode;
  bool vertical;
  const LightFrame* light;
  const LinePlacement* lines;  // nullptr: no LevelPoints
};

// Where the model point p lands on the screen, in device pixels without
// rounding (the fill's projection, in double), into x and y; NaN at or behind
// the camera.
VESKEL_INLINE void PlacePoint(const Inputs& in, const double* p, double& x, double& y) {
  // The two coordinates differ in sign because screen rows count downward. With the origin at
  // (400, 300), a port scale of 80, 2 device pixels a logical one and an eye point (1, 1) at w =
  // 10, the offset is 0.5 * 80 = 40, so x = 440 * 2 = 880 and y = 260 * 2 = 520. A NaN w fails the
  // test too and gives NaN.
  const ViewTransform::Vec eye = in.view->EyePoint({p[0], p[1], p[2]});
  const double w = eye[2];
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const LinePlacement& l = *in.lines;
  x = w > 0.0 ? (l.port.originX + l.port.scale * (5.0 * eye[0] / w)) * l.scale : nan;
  y = w > 0.0 ? (l.port.originY - l.port.scale * (5.0 * eye[1] / w)) * l.scale : nan;
}

// Each mode's numbers of a pixel, NaN in `a` where the patch has no tangent
// plane: the curvature (CurvatureOf's, as CurvatureValue picks it); the cosine toward the camera
// (shaded); the reflected direction's two components about the stripes' axis
// (zebra, `a` and `b` as ZebraAngle passes them to atan2). With `lit`, the
// shaded view's cosine is toward the frame's light and the zebra's
// components are about its axes. The isophote and highlight views place the
// pixel's point on the screen in `b` and `c` where the lines are placed.
template <SurfaceMode mode, bool lit = false>
VESKEL_INLINE void ModeValues(const Inputs& in, const double* __restrict u, const double* __restrict v,
                              std::size_t n, double* __restrict a, double* __restrict b, double* __restrict c) {
  // The second derivatives duu, duv and dvv are read only where this is true; a new mode that
  // needs them has to count as a curvature mode.
  constexpr bool curvature = IsCurvatureMode(mode);
  JetBatch<kSize> jets;
  EvaluateJets<curvature>(*in.coefficients, u, v, n, jets);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < n; ++i) {
    const double du[3] = {jets.du[0][i], jets.du[1][i], jets.du[2][i]};
    const double dv[3] = {jets.dv[0][i], jets.dv[1][i], jets.dv[2][i]};
    double area2, normal[3];
    TangentPlane(du, dv, area2, normal);
    // Pixels without a tangent plane are not skipped: the arithmetic runs on whatever normal they
    // have, and the selections on `regular` below replace the result with NaN. This keeps the loop
    // free of early exits, which suits the vector variants.
    const bool regular = IsRegular(area2, in.vanished2);
    if constexpr (curvature) {
      const double duu[3] = {jets.duu[0][i], jets.duu[1][i], jets.duu[2][i]};
      const double duv[3] = {jets.duv[0][i], jets.duv[1][i], jets.duv[2][i]};
      const double dvv[3] = {jets.dvv[0][i], jets.dvv[1][i], jets.dvv[2][i]};
      double K, H, k1, k2;
      Curvatures(du, dv, duu, duv, dvv, normal, area2, in.rounding, K, H, k1, k2);
      // False for infinities and for NaN. All four curvatures are tested whichever one is shown,
      // so a pixel that fails does so in every curvature mode alike.
      const bool finite = std::fabs(K) <= DBL_MAX && std::fabs(H) <= DBL_MAX && std::fabs(k1) <= DBL_MAX &&
                          std::fabs(k2) <= DBL_MAX;
      double value;
      if constexpr (mode == SurfaceMode::kGaussian) {
        value = K;
      } else if constexpr (mode == SurfaceMode::kMean) {
        value = H;
      } else if constexpr (mode == SurfaceMode::kMaxCurvature) {
        value = k1;
      } else if constexpr (mode == SurfaceMode::kMinCurvature) {
        value = k2;
      } else {
        // Only the curvatures were tested for being finite, not this value, so an infinite radius
        // gets through; CurvaturePixel takes its reciprocal as curvature 0.
        value = SmallestRadius(k1, k2);
      }
      a[i] = regular && finite ? value : nan;
    } else if constexpr (mode == SurfaceMode::kIsophote || mode == SurfaceMode::kHighlight) {
      if constexpr (mode == SurfaceMode::kIsophote) {
        a[i] = regular ? Dot3(normal, in.light->light.data()) : nan;
      } else {
        a[i] = regular ? HighlightCoordinate(*in.light, jets.p[0][i], jets.p[1][i], jets.p[2][i], normal) : nan;
      }
      // Without placed lines b and c stay unwritten, and Shade reads them only under the same
      // condition.
      if (in.lines != nullptr) {
        const double p[3] = {jets.p[0][i], jets.p[1][i], jets.p[2][i]};
        PlacePoint(in, p, b[i], c[i]);
      }
    } else if constexpr (mode == SurfaceMode::kDraft) {
      a[i] = regular ? Dot3(normal, in.light->pull.data()) : nan;
    } else if constexpr (mode == SurfaceMode::kShaded && lit) {
      a[i] = regular ? Dot3(normal, in.light->light.data()) : nan;
    } else {
      const ViewTransform::Vec eye = in.view->EyePoint({jets.p[0][i], jets.p[1][i], jets.p[2][i]});
      const double distance = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
      const double d0 = eye[0] / distance, d1 = eye[1] / distance, d2 = eye[2] / distance;
      const ViewTransform::Vec m = in.view->EyeDirection({normal[0], normal[1], normal[2]});
      if constexpr (mode == SurfaceMode::kShaded) {
        // d points from the camera to the surface, hence the minus sign: for d = (0, 0, 1) and a
        // normal (0, 0, -1) facing the camera the cosine is 1.
        a[i] = regular ? -(d0 * m[0] + d1 * m[1] + d2 * m[2]) : nan;
      } else {
        // Reflect(d, m): d - 2 (d . m) m.
        const double dm = d0 * m[0] + d1 * m[1] + d2 * m[2];
        const double r0 = d0 - 2.0 * dm * m[0], r1 = d1 - 2.0 * dm * m[1], r2 = d2 - 2.0 * dm * m[2];
        if constexpr (lit) {
          const double r[3] = {r0, r1, r2};
          a[i] = regular ? Dot3(r, in.vertical ? in.light->rightEye.data() : in.light->upEye.data()) : nan;
          // Only a carries the NaN; b is left as computed, so a must be tested before b is used.
          b[i] = Dot3(r, in.light->lightEye.data());
        } else {
          // For d = (0, 0, 1), a normal (0, 0, -1) reflects straight back: r = (0, 0, -1), so a =
          // 0, b = 1 and the angle is 0. Tilted by 45 degrees toward x, the normal gives r = (1,
          // 0, 0), and with `vertical` a = 1, b = 0 and the angle is 90 degrees.
          a[i] = regular ? (in.vertical ? r0 : r1) : nan;
          b[i] = -r2;
        }
      }
    }
  }
}

VESKEL_INLINE void ValuesBody(const Inputs& in, const double* u, const double* v, std::size_t n, double* a,
                              double* b, double* c) {
  // The mode becomes a template argument here, once a batch, so that the pixel loops contain no
  // test of it. Only the shaded and zebra views have a form without a light; the isophote,
  // highlight and draft views read the light frame whether or not it is set.
  switch (in.mode) {
    case SurfaceMode::kGaussian: return ModeValues<SurfaceMode::kGaussian>(in, u, v, n, a, b, c);
    case SurfaceMode::kMean: return ModeValues<SurfaceMode::kMean>(in, u, v, n, a, b, c);
    case SurfaceMode::kShaded:
      if (in.light->set) return ModeValues<SurfaceMode::kShaded, true>(in, u, v, n, a, b, c);
      return ModeValues<SurfaceMode::kShaded>(in, u, v, n, a, b, c);
    case SurfaceMode::kZebra:
      if (in.light->set) return ModeValues<SurfaceMode::kZebra, true>(in, u, v, n, a, b, c);
      return ModeValues<SurfaceMode::kZebra>(in, u, v, n, a, b, c);
    case SurfaceMode::kMaxCurvature: return ModeValues<SurfaceMode::kMaxCurvature>(in, u, v, n, a, b, c);
    case SurfaceMode::kMinCurvature: return ModeValues<SurfaceMode::kMinCurvature>(in, u, v, n, a, b, c);
    case SurfaceMode::kRadius: return ModeValues<SurfaceMode::kRadius>(in, u, v, n, a, b, c);
    case SurfaceMode::kIsophote: return ModeValues<SurfaceMode::kIsophote>(in, u, v, n, a, b, c);
    case SurfaceMode::kHighlight: return ModeValues<SurfaceMode::kHighlight>(in, u, v, n, a, b, c);
    case SurfaceMode::kDraft: return ModeValues<SurfaceMode::kDraft>(in, u, v, n, a, b, c);
  }
}

VESKEL_SIMD_FUNCTIONS(, void, Values,
                      (const Inputs& in, const double* u, const double* v, std::size_t n, double* a, double* b,
                       double* c),
                      ValuesBody(in, u, v, n, a, b, c))
using ValuesFunction = decltype(&ValuesBaseline);

}  // namespace

std::uint32_t CurvaturePixel(SurfaceMode mode, double value, const CurvatureColours& colours) {
  if (mode != SurfaceMode::kRadius) return DivergingPixel(value, colours.range, colours.map);
  // Has to come before the comparison below, which is false for NaN and would let it through to
  // the colour scale.
  if (std::isnan(value)) return kNoTangentPixel;
  if (value < colours.radiusBelow) return BandPixel(colours.map);
  const double curvature = 1.0 / value;  // 0 where flat
  const double span = colours.range - colours.pale;
  // t rises from 0 at curvature `pale` to 1 at `range`. With pale 0.1 and range 0.5, a radius of 4
  // is curvature 0.25 and t = 0.15 / 0.4 = 0.375; a radius of 20 gives -0.125, passed on as it is.
  // An empty or reversed span would make the division meaningless, so there t is a plain step at
  // `pale`.
  const double t = span > 0.0 ? (curvature - colours.pale) / span : (curvature > colours.pale ? 1.0 : 0.0);
  return SequentialPixel(t, colours.map);
}

PixelShader::PixelShader(const BezierPatch& patch, const ViewTransform& view, SurfaceMode mode,
                         const ZebraSettings& zebra, double range)
    : PixelShader(patch, view, mode, zebra, CurvatureColours{range, 0.0, ColourMap::kDefault, 0.0}) {}

PixelShader::PixelShader(const BezierPatch& patch, const ViewTransform& view, SurfaceMode mode,
                         const ZebraSettings& zebra, double range, const LightFrame& light)
    : PixelShader(patch, view, mode, zebra, CurvatureColours{range, 0.0, ColourMap::kDefault, 0.0}, light) {}

PixelShader::PixelShader(const BezierPatch& patch, const ViewTransform& view, SurfaceMode mode,
                         const ZebraSettings& zebra, const CurvatureColours& colours, const LightFrame& light)
    : patch_(patch), view_(view), mode_(mode), zebra_(zebra), colours_(colours), light_(light) {}

void PixelShader::Shade(PixelBatch& batch) const {
  // Holds pointers into this shader, so it is good for this call only.
  const Inputs in{&patch_.PowerCoefficients(), &view_, patch_.VanishedArea2(), patch_.Rounding(), mode_,
                  zebra_.vertical, &light_, lines_ ? &*lines_ : nullptr};
  double a[kSize], b[kSize], c[kSize];
  const ValuesFunction values = SimdVariant<ValuesFunction>(ActiveSimdLevel(), ValuesBaseline, ValuesAvx2, ValuesAvx512);
  values(in, batch.u, batch.v, batch.count, a, b, c);
  // The level and the place of a pixel whose LevelPoint has a target.
  const auto place = [&](std::size_t i, double level) {
    // lines_ is tested first because b and c hold a place only when the lines are placed.
    if (lines_ && batch.level[i] != nullptr) {
      *batch.level[i] = {static_cast<float>(level), static_cast<float>(b[i]), static_cast<float>(c[i])};
    }
  };
  for (std::size_t i = 0; i < batch.count; ++i) {
    // Stays the colour of shaded and zebra pixels whose a is NaN. The other modes overwrite it and
    // hand any NaN to their own colour functions.
    std::uint32_t colour = kNoTangentPixel;
    switch (mode_) {
      case SurfaceMode::kGaussian:
      case SurfaceMode::kMean:
      case SurfaceMode::kMaxCurvature:
      case SurfaceMode::kMinCurvature:
      case SurfaceMode::kRadius:
        colour = CurvaturePixel(mode_, a[i], colours_);
        break;
      case SurfaceMode::kShaded:
        if (!std::isnan(a[i])) colour = ShadedPixel(a[i], batch.side[i]);
        break;
      case SurfaceMode::kZebra:
        if (!std::isnan(a[i])) colour = ZebraPixel(std::atan2(a[i], b[i]), zebra_.stripes);
        break;
      case SurfaceMode::kIsophote: {
        // The colour and the level come from the same angle, so that a line drawn from the levels
        // can follow the edges of the bands.
        const double angle = IsophoteAngle(a[i]);
        colour = IsophotePixel(angle, light_.isophoteBands);
        place(i, IsophoteLevel(angle, light_.isophoteBands));
        break;
      }
      case SurfaceMode::kHighlight:
        colour = HighlightCodePixel(a[i], light_.tubes);
        place(i, a[i]);
        break;
      case SurfaceMode::kDraft:
        colour = DraftPixel(ClassifyDraft(a[i], light_.minimumSine));
        break;
    }
    *batch.target[i] = colour;
  }
  // Empties the batch for refilling, so a second call without new pixels writes nothing.
  batch.count = 0;
}
