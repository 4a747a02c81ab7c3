#include "shading/shaded_surface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "geometry/mesh.h"
#include "geometry/patch_grid.h"
#include "base/parallel_rows.h"
#include "raster/grid_fill.h"
#include "shading/outline_coverage.h"
#include "shading/pixel_shader.h"
#include "viewing/near_clip.h"
#include "viewing/project.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

namespace {

// Below this many pixels a second thread costs more than it saves.
constexpr std::size_t kPixelsPerThread = 1 << 14;

// The lattice the curvature range is fitted over, per parameter.
constexpr int kFitSamples = 65;
constexpr double kFitFraction = 0.98;

double ValueOf(const SurfaceCurvature& k, SurfaceMode mode) {
  return mode == SurfaceMode::kGaussian ? k.gaussian : k.mean;
}

double FitRange(const BezierPatch& patch, SurfaceMode mode) {
  // Rows of the lattice on every core (each sample is a few hundred
  // operations), then the regular ones gathered in lattice order.
  constexpr auto kSamples = static_cast<std::size_t>(kFitSamples);
  // The lattice's parameters are a grid's (k / 64, exact in float).
  const std::vector<float> t = GridParameters(kFitSamples, kSamples);
  std::vector<SurfaceCurvature> lattice(kSamples * kSamples);
  ForEachRowBand(kSamples, kSamples, 256, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      for (std::size_t j = 0; j < kSamples; ++j) lattice[i * kSamples + j] = patch.CurvatureAt(t[i], t[j]);
    }
  });
  std::vector<double> values;
  values.reserve(lattice.size());
  for (const SurfaceCurvature& k : lattice) {
    if (k.regular) values.push_back(ValueOf(k, mode));
  }
  return FitSymmetricRange(values, kFitFraction);
}

// The covered pixels of rows [first, end), shaded a batch at a time.
void ShadeRows(const PixelImage& image, const ShadedFrame& frame, const PixelShader& shader, std::size_t first,
               std::size_t end) {
  const PixelArea& area = frame.fragments.Area();
  PixelBatch batch;
  for (std::size_t row = first; row < end; ++row) {
    const Fragment* fragments = frame.fragments.Row(static_cast<int>(row));
    std::uint32_t* out = image.pixels + (area.top + static_cast<std::ptrdiff_t>(row)) * image.stride + area.left;
    for (int c = 0; c < area.width; ++c) {
      if (fragments[c].side == Side::kNone) continue;
      batch.Add(fragments[c], out + c);
      if (batch.Full()) shader.Shade(batch);
    }
  }
  if (batch.count > 0) shader.Shade(batch);
}

// The modes whose colours include the background's white draw a line round
// the patch, so that its outline shows wherever a white stripe meets it.
std::optional<OutlineStroke> StrokeOf(SurfaceMode mode) {
  if (mode == SurfaceMode::kZebra) return OutlineStroke{};
  return std::nullopt;
}

int Device(int logical, double scale) { return DevicePixel(logical, scale); }

void DrawLegend(const PixelImage& image, int clientWidth, int clientHeight, ShadedFrame& frame) {
  const int height = std::min(200, clientHeight / 2 - 40);
  const int left = clientWidth / 2 - 34;
  if (height < 20 || left < 40) return;
  const double s = frame.scale;
  frame.legendBar = {Device(left, s), Device(20, s), Device(left + 14, s) - Device(left, s),
                     Device(20 + height, s) - Device(20, s)};
  frame.ticks = DrawLegendBar(image, frame.legendBar, frame.range);
}

}  // namespace

