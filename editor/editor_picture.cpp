#include "editor/editor_picture.h"

#include <new>
#include <optional>
#include <string>

#include "editor/principal_probe.h"
#include "editor/selection_picture.h"
#include "editor/shading_text.h"
#include "editor/surface_overlay.h"
#include "editor/wireframe.h"
#include "base/pixel_range.h"
#include "model/point_selection.h"
#include "platform/gdi.h"
#include "raster/pixel_image.h"
#include "viewing/near_clip.h"
#include "viewing/project.h"

namespace {

// Where the picture says that the surface could not be drawn: below the
// two lines of text.
constexpr int kNoMemoryTextY = 30;

// The halves of the client area that each picture is kept to. The middle
// is where ProjectMesh puts it: each half is width / 2 wide (in integers),
// the right half's centre width / 2 to the right of the left half's, and the
// filled views stop at width / 2. An odd width's last column goes to the
// right half.
CRect LeftHalf(const CRect& client) { return CRect(0, 0, client.right / 2, client.bottom); }
CRect RightHalf(const CRect& client) { return CRect(client.right / 2, 0, client.right, client.bottom); }

// Drawing kept to a rectangle while the scope lasts; the whole context again
// after it, also when the drawing throws.
class ClipScope {
 public:
  ClipScope(CDC* dc, const CRect& r) : dc_(dc) { dc_->IntersectClipRect(r.left, r.top, r.right, r.bottom); }
  ~ClipScope() { dc_->SelectClipRgn(nullptr); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  CDC* dc_;
};

// A filled view, into the context's own pixels; false when the context has
// none (a recorder) or the grid cannot be filled, and the wireframe is drawn.
bool DrawFilledSurface(CDC* dc, EditorState& s) {
  const std::optional<SurfaceMode> mode = FilledMode(s.surfaceView);
  const PixelImage* image = dc->GetPixelImage();
  if (!mode || image == nullptr) return false;
  const SurfaceToShade grid{s.surfaceMesh.get(), s.surfaceScreen.get(), s.controlMesh.get(),
                            static_cast<int>(s.surfaceCountX), static_cast<int>(s.surfaceCountZ)};
  if (!DrawShadedSurface(*image, s.clientRect.right, s.clientRect.bottom, grid, s.viewParams, *mode,
                         ShadingFor(s.surfaceView, s.zebra, s.curvatureMaps, s.lighting), s.shadedFrame)) {
    return false;
  }
  return true;
}

// The surface as state.surfaceView says; true when it is a filled view,
// whose legend's numbers are still to be written.
bool DrawSurface(CDC* dc, EditorState& s) {
  if (DrawFilledSurface(dc, s)) return true;
  // Nothing of an earlier filled frame stays for the readout; its buffer
  // does, for the next switch back to a filled view.
  ShadedFrame& f = s.shadedFrame;
  f.range = 0.0;
  f.legendBar = {};
  f.ticks.clear();
  f.fragments.Reset({});
  f.patch.reset();
  // The surface is always a grid of the counts in force, built here.
  const auto rows = static_cast<int>(s.surfaceCountX);
  const auto columns = static_cast<int>(s.surfaceCountZ);
  if (ProjectAndDrawGridWireframe(dc, *s.surfaceMesh, *s.surfaceScreen, s.viewParams, s.clientRect.right,
                                  s.clientRect.bottom, rows, columns)) {
    return false;
  }
  // A context without pixels of its own (a recorder) gets the faces' calls.
  ProjectMesh(*s.surfaceMesh, *s.surfaceScreen, s.viewParams, s.clientRect.right,
              s.clientRect.bottom, 0);
  const NearClip near(s.surfaceMesh->Centroid(), s.viewParams, s.clientRect.right, s.clientRect.bottom, 0);
  DrawWireframe(dc, *s.surfaceMesh, *s.surfaceScreen, near);
  return false;
}

// View > Point Handles: a square 5 pixels across round each control point
// but the selected one, which its circle marks, in the net's pen.
constexpr int kHandleHalf = 2;

void DrawPointHandles(CDC* dc, const EditorState& s, const NearClip& near) {
  if (!s.showHandles) return;
  CPen pen(PS_SOLID, 1, kWireframeColor);
  CPen* previous = dc->GetCurrentPen();
  dc->SelectObject(&pen);
  for (int k = 0; k < s.controlScreen->GetCount(); ++k) {
    if (IsSelected(s, k)) continue;
    // As the selection circle: a point behind the eye has no place on screen.
    if (!near.InFront(s.controlMesh->GetVertices().GetPoint(k))) continue;
    const Vector3 p = s.controlScreen->GetPoint(k);
    const int left = Pixel(p.x) - kHandleHalf, top = Pixel(p.y) - kHandleHalf;
    const int right = Pixel(p.x) + kHandleHalf, bottom = Pixel(p.y) + kHandleHalf;
    dc->MoveTo(left, top);
    dc->LineTo(right, top);
    dc->LineTo(right, bottom);
    dc->LineTo(left, bottom);
    dc->LineTo(left, top);
  }
  dc->SelectObject(previous);
}

// The net, its handles and the selection's circle, in the right half.
void DrawNet(CDC* dc, EditorState& s) {
  const ClipScope right(dc, RightHalf(s.clientRect));
  ProjectMesh(*s.controlMesh, *s.controlScreen, s.viewParams, s.clientRect.right, s.clientRect.bottom, 1);
  const NearClip netNear(s.controlMesh->Centroid(), s.viewParams, s.clientRect.right, s.clientRect.bottom, 1);
  DrawWireframe(dc, *s.controlMesh, *s.controlScreen, netNear);
  DrawPointHandles(dc, s, netNear);
  CPen selectionPen(PS_SOLID, 1, RGB(255, 0, 0));
  DrawSelectionMarks(dc, s, netNear, selectionPen);
}

}  // namespace

bool DrawEditorPicture(CDC* pDC, EditorState& s) {
  bool whole = true;

  if (s.meshesReady) {
    // A paint must not end the program: drawing a dense grid takes memory
    // on every core, and a modal message from inside a paint would paint
    // again beneath it.
    try {
      bool filled = false;
      {
        const ClipScope left(pDC, LeftHalf(s.clientRect));
        filled = DrawSurface(pDC, s);
        DrawSurfaceOverlay(pDC, s);
        DrawPrincipalProbe(pDC, s);
      }
      // The texts are the whole window's, never cut at the middle.
      if (filled) DrawLegendNumbers(pDC, s.shadedFrame);
    } catch (const std::bad_alloc&) {
      s.shadedFrame = ShadedFrame{};
      whole = false;
      pDC->TextOut(0, kNoMemoryTextY, "There is not enough memory to draw the surface.");
    }
    DrawNet(pDC, s);
    if (s.pointSelected) {
      pDC->TextOut(0, 0, "Point selected: ");
      // The index as a number: one character would read ":" to "?" from 10 on.
      pDC->TextOut(100, 0, std::to_string(s.selectedIndex));
      pDC->TextOut(0, 15, "Press 'n' when finised");
    }
  }

  if (s.showHint) {
    pDC->TextOut(0, 0, "To edit control Matrix click on point.");
    pDC->TextOut(0, 15, "Press 'n' when finised");
  }
  return whole;
}
