/*
 * Finds the surface point under the pointer from the last paint's frame, works out its principal
 * directions and projects a short segment along each. PrincipalProbeLines does the geometry and
 * changes nothing, and DrawPrincipalProbe strokes what it returns. Patch, centroid and scale come
 * from the frame but view and client size from the state, so the two must belong to the same
 * paint.
 */
#include "editor/principal_probe.h"

#include "model/editor_state.h"
#include "platform/gdi.h"
#include "raster/pixel_image.h"
#include "shading/shaded_surface.h"
#include "surface/principal_directions.h"
#include "viewing/near_clip.h"
#include "viewing/view_transform.h"
#include "viewing/viewport.h"

std::optional<ProbeLines> PrincipalProbeLines(const EditorState& s) {
  const ShadedFrame& frame = s.shadedFrame;
  if (!s.probeShown || !IsCurvatureView(s.surfaceView) || !frame.patch) return std::nullopt;
  // The pointer is converted from logical to device pixels for the readout; a frame without a
  // positive scale counts as one to one.
  const double scale = frame.scale > 0.0 ? frame.scale : 1.0;
  const auto at = ReadoutAt(frame, DevicePixel(s.probeAt.x, scale), DevicePixel(s.probeAt.y, scale));
  if (!at || !at->regular) return std::nullopt;
  const BezierPatch& patch = *frame.patch;
  const PatchJet jet = patch.Evaluate(at->u, at->v);
  const PrincipalFrame directions =
      PrincipalDirections(jet, BezierPatch::CurvatureOf(jet, patch.VanishedArea2(), patch.Rounding()));
  if (!directions.defined) return std::nullopt;

  // The surface is drawn about its own centroid (ProjectMesh, half 0), as
  // the paint found it: a dense surface is not summed once more.
  const Vector3 centroid = frame.centroid;
  const int width = s.clientRect.right, height = s.clientRect.bottom;
  const Vector3 p(static_cast<float>(jet.point[0]), static_cast<float>(jet.point[1]),
                  static_cast<float>(jet.point[2]));
  const float depth = ViewTransform(centroid, s.viewParams).Depth(p);
  const Viewport port = MakeViewport(width, height, 0);
  // Tested before the division below, which needs a positive port scale, and a positive depth for
  // a length that makes sense.
  if (!InFrontOfNearPlane(depth) || !(port.scale > 0.0)) return std::nullopt;
  // A model length l square to the line of sight at depth w spans
  // 5 l / w * port.scale pixels.
  const double reach = kProbeReach * depth / (5.0 * port.scale);
  const NearClip near(centroid, s.viewParams, width, height, 0);
  // The reach is a true length only for a d of length 1.
  const auto line = [&](const Vec3d& d, CPoint& from, CPoint& to) {
    const auto end = [&](double sign) {
      return Vector3(static_cast<float>(jet.point[0] + sign * reach * d[0]),
                     static_cast<float>(jet.point[1] + sign * reach * d[1]),
                     static_cast<float>(jet.point[2] + sign * reach * d[2]));
    };
    return near.Visible(end(-1.0), end(+1.0), from, to);
  };
  ProbeLines lines;
  // Each line is clipped by itself, so one can be hidden while the other is drawn.
  lines.maxShown = line(directions.max, lines.maxFrom, lines.maxTo);
  lines.minShown = line(directions.min, lines.minFrom, lines.minTo);
  return lines;
}

void DrawPrincipalProbe(CDC* dc, const EditorState& s) {
  const std::optional<ProbeLines> lines = PrincipalProbeLines(s);
  if (!lines) return;
  CPen* previous = dc->GetCurrentPen();
  CPen maxPen(PS_SOLID, 1, kMaxDirectionColor);
  CPen minPen(PS_SOLID, 1, kMinDirectionColor);
  if (lines->maxShown) {
    dc->SelectObject(&maxPen);
    dc->MoveTo(lines->maxFrom.x, lines->maxFrom.y);
    dc->LineTo(lines->maxTo.x, lines->maxTo.y);
  }
  if (lines->minShown) {
    dc->SelectObject(&minPen);
    dc->MoveTo(lines->minFrom.x, lines->minFrom.y);
    dc->LineTo(lines->minTo.x, lines->minTo.y);
  }
  // The earlier pen goes back before the two local pens are destroyed, so the context is not left
  // holding a dead one.
  dc->SelectObject(previous);
}
