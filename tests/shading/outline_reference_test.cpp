// The outline's smoothing against its plain form (outline_reference.h): the
// same pixels, bit for bit, in every filled mode, at both scales, from grids
// coarser and finer than the pixels, over a fold whose nearer sheet hides
// part of the outline, and from paints that reuse the last one's sampling and
// projections, or turn, or move a point.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "raster/colors.h"
#include "shading/outline_coverage.h"
#include "shading/shaded_surface.h"
#include "tests/shading/outline_reference.h"
#include "tests/shading/shade_fixture.h"
#include "tests/support/simd_levels.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
const Vector3 kView(0.3f, 0.5f, -2.0f);
// Turned until the fold's upper sheet crosses in front of the lower one.
const Vector3 kTurned(0.9f, 1.3f, -2.5f);

// A sheet folded back over itself along u, and twisted along v.
std::array<Vector3, 16> FoldNet() {
  constexpr float kX[4] = {0.0f, 1.6f, -0.6f, 1.0f}, kY[4] = {0.0f, 0.3f, 0.5f, 0.8f};
  std::array<Vector3, 16> net;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      net[static_cast<std::size_t>(4 * r + c)] =
          Vector3(kX[r] + 0.1f * static_cast<float>(c), kY[r] + 0.15f * static_cast<float>(c * (3 - c)),
                  static_cast<float>(c) / 3.0f);
    }
  }
  return net;
}

const char* NameOf(SurfaceMode mode) {
  switch (mode) {
    case SurfaceMode::kShaded: return "shaded";
    case SurfaceMode::kGaussian: return "gaussian";
    case SurfaceMode::kMean: return "mean";
    case SurfaceMode::kZebra: return "zebra";
    case SurfaceMode::kMaxCurvature: return "k1";
    case SurfaceMode::kMinCurvature: return "k2";
    case SurfaceMode::kRadius: return "radius";
    case SurfaceMode::kIsophote: return "isophote";
    case SurfaceMode::kHighlight: return "highlight";
    case SurfaceMode::kDraft: return "draft";
  }
  return "?";
}

constexpr SurfaceMode kModes[] = {SurfaceMode::kShaded,       SurfaceMode::kGaussian,     SurfaceMode::kMean,
                                  SurfaceMode::kZebra,        SurfaceMode::kMaxCurvature, SurfaceMode::kMinCurvature,
                                  SurfaceMode::kRadius,       SurfaceMode::kIsophote,     SurfaceMode::kHighlight,
                                  SurfaceMode::kDraft};

// Paints `scene` through `frame` (whose sampling and projections may be the
// last paint's) and expects it to be the unsmoothed paint of a fresh frame
// smoothed by the reference.
void ExpectAsReference(const ShadedScene& scene, ShadedFrame& frame, Vector3 view, SurfaceMode mode,
                       double scale) {
  const int w = static_cast<int>(kWidth * scale), h = static_cast<int>(kHeight * scale);
  Picture expected(w, h), unsmoothed(w, h), drawn(w, h);
  {
    ShadedFrame plain;
    const ScopedSmoothing none([](auto&&...) {});
    ASSERT_TRUE(DrawShadedSurface(unsmoothed.Image(scale), kWidth, kHeight, scene.Grid(), view, mode, {}, plain));
  }
  {
    // The modes that draw over the smoothed picture (the highlight lines)
    // draw over the reference's too.
    ShadedFrame plain;
    const ScopedSmoothing reference([&](const PixelImage& image, const SurfaceFragments& fragments, GridCounts counts,
                                        double s, const std::optional<OutlineStroke>& stroke) {
      EXPECT_EQ(stroke.has_value(), OutlineStrokeOf(mode).has_value());
      ReferenceSmoothOutline(image, fragments, plain.fine.Sample(*scene.net, counts), counts,
                             ViewTransform(scene.surface->Centroid(), view), MakeViewport(kWidth, kHeight, 0), s,
                             stroke);
    });
    ASSERT_TRUE(DrawShadedSurface(expected.Image(scale), kWidth, kHeight, scene.Grid(), view, mode, {}, plain));
  }
  ASSERT_TRUE(DrawShadedSurface(drawn.Image(scale), kWidth, kHeight, scene.Grid(), view, mode, {}, frame));
  int smoothed = 0, wrong = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      smoothed += expected.At(x, y) != unsmoothed.At(x, y);
      if (drawn.At(x, y) != expected.At(x, y) && ++wrong <= 5) {
        ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << drawn.At(x, y) << " for " << expected.At(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(smoothed, static_cast<int>(100 * scale)) << "the outline is smoothed";
}

TEST(OutlineReferenceTest, EveryModeAndScaleFromCoarseAndFineGrids) {
  for (int n : {2, 20}) {
    const ShadedScene scene(DomeNet(), n, n);
    for (double scale : {1.0, 2.0}) {
      for (SurfaceMode mode : kModes) {
        SCOPED_TRACE(std::to_string(n) + " by " + std::to_string(n) + ", scale " + std::to_string(scale) + ", " +
                     NameOf(mode));
        ShadedFrame frame;
        ExpectAsReference(scene, frame, kView, mode, scale);
      }
    }
  }
}

TEST(OutlineReferenceTest, AGridFinerThanThePixels) {
  const ShadedScene scene(DomeNet(), 1000, 1000);
  for (double scale : {1.0, 2.0}) {
    for (SurfaceMode mode : {SurfaceMode::kShaded, SurfaceMode::kZebra, SurfaceMode::kGaussian}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", " + NameOf(mode));
      ShadedFrame frame;
      ExpectAsReference(scene, frame, kView, mode, scale);
    }
  }
}

// A trough running from far in front of the camera to far behind it: the
// triangles with a corner behind the near plane have no outline, on every
// vector unit.
TEST(OutlineReferenceTest, APatchReachingBehindTheCamera) {
  std::array<Vector3, 16> trough;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const float x = static_cast<float>(c) / 1.5f - 1.0f;
      trough[static_cast<std::size_t>(4 * r + c)] = Vector3(x, 0.4f * x * x, 4.0f * static_cast<float>(r) - 6.0f);
    }
  }
  ForEachSimdLevel([&] {
    for (int n : {2, 20}) {
      const ShadedScene scene(trough, n, n);
      for (SurfaceMode mode : {SurfaceMode::kShaded, SurfaceMode::kZebra}) {
        SCOPED_TRACE(std::to_string(n) + " by " + std::to_string(n) + ", " + NameOf(mode));
        ShadedFrame frame;
        ExpectAsReference(scene, frame, Vector3(0.35f, 0.25f, -2.0f), mode, 1.0);
      }
    }
  });
}

