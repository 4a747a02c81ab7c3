/*
 * Draws one Bezier patch into the left half of an image in the chosen surface mode, and leaves in
 * the ShadedFrame what legends and pointer readouts need afterwards. DrawShadedSurface clears the
 * frame, projects and fills a grid into fragments, settles the curvature range and the light, and
 * then has row bands shaded in parallel through a PixelShader. Lines between bands, the outline
 * and the legends follow in that order, each working on the colours already in the image.
 * ReadoutAt answers from the stored fragments, patch, mode and light, so it describes the last
 * frame drawn and returns nothing if that drawing failed.
 */
#include "shading/shaded_surface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>

#include "geometry/mesh.h"
#include "geometry/patch_grid.h"
#include "base/parallel_rows.h"
#include "raster/band_edges.h"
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

// The size a fit ranks: |value|, or for the radius 1 / radius (the largest
// principal curvature's size, 0 where flat).
double FitMagnitude(const SurfaceCurvature& k, SurfaceMode mode) {
  const double value = CurvatureValue(k, mode);
  // CurvatureValue gives the radius itself in this mode, so a radius of 4 ranks as 0.25 and an
  // infinite one as 0: the tighter the bend, the larger the size.
  return mode == SurfaceMode::kRadius ? 1.0 / value : value;
}

// The mode's range from 65 x 65 = 4225 samples of the whole patch, whatever part of it is in view,
// so turning the camera does not change the colours' scale.
double FitRange(const BezierPatch& patch, SurfaceMode mode) {
  // Rows of the lattice on every core (each sample is a few hundred
  // operations), then the regular ones gathered in lattice order.
  constexpr auto kSamples = static_cast<std::size_t>(kFitSamples);
  // The lattice's parameters are a grid's (k / 64, exact in float).
  const std::vector<float> t = GridParameters(kFitSamples, kSamples);
  // Sized in full beforehand so that each thread writes only its own rows' slots and no lock is
  // needed.
  std::vector<SurfaceCurvature> lattice(kSamples * kSamples);
  ForEachRowBand(kSamples, kSamples, 256, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      for (std::size_t j = 0; j < kSamples; ++j) lattice[i * kSamples + j] = patch.CurvatureAt(t[i], t[j]);
    }
  });
  // Gathered on one thread, since push_back cannot be shared between threads. Points without a
  // tangent plane are left out, so the list may be shorter than the lattice, or empty.
  std::vector<double> values;
  values.reserve(lattice.size());
  for (const SurfaceCurvature& k : lattice) {
    if (k.regular) values.push_back(FitMagnitude(k, mode));
  }
  return FitSymmetricRange(values, kFitFraction);
}

// The covered pixels of rows [first, end), shaded a batch at a time; with
// `levels` (one a pixel of the area), their LevelPoints too.
void ShadeRows(const PixelImage& image, const ShadedFrame& frame, const PixelShader& shader, LevelPoint* levels,
               std::size_t first, std::size_t end) {
  const PixelArea& area = frame.fragments.Area();
  // One batch runs on across row ends, so short rows still fill it. Shade empties it as soon as it
  // is full, which keeps room for the next Add; whatever remains after the last row needs the
  // final call below.
  PixelBatch batch;
  for (std::size_t row = first; row < end; ++row) {
    const Fragment* fragments = frame.fragments.Row(static_cast<int>(row));
    // `row` counts from the area's top while the stride spans the whole image, so the area's top
    // and left are added here. The levels are packed at the area's width and need neither.
    std::uint32_t* out = image.pixels + (area.top + static_cast<std::ptrdiff_t>(row)) * image.stride + area.left;
    LevelPoint* level = levels != nullptr ? levels + row * static_cast<std::size_t>(area.width) : nullptr;
    for (int c = 0; c < area.width; ++c) {
      // Pixels the patch does not cover keep what the image already holds, and their LevelPoints
      // stay as they were.
      if (fragments[c].side == Side::kNone) continue;
      batch.Add(fragments[c], out + c, level != nullptr ? level + c : nullptr);
      if (batch.Full()) shader.Shade(batch);
    }
  }
  if (batch.count > 0) shader.Shade(batch);
}

