#include "editor/selection_picture.h"

#include <vector>

#include "editor/wireframe.h"
#include "model/point_selection.h"
#include "platform/gdi.h"
#include "viewing/near_clip.h"

void DrawSelectionMarks(CDC* dc, const EditorState& s, const NearClip& near, CPen& selectionPen) {
  // In the order picked, so that the primary's circle is drawn last, over
  // any other it touches.
  for (const std::int32_t k : SelectedPoints(s)) {
    if (k < 0 || k >= s.controlScreen->GetCount()) continue;
    // A point behind the near plane has a screen position through the eye,
    // mirrored: no circle is better than one in the wrong place.
    if (!near.InFront(s.controlMesh->GetVertices().GetPoint(k))) continue;
    const Vector3 p = s.controlScreen->GetPoint(k);
    const int cx = static_cast<int>(p.x);
    const int cy = static_cast<int>(p.y);
    CPen* previous = dc->GetCurrentPen();
    dc->SelectObject(&selectionPen);
    dc->Ellipse(cx - 2, cy - 2, cx + 2, cy + 2);
    dc->SelectObject(previous);
  }
  if (!s.band.drawing) return;
  CPen pen(PS_SOLID, 1, kWireframeColor);
  CPen* previous = dc->GetCurrentPen();
  dc->SelectObject(&pen);
  const CPoint a = s.band.press, b = s.band.pointer;
  dc->MoveTo(a.x, a.y);
  dc->LineTo(b.x, a.y);
  dc->LineTo(b.x, b.y);
  dc->LineTo(a.x, b.y);
  dc->LineTo(a.x, a.y);
  dc->SelectObject(previous);
}
