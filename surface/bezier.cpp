#include "surface/bezier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "base/parallel_rows.h"
#include "base/simd_level.h"
#include "geometry/mesh.h"
#include "geometry/patch_grid.h"
#include "surface/matrix.h"

namespace {

using Row4 = std::array<float, 4>;
using Net = std::array<float, kNetPoints>;  // one coordinate of the control net, row-major

// Below this many samples a second thread costs more than it saves.
constexpr std::size_t kSamplesPerThread = 1 << 16;

struct Patch {
  Net x, y, z;
};

// The v-rows of the samples of a grid row, one column of the row per array:
// sample j's row is (b0[j], b1[j], b2[j], b3[j]). They are the same for every
// grid row. The float values are kept as doubles, which holds them exactly
// and spares a conversion per use.
struct VRows {
  std::vector<double> b0, b1, b2, b3;
};

// One coordinate: Multiply(intermediate, 4, 1, vrow, 1, 4) written out, each
// partial sum stored as a float, c ascending. `in` holds the float
// intermediate row, exactly, as doubles.
VESKEL_INLINE float Dot4(const double* in, double v0, double v1, double v2, double v3) {
  // Starting from 0 matters: 0 + (-0) is +0.
  float s = 0.0f;
  s = static_cast<float>(static_cast<double>(s) + in[0] * v0);
  s = static_cast<float>(static_cast<double>(s) + in[1] * v1);
  s = static_cast<float>(static_cast<double>(s) + in[2] * v2);
  s = static_cast<float>(static_cast<double>(s) + in[3] * v3);
  return s;
}

// Writes samples j = 0 .. n-1 of one grid row from the intermediate rows of
// the three coordinates. Kept free of aliasing and branches so that it
// vectorises; compiled once per vector unit.
VESKEL_INLINE void EvaluateRowBody(const double* ix, const double* iy, const double* iz,
                                   const double* b0, const double* b1, const double* b2,
                                   const double* b3, std::size_t n, Vector3* __restrict out) {
  for (std::size_t j = 0; j < n; ++j) {
    out[j].x = Dot4(ix, b0[j], b1[j], b2[j], b3[j]);
    out[j].y = Dot4(iy, b0[j], b1[j], b2[j], b3[j]);
    out[j].z = Dot4(iz, b0[j], b1[j], b2[j], b3[j]);
  }
}

#define VESKEL_ROW_PARAMETERS                                                                     \
  const double *ix, const double *iy, const double *iz, const double *b0, const double *b1,     \
      const double *b2, const double *b3, std::size_t n, Vector3 *__restrict out
#define VESKEL_ROW_ARGUMENTS ix, iy, iz, b0, b1, b2, b3, n, out

VESKEL_SIMD_FUNCTIONS(, void, EvaluateRow, (VESKEL_ROW_PARAMETERS),
                      EvaluateRowBody(VESKEL_ROW_ARGUMENTS))

using RowEvaluator = void (*)(VESKEL_ROW_PARAMETERS);

RowEvaluator RowEvaluatorFor(SimdLevel level) {
  return SimdVariant<RowEvaluator>(level, EvaluateRowBaseline, EvaluateRowAvx2, EvaluateRowAvx512);
}

#undef VESKEL_ROW_PARAMETERS
#undef VESKEL_ROW_ARGUMENTS

// Writes the first n samples of the grid row at parameter u: the products
// u-row * net, one per coordinate, do not depend on v.
void WriteRow(RowEvaluator evaluate, const Patch& net, const VRows& v, float u, std::size_t n,
              Vector3* out) {
  const Matrix matrix;
  float urow[4];
  BernsteinRow(u, urow);
  float products[3][4];
  matrix.Multiply(urow, 4, 1, net.x.data(), 4, 4, products[0]);
  matrix.Multiply(urow, 4, 1, net.y.data(), 4, 4, products[1]);
  matrix.Multiply(urow, 4, 1, net.z.data(), 4, 4, products[2]);
  double wide[3][4];
  for (int a = 0; a < 3; ++a) {
    for (int c = 0; c < 4; ++c) wide[a][c] = products[a][c];
  }
  evaluate(wide[0], wide[1], wide[2], v.b0.data(), v.b1.data(), v.b2.data(), v.b3.data(), n, out);
}

// The u of grid row i: a running sum, so a thread that starts mid-grid
// replays the additions of the rows before it.
float RowParameter(std::size_t i, double stepX) {
  float u = 0.0f;
  for (std::size_t k = 0; k < i; ++k) u = NextParameter(u, stepX);
  return u;
}

void EvaluateRows(RowEvaluator evaluate, const Patch& net, const VRows& v, double stepX,
                  std::size_t firstRow, std::size_t endRow, std::size_t rowLength, Vector3* points) {
  float u = RowParameter(firstRow, stepX);
  for (std::size_t i = firstRow; i < endRow; ++i) {
    WriteRow(evaluate, net, v, u, rowLength, points + i * rowLength);
    u = NextParameter(u, stepX);
  }
}

// Counts that are whole numbers of samples (IsWholeCount), which every caller
// passes, let the sample index be i*n + j with n samples a row. Anything else
// takes the plain loop below.

// The evaluation one sample at a time, the plainest way: for odd counts only.
void EvaluatePlain(VertexList& out, const Patch& net, float countX, float countZ) {
  const Matrix matrix;
  const double stepX = ParameterStep(countX);
  const double stepZ = ParameterStep(countZ);
  const std::int32_t count = out.GetCount();
  float u = 0.0f;
  for (std::int32_t i = 0; static_cast<double>(i) < countX; ++i) {
    float urow[4];
    BernsteinRow(u, urow);
    float v = 0.0f;
    for (std::int32_t j = 0; static_cast<double>(j) < countZ; ++j) {
      const double index = static_cast<double>(i) * static_cast<double>(countZ) + j;
      if (index >= count) return;  // indices only grow from here on
      float vrow[4];
      BernsteinRow(v, vrow);
      float coord[3];
      const Net* arrays[3] = {&net.x, &net.y, &net.z};
      for (int a = 0; a < 3; ++a) {
        float inter[4];
        matrix.Multiply(urow, 4, 1, arrays[a]->data(), 4, 4, inter);
        matrix.Multiply(inter, 4, 1, vrow, 1, 4, &coord[a]);
      }
      out.SetPoint(static_cast<std::int32_t>(index), coord[0], coord[1], coord[2]);
      v = NextParameter(v, stepZ);
    }
    u = NextParameter(u, stepX);
  }
}

}  // namespace