int Device(int logical, double scale) { return DevicePixel(logical, scale); }

// The net's mean point and its bounding box's diagonal: where the tubes hang.
Vec3d NetCentroid(const Mesh& net) {
  // Reads the first kNetPoints vertices, so the net must have at least that many. The float
  // coordinates are summed in double.
  const VertexList& points = net.GetVertices();
  Vec3d sum{0.0, 0.0, 0.0};
  for (int k = 0; k < kNetPoints; ++k) {
    const Vector3 p = points.GetPoint(k);
    sum = {sum[0] + p.x, sum[1] + p.y, sum[2] + p.z};
  }
  return {sum[0] / kNetPoints, sum[1] / kNetPoints, sum[2] / kNetPoints};
}

double NetDiagonal(const Mesh& net) {
  const VertexList& points = net.GetVertices();
  // The box starts at the first point rather than at extreme values, so a net with all its points
  // in one place gives 0, for which MakeLightFrame puts 1.
  Vec3d low{points.GetPoint(0).x, points.GetPoint(0).y, points.GetPoint(0).z}, high = low;
  for (int k = 1; k < kNetPoints; ++k) {
    const Vector3 p = points.GetPoint(k);
    const double c[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
      low[static_cast<std::size_t>(a)] = std::min(low[static_cast<std::size_t>(a)], c[a]);
      high[static_cast<std::size_t>(a)] = std::max(high[static_cast<std::size_t>(a)], c[a]);
    }
  }
  const double dx = high[0] - low[0], dy = high[1] - low[1], dz = high[2] - low[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void DrawLegend(const PixelImage& image, int clientWidth, int clientHeight, ShadedFrame& frame) {
  // Logical pixels: a client height of 600 gives the full 200, 400 gives 160, and below 120 the
  // bar would be shorter than 20 and is left out, as it is for a client narrower than 148. The
  // frame's bar and ticks then stay empty, as the reset left them.
  const int height = std::min(200, clientHeight / 2 - 40);
  const int left = clientWidth / 2 - 34;
  if (height < 20 || left < 40) return;
  const double s = frame.scale;
  // The sizes are differences of converted edges, not converted sizes, so the far edges fall on
  // the same device pixels as anything else placed at those logical coordinates.
  frame.legendBar = {Device(left, s), Device(20, s), Device(left + 14, s) - Device(left, s),
                     Device(20 + height, s) - Device(20, s)};
  if (frame.mode != SurfaceMode::kRadius) {
    frame.ticks = DrawLegendBar(image, frame.legendBar, frame.range, frame.colours);
    return;
  }
  // The threshold is 0 here so that no radius falls in the band: the bar shows the plain ramp, and
  // the band has its own square below.
  const CurvatureColours colours{frame.range, frame.pale, frame.colours, 0.0};
  // The ramp runs over curvature but CurvaturePixel takes a radius, hence the inversion: 0.25 is
  // passed as 4, and 0 as an infinite radius, which is a flat point.
  frame.ticks = DrawLegendRamp(image, frame.legendBar, frame.range, frame.pale, [&](double curvature) {
    return CurvaturePixel(SurfaceMode::kRadius, curvature > 0.0 ? 1.0 / curvature : HUGE_VAL, colours);
  });
  // The band's colour in a square below the bar, its words beside it.
  if (frame.radiusBelow > 0.0) {
    const PixelArea& bar = frame.legendBar;
    const int top = bar.top + bar.height + Device(6, s), side = Device(10, s);
    frame.bandSwatch = {bar.left, top, bar.width, side};
    const std::uint32_t band = BandPixel(frame.colours);
    // Only the painting is clipped to the image; bandSwatch keeps the whole square.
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
    // A fitted range leaves `pale` at 0 and `held` false from the frame's reset, so the radius
    // ramp starts at flat.
    frame.range = FitRange(patch, mode);
    return;
  }
  frame.held = settings.held;
  if (mode == SurfaceMode::kRadius) {
    // The radius mode's range is kept as curvature, so the smaller radius is the larger end: a
    // strong radius of 10 and a pale one of 100 become 0.1 and 0.01.
    frame.range = 1.0 / settings.range->strongRadius;
    frame.pale = 1.0 / settings.range->paleRadius;
  } else {
    frame.range = settings.range->range;
  }
}

// The draft legend: one swatch a class, from the top right of the left half
// down, with room to their left for the classes' words.
void DrawDraftSwatches(const PixelImage& image, int clientWidth, int clientHeight, ShadedFrame& frame) {
  const int left = clientWidth / 2 - 24;
  if (left < 120 || clientHeight < 120) return;
  const double s = frame.scale;
  // The swatches are stored in this order, so whoever puts words beside frame.swatches must use
  // the same one. Their logical tops are 20, 38, 56 and 74, and the last ends at 86, within the
  // least height of 120.
  constexpr DraftClass kClasses[] = {DraftClass::kDrafted, DraftClass::kShallow, DraftClass::kVertical,
                                     DraftClass::kUndercut};
  for (int k = 0; k < 4; ++k) {
    const int top = 20 + 18 * k;
    const PixelArea area{Device(left, s), Device(top, s), Device(left + 12, s) - Device(left, s),
                         Device(top + 12, s) - Device(top, s)};
    frame.swatches.push_back(area);
    for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, image.height); ++y) {
      for (int x = std::max(area.left, 0); x < std::min(area.left + area.width, image.width); ++x) {
        // The border is tested against the unclipped area, so a swatch cut off by the image's edge
        // gets no false border along the cut.
        const bool border = y == area.top || x == area.left || y == area.top + area.height - 1 ||
                            x == area.left + area.width - 1;
        image.pixels[static_cast<std::ptrdiff_t>(y) * image.stride + x] =
            border ? 0xFF000000u : DraftPixel(kClasses[k]);
      }
    }
  }
}

