#pragma once
// The left half of the picture in the filled view modes: the surface grid
// projected with depths, filled into fragments (raster/), and each covered
// pixel shaded from the patch's exact derivatives at its own (u, v)
// (surface/). The room between the surface, the view and the raster, which
// depend on none of each other.

#include <optional>
#include <vector>

#include "geometry/vector3.h"
#include "raster/pixel_image.h"
#include "raster/colors.h"
#include "raster/fragments.h"
#include "raster/legend.h"
#include "shading/patch_sampling.h"
#include "surface/bezier_patch.h"

class Mesh;
class VertexList;

enum class SurfaceMode { kShaded, kGaussian, kMean, kZebra };

struct ShadingSettings {
  ZebraSettings zebra;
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
  // The curvature modes' symmetric range: the map runs from -range (blue) to
  // +range (red). 0 in the other modes.
  double range = 0.0;
  // The legend bar (device pixels) and its ticks, top to bottom, in the
  // curvature modes; empty otherwise.
  PixelArea legendBar;
  std::vector<LegendTick> ticks;
  // The fragments of the left half, device pixels, and the scale of the
  // picture they were drawn into.
  SurfaceFragments fragments;
  double scale = 1.0;
  std::optional<BezierPatch> patch;
  // The counts of the grid the fragments were filled from: the surface's,
  // or the finer sampling's below where the surface's cells are more than
  // kCellPixels across.
  GridCounts filled;
  bool filledFine = false;
  // The finer sampling and its screen list (ProjectMeshWithDepth's entries,
  // about the surface's own centroid), kept for the next frame.
  PatchSampling fine;
};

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

// The surface under device pixel (x, y) of the last frame: its (u, v), and
// in the curvature modes the value shown there (K or H; `regular` false where
// the patch has no tangent plane).
struct SurfaceReadout {
  double u = 0.0, v = 0.0;
  bool regular = false;
  double value = 0.0;
  Side side = Side::kNone;
};
std::optional<SurfaceReadout> ReadoutAt(const ShadedFrame& frame, int x, int y);