void BernsteinRow(float t, float row[4]) {
  const double diff = 1.0 - static_cast<double>(t);
  const double s = static_cast<float>(diff);
  const double td = t;
  row[0] = static_cast<float>(diff * s * s);
  row[1] = static_cast<float>(3.0 * s * s * td);
  row[2] = static_cast<float>(3.0 * s * td * td);
  row[3] = static_cast<float>(td * td * td);
}

namespace {

// EvaluateBezierSurface; with `sum` set, and when the samples are every
// vertex of the surface, the vertices are also summed in list order as the
// rows are written, and the sum noted in the surface's vertex list.
void Evaluate(Mesh& surface, const Mesh& control, float countX, float countZ, bool sum) {
  const VertexList& controlPoints = control.GetVertices();
  if (controlPoints.GetCount() < kNetPoints) return;

  // The net is copied first, so the result depends only on the net as it was
  // when the call began.
  Patch net;
  for (std::int32_t k = 0; k < kNetPoints; ++k) {
    const Vector3 p = controlPoints.GetPoint(k);
    const auto at = static_cast<std::size_t>(k);
    net.x[at] = p.x;
    net.y[at] = p.y;
    net.z[at] = p.z;
  }

  VertexList& out = surface.GetVertices();
  if (!(countX >= 1.0f) || !(countZ >= 1.0f)) return;
  if (!IsWholeCount(countX) || !IsWholeCount(countZ)) {
    EvaluatePlain(out, net, countX, countZ);
    return;
  }

  const auto rows = static_cast<std::size_t>(countX);
  const auto rowLength = static_cast<std::size_t>(countZ);
  const auto available = static_cast<std::size_t>(out.GetCount());
  // Samples past the surface's last vertex are dropped, so the work stops at
  // the last row that still has a vertex.
  const std::size_t fullRows = std::min(rows, available / rowLength);
  const std::size_t partial = fullRows < rows ? available - fullRows * rowLength : 0;

  VRows v;
  const std::size_t columns = fullRows > 0 ? rowLength : partial;
  for (std::vector<double>* b : {&v.b0, &v.b1, &v.b2, &v.b3}) b->resize(columns);
  const double stepZ = ParameterStep(countZ);
  float t = 0.0f;
  for (std::size_t j = 0; j < columns; ++j) {
    float row[4];
    BernsteinRow(t, row);
    v.b0[j] = row[0];
    v.b1[j] = row[1];
    v.b2[j] = row[2];
    v.b3[j] = row[3];
    t = NextParameter(t, stepZ);
  }

  const double stepX = ParameterStep(countX);
  Vector3* points = out.Points().data();
  const RowEvaluator evaluate = RowEvaluatorFor(ActiveSimdLevel());
  auto band = [&](std::size_t first, std::size_t end) {
    EvaluateRows(evaluate, net, v, stepX, first, end, rowLength, points);
    ReportWork((end - first) * rowLength);
  };
  if (sum && partial == 0 && fullRows * rowLength == available) {
    // Summed vertex by vertex in float, as Mesh::Centroid sums them, one
    // band after the other on this thread while the others evaluate.
    Vector3 total;
    ForEachRowBandInOrder(fullRows, rowLength, kSamplesPerThread, band,
                          [&](std::size_t first, std::size_t end) {
                            for (std::size_t k = first * rowLength; k < end * rowLength; ++k) {
                              total.Add(points[k]);
                            }
                          });
    out.NoteSum(total);
    return;
  }
  ForEachRowBand(fullRows, rowLength, kSamplesPerThread, band);

  if (partial > 0) {
    // The last row reaches only part way into the vertex list.
    WriteRow(evaluate, net, v, RowParameter(fullRows, stepX), partial, points + fullRows * rowLength);
  }
}

}  // namespace

void EvaluateBezierSurface(Mesh& surface, const Mesh& control, float countX, float countZ) {
  Evaluate(surface, control, countX, countZ, false);
}

void EvaluateBezierSurfaceAndSum(Mesh& surface, const Mesh& control, float countX, float countZ) {
  Evaluate(surface, control, countX, countZ, true);
}
