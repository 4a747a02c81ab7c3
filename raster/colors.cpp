#include "raster/colors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

std::uint32_t Channel(double c) {
  // NaN is replaced first because clamp would let it through, and converting it to an integer is
  // undefined. Adding 0.5 rounds to nearest: 0.5 gives 128.
  const double clamped = std::clamp(std::isnan(c) ? 0.0 : c, 0.0, 1.0);
  return static_cast<std::uint32_t>(clamped * 255.0 + 0.5);
}

// How much of the light is there even where the surface is seen edge-on.
constexpr double kAmbient = 0.18;

// The surface's colours in full light: a warm front, a cool back.
constexpr double kFront[3] = {0.95, 0.78, 0.52};
constexpr double kBack[3] = {0.55, 0.70, 0.92};

// The ends of the diverging map.
constexpr double kNegative[3] = {0.19, 0.32, 0.80};
constexpr double kPositive[3] = {0.80, 0.12, 0.15};
// The accessible diverging map's ends (blue and orange differ in the
// blue-yellow channel that every common deficiency keeps), and its
// sequential map's strong end.
constexpr double kAccessibleNegative[3] = {0.13, 0.40, 0.75};
constexpr double kAccessiblePositive[3] = {0.90, 0.45, 0.00};
constexpr double kAccessibleStrong[3] = {0.00, 0.19, 0.42};
constexpr double kBand[3] = {0.00, 0.78, 0.82};
constexpr double kAccessibleBand[3] = {0.98, 0.82, 0.10};

// White blended toward `end` by a in [0, 1].
std::uint32_t TowardWhite(const double* end, double a) {
  return PixelFromRgb(1.0 + a * (end[0] - 1.0), 1.0 + a * (end[1] - 1.0), 1.0 + a * (end[2] - 1.0));
}

}  // namespace

std::uint32_t PixelFromRgb(double r, double g, double b) {
  return 0xFF000000u | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
}

std::uint32_t ShadedPixel(double cosine, Side side) {
  // A cosine of 0 gives 0.18 and one of 0.5 gives 0.59; the minimum absorbs a cosine that rounding
  // took past 1.
  const double light = kAmbient + (1.0 - kAmbient) * std::min(1.0, std::fabs(cosine));
  const double* base = side == Side::kBack ? kBack : kFront;
  return PixelFromRgb(light * base[0], light * base[1], light * base[2]);
}

std::uint32_t DivergingPixel(double value, double range, ColourMap map) {
  if (!std::isfinite(value)) return kNoTangentPixel;
  double t;
  if (range > 0.0 && std::isfinite(range)) {
    t = std::clamp(value / range, -1.0, 1.0);
  } else {
    t = value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
  }
  const bool accessible = map == ColourMap::kAccessible;
  const double* end = t < 0.0 ? (accessible ? kAccessibleNegative : kNegative)
                              : (accessible ? kAccessiblePositive : kPositive);
  return TowardWhite(end, std::fabs(t));
}

std::uint32_t SequentialPixel(double t, ColourMap map) {
  if (std::isnan(t)) return kNoTangentPixel;
  return TowardWhite(map == ColourMap::kAccessible ? kAccessibleStrong : kPositive, std::clamp(t, 0.0, 1.0));
}

std::uint32_t BandPixel(ColourMap map) {
  const double* c = map == ColourMap::kAccessible ? kAccessibleBand : kBand;
  return PixelFromRgb(c[0], c[1], c[2]);
}

double FitSymmetricRange(std::span<const double> values, double fraction) {
  std::vector<double> magnitudes;
  magnitudes.reserve(values.size());
  for (double v : values) {
    if (std::isfinite(v)) magnitudes.push_back(std::fabs(v));
  }
  if (magnitudes.empty()) return 0.0;
  const double share = std::clamp(std::isnan(fraction) ? 1.0 : fraction, 0.0, 1.0);
  // The smallest value with at least `share` of them at or below it.
  const double wanted = std::ceil(share * static_cast<double>(magnitudes.size()));
  // Ten values and a share of 0.95 give ceil(9.5) = 10, index 9; a share of 0 is raised to the
  // first value.
  const auto rank = static_cast<std::size_t>(std::clamp(wanted, 1.0, static_cast<double>(magnitudes.size()))) - 1;
  std::nth_element(magnitudes.begin(), magnitudes.begin() + static_cast<std::ptrdiff_t>(rank), magnitudes.end());
  return magnitudes[rank];
}

