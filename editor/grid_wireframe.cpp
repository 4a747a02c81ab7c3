// The surface grid projected and drawn as a wireframe, straight into the
// picture's pixels, where the context has them.

#include <cstdint>

#include "base/parallel_rows.h"
#include "editor/wireframe.h"
#include "geometry/mesh.h"
#include "platform/gdi.h"
#include "raster/grid_lines.h"
#include "viewing/near_clip.h"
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
  const NearClip* near;

  static bool Fill(const void* context, std::size_t row, bool own, std::int32_t* x, std::int32_t* y) {
    const auto& r = *static_cast<const ProjectedRows*>(context);
    const std::size_t at = row * r.columns;
    const bool hidden = r.projector->Project(r.vertices + at, r.columns, own ? r.entries + at : nullptr, x, y);
    ToDevicePixels(x, r.columns, r.scale);
    ToDevicePixels(y, r.columns, r.scale);
    return hidden;
  }

  // Only the rows next to a point behind the near plane come here.
  static bool Clip(const void* context, std::size_t i0, std::size_t j0, std::size_t i1, std::size_t j1,
                   CPoint& from, CPoint& to) {
    const auto& r = *static_cast<const ProjectedRows*>(context);
    if (!r.near->Visible(r.vertices[i0 * r.columns + j0], r.vertices[i1 * r.columns + j1], from, to)) {
      return false;
    }
    from = DevicePoint(from, r.scale);
    to = DevicePoint(to, r.scale);
    return true;
  }
};

}  // namespace

bool ProjectAndDrawGridWireframe(CDC* dc, const Mesh& mesh, VertexList& screen, Vector3 view,
                                 std::int32_t width, std::int32_t height, int rows, int columns) {
  const PixelImage* image = dc->GetPixelImage();
  if (image == nullptr || !IsGrid(mesh, screen, rows, columns)) return false;
  const Vector3 centroid = mesh.Centroid();
  const RowProjector projector(centroid, view, width, height, 0);
  const NearClip near(centroid, view, width, height, 0);
  const auto n = static_cast<std::size_t>(columns);
  const ProjectedRows projected{mesh.GetVertices().Points().data(), screen.Points().data(), n,
                                image->scale, &projector, &near};
  const GridRowSource source{ProjectedRows::Fill, &projected, ProjectedRows::Clip};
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
