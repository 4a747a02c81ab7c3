/*
 * Colours a batch of pixels in two passes. The numeric pass evaluates the patch and leaves one or
 * two doubles per pixel, and the colour pass turns them into a pixel value written through the
 * batch's target pointers. Shade gathers the inputs, calls the build of the numeric pass that
 * suits the active SIMD level, and ValuesBody picks the ModeValues instance for the mode. A NaN in
 * the first number is how the numeric pass reports a missing tangent plane. The shader refers to
 * the patch and the view without owning them, so both must outlive it.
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
  // Bound on the squared length of du x dv: at or below it a pixel counts as having no tangent
  // plane.
  double vanished2;
  SurfaceMode mode;
  bool vertical;
};

// The point and its derivatives of a batch, coordinate by coordinate.
struct Jets {
  // Coordinate first, pixel second, so the loops over pixels walk contiguous memory. The second
  // derivatives stay uninitialised unless EvaluateJets<true> ran.
  double p[3][kSize], du[3][kSize], dv[3][kSize];
  double duu[3][kSize], duv[3][kSize], dvv[3][kSize];
};

// BezierPatch::Evaluate for every pixel, the second derivatives only when
// asked for. The expressions are Evaluate's, term for term.
template <bool second>
VESKEL_INLINE void EvaluateJets(const BezierPatch::Coefficients& c, const double* __restrict u,
                                const double* __restrict v, std::size_t n, Jets& __restrict out) {
  for (std::size_t a = 0; a < 3; ++a) {
    double k0[4], k1[4], k2[4], k3[4];
    for (std::size_t j = 0; j < 4; ++j) {
      k0[j] = c[0][j][a];
      k1[j] = c[1][j][a];
      k2[j] = c[2][j][a];
      k3[j] = c[3][j][a];
    }
    for (std::size_t i = 0; i < n; ++i) {
      const double uu = u[i], vv = v[i];
      double cc[4], cu[4], cuu[4];
      for (std::size_t j = 0; j < 4; ++j) {
        // Horner's rule in u reduces the 4 by 4 coefficients to a cubic in v. With k0..k3 = 1, 2,
        // 0, 1 and uu = 0.5, cc is 2.125 and cu is (1.5 + 0) * 0.5 + 2 = 2.75.
        cc[j] = ((k3[j] * uu + k2[j]) * uu + k1[j]) * uu + k0[j];
        cu[j] = (3.0 * k3[j] * uu + 2.0 * k2[j]) * uu + k1[j];
        if constexpr (second) cuu[j] = 6.0 * k3[j] * uu + 2.0 * k2[j];
      }
      out.p[a][i] = ((cc[3] * vv + cc[2]) * vv + cc[1]) * vv + cc[0];
      out.du[a][i] = ((cu[3] * vv + cu[2]) * vv + cu[1]) * vv + cu[0];
      out.dv[a][i] = (3.0 * cc[3] * vv + 2.0 * cc[2]) * vv + cc[1];
      if constexpr (second) {
        out.duu[a][i] = ((cuu[3] * vv + cuu[2]) * vv + cuu[1]) * vv + cuu[0];
        out.duv[a][i] = (3.0 * cu[3] * vv + 2.0 * cu[2]) * vv + cu[1];
        out.dvv[a][i] = 6.0 * cc[3] * vv + 2.0 * cc[2];
      }
    }
  }
}

// Each mode's numbers of a pixel, NaN in `a` where the patch has no tangent
// plane: the curvature (CurvatureOf's K or H); the cosine toward the camera
// (shaded); the reflected direction's two components about the stripes' axis
// (zebra, `a` and `b` as ZebraAngle passes them to atan2).
template <SurfaceMode mode>
VESKEL_INLINE void ModeValues(const Inputs& in, const double* __restrict u, const double* __restrict v,
                              std::size_t n, double* __restrict a, double* __restrict b) {
  constexpr bool curvature = mode == SurfaceMode::kGaussian || mode == SurfaceMode::kMean;
  Jets jets;
  EvaluateJets<curvature>(*in.coefficients, u, v, n, jets);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < n; ++i) {
    const double du0 = jets.du[0][i], du1 = jets.du[1][i], du2 = jets.du[2][i];
    const double dv0 = jets.dv[0][i], dv1 = jets.dv[1][i], dv2 = jets.dv[2][i];
    // The unnormalised normal du x dv; its squared length area2 also equals EG - F*F, the
    // denominator of K below.
    const double w0 = du1 * dv2 - du2 * dv1, w1 = du2 * dv0 - du0 * dv2, w2 = du0 * dv1 - du1 * dv0;
    const double area2 = w0 * w0 + w1 * w1 + w2 * w2;
    // Both comparisons are false for NaN, and the second rejects infinity. The divisions below
    // still run for irregular pixels, keeping the loop free of branches; the final selection
    // discards their results.
    const bool regular = area2 > in.vanished2 && area2 <= DBL_MAX;
    const double length = std::sqrt(area2);
    const double n0 = w0 / length, n1 = w1 / length, n2 = w2 / length;
    if constexpr (curvature) {
      const double E = du0 * du0 + du1 * du1 + du2 * du2;
      const double F = du0 * dv0 + du1 * dv1 + du2 * dv2;
      const double G = dv0 * dv0 + dv1 * dv1 + dv2 * dv2;
      const double L = jets.duu[0][i] * n0 + jets.duu[1][i] * n1 + jets.duu[2][i] * n2;
      const double M = jets.duv[0][i] * n0 + jets.duv[1][i] * n1 + jets.duv[2][i] * n2;
      const double N = jets.dvv[0][i] * n0 + jets.dvv[1][i] * n1 + jets.dvv[2][i] * n2;
      const double K = (L * N - M * M) / area2;
      const double H = (E * N - 2.0 * F * M + G * L) / (2.0 * area2);
      // K and H are both tested though one is used, so the Gaussian and mean views drop the same
      // pixels.
      const bool finite = std::fabs(K) <= DBL_MAX && std::fabs(H) <= DBL_MAX;
      a[i] = regular && finite ? (mode == SurfaceMode::kGaussian ? K : H) : nan;
    } else {
      const ViewTransform::Vec eye = in.view->EyePoint({jets.p[0][i], jets.p[1][i], jets.p[2][i]});
      const double distance = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
      const double d0 = eye[0] / distance, d1 = eye[1] / distance, d2 = eye[2] / distance;
      const ViewTransform::Vec m = in.view->EyeDirection({n0, n1, n2});
      if constexpr (mode == SurfaceMode::kShaded) {
        // d runs from the eye to the surface, hence the minus: d = (0, 0, -1) against m = (0, 0,
        // 1) gives +1.
        a[i] = regular ? -(d0 * m[0] + d1 * m[1] + d2 * m[2]) : nan;
      } else {
        // Reflect(d, m): d - 2 (d . m) m.
        const double dm = d0 * m[0] + d1 * m[1] + d2 * m[2];
        // For d = (0, 0, -1) and m = (0, 0.6, 0.8), dm is -0.8 and r is (0, 0.96, 0.28), so with
        // `vertical` false a = 0.96 and b = -0.28.
        const double r0 = d0 - 2.0 * dm * m[0], r1 = d1 - 2.0 * dm * m[1], r2 = d2 - 2.0 * dm * m[2];
        a[i] = regular ? (in.vertical ? r0 : r1) : nan;
        b[i] = -r2;
      }
    }
  }
}

// Choosing the mode here, once per batch, keeps the test out of the pixel loop.
VESKEL_INLINE void ValuesBody(const Inputs& in, const double* u, const double* v, std::size_t n, double* a,
                              double* b) {
  switch (in.mode) {
    case SurfaceMode::kGaussian: return ModeValues<SurfaceMode::kGaussian>(in, u, v, n, a, b);
    case SurfaceMode::kMean: return ModeValues<SurfaceMode::kMean>(in, u, v, n, a, b);
    case SurfaceMode::kShaded: return ModeValues<SurfaceMode::kShaded>(in, u, v, n, a, b);
    case SurfaceMode::kZebra: return ModeValues<SurfaceMode::kZebra>(in, u, v, n, a, b);
  }
}

// Wraps ValuesBody as ValuesBaseline, ValuesAvx2 and ValuesAvx512, which share one signature so
// that a single function pointer type fits them.
VESKEL_SIMD_FUNCTIONS(, void, Values,
                      (const Inputs& in, const double* u, const double* v, std::size_t n, double* a, double* b),
                      ValuesBody(in, u, v, n, a, b))
using ValuesFunction = decltype(&ValuesBaseline);

}  // namespace

PixelShader::PixelShader(const BezierPatch& patch, const ViewTransform& view, SurfaceMode mode,
                         const ZebraSettings& zebra, double range)
    : patch_(patch), view_(view), mode_(mode), zebra_(zebra), range_(range) {}

// Working arrays live on the stack, so threads can call one shader together as long as each brings
// its own batch.
void PixelShader::Shade(PixelBatch& batch) const {
  const Inputs in{&patch_.PowerCoefficients(), &view_, patch_.VanishedArea2(), mode_, zebra_.vertical};
  // Only the first `count` entries are filled, and `b` only in the zebra mode, the one case that
  // reads it.
  double a[kSize], b[kSize];
  const ValuesFunction values = SimdVariant<ValuesFunction>(ActiveSimdLevel(), ValuesBaseline, ValuesAvx2, ValuesAvx512);
  values(in, batch.u, batch.v, batch.count, a, b);
  for (std::size_t i = 0; i < batch.count; ++i) {
    std::uint32_t colour = kNoTangentPixel;
    switch (mode_) {
      case SurfaceMode::kGaussian:
      case SurfaceMode::kMean:
        // A NaN goes on to DivergingPixel here, while the shaded and zebra cases test for it and
        // keep kNoTangentPixel.
        colour = DivergingPixel(a[i], range_);
        break;
      case SurfaceMode::kShaded:
        if (!std::isnan(a[i])) colour = ShadedPixel(a[i], batch.side[i]);
        break;
      case SurfaceMode::kZebra:
        if (!std::isnan(a[i])) colour = ZebraPixel(std::atan2(a[i], b[i]), zebra_.stripes);
        break;
    }
    *batch.target[i] = colour;
  }
  // Without this reset, the Add after a full batch would write past the arrays.
  batch.count = 0;
}
