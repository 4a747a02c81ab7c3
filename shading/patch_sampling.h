#pragma once
// The grid a filled view is filled from. The surface's own grid is filled
// where its cells are no more than a few pixels across; a coarser grid would
// fill the flat quadrilaterals of its cells, and the outline would be the
// grid's, not the patch's. There the patch is sampled again, finer, for the
// fill alone: the wireframe and every other user of the surface keep the
// grid the resolution chose.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/vector3.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

class Mesh;
class VertexList;

// Vertices along u (rows) and v (columns) of a grid.
struct GridCounts {
  int rows = 0, columns = 0;
};

// The most device pixels a cell of a grid that is fine enough for the
// pixels spans, along either parameter.
inline constexpr double kCellPixels = 4.0;
// The most cells a fine sampling has along either parameter: a camera at the
// patch, or a net reaching behind it, would ask for any number.
inline constexpr int kMostCells = 1024;

// The counts of a grid whose cells span at most kCellPixels device pixels,
// for the patch of `net` (vertices 0..15) seen through `view` and `port`,
// `scale` device pixels a logical one. A Bezier curve is no longer than its
// control polygon, so the lengths of the net's rows and columns on the screen
// bound those of the patch's curves. The cells are rounded up to one of four
// steps an octave (so that a turning view samples the patch again only now
// and then) and are at most kMostCells; a net with a point at or behind the
// near plane gets the most.
GridCounts PixelFineCounts(const Mesh& net, const ViewTransform& view, const Viewport& port, double scale);

// The points of a sampling on the screen without rounding: device pixels
// (rows down), and 1 / w, 0 where a point is at or behind the near plane or
// lands nowhere finite.
struct ExactScreen {
  std::vector<double> x, y, inverse;
};

// A sampling of the patch kept from one frame to the next, with its two
// projections: a repaint that neither moves a point nor turns the view
// evaluates and projects nothing again.
class PatchSampling {
 public:
  PatchSampling();
  ~PatchSampling();
  PatchSampling(PatchSampling&&) noexcept;
  PatchSampling& operator=(PatchSampling&&) noexcept;

  // The patch of `net` (vertices 0..15) at `counts` (both at least 2),
  // EvaluateBezierSurface's grid: evaluated again only when the net's points
  // or the counts differ from the last call's. The screen list has as many
  // entries, for the caller to project into.
  const Mesh& Sample(const Mesh& net, GridCounts counts);
  VertexList& Screen() { return *screen_; }
  GridCounts Counts() const { return counts_; }

  // The last sampling in the screen list, ProjectMeshWithDepth's about
  // `centroid`: projected again only when the sampling, the view or the
  // client area differ from the last call's.
  const VertexList& Project(Vector3 view, int clientWidth, int clientHeight, Vector3 centroid);
  // The last sampling through the camera at `view` about `centroid`
  // (ViewTransform's) and `port`, `scale` device pixels a logical one, without
  // the rounding to whole pixels; projected again only when one of them or
  // the sampling differs from the last call's. Empty before the first Sample.
  const ExactScreen& Exact(Vector3 view, Vector3 centroid, const Viewport& port, double scale);

 private:
  std::unique_ptr<Mesh> surface_;
  std::unique_ptr<VertexList> screen_;
  GridCounts counts_;
  std::array<Vector3, 16> net_{};
  // What each projection was made of, bit for bit; none once the sampling
  // changes.
  struct ScreenKey {
    Vector3 view, centroid;
    double numbers[4];
  };
  static_assert(sizeof(ScreenKey) == 2 * sizeof(Vector3) + 4 * sizeof(double), "compared as bytes: no padding");
  std::optional<ScreenKey> screenOf_, exactOf_;
  ExactScreen exact_;
};
