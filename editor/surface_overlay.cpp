/*
 * Draws the isocurves and the control net over the left half, and records where each control point
 * landed for later picks. Lines go through one target, which either writes pixels tested against
 * the fill's depth or falls back to the context's pen. The handles and selection circles go
 * straight to the context. DrawSurfaceOverlay first clears the record, then sets up the target and
 * the camera view. The points must be placed before the marks are drawn, because the marks read
 * their positions and visibility from the record.
 */
#include "editor/surface_overlay.h"

#include "model/point_selection.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/editor_state.h"
#include "model/point_selection.h"
#include "platform/gdi.h"
#include "raster/overlay_lines.h"
#include "raster/pixel_image.h"
#include "shading/surface_overlay.h"

namespace {

using Shown = SurfaceOverlay::Shown;

// The handles' half size, as in the right half.
constexpr int kHandleHalf = 2;
// The dashes of a hidden line, in logical pixels.
constexpr double kDashLength = 4.0;

// Where the lines go: the picture's pixels, judged against the fill, or the
// context's LineTo.
class OverlayTarget {
 public:
  OverlayTarget(CDC* dc, const EditorState& s) : dc_(dc), image_(dc->GetPixelImage()), fragments_(s.shadedFrame.fragments) {
    if (image_ != nullptr) {
      // The left half is half the client width in logical pixels, turned into device pixels and
      // kept within the image, so that no line is drawn past the picture's edge.
      width_ = std::clamp(DevicePixel(s.clientRect.right / 2, image_->scale), 0, image_->width);
    }
  }

  // Without an image the scale is 1, so the view built from it gives logical pixels, which is what
  // the LineTo path in Segment takes.
  double Scale() const { return image_ != nullptr ? image_->scale : 1.0; }
  int Width() const { return image_ != nullptr ? width_ : 0; }
  int Height() const { return image_ != nullptr ? image_->height : 0; }
  bool HasPixels() const { return image_ != nullptr; }
  const SurfaceFragments& Fragments() const { return fragments_; }

  void Segment(const DepthPoint& a, const DepthPoint& b, COLORREF visible, COLORREF hidden) {
    if (image_ != nullptr) {
      // The dash is scaled with the picture, so 4 logical pixels become 6 at scale 1.5. At least 1
      // keeps the pattern from vanishing at very small scales.
      const OverlayPen pen{PixelOf(visible), PixelOf(hidden),
                           std::max(1, static_cast<int>(std::lround(kDashLength * image_->scale)))};
      DrawOverlaySegment(*image_, width_, fragments_, a, b, pen);
      return;
    }
    // There are no pixels to judge against here, so the whole segment takes the visible colour.
    CPen pen(PS_SOLID, 1, visible);
    CPen* previous = dc_->SelectObject(&pen);
    dc_->MoveTo(Logical(a.x), Logical(a.y));
    dc_->LineTo(Logical(b.x), Logical(b.y));
    // The old pen must be back in the context before `pen` is destroyed at the end of the
    // function.
    dc_->SelectObject(previous);
  }

 private:
  // Takes the pixel that contains the point, not the nearest one. Unlike a plain cast, floor also
  // goes down for negative positions: -0.5 lands in pixel -1, not 0.
  static int Logical(double device) { return static_cast<int>(std::floor(device)); }