bool DrawShadedSurface(const PixelImage& image, int clientWidth, int clientHeight, const SurfaceToShade& grid,
                       Vector3 view, SurfaceMode mode, const ShadingSettings& settings, ShadedFrame& frame) {
  frame.mode = mode;
  frame.range = 0.0;
  frame.legendBar = {};
  frame.ticks.clear();
  frame.scale = image.scale;
  frame.fragments.Reset({});
  frame.patch.reset();
  frame.filled = {};
  frame.filledFine = false;
  if (grid.surface == nullptr || grid.screen == nullptr || grid.control == nullptr) return false;
  const auto rows = static_cast<std::size_t>(std::max(grid.rows, 0));
  const auto columns = static_cast<std::size_t>(std::max(grid.columns, 0));
  const auto vertices = static_cast<std::size_t>(grid.surface->GetVertices().GetCount());
  if (rows < 2 || columns < 2 || vertices != rows * columns ||
      static_cast<std::size_t>(grid.screen->GetCount()) != vertices) {
    return false;
  }
  frame.patch = BezierPatch::FromNet(*grid.control);
  if (!frame.patch) return false;

  const Vector3 centroid = grid.surface->Centroid();
  ProjectMeshWithDepth(*grid.surface, *grid.screen, view, clientWidth, clientHeight, 0, centroid);
  const int halfWidth = std::clamp(Device(clientWidth / 2, image.scale), 0, image.width);
  frame.fragments.Reset({0, 0, halfWidth, image.height});
  const ViewTransform transform(centroid, view);
  const GridCounts fine = PixelFineCounts(*grid.control, transform, MakeViewport(clientWidth, clientHeight, 0),
                                          image.scale);
  frame.filledFine = fine.rows > grid.rows || fine.columns > grid.columns;
  frame.filled = frame.filledFine ? GridCounts{std::max(fine.rows, grid.rows), std::max(fine.columns, grid.columns)}
                                  : GridCounts{grid.rows, grid.columns};
  VertexList* filledScreen = grid.screen;
  if (frame.filledFine) {
    const Mesh& sampled = frame.fine.Sample(*grid.control, frame.filled);
    filledScreen = &frame.fine.Screen();
    ProjectMeshWithDepth(sampled, *filledScreen, view, clientWidth, clientHeight, 0, centroid);
  }
  const auto filledRows = static_cast<std::size_t>(frame.filled.rows);
  const auto filledColumns = static_cast<std::size_t>(frame.filled.columns);
  const std::vector<float> us = GridParameters(static_cast<float>(frame.filled.rows), filledRows);
  const std::vector<float> vs = GridParameters(static_cast<float>(frame.filled.columns), filledColumns);
  const GridScreen screen{filledScreen->Points(), filledRows, filledColumns, us, vs, image.scale, kNearDepth};
  FillGrid(screen, frame.fragments);

  const bool curvature = mode == SurfaceMode::kGaussian || mode == SurfaceMode::kMean;
  if (curvature) frame.range = FitRange(*frame.patch, mode);
  const PixelShader shader(*frame.patch, transform, mode, settings.zebra, frame.range);
  const auto height = static_cast<std::size_t>(image.height);
  ForEachRowBand(height, static_cast<std::size_t>(halfWidth), kPixelsPerThread,
                 [&](std::size_t first, std::size_t end) { ShadeRows(image, frame, shader, first, end); });
  // The outline from a sampling fine enough for the pixels: the fill's own
  // where it is one, else one of the pixel-fine counts.
  const Mesh& outline = frame.filledFine ? frame.fine.Sample(*grid.control, frame.filled)
                                         : frame.fine.Sample(*grid.control, fine);
  SmoothOutline(image, frame.fragments, outline, frame.fine.Counts(), transform,
                MakeViewport(clientWidth, clientHeight, 0), image.scale, StrokeOf(mode));
  if (curvature) DrawLegend(image, clientWidth, clientHeight, frame);
  return true;
}

std::optional<SurfaceReadout> ReadoutAt(const ShadedFrame& frame, int x, int y) {
  const Fragment* f = frame.fragments.At(x, y);
  if (f == nullptr || f->side == Side::kNone || !frame.patch) return std::nullopt;
  SurfaceReadout readout;
  readout.u = f->u;
  readout.v = f->v;
  readout.side = f->side;
  const SurfaceCurvature k = frame.patch->CurvatureAt(f->u, f->v);
  readout.regular = k.regular;
  readout.value = k.regular ? ValueOf(k, frame.mode) : 0.0;
  return readout;
}
