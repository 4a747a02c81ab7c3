// The batched shader against the patch evaluated one pixel at a time: the
// same colour, bit for bit, on every vector unit, in every mode; grey where
// the patch has no tangent plane.

#include "shading/pixel_shader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "shading/shaded_surface.h"
#include "tests/support/simd_levels.h"

namespace {

// A net curved both ways, its first row collapsed into one point: along u = 0
// the patch has no tangent plane.
std::array<Vector3, 16> Net() {
  // Row 0 places its four points at (-0.5, 0.1, 0), so there the patch does not move as v changes.
  // The other rows follow a saddle: r = 3, c = 3 gives x = z = 0.5 and y = 0.2 - 0.15 + 0.075 =
  // 0.125.
  std::array<Vector3, 16> net;
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      const float x = static_cast<float>(r) / 3.0f - 0.5f, z = static_cast<float>(c) / 3.0f - 0.5f;
      net[4 * r + c] = r == 0 ? Vector3(-0.5f, 0.1f, 0.0f) : Vector3(x, 0.8f * x * x - 0.6f * z * z + 0.3f * x * z, z);
    }
  }
  return net;
}

// The colour of one pixel the long way: Evaluate, CurvatureOf, the mode's
// colour function.
std::uint32_t OnePixel(const BezierPatch& patch, const ViewTransform& view, double u, double v, Side side,
                       SurfaceMode mode, const ZebraSettings& zebra, const CurvatureColours& colours) {
  const PatchJet jet = patch.Evaluate(u, v);
  const SurfaceCurvature k = BezierPatch::CurvatureOf(jet, patch.VanishedArea2(), patch.Rounding());
  // Has to come before anything reads k.normal, since a point without a tangent plane has no
  // normal to light or reflect.
  if (!k.regular) return kNoTangentPixel;
  // Curvature colours depend on the patch alone, so these modes leave before the view is used;
  // side, too, matters only to the shaded mode below.
  if (IsCurvatureMode(mode)) return CurvaturePixel(mode, CurvatureValue(k, mode), colours);
  const ViewTransform::Vec eye = view.EyePoint(jet.point);
  // The eye is the origin of these coordinates, so dividing the point by its distance gives the
  // unit direction from the eye to the surface.
  const double distance = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
  const double d[3] = {eye[0] / distance, eye[1] / distance, eye[2] / distance};
  const ViewTransform::Vec n = view.EyeDirection(k.normal);
  // d runs away from the eye, so the minus makes the value positive where the normal points back
  // towards it: d = (0, 0, 1) with n = (0, 0, -1) gives 1.
  if (mode == SurfaceMode::kShaded) return ShadedPixel(-(d[0] * n[0] + d[1] * n[1] + d[2] * n[2]), side);
  double r[3];
  Reflect(d, n.data(), r);
  return ZebraPixel(ZebraAngle(r, zebra.vertical), zebra.stripes);
}

