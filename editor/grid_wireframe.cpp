// The surface grid drawn as a wireframe: straight into the picture's pixels
// where the context has them.

#include <cstdint>

#include "editor/wireframe.h"
#include "geometry/mesh.h"
#include "platform/gdi.h"
#include "raster/grid_lines.h"

void DrawGridWireframe(CDC* dc, const Mesh& mesh, const VertexList& screen, int rows, int columns) {
  const PixelImage* image = dc->GetPixelImage();
  const std::int64_t vertices = std::int64_t{rows} * columns;
  const bool grid = rows >= 2 && columns >= 2 && mesh.GetVertices().GetCount() == vertices &&
                    screen.GetCount() == vertices &&
                    mesh.GetFaces().GetCount() == std::int64_t{rows - 1} * (columns - 1);
  if (image == nullptr || !grid) {
    DrawWireframe(dc, mesh, screen);
    return;
  }
  CPen pen(PS_SOLID, 1, kWireframeColor);
  CPen* previous = dc->GetCurrentPen();
  dc->SelectObject(&pen);
  const Vector3* points = screen.Points().data();
  DrawGridLines(*image, PixelOf(kWireframeColor), points, static_cast<std::size_t>(rows),
                static_cast<std::size_t>(columns));
  dc->SelectObject(previous);
}
