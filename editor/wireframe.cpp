/*
 * Joins corner positions taken from `screen` and never reads the mesh's own coordinates, so the
 * list must already hold the projection of this mesh.
 */
#include "editor/wireframe.h"

#include "base/pixel_range.h"
#include "geometry/mesh.h"
#include "platform/gdi.h"

void DrawWireframe(CDC* dc, const Mesh& mesh, const VertexList& screen) {
  CPen pen(PS_SOLID, 1, kWireframeColor);
  CPen* previous = dc->GetCurrentPen();
  dc->SelectObject(&pen);
  const FaceList& faces = mesh.GetFaces();
  for (int i = 0; i < faces.GetCount(); ++i) {
    const Face* f = faces.GetFace(i);
    Vector3 p = screen.GetPoint(f->GetIndex(0));
    dc->MoveTo(Pixel(p.x), Pixel(p.y));
    for (int j = 1; j < f->GetCount(); ++j) {
      p = screen.GetPoint(f->GetIndex(j));
      dc->LineTo(Pixel(p.x), Pixel(p.y));
    }
    p = screen.GetPoint(f->GetIndex(0));
    dc->LineTo(Pixel(p.x), Pixel(p.y));
  }
  // The pen is a local, so it must leave the context before it is destroyed.
  dc->SelectObject(previous);
}
