#include "editor/wireframe.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "geometry/mesh.h"
#include "platform/gdi.h"
#include "platform/parallel_rows.h"
#include "platform/raster_line.h"

namespace {

constexpr COLORREF kWireColor = RGB(0, 0, 255);
// Below this many edges a second thread costs more than it saves.
constexpr std::size_t kEdgesPerThread = 1 << 16;

// Screen positions are whole pixels within the 32-bit range, so the
// conversion only drops the fraction-free float representation.
int Pixel(float coordinate) { return static_cast<int>(coordinate); }
CPoint At(const Vector3& p) { return CPoint(Pixel(p.x), Pixel(p.y)); }

// Sets pixels that other threads may set too, always to the same value: a
// relaxed atomic store keeps that free of data races and costs a plain store.
struct SharedPlot {
  std::uint32_t* pixels;
  std::ptrdiff_t stride;
  int width, height;
  std::uint32_t value;

  void operator()(int x, int y) const {
    std::atomic_ref<std::uint32_t>(pixels[y * stride + x]).store(value, std::memory_order_relaxed);
  }
  bool Inside(CPoint p) const {
    return static_cast<unsigned>(p.x) < static_cast<unsigned>(width) &&
           static_cast<unsigned>(p.y) < static_cast<unsigned>(height);
  }
  // One edge of the grid with both its end pixels; nothing when they are one
  // pixel. A dense grid's edges are mostly that, or neighbours.
  void Edge(CPoint a, CPoint b) const {
    if (a == b) return;
    const std::uint32_t dx = static_cast<std::uint32_t>(a.x) - static_cast<std::uint32_t>(b.x) + 1u;
    const std::uint32_t dy = static_cast<std::uint32_t>(a.y) - static_cast<std::uint32_t>(b.y) + 1u;
    if (dx <= 2u && dy <= 2u && Inside(a) && Inside(b)) {
      (*this)(a.x, a.y);
      (*this)(b.x, b.y);
      return;
    }
    RasterizeSegment(a, b, width, height, *this);
  }
};

// The edges along and across grid rows [first, end): from each vertex to the
// next in its row and to the one below it.
void DrawRows(const SharedPlot& plot, const Vector3* points, std::size_t rows, std::size_t columns,
              std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    const Vector3* row = points + i * columns;
    const Vector3* below = i + 1 < rows ? row + columns : nullptr;
    CPoint a = At(row[0]);
    for (std::size_t j = 0; j < columns; ++j) {
      if (below != nullptr) plot.Edge(a, At(below[j]));
      if (j + 1 < columns) {
        const CPoint b = At(row[j + 1]);
        plot.Edge(a, b);
        a = b;
      }
    }
  }
}

}  // namespace

void DrawWireframe(CDC* dc, const Mesh& mesh, const VertexList& screen) {
  CPen pen(PS_SOLID, 1, kWireColor);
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
  dc->SelectObject(previous);
}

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
  CPen pen(PS_SOLID, 1, kWireColor);
  CPen* previous = dc->GetCurrentPen();
  dc->SelectObject(&pen);
  const SharedPlot plot{image->pixels, image->stride, image->width, image->height, PixelOf(kWireColor)};
  const Vector3* points = screen.Points().data();
  const auto r = static_cast<std::size_t>(rows);
  const auto c = static_cast<std::size_t>(columns);
  ForEachRowBand(r, 2 * c, kEdgesPerThread, [&](std::size_t first, std::size_t end) {
    DrawRows(plot, points, r, c, first, end);
  });
  dc->SelectObject(previous);
}