// On every vector unit: the sampling's projection and its triangles' turns
// are taken a vector at a time.
TEST(OutlineReferenceTest, AFoldTurnedOverItself) {
  ForEachSimdLevel([] {
    for (int n : {2, 20, 300}) {
      const ShadedScene scene(FoldNet(), n, n);
      for (double scale : {1.0, 2.0}) {
        for (SurfaceMode mode : {SurfaceMode::kShaded, SurfaceMode::kZebra, SurfaceMode::kMean}) {
          SCOPED_TRACE(std::to_string(n) + " by " + std::to_string(n) + ", scale " + std::to_string(scale) + ", " +
                       NameOf(mode));
          ShadedFrame frame;
          ExpectAsReference(scene, frame, kTurned, mode, scale);
        }
      }
    }
  });
}

// One frame painted again and again, as the editor keeps it: unchanged,
// turned a little (the same sampling) and far, with a point moved before and
// after the surface, and so the camera's centre, follows it, in another
// mode, at another scale. What a paint keeps from the last must never stand
// for what changed.
TEST(OutlineReferenceTest, RepaintsThatKeepWhatDidNotChange) {
  const Vector3 nudged(kTurned.x + 0.01f, kTurned.y, kTurned.z);
  for (int n : {4, 20}) {
    SCOPED_TRACE(std::to_string(n) + " by " + std::to_string(n));
    ShadedScene scene(FoldNet(), n, n);
    ShadedFrame frame;
    auto paint = [&](const char* what, Vector3 view, SurfaceMode mode, double scale) {
      SCOPED_TRACE(what);
      ExpectAsReference(scene, frame, view, mode, scale);
    };
    paint("first", kTurned, SurfaceMode::kShaded, 1.0);
    const GridCounts counts = frame.fine.Counts();
    paint("again", kTurned, SurfaceMode::kShaded, 1.0);
    paint("turned a little", nudged, SurfaceMode::kShaded, 1.0);
    EXPECT_EQ(frame.fine.Counts().rows, counts.rows) << "the same sampling";
    EXPECT_EQ(frame.fine.Counts().columns, counts.columns);
    paint("turned far", kView, SurfaceMode::kShaded, 1.0);
    paint("turned back", kTurned, SurfaceMode::kShaded, 1.0);
    Vector3 p = scene.net->GetVertices().GetPoint(5);
    p.y += 0.2f;
    scene.net->GetVertices().SetPoint(5, p);
    paint("a point moved", kTurned, SurfaceMode::kShaded, 1.0);
    EvaluateBezierSurface(*scene.surface, *scene.net, static_cast<float>(n), static_cast<float>(n));
    paint("its surface evaluated", kTurned, SurfaceMode::kShaded, 1.0);
    paint("zebra", kTurned, SurfaceMode::kZebra, 1.0);
    paint("twice the density", kTurned, SurfaceMode::kZebra, 2.0);
    paint("once again", kTurned, SurfaceMode::kZebra, 1.0);
  }
}

// With the camera inside the fold's reach, the sampling has the most cells
// at either scale: one sampling, projected for each.
TEST(OutlineReferenceTest, TheMostCellsAtEitherScale) {
  const Vector3 close(kTurned.x, kTurned.y, -0.6f);
  const ShadedScene scene(FoldNet(), 4, 4);
  ShadedFrame frame;
  for (double scale : {1.0, 2.0, 1.0}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    ExpectAsReference(scene, frame, close, SurfaceMode::kShaded, scale);
    EXPECT_EQ(frame.fine.Counts().rows, kMostCells + 1);
  }
}

}  // namespace