Vec3d Cross(const Vec3d& a, const Vec3d& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// `d` made square to the unit `axis` and unit; `fallback` treated so where
// `d` runs (nearly) along the axis.
Vec3d SquareTo(const Vec3d& axis, const Vec3d& d, const Vec3d& fallback) {
  // The part of the direction along the axis is subtracted and the rest made unit: for axis (0,
  // 0.6, 0.8) and d (0, 1, 0), k is 0.6, the rest is (0, 0.64, -0.48) and the result (0, 0.8,
  // -0.6). Within about 2.6 degrees of the axis too little would remain, so the fallback is used;
  // it must not lie along the axis as well. Both directions must be unit for the 0.999 test to
  // hold.
  const Vec3d& e = std::fabs(Dot3(axis.data(), d.data())) > 0.999 ? fallback : d;
  const double k = Dot3(axis.data(), e.data());
  return UnitDirection(e[0] - k * axis[0], e[1] - k * axis[1], e[2] - k * axis[2]).value_or(fallback);
}

}  // namespace

LightFrame MakeLightFrame(const ShadingSettings& settings, Vector3 view, const Vec3d& centroid, double diagonal) {
  const LightSettings& l = settings.lighting;
  LightFrame f;
  f.set = l.light.has_value();
  f.light = l.light.value_or(TowardCamera(view));
  // Only a direction is turned by this transform, so its centre is put at the origin.
  const ViewTransform transform(Vector3(0.0f, 0.0f, 0.0f), view);
  f.lightEye = transform.EyeDirection(f.light);
  f.upEye = SquareTo(f.lightEye, {0.0, 1.0, 0.0}, {1.0, 0.0, 0.0});
  // The two factors are unit and square to each other, so the product is unit already. The order
  // fixes the sign: (0, 0, -1) with (0, 1, 0) gives (1, 0, 0), as in LightFrame's defaults.
  f.rightEye = Cross(f.lightEye, f.upEye);
  f.isophoteBands = IsophoteBandsPerHalfTurn(l.isophotes);
  const Vec3d along = SquareTo(f.light, {0.0, 1.0, 0.0}, {1.0, 0.0, 0.0});
  f.tubeAcross = Cross(along, f.light);
  // No net point is farther from the centroid than the box's diagonal, so at this distance toward
  // the light the tubes' plane has the whole net on one side or just touching it. A net of no
  // size, or not finite, gets a distance of 1.
  const double reach = diagonal > 0.0 && std::isfinite(diagonal) ? diagonal : 1.0;
  f.tubeOrigin = {centroid[0] + reach * f.light[0], centroid[1] + reach * f.light[1],
                  centroid[2] + reach * f.light[2]};
  // HighlightCoordinate divides by the spacing, so it must be positive and finite.
  f.tubeSpacing = l.highlights.spacing > 0.0 && std::isfinite(l.highlights.spacing) ? l.highlights.spacing : 1.0;
  f.tubes = std::clamp(l.highlights.tubes, kMinHighlightTubes, kMaxHighlightTubes);
  f.pull = UnitDirection(l.draft.pull[0], l.draft.pull[1], l.draft.pull[2]).value_or(Vec3d{0.0, 1.0, 0.0});
  // Clamped to the same limits as frame.draftMinimum, so the colours and the minimum kept in the
  // frame agree.
  f.minimumSine = std::sin(std::clamp(l.draft.minimum, kMinDraft, kMaxDraft) * std::numbers::pi / 180.0);
  return f;
}