TEST(PixelShaderTest, EveryPixelAsTheOneAtATimePathGivesIt) {
  const BezierPatch patch(Net());
  const ViewTransform view(Vector3(0.05f, 0.1f, -0.02f), Vector3(0.7f, -0.4f, -2.5f));
  // Parameters at random, the collapsed edge, the corners, and a batch's
  // worth and a part, so that the loops' remainders run too.
  std::mt19937 random(7);
  // The seed is fixed, so a failure comes back with the same parameters on the next run.
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<Fragment> fragments;
  // The braces evaluate left to right, so u is always drawn before v. k = 0 meets all three
  // conditions and becomes the corner (0, 1) seen from the back; k = 17 lies on the collapsed edge
  // with a random v, and k = 23 on v = 1 with a random u.
  for (int k = 0; k < 3 * static_cast<int>(PixelBatch::kSize) + 5; ++k) {
    Fragment f{1.0f, unit(random), unit(random), k % 3 == 0 ? Side::kBack : Side::kFront};
    if (k % 17 == 0) f.u = 0.0f;
    if (k % 23 == 0) f.v = 1.0f;
    fragments.push_back(f);
  }
  const SurfaceMode modes[] = {SurfaceMode::kShaded,       SurfaceMode::kGaussian,     SurfaceMode::kMean,
                               SurfaceMode::kZebra,        SurfaceMode::kMaxCurvature, SurfaceMode::kMinCurvature,
                               SurfaceMode::kRadius};
  // The second entry also switches the colour map and band below, so the curvature modes, which
  // have no stripes, still differ between the two passes.
  const ZebraSettings zebras[] = {{16, false}, {5, true}};
  ForEachSimdLevel([&] {
    for (SurfaceMode mode : modes) {
      for (const ZebraSettings& zebra : zebras) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + ", " + std::to_string(zebra.stripes) +
                     " stripes");
        // The accessible map and a radius band with the vertical stripes.
        const CurvatureColours colours{1.7, mode == SurfaceMode::kRadius ? 0.2 : 0.0,
                                       zebra.vertical ? ColourMap::kAccessible : ColourMap::kDefault,
                                       zebra.vertical ? 0.8 : 0.0};
        const PixelShader shader(patch, view, mode, zebra, colours);
        // Sized in full before the loop, because the batch keeps pointers into it until Shade
        // writes the colours; growing it meanwhile would leave them dangling.
        std::vector<std::uint32_t> pixels(fragments.size(), 0u);
        PixelBatch batch;
        for (std::size_t k = 0; k < fragments.size(); ++k) {
          batch.Add(fragments[k], &pixels[k]);
          // Shade also empties the batch, which makes room for the next Add.
          if (batch.Full()) shader.Shade(batch);
        }
        // Shades the five fragments left after the full batches; without it their pixels would
        // stay 0.
        shader.Shade(batch);
        EXPECT_EQ(batch.count, 0u);
        int grey = 0;
        for (std::size_t k = 0; k < fragments.size(); ++k) {
          const Fragment& f = fragments[k];
          // A failed ASSERT returns from the lambda, not from the test body, so it ends the
          // remaining modes of this vector unit.
          ASSERT_EQ(pixels[k], OnePixel(patch, view, f.u, f.v, f.side, mode, zebra, colours))
              << "u = " << f.u << ", v = " << f.v;
          grey += pixels[k] == kNoTangentPixel;
        }
        // Guards the comparison itself: without grey pixels the branch for a missing tangent plane
        // would have gone untested.
        EXPECT_GT(grey, 0) << "the collapsed edge";
      }
    }
  });
}

}  // namespace

