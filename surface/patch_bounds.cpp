// The box of the surface (PatchSurfaceBounds, surface/patch_properties.h):
// for each coordinate its greatest value over the square, and the least as
// the greatest of its negative.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <queue>
#include <vector>

#include "surface/patch_properties.h"

namespace {

// One coordinate's Bernstein coefficients over a cell of the square, b[r][c]
// (r along u).
struct Cell {
  double b[4][4];
  double u0, v0, size;
  int depth;
};

// The coefficients of the cubic on [0, 1/2] and on [1/2, 1] (de Casteljau
// at 1/2, whose halving is exact).
void Halve(const double in[4], double left[4], double right[4]) {
  const double a = (in[0] + in[1]) * 0.5, b = (in[1] + in[2]) * 0.5, c = (in[2] + in[3]) * 0.5;
  const double d = (a + b) * 0.5, e = (b + c) * 0.5;
  const double m = (d + e) * 0.5;
  left[0] = in[0], left[1] = a, left[2] = d, left[3] = m;
  right[0] = m, right[1] = e, right[2] = c, right[3] = in[3];
}

// The four quarters of `cell`: quarter 2a + b is the a-th half along u and
// the b-th along v.
void Quarter(const Cell& cell, Cell out[4]) {
  Cell halves[2];  // along u, each column halved
  for (int c = 0; c < 4; ++c) {
    const double column[4] = {cell.b[0][c], cell.b[1][c], cell.b[2][c], cell.b[3][c]};
    double left[4], right[4];
    Halve(column, left, right);
    for (int r = 0; r < 4; ++r) {
      halves[0].b[r][c] = left[r];
      halves[1].b[r][c] = right[r];
    }
  }
  const double half = cell.size / 2.0;
  for (int a = 0; a < 2; ++a) {
    for (int r = 0; r < 4; ++r) {
      Halve(halves[a].b[r], out[2 * a].b[r], out[2 * a + 1].b[r]);
    }
    for (int b = 0; b < 2; ++b) {
      Cell& q = out[2 * a + b];
      q.u0 = cell.u0 + half * a;
      q.v0 = cell.v0 + half * b;
      q.size = half;
      q.depth = cell.depth + 1;
    }
  }
}

double Largest(const Cell& cell) {
  double m = cell.b[0][0];
  for (const auto& row : cell.b) {
    for (double x : row) m = std::max(m, x);
  }
  return m;
}

// The greatest value of coordinate k (negated when `sign` is -1, so that
// the least is the greatest of the negative) over the square.
class Maximiser {
 public:
  Maximiser(const BezierPatch& patch, const std::array<Vector3, kNetPoints>& points, int k, double sign)
      : patch_(patch), k_(static_cast<std::size_t>(k)), sign_(sign) {
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        const Vector3& p = points[static_cast<std::size_t>(4 * r + c)];
        const double x = k == 0 ? p.x : k == 1 ? p.y : p.z;
        root_.b[r][c] = sign * x;
        scale_ = std::max(scale_, std::fabs(x));
      }
    }
    root_.u0 = root_.v0 = 0.0;
    root_.size = 1.0;
    root_.depth = 0;
  }

  double Find() {
    // The corners are the control points themselves.
    best_ = std::max({root_.b[0][0], root_.b[0][3], root_.b[3][0], root_.b[3][3]});
    Boundary();
    Interior();
    return best_;
  }

 private:
  double Value(double u, double v) const { return sign_ * patch_.Evaluate(u, v).point[k_]; }

  void Consider(double u, double v) {
    if (u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0) best_ = std::max(best_, Value(u, v));
  }

  // Each edge is a cubic of its four control values; its extremes inside
  // are at the roots of its derivative, the quadratic with Bernstein
  // coefficients of the differences d0, d1, d2.
  void Boundary() {
    for (int edge = 0; edge < 4; ++edge) {
      double c[4];
      for (int i = 0; i < 4; ++i) {
        c[i] = edge == 0 ? root_.b[0][i] : edge == 1 ? root_.b[3][i] : edge == 2 ? root_.b[i][0] : root_.b[i][3];
      }
      const double d0 = c[1] - c[0], d1 = c[2] - c[1], d2 = c[3] - c[2];
      // d0 (1-t)^2 + 2 d1 t (1-t) + d2 t^2 = A t^2 + B t + C.
      const double A = d0 - 2.0 * d1 + d2, B = 2.0 * (d1 - d0), C = d0;
      std::vector<double> roots;
      if (A == 0.0) {
        if (B != 0.0) roots.push_back(-C / B);
      } else {
        const double discriminant = B * B - 4.0 * A * C;
        if (discriminant >= 0.0) {
          // The root without cancellation first, the other from the product.
          const double q = -0.5 * (B + std::copysign(std::sqrt(discriminant), B));
          if (q != 0.0) roots.push_back(C / q);
          roots.push_back(q / A);
        }
      }
      for (double t : roots) {
        if (edge == 0) Consider(0.0, t);
        if (edge == 1) Consider(1.0, t);
        if (edge == 2) Consider(t, 0.0);
        if (edge == 3) Consider(t, 1.0);
      }
    }
  }

  // Newton's method on the gradient from (u, v): any point it reaches inside
  // the square is a value the surface takes, so it may raise the best.
  void Newton(double u, double v) {
    for (int iteration = 0; iteration < 30; ++iteration) {
      const PatchJet jet = patch_.Evaluate(u, v);
      const double fu = jet.du[k_], fv = jet.dv[k_];
      const double fuu = jet.duu[k_], fuv = jet.duv[k_], fvv = jet.dvv[k_];
      const double det = fuu * fvv - fuv * fuv;
      if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) return;
      const double du = (fvv * fu - fuv * fv) / det, dv = (fuu * fv - fuv * fu) / det;
      u -= du;
      v -= dv;
      if (!(u >= -0.5 && u <= 1.5 && v >= -0.5 && v <= 1.5)) return;
      if (std::fabs(du) + std::fabs(dv) < 1e-15) break;
    }
    Consider(u, v);
  }

  // Branch and bound: the cell whose hull allows the most is quartered
  // first, until no cell allows more than the best value found; the best
  // rises by the cells' centres and by Newton's steps from them.
  void Interior() {
    constexpr int kMaxDepth = 40;
    constexpr std::size_t kMaxCells = 20000;
    const double tolerance = 4.0 * DBL_EPSILON * scale_;
    struct Open {
      double bound;
      Cell cell;
      bool operator<(const Open& other) const { return bound < other.bound; }
    };
    std::priority_queue<Open> open;
    open.push({Largest(root_), root_});
    for (std::size_t visited = 0; !open.empty(); ++visited) {
      const Open top = open.top();
      if (top.bound <= best_ + tolerance) return;  // no cell can hold more
      if (top.cell.depth >= kMaxDepth || visited >= kMaxCells) {
        // The hull's bound holds the surface, if not tightly.
        best_ = std::max(best_, top.bound);
        return;
      }
      open.pop();
      const Cell& cell = top.cell;
      const double cu = cell.u0 + cell.size / 2.0, cv = cell.v0 + cell.size / 2.0;
      Consider(cu, cv);
      if (cell.depth <= 8 || cell.depth % 4 == 0) Newton(cu, cv);
      Cell quarters[4];
      Quarter(cell, quarters);
      for (const Cell& q : quarters) {
        const double bound = Largest(q);
        if (bound > best_ + tolerance) open.push({bound, q});
      }
    }
  }

  const BezierPatch& patch_;
  std::size_t k_;
  double sign_;
  Cell root_{};
  double scale_ = 0.0;
  double best_ = -INFINITY;
};

}  // namespace

PatchBounds PatchSurfaceBounds(const BezierPatch& patch, const std::array<Vector3, kNetPoints>& points) {
  PatchBounds box;
  for (int k = 0; k < 3; ++k) {
    box.max[static_cast<std::size_t>(k)] = Maximiser(patch, points, k, 1.0).Find();
    // + 0.0: a side at zero is written "0", not "-0".
    box.min[static_cast<std::size_t>(k)] = -Maximiser(patch, points, k, -1.0).Find() + 0.0;
  }
  return box;
}