// A mode without a stroke still has its outline smoothed: DrawShadedSurface passes the empty value
// on.
std::optional<OutlineStroke> OutlineStrokeOf(SurfaceMode mode) {
  if (mode == SurfaceMode::kZebra || mode == SurfaceMode::kHighlight || mode == SurfaceMode::kIsophote) {
    return OutlineStroke{};
  }
  if (IsCurvatureMode(mode)) return OutlineStroke{kOutlinePixel};
  return std::nullopt;
}

bool DrawShadedSurface(const PixelImage& image, int clientWidth, int clientHeight, const SurfaceToShade& grid,
                       Vector3 view, SurfaceMode mode, const ShadingSettings& settings, ShadedFrame& frame) {
  // Everything a reader of the frame relies on is cleared before the first return, so a failed
  // call does not leave the previous picture's fragments and patch behind. The smallest draft and
  // its key are kept on purpose, as a cache across frames.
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
  frame.swatches.clear();
  frame.draftMinimum = std::clamp(settings.lighting.draft.minimum, kMinDraft, kMaxDraft);
  frame.filled = {};
  frame.filledFine = false;
  if (grid.surface == nullptr || grid.screen == nullptr || grid.control == nullptr) return false;
  // Negative counts become 0 before the cast, which would otherwise turn them into huge sizes. At
  // least 2 x 2 vertices are needed to make one cell, and the surface and screen lists must both
  // match the counts.
  const auto rows = static_cast<std::size_t>(std::max(grid.rows, 0));
  const auto columns = static_cast<std::size_t>(std::max(grid.columns, 0));
  const auto vertices = static_cast<std::size_t>(grid.surface->GetVertices().GetCount());
  if (rows < 2 || columns < 2 || vertices != rows * columns ||
      static_cast<std::size_t>(grid.screen->GetCount()) != vertices) {
    return false;
  }
  frame.patch = BezierPatch::FromNet(*grid.control);
  if (!frame.patch) return false;

  // The projection, the transform and the finer sampling must all turn about this one centroid, or
  // the shading would not match the pixels. The tubes hang from the net's own mean point instead,
  // which does not move with the sampling.
  const Vector3 centroid = grid.surface->Centroid();
  frame.centroid = centroid;
  ProjectMeshWithDepth(*grid.surface, *grid.screen, view, clientWidth, clientHeight, 0, centroid);
  const int halfWidth = std::clamp(Device(clientWidth / 2, image.scale), 0, image.width);
  frame.fragments.Reset({0, 0, halfWidth, image.height});
  const ViewTransform transform(centroid, view);
  const GridCounts fine = PixelFineCounts(*grid.control, transform, MakeViewport(clientWidth, clientHeight, 0),
                                          image.scale);
  frame.filledFine = fine.rows > grid.rows || fine.columns > grid.columns;
  // The larger count is taken in each direction, so refining one never coarsens the other: a 33 x
  // 33 grid with fine counts of 50 x 20 is filled at 50 x 33.
  frame.filled = frame.filledFine ? GridCounts{std::max(fine.rows, grid.rows), std::max(fine.columns, grid.columns)}
                                  : GridCounts{grid.rows, grid.columns};
  VertexList* filledScreen = grid.screen;
  if (frame.filledFine) {
    frame.fine.Sample(*grid.control, frame.filled);
    // This points into frame.fine, which is sampled again inside the shading loop, so FillGrid
    // must have finished with it by then.
    filledScreen = &frame.fine.Screen();
    frame.fine.Project(view, clientWidth, clientHeight, centroid);
  }
  const auto filledRows = static_cast<std::size_t>(frame.filled.rows);
  const auto filledColumns = static_cast<std::size_t>(frame.filled.columns);
  const std::vector<float> us = GridParameters(static_cast<float>(frame.filled.rows), filledRows);
  const std::vector<float> vs = GridParameters(static_cast<float>(frame.filled.columns), filledColumns);
  const GridScreen screen{filledScreen->Points(), filledRows, filledColumns, us, vs, image.scale, kNearDepth};
  FillGrid(screen, frame.fragments);

  const bool curvature = IsCurvatureMode(mode);
  if (curvature) ChooseRange(*frame.patch, mode, settings, frame);
  frame.light = MakeLightFrame(settings, view, NetCentroid(*grid.control), NetDiagonal(*grid.control));
  const CurvatureColours colours{frame.range, frame.pale, frame.colours, frame.radiusBelow};
  // The shader keeps references to the patch and the transform, so both must stay alive and
  // unchanged until shading ends. The colours are passed once ChooseRange has set the frame's
  // range.
  PixelShader shader(*frame.patch, transform, mode, settings.zebra, colours, frame.light);
  // The views drawn as lines place each line where its level is crossed
  // between the points that two pixels really show, not where the fill's
  // whole-pixel corners put the change of colour.
  const bool lines =
      mode == SurfaceMode::kHighlight || (mode == SurfaceMode::kIsophote && settings.lighting.isophotes.lines);
  const auto height = static_cast<std::size_t>(image.height);
  frame.levels.clear();
  if (lines) {
    shader.PlaceLines({MakeViewport(clientWidth, clientHeight, 0), image.scale});
    // Clearing first makes resize reset every element, so uncovered pixels, which ShadeRows skips,
    // hold no levels from an earlier frame.
    frame.levels.resize(static_cast<std::size_t>(halfWidth) * height);
  }
  LevelPoint* levels = lines ? frame.levels.data() : nullptr;
  // The outline from a sampling fine enough for the pixels: the fill's own
  // where it is one, else one of the pixel-fine counts. Its edges need
  // nothing shaded, and are found in the first band of the shading's loop
  // (the band the calling thread takes), beside the rows the other threads
  // shade.
  const GridCounts outlined = frame.filledFine ? frame.filled : fine;
  const std::optional<OutlineStroke> stroke = OutlineStrokeOf(mode);
  const OutlineSmoothing* const replacement = outline_detail::replacement;
  OutlinePlan outline;
  // Index 0 stands for the outline plan and index r + 1 for image row r. With bands [0, 120) and
  // [120, 240), the first plans the outline and shades rows 0 to 118, the second shades rows 119
  // to 238. Only the band starting at 0 touches frame.fine and `outline`, so they need no lock,
  // and they are read only after the loop.
  ForEachRowBand(height + 1, static_cast<std::size_t>(halfWidth), kPixelsPerThread,
                 [&](std::size_t first, std::size_t end) {
                   if (first == 0 && replacement == nullptr) {
                     frame.fine.Sample(*grid.control, outlined);
                     outline = PlanOutline(
                         frame.fine.Exact(view, centroid, MakeViewport(clientWidth, clientHeight, 0), image.scale),
                         outlined, frame.fragments.Area(), image.scale, stroke);
                   }
                   ShadeRows(image, frame, shader, levels, first == 0 ? 0 : first - 1, end - 1);
                 });
  // The lines between bands are found from the colours as shaded, before the
  // outline's blending: a blended pixel differs from its neighbours and would
  // read as one more line all round the patch.
  if (mode == SurfaceMode::kHighlight) {
    DrawBandEdges(image, frame.fragments, {frame.levels, 0, frame.light.tubes - 1}, kHighlightLine,
                  kHighlightSurface);
  }
  if (mode == SurfaceMode::kIsophote && settings.lighting.isophotes.lines) {
    DrawBandEdges(image, frame.fragments, {frame.levels, 1, IsophoteBandCount(frame.light.isophoteBands) - 1},
                  kIsophoteLine, kIsophoteSurface);
  }
  if (replacement != nullptr) {
    (*replacement)(image, frame.fragments, outlined, image.scale, stroke);
  } else {
    SmoothOutline(image, frame.fragments, outline, stroke);
  }
  if (curvature) DrawLegend(image, clientWidth, clientHeight, frame);
  if (mode == SurfaceMode::kDraft) {
    // The cache key is the net's points and the pull direction, compared exactly. Turning the
    // camera changes neither, so the search runs again only when the net or the pull does.
    std::pair<std::array<Vector3, kNetPoints>, Vec3d> of{{}, frame.light.pull};
    for (int k = 0; k < kNetPoints; ++k) of.first[static_cast<std::size_t>(k)] = grid.control->GetVertices().GetPoint(k);
    const auto same = [](const auto& a, const auto& b) {
      for (std::size_t k = 0; k < a.first.size(); ++k) {
        if (a.first[k].x != b.first[k].x || a.first[k].y != b.first[k].y || a.first[k].z != b.first[k].z) return false;
      }
      return a.second == b.second;
    };
    if (!frame.smallestDraftOf || !same(*frame.smallestDraftOf, of)) {
      frame.smallestDraft = FindSmallestDraft(*frame.patch, frame.light.pull);
      frame.smallestDraftOf = of;
    }
    DrawDraftSwatches(image, clientWidth, clientHeight, frame);
  }
  return true;
}

