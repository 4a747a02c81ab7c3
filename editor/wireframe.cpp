#include "editor/wireframe.h"

#include <vector>

#include "base/pixel_range.h"
#include "geometry/mesh.h"
#include "platform/gdi.h"
#include "viewing/near_clip.h"

namespace {

// A face with a corner behind the near plane: each edge cut to its part in
// front, joined where one part ends where the next begins.
void DrawClippedFace(CDC* dc, const Face& f, const VertexList& vertices, const NearClip& near) {
  bool joined = false;
  CPoint end;
  for (int j = 0; j < f.GetCount(); ++j) {
    const Vector3 a = vertices.GetPoint(f.GetIndex(j));
    const Vector3 b = vertices.GetPoint(f.GetIndex((j + 1) % f.GetCount()));
    CPoint from, to;
    if (!near.Visible(a, b, from, to)) {
      joined = false;
      continue;
    }
    if (!joined || !(from == end)) dc->MoveTo(from.x, from.y);
    dc->LineTo(to.x, to.y);
    joined = near.InFront(b);
    end = to;
  }
}

}  // namespace

void DrawWireframe(CDC* dc, const Mesh& mesh, const VertexList& screen, const NearClip& near) {
  CPen pen(PS_SOLID, 1, kWireframeColor);
  CPen* previous = dc->GetCurrentPen();
  dc->SelectObject(&pen);
  const VertexList& vertices = mesh.GetVertices();
  std::vector<bool> inFront(static_cast<std::size_t>(vertices.GetCount()));
  for (int k = 0; k < vertices.GetCount(); ++k) {
    inFront[static_cast<std::size_t>(k)] = near.InFront(vertices.GetPoint(k));
  }
  const FaceList& faces = mesh.GetFaces();
  for (int i = 0; i < faces.GetCount(); ++i) {
    const Face* f = faces.GetFace(i);
    bool allInFront = true;
    for (int j = 0; j < f->GetCount(); ++j) {
      const int k = f->GetIndex(j);
      // An index past the vertices has no point to clip; its screen entry is drawn as it is.
      const bool known = k >= 0 && k < vertices.GetCount();
      allInFront = allInFront && (!known || inFront[static_cast<std::size_t>(k)]);
    }
    if (!allInFront) {
      DrawClippedFace(dc, *f, vertices, near);
      continue;
    }
    Vector3 p = screen.GetPoint(f->GetIndex(0));
    dc->MoveTo(Pixel(p.x), Pixel(p.y));
    for (int j = 1; j < f->GetCount(); ++j) {
      p = screen.GetPoint(f->GetIndex(j));
      dc->LineTo(Pixel(p.x), Pixel(p.y));
    }
    p = screen.GetPoint(f->GetIndex(0));
    dc->LineTo(Pixel(p.x), Pixel(p.y));
  }
  dc->SelectObject(previous);
}