  CDC* dc_;
  const PixelImage* image_;
  // A reference into the editor's state, so the target must not outlive the paint it was made for.
  const SurfaceFragments& fragments_;
  int width_ = 0;
};

void DrawIsocurves(OverlayTarget& target, const EditorState& s, const LeftHalfView& view) {
  // The patch kept from the filled paint is preferred; without one, a patch is made from the net,
  // and if that fails no isocurves are drawn.
  std::optional<BezierPatch> patch = s.shadedFrame.patch;
  if (!patch) patch = BezierPatch::FromNet(*s.controlMesh);
  if (!patch) return;
  // The limits must be in the view's own units: device pixels with an image, logical ones without.
  const int width = target.HasPixels() ? target.Width() : s.clientRect.right / 2;
  const int height = target.HasPixels() ? target.Height() : s.clientRect.bottom;
  for (const auto& line : IsocurvePolylines(*patch, view, s.overlay.isoCount, width, height)) {
    // Starts at the second point and joins each to the one before, so a polyline with fewer than
    // two points draws nothing.
    for (std::size_t k = 1; k < line.size(); ++k) {
      target.Segment(line[k - 1], line[k], kIsocurveColor, kIsocurveHiddenColor);
    }
  }
}

// Where each control point lands, and whether the fill hides it there.
void PlacePoints(const OverlayTarget& target, EditorState& s, const LeftHalfView& view) {
  const VertexList& net = s.controlMesh->GetVertices();
  for (int k = 0; k < kNetPoints && k < net.GetCount(); ++k) {
    const auto index = static_cast<std::size_t>(k);
    float depth = 0.0f;
    const std::optional<CPoint> at = view.PixelOf(net.GetPoint(k), depth);
    // A point with no place on the screen keeps the kNotDrawn set at the start of the paint, and
    // DrawMarks passes over it.
    if (!at) continue;
    s.overlay.at[index] = *at;
    // The record holds logical pixels but the fill's depth is stored per device pixel, so the
    // position is converted before the comparison.
    const DepthPoint device = view.Device(*at, depth);
    const bool hidden = BehindSurface(target.Fragments(), static_cast<int>(std::floor(device.x)),
                                      static_cast<int>(std::floor(device.y)), depth);
    s.overlay.shown[index] = hidden ? Shown::kHidden : Shown::kVisible;
  }
}

void DrawNet(OverlayTarget& target, const EditorState& s, const LeftHalfView& view) {
  const VertexList& net = s.controlMesh->GetVertices();
  for (const auto& edge : NetEdges()) {
    DepthPoint from, to;
    // False means no part of the edge can be drawn, and then `from` and `to` are not used.
    if (view.Segment(net.GetPoint(edge[0]), net.GetPoint(edge[1]), from, to)) {
      target.Segment(from, to, kNetOnSurfaceColor, kNetOnSurfaceHiddenColor);
    }
  }
}

void DrawMarks(CDC* dc, const EditorState& s) {
  // Several pens are selected in turn below, so the caller's is fetched once here and restored
  // after the last.
  CPen* previous = dc->GetCurrentPen();
  CPen visible(PS_SOLID, 1, kNetOnSurfaceColor);
  CPen hidden(PS_SOLID, 1, kNetOnSurfaceHiddenColor);
  // Switching the handles off empties only this loop; the selection circles below are still drawn.
  for (int k = 0; k < kNetPoints && s.showHandles; ++k) {
    const Shown shown = s.overlay.shown[static_cast<std::size_t>(k)];
    // A selected point gets its circle instead of a square, not both.
    if (shown == Shown::kNotDrawn || IsSelected(s, k)) continue;
    const CPoint p = s.overlay.at[static_cast<std::size_t>(k)];
    dc->SelectObject(shown == Shown::kVisible ? &visible : &hidden);
    dc->MoveTo(p.x - kHandleHalf, p.y - kHandleHalf);
    dc->LineTo(p.x + kHandleHalf, p.y - kHandleHalf);
    dc->LineTo(p.x + kHandleHalf, p.y + kHandleHalf);
    dc->LineTo(p.x - kHandleHalf, p.y + kHandleHalf);
    dc->LineTo(p.x - kHandleHalf, p.y - kHandleHalf);
  }
  // The right half's circles, on the points as the left half draws them, the
  // primary's last.
  CPen selection(PS_SOLID, 1, RGB(255, 0, 0));
  dc->SelectObject(&selection);
  for (const std::int32_t k : SelectedPoints(s)) {
    // The selection's indices are checked before they reach the fixed-size arrays, and a selected
    // point that was not placed has no position to circle.
    if (k < 0 || k >= kNetPoints || s.overlay.shown[static_cast<std::size_t>(k)] == Shown::kNotDrawn) continue;
    const CPoint c = s.overlay.at[static_cast<std::size_t>(k)];
    dc->Ellipse(c.x - 2, c.y - 2, c.x + 2, c.y + 2);
  }
  dc->SelectObject(previous);
}

}  // namespace

void DrawSurfaceOverlay(CDC* dc, EditorState& s) {
  // Comes before the early returns, so that positions from an earlier paint cannot be picked once
  // the net is switched off or the meshes are missing.
  s.overlay.shown.fill(Shown::kNotDrawn);
  if (!s.overlay.net && !s.overlay.isocurves) return;
  if (!s.meshesReady || s.controlMesh == nullptr || s.surfaceMesh == nullptr ||
      s.surfaceMesh->GetVertices().GetCount() == 0 || s.controlMesh->GetVertices().GetCount() < kNetPoints) {
    return;
  }
  OverlayTarget target(dc, s);
  // The target has to exist first, since its scale decides whether this view works in device or
  // logical pixels.
  const LeftHalfView view(s.surfaceMesh->Centroid(), s.viewParams, s.clientRect.right, s.clientRect.bottom,
                          target.Scale());
  if (s.overlay.isocurves) DrawIsocurves(target, s, view);
  if (!s.overlay.net) return;
  PlacePoints(target, s, view);
  DrawNet(target, s, view);
  DrawMarks(dc, s);
}