namespace {

// The light and mould modes one pixel at a time: Evaluate, CurvatureOf, then
// the mode's formula on the exact normal; the shaded and zebra views under a
// light of the user's.
std::uint32_t OneLitPixel(const BezierPatch& patch, const ViewTransform& view, const Fragment& f, SurfaceMode mode,
                          const ZebraSettings& zebra, const LightFrame& light) {
  const PatchJet jet = patch.Evaluate(f.u, f.v);
  const SurfaceCurvature k = BezierPatch::CurvatureOf(jet, patch.VanishedArea2(), patch.Rounding());
  if (!k.regular) return kNoTangentPixel;
  const double* n = k.normal.data();
  // These four modes work on the untransformed normal and the light frame's matching directions,
  // so they need no eye coordinates. Only the zebra falls through to the reflection below.
  switch (mode) {
    case SurfaceMode::kIsophote: return IsophotePixel(IsophoteAngle(Dot3(n, light.light.data())), light.isophoteBands);
    case SurfaceMode::kDraft: return DraftPixel(ClassifyDraft(Dot3(n, light.pull.data()), light.minimumSine));
    case SurfaceMode::kHighlight:
      return HighlightCodePixel(HighlightCoordinate(light, jet.point[0], jet.point[1], jet.point[2], n), light.tubes);
    // No minus here, unlike the light from the eye in OnePixel: the dot product is taken with the
    // light's direction as it stands.
    case SurfaceMode::kShaded: return ShadedPixel(Dot3(n, light.light.data()), f.side);
    default: break;
  }
  const ViewTransform::Vec eye = view.EyePoint(jet.point);
  const double distance = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
  const double d[3] = {eye[0] / distance, eye[1] / distance, eye[2] / distance};
  const ViewTransform::Vec m = view.EyeDirection(k.normal);
  double r[3];
  Reflect(d, m.data(), r);
  // The stripes' direction picks the axis the reflection is measured against, and the angle is
  // counted from lightEye: a reflection with no part along that axis and a positive one along the
  // light gives atan2(0, positive) = 0.
  const double a = Dot3(r, zebra.vertical ? light.rightEye.data() : light.upEye.data());
  return ZebraPixel(std::atan2(a, Dot3(r, light.lightEye.data())), zebra.stripes);
}

TEST(PixelShaderTest, TheLightAndMouldModesAsTheOneAtATimePathGivesThem) {
  const BezierPatch patch(Net());
  const Vector3 turn(0.7f, -0.4f, -2.5f);
  const ViewTransform view(Vector3(0.05f, 0.1f, -0.02f), turn);
  ShadingSettings settings;
  settings.lighting.light = UnitDirection(0.3, 0.8, -0.5);
  settings.lighting.isophotes.bands = 9;
  settings.lighting.highlights = {7, 0.05};
  settings.lighting.draft = {{0.2, 0.9, 0.1}, 5.0};
  // Takes the same turn as the view above; the zebra compares reflections in eye coordinates with
  // this frame's eye directions, so the two must agree.
  const LightFrame light = MakeLightFrame(settings, turn, {0.0, 0.2, 0.0}, 1.5);
  ASSERT_TRUE(light.set);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<Fragment> fragments;
  for (int k = 0; k < 2 * static_cast<int>(PixelBatch::kSize) + 9; ++k) {
    // Every thirteenth fragment, starting with k = 0, lies on the collapsed edge, so each mode
    // also meets points without a normal.
    fragments.push_back({1.0f, k % 13 == 0 ? 0.0f : unit(random), unit(random), k % 3 == 0 ? Side::kBack : Side::kFront});
  }
  const SurfaceMode modes[] = {SurfaceMode::kShaded, SurfaceMode::kZebra, SurfaceMode::kIsophote,
                               SurfaceMode::kHighlight, SurfaceMode::kDraft};
  ForEachSimdLevel([&] {
    for (SurfaceMode mode : modes) {
      for (const ZebraSettings zebra : {ZebraSettings{16, false}, ZebraSettings{5, true}}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + (zebra.vertical ? " vertical" : ""));
        // The 0.0 stands in the curvature colours' place, which none of the modes listed here
        // reads in the one-pixel path.
        const PixelShader shader(patch, view, mode, zebra, 0.0, light);
        std::vector<std::uint32_t> pixels(fragments.size(), 0u);
        PixelBatch batch;
        for (std::size_t k = 0; k < fragments.size(); ++k) {
          batch.Add(fragments[k], &pixels[k]);
          if (batch.Full()) shader.Shade(batch);
        }
        shader.Shade(batch);
        std::set<std::uint32_t> colours;
        for (std::size_t k = 0; k < fragments.size(); ++k) {
          ASSERT_EQ(pixels[k], OneLitPixel(patch, view, fragments[k], mode, zebra, light))
              << "u = " << fragments[k].u << ", v = " << fragments[k].v;
          colours.insert(pixels[k]);
        }
        // The collapsed edge already supplies the grey, so a second colour proves that some
        // regular point was coloured by the mode itself. A shader and reference that both gave
        // grey everywhere would pass the comparison above but fail here.
        EXPECT_GE(colours.size(), 2u) << "the mode shows more than the grey";
      }
    }
  });
}

}  // namespace
