#include "shading/shaded_surface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "geometry/mesh.h"
#include "geometry/patch_grid.h"
#include "base/parallel_rows.h"
#include "raster/grid_fill.h"
#include "shading/pixel_shader.h"
#include "viewing/near_clip.h"
#include "viewing/project.h"
#include "viewing/view_transform.h"

namespace {

// Below this many pixels a second thread costs more than it saves.
constexpr std::size_t kPixelsPerThread = 1 << 14;

// The lattice the curvature range is fitted over, per parameter.
constexpr int kFitSamples = 65;
constexpr double kFitFraction = 0.98;

// The size a fit ranks: |value|, or for the radius 1 / radius (the largest
// principal curvature's size, 0 where flat).
double FitMagnitude(const SurfaceCurvature& k, SurfaceMode mode) {
  const double value = CurvatureValue(k, mode);
  return mode == SurfaceMode::kRadius ? 1.0 / value : value;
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
    if (k.regular) values.push_back(FitMagnitude(k, mode));
  }
  return FitSymmetricRange(values, kFitFraction);
}

bool Covered(const ShadedFrame& frame, int column, int row) {
  const PixelArea& area = frame.fragments.Area();
  if (column < 0 || row < 0 || column >= area.width || row >= area.height) return false;
  return frame.fragments.Row(row)[column].side != Side::kNone;
}

// The covered pixels of rows [first, end), shaded a batch at a time. With
// `outline`, a white pixel beside one the surface does not cover (4
// neighbours) becomes kOutlinePixel: the edge of a flat surface stays in
// sight; every other pixel keeps its colour.
void ShadeRows(const PixelImage& image, const ShadedFrame& frame, const PixelShader& shader, bool outline,
               std::size_t first, std::size_t end) {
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
  if (!outline) return;
  for (std::size_t row = first; row < end; ++row) {
    const int r = static_cast<int>(row);
    const Fragment* fragments = frame.fragments.Row(r);
    std::uint32_t* out = image.pixels + (area.top + static_cast<std::ptrdiff_t>(row)) * image.stride + area.left;
    for (int c = 0; c < area.width; ++c) {
      if (fragments[c].side == Side::kNone || out[c] != 0xFFFFFFFFu) continue;
      if (!Covered(frame, c - 1, r) || !Covered(frame, c + 1, r) || !Covered(frame, c, r - 1) ||
          !Covered(frame, c, r + 1)) {
        out[c] = kOutlinePixel;
      }
    }
  }
}

int Device(int logical, double scale) { return DevicePixel(logical, scale); }

void DrawLegend(const PixelImage& image, int clientWidth, int clientHeight, ShadedFrame& frame) {
  const int height = std::min(200, clientHeight / 2 - 40);
  const int left = clientWidth / 2 - 34;
  if (height < 20 || left < 40) return;
  const double s = frame.scale;
  frame.legendBar = {Device(left, s), Device(20, s), Device(left + 14, s) - Device(left, s),
                     Device(20 + height, s) - Device(20, s)};
  if (frame.mode != SurfaceMode::kRadius) {
    frame.ticks = DrawLegendBar(image, frame.legendBar, frame.range, frame.colours);
    return;
  }
  const CurvatureColours colours{frame.range, frame.pale, frame.colours, 0.0};
  frame.ticks = DrawLegendRamp(image, frame.legendBar, frame.range, frame.pale, [&](double curvature) {
    return CurvaturePixel(SurfaceMode::kRadius, curvature > 0.0 ? 1.0 / curvature : HUGE_VAL, colours);
  });
  // The band's colour in a square below the bar, its words beside it.
  if (frame.radiusBelow > 0.0) {
    const PixelArea& bar = frame.legendBar;
    const int top = bar.top + bar.height + Device(6, s), side = Device(10, s);
    frame.bandSwatch = {bar.left, top, bar.width, side};
    const std::uint32_t band = BandPixel(frame.colours);
    for (int y = top; y < top + side && y < image.height; ++y) {
      for (int x = bar.left; x < bar.left + bar.width && x < image.width; ++x) {
        if (x >= 0 && y >= 0) image.pixels[y * image.stride + x] = band;
      }
    }
  }
}

// The range of `mode` in use: the user's, or the fit; see ShadedFrame.
void ChooseRange(const BezierPatch& patch, SurfaceMode mode, const ShadingSettings& settings, ShadedFrame& frame) {
  frame.colours = settings.colours;
  frame.radiusBelow = mode == SurfaceMode::kRadius ? std::max(settings.radiusBelow, 0.0) : 0.0;
  if (!settings.range) {
    frame.range = FitRange(patch, mode);
    return;
  }
  frame.held = settings.held;
  if (mode == SurfaceMode::kRadius) {
    frame.range = 1.0 / settings.range->strongRadius;
    frame.pale = 1.0 / settings.range->paleRadius;
  } else {
    frame.range = settings.range->range;
  }
}

}  // namespace

bool DrawShadedSurface(const PixelImage& image, int clientWidth, int clientHeight, const SurfaceToShade& grid,
                       Vector3 view, SurfaceMode mode, const ShadingSettings& settings, ShadedFrame& frame) {
  frame.mode = mode;
  frame.range = 0.0;
  frame.pale = 0.0;
  frame.held = false;
  frame.colours = ColourMap::kDefault;
  frame.radiusBelow = 0.0;
  frame.bandSwatch = {};
  frame.legendBar = {};
  frame.ticks.clear();
  frame.scale = image.scale;
  frame.fragments.Reset({});
  frame.patch.reset();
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
  const std::vector<float> us = GridParameters(static_cast<float>(grid.rows), rows);
  const std::vector<float> vs = GridParameters(static_cast<float>(grid.columns), columns);
  const GridScreen screen{grid.screen->Points(), rows, columns, us, vs, image.scale, kNearDepth};
  FillGrid(screen, frame.fragments);

  const bool curvature = IsCurvatureMode(mode);
  if (curvature) ChooseRange(*frame.patch, mode, settings, frame);
  const ViewTransform transform(centroid, view);
  const CurvatureColours colours{frame.range, frame.pale, frame.colours, frame.radiusBelow};
  const PixelShader shader(*frame.patch, transform, mode, settings.zebra, colours);
  const auto height = static_cast<std::size_t>(image.height);
  ForEachRowBand(height, static_cast<std::size_t>(halfWidth), kPixelsPerThread,
                 [&](std::size_t first, std::size_t end) { ShadeRows(image, frame, shader, curvature, first, end); });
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
  readout.value = k.regular ? CurvatureValue(k, frame.mode) : 0.0;
  return readout;
}

bool IsCurvatureMode(SurfaceMode mode) { return mode != SurfaceMode::kShaded && mode != SurfaceMode::kZebra; }

double CurvatureValue(const SurfaceCurvature& k, SurfaceMode mode) {
  switch (mode) {
    case SurfaceMode::kGaussian: return k.gaussian;
    case SurfaceMode::kMaxCurvature: return k.maxPrincipal;
    case SurfaceMode::kMinCurvature: return k.minPrincipal;
    case SurfaceMode::kRadius: return SmallestRadius(k.maxPrincipal, k.minPrincipal);
    default: return k.mean;
  }
}
