// The surface grid projected and drawn as a wireframe, straight into the
// picture's pixels, where the context has them.

#include <cstdint>

#include "base/parallel_rows.h"
#include "editor/wireframe.h"
#include "geometry/mesh.h"
#include "platform/gdi.h"
#include "raster/grid_lines.h"
#include "viewing/project.h"

namespace {

bool IsGrid(const Mesh& mesh, const VertexList& screen, int rows, int columns) {
  const std::int64_t vertices = std::int64_t{rows} * columns;
  return rows >= 2 && columns >= 2 && mesh.GetVertices().GetCount() == vertices &&
         screen.GetCount() == vertices &&
         mesh.GetFaces().GetCount() == std::int64_t{rows - 1} * (columns - 1);
}

// Below this many edges a second thread costs more than it saves.
constexpr std::size_t kEdgesPerThread = 1 << 16;

// The rows of the grid as the band drawing asks for them: projected on the
// spot, and kept in the screen list for the rows the band owns.
struct ProjectedRows {
  const Vector3* vertices;
  Vector3* entries;
  std::size_t columns;
  double scale;
  const RowProjector* projector;

  static void Fill(const void* context, std::size_t row, bool own, std::int32_t* x, std::int32_t* y) {
    const auto& r = *static_cast<const ProjectedRows*>(context);
    const std::size_t at = row * r.columns;
    r.projector->Project(r.vertices + at, r.columns, own ? r.entries + at : nullptr, x, y);
    ToDevicePixels(x, r.columns, r.scale);
    ToDevicePixels(y, r.columns, r.scale);
  }
};

}  // namespace

bool ProjectAndDrawGridWireframe(CDC* dc, const Mesh& mesh, VertexList& screen, Vector3 view,
                                 std::int32_t width, std::int32_t height, int rows, int columns) {
  const PixelImage* image = dc->GetPixelImage();
  if (image == nullptr || !IsGrid(mesh, screen, rows, columns)) return false;
  const RowProjector projector(mesh.Centroid(), view, width, height, 0);
  const auto n = static_cast<std::size_t>(columns);
  const ProjectedRows projected{mesh.GetVertices().Points().data(), screen.Points().data(), n,
                                image->scale, &projector};
  const GridRowSource source{ProjectedRows::Fill, &projected};
  CPen pen(PS_SOLID, 1, kWireframeColor);
  CPen* previous = dc->GetCurrentPen();
  dc->SelectObject(&pen);
  const auto all = static_cast<std::size_t>(rows);
  const std::size_t bands = (all + kGridBandRows - 1) / kGridBandRows;
  ForEachRowBand(bands, 2 * n * kGridBandRows, kEdgesPerThread, [&](std::size_t first, std::size_t end) {
    DrawGridBand(*image, PixelOf(kWireframeColor), all, n, first * kGridBandRows, end * kGridBandRows,
                 source);
  });
  dc->SelectObject(previous);
  return true;
}
