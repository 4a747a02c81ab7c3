#pragma once
// The left half of the picture in the filled view modes: the surface grid
// projected with depths, filled into fragments (raster/), and each covered
// pixel shaded from the patch's exact derivatives at its own (u, v)
// (surface/). The room between the surface, the view and the raster, which
// depend on none of each other.

#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/vector3.h"
#include "raster/band_edges.h"
#include "raster/pixel_image.h"
#include "raster/colors.h"
#include "raster/fragments.h"
#include "raster/legend.h"
#include "shading/outline_coverage.h"
#include "shading/pixel_shader.h"
#include "shading/surface_light.h"
#include "shading/patch_sampling.h"
#include "surface/bezier_patch.h"

class Mesh;
class VertexList;

// The filled modes. The curvature modes colour the surface by K, H, the
// principal curvatures k1 >= k2 (SurfaceCurvature's), or the smallest radius
// of curvature 1 / max(|k1|, |k2|).
enum class SurfaceMode {
  kShaded,
  kGaussian,
  kMean,
  kZebra,
  kMaxCurvature,
  kMinCurvature,
  kRadius,
  // Against the light and the mould (shading/surface_light.h).
  kIsophote,
  kHighlight,
  kDraft,
};

// Whether `mode` colours by a curvature; and whether by the radius, on the
// sequential map (the others are diverging).
constexpr bool IsCurvatureMode(SurfaceMode mode) {
  return mode == SurfaceMode::kGaussian || mode == SurfaceMode::kMean || mode == SurfaceMode::kMaxCurvature ||
         mode == SurfaceMode::kMinCurvature || mode == SurfaceMode::kRadius;
}

// The line drawn round the patch in `mode`, or none. The modes whose colours
// include the background's white, or come near it, have one, so that the
// outline shows wherever a white stripe, a highlight line or a pale
// isophote band meets it, or where a curvature map is white because the
// patch is flat there.
std::optional<OutlineStroke> OutlineStrokeOf(SurfaceMode mode);

// The range a curvature mode's colours span when it is not fitted to the
// shape. Diverging modes: -range (blue) to +range (red), range > 0. The
// radius mode: full colour at radius `strongRadius` and below, white at
// `paleRadius` and above (HUGE_VAL: only a flat point is white), linear in
// 1 / radius between; 0 < strongRadius < paleRadius.
struct CurvatureRange {
  double range = 1.0;
  double strongRadius = 1.0, paleRadius = HUGE_VAL;
};

struct ShadingSettings {
  ZebraSettings zebra;
  // The curvature modes: a range of the user's (nothing: fitted), whether it
  // is held (the legend says so), the colours, and the radius mode's band:
  // radii below `radiusBelow` (model units; 0: no band) in BandPixel.
  std::optional<CurvatureRange> range;
  bool held = false;
  ColourMap colours = ColourMap::kDefault;
  double radiusBelow = 0.0;
  // The light, the isophotes' bands, the highlight tubes and the mould.
  LightSettings lighting = {};
};

// The grid to draw: the evaluated surface (rows along u by columns along v,
// MakeGridMesh's layout, sampled as EvaluateBezierSurface samples it), its
// screen list (written here) and the control net it was evaluated from.
struct SurfaceToShade {
  const Mesh* surface = nullptr;
  VertexList* screen = nullptr;
  const Mesh* control = nullptr;
  int rows = 0, columns = 0;
};