double ZebraAngle(const double r[3], bool vertical) {
  return std::atan2(vertical ? r[0] : r[1], -r[2]);
}

std::uint32_t ZebraPixel(double angle, int stripes) {
  const int n = std::clamp(stripes, 2, 64);
  // floor, not truncation, keeps the stripes either side of 0 apart: with 16 stripes, -0.1 falls
  // in stripe -1 (black) and 0.1 in stripe 0 (white).
  const double k = std::floor(angle * n / std::numbers::pi);
  if (!std::isfinite(k)) return kNoTangentPixel;
  return std::fmod(std::fabs(k), 2.0) == 0.0 ? 0xFFFFFFFFu : 0xFF000000u;
}

void Reflect(const double d[3], const double n[3], double r[3]) {
  // The product is complete before r is written, so r may be the same array as d.
  const double dn = d[0] * n[0] + d[1] * n[1] + d[2] * n[2];
  for (int k = 0; k < 3; ++k) r[k] = d[k] - 2.0 * dn * n[k];
}

double IsophoteAngle(double cosine) {
  if (std::isnan(cosine)) return cosine;
  return std::acos(std::clamp(cosine, -1.0, 1.0));
}

int IsophoteBandCount(double bands) {
  const double n = std::isnan(bands) ? 2.0 : std::clamp(bands, 2.0, 64.0);
  // 180 / step may round to a hair above the whole number that a step
  // dividing 180 means (or a step be typed a few digits short of one): a last
  // band under a millionth of the half turn is not a band of its own.
  return static_cast<int>(std::ceil(n - n * 1e-6));
}

double IsophoteLevel(double angle, double bands) {
  // A whole `bands` goes through exactly the operations of an integer count,
  // so that a count and the step that divides 180 into it agree bit for bit.
  return angle * std::clamp(bands, 2.0, 64.0) / std::numbers::pi;
}

int IsophoteBand(double angle, double bands) {
  const double n = std::clamp(bands, 2.0, 64.0);
  const double k = std::floor(IsophoteLevel(angle, n));
  if (!std::isfinite(k)) return -1;
  return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(IsophoteBandCount(n) - 1)));
}

std::uint32_t IsophotePixel(double angle, double bands) {
  const int band = IsophoteBand(angle, bands);
  if (band < 0) return kNoTangentPixel;
  return band % 2 == 0 ? kIsophoteLight : kIsophoteDark;
}

std::uint32_t HighlightCodePixel(double c, int tubes) {
  if (std::isnan(c)) return kNoTangentPixel;
  const double k = std::floor(c);
  if (!(k >= 0.0 && k < static_cast<double>(tubes - 1))) return kHighlightOutside;
  return std::fmod(k, 2.0) == 0.0 ? kIsophoteLight : kIsophoteDark;
}

DraftClass ClassifyDraft(double sine, double minimumSine) {
  if (std::isnan(sine)) return DraftClass::kNone;
  if (std::fabs(sine) <= kVerticalDraftSine) return DraftClass::kVertical;
  if (sine < 0.0) return DraftClass::kUndercut;
  if (sine >= minimumSine - kVerticalDraftSine) return DraftClass::kDrafted;
  return DraftClass::kShallow;
}

std::uint32_t DraftPixel(DraftClass c) {
  switch (c) {
    case DraftClass::kDrafted: return 0xFF3CB44Bu;
    case DraftClass::kShallow: return 0xFFF0D22Au;
    case DraftClass::kVertical: return 0xFF3C78D8u;
    case DraftClass::kUndercut: return 0xFFD62828u;
    case DraftClass::kNone: break;
  }
  return kNoTangentPixel;
}
