#include "surface/patch_properties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <vector>

namespace {

// The Gauss-Legendre rule of n nodes on [0, 1]: nodes x[i] and weights w[i].
struct GaussRule {
  std::vector<double> x, w;
};

// The roots of the Legendre polynomial P_n by Newton's method from
// Chebyshev's estimates, in long double so that nodes and weights round
// once, to double.
GaussRule MakeGaussRule(int n) {
  GaussRule rule;
  const long double pi = 3.141592653589793238462643383279502884L;
  for (int i = 0; i < n; ++i) {
    long double t = std::cos(pi * (i + 0.75L) / (n + 0.5L));
    long double derivative = 0.0L;
    for (int iteration = 0; iteration < 100; ++iteration) {
      long double p0 = 1.0L, p1 = t;  // P_0, P_1; then up to P_n by the recurrence
      for (int k = 2; k <= n; ++k) {
        const long double p2 = ((2 * k - 1) * t * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivative = n * (t * p1 - p0) / (t * t - 1.0L);
      const long double step = p1 / derivative;
      t -= step;
      if (std::fabs(step) < 1e-19L) break;
    }
    // From [-1, 1] to [0, 1]: the weight halves.
    rule.x.push_back(static_cast<double>((1.0L - t) / 2.0L));
    rule.w.push_back(static_cast<double>(1.0L / ((1.0L - t * t) * derivative * derivative)));
  }
  return rule;
}

// The coarse rule checks the fine one on each cell: their difference is the
// cell's error estimate (much more than the fine rule's own error).
const GaussRule& CoarseRule() {
  static const GaussRule rule = MakeGaussRule(8);
  return rule;
}
const GaussRule& FineRule() {
  static const GaussRule rule = MakeGaussRule(12);
  return rule;
}

struct Cell {
  double u0, v0, size;
  int depth;
  long double value;  // the fine rule's integral over the cell
  double error;       // |fine - coarse|
  bool operator<(const Cell& other) const { return error < other.error; }
};

// The integral of f over the cell with its lower corner at (u0, v0), by the
// tensor rule.
template <class Integrand>
long double Tensor(const GaussRule& rule, const Integrand& f, double u0, double v0, double size) {
  long double sum = 0.0L;
  for (std::size_t i = 0; i < rule.x.size(); ++i) {
    long double row = 0.0L;
    for (std::size_t j = 0; j < rule.x.size(); ++j) row += rule.w[j] * f(u0 + size * rule.x[i], v0 + size * rule.x[j]);
    sum += rule.w[i] * row;
  }
  return sum * size * size;
}

template <class Integrand>
Cell MakeCell(const Integrand& f, double u0, double v0, double size, int depth) {
  const long double fine = Tensor(FineRule(), f, u0, v0, size);
  const long double coarse = Tensor(CoarseRule(), f, u0, v0, size);
  return {u0, v0, size, depth, fine, static_cast<double>(std::fabs(fine - coarse))};
}

struct Integral {
  double value = 0.0;
  bool settled = false;
};

// The integral of f over the unit square, the worst cell halved each way
// first, until the estimated error is at most `relative` of the value or
// `absolute`, or until `maxCells` cells or cells of 2^-kMaxDepth: then it
// has not settled.
template <class Integrand>
Integral Adaptive(const Integrand& f, double relative, double absolute, std::size_t maxCells) {
  constexpr int kMaxDepth = 48;
  std::priority_queue<Cell> cells;
  long double value = 0.0L, error = 0.0L;
  // A start of 2 by 2 cells, so that a rule that happens to agree with the
  // other on the whole square is not taken for the answer.
  for (int a = 0; a < 2; ++a) {
    for (int b = 0; b < 2; ++b) {
      const Cell cell = MakeCell(f, 0.5 * a, 0.5 * b, 0.5, 1);
      value += cell.value;
      error += cell.error;
      cells.push(cell);
    }
  }
  const auto settled = [&] { return error <= std::max(relative * std::fabs(value), static_cast<long double>(absolute)); };
  while (!settled()) {
    if (!std::isfinite(static_cast<double>(value)) || cells.size() + 3 > maxCells) return {static_cast<double>(value), false};
    const Cell worst = cells.top();
    if (worst.depth >= kMaxDepth) return {static_cast<double>(value), false};
    cells.pop();
    value -= worst.value;
    error -= worst.error;
    const double half = worst.size / 2.0;
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) {
        const Cell cell = MakeCell(f, worst.u0 + half * a, worst.v0 + half * b, half, worst.depth + 1);
        value += cell.value;
        error += cell.error;
        cells.push(cell);
      }
    }
    // The running error loses what it subtracts to rounding; a sum of
    // positive estimates is never below 0.
    error = std::max(error, 0.0L);
  }
  return {static_cast<double>(value), true};
}

// The cell budgets: the area's integrand is continuous everywhere, the
// fairness's is smooth wherever the patch is regular; past these it is
// integrating a singularity. A typical patch needs a few dozen cells.
constexpr std::size_t kAreaCells = 40000;
constexpr std::size_t kFairnessCells = 6000;

}  // namespace

double PatchArea(const BezierPatch& patch) {
  const auto areaElement = [&patch](double u, double v) {
    const PatchJet jet = patch.Evaluate(u, v);
    double area2 = 0.0, n[3];
    TangentPlane(jet.du.data(), jet.dv.data(), area2, n);
    return std::sqrt(area2);
  };
  // VanishedArea2 is (diagonal^2 / 65536)^2: 1e-24 of that diagonal^2 is far
  // below any area but the rounding of a patch with none.
  const double absolute = 1e-24 * 65536.0 * std::sqrt(patch.VanishedArea2());
  return Adaptive(areaElement, 1e-13, absolute, kAreaCells).value;
}

std::optional<double> PatchFairness(const BezierPatch& patch) {
  const double vanished2 = patch.VanishedArea2();
  const auto fairnessElement = [&patch, vanished2](double u, double v) {
    const PatchJet jet = patch.Evaluate(u, v);
    const SurfaceCurvature c = BezierPatch::CurvatureOf(jet, vanished2, patch.Rounding());
    if (!c.regular) return 0.0;
    double area2 = 0.0, n[3];
    TangentPlane(jet.du.data(), jet.dv.data(), area2, n);
    // k1^2 + k2^2, with no cancellation: it is at least half of 4H^2 and
    // at least |2K|.
    return (4.0 * c.mean * c.mean - 2.0 * c.gaussian) * std::sqrt(area2);
  };
  const Integral fairness = Adaptive(fairnessElement, 1e-10, 1e-21, kFairnessCells);
  if (!fairness.settled) return std::nullopt;
  return fairness.value;
}

PatchProperties ComputePatchProperties(const std::array<Vector3, kNetPoints>& points) {
  const BezierPatch patch(points);
  PatchProperties out;
  out.area = PatchArea(patch);
  out.bounds = PatchSurfaceBounds(patch, points);
  const std::optional<double> fairness = PatchFairness(patch);
  out.fairnessFinite = fairness.has_value();
  out.fairness = fairness ? *fairness : std::numeric_limits<double>::infinity();
  return out;
}