// The curvature is worked out afresh at the fragment's (u, v), not read back from the pixel's
// colour, so values beyond the colour range are still exact. A point without a tangent plane
// returns its parameters and side but no value.
std::optional<SurfaceReadout> ReadoutAt(const ShadedFrame& frame, int x, int y) {
  const Fragment* f = frame.fragments.At(x, y);
  if (f == nullptr || f->side == Side::kNone || !frame.patch) return std::nullopt;
  SurfaceReadout readout;
  readout.u = f->u;
  readout.v = f->v;
  readout.side = f->side;
  const SurfaceCurvature k = frame.patch->CurvatureAt(f->u, f->v);
  readout.regular = k.regular;
  readout.curvature = k;
  if (!k.regular) return readout;
  switch (frame.mode) {
    case SurfaceMode::kGaussian:
    case SurfaceMode::kMean:
    case SurfaceMode::kMaxCurvature:
    case SurfaceMode::kMinCurvature:
    case SurfaceMode::kRadius: readout.value = CurvatureValue(k, frame.mode); break;
    case SurfaceMode::kIsophote:
      // Uses the light stored when the frame was drawn, so the angle matches the bands on screen
      // even if the settings have changed since.
      readout.value = IsophoteAngle(Dot3(k.normal.data(), frame.light.light.data())) * 180.0 / std::numbers::pi;
      break;
    case SurfaceMode::kDraft: readout.value = DraftDegrees(k.normal, frame.light.pull); break;
    case SurfaceMode::kShaded:
    case SurfaceMode::kZebra:
    case SurfaceMode::kHighlight: break;
  }
  return readout;
}

double CurvatureValue(const SurfaceCurvature& k, SurfaceMode mode) {
  switch (mode) {
    case SurfaceMode::kGaussian: return k.gaussian;
    case SurfaceMode::kMaxCurvature: return k.maxPrincipal;
    case SurfaceMode::kMinCurvature: return k.minPrincipal;
    case SurfaceMode::kRadius: return SmallestRadius(k.maxPrincipal, k.minPrincipal);
    // The mean mode comes through here, and so would any mode that is not a curvature one, so
    // callers check the mode first.
    default: return k.mean;
  }
}