// What a paint leaves for the legend's text and the status readout, kept
// until the next paint.
struct ShadedFrame {
  SurfaceMode mode = SurfaceMode::kShaded;
  // The curvature modes' range in use. Diverging modes: the map runs from
  // -range (blue) to +range (red). The radius mode: over 1 / radius, from
  // `pale` (white) to `range` (full colour). 0 in the other modes, and where
  // the whole fitted range is rounding (white, one legend tick "0").
  double range = 0.0;
  double pale = 0.0;
  bool held = false;  // the user holds the range
  ColourMap colours = ColourMap::kDefault;
  double radiusBelow = 0.0;
  // The legend bar (device pixels) and its ticks, top to bottom, in the
  // curvature modes; empty otherwise.
  PixelArea legendBar;
  std::vector<LegendTick> ticks;
  // The radius mode's band: a square of its colour below the bar (device
  // pixels), empty without a band.
  PixelArea bandSwatch;
  // The fragments of the left half, device pixels, and the scale of the
  // picture they were drawn into.
  SurfaceFragments fragments;
  double scale = 1.0;
  std::optional<BezierPatch> patch;
  // The surface's centroid the picture was drawn about (Mesh::Centroid), for
  // whatever is drawn over it in the same camera without summing it again.
  Vector3 centroid;
  // The light and the mould as this frame used them, and in the draft view
  // the patch's smallest draft and the legend's swatches (device pixels), in
  // the order of DraftClass.
  LightFrame light;
  double draftMinimum = 0.0;  // degrees
  SmallestDraft smallestDraft;
  std::vector<PixelArea> swatches;
  // What smallestDraft was found for: a paint of the same net and pull (a
  // turn of the view, say) takes it as it is.
  std::optional<std::pair<std::array<Vector3, kNetPoints>, Vec3d>> smallestDraftOf;
  // The counts of the grid the fragments were filled from: the surface's,
  // or the finer sampling's below where the surface's cells are more than
  // kCellPixels across.
  GridCounts filled;
  bool filledFine = false;
  // The finer sampling and its screen list (ProjectMeshWithDepth's entries,
  // about the surface's own centroid), kept for the next frame.
  PatchSampling fine;
  // In the views drawn as lines, each covered pixel's LevelPoint, row by row
  // over the fragments' area (the memory kept for the next frame); empty in
  // the others.
  std::vector<LevelPoint> levels;
};

// The light frame of `settings` for the view `view` of a patch whose net
// has `centroid` and bounding-box diagonal `diagonal`: the light given, or
// toward the camera; the zebra's axes about it; the tubes' plane across it at
// `diagonal` beyond the centroid, the tubes along the model's Y turned square
// to the light (its X when the light runs along Y); the pull.
LightFrame MakeLightFrame(const ShadingSettings& settings, Vector3 view, const Vec3d& centroid, double diagonal);

// Projects the surface into the left half of a client area of clientWidth by
// clientHeight logical pixels (ProjectMeshWithDepth, half 0: each screen
// entry becomes (X, Y, w)), fills it into the picture's pixels of the left
// half and shades it in `mode`. Where the surface's grid is coarser than the
// pixels need (PixelFineCounts, along either parameter) the fill takes the
// patch sampled at the larger of the two counts along each parameter,
// projected about the surface's centroid, so that the picture stays where the
// surface's grid puts it. Pixels the surface does not cover keep what
// they had. Curvature modes fit the range over a fixed 65 by 65 lattice of
// (u, v) over the patch (not the view's pixels, nor the grid's samples: the
// legend stays put when the view turns or the resolution changes) to the
// 98th percentile of |value|, and draw the legend bar at the top right of the
// left half.
//
// Returns false and draws nothing (frame emptied) when the grid does not
// match its counts (rows*columns vertices in surface and screen, both counts
// at least 2) or the net has fewer than 16 points.
bool DrawShadedSurface(const PixelImage& image, int clientWidth, int clientHeight, const SurfaceToShade& grid,
                       Vector3 view, SurfaceMode mode, const ShadingSettings& settings, ShadedFrame& frame);

// The value a curvature mode shows of `k`: K, H, k1, k2, or the smallest
// radius (HUGE_VAL where flat).
double CurvatureValue(const SurfaceCurvature& k, SurfaceMode mode);

// The surface under device pixel (x, y) of the last frame: its (u, v), and
// the value shown there (`regular` false where the patch has no tangent
// plane): in the curvature modes CurvatureValue's, the angle between the
// normal and the light in degrees for isophotes, the draft in degrees for
// draft, 0 otherwise; and the whole curvature there, for the probe.
struct SurfaceReadout {
  double u = 0.0, v = 0.0;
  bool regular = false;
  double value = 0.0;
  Side side = Side::kNone;
  SurfaceCurvature curvature;
};
std::optional<SurfaceReadout> ReadoutAt(const ShadedFrame& frame, int x, int y);
